#include "mapa/MapModel.h"

#include "platform/rtl/SysUtils.h"

namespace mapa {
namespace {

int floorDiv(int a, int b) {
    int q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) --q;
    return q;
}

} // namespace

char TArea::Letter() const {
    return ShapeName.empty() ? ShapeLetter(Shape) : 0;
}

std::string TArea::CoordText() const {
    if (!ShapeName.empty()) return Shape;
    if (Raw) return Shape.size() > 2 ? Shape.substr(2) : std::string();
    return mapa::CoordText(Shape);
}

bool IsNoHrefAttribute(std::string_view written) {
    const size_t end = written.find_first_of(" \t\r\n\f=");
    return UpperCase(written.substr(0, end)) == "NOHREF";
}

bool TArea::HasNoHref() const {
    for (const std::string& a : OtherAttributes)
        if (IsNoHrefAttribute(a)) return true;
    return false;
}

int TArea::ImageIndex() const {
    switch (Letter()) {
    case 'c':
        return 1;
    case 'p':
        return 2;
    default:
        return 0;
    }
}

int TArea::DialogShapeIndex() const {
    switch (Letter()) {
    case 'r':
        return 0;
    case 'c':
        return 1;
    default:
        return 2;
    }
}

bool TArea::Drawable() const {
    return !Raw && ShapeName.empty() && ParseShape(Shape).has_value();
}

const TArea* TMapModel::Area(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &areas_[size_t(index)];
}

int TMapModel::Add(TArea area) {
    if (!area.Raw && area.ShapeName.empty()) area.Shape = NormaliseShape(area.Shape);
    areas_.push_back(std::move(area));
    return Count() - 1;
}

bool TMapModel::Delete(int index) {
    if (!Area(index)) return false;
    areas_.erase(areas_.begin() + index);
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
    return true;
}

void TMapModel::Clear() {
    areas_.clear();
    selected_ = -1;
}

void TMapModel::Assign(std::vector<TArea> areas) {
    areas_.clear();
    selected_ = -1;
    for (auto& a : areas) Add(std::move(a));
}

void TMapModel::SetSelectedArea(int index) {
    selected_ = Area(index) ? index : -1;
}

int TMapModel::AreaAtPoint(int X, int Y, int zoom) const {
    const int z = zoom < 1 ? 1 : zoom;
    const int x = floorDiv(X, z), y = floorDiv(Y, z);
    for (int i = Count() - 1; i >= 0; --i) {
        const TArea& a = areas_[size_t(i)];
        if (!a.Raw && a.ShapeName.empty() && PointInShape(x, y, a.Shape)) return i;
    }
    return -1;
}

bool TMapModel::Edit(int index, int shapeIndex, std::string_view coordText, std::string_view href,
                     std::string_view alt, std::string_view target) {
    if (!Area(index)) return false;
    TArea& a = areas_[size_t(index)];
    a.Href = href;
    a.Alt = alt;
    a.Target = target;
    auto shape = ShapeFromCoordText(shapeIndex, coordText);
    if (!shape) return false;
    a.Shape = *shape;
    a.Raw = false;
    a.ShapeName.clear();
    return true;
}

bool TMapModel::Move(int index, int dx, int dy) {
    if (!Area(index)) return false;
    TArea& a = areas_[size_t(index)];
    if (!a.Drawable()) return false;
    std::string moved = OffsetShape(a.Shape, dx, dy);
    if (moved == a.Shape) return false;
    a.Shape = std::move(moved);
    return true;
}

} // namespace mapa
