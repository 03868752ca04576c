/*
 * Checks that the array classes grow, shift, copy and reject bad indexes as callers rely on. The
 * tests build their own arrays, but those that hold Tracked elements share the counter
 * Tracked::live, which has to be back at zero once the containers are gone. Expected exceptions go
 * through RaisesFrameworkException, which takes the runtime class and the statement to run.
 */
#include "framework/core/Array.h"

#include "TrackedElement.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ArrayTest, GrowingOperationsValueInitialiseNewElements)
{
    CDWordArray array;
    array.SetSize(3);
    // Writing at index 5 of a 3-element array makes the size 6, and the skipped indexes 3 and 4
    // must read as zero.
    array.SetAtGrow(5, 7);
    EXPECT_EQ(array.GetSize(), 6);
    for (INT_PTR i = 0; i < 5; ++i)
        EXPECT_EQ(array[i], 0u) << i;
    EXPECT_EQ(array[5], 7u);
    // Index 8 lies past the end at 6, so 6 and 7 are filled with zeros before the two nines go to
    // 8 and 9, giving size 10.
    array.InsertAt(8, 9, 2);
    EXPECT_EQ(array.GetSize(), 10);
    EXPECT_EQ(array[7], 0u);
    EXPECT_EQ(array[8], 9u);
    EXPECT_EQ(array.GetData()[9], 9u);
    array.SetSize(1);
    EXPECT_EQ(array.GetUpperBound(), 0);
}

TEST(ArrayTest, InsertAndRemoveShiftTheElements)
{
    CStringArray array;
    array.Add("a");
    array.Add("d");
    array.InsertAt(1, "b");
    array.InsertAt(2, "c");
    CStringArray more;
    more.Add("x");
    more.Add("y");
    array.InsertAt(0, &more);
    // The array is x y a b c d here, and removing two elements from index 1 takes out y and a.
    array.RemoveAt(1, 2);
    CString joined;
    for (const CString& text : array)
        joined += text;
    EXPECT_STREQ(joined, "xbcd");
    // Append returns the index of the first element it added, which is the old size.
    EXPECT_EQ(array.Append(more), 4);
    EXPECT_EQ(array.GetSize(), 6);
}

TEST(ArrayTest, IndexesOutsideTheArrayRaise)
{
    CStringArray array;
    array.Add("only");
    const CRuntimeClass* invalid = RUNTIME_CLASS(CInvalidArgException);
    struct Case
    {
        const char* what;
        std::function<void()> statement;
    };
    const Case cases[] = {
        {"GetAt(1)", [&] { array.GetAt(1); }},
        {"GetAt(-1)", [&] { array.GetAt(-1); }},
        {"operator[](5)", [&] { array[5] = "x"; }},
        {"SetAt(1)", [&] { array.SetAt(1, "x"); }},
        {"RemoveAt(0, 2)", [&] { array.RemoveAt(0, 2); }},
        {"RemoveAt(-1)", [&] { array.RemoveAt(-1); }},
        {"SetSize(-1)", [&] { array.SetSize(-1); }},
        {"SetAtGrow(-1)", [&] { array.SetAtGrow(-1, "x"); }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(RaisesFrameworkException(invalid, c.statement)) << c.what;
    // The rejected calls must leave the array untouched; RemoveAt(0, 2), for one, may not remove
    // the valid element 0 before it fails.
    EXPECT_EQ(array.GetSize(), 1);
    EXPECT_STREQ(array[0], "only");
}

TEST(ArrayTest, ElementsWithStringsAndArraysAreCopiedAndDestroyed)
{
    {
        CArray<Tracked, const Tracked&> array;
        array.Add(Tracked("a"));
        array.SetAtGrow(3, Tracked("d"));
        // The argument refers to an element of the array itself, so its value has to survive the
        // growth and shifting of the insertion.
        array.InsertAt(1, array[0]);
        CArray<Tracked, const Tracked&> copy(array);
        copy[0].parts.Add("extra");
        EXPECT_EQ(array[0].parts.GetSize(), 1);
        EXPECT_EQ(copy[0].parts.GetSize(), 2);
        array.RemoveAt(1, 3);
        EXPECT_STREQ(array[0].name, "a");
        EXPECT_STREQ(array[1].name, "d");
        // The array went from a, a, two defaults and d down to a and d, and the copy still holds
        // five: 2 + 5 = 7.
        EXPECT_EQ(Tracked::live, 7);
    }
    EXPECT_EQ(Tracked::live, 0);
}

struct Item
{
    int id;
};

TEST(ArrayTest, TypedPointerArrayHandsOutTypedPointers)
{
    Item a{1};
    Item b{2};
    CTypedPtrArray<CPtrArray, Item*> array;
    array.Add(&a);
    array.SetAtGrow(2, &b);
    EXPECT_EQ(array[0]->id, 1);
    // Index 1 was skipped by SetAtGrow(2), so it holds a null pointer.
    EXPECT_EQ(array.GetAt(1), nullptr);
    EXPECT_EQ(array.GetData()[2]->id, 2);
}

} // namespace
