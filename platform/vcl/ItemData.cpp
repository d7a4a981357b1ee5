#include "platform/vcl/ItemData.h"

#include "platform/rtl/ObjectCore.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ListView.h"

#include <QImage>

#include <cstdint>

namespace {

// A bounded reader over the property's bytes.
class Bytes {
public:
    Bytes(const std::string& data, size_t begin = 0, size_t end = std::string::npos)
        : d_(data), pos_(begin), end_(std::min(end, data.size())) {}
    int32_t i32() {
        need(4);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(d_[pos_ + size_t(i)])) << (8 * i);
        pos_ += 4;
        return int32_t(v);
    }
    uint16_t u16() {
        need(2);
        uint16_t v = uint16_t(uint8_t(d_[pos_]) | (uint8_t(d_[pos_ + 1]) << 8));
        pos_ += 2;
        return v;
    }
    std::string shortString() {
        need(1);
        const size_t n = uint8_t(d_[pos_++]);
        need(n);
        std::string s = d_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    std::string take(size_t n) {
        need(n);
        std::string s = d_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    void skip(size_t n) {
        need(n);
        pos_ += n;
    }
    size_t pos() const { return pos_; }
    size_t left() const { return end_ - pos_; }

private:
    void need(size_t n) const {
        if (n > end_ - pos_) throw EItemDataError("Item data ends early");
    }
    const std::string& d_;
    size_t pos_, end_;
};

// Counts never exceed what the bytes could hold.
int32_t count(int32_t n, const Bytes& b, size_t minBytes) {
    if (n < 0 || size_t(n) > b.left() / minBytes) throw EItemDataError("Invalid item count");
    return n;
}

void readNode(TTreeNodes& nodes, TTreeNode* parent, Bytes& b, int depth) {
    if (depth > 1000) throw EItemDataError("Tree nodes nested too deeply");
    const int32_t size = b.i32();
    if (size < 25) throw EItemDataError("Invalid tree node size");
    const std::string record = b.take(size_t(size));
    Bytes rec(record);
    const int32_t image = rec.i32(), selected = rec.i32(), state = rec.i32();
    rec.i32(); // overlay
    rec.i32(); // data: a pointer of the designing process
    const int32_t children = rec.i32();
    const std::string text = rec.shortString();
    TTreeNode* node = parent ? nodes.AddChild(parent, text) : nodes.Add(nullptr, text);
    node->SetImageIndex(image);
    node->SetSelectedIndex(selected);
    node->SetStateIndex(state);
    for (int32_t i = 0, n = count(children, b, 29); i < n; ++i) readNode(nodes, node, b, depth + 1);
}

// Steps over one bitmap file, whose header holds its size.
void skipBitmap(Bytes& b) {
    if (b.u16() != 0x4D42) throw EItemDataError("Image list bitmap expected");
    const int32_t size = b.i32();
    if (size < 14 || size_t(size) - 6 > b.left()) throw EItemDataError("Invalid image list bitmap");
    b.skip(size_t(size) - 6);
}

} // namespace

void ReadListItemsData(TListItems& items, const std::string& data) {
    Bytes b(data);
    const int32_t size = b.i32();
    if (size < 8 || size_t(size) > data.size()) throw EItemDataError("Invalid list item data size");
    Bytes body(data, 4, size_t(size));
    const int32_t n = count(body.i32(), body, 21);
    items.BeginUpdate();
    items.Clear();
    struct End {
        TListItems& items;
        ~End() { items.EndUpdate(); }
    } end{items};
    for (int32_t i = 0; i < n; ++i) {
        const int32_t image = body.i32(), state = body.i32();
        body.i32(); // overlay
        const int32_t subCount = count(body.i32(), body, 1);
        body.i32(); // data
        TListItem* item = items.Add();
        item->SetCaption(body.shortString());
        item->SetImageIndex(image);
        item->SetStateIndex(state);
        for (int32_t k = 0; k < subCount; ++k) item->SubItems()->Add(body.shortString());
    }
    // Sub-item images may follow; the layer draws none.
}

void ReadTreeNodesData(TTreeNodes& nodes, const std::string& data) {
    Bytes b(data);
    const int32_t n = count(b.i32(), b, 29);
    nodes.BeginUpdate();
    nodes.Clear();
    struct End {
        TTreeNodes& nodes;
        ~End() { nodes.EndUpdate(); }
    } end{nodes};
    for (int32_t i = 0; i < n; ++i) readNode(nodes, nullptr, b, 0);
}

void ReadImageListData(TCustomImageList& list, const std::string& data) {
    Bytes b(data);
    if (b.u16() != 0x4C49) throw EItemDataError("Image list header expected");
    b.u16(); // version
    const int images = b.u16();
    b.u16(); // capacity
    b.u16(); // grow
    const int cx = b.u16(), cy = b.u16();
    b.i32(); // background colour
    const uint16_t flags = b.u16();
    b.skip(8); // overlay images
    if (cx <= 0 || cy <= 0) throw EItemDataError("Invalid image size");
    auto bitmap = [&]() {
        const size_t at = b.pos();
        skipBitmap(b);
        QImage img;
        const std::string bmp = data.substr(at, b.pos() - at);
        if (!img.loadFromData(reinterpret_cast<const uchar*>(bmp.data()), int(bmp.size()), "BMP"))
            throw EItemDataError("Unreadable image list bitmap");
        return img;
    };
    QImage all = bitmap().convertToFormat(QImage::Format_ARGB32);
    QImage mask;
    if (flags & 1) mask = bitmap().convertToFormat(QImage::Format_RGB32);
    list.Clear();
    list.SetWidth(cx);
    list.SetHeight(cy);
    const int perRow = std::max(1, all.width() / cx);
    for (int i = 0; i < images; ++i) {
        const int x = (i % perRow) * cx, y = (i / perRow) * cy;
        if (y + cy > all.height()) break;
        QImage tile = all.copy(x, y, cx, cy);
        if (!mask.isNull())
            for (int yy = 0; yy < cy; ++yy)
                for (int xx = 0; xx < cx; ++xx)
                    if (x + xx < mask.width() && y + yy < mask.height() &&
                        qGray(mask.pixel(x + xx, y + yy)) > 127)
                        tile.setPixel(xx, yy, 0);
        TBitmap one;
        one.SetImage(tile);
        list.Add(&one);
    }
}

namespace {

template <class T>
void defineData(TClassInfo& ci, const char* name, void (*read)(T&, const std::string&)) {
    TPropInfo p;
    p.name = name;
    p.kind = TPropKind::Binary;
    // The data is written by the original tools only; reading it back is all.
    p.get = [](const TObject&) { return Variant(std::string()); };
    p.set = [read](TObject& o, const Variant& v) {
        if (auto* t = dynamic_cast<T*>(&o)) read(*t, v.AsString());
    };
    ci.AddProperty(std::move(p));
}

} // namespace

void DefineListItemsData(TClassInfo& ci) {
    defineData<TListItems>(ci, "Data", ReadListItemsData);
}

void DefineTreeNodesData(TClassInfo& ci) {
    defineData<TTreeNodes>(ci, "Data", ReadTreeNodesData);
}

void DefineImageListBitmap(TClassInfo& ci) {
    defineData<TCustomImageList>(ci, "Bitmap", ReadImageListData);
}
