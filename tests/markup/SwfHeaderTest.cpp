#include "markup/SwfHeader.h"

#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>

namespace {

// The header rectangle: 5 bits Nbits, then Xmin, Xmax, Ymin, Ymax.
std::string rect(int n, uint32_t xmin, uint32_t xmax, uint32_t ymin, uint32_t ymax) {
    std::vector<bool> bits;
    auto put = [&](uint32_t v, int count) {
        for (int i = count - 1; i >= 0; --i) bits.push_back((v >> i) & 1);
    };
    put(uint32_t(n), 5);
    for (uint32_t v : {xmin, xmax, ymin, ymax}) put(v, n);
    std::string out((bits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) out[i / 8] = char(uint8_t(out[i / 8]) | (0x80 >> (i % 8)));
    return out;
}

// Frame rate, frame count and a little body after the rectangle.
std::string body(const std::string& r) {
    return r + std::string("\x00\x0C\x01\x00", 4) + std::string(40, 'x');
}

std::string fws(const std::string& r) {
    return std::string("FWS\x06\x00\x00\x00\x00", 8) + body(r);
}

std::string cws(const std::string& r) {
    const std::string plain = body(r);
    uLongf size = compressBound(uLong(plain.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(plain.data()), uLong(plain.size()));
    packed.resize(size);
    return std::string("CWS\x06\x00\x00\x00\x00", 8) + packed;
}

TEST(SwfHeader, SizesFromTheRectangle) {
    const std::string r550 = rect(15, 0, 11000, 0, 8000);
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<TSwfSize> size;
    } cases[] = {
        {"stored", fws(r550), TSwfSize{550, 400}},
        {"compressed", cws(r550), TSwfSize{550, 400}},
        {"wide fields", fws(rect(31, 0, 20 * 1000000, 0, 20 * 7)), TSwfSize{1000000, 7}},
        {"twips rounded down", fws(rect(12, 0, 2019, 0, 39)), TSwfSize{100, 1}},
        {"foreign signature", "GIF89a" + body(r550), std::nullopt},
        {"header only", std::string("FWS\x06\x00\x00\x00\x00", 8), std::nullopt},
        {"rectangle cut short", fws(r550).substr(0, 12), std::nullopt},
        {"compressed, broken stream", std::string("CWS\x06\x00\x00\x00\x00", 8) + "garbage!", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SwfSizeFromBytes(c.bytes), c.size) << c.what;
}

TEST(SwfHeader, ReadsTheFileStart) {
    TempFolder tmp;
    TempFolder::write(tmp / "m.swf", cws(rect(15, 0, 11000, 0, 8000)));
    EXPECT_EQ(ReadSwfSize(tmp / "m.swf"), (TSwfSize{550, 400}));
    TempFolder::write(tmp / "short.swf", "FWS\x06");
    EXPECT_EQ(ReadSwfSize(tmp / "short.swf"), std::nullopt);
    EXPECT_EQ(ReadSwfSize(tmp / "none.swf"), std::nullopt);
}

} // namespace
