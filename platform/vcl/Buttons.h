#pragma once
// Speed buttons (flat tool buttons that stay down in groups) and buttons with
// a glyph.
#include "platform/vcl/StdCtrls.h"

#include <memory>

class QToolButton;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};

class TSpeedButton : public TGraphicControl {
    K_DECLARE_CLASS(TSpeedButton)
public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;
    // Buttons of one parent with the same GroupIndex (> 0) stay down one at a time.
    bool Down() const { return down_; }
    void SetDown(bool on);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool on) { allowAllUp_ = on; }
    bool Flat() const { return flat_; }
    void SetFlat(bool on);
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(const TBitmap* b) { glyph_->Assign(b); }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    int Margin() const { return margin_; }
    void SetMargin(int m) { margin_ = m; }
    int Spacing() const { return spacing_; }
    void SetSpacing(int s) { spacing_ = s; }
    // A click toggles Down as the group rules say, then runs OnClick.
    void Click() override;

protected:
    std::string GetText() const override;
    void TextChanged() override;
    bool ClickOnMouseUp() const override { return false; }

private:
    QToolButton* button() const;
    void applyGlyph();
    bool down_ = false, allowAllUp_ = false, flat_ = false;
    int groupIndex_ = 0, numGlyphs_ = 1, margin_ = -1, spacing_ = 4;
    TButtonLayout layout_ = blGlyphLeft;
    std::unique_ptr<TBitmap> glyph_;
    bool syncing_ = false;
};

class TBitBtn : public TButton {
    K_DECLARE_CLASS(TBitBtn)
public:
    explicit TBitBtn(TComponent* owner);
    ~TBitBtn() override;
    // Setting a kind other than bkCustom gives its caption and modal result.
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind k);
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(const TBitmap* b) { glyph_->Assign(b); }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n) { numGlyphs_ = n; }
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l) { layout_ = l; }

private:
    void applyGlyph();
    TBitBtnKind kind_ = bkCustom;
    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
};

const TEnumInfo& ButtonLayoutIdents();
const TEnumInfo& BitBtnKindIdents();
