#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Printers.h"

#include <QPageSetupDialog>
#include <QPrintDialog>

#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DialogHook.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

namespace {

const TEnumInfo kMsgType{"TMsgDlgType",
                         {{"mtWarning", mtWarning},
                          {"mtError", mtError},
                          {"mtInformation", mtInformation},
                          {"mtConfirmation", mtConfirmation},
                          {"mtCustom", mtCustom}}};
const TEnumInfo kMsgBtn{"TMsgDlgBtn",
                        {{"mbYes", mbYes},
                         {"mbNo", mbNo},
                         {"mbOK", mbOK},
                         {"mbCancel", mbCancel},
                         {"mbAbort", mbAbort},
                         {"mbRetry", mbRetry},
                         {"mbIgnore", mbIgnore},
                         {"mbAll", mbAll},
                         {"mbNoToAll", mbNoToAll},
                         {"mbYesToAll", mbYesToAll},
                         {"mbHelp", mbHelp}}};

// Polish texts of the dialogs, as UTF-8 literals turned into the program's bytes.
std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

QStyle::StandardPixmap iconOf(TMsgDlgType t) {
    switch (t) {
    case mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case mtError:
        return QStyle::SP_MessageBoxCritical;
    case mtInformation:
        return QStyle::SP_MessageBoxInformation;
    case mtConfirmation:
        return QStyle::SP_MessageBoxQuestion;
    default:
        return QStyle::SP_CustomBase;
    }
}

struct DlgSpec {
    std::string caption, text;
    std::vector<TMsgDlgBtn> buttons;
    TMsgDlgType icon = mtCustom;
    int helpCtx = 0;
    int defaultOverride = -1; // index into buttons (MessageBox's MB_DEFBUTTONn)
};

int defaultResultOf(const std::vector<TMsgDlgBtn>& b) {
    for (TMsgDlgBtn want : {mbOK, mbYes, mbRetry})
        if (std::find(b.begin(), b.end(), want) != b.end()) return MsgDlgButtonResult(want);
    return 0;
}

int cancelResultOf(const std::vector<TMsgDlgBtn>& b) {
    for (TMsgDlgBtn want : {mbCancel, mbNo, mbOK})
        if (std::find(b.begin(), b.end(), want) != b.end()) return MsgDlgButtonResult(want);
    return 0;
}

TForm* buildDialog(const DlgSpec& dlg) {
    InitApplication();
    auto* f = new TForm(Application);
    f->SetBorderStyle(bsDialog);
    f->SetCaption(dlg.caption);
    f->SetPosition(poScreenCenter);
    f->Font()->SetName("Tahoma");
    const int margin = 12, bw = 75, bh = 25, gap = 6;
    int iconW = 0;
    if (dlg.icon != mtCustom) {
        auto* img = new TLabel(f);
        img->SetName("Image");
        img->SetAutoSize(false);
        img->SetParent(f);
        QIcon icon = QApplication::style()->standardIcon(iconOf(dlg.icon));
        static_cast<QLabel*>(img->Widget())->setPixmap(icon.pixmap(32, 32));
        img->SetBounds(margin, margin, 32, 32);
        iconW = 32 + margin;
    }
    auto* msg = new TLabel(f);
    msg->SetName("Message");
    msg->SetParent(f);
    msg->SetShowAccelChar(false);
    msg->SetCaption(dlg.text);
    msg->SetAutoSize(false);
    msg->SetWordWrap(true);
    // Measured with the font the label really draws with, and wrapped the way
    // the label wraps, so the text is neither cut nor given empty room.
    auto* label = static_cast<QLabel*>(msg->Widget());
    QFontMetrics fm(label->font());
    int natural = 0;
    for (const QString& line : toQt(dlg.text).split(QRegularExpression("\\r\\n|\\r|\\n")))
        natural = std::max(natural, fm.horizontalAdvance(line));
    const int textW = std::min(natural + 4, 400);
    const int textH = std::max(label->heightForWidth(textW), fm.height());
    QRect tr(0, 0, textW - 4, textH - 2);
    msg->SetBounds(margin + iconW, margin, tr.width() + 4, tr.height() + 2);
    int n = int(dlg.buttons.size());
    int buttonsW = n * bw + std::max(0, n - 1) * gap;
    int clientW = std::max(margin * 2 + iconW + tr.width() + 4, margin * 2 + buttonsW);
    int top = margin + std::max(tr.height() + 2, iconW ? 32 : 0) + margin;
    int x = (clientW - buttonsW) / 2;
    int def = dlg.defaultOverride >= 0 && dlg.defaultOverride < n
                  ? MsgDlgButtonResult(dlg.buttons[size_t(dlg.defaultOverride)])
                  : defaultResultOf(dlg.buttons);
    int cancel = cancelResultOf(dlg.buttons);
    TButton* first = nullptr;
    for (TMsgDlgBtn b : dlg.buttons) {
        auto* btn = new TButton(f);
        static const char* names[] = {"Yes",    "No",  "OK",      "Cancel",   "Abort", "Retry",
                                      "Ignore", "All", "NoToAll", "YesToAll", "Help"};
        btn->SetName(names[b]);
        btn->SetParent(f);
        btn->SetCaption(MsgDlgButtonCaption(b));
        btn->SetBounds(x, top, bw, bh);
        int r = MsgDlgButtonResult(b);
        btn->SetModalResult(r);
        if (r == def && def != 0) {
            btn->SetDefault(true);
            first = btn;
        }
        if (r == cancel && cancel != 0) btn->SetCancel(true);
        if (b == mbHelp) {
            int ctx = dlg.helpCtx;
            btn->OnClick = [ctx](TObject*) {
                if (Application) Application->HelpContext(ctx);
            };
        }
        if (!first) first = btn;
        x += bw + gap;
    }
    f->SetClientWidth(clientW);
    f->SetClientHeight(top + bh + margin);
    if (first) f->SetActiveControl(first);
    return f;
}

std::vector<TMsgDlgBtn> buttonList(TMsgDlgButtons set) {
    std::vector<TMsgDlgBtn> r;
    for (int i = 0; i <= mbHelp; ++i)
        if (set & (1u << i)) r.push_back(TMsgDlgBtn(i));
    return r;
}

int runDialog(const DlgSpec& dlg, int x = -1, int y = -1) {
    TDialogRequest req;
    req.kind = TDialogKind::Message;
    req.caption = dlg.caption;
    req.text = dlg.text;
    for (TMsgDlgBtn b : dlg.buttons) {
        req.buttonCaptions.push_back(MsgDlgButtonCaption(b));
        req.buttonResults.push_back(MsgDlgButtonResult(b));
    }
    req.defaultResult = defaultResultOf(dlg.buttons);
    req.cancelResult = cancelResultOf(dlg.buttons);
    req.icon = int(dlg.icon);
    if (AskDialogHook(req)) return req.result;
    TForm* f = buildDialog(dlg);
    if (x >= 0 || y >= 0) {
        f->SetPosition(poDesigned);
        QScreen* s = QGuiApplication::primaryScreen();
        QRect g = s ? s->availableGeometry() : QRect(0, 0, 800, 600);
        int l = x >= 0 ? x : g.x() + (g.width() - f->Width()) / 2;
        int t = y >= 0 ? y : g.y() + (g.height() - f->Height()) / 2;
        f->SetBounds(l, t, f->Width(), f->Height());
    }
    int r = f->ShowModal();
    f->Free();
    return r;
}

} // namespace

const TEnumInfo& MsgDlgTypeIdents() {
    return kMsgType;
}
const TEnumInfo& MsgDlgBtnIdents() {
    return kMsgBtn;
}

TMsgDlgButtons MsgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    TMsgDlgButtons r = 0;
    for (auto b : buttons) r |= MsgBtn(b);
    return r;
}

std::string MsgDlgCaption(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return pl("Ostrzeżenie");
    case mtError:
        return pl("Błąd");
    case mtInformation:
        return pl("Informacja");
    case mtConfirmation:
        return pl("Potwierdzenie");
    default:
        return Application ? Application->Title() : std::string();
    }
}

std::string MsgDlgButtonCaption(TMsgDlgBtn b) {
    switch (b) {
    case mbYes:
        return "&Tak";
    case mbNo:
        return "&Nie";
    case mbOK:
        return "OK";
    case mbCancel:
        return "Anuluj";
    case mbAbort:
        return "&Przerwij";
    case mbRetry:
        return pl("P&onów próbę");
    case mbIgnore:
        return "Z&ignoruj";
    case mbAll:
        return "&Wszystko";
    case mbNoToAll:
        return "Nie na &wszystkie";
    case mbYesToAll:
        return "Tak na &wszystkie";
    case mbHelp:
        return "Pomo&c";
    }
    return {};
}

int MsgDlgButtonResult(TMsgDlgBtn b) {
    static const int results[] = {mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                  mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};
    return results[b];
}

TForm* CreateMessageDialog(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons) {
    DlgSpec s{MsgDlgCaption(type), msg, buttonList(buttons), type, 0};
    return buildDialog(s);
}

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
    return MessageDlgPos(msg, type, buttons, helpCtx, -1, -1);
}

int MessageDlgPos(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx,
                  int x, int y) {
    DlgSpec s{MsgDlgCaption(type), msg, buttonList(buttons), type, helpCtx};
    return runDialog(s, x, y);
}

void ShowMessage(const std::string& msg) {
    ShowMessagePos(msg, -1, -1);
}

void ShowMessagePos(const std::string& msg, int x, int y) {
    DlgSpec s{MsgDlgCaption(mtCustom), msg, {mbOK}, mtCustom, 0};
    runDialog(s, x, y);
}

int MessageBoxDialog(const std::string& text, const std::string& caption, int flags) {
    DlgSpec s;
    s.caption = caption;
    s.text = text;
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        s.buttons = {mbOK, mbCancel};
        break;
    case MB_ABORTRETRYIGNORE:
        s.buttons = {mbAbort, mbRetry, mbIgnore};
        break;
    case MB_YESNOCANCEL:
        s.buttons = {mbYes, mbNo, mbCancel};
        break;
    case MB_YESNO:
        s.buttons = {mbYes, mbNo};
        break;
    case MB_RETRYCANCEL:
        s.buttons = {mbRetry, mbCancel};
        break;
    default:
        s.buttons = {mbOK};
        break;
    }
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        s.icon = mtError;
        break;
    case MB_ICONQUESTION:
        s.icon = mtConfirmation;
        break;
    case MB_ICONWARNING:
        s.icon = mtWarning;
        break;
    case MB_ICONINFORMATION:
        s.icon = mtInformation;
        break;
    default:
        s.icon = mtCustom;
        break;
    }
    s.defaultOverride = (flags & 0xF00) >> 8;
    if (s.defaultOverride == 0) s.defaultOverride = 0;
    return runDialog(s);
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    TDialogRequest req;
    req.kind = TDialogKind::Input;
    req.caption = caption;
    req.text = prompt;
    req.value = value;
    req.buttonCaptions = {"OK", "Anuluj"};
    req.buttonResults = {mrOk, mrCancel};
    if (AskDialogHook(req)) {
        if (req.result == mrOk) value = req.value;
        return req.result == mrOk;
    }
    InitApplication();
    auto* f = new TForm(Application);
    f->SetBorderStyle(bsDialog);
    f->SetCaption(caption);
    f->SetPosition(poScreenCenter);
    f->Font()->SetName("Tahoma");
    f->SetClientWidth(260);
    f->SetClientHeight(100);
    auto* l = new TLabel(f);
    l->SetParent(f);
    l->SetCaption(prompt);
    l->SetBounds(8, 8, 244, 16);
    auto* e = new TEdit(f);
    e->SetName("Edit");
    e->SetParent(f);
    e->SetBounds(8, 28, 244, 21);
    e->SetText(value);
    auto* ok = new TButton(f);
    ok->SetParent(f);
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    ok->SetBounds(52, 64, 75, 25);
    auto* cancel = new TButton(f);
    cancel->SetParent(f);
    cancel->SetCaption("Anuluj");
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    cancel->SetBounds(134, 64, 75, 25);
    f->SetActiveControl(e);
    bool okd = f->ShowModal() == mrOk;
    if (okd) value = e->Text();
    f->Free();
    return okd;
}

bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory) {
    TDialogRequest req;
    req.kind = TDialogKind::Folder;
    req.caption = caption;
    req.value = directory.empty() ? root : directory;
    if (AskDialogHook(req)) {
        if (req.result && !req.value.empty()) directory = req.value;
        return req.result && !req.value.empty();
    }
    const std::string start = directory.empty() ? root : directory;
    QString chosen = QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), toQt(caption),
        start.empty() ? QString() : QString::fromStdString(osPath(start)),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty()) return false;
    directory = programPath(chosen.toStdString());
    return true;
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& def) {
    std::string v = def;
    return InputQuery(caption, prompt, v) ? v : def;
}

// --- common dialogs ---

static void defineCommon(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D);
    Prop(ci, "HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext);
    Event(ci, "OnShow", &TCommonDialog::OnShow);
    Event(ci, "OnClose", &TCommonDialog::OnClose);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TCommonDialog(dynamic_cast<TComponent*>(o)); });
}

static const TEnumInfo kOpenOptions{"TOpenOption",
                                    {{"ofReadOnly", ofReadOnly},
                                     {"ofOverwritePrompt", ofOverwritePrompt},
                                     {"ofHideReadOnly", ofHideReadOnly},
                                     {"ofNoChangeDir", ofNoChangeDir},
                                     {"ofShowHelp", ofShowHelp},
                                     {"ofNoValidate", ofNoValidate},
                                     {"ofAllowMultiSelect", ofAllowMultiSelect},
                                     {"ofExtensionDifferent", ofExtensionDifferent},
                                     {"ofPathMustExist", ofPathMustExist},
                                     {"ofFileMustExist", ofFileMustExist},
                                     {"ofCreatePrompt", ofCreatePrompt},
                                     {"ofShareAware", ofShareAware},
                                     {"ofNoReadOnlyReturn", ofNoReadOnlyReturn},
                                     {"ofNoTestFileCreate", ofNoTestFileCreate},
                                     {"ofNoNetworkButton", ofNoNetworkButton},
                                     {"ofNoLongNames", ofNoLongNames},
                                     {"ofOldStyleDialog", ofOldStyleDialog},
                                     {"ofNoDereferenceLinks", ofNoDereferenceLinks},
                                     {"ofEnableIncludeNotify", ofEnableIncludeNotify},
                                     {"ofEnableSizing", ofEnableSizing}}};
static const TEnumInfo kFileEditStyle{"TFileEditStyle",
                                      {{"fsEdit", fsEdit}, {"fsComboBox", fsComboBox}}};
static const TEnumInfo kFontDevice{
    "TFontDialogDevice", {{"fdScreen", fdScreen}, {"fdPrinter", fdPrinter}, {"fdBoth", fdBoth}}};
static const TEnumInfo kPrintRange{
    "TPrintRange",
    {{"prAllPages", prAllPages}, {"prSelection", prSelection}, {"prPageNums", prPageNums}}};
static const TEnumInfo kFindOptions{"TFindOption",
                                    {{"frDown", frDown},
                                     {"frFindNext", frFindNext},
                                     {"frHideMatchCase", frHideMatchCase},
                                     {"frHideWholeWord", frHideWholeWord},
                                     {"frHideUpDown", frHideUpDown},
                                     {"frMatchCase", frMatchCase},
                                     {"frDisableMatchCase", frDisableMatchCase},
                                     {"frDisableUpDown", frDisableUpDown},
                                     {"frDisableWholeWord", frDisableWholeWord},
                                     {"frReplace", frReplace},
                                     {"frReplaceAll", frReplaceAll},
                                     {"frWholeWord", frWholeWord},
                                     {"frShowHelp", frShowHelp}}};

static void defineOpen(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
    Prop(ci, "Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
    Prop(ci, "FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex);
    Prop(ci, "InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
    Prop(ci, "DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
    Prop(ci, "Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
    SetProp(ci, "Options", kOpenOptions, &TOpenDialog::Options, &TOpenDialog::SetOptions);
    EnumProp(ci, "FileEditStyle", kFileEditStyle, &TOpenDialog::FileEditStyle,
             &TOpenDialog::SetFileEditStyle);
    ObjProp(ci, "Files", &TOpenDialog::Files, false);
    ObjProp(ci, "HistoryList", &TOpenDialog::HistoryList);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TOpenDialog(dynamic_cast<TComponent*>(o)); });
}

static void defineSave(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TSaveDialog(dynamic_cast<TComponent*>(o)); });
}

static void defineColor(TClassInfo& ci) {
    using namespace vclprop;
    ColorProp(ci, "Color", &TColorDialog::Color, &TColorDialog::SetColor);
    ObjProp(ci, "CustomColors", &TColorDialog::CustomColors);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TColorDialog(dynamic_cast<TComponent*>(o)); });
}

static void defineFontDlg(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Font", &TFontDialog::Font);
    EnumProp(ci, "Device", kFontDevice, &TFontDialog::Device, &TFontDialog::SetDevice);
    Prop(ci, "MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize);
    Prop(ci, "MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TFontDialog(dynamic_cast<TComponent*>(o)); });
}

static void definePrinterSetup(TClassInfo& ci) {
    ci.setFactory([](TObject* o) -> TObject* {
        return new TPrinterSetupDialog(dynamic_cast<TComponent*>(o));
    });
}

static void definePrint(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Collate", &TPrintDialog::Collate, &TPrintDialog::SetCollate);
    Prop(ci, "Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies);
    Prop(ci, "FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage);
    Prop(ci, "ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage);
    Prop(ci, "MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage);
    Prop(ci, "MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage);
    Prop(ci, "PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::SetPrintToFile);
    EnumProp(ci, "PrintRange", kPrintRange, &TPrintDialog::PrintRange,
             &TPrintDialog::SetPrintRange);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TPrintDialog(dynamic_cast<TComponent*>(o)); });
}

static void defineFind(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "FindText", &TFindDialog::FindText, &TFindDialog::SetFindText);
    SetProp(ci, "Options", kFindOptions, &TFindDialog::Options, &TFindDialog::SetOptions);
    Prop(ci, "Left", &TFindDialog::Left, &TFindDialog::SetLeft);
    Prop(ci, "Top", &TFindDialog::Top, &TFindDialog::SetTop);
    Prop(ci, "Handle", &TFindDialog::Handle, nullptr);
    Event(ci, "OnFind", &TFindDialog::OnFind);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TFindDialog(dynamic_cast<TComponent*>(o)); });
}

static void defineReplace(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "ReplaceText", &TReplaceDialog::ReplaceText, &TReplaceDialog::SetReplaceText);
    Event(ci, "OnReplace", &TReplaceDialog::OnReplace);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TReplaceDialog(dynamic_cast<TComponent*>(o)); });
}

K_DEFINE_CLASS_INIT(TCommonDialog, TComponent, defineCommon)
K_DEFINE_CLASS_INIT(TOpenDialog, TCommonDialog, defineOpen)
K_DEFINE_CLASS_INIT(TSaveDialog, TOpenDialog, defineSave)
K_DEFINE_CLASS_INIT(TColorDialog, TCommonDialog, defineColor)
K_DEFINE_CLASS_INIT(TFontDialog, TCommonDialog, defineFontDlg)
K_DEFINE_CLASS_INIT(TPrinterSetupDialog, TCommonDialog, definePrinterSetup)
K_DEFINE_CLASS_INIT(TPrintDialog, TCommonDialog, definePrint)
K_DEFINE_CLASS_INIT(TFindDialog, TCommonDialog, defineFind)
K_DEFINE_CLASS_INIT(TReplaceDialog, TFindDialog, defineReplace)

TCommonDialog::TCommonDialog(TComponent* owner) : TComponent(owner) {}

bool TCommonDialog::Execute() {
    return false;
}

std::optional<bool> TCommonDialog::askHook(int kind) {
    TDialogRequest req;
    req.kind = TDialogKind(kind);
    req.dialog = this;
    if (!AskDialogHook(req)) return std::nullopt;
    return req.result != 0;
}

TOpenDialog::TOpenDialog(TComponent* owner)
    : TCommonDialog(owner), files_(std::make_unique<TStringList>()),
      history_(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

std::vector<std::string> TOpenDialog::QtFilters() const {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= filter_.size()) {
        size_t bar = filter_.find('|', start);
        parts.push_back(
            filter_.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<std::string> r;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string masks = StringReplace(parts[i + 1], ";", " ", rfReplaceAll);
        r.push_back(parts[i] + " (" + masks + ")");
    }
    if (filter_.empty()) r.push_back("* (*)");
    return r;
}

void TOpenDialog::SetChosen(const std::vector<std::string>& names) {
    files_->Clear();
    for (std::string n : names) {
        if (!defaultExt_.empty() && ExtractFileExt(n).empty()) {
            std::string ext = defaultExt_;
            if (ext[0] != '.') ext = "." + ext;
            n += ext;
        }
        files_->Add(n);
    }
    fileName_ = files_->Count() > 0 ? files_->Strings(0) : std::string();
}

void TOpenDialog::DoShow() {
    if (OnShow) OnShow(this);
}

void TOpenDialog::DoClose() {
    if (OnClose) OnClose(this);
}

bool TOpenDialog::Execute() {
    DoShow();
    if (auto answer = askHook(int(IsSave() ? TDialogKind::Save : TDialogKind::Open))) {
        if (*answer && files_->Count() == 0 && !fileName_.empty())
            SetChosen({fileName_});
        else if (*answer)
            SetChosen([this] {
                std::vector<std::string> v;
                for (int i = 0; i < files_->Count(); ++i) v.push_back(files_->Strings(i));
                return v;
            }());
        DoClose();
        return *answer;
    }
    QFileDialog d(QApplication::activeWindow(), toQt(title_));
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setAcceptMode(IsSave() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(IsSave()                        ? QFileDialog::AnyFile
                  : HasOption(ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                  : HasOption(ofFileMustExist)    ? QFileDialog::ExistingFile
                                                  : QFileDialog::AnyFile);
    if (IsSave() && !HasOption(ofOverwritePrompt))
        d.setOption(QFileDialog::DontConfirmOverwrite, true);
    QStringList filters;
    for (const auto& f : QtFilters()) filters << toQt(f);
    d.setNameFilters(filters);
    if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
        d.selectNameFilter(filters[filterIndex_ - 1]);
    std::string dir = !initialDir_.empty() ? initialDir_ : ExtractFileDir(fileName_);
    if (!dir.empty()) d.setDirectory(QString::fromStdString(osPath(dir)));
    if (!fileName_.empty()) d.selectFile(toQt(ExtractFileName(fileName_)));
    if (!defaultExt_.empty()) d.setDefaultSuffix(toQt(defaultExt_));
    DialogCreated(d);
    bool ok = d.exec() == QDialog::Accepted;
    DialogFinished(d);
    if (ok) {
        std::vector<std::string> names;
        for (const QString& f : d.selectedFiles()) {
            // A name the code page cannot hold would silently become another file.
            if (toQt(fromQt(f)) != f) {
                MessageBoxDialog(pl("Nazwa pliku \"") + fromQt(f) +
                                     pl("\" zawiera znaki, których program nie obsługuje "
                                        "(spoza strony kodowej Windows-1250). Wybierz inną nazwę."),
                                 pl("Błąd"), MB_OK | MB_ICONERROR);
                if (OnClose) OnClose(this);
                return false;
            }
            names.push_back(programPath(f.toStdString()));
        }
        SetChosen(names);
        int fi = int(filters.indexOf(d.selectedNameFilter()));
        if (fi >= 0) filterIndex_ = fi + 1;
    }
    DoClose();
    return ok;
}

TSaveDialog::TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}

TColorDialog::TColorDialog(TComponent* owner)
    : TCommonDialog(owner), customColors_(std::make_unique<TStringList>()) {}

TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute() {
    if (auto answer = askHook(int(TDialogKind::Color))) return *answer;
    QColorDialog d(ColorToQColor(color_), QApplication::activeWindow());
    d.setOption(QColorDialog::DontUseNativeDialog, true);
    for (int i = 0; i < customColors_->Count() && i < QColorDialog::customCount(); ++i) {
        std::string v = customColors_->ValueFromIndex(i);
        int c = 0;
        if (!v.empty() && TryStrToInt("$" + v, c))
            QColorDialog::setCustomColor(i, ColorToQColor(TColor(c)));
    }
    if (d.exec() != QDialog::Accepted) return false;
    color_ = QColorToColor(d.selectedColor());
    return true;
}

TFontDialog::TFontDialog(TComponent* owner)
    : TCommonDialog(owner), font_(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
    if (auto answer = askHook(int(TDialogKind::Font))) return *answer;
    QFontDialog d(font_->ToQFont(), QApplication::activeWindow());
    d.setOption(QFontDialog::DontUseNativeDialog, true);
    if (d.exec() != QDialog::Accepted) return false;
    TColor keep = font_->Color();
    font_->FromQFont(d.selectedFont());
    font_->SetColor(keep);
    return true;
}

TPrinterSetupDialog::TPrinterSetupDialog(TComponent* owner) : TCommonDialog(owner) {}

bool TPrinterSetupDialog::Execute() {
    if (auto answer = askHook(int(TDialogKind::PrinterSetup))) return *answer;
    QPageSetupDialog d(&Printer(), QApplication::activeWindow());
    if (OnShow) OnShow(this);
    bool ok = d.exec() == QDialog::Accepted;
    if (OnClose) OnClose(this);
    return ok;
}

TPrintDialog::TPrintDialog(TComponent* owner) : TCommonDialog(owner) {}

bool TPrintDialog::Execute() {
    if (auto answer = askHook(int(TDialogKind::Print))) return *answer;
    QPrinter& printer = Printer();
    printer.setCopyCount(std::max(1, copies_));
    printer.setCollateCopies(collate_);
    printer.setFromTo(std::max(0, fromPage_), std::max(0, toPage_));
    printer.setPrintRange(printRange_ == prSelection  ? QPrinter::Selection
                          : printRange_ == prPageNums ? QPrinter::PageRange
                                                      : QPrinter::AllPages);
    QPrintDialog d(&printer, QApplication::activeWindow());
    if (maxPage_ > 0) d.setMinMax(std::max(1, minPage_), maxPage_);
    d.setOption(QAbstractPrintDialog::PrintSelection, true);
    d.setOption(QAbstractPrintDialog::PrintPageRange, maxPage_ > 0);
    d.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (OnShow) OnShow(this);
    bool ok = d.exec() == QDialog::Accepted;
    if (ok) {
        copies_ = printer.copyCount();
        collate_ = printer.collateCopies();
        fromPage_ = printer.fromPage();
        toPage_ = printer.toPage();
        printToFile_ = !printer.outputFileName().isEmpty();
        printRange_ = printer.printRange() == QPrinter::Selection   ? prSelection
                      : printer.printRange() == QPrinter::PageRange ? prPageNums
                                                                    : prAllPages;
    }
    if (OnClose) OnClose(this);
    return ok;
}

// --- find and replace ---

TFindDialog::TFindDialog(TComponent* owner) : TCommonDialog(owner) {
    TrackRef(form_);
}

TFindDialog::~TFindDialog() {
    if (form_) form_->Free();
}

void TFindDialog::SetFindText(const std::string& t) {
    findText_ = t;
    if (findEdit_) findEdit_->SetText(t);
}

void TFindDialog::SetLeft(int v) {
    left_ = v;
    if (form_) form_->SetLeft(v);
}

void TFindDialog::SetTop(int v) {
    top_ = v;
    if (form_) form_->SetTop(v);
}

int TFindDialog::Handle() const {
    return form_ && form_->Visible() ? int(form_->Handle()) : 0;
}

void TFindDialog::readBack() {
    if (!form_) return;
    findText_ = findEdit_->Text();
    auto flag = [this](const char* name, TFindOption o) {
        if (auto* c = dynamic_cast<TCustomCheckBox*>(form_->FindComponent(name))) {
            if (c->Checked())
                options_ |= 1u << o;
            else
                options_ &= ~(1u << o);
        }
    };
    flag("MatchCase", frMatchCase);
    flag("WholeWord", frWholeWord);
    if (auto* down = dynamic_cast<TRadioButton*>(form_->FindComponent("Down"))) {
        if (down->Checked())
            options_ |= 1u << frDown;
        else
            options_ &= ~(1u << frDown);
    }
}

void TFindDialog::build() {
    auto* f = new TForm(nullptr);
    form_ = f;
    f->FreeNotification(this);
    f->SetBorderStyle(bsDialog);
    f->SetCaption(pl("Znajdź"));
    f->SetFormStyle(fsStayOnTop);
    f->SetClientWidth(350);
    f->SetClientHeight(110);
    auto* l = new TLabel(f);
    l->SetParent(f);
    l->SetCaption(pl("&Znajdź:"));
    l->SetBounds(8, 12, 60, 16);
    findEdit_ = new TEdit(f);
    findEdit_->SetName("FindText");
    findEdit_->SetParent(f);
    findEdit_->SetBounds(72, 8, 180, 21);
    auto* mc = new TCheckBox(f);
    mc->SetName("MatchCase");
    mc->SetParent(f);
    mc->SetCaption(pl("&Uwzględniaj wielkość liter"));
    mc->SetBounds(8, 40, 170, 17);
    auto* ww = new TCheckBox(f);
    ww->SetName("WholeWord");
    ww->SetParent(f);
    ww->SetCaption(pl("&Tylko całe wyrazy"));
    ww->SetBounds(8, 62, 170, 17);
    auto* up = new TRadioButton(f);
    up->SetName("Up");
    up->SetParent(f);
    up->SetCaption(pl("W &górę"));
    up->SetBounds(184, 40, 70, 17);
    auto* down = new TRadioButton(f);
    down->SetName("Down");
    down->SetParent(f);
    down->SetCaption(pl("W &dół"));
    down->SetBounds(184, 62, 70, 17);
    auto* next = new TButton(f);
    next->SetName("FindNext");
    next->SetParent(f);
    next->SetCaption(pl("Znajdź &następny"));
    next->SetDefault(true);
    next->SetBounds(262, 8, 82, 25);
    next->OnClick = [this](TObject*) {
        readBack();
        options_ |= 1u << frFindNext;
        if (OnFind) OnFind(this);
    };
    auto* cancel = new TButton(f);
    cancel->SetName("Cancel");
    cancel->SetParent(f);
    cancel->SetCaption("Anuluj");
    cancel->SetCancel(true);
    cancel->SetBounds(262, 38, 82, 25);
    cancel->OnClick = [this](TObject*) { CloseDialog(); };
    f->OnClose = [this](TObject*, TCloseAction& a) {
        a = caHide;
        readBack();
        if (OnClose) OnClose(this);
    };
}

bool TFindDialog::Execute() {
    if (auto answer = askHook(
            int(dynamic_cast<TReplaceDialog*>(this) ? TDialogKind::Replace : TDialogKind::Find)))
        return *answer;
    if (!form_) build();
    findEdit_->SetText(findText_);
    if (auto* c = dynamic_cast<TCustomCheckBox*>(form_->FindComponent("MatchCase")))
        c->SetChecked(options_ & (1u << frMatchCase));
    if (auto* c = dynamic_cast<TCustomCheckBox*>(form_->FindComponent("WholeWord")))
        c->SetChecked(options_ & (1u << frWholeWord));
    if (auto* r = dynamic_cast<TRadioButton*>(
            form_->FindComponent(options_ & (1u << frDown) ? "Down" : "Up")))
        r->SetChecked(true);
    if (left_ >= 0 || top_ >= 0)
        form_->SetBounds(left_ >= 0 ? left_ : form_->Left(), top_ >= 0 ? top_ : form_->Top(),
                         form_->Width(), form_->Height());
    else
        form_->SetPosition(poScreenCenter);
    if (OnShow) OnShow(this);
    form_->Show();
    form_->SetActiveControl(findEdit_);
    return true;
}

void TFindDialog::CloseDialog() {
    if (form_ && form_->Visible()) form_->Close();
}

TReplaceDialog::TReplaceDialog(TComponent* owner) : TFindDialog(owner) {}

void TReplaceDialog::SetReplaceText(const std::string& t) {
    replaceText_ = t;
    if (replaceEdit_) replaceEdit_->SetText(t);
}

void TReplaceDialog::build() {
    TFindDialog::build();
    TForm* f = form_;
    f->SetCaption(pl("Zamień"));
    f->SetClientHeight(140);
    for (const char* n : {"MatchCase", "WholeWord", "Up", "Down"})
        if (auto* c = dynamic_cast<TControl*>(f->FindComponent(n))) c->SetTop(c->Top() + 30);
    auto* l = new TLabel(f);
    l->SetParent(f);
    l->SetCaption(pl("Za&mień na:"));
    l->SetBounds(8, 42, 60, 16);
    replaceEdit_ = new TEdit(f);
    replaceEdit_->SetName("ReplaceText");
    replaceEdit_->SetParent(f);
    replaceEdit_->SetBounds(72, 38, 180, 21);
    replaceEdit_->SetText(replaceText_);
    auto run = [this](TFindOption o) {
        readBack();
        replaceText_ = replaceEdit_->Text();
        options_ &= ~((1u << frReplace) | (1u << frReplaceAll));
        options_ |= 1u << o;
        if (OnReplace) OnReplace(this);
    };
    auto* r = new TButton(f);
    r->SetName("Replace");
    r->SetParent(f);
    r->SetCaption(pl("&Zamień"));
    r->SetBounds(262, 68, 82, 25);
    r->OnClick = [run](TObject*) { run(frReplace); };
    auto* ra = new TButton(f);
    ra->SetName("ReplaceAll");
    ra->SetParent(f);
    ra->SetCaption(pl("Zamień &wszystko"));
    ra->SetBounds(262, 98, 82, 25);
    ra->OnClick = [run](TObject*) { run(frReplaceAll); };
}
