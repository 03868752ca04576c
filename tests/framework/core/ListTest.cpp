/*
 * Checks the linked list: walking, inserting and removing by POSITION, searching, copying and
 * typed pointer access. A POSITION marks one element, and null means the end of a walk or no
 * match. GetNext and GetPrev return the current element and move the position on, so the loops
 * here have no step of their own. Tests with Tracked elements compare Tracked::live with the
 * number of elements that should still exist.
 */
#include "framework/core/List.h"

#include "TrackedElement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Concatenates the elements from head to tail, so that one string comparison checks both content
// and order; an empty list gives an empty string.
CString Joined(const CStringList& list)
{
    CString text;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        text += list.GetNext(pos);
    return text;
}

TEST(ListTest, EmptyListRaisesInsteadOfHandingOutAnElement)
{
    CList<Tracked, const Tracked&> list(16);
    const CRuntimeClass* invalid = RUNTIME_CLASS(CInvalidArgException);
    EXPECT_TRUE(RaisesFrameworkException(invalid, [&] { list.RemoveHead(); }));
    EXPECT_TRUE(RaisesFrameworkException(invalid, [&] { list.RemoveTail(); }));
    EXPECT_TRUE(RaisesFrameworkException(invalid, [&] { list.GetHead(); }));
    EXPECT_TRUE(RaisesFrameworkException(invalid, [&] { list.GetTail(); }));
    // GetNext changes the position it is given, so it needs a variable and not a bare nullptr.
    POSITION end = nullptr;
    EXPECT_TRUE(RaisesFrameworkException(invalid, [&] { list.GetNext(end); }));
    EXPECT_TRUE(RaisesFrameworkException(invalid, [&] { list.RemoveAt(nullptr); }));
    EXPECT_EQ(Tracked::live, 0);
}

TEST(ListTest, RemoveHeadHandsOverTheElementByValue)
{
    {
        CList<Tracked, const Tracked&> list;
        list.AddTail(Tracked("first"));
        list.AddTail(Tracked("second"));
        // The element comes back by value because its node leaves the list; the name and the
        // nested parts must still be intact afterwards.
        const Tracked head = list.RemoveHead();
        EXPECT_STREQ(head.name, "first");
        EXPECT_STREQ(head.parts[0], "first.0");
        EXPECT_EQ(list.GetCount(), 1);
        EXPECT_STREQ(list.GetHead().name, "second");
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(ListTest, PositionsWalkInsertAndRemoveInOrder)
{
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    // This position must stay valid while neighbours are inserted on both sides of it.
    const POSITION d = list.AddTail("d");
    list.InsertBefore(d, "c");
    list.InsertAfter(d, "e");
    EXPECT_STREQ(Joined(list), "abcde");

    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos past the element before it is removed, so the walk goes on from a node
        // that still exists.
        const POSITION current = pos;
        if (list.GetNext(pos) == "c")
            list.RemoveAt(current);
    }
    EXPECT_STREQ(Joined(list), "abde");

    CString backwards;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backwards += list.GetPrev(pos);
    EXPECT_STREQ(backwards, "edba");
    EXPECT_STREQ(list.RemoveTail(), "e");
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(ListTest, FindAndFindIndexLocateElements)
{
    CStringList list;
    for (const char* text : {"x", "y", "x", "z"})
        list.AddTail(text);
    struct Case
    {
        INT_PTR index;
        const char* expected; // nullptr: no such position
    };
    // The valid indexes are 0 to 3; 4 and -1 give a null position and do not raise.
    for (const Case& c : {Case{0, "x"}, Case{3, "z"}, Case{4, nullptr}, Case{-1, nullptr}}) {
        const POSITION pos = list.FindIndex(c.index);
        if (c.expected == nullptr) {
            EXPECT_EQ(pos, nullptr) << c.index;
        } else {
            EXPECT_STREQ(list.GetAt(pos), c.expected) << c.index;
        }
    }
    const POSITION first = list.Find("x");
    EXPECT_EQ(first, list.FindIndex(0));
    // The search starts after the given position, so it finds the second x at index 2; starting
    // from that one finds nothing.
    EXPECT_EQ(list.Find("x", first), list.FindIndex(2));
    EXPECT_EQ(list.Find("x", list.FindIndex(2)), nullptr);
    EXPECT_EQ(list.Find("w"), nullptr);
}

TEST(ListTest, CopiesAndAppendedListsOwnTheirOwnElements)
{
    {
        CList<Tracked, const Tracked&> list;
        list.AddTail(Tracked("a"));
        CList<Tracked, const Tracked&> copy(list);
        copy.GetHead().name = "changed";
        EXPECT_STREQ(list.GetHead().name, "a");
        // Appending a list to itself must stop at the original tail, or it would chase its own new
        // elements. One element becomes two.
        list.AddTail(&list);
        EXPECT_EQ(list.GetCount(), 2);
        // The two elements go in front of the copy's own, which makes three and leaves the changed
        // one as the tail.
        copy.AddHead(&list);
        EXPECT_EQ(copy.GetCount(), 3);
        EXPECT_STREQ(copy.GetTail().name, "changed");
        // Assignment replaces the three old elements with two copies, and these are the two still
        // alive after the source is emptied.
        copy = list;
        EXPECT_EQ(copy.GetCount(), 2);
        list.RemoveAll();
        EXPECT_EQ(Tracked::live, 2);
    }
    EXPECT_EQ(Tracked::live, 0);
}

struct Item
{
    int id;
};

TEST(ListTest, TypedPointerListHandsOutTypedPointers)
{
    Item items[3] = {{1}, {2}, {3}};
    CTypedPtrList<CPtrList, Item*> list;
    for (Item& item : items)
        list.AddTail(&item);
    int sum = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        sum += list.GetNext(pos)->id;
    EXPECT_EQ(sum, 6);
    // The list holds pointers to the local items, so removing one returns the pointer and leaves
    // the item itself alone.
    EXPECT_EQ(list.RemoveHead()->id, 1);
    EXPECT_EQ(list.GetTail()->id, 3);
}

} // namespace
