#include "ShellFormsTestSupport.h"

#include "markup/QuickTags.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/ListView.h"
#include "shell/Uruchamiacz.h"

#include <QDate>
#include <QImage>

namespace {

TToolbarButton97* buttonWithHint(TToolbar97* bar, const std::string& hint) {
    for (int i = 0; i < bar->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolbarButton97*>(bar->Controls(i)))
            if (b->Hint() == hint) return b;
    return nullptr;
}

void act(TMainForm* f, const char* name) {
    auto* a = dynamic_cast<TCustomAction*>(f->FindComponent(name));
    ASSERT_NE(a, nullptr) << name;
    a->Execute();
}

TMenuItem* popupItem(TMainForm* f, const char* menu, const std::string& caption);

TMenuItem* itemCaptioned(TMenuItem* menu, const std::string& caption) {
    for (int i = 0; i < menu->Count(); ++i) {
        TMenuItem* m = menu->Items(i);
        if (m->Caption() == caption) return m;
        if (TMenuItem* inner = itemCaptioned(m, caption)) return inner;
    }
    return nullptr;
}

TMenuItem* popupItem(TMainForm* f, const char* menu, const std::string& caption) {
    auto* m = dynamic_cast<TPopupMenu*>(f->FindComponent(menu));
    return m ? itemCaptioned(m->Items(), caption) : nullptr;
}

} // namespace

class QuickTagsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        ResetFormatSettings();
    }
    void TearDown() override {
        ResetFormatSettings();
        TextSettings() = TTextSettings{};
        MainFormTest::TearDown();
    }
    // Opens a document of the text; "|" marks the caret, "[...]" a selection.
    TmwCustomEdit* doc(const std::string& marked, const std::string& name = "doc.html") {
        std::string text = marked;
        int from = 0, to = 0;
        if (size_t b = text.find('['); b != std::string::npos) {
            text.erase(b, 1);
            const size_t e = text.find(']');
            text.erase(e, 1);
            from = int(b) + 1;
            to = int(e) + 1;
        } else if (size_t bar = text.find('|'); bar != std::string::npos) {
            text.erase(bar, 1);
            from = to = int(bar) + 1;
        }
        open(file(name, text));
        TmwCustomEdit* e = form_->TextEditor();
        e->SetSelStart(from ? from : 1);
        if (to != from) e->SetSelEnd(to);
        return e;
    }
    // The document's text with "|" at the caret, or "[...]" around the selection.
    static std::string marked(TmwCustomEdit* e) {
        std::string t = e->Text();
        if (e->SelAvail()) {
            t.insert(size_t(e->SelEnd() - 1), "]");
            t.insert(size_t(e->SelStart() - 1), "[");
        } else {
            t.insert(size_t(e->SelStart() - 1), "|");
        }
        return t;
    }
    void inputAnswer(int result, const std::string& value) {
        script_.answers.push_back({TDialogKind::Input, result, {}, 1, value});
    }
};

TEST_F(QuickTagsTest, QuickTagsLeaveTheCaretWhereTheTextSays) {
    struct {
        const char* before;
        std::function<void(TMainForm*)> command;
        const char* after;
    } cases[] = {
        {"x [word] y", [](TMainForm* f) { act(f, "actInsBold"); }, "x <b>[word]</b> y\r\n"},
        {"x | y", [](TMainForm* f) { act(f, "actInsBold"); }, "x <b>|</b> y\r\n"},
        {"|", [](TMainForm* f) { act(f, "actInsFRAME"); }, "<frame />|\r\n"},
        {"a|", [](TMainForm* f) { act(f, "actPHPEcho"); }, "a<?\r\necho \"|\";\r\n?>\r\n"},
        {"<?php a| ?>", [](TMainForm* f) { act(f, "actPHPEcho"); }, "<?php aecho \"|\"; ?>\r\n"},
        {"|", [](TMainForm* f) { act(f, "actPHPDeclaration1"); }, "<?php | ?>\r\n"},
        {"|", [](TMainForm* f) { f->menuInsOn(itemCaptioned(f->JavaiJavaScript1, "OnMouseOver")); },
         "OnMouseOver=\"|\"\r\n"},
        {"|", [](TMainForm* f) { f->menuInsVar(itemCaptioned(f->JavaiJavaScript1, "Wpisz")); },
         "document.write(\"|\");\r\n"},
        {"|",
         [](TMainForm* f) { f->InsertASP(popupItem(f, "ServerVariablesMenu", "REMOTE_ADDR")); },
         "<%= Request.ServerVariables(\"REMOTE_ADDR\") %>|\r\n"},
        {"|", [](TMainForm* f) { f->menuInsIf(nullptr); }, "if (warunek) {\r\n|\r\n}\r\n"},
        {"|",
         [](TMainForm* f) {
             f->menuInsFunc(itemCaptioned(f->JavaiJavaScript1, "Funkcja - function"));
         },
         "function Nazwa() {\r\n|\r\n}\r\n"},
        {"|",
         [](TMainForm* f) { f->menuInsTagHead(popupItem(f, "HeadingsMenu", w("Nagłówek H&2"))); },
         "<h2>|</h2>\r\n"},
        {"a|b", [](TMainForm* f) { act(f, "actInsSpace"); }, "a&nbsp;|b\r\n"},
    };
    for (const auto& c : cases) {
        TmwCustomEdit* e = doc(c.before);
        c.command(form_);
        EXPECT_EQ(marked(e), c.after) << c.before;
        e->SetModified(false);
        form_->menuCloseAll(nullptr);
    }
}

TEST_F(QuickTagsTest, PaletteButtonsInTheTagCaseAndAnXmlDocument) {
    TmwCustomEdit* e = doc("<?xml version=\"1.0\"?>\r\n|\r\n");
    TextSettings().AlwaysCloseEmptyTags = false;
    TextSettings().DetectXmlLanguage = true;
    TToolbarButton97* text = buttonWithHint(form_->tlbFormularze, "Pole tekstowe");
    ASSERT_NE(text, nullptr);
    text->Click();
    EXPECT_EQ(marked(e),
              "<?xml version=\"1.0\"?>\r\n<input type=\"text\" name=\"\" value=\"\" />|\r\n");
    // No XML declaration: no ending; upper case leaves the quoted value alone.
    e->SelectAll();
    e->SetSelText("");
    TextSettings().TagsUpperCaseOn = true;
    form_->menuInsTag2(buttonWithHint(form_->tlbFormularze, w("Przycisk \"Submit\"")));
    EXPECT_EQ(e->Text(), w("<INPUT TYPE=\"submit\" VALUE=\"Wyślij\">\r\n"));
    e->SelectAll();
    e->SetSelText("");
    form_->menuInsTag2(buttonWithHint(form_->tlbRamki, "Ramka docelowa"));
    EXPECT_EQ(marked(e), "<BASE TARGET=\"|\">\r\n");
}

TEST_F(QuickTagsTest, AlertAsksAndAnEmptyAnswerInsertsNothing) {
    TmwCustomEdit* e = doc("|");
    inputAnswer(mrOk, "Uwaga!");
    form_->meniInsAlert(nullptr);
    EXPECT_EQ(e->Text(), "alert(\"Uwaga!\");\r\n");
    ASSERT_EQ(script_.seen.size(), 1u);
    EXPECT_EQ(script_.seen[0].caption, w("Ostrzeżenie \"Alert\""));
    EXPECT_EQ(script_.seen[0].text, w("Podaj treść ostrzeżenia:"));
    inputAnswer(mrOk, "");
    form_->menuInsConfirm(nullptr);
    inputAnswer(mrCancel, "x");
    form_->menuInsConfirm(nullptr);
    EXPECT_EQ(e->Text(), "alert(\"Uwaga!\");\r\n");
    EXPECT_EQ(script_.seen[1].caption, "Pytanie \"Confirm\"");
}

TEST_F(QuickTagsTest, DateAndInsertedFile) {
    FormatSettings().ShortDateFormat = "dd.mm.yyyy";
    FormatSettings().DateSeparator = '.';
    TmwCustomEdit* e = doc("|");
    form_->menuInsDate(nullptr);
    EXPECT_EQ(e->Text(), QDate::currentDate().toString("dd.MM.yyyy").toStdString() + "\r\n");
    e->SelectAll();
    e->SetSelText("");
    const std::string inserted = file("part.txt", "one\ntwo");
    answer(TDialogKind::Open, mrOk, inserted);
    form_->menuInsert(nullptr);
    EXPECT_EQ(e->Text(), "one\r\ntwo\r\n\r\n");
    EXPECT_EQ(formForms->Form->Text(), "");
    answer(TDialogKind::Open, mrOk, (tmp_ / "missing.txt"));
    EXPECT_ANY_THROW(form_->menuInsert(nullptr));
    EXPECT_EQ(e->Text(), "one\r\ntwo\r\n\r\n");
}

TEST_F(QuickTagsTest, DroppedFilesFromTheFileList) {
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(tmp_ / "logo.jpg"), "JPG"));
    file("a.js", "");
    file("page.html", "");
    TmwCustomEdit* e = doc("[Go]");
    auto drop = [this, e](const std::string& name) {
        form_->Pliki->Items()->Clear();
        TListItem* item = form_->Pliki->Items()->Add();
        item->SetCaption(name);
        item->SubItems()->Add(tmp_ / name);
        item->SetSelected(true);
        e->OnDragDrop(e, form_->Pliki, 0, 0);
    };
    drop("page.html");
    EXPECT_EQ(marked(e), "<a href=\"page.html\">Go|</a>\r\n");
    e->SelectAll();
    e->SetSelText("");
    drop("a.js");
    EXPECT_EQ(marked(e), "<script src=\"a.js\">|</script>\r\n");
    EXPECT_EQ(e->CaretX(), int(std::string("<script src=\"a.js\"></script>").size()) + 1 - 9);
    e->SelectAll();
    e->SetSelText("");
    TextSettings().AlwaysCloseEmptyTags = false;
    drop("logo.jpg");
    EXPECT_EQ(e->Text(), "<img src=\"logo.jpg\" border=\"0\" width=\"120\" height=\"60\">\r\n");
    // A picture that cannot be read inserts nothing.
    e->SelectAll();
    e->SetSelText("");
    file("bad.gif", "not a picture");
    EXPECT_ANY_THROW(drop("bad.gif"));
    EXPECT_EQ(e->Text(), "");
    // A snippet is inserted as by a double click in its list.
    TListView* snippets = form_->lvSnippety;
    int clicks = 0;
    snippets->OnDblClick = [&clicks](TObject*) { ++clicks; };
    e->OnDragDrop(e, snippets, 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(e->Text(), "");
    // The split view takes drops too.
    TmwCustomEdit* split = form_->SplitEditorOf(page(0));
    ASSERT_NE(split, nullptr);
    EXPECT_TRUE(bool(split->OnDragDrop));
}

TEST_F(QuickTagsTest, EachRewriteIsOneUndoStep) {
    struct {
        const char* before;
        void (TMainForm::*command)(TObject*);
        const char* after;
    } cases[] = {
        {"[a\r\nb]", &TMainForm::menuLinie, "a<br>\r\nb<br>\r\n|\r\n"},
        {"[a]", &TMainForm::PopupAkapit, "<p>a\r\n|\r\n"},
        {"[a]", &TMainForm::PopupPrint, "       print \"a\\n\";\r\n|\r\n"},
        {"[x]", &TMainForm::PopupTable,
         "<table border=\"0\">\r\n<tr>\r\n      <td>x</td>\r\n</tr>\r\n\r\n</table>|\r\n"},
        {"<b>bold</b> text\r\n<i>x</i>", &TMainForm::PopupDelHTML, "bold text\r\nx|\r\n"},
        {"<A HREF=\"X.HTML\">Link</A>|", &TMainForm::TagsLowerCase,
         "<a href=\"X.HTML\">Link</a>|\r\n"},
        {"t [<b>x</b>] <i>", &TMainForm::TagsUpperCase, "t <B>x</B>| <i>\r\n"},
        {"|", &TMainForm::menuLinie, "|"},
    };
    for (const auto& c : cases) {
        TmwCustomEdit* e = doc(c.before);
        const std::string text = e->Text();
        (form_->*c.command)(nullptr);
        EXPECT_EQ(marked(e), c.after) << c.before;
        e->Undo();
        EXPECT_EQ(e->Text(), text) << c.before;
        e->SetModified(false);
        form_->menuCloseAll(nullptr);
    }
}

TEST_F(QuickTagsTest, SeparatorsAskTwiceAndCancelGivesTheDefault) {
    TmwCustomEdit* e = doc("[a\r\nb]");
    inputAnswer(mrOk, "[");
    inputAnswer(mrCancel, "ignored");
    form_->PopupSeperator(nullptr);
    EXPECT_EQ(e->Text(), "[a[\r\n[b[\r\n\r\n");
    EXPECT_EQ(script_.seen[1].caption, "Obramuj wybranym seperatorem...");
    EXPECT_EQ(script_.seen[1].text, w("Wpisz seperator końca wiersza:"));
}

TEST_F(QuickTagsTest, LogoIsCopiedBesideTheDocumentButNeverOverSomethingElse) {
    // Untitled: the maker's picture.
    form_->menuBlank(nullptr);
    form_->menuInsLogo(nullptr);
    TmwCustomEdit* untitled = form_->TextEditor();
    EXPECT_NE(untitled->Text().find(std::string(MakerAddress) + "generator.gif"),
              std::string::npos);
    EXPECT_EQ(untitled->CaretX(), int(untitled->LineText().size()) + 1 - 4);
    untitled->SetModified(false);
    form_->menuCloseAll(nullptr);

    const std::string shipped = TempFolder::read(KORVANE_SHARE_DIR "/Settings/generator.gif");
    ASSERT_EQ(shipped.substr(0, 6), "GIF89a");
    TempFolder::write(ProgramDir() + "Settings/generator.gif", shipped);
    TmwCustomEdit* e = doc("|");
    form_->menuInsLogo(nullptr);
    EXPECT_EQ(ReadFileBytes(tmp_ / "generator.gif"), shipped);
    EXPECT_NE(e->Text().find("<img src=\"generator.gif\" border=\"0\"></a>"), std::string::npos);
    form_->menuInsLogo(nullptr); // the same file: no question
    TempFolder::write(tmp_ / "generator.gif", "mine");
    answer(TDialogKind::Message, IDNO);
    form_->menuInsLogo(nullptr);
    EXPECT_EQ(ReadFileBytes(tmp_ / "generator.gif"), "mine");
    EXPECT_EQ(script_.seen.back().caption, "Uwaga");
    e->SetModified(false);
    form_->menuCloseAll(nullptr);

    // A document from an FTP server has no folder here: the maker's picture.
    const std::string working = file("ftp/remote.html", "");
    form_->Otworz(working, false, "ftp://host/www/remote.html", working);
    form_->ShowTabs();
    form_->menuInsLogo(nullptr);
    EXPECT_NE(form_->TextEditor()->Text().find(std::string(MakerAddress) + "generator.gif"),
              std::string::npos);
    EXPECT_FALSE(FileExists(tmp_ / "ftp/generator.gif"));
}

TEST_F(QuickTagsTest, MenusAndToolbarsFollowTheDocument) {
    EXPECT_FALSE(form_->Wstaw1->Enabled());
    EXPECT_FALSE(form_->PHP2->Enabled());
    TToolbarButton97* bold = buttonWithHint(form_->tlbTekst, "Pogrubienie tekstu");
    ASSERT_NE(bold, nullptr);
    EXPECT_FALSE(bold->Enabled());
    // Without a document every command ends silently.
    EXPECT_THROW(form_->menuInsTag(form_->FindComponent("actInsBold")), EAbort);
    EXPECT_THROW(form_->PopupDelHTML(nullptr), EAbort);
    doc("|");
    for (TMenuItem* m : {form_->Wstaw1, form_->HTML1, form_->JavaiJavaScript1, form_->PHP2})
        EXPECT_TRUE(m->Enabled()) << m->Name();
    EXPECT_TRUE(bold->Enabled());
    // Each tag toolbar sits in its own palette dock.
    EXPECT_EQ(form_->tlbStandardowe->DockedTo(), form_->FindComponent("U1"));
    EXPECT_EQ(form_->tlbInne->Tag(), 8);
    // Builders that are not there leave no item behind.
    if (!form_->FindComponent("actGTable")) {
        EXPECT_EQ(itemCaptioned(form_->Wstaw1, "Tabela"), nullptr);
    }
}

TEST_F(QuickTagsTest, TextHooksOfTheRealWindow) {
    TmwCustomEdit* e = doc("ab|c", "sub/doc.html");
    EXPECT_EQ(GetPrevChar(), 'b');
    e->SetSelStart(1);
    EXPECT_EQ(GetPrevChar(), ' ');
    EXPECT_EQ(MakeRelativeUrl(tmp_ / "img/p.gif"), "../img/p.gif");
    TextSettings().AlwaysCloseEmptyTags = false;
    TextSettings().DetectXmlLanguage = true;
    EXPECT_EQ(AddXMLSlash(), "");
    e->SetSelText("<?xml version=\"1.0\"?>");
    EXPECT_EQ(AddXMLSlash(), " /");
    answer(TDialogKind::Message, IDOK);
    EXPECT_EQ(HtmlColorToColor("#zz"), 0);
    ASSERT_FALSE(script_.seen.empty());
    EXPECT_EQ(script_.seen.back().caption, "Korvane PRO");
    EXPECT_NE(script_.seen.back().text.find("#zz"), std::string::npos);
}
