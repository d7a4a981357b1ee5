// h_dlg: the common dialogs, the favourites dialogs and the message routines.
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"
#include "shell/controls/FavOpenDialog.h"

using namespace hbind;

namespace {

const uint8_t V = pkValue, R = pkVar, A = pkOpenArray;

// A button array of any length: elements 0 to 10 name buttons, others are
// ignored; a dialog left without a button shows OK.
TMsgDlgButtons buttonSet(const Variant& array) {
    TMsgDlgButtons set = 0;
    for (const Variant& v : OpenArray(array)) {
        const int b = v.AsInteger();
        if (b >= mbYes && b <= mbHelp) set |= MsgBtn(TMsgDlgBtn(b));
    }
    return set ? set : MsgBtn(mbOK);
}

TMsgDlgType dlgType(const Variant& v) {
    return TMsgDlgType(Ordinal(v, 5));
}

void registerMessages(TFunList& r) {
    r.RegisterFunction("CREATEMESSAGEDIALOG",
                       [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                           res = Out(static_cast<const TObject*>(CreateMessageDialog(
                               a[0].AsString(), dlgType(a[1]), buttonSet(a[2]))));
                       },
                       {V, V, A});
    r.RegisterFunction("MESSAGEDLG",
                       [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                           res = Variant(MessageDlg(a[0].AsString(), dlgType(a[1]), buttonSet(a[2]),
                                                    a[3].AsInteger()));
                       },
                       {V, V, A, V});
    r.RegisterFunction("MESSAGEDLGPOS",
                       [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                           res = Variant(MessageDlgPos(a[0].AsString(), dlgType(a[1]),
                                                       buttonSet(a[2]), a[3].AsInteger(),
                                                       a[4].AsInteger(), a[5].AsInteger()));
                       },
                       {V, V, A, V, V, V});
    r.RegisterProcedure("SHOWMESSAGE",
                        [](THalObjectRef, const std::string&, THalArgs& a, Variant&) {
                            ShowMessage(a[0].AsString());
                        },
                        {V});
    r.RegisterProcedure("SHOWMESSAGEPOS",
                        [](THalObjectRef, const std::string&, THalArgs& a, Variant&) {
                            ShowMessagePos(a[0].AsString(), a[1].AsInteger(), a[2].AsInteger());
                        },
                        {V, V, V});
    r.RegisterFunction("INPUTBOX",
                       [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                           res =
                               Variant(InputBox(a[0].AsString(), a[1].AsString(), a[2].AsString()));
                       },
                       {V, V, V});
    r.RegisterFunction("INPUTQUERY",
                       [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                           std::string value = a[2].AsString();
                           const bool ok = InputQuery(a[0].AsString(), a[1].AsString(), value);
                           a[2] = Variant(value);
                           res = Variant(ok);
                       },
                       {V, V, R});
}

// The keys an open dialog and the favourites open dialog share.
void openKeys(TFunList& r, const std::string& prefix) {
    Keys<TOpenDialog> o(r, prefix);
    o.Property("FILES", [](TOpenDialog& d) { return Part(d.Files()); });
    o.Prop("DEFAULTEXT", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
    o.Ord("FILEEDITSTYLE", &TOpenDialog::FileEditStyle, &TOpenDialog::SetFileEditStyle, 2);
    o.Prop("FILENAME", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
    o.Prop("FILTER", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
    o.Prop("FILTERINDEX", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex);
    o.List("HISTORYLIST", &TOpenDialog::HistoryList);
    o.Prop("INITIALDIR", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
    o.Prop("TITLE", &TOpenDialog::Title, &TOpenDialog::SetTitle);
}

void execute(TFunList& r, const std::string& key) {
    Keys<TCommonDialog>(r, key).Func(
        "EXECUTE", [](TCommonDialog& d, THalArgs&) { return Variant(d.Execute()); });
}

void registerDialogs(TFunList& r) {
    Create<TFavOpenDialog>(r, "TFAVOPENDIALOG.CREATE");
    execute(r, "TFAVOPENDIALOG");
    openKeys(r, "TFAVOPENDIALOG");
    execute(r, "TFAVSAVEDIALOG");

    Create<TCommonDialog>(r, "TCOMMONDIALOG.CREATE");
    Keys<TCommonDialog> c(r, "TCOMMONDIALOG");
    c.Prop("CTL3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D);
    c.Prop("HELPCONTEXT", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext);

    Create<TOpenDialog>(r, "TOPENDIALOG.CREATE");
    execute(r, "TOPENDIALOG");
    openKeys(r, "TOPENDIALOG");
    execute(r, "TSAVEDIALOG");

    Create<TColorDialog>(r, "TCOLORDIALOG.CREATE");
    execute(r, "TCOLORDIALOG");
    Keys<TColorDialog> k(r, "TCOLORDIALOG");
    k.Prop("COLOR", &TColorDialog::Color, &TColorDialog::SetColor);
    k.Prop("CTL3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D);
    k.List("CUSTOMCOLORS", &TColorDialog::CustomColors);

    Create<TFontDialog>(r, "TFONTDIALOG.CREATE");
    execute(r, "TFONTDIALOG");
    Keys<TFontDialog> f(r, "TFONTDIALOG");
    f.Property(
        "FONT", [](TFontDialog& d) { return Part(d.Font()); },
        [](TFontDialog& d, const Variant& v) { d.SetFont(NonNil<TFont>(v)); });
    f.Ord("DEVICE", &TFontDialog::Device, &TFontDialog::SetDevice, 3);
    f.Prop("MINFONTSIZE", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize);
    f.Prop("MAXFONTSIZE", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize);

    Keys<TCommonDialog>(r, "TPRINTERSETUPDIALOG")
        .Procedure("EXECUTE", [](TCommonDialog& d, THalArgs&) { d.Execute(); });

    execute(r, "TPRINTDIALOG");
    Keys<TPrintDialog> p(r, "TPRINTDIALOG");
    p.Prop("COLLATE", &TPrintDialog::Collate, &TPrintDialog::SetCollate);
    p.Prop("COPIES", &TPrintDialog::Copies, &TPrintDialog::SetCopies);
    p.Prop("FROMPAGE", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage);
    p.Prop("MINPAGE", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage);
    p.Prop("MAXPAGE", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage);
    p.Prop("PRINTTOFILE", &TPrintDialog::PrintToFile, &TPrintDialog::SetPrintToFile);
    p.Ord("PRINTRANGE", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange, 3);
    p.Prop("TOPAGE", &TPrintDialog::ToPage, &TPrintDialog::SetToPage);

    Create<TFindDialog>(r, "TFINDDIALOG.CREATE");
    Keys<TFindDialog> d(r, "TFINDDIALOG");
    d.Procedure("CLOSEDIALOG", [](TFindDialog& o, THalArgs&) { o.CloseDialog(); });
    d.Func("EXECUTE", [](TFindDialog& o, THalArgs&) { return Variant(o.Execute()); });
    d.Get("HANDLE", &TFindDialog::Handle);
    d.Prop("LEFT", &TFindDialog::Left, &TFindDialog::SetLeft);
    d.Prop("TOP", &TFindDialog::Top, &TFindDialog::SetTop);
    d.Prop("FINDTEXT", &TFindDialog::FindText, &TFindDialog::SetFindText);

    Create<TReplaceDialog>(r, "TREPLACEDIALOG.CREATE");
    Keys<TReplaceDialog>(r, "TREPLACEDIALOG")
        .Prop("REPLACETEXT", &TReplaceDialog::ReplaceText, &TReplaceDialog::SetReplaceText);

    // Each of these makes its own class, so each can be shown.
    Create<TSaveDialog>(r, "TSAVEDIALOG.CREATE");
    Create<TFavSaveDialog>(r, "TFAVSAVEDIALOG.CREATE");
    Create<TPrintDialog>(r, "TPRINTDIALOG.CREATE");
    Create<TPrinterSetupDialog>(r, "TPRINTERSETUPDIALOG.CREATE");
}

} // namespace

void RegisterHDlg(THalEngine& engine) {
    TFunList& r = engine.Routines();
    registerDialogs(r);
    registerMessages(r);

    TResConstList& k = engine.Constants();
    const std::pair<const char*, int> consts[] = {
        {"mtWarning", 0}, {"mtError", 1},       {"mtInformation", 2},  {"mtConfirmation", 3},
        {"mtCustom", 4},  {"mbYes", 0},         {"mbNo", 1},           {"mbOK", 2},
        {"mbCancel", 3},  {"mbAbort", 4},       {"mbRetry", 5},        {"mbIgnore", 6},
        {"mbAll", 7},     {"mbHelp", 10},       {"fsEdit", 0},         {"fsComboBox", 1},
        {"clBlack", 0},   {"clMaroon", 0x80},   {"clGreen", 0x8000},   {"clGray", 0x808080},
        {"clRed", 0xFF},  {"clBlue", 0xFF0000}, {"clWhite", 0xFFFFFF}, {"fdScreen", 0},
        {"fdPrinter", 1}, {"fdBoth", 2},        {"prAllPages", 0},     {"prSelection", 1},
        {"prPageNums", 2}};
    for (const auto& [name, value] : consts) k.RegisterConst(name, Variant(value));

    EnterClasses(engine.Classes(),
                 {&TCommonDialog::StaticClassInfo(), &TOpenDialog::StaticClassInfo(),
                  &TFavOpenDialog::StaticClassInfo(), &TFavSaveDialog::StaticClassInfo(),
                  &TSaveDialog::StaticClassInfo(), &TColorDialog::StaticClassInfo(),
                  &TFontDialog::StaticClassInfo(), &TPrinterSetupDialog::StaticClassInfo(),
                  &TPrintDialog::StaticClassInfo(), &TFindDialog::StaticClassInfo(),
                  &TReplaceDialog::StaticClassInfo()});
}
