#include "platform/vcl/ExtCtrls.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>

namespace {

const TEnumInfo kBevelCut{
    "TBevelCut",
    {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}}};
const TEnumInfo kBevelShape{"TBevelShape",
                            {{"bsBox", bsBox},
                             {"bsFrame", bsFrame},
                             {"bsTopLine", bsTopLine},
                             {"bsBottomLine", bsBottomLine},
                             {"bsLeftLine", bsLeftLine},
                             {"bsRightLine", bsRightLine},
                             {"bsSpacer", bsSpacer}}};
const TEnumInfo kBevelStyle{"TBevelStyle", {{"bsLowered", bsLowered}, {"bsRaised", bsRaised}}};
const TEnumInfo kShapeType{"TShapeType",
                           {{"stRectangle", stRectangle},
                            {"stSquare", stSquare},
                            {"stRoundRect", stRoundRect},
                            {"stRoundSquare", stRoundSquare},
                            {"stEllipse", stEllipse},
                            {"stCircle", stCircle}}};

template <class C> void factoryOf(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* owner) -> TObject* { return new C(dynamic_cast<TComponent*>(owner)); });
}

// A sunken or raised edge of one pixel per step.
void frame3D(QPainter& p, QRect& r, TColor topLeft, TColor bottomRight, int width) {
    for (int i = 0; i < width; ++i) {
        p.setPen(ColorToQColor(topLeft));
        p.drawLine(r.left(), r.bottom(), r.left(), r.top());
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.setPen(ColorToQColor(bottomRight));
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

const TEnumInfo& BevelCutIdents() {
    return kBevelCut;
}
const TEnumInfo& BevelShapeIdents() {
    return kBevelShape;
}
const TEnumInfo& BevelStyleIdents() {
    return kBevelStyle;
}
const TEnumInfo& ShapeTypeIdents() {
    return kShapeType;
}

static void defineCustomPanel(TClassInfo& ci) {
    using namespace vclprop;
    EnumProp(ci, "Alignment", AlignmentIdents(), &TCustomPanel::Alignment,
             &TCustomPanel::SetAlignment);
    EnumProp(ci, "BevelInner", BevelCutIdents(), &TCustomPanel::BevelInner,
             &TCustomPanel::SetBevelInner);
    EnumProp(ci, "BevelOuter", BevelCutIdents(), &TCustomPanel::BevelOuter,
             &TCustomPanel::SetBevelOuter);
    Prop(ci, "BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth);
    Prop(ci, "BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth);
    EnumProp(ci, "BorderStyle", BorderStyleIdents(), &TCustomPanel::BorderStyle,
             &TCustomPanel::SetBorderStyle);
    Prop(ci, "Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked);
    Prop(ci, "FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint);
    factoryOf<TCustomPanel>(ci);
}

static void defineBevel(TClassInfo& ci) {
    using namespace vclprop;
    EnumProp(ci, "Shape", BevelShapeIdents(), &TBevel::Shape, &TBevel::SetShape);
    EnumProp(ci, "Style", BevelStyleIdents(), &TBevel::Style, &TBevel::SetStyle);
    factoryOf<TBevel>(ci);
}

static void defineShape(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Brush", &TShape::Brush);
    ObjProp(ci, "Pen", &TShape::Pen);
    EnumProp(ci, "Shape", ShapeTypeIdents(), &TShape::Shape, &TShape::SetShape);
    factoryOf<TShape>(ci);
}

static void definePaintBox(TClassInfo& ci) {
    using namespace vclprop;
    Event(ci, "OnPaint", &TPaintBox::OnPaint);
    factoryOf<TPaintBox>(ci);
}

static void defineImage(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Picture", &TImage::Picture);
    Prop(ci, "AutoSize", &TImage::AutoSize, &TImage::SetAutoSize);
    Prop(ci, "Center", &TImage::Center, &TImage::SetCenter);
    Prop(ci, "Stretch", &TImage::Stretch, &TImage::SetStretch);
    Prop(ci, "Transparent", &TImage::Transparent, &TImage::SetTransparent);
    factoryOf<TImage>(ci);
}

static void defineRadioGroup(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Items", &TCustomRadioGroup::Items);
    Prop(ci, "ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex);
    Prop(ci, "Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns);
    factoryOf<TCustomRadioGroup>(ci);
}

static void defineSplitter(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize);
    Prop(ci, "Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled);
    Event(ci, "OnMoved", &TSplitter::OnMoved);
    factoryOf<TSplitter>(ci);
}

static void defineNotebook(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Pages", &TNotebook::Pages);
    Prop(ci, "PageIndex", &TNotebook::PageIndex, &TNotebook::SetPageIndex);
    Prop(ci, "ActivePage", &TNotebook::ActivePage, &TNotebook::SetActivePage);
    Event(ci, "OnPageChanged", &TNotebook::OnPageChanged);
    factoryOf<TNotebook>(ci);
}

static void defineHeader(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Sections", &THeader::Sections);
    Prop(ci, "AllowResize", &THeader::AllowResize, &THeader::SetAllowResize);
    EnumProp(ci, "BorderStyle", BorderStyleIdents(), &THeader::BorderStyle,
             &THeader::SetBorderStyle);
    factoryOf<THeader>(ci);
}

K_DEFINE_CLASS_INIT(TCustomPanel, TCustomControl, defineCustomPanel)
K_DEFINE_CLASS_INIT(TPanel, TCustomPanel, factoryOf<TPanel>)
K_DEFINE_CLASS_INIT(TBevel, TGraphicControl, defineBevel)
K_DEFINE_CLASS_INIT(TShape, TGraphicControl, defineShape)
K_DEFINE_CLASS_INIT(TPaintBox, TGraphicControl, definePaintBox)
K_DEFINE_CLASS_INIT(TImage, TGraphicControl, defineImage)
K_DEFINE_CLASS_INIT(TCustomRadioGroup, TCustomGroupBox, defineRadioGroup)
K_DEFINE_CLASS_INIT(TRadioGroup, TCustomRadioGroup, factoryOf<TRadioGroup>)
K_DEFINE_CLASS_INIT(TSplitter, TGraphicControl, defineSplitter)
K_DEFINE_CLASS_INIT(TPage, TCustomControl, factoryOf<TPage>)
K_DEFINE_CLASS_INIT(TNotebook, TCustomControl, defineNotebook)
K_DEFINE_CLASS_INIT(THeader, TCustomControl, defineHeader)

// --- panels ---

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

int TCustomPanel::FrameWidth() const {
    int w = borderWidth_ + (borderStyle_ == bsSingle ? 1 : 0);
    if (bevelOuter_ != bvNone) w += bevelWidth_;
    if (bevelInner_ != bvNone) w += bevelWidth_;
    return w;
}

TRect TCustomPanel::AlignRect() const {
    int f = FrameWidth();
    return Rect(f, f, std::max(f, ClientWidth() - f), std::max(f, ClientHeight() - f));
}

void TCustomPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}
void TCustomPanel::SetBevelInner(TBevelCut b) {
    bevelInner_ = b;
    Realign();
    Invalidate();
}
void TCustomPanel::SetBevelOuter(TBevelCut b) {
    bevelOuter_ = b;
    Realign();
    Invalidate();
}
void TCustomPanel::SetBevelWidth(int w) {
    bevelWidth_ = std::max(1, w);
    Realign();
    Invalidate();
}
void TCustomPanel::SetBorderWidth(int w) {
    borderWidth_ = std::max(0, w);
    Realign();
    Invalidate();
}
void TCustomPanel::SetBorderStyle(TBorderStyle b) {
    borderStyle_ = b;
    Realign();
    Invalidate();
}

void TCustomPanel::Paint() {
    QPainter* p = Canvas()->Painter();
    if (!p) return;
    QRect r(0, 0, Width(), Height());
    p->fillRect(r, ColorToQColor(Color()));
    r.adjust(0, 0, -1, -1);
    if (borderStyle_ == bsSingle) frame3D(*p, r, clWindowFrame, clWindowFrame, 1);
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        if (cut == bvSpace) {
            r.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
            return;
        }
        frame3D(*p, r, cut == bvLowered ? clBtnShadow : clBtnHighlight,
                cut == bvLowered ? clBtnHighlight : clBtnShadow, bevelWidth_);
    };
    bevel(bevelOuter_);
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    bevel(bevelInner_);
    std::string caption = Caption();
    if (!caption.empty()) {
        p->setFont(Font()->ToQFont());
        p->setPen(ColorToQColor(Font()->Color()));
        Qt::Alignment a = alignment_ == taLeftJustify    ? Qt::AlignLeft
                          : alignment_ == taRightJustify ? Qt::AlignRight
                                                         : Qt::AlignHCenter;
        p->drawText(r, int(a | Qt::AlignVCenter), toQt(caption));
    }
}

TPanel::TPanel(TComponent* owner) : TCustomPanel(owner) {}

// --- bevels and shapes ---

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape s) {
    shape_ = s;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
    style_ = s;
    Invalidate();
}

void TBevel::Paint() {
    QPainter* p = Canvas()->Painter();
    if (!p) return;
    TColor c1 = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor c2 = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    int w = Width() - 1, h = Height() - 1;
    auto line = [&](TColor c, int x1, int y1, int x2, int y2) {
        p->setPen(ColorToQColor(c));
        p->drawLine(x1, y1, x2, y2);
    };
    switch (shape_) {
    case bsBox: {
        QRect r(0, 0, Width(), Height());
        r.adjust(0, 0, -1, -1);
        frame3D(*p, r, c1, c2, 1);
        break;
    }
    case bsFrame: {
        QRect r(0, 0, Width() - 1, Height() - 1);
        r.adjust(0, 0, -1, -1);
        frame3D(*p, r, c1, c1, 1);
        QRect r2(1, 1, Width() - 1, Height() - 1);
        r2.adjust(0, 0, -1, -1);
        frame3D(*p, r2, c2, c2, 1);
        break;
    }
    case bsTopLine:
        line(c1, 0, 0, w, 0);
        line(c2, 0, 1, w, 1);
        break;
    case bsBottomLine:
        line(c1, 0, h - 1, w, h - 1);
        line(c2, 0, h, w, h);
        break;
    case bsLeftLine:
        line(c1, 0, 0, 0, h);
        line(c2, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(c1, w - 1, 0, w - 1, h);
        line(c2, w, 0, w, h);
        break;
    default:
        break;
    }
}

TShape::TShape(TComponent* owner)
    : TGraphicControl(owner), brush_(std::make_unique<TBrush>()), pen_(std::make_unique<TPen>()) {
    brush_->OnChange = [this](TObject* s) { StyleChanged(s); };
    pen_->OnChange = [this](TObject* s) { StyleChanged(s); };
    SetBounds(0, 0, 65, 65);
}

TShape::~TShape() {
    brush_->OnChange = nullptr;
    pen_->OnChange = nullptr;
}

void TShape::SetShape(TShapeType s) {
    shape_ = s;
    Invalidate();
}

void TShape::StyleChanged(TObject*) {
    Invalidate();
}

void TShape::Paint() {
    TCanvas* c = Canvas();
    c->Pen()->Assign(pen_.get());
    c->Brush()->Assign(brush_.get());
    int pw = pen_->Width();
    int x = pw / 2, y = pw / 2;
    int w = Width() - pw + 1, h = Height() - pw + 1;
    if (pw == 0) {
        --w;
        --h;
    }
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        int m = std::min(w, h);
        x += (w - m) / 2;
        y += (h - m) / 2;
        w = h = m;
    }
    switch (shape_) {
    case stRectangle:
    case stSquare:
        c->Rectangle(x, y, x + w, y + h);
        break;
    case stRoundRect:
    case stRoundSquare:
        c->RoundRect(x, y, x + w, y + h, std::min(w, h) / 4, std::min(w, h) / 4);
        break;
    default:
        c->Ellipse(x, y, x + w, y + h);
        break;
    }
}

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
    if (OnPaint) OnPaint(this);
}

// --- images ---

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
    picture_->OnChange = [this](TObject*) { pictureChanged(); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() {
    picture_->OnChange = nullptr;
}

void TImage::pictureChanged() {
    if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0)
        SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
    Invalidate();
}

TCanvas* TImage::ImageCanvas() {
    TBitmap* b = picture_->Bitmap();
    if (b->Empty()) b->SetSize(Width(), Height());
    return b->Canvas();
}

void TImage::SetAutoSize(bool on) {
    autoSize_ = on;
    pictureChanged();
}
void TImage::SetCenter(bool on) {
    center_ = on;
    Invalidate();
}
void TImage::SetStretch(bool on) {
    stretch_ = on;
    Invalidate();
}
void TImage::SetTransparent(bool on) {
    transparent_ = on;
    Invalidate();
}

void TImage::Paint() {
    TGraphic* g = picture_->Graphic();
    if (!g || g->Empty()) return;
    if (auto* b = dynamic_cast<TBitmap*>(g)) b->Canvas(); // flush pending drawing
    QPainter* p = Canvas()->Painter();
    if (!p) return;
    if (stretch_) {
        p->drawImage(QRect(0, 0, Width(), Height()), g->Image());
        return;
    }
    int x = center_ ? (Width() - g->Width()) / 2 : 0;
    int y = center_ ? (Height() - g->Height()) / 2 : 0;
    p->drawImage(x, y, g->Image());
}

// --- radio groups ---

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner)
    : TCustomGroupBox(owner), items_(std::make_unique<TStringList>()) {
    items_->OnChange = [this](TObject*) { rebuild(); };
}

TCustomRadioGroup::~TCustomRadioGroup() {
    items_->OnChange = nullptr;
}

void TCustomRadioGroup::rebuild() {
    if (IsDestroying()) return;
    updating_ = true;
    while (int(buttons_.size()) > items_->Count()) {
        buttons_.back()->Free();
        buttons_.pop_back();
    }
    while (int(buttons_.size()) < items_->Count()) {
        auto* b = new TRadioButton(nullptr);
        int index = int(buttons_.size());
        b->OnClick = [this, index](TObject*) {
            if (updating_) return;
            itemIndex_ = index;
            Click();
        };
        b->SetParent(this);
        buttons_.push_back(b);
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->SetCaption(items_->Strings(int(i)));
        buttons_[i]->SetChecked(int(i) == itemIndex_);
    }
    if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
    updating_ = false;
    arrange();
}

void TCustomRadioGroup::arrange() {
    if (buttons_.empty()) return;
    TRect r = AlignRect();
    int cols = std::max(1, columns_);
    int rows = (int(buttons_.size()) + cols - 1) / cols;
    int cw = std::max(1, (r.Width() - 8) / cols);
    int rh = std::max(1, (r.Height() - 4) / std::max(1, rows));
    for (size_t i = 0; i < buttons_.size(); ++i) {
        int col = int(i) / rows, row = int(i) % rows;
        buttons_[i]->SetBounds(r.Left + 6 + col * cw, r.Top + 2 + row * rh, cw - 2,
                               std::min(rh, 20));
    }
}

void TCustomRadioGroup::SetItemIndex(int i) {
    if (i < -1 || i >= items_->Count()) i = -1;
    itemIndex_ = i;
    updating_ = true;
    for (size_t k = 0; k < buttons_.size(); ++k) buttons_[k]->SetChecked(int(k) == i);
    updating_ = false;
}

void TCustomRadioGroup::SetColumns(int n) {
    columns_ = std::clamp(n, 1, 16);
    arrange();
}

void TCustomRadioGroup::Resize() {
    arrange();
    TCustomGroupBox::Resize();
}

void TCustomRadioGroup::Loaded() {
    int keep = itemIndex_;
    TCustomGroupBox::Loaded();
    rebuild();
    SetItemIndex(keep);
}

TRadioGroup::TRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}

// --- splitters ---

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    TrackRef(sizing_);
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
}

TControl* TSplitter::findControl() const {
    // The control aligned the same way whose edge touches this splitter.
    if (!Parent()) return nullptr;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        switch (Align()) {
        case alLeft:
            if (c->Left() + c->Width() == Left()) return c;
            break;
        case alRight:
            if (c->Left() == Left() + Width()) return c;
            break;
        case alTop:
            if (c->Top() + c->Height() == Top()) return c;
            break;
        case alBottom:
            if (c->Top() == Top() + Height()) return c;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

void TSplitter::Paint() {
    QPainter* p = Canvas()->Painter();
    if (!p) return;
    p->fillRect(0, 0, Width(), Height(), ColorToQColor(Color()));
}

void TSplitter::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    TGraphicControl::MouseDown(b, s, x, y);
    if (b != mbLeft) return;
    TControl* c = findControl();
    sizing_ = c;
    if (c) c->FreeNotification(this);
    dragging_ = c != nullptr;
    bool horizontal = Align() == alLeft || Align() == alRight;
    downPos_ = horizontal ? ClientToScreen(Point(x, y)).X : ClientToScreen(Point(x, y)).Y;
    startSize_ = c ? (horizontal ? c->Width() : c->Height()) : 0;
}

void TSplitter::MouseMove(TShiftState s, int x, int y) {
    TGraphicControl::MouseMove(s, x, y);
    if (!dragging_ || !sizing_) return;
    bool horizontal = Align() == alLeft || Align() == alRight;
    TPoint sp = ClientToScreen(Point(x, y));
    int delta = (horizontal ? sp.X : sp.Y) - downPos_;
    if (Align() == alRight || Align() == alBottom) delta = -delta;
    int size = std::max(minSize_, startSize_ + delta);
    if (horizontal)
        sizing_->SetWidth(size);
    else
        sizing_->SetHeight(size);
}

void TSplitter::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    TGraphicControl::MouseUp(b, s, x, y);
    if (dragging_) {
        dragging_ = false;
        if (OnMoved) OnMoved(this);
    }
}

// --- notebooks ---

TPage::TPage(TComponent* owner) : TCustomControl(owner) {
    SetAlign(alClient);
    SetVisible(false);
}

TNotebook* TPage::Notebook() const {
    return dynamic_cast<TNotebook*>(Parent());
}

void TPage::SetParentComponent(TComponent* parent) {
    if (auto* nb = dynamic_cast<TNotebook*>(parent))
        nb->AddPage(this);
    else
        TCustomControl::SetParentComponent(parent);
}

TNotebook::TNotebook(TComponent* owner) : TCustomControl(owner) {
    TWidgetStrings::Ops ops;
    ops.count = [this] { return PageCount(); };
    ops.get = [this](int i) { return pageList_[size_t(i)]->Caption(); };
    ops.put = [this](int i, const std::string& s) { pageList_[size_t(i)]->SetCaption(s); };
    ops.insert = [this](int i, const std::string& s) {
        auto* p = new TPage(this);
        p->SetCaption(s);
        AddPage(p);
        auto it = std::find(pageList_.begin(), pageList_.end(), p);
        pageList_.erase(it);
        pageList_.insert(pageList_.begin() + i, p);
        show();
    };
    ops.remove = [this](int i) { pageList_[size_t(i)]->Free(); };
    ops.clear = [this] {
        while (!pageList_.empty()) pageList_.back()->Free();
    };
    pages_ = std::make_unique<TWidgetStrings>(std::move(ops));
    SetBounds(0, 0, 150, 150);
}

TNotebook::~TNotebook() {
    Destroying();
    while (!pageList_.empty()) {
        TPage* p = pageList_.back();
        pageList_.pop_back();
        p->Free();
    }
}

void TNotebook::Notification(TComponent* c, TOperation op) {
    if (op == opRemove) {
        auto it = std::find_if(pageList_.begin(), pageList_.end(),
                               [c](TPage* p) { return static_cast<TComponent*>(p) == c; });
        if (it != pageList_.end()) {
            pageList_.erase(it);
            if (!IsDestroying()) show();
        }
    }
    TCustomControl::Notification(c, op);
}

void TNotebook::AddPage(TPage* p) {
    if (std::find(pageList_.begin(), pageList_.end(), p) != pageList_.end()) return;
    p->SetParent(this);
    pageList_.push_back(p);
    // The page list forgets a page freed by anyone.
    p->FreeNotification(this);
    show();
}

void TNotebook::RemovePage(TPage* p) {
    pageList_.erase(std::remove(pageList_.begin(), pageList_.end(), p), pageList_.end());
    if (!IsDestroying()) show();
}

void TNotebook::show() {
    if (pageIndex_ >= PageCount()) pageIndex_ = PageCount() - 1;
    if (pageIndex_ < 0 && PageCount() > 0) pageIndex_ = 0;
    for (int i = 0; i < PageCount(); ++i) pageList_[size_t(i)]->SetVisible(i == pageIndex_);
}

void TNotebook::SetPageIndex(int i) {
    if (i < 0 || i >= PageCount() || i == pageIndex_) return;
    pageIndex_ = i;
    show();
    if (OnPageChanged && !IsLoading()) OnPageChanged(this);
}

std::string TNotebook::ActivePage() const {
    return pageIndex_ >= 0 && pageIndex_ < PageCount() ? pageList_[size_t(pageIndex_)]->Caption()
                                                       : std::string();
}

void TNotebook::SetActivePage(const std::string& caption) {
    for (int i = 0; i < PageCount(); ++i)
        if (SameText(pageList_[size_t(i)]->Caption(), caption)) {
            SetPageIndex(i);
            return;
        }
}

void TNotebook::Loaded() {
    TCustomControl::Loaded();
    show();
}

// --- headers ---

THeader::THeader(TComponent* owner)
    : TCustomControl(owner, new QHeaderView(Qt::Horizontal)),
      model_(std::make_unique<QStandardItemModel>(1, 0)) {
    QHeaderView* v = view();
    v->setModel(model_.get());
    v->setSectionsClickable(false);
    v->setStretchLastSection(false);
    QStandardItemModel* m = model_.get();
    TWidgetStrings::Ops ops;
    ops.count = [m] { return m->columnCount(); };
    ops.get = [m](int i) { return fromQt(m->headerData(i, Qt::Horizontal).toString()); };
    ops.put = [m](int i, const std::string& s) { m->setHeaderData(i, Qt::Horizontal, toQt(s)); };
    ops.insert = [m, v](int i, const std::string& s) {
        m->insertColumn(i);
        m->setHeaderData(i, Qt::Horizontal, toQt(s));
        v->resizeSection(i, 50);
    };
    ops.remove = [m](int i) { m->removeColumn(i); };
    ops.clear = [m] { m->setColumnCount(0); };
    sections_ = std::make_unique<TWidgetStrings>(std::move(ops));
    QObject::connect(v, &QHeaderView::sectionResized, Ctx(), [this](int i, int, int w) {
        SafeCall(
            [&] {
                if (OnSized) OnSized(this, i, w);
            },
            this);
    });
    SetBounds(0, 0, 250, 25);
}

THeader::~THeader() {
    if (view()) view()->setModel(nullptr);
}

QHeaderView* THeader::view() const {
    return static_cast<QHeaderView*>(Widget());
}

void THeader::SetAllowResize(bool on) {
    allowResize_ = on;
    view()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

int THeader::SectionWidth(int i) const {
    return view()->sectionSize(i);
}

void THeader::SetSectionWidth(int i, int w) {
    view()->resizeSection(i, w);
}
