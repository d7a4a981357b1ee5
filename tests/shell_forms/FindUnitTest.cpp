#include "ShellFormsTestSupport.h"

#include "platform/controls/RxCtrls.h"
#include "shell/forms/StartupForms.h"

namespace {

class EditorFindTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        formFindNReplace = new TformFindNReplace(Application);
        f = formFindNReplace;
    }
    void TearDown() override {
        delete formFindNReplace;
        formFindNReplace = nullptr;
        MainFormTest::TearDown();
    }
    TmwCustomEdit* editorWith(const std::string& text) {
        open(file("page.html", text));
        TmwCustomEdit* ed = form_->TextEditor();
        ed->SetSelStart(1);
        return ed;
    }
    std::string lastMessage() const {
        return script_.seen.empty() ? "" : script_.seen.back().caption + ": " + script_.seen.back().text;
    }
    TformFindNReplace* f = nullptr;
};

} // namespace

TEST_F(EditorFindTest, DialogControls) {
    EXPECT_EQ(f->Caption(), w("Znajdź i zamień"));
    EXPECT_EQ(f->FormStyle(), fsStayOnTop);
    EXPECT_TRUE(f->RadioButton2->Checked());
    EXPECT_EQ(f->CheckBox3->Caption(), w("Użyj wyrażeń regularnych"));
    f->CheckBox3->SetChecked(true);
    f->CheckBox3Click(nullptr);
    EXPECT_FALSE(f->CheckBox2->Enabled());
    f->CheckBox3->SetChecked(false);
    f->CheckBox3Click(nullptr);
    EXPECT_TRUE(f->CheckBox2->Enabled());
    EXPECT_EQ(form_->actFind->Caption(), w("&Znajdź / Zamień"));
    EXPECT_EQ(form_->actFindNext->Caption(), w("Znajdź &następny"));
}

TEST_F(EditorFindTest, FindNextAlwaysSearchesDownwards) {
    TmwCustomEdit* ed = editorWith("ab ab ab\r\n");
    ed->SetSelStart(4); // on the second "ab"
    f->FindText->SetText("ab");
    f->RadioButton1->SetChecked(true);
    form_->menuFindNext(nullptr);
    EXPECT_TRUE(f->RadioButton2->Checked());
    EXPECT_EQ(ed->SelStart(), 4);
    EXPECT_EQ(ed->SelEnd(), 6);
    form_->menuFindNext(nullptr);
    EXPECT_EQ(ed->SelStart(), 7);
}

TEST_F(EditorFindTest, NotFoundMessageBeepAndHistories) {
    editorWith("abc\r\n");
    f->FindText->SetText("xyz");
    answer(TDialogKind::Message, IDOK);
    f->Button1Click(nullptr);
    EXPECT_EQ(lastMessage(), w("Informacja: Znalezienie \"xyz\" jest niemożliwe"));
    EXPECT_EQ(form_->FindBeeps, 1);
    f->FindText->SetText("abc");
    f->Button1Click(nullptr);
    ASSERT_GE(form_->HistoriaFind->Recent()->Count(), 2);
    EXPECT_EQ(form_->HistoriaFind->Recent()->Strings(0), "abc");
    EXPECT_EQ(form_->HistoriaFind->Recent()->Strings(1), "xyz");
    EXPECT_EQ(f->FindText->Items()->Strings(0), "abc");
    EXPECT_EQ(f->FindText->Text(), "abc");
    // An empty search text only beeps.
    f->FindText->SetText("");
    f->Button1Click(nullptr);
    EXPECT_EQ(form_->FindBeeps, 2);
    f->ReplaceText->SetText("q");
    f->FindText->SetText("b");
    form_->TextEditor()->SetSelStart(1);
    f->Button2Click(nullptr);
    EXPECT_EQ(form_->HistoriaReplace->Recent()->Strings(0), "q");
}

TEST_F(EditorFindTest, RegexWithMatchCaseFindsLowerCaseText) {
    TmwCustomEdit* ed = editorWith("ABC abc\r\n");
    f->CheckBox3->SetChecked(true);
    f->CheckBox1->SetChecked(true);
    f->FindText->SetText("a.c");
    f->Button1Click(nullptr);
    EXPECT_EQ(ed->SelStart(), 5);
    EXPECT_EQ(ed->SelText(), "abc");
    // Without match case the capitals come first; the search starts at the
    // selection's end, so it goes on to the next match.
    f->CheckBox1->SetChecked(false);
    ed->SetSelStart(1);
    f->Button1Click(nullptr);
    EXPECT_EQ(ed->SelText(), "ABC");
    f->Button1Click(nullptr);
    EXPECT_EQ(ed->SelText(), "abc");
}

TEST_F(EditorFindTest, RegexReplaceAllExpandsGroupsAndReplaceNextInsertsAsTyped) {
    TmwCustomEdit* ed = editorWith("x=1 y=2\r\n");
    f->CheckBox3->SetChecked(true);
    f->FindText->SetText("(\\w)=\\d");
    f->ReplaceText->SetText("($1)");
    f->Button3Click(nullptr);
    EXPECT_EQ(ed->Lines()->Strings(0), "(x) (y)");
    // One undo step brings the whole text back.
    ed->Undo();
    EXPECT_EQ(ed->Lines()->Strings(0), "x=1 y=2");
    ed->SetSelStart(1);
    f->Button2Click(nullptr);
    EXPECT_EQ(ed->Lines()->Strings(0), "($1) y=2");
    f->Button2Click(nullptr);
    EXPECT_EQ(ed->Lines()->Strings(0), "($1) ($1)");
    answer(TDialogKind::Message, IDOK);
    f->Button2Click(nullptr);
    EXPECT_EQ(lastMessage(), w("Informacja: Znalezienie \"(\\w)=\\d\" jest niemożliwe"));
}

TEST_F(EditorFindTest, InvalidExpressionIsReported) {
    editorWith("abc\r\n");
    f->CheckBox3->SetChecked(true);
    f->FindText->SetText("(a");
    answer(TDialogKind::Message, IDOK);
    f->Button1Click(nullptr);
    ASSERT_FALSE(script_.seen.empty());
    EXPECT_EQ(script_.seen.back().caption, w("Błąd"));
}

TEST_F(EditorFindTest, PlainReplaceAndReplaceAll) {
    TmwCustomEdit* ed = editorWith("a a a\r\n");
    f->FindText->SetText("a");
    f->ReplaceText->SetText("b");
    f->Button2Click(nullptr);
    EXPECT_EQ(ed->Lines()->Strings(0), "b a a");
    EXPECT_FALSE(f->ReplaceAllFlag);
    f->Button3Click(nullptr);
    EXPECT_TRUE(f->ReplaceAllFlag);
    EXPECT_EQ(ed->Lines()->Strings(0), "b b b");
}

TEST_F(EditorFindTest, QuoteCommandEscapesQuotes) {
    TmwCustomEdit* ed = editorWith("a\"b\r\n");
    ed->SelectAll();
    ed->SetSelStart(1);
    ed->SetSelEnd(4);
    form_->PopupReplace(nullptr);
    EXPECT_EQ(ed->Lines()->Strings(0), "a\\\"b");
    EXPECT_EQ(form_->PopupReplaceItem->Caption(), w("Zamień \" na \\\""));
}

TEST_F(EditorFindTest, DialogKeepsOffTheFoundLine) {
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
    text += "needle\r\n";
    form_->SetBounds(300, 200, 800, 600);
    form_->Show();
    TmwCustomEdit* ed = editorWith(text);
    f->Show();
    f->FindText->SetText("line 3");
    f->Button1Click(nullptr);
    const int editorTop = ed->ClientToScreen(TPoint{0, 0}).Y;
    int lineTop = editorTop + ed->CaretYPix();
    ASSERT_LE(ed->CaretYPix() + 180, ed->Height());
    EXPECT_GE(f->Top(), lineTop + ed->LineHeight()) << "below the line";
    // A line near the bottom of the editor: the dialog goes above it.
    f->FindText->SetText("needle");
    f->Button1Click(nullptr);
    lineTop = editorTop + ed->CaretYPix();
    ASSERT_GT(ed->CaretYPix() + 180, ed->Height());
    EXPECT_LE(f->Top() + f->Height(), lineTop) << "above the line";
}
