#pragma once
// Additional controls: panels, bevels, shapes, images, paint boxes, radio
// groups, splitters, notebooks with their pages, and headers.
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <string>
#include <vector>

class QSplitterHandle;
class QHeaderView;
class QStandardItemModel;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TCustomPanel : public TCustomControl {
    K_DECLARE_CLASS(TCustomPanel)
public:
    explicit TCustomPanel(TComponent* owner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    bool Locked() const { return locked_; }
    void SetLocked(bool on) { locked_ = on; }
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool on) { fullRepaint_ = on; }
    // Inside the bevels and border.
    TRect AlignRect() const override;

protected:
    void Paint() override;
    void TextChanged() override { Invalidate(); }
    int FrameWidth() const;

private:
    TAlignment alignment_ = taCenter;
    TBevelCut bevelInner_ = bvNone, bevelOuter_ = bvRaised;
    int bevelWidth_ = 1, borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    bool locked_ = false, fullRepaint_ = true;
};

class TPanel : public TCustomPanel {
    K_DECLARE_CLASS(TPanel)
public:
    explicit TPanel(TComponent* owner);
};

class TBevel : public TGraphicControl {
    K_DECLARE_CLASS(TBevel)
public:
    explicit TBevel(TComponent* owner);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle s);

protected:
    void Paint() override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

class TShape : public TGraphicControl {
    K_DECLARE_CLASS(TShape)
public:
    explicit TShape(TComponent* owner);
    ~TShape() override;
    TBrush* Brush() const { return brush_.get(); }
    void SetBrush(const TBrush* b) { brush_->Assign(b); }
    TPen* Pen() const { return pen_.get(); }
    void SetPen(const TPen* p) { pen_->Assign(p); }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType s);
    // Repaints after a change of the brush or pen.
    void StyleChanged(TObject* sender);

protected:
    void Paint() override;

private:
    std::unique_ptr<TBrush> brush_;
    std::unique_ptr<TPen> pen_;
    TShapeType shape_ = stRectangle;
};

class TPaintBox : public TGraphicControl {
    K_DECLARE_CLASS(TPaintBox)
public:
    explicit TPaintBox(TComponent* owner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

class TImage : public TGraphicControl {
    K_DECLARE_CLASS(TImage)
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(const TPicture* p) { picture_->Assign(p); }
    // The canvas of the picture's bitmap (made when the picture is empty).
    TCanvas* ImageCanvas();
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Center() const { return center_; }
    void SetCenter(bool on);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);

protected:
    void Paint() override;

private:
    void pictureChanged();
    std::unique_ptr<TPicture> picture_;
    bool autoSize_ = false, center_ = false, stretch_ = false, transparent_ = false;
};

class TCustomRadioGroup : public TCustomGroupBox {
    K_DECLARE_CLASS(TCustomRadioGroup)
public:
    explicit TCustomRadioGroup(TComponent* owner);
    ~TCustomRadioGroup() override;
    TStrings* Items() const { return items_.get(); }
    void SetItems(const TStrings* s) { items_->Assign(s); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);
    int Columns() const { return columns_; }
    void SetColumns(int n);
    void Loaded() override;

protected:
    void Resize() override;

private:
    void rebuild();
    void arrange();
    std::unique_ptr<TStringList> items_;
    std::vector<TRadioButton*> buttons_;
    int itemIndex_ = -1, columns_ = 1;
    bool updating_ = false;
};

class TRadioGroup : public TCustomRadioGroup {
    K_DECLARE_CLASS(TRadioGroup)
public:
    explicit TRadioGroup(TComponent* owner);
};

// Drags the edge of the control it is aligned against.
class TSplitter : public TGraphicControl {
    K_DECLARE_CLASS(TSplitter)
public:
    explicit TSplitter(TComponent* owner);
    int MinSize() const { return minSize_; }
    void SetMinSize(int v) { minSize_ = v; }
    bool Beveled() const { return beveled_; }
    void SetBeveled(bool on) { beveled_ = on; }
    TNotifyEvent OnMoved;

protected:
    void Paint() override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseMove(TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    bool ClickOnMouseUp() const override { return false; }
    // The control this splitter sizes (nullptr for none).
    TControl* findControl() const;

private:
    int minSize_ = 30;
    bool beveled_ = false;
    bool dragging_ = false;
    int downPos_ = 0;
    TControl* sizing_ = nullptr;
    int startSize_ = 0;
};

class TNotebook;

class TPage : public TCustomControl {
    K_DECLARE_CLASS(TPage)
public:
    explicit TPage(TComponent* owner);
    TNotebook* Notebook() const;
    void SetParentComponent(TComponent* parent) override;
};

// Pages of which one shows; Pages are their captions.
class TNotebook : public TCustomControl {
    K_DECLARE_CLASS(TNotebook)
public:
    explicit TNotebook(TComponent* owner);
    ~TNotebook() override;
    TStrings* Pages() const { return pages_.get(); }
    void SetPages(const TStrings* s) { pages_->Assign(s); }
    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int i);
    // The caption of the shown page; setting an unknown caption changes nothing.
    std::string ActivePage() const;
    void SetActivePage(const std::string& caption);
    int PageCount() const { return int(pageList_.size()); }
    TPage* PageObject(int i) const { return pageList_[size_t(i)]; }
    void AddPage(TPage* p);
    void RemovePage(TPage* p);
    void Loaded() override;
    TNotifyEvent OnPageChanged;

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    void show();
    std::vector<TPage*> pageList_;
    std::unique_ptr<TWidgetStrings> pages_;
    int pageIndex_ = 0;
};

// Sections with captions and widths; the user may drag their borders.
class THeader : public TCustomControl {
    K_DECLARE_CLASS(THeader)
public:
    explicit THeader(TComponent* owner);
    ~THeader() override;
    TStrings* Sections() const { return sections_.get(); }
    void SetSections(const TStrings* s) { sections_->Assign(s); }
    bool AllowResize() const { return allowResize_; }
    void SetAllowResize(bool on);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b) { borderStyle_ = b; }
    int SectionWidth(int i) const;
    void SetSectionWidth(int i, int w);
    std::function<void(TObject* Sender, int ASection, int AWidth)> OnSized;

private:
    QHeaderView* view() const;
    std::unique_ptr<QStandardItemModel> model_;
    std::unique_ptr<TWidgetStrings> sections_;
    bool allowResize_ = true;
    TBorderStyle borderStyle_ = bsSingle;
};

const TEnumInfo& BevelCutIdents();
const TEnumInfo& BevelShapeIdents();
const TEnumInfo& BevelStyleIdents();
const TEnumInfo& ShapeTypeIdents();
