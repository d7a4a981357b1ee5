// The browser control on the offscreen platform, with pages from real files.
#include "platform/rtl/Files.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/web/WebBrowser.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

namespace {

class WebEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        PrepareWebBrowser();
        app_ = std::make_unique<QApplication>(argc_, argv_);
        InitApplication();
    }
    void TearDown() override {
        DoneApplication();
        app_.reset();
    }

private:
    int argc_ = 1;
    char name_[9] = "test_web";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};
const bool registered = (testing::AddGlobalTestEnvironment(new WebEnvironment), true);

// Runs the event loop until done() or 20 seconds have passed.
template <class F>
bool waitFor(F done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

} // namespace

TEST(WebBrowser, NavigatesFilesBackAndForwardWithTitles) {
    TempFolder tmp;
    TempFolder::write(tmp / "a.html", "<html><head><title>Pierwsza</title></head><body>A</body></html>");
    TempFolder::write(tmp / "b.html", "<html><head><title>Druga</title></head><body>B</body></html>");
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* b = new TWebBrowser(&form);
    b->SetParent(&form);
    b->SetAlign(alClient);
    form.Show();
    std::vector<std::string> titles;
    int completed = 0;
    b->OnTitleChange = [&](TObject*, const std::string& t) { titles.push_back(t); };
    b->OnDocumentComplete = [&](TObject*) { ++completed; };

    b->Navigate(programPath(tmp / "a.html"));
    ASSERT_TRUE(waitFor([&] { return completed == 1 && b->LocationName() == "Pierwsza"; }));
    EXPECT_NE(b->LocationURL().find("a.html"), std::string::npos);
    EXPECT_FALSE(b->CanGoBack());
    b->Navigate(programPath(tmp / "b.html"));
    ASSERT_TRUE(waitFor([&] { return completed == 2 && b->LocationName() == "Druga"; }));
    EXPECT_TRUE(b->CanGoBack());
    b->GoBack();
    ASSERT_TRUE(waitFor([&] { return b->LocationName() == "Pierwsza"; }));
    EXPECT_TRUE(b->CanGoForward());
    b->GoForward();
    ASSERT_TRUE(waitFor([&] { return b->LocationName() == "Druga"; }));
    b->Refresh();
    ASSERT_TRUE(waitFor([&] { return !b->Busy(); }));
    b->Stop();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Pierwsza"), titles.end());
    b->Navigate("about:blank");
    ASSERT_TRUE(waitFor([&] { return b->LocationURL() == "about:blank"; }));
}
