// The message routines, the input routines and the dialog classes from
// scripts, answered through the dialog hook (and the real file dialogs).
#include "tests/script_bindings/ScriptTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/controls/FavOpenDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>

namespace {

class DialogBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScriptRoutines();
        Application->SetTitle("Korvane PRO");
    }
    void TearDown() override { SetDialogHook({}); }
    std::string run(const std::string& text) { return runScript(text); }
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : "|") + x;
    return s;
}

TEST_F(DialogBindingsTest, MessageDialogsTakeTheirCaptionsAndButtons) {
    struct {
        const char* call;
        int answer; // the hook presses the button of this result (0: Esc)
        std::string caption, buttons;
        int defaultResult, cancelResult;
        std::string result;
    } cases[] = {
        {"MessageDlg('q', mtConfirmation, [mbYes, mbNo, mbCancel], 0)", 7, "Potwierdzenie",
         "&Tak|&Nie|Anuluj", 6, 2, "i:7"},
        {"MessageDlg('q', mtConfirmation, [mbYes, mbNo, mbCancel], 0)", 0, "Potwierdzenie",
         "&Tak|&Nie|Anuluj", 6, 2, "i:2"},
        {"MessageDlg('q', mtCustom, [mbOK], 0)", 0, "Korvane PRO", "OK", 1, 1, "i:1"},
        {"MessageDlg('q', mtError, [mbAbort, mbRetry, mbIgnore], 0)", 3, w("Błąd"),
         w("&Przerwij|P&onów próbę|Z&ignoruj"), 4, 0, "i:3"},
        {"MessageDlg('q', mtWarning, [mbCancel, mbYes], 0)", 6, w("Ostrzeżenie"), "&Tak|Anuluj", 6,
         2, "i:6"},
        {"MessageDlg('q', mtInformation, [mbOK, mbOK], 0)", 1, "Informacja", "OK", 1, 1, "i:1"},
        // Elements outside 0 to 10 name no button; none left shows OK.
        {"MessageDlg('q', mtInformation, [11, -1, 99], 0)", 1, "Informacja", "OK", 1, 1, "i:1"},
        {"MessageDlg('q', mtInformation, [mbAll, 8, 9, 42], 0)", 9, "Informacja",
         "&Wszystko|Nie na &wszystkie|Tak na &wszystkie", 0, 0, "i:9"},
        {"MessageDlgPos('q', mtConfirmation, [mbNo], 0, 100, -1)", 7, "Potwierdzenie", "&Nie", 0, 7,
         "i:7"},
        {"ShowMessage('q')", 1, "Korvane PRO", "OK", 1, 1, "empty"},
        {"ShowMessagePos('q', 5, 5)", 1, "Korvane PRO", "OK", 1, 1, "empty"},
    };
    for (const auto& c : cases) {
        TDialogRequest seen;
        SetDialogHook([&](TDialogRequest& r) {
            if (r.kind != TDialogKind::Message) return false;
            seen = r;
            r.result = c.answer ? c.answer : r.cancelResult;
            return true;
        });
        const std::string call = c.call;
        const bool proc = call.rfind("Show", 0) == 0;
        EXPECT_EQ(run("begin " + std::string(proc ? "" : "Result := ") + call + " end."), c.result)
            << call;
        EXPECT_EQ(seen.caption, c.caption) << call;
        EXPECT_EQ(seen.text, "q") << call;
        EXPECT_EQ(joined(seen.buttonCaptions), c.buttons) << call;
        EXPECT_EQ(seen.defaultResult, c.defaultResult) << call;
        EXPECT_EQ(seen.cancelResult, c.cancelResult) << call;
    }
}

TEST_F(DialogBindingsTest, ButtonArraysHaveNoLengthLimit) {
    std::string many;
    for (int i = 0; i < 120; ++i) many += (many.empty() ? "" : ", ") + std::to_string(i % 12);
    std::vector<std::string> seen;
    SetDialogHook([&](TDialogRequest& r) {
        seen = r.buttonCaptions;
        r.result = 1;
        return true;
    });
    EXPECT_EQ(run("begin Result := MessageDlg('q', mtCustom, [" + many + "], 0) end."), "i:1");
    EXPECT_EQ(seen.size(), 11u);
}

// Without the hook's answer the real dialog form runs; the form hook sees it.
TEST_F(DialogBindingsTest, HelpLeavesTheDialogOpenAndPlacementHolds) {
    int shownLeft = -9, helpClicks = 0;
    bool openAfterHelp = false;
    SetDialogHook([&](TDialogRequest& r) {
        if (r.kind != TDialogKind::Form) return false;
        auto* f = dynamic_cast<TForm*>(r.dialog);
        if (!f) return false;
        shownLeft = f->Left();
        if (auto* help = dynamic_cast<TButton*>(f->FindComponent("Help"))) {
            help->Click();
            ++helpClicks;
            QApplication::processEvents();
            openAfterHelp = f->Modal() && f->ModalResult() == mrNone;
        }
        r.result = mrOk;
        return true;
    });
    EXPECT_EQ(
        run("begin Result := MessageDlgPos('q', mtInformation, [mbHelp, mbOK], 0, 100, -1) end."),
        "i:1");
    EXPECT_EQ(shownLeft, 100);
    EXPECT_EQ(helpClicks, 1);
    EXPECT_TRUE(openAfterHelp);
}

TEST_F(DialogBindingsTest, CreateMessageDialogAnswersTheUnshownForm) {
    EXPECT_EQ(run("var f: TForm; begin f := CreateMessageDialog('q', mtWarning, [mbOK]);"
                  " Result := f.Caption; if f.Visible then Result := 'shown'; f.Free end."),
              "s:" + w("Ostrzeżenie"));
    EXPECT_EQ(run("var f: TForm; begin f := CreateMessageDialog('q', 7, [mbOK]) end."),
              "Invalid property value");
}

TEST_F(DialogBindingsTest, InputRoutinesWriteTheAnswerBack) {
    struct {
        int result;
        std::string script, expected;
    } cases[] = {
        {1,
         "var s: string; begin s := 'start'; if InputQuery('c', 'p', s) then Result := 'T' + s"
         " else Result := 'F' + s end.",
         "s:Tedited"},
        {2,
         "var s: string; begin s := 'start'; if InputQuery('c', 'p', s) then Result := 'T' + s"
         " else Result := 'F' + s end.",
         "s:Fstart"},
        {1, "begin Result := InputBox('c', 'p', 'def') end.", "s:edited"},
        {2, "begin Result := InputBox('c', 'p', 'def') end.", "s:def"},
    };
    for (const auto& c : cases) {
        std::string caption, prompt, startValue;
        SetDialogHook([&](TDialogRequest& r) {
            if (r.kind != TDialogKind::Input) return false;
            caption = r.caption;
            prompt = r.text;
            startValue = r.value;
            r.value = "edited";
            r.result = c.result;
            return true;
        });
        EXPECT_EQ(run(c.script), c.expected) << c.script;
        EXPECT_EQ(caption, "c");
        EXPECT_EQ(prompt, "p");
        EXPECT_TRUE(startValue == "start" || startValue == "def") << startValue;
    }
}

TEST_F(DialogBindingsTest, EveryDialogClassIsMadeAndShown) {
    struct {
        const char* cls;
        TDialogKind kind;
        bool procedure;
    } cases[] = {
        {"TOpenDialog", TDialogKind::Open, false},
        {"TSaveDialog", TDialogKind::Save, false},
        {"TFavOpenDialog", TDialogKind::Open, false},
        {"TFavSaveDialog", TDialogKind::Save, false},
        {"TColorDialog", TDialogKind::Color, false},
        {"TFontDialog", TDialogKind::Font, false},
        {"TPrintDialog", TDialogKind::Print, false},
        {"TPrinterSetupDialog", TDialogKind::PrinterSetup, true},
    };
    for (const auto& c : cases) {
        std::string shownClass;
        TDialogKind shownKind = TDialogKind::Message;
        SetDialogHook([&](TDialogRequest& r) {
            shownKind = r.kind;
            shownClass = r.dialog ? r.dialog->ClassName() : "";
            r.result = 1;
            return true;
        });
        const std::string cls = c.cls;
        const std::string script =
            "var d: " + cls + "; begin d := " + cls + ".Create(nil); Result := d.ClassName; " +
            (c.procedure ? "d.Execute" : "if d.Execute then Result := Result + '+'") +
            "; d.Free end.";
        EXPECT_EQ(run(script), "s:" + cls + (c.procedure ? "" : "+")) << cls;
        EXPECT_EQ(shownClass, cls);
        EXPECT_EQ(int(shownKind), int(c.kind)) << cls;
    }
    // Settings reach the dialogs and come back.
    SetDialogHook([](TDialogRequest& r) {
        if (auto* d = dynamic_cast<TOpenDialog*>(r.dialog)) d->SetChosen({"/tmp/x/a.htm"});
        r.result = 1;
        return true;
    });
    EXPECT_EQ(run("var d: TOpenDialog; l: TStrings; begin d := TOpenDialog.Create(nil);"
                  " d.Filter := 'HTML|*.htm'; d.FilterIndex := 1; d.Execute; l := d.Files;"
                  " Result := d.FileName + IntToStr(l.Count); d.Free end."),
              "s:/tmp/x/a.htm1");
    EXPECT_EQ(run("var d: TFindDialog; begin d := TReplaceDialog.Create(nil); d.FindText := 'a';"
                  " Result := d.ClassName + d.FindText + IntToStr(d.Handle); d.Free end."),
              "s:TReplaceDialoga0");
    EXPECT_EQ(run("var d: TReplaceDialog; begin d := TReplaceDialog.Create(nil);"
                  " d.ReplaceText := 'b'; Result := d.ReplaceText; d.Free end."),
              "s:b");
    EXPECT_EQ(
        run("var d: TPrintDialog; begin d := TPrintDialog.Create(nil); d.Copies := 3;"
            " d.PrintRange := prPageNums; Result := d.Copies * 10 + d.PrintRange; d.Free end."),
        "i:32");
    EXPECT_EQ(run("var d: TColorDialog; begin d := TColorDialog.Create(nil); d.Color := clRed;"
                  " Result := d.Color; d.Free end."),
              "i:255");
}

// The real file dialogs: only the favourites dialog shows the favourites row.
TEST_F(DialogBindingsTest, TheFavouritesRowShowsOnlyInTheFavouritesDialog) {
    SetDialogHook(nullptr);
    for (const char* cls : {"TFavOpenDialog", "TOpenDialog"}) {
        bool ran = false, row = false;
        std::function<void()> drive = [&] {
            auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!fd) {
                QTimer::singleShot(20, drive);
                return;
            }
            ran = true;
            row = fd->findChild<QComboBox*>("favcombo") != nullptr;
            fd->reject();
        };
        QTimer::singleShot(0, drive);
        const std::string c = cls;
        EXPECT_EQ(run("var d: " + c + "; begin d := " + c +
                      ".Create(nil);"
                      " Result := d.Execute; d.Free end."),
                  "b:False");
        EXPECT_TRUE(ran) << cls;
        EXPECT_EQ(row, c == "TFavOpenDialog") << cls;
    }
}

} // namespace
