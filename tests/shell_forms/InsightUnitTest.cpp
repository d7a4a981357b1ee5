#include "ShellFormsTestSupport.h"

#include "platform/vcl/DialogHook.h"
#include "platform/vcl/ListView.h"
#include "shell/controls/QVMyHint.h"

#include <QKeyEvent>

#include <cctype>

namespace {

void press(TmwCustomEdit* e, int qtKey, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(e->Widget(), &down);
    QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(e->Widget(), &up);
}

void typeText(TmwCustomEdit* e, const std::string& s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        const int qtKey = c == ' ' ? Qt::Key_Space : std::isalpha(u) ? std::toupper(u) : u;
        press(e, qtKey, toQt(std::string(1, c)));
    }
}

} // namespace

class InsightUnitTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        const std::string tags = ProgramDir() + "Settings/Tags/HTML/";
        TempFolder::write(tags + "table.tag",
                          "[settings]\r\nstatus=html4\r\ncomplete=table>|</table>\r\nclose=1\r\n"
                          "[Type]\r\nborder=\r\nalign=halign\r\n[Events]\r\nonclick=event\r\n");
        TempFolder::write(tags + "tbody.tag", "[settings]\r\nstatus=html4\r\ncomplete=tbody>\r\n");
        TempFolder::write(tags + "br.tag", "[settings]\r\ncomplete=br>\r\nclose=0\r\n");
        TempFolder::write(tags + "a.tag", "[settings]\r\ncomplete=a href=\"|\"></a>\r\n"
                                          "[Type]\r\nhref=href\r\n");
        formSettings->CITagGroups->Items()->Clear();
        formSettings->CITagGroups->Items()->Add("HTML");
        formSettings->CITagGroups->SetChecked(0, true);
        formSettings->CheckBox17->SetChecked(false);
        formSettings->CheckBox18->SetChecked(false);
        formSettings->CheckBox22->SetChecked(false);
        form_->ToolbarButton9759->SetDown(true);
        form_->ToolbarButton9781->SetDown(true);
    }
    void TearDown() override {
        closeAll();
        MainFormTest::TearDown();
    }
    // Closes every document, its changes dropped.
    void closeAll() {
        for (int i = 0; i < pages(); ++i)
            if (TmwCustomEdit* e = form_->MainEditorOf(page(i))) e->SetModified(false);
        form_->menuCloseAll(nullptr);
    }
    TmwCustomEdit* doc(const std::string& marked) {
        const std::string name = "page" + std::to_string(++docs_) + ".html";
        std::string text = marked;
        const size_t bar = text.find('|');
        text.erase(bar, 1);
        open(file(name, text));
        TmwCustomEdit* e = form_->MainEditorOf(page(pages() - 1));
        e->SetSelStart(int(bar) + 1);
        return e;
    }
    static std::string shown(TmwCustomEdit* e) {
        std::string t = e->Text();
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
        t.insert(size_t(e->SelStart() - 1), "|");
        return t;
    }
    void fire(TTimer* t) {
        if (t->Enabled() && t->OnTimer) t->OnTimer(t);
    }
    std::string selected() const {
        return form_->Tips->Selected() ? form_->Tips->Selected()->Caption() : "";
    }
    int kind() const { return form_->Sekcje->Tag(); }
    static std::string unmarked(std::string marked) {
        marked.erase(marked.find('|'), 1);
        return marked + "\r\n";
    }
    int docs_ = 0;
    // Puts a list of the kind up with the caption chosen.
    void choose(int listKind, const std::string& caption) {
        form_->Tips->Items()->Clear();
        form_->Tips->Items()->Add()->SetCaption(caption);
        form_->Tips->SetSelected(form_->Tips->Items()->Item(0));
        form_->Sekcje->SetTag(listKind);
        form_->TipsPnl->SetVisible(true);
    }
};

TEST_F(InsightUnitTest, TypingOpensChoosesAndInsertsATag) {
    TmwCustomEdit* e = doc("|");
    typeText(e, "<");
    fire(form_->Timer3);
    EXPECT_TRUE(form_->TipsPnl->Visible());
    EXPECT_EQ(kind(), 2);
    EXPECT_EQ(selected(), ""); // right after "<" nothing is chosen
    typeText(e, "ta");
    EXPECT_EQ(selected(), "TABLE");
    press(e, Qt::Key_Return);
    EXPECT_EQ(shown(e), "<table>|</table>");
    EXPECT_FALSE(form_->TipsPnl->Visible());
    EXPECT_EQ(kind(), 0);
    EXPECT_TRUE(form_->Timer1->Enabled());
    // The insertion undoes in one step, back to what was typed.
    e->Undo();
    EXPECT_EQ(e->Text(), "<ta\r\n");
}

TEST_F(InsightUnitTest, EnterRightAfterTheBracketOnlyClosesTheList) {
    TmwCustomEdit* e = doc("|");
    typeText(e, "<");
    fire(form_->Timer3);
    ASSERT_TRUE(form_->TipsPnl->Visible());
    press(e, Qt::Key_Return);
    EXPECT_FALSE(form_->TipsPnl->Visible());
    EXPECT_EQ(shown(e), "<|");
}

TEST_F(InsightUnitTest, AmpersandOpensSpecialCharactersWithTheButtonUp) {
    TempFolder::write(ProgramDir() + "Settings/Specialchar.ini",
                      "[&nbsp;]\r\ncomplete=nbsp;\r\n[&copy;]\r\ncomplete=copy;\r\n");
    form_->ToolbarButton9759->SetDown(false);
    TmwCustomEdit* e = doc("x |");
    typeText(e, "&");
    fire(form_->Timer4);
    EXPECT_TRUE(form_->TipsPnl->Visible());
    EXPECT_EQ(kind(), 3);
    ASSERT_EQ(form_->Tips->Items()->Count(), 2);
    EXPECT_EQ(form_->Tips->Items()->Item(0)->ImageIndex(), 9);
    EXPECT_TRUE(form_->Timer1->Enabled()); // the tag's list may follow
    press(e, Qt::Key_Down);
    press(e, Qt::Key_Down);
    EXPECT_EQ(selected(), "&copy;");
    press(e, Qt::Key_Return);
    EXPECT_EQ(shown(e), "x &copy;|");
}

TEST_F(InsightUnitTest, BlankInATagOpensAttributesOnlyWithBothButtonsDown) {
    struct Case {
        bool insight, autoClose, shown;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        form_->ToolbarButton9759->SetDown(c.insight);
        form_->ToolbarButton9781->SetDown(c.autoClose);
        TmwCustomEdit* e = doc("<table|");
        form_->Timer1->SetEnabled(false);
        typeText(e, " ");
        fire(form_->Timer1);
        EXPECT_EQ(form_->TipsPnl->Visible(), c.shown) << c.insight << c.autoClose;
        if (c.shown) {
            EXPECT_EQ(kind(), 0);
            EXPECT_EQ(selected(), "border=\"\"");
            EXPECT_EQ(form_->Tips->Items()->Item(2)->ImageIndex(), 10);
            typeText(e, "al");
            EXPECT_EQ(selected(), "align=\"\"");
            press(e, Qt::Key_Return);
            EXPECT_EQ(shown(e), "<table align=\"|\"");
        }
        closeAll();
    }
}

TEST_F(InsightUnitTest, GreaterThanAndBlankHideTheList) {
    for (const char* k : {">", " "}) {
        TmwCustomEdit* e = doc("|");
        typeText(e, "<");
        fire(form_->Timer3);
        ASSERT_TRUE(form_->TipsPnl->Visible());
        typeText(e, "b");
        typeText(e, k);
        EXPECT_FALSE(form_->TipsPnl->Visible()) << k;
        form_->Timer1->SetEnabled(false);
        closeAll();
    }
}

TEST_F(InsightUnitTest, InsertionPerKind) {
    TempFolder::write(ProgramDir() + "Settings/Specialchar.ini", "[&amp;]\r\ncomplete=amp;\r\n");
    struct Case {
        const char* before;
        int kind;
        const char* caption;
        const char* after;
    } cases[] = {
        {"<a hr|", 0, "href=\"\"", "<a href=\"|\""},
        {"<a |", 0, "href=\"\"", "<a href=\"|\""},
        {"<a now|", 0, "nowrap", "<a nowrap|"},
        {"<a href=\"ind|\">", 1, "index.html", "<a href=\"index.html\"|>"},
        {"<td align=|>", 1, "left", "<td align=left>|"},
        {"<t|>", 2, "TABLE", "<table>|</table>"},
        {"<|", 2, "BR", "<br>|"},
        {"<|", 2, "NONE", "<|"},
        {"&|", 3, "&amp;", "&amp;|"},
        {"<script>\r\nx = al|\r\n</script>", 4, "alert(msg)", "<script>\r\nx = alert(|msg)\r\n</script>"},
        {"<style>\r\np { color: re| }\r\n</style>", 5, "red", "<style>\r\np { color: red| }\r\n</style>"},
        {"<style>\r\np { color:| }\r\n</style>", 5, "red", "<style>\r\np { color: red| }\r\n</style>"},
    };
    for (const Case& c : cases) {
        TmwCustomEdit* e = doc(c.before);
        choose(c.kind, c.caption);
        form_->PodpowiedzHTML();
        EXPECT_EQ(shown(e), c.after) << c.before << " + " << c.caption;
        EXPECT_EQ(kind(), 0);
        e->Undo();
        EXPECT_EQ(e->Text(), unmarked(c.before)) << "undo of " << c.caption;
        closeAll();
    }
    // A tag that does not close gets " />" when asked.
    formSettings->CheckBox22->SetChecked(true);
    TmwCustomEdit* e = doc("<|");
    choose(2, "BR");
    form_->PodpowiedzHTML();
    EXPECT_EQ(shown(e), "<br />|");
}

TEST_F(InsightUnitTest, PickersPickFirstAndACancelLeavesTheValue) {
    const std::string picked = tmp_ / "img/logo.gif";
    TempFolder::write(picked, "");
    bool answer = false;
    SetDialogHook([&](TDialogRequest& r) {
        if (r.kind != TDialogKind::Open) return false;
        if (answer)
            if (auto* d = dynamic_cast<TOpenDialog*>(r.dialog)) d->SetFileName(picked);
        r.result = answer ? 1 : 0;
        return true;
    });
    TmwCustomEdit* e = doc("<img src=\"lo|\">");
    choose(1, "Wybierz obrazek...");
    form_->PodpowiedzHTML();
    EXPECT_EQ(shown(e), "<img src=\"lo|\">"); // cancelled: nothing changes
    EXPECT_FALSE(form_->TipsPnl->Visible());
    answer = true;
    choose(1, "Wybierz obrazek...");
    form_->PodpowiedzHTML();
    EXPECT_EQ(shown(e), "<img src=\"img/logo.gif|\">");
    e->Undo();
    EXPECT_EQ(e->Text(), "<img src=\"lo\">\r\n");

    // "Wybierz plik..." keeps the list and the kind.
    choose(1, "Wybierz plik...");
    form_->PodpowiedzHTML();
    EXPECT_EQ(shown(e), "<img src=\"img/logo.gif|\">");
    EXPECT_EQ(kind(), 1);
}

TEST_F(InsightUnitTest, ListSizeAndImages) {
    for (const char* t : {"tr", "td", "th"})
        TempFolder::write(ProgramDir() + "Settings/Tags/HTML/" + t + ".tag", "[settings]\r\n");
    TmwCustomEdit* e = doc("|");
    typeText(e, "<");
    fire(form_->Timer3);
    ASSERT_GE(form_->Tips->Items()->Count(), 6);
    EXPECT_EQ(form_->TipsPnl->Height(), 122);
    EXPECT_GE(form_->ImageList5->Count(), 13);
    EXPECT_EQ(form_->Tips->SmallImages(), form_->ImageList5);
    // Placed below the caret line, inside the editor's panel.
    EXPECT_GT(form_->TipsPnl->Top(), 0);
    EXPECT_LE(form_->TipsPnl->Left() + form_->TipsPnl->Width(), form_->EditorPanel->Width());
}

TEST_F(InsightUnitTest, HideCommandResetsTheList) {
    TmwCustomEdit* e = doc("<table |");
    form_->Timer1->SetEnabled(true);
    fire(form_->Timer1);
    ASSERT_TRUE(form_->TipsPnl->Visible());
    EXPECT_NE(form_->InsightSourceFile.find("table.tag"), std::string::npos);
    form_->Timer1->SetEnabled(true);
    form_->actHideInsight->Execute();
    EXPECT_FALSE(form_->TipsPnl->Visible());
    EXPECT_EQ(form_->Tips->Items()->Count(), 0);
    EXPECT_FALSE(form_->Timer1->Enabled());
    EXPECT_EQ(kind(), 0);
    (void)e;
}

TEST_F(InsightUnitTest, TagHintAfterTheDelayAndPhpHintWhileTyping) {
    TempFolder::write(ProgramDir() + "Settings/Tags/HTML/a.tag",
                      "[settings]\r\nhint=Odno\x9Cnik\r\n[Type]\r\nhref=href\r\n");
    TempFolder::write(ProgramDir() + "Settings/PHPInsight/index.doc",
                      "[substr_count()]\r\nhint=ile\r\ntype=string a, string b\r\n"
                      "[substr()]\r\nhint=cz\xEA\x9C\xE6\r\ntype=string str, int start, [int length]\r\n");
    form_->Show();
    TmwCustomEdit* e = doc("<a hr|ef=\"x\">");
    e->SetFocus();
    QApplication::processEvents();
    form_->Timer2->SetEnabled(true);
    fire(form_->Timer2);
    EXPECT_FALSE(form_->Timer2->Enabled());
    ASSERT_TRUE(form_->HintX->Visible());
    EXPECT_EQ(form_->HintX2->HintRows()->Strings(0), "*A* - Odno\x9Cnik");
    EXPECT_FALSE(form_->HintShown);
    // Inside the document pages.
    EXPECT_GE(form_->HintX->Left(), 0);

    form_->HintX->SetVisible(false);
    formSettings->ctg2->SetChecked(true);
    e = doc("<? $x = |");
    e->SetFocus();
    QApplication::processEvents();
    typeText(e, "substr(");
    ASSERT_TRUE(form_->HintX->Visible());
    EXPECT_TRUE(form_->HintShown);
    EXPECT_EQ(form_->HintX2->HintRows()->Strings(0), ">substr> - cz\xEA\x9C\xE6");
    EXPECT_EQ(form_->HintX2->HintRows()->Strings(1), "*string str*,int start,[int length]");
    const int left = form_->HintX->Left(), top = form_->HintX->Top();
    typeText(e, "$a, 1, ");
    EXPECT_EQ(form_->HintX2->HintRows()->Strings(1), "string str,int start,*[int length]*");
    EXPECT_EQ(form_->HintX->Tag(), 2);
    EXPECT_EQ(form_->HintX->Left(), left); // it stays while the arguments are typed
    EXPECT_EQ(form_->HintX->Top(), top);
    form_->actHideInsight->Execute();
    EXPECT_FALSE(form_->HintX->Visible());
    form_->Hide();
}

TEST_F(InsightUnitTest, ScriptEditorList) {
    TempFolder::write(ProgramDir() + "Settings/PascalInsight/index.doc",
                      "[Functions]\r\nLength=\r\nCopy(s)=\r\n[Procedures]\r\nShowMessage=\r\n");
    TempFolder::write(ProgramDir() + "Settings/PascalInsight/Editor.tag",
                      "[Functions]\r\nLineCount=\r\n");
    ASSERT_NE(form_->Script, nullptr);
    TmwCustomEdit* s = form_->Script;
    s->SetText("x := Co");
    s->SetCaretXY(TPoint{8, 1});
    form_->PopupCodeInsight(nullptr); // no document open: the list still works
    ASSERT_TRUE(form_->aCodeInsightPnl->Visible());
    ASSERT_EQ(form_->aCodeInsight->Items()->Count(), 3);
    ASSERT_NE(form_->aCodeInsight->Selected(), nullptr);
    EXPECT_EQ(form_->aCodeInsight->Selected()->Caption(), "Copy(s)");
    form_->aCodeInsightDblClick(nullptr);
    EXPECT_EQ(s->LineText(), "x := Copy(s)");
    EXPECT_EQ(s->CaretX(), 11); // right after "("
    EXPECT_FALSE(form_->aCodeInsightPnl->Visible());
    EXPECT_TRUE(form_->Timer5->Enabled());
    EXPECT_EQ(form_->aCodeInsight->Items()->Count(), 0);

    s->SetText("Editor.");
    s->SetCaretXY(TPoint{8, 1});
    fire(form_->Timer5);
    EXPECT_FALSE(form_->Timer5->Enabled());
    ASSERT_EQ(form_->aCodeInsight->Items()->Count(), 1);
    EXPECT_EQ(form_->aCodeInsight->Items()->Item(0)->Caption(), "LineCount");
    EXPECT_EQ(form_->aCodeInsight->Selected(), nullptr);
    form_->aCodeInsight->SetSelected(form_->aCodeInsight->Items()->Item(0));
    form_->aCodeInsightDblClick(nullptr);
    EXPECT_EQ(s->LineText(), "Editor.LineCount"); // after "." nothing is deleted
}

TEST_F(InsightUnitTest, AmpersandInAValueGivesWayToTheValueList) {
    TempFolder::write(ProgramDir() + "Settings/Specialchar.ini", "[&amp;]\r\ncomplete=amp;\r\n");
    TempFolder::write(ProgramDir() + "Settings/params/href.tag", "[http://]\r\n[mailto:]\r\n");
    TmwCustomEdit* e = doc("<a href=\"|\">");
    typeText(e, "&");
    fire(form_->Timer4);
    EXPECT_EQ(kind(), 3);
    ASSERT_TRUE(form_->Timer1->Enabled());
    fire(form_->Timer1);
    EXPECT_TRUE(form_->TipsPnl->Visible());
    EXPECT_EQ(kind(), 1);
    EXPECT_EQ(form_->Tips->Items()->Item(0)->Caption(), "http://");
    EXPECT_EQ(form_->Sekcje->Hint(), "a");
}

TEST_F(InsightUnitTest, CtrlF12OpensTheFileBehindTheList) {
    TmwCustomEdit* e = doc("<table |");
    form_->Timer1->SetEnabled(true);
    fire(form_->Timer1);
    ASSERT_TRUE(form_->TipsPnl->Visible());
    const int before = pages();
    uint16_t k = vk::F1 + 11;
    form_->TipsKeyDown(form_->Tips, k, TShiftState{ssCtrl});
    EXPECT_EQ(pages(), before + 1);
    EXPECT_NE(form_->Edytor->ActivePage()->Hint().find("table.tag"), std::string::npos);
    EXPECT_FALSE(form_->TipsPnl->Visible());
    (void)e;
}
