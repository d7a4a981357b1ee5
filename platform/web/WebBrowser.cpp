#include "platform/web/WebBrowser.h"

#include "platform/web/ChmFile.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"

#include <QCoreApplication>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cstdlib>
#include <unistd.h>

K_DEFINE_CLASS(TWebBrowser, TWinControl)

void PrepareWebBrowser() {
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    RegisterChmScheme();
}

TWebBrowser::TWebBrowser(TComponent* owner) : TWinControl(owner, new QWebEngineView) {
    QWebEngineView* v = view();
    // A page's requests to close, move or resize its window are left
    // unanswered, so a previewed page cannot close or resize the browser.
    QObject::connect(v, &QWebEngineView::titleChanged, v, [this](const QString& t) {
        if (OnTitleChange) OnTitleChange(this, fromQt(t));
    });
    QObject::connect(v->page(), &QWebEnginePage::linkHovered, v, [this](const QString& url) {
        if (OnStatusTextChange) OnStatusTextChange(this, fromQt(url));
    });
    // A page may not close, resize or move the control's window. Ignoring the
    // requests is not enough: once a page has asked to close, the engine
    // treats it as closing and it stops answering and navigating. So the page
    // never gets to ask: the calls are replaced before its own scripts run.
    QWebEngineScript keepWindow;
    keepWindow.setName(QStringLiteral("keep-window"));
    keepWindow.setInjectionPoint(QWebEngineScript::DocumentCreation);
    keepWindow.setWorldId(QWebEngineScript::MainWorld);
    keepWindow.setRunsOnSubFrames(true);
    keepWindow.setSourceCode(QStringLiteral(
        "(function () { var none = function () {};"
        " ['close', 'resizeTo', 'resizeBy', 'moveTo', 'moveBy'].forEach(function (n) {"
        " try { window[n] = none; } catch (e) {} }); })();"));
    v->page()->scripts().insert(keepWindow);
    QObject::connect(v, &QWebEngineView::loadStarted, v, [this] { busy_ = true; });
    QObject::connect(v, &QWebEngineView::loadProgress, v, [this](int p) {
        if (OnProgressChange) OnProgressChange(this, p, 100);
    });
    QObject::connect(v, &QWebEngineView::loadFinished, v, [this](bool) {
        busy_ = false;
        if (OnDocumentComplete) OnDocumentComplete(this);
    });
}

TWebBrowser::~TWebBrowser() = default;

QWebEngineView* TWebBrowser::view() const {
    return static_cast<QWebEngineView*>(Widget());
}

void TWebBrowser::Navigate(const std::string& target) {
    if (!view()) return;
    const QString t = toQt(target);
    const bool address = t.contains("://") || t.startsWith("about:") || t.startsWith("data:");
    view()->setUrl(address ? QUrl(t) : QUrl::fromLocalFile(QString::fromStdString(osPath(target))));
}

void TWebBrowser::SetDefaultTextEncoding(const std::string& charset) {
    if (view()) view()->settings()->setDefaultTextEncoding(QString::fromStdString(charset));
}

void TWebBrowser::GoBack() {
    if (view()) view()->back();
}
void TWebBrowser::GoForward() {
    if (view()) view()->forward();
}
void TWebBrowser::Refresh() {
    if (view()) view()->reload();
}
void TWebBrowser::Stop() {
    if (view()) view()->stop();
}
bool TWebBrowser::CanGoBack() const {
    return view() && view()->history()->canGoBack();
}
bool TWebBrowser::CanGoForward() const {
    return view() && view()->history()->canGoForward();
}
std::string TWebBrowser::LocationURL() const {
    return view() ? fromQt(view()->url().toString()) : std::string();
}
std::string TWebBrowser::LocationName() const {
    return view() ? fromQt(view()->title()) : std::string();
}
