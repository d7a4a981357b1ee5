#pragma once
// Common controls: page controls with tab sheets, status bars with panels,
// track bars, progress bars, up-down buttons and image lists.
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <QImage>
#include <string>
#include <vector>

class QTabWidget;
class QSlider;
class QProgressBar;
class TPageControl;

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickStyle { tsNone, tsAuto, tsManual };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TProgressBarOrientation { pbHorizontal, pbVertical };
enum TStatusPanelStyle { psText, psOwnerDraw };
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
enum TUDBtnType { btNext, btPrev };
enum TUDOrientation { udHorizontal, udVertical };
enum TUDAlignButton { udLeft, udRight };

class TTabSheet : public TWinControl {
    K_DECLARE_CLASS(TTabSheet)
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pc);
    // Position among the page control's sheets (-1 without one).
    int PageIndex() const;
    void SetPageIndex(int i);
    // Position among the visible tabs (-1 when hidden).
    int TabIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool on);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i) { imageIndex_ = i; }
    bool Highlighted() const { return highlighted_; }
    void SetHighlighted(bool on) { highlighted_ = on; }
    void SetParentComponent(TComponent* parent) override;
    void SetParent(TWinControl* parent) override;

protected:
    void TextChanged() override;
    void ApplyGeometry() override {}
    void ApplyVisible() override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true, highlighted_ = false;
    int imageIndex_ = 0;
};

class TCustomTabControl : public TWinControl {
    K_DECLARE_CLASS(TCustomTabControl)
public:
    explicit TCustomTabControl(TComponent* owner);

protected:
    TCustomTabControl(TComponent* owner, QWidget* widget);
};

class TPageControl : public TCustomTabControl {
    K_DECLARE_CLASS(TPageControl)
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    int PageCount() const { return int(pages_.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int i);
    // The visible tab that shows (-1 for none); setting selects by tab position.
    int TabIndex() const;
    void SetTabIndex(int i);
    TTabSheet* FindNextPage(TTabSheet* cur, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward);
    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition p);
    TTabStyle Style() const { return style_; }
    void SetStyle(TTabStyle s);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool on) { multiLine_ = on; }
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool on) { hotTrack_ = on; }
    // The area the sheets fill, in the control's coordinates.
    TRect DisplayRect() const;
    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;
    // While OnChanging runs for a tab click or SelectNextPage: the index of
    // the page asked for; -1 otherwise.
    int RequestedPageIndex() const { return requested_; }
    bool widgetEvent(QWidget* source, QEvent* e) override;
    void Loaded() override;

protected:
    void Resize() override;
    void AttachChildWidget(TControl* c) override;
    void DetachChildWidget(TControl* c) override;
    // The last step of DisplayRect: descendants trim the sheets' area.
    virtual void AdjustDisplayRect(TRect&) const {}

private:
    friend class TTabSheet;
    QTabWidget* tabs() const;
    void insertSheet(TTabSheet* s);
    void removeSheet(TTabSheet* s);
    void syncTabs();
    void placeSheets();
    std::vector<TTabSheet*> pages_;
    TTabPosition tabPosition_ = tpTop;
    TTabStyle style_ = tsTabs;
    bool multiLine_ = false, hotTrack_ = false;
    bool syncing_ = false;
    TTabSheet* active_ = nullptr;
    int requested_ = -1;
};

class TStatusBar;

class TStatusPanel : public TCollectionItem {
    K_DECLARE_CLASS(TStatusPanel)
public:
    explicit TStatusPanel(TCollection* c);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& t);
    int Width() const { return width_; }
    void SetWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TStatusPanelBevel Bevel() const { return bevel_; }
    void SetBevel(TStatusPanelBevel b);
    TStatusPanelStyle Style() const { return style_; }
    void SetStyle(TStatusPanelStyle s);
    void Assign(const TPersistent* source) override;

private:
    std::string text_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    TStatusPanelBevel bevel_ = pbLowered;
    TStatusPanelStyle style_ = psText;
};

class TStatusPanels : public TCollection {
    K_DECLARE_CLASS(TStatusPanels)
public:
    explicit TStatusPanels(TStatusBar* bar);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int i) const { return static_cast<TStatusPanel*>(TCollection::Items(i)); }
};

class TStatusBar : public TCustomControl {
    K_DECLARE_CLASS(TStatusBar)
public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;
    TStatusPanels* Panels() const { return panels_.get(); }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool on);
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(const std::string& t);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool on);
    // The rectangle of a panel in the bar's coordinates.
    TRect PanelRect(int index) const;
    std::function<void(TStatusBar* bar, TStatusPanel* panel, const TRect& rect)> OnDrawPanel;

protected:
    void Paint() override;

private:
    std::unique_ptr<TStatusPanels> panels_;
    bool simplePanel_ = false, sizeGrip_ = true;
    std::string simpleText_;
};

class TTrackBar : public TWinControl {
    K_DECLARE_CLASS(TTrackBar)
public:
    explicit TTrackBar(TComponent* owner);
    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    int Position() const { return position_; }
    void SetPosition(int v);
    int Frequency() const { return frequency_; }
    void SetFrequency(int v);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int v);
    int LineSize() const { return lineSize_; }
    void SetLineSize(int v);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation o);
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle t);
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark t);
    TNotifyEvent OnChange;

private:
    QSlider* slider() const;
    void apply();
    int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1, pageSize_ = 2, lineSize_ = 1;
    TTrackBarOrientation orientation_ = trHorizontal;
    TTickStyle tickStyle_ = tsAuto;
    TTickMark tickMarks_ = tmBottomRight;
    bool syncing_ = false;
};

class TProgressBar : public TWinControl {
    K_DECLARE_CLASS(TProgressBar)
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    int Position() const { return position_; }
    void SetPosition(int v);
    int Step() const { return step_; }
    void SetStep(int v) { step_ = v; }
    void StepIt() { SetPosition(position_ + step_ > max_ ? min_ : position_ + step_); }
    void StepBy(int delta) { SetPosition(position_ + delta); }
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool on) { smooth_ = on; }
    TProgressBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TProgressBarOrientation o);

private:
    QProgressBar* bar() const;
    void apply();
    int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
    bool smooth_ = false;
    TProgressBarOrientation orientation_ = pbHorizontal;
};

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// Two arrow buttons that step Position and show it in the associated control.
class TUpDown : public TCustomControl {
    K_DECLARE_CLASS(TUpDown)
public:
    explicit TUpDown(TComponent* owner);
    int Min() const { return min_; }
    void SetMin(int v) { min_ = v; }
    int Max() const { return max_; }
    void SetMax(int v) { max_ = v; }
    int Position() const { return position_; }
    void SetPosition(int v);
    int Increment() const { return increment_; }
    void SetIncrement(int v) { increment_ = v; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    bool Thousands() const { return thousands_; }
    void SetThousands(bool on) { thousands_ = on; }
    bool ArrowKeys() const { return arrowKeys_; }
    void SetArrowKeys(bool on) { arrowKeys_ = on; }
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation o);
    TWinControl* Associate() const { return associate_; }
    void SetAssociate(TWinControl* c);
    // What pressing one of the arrows does.
    void ClickButton(TUDBtnType button);
    TUDClickEvent OnClickButton;
    TUDChangingEvent OnChanging;

protected:
    void Paint() override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    bool ClickOnMouseUp() const override { return false; }

private:
    void updateAssociate();
    int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
    bool wrap_ = false, thousands_ = true, arrowKeys_ = true;
    TUDOrientation orientation_ = udVertical;
    TWinControl* associate_ = nullptr;
};

class TCustomImageList : public TComponent {
    K_DECLARE_CLASS(TCustomImageList)
public:
    explicit TCustomImageList(TComponent* owner);
    int Width() const { return width_; }
    void SetWidth(int w) { width_ = w; }
    int Height() const { return height_; }
    void SetHeight(int h) { height_ = h; }
    int Count() const { return int(images_.size()); }
    // Adds a bitmap cut into images of Width; answers the first index.
    int Add(const TBitmap* image, const TBitmap* mask = nullptr);
    int AddMasked(const TBitmap* image, TColor maskColor);
    void Delete(int index);
    void Clear();
    bool GetBitmap(int index, TBitmap* image) const;
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;
    const QImage& Image(int index) const;
    TNotifyEvent OnChange;

private:
    int width_ = 16, height_ = 16;
    std::vector<QImage> images_;
};

class TImageList : public TCustomImageList {
    K_DECLARE_CLASS(TImageList)
public:
    explicit TImageList(TComponent* owner);
};

const TEnumInfo& TabPositionIdents();
const TEnumInfo& TabStyleIdents();
