#include "platform/vcl/ComCtrls.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ItemData.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

const TEnumInfo kTabPosition{
    "TTabPosition",
    {{"tpTop", tpTop}, {"tpBottom", tpBottom}, {"tpLeft", tpLeft}, {"tpRight", tpRight}}};
const TEnumInfo kTabStyle{
    "TTabStyle", {{"tsTabs", tsTabs}, {"tsButtons", tsButtons}, {"tsFlatButtons", tsFlatButtons}}};
const TEnumInfo kTrackOrientation{"TTrackBarOrientation",
                                  {{"trHorizontal", trHorizontal}, {"trVertical", trVertical}}};
const TEnumInfo kTickStyle{"TTickStyle",
                           {{"tsNone", tsNone}, {"tsAuto", tsAuto}, {"tsManual", tsManual}}};
const TEnumInfo kTickMark{
    "TTickMark", {{"tmBottomRight", tmBottomRight}, {"tmTopLeft", tmTopLeft}, {"tmBoth", tmBoth}}};
const TEnumInfo kProgressOrientation{"TProgressBarOrientation",
                                     {{"pbHorizontal", pbHorizontal}, {"pbVertical", pbVertical}}};
const TEnumInfo kPanelStyle{"TStatusPanelStyle",
                            {{"psText", psText}, {"psOwnerDraw", psOwnerDraw}}};
const TEnumInfo kPanelBevel{"TStatusPanelBevel",
                            {{"pbNone", pbNone}, {"pbLowered", pbLowered}, {"pbRaised", pbRaised}}};
const TEnumInfo kUDOrientation{"TUDOrientation",
                               {{"udHorizontal", udHorizontal}, {"udVertical", udVertical}}};

template <class C> void factoryOf(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* owner) -> TObject* { return new C(dynamic_cast<TComponent*>(owner)); });
}

void bevelRect(QPainter& p, QRect r, bool lowered) {
    p.setPen(ColorToQColor(lowered ? clBtnShadow : clBtnHighlight));
    p.drawLine(r.left(), r.bottom(), r.left(), r.top());
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.setPen(ColorToQColor(lowered ? clBtnHighlight : clBtnShadow));
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
}

} // namespace

const TEnumInfo& TabPositionIdents() {
    return kTabPosition;
}
const TEnumInfo& TabStyleIdents() {
    return kTabStyle;
}

static void defineTabSheet(TClassInfo& ci) {
    using namespace vclprop;
    RefProp(ci, "PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl);
    Prop(ci, "PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex);
    Prop(ci, "TabIndex", &TTabSheet::TabIndex, nullptr);
    Prop(ci, "TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible);
    Prop(ci, "ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex);
    Prop(ci, "Highlighted", &TTabSheet::Highlighted, &TTabSheet::SetHighlighted);
    factoryOf<TTabSheet>(ci);
}

static void definePageControl(TClassInfo& ci) {
    using namespace vclprop;
    RefProp(ci, "ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
    Prop(ci, "ActivePageIndex", &TPageControl::ActivePageIndex, &TPageControl::SetActivePageIndex);
    Prop(ci, "TabIndex", &TPageControl::TabIndex, &TPageControl::SetTabIndex);
    Prop(ci, "PageCount", &TPageControl::PageCount, nullptr);
    EnumProp(ci, "TabPosition", TabPositionIdents(), &TPageControl::TabPosition,
             &TPageControl::SetTabPosition);
    EnumProp(ci, "Style", TabStyleIdents(), &TPageControl::Style, &TPageControl::SetStyle);
    Prop(ci, "MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine);
    Prop(ci, "HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack);
    Event(ci, "OnChange", &TPageControl::OnChange);
    Event(ci, "OnChanging", &TPageControl::OnChanging, "TTabChangingEvent");
    factoryOf<TPageControl>(ci);
}

static void defineStatusPanel(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    Prop(ci, "Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
    EnumProp(ci, "Alignment", AlignmentIdents(), &TStatusPanel::Alignment,
             &TStatusPanel::SetAlignment);
    EnumProp(ci, "Bevel", kPanelBevel, &TStatusPanel::Bevel, &TStatusPanel::SetBevel);
    EnumProp(ci, "Style", kPanelStyle, &TStatusPanel::Style, &TStatusPanel::SetStyle);
}

static void defineStatusBar(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Panels", &TStatusBar::Panels);
    Prop(ci, "SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel);
    Prop(ci, "SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
    Prop(ci, "SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip);
    factoryOf<TStatusBar>(ci);
}

static void defineTrackBar(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Min", &TTrackBar::Min, &TTrackBar::SetMin);
    Prop(ci, "Max", &TTrackBar::Max, &TTrackBar::SetMax);
    Prop(ci, "Position", &TTrackBar::Position, &TTrackBar::SetPosition);
    Prop(ci, "Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency);
    Prop(ci, "PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize);
    Prop(ci, "LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize);
    EnumProp(ci, "Orientation", kTrackOrientation, &TTrackBar::Orientation,
             &TTrackBar::SetOrientation);
    EnumProp(ci, "TickStyle", kTickStyle, &TTrackBar::TickStyle, &TTrackBar::SetTickStyle);
    EnumProp(ci, "TickMarks", kTickMark, &TTrackBar::TickMarks, &TTrackBar::SetTickMarks);
    Event(ci, "OnChange", &TTrackBar::OnChange);
    factoryOf<TTrackBar>(ci);
}

static void defineProgressBar(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Min", &TProgressBar::Min, &TProgressBar::SetMin);
    Prop(ci, "Max", &TProgressBar::Max, &TProgressBar::SetMax);
    Prop(ci, "Position", &TProgressBar::Position, &TProgressBar::SetPosition);
    Prop(ci, "Step", &TProgressBar::Step, &TProgressBar::SetStep);
    Prop(ci, "Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth);
    EnumProp(ci, "Orientation", kProgressOrientation, &TProgressBar::Orientation,
             &TProgressBar::SetOrientation);
    factoryOf<TProgressBar>(ci);
}

static void defineUpDown(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Min", &TUpDown::Min, &TUpDown::SetMin);
    Prop(ci, "Max", &TUpDown::Max, &TUpDown::SetMax);
    Prop(ci, "Position", &TUpDown::Position, &TUpDown::SetPosition);
    Prop(ci, "Increment", &TUpDown::Increment, &TUpDown::SetIncrement);
    Prop(ci, "Wrap", &TUpDown::Wrap, &TUpDown::SetWrap);
    Prop(ci, "Thousands", &TUpDown::Thousands, &TUpDown::SetThousands);
    Prop(ci, "ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys);
    EnumProp(ci, "Orientation", kUDOrientation, &TUpDown::Orientation, &TUpDown::SetOrientation);
    RefProp(ci, "Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
    factoryOf<TUpDown>(ci);
}

static void defineImageList(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Width", &TCustomImageList::Width, &TCustomImageList::SetWidth);
    Prop(ci, "Height", &TCustomImageList::Height, &TCustomImageList::SetHeight);
    DefineImageListBitmap(ci);
}

static void noDefine(TClassInfo&) {}

K_DEFINE_CLASS_INIT(TTabSheet, TWinControl, defineTabSheet)
K_DEFINE_CLASS_INIT(TCustomTabControl, TWinControl, noDefine)
K_DEFINE_CLASS_INIT(TPageControl, TCustomTabControl, definePageControl)
K_DEFINE_CLASS_INIT(TStatusPanel, TCollectionItem, defineStatusPanel)
K_DEFINE_CLASS_INIT(TStatusPanels, TCollection, noDefine)
K_DEFINE_CLASS_INIT(TStatusBar, TCustomControl, defineStatusBar)
K_DEFINE_CLASS_INIT(TTrackBar, TWinControl, defineTrackBar)
K_DEFINE_CLASS_INIT(TProgressBar, TWinControl, defineProgressBar)
K_DEFINE_CLASS_INIT(TUpDown, TCustomControl, defineUpDown)
K_DEFINE_CLASS_INIT(TCustomImageList, TComponent, defineImageList)
K_DEFINE_CLASS_INIT(TImageList, TCustomImageList, factoryOf<TImageList>)

// --- tab sheets ---

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    TrackRef(pageControl_);
}

TTabSheet::~TTabSheet() {
    Destroying();
    if (pageControl_) pageControl_->removeSheet(this);
}

void TTabSheet::SetPageControl(TPageControl* pc) {
    SetParent(pc);
}

void TTabSheet::SetParent(TWinControl* parent) {
    auto* pc = dynamic_cast<TPageControl*>(parent);
    if (parent && !pc) throw EInvalidOperation("A tab sheet's parent must be a page control");
    if (pageControl_ && pageControl_ != pc) pageControl_->removeSheet(this);
    TWinControl::SetParent(parent);
}

void TTabSheet::SetParentComponent(TComponent* parent) {
    if (auto* pc = dynamic_cast<TPageControl*>(parent)) SetPageControl(pc);
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    auto& v = pageControl_->pages_;
    return int(std::find(v.begin(), v.end(), this) - v.begin());
}

void TTabSheet::SetPageIndex(int i) {
    if (!pageControl_) return;
    auto& v = pageControl_->pages_;
    int cur = PageIndex();
    i = std::clamp(i, 0, int(v.size()) - 1);
    if (i == cur) return;
    v.erase(v.begin() + cur);
    v.insert(v.begin() + i, this);
    pageControl_->syncTabs();
}

int TTabSheet::TabIndex() const {
    if (!pageControl_ || !tabVisible_) return -1;
    int n = 0;
    for (TTabSheet* s : pageControl_->pages_) {
        if (s == this) return n;
        if (s->tabVisible_) ++n;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool on) {
    tabVisible_ = on;
    if (pageControl_) pageControl_->syncTabs();
}

void TTabSheet::TextChanged() {
    if (pageControl_) pageControl_->syncTabs();
}

void TTabSheet::ApplyVisible() {
    // The page control shows its active sheet.
}

// --- page controls ---

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner, new QTabWidget) {}
TCustomTabControl::TCustomTabControl(TComponent* owner, QWidget* widget)
    : TWinControl(owner, widget) {}

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {
    TrackRef(active_);
    QTabWidget* t = tabs();
    t->setDocumentMode(false);
    Watch(t->tabBar());
    QObject::connect(t, &QTabWidget::currentChanged, Ctx(), [this](int) {
        if (syncing_) return;
        SafeCall(
            [this] {
                QWidget* w = tabs()->currentWidget();
                active_ = dynamic_cast<TTabSheet*>(ControlOf(w));
                placeSheets();
                if (OnChange) OnChange(this);
            },
            this);
    });
    SetTabStop(true);
    SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
    Destroying();
    syncing_ = true;
    // The sheets go while the page control is whole, each taking itself out;
    // their tabs going must not reach currentChanged's handler any more.
    if (tabs()) QObject::disconnect(tabs(), nullptr, Ctx(), nullptr);
    while (!pages_.empty()) pages_.back()->Free();
}

QTabWidget* TPageControl::tabs() const {
    return static_cast<QTabWidget*>(Widget());
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return pages_[size_t(index)];
}

void TPageControl::AttachChildWidget(TControl* c) {
    if (auto* s = dynamic_cast<TTabSheet*>(c))
        insertSheet(s);
    else
        TCustomTabControl::AttachChildWidget(c);
}

void TPageControl::DetachChildWidget(TControl* c) {
    if (auto* s = dynamic_cast<TTabSheet*>(c))
        removeSheet(s);
    else
        TCustomTabControl::DetachChildWidget(c);
}

void TPageControl::insertSheet(TTabSheet* s) {
    if (std::find(pages_.begin(), pages_.end(), s) != pages_.end()) return;
    pages_.push_back(s);
    s->pageControl_ = this;
    s->FreeNotification(this);
    syncTabs();
}

void TPageControl::removeSheet(TTabSheet* s) {
    auto it = std::find(pages_.begin(), pages_.end(), s);
    if (it == pages_.end()) return;
    pages_.erase(it);
    s->pageControl_ = nullptr;
    if (active_ == s) active_ = nullptr;
    if (Widget() && s->Widget()) {
        syncing_ = true;
        int i = tabs()->indexOf(s->Widget());
        if (i >= 0) tabs()->removeTab(i);
        s->Widget()->setParent(nullptr);
        syncing_ = false;
    }
    if (!IsDestroying()) syncTabs();
}

void TPageControl::syncTabs() {
    QTabWidget* t = tabs();
    if (!t) return;
    syncing_ = true;
    // Tabs in page order; a hidden sheet keeps its tab, hidden. When every tab
    // is hidden the bar goes and the active sheet still shows, as in a wizard.
    const bool anyTab = std::any_of(pages_.begin(), pages_.end(),
                                    [](const TTabSheet* s) { return s->tabVisible_; });
    for (size_t i = 0; i < pages_.size(); ++i) {
        TTabSheet* s = pages_[i];
        QWidget* w = s->Widget();
        int at = t->indexOf(w);
        if (at != int(i)) {
            if (at >= 0) t->removeTab(at);
            t->insertTab(int(i), w, toQt(s->Caption()));
        }
        // Only what changed: every sheet added re-syncs all tabs, and Qt lays
        // the widget out again on each visibility call, changed or not.
        const QString caption = toQt(s->text_);
        if (t->tabText(int(i)) != caption) t->setTabText(int(i), caption);
        const bool visible = s->tabVisible_ || !anyTab;
        if (t->isTabVisible(int(i)) != visible) t->setTabVisible(int(i), visible);
    }
    t->tabBar()->setHidden(!anyTab && !pages_.empty());
    if (active_ && std::find(pages_.begin(), pages_.end(), active_) != pages_.end())
        t->setCurrentWidget(active_->Widget());
    else {
        active_ = nullptr;
        for (TTabSheet* s : pages_)
            if (s->tabVisible_) {
                active_ = s;
                t->setCurrentWidget(s->Widget());
                break;
            }
    }
    syncing_ = false;
    placeSheets();
}

TRect TPageControl::DisplayRect() const {
    QTabWidget* t = tabs();
    int bar =
        t && !pages_.empty() && !t->tabBar()->isHidden() ? t->tabBar()->sizeHint().height() : 0;
    const int frame = 2;
    TRect r = tabPosition_ == tpBottom
                  ? Rect(frame, frame, Width() - frame, Height() - bar - frame)
                  : Rect(frame, bar + frame, Width() - frame, Height() - frame);
    AdjustDisplayRect(r);
    return r;
}

void TPageControl::placeSheets() {
    TRect r = DisplayRect();
    for (TTabSheet* s : pages_) s->TControl::SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TPageControl::Resize() {
    placeSheets();
    TCustomTabControl::Resize();
}

void TPageControl::Loaded() {
    TCustomTabControl::Loaded();
    syncTabs();
}

TTabSheet* TPageControl::ActivePage() const {
    return active_;
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->pageControl_ != this) return;
    active_ = page;
    syncing_ = true;
    if (page) tabs()->setCurrentWidget(page->Widget());
    syncing_ = false;
    placeSheets();
}

int TPageControl::ActivePageIndex() const {
    return active_ ? active_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int i) {
    SetActivePage(i >= 0 && i < PageCount() ? pages_[size_t(i)] : nullptr);
}

int TPageControl::TabIndex() const {
    return active_ ? active_->TabIndex() : -1;
}

void TPageControl::SetTabIndex(int i) {
    for (TTabSheet* s : pages_)
        if (s->TabIndex() == i) {
            SetActivePage(s);
            return;
        }
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* cur, bool goForward, bool checkTabVisible) const {
    if (pages_.empty()) return nullptr;
    int n = PageCount();
    int start = cur ? cur->PageIndex() : (goForward ? n - 1 : 0);
    int i = start;
    for (int k = 0; k < n; ++k) {
        i = (i + (goForward ? 1 : n - 1)) % n;
        if (!checkTabVisible || pages_[size_t(i)]->tabVisible_) return pages_[size_t(i)];
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward) {
    TTabSheet* p = FindNextPage(active_, goForward, true);
    if (!p || p == active_) return;
    bool allow = true;
    requested_ = p->PageIndex();
    if (OnChanging) OnChanging(this, allow);
    requested_ = -1;
    if (!allow) return;
    SetActivePage(p);
    if (OnChange) OnChange(this);
}

void TPageControl::SetTabPosition(TTabPosition p) {
    tabPosition_ = p;
    static const QTabWidget::TabPosition map[] = {QTabWidget::North, QTabWidget::South,
                                                  QTabWidget::West, QTabWidget::East};
    tabs()->setTabPosition(map[p]);
    placeSheets();
}

void TPageControl::SetStyle(TTabStyle s) {
    style_ = s;
    tabs()->setDocumentMode(s != tsTabs);
}

bool TPageControl::widgetEvent(QWidget* source, QEvent* e) {
    // OnChanging may refuse the change a click on a tab asks for.
    if (source == tabs()->tabBar() && e->type() == QEvent::MouseButtonPress && OnChanging) {
        auto* me = static_cast<QMouseEvent*>(e);
        int i = tabs()->tabBar()->tabAt(me->position().toPoint());
        if (i >= 0 && i != tabs()->currentIndex()) {
            bool allow = true;
            for (TTabSheet* page : pages_)
                if (page->TabIndex() == i) requested_ = page->PageIndex();
            OnChanging(this, allow);
            requested_ = -1;
            if (!allow) return true;
        }
    }
    return TCustomTabControl::widgetEvent(source, e);
}

// --- status bars ---

TStatusPanel::TStatusPanel(TCollection* c) : TCollectionItem(c) {}

void TStatusPanel::SetText(const std::string& t) {
    text_ = t;
    Changed();
}
void TStatusPanel::SetWidth(int w) {
    width_ = w;
    Changed();
}
void TStatusPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Changed();
}
void TStatusPanel::SetBevel(TStatusPanelBevel b) {
    bevel_ = b;
    Changed();
}
void TStatusPanel::SetStyle(TStatusPanelStyle s) {
    style_ = s;
    Changed();
}

void TStatusPanel::Assign(const TPersistent* source) {
    if (auto p = dynamic_cast<const TStatusPanel*>(source)) {
        text_ = p->text_;
        width_ = p->width_;
        alignment_ = p->alignment_;
        bevel_ = p->bevel_;
        style_ = p->style_;
        Changed();
        return;
    }
    TCollectionItem::Assign(source);
}

TStatusPanels::TStatusPanels(TStatusBar*)
    : TCollection(TStatusPanel::StaticClassInfo(),
                  [](TCollection* c) { return new TStatusPanel(c); }) {}

TStatusBar::TStatusBar(TComponent* owner)
    : TCustomControl(owner), panels_(std::make_unique<TStatusPanels>(this)) {
    panels_->OnUpdate = [this](TCollection*, TCollectionItem*) { Invalidate(); };
    SetBounds(0, 0, 185, 19);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() {
    panels_->OnUpdate = nullptr;
}

void TStatusBar::SetSimplePanel(bool on) {
    simplePanel_ = on;
    Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& t) {
    simpleText_ = t;
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool on) {
    sizeGrip_ = on;
    Invalidate();
}

TRect TStatusBar::PanelRect(int index) const {
    int x = 0;
    for (int i = 0; i < panels_->Count(); ++i) {
        int w = panels_->Items(i)->Width();
        bool last = i == panels_->Count() - 1;
        TRect r = Rect(x, 2, last ? Width() : x + w, Height());
        if (i == index) return r;
        x += w + 2;
    }
    return {};
}

void TStatusBar::Paint() {
    QPainter* p = Canvas()->Painter();
    if (!p) return;
    p->fillRect(0, 0, Width(), Height(), ColorToQColor(Color()));
    p->setFont(Font()->ToQFont());
    auto text = [&](QRect r, const std::string& s, TAlignment a) {
        p->setPen(ColorToQColor(Font()->Color()));
        Qt::Alignment qa = a == taRightJustify ? Qt::AlignRight
                           : a == taCenter     ? Qt::AlignHCenter
                                               : Qt::AlignLeft;
        p->drawText(r.adjusted(3, 0, -3, 0), int(qa | Qt::AlignVCenter), toQt(s));
    };
    if (simplePanel_ || panels_->Count() == 0) {
        QRect r(0, 2, Width() - 1, Height() - 3);
        bevelRect(*p, r, true);
        text(r, simplePanel_ ? simpleText_ : std::string(), taLeftJustify);
        return;
    }
    for (int i = 0; i < panels_->Count(); ++i) {
        TStatusPanel* sp = panels_->Items(i);
        TRect tr = PanelRect(i);
        QRect r(tr.Left, tr.Top, tr.Width() - 1, tr.Height() - 3);
        if (sp->Bevel() != pbNone) bevelRect(*p, r, sp->Bevel() == pbLowered);
        if (sp->Style() == psOwnerDraw && OnDrawPanel)
            OnDrawPanel(this, sp, tr);
        else
            text(r, sp->Text(), sp->Alignment());
    }
}

// --- track bars ---

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner, new QSlider(Qt::Horizontal)) {
    QObject::connect(slider(), &QSlider::valueChanged, Ctx(), [this](int v) {
        if (syncing_) return;
        SafeCall(
            [this, v] {
                position_ = v;
                if (OnChange) OnChange(this);
            },
            this);
    });
    SetTabStop(true);
    SetBounds(0, 0, 150, 45);
    apply();
}

QSlider* TTrackBar::slider() const {
    return static_cast<QSlider*>(Widget());
}

void TTrackBar::apply() {
    syncing_ = true;
    QSlider* s = slider();
    s->setOrientation(orientation_ == trVertical ? Qt::Vertical : Qt::Horizontal);
    s->setRange(min_, max_);
    s->setValue(position_);
    s->setTickInterval(frequency_);
    s->setPageStep(pageSize_);
    s->setSingleStep(lineSize_);
    QSlider::TickPosition tp = QSlider::NoTicks;
    if (tickStyle_ != tsNone)
        tp = tickMarks_ == tmBoth      ? QSlider::TicksBothSides
             : tickMarks_ == tmTopLeft ? QSlider::TicksAbove
                                       : QSlider::TicksBelow;
    s->setTickPosition(tp);
    syncing_ = false;
}

void TTrackBar::SetMin(int v) {
    min_ = v;
    apply();
}
void TTrackBar::SetMax(int v) {
    max_ = v;
    apply();
}
void TTrackBar::SetPosition(int v) {
    v = std::clamp(v, min_, std::max(min_, max_));
    if (v == position_) return;
    position_ = v;
    apply();
    if (OnChange && !IsLoading()) OnChange(this);
}
void TTrackBar::SetFrequency(int v) {
    frequency_ = v;
    apply();
}
void TTrackBar::SetPageSize(int v) {
    pageSize_ = v;
    apply();
}
void TTrackBar::SetLineSize(int v) {
    lineSize_ = v;
    apply();
}
void TTrackBar::SetOrientation(TTrackBarOrientation o) {
    orientation_ = o;
    apply();
}
void TTrackBar::SetTickStyle(TTickStyle t) {
    tickStyle_ = t;
    apply();
}
void TTrackBar::SetTickMarks(TTickMark t) {
    tickMarks_ = t;
    apply();
}

// --- progress bars ---

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner, new QProgressBar) {
    bar()->setTextVisible(false);
    SetBounds(0, 0, 150, 16);
    apply();
}

QProgressBar* TProgressBar::bar() const {
    return static_cast<QProgressBar*>(Widget());
}

void TProgressBar::apply() {
    QProgressBar* b = bar();
    b->setOrientation(orientation_ == pbVertical ? Qt::Vertical : Qt::Horizontal);
    // An empty range is an empty bar here, never Qt's busy indicator.
    const int top = std::max(min_ + 1, max_);
    b->setRange(min_, top);
    b->setValue(std::clamp(position_, min_, top));
}

void TProgressBar::SetMin(int v) {
    min_ = v;
    apply();
}
void TProgressBar::SetMax(int v) {
    max_ = v;
    apply();
}
void TProgressBar::SetPosition(int v) {
    position_ = std::clamp(v, min_, std::max(min_, max_));
    apply();
}
void TProgressBar::SetOrientation(TProgressBarOrientation o) {
    orientation_ = o;
    apply();
}

// --- up-down ---

TUpDown::TUpDown(TComponent* owner) : TCustomControl(owner) {
    TrackRef(associate_);
    SetBounds(0, 0, 15, 25);
}

void TUpDown::SetOrientation(TUDOrientation o) {
    orientation_ = o;
    Invalidate();
}

void TUpDown::SetAssociate(TWinControl* c) {
    SetRef(associate_, c);
    updateAssociate();
}

void TUpDown::updateAssociate() {
    if (!associate_) return;
    std::string s = IntToStr(position_);
    if (thousands_ && std::abs(position_) >= 1000) {
        std::string digits = IntToStr(std::abs(position_));
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i && (digits.size() - i) % 3 == 0) grouped += ' ';
            grouped += digits[i];
        }
        s = (position_ < 0 ? "-" : "") + grouped;
    }
    associate_->SetText(s);
}

void TUpDown::SetPosition(int v) {
    position_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    updateAssociate();
}

void TUpDown::ClickButton(TUDBtnType button) {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return;
    int v = position_ + (button == btNext ? increment_ : -increment_);
    if (v > max_) v = wrap_ ? min_ : max_;
    if (v < min_) v = wrap_ ? max_ : min_;
    position_ = v;
    updateAssociate();
    if (OnClickButton) OnClickButton(this, button);
    Click();
}

void TUpDown::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    TCustomControl::MouseDown(b, s, x, y);
    if (b != mbLeft) return;
    bool first = orientation_ == udVertical ? y < Height() / 2 : x >= Width() / 2;
    ClickButton(first ? btNext : btPrev);
}

void TUpDown::Paint() {
    QPainter* p = Canvas()->Painter();
    if (!p) return;
    p->fillRect(0, 0, Width(), Height(), ColorToQColor(clBtnFace));
    bool vertical = orientation_ == udVertical;
    QRect a = vertical ? QRect(0, 0, Width() - 1, Height() / 2 - 1)
                       : QRect(Width() / 2, 0, Width() / 2 - 1, Height() - 1);
    QRect b = vertical ? QRect(0, Height() / 2, Width() - 1, Height() / 2 - 1)
                       : QRect(0, 0, Width() / 2 - 1, Height() - 1);
    bevelRect(*p, a, false);
    bevelRect(*p, b, false);
    p->setPen(ColorToQColor(clBtnText));
    p->setBrush(ColorToQColor(clBtnText));
    auto arrow = [&](QRect r, int dir) {
        QPoint c = r.center();
        QPolygon tri;
        if (dir == 0)
            tri << QPoint(c.x() - 3, c.y() + 1) << QPoint(c.x() + 3, c.y() + 1)
                << QPoint(c.x(), c.y() - 2);
        else if (dir == 1)
            tri << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1)
                << QPoint(c.x(), c.y() + 2);
        else if (dir == 2)
            tri << QPoint(c.x() + 1, c.y() - 3) << QPoint(c.x() + 1, c.y() + 3)
                << QPoint(c.x() - 2, c.y());
        else
            tri << QPoint(c.x() - 1, c.y() - 3) << QPoint(c.x() - 1, c.y() + 3)
                << QPoint(c.x() + 2, c.y());
        p->drawPolygon(tri);
    };
    arrow(a, vertical ? 0 : 3);
    arrow(b, vertical ? 1 : 2);
}

// --- image lists ---

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

int TCustomImageList::Add(const TBitmap* image, const TBitmap* mask) {
    int first = Count();
    if (!image || image->Empty()) return -1;
    QImage img = image->Image().convertToFormat(QImage::Format_ARGB32);
    if (mask && !mask->Empty()) {
        QImage m = mask->Image().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height() && y < m.height(); ++y)
            for (int x = 0; x < img.width() && x < m.width(); ++x)
                if (qGray(m.pixel(x, y)) > 127) img.setPixel(x, y, 0);
    }
    int n = std::max(1, img.width() / std::max(1, width_));
    for (int i = 0; i < n; ++i) images_.push_back(img.copy(i * width_, 0, width_, height_));
    if (OnChange) OnChange(this);
    return first;
}

int TCustomImageList::AddMasked(const TBitmap* image, TColor maskColor) {
    if (!image || image->Empty()) return -1;
    QImage img = image->Image().convertToFormat(QImage::Format_ARGB32);
    QRgb key = ColorToQColor(maskColor).rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF)) img.setPixel(x, y, 0);
    TBitmap b;
    b.SetImage(img);
    return Add(&b);
}

void TCustomImageList::Delete(int index) {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    images_.erase(images_.begin() + index);
    if (OnChange) OnChange(this);
}

void TCustomImageList::Clear() {
    images_.clear();
    if (OnChange) OnChange(this);
}

const QImage& TCustomImageList::Image(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return images_[size_t(index)];
}

bool TCustomImageList::GetBitmap(int index, TBitmap* image) const {
    if (index < 0 || index >= Count() || !image) return false;
    image->SetImage(images_[size_t(index)]);
    return true;
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    if (!canvas || !canvas->Painter() || index < 0 || index >= Count()) return;
    QImage img = images_[size_t(index)];
    if (!enabled) img = img.convertToFormat(QImage::Format_Grayscale8);
    canvas->Painter()->drawImage(x, y, img);
}

TImageList::TImageList(TComponent* owner) : TCustomImageList(owner) {}
