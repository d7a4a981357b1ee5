#include "workspace/SchemeText.h"

#include <gtest/gtest.h>

constexpr uint32_t Window = 0x80000005, WindowText = 0x80000008;

TEST(SchemeText, WrittenWithSixFieldsAndNoTrailingColon) {
    TAttrText a{0x1FFFFFFF, 0x00000080, true, false, false, false};
    EXPECT_EQ(AttrToText(a), "1FFFFFFF:00000080:1:0:0:0");
    a = {0x80000005, 0x00ABCDEF, false, true, true, true};
    EXPECT_EQ(AttrToText(a), "80000005:00ABCDEF:0:1:1:1");
}

TEST(SchemeText, ReadByFields) {
    const TAttrText start{0x11, 0x22, true, true, true, true};
    struct Case {
        const char* text;
        TAttrText want;
    } cases[] = {
        {"1FFFFFFF:00000080:1:0:0:0", {0x1FFFFFFF, 0x80, true, false, false, false}},
        {"00000000:00FFFFFF:0:0:0:1", {0, 0xFFFFFF, false, false, false, true}},
        // a trailing ":" ends the last field
        {"000000FF:0000FF00:0:1:0:1:", {0xFF, 0xFF00, false, true, false, true}},
        // bad colours fall back to the window colours, bad flags stay off
        {"zz:?:x:2:-:0", {Window, WindowText, false, true, false, false}},
        {"::1:1:1:1", {Window, WindowText, true, true, true, true}},
        // missing fields: colours kept, flags off
        {"000000AA", {0x11, 0x22, false, false, false, false}},
        {"000000AA:000000BB:1", {0xAA, 0xBB, false, false, false, false}},
        {"000000AA:000000BB:1:1:", {0xAA, 0xBB, true, true, false, false}},
        {"", {0x11, 0x22, false, false, false, false}},
    };
    for (const Case& c : cases) {
        TAttrText a = start;
        TextToAttr(c.text, a, Window, WindowText);
        EXPECT_EQ(a, c.want) << c.text;
    }
}

TEST(SchemeText, EveryFlagSurvivesTheRoundTrip) {
    for (int bits = 0; bits < 16; ++bits) {
        const TAttrText a{0x80000005, 0x1FFFFFFF, bool(bits & 1), bool(bits & 2), bool(bits & 4),
                          bool(bits & 8)};
        TAttrText b;
        TextToAttr(AttrToText(a), b, 0, 0);
        EXPECT_EQ(a, b) << bits;
    }
}
