#include "platform/vcl/Application.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DialogHook.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>
#include <QThread>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

TDialogHook& hookSlot() {
    static TDialogHook h;
    return h;
}

// The classic desktop colours as the application palette, so Qt's widgets and
// the system colours of forms agree; Fusion gives the same look everywhere.
void setLook(QApplication* app) {
    app->setStyle(QStyleFactory::create("Fusion"));
    QPalette p;
    p.setColor(QPalette::Window, ColorToQColor(clBtnFace));
    p.setColor(QPalette::WindowText, ColorToQColor(clWindowText));
    p.setColor(QPalette::Base, ColorToQColor(clWindow));
    p.setColor(QPalette::AlternateBase, ColorToQColor(clBtnFace));
    p.setColor(QPalette::Text, ColorToQColor(clWindowText));
    p.setColor(QPalette::Button, ColorToQColor(clBtnFace));
    p.setColor(QPalette::ButtonText, ColorToQColor(clBtnText));
    p.setColor(QPalette::Highlight, ColorToQColor(clHighlight));
    p.setColor(QPalette::HighlightedText, ColorToQColor(clHighlightText));
    p.setColor(QPalette::ToolTipBase, ColorToQColor(clInfoBk));
    p.setColor(QPalette::ToolTipText, ColorToQColor(clInfoText));
    p.setColor(QPalette::Light, ColorToQColor(clBtnHighlight));
    p.setColor(QPalette::Dark, ColorToQColor(clBtnShadow));
    p.setColor(QPalette::Shadow, ColorToQColor(cl3DDkShadow));
    p.setColor(QPalette::Disabled, QPalette::Text, ColorToQColor(clGrayText));
    p.setColor(QPalette::Disabled, QPalette::WindowText, ColorToQColor(clGrayText));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, ColorToQColor(clGrayText));
    app->setPalette(p);
    // Qt's own dialogs (files, colours, fonts) in Polish.
    auto* tr = new QTranslator(app);
    if (tr->load(QLocale(QLocale::Polish), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app->installTranslator(tr);
    else
        delete tr;
}

} // namespace

TStartWarmUp::TStartWarmUp() {
    // The helpers read the environment. Qt removes DESKTOP_STARTUP_ID from it
    // while it makes the application object, and that must not happen while
    // another thread reads it: with the variable set, nothing is begun early.
    if (std::getenv("DESKTOP_STARTUP_ID")) return;
    // Qt takes the first thread that asks for its thread data as the main
    // thread: this one must ask before the helpers do.
    QThread::currentThread();
    // The same shared connection QDBusConnection::sessionBus() gives everyone
    // later; only the first call waits for it.
    bus_ = std::thread([] { QDBusConnection::sessionBus(); });
    // Fontconfig is thread-safe and keeps one configuration per process; Qt's
    // font database loads it at the first text it measures.
    fonts_ = std::thread([] { FcInit(); });
}

TStartWarmUp::~TStartWarmUp() {
    if (bus_.joinable()) bus_.join();
    if (fonts_.joinable()) fonts_.join();
}

void SetDialogHook(TDialogHook hook) {
    hookSlot() = std::move(hook);
}

bool AskDialogHook(TDialogRequest& request) {
    TDialogHook h = hookSlot();
    return h && h(request);
}

void InitApplication() {
    RegisterVclClasses();
    if (Application) return;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    setLook(app);
    Application = new TApplication(nullptr);
    Screen = new TScreen(nullptr);
}

void DoneApplication() {
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
}

void SafeCall(const std::function<void()>& fn, TObject* sender) {
    try {
        fn();
    } catch (const Exception& e) {
        if (Application)
            Application->HandleException(sender, e);
        else if (!dynamic_cast<const EAbort*>(&e))
            std::cerr << toQt(e.Message()).toUtf8().constData() << std::endl;
    } catch (const std::exception& e) {
        Exception wrapped(e.what());
        if (Application)
            Application->HandleException(sender, wrapped);
        else
            std::cerr << e.what() << std::endl;
    }
}

// --- application ---

static void defineApplication(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Title", &TApplication::Title, &TApplication::SetTitle);
    Prop(ci, "HelpFile", &TApplication::HelpFile, &TApplication::SetHelpFile);
    Prop(ci, "Hint", &TApplication::Hint, &TApplication::SetHint);
    ColorProp(ci, "HintColor", &TApplication::HintColor, &TApplication::SetHintColor);
    Prop(ci, "HintPause", &TApplication::HintPause, &TApplication::SetHintPause);
    Prop(ci, "HintShortPause", &TApplication::HintShortPause, &TApplication::SetHintShortPause);
    Prop(ci, "HintHidePause", &TApplication::HintHidePause, &TApplication::SetHintHidePause);
    Prop(ci, "ShowHint", &TApplication::ShowHint, &TApplication::SetShowHint);
    Prop(ci, "ShowMainForm", &TApplication::ShowMainForm, &TApplication::SetShowMainForm);
    Prop(ci, "ExeName", &TApplication::ExeName, nullptr);
    Prop(ci, "Active", &TApplication::Active, nullptr);
}

static void defineScreen(TClassInfo& ci) {
    using namespace vclprop;
    CursorProp(ci, "Cursor", &TScreen::Cursor, &TScreen::SetCursor);
    Prop(ci, "FormCount", &TScreen::FormCount, nullptr);
    Prop(ci, "DataModuleCount", &TScreen::DataModuleCount, nullptr);
    Prop(ci, "Width", &TScreen::Width, nullptr);
    Prop(ci, "Height", &TScreen::Height, nullptr);
    Prop(ci, "PixelsPerInch", &TScreen::PixelsPerInch, nullptr);
}

K_DEFINE_CLASS_INIT(TApplication, TComponent, defineApplication)
K_DEFINE_CLASS_INIT(TScreen, TComponent, defineScreen)

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
    TrackRef(mainForm_);
}

TApplication::~TApplication() {
    // Forms owned by the application go first, while Screen still exists.
    DestroyComponents();
    if (Application == this) Application = nullptr;
}

void TApplication::SetMainForm(TCustomForm* f) {
    SetRef(mainForm_, f);
}

void TApplication::Notification(TComponent* c, TOperation op) {
    TComponent::Notification(c, op);
}

void TApplication::Run() {
    terminated_ = false;
    if (mainForm_ && showMainForm_) mainForm_->Show();
    while (!terminated_) {
        // Blocks until an event comes: the overload with a time limit never waits,
        // which kept a whole core busy while the program was idle.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (mainForm_ == nullptr && showMainForm_) break;
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
    if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TApplication::HandleMessage() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

void TApplication::HandleException(TObject* sender, const Exception& e) {
    if (dynamic_cast<const EAbort*>(&e)) return;
    if (OnException) {
        OnException(sender, e);
        return;
    }
    ShowException(e);
}

void TApplication::ShowException(const Exception& e) {
    std::string m = e.Message();
    if (!m.empty() && m.back() > '.') m += '.';
    std::cerr << toQt(m).toUtf8().constData() << std::endl;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
    return MessageBoxDialog(text, caption, flags);
}

std::string TApplication::ExeName() const {
    return fromQt(QCoreApplication::applicationFilePath());
}

bool TApplication::Active() const {
    return QApplication::activeWindow() != nullptr;
}

void TApplication::BringToFront() {
    if (mainForm_) mainForm_->BringToFront();
}

void TApplication::Minimize() {
    if (mainForm_) mainForm_->SetWindowState(wsMinimized);
}

void TApplication::Restore() {
    if (mainForm_) mainForm_->SetWindowState(wsNormal);
}

bool TApplication::HelpCommand(int, int) {
    return false;
}
bool TApplication::HelpContext(int) {
    return false;
}
bool TApplication::HelpJump(const std::string&) {
    return false;
}

void TApplication::SetHint(const std::string& h) {
    hint_ = h;
    if (OnHint) OnHint(this);
}

void TApplication::SetHintColor(TColor c) {
    hintColor_ = c;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::ToolTipBase, ColorToQColor(c));
        QApplication::setPalette(p);
    }
}

// --- screen ---

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TScreen::~TScreen() {
    if (Screen == this) Screen = nullptr;
}

TCustomForm* TScreen::Forms(int index) const {
    if (index < 0 || index >= FormCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return forms_[size_t(index)];
}

TDataModule* TScreen::DataModules(int index) const {
    if (index < 0 || index >= DataModuleCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return dataModules_[size_t(index)];
}

TCustomForm* TScreen::ActiveForm() const {
    QWidget* w = QApplication::activeWindow();
    if (auto* f = dynamic_cast<TCustomForm*>(TControl::ControlOf(w))) return f;
    return nullptr;
}

TWinControl* TScreen::ActiveControl() const {
    QWidget* w = QApplication::focusWidget();
    for (TControl* c = TControl::ControlOf(w); c; c = c->Parent())
        if (auto* wc = dynamic_cast<TWinControl*>(c)) return wc;
    return nullptr;
}

void TScreen::SetCursor(TCursor c) {
    if (c == cursor_) return;
    if (cursor_ != crDefault) QGuiApplication::restoreOverrideCursor();
    cursor_ = c;
    if (c != crDefault) QGuiApplication::setOverrideCursor(CursorToQCursor(c));
}

int TScreen::Width() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

TStringList* TScreen::Fonts() {
    if (!fonts_) {
        fonts_ = std::make_unique<TStringList>();
        for (const QString& f : QFontDatabase::families()) fonts_->Add(fromQt(f));
        fonts_->SetSorted(true);
    }
    return fonts_.get();
}

void TScreen::AddForm(TCustomForm* f) {
    if (std::find(forms_.begin(), forms_.end(), f) == forms_.end()) forms_.push_back(f);
}

void TScreen::RemoveForm(TCustomForm* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
}

void TScreen::FormActivated(TCustomForm* f) {
    auto it = std::find(forms_.begin(), forms_.end(), f);
    if (it == forms_.end()) return;
    forms_.erase(it);
    forms_.insert(forms_.begin(), f);
}

void TScreen::AddDataModule(TDataModule* d) {
    dataModules_.push_back(d);
}

void TScreen::RemoveDataModule(TDataModule* d) {
    dataModules_.erase(std::remove(dataModules_.begin(), dataModules_.end(), d),
                       dataModules_.end());
}
