#include "shell/forms/FastStartUnit.h"

#include "platform/rtl/Exception.h"
#include "shell/forms/ColorButton.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/WizardMaking.h"
#include "shell/Uruchamiacz.h"

#include <QDate>

#include <algorithm>

using formmaking::addItems;
using formmaking::labelFor;
using formmaking::make;
using formmaking::pl;
using wizardmarkup::TFastStartKind;

TformFastStart* formFastStart = nullptr;

K_DEFINE_CLASS(TformFastStart, TForm)

namespace {

const char* const NewCaption = "Szybki start";
const char* const MetaCaption = "Sekcja <META>";
const char* const BodyCaption = "Sekcja <BODY>";
const char* const Headings[] = {"Ustawienia ogólne", "Ustawienia <META>", "Ustawienia <BODY>"};

} // namespace

TformFastStart::TformFastStart(TComponent* owner) : TForm(owner) {
    wizard::dialogFrame(this, "formFastStart", NewCaption, 520, 420);

    Panel1 = make<TPanel>(this, this, "Panel1", 0, 0, 520, 32);
    Panel1->SetAlign(alTop);
    Panel1->SetBevelOuter(bvNone);
    Heading = make<TLabel>(this, Panel1, "Heading", 10, 8, 400, 18);
    Heading->Font()->SetStyle(FontStyle(fsBold));

    PageControl1 = make<TPageControl>(this, this, "PageControl1", 0, 32, 520, 340);
    TTabSheet** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3};
    for (int i = 0; i < 3; ++i) {
        auto* s = new TTabSheet(this);
        s->SetName("TabSheet" + std::to_string(i + 1));
        s->SetPageControl(PageControl1);
        s->SetCaption(pl(Headings[i]));
        // Walked as steps: no tabs.
        s->SetTabVisible(false);
        *sheets[i] = s;
    }

    // --- general ---
    doctype = make<TComboBox>(this, TabSheet1, "doctype", 12, 30, 490, 21);
    addItems(doctype->Items(),
             {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">",
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">",
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Draft//EN\">",
              "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN//3.2\">",
              "<!DOCTYPE HTML PUBLIC  \"-//IETF//DTD HTML 2.0//EN\">",
              "<!DOCTYPE HTML PUBLIC  \"-//IETF//DTD HTML Level 1//EN\">",
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"  "
              "\"DTD/xhtml1-transitional.dtd\">"});
    doctype->SetText(doctype->Items()->Strings(0));
    labelFor(this, TabSheet1, 12, 12, "Definicja typu dokumentu :", doctype)->SetWidth(300);
    title = make<TEdit>(this, TabSheet1, "title", 12, 80, 490, 21);
    labelFor(this, TabSheet1, 12, 62, "Tytuł dokumentu:", title);
    base = make<TEdit>(this, TabSheet1, "base", 12, 130, 490, 21);
    labelFor(this, TabSheet1, 12, 112, "Adres bazowy:", base);

    // --- meta ---
    int y = 10;
    auto box = [&](const char* name, const char* caption) {
        auto* b = make<TCheckBox>(this, TabSheet2, name, 12, y, 170, 17);
        b->SetCaption(pl(caption));
        b->OnClick = [this](TObject*) { enableMeta(); };
        return b;
    };
    auto edit = [&](const char* name) { return make<TEdit>(this, TabSheet2, name, 190, y - 2, 310, 21); };
    auto list = [&](const char* name, std::initializer_list<const char*> items) {
        auto* c = make<TComboBox>(this, TabSheet2, name, 190, y - 2, 150, 21);
        addItems(c->Items(), items);
        return c;
    };
    CheckBox1 = box("CheckBox1", "Autor");
    autor = edit("autor");
    y += 28;
    CheckBox2 = box("CheckBox2", "E-Mail");
    email = edit("email");
    y += 28;
    CheckBox7 = box("CheckBox7", "Kodowanie znaków");
    kodowanie = list("kodowanie", {"windows-1250", "iso-8859-1", "iso-8859-2", "utf-8"});
    y += 28;
    CheckBox11 = box("CheckBox11", "Język dokumentu");
    jezyk = list("jezyk", {"pl", "en-us", "en", "fr", "de", "it", "nl", "es", "pt", "ar", "he", "ru",
                           "zh", "ja", "hi", "ur", "sa"});
    y += 28;
    CheckBox6 = box("CheckBox6", "Data utworzenia");
    y += 28;
    CheckBox8 = box("CheckBox8", "Nie przechowuj w cache");
    y += 28;
    CheckBox5 = box("CheckBox5", "Odświeżaj stronę co");
    sek = make<TRxSpinEdit>(this, TabSheet2, "sek", 190, y - 2, 60, 21);
    przelacz = make<TEdit>(this, TabSheet2, "przelacz", 330, y - 2, 170, 21);
    labelFor(this, TabSheet2, 262, y + 1, "Nowy URL:", przelacz)->SetWidth(64);
    y += 28;
    CheckBox3 = box("CheckBox3", "Opis");
    opis = edit("opis");
    y += 28;
    CheckBox4 = box("CheckBox4", "Słowa kluczowe");
    slowa = edit("slowa");
    enableMeta();

    // --- body ---
    podklad = make<TComboBox>(this, TabSheet3, "podklad", 80, 8, 290, 21);
    podklad->OnDblClick = [this](TObject* s) { podkladDblClick(s); };
    labelFor(this, TabSheet3, 12, 11, "Podkład:", podklad);
    podkladButton = make<TButton>(this, TabSheet3, "podkladButton", 374, 8, 24, 21);
    podkladButton->SetCaption("...");
    podkladButton->OnClick = [this](TObject* s) { podkladDblClick(s); };
    struct ColourField {
        TColorButton** button;
        const char* name;
        const char* caption;
        TColor face;
    } colours[] = {{&tlo, "tlo", "Tło:", clMenu},
                   {&text, "text", "Tekst:", clBlack},
                   {&link, "link", "Odnośnik:", clBlue},
                   {&alink, "alink", "Aktywny:", clRed},
                   {&vlink, "vlink", "Odwiedzony:", clPurple}};
    y = 38;
    for (const auto& c : colours) {
        auto* b = make<TColorButton>(this, TabSheet3, c.name, 86, y, 46, 21);
        b->SetColor(c.face);
        b->OnClick = [this](TObject*) { ColorsChanged(); };
        labelFor(this, TabSheet3, 12, y + 3, c.caption, b);
        *c.button = b;
        y += 26;
    }
    tlo1 = make<TPanel>(this, TabSheet3, "tlo1", 140, 38, 258, 122);
    tlo1->SetBevelOuter(bvLowered);
    Image4 = make<TImage>(this, tlo1, "Image4", 1, 1, 256, 120);
    Image4->SetStretch(true);
    const char* samples[] = {"Kolor tekstu", "Kolor odnośników", "Kolor aktywnych odnośników",
                             "Kolor odwiedzonych odnośników"};
    TLabel** sampleLabels[] = {&SampleText, &SampleLink, &SampleALink, &SampleVLink};
    for (int i = 0; i < 4; ++i) {
        *sampleLabels[i] = make<TLabel>(this, tlo1, "", 10, 10 + i * 26, 230, 16);
        (*sampleLabels[i])->SetCaption(pl(samples[i]));
        (*sampleLabels[i])->SetTransparent(true);
    }
    CheckBox9 = make<TCheckBox>(this, TabSheet3, "CheckBox9", 12, 170, 200, 17);
    CheckBox9->SetCaption("Znak wodny (tylko IE)");
    CheckBox10 = make<TCheckBox>(this, TabSheet3, "CheckBox10", 12, 192, 120, 17);
    CheckBox10->SetCaption("Marginesy");
    CheckBox10->OnClick = [this](TObject*) { enableMargins(); };
    auto* ie = make<TGroupBox>(this, TabSheet3, "GroupBox1", 12, 212, 250, 90);
    ie->SetCaption("Intrenet Explorer");
    auto* ns = make<TGroupBox>(this, TabSheet3, "GroupBox2", 270, 212, 128, 90);
    ns->SetCaption("Netscape");
    auto spin = [&](TWinControl* parent, const char* name, int left, int top, const char* caption) {
        auto* s = make<TRxSpinEdit>(this, parent, name, left + 56, top, 56, 21);
        auto* l = labelFor(this, parent, left, top + 3, caption, s);
        l->SetWidth(54);
        MarginControls.push_back(s);
        MarginControls.push_back(l);
        return s;
    };
    marg = spin(ie, "marg", 8, 20, "Góra:");
    marl = spin(ie, "marl", 8, 54, "Lewy:");
    marp = spin(ie, "marp", 128, 20, "Prawy:");
    mard = spin(ie, "mard", 128, 54, "Dół:");
    szer = spin(ns, "szer", 6, 20, "Szer.:");
    wys = spin(ns, "wys", 6, 54, "Wys.:");
    enableMargins();
    styl = make<TEdit>(this, TabSheet3, "styl", 410, 38, 72, 21);
    labelFor(this, TabSheet3, 410, 20, "Styl:", styl);
    stylButton = wizard::styleChooser(this, "stylButton", styl);
    class1 = make<TEdit>(this, TabSheet3, "class1", 410, 88, 98, 21);
    labelFor(this, TabSheet3, 410, 70, "Klasa:", class1);
    id = make<TEdit>(this, TabSheet3, "id", 410, 138, 98, 21);
    labelFor(this, TabSheet3, 410, 120, "ID:", id);

    // --- buttons ---
    Panel2 = make<TPanel>(this, this, "Panel2", 8, 380, 170, 32);
    Panel2->SetBevelOuter(bvNone);
    Cofnij = make<TButton>(this, Panel2, "Cofnij", 0, 4, 80, 25);
    Cofnij->SetCaption("< Cofnij");
    Cofnij->OnClick = [this](TObject* s) { Back(s); };
    Dalej = make<TButton>(this, Panel2, "Dalej", 86, 4, 80, 25);
    Dalej->SetCaption("Dalej >");
    Dalej->OnClick = [this](TObject* s) { Next(s); };
    Panel4 = make<TPanel>(this, this, "Panel4", 180, 380, 90, 32);
    Panel4->SetBevelOuter(bvNone);
    Zakoncz = make<TButton>(this, Panel4, "Zakoncz", 4, 4, 80, 25);
    Zakoncz->SetCaption(pl("Zakończ"));
    Zakoncz->OnClick = [this](TObject* s) { OK(s); };
    wizard::okCancel(this, 384, &OKButton, &AnulujButton, [this](TObject* s) { OK(s); });

    ShowStep(0);
}

TFastStartKind TformFastStart::Kind() const {
    if (Caption() == MetaCaption) return TFastStartKind::Meta;
    if (Caption() == BodyCaption) return TFastStartKind::Body;
    return TFastStartKind::NewDocument;
}

void TformFastStart::ShowKind(TFastStartKind kind) {
    const bool section = kind != TFastStartKind::NewDocument;
    SetCaption(kind == TFastStartKind::Meta ? MetaCaption : kind == TFastStartKind::Body ? BodyCaption : NewCaption);
    Panel1->SetVisible(!section);
    Panel2->SetVisible(!section);
    Panel4->SetVisible(!section);
    // Without the heading the page moves up into its place.
    PageControl1->SetTop(section ? 0 : 32);
    PageControl1->SetHeight(section ? 372 : 340);
    ShowStep(kind == TFastStartKind::Meta ? 1 : kind == TFastStartKind::Body ? 2 : 0);
}

void TformFastStart::ShowStep(int index) {
    index = std::clamp(index, 0, 2);
    PageControl1->SetActivePage(PageControl1->Pages(index));
    Heading->SetCaption(pl(Headings[index]));
    Cofnij->SetEnabled(index > 0);
    Dalej->SetEnabled(index < 2);
    Zakoncz->SetEnabled(index == 2);
}

void TformFastStart::Next(TObject*) {
    ShowStep(PageControl1->ActivePageIndex() + 1);
}

void TformFastStart::Back(TObject*) {
    ShowStep(PageControl1->ActivePageIndex() - 1);
}

void TformFastStart::enableMeta() {
    autor->SetEnabled(CheckBox1->Checked());
    email->SetEnabled(CheckBox2->Checked());
    kodowanie->SetEnabled(CheckBox7->Checked());
    jezyk->SetEnabled(CheckBox11->Checked());
    sek->SetEnabled(CheckBox5->Checked());
    przelacz->SetEnabled(CheckBox5->Checked());
    opis->SetEnabled(CheckBox3->Checked());
    slowa->SetEnabled(CheckBox4->Checked());
}

void TformFastStart::enableMargins() {
    for (TControl* c : MarginControls) c->SetEnabled(CheckBox10->Checked());
}

void TformFastStart::podkladDblClick(TObject*) {
    if (!MainForm || !MainForm->OpenPictureDialog1->Execute()) return;
    const std::string file = MainForm->OpenPictureDialog1->FileName();
    try {
        Image4->Picture()->LoadFromFile(file);
    } catch (const Exception&) {
        Image4->Picture()->Assign(nullptr);
    }
    podklad->SetText(MakeRelativeUrl(file));
}

void TformFastStart::ColorsChanged() {
    tlo1->SetColor(tlo->Color());
    SampleText->Font()->SetColor(text->Color());
    SampleLink->Font()->SetColor(link->Color());
    SampleALink->Font()->SetColor(alink->Color());
    SampleVLink->Font()->SetColor(vlink->Color());
}

void TformFastStart::StylGen(TObject*) {
    wizard::pickStyleInto(styl);
}

std::string TformFastStart::Markup() const {
    wizardmarkup::TFastStartFields f;
    f.Doctype = doctype->Text();
    f.Title = title->Text();
    f.Base = base->Text();
    f.Author = CheckBox1->Checked();
    f.AuthorText = autor->Text();
    f.Email = CheckBox2->Checked();
    f.EmailText = email->Text();
    f.Charset = CheckBox7->Checked();
    f.CharsetText = kodowanie->Text();
    f.Language = CheckBox11->Checked();
    f.LanguageText = jezyk->Text();
    f.Created = CheckBox6->Checked();
    f.NoCache = CheckBox8->Checked();
    f.Refresh = CheckBox5->Checked();
    f.RefreshSeconds = sek->AsInteger();
    f.RefreshUrl = przelacz->Text();
    f.Description = CheckBox3->Checked();
    f.DescriptionText = opis->Text();
    f.Keywords = CheckBox4->Checked();
    f.KeywordsText = slowa->Text();
    f.Background = podklad->Text();
    f.BgColor = tlo->ColorText();
    f.Text = text->ColorText();
    f.Link = link->ColorText();
    f.ALink = alink->ColorText();
    f.VLink = vlink->ColorText();
    f.Style = styl->Text();
    f.Class = class1->Text();
    f.Id = id->Text();
    f.Watermark = CheckBox9->Checked();
    f.Margins = CheckBox10->Checked();
    f.Top = marg->AsInteger();
    f.Left = marl->AsInteger();
    f.Right = marp->AsInteger();
    f.Bottom = mard->AsInteger();
    f.MarginWidth = szer->AsInteger();
    f.MarginHeight = wys->AsInteger();
    wizardmarkup::TFastStartContext c;
    c.Slash = AddXMLSlash();
    c.BodyFound = Tag() == 1;
    c.KeptAttributes = KeptAttributes;
    c.KeptMeta = KeptMeta;
    c.KeptGenerator = KeptGenerator;
    c.CreationDate = CreationDate;
    c.Today = fromQt(QDate::currentDate().toString("yyyy-MM-dd"));
    c.Generator = ProductVersionText();
    return wizardmarkup::FastStart(Kind(), f, c);
}

void TformFastStart::ReadMetas(const wizardmarkup::TMetaSection& metas) {
    const wizardmarkup::TFastStartFields& f = metas.Fields;
    CheckBox1->SetChecked(f.Author);
    autor->SetText(f.AuthorText);
    CheckBox2->SetChecked(f.Email);
    email->SetText(f.EmailText);
    CheckBox7->SetChecked(f.Charset);
    kodowanie->SetText(f.CharsetText);
    CheckBox11->SetChecked(f.Language);
    jezyk->SetText(f.LanguageText);
    CheckBox6->SetChecked(f.Created);
    CheckBox8->SetChecked(f.NoCache);
    CheckBox5->SetChecked(f.Refresh);
    sek->SetAsInteger(f.RefreshSeconds);
    przelacz->SetText(f.RefreshUrl);
    CheckBox3->SetChecked(f.Description);
    opis->SetText(f.DescriptionText);
    CheckBox4->SetChecked(f.Keywords);
    slowa->SetText(f.KeywordsText);
    KeptMeta = metas.Kept;
    KeptGenerator = metas.Generator;
    CreationDate = metas.CreationDate;
    enableMeta();
}

void TformFastStart::OK(TObject*) {
    if (Place) {
        Place(Markup());
        SetModalResult(mrOk);
        return;
    }
    if (wizard::writeAndClose(this, Markup()) && Kind() != TFastStartKind::Meta &&
        !podklad->Text().empty())
        MainForm->HistoriaIMG->Add(podklad->Text());
}
