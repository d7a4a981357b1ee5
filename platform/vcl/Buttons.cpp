#include "platform/vcl/Buttons.h"

#include "platform/rtl/CodePage.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/TypInfo.h"

#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

const TEnumInfo kLayout{"TButtonLayout",
                        {{"blGlyphLeft", blGlyphLeft},
                         {"blGlyphRight", blGlyphRight},
                         {"blGlyphTop", blGlyphTop},
                         {"blGlyphBottom", blGlyphBottom}}};
const TEnumInfo kKind{"TBitBtnKind",
                      {{"bkCustom", bkCustom},
                       {"bkOK", bkOK},
                       {"bkCancel", bkCancel},
                       {"bkHelp", bkHelp},
                       {"bkYes", bkYes},
                       {"bkNo", bkNo},
                       {"bkClose", bkClose},
                       {"bkAbort", bkAbort},
                       {"bkRetry", bkRetry},
                       {"bkIgnore", bkIgnore},
                       {"bkAll", bkAll}}};

template <class C> void factoryOf(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* owner) -> TObject* { return new C(dynamic_cast<TComponent*>(owner)); });
}

// The first of NumGlyphs images side by side (the "up" image).
QIcon glyphIcon(const TBitmap* g, int numGlyphs) {
    if (!g || g->Empty()) return QIcon();
    int w = g->Width() / std::max(1, numGlyphs);
    QImage img = g->Image().copy(0, 0, w, g->Height()).convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel's colour is transparent, as the original draws glyphs.
    QRgb key = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == key) img.setPixel(x, y, 0);
    return QIcon(QPixmap::fromImage(img));
}

} // namespace

const TEnumInfo& ButtonLayoutIdents() {
    return kLayout;
}
const TEnumInfo& BitBtnKindIdents() {
    return kKind;
}

static void defineSpeedButton(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Down", &TSpeedButton::Down, &TSpeedButton::SetDown);
    Prop(ci, "GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex);
    Prop(ci, "AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp);
    Prop(ci, "Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat);
    ObjProp(ci, "Glyph", &TSpeedButton::Glyph);
    Prop(ci, "NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs);
    EnumProp(ci, "Layout", ButtonLayoutIdents(), &TSpeedButton::Layout, &TSpeedButton::SetLayout);
    Prop(ci, "Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin);
    Prop(ci, "Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing);
    factoryOf<TSpeedButton>(ci);
}

static void defineBitBtn(TClassInfo& ci) {
    using namespace vclprop;
    EnumProp(ci, "Kind", BitBtnKindIdents(), &TBitBtn::Kind, &TBitBtn::SetKind);
    ObjProp(ci, "Glyph", &TBitBtn::Glyph);
    Prop(ci, "NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs);
    EnumProp(ci, "Layout", ButtonLayoutIdents(), &TBitBtn::Layout, &TBitBtn::SetLayout);
    factoryOf<TBitBtn>(ci);
}

K_DEFINE_CLASS_INIT(TSpeedButton, TGraphicControl, defineSpeedButton)
K_DEFINE_CLASS_INIT(TBitBtn, TButton, defineBitBtn)

// Picture data of a glyph arrives as a bitmap's Data, like a picture's.
static TBitmap* makeGlyph(std::function<void()> changed) {
    auto* b = new TBitmap;
    b->OnChange = [changed](TObject*) { changed(); };
    return b;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner, new QToolButton) {
    glyph_.reset(makeGlyph([this] { applyGlyph(); }));
    QToolButton* b = button();
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QObject::connect(b, &QToolButton::clicked, Ctx(),
                     [this] { SafeCall([this] { Click(); }, this); });
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() {
    glyph_->OnChange = nullptr;
}

QToolButton* TSpeedButton::button() const {
    return static_cast<QToolButton*>(Widget());
}

std::string TSpeedButton::GetText() const {
    return button() ? fromQt(button()->text()) : text_;
}

void TSpeedButton::TextChanged() {
    button()->setText(toQt(text_));
    button()->setToolButtonStyle(text_.empty() ? Qt::ToolButtonIconOnly
                                               : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::applyGlyph() {
    QIcon icon = glyphIcon(glyph_.get(), numGlyphs_);
    button()->setIcon(icon);
    if (!glyph_->Empty())
        button()->setIconSize(QSize(glyph_->Width() / std::max(1, numGlyphs_), glyph_->Height()));
}

void TSpeedButton::SetNumGlyphs(int n) {
    numGlyphs_ = std::clamp(n, 1, 4);
    applyGlyph();
}

void TSpeedButton::SetFlat(bool on) {
    flat_ = on;
    button()->setAutoRaise(on);
}

void TSpeedButton::SetLayout(TButtonLayout l) {
    layout_ = l;
    button()->setToolButtonStyle(l == blGlyphTop || l == blGlyphBottom
                                     ? Qt::ToolButtonTextUnderIcon
                                     : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::SetGroupIndex(int g) {
    groupIndex_ = g;
    button()->setCheckable(g > 0);
    syncing_ = true;
    button()->setChecked(down_);
    syncing_ = false;
}

void TSpeedButton::SetDown(bool on) {
    if (groupIndex_ == 0) on = false;
    if (on == down_) return;
    if (!on && !allowAllUp_) {
        // The last button down of a group stays down.
        bool other = false;
        if (Parent())
            for (int i = 0; i < Parent()->ControlCount(); ++i)
                if (auto* s = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
                    s && s != this && s->groupIndex_ == groupIndex_ && s->down_)
                    other = true;
        if (!other) {
            syncing_ = true;
            button()->setChecked(true);
            syncing_ = false;
            return;
        }
    }
    down_ = on;
    if (on && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* s = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
                s && s != this && s->groupIndex_ == groupIndex_ && s->down_) {
                s->down_ = false;
                s->syncing_ = true;
                s->button()->setChecked(false);
                s->syncing_ = false;
            }
    syncing_ = true;
    button()->setChecked(on);
    syncing_ = false;
}

void TSpeedButton::Click() {
    if (groupIndex_ > 0) SetDown(allowAllUp_ ? !down_ : true);
    TGraphicControl::Click();
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
    glyph_.reset(makeGlyph([this] { applyGlyph(); }));
}

TBitBtn::~TBitBtn() {
    glyph_->OnChange = nullptr;
}

void TBitBtn::applyGlyph() {
    auto* b = static_cast<QPushButton*>(Widget());
    b->setIcon(glyphIcon(glyph_.get(), numGlyphs_));
    if (!glyph_->Empty())
        b->setIconSize(QSize(glyph_->Width() / std::max(1, numGlyphs_), glyph_->Height()));
}

void TBitBtn::SetKind(TBitBtnKind k) {
    kind_ = k;
    switch (k) {
    case bkOK:
        SetCaption("OK"), SetModalResult(mrOk), SetDefault(true);
        break;
    case bkCancel:
        SetCaption("Anuluj"), SetModalResult(mrCancel), SetCancel(true);
        break;
    case bkHelp:
        SetCaption(MsgDlgButtonCaption(mbHelp));
        break;
    case bkYes:
        SetCaption(MsgDlgButtonCaption(mbYes)), SetModalResult(mrYes), SetDefault(true);
        break;
    case bkNo:
        SetCaption(MsgDlgButtonCaption(mbNo)), SetModalResult(mrNo), SetCancel(true);
        break;
    case bkClose:
        SetCaption("&Zamknij");
        break;
    case bkAbort:
        SetCaption(MsgDlgButtonCaption(mbAbort)), SetModalResult(mrAbort);
        break;
    case bkRetry:
        SetCaption(MsgDlgButtonCaption(mbRetry)), SetModalResult(mrRetry);
        break;
    case bkIgnore:
        SetCaption(MsgDlgButtonCaption(mbIgnore)), SetModalResult(mrIgnore);
        break;
    case bkAll:
        SetCaption(MsgDlgButtonCaption(mbAll)), SetModalResult(mrAll);
        break;
    default:
        break;
    }
}
