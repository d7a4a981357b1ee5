#include "markup/SwfHeader.h"

#include "platform/rtl/Files.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>

namespace {

// The rectangle needs 5 + 4 * 31 bits at most.
constexpr size_t RectBytes = 17;
constexpr size_t HeaderBytes = 8;

// Bits from the most significant bit of each byte downwards.
uint32_t bitsAt(std::string_view data, size_t bit, int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i, ++bit)
        v = v << 1 | ((uint8_t(data[bit / 8]) >> (7 - bit % 8)) & 1);
    return v;
}

std::optional<TSwfSize> fromRect(std::string_view rect) {
    if (rect.empty()) return std::nullopt;
    const int n = int(bitsAt(rect, 0, 5));
    if (rect.size() * 8 < size_t(5 + 4 * n)) return std::nullopt;
    const uint32_t xmax = bitsAt(rect, size_t(5 + n), n);
    const uint32_t ymax = bitsAt(rect, size_t(5 + 3 * n), n);
    return TSwfSize{int(xmax / 20), int(ymax / 20)};
}

std::string inflateStart(std::string_view packed, size_t want) {
    std::string out(want, '\0');
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(want);
    int rc = Z_OK;
    while (z.avail_out > 0 && rc == Z_OK) rc = inflate(&z, Z_SYNC_FLUSH);
    out.resize(want - z.avail_out);
    inflateEnd(&z);
    return out;
}

} // namespace

std::optional<TSwfSize> SwfSizeFromBytes(std::string_view bytes) {
    if (bytes.size() <= HeaderBytes) return std::nullopt;
    const std::string_view sig = bytes.substr(0, 3);
    if (sig == "FWS") return fromRect(bytes.substr(HeaderBytes, RectBytes));
    if (sig == "CWS") return fromRect(inflateStart(bytes.substr(HeaderBytes), RectBytes));
    return std::nullopt;
}

std::optional<TSwfSize> ReadSwfSize(const std::string& fileName) {
    std::ifstream in(osPath(fileName), std::ios::binary);
    if (!in) return std::nullopt;
    // A compressed header of 17 bytes needs little more than that; 4 KB is plenty.
    std::string start(4096, '\0');
    in.read(start.data(), std::streamsize(start.size()));
    start.resize(size_t(in.gcount()));
    return SwfSizeFromBytes(start);
}
