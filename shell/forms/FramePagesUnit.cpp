// TformFrames: the pages of the frameset, frame and animated-button builders.
#include "platform/controls/RxCtrls.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/forms/FramesUnit.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/StylesUnit.h"
#include "shell/forms/WizardMaking.h"
#include "shell/Uruchamiacz.h"

using namespace wizard;

void TformFrames::buildBuilderPages() {
    TWinControl* p = TabSheet1;
    TabSheet1->SetCaption("Ramki");
    RadioGroup1 = make<TRadioGroup>(this, p, "RadioGroup1", 12, 8, 330, 44);
    RadioGroup1->SetCaption(pl(" Podział na "));
    RadioGroup1->SetColumns(2);
    RadioGroup1->Items()->Add("Kolumny");
    RadioGroup1->Items()->Add("Wiersze");
    RadioGroup1->SetItemIndex(0);
    ilosc = spin(this, p, "ilosc", "Ilość wierszy/kolumn:", 12, 62, 1, 150);
    ilosc->SetMinValue(1);
    ilosc->SetMaxValue(100);
    ilosc->SetAsInteger(1);
    style = edit(this, p, "style", "Styl:", 12, 92, 180, 150);
    chooser(this, "StyleButton", style, [this] { GetStyle(nullptr); });
    class1 = edit(this, p, "class1", "Klasa:", 12, 120, 180, 150);
    id = edit(this, p, "id", "ID:", 12, 148, 180, 150);

    p = TabSheet2;
    TabSheet2->SetCaption("Ramka");
    name = edit(this, p, "name", "Nazwa ramki:", 12, 8, 180, 130);
    url = combo(this, p, "url", "Źródło:", 12, 34, 180, true, {"http://", "file://"}, 130);
    url->SetText("");
    chooser(this, "UrlButton", url, [this] { GetURL(nullptr); });
    wys = spin(this, p, "wys", "Margines poziomy:", 12, 60, 0, 130);
    szer = spin(this, p, "szer", "Margines pionowy:", 12, 86, 0, 130);
    scroll = combo(this, p, "scroll", "Suwaki przewijania:", 12, 112, 80, false,
                   {"auto", "no", "yes"}, 130);
    scroll->SetItemIndex(0);
    CheckBox1 = check(this, p, "CheckBox1", "Widoczne obramowanie", 12, 138, true, 160);
    CheckBox2 =
        check(this, p, "CheckBox2", "Zabezpieczenie przed zmianą rozmiaru", 12, 158, false, 330);
    style2 = edit(this, p, "style2", "Styl:", 12, 180, 180, 130);
    chooser(this, "Style2Button", style2, [this] { GetStyle2(nullptr); });
    class2 = edit(this, p, "class2", "Klasa:", 12, 206, 70, 130);
    id2 = edit(this, p, "id2", "ID:", 220, 206, 80, 40);
    Panel1 = make<TPanel>(this, p, "Panel1", 226, 60, 124, 60);
    Panel1->SetCaption("");
    Panel1->SetBevelOuter(bvNone);
    szerokosc = spin(this, Panel1, "szerokosc", "Szerokość:", 0, 0, 100, 60);
    wysokosc = spin(this, Panel1, "wysokosc", "Wysokość:", 0, 28, 100, 60);
    szerokosc->SetWidth(60);
    wysokosc->SetWidth(60);
    Panel1->SetVisible(false);

    p = TabSheet3;
    TabSheet3->SetCaption("Animowany przycisk");
    GroupBox1 = make<TGroupBox>(this, p, "GroupBox1", 12, 4, 330, 74);
    GroupBox1->SetCaption(pl("Podgląd"));
    GroupBox1->OnMouseMove = [this](TObject* s, TShiftState, int, int) { RollOut(s); };
    Image1 = make<TImage>(this, GroupBox1, "Image1", 10, 18, 310, 50);
    Image1->OnMouseMove = [this](TObject* s, TShiftState, int, int) { RollOn(s); };
    imgname = edit(this, p, "imgname", "Unikalna nazwa obrazka:", 12, 84, 170, 160);
    imgsrc = edit(this, p, "imgsrc", "Normalny obrazek:", 12, 110, 150, 160);
    chooser(this, "NormalButton", imgsrc, [this] { NormalIMG(nullptr); });
    highimgsrc = edit(this, p, "highimgsrc", "Obrazek podświetlony:", 12, 136, 150, 160);
    chooser(this, "HighLightButton", highimgsrc, [this] { HighLightIMG(nullptr); });
    href = edit(this, p, "href", "Odnośnik:", 12, 162, 150, 160);
    chooser(this, "HrefButton", href, [this] { GetHref(nullptr); });
    alt = edit(this, p, "alt", "Opis:", 12, 188, 170, 160);
    label(this, p, "Zmień obrazek po:", 12, 212, 110);
    RadioButton3 = radio(this, p, "RadioButton3", "Najechaniu kursorem", 120, 214, true, 148);
    RadioButton4 = radio(this, p, "RadioButton4", "Kliknięciu", 272, 214, false, 80);
}

TFramesetFields TformFrames::FramesetFields() const {
    TFramesetFields f;
    f.rows = RadioGroup1->ItemIndex() == 1;
    f.ilosc = value(ilosc);
    f.style = style->Text();
    f.class1 = class1->Text();
    f.id = id->Text();
    return f;
}

TFrameFields TformFrames::FrameFields(bool inlineFrame) const {
    TFrameFields f;
    f.inlineFrame = inlineFrame;
    f.name = name->Text();
    f.url = url->Text();
    f.wys = value(wys);
    f.szer = value(szer);
    f.scroll = scroll->Text();
    f.border = CheckBox1->Checked();
    f.noresize = CheckBox2->Checked();
    f.width = value(szerokosc);
    f.height = value(wysokosc);
    f.style2 = style2->Text();
    f.class2 = class2->Text();
    f.id2 = id2->Text();
    return f;
}

TRolloverFields TformFrames::RolloverFields() const {
    TRolloverFields f;
    f.imgname = imgname->Text();
    f.imgsrc = imgsrc->Text();
    f.highimgsrc = highimgsrc->Text();
    f.href = href->Text();
    f.alt = alt->Text();
    f.onClick = RadioButton4->Checked();
    return f;
}

void TformFrames::showPreview(const std::string& file) {
    if (file == previewShown_) return;
    previewShown_ = file;
    try {
        Image1->Picture()->LoadFromFile(file);
    } catch (const Exception&) {
        Image1->Picture()->SetGraphic(nullptr);
    }
}

void TformFrames::RollOn(TObject*) {
    showPreview(HighlightPicture);
}

void TformFrames::RollOut(TObject*) {
    showPreview(NormalPicture);
}

void TformFrames::GetURL(TObject*) {
    url->SetText(MainForm->PickFileUrl());
}

void TformFrames::NormalIMG(TObject*) {
    TOpenDialog* d = MainForm->OpenPictureDialog1;
    if (!d->Execute()) Abort();
    NormalPicture = d->FileName();
    imgsrc->SetText(MakeRelativeUrl(NormalPicture));
}

void TformFrames::HighLightIMG(TObject*) {
    TOpenDialog* d = MainForm->OpenPictureDialog1;
    if (!d->Execute()) Abort();
    HighlightPicture = d->FileName();
    highimgsrc->SetText(MakeRelativeUrl(HighlightPicture));
}

void TformFrames::GetHref(TObject*) {
    href->SetText(MainForm->PickFileUrl());
}

void TformFrames::GetStyle(TObject*) {
    style->SetText(PickStyleText());
}

void TformFrames::GetStyle2(TObject*) {
    style2->SetText(PickStyleText());
}
