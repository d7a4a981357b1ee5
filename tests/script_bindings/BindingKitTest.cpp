// The binding kit's result conversions: every value keeps its kind, and a
// pointer that is no object never turns into a bool.
#include "platform/rtl/Classes.h"
#include "script/bindings/BindingKit.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using hbind::Out;

enum TSample { smFirst, smSecond, smThird };

template <class T>
concept Convertible = requires(T v) { Out(v); };

static_assert(Convertible<const char*>);
static_assert(Convertible<TStringList*>);
static_assert(!Convertible<int*>, "a plain pointer would read as a bool");
static_assert(!Convertible<const void*>);

TEST(BindingKitTest, ResultsKeepTheirKind) {
    TStringList list;
    const std::string text = "tekst";
    struct Case {
        const char* what;
        Variant got;
        int type;
        std::string shown;
    };
    const Case cases[] = {
        {"literal", Out("abc"), varString, "abc"},
        {"empty literal", Out(""), varString, ""},
        {"string", Out(text), varString, "tekst"},
        {"bool", Out(true), varBoolean, "True"},
        {"int", Out(42), varInteger, "42"},
        {"enum", Out(smThird), varInteger, "2"},
        {"double", Out(2.5), varDouble, "2,5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.VType(), c.type) << c.what;
        EXPECT_EQ(VarToStr(c.got), c.shown) << c.what;
    }
    const Variant obj = Out(&list);
    EXPECT_TRUE(obj.IsObject());
    EXPECT_EQ(TObjectHandles::Resolve(obj.ObjectHandle()), &list);
    EXPECT_FALSE(Out(static_cast<const TObject*>(nullptr)).IsObject());
}

} // namespace
