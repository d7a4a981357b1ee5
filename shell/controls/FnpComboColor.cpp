#include "shell/controls/FnpComboColor.h"

#include "platform/controls/ClassFactory.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <cstdint>

namespace {

const TEnumInfo kSortBy{
    "TSortBy", {{"ccsUnsorted", ccsUnsorted}, {"ccsColor", ccsColor}, {"ccsText", ccsText}}};

// The colour travels as the item's object, as the original keeps it.
TObject* colorObject(TColor c) {
    return reinterpret_cast<TObject*>(intptr_t(uint32_t(c)));
}
TColor objectColor(TObject* o) {
    return TColor(uint32_t(reinterpret_cast<intptr_t>(o)));
}

void defineCombo(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "ColorWidth", &TFnpComboColor::ColorWidth, &TFnpComboColor::SetColorWidth);
    EnumProp(ci, "SortBy", kSortBy, &TFnpComboColor::SortBy, &TFnpComboColor::SetSortBy);
    Prop(ci, "Version", &TFnpComboColor::Version, &TFnpComboColor::SetVersion);
    SetComponentFactory<TFnpComboColor>(ci);
}

} // namespace

K_DEFINE_CLASS_INIT(TFnpComboColor, TCustomComboBox, defineCombo)

const TEnumInfo& SortByIdents() {
    return kSortBy;
}

TFnpComboColor::TFnpComboColor(TComponent* owner) : TCustomComboBox(owner) {
    SetStyle(csOwnerDrawFixed);
}

void TFnpComboColor::SetColorWidth(int w) {
    if (w <= 4) return;
    colorWidth_ = w;
    Invalidate();
}

TColor TFnpComboColor::ItemColor(int index) const {
    return objectColor(Items()->Objects(index));
}

bool TFnpComboColor::lessThan(const std::string& name, TColor color, int b) const {
    if (sortBy_ == ccsColor) return color < ItemColor(b);
    return UpperCase(name) < UpperCase(Items()->Strings(b));
}

bool TFnpComboColor::less(int a, int b) const {
    return lessThan(Items()->Strings(a), ItemColor(a), b);
}

void TFnpComboColor::AddColor(const std::string& name, TColor color) {
    TStrings* items = Items();
    if (sortBy_ != ccsUnsorted && items->Count() > 0) {
        for (int i = 0; i < items->Count(); ++i)
            if (lessThan(name, color, i)) {
                items->InsertObject(i, name, colorObject(color));
                return;
            }
    }
    items->AddObject(name, colorObject(color));
}

TColor TFnpComboColor::GetSelectedColor() const {
    int i = ItemIndex();
    return i < 0 ? TColor(-1) : ItemColor(i);
}

void TFnpComboColor::SetSelectedColor(TColor color) {
    for (int i = 0; i < Items()->Count(); ++i)
        if (ItemColor(i) == color) {
            SetItemIndex(i);
            return;
        }
}

void TFnpComboColor::SetSortBy(TSortBy s) {
    sortBy_ = s;
    if (s == ccsUnsorted) return;
    const TColor keep = GetSelectedColor();
    TStrings* items = Items();
    const int n = items->Count();
    items->BeginUpdate();
    for (int i = 0; i <= n - 2; ++i)
        for (int j = n - 1; j >= i + 1; --j)
            if (less(j, j - 1)) items->Exchange(j, j - 1);
    items->EndUpdate();
    SetSelectedColor(keep);
}

void TFnpComboColor::DrawItem(int index, const TRect& r, TOwnerDrawState) {
    TCanvas* cv = Canvas();
    cv->FillRect(r);
    if (index < 0 || index >= Items()->Count()) return;
    const TColor keep = cv->Brush()->Color();
    cv->Brush()->SetColor(ItemColor(index));
    cv->Rectangle(r.Left + 1, r.Top + 1, r.Left + colorWidth_ - 1, r.Top + ItemHeight() - 1);
    cv->Brush()->SetColor(keep);
    const TRect text = Rect(r.Left + colorWidth_ + 4, r.Top + 1, r.Right, r.Bottom - 1);
    const std::string name = Items()->Strings(index);
    cv->TextRect(text, text.Left, text.Top + (text.Height() - cv->TextHeight(name)) / 2, name);
}
