#include "shell/forms/ImageUnit.h"

#include "shell/forms/MainFormSupport.h"
#include "shell/forms/PictureFiles.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/forms/FramesUnit.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/StylesUnit.h"
#include "shell/forms/WizardMaking.h"
#include "shell/Uruchamiacz.h"

using namespace wizard;

TformIMG* formIMG = nullptr;

K_DEFINE_CLASS(TformIMG, TForm)

TformIMG::TformIMG(TComponent* owner) : TForm(owner) {
    dialogFrame(this, "formIMG", "Obrazek", 560, 360);
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 6, 6, 548, 310);
    TabSheet1 = page(this, PageControl1, "TabSheet1", "Ustawienia");
    TabSheet2 = page(this, PageControl1, "TabSheet2", "Konwertuj do GIF");
    TWinControl* p = TabSheet1;
    url = combo(this, p, "url", "Adres obrazka:", 8, 8, 180, true, {"http://", "file:///"}, 100);
    url->SetText("http://");
    chooser(this, "UrlButton", url, [this] { GetFile(nullptr); });
    opis = edit(this, p, "opis", "Opis:", 8, 36, 200, 100);
    label(this, p, "Rozmiary:", 8, 64, 100);
    szerokosc = spin(this, p, "szerokosc", "Szerokość:", 8, 88, 0, 100);
    wysokosc = spin(this, p, "wysokosc", "Wysokość:", 8, 114, 0, 100);
    obramowanie = spin(this, p, "obramowanie", "Obramowanie:", 8, 140, 0, 100);
    wyrownanie = combo(this, p, "wyrownanie", "Wyrównanie:", 8, 166, 120, false,
                       {"", "top", "middle", "bottom", "right", "left", "texttop", "baseline",
                        "absmiddle", "absbottom"},
                       100);
    label(this, p, "Odstępy:", 8, 192, 100);
    hspace = spin(this, p, "hspace", "Poziomy:", 8, 214, 0, 100);
    vspace = spin(this, p, "vspace", "Pionowy:", 176, 214, 0, 60);
    usemap = edit(this, p, "usemap", "Użyj mapy:", 8, 240, 200, 100);
    Href = combo(this, p, "Href", "Odnośnik:", 320, 166, 120, true, {}, 80);
    chooser(this, "HrefButton", Href, [this] { GetFile2(nullptr); });
    styl = edit(this, p, "styl", "Styl:", 320, 192, 120, 80);
    chooser(this, "StylButton", styl, [this] { StylGen(nullptr); });
    id = edit(this, p, "id", "ID:", 320, 218, 120, 80);
    class1 = edit(this, p, "class1", "Klasa:", 320, 244, 120, 80);
    ScrollBox1 = make<TScrollBox>(this, p, "ScrollBox1", 320, 8, 200, 130);
    Image2 = make<TImage>(this, ScrollBox1, "Image2", 0, 0, 196, 126);
    Image2->SetAutoSize(true);
    DefaultButton = make<TButton>(this, p, "DefaultButton", 320, 140, 90, 22);
    DefaultButton->SetCaption(pl("Domyślne"));
    DefaultButton->OnClick = [this](TObject* s) { DefSett(s); };
    url->OnChange = [this](TObject* s) { urlChange(s); };
    for (TRxSpinEdit* s : {szerokosc, wysokosc, hspace, vspace})
        s->OnChange = [this](TObject* sender) { Skaluj(sender); };
    PageControl1->OnChanging = [this](TObject* s, bool& allow) { PageControl1Changing(s, allow); };

    TWinControl* q = TabSheet2;
    label(this, q, "Paleta kolorów:", 8, 4, 150);
    ListBox1 = make<TListBox>(this, q, "ListBox1", 8, 26, 160, 150);
    for (const char* i :
         {"Skala szarości", "Monochromatyczna", "Netscape", "Zoptymalizowana",
          "Zoptymalizowana Windows", "Windows 256", "Windows Skala Szarości", "Windows 20"})
        ListBox1->Items()->Add(pl(i));
    label(this, q, "Oryginał:", 180, 4, 150);
    Image3 = make<TImage>(this, q, "Image3", 180, 26, 170, 150);
    label(this, q, "Rezultat:", 360, 4, 150);
    Image1 = make<TImage>(this, q, "Image1", 360, 26, 170, 150);
    Image4 = make<TImage>(this, q, "Image4", 0, 0, 100, 75);
    Image4->SetVisible(false);
    ConvertButton = make<TButton>(this, q, "ConvertButton", 8, 184, 90, 25);
    ConvertButton->SetCaption("Konwertuj");
    ConvertButton->OnClick = [this](TObject* s) { Konwertuj(s); };
    ListBox1->OnClick = [this](TObject* s) { ListBox1Click(s); };
    PageControl1->SetActivePage(TabSheet1);
    SetActiveControl(url);

    okCancel(this, 326, &OKButton, &CancelButton);
    AnimButtonButton = make<TButton>(this, this, "AnimButtonButton", 6, 326, 140, 25);
    AnimButtonButton->SetCaption("Animowany przycisk");
    AnimButtonButton->OnClick = [this](TObject* s) { AnimButton(s); };
    MiniButton = make<TButton>(this, this, "MiniButton", 152, 326, 140, 25);
    MiniButton->SetCaption(pl("Generuj miniaturkę"));
    MiniButton->OnClick = [this](TObject* s) { GenerateMini(s); };
}

TformIMG::~TformIMG() {
    if (formIMG == this) formIMG = nullptr;
}

TImageFields TformIMG::Fields() const {
    TImageFields f;
    f.url = url->Text();
    f.opis = opis->Text();
    f.szerokosc = value(szerokosc);
    f.wysokosc = value(wysokosc);
    f.obramowanie = value(obramowanie);
    f.hspace = value(hspace);
    f.vspace = value(vspace);
    f.wyrownanie = wyrownanie->Text();
    f.usemap = usemap->Text();
    f.Href = Href->Text();
    f.styl = styl->Text();
    f.class1 = class1->Text();
    f.id = id->Text();
    return f;
}

void TformIMG::AnimButton(TObject*) {
    TmwCustomEdit* e = MainForm ? MainForm->ActiveEditorOrNull() : nullptr;
    if (!e) return;
    delete formFrames;
    formFrames = new TformFrames(Application);
    formFrames->imgname->SetText("img1");
    formFrames->imgsrc->SetText(url->Text());
    formFrames->href->SetText(Href->Text());
    formFrames->alt->SetText(opis->Text());
    const std::string before = e->Text();
    MainForm->menuAnimButton(MainForm->ReeditTags);
    if (MainForm->ActiveEditorOrNull() && MainForm->ActiveEditorOrNull()->Text() != before)
        SetModalResult(mrCancel);
}

void TformIMG::GetFile(TObject*) {
    TOpenDialog* d = MainForm->OpenPictureDialog1;
    if (!d->Execute()) Abort();
    UsePicture(d->FileName());
}

void TformIMG::UsePicture(const std::string& file) {
    url->SetText(MakeRelativeUrl(file));
    loadPreviews(file);
    wysokosc->SetAsInteger(Image2->Picture()->Height());
    szerokosc->SetAsInteger(Image2->Picture()->Width());
}

void TformIMG::ListBox1Click(TObject*) {
    const int mode = ListBox1->ItemIndex();
    if (mode < 0 || mode > int(TColorReduction::Windows20) || !Image2->Picture()->Graphic() ||
        Image2->Picture()->Graphic()->Empty())
        return;
    mainform::CursorScope wait(crHourGlass);
    reduced_ = std::make_unique<TIndexedPicture>(
        ReduceColors(RgbPictureOf(Image2->Picture()->Graphic()->Image()), TColorReduction(mode)));
    Image1->Picture()->Bitmap()->SetImage(ImageOf(*reduced_));
}

void TformIMG::Konwertuj(TObject*) {
    if (!reduced_ || PictureFile.empty()) return;
    // Nothing written: url stays as it was.
    const std::string written = ConvertToGifFile(*reduced_, PictureFile);
    if (!written.empty()) UsePicture(written);
}

void TformIMG::GenerateMini(TObject*) {
    if (PictureFile.empty()) return;
    const std::string old = url->Text();
    const std::string written = MakeThumbnail(PictureFile);
    if (written.empty()) return;
    Href->SetText(old);
    UsePicture(written);
}

void TformIMG::loadPreviews(const std::string& file) {
    PictureFile = file;
    for (TImage* i : {Image3, Image2}) {
        try {
            i->Picture()->LoadFromFile(file);
        } catch (const Exception&) {
            i->Picture()->SetGraphic(nullptr);
        }
    }
}

void TformIMG::urlChange(TObject*) {
    const std::string file = url->Text();
    if (file.empty() || !FileExists(file)) return;
    loadPreviews(file);
    Image1->Picture()->SetGraphic(nullptr);
}

void TformIMG::Skaluj(TObject*) {
    Image2->SetAutoSize(false);
    Image2->SetStretch(true);
    Image2->SetBounds(Image2->Left(), Image2->Top(), value(szerokosc), value(wysokosc));
}

void TformIMG::DefSett(TObject*) {
    Image2->SetStretch(false);
    Image2->SetAutoSize(true);
    wysokosc->SetAsInteger(Image2->Picture()->Height());
    szerokosc->SetAsInteger(Image2->Picture()->Width());
    // The spins' change stretched it again.
    Image2->SetStretch(false);
    Image2->SetAutoSize(true);
    Image2->SetBounds(Image2->Left(), Image2->Top(), Image2->Picture()->Width(),
                      Image2->Picture()->Height());
}

void TformIMG::PageControl1Changing(TObject*, bool& allowChange) {
    if (PageControl1->ActivePage() == TabSheet1)
        allowChange = LowerCase(ExtractFileExt(PictureFile)) == ".jpg";
}

void TformIMG::GetFile2(TObject*) {
    if (!MainForm->OpenDialog->Execute()) Abort();
    Href->SetText(MakeRelativeUrl(MainForm->OpenDialog->FileName()));
}

void TformIMG::StylGen(TObject*) {
    styl->SetText(PickStyleText());
}
