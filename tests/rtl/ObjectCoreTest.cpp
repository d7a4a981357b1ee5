#include "platform/rtl/Exception.h"
#include "platform/rtl/ObjectCore.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class TShape1 : public TPersistent {
    K_DECLARE_CLASS(TShape1)
public:
    int size = 0;
    void Assign(const TPersistent* source) override {
        if (auto s = dynamic_cast<const TShape1*>(source)) size = s->size;
        else TPersistent::Assign(source);
    }
};
K_DEFINE_CLASS(TShape1, TPersistent)

class TCircle1 : public TShape1 {
    K_DECLARE_CLASS(TCircle1)
public:
    double extra[4] = {};
};
K_DEFINE_CLASS(TCircle1, TShape1)

// Knows how to assign itself to a TShape1, which does not know it.
class TSizeSource : public TPersistent {
    K_DECLARE_CLASS(TSizeSource)
protected:
    void AssignTo(TPersistent* dest) const override {
        if (auto s = dynamic_cast<TShape1*>(dest)) s->size = 7;
        else TPersistent::AssignTo(dest);
    }
};
K_DEFINE_CLASS(TSizeSource, TPersistent)

} // namespace

TEST(ObjectCore, ClassChainAndNames) {
    TCircle1 c;
    EXPECT_EQ(c.ClassName(), "TCircle1");
    EXPECT_TRUE(c.ClassNameIs("tcircle1"));
    EXPECT_FALSE(c.ClassNameIs("TShape1"));
    ASSERT_NE(c.ClassParent(), nullptr);
    EXPECT_EQ(c.ClassParent()->ClassName(), "TShape1");
    std::vector<std::string> names;
    for (auto* ci : c.classInfo().Chain()) names.push_back(ci->ClassName());
    EXPECT_EQ(names, (std::vector<std::string>{"TCircle1", "TShape1", "TPersistent", "TObject"}));
    EXPECT_TRUE(c.InheritsFrom(TPersistent::StaticClassInfo()));
    EXPECT_FALSE(TObject().InheritsFrom(TPersistent::StaticClassInfo()));
    EXPECT_EQ(c.InstanceSize(), sizeof(TCircle1));
    EXPECT_GT(c.InstanceSize(), TShape1().InstanceSize());
}

TEST(ObjectCore, AssignFollowsTheLibraryRules) {
    TShape1 a, b;
    b.size = 5;
    a.Assign(&b);
    EXPECT_EQ(a.size, 5);

    TSizeSource src; // the destination does not know it, the source does
    a.Assign(&src);
    EXPECT_EQ(a.size, 7);

    try {
        src.Assign(&a); // nobody knows this direction
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TShape1 to a TSizeSource");
    }
    try {
        a.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TShape1");
    }
}

TEST(ObjectCore, RegistryFindsClassesAndAncestorsByName) {
    TClassRegistry::RegisterClass(TCircle1::StaticClassInfo());
    EXPECT_EQ(TClassRegistry::GetClass("tcircle1"), &TCircle1::StaticClassInfo());
    EXPECT_EQ(TClassRegistry::GetClass("TSHAPE1"), &TShape1::StaticClassInfo());
    EXPECT_EQ(TClassRegistry::GetClass("TPersistent"), &TPersistent::StaticClassInfo());
    EXPECT_EQ(TClassRegistry::GetClass("TObject"), nullptr); // the chain stops at TPersistent
    EXPECT_EQ(TClassRegistry::GetClass("TSizeSource"), nullptr);
    EXPECT_THROW(TClassRegistry::FindClass("TNoSuch"), EClassNotFound);
    TClassRegistry::UnRegisterClass(TCircle1::StaticClassInfo());
    EXPECT_EQ(TClassRegistry::GetClass("TCircle1"), nullptr);
}

TEST(ObjectCore, HandlesAreWeakNeverReusedAndAboveSeven) {
    EXPECT_EQ(TObjectHandles::HandleOf(nullptr), 0u);
    auto a = std::make_unique<TShape1>();
    uint32_t ha = a->Handle();
    EXPECT_GE(ha, TObjectHandles::kFirst);
    EXPECT_EQ(a->Handle(), ha); // stable
    EXPECT_EQ(TObjectHandles::Resolve(ha), a.get());
    EXPECT_EQ(TObjectHandles::StateOf(ha), TObjectHandles::State::Alive);

    a.reset();
    EXPECT_EQ(TObjectHandles::Resolve(ha), nullptr);
    EXPECT_EQ(TObjectHandles::StateOf(ha), TObjectHandles::State::Dead);

    // A new object, even at the same address, gets a new handle.
    auto b = std::make_unique<TShape1>();
    uint32_t hb = b->Handle();
    EXPECT_NE(hb, ha);
    EXPECT_GT(hb, ha);
    EXPECT_EQ(TObjectHandles::Resolve(ha), nullptr);
    EXPECT_EQ(TObjectHandles::StateOf(0xFFFFFFF0u), TObjectHandles::State::Unknown);
    for (uint32_t h = 0; h < TObjectHandles::kFirst; ++h)
        EXPECT_EQ(TObjectHandles::StateOf(h), TObjectHandles::State::Unknown);
}

TEST(ObjectCore, FreedObjectsLeaveNothingInTheHandleTable) {
    size_t before = TObjectHandles::LiveCount();
    std::vector<uint32_t> dead;
    for (int i = 0; i < 10000; ++i) {
        TShape1 s;
        dead.push_back(s.Handle());
    }
    EXPECT_EQ(TObjectHandles::LiveCount(), before);
    auto alive = std::make_unique<TShape1>();
    alive->Handle();
    EXPECT_EQ(TObjectHandles::LiveCount(), before + 1);
    // Every handle issued and freed still answers dead, the next one unknown.
    for (uint32_t h : {dead.front(), dead[5000], dead.back()})
        EXPECT_EQ(TObjectHandles::StateOf(h), TObjectHandles::State::Dead);
    EXPECT_EQ(TObjectHandles::StateOf(alive->Handle()), TObjectHandles::State::Alive);
    EXPECT_EQ(TObjectHandles::StateOf(alive->Handle() + 1), TObjectHandles::State::Unknown);
}
