#include "platform/controls/DfsCtrls.h"

#include "platform/controls/ClassFactory.h"
#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/TypInfo.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QMenu>
#include <QMimeDatabase>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

namespace {

void defineSplitter(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "ShowButton", &TdfsSplitter::ShowButton, &TdfsSplitter::SetShowButton);
    Prop(ci, "ButtonWidth", &TdfsSplitter::ButtonWidth, &TdfsSplitter::SetButtonWidth);
    Prop(ci, "Maximized", &TdfsSplitter::Maximized, &TdfsSplitter::SetMaximized);
    Event(ci, "OnMaximize", &TdfsSplitter::OnMaximize);
    Event(ci, "OnRestore", &TdfsSplitter::OnRestore);
    SetComponentFactory<TdfsSplitter>(ci);
}

void defineColorButton(TClassInfo& ci) {
    using namespace vclprop;
    ColorProp(ci, "Value", &TdfsColorButton::Value, &TdfsColorButton::SetValue);
    Event(ci, "OnChange", &TdfsColorButton::OnChange);
    SetComponentFactory<TdfsColorButton>(ci);
}

} // namespace

K_DEFINE_CLASS_INIT(TdfsStatusBar, TStatusBar, SetComponentFactory<TdfsStatusBar>)
K_DEFINE_CLASS_INIT(TdfsSplitter, TSplitter, defineSplitter)
K_DEFINE_CLASS_INIT(TdfsColorButton, TGraphicControl, defineColorButton)
K_DEFINE_CLASS_INIT(TdfsSystemImageList, TCustomImageList, SetComponentFactory<TdfsSystemImageList>)

// --- status bar ---

TdfsStatusBar::TdfsStatusBar(TComponent* owner) : TStatusBar(owner) {}

TdfsStatusBar::~TdfsStatusBar() = default;

void TdfsStatusBar::SetPanelGlyph(int index, const TBitmap* glyph) {
    if (!glyph || glyph->Empty()) {
        glyphs_.erase(index);
    } else {
        auto b = std::make_unique<TBitmap>();
        b->Assign(glyph);
        glyphs_[index] = std::move(b);
    }
    Invalidate();
}

const TBitmap* TdfsStatusBar::PanelGlyph(int index) const {
    auto it = glyphs_.find(index);
    return it == glyphs_.end() ? nullptr : it->second.get();
}

void TdfsStatusBar::Paint() {
    TStatusBar::Paint();
    QPainter* p = Canvas()->Painter();
    if (!p || SimplePanel()) return;
    // Glyph panels: the glyph at the left, the text after it.
    for (const auto& [i, g] : glyphs_) {
        if (i < 0 || i >= Panels()->Count()) continue;
        TStatusPanel* sp = Panels()->Items(i);
        if (sp->Style() != psText) continue;
        TRect tr = PanelRect(i);
        QRect inner(tr.Left + 1, tr.Top + 1, tr.Width() - 3, tr.Height() - 5);
        p->fillRect(inner, ColorToQColor(Color()));
        int gy = tr.Top + (tr.Height() - 2 - g->Height()) / 2;
        p->drawImage(tr.Left + 3, gy, g->Image());
        p->setPen(ColorToQColor(Font()->Color()));
        p->setFont(Font()->ToQFont());
        p->drawText(
            QRect(tr.Left + 6 + g->Width(), tr.Top, tr.Width() - 8 - g->Width(), tr.Height() - 3),
            int(Qt::AlignLeft | Qt::AlignVCenter), toQt(sp->Text()));
    }
}

// --- splitter ---

TdfsSplitter::TdfsSplitter(TComponent* owner) : TSplitter(owner) {}

void TdfsSplitter::SetShowButton(bool on) {
    showButton_ = on;
    Invalidate();
}

void TdfsSplitter::SetButtonWidth(int w) {
    buttonWidth_ = std::max(w, 8);
    Invalidate();
}

TRect TdfsSplitter::ButtonRect() const {
    if (!showButton_) return TRect{};
    const bool vertical = Align() == alLeft || Align() == alRight;
    const int len = vertical ? Height() : Width();
    const int b = std::min(buttonWidth_, len);
    const int at = (len - b) / 2;
    return vertical ? Bounds(0, at, Width(), b) : Bounds(at, 0, b, Height());
}

void TdfsSplitter::SetMaximized(bool on) {
    if (on == maximized_) return;
    const bool vertical = Align() == alLeft || Align() == alRight;
    if (on) {
        TControl* c = findControl();
        if (!c) return;
        collapsed_ = c;
        restoreSize_ = vertical ? c->Width() : c->Height();
        maximized_ = true;
        if (vertical)
            c->SetWidth(0);
        else
            c->SetHeight(0);
        if (Parent()) Parent()->Realign();
        if (OnMaximize) OnMaximize(this);
    } else {
        maximized_ = false;
        if (TControl* c = collapsed_) {
            if (vertical)
                c->SetWidth(restoreSize_);
            else
                c->SetHeight(restoreSize_);
            if (Parent()) Parent()->RealignFor(c);
        }
        collapsed_ = nullptr;
        if (OnRestore) OnRestore(this);
    }
    Invalidate();
}

void TdfsSplitter::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft && ButtonRect().Contains(Point(x, y))) {
        SetMaximized(!maximized_);
        return;
    }
    if (maximized_) return;
    TSplitter::MouseDown(b, s, x, y);
}

void TdfsSplitter::Paint() {
    TSplitter::Paint();
    TRect r = ButtonRect();
    QPainter* p = Canvas()->Painter();
    if (!p || r.Width() <= 0) return;
    p->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ColorToQColor(clBtnShadow));
    // Small arrows that point the way the button moves the splitter.
    p->setPen(Qt::NoPen);
    p->setBrush(ColorToQColor(clBtnHighlight));
    const bool vertical = Align() == alLeft || Align() == alRight;
    const bool towardsStart = (Align() == alLeft || Align() == alTop) != maximized_;
    for (int k = 0; k < 3; ++k) {
        if (vertical) {
            int cy = r.Top + (k + 1) * r.Height() / 4, cx = r.Left + r.Width() / 2;
            const int d = towardsStart ? -1 : 1;
            QPoint t[3] = {QPoint(cx + 2 * d, cy), QPoint(cx - d, cy - 3), QPoint(cx - d, cy + 3)};
            p->drawPolygon(t, 3);
        } else {
            int cx = r.Left + (k + 1) * r.Width() / 4, cy = r.Top + r.Height() / 2;
            QPoint t[3] = {QPoint(cx, towardsStart ? cy - 2 : cy + 2),
                           QPoint(cx - 3, towardsStart ? cy + 1 : cy - 1),
                           QPoint(cx + 3, towardsStart ? cy + 1 : cy - 1)};
            p->drawPolygon(t, 3);
        }
    }
}

// --- colour button ---

TdfsColorButton::TdfsColorButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 40, 22);
    palette_ = {clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
                clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
}

TdfsColorButton::~TdfsColorButton() = default;

void TdfsColorButton::SetValue(TColor c) {
    if (c == value_) return;
    value_ = c;
    Invalidate();
    if (OnChange) OnChange(this);
}

void TdfsColorButton::SetPaletteColors(std::vector<TColor> c) {
    palette_ = std::move(c);
    menu_.reset();
}

void TdfsColorButton::PickColor(TColor c) {
    if (menu_) menu_->hide();
    SetValue(c);
}

void TdfsColorButton::Click() {
    DropDown();
    TGraphicControl::Click();
}

void TdfsColorButton::DropDown() {
    if (!menu_) {
        menu_ = std::make_unique<QMenu>();
        auto* grid = new QWidget;
        auto* layout = new QGridLayout(grid);
        layout->setSpacing(2);
        layout->setContentsMargins(3, 3, 3, 3);
        for (size_t i = 0; i < palette_.size(); ++i) {
            auto* b = new QToolButton;
            b->setFixedSize(18, 18);
            b->setAutoRaise(true);
            QPixmap pm(12, 12);
            pm.fill(ColorToQColor(palette_[i]));
            b->setIcon(QIcon(pm));
            const TColor c = palette_[i];
            QObject::connect(b, &QToolButton::clicked, Ctx(),
                             [this, c] { SafeCall([this, c] { PickColor(c); }, this); });
            layout->addWidget(b, int(i / 8), int(i % 8));
        }
        auto* act = new QWidgetAction(menu_.get());
        act->setDefaultWidget(grid);
        menu_->addAction(act);
        menu_->addSeparator();
        QAction* more = menu_->addAction(toQt(std::string("Inne kolory...")));
        QObject::connect(more, &QAction::triggered, Ctx(), [this] {
            SafeCall(
                [this] {
                    TColorDialog d(nullptr);
                    d.SetColor(value_);
                    if (d.Execute()) SetValue(d.Color());
                },
                this);
        });
    }
    TPoint p = ClientToScreen(Point(0, Height()));
    menu_->popup(QPoint(p.X, p.Y));
}

void TdfsColorButton::Paint() {
    QPainter* p = Canvas()->Painter();
    if (!p) return;
    QRect r(0, 0, Width(), Height());
    p->fillRect(r, ColorToQColor(clBtnFace));
    p->setPen(ColorToQColor(clBtnShadow));
    p->drawRect(r.adjusted(0, 0, -1, -1));
    // The face: the colour, and a small drop-down arrow at the right.
    QRect face(3, 3, Width() - 16, Height() - 6);
    p->fillRect(face, ColorToQColor(value_));
    p->setPen(ColorToQColor(clBtnText));
    p->drawRect(face.adjusted(0, 0, -1, -1));
    int ax = Width() - 10, ay = Height() / 2 - 1;
    p->setPen(Qt::NoPen);
    p->setBrush(ColorToQColor(Enabled() ? clBtnText : clGrayText));
    const QPoint tri[3] = {{ax, ay}, {ax + 5, ay}, {ax + 2, ay + 3}};
    p->drawPolygon(tri, 3);
}

// --- system image list ---

TdfsSystemImageList::TdfsSystemImageList(TComponent* owner) : TCustomImageList(owner) {}

int TdfsSystemImageList::GetImageIndex(const std::string& fileName, bool isFolder) {
    QIcon icon;
    std::string kind;
    const QString os = QString::fromStdString(osPath(fileName));
    if (isFolder) {
        kind = "/folder";
        icon = QFileIconProvider().icon(QFileIconProvider::Folder);
    } else {
        QMimeType mt = QMimeDatabase().mimeTypeForFile(os, QMimeDatabase::MatchExtension);
        kind = mt.name().toStdString();
        icon = QIcon::fromTheme(mt.iconName(), QIcon::fromTheme(mt.genericIconName()));
        if (icon.isNull()) icon = QFileIconProvider().icon(QFileIconProvider::File);
    }
    if (auto it = byKind_.find(kind); it != byKind_.end()) return it->second;
    QImage img(Width(), Height(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    if (!icon.isNull()) {
        QPainter p(&img);
        icon.paint(&p, QRect(0, 0, Width(), Height()));
    }
    TBitmap b;
    b.SetImage(img);
    int i = Add(&b);
    byKind_[kind] = i;
    return i;
}
