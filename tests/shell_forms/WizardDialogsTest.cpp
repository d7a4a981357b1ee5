// The wizard dialogs on real widgets: each is filled through the dialog hook
// and its OK writes into a real document of the main window.
#include "platform/os/Paths.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "shell/forms/ColorButton.h"
#include "shell/forms/FastStartUnit.h"
#include "shell/forms/FastTableUnit.h"
#include "shell/forms/FontUnit.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/ListUnit.h"
#include "shell/forms/TempsUnit.h"
#include "shell/Uruchamiacz.h"
#include "tests/shell_forms/DialogQueue.h"
#include "tests/shell_forms/ShellFormsTestSupport.h"

#include <filesystem>
#include <functional>

namespace {

class WizardDialogs : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        queue_ = std::make_unique<DialogQueue>();
        // HTML, not XHTML: no empty-element slash.
        formSettings->CheckBox22->SetChecked(false);
        formSettings->ApplyTextSettings();
        form_->menuBlank(nullptr);
    }
    void TearDown() override {
        queue_.reset();
        TextSettings().AlwaysCloseEmptyTags = true;
        MainFormTest::TearDown();
    }
    // The next modal form: f fills it and presses its buttons.
    void onForm(const std::string& caption, std::function<void(TCustomForm*)> f) {
        queue_->on([caption, f](TDialogRequest& r) {
            ASSERT_EQ(int(r.kind), int(TDialogKind::Form)) << r.caption;
            EXPECT_EQ(r.caption, caption);
            f(dynamic_cast<TCustomForm*>(r.dialog));
        });
    }
    void onOpen(const std::string& file, int result = 1) {
        queue_->on([file, result](TDialogRequest& r) {
            ASSERT_EQ(int(r.kind), int(TDialogKind::Open)) << r.caption;
            if (auto* d = dynamic_cast<TOpenDialog*>(r.dialog)) {
                d->Files()->Clear();
                d->SetFileName(file);
            }
            r.result = result;
        });
    }
    void onInput(const std::string& expectDefault, const std::string& value, int result = mrOk) {
        queue_->on([=](TDialogRequest& r) {
            ASSERT_EQ(int(r.kind), int(TDialogKind::Input)) << r.caption;
            EXPECT_EQ(r.caption, "Nowy szablon");
            EXPECT_EQ(r.text, w("Podaj nazwę szablonu:"));
            EXPECT_EQ(r.value, expectDefault);
            r.value = value;
            r.result = result;
        });
    }
    void onMessage(const std::string& caption, const std::string& text, int result) {
        queue_->message(caption, text, result);
    }
    std::string text() const { return form_->TextEditor()->Text(); }

    std::unique_ptr<DialogQueue> queue_;
};

TEST_F(WizardDialogs, FormWizardWritesItsControls) {
    TformForms* f = formForms;
    EXPECT_EQ(f->Caption(), "Korvane PRO");
    EXPECT_EQ(f->Typ1->Caption(), w("Wybierz jeden z elementów"));
    EXPECT_FALSE(f->Nazwa2->Visible());
    f->Dodaj(nullptr); // no kind yet: nothing
    EXPECT_TRUE(f->Controls().empty());
    f->PrepareWizard();
    onForm("Korvane PRO", [](TCustomForm* d) {
        auto* f = dynamic_cast<TformForms*>(d);
        f->Kinds[0]->Click();
        EXPECT_EQ(f->Typ1->Caption(), "Pole \"tekst\"");
        EXPECT_TRUE(f->Max2->Visible());
        EXPECT_FALSE(f->url2->Visible());
        f->Nazwa2->SetText("q");
        f->Rozmiar2->SetValue(20);
        f->Dodaj(nullptr);
        f->Kinds[8]->Click();
        EXPECT_FALSE(f->Max2->Visible());
        f->Nazwa2->SetText("ok");
        f->Dodaj(nullptr);
        f->Kinds[4]->Click();
        f->CheckBox1->SetChecked(true);
        f->Nazwa2->SetText("r");
        f->Dodaj(nullptr);
        f->action->SetText("mailto:a@b.pl");
        f->method->SetText("post");
        f->OKButton->Click();
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(text(), "<form action=\"mailto:a@b.pl\" method=\"post\">\r\n"
                      "<input type=\"text\" name=\"q\" size=\"20\">\r\n"
                      "<input type=\"submit\" name=\"ok\" size=\"20\">\r\n"
                      "<input type=\"radio\" name=\"r\" checked>\r\n"
                      "\r\n</form>\r\n");
    ASSERT_EQ(f->Elem->Items()->Count(), 3);
    EXPECT_EQ(f->Elem->Items()->Item(1)->Caption(), "Przycisk \"submit\"");
    EXPECT_EQ(f->Elem->Items()->Item(1)->SubItems()->Strings(0), "ok");
    // The scratch editor's other users cannot wipe the controls.
    f->Form->SetText("scratch");
    EXPECT_EQ(f->Controls().size(), 3u);
    // The form command's preparation and "Usuń" empty the controls, not the fields.
    f->PrepareWizard();
    EXPECT_TRUE(f->Controls().empty());
    EXPECT_EQ(f->Elem->Items()->Count(), 0);
    EXPECT_EQ(f->KindWord(), "radio");
    EXPECT_EQ(f->action->Text(), "mailto:a@b.pl");
    EXPECT_EQ(f->FormMarkup(), "<form action=\"mailto:a@b.pl\" method=\"post\">\r\n\r\n</form>");
    f->method->SetText("");
    f->action->SetText("");
    f->CheckBox1->SetChecked(false);
}

TEST_F(WizardDialogs, FormWizardWithoutDocumentStaysOpen) {
    form_->menuClose(nullptr);
    ASSERT_EQ(pages(), 0);
    formForms->SetModalResult(mrNone);
    formForms->OK(nullptr);
    EXPECT_EQ(formForms->ModalResult(), mrNone);
}

TEST_F(WizardDialogs, QuickTable) {
    auto* d = new TformFastTable(Application);
    onForm("Szybka tabela", [](TCustomForm* f) {
        auto* t = dynamic_cast<TformFastTable*>(f);
        EXPECT_EQ(t->PageControl1->ActivePage(), t->TabSheet2);
        int col = -1, row = -1;
        t->Tabela->MouseToCell(t->Tabela->ColWidths(0) * 2 + 3, t->Tabela->RowHeights(0) + 3, col, row);
        EXPECT_EQ(col, 2);
        EXPECT_EQ(row, 1);
        t->TabelaMouseDown(t->Tabela->ColWidths(0) * 2 + 3, t->Tabela->RowHeights(0) + 3);
        t->szer->SetValue(50);
        t->obramowanie->SetItemIndex(8);
        t->OKButton->Click();
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_EQ(text(), "<table width=\"50%\" frame=\"box\">\r\n"
                      "<tr>\r\n     <td></td>\r\n     <td></td>\r\n     <td></td>\r\n</tr>\r\n"
                      "<tr>\r\n     <td></td>\r\n     <td></td>\r\n     <td></td>\r\n</tr>\r\n"
                      "</table>\r\n");
    delete d;
    // Untouched: one row of one cell, and the menu-coloured button writes no colour.
    form_->TextEditor()->SetText("");
    d = new TformFastTable(Application);
    EXPECT_EQ(d->kolor->ColorText(), "");
    d->OK(nullptr);
    EXPECT_EQ(text(), "<table>\r\n<tr>\r\n     <td></td>\r\n</tr>\r\n</table>\r\n");
    delete d;
}

TEST_F(WizardDialogs, NewDocumentCaptionsPagesAndPanels) {
    struct Case {
        wizardmarkup::TFastStartKind kind;
        const char* caption;
        int page;
        bool panels;
    } cases[] = {
        {wizardmarkup::TFastStartKind::NewDocument, "Szybki start", 0, true},
        {wizardmarkup::TFastStartKind::Meta, "Sekcja <META>", 1, false},
        {wizardmarkup::TFastStartKind::Body, "Sekcja <BODY>", 2, false},
    };
    for (const Case& c : cases) {
        TformFastStart d(nullptr);
        d.ShowKind(c.kind);
        EXPECT_EQ(d.Caption(), c.caption);
        EXPECT_EQ(d.Kind(), c.kind);
        EXPECT_EQ(d.PageControl1->ActivePageIndex(), c.page);
        EXPECT_EQ(d.Panel1->Visible(), c.panels);
        EXPECT_EQ(d.Panel2->Visible(), c.panels);
        EXPECT_EQ(d.Panel4->Visible(), c.panels);
        EXPECT_TRUE(d.OKButton->Visible());
        EXPECT_EQ(d.AnulujButton->Caption(), "Anuluj");
    }
    TformFastStart d(nullptr);
    EXPECT_EQ(d.Caption(), "Szybki start");
    EXPECT_EQ(d.Heading->Caption(), w("Ustawienia ogólne"));
    EXPECT_FALSE(d.Cofnij->Enabled());
    EXPECT_FALSE(d.Zakoncz->Enabled());
    d.Dalej->Click();
    EXPECT_EQ(d.Heading->Caption(), "Ustawienia <META>");
    EXPECT_TRUE(d.Cofnij->Enabled());
    EXPECT_FALSE(d.autor->Enabled());
    d.CheckBox1->SetChecked(true);
    EXPECT_TRUE(d.autor->Enabled());
    d.Dalej->Click();
    EXPECT_EQ(d.Heading->Caption(), "Ustawienia <BODY>");
    EXPECT_FALSE(d.Dalej->Enabled());
    EXPECT_TRUE(d.Zakoncz->Enabled());
    EXPECT_EQ(d.Zakoncz->Caption(), w("Zakończ"));
    EXPECT_FALSE(d.marg->Enabled());
    d.CheckBox10->SetChecked(true);
    EXPECT_TRUE(d.marg->Enabled());
    d.Cofnij->Click();
    EXPECT_EQ(d.PageControl1->ActivePageIndex(), 1);
    EXPECT_EQ(d.doctype->Text(), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">");
    EXPECT_EQ(d.doctype->Items()->Count(), 9);
}

TEST_F(WizardDialogs, NewDocumentAndSections) {
    auto* d = new TformFastStart(Application);
    onForm("Szybki start", [](TCustomForm* f) { dynamic_cast<TformFastStart*>(f)->OKButton->Click(); });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_EQ(text(), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
                      "<html>\r\n<head>\r\n<title></title>\r\n</head>\r\n"
                      "<body>\r\n\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n");
    delete d;

    form_->TextEditor()->SetText("");
    d = new TformFastStart(Application);
    d->ShowKind(wizardmarkup::TFastStartKind::Body);
    // The body command left Tag at 0: no body tag in the document.
    onForm("Sekcja <BODY>", [](TCustomForm* f) {
        auto* s = dynamic_cast<TformFastStart*>(f);
        s->tlo->SetColorText("#FFFFFF");
        s->podklad->SetText("tlo.gif");
        s->Zakoncz->Click();
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_EQ(text(), "<body background=\"tlo.gif\" bgcolor=\"#FFFFFF\">\r\n\r\n\r\n\r\n\r\n</body>\r\n\r\n");
    EXPECT_EQ(form_->HistoriaIMG->Recent()->Strings(0), "tlo.gif");
    delete d;

    form_->TextEditor()->SetText("");
    d = new TformFastStart(Application);
    d->ShowKind(wizardmarkup::TFastStartKind::Meta);
    d->CheckBox5->SetChecked(true);
    d->OK(nullptr);
    EXPECT_EQ(text(), "<meta http-equiv=\"refresh\" content=\"0\">\r\n\r\n");
    delete d;
}

TEST_F(WizardDialogs, FontWrapsTheSelection) {
    form_->TextEditor()->SetText("ab\r\ncd");
    form_->TextEditor()->SelectAll();
    auto* d = new TformFont(Application);
    onForm("Czcionka", [](TCustomForm* f) {
        auto* d = dynamic_cast<TformFont*>(f);
        d->ListBox1->Items()->Add("Arial");
        d->ListBox1->SetItemIndex(d->ListBox1->Items()->Count() - 1);
        d->rozmiar->SetValue(3);
        d->kolor->SetColorText("navy");
        d->OKButton->Click();
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    const std::string opening = "<span style=\"font-family: Arial; font-size: 3pt; color: navy;\">";
    EXPECT_EQ(text(), opening + "ab\r\ncd</span>\r\n");
    EXPECT_EQ(form_->TextEditor()->SelStart(), 1 + int(opening.size()));
    EXPECT_EQ(form_->TextEditor()->SelLength(), 0);
    delete d;

    // HTML form, nothing selected, no font chosen: no face.
    form_->TextEditor()->SetText("");
    d = new TformFont(Application);
    d->CheckBox1->SetChecked(false);
    d->rozmiar->SetValue(2);
    d->OK(nullptr);
    EXPECT_EQ(text(), "<font size=\"2\"></font>\r\n");
    EXPECT_EQ(form_->TextEditor()->CaretX(), 1 + int(std::string("<font size=\"2\">").size()));
    delete d;
}

TEST_F(WizardDialogs, ListWizard) {
    auto* d = new TformList(Application);
    onForm("Lista", [](TCustomForm* f) {
        auto* l = dynamic_cast<TformList*>(f);
        EXPECT_EQ(l->ComboBox1->Hint(), "ol");
        l->ComboBox1->SetItemIndex(3);
        l->Memo1->Lines()->Add("a");
        l->Memo1->Lines()->Add("b");
        l->OKButton->Click();
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_EQ(text(), "<ol type=\"i\">\r\n        <li>a\r\n        <li>b\r\n</ol>\r\n");
    // To the unordered kind and back: no style chosen.
    d->ComboBox1->SetItemIndex(1);
    d->RadioButton2->SetChecked(true);
    EXPECT_EQ(d->ComboBox1->Hint(), "ul");
    EXPECT_EQ(d->ComboBox1->Items()->Count(), 3);
    d->RadioButton1->SetChecked(true);
    EXPECT_EQ(d->ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(d->Fields().Type, "");
    delete d;
}

TEST_F(WizardDialogs, Templates) {
    const std::string folder = TformTemps::Folder();
    auto* d = new TformTemps(Application);
    // The default template is shipped.
    EXPECT_TRUE(std::filesystem::exists(std::string(KORVANE_SHARE_DIR) + "/Templates/Domy\xC5\x9Blny.html"));

    // Added under a name: the file's own extension, never over an existing file.
    const std::string src = file("a/strona.htm", "<p>firma</p>\r\n");
    onOpen(src);
    onInput("strona", "firma");
    d->Dodaj(nullptr);
    EXPECT_EQ(ReadFileBytes(folder + "firma.htm"), "<p>firma</p>\r\n");
    const std::string other = file("b/strona.htm", "inna");
    onOpen(other);
    onInput("strona", "firma");
    d->Dodaj(nullptr);
    EXPECT_EQ(ReadFileBytes(folder + "firma.htm"), "<p>firma</p>\r\n");
    // A name that leaves "Templates/" is refused.
    onOpen(other);
    onInput("strona", "../poza");
    onMessage(w("Błąd"), w("Nieprawidłowa nazwa szablonu!"), IDOK);
    d->Dodaj(nullptr);
    EXPECT_FALSE(FileExists(ProgramDir() + "poza.htm"));
    // Cancelled query: nothing.
    onOpen(other);
    onInput("strona", "x", mrCancel);
    d->Dodaj(nullptr);
    EXPECT_FALSE(FileExists(folder + "x.htm"));

    // The preview only for ".html", ".htm" and ".shtml" as written.
    for (const char* n : {"p.html", "q.HTML", "r.shtml", "s.css", "t.htm"}) TempFolder::write(osPath(folder + n), "<p>x</p>");
    d->FormActivate(nullptr);
    struct Case {
        const char* name;
        bool previewed;
    } cases[] = {{"p.html", true}, {"q.HTML", false}, {"r.shtml", true}, {"s.css", false}, {"t.htm", true}};
    for (const Case& c : cases) {
        d->Temps->SetSelected(d->Temps->FindCaption(0, c.name, false, true, false));
        const std::string before = d->PreviewFile();
        d->TempsClick(nullptr);
        EXPECT_EQ(d->PreviewFile(), c.previewed ? folder + c.name : before) << c.name;
    }

    // The source page converts ISO-8859-2 to Windows-1250.
    TempFolder::write(osPath(folder + "iso.htm"), "\xB1\xB6\xBC");
    d->FormActivate(nullptr);
    d->Temps->SetSelected(d->Temps->FindCaption(0, "iso.htm", false, true, false));
    d->PageControl1->SetActivePage(d->SourcePage);
    d->Tabs(nullptr);
    EXPECT_EQ(d->Source->Lines()->Strings(0), "\xB9\x9C\x9F");

    // The default template.
    d->Temps->SetSelected(d->Temps->FindCaption(0, "firma.htm", false, true, false));
    d->UstawJakoDom(nullptr);
    EXPECT_EQ(form_->DefaultTemplatePath, folder + "firma.htm");
    EXPECT_EQ(d->Temp->Text(), folder + "firma.htm");
    onOpen("", 0);
    d->Temp->SetText("/x/y.html");
    d->AddTemp(nullptr);
    EXPECT_EQ(form_->DefaultTemplatePath, "/x/y.html");
    onOpen(src);
    d->AddTemp(nullptr);
    EXPECT_EQ(form_->DefaultTemplatePath, src);

    // "Usuń" asks; No keeps the file.
    const std::string question = w("Czy napewno chesz skasować wybrany szablon?");
    d->Temps->SetSelected(d->Temps->FindCaption(0, "s.css", false, true, false));
    onMessage("Korvane PROFESSIONAL", question, IDNO);
    d->Kasuj(nullptr);
    EXPECT_TRUE(FileExists(folder + "s.css"));
    onMessage("Korvane PROFESSIONAL", question, IDYES);
    d->Kasuj(nullptr);
    EXPECT_FALSE(FileExists(folder + "s.css"));
    EXPECT_EQ(d->Temps->FindCaption(0, "s.css", false, true, false), nullptr);

    // "Wstaw": an untitled, unmodified document with the template's text.
    const int before = pages();
    d->Temps->SetSelected(d->Temps->FindCaption(0, "firma.htm", false, true, false));
    d->Otworz(nullptr);
    EXPECT_EQ(d->ModalResult(), mrOk);
    EXPECT_EQ(pages(), before + 1);
    EXPECT_EQ(form_->Edytor->ActivePage()->Caption(), w("Bez tytułu"));
    EXPECT_FALSE(form_->TextEditor()->Modified());
    EXPECT_EQ(text(), "<p>firma</p>\r\n");
    delete d;
}

} // namespace
