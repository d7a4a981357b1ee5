#pragma once
// One application per test binary on the offscreen platform, a fresh program
// folder, the start-up forms per test, and scripted answers to the dialogs.
#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DialogHook.h"
#include "platform/vcl/Dialogs.h"
#include "platform/web/WebBrowser.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/StartUp.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

inline std::string w(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

class ShellFormsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        home_ = std::make_unique<TempFolder>();
        ::setenv("KORVANE_DATA", KORVANE_SHARE_DIR, 1);
        static int argc = 1;
        static char name[] = "test_shell_forms";
        static char* argv[] = {name, nullptr};
        PrepareWebBrowser();
        app_ = std::make_unique<QApplication>(argc, argv);
        InitApplication();
    }
    void TearDown() override {
        DoneApplication();
        app_.reset();
        home_.reset();
    }

private:
    std::unique_ptr<TempFolder> home_;
    std::unique_ptr<QApplication> app_;
};

// The dialogs a test expects, answered in order; any other dialog fails the test.
struct DialogScript {
    struct Answer {
        TDialogKind kind;
        int result;
        std::string fileName; // Save/Open: the name chosen
        int filterIndex = 1;
        std::string value; // Input
    };
    std::deque<Answer> answers;
    std::vector<TDialogRequest> seen;
};

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No documents of an earlier test to reopen.
        std::error_code ec;
        std::filesystem::remove(osPath(LastOpenedFile()), ec);
        SetDialogHook([this](TDialogRequest& r) {
            script_.seen.push_back(r);
            if (script_.answers.empty()) {
                ADD_FAILURE() << "unexpected dialog: " << r.caption << ": " << r.text;
                r.result = r.cancelResult ? r.cancelResult : 0;
                return true;
            }
            const auto a = script_.answers.front();
            script_.answers.pop_front();
            EXPECT_EQ(int(a.kind), int(r.kind)) << r.caption << ": " << r.text;
            r.result = a.result;
            r.value = a.value;
            if (auto* d = dynamic_cast<TOpenDialog*>(r.dialog)) {
                d->SetFilterIndex(a.filterIndex);
                d->Files()->Clear();
                d->SetFileName(a.fileName);
            }
            return true;
        });
        formForms = new TformForms(Application);
        formSettings = new TformSettings(Application);
        form_ = new TMainForm(Application);
        MainForm = form_;
    }
    void TearDown() override {
        delete form_;
        MainForm = nullptr;
        delete formSettings;
        formSettings = nullptr;
        delete formForms;
        formForms = nullptr;
        SetDialogHook(nullptr);
        EXPECT_TRUE(script_.answers.empty()) << "dialogs that never came";
    }

    void answer(TDialogKind kind, int result, std::string fileName = {}, int filterIndex = 1) {
        script_.answers.push_back({kind, result, std::move(fileName), filterIndex, {}});
    }
    std::string file(const std::string& name, const std::string& bytes) {
        TempFolder::write(tmp_ / name, bytes);
        return tmp_ / name;
    }
    void open(const std::string& path) {
        form_->Otworz(path);
        form_->ShowTabs();
    }
    // The script's error message, "" when it ran.
    std::string scriptError(const std::string& script) {
        try {
            form_->RunScript(script);
        } catch (const Exception& e) {
            return e.what();
        }
        return "";
    }
    TTabSheet* page(int i) const { return form_->Edytor->Pages(i); }
    int pages() const { return form_->Edytor->PageCount(); }

    TempFolder tmp_;
    DialogScript script_;
    TMainForm* form_ = nullptr;
};
