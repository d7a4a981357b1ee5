#include "platform/web/WebBrowser.h"

#include "platform/web/ChmFile.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cstdlib>
#include <utility>
#include <unistd.h>

K_DEFINE_CLASS(TWebBrowser, TWinControl)

void PrepareWebBrowser() {
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    RegisterChmScheme();
}

namespace {

// The control's own widget: it holds the web view once there is one.
class BrowserHost : public QWidget {
public:
    std::function<void()> firstShown;
    QPointer<QWidget> view;

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        // After the window is up, not while it is being shown.
        if (firstShown) QTimer::singleShot(0, this, std::exchange(firstShown, nullptr));
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (view) view->setGeometry(rect());
    }
};

} // namespace

TWebBrowser::TWebBrowser(TComponent* owner) : TWinControl(owner, new BrowserHost) {
    static_cast<BrowserHost*>(Widget())->firstShown = [this] { View(); };
}

TWebBrowser::~TWebBrowser() = default;

QWebEngineView* TWebBrowser::View() {
    if (view_) return view_;
    auto* host = static_cast<BrowserHost*>(Widget());
    if (!host) return nullptr;
    QWebEngineView* v = new QWebEngineView(host);
    view_ = v;
    host->view = v;
    host->firstShown = nullptr;
    host->setFocusProxy(v);
    v->setGeometry(host->rect());
    v->show();
    if (!defaultEncoding_.empty())
        v->settings()->setDefaultTextEncoding(QString::fromStdString(defaultEncoding_));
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
    return v;
}

void TWebBrowser::Navigate(const std::string& target) {
    QWebEngineView* v = View();
    if (!v) return;
    const QString t = toQt(target);
    const bool address = t.contains("://") || t.startsWith("about:") || t.startsWith("data:");
    v->setUrl(address ? QUrl(t) : QUrl::fromLocalFile(QString::fromStdString(osPath(target))));
}

void TWebBrowser::SetDefaultTextEncoding(const std::string& charset) {
    defaultEncoding_ = charset;
    if (view_) view_->settings()->setDefaultTextEncoding(QString::fromStdString(charset));
}

// Without a view nothing was loaded: there is nothing to move, reload or stop.
void TWebBrowser::GoBack() {
    if (view_) view_->back();
}
void TWebBrowser::GoForward() {
    if (view_) view_->forward();
}
void TWebBrowser::Refresh() {
    if (view_) view_->reload();
}
void TWebBrowser::Stop() {
    if (view_) view_->stop();
}
bool TWebBrowser::CanGoBack() const {
    return view_ && view_->history()->canGoBack();
}
bool TWebBrowser::CanGoForward() const {
    return view_ && view_->history()->canGoForward();
}
std::string TWebBrowser::LocationURL() const {
    return view_ ? fromQt(view_->url().toString()) : std::string();
}
std::string TWebBrowser::LocationName() const {
    return view_ ? fromQt(view_->title()) : std::string();
}
