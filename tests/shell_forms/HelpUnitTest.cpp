// The help command with the desktop's opener replaced by a script on PATH
// that writes down what it was given.
#include "ShellFormsTestSupport.h"

#include "platform/controls/TB97.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Menus.h"
#include "workspace/WebAddresses.h"

#include <QElapsedTimer>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

class HelpTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        log_ = tmp_ / "opened.log";
        TempFolder::write(tmp_ / "bin/xdg-open",
                          "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log_ + "'\n");
        std::filesystem::permissions(tmp_ / "bin/xdg-open", std::filesystem::perms::owner_all);
        if (const char* p = std::getenv("PATH")) path_ = p;
        ::setenv("PATH", (tmp_ / "bin" + ":/usr/bin:/bin").c_str(), 1);
        std::filesystem::remove(osPath(help()));
    }
    void TearDown() override {
        ::setenv("PATH", path_.c_str(), 1);
        std::filesystem::remove(osPath(help()));
        MainFormTest::TearDown();
    }
    static std::string help() { return ProgramDir() + "Korvane.chm"; }
    // The log once it has n lines (10 s at most).
    std::string opened(int n) {
        QElapsedTimer t;
        t.start();
        std::string text;
        while (t.elapsed() < 10000) {
            text = std::filesystem::exists(log_) ? TempFolder::read(log_) : "";
            if (std::count(text.begin(), text.end(), '\n') >= n) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return text;
    }
    std::string log_, path_;
};

TEST_F(HelpTest, OpensTheHelpFileElseTheSendersAddress) {
    TMenuItem item(nullptr);
    item.SetHint("http://example.org/pomoc.html");
    TAction action(nullptr);
    action.SetHint("http://example.org/akcja/");
    TToolbarButton97* button = new TToolbarButton97(form_);
    button->SetHint("http://example.org/przycisk");
    TMenuItem silent(nullptr); // no hint: nothing to open

    form_->menuHelp(&silent);
    form_->menuHelp(&item);
    EXPECT_EQ(opened(1), "http://example.org/pomoc.html\n");
    form_->menuHelp(&action);
    form_->menuHelp(button);
    const std::string addresses = opened(3);
    EXPECT_TRUE(addresses == "http://example.org/pomoc.html\nhttp://example.org/akcja/\n"
                             "http://example.org/przycisk\n" ||
                addresses == "http://example.org/pomoc.html\nhttp://example.org/przycisk\n"
                             "http://example.org/akcja/\n")
        << addresses;

    TempFolder::write(osPath(help()), "ITSF");
    std::filesystem::remove(log_);
    form_->menuHelp(&item);
    form_->menuHelp(&silent);
    EXPECT_EQ(opened(2), osPath(help()) + "\n" + osPath(help()) + "\n")
        << "the help file whatever the hint";
}

TEST_F(HelpTest, TheHelpMenusFirstItemRunsTheCommandWithTheSite) {
    TMenuItem* help = dynamic_cast<TMenuItem*>(form_->FindComponent("PomocKorvane1"));
    ASSERT_NE(help, nullptr);
    TMenuItem* menu = dynamic_cast<TMenuItem*>(form_->FindComponent("Pomoc1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->IndexOf(help), 0);
    EXPECT_EQ(help->ShortCut(), ShortCut(vk::F1, 0));
    help->Click();
    EXPECT_EQ(opened(1), SiteBase() + "\n");
}

} // namespace
