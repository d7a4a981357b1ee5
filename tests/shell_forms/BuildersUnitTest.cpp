// The tag builders' commands on the real window: their dialogs through the
// dialog hook, the histories, the senders that choose a form, the caret, and
// the dialog freed however the command ends.
#include "platform/controls/RxCtrls.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"
#include "shell/forms/AppletUnit.h"
#include "shell/forms/FramesUnit.h"
#include "shell/forms/HrefUnit.h"
#include "shell/forms/HRUnit.h"
#include "shell/forms/ImageUnit.h"
#include "shell/forms/ScriptUnit.h"
#include "shell/forms/StartupForms.h"
#include "shell/forms/StylesUnit.h"
#include "shell/forms/TableUnit.h"
#include "shell/Uruchamiacz.h"
#include "tests/shell_forms/BuildersTestSupport.h"
#include "tests/shell_forms/ShellFormsTestSupport.h"

#include <QImage>

namespace {

TEST_F(BuildersTest, EveryCommandIsSilentWithoutADocument) {
    for (auto cmd : {&TMainForm::menuImG, &TMainForm::menuHref, &TMainForm::menuHrLine,
                     &TMainForm::actFlashExecute, &TMainForm::menuTR, &TMainForm::menuTD,
                     &TMainForm::menuApplet, &TMainForm::menuParams, &TMainForm::menuSkrypt,
                     &TMainForm::menuSSheet, &TMainForm::menuStyle, &TMainForm::menuFRAMESET,
                     &TMainForm::menuFRAME, &TMainForm::menuAnimButton})
        EXPECT_NO_THROW((form_->*cmd)(nullptr));
    EXPECT_TRUE(script_.seen.empty());
    form_->ZmianyInterfejsu();
    for (TAction* a : {form_->actGImg, form_->actGTable, form_->actGAnimButton}) {
        EXPECT_FALSE(a->Enabled()) << a->Name();
        EXPECT_EQ(a->HelpContext(), 1);
        EXPECT_EQ(a->ActionList(), form_->ActionList1);
    }
}

TEST_F(BuildersTest, ImageCancelLeavesAllAndOkAddsTheAddress) {
    TmwCustomEdit* e = doc("a[sel]b");
    EXPECT_TRUE(form_->actGImg->Enabled());
    form_->HistoriaIMG->Add("old.gif");
    form<TformIMG>(
        [&](TformIMG* d) {
            EXPECT_EQ(d->Caption(), "Obrazek");
            EXPECT_EQ(d->ActiveControl(), d->url); // typing goes to the address
            EXPECT_EQ(d->url->Items()->Text(), "old.gif\r\n");
            EXPECT_EQ(d->url->Text(), "http://");
            d->url->SetText("new.gif");
        },
        mrCancel);
    form_->menuImG(form_->actGImg);
    EXPECT_EQ(e->Text(), "aselb\r\n");
    EXPECT_EQ(e->SelText(), "sel");
    EXPECT_EQ(form_->HistoriaIMG->Recent()->Count(), 1);
    EXPECT_EQ(formIMG, nullptr);

    form<TformIMG>([&](TformIMG* d) {
        d->url->SetText("new.gif");
        d->szerokosc->SetAsInteger(40);
        d->wysokosc->SetAsInteger(20);
        d->Href->SetText("big.html");
    });
    form_->menuImG(form_->actGImg);
    EXPECT_EQ(shown(e), "a<a href=\"big.html\"><img src=\"new.gif\" border=\"0\" height=\"20\" "
                        "width=\"40\"></a>|b");
    EXPECT_EQ(form_->HistoriaIMG->Recent()->Strings(0), "new.gif");
    EXPECT_EQ(form_->HistoriaHREF->Recent()->Count(), 0);
    EXPECT_EQ(formIMG, nullptr);
}

TEST_F(BuildersTest, LinkAroundTheSelectionWithTheDocumentsAnchors) {
    TmwCustomEdit* e = doc("<a name=\"top\"></a>[Home]<a name=\"end\"></a><A NAME=top>");
    settings(true, false);
    form<TformHref>([&](TformHref* d) {
        EXPECT_EQ(d->Opis->Text(), "Home");
        EXPECT_EQ(d->kotwica->Items()->Text(), "\r\ntop\r\nend\r\n");
        d->url->SetText("index.html");
        d->kotwica->SetText("end");
        d->id->SetText("x");
    });
    form_->menuHref(nullptr);
    EXPECT_EQ(shown(e), "<a name=\"top\"></a><A HREF=\"index.html#end\" id=\"x\">Home|</A>"
                        "<a name=\"end\"></a><A NAME=top>");
    EXPECT_EQ(form_->HistoriaHREF->Recent()->Strings(0), "index.html");

    // Cancel: nothing, the history as it was.
    form<TformHref>([&](TformHref* d) { d->url->SetText("other.html"); }, mrCancel);
    form_->menuHref(nullptr);
    EXPECT_EQ(form_->HistoriaHREF->Recent()->Count(), 1);
    EXPECT_EQ(formHref, nullptr);
}

TEST_F(BuildersTest, EachSenderGivesItsForm) {
    TmwCustomEdit* e = doc("|");
    EXPECT_EQ(form_->Tabela2->Parent(), form_->Wstaw1);
    struct Case {
        TObject* sender;
        const char* caption;
        bool tablePanel;
        const char* markup;
    };
    const Case cases[] = {
        {form_->actGTD, "Komórka tabeli", false, "<td></td>"},
        {form_->actGTable, "Tabela", true, "<table border=\"0\"></table>"},
        {form_->Tabela2, "Tabela", true, "<table border=\"0\"></table>"},
    };
    for (const Case& c : cases) {
        e->SelectAll();
        e->SetSelText("");
        form<TformTable>([&](TformTable* d) {
            EXPECT_EQ(d->Caption(), w(c.caption));
            EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet2);
            EXPECT_FALSE(d->TabSheet2->TabVisible());
            EXPECT_EQ(d->Panel1->Visible(), c.tablePanel);
            EXPECT_EQ(d->Panel2->Visible(), !c.tablePanel);
            EXPECT_EQ(d->Panel4->Visible(), !c.tablePanel);
            EXPECT_EQ(d->ods->AsInteger(), 2);
            EXPECT_EQ(d->marg->AsInteger(), 1);
        });
        if (c.sender == form_->Tabela2)
            form_->Tabela2->Click();
        else
            form_->menuTD(c.sender);
        EXPECT_EQ(shown(e), std::string(c.markup) + "|") << c.caption;
    }
    e->SelectAll();
    e->SetSelText("");
    form<TformTable>([&](TformTable* d) {
        EXPECT_EQ(d->Caption(), "Wiersz tabeli");
        EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet1);
        d->poziom->SetItemIndex(3);
    });
    form_->menuTR(form_->actGTR);
    EXPECT_EQ(shown(e), "<tr align=\"center\"></tr>|");

    // Re-editing: the prepared dialog, only the opening tag, the kept attributes.
    e->SelectAll();
    e->SetSelText("");
    form_->KeptAttributes = " summary=\"x\"";
    formTable = new TformTable(Application);
    formTable->obr->SetAsInteger(1);
    form<TformTable>([&](TformTable* d) { EXPECT_EQ(d, formTable); });
    form_->menuTD(form_);
    EXPECT_EQ(shown(e), "<table border=\"1\" summary=\"x\">|");
    EXPECT_EQ(formTable, nullptr);
    form_->KeptAttributes.clear();
}

TEST_F(BuildersTest, ReeditedImageKeepsItsAttributesAndAnErrorFreesTheDialog) {
    TmwCustomEdit* e = doc("[<img src=\"x.gif\" onclick=\"go()\">]");
    form_->KeptAttributes = " onclick=\"go()\"";
    formIMG = new TformIMG(Application);
    formIMG->url->SetText("x.gif");
    form<TformIMG>([](TformIMG*) {});
    form_->menuImG(form_->ReeditTags);
    EXPECT_EQ(shown(e), "<img src=\"x.gif\" border=\"0\" onclick=\"go()\">|");
    EXPECT_EQ(formIMG, nullptr);
    EXPECT_EQ(form_->HistoriaIMG->Recent()->Strings(0), "x.gif");
    form_->KeptAttributes.clear();

    // The document closes while the dialog is up: OK ends in an error.
    form<TformIMG>([&](TformIMG*) {
        e->SetModified(false);
        form_->menuCloseAll(nullptr);
    });
    EXPECT_THROW(form_->menuImG(nullptr), EAbort);
    EXPECT_EQ(formIMG, nullptr);
    EXPECT_EQ(form_->HistoriaIMG->Recent()->Count(), 1);
}

TEST_F(BuildersTest, RuleAndFlashPagesAndTheXmlEnding) {
    settings(false, true);
    TmwCustomEdit* e = doc("|");
    form<TformHR>([](TformHR* d) {
        EXPECT_EQ(d->Caption(), "Pozioma linia HR");
        EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet1);
        d->dlu->SetAsInteger(50);
        d->d3->SetChecked(false);
    });
    form_->menuHrLine(form_->actGHr);
    EXPECT_EQ(shown(e), "<hr width=\"50%\" noshade>|");

    TmwCustomEdit* x = doc("<?xml version=\"1.0\"?>\r\n|x", "page.xhtml");
    form<TformHR>([](TformHR*) {});
    form_->menuHrLine(form_->actGHr);
    EXPECT_EQ(shown(x), "<?xml version=\"1.0\"?>\r\n<hr />|x");

    form<TformHR>([](TformHR* d) {
        EXPECT_EQ(d->Caption(), "Obiekt Flasha");
        EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet2);
        EXPECT_EQ(d->szerokosc->AsInteger(), 100);
        d->url->SetText("m.swf");
        d->quality->SetItemIndex(4);
    });
    x->SelectAll();
    x->SetSelText("<?xml?>");
    form_->actFlashExecute(form_->actFlash);
    EXPECT_NE(x->Text().find("<param name=\"quality\" value=\"High\" />\r\n<embed src=\"m.swf\""),
              std::string::npos)
        << x->Text();
}

TEST_F(BuildersTest, FlashMovieChoiceTakesItsSize) {
    doc("|", "site/index.html");
    // 550 x 400 pixels: Nbits 15, Xmax 11000 and Ymax 8000 twips.
    std::string bits = "01111";
    for (int v : {0, 11000, 0, 8000})
        for (int k = 14; k >= 0; --k) bits += char('0' + ((v >> k) & 1));
    std::string movie = std::string("FWS\x05", 4) + std::string(4, '\0');
    for (size_t i = 0; i < bits.size(); i += 8) {
        std::string byte = bits.substr(i, 8);
        byte.resize(8, '0');
        movie += char(std::stoi(byte, nullptr, 2));
    }
    const std::string swf = file("site/movies/m.swf", movie);
    const std::string filter = form_->OpenDialog->Filter();
    auto* d = new TformHR(Application);
    answer(TDialogKind::Open, 0);
    installFormHook();
    d->SpeedButton2->Click();
    EXPECT_EQ(seenFilter_, "Pliki SWF|*.swf;");
    EXPECT_EQ(d->url->Text(), "");
    EXPECT_EQ(d->szerokosc->AsInteger(), 100);
    EXPECT_EQ(form_->OpenDialog->Filter(), filter);
    answer(TDialogKind::Open, 1, swf);
    installFormHook();
    d->SpeedButton2->Click();
    EXPECT_EQ(d->url->Text(), "movies/m.swf");
    EXPECT_EQ(d->szerokosc->AsInteger(), 550);
    EXPECT_EQ(d->wysokosc->AsInteger(), 400);
    EXPECT_EQ(form_->OpenDialog->Filter(), filter);
    delete d;
}

TEST_F(BuildersTest, ChoosersPutPathsRelativeToTheDocument) {
    doc("|", "site/index.html");
    const std::string picture = tmp_ / "site/img/p.png";
    std::filesystem::create_directories(tmp_ / "site/img");
    QImage(640, 480, QImage::Format_RGB32).save(QString::fromStdString(picture));
    auto* img = new TformIMG(Application);
    auto* href = new TformHref(Application);
    auto* script = new TformScript(Application);
    auto* applet = new TformApplet(Application);
    auto* table = new TformTable(Application);
    auto* frames = new TformFrames(Application);
    const struct {
        TForm* form;
        const char* button;
        std::function<std::string()> field;
    } cases[] = {
        {img, "UrlButton", [&] { return img->url->Text(); }},
        {img, "HrefButton", [&] { return img->Href->Text(); }},
        {href, "UrlButton", [&] { return href->url->Text(); }},
        {script, "SpeedButton3", [&] { return script->Edit971->Text(); }},
        {applet, "SpeedButton3", [&] { return applet->code->Text(); }},
        {table, "UrlButton", [&] { return table->url->Text(); }},
        {frames, "UrlButton", [&] { return frames->url->Text(); }},
        {frames, "NormalButton", [&] { return frames->imgsrc->Text(); }},
        {frames, "HighLightButton", [&] { return frames->highimgsrc->Text(); }},
        {frames, "HrefButton", [&] { return frames->href->Text(); }},
    };
    for (const auto& c : cases) {
        auto* button = dynamic_cast<TControl*>(c.form->FindComponent(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        const std::string before = c.field();
        answer(TDialogKind::Open, 0);
        installFormHook();
        button->Click();
        EXPECT_EQ(c.field(), before) << c.form->Name() << " " << c.button;
        answer(TDialogKind::Open, 1, picture);
        installFormHook();
        button->Click();
        EXPECT_EQ(c.field(), "img/p.png") << c.form->Name() << " " << c.button;
    }
    EXPECT_EQ(img->szerokosc->AsInteger(), 640);
    EXPECT_EQ(img->wysokosc->AsInteger(), 480);
    EXPECT_EQ(img->PictureFile, picture);
    EXPECT_EQ(frames->NormalPicture, picture);
    EXPECT_EQ(frames->HighlightPicture, picture);
    for (TForm* f : std::initializer_list<TForm*>{img, href, script, applet, table, frames})
        delete f;
}

TEST_F(BuildersTest, ImagePreviewSizeAndTheConversionPage) {
    const std::string jpg = tmp_ / "foto.jpg";
    QImage(64, 48, QImage::Format_RGB32).save(QString::fromStdString(jpg));
    auto* d = new TformIMG(Application);
    const struct {
        const char* file;
        bool allowed;
    } pages[] = {{"", false},       {"a.gif", false}, {"a.png", false},
                 {"a.jpeg", false}, {"A.JPG", true},  {"foto.jpg", true}};
    for (const auto& p : pages) {
        d->PictureFile = p.file;
        d->PageControl1->SetActivePage(d->TabSheet1);
        d->PageControl1->SelectNextPage(true);
        EXPECT_EQ(d->PageControl1->ActivePage() == d->TabSheet2, p.allowed) << p.file;
    }
    d->PageControl1->SetActivePage(d->TabSheet1);
    d->url->SetText(jpg); // typed: an existing file loads
    d->url->OnChange(d->url);
    EXPECT_EQ(d->PictureFile, jpg);
    EXPECT_EQ(d->Image2->Picture()->Width(), 64);
    EXPECT_EQ(d->Image3->Picture()->Width(), 64);
    d->szerokosc->SetAsInteger(32);
    d->wysokosc->SetAsInteger(24);
    EXPECT_TRUE(d->Image2->Stretch());
    EXPECT_EQ(d->Image2->Width(), 32);
    EXPECT_EQ(d->Image2->Height(), 24);
    d->DefaultButton->Click();
    EXPECT_FALSE(d->Image2->Stretch());
    EXPECT_EQ(d->szerokosc->AsInteger(), 64);
    EXPECT_EQ(d->wysokosc->AsInteger(), 48);
    EXPECT_EQ(d->Image2->Width(), 64);
    delete d;
}

TEST_F(BuildersTest, AppletParametersAndScripts) {
    TmwCustomEdit* e = doc("|");
    form<TformApplet>([](TformApplet* d) {
        EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet2);
        EXPECT_FALSE(d->TabSheet1->TabVisible());
        EXPECT_FALSE(d->MIME1->Enabled());
        EXPECT_EQ(d->Typ->ItemIndex(), -1);
        d->param->SetText("n");
        d->AddButton->Click(); // no value type chosen
        d->param->SetText("p");
        d->Typ->SetItemIndex(1); // ref
        d->Typ->OnChange(d->Typ);
        EXPECT_TRUE(d->MIME1->Enabled());
        d->MIME1->SetText("image/gif");
        d->AddButton->Click();
        d->Typ->SetItemIndex(0); // data: the type is no longer written
        d->Typ->OnChange(d->Typ);
        d->AddButton->Click();
    });
    form_->menuParams(form_->actGParam);
    EXPECT_EQ(shown(e), "<param name=\"n\" value=\"\">\r\n"
                        "<param name=\"p\" value=\"\" valuetype=\"ref\" type=\"image/gif\">\r\n"
                        "<param name=\"p\" value=\"\" valuetype=\"data\">\r\n|");

    e->SelectAll();
    e->SetSelText("");
    form<TformScript>([](TformScript* d) {
        EXPECT_TRUE(d->CheckBox2->Checked());
        EXPECT_EQ(d->ComboBox1->Text(), "");
    });
    form_->menuSkrypt(form_->actGScript);
    EXPECT_EQ(shown(e), "<script>\r\n<!--\r\n//-->\r\n</script>|");

    e->SelectAll();
    e->SetSelText("");
    form<TformScript>([](TformScript* d) {
        d->ComboBox1->SetText("JavaScript");
        d->Src->SetText("a();\r\nb();");
        d->CheckBox2->SetChecked(false);
    });
    form_->menuSkrypt(form_->actGScript);
    EXPECT_EQ(shown(e), "<script language=\"JavaScript\">\r\na();\r\nb();\r\n</script>|");
}

TEST_F(BuildersTest, StyleBlockFromAStyleEditorOfItsOwn) {
    TmwCustomEdit* e = doc("|");
    form<TformStyles>([](TformStyles* d) {
        EXPECT_NE(d, formStyles);
        d->SetFieldText(StyleFieldIndex("kolor"), "red");
        d->ZmienKod();
    });
    form_->menuSSheet(form_->actGStyle);
    // The block's single CRs end lines in the editor.
    EXPECT_EQ(e->Text(), "<style type=\"text/css\">\r\n<!--\r\nBODY {\r\n        color: red;\r\n}"
                         "\r\n//-->\r\n</style>\r\n");
    e->SelectAll();
    e->SetSelText("");
    form<TformStyles>([](TformStyles* d) {
        d->stylwsta->SetItemIndex(1);
        d->stylwsta->OnChange(d->stylwsta);
        d->SetFieldText(StyleFieldIndex("kolor"), "red");
        d->ZmienKod();
    });
    form_->menuSSheet(form_->actGStyle);
    EXPECT_EQ(shown(e), "<p style=\"color: red;\"></p>|");
}

TEST_F(BuildersTest, StyleSheetLinkIsRelativeAndTheFilterComesBack) {
    TmwCustomEdit* e = doc("|", "site/index.html");
    const std::string css = file("site/css/style.css", "p {}");
    answer(TDialogKind::Open, 0);
    installFormHook();
    form_->menuStyle(nullptr);
    EXPECT_EQ(seenFilterIndex_, 4);
    EXPECT_EQ(form_->OpenDialog->FilterIndex(), 1);
    EXPECT_EQ(shown(e), "|");
    answer(TDialogKind::Open, 1, css);
    installFormHook();
    form_->menuStyle(nullptr);
    EXPECT_EQ(shown(e), "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/style.css\">|");
    EXPECT_EQ(form_->OpenDialog->FilterIndex(), 1);
}

TEST_F(BuildersTest, FramesetsAndFramesBySender) {
    TmwCustomEdit* e = doc("|");
    form<TformFrames>([](TformFrames* d) {
        EXPECT_EQ(d->Caption(), "<FRAMESET>");
        EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet1);
        EXPECT_EQ(d->ilosc->AsInteger(), 1);
        d->RadioGroup1->SetItemIndex(1);
        d->ilosc->SetAsInteger(3);
    });
    form_->menuFRAMESET(form_->actGFRAMESET);
    EXPECT_EQ(shown(e), "<frameset rows=\"33%,33%,*\"></frameset>|");
    EXPECT_EQ(formFrames, nullptr);

    for (TMenuItem* m : {form_->frame1, form_->IFRAME}) EXPECT_EQ(m->Parent(), form_->Wstaw1);
    const std::string frame =
        "<frame marginwidth=\"0\" marginheight=\"0\" scrolling=\"auto\" frameborder=\"1\">";
    const std::string inlineFrame = "<iframe marginwidth=\"0\" marginheight=\"0\" "
                                    "scrolling=\"auto\" frameborder=\"1\" width=\"100\" "
                                    "height=\"100\"></iframe>";
    const struct {
        TObject* sender;
        const char* caption;
        std::string markup;
    } cases[] = {{form_->actGFRAME, "<FRAME>", frame},
                 {form_->frame1, "<FRAME>", frame},
                 {form_->actGIFRAME, "Pływająca ramka", inlineFrame},
                 {form_->IFRAME, "Pływająca ramka", inlineFrame}};
    for (const auto& c : cases) {
        e->SelectAll();
        e->SetSelText("");
        const bool isInline = c.markup == inlineFrame;
        form<TformFrames>([&](TformFrames* d) {
            EXPECT_EQ(d->Caption(), w(c.caption));
            EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet2);
            EXPECT_EQ(d->Panel1->Visible(), isInline);
        });
        if (auto* item = dynamic_cast<TMenuItem*>(c.sender))
            item->Click();
        else
            form_->menuFRAME(c.sender);
        EXPECT_EQ(shown(e), c.markup + "|") << c.caption;
    }
}

TEST_F(BuildersTest, TextHooksReachTheRealWindow) {
    doc("ab|c");
    EXPECT_EQ(GetPrevChar(), 'b');
    answer(TDialogKind::Message, mrOk);
    installFormHook();
    EXPECT_EQ(HtmlColorToColor("#zz"), 0);
    ASSERT_EQ(script_.seen.size(), 1u);
    EXPECT_EQ(script_.seen[0].caption, "Korvane PRO");
    EXPECT_EQ(script_.seen[0].text, w("Podany kolor \"#zz\" nie jest prawidłowy!"));
}

class RolloverTest : public BuildersTest {
protected:
    void SetUp() override {
        BuildersTest::SetUp();
        for (const char* f : {"RollOverImg.src", "RollOut.bmp", "RollOn.bmp"})
            TempFolder::write(settingsFile(f),
                              TempFolder::read(std::string(KORVANE_SHARE_DIR) + "/Settings/" + f));
    }
    std::string settingsFile(const char* name) const {
        return tmp_ / (std::string("home/Settings/") + name);
    }
    void button(const char* name, bool onClick = false, bool message = false) {
        form<TformFrames>([=, this](TformFrames* d) {
            EXPECT_EQ(d->Caption(), "Animowany przycisk");
            EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet3);
            EXPECT_EQ(d->Image1->Picture()->Width(), preview_);
            d->imgname->SetText(name);
            d->imgsrc->SetText("n.gif");
            d->highimgsrc->SetText("h.gif");
            d->href->SetText("a.html");
            d->RadioButton4->SetChecked(onClick);
        });
        if (message) answer(TDialogKind::Message, mrOk);
        form_->menuAnimButton(form_->actGAnimButton);
    }
    std::string script() const {
        std::string s = TempFolder::read(settingsFile("RollOverImg.src"));
        std::string crlf;
        for (char c : s) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return crlf;
    }
    static std::string markup(const char* name, const char* event = "OnMouseOver") {
        return std::string("<a href=\"a.html\" OnMouseOut=\"Przywroc()\" ") + event +
               "=\"Zamien('document." + name + "','document." + name +
               "','h.gif')\"><img src=\"n.gif\" name=\"" + name + "\" alt=\"\" border=\"0\"></a>";
    }
    int preview_ = 100;
};

TEST_F(RolloverTest, ShippedScriptDeclaresBothFunctions) {
    const std::string s = script();
    EXPECT_NE(s.find("function Zamien()"), std::string::npos);
    EXPECT_NE(s.find("function Przywroc()"), std::string::npos);
}

TEST_F(RolloverTest, ScriptOnceBeforeTheHeadsEndThenTheButtonAtTheCaret) {
    // Typed rather than loaded, so no generator tag joins the head.
    TmwCustomEdit* e = doc("|");
    e->SetSelText("<html><head></head><body></body></html>");
    e->SetSelStart(26);
    button("img1");
    EXPECT_EQ(shown(e),
              "<html><head>" + script() + "</head><body>" + markup("img1") + "|</body></html>");
    TmwCustomEdit* before = e;
    // A caret before "</head": the button first, then the script.
    e->Undo();
    EXPECT_EQ(e->Text(), "<html><head></head><body></body></html>\r\n");
    e->SetSelStart(7);
    button("img1");
    EXPECT_EQ(shown(e),
              "<html>" + markup("img1") + "|<head>" + script() + "</head><body></body></html>");
    e->Undo();
    e->SetSelStart(26);
    button("img1");
    ASSERT_EQ(before, e);
    button("img2", true);
    EXPECT_EQ(shown(e), "<html><head>" + script() + "</head><body>" + markup("img1") +
                            markup("img2", "OnClick") + "|</body></html>");
    EXPECT_EQ(formFrames, nullptr);
}

TEST_F(RolloverTest, WithoutAHeadTheScriptGoesBeforeTheKeptSelection) {
    TmwCustomEdit* e = doc("ab[cd]ef");
    std::filesystem::remove(settingsFile("RollOut.bmp"));
    preview_ = 0; // the preview stays empty, the command goes on
    button("img1");
    EXPECT_EQ(shown(e), "ab" + script() + markup("img1") + "|cdef");
    e->Undo(); // one step
    EXPECT_EQ(e->Text(), "abcdef\r\n");
}

TEST_F(RolloverTest, TheImageDialogHandsItsPictureToTheButton) {
    TmwCustomEdit* e = doc("|");
    e->SetSelText("<head></head>");
    form<TformIMG>(
        [&](TformIMG* d) {
            d->url->SetText("n.gif");
            d->Href->SetText("a.html");
            d->opis->SetText("x");
            form<TformFrames>([](TformFrames* f) {
                EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheet3);
                EXPECT_EQ(f->imgname->Text(), "img1");
                EXPECT_EQ(f->imgsrc->Text(), "n.gif");
                EXPECT_EQ(f->href->Text(), "a.html");
                EXPECT_EQ(f->alt->Text(), "x");
                f->highimgsrc->SetText("h.gif");
            });
            d->AnimButtonButton->Click();
            EXPECT_EQ(formFrames, nullptr);
        },
        0); // the image dialog closes itself
    form_->menuImG(form_->actGImg);
    EXPECT_EQ(shown(e), "<head>" + script() + "</head>" +
                            "<a href=\"a.html\" OnMouseOut=\"Przywroc()\" OnMouseOver=\"Zamien("
                            "'document.img1','document.img1','h.gif')\"><img src=\"n.gif\" "
                            "name=\"img1\" alt=\"x\" border=\"0\"></a>|");
    EXPECT_EQ(form_->HistoriaIMG->Recent()->Count(), 0);
}

TEST_F(RolloverTest, AMissingScriptFileSaysSoAndInsertsNothing) {
    TmwCustomEdit* e = doc("ab|");
    std::filesystem::remove(settingsFile("RollOverImg.src"));
    button("img1", false, true);
    ASSERT_EQ(script_.seen.size(), 2u);
    EXPECT_EQ(script_.seen.back().caption, w("Błąd"));
    EXPECT_EQ(shown(e), "ab|");
}

} // namespace
