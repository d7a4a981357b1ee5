#pragma once
// Forms, scroll boxes and data modules. A form is a top-level window whose
// client area holds its controls below its menu bar; ShowModal runs its own
// loop until ModalResult is set; Close asks OnCloseQuery and OnClose.
#include "platform/vcl/Controls.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <string>

class TMainMenu;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TScrollBarKind { sbHorizontal, sbVertical };

class TScrollingWinControl : public TWinControl {
    K_DECLARE_CLASS(TScrollingWinControl)
public:
    explicit TScrollingWinControl(TComponent* owner);

protected:
    TScrollingWinControl(TComponent* owner, QWidget* widget);
};

// Controls on a surface that scrolls when they reach past the visible area.
class TScrollBox : public TScrollingWinControl {
    K_DECLARE_CLASS(TScrollBox)
public:
    explicit TScrollBox(TComponent* owner);
    QWidget* ClientWidget() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);

protected:
    void Resize() override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Window; }

private:
    void updateRange();
    QScrollArea* area() const;
    QPointer<QWidget> inner_;
    TBorderStyle borderStyle_ = bsSingle;
};

class TCustomForm : public TScrollingWinControl {
    K_DECLARE_CLASS(TCustomForm)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    QWidget* ClientWidget() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int w) override;
    void SetClientHeight(int h) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool v) override;
    void SetParent(TWinControl* parent) override;

    // Shows the form modally and answers its ModalResult; EInvalidOperation
    // "Cannot make a visible window modal" for a shown form.
    virtual int ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r);
    bool Modal() const { return modal_; }
    // Asks OnCloseQuery, then OnClose with the close action; a modal form sets
    // ModalResult to mrCancel instead.
    void Close();
    virtual bool CloseQuery();
    // Frees the form once pending messages are handled.
    void Release();
    void BringToFront();
    bool Active() const;
    void Print();

    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
    TMainMenu* Menu() const { return menu_; }
    // EInvalidOperation when the menu already serves another form.
    void SetMenu(TMainMenu* m);
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c);
    void FocusControl(TWinControl* c);

    // MDI, on a QMdiArea in an fsMDIForm's client area.
    int MDIChildCount() const;
    TCustomForm* MDIChildren(int index) const;
    TCustomForm* ActiveMDIChild() const;
    void Cascade();
    void Tile();
    void ArrangeIcons();
    void Next();
    void Previous();

    // Runs OnCreate (the form reader calls it once the form is read).
    void DoCreate();
    // The default (or, for cancel, the cancel) button of the form for a key
    // pressed in a control, or the focused button itself for Enter.
    TControl* DialogButton(bool cancel, const TControl* from) const;
    void UpdateTabChain();
    void ControlFocused(TWinControl* c);
    QMenuBar* MenuBar() const { return menuBar_.data(); }
    void MenuChanged();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    THelpEvent OnHelp;

    bool widgetEvent(QWidget* source, QEvent* e) override;
    void Loaded() override;
    void BeforeDestruction() override;

protected:
    virtual void DoClose(TCloseAction& action);
    virtual void DoShow();
    virtual void DoHide();
    void Notification(TComponent* c, TOperation op) override;
    void ApplyGeometry() override;
    void ApplyVisible() override;
    std::string GetText() const override;
    void TextChanged() override;

private:
    void layoutWindow();
    void applyWindowFlags();
    void placeOnShow();
    void attachMdi(bool on);
    TCustomForm* mdiParent() const;

    QPointer<QWidget> client_;
    QPointer<QMenuBar> menuBar_;
    QPointer<QMdiArea> mdiArea_;
    QPointer<QMdiSubWindow> subWindow_;
    TFormStyle formStyle_ = fsNormal;
    TBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    bool autoSize_ = false;
    int pixelsPerInch_ = 96;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool shownOnce_ = false;
    bool releasing_ = false;
    TMainMenu* menu_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    int menuHeight_ = 0;
};

class TForm : public TCustomForm {
    K_DECLARE_CLASS(TForm)
public:
    explicit TForm(TComponent* owner);
};

// A component container without a window; Screen lists it.
class TDataModule : public TComponent {
    K_DECLARE_CLASS(TDataModule)
public:
    explicit TDataModule(TComponent* owner);
    ~TDataModule() override;
    void DoCreate();
    void BeforeDestruction() override;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
};

const TEnumInfo& FormStyleIdents();
const TEnumInfo& PositionIdents();
const TEnumInfo& WindowStateIdents();
const TEnumInfo& CloseActionIdents();
