#include "platform/vcl/Controls.h"

#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/ObjectCore.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace {

const char* const kControlProperty = "korvaneControl";

// Handles of the controls whose events are being handled, innermost last.
std::vector<uint32_t>& eventStack() {
    static std::vector<uint32_t> s;
    return s;
}

class ControlFilter : public QObject {
public:
    explicit ControlFilter(TControl* c) : c_(c) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        // A control being destroyed handles nothing more.
        if (!w || c_->IsDestroying()) return false;
        bool r = false;
        auto& stack = eventStack();
        stack.push_back(c_->Handle());
        SafeCall([&] { r = c_->widgetEvent(w, e); }, c_);
        stack.pop_back();
        return r;
    }

private:
    TControl* c_;
};

class PaintWidget : public QWidget {
public:
    std::function<void(QPainter&)> paint;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (paint) SafeCall([&] { paint(p); });
    }
};

// The one drag in progress.
struct DragState {
    TControl* source = nullptr;
    TObject* sourceObject = nullptr; // what the events receive as Source
    TDragObject* dragObject = nullptr;
    TControl* target = nullptr;
    bool accepted = false;
    TPoint pos;
};
DragState* gDrag = nullptr;

const TEnumInfo kAlign{"TAlign",
                       {{"alNone", alNone},
                        {"alTop", alTop},
                        {"alBottom", alBottom},
                        {"alLeft", alLeft},
                        {"alRight", alRight},
                        {"alClient", alClient}}};
const TEnumInfo kAnchors{"TAnchorKind",
                         {{"akLeft", 0}, {"akTop", 1}, {"akRight", 2}, {"akBottom", 3}}};
const TEnumInfo kAlignment{
    "TAlignment",
    {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}}};
const TEnumInfo kBorderStyle{"TFormBorderStyle",
                             {{"bsNone", bsNone},
                              {"bsSingle", bsSingle},
                              {"bsSizeable", bsSizeable},
                              {"bsDialog", bsDialog},
                              {"bsToolWindow", bsToolWindow},
                              {"bsSizeToolWin", bsSizeToolWin}}};
const TEnumInfo kDragMode{"TDragMode", {{"dmManual", dmManual}, {"dmAutomatic", dmAutomatic}}};
const TEnumInfo kModalResult{"TModalResult",
                             {{"mrNone", mrNone},
                              {"mrOk", mrOk},
                              {"mrCancel", mrCancel},
                              {"mrAbort", mrAbort},
                              {"mrRetry", mrRetry},
                              {"mrIgnore", mrIgnore},
                              {"mrYes", mrYes},
                              {"mrNo", mrNo},
                              {"mrAll", mrAll},
                              {"mrNoToAll", mrNoToAll},
                              {"mrYesToAll", mrYesToAll}}};

TPoint toPoint(const QPoint& p) {
    return TPoint{p.x(), p.y()};
}

TMouseButton buttonOf(Qt::MouseButton b) {
    if (b == Qt::RightButton) return mbRight;
    if (b == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

} // namespace

const TEnumInfo& AlignIdents() {
    return kAlign;
}
const TEnumInfo& AnchorIdents() {
    return kAnchors;
}
const TEnumInfo& AlignmentIdents() {
    return kAlignment;
}
const TEnumInfo& BorderStyleIdents() {
    return kBorderStyle;
}
const TEnumInfo& DragModeIdents() {
    return kDragMode;
}
const TEnumInfo& ModalResultIdents() {
    return kModalResult;
}

// --- key codes ---

uint16_t QtKeyToVK(int k, bool keypad) {
    if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9) return uint16_t(vk::Numpad0 + (k - Qt::Key_0));
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return uint16_t(k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return uint16_t(vk::F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace:
        return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Return;
    case Qt::Key_Shift:
        return vk::Shift;
    case Qt::Key_Control:
        return vk::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return vk::Menu;
    case Qt::Key_Pause:
        return vk::Pause;
    case Qt::Key_CapsLock:
        return vk::Capital;
    case Qt::Key_Escape:
        return vk::Escape;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_PageUp:
        return vk::Prior;
    case Qt::Key_PageDown:
        return vk::Next;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_Print:
        return vk::Snapshot;
    case Qt::Key_Insert:
        return vk::Insert;
    case Qt::Key_Delete:
        return vk::Delete;
    case Qt::Key_NumLock:
        return vk::NumLock;
    case Qt::Key_ScrollLock:
        return vk::Scroll;
    case Qt::Key_Asterisk:
        return keypad ? vk::Multiply : uint16_t('8');
    case Qt::Key_ParenLeft:
        return uint16_t('9');
    case Qt::Key_ParenRight:
        return uint16_t('0');
    case Qt::Key_Plus:
        return keypad ? vk::Add : vk::OemPlus;
    case Qt::Key_Minus:
        return keypad ? vk::Subtract : vk::OemMinus;
    case Qt::Key_Slash:
        return keypad ? vk::Divide : vk::Oem2;
    case Qt::Key_Period:
        return keypad ? vk::Decimal : vk::OemPeriod;
    case Qt::Key_Comma:
        return vk::OemComma;
    case Qt::Key_Equal:
        return vk::OemPlus;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return vk::Oem1;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return vk::Oem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return vk::Oem4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return vk::Oem5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return vk::Oem6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return vk::Oem7;
    default:
        return 0;
    }
}

int VKToQtKey(uint16_t key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
    if (key >= vk::F1 && key < vk::F1 + 24) return Qt::Key_F1 + (key - vk::F1);
    if (key >= vk::Numpad0 && key <= vk::Numpad0 + 9) return Qt::Key_0 + (key - vk::Numpad0);
    switch (key) {
    case vk::Back:
        return Qt::Key_Backspace;
    case vk::Tab:
        return Qt::Key_Tab;
    case vk::Return:
        return Qt::Key_Return;
    case vk::Escape:
        return Qt::Key_Escape;
    case vk::Space:
        return Qt::Key_Space;
    case vk::Prior:
        return Qt::Key_PageUp;
    case vk::Next:
        return Qt::Key_PageDown;
    case vk::End:
        return Qt::Key_End;
    case vk::Home:
        return Qt::Key_Home;
    case vk::Left:
        return Qt::Key_Left;
    case vk::Up:
        return Qt::Key_Up;
    case vk::Right:
        return Qt::Key_Right;
    case vk::Down:
        return Qt::Key_Down;
    case vk::Snapshot:
        return Qt::Key_Print;
    case vk::Insert:
        return Qt::Key_Insert;
    case vk::Delete:
        return Qt::Key_Delete;
    case vk::Pause:
        return Qt::Key_Pause;
    case vk::Multiply:
        return Qt::Key_Asterisk;
    case vk::Add:
        return Qt::Key_Plus;
    case vk::Subtract:
        return Qt::Key_Minus;
    case vk::Decimal:
        return Qt::Key_Period;
    case vk::Divide:
        return Qt::Key_Slash;
    case vk::Oem1:
        return Qt::Key_Semicolon;
    case vk::OemPlus:
        return Qt::Key_Equal;
    case vk::OemComma:
        return Qt::Key_Comma;
    case vk::OemMinus:
        return Qt::Key_Minus;
    case vk::OemPeriod:
        return Qt::Key_Period;
    case vk::Oem2:
        return Qt::Key_Slash;
    case vk::Oem3:
        return Qt::Key_QuoteLeft;
    case vk::Oem4:
        return Qt::Key_BracketLeft;
    case vk::Oem5:
        return Qt::Key_Backslash;
    case vk::Oem6:
        return Qt::Key_BracketRight;
    case vk::Oem7:
        return Qt::Key_Apostrophe;
    default:
        return 0;
    }
}

TShiftState QtModifiersToShift(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

std::string GetShortHint(const std::string& hint) {
    size_t p = hint.find('|');
    return p == std::string::npos ? hint : hint.substr(0, p);
}

std::string GetLongHint(const std::string& hint) {
    size_t p = hint.find('|');
    return p == std::string::npos ? hint : hint.substr(p + 1);
}

bool HandlingEventOf(const TComponent* c) {
    if (!c) return false;
    for (uint32_t h : eventStack()) {
        auto* busy = dynamic_cast<TControl*>(TObjectHandles::Resolve(h));
        for (TControl* p = busy; p; p = p->Parent())
            if (p == c) return true;
        for (TComponent* o = busy; o; o = o->Owner())
            if (o == c) return true;
    }
    return false;
}

namespace {
void freeWhenIdle(uint32_t h) {
    QTimer::singleShot(0, [h] {
        auto* c = dynamic_cast<TComponent*>(TObjectHandles::Resolve(h));
        if (!c) return;
        if (HandlingEventOf(c))
            freeWhenIdle(h);
        else
            c->Free();
    });
}
} // namespace

void FreeAfterEvents(TComponent* c) {
    if (!c) return;
    if (!HandlingEventOf(c)) {
        c->Free();
        return;
    }
    if (auto* control = dynamic_cast<TControl*>(c)) control->SetVisible(false);
    freeWhenIdle(c->Handle());
}

TCustomForm* GetParentForm(const TControl* c) {
    while (c && c->Parent()) c = c->Parent();
    return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

// --- class tables ---

K_DEFINE_CLASS(TDragObject, TObject)

static void defineControl(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Left", &TControl::Left, &TControl::SetLeft);
    Prop(ci, "Top", &TControl::Top, &TControl::SetTop);
    Prop(ci, "Width", &TControl::Width, &TControl::SetWidth);
    Prop(ci, "Height", &TControl::Height, &TControl::SetHeight);
    Prop(ci, "ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth);
    Prop(ci, "ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight);
    EnumProp(ci, "Align", AlignIdents(), &TControl::Align, &TControl::SetAlign);
    SetProp(ci, "Anchors", AnchorIdents(), &TControl::Anchors, &TControl::SetAnchors);
    Prop(ci, "Visible", &TControl::Visible, &TControl::SetVisible);
    Prop(ci, "Enabled", &TControl::Enabled, &TControl::SetEnabled);
    Prop(ci, "Caption", &TControl::Caption, &TControl::SetCaption);
    Prop(ci, "Text", &TControl::Text, &TControl::SetText);
    Prop(ci, "Hint", &TControl::Hint, &TControl::SetHint);
    Prop(ci, "ShowHint", &TControl::ShowHint, &TControl::SetShowHint);
    Prop(ci, "ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint);
    ColorProp(ci, "Color", &TControl::Color, &TControl::SetColor);
    Prop(ci, "ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
    ObjProp(ci, "Font", &TControl::Font);
    Prop(ci, "ParentFont", &TControl::ParentFont, &TControl::SetParentFont);
    Prop(ci, "Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D);
    Prop(ci, "ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D);
    CursorProp(ci, "Cursor", &TControl::Cursor, &TControl::SetCursor);
    CursorProp(ci, "DragCursor", &TControl::DragCursor, &TControl::SetDragCursor);
    EnumProp(ci, "DragMode", DragModeIdents(), &TControl::DragMode, &TControl::SetDragMode);
    RefProp(ci, "PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    Prop(ci, "HelpContext", &TControl::HelpContext, &TControl::SetHelpContext);
    Event(ci, "OnClick", &TControl::OnClick);
    Event(ci, "OnDblClick", &TControl::OnDblClick);
    Event(ci, "OnMouseDown", &TControl::OnMouseDown);
    Event(ci, "OnMouseMove", &TControl::OnMouseMove);
    Event(ci, "OnMouseUp", &TControl::OnMouseUp);
    Event(ci, "OnResize", &TControl::OnResize);
    Event(ci, "OnStartDrag", &TControl::OnStartDrag);
    Event(ci, "OnDragOver", &TControl::OnDragOver);
    Event(ci, "OnDragDrop", &TControl::OnDragDrop);
    Event(ci, "OnEndDrag", &TControl::OnEndDrag);
}

static void defineWinControl(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
    Prop(ci, "TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop);
    Prop(ci, "ControlCount", &TWinControl::ControlCount, nullptr);
    Event(ci, "OnEnter", &TWinControl::OnEnter);
    Event(ci, "OnExit", &TWinControl::OnExit);
    Event(ci, "OnKeyDown", &TWinControl::OnKeyDown);
    Event(ci, "OnKeyPress", &TWinControl::OnKeyPress);
    Event(ci, "OnKeyUp", &TWinControl::OnKeyUp);
}

template <class C> static void factoryOf(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* owner) -> TObject* { return new C(dynamic_cast<TComponent*>(owner)); });
}

static void defineCustomControl(TClassInfo& ci) {
    factoryOf<TCustomControl>(ci);
}
static void defineGraphicControl(TClassInfo& ci) {
    factoryOf<TGraphicControl>(ci);
}

K_DEFINE_CLASS_INIT(TControl, TComponent, defineControl)
K_DEFINE_CLASS_INIT(TWinControl, TControl, defineWinControl)
K_DEFINE_CLASS_INIT(TGraphicControl, TControl, defineGraphicControl)
K_DEFINE_CLASS_INIT(TCustomControl, TWinControl, defineCustomControl)

// --- TControl ---

TControl::TControl(TComponent* owner) : TControl(owner, new QWidget) {}

TControl::TControl(TComponent* owner, QWidget* widget)
    : TComponent(owner), ctx_(std::make_unique<QObject>()), font_(std::make_unique<TFont>()) {
    InitApplication();
    TrackRef(popupMenu_);
    font_->OnChange = [this](TObject*) { fontChanged(); };
    SetWidget(widget);
}

TControl::~TControl() {
    if (gDrag) {
        if (gDrag->source == this) {
            delete gDrag;
            gDrag = nullptr;
            QGuiApplication::restoreOverrideCursor();
        } else if (gDrag->target == this) {
            gDrag->target = nullptr;
        }
    }
    if (parent_) parent_->RemoveControl(this);
    ctx_.reset();
    if (widget_) {
        widget_->removeEventFilter(filter_.get());
        widget_->setProperty(kControlProperty, QVariant());
        delete widget_.data();
    }
}

void TControl::SetWidget(QWidget* w) {
    widget_ = w;
    if (!w) return;
    filter_ = std::make_unique<ControlFilter>(this);
    w->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    w->installEventFilter(filter_.get());
    w->hide();
    QRect g = w->geometry();
    width_ = g.width() > 0 && w->testAttribute(Qt::WA_Resized) ? g.width() : width_;
    height_ = g.height() > 0 && w->testAttribute(Qt::WA_Resized) ? g.height() : height_;
}

void TControl::Watch(QWidget* w) {
    if (!w) return;
    w->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    w->installEventFilter(filter_.get());
}

TControl* TControl::ControlOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        QVariant v = w->property(kControlProperty);
        if (v.isValid()) return static_cast<TControl*>(v.value<void*>());
    }
    return nullptr;
}

TComponent* TControl::GetParentComponent() const {
    return parent_;
}

void TControl::SetParentComponent(TComponent* parent) {
    if (auto* w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

void TControl::SetParent(TWinControl* p) {
    if (p == parent_) return;
    if (p == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (parent_) parent_->RemoveControl(this);
    if (p) p->InsertControl(this);
}

void TControl::rememberAnchors() {
    if (!parent_) return;
    anchorRight_ = parent_->ClientWidth() - (left_ + width_);
    anchorBottom_ = parent_->ClientHeight() - (top_ + height_);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    bool sized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyGeometry();
    if (parent_ && !parent_->aligning_) {
        rememberAnchors();
        if (align_ != alNone) parent_->RealignFor(this);
    }
    if (sized) Resize();
}

void TControl::SetClientWidth(int w) {
    SetWidth(w + (width_ - ClientWidth()));
}
void TControl::SetClientHeight(int h) {
    SetHeight(h + (height_ - ClientHeight()));
}

TPoint TControl::ClientToScreen(TPoint p) const {
    QWidget* w = ClientWidget();
    return w ? toPoint(w->mapToGlobal(QPoint(p.X, p.Y))) : p;
}

TPoint TControl::ScreenToClient(TPoint p) const {
    QWidget* w = ClientWidget();
    return w ? toPoint(w->mapFromGlobal(QPoint(p.X, p.Y))) : p;
}

void TControl::ApplyGeometry() {
    if (widget_) widget_->setGeometry(left_, top_, width_, height_);
}

void TControl::ApplyVisible() {
    if (!widget_) return;
    if (parent_)
        widget_->setVisible(visible_);
    else
        widget_->hide();
}

void TControl::Resize() {
    if (IsLoading()) return;
    if (OnResize) OnResize(this);
}

void TControl::SetAlign(TAlign a) {
    if (a == align_) return;
    align_ = a;
    if (parent_) parent_->RealignFor(this);
}

void TControl::SetAnchors(TAnchors a) {
    anchors_ = a;
    rememberAnchors();
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    ApplyVisible();
    if (parent_ && align_ != alNone) parent_->RealignFor(this);
}

bool TControl::Showing() const {
    return widget_ && widget_->isVisible();
}

void TControl::SetEnabled(bool e) {
    enabled_ = e;
    if (widget_) widget_->setEnabled(e);
}

void TControl::SetText(const std::string& s) {
    if (s == GetText()) return;
    text_ = s;
    TextChanged();
}

void TControl::ApplyHint() {
    if (!widget_) return;
    bool show = showHint_;
    if (parentShowHint_ && parent_) show = parent_->ShowHint();
    widget_->setToolTip(show && !hint_.empty() ? toQt(GetShortHint(hint_)) : QString());
}

void TControl::SetHint(const std::string& h) {
    hint_ = h;
    ApplyHint();
}

void TControl::SetShowHint(bool on) {
    showHint_ = on;
    parentShowHint_ = false;
    ApplyHint();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            if (w->Controls(i)->parentShowHint_) w->Controls(i)->ApplyHint();
}

void TControl::SetParentShowHint(bool on) {
    parentShowHint_ = on;
    if (on && parent_) showHint_ = parent_->ShowHint();
    ApplyHint();
}

void TControl::SetColor(TColor c) {
    color_ = c;
    colorSet_ = true;
    parentColor_ = false;
    ApplyColor();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->ParentColorChanged();
}

void TControl::SetParentColor(bool on) {
    parentColor_ = on;
    if (on && parent_) {
        color_ = parent_->Color();
        ApplyColor();
    }
}

void TControl::ParentColorChanged() {
    if (parentColor_ && parent_) {
        color_ = parent_->Color();
        ApplyColor();
    }
}

void TControl::ApplyColor() {
    if (!widget_) return;
    QPalette pal = widget_->palette();
    pal.setColor(ColorRole(), ColorToQColor(color_));
    widget_->setPalette(pal);
    if (ColorRole() == QPalette::Window && colorSet_) widget_->setAutoFillBackground(true);
}

void TControl::fontChanged() {
    if (!settingFont_) parentFont_ = false;
    ApplyFont();
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->ParentFontChanged();
}

void TControl::SetParentFont(bool on) {
    parentFont_ = on;
    if (on) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    settingFont_ = true;
    font_->Assign(parent_->Font());
    settingFont_ = false;
}

void TControl::ApplyFont() {
    if (!widget_) return;
    widget_->setFont(font_->ToQFont());
    QPalette pal = widget_->palette();
    pal.setColor(TextRole(), ColorToQColor(font_->Color()));
    widget_->setPalette(pal);
}

void TControl::SetCursor(TCursor c) {
    cursor_ = c;
    if (!widget_) return;
    if (c == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(CursorToQCursor(c));
}

void TControl::SetPopupMenu(TPopupMenu* m) {
    SetRef(popupMenu_, m);
}

void TControl::Notification(TComponent* c, TOperation op) {
    TComponent::Notification(c, op);
}

void TControl::Loaded() {
    TComponent::Loaded();
    ApplyVisible();
    rememberAnchors();
}

void TControl::BringToFront() {
    if (widget_) widget_->raise();
    if (parent_) {
        auto& v = parent_->controls_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        v.push_back(this);
    }
}

void TControl::SendToBack() {
    if (widget_) widget_->lower();
    if (parent_) {
        auto& v = parent_->controls_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        v.insert(v.begin(), this);
    }
}

void TControl::Invalidate() {
    if (widget_) widget_->update();
}

void TControl::Repaint() {
    if (widget_) widget_->repaint();
}

void TControl::Update() {
    if (widget_ && widget_->isVisible()) widget_->repaint();
}

int TControl::Perform(unsigned msg, int wParam, int) {
    constexpr unsigned WM_SETREDRAW = 0x000B, WM_CLOSE = 0x0010;
    if (msg == WM_CLOSE) {
        if (auto* f = dynamic_cast<TCustomForm*>(this)) f->Close();
    } else if (msg == WM_SETREDRAW && widget_) {
        widget_->setUpdatesEnabled(wParam != 0);
        if (wParam) widget_->update();
    }
    return 0;
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}

void TControl::MouseMove(TShiftState s, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, s, x, y);
}

void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}

// --- drag and drop ---

void TControl::DoStartDrag(TDragObject*& dragObject) {
    if (OnStartDrag) OnStartDrag(this, dragObject);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    accept = false;
    if (OnDragOver) {
        accept = true;
        OnDragOver(this, source, x, y, state, accept);
    }
}

void TControl::DragDrop(TObject* source, int x, int y) {
    if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
    if (OnEndDrag) OnEndDrag(this, target, x, y);
}

void TControl::BeginDrag(bool) {
    if (gDrag) return;
    TDragObject* obj = nullptr;
    DoStartDrag(obj);
    gDrag = new DragState;
    gDrag->source = this;
    gDrag->dragObject = obj;
    gDrag->sourceObject = obj ? static_cast<TObject*>(obj) : this;
    QGuiApplication::setOverrideCursor(CursorToQCursor(dragCursor_));
}

bool TControl::Dragging() const {
    return gDrag && gDrag->source == this;
}

TControl* TControl::FindDragTarget(TPoint screenPos) {
    if (!Screen) return nullptr;
    QPoint gp(screenPos.X, screenPos.Y);
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        QWidget* w = f->Widget();
        if (!w || !w->isVisible()) continue;
        QPoint local = w->mapFromGlobal(gp);
        if (!w->rect().contains(local)) continue;
        QWidget* hit = w->childAt(local);
        TControl* c = hit ? ControlOf(hit) : f;
        while (c && !c->Enabled()) c = c->Parent();
        return c ? c : f;
    }
    return nullptr;
}

void TControl::DragTo(TPoint screenPos) {
    if (!gDrag) return;
    gDrag->pos = screenPos;
    TControl* t = FindDragTarget(screenPos);
    TObject* src = gDrag->sourceObject;
    if (t != gDrag->target) {
        if (TControl* old = gDrag->target) {
            TPoint p = old->ScreenToClient(screenPos);
            bool acc = false;
            old->DragOver(src, p.X, p.Y, dsDragLeave, acc);
        }
        if (!gDrag) return;
        gDrag->target = t;
        gDrag->accepted = false;
        if (t) {
            TPoint p = t->ScreenToClient(screenPos);
            bool acc = false;
            t->DragOver(src, p.X, p.Y, dsDragEnter, acc);
            if (gDrag) gDrag->accepted = acc;
        }
    } else if (t) {
        TPoint p = t->ScreenToClient(screenPos);
        bool acc = false;
        t->DragOver(src, p.X, p.Y, dsDragMove, acc);
        if (gDrag) gDrag->accepted = acc;
    }
    if (gDrag)
        QGuiApplication::changeOverrideCursor(
            CursorToQCursor(gDrag->accepted ? gDrag->source->dragCursor_ : crNoDrop));
}

void TControl::EndDrag(bool drop) {
    if (!gDrag || gDrag->source != this) return;
    DragState st = *gDrag;
    delete gDrag;
    gDrag = nullptr;
    QGuiApplication::restoreOverrideCursor();
    TControl* target = (drop && st.accepted) ? st.target : nullptr;
    TPoint p = target ? target->ScreenToClient(st.pos) : ScreenToClient(st.pos);
    if (target) target->DragDrop(st.sourceObject, p.X, p.Y);
    DoEndDrag(target, p.X, p.Y);
}

// --- events from the widget ---

bool TControl::mouseEvent(QWidget* source, QEvent* e) {
    auto* me = static_cast<QMouseEvent*>(e);
    QWidget* cw = ClientWidget();
    QPoint pos = me->position().toPoint();
    QPoint global = source->mapToGlobal(pos);
    QPoint local = pos;
    if (cw && cw != source)
        local = cw->isAncestorOf(source) ? source->mapTo(cw, pos) : cw->mapFromGlobal(global);
    TShiftState shift = QtModifiersToShift(me->modifiers(), me->buttons());
    int x = local.x(), y = local.y();
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        if (gDrag) return true;
        pressed_ = me->button() == Qt::LeftButton;
        MouseDown(buttonOf(me->button()), shift, x, y);
        if (me->button() == Qt::LeftButton && dragMode_ == dmAutomatic && enabled_) BeginDrag(true);
        return false;
    }
    case QEvent::MouseButtonDblClick:
        DblClick();
        MouseDown(buttonOf(me->button()), shift | ssDouble, x, y);
        return false;
    case QEvent::MouseMove:
        if (gDrag) {
            DragTo(toPoint(global));
            return true;
        }
        MouseMove(shift, x, y);
        return false;
    case QEvent::MouseButtonRelease: {
        if (gDrag && gDrag->source == this) {
            DragTo(toPoint(global));
            EndDrag(true);
            pressed_ = false;
            return true;
        }
        bool wasPressed = pressed_;
        pressed_ = false;
        MouseUp(buttonOf(me->button()), shift, x, y);
        if (wasPressed && me->button() == Qt::LeftButton && ClickOnMouseUp() && cw &&
            cw->rect().contains(local))
            Click();
        return false;
    }
    default:
        return false;
    }
}

bool TControl::widgetEvent(QWidget* source, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (!enabled_) return false;
        return mouseEvent(source, e);
    case QEvent::Enter:
        MouseEnter();
        return false;
    case QEvent::Leave:
        MouseLeave();
        return false;
    case QEvent::ContextMenu:
        if (popupMenu_ && popupMenu_->AutoPopup()) {
            auto* ce = static_cast<QContextMenuEvent*>(e);
            popupMenu_->SetPopupComponent(this);
            popupMenu_->Popup(ce->globalPos().x(), ce->globalPos().y());
            return true;
        }
        return false;
    default:
        return false;
    }
}

// --- TWinControl ---

TWinControl::TWinControl(TComponent* owner) : TWinControl(owner, new QWidget) {}

TWinControl::TWinControl(TComponent* owner, QWidget* widget) : TControl(owner, widget) {}

TWinControl::~TWinControl() {
    Destroying();
    // A parent frees the controls it holds, whoever owns them.
    while (!controls_.empty()) controls_.back()->Free();
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return controls_[size_t(index)];
}

void TWinControl::InsertControl(TControl* c) {
    if (!c || c->parent_ == this) return;
    if (auto* w = dynamic_cast<TWinControl*>(c); w && (w == this || w->ContainsControl(this)))
        throw EInvalidOperation("A control cannot have one of its children as its parent");
    if (c->parent_) c->parent_->RemoveControl(c);
    c->parent_ = this;
    controls_.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) tabList_.push_back(w);
    AttachChildWidget(c);
    c->ParentFontChanged();
    c->ParentColorChanged();
    if (c->parentShowHint_) c->ApplyHint();
    c->rememberAnchors();
    c->ApplyVisible();
    if (c->align_ != alNone) RealignFor(c);
}

void TWinControl::RemoveControl(TControl* c) {
    if (!c || c->parent_ != this) return;
    // Searched from the end: controls are mostly freed last first.
    auto forget = [c](auto& list) {
        auto it = std::find(list.rbegin(), list.rend(), c);
        if (it != list.rend()) list.erase(std::next(it).base());
    };
    forget(controls_);
    forget(tabList_);
    c->parent_ = nullptr;
    DetachChildWidget(c);
    if (c->align_ != alNone && !IsDestroying()) Realign();
}

void TWinControl::AttachChildWidget(TControl* c) {
    if (QWidget* cw = c->Widget()) {
        cw->setParent(ClientWidget());
        c->ApplyGeometry();
    }
}

void TWinControl::DetachChildWidget(TControl* c) {
    if (QWidget* cw = c->Widget()) {
        cw->hide();
        // A control being freed deletes its widget next, which leaves the window
        // in constant time; taking it out first walks the window's focus chain.
        if (c->IsDestroying()) return;
        cw->setParent(nullptr);
    }
}

bool TWinControl::ContainsControl(const TControl* c) const {
    for (; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(p))
            return c;
    }
    return nullptr;
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    auto& v = Parent()->tabList_;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : int(it - v.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) return;
    auto& v = Parent()->tabList_;
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end()) return;
    v.erase(it);
    order = std::clamp(order, 0, int(v.size()));
    v.insert(v.begin() + order, this);
    if (TCustomForm* f = GetParentForm(this)) f->UpdateTabChain();
}

std::vector<TWinControl*> TWinControl::TabList() const {
    return tabList_;
}

void TWinControl::SetTabStop(bool on) {
    tabStop_ = on;
    if (!Widget()) return;
    Qt::FocusPolicy p = Widget()->focusPolicy();
    if (on)
        Widget()->setFocusPolicy(Qt::StrongFocus);
    else if (p == Qt::StrongFocus || p == Qt::TabFocus || p == Qt::WheelFocus)
        Widget()->setFocusPolicy(Qt::ClickFocus);
}

bool TWinControl::CanFocus() const {
    TCustomForm* f = GetParentForm(this);
    if (f && !f->Visible()) return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const {
    QWidget* fw = QApplication::focusWidget();
    return fw &&
           (fw == Widget() || (Widget() && Widget()->isAncestorOf(fw) && ControlOf(fw) == this));
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (TCustomForm* f = GetParentForm(this); f && f != this) f->SetActiveControl(this);
    if (Widget()) {
        QWidget* target = Widget()->focusProxy() ? Widget()->focusProxy() : Widget();
        target->setFocus(Qt::OtherFocusReason);
    }
}

void TWinControl::SetAcceptFiles(bool on) {
    acceptFiles_ = on;
    if (Widget()) Widget()->setAcceptDrops(on);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

bool TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
    TCustomForm* f = GetParentForm(this);
    if (f && f != this && f->KeyPreview() && f->OnKeyDown) f->OnKeyDown(f, key, shift);
    if (key && OnKeyDown) OnKeyDown(this, key, shift);
    return key == 0;
}

bool TWinControl::KeyPress(char& key) {
    TCustomForm* f = GetParentForm(this);
    if (f && f != this && f->KeyPreview() && f->OnKeyPress) f->OnKeyPress(f, key);
    if (key && OnKeyPress) OnKeyPress(this, key);
    return key == 0;
}

bool TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
    TCustomForm* f = GetParentForm(this);
    if (f && f != this && f->KeyPreview() && f->OnKeyUp) f->OnKeyUp(f, key, shift);
    if (key && OnKeyUp) OnKeyUp(this, key, shift);
    return key == 0;
}

bool TWinControl::keyEvent(QKeyEvent* e) {
    if (replaying_) return false;
    bool keypad = e->modifiers() & Qt::KeypadModifier;
    TShiftState shift = QtModifiersToShift(e->modifiers());
    uint16_t key = QtKeyToVK(e->key(), keypad);
    if (e->type() == QEvent::KeyRelease) {
        if (key && KeyUp(key, shift)) return true;
        return false;
    }
    if (key == vk::Escape && gDrag) {
        gDrag->source->EndDrag(false);
        return true;
    }
    uint16_t original = key;
    if (key && KeyDown(key, shift)) return true;
    QString text = e->text();
    if (text.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        original != vk::Delete) {
        std::string b = fromQt(text);
        char ch = b.empty() ? '\0' : b[0];
        char before = ch;
        if (KeyPress(ch)) return true;
        if (ch != before) {
            // The handler changed the character: the widget gets the new one.
            QString nt = toQt(std::string(1, ch));
            int qk = (ch >= 'a' && ch <= 'z') ? ch - 32 : ((ch >= ' ' && ch < 127) ? ch : 0);
            QKeyEvent replacement(QEvent::KeyPress, qk ? qk : int(Qt::Key_unknown), e->modifiers(),
                                  nt);
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Widget();
            replaying_ = true;
            QCoreApplication::sendEvent(target, &replacement);
            replaying_ = false;
            return true;
        }
    }
    // Dialog keys: Enter presses the default button (or the focused button),
    // Esc the cancel button.
    TCustomForm* f = GetParentForm(this);
    if (f && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (key == vk::Return && !WantsReturn()) {
            if (TControl* b = f->DialogButton(false, this)) {
                b->Click();
                return true;
            }
        } else if (key == vk::Escape && !WantsEscape()) {
            if (TControl* b = f->DialogButton(true, this)) {
                b->Click();
                return true;
            }
        }
    }
    return false;
}

bool TWinControl::widgetEvent(QWidget* source, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (replaying_) return false;
        if (!Enabled() || !keyEvent(static_cast<QKeyEvent*>(e))) {
            // The widget handles the key itself; it does not travel on to the
            // parents, whose key events belong to their own keys only.
            replaying_ = true;
            static_cast<QObject*>(source)->event(e);
            replaying_ = false;
        }
        e->accept();
        return true;
    }
    case QEvent::FocusIn: {
        if (TCustomForm* f = GetParentForm(this); f && f != this) f->ControlFocused(this);
        DoEnter();
        return false;
    }
    case QEvent::FocusOut: {
        auto* fe = static_cast<QFocusEvent*>(e);
        if (fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason)
            DoExit();
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (acceptFiles_) {
            auto* de = static_cast<QDropEvent*>(e);
            if (de->mimeData() && de->mimeData()->hasUrls()) {
                de->acceptProposedAction();
                return true;
            }
        }
        return false;
    case QEvent::Drop:
        if (acceptFiles_) {
            auto* de = static_cast<QDropEvent*>(e);
            std::vector<std::string> files;
            if (de->mimeData())
                for (const QUrl& u : de->mimeData()->urls())
                    if (u.isLocalFile())
                        files.push_back(programPath(u.toLocalFile().toStdString()));
            de->acceptProposedAction();
            if (!files.empty() && OnDropFiles) OnDropFiles(this, files);
            return true;
        }
        return false;
    default:
        return TControl::widgetEvent(source, e);
    }
}

void TWinControl::EnableAlign() {
    if (alignDisabled_ > 0 && --alignDisabled_ == 0) Realign();
}

void TWinControl::Realign() {
    RealignFor(nullptr);
}

void TWinControl::RealignFor(TControl* trigger) {
    if (alignDisabled_ || aligning_ || IsLoading() || IsDestroying()) return;
    alignControls(trigger);
}

void TWinControl::alignControls(TControl* trigger) {
    aligning_ = true;
    TRect r = AlignRect();
    int cw = ClientWidth(), ch = ClientHeight();
    for (TControl* c : controls_) {
        if (c->align_ != alNone || !c->visible_) continue;
        int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
        if (c->anchors_ & akRight) {
            if (c->anchors_ & akLeft)
                w = cw - c->anchorRight_ - l;
            else
                l = cw - c->anchorRight_ - w;
        }
        if (c->anchors_ & akBottom) {
            if (c->anchors_ & akTop)
                h = ch - c->anchorBottom_ - t;
            else
                t = ch - c->anchorBottom_ - h;
        }
        c->SetBounds(l, t, w, h);
    }
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> group;
        if (trigger && trigger->align_ == a && trigger->visible_) group.push_back(trigger);
        for (TControl* c : controls_)
            if (c->align_ == a && c->visible_ && c != trigger) group.push_back(c);
        auto key = [a](const TControl* c) {
            switch (a) {
            case alTop:
                return c->top_;
            case alBottom:
                return -(c->top_ + c->height_);
            case alLeft:
                return c->left_;
            case alRight:
                return -(c->left_ + c->width_);
            default:
                return 0;
            }
        };
        std::stable_sort(group.begin(), group.end(),
                         [&](const TControl* x, const TControl* y) { return key(x) < key(y); });
        for (TControl* c : group) {
            int w = c->width_, h = c->height_;
            switch (a) {
            case alTop:
                c->SetBounds(r.Left, r.Top, r.Width(), h);
                r.Top += h;
                break;
            case alBottom:
                c->SetBounds(r.Left, r.Bottom - h, r.Width(), h);
                r.Bottom -= h;
                break;
            case alLeft:
                c->SetBounds(r.Left, r.Top, w, r.Height());
                r.Left += w;
                break;
            case alRight:
                c->SetBounds(r.Right - w, r.Top, w, r.Height());
                r.Right -= w;
                break;
            default:
                c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
                break;
            }
            if (r.Bottom < r.Top) r.Bottom = r.Top;
            if (r.Right < r.Left) r.Right = r.Left;
        }
    }
    lastClientWidth_ = cw;
    lastClientHeight_ = ch;
    aligning_ = false;
}

void TWinControl::Resize() {
    Realign();
    TControl::Resize();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    for (TControl* c : controls_) c->rememberAnchors();
    Realign();
}

void TWinControl::ApplyVisible() {
    TControl::ApplyVisible();
}

void TWinControl::ParentFontChanged() {
    TControl::ParentFontChanged();
}

void TWinControl::ParentColorChanged() {
    TControl::ParentColorChanged();
    for (TControl* c : controls_) c->ParentColorChanged();
}

void TWinControl::ScaleBy(int m, int d) {
    if (d == 0) return;
    DisableAlign();
    for (TControl* c : controls_) {
        c->SetBounds(c->left_ * m / d, c->top_ * m / d, c->width_ * m / d, c->height_ * m / d);
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->ScaleBy(m, d);
        if (!c->parentFont_) c->Font()->SetSize(c->Font()->Size() * m / d);
    }
    EnableAlign();
}

void TWinControl::ScrollBy(int dx, int dy) {
    for (TControl* c : controls_) c->SetBounds(c->left_ + dx, c->top_ + dy, c->width_, c->height_);
}

// --- painted controls ---

TGraphicControl::TGraphicControl(TComponent* owner) : TGraphicControl(owner, new PaintWidget) {}

TGraphicControl::TGraphicControl(TComponent* owner, QWidget* widget)
    : TControl(owner, widget), canvas_(std::make_unique<TCanvas>()) {
    if (auto* pw = dynamic_cast<PaintWidget*>(widget))
        pw->paint = [this](QPainter& p) { paintWidget(p); };
    SetParentColor(true);
}

TGraphicControl::~TGraphicControl() {
    if (auto* w = dynamic_cast<PaintWidget*>(Widget())) w->paint = nullptr;
}

void TGraphicControl::paintWidget(QPainter& painter) {
    canvas_->Font()->Assign(Font());
    canvas_->Bind(&painter);
    Paint();
    canvas_->Bind(nullptr);
}

TCustomControl::TCustomControl(TComponent* owner) : TCustomControl(owner, new PaintWidget) {}

TCustomControl::TCustomControl(TComponent* owner, QWidget* widget)
    : TWinControl(owner, widget), canvas_(std::make_unique<TCanvas>()) {
    if (auto* pw = dynamic_cast<PaintWidget*>(widget))
        pw->paint = [this](QPainter& p) { paintWidget(p); };
}

TCustomControl::~TCustomControl() {
    if (auto* w = dynamic_cast<PaintWidget*>(Widget())) w->paint = nullptr;
}

void TCustomControl::paintWidget(QPainter& painter) {
    canvas_->Font()->Assign(Font());
    canvas_->Brush()->SetColor(Color());
    canvas_->Bind(&painter);
    Paint();
    canvas_->Bind(nullptr);
}
