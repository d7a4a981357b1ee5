#include "ShellFormsTestSupport.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/ListView.h"
#include "shell/TypingText.h"
#include "shell/forms/SpellChecker.h"
#include "platform/rtl/Files.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cctype>

namespace {

int qtKeyOf(char c) {
    if (c == ' ') return Qt::Key_Space;
    if (std::isalpha(static_cast<unsigned char>(c)))
        return std::toupper(static_cast<unsigned char>(c));
    return static_cast<unsigned char>(c); // Qt's keys of ASCII symbols are their codes
}

void key(TmwCustomEdit* e, int qtKey, const QString& text = {},
         Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(e->Widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(e->Widget(), &release);
}

void type(TmwCustomEdit* e, const std::string& s) {
    for (char c : s) key(e, qtKeyOf(c), toQt(std::string(1, c)));
}

} // namespace

class TypingTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form_->StepTrace = [this](const std::string& step) { steps_.push_back(step); };
        formSettings->CheckBox17->SetChecked(true);
        formSettings->CheckBox18->SetChecked(true);
        formSettings->CheckBox19->SetChecked(false);
        formSettings->CheckBox20->SetChecked(false);
        form_->ToolbarButton9781->SetDown(true);
        TempFolder::write(ProgramDir() + "Settings/Tags/HTML/table.tag", "[settings]\r\nclose=1\r\n");
        TempFolder::write(ProgramDir() + "Settings/Tags/HTML/br.tag", "[settings]\r\nclose=0\r\n");
    }
    // Opens a document of the text; "|" marks the caret.
    TmwCustomEdit* doc(const std::string& marked, const std::string& name = "doc.html") {
        std::string text = marked;
        const size_t bar = text.find('|');
        if (bar != std::string::npos) text.erase(bar, 1);
        open(file(name, text));
        TmwCustomEdit* e = form_->MainEditorOf(page(pages() - 1));
        e->SetSelStart(bar == std::string::npos ? 1 : int(bar) + 1);
        return e;
    }
    // The text with "|" at the caret, without the last line end.
    static std::string shown(TmwCustomEdit* e) {
        std::string t = e->Text();
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
        t.insert(size_t(e->SelStart() - 1), "|");
        return t;
    }
    bool stepped(const std::string& step) const {
        return std::find(steps_.begin(), steps_.end(), step) != steps_.end();
    }
    void fillTips(int n, const std::string& prefix = "item") {
        form_->Tips->Items()->Clear();
        for (int i = 0; i < n; ++i)
            form_->Tips->Items()->Add()->SetCaption(prefix + std::to_string(100 + i));
        form_->TipsPnl->SetVisible(true);
    }
    int selectedTip() const {
        return form_->Tips->Selected() ? form_->Tips->Selected()->Index() : -1;
    }
    // Closes every document, its changes dropped.
    void discard() {
        for (int i = 0; i < pages(); ++i)
            if (TmwCustomEdit* e = form_->MainEditorOf(page(i))) e->SetModified(false);
        form_->menuCloseAll(nullptr);
    }
    std::vector<std::string> steps_;
};

TEST_F(TypingTest, TypedTextWithTheSettings) {
    struct Case {
        const char* before;
        const char* keys;
        const char* after;
        bool doubleQuotes, autoCloseToggle, serverTags, commentEnds;
    };
    const Case cases[] = {
        {"<a href=|", "\"", "<a href=\"|\"", true, true, false, false},
        {"<a href=|", "\"", "<a href=\"|", true, false, false, false},
        {"<a href=|", "\"", "<a href=\"|", false, true, false, false},
        {"<table|", ">", "<table>|</table>", true, true, false, false},
        {"<table|", ">", "<table>|", true, false, false, false},
        {"<br|", ">", "<br>|", true, true, false, false},
        {"text |", "{", "text {|", true, true, false, false},
        {"<style>\r\np |\r\n</style>", "{", "<style>\r\np { | }\r\n</style>", true, true, false,
         false},
        {"<script>\r\nif (a) |\r\n</script>", "{", "<script>\r\nif (a) { | }\r\n</script>", true,
         true, false, false},
        {"<? if ($a) |", "{", "<? if ($a) { | }", true, true, false, false},
        {"<|", "%", "<%| %>", true, true, true, false},
        {"<|", "?", "<?| ?>", true, true, true, false},
        {"<|", "?", "<?|", true, true, false, false},
        {"<!-|", "-", "<!--|-->", true, true, false, true},
        {"<!-|", "-", "<!--|", true, true, false, false},
    };
    for (const Case& c : cases) {
        formSettings->CheckBox18->SetChecked(c.doubleQuotes);
        formSettings->CheckBox19->SetChecked(c.serverTags);
        formSettings->CheckBox20->SetChecked(c.commentEnds);
        form_->ToolbarButton9781->SetDown(c.autoCloseToggle);
        TmwCustomEdit* e = doc(c.before);
        type(e, c.keys);
        EXPECT_EQ(shown(e), c.after) << c.before << " + " << c.keys;
        discard();
    }
}

TEST_F(TypingTest, TabWithASelectionIndents) {
    TmwCustomEdit* e = doc("|one\r\ntwo");
    e->SelectAll();
    key(e, Qt::Key_Tab, "\t");
    const std::string blanks(size_t(form_->TabWidth), ' ');
    EXPECT_EQ(e->Text(), blanks + "one\r\n" + blanks + "two\r\n");
}

TEST_F(TypingTest, InsightListKeys) {
    TmwCustomEdit* e = doc("<table |");
    fillTips(40);
    const int page = form_->Tips->VisibleRowCount();
    ASSERT_GE(page, 1);
    ASSERT_LT(page, 39);
    key(e, Qt::Key_Down);
    EXPECT_EQ(selectedTip(), 1); // nothing selected: the first, then one down
    key(e, Qt::Key_Up);
    key(e, Qt::Key_Up);
    EXPECT_EQ(selectedTip(), 0);
    key(e, Qt::Key_PageDown);
    EXPECT_EQ(selectedTip(), page);
    key(e, Qt::Key_PageUp);
    key(e, Qt::Key_PageUp);
    EXPECT_EQ(selectedTip(), 0);
    form_->Tips->SetSelected(form_->Tips->Items()->Item(38));
    key(e, Qt::Key_PageDown);
    EXPECT_EQ(selectedTip(), 39);
    key(e, Qt::Key_PageDown);
    key(e, Qt::Key_Down);
    EXPECT_EQ(selectedTip(), 39);
    EXPECT_EQ(shown(e), "<table |"); // the keys never reached the text
    key(e, Qt::Key_Return, "\r");
    EXPECT_TRUE(stepped("PodpowiedzHTML"));
    // The chosen item goes in, no line break, and the list closes.
    EXPECT_EQ(shown(e), "<table item139|");
    EXPECT_FALSE(form_->TipsPnl->Visible());
    fillTips(3);
    key(e, Qt::Key_Left);
    EXPECT_FALSE(form_->TipsPnl->Visible());
    fillTips(3);
    key(e, Qt::Key_Right);
    EXPECT_FALSE(form_->TipsPnl->Visible());
}

TEST_F(TypingTest, BackspaceHidesTheListOnlyAfterABlank) {
    TmwCustomEdit* e = doc("<td a|");
    fillTips(3);
    key(e, Qt::Key_Backspace, "\b");
    EXPECT_TRUE(form_->TipsPnl->Visible());
    EXPECT_EQ(shown(e), "<td |");
    key(e, Qt::Key_Backspace, "\b");
    EXPECT_FALSE(form_->TipsPnl->Visible());
}

TEST_F(TypingTest, PrefixSearchOfTheList) {
    TmwCustomEdit* e = doc("<table b|");
    form_->Tips->Items()->Clear();
    for (const char* s : {"align", "background", "bgcolor", "border"})
        form_->Tips->Items()->Add()->SetCaption(s);
    form_->TipsPnl->SetVisible(true);
    form_->Sekcje->SetTag(0);
    type(e, "g");
    EXPECT_EQ(selectedTip(), 2);
    EXPECT_EQ(shown(e), "<table bg|");
    EXPECT_TRUE(stepped("PlaceInsightList(false)"));
    discard();

    // The CSS list stops the word at ":".
    e = doc("<style>\r\np {color:b|");
    form_->TipsPnl->SetVisible(true);
    form_->Sekcje->SetTag(5);
    type(e, "o");
    EXPECT_EQ(selectedTip(), 3);
    form_->Sekcje->SetTag(0); // "COLOR:BOR" begins no item: the selection stays
    type(e, "r");
    EXPECT_EQ(selectedTip(), 3);
    discard();

    // The function list clears the selection when nothing matches.
    e = doc("x|");
    form_->TipsPnl->SetVisible(true);
    form_->Sekcje->SetTag(4);
    form_->Tips->SetSelected(form_->Tips->Items()->Item(1));
    type(e, "q");
    EXPECT_EQ(selectedTip(), -1);
    // A blank hides the list and is typed.
    type(e, " ");
    EXPECT_FALSE(form_->TipsPnl->Visible());
    EXPECT_EQ(shown(e), "xq |");
}

TEST_F(TypingTest, TimersStartedAndStopped) {
    TmwCustomEdit* e = doc("|");
    form_->ToolbarButton9759->SetDown(false);
    type(e, "<");
    EXPECT_FALSE(form_->Timer3->Enabled());
    form_->ToolbarButton9759->SetDown(true);
    type(e, "<");
    EXPECT_TRUE(form_->Timer3->Enabled());
    form_->Timer1->SetEnabled(true);
    type(e, "&");
    EXPECT_TRUE(form_->Timer4->Enabled());
    EXPECT_FALSE(form_->Timer1->Enabled());
    form_->Timer1->SetEnabled(true);
    form_->TipsPnl->SetVisible(true);
    type(e, ">");
    EXPECT_FALSE(form_->Timer1->Enabled());
    EXPECT_FALSE(form_->Timer4->Enabled());
    EXPECT_FALSE(form_->TipsPnl->Visible());
    discard();

    e = doc("<table|");
    type(e, " ");
    EXPECT_TRUE(form_->Timer1->Enabled());
    EXPECT_TRUE(stepped("PlaceInsightList(false)"));
    form_->TipsPnl->SetVisible(true);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(60, 5), QPointF(60, 5), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e->ClientWidget(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(60, 5), QPointF(60, 5), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(e->ClientWidget(), &up);
    EXPECT_FALSE(form_->Timer1->Enabled());
    EXPECT_FALSE(form_->TipsPnl->Visible());
    EXPECT_EQ(form_->StatusBar1->Panels()->Items(1)->Text(),
              "wrs: " + std::to_string(e->CaretY()) + " kol: " + std::to_string(e->CaretX()));
}

TEST_F(TypingTest, PhpHintOnTheReleaseOfTheParenthesisKey) {
    TmwCustomEdit* e = doc("<? echo|");
    formSettings->ctg2->SetChecked(true);
    key(e, Qt::Key_9, "9");
    EXPECT_FALSE(stepped("ShowPHPHint2"));
    key(e, Qt::Key_ParenLeft, "(", Qt::ShiftModifier);
    EXPECT_TRUE(stepped("ShowPHPHint2"));
    steps_.clear();
    formSettings->ctg2->SetChecked(false);
    key(e, Qt::Key_ParenLeft, "(", Qt::ShiftModifier);
    EXPECT_FALSE(stepped("ShowPHPHint2"));
}

TEST_F(TypingTest, InsightCommandChoosesTheList) {
    struct Case {
        const char* text;
        const char* list;
    };
    const Case cases[] = {
        {"<|", "TagInsight"},
        {"<tab|le>", "TagInsight"},
        {"&|", "SpecialCharInsight"},
        {"<table bo|rder=1>", "AttributeInsight"},
        {"some wo|rd", "ShowSpellingTips"},
        {"<style>\r\np {co|", "StyleInsight"},
        {"<script>\r\nal|", "StyleInsight"},
        {"<? ec|", "StyleInsight"},
    };
    form_->SpellChecker1->SetLanguage(1049); // no dictionary: no suggestions to show
    for (const Case& c : cases) {
        doc(c.text);
        steps_.clear();
        form_->menuFastTag(form_->actCodeInsight);
        EXPECT_TRUE(stepped(c.list)) << c.text;
        discard();
    }
}

TEST_F(TypingTest, HighlighterReassignedToAnExtension) {
    auto* php = dynamic_cast<TmwCustomHighLighter*>(form_->FindComponent("PHP"));
    auto* pas = dynamic_cast<TmwCustomHighLighter*>(form_->FindComponent("mwPasSyn1"));
    ASSERT_TRUE(php && pas);
    TmwCustomEdit* e = doc("|x", "lib.inc");
    TMenuItem item(nullptr);
    item.SetHint("mwPasSyn1");
    answer(TDialogKind::Message, IDYES);
    form_->menuKolorowanie(&item);
    ASSERT_EQ(script_.seen.size(), 1u);
    EXPECT_EQ(script_.seen[0].text,
              w("Czy chcesz przypisać ten schemat kolorowania dla rozszerzenia \".inc\"?"));
    EXPECT_EQ(script_.seen[0].caption, "Informacja");
    EXPECT_EQ(e->HighLighter(), pas);
    EXPECT_EQ(php->DefaultFilter(), "*.php;*.php3;*.phtml;");
    EXPECT_EQ(pas->DefaultFilter(), "*.pas;*.dpr;*.dpk;;*.inc");
    TmwCustomEdit* next = doc("|y", "other.inc");
    EXPECT_EQ(next->HighLighter(), pas);
}

TEST_F(TypingTest, AnEmptiedExtensionListMatchesNothing) {
    auto* sql = dynamic_cast<TmwCustomHighLighter*>(form_->FindComponent("SQLSyn"));
    auto* pas = dynamic_cast<TmwCustomHighLighter*>(form_->FindComponent("mwPasSyn1"));
    ASSERT_TRUE(sql && pas);
    doc("|x", "a.sql");
    TMenuItem item(nullptr);
    item.SetHint("mwPasSyn1");
    answer(TDialogKind::Message, IDYES);
    form_->menuKolorowanie(&item);
    EXPECT_EQ(sql->DefaultFilter(), "");
    TmwCustomEdit* next = doc("|y", "b.sql");
    EXPECT_EQ(next->HighLighter(), pas);
}

TEST_F(TypingTest, HighlighterForAnUntitledDocumentAsksNothing) {
    form_->menuBlank(nullptr);
    TMenuItem item(nullptr);
    item.SetHint("htm");
    form_->menuKolorowanie(&item);
    EXPECT_TRUE(script_.seen.empty());
    EXPECT_EQ(form_->TextEditor()->HighLighter()->Name(), "wmHTM");
}

// ---------------------------------------------------------------------------
// Editing commands

TEST_F(TypingTest, BookmarksAndTheirMenu) {
    TmwCustomEdit* e = doc("a\r\nb\r\n|c\r\nd");
    TMenuItem three(nullptr);
    three.SetTag(3);
    form_->menuBOokmark(&three);
    form_->PopupMenu11Popup(nullptr);
    for (int k = 0; k <= 9; ++k) {
        const std::string n = std::to_string(k);
        auto* uu = dynamic_cast<TMenuItem*>(form_->FindComponent("uu" + n));
        auto* ust = dynamic_cast<TMenuItem*>(form_->FindComponent("ust" + n));
        auto* usn = dynamic_cast<TMenuItem*>(form_->FindComponent("usn" + n));
        ASSERT_TRUE(uu && ust && usn);
        EXPECT_EQ(uu->Checked(), k == 3) << k;
        EXPECT_EQ(ust->Visible(), k == 3) << k;
        EXPECT_EQ(usn->Visible(), k == 3) << k;
    }
    e->SetCaretXY(TPoint{1, 1});
    form_->menuGotoBook(&three);
    EXPECT_EQ(e->CaretY(), 3);
    form_->menuDelBook(&three);
    EXPECT_FALSE(e->IsBookmarkSet(3));

    for (int k = 0; k <= 9; ++k) {
        e->SetCaretXY(TPoint{1, 1 + k % 4});
        form_->menuAddBook(nullptr);
    }
    int x = 0, y = 0;
    ASSERT_TRUE(e->GetBookMark(9, x, y));
    EXPECT_EQ(y, 2);
    e->SetCaretXY(TPoint{1, 4});
    form_->menuAddBook(nullptr); // all ten set: nothing changes
    for (int k = 0; k <= 9; ++k) {
        ASSERT_TRUE(e->GetBookMark(k, x, y));
        EXPECT_EQ(y, 1 + k % 4);
    }
    form_->menuDelAllBooks(nullptr);
    for (int k = 0; k <= 9; ++k) EXPECT_FALSE(e->IsBookmarkSet(k));
}

TEST_F(TypingTest, GoToLine) {
    TmwCustomEdit* e = doc("a\r\n|b\r\nc");
    struct Case {
        const char* answer;
        int result;
        int line;
    };
    const Case cases[] = {{"3", IDOK, 3}, {"0", IDOK, 1}, {"-5", IDOK, 1}, {"99", IDOK, 3},
                          {"abc", IDOK, 2}, {"3", IDCANCEL, 2}};
    for (const Case& c : cases) {
        e->SetCaretXY(TPoint{1, 2});
        script_.answers.push_back({TDialogKind::Input, c.result, {}, 1, c.answer});
        form_->menuGotoLine(nullptr);
        EXPECT_EQ(e->CaretY(), c.line) << c.answer;
    }
    ASSERT_FALSE(script_.seen.empty());
    EXPECT_EQ(script_.seen[0].caption, w("Przejdź do linii"));
    EXPECT_EQ(script_.seen[0].text, "Wpisz numer linii (1-3).");
    EXPECT_EQ(script_.seen[0].value, "2");
}

TEST_F(TypingTest, LetterCaseWithUndo) {
    TmwCustomEdit* e = doc("|");
    e->SetText(w("Zażółć\r\ngęślą\r\njaźń"));
    form_->menuUpperCase(nullptr);
    EXPECT_EQ(e->Text(), w("ZAŻÓŁĆ\r\nGĘŚLĄ\r\nJAŹŃ\r\n"));
    EXPECT_EQ(e->LineCount(), 3);
    e->Undo();
    EXPECT_EQ(e->Text(), w("Zażółć\r\ngęślą\r\njaźń\r\n"));
    form_->menuLowerCase(nullptr);
    EXPECT_EQ(e->Text(), w("zażółć\r\ngęślą\r\njaźń\r\n"));
    e->Undo();
    EXPECT_EQ(e->Text(), w("Zażółć\r\ngęślą\r\njaźń\r\n"));
    // With a selection only the selection changes.
    e->SetBlockBegin(TPoint{1, 2});
    e->SetBlockEnd(TPoint{3, 2});
    form_->menuUpperCase(nullptr);
    EXPECT_EQ(e->Text(), w("Zażółć\r\nGĘślą\r\njaźń\r\n"));
    e->SetBlockBegin(TPoint{1, 1});
    e->SetBlockEnd(TPoint{4, 1});
    form_->PopupLowerC(nullptr);
    EXPECT_EQ(e->Text(), w("zażółć\r\nGĘślą\r\njaźń\r\n"));
}

TEST_F(TypingTest, WrappedAndInsertedTexts) {
    TmwCustomEdit* e = doc("|cell");
    e->SelectAll();
    form_->PopupSelToComm(nullptr);
    EXPECT_EQ(shown(e), "<!--cell-->|");
    e->SelectAll();
    form_->PopupSelToTable(nullptr);
    EXPECT_EQ(shown(e), "<table border=\"1\">\r\n<tr>\r\n<td><!--cell--></td>\r\n</tr>\r\n</table>|");
    discard();

    e = doc("x|");
    form_->menuInselse(nullptr);
    EXPECT_EQ(shown(e), "xelse {\r\n\r\n}|");
    discard();

    const TFormatSettings saved = FormatSettings();
    FormatSettings().LongTimeFormat = "hh.nn";
    e = doc("|");
    const TDateTime before = Now();
    form_->menuInsDateHour(nullptr);
    // The clock may pass a minute between the two readings.
    const std::string text = e->Text().substr(0, e->Text().size() - 2);
    EXPECT_TRUE(text == DateAndTimeText(before) || text == DateAndTimeText(Now())) << text;
    EXPECT_EQ(DateAndTimeText(EncodeDate(2026, 12, 27) + EncodeTime(9, 5, 0, 0)),
              w("niedziela, 27 grudzień, 2026, 09.05"));
    FormatSettings() = saved;
}

TEST_F(TypingTest, CompletionItemReplacesTheWord) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"<p>wo|rd.</p>", "<p>NEW|.</p>"},      // inside a word: the word around the caret
        {"a b(|word)", "a b(NEW|)"},             // at a word's start
        {"one two|", "one NEW|"},                // at the line's end: the last word deleted
        {"one two| ", "one NEW| "},             // before the last character
        {"one | two", "NEW| two"},               // on a blank: the editor deletes the last word
    };
    TMenuItem item(nullptr);
    item.SetHint("NEW");
    for (const Case& c : cases) {
        TmwCustomEdit* e = doc(c.before);
        form_->InsertCompletionItem(&item);
        EXPECT_EQ(shown(e), c.after) << c.before;
        discard();
    }
    // From the insight list: its chosen item.
    TmwCustomEdit* e = doc("bgc|");
    fillTips(2, "bgcolor");
    form_->Tips->SetSelected(form_->Tips->Items()->Item(1));
    form_->InsertCompletionItem(nullptr);
    EXPECT_EQ(shown(e), "bgcolor101|");
}

TEST_F(TypingTest, PopupMenuItems) {
    struct Case {
        const char* text;
        bool openVisible;
        const char* caption;
    };
    const Case cases[] = {
        {"see ind|ex.html now", true, "Otwórz plik (index.html)"},
        {"<a href=\"img/lo|go.gif\">", true, "Otwórz plik (logo.gif)"},
        {"go http://www.ex|ample.pl/a.html", true, "Otwórz plik (a.html)"},
        {"word |", false, nullptr},
        {"|", false, nullptr},
    };
    form_->SpellChecker1->SetLanguage(1049); // no dictionary installed
    for (const Case& c : cases) {
        TmwCustomEdit* e = doc(c.text);
        form_->PopupMenu1Popup(nullptr);
        EXPECT_FALSE(form_->Pisownia->Visible()) << c.text; // no speller
        EXPECT_FALSE(form_->Zaznaczonytekst1->Enabled());
        EXPECT_EQ(form_->Otwrzplikwpozycjikursora1->Visible(), c.openVisible) << c.text;
        if (c.caption) {
            EXPECT_EQ(form_->Otwrzplikwpozycjikursora1->Caption(), w(c.caption));
        }
        e->SelectAll();
        form_->PopupMenu1Popup(nullptr);
        EXPECT_EQ(form_->Zaznaczonytekst1->Enabled(), std::string(c.text) != "|");
        discard();
    }
}

TEST_F(TypingTest, SpellingItemWithASpeller) {
    // The real Polish dictionary, and a user dictionary of the test's own.
    const std::string dict = osPath(ProgramDir() + "SpellingItem.dic");
    std::filesystem::remove(dict);
    form_->SpellChecker1->SetCustomDict(programPath(dict));
    std::vector<std::string> variants;
    form_->SpellChecker1->GetVariants("domk", variants, 1045);
    ASSERT_GE(variants.size(), 2u);
    TmwCustomEdit* e = doc("ten do|mk stoi");
    form_->PopupMenu1Popup(nullptr);
    ASSERT_TRUE(form_->Pisownia->Visible());
    EXPECT_EQ(form_->Pisownia->Caption(), w("Błąd w pisowni: domk"));
    EXPECT_EQ(form_->Pisownia->Hint(), "domk");
    ASSERT_EQ(form_->Pisownia->Count(), 2 + int(variants.size()));
    EXPECT_EQ(form_->Pisownia->Items(0)->Caption(), w("Dodaj do słownika"));
    EXPECT_EQ(form_->Pisownia->Items(1)->Caption(), "-");
    EXPECT_EQ(form_->Pisownia->Items(2)->Caption(), variants[0]);
    EXPECT_EQ(form_->Pisownia->Items(3)->Caption(), variants[1]);
    form_->Pisownia->Items(3)->Click();
    EXPECT_EQ(shown(e), "ten " + variants[1] + "| stoi");
    discard();

    // "Dodaj do słownika" adds the word: known from then on, and written to the file.
    doc("ten do|mk stoi");
    form_->PopupMenu1Popup(nullptr);
    ASSERT_TRUE(form_->Pisownia->Visible());
    form_->Pisownia->Items(0)->Click();
    EXPECT_TRUE(form_->SpellChecker1->CheckWord("domk", 1045));
    EXPECT_EQ(ReadFileBytes(programPath(dict)), "domk\r\n");
    form_->PopupMenu1Popup(nullptr);
    EXPECT_FALSE(form_->Pisownia->Visible());
    discard();
    std::filesystem::remove(dict);

    // Inside a tag: no spelling item.
    doc("<a title=\"kot|q\">");
    form_->PopupMenu1Popup(nullptr);
    EXPECT_FALSE(form_->Pisownia->Visible());
}

TEST_F(TypingTest, EditCommandsOnTheFocusedViewOfASplitDocument) {
    TmwCustomEdit* main = doc("|abc");
    form_->Show();
    form_->actSplittEditorExecute(nullptr);
    TmwCustomEdit* split = form_->SplitEditorOf(page(0));
    ASSERT_TRUE(split && split->Visible());
    split->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(split->Focused());
    split->SetCaretXY(TPoint{2, 1});
    main->SetCaretXY(TPoint{1, 1});
    form_->menuInselse(nullptr);
    EXPECT_EQ(split->Text(), "aelse {\r\n\r\n}bc\r\n");
    EXPECT_EQ(split->CaretY(), 3);
    form_->menuSelAll(nullptr);
    EXPECT_TRUE(split->SelAvail());
    EXPECT_FALSE(main->SelAvail());
    form_->menuUndo(nullptr);
    EXPECT_EQ(main->Text(), "abc\r\n");
    form_->Hide();
}

TEST_F(TypingTest, EveryCommandIsSilentWithoutADocument) {
    TMenuItem item(nullptr);
    item.SetTag(3);
    item.SetHint("htm");
    for (auto cmd : {&TMainForm::menuUndo, &TMainForm::menuRedo, &TMainForm::menuCut,
                     &TMainForm::menuCopy, &TMainForm::menuPaste, &TMainForm::menuSelAll,
                     &TMainForm::menuBOokmark, &TMainForm::menuAddBook, &TMainForm::menuGotoBook,
                     &TMainForm::menuDelBook, &TMainForm::menuDelAllBooks,
                     &TMainForm::PopupMenu11Popup, &TMainForm::menuGotoLine,
                     &TMainForm::PopupLowerC, &TMainForm::PopupUpperC, &TMainForm::menuLowerCase,
                     &TMainForm::menuUpperCase, &TMainForm::PopupSelToComm,
                     &TMainForm::PopupSelToTable, &TMainForm::menuInsHour,
                     &TMainForm::menuInsDateHour, &TMainForm::menuInselse,
                     &TMainForm::PopupInsAsLink, &TMainForm::menuSSheetNew,
                     &TMainForm::PopupMenu1Popup, &TMainForm::AddWordToDictionary,
                     &TMainForm::InsertCompletionItem, &TMainForm::menuFastTag,
                     &TMainForm::menuKolorowanie})
        (form_->*cmd)(&item);
    EXPECT_TRUE(script_.seen.empty());
    EXPECT_TRUE(steps_.empty());
    EXPECT_EQ(form_->WordAtCaret(false), "");
    EXPECT_EQ(TextHooks().ActiveEditor(), nullptr);
    EXPECT_EQ(TextHooks().ActiveDocumentPath(), "");
    EXPECT_FALSE(form_->Edycja1->Enabled());
}

TEST_F(TypingTest, HooksReachTheActiveDocument) {
    const std::string path = file("page.html", "abc");
    open(path);
    EXPECT_TRUE(form_->Edycja1->Enabled());
    ASSERT_NE(TextHooks().ActiveEditor(), nullptr);
    EXPECT_EQ(TextHooks().ActiveEditor()->Text(), "abc\r\n");
    EXPECT_EQ(TextHooks().ActiveDocumentPath(), path);
    form_->menuBlank(nullptr);
    EXPECT_EQ(TextHooks().ActiveDocumentPath(), "");
}

TEST_F(TypingTest, WordAtCaret) {
    struct Case {
        const char* text;
        bool withDot;
        const char* word;
    };
    const Case cases[] = {
        {"one tw|o three", false, "two"},   // between two letters
        {"one two|", false, "two"},         // at the line's end after a word
        {"one|  two", false, ""},           // right after a word a blank follows
        {"one |two", false, ""},            // right before a word a blank precedes
        {"|", false, ""},                    // an empty line
        {"a file.ht|ml b", false, "file.html"},
        {"a file.ht|ml b", true, "html"},
        {"obj.me|thod(x)", true, "method"},
        {"<b>bo|ld</b>", false, "bold"},   // ">" ends the start walk, "<" the end walk
        {"x=\"va|lue\"", false, "value"},
        {"|start here", false, "start"},
    };
    for (const Case& c : cases) {
        doc(c.text);
        EXPECT_EQ(form_->WordAtCaret(c.withDot), c.word) << c.text << " " << c.withDot;
        discard();
    }
}

TEST_F(TypingTest, InsightCommandShowsAFilledList) {
    formSettings->CITagGroups->Items()->Clear();
    formSettings->CITagGroups->Items()->Add("HTML");
    formSettings->CITagGroups->SetChecked(0, true);
    TmwCustomEdit* e = doc("<|");
    form_->Show();
    form_->ToolbarButton9759->SetDown(true); // after the start-up settings
    e->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(e->Focused());
    form_->menuFastTag(form_->ReeditTags); // the marker sender only fills the list
    const int tags = form_->Tips->Items()->Count();
    EXPECT_GE(tags, 2); // table and br
    form_->TipsPnl->SetVisible(false);
    form_->menuFastTag(form_->actCodeInsight);
    EXPECT_EQ(form_->Tips->Items()->Count(), tags); // emptied first
    EXPECT_TRUE(stepped("PlaceInsightList(true)"));
    EXPECT_TRUE(form_->TipsPnl->Visible());
    form_->TipsPnl->SetVisible(false);
    form_->ToolbarButton9759->SetDown(false);
    form_->menuFastTag(form_->actCodeInsight);
    // The tag list's filler shows what it filled, whatever the button.
    EXPECT_TRUE(form_->TipsPnl->Visible());
    form_->Hide();
}

TEST_F(TypingTest, TagHintTimerOnAClickInATag) {
    TmwCustomEdit* e = doc("<table border=1>|text");
    auto click = [e](int col) {
        e->SetCaretXY(TPoint{col, 1});
        const TPoint p = e->RowColumnToPixels(TPoint{col, 1});
        const QPointF at(p.X + 1, p.Y + 2);
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(e->ClientWidget(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(e->ClientWidget(), &up);
    };
    form_->ToolbarButton97116->SetDown(true);
    form_->pnltable->SetVisible(true);
    click(19);
    EXPECT_FALSE(form_->Timer2->Enabled()); // outside the tag
    EXPECT_FALSE(form_->pnltable->Visible());
    click(4);
    EXPECT_TRUE(form_->Timer2->Enabled());
    form_->Timer2->SetEnabled(false);
    form_->ToolbarButton97116->SetDown(false);
    click(4);
    EXPECT_FALSE(form_->Timer2->Enabled());
}

TEST_F(TypingTest, ClipboardCommandsGoToTheFocusedScriptEditor) {
    TmwCustomEdit* e = doc("|doc");
    ASSERT_NE(form_->Script, nullptr);
    form_->Script->SetText("script");
    form_->Show();
    form_->PageControl1->SetActivePageIndex(3);
    form_->Script->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(form_->Script->Focused());
    form_->Script->SelectAll();
    form_->menuCopy(nullptr);
    form_->PageControl1->SetActivePageIndex(0);
    e->SetFocus();
    QApplication::processEvents();
    form_->menuPaste(nullptr);
    EXPECT_EQ(e->Text(), "scriptdoc\r\n");
    form_->menuUndo(nullptr);
    EXPECT_EQ(e->Text(), "doc\r\n");
    EXPECT_EQ(form_->Script->Text(), "script\r\n");
    form_->Hide();
}

TEST_F(TypingTest, TimeAndDragOver) {
    const TFormatSettings saved = FormatSettings();
    FormatSettings().LongTimeFormat = "hh";
    TmwCustomEdit* e = doc("|");
    form_->menuInsHour(nullptr);
    const std::string text = e->Text().substr(0, e->Text().size() - 2);
    EXPECT_EQ(text.size(), 2u);
    EXPECT_TRUE(text == FormatDateTime("hh", Now()) || text == FormatDateTime("hh", Now() - 1.0 / 24))
        << text;
    FormatSettings() = saved;
    bool accept = false;
    form_->TextDragOver(e, nullptr, 0, 0, dsDragMove, accept);
    EXPECT_TRUE(accept);
}
