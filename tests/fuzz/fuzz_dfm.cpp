// Form files in both forms on arbitrary bytes: parsing must end in a tree or a
// read error, and each form's writer must give what the readers read back as
// the same tree (text to binary and back, binary to binary, binary to text
// when the text form can hold it).
#include "platform/vcl/DfmFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool same(const TDfmValue& a, const TDfmValue& b);

bool sameProps(const std::vector<TDfmProp>& a, const std::vector<TDfmProp>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || !same(a[i].value, b[i].value)) return false;
    return true;
}

bool same(const TDfmValue& a, const TDfmValue& b) {
    if (a.kind != b.kind || a.i != b.i || a.s != b.s || a.set != b.set) return false;
    if (!(a.d == b.d || (std::isnan(a.d) && std::isnan(b.d)))) return false;
    if (a.list.size() != b.list.size() || a.items.size() != b.items.size()) return false;
    for (size_t i = 0; i < a.list.size(); ++i)
        if (!same(a.list[i], b.list[i])) return false;
    for (size_t i = 0; i < a.items.size(); ++i) {
        const auto &x = a.items[i], &y = b.items[i];
        if (x.hasIndex != y.hasIndex || x.index != y.index || !sameProps(x.props, y.props))
            return false;
    }
    return true;
}

bool same(const TDfmObject& a, const TDfmObject& b) {
    if (a.name != b.name || a.className != b.className || a.inherited != b.inherited ||
        a.isInline != b.isInline || a.position != b.position || !sameProps(a.props, b.props) ||
        a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!same(a.children[i], b.children[i])) return false;
    return true;
}

void fromText(const std::string& data) {
    TDfmObject tree;
    try {
        tree = ParseDfmText(data);
    } catch (const EFormReadError&) {
        return;
    }
    // Every tree read from text is written back as text.
    if (!same(ParseDfmText(WriteDfmText(tree)), tree)) std::abort();
    for (bool header : {false, true}) {
        std::string binary;
        try {
            binary = WriteDfmBinary(tree, header);
        } catch (const EFormReadError&) {
            continue; // a name or identifier the binary form cannot hold
        }
        TDfmObject back = ParseDfm(binary);
        if (!back.binary || !same(back, tree)) std::abort();
        if (!same(ParseDfmText(WriteDfmText(back)), tree)) std::abort();
    }
}

void fromBinary(const std::string& data) {
    TDfmObject tree;
    try {
        tree = ParseDfmBinary(data);
    } catch (const EFormReadError&) {
        return;
    }
    for (bool header : {false, true})
        if (!same(ParseDfm(WriteDfmBinary(tree, header)), tree)) std::abort();
    std::string text;
    try {
        text = WriteDfmText(tree);
    } catch (const EFormReadError&) {
        return; // what the text form cannot hold is refused, not altered
    }
    if (!same(ParseDfmText(text), tree)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    fromText(input);
    fromBinary(input);
    // The same bytes after the stream's own signature, so both forms are reached.
    fromBinary("TPF0" + input);
    return 0;
}
