#pragma once
// Docks, toolbars, tool windows and toolbar buttons. A dock lays its toolbars
// out in rows (DockRow) at their positions (DockPos); a toolbar or tool window
// without a dock floats as a small window of its own at Left and Top (screen
// coordinates). The dock layout state is plain data, so it can be stored.
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <string>
#include <vector>

class TCustomToolWindow97;

enum TDockPosition { dpTop, dpBottom, dpLeft, dpRight };
enum TDragHandleStyle { dhDouble, dhNone, dhSingle };
enum TButtonDisplayMode { dmBoth, dmGlyphOnly, dmTextOnly };

using TRequestDockEvent =
    std::function<void(TObject* Sender, TCustomToolWindow97* Bar, bool& Accept)>;
template <> struct TEventTypeNameOf<TRequestDockEvent> {
    static constexpr const char* value = "TRequestDockEvent";
};

class TDock97 : public TCustomControl {
    K_DECLARE_CLASS(TDock97)
public:
    explicit TDock97(TComponent* owner);
    ~TDock97() override;
    TDockPosition Position() const { return position_; }
    void SetPosition(TDockPosition p);
    bool AllowDrag() const { return allowDrag_; }
    void SetAllowDrag(bool on) { allowDrag_ = on; }
    // Tiled behind the bars; empty, the dock is filled with its colour.
    TPicture* Background() const { return background_.get(); }
    void SetBackground(const TPicture* p);
    // The bars docked here, in row and position order.
    std::vector<TCustomToolWindow97*> Bars() const;
    // Lays the bars out and sizes the dock to them (an empty dock is 0 thick).
    void ArrangeToolbars();
    // Asks OnRequestDock whether a bar may dock here.
    bool CanDock(TCustomToolWindow97* bar);
    void Loaded() override;
    TNotifyEvent OnInsertRemoveBar;
    TRequestDockEvent OnRequestDock;

protected:
    void Paint() override;
    void Resize() override;

private:
    friend class TCustomToolWindow97;
    void barInserted(TCustomToolWindow97* bar);
    void barRemoved(TCustomToolWindow97* bar);
    TDockPosition position_ = dpTop;
    bool allowDrag_ = true;
    bool arranging_ = false;
    std::unique_ptr<TPicture> background_;
};

// What a toolbar or tool window keeps of its place: where it docks ("" when
// it floats), its row and position there, its floating Left and Top, its
// visibility, and for tool windows the size.
struct TDockState {
    std::string name;
    std::string dock;
    bool visible = true;
    int dockRow = 0, dockPos = 0;
    int left = 0, top = 0;
    int width = 0, height = 0;
    bool operator==(const TDockState&) const = default;
};

class TCustomToolWindow97 : public TCustomControl {
    K_DECLARE_CLASS(TCustomToolWindow97)
public:
    explicit TCustomToolWindow97(TComponent* owner);
    ~TCustomToolWindow97() override;
    // nullptr floats the window.
    TDock97* DockedTo() const { return dockedTo_; }
    void SetDockedTo(TDock97* dock);
    bool Floating() const { return dockedTo_ == nullptr; }
    int DockRow() const { return dockRow_; }
    void SetDockRow(int r);
    int DockPos() const { return dockPos_; }
    void SetDockPos(int p);
    TDragHandleStyle DragHandleStyle() const { return dragHandleStyle_; }
    void SetDragHandleStyle(TDragHandleStyle s);
    bool CloseButton() const { return closeButton_; }
    void SetCloseButton(bool on) { closeButton_ = on; }
    bool FullSize() const { return fullSize_; }
    void SetFullSize(bool on);
    bool Resizable() const { return resizable_; }
    void SetResizable(bool on) { resizable_ = on; }
    // bsSingle draws the raised frame of a docked bar; bsNone leaves it flat.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    // The width of the drag handle at the bar's start.
    int DragHandleSize() const;
    // The size the bar takes docked.
    virtual TPoint PreferredSize() const = 0;
    // The size it takes when the dock gives it that length (a full-size bar).
    virtual TPoint SizeForLength(int length) const;
    // Places the content (a toolbar's buttons) before the dock lays bars out.
    virtual void ArrangeContent() {}
    void SetParent(TWinControl* parent) override;
    void SetVisible(bool v) override;
    void Loaded() override;
    // Closing a floating window hides the bar (OnClose tells it).
    bool widgetEvent(QWidget* source, QEvent* e) override;
    // Where a bar dragged by its handle goes when let go at a screen point:
    // into a dock of the owner under it that accepts it, at the row and
    // position there, or floating at that point.
    void DropAt(TPoint screen);
    // A move out of the dock starts by asking that dock about the bar, so a
    // dock whose OnRequestDock aborts keeps the bar where it is.
    void BeginMove();
    // The dock a floating bar goes back to on a double-click (one on the
    // drag handle floats a docked bar).
    TDock97* LastDock() const { return lastDock_; }
    TNotifyEvent OnDockChanged;
    TNotifyEvent OnClose;
    TNotifyEvent OnVisibleChanged;

protected:
    void Paint() override;
    void ApplyVisible() override;
    void TextChanged() override;
    void Notification(TComponent* c, TOperation op) override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    // Re-lays the dock it sits in, or sizes the floating window.
    void Changed();

private:
    friend class TDock97;
    void makeFloating();
    TDock97* dockedTo_ = nullptr;
    TDock97* lastDock_ = nullptr;
    TPoint grab_;
    bool dragging_ = false;
    int dockRow_ = 0, dockPos_ = 0;
    TDragHandleStyle dragHandleStyle_ = dhDouble;
    bool closeButton_ = true, fullSize_ = false, resizable_ = true;
    bool moving_ = false;
    TBorderStyle borderStyle_ = bsSingle;
};

// A row of buttons, separators and edits in child order. A full-size bar
// narrower than its row wraps its controls into further lines.
class TToolbar97 : public TCustomToolWindow97 {
    K_DECLARE_CLASS(TToolbar97)
public:
    explicit TToolbar97(TComponent* owner);
    TPoint PreferredSize() const override;
    TPoint SizeForLength(int length) const override;
    // Places the children after the drag handle in child order.
    void ArrangeContent() override;
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* l);

protected:
    void AttachChildWidget(TControl* c) override;
    void Resize() override;

private:
    // Lays the visible controls out within width (0: one line); the height they take.
    int flow(int width, bool place) const;
    TCustomImageList* images_ = nullptr;
    bool arranging_ = false;
};

// A window of free content (panels, lists) with a size of its own.
class TToolWindow97 : public TCustomToolWindow97 {
    K_DECLARE_CLASS(TToolWindow97)
public:
    explicit TToolWindow97(TComponent* owner);
    TPoint PreferredSize() const override;
    // The content's size without the drag handle and border.
    int ClientAreaWidth() const { return clientW_; }
    void SetClientAreaWidth(int w);
    int ClientAreaHeight() const { return clientH_; }
    void SetClientAreaHeight(int h);
    TRect AlignRect() const override;

private:
    int clientW_ = 150, clientH_ = 150;
};

// A flat button that raises its frame under the mouse; a glyph from Glyph or
// from Images[ImageIndex], a caption, an optional drop-down menu.
class TToolbarButton97 : public TGraphicControl {
    K_DECLARE_CLASS(TToolbarButton97)
public:
    explicit TToolbarButton97(TComponent* owner);
    ~TToolbarButton97() override;
    bool Down() const { return down_; }
    void SetDown(bool on);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool on) { allowAllUp_ = on; }
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(const TBitmap* b);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* l);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);
    TButtonDisplayMode DisplayMode() const { return displayMode_; }
    void SetDisplayMode(TButtonDisplayMode m);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    // Painting fills the face with Color only when opaque.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool on);
    bool NoBorder() const { return noBorder_; }
    void SetNoBorder(bool on);
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* m) { SetRef(dropdownMenu_, m); }
    bool DropdownArrow() const { return dropdownArrow_; }
    void SetDropdownArrow(bool on);
    bool DropdownAlways() const { return dropdownAlways_; }
    void SetDropdownAlways(bool on) { dropdownAlways_ = on; }
    // True while the mouse is over the button (its own hover look).
    bool MouseInside() const { return mouseInside_; }
    // Toggles Down by the group rules, drops the menu down when it always
    // drops down, else runs OnClick.
    void Click() override;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseExit;
    TNotifyEvent OnDropdown;
    // The size its glyph and caption need.
    TPoint PreferredSize() const;

protected:
    void Paint() override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    void TextChanged() override;
    void ApplyFont() override;
    void ApplyColor() override;
    // The picture to draw (null when none).
    QImage GlyphImage() const;

private:
    std::unique_ptr<TBitmap> glyph_;
    TCustomImageList* images_ = nullptr;
    TPopupMenu* dropdownMenu_ = nullptr;
    int imageIndex_ = -1, groupIndex_ = 0;
    TButtonDisplayMode displayMode_ = dmBoth;
    TButtonLayout layout_ = blGlyphLeft;
    bool down_ = false, allowAllUp_ = false, opaque_ = true, noBorder_ = false;
    bool dropdownArrow_ = true, dropdownAlways_ = false;
    bool mouseInside_ = false, pressed_ = false;
};

// A vertical bar between groups of toolbar buttons.
class TToolbarSep97 : public TGraphicControl {
    K_DECLARE_CLASS(TToolbarSep97)
public:
    explicit TToolbarSep97(TComponent* owner);

protected:
    void Paint() override;
};

// A flat edit: no frame until the mouse is over it or it has the focus.
class TEdit97 : public TCustomEdit {
    K_DECLARE_CLASS(TEdit97)
public:
    explicit TEdit97(TComponent* owner);
    bool MouseInside() const { return mouseInside_; }

protected:
    void MouseEnter() override;
    void MouseLeave() override;
    void DoEnter() override;
    void DoExit() override;

private:
    void apply();
    bool mouseInside_ = false;
};

// A toolbar button that always drops its menu of options down.
class TOptionBox97 : public TToolbarButton97 {
    K_DECLARE_CLASS(TOptionBox97)
public:
    explicit TOptionBox97(TComponent* owner);
};

// A menu bar on a dock: one drop-down button per top item of Menu.
class TMainMenu97 : public TToolbar97 {
    K_DECLARE_CLASS(TMainMenu97)
public:
    explicit TMainMenu97(TComponent* owner);
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* m);
    // Rebuilds the buttons from the menu's top items (after they change).
    void RebuildButtons();

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    TMainMenu* menu_ = nullptr;
    std::vector<TToolbarButton97*> buttons_;
};

// Every toolbar and tool window the root owns, in component order.
std::vector<TCustomToolWindow97*> ToolWindowsOf(const TComponent* root);
TDockState GetDockState(const TCustomToolWindow97& bar);
// Puts the bar where the state says: the dock is found by name among the
// root's components; "Nil" in any letter case, an empty name or a name that
// no dock has leaves it floating at Left and Top.
void SetDockState(TCustomToolWindow97& bar, const TDockState& state, const TComponent* root);

const TEnumInfo& DockPositionIdents();
const TEnumInfo& DragHandleStyleIdents();
const TEnumInfo& ButtonDisplayModeIdents();
