#include "mapa/forms/Unit1.h"

#include "mapa/MapEditor.h"
#include "mapa/MapPaths.h"
#include "platform/rtl/CodePage.h"

#include <QLineEdit>
#include <QPlainTextEdit>

K_DEFINE_CLASS(mapa::TfrmSettings, TForm)

namespace mapa {
namespace {

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

TLabel* label(TForm* f, const std::string& caption, int top) {
    auto* l = new TLabel(f);
    l->SetParent(f);
    l->SetBounds(12, top + 3, 100, 16);
    l->SetCaption(caption);
    return l;
}

QString lineText(const TControl* c) {
    if (auto* e = qobject_cast<QLineEdit*>(c->Widget())) return e->text();
    return toQt(c->Text());
}

} // namespace

std::string ProgramTextWithReferences(const QString& text) {
    std::string out;
    const auto codes = text.toUcs4();
    for (char32_t u : codes) {
        if (auto b = cp1250::fromUnicode(u))
            out.push_back(char(*b));
        else
            out += "&#" + std::to_string(uint32_t(u)) + ";";
    }
    return out;
}

TfrmSettings::TfrmSettings(TComponent* owner) : TForm(owner) {
    SetName("frmSettings");
    SetCaption("Ustawienia");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(330);
    SetClientHeight(262);

    gradientPanel1 = new TgradientPanel(this);
    gradientPanel1->SetName("gradientPanel1");
    gradientPanel1->SetParent(this);
    gradientPanel1->SetAlign(alTop);
    gradientPanel1->SetHeight(26);
    gradientPanel1->SetBeginColor(clHighlight);
    gradientPanel1->SetEndColor(clSilver);
    gradientPanel1->Font()->SetColor(clWhite);
    gradientPanel1->Font()->SetStyle(FontStyle(fsBold));
    gradientPanel1->SetCaption("Ustawienia obszaru");

    ShapeLabel = label(this, pl("Kształt:"), 36);
    shape = new TRFlatComboBox(this);
    shape->SetName("shape");
    shape->SetParent(this);
    shape->SetStyle(csDropDownList);
    shape->SetBounds(120, 36, 198, 21);
    shape->Items()->Add(pl("rect (prostokąt)"));
    shape->Items()->Add(pl("circle (koło)"));
    shape->Items()->Add(pl("poly (łamana)"));

    RectLabel = label(this, pl("Współrzędne:"), 64);
    Rect = new TQVFlatMemo(this);
    Rect->SetName("Rect");
    Rect->SetParent(this);
    Rect->SetBounds(120, 64, 198, 60);
    Rect->SetScrollBars(ssVertical);

    HrefLabel = label(this, pl("Odnośnik:"), 132);
    Href = new TEdit(this);
    Href->SetName("Href");
    Href->SetParent(this);
    Href->SetBounds(120, 132, 170, 21);
    ToolbarButton971 = new TQVKvTBB97(this);
    ToolbarButton971->SetName("ToolbarButton971");
    ToolbarButton971->SetParent(this);
    ToolbarButton971->SetBounds(294, 132, 24, 21);
    ToolbarButton971->SetCaption("...");
    ToolbarButton971->OnClick = [this](TObject* s) { ToolbarButton971Click(s); };

    TargetLabel = label(this, "Ramka docelowa:", 160);
    Target = new TRFlatComboBox(this);
    Target->SetName("Target");
    Target->SetParent(this);
    Target->SetStyle(csDropDown);
    Target->SetBounds(120, 160, 198, 21);
    for (const char* t : {"_parent", "_blank", "_self", "_top"}) Target->Items()->Add(t);

    AltLabel = label(this, "Opis:", 188);
    Alt = new TEdit(this);
    Alt->SetName("Alt");
    Alt->SetParent(this);
    Alt->SetBounds(120, 188, 198, 21);

    OkButton = new TQVKvTBB97(this);
    OkButton->SetName("OkButton");
    OkButton->SetParent(this);
    OkButton->SetBounds(160, 226, 75, 25);
    OkButton->SetCaption("OK");
    OkButton->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    CancelButton = new TQVKvTBB97(this);
    CancelButton->SetName("CancelButton");
    CancelButton->SetParent(this);
    CancelButton->SetBounds(243, 226, 75, 25);
    CancelButton->SetCaption("Anuluj");
    CancelButton->OnClick = [this](TObject*) { SetModalResult(mrCancel); };

    // Enter is OK and Esc is Anuluj, as the default and cancel buttons.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == 13 && !Rect->Focused()) {
            SetModalResult(mrOk);
            key = 0;
        } else if (key == 27) {
            SetModalResult(mrCancel);
            key = 0;
        }
    };

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->SetFilter("Pliki WEB|*.html;*.htm;*.shtml;*.jpg;*.gif;*.jpeg|Wszystkie pliki|*.*");
}

std::string TfrmSettings::CoordText() const {
    if (auto* e = qobject_cast<QPlainTextEdit*>(Rect->Widget()))
        return ProgramTextWithReferences(e->toPlainText().trimmed());
    return Rect->Text();
}

std::string TfrmSettings::HrefText() const {
    return ProgramTextWithReferences(lineText(Href));
}

std::string TfrmSettings::AltText() const {
    return ProgramTextWithReferences(lineText(Alt));
}

std::string TfrmSettings::TargetText() const {
    return Target->Text();
}

std::string TfrmSettings::LinkFor(const std::string& fileName) const {
    if (!Editor) return ForwardSlashes(fileName);
    const std::string base =
        !Editor->BaseFolder.empty() ? Editor->BaseFolder : FolderOf(Editor->PictureFileName);
    return RelativePath(fileName, base);
}

void TfrmSettings::ToolbarButton971Click(TObject*) {
    if (!OpenDialog1->Execute()) return;
    Href->SetText(LinkFor(OpenDialog1->FileName()));
}

} // namespace mapa
