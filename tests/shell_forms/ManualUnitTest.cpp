#include "ShellFormsTestSupport.h"

#include "platform/os/Paths.h"
#include "platform/vcl/StdCtrls.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

class ManualTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        std::error_code ec;
        std::filesystem::remove_all(osPath(ProgramDir() + "Manuals"), ec);
    }
    TmwCustomEdit* doc(const std::string& text, const std::string& caretBefore) {
        open(file("page" + std::to_string(++docs_) + ".html", text));
        TmwCustomEdit* e = form_->TextEditor();
        const int at = int(e->Text().find(caretBefore)) + 2;
        e->SetSelStart(at);
        e->SetSelEnd(at);
        return e;
    }
    static bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    bool shows(const std::string& title) {
        return waitUntil([&] {
            return form_->wbManual && !form_->wbManual->Busy() &&
                   form_->wbManual->LocationName() == title;
        });
    }
    void message(const std::string& text) {
        answer(TDialogKind::Message, 1);
        expected_.push_back(text);
    }
    void checkMessages() {
        ASSERT_EQ(script_.seen.size(), expected_.size());
        for (size_t i = 0; i < expected_.size(); ++i) {
            EXPECT_EQ(script_.seen[i].text, expected_[i]);
            EXPECT_EQ(script_.seen[i].caption, "Uwaga");
        }
    }
    void page(const std::string& name, const std::string& title) {
        TempFolder::write(osPath(ProgramDir() + "Manuals/" + name), "<html><head><title>" + title +
                                                                        "</title></head><body>" +
                                                                        title + "</body></html>");
    }
    TControl* manualWindow() const {
        return dynamic_cast<TControl*>(form_->FindComponent("tbManual"));
    }
    std::vector<std::string> expected_;
    int docs_ = 0;
};

TEST_F(ManualTest, CompiledManualShowsTheTopicAndItsContents) {
    // The compiled file is built from the fixture's sources.
    const std::string build = tmp_ / "chm";
    std::filesystem::copy(KORVANE_FIXTURES "/manual", build,
                          std::filesystem::copy_options::recursive);
    const std::string command = "cd '" + build + "' && chmcmd html.hhp >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "chmcmd (fp-utils) builds the fixture";
    std::filesystem::create_directories(osPath(ProgramDir() + "Manuals"));
    std::filesystem::copy_file(build + "/html.chm", osPath(ProgramDir() + "Manuals/html.chm"));

    doc("<p>x</p>\r\n<table border=\"1\"></table>\r\n", "<table");
    form_->actRunManual->Execute();
    EXPECT_TRUE(manualWindow()->Visible());
    ASSERT_TRUE(shows("TABLE")) << form_->wbManual->LocationURL() << " busy "
                                << form_->wbManual->Busy() << " title "
                                << form_->wbManual->LocationName();
    EXPECT_EQ(form_->wbManual->LocationURL().rfind("kvchm://", 0), 0u);
    auto* contents = dynamic_cast<TListBox*>(form_->FindComponent("ManualContents"));
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->Items()->Count(), 2);
    EXPECT_EQ(contents->Items()->Strings(0), "Start");
    EXPECT_EQ(contents->Items()->Strings(1), "  TABLE");
    contents->SetItemIndex(0);
    contents->OnMouseUp(contents, mbLeft, 0, 5, 5);
    EXPECT_TRUE(shows("Start"));
    form_->WbManualGoHome(nullptr);
    EXPECT_TRUE(shows("Start")) << "the compiled file's own home page";

    message(w("Nie odnaleziono \"blink\" w manualu!"));
    doc("<blink>x</blink>\r\n", "<blink");
    form_->actRunManual->Execute();
    checkMessages();
}

TEST_F(ManualTest, ScriptTopicsFromTheFolderWithBackForwardAndHome) {
    page("js/index.htm", "Home");
    page("js/window.htm", "Window");
    page("js/document.htm", "Document");
    TmwCustomEdit* e = doc(
        "<script>\r\nwindow.open();\r\ndocument.write(1);\r\nfoo();\r\n</script>\r\n", "window");
    form_->actRunManual->Execute();
    ASSERT_TRUE(shows("Window")) << form_->wbManual->LocationURL() << " busy "
                                 << form_->wbManual->Busy() << " title "
                                 << form_->wbManual->LocationName();
    EXPECT_EQ(form_->ManualHome->Hint(), ProgramDir() + "Manuals/js/index.htm");
    e->SetCaretXY(TPoint{3, 3});
    form_->actRunManual->Execute();
    ASSERT_TRUE(shows("Document"));
    form_->WbManualBack(nullptr);
    EXPECT_TRUE(shows("Window"));
    form_->WbManualForward(nullptr);
    EXPECT_TRUE(shows("Document"));
    form_->WbManualForward(nullptr); // no history: ignored
    form_->WbManualGoHome(nullptr);
    EXPECT_TRUE(shows("Home"));

    message(w("Nie odnaleziono \"foo\" w manualu!"));
    e->SetCaretXY(TPoint{2, 4});
    form_->actRunManual->Execute();
    checkMessages();
}

TEST_F(ManualTest, NotInstalledAndRefusedWords) {
    message(w("Manual nie jest zainstalowany. Można go pobrać ze strony producenta programu i "
              "umieścić w folderze Manuals."));
    doc("<table>\r\n", "<table");
    form_->actRunManual->Execute();
    // A word that would leave the manuals folder names no page.
    page("php/fancy/index.html", "PHP");
    TempFolder::write(osPath(ProgramDir() + "secret.html"), "secret");
    message(w("Nie odnaleziono \"../../../secret\" w manualu!"));
    doc("<?php ../../../secret ?>\r\n", "../");
    form_->actRunManual->Execute();
    checkMessages();
    EXPECT_TRUE(!manualWindow() || !manualWindow()->Visible());
    // Outside tags, PHP and scripts nothing happens.
    doc("plain text\r\n", "text");
    form_->actRunManual->Execute();
}

} // namespace
