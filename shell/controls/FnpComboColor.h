#pragma once
// An owner-drawn combo box of named colours: a swatch and the name per item,
// the colour kept as the item's object, optionally sorted.
#include "platform/vcl/StdCtrls.h"

enum TSortBy { ccsUnsorted, ccsColor, ccsText };

class TFnpComboColor : public TCustomComboBox {
    K_DECLARE_CLASS(TFnpComboColor)
public:
    explicit TFnpComboColor(TComponent* owner);
    int ColorWidth() const { return colorWidth_; }
    // Widths of 4 or less are refused.
    void SetColorWidth(int w);
    TSortBy SortBy() const { return sortBy_; }
    void SetSortBy(TSortBy s);
    std::string Version() const { return "1.00.00"; }
    void SetVersion(const std::string&) {}
    void AddColor(const std::string& name, TColor color);
    // The colour of an item and of the selected one (-1 when none is).
    TColor ItemColor(int index) const;
    TColor GetSelectedColor() const;
    // Selects the first item of that colour; nothing changes when none has it.
    void SetSelectedColor(TColor color);

protected:
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;

private:
    // Whether item a goes before item b by the sort order.
    bool less(int a, int b) const;
    bool lessThan(const std::string& name, TColor color, int b) const;
    int colorWidth_ = 18;
    TSortBy sortBy_ = ccsUnsorted;
};

const TEnumInfo& SortByIdents();
