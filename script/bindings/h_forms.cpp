// h_forms: forms, data modules, the screen and the application.
#include "platform/rtl/Classes.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"
#include "script/bindings/HalComp.h"

using namespace hbind;

namespace {

const uint8_t V = pkValue;

TApplication& app() {
    InitApplication();
    return *Application;
}

void registerForm(TFunList& r) {
    r.RegisterFunction("TFORM.CREATE",
                       [](THalObjectRef, const std::string&, THalArgs&, Variant& res) {
                           auto* f = new TForm(&app());
                           f->Font()->SetName("Tahoma");
                           res = Out(static_cast<const TObject*>(f));
                       });
    Keys<TCustomForm> f(r, "TFORM");
    f.Procedure("SHOW", [](TCustomForm& o, THalArgs&) {
        o.Show();
        o.BringToFront();
    });
    f.Procedure("HIDE", [](TCustomForm& o, THalArgs&) { o.Hide(); });
    f.Func("SHOWMODAL", [](TCustomForm& o, THalArgs&) { return Variant(o.ShowModal()); });
    f.Procedure("CLOSE", [](TCustomForm& o, THalArgs&) { o.Close(); });
    f.Func("CLOSEQUERY", [](TCustomForm& o, THalArgs&) { return Variant(o.CloseQuery()); });
    f.Procedure("RELEASE", [](TCustomForm& o, THalArgs&) {
        // Releasing the main window would end the program under the script.
        if (Application && &o == Application->MainForm())
            Fail(halPl("Nie można zwolnić głównego okna programu."));
        o.Release();
    });
    f.Procedure("PRINT", [](TCustomForm& o, THalArgs&) { o.Print(); });
    f.Procedure("FOCUSCONTROL",
                [](TCustomForm& o, THalArgs& a) { o.FocusControl(Arg<TWinControl>(a[0])); }, {V});
    f.Procedure("ARRANGEICONS", [](TCustomForm& o, THalArgs&) { o.ArrangeIcons(); });
    f.Procedure("CASCADE", [](TCustomForm& o, THalArgs&) { o.Cascade(); });
    f.Procedure("TILE", [](TCustomForm& o, THalArgs&) { o.Tile(); });
    f.Procedure("NEXT", [](TCustomForm& o, THalArgs&) { o.Next(); });
    f.Procedure("PREVIOUS", [](TCustomForm& o, THalArgs&) { o.Previous(); });
    f.Get("ACTIVE", &TCustomForm::Active);
    f.Get("ACTIVEMDICHILD", &TCustomForm::ActiveMDIChild);
    f.Get("MDICHILDCOUNT", &TCustomForm::MDIChildCount);
    f.Prop("ACTIVECONTROL", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
    f.Prop("AUTOSIZE", &TCustomForm::AutoSize, &TCustomForm::SetAutoSize);
    f.Ord("BORDERSTYLE", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, 6);
    f.Property(
        "CAPTION", [](TCustomForm& o) { return Variant(o.Caption()); },
        [](TCustomForm& o, const Variant& v) { o.SetCaption(v.AsString()); });
    f.Prop("CLIENTHEIGHT", &TControl::ClientHeight, &TControl::SetClientHeight);
    f.Prop("CLIENTWIDTH", &TControl::ClientWidth, &TControl::SetClientWidth);
    f.Prop("COLOR", &TControl::Color, &TControl::SetColor);
    f.Prop("CTL3D", &TControl::Ctl3D, &TControl::SetCtl3D);
    f.Prop("ENABLED", &TControl::Enabled, &TControl::SetEnabled);
    f.Ord("FORMSTYLE", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, 4);
    f.Prop("KEYPREVIEW", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview);
    f.Prop("MENU", &TCustomForm::Menu, &TCustomForm::SetMenu);
    f.Prop("MODALRESULT", &TCustomForm::ModalResult, &TCustomForm::SetModalResult);
    f.Prop("PIXELSPERINCH", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
    f.Ord("POSITION", &TCustomForm::Position, &TCustomForm::SetPosition, PositionIdents());
}

void registerScreen(TFunList& r) {
    Keys<TScreen> s(r, "TSCREEN");
    s.Get("ACTIVECONTROL", &TScreen::ActiveControl);
    s.Get("ACTIVEFORM", &TScreen::ActiveForm);
    s.Prop("CURSOR", &TScreen::Cursor, &TScreen::SetCursor);
    s.Get("DATAMODULECOUNT", &TScreen::DataModuleCount);
    s.Get("FORMCOUNT", &TScreen::FormCount);
    s.Property("FONTS", [](TScreen& o) { return Part(o.Fonts()); });
    s.Get("HEIGHT", &TScreen::Height);
    s.Get("WIDTH", &TScreen::Width);
    s.Get("PIXELSPERINCH", &TScreen::PixelsPerInch);
    r.RegisterIndexedProperty(
        "TSCREEN.FORMS", 1, [](THalObjectRef self, const std::string&, THalArgs& a, Variant& res) {
            res = Out(Self<TScreen>(self)->Forms(a[0].AsInteger()));
        });
}

void registerApplication(TFunList& r) {
    Keys<TApplication> p(r, "TAPPLICATION");
    p.Procedure("BRINGTOFRONT", [](TApplication& o, THalArgs&) { o.BringToFront(); });
    p.Procedure("RESTORE", [](TApplication& o, THalArgs&) { o.Restore(); });
    p.Procedure("MINIMIZE", [](TApplication& o, THalArgs&) { o.Minimize(); });
    p.Procedure("PROCESSMESSAGES", [](TApplication& o, THalArgs&) { o.ProcessMessages(); });
    p.Procedure("HANDLEMESSAGE", [](TApplication& o, THalArgs&) { o.HandleMessage(); });
    // Scripts hold no exception object: with none being handled, nothing is
    // reported; the sender must still be an object.
    p.Procedure("HANDLEEXCEPTION", [](TApplication&, THalArgs& a) { (void)Arg<TObject>(a[0]); },
                {V});
    p.Func("HELPCOMMAND",
           [](TApplication& o, THalArgs& a) {
               return Variant(o.HelpCommand(a[0].AsInteger(), a[1].AsInteger()));
           },
           {V, V});
    p.Func("HELPCONTEXT",
           [](TApplication& o, THalArgs& a) { return Variant(o.HelpContext(a[0].AsInteger())); },
           {V});
    p.Func("HELPJUMP",
           [](TApplication& o, THalArgs& a) { return Variant(o.HelpJump(a[0].AsString())); }, {V});
    p.Get("ACTIVE", &TApplication::Active);
    p.Get("EXENAME", &TApplication::ExeName);
    p.Get("MAINFORM", &TApplication::MainForm);
    p.Prop("HELPFILE", &TApplication::HelpFile, &TApplication::SetHelpFile);
    p.Prop("HINT", &TApplication::Hint, &TApplication::SetHint);
    p.Prop("TITLE", &TApplication::Title, &TApplication::SetTitle);
    p.Prop("HINTCOLOR", &TApplication::HintColor, &TApplication::SetHintColor);
    p.Prop("HINTPAUSE", &TApplication::HintPause, &TApplication::SetHintPause);
    p.Prop("HINTSHORTPAUSE", &TApplication::HintShortPause, &TApplication::SetHintShortPause);
    p.Prop("HINTHIDEPAUSE", &TApplication::HintHidePause, &TApplication::SetHintHidePause);
    p.Prop("SHOWHINT", &TApplication::ShowHint, &TApplication::SetShowHint);
    p.Prop("SHOWMAINFORM", &TApplication::ShowMainForm, &TApplication::SetShowMainForm);
    p.Prop("UPDATEFORMATSETTINGS", &TApplication::UpdateFormatSettings,
           &TApplication::SetUpdateFormatSettings);
}

} // namespace

void RegisterHForms(THalEngine& engine) {
    TFunList& r = engine.Routines();
    r.RegisterFunction("MainForm", [](THalObjectRef, const std::string&, THalArgs&, Variant& res) {
        res = Out(app().MainForm());
    });
    registerForm(r);
    Create<TDataModule>(r, "TDATAMODULE.CREATE");
    registerScreen(r);
    registerApplication(r);

    TResConstList& k = engine.Constants();
    const std::pair<const char*, int> consts[] = {{"poDesigned", 0},
                                                  {"poDefault", 1},
                                                  {"poScreenCenter", 4},
                                                  {"poDesktopCenter", 5},
                                                  {"poMainFormCenter", 6},
                                                  {"caNone", 0},
                                                  {"caHide", 1},
                                                  {"caFree", 2},
                                                  {"caMinimize", 3},
                                                  {"fsNormal", 0},
                                                  {"fsMDIChild", 1},
                                                  {"fsMDIForm", 2},
                                                  {"fsStayOnTop", 3},
                                                  {"mrNone", 0},
                                                  {"mrOk", 1},
                                                  {"mrCancel", 2},
                                                  {"mrAbort", 3},
                                                  {"mrRetry", 4},
                                                  {"mrIgnore", 5},
                                                  {"mrYes", 6},
                                                  {"mrNo", 7},
                                                  {"mrAll", 8},
                                                  {"bsNone", 0},
                                                  {"bsSingle", 1},
                                                  {"bsSizeable", 2},
                                                  {"bsDialog", 3},
                                                  {"bsToolWindow", 4},
                                                  {"bsSizeToolWin", 5},
                                                  {"sbHorizontal", 0},
                                                  {"sbVertical", 1}};
    for (const auto& [name, value] : consts) k.RegisterConst(name, Variant(value));

    EnterClasses(engine.Classes(), {&TForm::StaticClassInfo(), &TApplication::StaticClassInfo(),
                                    &TScreen::StaticClassInfo(), &TScrollBox::StaticClassInfo()});
}
