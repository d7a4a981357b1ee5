#pragma once
// The fixture of the tag builders' and the re-edit command's tests: documents
// with a marked selection, the text with its caret, and modal forms filled
// through the dialog hook.
#include "shell/forms/SettingsUnit.h"
#include "shell/Uruchamiacz.h"
#include "tests/shell_forms/ShellFormsTestSupport.h"

#include <deque>
#include <functional>
#include <string>

class BuildersTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        settings(false, false);
    }
    // The settings boxes that opening a document copies into the text settings.
    void settings(bool upper, bool detectXml) {
        formSettings->CheckBox15->SetChecked(upper);
        formSettings->CheckBox22->SetChecked(false);
        formSettings->CheckBox24->SetChecked(detectXml);
        formSettings->ApplyTextSettings();
    }
    void TearDown() override {
        for (int i = 0; i < pages(); ++i)
            if (TmwCustomEdit* e = form_->MainEditorOf(page(i))) e->SetModified(false);
        form_->menuCloseAll(nullptr);
        MainFormTest::TearDown();
        TextSettings() = TTextSettings{};
    }
    // A saved document; "[" and "]" mark the selection, "|" the caret.
    TmwCustomEdit* doc(std::string marked, const std::string& name = "doc.html") {
        size_t from = marked.find('['), to = std::string::npos;
        if (from != std::string::npos) {
            marked.erase(from, 1);
            to = marked.find(']');
            marked.erase(to, 1);
        } else if ((from = marked.find('|')) != std::string::npos) {
            marked.erase(from, 1);
            to = from;
        } else {
            from = to = 0;
        }
        open(file(name, marked));
        TmwCustomEdit* e = form_->MainEditorOf(page(pages() - 1));
        e->SetSelStart(int(from) + 1);
        e->SetSelEnd(int(to) + 1);
        return e;
    }
    // The text with "|" at the caret, without the last line end.
    static std::string shown(TmwCustomEdit* e) {
        std::string t = e->Text();
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
        t.insert(size_t(e->SelStart() - 1), "|");
        return t;
    }
    // The next modal form: fill runs on it, then OK or Cancel.
    template <class F> void form(std::function<void(F*)> fill, int result = mrOk) {
        script_.answers.push_back({TDialogKind::Form, result, {}, 1, {}});
        formFills_.push_back([fill](TComponent* c) {
            F* f = dynamic_cast<F*>(c);
            ASSERT_NE(f, nullptr);
            fill(f);
        });
        installFormHook();
    }
    void installFormHook() {
        SetDialogHook([this](TDialogRequest& r) {
            script_.seen.push_back(r);
            if (script_.answers.empty()) {
                ADD_FAILURE() << "unexpected dialog: " << r.caption;
                r.result = mrCancel;
                return true;
            }
            const auto a = script_.answers.front();
            script_.answers.pop_front();
            EXPECT_EQ(int(a.kind), int(r.kind)) << r.caption;
            r.result = a.result;
            if (r.kind == TDialogKind::Form && !formFills_.empty()) {
                auto fill = std::move(formFills_.front());
                formFills_.pop_front();
                fill(r.dialog);
            }
            if (auto* d = dynamic_cast<TOpenDialog*>(r.dialog)) {
                seenFilterIndex_ = d->FilterIndex();
                seenFilter_ = d->Filter();
                d->Files()->Clear();
                d->SetFileName(a.fileName);
            }
            return true;
        });
    }
    std::deque<std::function<void(TComponent*)>> formFills_;
    int seenFilterIndex_ = 0;
    std::string seenFilter_;
};
