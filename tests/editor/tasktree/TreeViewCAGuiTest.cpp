// The multiple selection of the tree: walks over collapsed parents, ranges,
// Shift with the arrow keys and the letter key that clears the selection.
#include "tests/editor/tasktree/TaskTreeTestSupport.h"

namespace {

using Labels = std::vector<std::string>;

class MultiSelectionTest : public TaskTreeTest
{
protected:
    void SetUp() override
    {
        TaskTreeTest::SetUp();
        // A, B (with the collapsed child B1), C, D.
        CTask* a = AddTask(Show(), nullptr, nullptr, "A");
        CTask* b = AddTask(Show(), nullptr, a, "B");
        AddTask(Show(), b, nullptr, "B1");
        CTask* c = AddTask(Show(), nullptr, b, "C");
        AddTask(Show(), nullptr, c, "D");
        Rebuild();
    }
};

TEST_F(MultiSelectionTest, WalksFindSelectedItemsInsideCollapsedParents)
{
    Tree().ClearSelection();
    Tree().SetSelected(ItemOf("B1"), TRUE);
    Tree().SetSelected(ItemOf("D"), TRUE);
    ASSERT_FALSE(Tree().GetTreeCtrl().GetItemState(ItemOf("B"), TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(SelectedLabels(), (Labels{"B1", "D"}));
    EXPECT_EQ(Tree().GetSelectedCount(), 2u);
    EXPECT_TRUE(Tree().IsInSubtree(ItemOf("B"), ItemOf("B1")));
    EXPECT_FALSE(Tree().IsInSubtree(ItemOf("B1"), ItemOf("B")));
}

TEST_F(MultiSelectionTest, RangeWithOneItemLeavesOnlyThatItemAmongTheVisible)
{
    for (const char* other : {"A", "C", "D"})
        Tree().SetSelected(ItemOf(other), TRUE);
    Tree().SelectRange(ItemOf("C"), ItemOf("C"));
    EXPECT_EQ(SelectedLabels(), (Labels{"C"}));
    EXPECT_TRUE(Tree().GetTreeCtrl().GetSelectedItem() == ItemOf("C"));

    // A range between two selected ends selects the visible items between.
    Tree().SetSelected(ItemOf("A"), TRUE);
    Tree().SelectRange(ItemOf("A"), ItemOf("C"));
    EXPECT_EQ(SelectedLabels(), (Labels{"A", "B", "C"}));
}

TEST_F(MultiSelectionTest, ShiftWithArrowsExtendsAndShrinksFromTheAnchor)
{
    Click("B");
    PressKey(VK_DOWN, kShift);
    EXPECT_EQ(SelectedLabels(), (Labels{"B", "C"}));
    EXPECT_TRUE(Tree().GetTreeCtrl().GetSelectedItem() == ItemOf("C"));
    PressKey(VK_DOWN, kShift);
    EXPECT_EQ(SelectedLabels(), (Labels{"B", "C", "D"}));
    PressKey(VK_UP, kShift);
    PressKey(VK_UP, kShift);
    PressKey(VK_UP, kShift);
    EXPECT_EQ(SelectedLabels(), (Labels{"A", "B"}));
    EXPECT_EQ(Show().GetCurrentTask(0), nullptr) << "several tasks show no commands";

    // Without Shift the caret moves alone and selects only itself.
    PressKey(VK_DOWN);
    EXPECT_EQ(SelectedLabels(), (Labels{"B"}));
    EXPECT_EQ(Show().GetCurrentTask(0)->Name, "B");
}

TEST_F(MultiSelectionTest, LetterKeyClearsTheSelectionFirst)
{
    Click("A");
    Click("C", kControl);
    ASSERT_EQ(SelectedLabels(), (Labels{"A", "C"}));
    PressKey('D');
    // The control's own search then selects the item it finds, alone.
    EXPECT_TRUE(PumpUntil([&] { return SelectedLabels().size() <= 1; }));
    const Labels selected = SelectedLabels();
    EXPECT_TRUE(selected.empty() || selected == Labels{"D"});
}

// A range clears the selected items that the control's walk over visible
// items meets after its end, and only those: an item inside a collapsed
// parent keeps its state.
TEST_F(MultiSelectionTest, RangeClearsOnlyWhatTheWalkOverVisibleItemsMeets)
{
    const struct Case
    {
        const char* name;
        Labels selected;
        const char* first;
        const char* last;
        bool expandB;
        Labels expected;
    } cases[] = {
        {"one item before a collapsed parent", {"A", "B1", "D"}, "A", "A", false, {"A", "B1"}},
        {"two ends around a collapsed parent",
         {"A", "B1", "C"},
         "C",
         "A",
         false,
         {"A", "B", "B1", "C"}},
        {"one item inside an expanded parent", {"B1", "C", "D"}, "B1", "B1", true, {"B1"}},
        {"one item before an expanded parent", {"A", "B1", "D"}, "A", "A", true, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree().GetTreeCtrl().Expand(ItemOf("B"), c.expandB ? TVE_EXPAND : TVE_COLLAPSE);
        Tree().ClearSelection();
        for (const std::string& label : c.selected)
            Tree().SetSelected(ItemOf(label.c_str()), TRUE);
        Tree().SelectRange(ItemOf(c.first), ItemOf(c.last));
        EXPECT_EQ(SelectedLabels(), c.expected);
    }
}

} // namespace
