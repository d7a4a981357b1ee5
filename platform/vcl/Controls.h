#pragma once
// Controls: each wraps one Qt widget. Geometry is the original's: Left, Top,
// Width and Height within the parent's client area, and Align laid out by the
// layer's own align pass. Colours, fonts and cursors are kept as set and
// converted to Qt at the widget. Mouse, key and drag events are the original's.
#include "platform/vcl/Component.h"
#include "platform/vcl/Events.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class TWinControl;
class TCustomForm;
class TPopupMenu;
class QEvent;
class QKeyEvent;
class QMouseEvent;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using TAnchors = unsigned;
constexpr TAnchors akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

// Virtual key codes as the original's key events carry them.
namespace vk {
constexpr uint16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
                   Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35,
                   Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Snapshot = 44, Insert = 45,
                   Delete = 46, Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109,
                   Decimal = 110, Divide = 111, F1 = 112, NumLock = 144, Scroll = 145, Oem1 = 186,
                   OemPlus = 187, OemComma = 188, OemMinus = 189, OemPeriod = 190, Oem2 = 191,
                   Oem3 = 192, Oem4 = 219, Oem5 = 220, Oem6 = 221, Oem7 = 222;
} // namespace vk

// The key code of a Qt key event (0 when it has none) and back.
uint16_t QtKeyToVK(int qtKey, bool keypad = false);
int VKToQtKey(uint16_t key);
TShiftState QtModifiersToShift(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton);

// What a drag carries when OnStartDrag gives one; otherwise the source control
// itself is the Source of the drag events.
class TDragObject : public TObject {
    K_DECLARE_CLASS(TDragObject)
public:
    virtual class TControl* Control() const { return nullptr; }
};

class TControl : public TComponent {
    K_DECLARE_CLASS(TControl)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    QWidget* Widget() const { return widget_.data(); }
    // The control that wraps a widget or one of its ancestors (nullptr for none).
    static TControl* ControlOf(const QWidget* w);

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent* parent) override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    virtual void SetClientWidth(int w);
    virtual void SetClientHeight(int h);
    TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors a);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible together with every parent.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool e);

    // Caption and Text are one value, as the original keeps them.
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& s) { SetText(s); }
    std::string Text() const { return GetText(); }
    void SetText(const std::string& s);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool on);

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont* f) { font_->Assign(f); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on);
    // Stored only: the look is Qt's style.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on) { ctl3D_ = on; }
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool on) { parentCtl3D_ = on; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* m);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int c) { helpContext_ = c; }
    // Buttons answer whether Enter (or, for cancel, Esc) presses them: as the
    // form's default or cancel button, or (asFocused) as the focused button.
    virtual bool IsDialogButton(bool, bool) const { return false; }

    // Drag and drop between controls, as the original has it.
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode m) { dragMode_ = m; }
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor c) { dragCursor_ = c; }
    void BeginDrag(bool immediate);
    bool Dragging() const;
    void EndDrag(bool drop);
    // Moves an active drag to a screen point (what mouse moves do).
    static void DragTo(TPoint screenPos);
    // The control under a screen point on a shown form (nullptr for none).
    static TControl* FindDragTarget(TPoint screenPos);

    void BringToFront();
    void SendToBack();
    void Invalidate();
    void Repaint();
    void Refresh() { Repaint(); }
    void Update();
    // Windows messages cannot reach Qt widgets: a few are emulated (WM_CLOSE
    // closes a form, WM_SETREDRAW switches painting); others answer 0.
    int Perform(unsigned msg, int wParam, int lParam);

    virtual void Click();
    virtual void DblClick();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    void Loaded() override;

    // Called by the widget's event filter; answers true to swallow the event.
    virtual bool widgetEvent(QWidget* source, QEvent* e);
    // The client area's origin in widget coordinates, for mouse positions.
    virtual QWidget* ClientWidget() const { return widget_.data(); }

protected:
    TControl(TComponent* owner, QWidget* widget);
    void SetWidget(QWidget* w);
    // Extra widgets whose events the control handles (a list's viewport).
    void Watch(QWidget* w);
    // A Qt object that lives as long as the control: the receiver of signal
    // connections, so none fires into a half-destroyed control.
    QObject* Ctx() const { return ctx_.get(); }

    virtual std::string GetText() const { return text_; }
    virtual void TextChanged() {}
    virtual void Resize();
    virtual void MouseDown(TMouseButton b, TShiftState s, int x, int y);
    virtual void MouseMove(TShiftState s, int x, int y);
    virtual void MouseUp(TMouseButton b, TShiftState s, int x, int y);
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // Controls whose widget reports clicks itself (buttons) answer false.
    virtual bool ClickOnMouseUp() const { return true; }
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TObject* source, int x, int y);
    virtual void DoEndDrag(TObject* target, int x, int y);
    virtual void DoStartDrag(TDragObject*& dragObject);
    void Notification(TComponent* c, TOperation op) override;

    // Applying stored values to the widget.
    virtual void ApplyGeometry();
    virtual void ApplyVisible();
    virtual void ApplyFont();
    virtual void ApplyColor();
    virtual QPalette::ColorRole ColorRole() const { return QPalette::Window; }
    virtual QPalette::ColorRole TextRole() const { return QPalette::WindowText; }
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();
    void ApplyHint();

    std::string text_;
    bool settingFont_ = false;

private:
    friend class TWinControl;
    void fontChanged();
    bool mouseEvent(QWidget* source, QEvent* e);
    void rememberAnchors();

    QPointer<QWidget> widget_;
    std::unique_ptr<QObject> filter_;
    std::unique_ptr<QObject> ctx_;
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    // Distances to the parent's right and bottom edges, for akRight and akBottom.
    int anchorRight_ = 0, anchorBottom_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_ = akLeft | akTop;
    bool visible_ = true;
    bool enabled_ = true;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
    TCursor cursor_ = crDefault;
    TPopupMenu* popupMenu_ = nullptr;
    int helpContext_ = 0;
    TDragMode dragMode_ = dmManual;
    TCursor dragCursor_ = crDrag;
    bool pressed_ = false;
    bool colorSet_ = false;
};

class TWinControl : public TControl {
    K_DECLARE_CLASS(TWinControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return int(controls_.size()); }
    TControl* Controls(int index) const;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    bool ContainsControl(const TControl* c) const;
    // The child control at a client point (nullptr for none).
    TControl* ControlAtPos(TPoint p, bool allowDisabled = false) const;

    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on);
    virtual bool CanFocus() const;
    virtual bool Focused() const;
    // EInvalidOperation "Cannot focus a disabled or invisible window".
    virtual void SetFocus();
    // Files dropped from the desktop (OnDropFiles).
    bool AcceptFiles() const { return acceptFiles_; }
    void SetAcceptFiles(bool on);

    // The layer's align pass: alTop, alBottom, alLeft, alRight, then alClient,
    // each group in order of position; anchors keep their edge distances.
    void Realign();
    // As Realign; the control that asked wins ties of position, as a control
    // just aligned or moved goes before its equals.
    void RealignFor(TControl* trigger);
    void DisableAlign() { ++alignDisabled_; }
    void EnableAlign();
    // The rectangle the aligned children share (the client area less frames).
    virtual TRect AlignRect() const { return ClientRect(); }

    void ScaleBy(int multiplier, int divisor);
    void ScrollBy(int dx, int dy);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;
    TDropFilesEvent OnDropFiles;

    bool widgetEvent(QWidget* source, QEvent* e) override;
    void Loaded() override;

protected:
    TWinControl(TComponent* owner, QWidget* widget);
    void Resize() override;
    virtual void DoEnter();
    virtual void DoExit();
    // Key handling: the form's preview, then this control's events; answers true
    // when the key was consumed.
    virtual bool KeyDown(uint16_t& key, TShiftState shift);
    virtual bool KeyPress(char& key);
    virtual bool KeyUp(uint16_t& key, TShiftState shift);
    // Whether Enter and Esc stay in this control instead of pressing the form's
    // default and cancel buttons.
    virtual bool WantsReturn() const { return false; }
    virtual bool WantsEscape() const { return false; }
    void ParentFontChanged() override;
    void ParentColorChanged() override;
    void ApplyVisible() override;
    // Puts a new child's widget into this control's widget (a page control
    // makes a tab of a sheet) and takes it out again.
    virtual void AttachChildWidget(TControl* c);
    virtual void DetachChildWidget(TControl* c);
    // Ordered by tab order.
    std::vector<TWinControl*> TabList() const;

private:
    friend class TControl;
    friend class TCustomForm;
    bool keyEvent(QKeyEvent* e);
    void alignControls(TControl* trigger);

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
    bool acceptFiles_ = false;
    int alignDisabled_ = 0;
    bool aligning_ = false;
    bool replaying_ = false;
    int lastClientWidth_ = -1, lastClientHeight_ = -1;
};

// A control that paints itself on its own widget through Canvas (Paint).
class TGraphicControl : public TControl {
    K_DECLARE_CLASS(TGraphicControl)
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    TCanvas* Canvas() const { return canvas_.get(); }
    void paintWidget(QPainter& painter);

protected:
    TGraphicControl(TComponent* owner, QWidget* widget);
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> canvas_;
};

class TCustomControl : public TWinControl {
    K_DECLARE_CLASS(TCustomControl)
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return canvas_.get(); }
    void paintWidget(QPainter& painter);

protected:
    TCustomControl(TComponent* owner, QWidget* widget);
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> canvas_;
};

// The form a control stands on (nullptr when it is on none).
TCustomForm* GetParentForm(const TControl* c);
// True while an event of the component, or of a control it holds as parent
// or owner, is being handled: freeing it now would pull the widget out from
// under that event.
bool HandlingEventOf(const TComponent* c);
// Frees the component now, or, while HandlingEventOf it, hides it and frees
// it once those events are over.
void FreeAfterEvents(TComponent* c);
// "Short|Long" hints: the part before and after "|".
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

// Enumerations of this unit, for property tables.
const TEnumInfo& AlignIdents();
const TEnumInfo& AnchorIdents();
const TEnumInfo& AlignmentIdents();
const TEnumInfo& BorderStyleIdents();
const TEnumInfo& DragModeIdents();
const TEnumInfo& ModalResultIdents();
