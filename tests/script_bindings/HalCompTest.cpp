#include "script/bindings/HalComp.h"

#include <gtest/gtest.h>

TEST(HalCompTest, Placeholder) {
    RegisterScriptRoutines();
    THalComp c(nullptr);
    c.SetExpression("1+2");
    EXPECT_EQ(c.Execute().AsInteger(), 3);
}
