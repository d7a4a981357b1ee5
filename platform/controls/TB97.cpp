#include "platform/controls/TB97.h"

#include "platform/controls/ClassFactory.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

const TEnumInfo kDockPosition{
    "TDockPosition",
    {{"dpTop", dpTop}, {"dpBottom", dpBottom}, {"dpLeft", dpLeft}, {"dpRight", dpRight}}};
const TEnumInfo kDragHandle{"TDragHandleStyle",
                            {{"dhDouble", dhDouble}, {"dhNone", dhNone}, {"dhSingle", dhSingle}}};
const TEnumInfo kDisplayMode{
    "TButtonDisplayMode",
    {{"dmBoth", dmBoth}, {"dmGlyphOnly", dmGlyphOnly}, {"dmTextOnly", dmTextOnly}}};

// A one-pixel bevel: light on the top and left, dark on the bottom and right
// (raised), or the other way round (sunken).
void drawEdge(QPainter* p, const TRect& r, bool raised) {
    if (!p || r.Width() < 2 || r.Height() < 2) return;
    QColor light = ColorToQColor(clBtnHighlight), dark = ColorToQColor(clBtnShadow);
    QColor tl = raised ? light : dark, br = raised ? dark : light;
    p->setPen(tl);
    p->drawLine(r.Left, r.Top, r.Right - 2, r.Top);
    p->drawLine(r.Left, r.Top, r.Left, r.Bottom - 2);
    p->setPen(br);
    p->drawLine(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
    p->drawLine(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
}

const int kBorder = 2;

void defineDock(TClassInfo& ci) {
    using namespace vclprop;
    EnumProp(ci, "Position", kDockPosition, &TDock97::Position, &TDock97::SetPosition);
    Prop(ci, "AllowDrag", &TDock97::AllowDrag, &TDock97::SetAllowDrag);
    Event(ci, "OnInsertRemoveBar", &TDock97::OnInsertRemoveBar);
    Event(ci, "OnRequestDock", &TDock97::OnRequestDock);
    SetComponentFactory<TDock97>(ci);
}

void defineToolWindow(TClassInfo& ci) {
    using namespace vclprop;
    RefProp(ci, "DockedTo", &TCustomToolWindow97::DockedTo, &TCustomToolWindow97::SetDockedTo);
    Prop(ci, "DockRow", &TCustomToolWindow97::DockRow, &TCustomToolWindow97::SetDockRow);
    Prop(ci, "DockPos", &TCustomToolWindow97::DockPos, &TCustomToolWindow97::SetDockPos);
    EnumProp(ci, "DragHandleStyle", kDragHandle, &TCustomToolWindow97::DragHandleStyle,
             &TCustomToolWindow97::SetDragHandleStyle);
    Prop(ci, "CloseButton", &TCustomToolWindow97::CloseButton,
         &TCustomToolWindow97::SetCloseButton);
    Prop(ci, "FullSize", &TCustomToolWindow97::FullSize, &TCustomToolWindow97::SetFullSize);
    Prop(ci, "Resizable", &TCustomToolWindow97::Resizable, &TCustomToolWindow97::SetResizable);
    EnumProp(ci, "BorderStyle", BorderStyleIdents(), &TCustomToolWindow97::BorderStyle,
             &TCustomToolWindow97::SetBorderStyle);
    Event(ci, "OnDockChanged", &TCustomToolWindow97::OnDockChanged);
    Event(ci, "OnClose", &TCustomToolWindow97::OnClose);
    Event(ci, "OnVisibleChanged", &TCustomToolWindow97::OnVisibleChanged);
}

void defineToolbar(TClassInfo& ci) {
    using namespace vclprop;
    RefProp(ci, "Images", &TToolbar97::Images, &TToolbar97::SetImages);
    SetComponentFactory<TToolbar97>(ci);
}

void defineToolWindow97(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "ClientAreaWidth", &TToolWindow97::ClientAreaWidth,
         &TToolWindow97::SetClientAreaWidth);
    Prop(ci, "ClientAreaHeight", &TToolWindow97::ClientAreaHeight,
         &TToolWindow97::SetClientAreaHeight);
    SetComponentFactory<TToolWindow97>(ci);
}

void defineButton(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Down", &TToolbarButton97::Down, &TToolbarButton97::SetDown);
    Prop(ci, "GroupIndex", &TToolbarButton97::GroupIndex, &TToolbarButton97::SetGroupIndex);
    Prop(ci, "AllowAllUp", &TToolbarButton97::AllowAllUp, &TToolbarButton97::SetAllowAllUp);
    ObjProp(ci, "Glyph", &TToolbarButton97::Glyph);
    RefProp(ci, "Images", &TToolbarButton97::Images, &TToolbarButton97::SetImages);
    Prop(ci, "ImageIndex", &TToolbarButton97::ImageIndex, &TToolbarButton97::SetImageIndex);
    EnumProp(ci, "DisplayMode", kDisplayMode, &TToolbarButton97::DisplayMode,
             &TToolbarButton97::SetDisplayMode);
    EnumProp(ci, "Layout", ButtonLayoutIdents(), &TToolbarButton97::Layout,
             &TToolbarButton97::SetLayout);
    Prop(ci, "Opaque", &TToolbarButton97::Opaque, &TToolbarButton97::SetOpaque);
    Prop(ci, "NoBorder", &TToolbarButton97::NoBorder, &TToolbarButton97::SetNoBorder);
    RefProp(ci, "DropdownMenu", &TToolbarButton97::DropdownMenu,
            &TToolbarButton97::SetDropdownMenu);
    Prop(ci, "DropdownArrow", &TToolbarButton97::DropdownArrow,
         &TToolbarButton97::SetDropdownArrow);
    Prop(ci, "DropdownAlways", &TToolbarButton97::DropdownAlways,
         &TToolbarButton97::SetDropdownAlways);
    Event(ci, "OnMouseEnter", &TToolbarButton97::OnMouseEnter);
    Event(ci, "OnMouseExit", &TToolbarButton97::OnMouseExit);
    Event(ci, "OnDropdown", &TToolbarButton97::OnDropdown);
    SetComponentFactory<TToolbarButton97>(ci);
}

void defineMainMenu97(TClassInfo& ci) {
    using namespace vclprop;
    RefProp(ci, "Menu", &TMainMenu97::Menu, &TMainMenu97::SetMenu);
    SetComponentFactory<TMainMenu97>(ci);
}

} // namespace

K_DEFINE_CLASS_INIT(TDock97, TCustomControl, defineDock)
K_DEFINE_CLASS_INIT(TCustomToolWindow97, TCustomControl, defineToolWindow)
K_DEFINE_CLASS_INIT(TToolbar97, TCustomToolWindow97, defineToolbar)
K_DEFINE_CLASS_INIT(TToolWindow97, TCustomToolWindow97, defineToolWindow97)
K_DEFINE_CLASS_INIT(TToolbarButton97, TGraphicControl, defineButton)
K_DEFINE_CLASS_INIT(TToolbarSep97, TGraphicControl, SetComponentFactory<TToolbarSep97>)
K_DEFINE_CLASS_INIT(TEdit97, TCustomEdit, SetComponentFactory<TEdit97>)
K_DEFINE_CLASS_INIT(TOptionBox97, TToolbarButton97, SetComponentFactory<TOptionBox97>)
K_DEFINE_CLASS_INIT(TMainMenu97, TToolbar97, defineMainMenu97)

const TEnumInfo& DockPositionIdents() {
    return kDockPosition;
}
const TEnumInfo& DragHandleStyleIdents() {
    return kDragHandle;
}
const TEnumInfo& ButtonDisplayModeIdents() {
    return kDisplayMode;
}

// --- docks ---

TDock97::TDock97(TComponent* owner)
    : TCustomControl(owner), background_(std::make_unique<TPicture>()) {
    SetAlign(alTop);
    SetBounds(0, 0, 150, 0);
}

TDock97::~TDock97() = default;

void TDock97::SetPosition(TDockPosition p) {
    position_ = p;
    static const TAlign aligns[] = {alTop, alBottom, alLeft, alRight};
    SetAlign(aligns[p]);
    ArrangeToolbars();
}

std::vector<TCustomToolWindow97*> TDock97::Bars() const {
    std::vector<TCustomToolWindow97*> bars;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TCustomToolWindow97*>(Controls(i)); b && b->DockedTo() == this)
            bars.push_back(b);
    std::stable_sort(bars.begin(), bars.end(), [](auto* a, auto* b) {
        return a->DockRow() != b->DockRow() ? a->DockRow() < b->DockRow()
                                            : a->DockPos() < b->DockPos();
    });
    return bars;
}

bool TDock97::CanDock(TCustomToolWindow97* bar) {
    bool accept = true;
    if (OnRequestDock) OnRequestDock(this, bar, accept);
    return accept;
}

void TDock97::ArrangeToolbars() {
    if (arranging_ || IsDestroying() || IsLoading()) return;
    // Bars still being read have not got their rows and positions yet.
    for (TCustomToolWindow97* b : Bars())
        if (b->IsLoading()) return;
    arranging_ = true;
    const bool horizontal = position_ == dpTop || position_ == dpBottom;
    std::map<int, std::vector<TCustomToolWindow97*>> rows;
    for (TCustomToolWindow97* b : Bars())
        if (b->Visible()) rows[b->DockRow()].push_back(b);
    int across = 0; // the running offset across rows
    for (auto& [row, bars] : rows) {
        int along = 0, thick = 0;
        for (TCustomToolWindow97* b : bars) {
            TPoint size = b->PreferredSize();
            if (b->FullSize() && horizontal) size = b->SizeForLength(Width());
            int len = horizontal ? size.X : size.Y;
            int th = horizontal ? size.Y : size.X;
            if (b->FullSize()) len = horizontal ? Width() : Height();
            int at = std::max(b->DockPos(), along);
            if (horizontal)
                b->SetBounds(at, across, len, th);
            else
                b->SetBounds(across, at, th, len);
            b->ArrangeContent();
            // The position the bar really took, as the dock moves bars apart.
            b->dockPos_ = at;
            along = at + len;
            thick = std::max(thick, th);
        }
        across += thick;
    }
    if (horizontal)
        SetHeight(across);
    else
        SetWidth(across);
    arranging_ = false;
}

void TDock97::Loaded() {
    TCustomControl::Loaded();
    ArrangeToolbars();
}

void TDock97::SetBackground(const TPicture* p) {
    background_->Assign(p);
    Invalidate();
}

void TDock97::Paint() {
    const TGraphic* tile = background_->Graphic();
    if (!tile || tile->Width() <= 0 || tile->Height() <= 0) {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(ClientRect());
        return;
    }
    for (int y = 0; y < ClientHeight(); y += tile->Height())
        for (int x = 0; x < ClientWidth(); x += tile->Width()) Canvas()->Draw(x, y, tile);
}

void TDock97::Resize() {
    TCustomControl::Resize();
    ArrangeToolbars();
}

void TDock97::barInserted(TCustomToolWindow97*) {
    ArrangeToolbars();
    if (OnInsertRemoveBar) OnInsertRemoveBar(this);
}

void TDock97::barRemoved(TCustomToolWindow97*) {
    ArrangeToolbars();
    if (OnInsertRemoveBar) OnInsertRemoveBar(this);
}

// --- toolbars and tool windows ---

TCustomToolWindow97::TCustomToolWindow97(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 100, 26);
}

TCustomToolWindow97::~TCustomToolWindow97() {
    Destroying();
    if (QWidget* w = Widget(); w && w->isWindow()) w->hide();
}

void TCustomToolWindow97::SetDockedTo(TDock97* dock) {
    SetParent(dock);
}

void TCustomToolWindow97::SetParent(TWinControl* parent) {
    if (parent == Parent() && (parent || (Widget() && Widget()->isWindow()))) return;
    TDock97* old = dockedTo_;
    QWidget* w = Widget();
    if (parent && w && w->isWindow()) {
        // Back from floating: an ordinary child widget again.
        w->hide();
        w->setWindowFlags(Qt::Widget);
    }
    TCustomControl::SetParent(parent);
    dockedTo_ = dynamic_cast<TDock97*>(parent);
    if (dockedTo_) dockedTo_->FreeNotification(this);
    if (old) lastDock_ = old;
    if (!parent) makeFloating();
    if (old && old != dockedTo_ && !old->IsDestroying()) old->barRemoved(this);
    if (dockedTo_ && old != dockedTo_) dockedTo_->barInserted(this);
    if (old != dockedTo_ && !IsLoading() && OnDockChanged) OnDockChanged(this);
}

void TCustomToolWindow97::makeFloating() {
    QWidget* w = Widget();
    if (!w || IsDestroying()) return;
    w->setParent(nullptr);
    w->setWindowFlags(Qt::Tool);
    w->setWindowTitle(toQt(Caption()));
    ArrangeContent();
    TPoint size = PreferredSize();
    SetBounds(Left(), Top(), size.X, size.Y);
    ApplyGeometry();
    ApplyVisible();
}

void TCustomToolWindow97::ApplyVisible() {
    QWidget* w = Widget();
    if (w && w->isWindow() && !Parent() && !IsDestroying())
        w->setVisible(Visible());
    else
        TCustomControl::ApplyVisible();
}

void TCustomToolWindow97::SetVisible(bool v) {
    bool changed = v != Visible();
    TCustomControl::SetVisible(v);
    if (!changed) return;
    if (dockedTo_) dockedTo_->ArrangeToolbars();
    if (OnVisibleChanged) OnVisibleChanged(this);
}

bool TCustomToolWindow97::widgetEvent(QWidget* source, QEvent* e) {
    if (source == Widget() && e->type() == QEvent::Close && Floating() && !IsDestroying()) {
        TCustomControl::SetVisible(false);
        if (OnClose) OnClose(this);
        if (OnVisibleChanged) OnVisibleChanged(this);
    }
    return TCustomControl::widgetEvent(source, e);
}

void TCustomToolWindow97::SetDockRow(int r) {
    dockRow_ = r;
    Changed();
}

void TCustomToolWindow97::SetDockPos(int p) {
    dockPos_ = p;
    Changed();
}

void TCustomToolWindow97::SetDragHandleStyle(TDragHandleStyle s) {
    dragHandleStyle_ = s;
    Changed();
    Invalidate();
}

void TCustomToolWindow97::SetBorderStyle(TBorderStyle b) {
    borderStyle_ = b;
    Invalidate();
}

void TCustomToolWindow97::SetFullSize(bool on) {
    fullSize_ = on;
    Changed();
}

TPoint TCustomToolWindow97::SizeForLength(int length) const {
    return Point(length, PreferredSize().Y);
}

int TCustomToolWindow97::DragHandleSize() const {
    if (!dockedTo_) return 0;
    switch (dragHandleStyle_) {
    case dhDouble:
        return 9;
    case dhSingle:
        return 6;
    default:
        return 0;
    }
}

void TCustomToolWindow97::Changed() {
    if (IsLoading() || IsDestroying()) return;
    if (dockedTo_)
        dockedTo_->ArrangeToolbars();
    else if (!Parent()) {
        ArrangeContent();
        TPoint size = PreferredSize();
        SetBounds(Left(), Top(), size.X, size.Y);
    }
}

void TCustomToolWindow97::Loaded() {
    TCustomControl::Loaded();
    Changed();
}

void TCustomToolWindow97::TextChanged() {
    if (QWidget* w = Widget(); w && w->isWindow()) w->setWindowTitle(toQt(Caption()));
    Invalidate();
}

void TCustomToolWindow97::Notification(TComponent* c, TOperation op) {
    TCustomControl::Notification(c, op);
    if (op == opRemove && c == dockedTo_) dockedTo_ = nullptr;
    if (op == opRemove && c == lastDock_) lastDock_ = nullptr;
}

void TCustomToolWindow97::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    TCustomControl::MouseDown(b, s, x, y);
    const bool onHandle = dockedTo_ && x < kBorder + DragHandleSize();
    if (b == mbLeft && (s & ssDouble)) {
        // A double-click on the handle floats the bar; on a floating bar it
        // docks it where it came from.
        dragging_ = false;
        if (onHandle) {
            BeginMove();
            SetDockedTo(nullptr);
        }
        else if (!dockedTo_ && !Parent() && lastDock_ && lastDock_->CanDock(this))
            SetDockedTo(lastDock_);
        return;
    }
    // Only the drag handle of a docked bar starts a move.
    dragging_ = false;
    if (b == mbLeft && onHandle && dockedTo_->AllowDrag()) {
        BeginMove();
        dragging_ = true;
    }
    grab_ = Point(x, y);
}

void TCustomToolWindow97::BeginMove() {
    // Only an abort counts here: a dock may refuse a bar it already holds
    // and still let it go.
    if (dockedTo_) dockedTo_->CanDock(this);
}

void TCustomToolWindow97::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    TCustomControl::MouseUp(b, s, x, y);
    if (!dragging_ || b != mbLeft) return;
    dragging_ = false;
    // Moved less than a few pixels: a click, not a move.
    if (std::abs(x - grab_.X) < 4 && std::abs(y - grab_.Y) < 4) return;
    TPoint at = ClientToScreen(Point(x - grab_.X, y - grab_.Y));
    DropAt(at);
}

void TCustomToolWindow97::DropAt(TPoint screen) {
    TComponent* root = Owner();
    for (int i = 0; root && i < root->ComponentCount(); ++i) {
        auto* d = dynamic_cast<TDock97*>(root->Components(i));
        if (!d || !d->Showing()) continue;
        TPoint p = d->ScreenToClient(screen);
        // An empty dock is a thin strip: a little room around it still hits it.
        const int slack = 8;
        if (p.X < -slack || p.Y < -slack || p.X >= d->Width() + slack || p.Y >= d->Height() + slack)
            continue;
        if (!d->CanDock(this)) continue;
        const bool horizontal = d->Position() == dpTop || d->Position() == dpBottom;
        // The row under the point: rows are laid out one after another.
        std::vector<int> rows;
        std::map<int, int> thick;
        for (TCustomToolWindow97* b : d->Bars()) {
            if (b == this || !b->Visible()) continue;
            int t = horizontal ? b->Height() : b->Width();
            thick[b->DockRow()] = std::max(thick[b->DockRow()], t);
        }
        int across = horizontal ? p.Y : p.X, edge = 0,
            row = thick.empty() ? 0 : thick.rbegin()->first + 1;
        for (const auto& [r, t] : thick) {
            if (across < edge + t) {
                row = r;
                break;
            }
            edge += t;
        }
        dockRow_ = row;
        dockPos_ = std::max(0, horizontal ? p.X : p.Y);
        SetDockedTo(d);
        d->ArrangeToolbars();
        return;
    }
    SetDockedTo(nullptr);
    SetBounds(screen.X, screen.Y, Width(), Height());
}

void TCustomToolWindow97::Paint() {
    TCanvas* cv = Canvas();
    cv->Brush()->SetColor(Color());
    cv->FillRect(ClientRect());
    QPainter* p = cv->Painter();
    if (!dockedTo_) return;
    if (borderStyle_ != bsNone) drawEdge(p, ClientRect(), true);
    // The drag handle: one or two raised grooves along the start.
    int n = dragHandleStyle_ == dhDouble ? 2 : dragHandleStyle_ == dhSingle ? 1 : 0;
    for (int i = 0; i < n; ++i) drawEdge(p, Rect(3 + i * 3, 3, 6 + i * 3, Height() - 3), true);
}

TToolbar97::TToolbar97(TComponent* owner) : TCustomToolWindow97(owner) {}

void TToolbar97::SetImages(TCustomImageList* l) {
    SetRef(images_, l);
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolbarButton97*>(Controls(i)); b && !b->Images())
            b->SetImages(l);
}

int TToolbar97::flow(int width, bool place) const {
    const int start = kBorder + DragHandleSize();
    int x = start, y = kBorder, line = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        if (width > 0 && x > start && x + c->Width() > width - kBorder) {
            x = start;
            y += line;
            line = 0;
        }
        if (place) c->SetBounds(x, y, c->Width(), c->Height());
        x += c->Width();
        line = std::max(line, c->Height());
    }
    return y + std::max(line, 22) - kBorder;
}

void TToolbar97::ArrangeContent() {
    if (arranging_) return;
    arranging_ = true;
    // Only a docked full-size bar has a width imposed on it.
    flow(FullSize() && DockedTo() ? Width() : 0, true);
    arranging_ = false;
}

TPoint TToolbar97::SizeForLength(int length) const {
    return Point(length, flow(length, false) + 2 * kBorder);
}

TPoint TToolbar97::PreferredSize() const {
    int w = kBorder + DragHandleSize(), h = 22;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible()) continue;
        w += c->Width();
        h = std::max(h, c->Height());
    }
    return Point(std::max(w + kBorder, 2 * kBorder + DragHandleSize() + 8), h + 2 * kBorder);
}

void TToolbar97::AttachChildWidget(TControl* c) {
    TCustomToolWindow97::AttachChildWidget(c);
    if (auto* b = dynamic_cast<TToolbarButton97*>(c); b && images_ && !b->Images())
        b->SetImages(images_);
    if (IsLoading()) return;
    Changed();
    // Code that sizes a button after giving it to the bar is caught up with
    // once it has run.
    QTimer::singleShot(0, Ctx(), [this] { Changed(); });
}

void TToolbar97::Resize() {
    TCustomToolWindow97::Resize();
}

TToolWindow97::TToolWindow97(TComponent* owner) : TCustomToolWindow97(owner) {}

void TToolWindow97::SetClientAreaWidth(int w) {
    clientW_ = std::max(w, 0);
    Changed();
}

void TToolWindow97::SetClientAreaHeight(int h) {
    clientH_ = std::max(h, 0);
    Changed();
}

TPoint TToolWindow97::PreferredSize() const {
    return Point(clientW_ + DragHandleSize() + 2 * kBorder, clientH_ + 2 * kBorder);
}

TRect TToolWindow97::AlignRect() const {
    return Rect(kBorder + DragHandleSize(), kBorder, Width() - kBorder, Height() - kBorder);
}

// --- toolbar buttons ---

TToolbarButton97::TToolbarButton97(TComponent* owner)
    : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
    SetParentColor(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 23, 22);
    glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

TToolbarButton97::~TToolbarButton97() = default;

void TToolbarButton97::SetDown(bool on) {
    // Only a button of a group stays down.
    if (groupIndex_ == 0) on = false;
    if (on == down_) return;
    down_ = on;
    if (on && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TToolbarButton97*>(Parent()->Controls(i));
                b && b != this && b->groupIndex_ == groupIndex_ && b->down_) {
                b->down_ = false;
                b->Invalidate();
            }
    Invalidate();
}

void TToolbarButton97::SetGlyph(const TBitmap* b) {
    glyph_->Assign(b);
    Invalidate();
}

void TToolbarButton97::SetImages(TCustomImageList* l) {
    SetRef(images_, l);
    Invalidate();
}

void TToolbarButton97::SetImageIndex(int i) {
    imageIndex_ = i;
    Invalidate();
}

void TToolbarButton97::SetDisplayMode(TButtonDisplayMode m) {
    displayMode_ = m;
    Invalidate();
}

void TToolbarButton97::SetLayout(TButtonLayout l) {
    layout_ = l;
    Invalidate();
}

void TToolbarButton97::SetOpaque(bool on) {
    opaque_ = on;
    Invalidate();
}

void TToolbarButton97::SetNoBorder(bool on) {
    noBorder_ = on;
    Invalidate();
}

void TToolbarButton97::SetDropdownArrow(bool on) {
    dropdownArrow_ = on;
    Invalidate();
}

void TToolbarButton97::Click() {
    if (dropdownAlways_ && dropdownMenu_) {
        if (OnDropdown) OnDropdown(this);
        TPoint p = ClientToScreen(Point(0, Height()));
        dropdownMenu_->Popup(p.X, p.Y);
        return;
    }
    if (groupIndex_ > 0) {
        if (!down_)
            SetDown(true);
        else if (allowAllUp_)
            SetDown(false);
    }
    TGraphicControl::Click();
}

void TToolbarButton97::MouseEnter() {
    if (!Enabled()) return;
    mouseInside_ = true;
    Invalidate();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TToolbarButton97::MouseLeave() {
    if (!mouseInside_) return;
    mouseInside_ = false;
    Invalidate();
    if (OnMouseExit) OnMouseExit(this);
}

void TToolbarButton97::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft) {
        pressed_ = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(b, s, x, y);
}

void TToolbarButton97::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (b == mbLeft) {
        pressed_ = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(b, s, x, y);
}

void TToolbarButton97::TextChanged() {
    Invalidate();
}

void TToolbarButton97::ApplyFont() {
    Invalidate();
}

// The face is painted by the button itself, opaque or not.
void TToolbarButton97::ApplyColor() {
    Invalidate();
}

QImage TToolbarButton97::GlyphImage() const {
    if (images_ && imageIndex_ >= 0 && imageIndex_ < images_->Count())
        return images_->Image(imageIndex_);
    return glyph_->Image();
}

TPoint TToolbarButton97::PreferredSize() const {
    QImage g = displayMode_ == dmTextOnly ? QImage() : GlyphImage();
    std::string text = displayMode_ == dmGlyphOnly ? std::string() : StripHotkey(Caption());
    QFontMetrics fm(Font()->ToQFont());
    int tw = text.empty() ? 0 : fm.horizontalAdvance(toQt(text));
    int w = g.width() + tw + (g.isNull() || text.empty() ? 0 : 4) + 8;
    int h = std::max(g.height(), text.empty() ? 0 : fm.height()) + 6;
    if (dropdownMenu_ && dropdownArrow_) w += 9;
    return Point(w, h);
}

void TToolbarButton97::Paint() {
    TCanvas* cv = Canvas();
    QPainter* p = cv->Painter();
    if (!p) return;
    TRect r = ClientRect();
    if (opaque_) {
        cv->Brush()->SetColor(Color());
        cv->Brush()->SetStyle(bsSolid);
        cv->FillRect(r);
    }
    const bool sunken = down_ || (pressed_ && mouseInside_);
    if (!noBorder_ && (sunken || (mouseInside_ && Enabled()))) drawEdge(p, r, !sunken);
    const int arrow = dropdownMenu_ && dropdownArrow_ ? 9 : 0;
    const int shift = sunken ? 1 : 0;
    QImage g = displayMode_ == dmTextOnly ? QImage() : GlyphImage();
    if (!Enabled() && !g.isNull()) g = g.convertToFormat(QImage::Format_Grayscale8);
    std::string text = displayMode_ == dmGlyphOnly ? std::string() : StripHotkey(Caption());
    int tw = text.empty() ? 0 : cv->TextWidth(text);
    int th = text.empty() ? 0 : cv->TextHeight(text);
    const int space = g.isNull() || text.empty() ? 0 : 4;
    int areaW = r.Width() - arrow;
    int gx, gy, tx, ty;
    if (layout_ == blGlyphTop || layout_ == blGlyphBottom) {
        int total = g.height() + space + th;
        int y0 = (r.Height() - total) / 2;
        gx = (areaW - g.width()) / 2;
        tx = (areaW - tw) / 2;
        gy = layout_ == blGlyphTop ? y0 : y0 + th + space;
        ty = layout_ == blGlyphTop ? y0 + g.height() + space : y0;
    } else {
        int total = g.width() + space + tw;
        int x0 = (areaW - total) / 2;
        gy = (r.Height() - g.height()) / 2;
        ty = (r.Height() - th) / 2;
        gx = layout_ == blGlyphLeft ? x0 : x0 + tw + space;
        tx = layout_ == blGlyphLeft ? x0 + g.width() + space : x0;
    }
    if (!g.isNull()) p->drawImage(gx + shift, gy + shift, g);
    if (!text.empty()) {
        cv->Brush()->SetStyle(bsClear);
        if (!Enabled()) cv->Font()->SetColor(clGrayText);
        cv->TextOut(tx + shift, ty + shift, text);
    }
    if (arrow) {
        int ax = r.Right - arrow + 1 + shift, ay = r.Height() / 2 - 1 + shift;
        p->setPen(Qt::NoPen);
        p->setBrush(ColorToQColor(Enabled() ? clBtnText : clGrayText));
        const QPoint tri[3] = {{ax, ay}, {ax + 5, ay}, {ax + 2, ay + 3}};
        p->drawPolygon(tri, 3);
    }
}

TToolbarSep97::TToolbarSep97(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 6, 22);
}

void TToolbarSep97::Paint() {
    QPainter* p = Canvas()->Painter();
    if (!p) return;
    int x = Width() / 2 - 1;
    p->setPen(ColorToQColor(clBtnShadow));
    p->drawLine(x, 1, x, Height() - 2);
    p->setPen(ColorToQColor(clBtnHighlight));
    p->drawLine(x + 1, 1, x + 1, Height() - 2);
}

// --- flat edit ---

TEdit97::TEdit97(TComponent* owner) : TCustomEdit(owner) {
    apply();
}

void TEdit97::MouseEnter() {
    if (!Enabled()) return;
    mouseInside_ = true;
    apply();
}

void TEdit97::MouseLeave() {
    mouseInside_ = false;
    apply();
}

void TEdit97::DoEnter() {
    TCustomEdit::DoEnter();
    apply();
}

void TEdit97::DoExit() {
    mouseInside_ = false;
    TCustomEdit::DoExit();
    apply();
}

void TEdit97::apply() {
    if (QLineEdit* l = line()) l->setFrame(mouseInside_ || l->hasFocus());
}

TOptionBox97::TOptionBox97(TComponent* owner) : TToolbarButton97(owner) {
    SetDropdownAlways(true);
}

// --- menu bar on a dock ---

TMainMenu97::TMainMenu97(TComponent* owner) : TToolbar97(owner) {
    SetDragHandleStyle(dhSingle);
}

void TMainMenu97::SetMenu(TMainMenu* m) {
    SetRef(menu_, m);
    RebuildButtons();
}

void TMainMenu97::RebuildButtons() {
    for (TToolbarButton97* b : buttons_) b->Free();
    buttons_.clear();
    if (!menu_) return;
    TMenuItem* items = menu_->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TMenuItem* item = items->Items(i);
        if (!item->Visible()) continue;
        auto* b = new TToolbarButton97(nullptr);
        b->SetParent(this);
        b->SetCaption(item->Caption());
        b->SetOpaque(false);
        b->SetWidth(b->PreferredSize().X);
        b->OnClick = [this, b, item](TObject*) {
            TPoint p = b->ClientToScreen(Point(0, b->Height()));
            item->QtMenu()->popup(QPoint(p.X, p.Y));
        };
        buttons_.push_back(b);
    }
    Changed();
}

void TMainMenu97::Notification(TComponent* c, TOperation op) {
    TToolbar97::Notification(c, op);
    if (op == opRemove && c == menu_) {
        menu_ = nullptr;
        if (!IsDestroying()) RebuildButtons();
    }
}

// --- layout state ---

std::vector<TCustomToolWindow97*> ToolWindowsOf(const TComponent* root) {
    std::vector<TCustomToolWindow97*> bars;
    if (!root) return bars;
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TCustomToolWindow97*>(root->Components(i))) bars.push_back(b);
    return bars;
}

TDockState GetDockState(const TCustomToolWindow97& bar) {
    TDockState s;
    s.name = bar.Name();
    s.dock = bar.DockedTo() ? bar.DockedTo()->Name() : std::string();
    s.visible = bar.Visible();
    s.dockRow = bar.DockRow();
    s.dockPos = bar.DockPos();
    s.left = bar.Left();
    s.top = bar.Top();
    if (auto* tw = dynamic_cast<const TToolWindow97*>(&bar)) {
        s.width = tw->ClientAreaWidth();
        s.height = tw->ClientAreaHeight();
    }
    return s;
}

void SetDockState(TCustomToolWindow97& bar, const TDockState& state, const TComponent* root) {
    TDock97* dock = nullptr;
    if (!state.dock.empty() && !SameText(state.dock, "Nil") && root)
        dock = dynamic_cast<TDock97*>(root->FindComponent(state.dock));
    if (dock && !dock->CanDock(&bar)) dock = nullptr;
    bar.SetDockedTo(dock);
    bar.SetVisible(state.visible);
    bar.SetDockPos(state.dockPos);
    bar.SetDockRow(state.dockRow);
    if (!dock) bar.SetBounds(state.left, state.top, bar.Width(), bar.Height());
    if (auto* tw = dynamic_cast<TToolWindow97*>(&bar)) {
        if (state.width > 0) tw->SetClientAreaWidth(state.width);
        if (state.height > 0) tw->SetClientAreaHeight(state.height);
    }
}
