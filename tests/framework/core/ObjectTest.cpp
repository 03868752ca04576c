/*
 * Checks run-time class records on a small hierarchy in which each class offers more than the one
 * before: CShape can be identified, CCircle can also be created by record or name, and CSquare can
 * also be serialized. One test compares records along the base chain, the other creates objects
 * from them.
 */
#include "framework/core/Object.h"

#include <gtest/gtest.h>

namespace {

class CShape : public CObject
{
    DECLARE_DYNAMIC(CShape)
};

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
};

class CSquare : public CShape
{
    DECLARE_SERIAL(CSquare)
};

IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircle, CShape)
IMPLEMENT_SERIAL(CSquare, CShape, 2)

TEST(ObjectTest, IsKindOfFollowsTheBaseClassChain)
{
    struct Case
    {
        const CRuntimeClass* object;
        const CRuntimeClass* asked;
        BOOL expected;
    };
    // The chain is followed upwards only, so siblings fail, and so does asking whether a base
    // derives from its own subclass.
    const Case cases[] = {
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CCircle), TRUE},
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CShape), TRUE},
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CObject), TRUE},
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CSquare), FALSE},
        {RUNTIME_CLASS(CShape), RUNTIME_CLASS(CCircle), FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->IsDerivedFrom(c.asked), c.expected)
            << c.object->m_lpszClassName << " from " << c.asked->m_lpszClassName;
    }
    CCircle circle;
    // Asking through a base reference shows that the answer comes from the object's real class.
    const CObject& object = circle;
    EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CSquare)));
}

TEST(ObjectTest, OnlyCreatableClassesAreCreatedByRecordOrName)
{
    // CShape has a record but no way to create an object, which gives null just as an unknown name
    // does.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CShape"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    for (const char* name : {"CCircle", "CSquare"}) {
        CObject* object = CRuntimeClass::CreateObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, name);
        // The caller owns what CreateObject returns.
        delete object;
    }
    EXPECT_EQ(CRuntimeClass::FromName("CSquare"), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(RUNTIME_CLASS(CSquare)->m_wSchema, 2u);
    EXPECT_TRUE(RUNTIME_CLASS(CSquare)->IsSerializable());
    EXPECT_FALSE(RUNTIME_CLASS(CCircle)->IsSerializable());
}

} // namespace
