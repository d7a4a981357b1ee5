// Re-editing the tag at the caret on the real window: each tag's dialog comes
// through the dialog hook filled from the tag, is changed, and its builder
// rewrites the tag; other tags are only selected.
#include "platform/controls/RxCtrls.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"
#include "shell/forms/AppletUnit.h"
#include "shell/forms/ColorButton.h"
#include "shell/forms/FastStartUnit.h"
#include "shell/forms/FastTableUnit.h"
#include "shell/forms/FontUnit.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/HrefUnit.h"
#include "shell/forms/HRUnit.h"
#include "shell/forms/ImageUnit.h"
#include "shell/forms/ListUnit.h"
#include "shell/forms/PaletteUnit.h"
#include "shell/forms/ScriptUnit.h"
#include "shell/forms/StartupForms.h"
#include "shell/forms/TableUnit.h"
#include "shell/forms/TempsUnit.h"
#include "tests/shell_forms/BuildersTestSupport.h"

#include <QImage>

namespace {

class ReeditTest : public BuildersTest {
protected:
    // The text with "[" and "]" around the selection.
    static std::string selected(TmwCustomEdit* e) {
        std::string t = e->Text();
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
        t.insert(size_t(e->SelEnd() - 1), "]");
        t.insert(size_t(e->SelStart() - 1), "[");
        return t;
    }
};

int spinValue(TComponent* c) {
    return dynamic_cast<TRxSpinEdit*>(c)->AsInteger();
}

TEST_F(ReeditTest, EachTagOpensItsDialogAndIsRewritten) {
    struct Case {
        const char* doc; // "|" the caret, "[" "]" a selection
        std::function<void(TForm*)> change;
        const char* expected;
    };
    const Case cases[] = {
        // The rule's unit follows the value; noshade unticks the shadow.
        {"<p><hr wid|th=\"300\" noshade></p>",
         [](TForm* f) {
             auto* d = dynamic_cast<TformHR*>(f);
             EXPECT_EQ(spinValue(d->dlu), 300);
             EXPECT_TRUE(d->r2->Checked());
             EXPECT_FALSE(d->d3->Checked());
             d->gru->SetAsInteger(2);
         },
         "<p><hr size=\"2\" width=\"300\" noshade>|</p>"},
        {"<hr width=\"50%\" align=\"justify\" |color=\"#FF0000\">",
         [](TForm* f) {
             auto* d = dynamic_cast<TformHR*>(f);
             EXPECT_TRUE(d->r1->Checked());
             EXPECT_EQ(d->kolor->ColorText(), "#FF0000");
             EXPECT_EQ(d->wyrownanie->Text(), "");
         },
         "<hr width=\"50%\" color=\"#FF0000\" align=\"justify\">|"},
        // An anchor stays an anchor; the text field is off.
        {"<a na|me=\"top\">Top</a>",
         [](TForm* f) {
             auto* d = dynamic_cast<TformHref*>(f);
             EXPECT_EQ(d->url->Text(), "");
             EXPECT_FALSE(d->Opis->Enabled());
         },
         "<a name=\"top\">|Top</a>"},
        {"<a href=\"a.html\" |target=\"_blank\" onclick='go(\"x\")' nofollow>x</a>",
         [](TForm* f) { dynamic_cast<TformHref*>(f)->title->SetText("T"); },
         "<a href=\"a.html\" target=\"_blank\" title=\"T\" onclick='go(\"x\")' nofollow>|x</a>"},
        // A remote picture asks nothing; the percentage and the kept handler stay.
        {"<img src=\"http://h/a.gif\" width=\"50%\" |onclick=\"x()\" align=\"center\">",
         [](TForm* f) {
             auto* d = dynamic_cast<TformIMG*>(f);
             EXPECT_FALSE(d->Href->Enabled());
             EXPECT_EQ(spinValue(d->szerokosc), 50);
             d->opis->SetText("A");
         },
         "<img src=\"http://h/a.gif\" alt=\"A\" border=\"0\" width=\"50%\" onclick=\"x()\" "
         "align=\"center\">|"},
        {"<img |src=\"//cdn/a.gif\" border=\"thin\" width=auto>",
         [](TForm*) {}, "<img src=\"//cdn/a.gif\" border=\"thin\" width=auto>|"},
        // The code after a script tag stays; no line break is added.
        {"<script language=\"JavaScript\" src=\"a.js\"| charset=utf-8>\r\nx();\r\n</script>",
         [](TForm* f) {
             auto* d = dynamic_cast<TformScript*>(f);
             EXPECT_EQ(d->ComboBox1->Text(), "JavaScript");
             EXPECT_FALSE(d->CheckBox2->Enabled());
             EXPECT_FALSE(d->Src->Enabled());
             d->Edit971->SetText("b.js");
             d->CheckBox1->SetChecked(true);
         },
         "<script language=\"JavaScript\" src=\"b.js\" defer charset=utf-8>|\r\nx();\r\n</script>"},
        {"<applet code=\"A.class\" width=100 height=\"50px\"|>\r\n</applet>",
         [](TForm* f) { EXPECT_EQ(spinValue(dynamic_cast<TformApplet*>(f)->szer), 100); },
         "<applet code=\"A.class\" width=\"100\" height=\"50px\">|\r\n</applet>"},
        {"<tr align=\"CENTER\" valign=\"justify\" bgcolor=red|>",
         [](TForm* f) {
             auto* d = dynamic_cast<TformTable*>(f);
             EXPECT_EQ(d->poziom->Text(), "center");
             EXPECT_EQ(d->ktla1->ColorText(), "red");
             d->id->SetText("r");
         },
         "<tr align=\"center\" bgcolor=\"red\" id=\"r\" valign=\"justify\">|"},
        {"<td width=\"50%\" |nowrap>x</td>",
         [](TForm* f) {
             auto* d = dynamic_cast<TformTable*>(f);
             EXPECT_TRUE(d->RadioButton1->Checked());
             EXPECT_FALSE(d->RadioButton1->Enabled());
             EXPECT_FALSE(d->RadioButton2->Enabled());
             d->szer->SetAsInteger(60);
         },
         "<td width=\"60%\" nowrap>|x</td>"},
        {"<th colspan=2|>",
         [](TForm* f) {
             auto* d = dynamic_cast<TformTable*>(f);
             EXPECT_TRUE(d->RadioButton2->Checked());
             d->colspan->SetAsInteger(3);
         },
         "<th colspan=\"3\">|"},
        // One border, as written; the dialog prepared as the table command's.
        {"<table border cellspacing=\"0\" |summary=\"s\">",
         [](TForm* f) {
             auto* d = dynamic_cast<TformTable*>(f);
             EXPECT_EQ(d->Caption(), "Tabela");
             EXPECT_TRUE(d->Panel1->Visible());
             EXPECT_EQ(spinValue(d->ods), 0);
         },
         "<table cellspacing=\"0\" border summary=\"s\">|"},
        // A selection over two tags: only the first one's dialog and text.
        {"<hr si[ze=2><img src=\"a.gif\"]>",
         [](TForm* f) { EXPECT_NE(dynamic_cast<TformHR*>(f), nullptr); },
         "<hr size=\"2\">|<img src=\"a.gif\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        TmwCustomEdit* e = doc(c.doc);
        form<TForm>([&](TForm* f) { c.change(f); });
        form_->menuReedit(nullptr);
        EXPECT_EQ(shown(e), c.expected);
        EXPECT_EQ(form_->KeptAttributes, "");
        EXPECT_TRUE(form_->KeptPercent.empty());
        e->SetModified(false);
        form_->menuCloseAll(nullptr);
    }
    EXPECT_EQ(formHR, nullptr);
    EXPECT_EQ(formTable, nullptr);
}

TEST_F(ReeditTest, OtherTagsAreSelectedAndCancelChangesNothing) {
    TmwCustomEdit* e = doc("<p><div cl|ass=\"x\">a</div>");
    form_->menuReedit(nullptr);
    EXPECT_EQ(selected(e), "<p>[<div class=\"x\">]a</div>");
    EXPECT_TRUE(script_.seen.empty());

    e = doc("<td>x</t|d>", "b.html");
    form_->menuReedit(nullptr);
    EXPECT_EQ(shown(e), "<td>x</t|d>");

    e = doc("<td al|ign=left>", "c.html");
    form<TformTable>([](TformTable* d) { d->szer->SetAsInteger(5); }, mrCancel);
    form_->menuReedit(nullptr);
    EXPECT_EQ(selected(e), "[<td align=left>]");
    EXPECT_EQ(formTable, nullptr);
    EXPECT_EQ(form_->KeptAttributes, "");

    // Bound to the action, the pop-up item runs it.
    EXPECT_EQ(form_->ReeditTags->Caption(), w("Edytuj bieżący znacznik"));
    EXPECT_EQ(form_->ReeditTags->Action(), form_->actReedit);
    e->SetSelStart(3);
    e->SetSelEnd(3);
    form<TformTable>([](TformTable*) {});
    form_->ReeditTags->Click();
    EXPECT_EQ(shown(e), "<td align=\"left\">|");
}

TEST_F(ReeditTest, PictureSizeFromTheFileOnlyWhenTheTagHasNone) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const std::string png = tmp_ / "p.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(png)));
    TmwCustomEdit* e = doc("<img |src=\"p.png\">");
    form<TformIMG>([](TformIMG* d) { EXPECT_EQ(d->Image2->Picture()->Width(), 30); });
    form_->menuReedit(nullptr);
    EXPECT_EQ(shown(e), "<img src=\"p.png\" border=\"0\" height=\"20\" width=\"30\">|");

    e = doc("<img height=\"5\" |src=\"p.png\">", "b.html");
    form<TformIMG>([](TformIMG*) {});
    form_->menuReedit(nullptr);
    EXPECT_EQ(shown(e), "<img src=\"p.png\" border=\"0\" height=\"5\">|");

    // A missing picture says so and goes on.
    e = doc("<img src=\"nie.gif\" al|t=\"x\">", "c.html");
    answer(TDialogKind::Message, mrOk);
    form<TformIMG>([](TformIMG*) {});
    form_->menuReedit(nullptr);
    ASSERT_EQ(script_.seen.size(), 4u);
    EXPECT_EQ(script_.seen[2].text, w("Nie można odnaleźć obrazka!"));
    EXPECT_EQ(script_.seen[2].caption, w("Błąd"));
    EXPECT_EQ(shown(e), "<img src=\"nie.gif\" alt=\"x\" border=\"0\">|");
}

} // namespace

namespace {

TEST_F(ReeditTest, PaletteColourReplacesTheSelectionAndCancelInsertsNothing) {
    PalleteDialog = new TPalleteDialog(Application);
    TmwCustomEdit* e = doc("<p style=\"color: [old]\">");
    form<TPalleteDialog>([](TPalleteDialog* d) { d->SetSwatch(0x800000, "navy"); });
    form_->actColorPalette->Execute();
    EXPECT_EQ(shown(e), "<p style=\"color: navy|\">");
    const int end = e->SelStart();
    e->SetSelStart(end - 4);
    e->SetSelEnd(end);
    form<TPalleteDialog>([](TPalleteDialog* d) { d->SetSwatch(0x0000FF, "red"); }, mrCancel);
    EXPECT_THROW(form_->menuPallet(nullptr), EAbort);
    EXPECT_EQ(selected(e), "<p style=\"color: [navy]\">");
    delete PalleteDialog;
    PalleteDialog = nullptr;
}

} // namespace

namespace {

TEST_F(ReeditTest, BodySectionWithAndWithoutABodyTag) {
    TmwCustomEdit* e = doc("<html><head></head>\r\n<body bgcolor=\"#FFFFFF\" onload=\"init()\" "
                           "topmargin=\"auto\">\r\nx|</body>");
    const std::string before = shown(e);
    form<TformFastStart>([](TformFastStart* d) {
        EXPECT_EQ(d->Caption(), "Sekcja <BODY>");
        EXPECT_EQ(d->Tag(), 1);
        EXPECT_EQ(d->tlo->ColorText(), "#FFFFFF");
        EXPECT_FALSE(d->CheckBox10->Checked());
        EXPECT_EQ(d->KeptAttributes, " onload=\"init()\" topmargin=\"auto\"");
        d->tlo->SetChoice(0x0000FF, "red");
        d->OK(nullptr);
    });
    form_->menuBODY(nullptr);
    // Only the body tag changed (opening put a generator meta in the head).
    const std::string oldTag = "<body bgcolor=\"#FFFFFF\"", newTag = "<body bgcolor=\"red\"";
    std::string expected = before;
    expected.erase(expected.find('|'), 1);
    expected.replace(expected.find(oldTag), oldTag.size(), newTag);
    expected.insert(expected.find("\r\nx</body>"), "|");
    EXPECT_EQ(shown(e), expected);
    EXPECT_EQ(formFastStart, nullptr);

    // The re-edit of a body tag is the body command.
    e = doc("<p>a</p>|", "b.html");
    const int caret = e->SelStart();
    form<TformFastStart>([](TformFastStart* d) { EXPECT_EQ(d->Tag(), 0); }, mrCancel);
    form_->menuBODY(nullptr);
    EXPECT_EQ(e->SelStart(), caret);
    EXPECT_EQ(e->SelEnd(), caret);

    // A missing background picture says so; reading goes on.
    e = doc("<body backgr|ound=\"nie.gif\" text=red>", "c.html");
    answer(TDialogKind::Message, mrOk);
    form<TformFastStart>([](TformFastStart* d) {
        EXPECT_EQ(d->podklad->Text(), "nie.gif");
        EXPECT_EQ(d->text->ColorText(), "red");
    }, mrCancel);
    form_->menuReedit(nullptr);
    EXPECT_EQ(script_.seen.back().caption, "Sekcja <BODY>");
    EXPECT_EQ(script_.seen[script_.seen.size() - 2].text, w("Nie można odnaleźć obrazka!"));
    // A remote one asks nothing.
    e = doc("<body background=\"http://h/t.gif\">", "d.html");
    form<TformFastStart>([](TformFastStart*) {}, mrCancel);
    form_->menuBODY(nullptr);
}

TEST_F(ReeditTest, LaunchersPrepareTheirWizards) {
    TmwCustomEdit* e = doc("[a\r\nb]");
    form<TformList>([](TformList* d) { EXPECT_EQ(d->Memo1->Lines()->Text(), "a\r\nb\r\n"); },
                    mrCancel);
    form_->actGList->Execute();
    EXPECT_EQ(formList, nullptr);
    EXPECT_EQ(form_->Liste1->Caption(), w("Listę"));
    EXPECT_EQ(form_->WlasciwosciStrony1->Caption(), w("Właściwości strony"));

    form_->DefaultTemplatePath = "/x/Szablon.html";
    form<TformTemps>([](TformTemps* d) { EXPECT_EQ(d->Temp->Text(), "/x/Szablon.html"); },
                     mrCancel);
    form_->menuTempsShow(nullptr);

    formForms->Form->SetText("old");
    formForms->Elem->Items()->Add();
    form<TformForms>([](TformForms* d) {
        EXPECT_EQ(d->Elem->Items()->Count(), 0);
        EXPECT_TRUE(d->Controls().empty());
        EXPECT_EQ(d->Form->Text(), "");
    }, mrCancel);
    form_->menuForm(nullptr);
    EXPECT_NE(formForms, nullptr);
    (void)e;
}

} // namespace

namespace {

// The meta section on real documents: the wizard ticks its boxes from the run
// of metas it replaces, keeps what it does not write, and only its OK changes
// the document.
TEST_F(ReeditTest, MetaSectionReplacesItsRunOnlyOnOK) {
    const std::string gen = ProductVersionText();
    struct Case {
        const char* name;
        const char* text;
        std::function<void(TformFastStart*)> fill; // presses OK itself, or leaves for Cancel
        const char* expected; // "|" the caret; "{gen}" the program's generator text
        bool modified;
    };
    const auto ok = [](TformFastStart* d) { d->OK(nullptr); };
    const Case cases[] = {
        {"three metas: ticked from the run, the date and the unknown meta kept",
         "<html>\r\n<head>\r\n<meta name=\"author\" content=\"Jan\">\r\n"
         "<meta name=\"robots\" content=\"all\">\r\n"
         "<meta http-equiv=\"Creation-date\" "
         "content=\"2001-02-03\">\r\n<title>t</title>\r\n</head>\r\n"
         "<body>x</body>\r\n</html>",
         [](TformFastStart* d) {
             EXPECT_EQ(d->Caption(), "Sekcja <META>");
             EXPECT_EQ(d->PageControl1->ActivePageIndex(), 1);
             EXPECT_TRUE(d->CheckBox1->Checked());
             EXPECT_TRUE(d->autor->Enabled());
             EXPECT_EQ(d->autor->Text(), "Jan");
             EXPECT_TRUE(d->CheckBox6->Checked());
             EXPECT_FALSE(d->CheckBox3->Checked());
             d->CheckBox3->SetChecked(true);
             d->opis->SetText("o");
             d->OK(nullptr);
         },
         "<html>\r\n<head>\r\n<meta http-equiv=\"Creation-date\" content=\"2001-02-03\">\r\n"
         "<meta name=\"generator\" content=\"{gen}\">\r\n<meta name=\"author\" content=\"Jan\">\r\n"
         "<meta name=\"description\" content=\"o\">\r\n<meta name=\"robots\" content=\"all\">|\r\n"
         "<title>t</title>\r\n</head>\r\n<body>x</body>\r\n</html>",
         true},
        // Unticked, the generator is written back as it was: the same text,
        // so nothing changes and no empty line grows.
        {"a generator alone ticks nothing and stays",
         "<html><head>\r\n<meta name=\"generator\" content=\"Edytor "
         "1.0\">\r\n<title>t</title></html>",
         [](TformFastStart* d) {
             EXPECT_FALSE(d->CheckBox1->Checked());
             d->OK(nullptr);
         },
         "|<html><head>\r\n<meta name=\"generator\" content=\"Edytor "
         "1.0\">\r\n<title>t</title></html>",
         false},
        {"the same metas again add no head section either",
         "<meta name=\"keywords\" content=\"k\">\r\n<p>x</p>",
         [](TformFastStart* d) {
             EXPECT_TRUE(d->CheckBox4->Checked());
             d->OK(nullptr);
         },
         "|<meta name=\"keywords\" content=\"k\">\r\n<p>x</p>", false},
        {"no metas: an empty line after the head tag", "<html><head><title>t</title></head></html>",
         [](TformFastStart* d) {
             d->CheckBox8->SetChecked(true);
             d->OK(nullptr);
         },
         "<html><head>\r\n<meta name=\"pragma\" "
         "content=\"no-cache\">\r\n|<title>t</title></head></html>",
         true},
        {"no head: the html and head sections come with OK", "<p>x</p>",
         [](TformFastStart* d) {
             d->CheckBox5->SetChecked(true);
             d->sek->SetAsInteger(5);
             d->przelacz->SetText("n.html");
             d->OK(nullptr);
         },
         "<html>\r\n<head>\r\n<meta http-equiv=\"refresh\" content=\"5; "
         "URL=n.html\">\r\n|\r\n</head>\r\n"
         "\r\n<p>x</p>\r\n</html>",
         true},
        {"Cancel changes nothing, though the head is missing", "<p>x</p>",
         [](TformFastStart* d) { d->CheckBox8->SetChecked(true); }, "|<p>x</p>", false},
        {"OK with nothing to write changes nothing", "<html><head><title>t</title></head></html>",
         ok, "|<html><head><title>t</title></head></html>", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TmwCustomEdit* e = doc("", "meta" + std::to_string(n++) + ".html");
        e->SetText(c.text);
        e->SetSelStart(1);
        e->SetSelEnd(1);
        e->SetModified(false);
        form<TformFastStart>(c.fill, c.modified ? mrOk : mrCancel);
        form_->actGMeta->Execute();
        std::string expected = c.expected;
        if (const size_t at = expected.find("{gen}"); at != std::string::npos)
            expected.replace(at, 5, gen);
        EXPECT_EQ(shown(e), expected);
        EXPECT_EQ(e->Modified(), c.modified);
        EXPECT_EQ(formFastStart, nullptr);
        if (c.modified) {
            // The head section and the metas are one step to undo.
            e->Undo();
            EXPECT_EQ(e->Text(), std::string(c.text) + "\r\n");
        }
    }
    EXPECT_EQ(form_->actGMeta->Caption(), "Sekcja <&META>");
    EXPECT_EQ(form_->actGMeta->HelpContext(), 1);
    // The insert menu holds it beside the body section.
    int placed = 0;
    for (int i = 0; i < form_->Wstaw1->Count(); ++i)
        placed += form_->Wstaw1->Items(i)->Action() == form_->actGMeta;
    EXPECT_EQ(placed, 1);
}

} // namespace

namespace {

// Each launcher run through to what it writes: its dialog answered with OK
// through the dialog hook, the exact text of the document that results.
TEST_F(ReeditTest, LaunchersRunThroughToTheirMarkup) {
    const std::string templates = TformTemps::Folder();
    TempFolder::write(osPath(templates + "wzor.html"), "<p>wzor</p>\r\n");
    struct Case {
        const char* name;
        void (TMainForm::*command)(TObject*);
        const char* document; // "" none: the launcher opens one; "[" "]" the selection
        std::function<void(TForm*)> fill;
        const char* expected; // the active document, "|" the caret
        bool untitled;        // a new untitled, unmodified page
    };
    const Case cases[] = {
        {"new document", &TMainForm::menuStart, nullptr,
         [](TForm* f) {
             auto* d = dynamic_cast<TformFastStart*>(f);
             EXPECT_EQ(d->Caption(), "Szybki start");
             d->title->SetText("T");
             d->OKButton->Click();
         },
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
         "<title>T</title>\r\n</head>\r\n<body>\r\n\r\n\r\n\r\n\r\n</body>\r\n</html>|",
         false},
        {"form", &TMainForm::menuForm, "<p>|</p>",
         [](TForm* f) {
             auto* d = dynamic_cast<TformForms*>(f);
             d->Kinds[0]->Click();
             d->Nazwa2->SetText("q");
             d->Dodaj(nullptr);
             d->method->SetText("post");
             d->OKButton->Click();
         },
         "<p><form method=\"post\">\r\n<input type=\"text\" name=\"q\">\r\n\r\n</form>|</p>",
         false},
        {"quick table", &TMainForm::menuFastTable, "[old]",
         [](TForm* f) {
             auto* d = dynamic_cast<TformFastTable*>(f);
             d->SelectTo(1, 0);
             d->obr->SetValue(1);
             d->OKButton->Click();
         },
         "<table border=\"1\">\r\n<tr>\r\n     <td></td>\r\n     <td></td>\r\n</tr>\r\n</table>|",
         false},
        {"font", &TMainForm::menuFont, "a [word] b",
         [](TForm* f) {
             auto* d = dynamic_cast<TformFont*>(f);
             d->ListBox1->Items()->Add("Arial");
             d->ListBox1->SetItemIndex(d->ListBox1->Items()->Count() - 1);
             d->rozmiar->SetValue(2);
             d->OKButton->Click();
         },
         "a <span style=\"font-family: Arial; font-size: 2pt;\">|word</span> b", false},
        {"list", &TMainForm::menuList, "[a\r\nb]",
         [](TForm* f) {
             auto* d = dynamic_cast<TformList*>(f);
             d->RadioButton2->SetChecked(true);
             d->OKButton->Click();
         },
         "<ul>\r\n        <li>a\r\n        <li>b\r\n</ul>|", false},
        {"templates", &TMainForm::menuTempsShow, nullptr,
         [](TForm* f) {
             auto* d = dynamic_cast<TformTemps*>(f);
             d->Temps->SetSelected(d->Temps->FindCaption(0, "wzor.html", false, true, false));
             d->WstawButton->Click();
         },
         "|<p>wzor</p>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.document) doc(c.document, std::string(c.name) + ".html");
        const int before = pages();
        form<TForm>(c.fill);
        (form_->*c.command)(nullptr);
        EXPECT_EQ(shown(form_->TextEditor()), w(c.expected));
        if (!c.document) {
            EXPECT_EQ(pages(), before + 1);
            EXPECT_EQ(form_->Edytor->ActivePage()->Caption(), w("Bez tytułu"));
            EXPECT_EQ(form_->TextEditor()->Modified(), !c.untitled);
        }
    }
    EXPECT_EQ(formFastStart, nullptr);
    EXPECT_EQ(formFastTable, nullptr);
    EXPECT_EQ(formFont, nullptr);
    EXPECT_EQ(formList, nullptr);
    EXPECT_EQ(formTemps, nullptr);
}

} // namespace
