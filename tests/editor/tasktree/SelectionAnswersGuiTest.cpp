// The tree's answers about its selection and about the item of a task, after
// every way the tree or its selection changes: each answer must be the one a
// plain walk over the control's items gives. The view answers from an index
// of the items that it keeps beside the control, so a route that changed the
// control without the index knowing shows here as a different answer.
#include "tests/editor/tasktree/TaskTreeTestSupport.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <functional>
#include <sstream>

namespace {

// Every item in pre-order, asked of the control alone (the walk the view's
// own pre-order step makes, never its index).
std::vector<HTREEITEM> PlainItems(const CLeftView& tree)
{
    // Items under a collapsed parent are listed too: in the tree of StartShow the tasks come as A,
    // B, B1, B2, C, C1, D, with C1 present although C is closed.
    std::vector<HTREEITEM> items;
    for (HTREEITEM item = tree.GetTreeCtrl().GetRootItem(); item != nullptr;
         item = tree.GetNextPreOrderItem(item))
        items.push_back(item);
    return items;
}

bool PlainSelected(const CTreeCtrl& control, HTREEITEM item)
{
    // The result is masked again so that no other state bit the control may hand back counts as
    // selected.
    return (control.GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

std::string LabelOf(const CTreeCtrl& control, HTREEITEM item)
{
    // A missing item gets a printable name, because either side of a comparison may be null.
    return item == nullptr ? "(none)" : control.GetItemText(item).Str();
}

// Every answer of the view that differs from the plain walk's, one a line.
std::string DifferentAnswers(const CLeftView& tree, const CQuivaneDoc& show)
{
    const CTreeCtrl& control = tree.GetTreeCtrl();
    const std::vector<HTREEITEM> items = PlainItems(tree);
    std::ostringstream differences;
    // Item handles are compared and labels only printed: after a copy and paste two items are both
    // called A, and an answer naming the wrong one must still count as different.
    auto expect = [&](const std::string& question, HTREEITEM plain, HTREEITEM answer) {
        if (plain != answer)
            differences << question << ": " << LabelOf(control, answer) << " instead of "
                        << LabelOf(control, plain) << "\n";
    };
    HTREEITEM plainFirst = nullptr;
    UINT plainCount = 0;
    for (HTREEITEM item : items) {
        const bool selected = PlainSelected(control, item);
        if (selected && plainFirst == nullptr)
            plainFirst = item;
        plainCount += selected ? 1 : 0;
        // The line is written only when the two disagree, so the negated plain value is the view's
        // own answer, printed as 0 or 1.
        if ((tree.IsSelected(item) != FALSE) != selected)
            differences << "selected " << LabelOf(control, item) << ": " << !selected << "\n";
    }
    if (tree.GetSelectedCount() != plainCount)
        differences << "selected count: " << tree.GetSelectedCount() << " instead of " << plainCount
                    << "\n";
    expect("first selected", plainFirst, tree.GetFirstSelectedItem());
    // Asking for the item after null starts the walk, so it has to give the same item as the
    // question for the first one.
    expect("selected after no item", plainFirst, tree.GetNextSelectedItem(nullptr));
    for (size_t position = 0; position < items.size(); ++position) {
        HTREEITEM plainNext = nullptr;
        // The question is put for unselected items too. With A and D selected, the item after A
        // and the one after B are both D. After D nothing is found, so the expected answer is
        // null.
        for (size_t later = position + 1; later < items.size() && plainNext == nullptr; ++later)
            plainNext = PlainSelected(control, items[later]) ? items[later] : nullptr;
        expect("selected after " + LabelOf(control, items[position]), plainNext,
               tree.GetNextSelectedItem(items[position]));
    }
    for (const CTask* task = show.GetFirstTask(); task != nullptr; task = show.GetNextTask(task)) {
        HTREEITEM plainItem = nullptr;
        // The first item in pre-order that carries the task is the expected one; a task with no
        // item left in the control expects null.
        for (size_t position = 0; position < items.size() && plainItem == nullptr; ++position)
            plainItem = tree.GetItemTask(items[position]) == task ? items[position] : nullptr;
        expect(std::string("item of task ") + task->Name.GetString(), plainItem,
               tree.FindTaskItem(task));
    }
    return differences.str();
}

class SelectionAnswersTest : public TaskTreeTest
{
protected:
    // A; B, expanded, with B1 and B2; C, collapsed, with C1; D.
    void StartShow()
    {
        // A label editor left by the previous route has to close while its task still exists, so
        // this comes before the tasks are deleted.
        ForgetOpenEdit();
        Show().DeleteAllTasks();
        // The third argument is the sibling to follow, null for the first place, so each task has
        // to be made before the one that names it. The pointers from the last call are replaced
        // here, as their tasks have just been deleted.
        m_a = AddTask(Show(), nullptr, nullptr, "A");
        m_b = AddTask(Show(), nullptr, m_a, "B");
        m_b1 = AddTask(Show(), m_b, nullptr, "B1");
        AddTask(Show(), m_b, m_b1, "B2");
        m_c = AddTask(Show(), nullptr, m_b, "C");
        m_c1 = AddTask(Show(), m_c, nullptr, "C1");
        m_d = AddTask(Show(), nullptr, m_c, "D");
        // Rebuild gives the items their expanded state from the tasks, so this is set first; C is
        // left as it was made, collapsed.
        m_b->Expanded = TRUE;
        Rebuild();
    }

    // A label editor left open by a route is closed, its text given up.
    void ForgetOpenEdit()
    {
        if (Tree().GetTreeCtrl().GetEditControl() != nullptr)
            Tree().GetTreeCtrl().EndEditLabelNow(TRUE);
        // Messages still waiting after the edit are handled now, before the caller changes the
        // tasks.
        PumpUntilIdle();
    }

    // Finds the button by hit-testing leftwards from the label, one pixel at a time in the middle
    // of the row. If the label starts at 40, the points tried are 39, 38 and so on down to 0. The
    // item's row has to be visible, or its rectangle can't be had. A fatal failure here ends this
    // helper only; the calling route goes on.
    void ClickExpandButton(const char* label)
    {
        CRect text;
        ASSERT_TRUE(Tree().GetTreeCtrl().GetItemRect(ItemOf(label), &text, TRUE));
        for (int x = text.left - 1; x >= 0; --x) {
            UINT flags = 0;
            const CPoint point(x, text.CenterPoint().y);
            if (Tree().GetTreeCtrl().HitTest(point, &flags) == ItemOf(label) &&
                (flags & TVHT_ONITEMBUTTON) != 0) {
                ClickAt(point);
                return;
            }
        }
        FAIL() << "no expand button beside " << label;
    }

    // The show owns these tasks. StartShow sets the pointers, and a route that deletes a task may
    // leave its pointer invalid until the next call.
    CTask* m_a = nullptr;
    CTask* m_b = nullptr;
    CTask* m_b1 = nullptr;
    CTask* m_c = nullptr;
    CTask* m_c1 = nullptr;
    CTask* m_d = nullptr;
};

TEST_F(SelectionAnswersTest, EveryRouteLeavesTheAnswersOfAPlainWalk)
{
    // The table is built before the first StartShow, while the task pointers are still null. The
    // lambdas capture by reference and read the members when they run, so they meet the tasks of
    // the current show.
    const struct Route
    {
        const char* name;
        std::function<void()> run;
    } routes[] = {
        {"Down key",
         [&] {
             Click("A");
             PressKey(VK_DOWN);
         }},
        {"Up key into an expanded parent",
         [&] {
             // B is expanded, so the row above C is its last child B2 and not B itself.
             Click("C");
             PressKey(VK_UP);
         }},
        {"Shift+Down across a parent's children",
         [&] {
             Click("A");
             PressKey(VK_DOWN, kShift);
             PressKey(VK_DOWN, kShift);
         }},
        {"Shift+Up back over the anchor",
         [&] {
             // From the anchor B2 the range goes down to C, back to B2, then up to B1, so it ends
             // on the other side of the anchor.
             Click("B2");
             PressKey(VK_DOWN, kShift);
             PressKey(VK_UP, kShift);
             PressKey(VK_UP, kShift);
         }},
        {"click",
         [&] {
             Click("A");
             Click("C");
         }},
        {"Ctrl+click",
         [&] {
             // The clicks go A, D, B1, but the answers have to follow the tree: A, B1, D.
             Click("A");
             Click("D", kControl);
             Click("B1", kControl);
         }},
        {"Ctrl+click taking one back",
         [&] {
             // Taking back A removes the first selected item, so the first answer has to move on
             // to D.
             Click("A");
             Click("D", kControl);
             Click("A", kControl);
         }},
        {"Shift+click among siblings",
         [&] {
             Click("A");
             Click("D", kShift);
         }},
        {"the control's Home key",
         [&] {
             Click("C");
             PressKey(VK_HOME);
         }},
        {"the control's End key",
         [&] {
             Click("A");
             PressKey(VK_END);
         }},
        {"the control's Backspace to the parent",
         [&] {
             Click("B1");
             PressKey(VK_BACK);
         }},
        {"a typed letter the control searches for",
         [&] {
             Click("A");
             PressKey('D');
         }},
        {"Ctrl+A",
         [&] {
             Click("B1");
             PressKey('A', kControl);
         }},
        {"collapse by its button over the caret",
         [&] {
             // Collapsing B hides the item that has the caret, and the control then moves the
             // caret by itself.
             Click("B2");
             ClickExpandButton("B");
         }},
        {"collapse by the program over a selection",
         [&] {
             Click("B1");
             Click("B2", kControl);
             Tree().GetTreeCtrl().Expand(ItemOf("B"), TVE_COLLAPSE);
         }},
        {"expand by its button",
         [&] {
             Click("D");
             ClickExpandButton("C");
         }},
        {"the current task set by another view",
         [&] {
             Click("A");
             Show().SetCurrentTask(0, m_c1);
             PumpUntilIdle();
         }},
        {"a range to a task under a collapsed parent",
         [&] {
             Click("A");
             // The range starts and ends at C1, which has no visible row, and it meets a selection
             // that already holds A, C1 and D.
             Tree().SetSelected(ItemOf("C1"), TRUE);
             Tree().SetSelected(ItemOf("D"), TRUE);
             Tree().SelectRange(ItemOf("C1"), ItemOf("C1"));
         }},
        {"Insert key, given up",
         [&] {
             Click("B2");
             PressKey(VK_INSERT);
             PressKey(VK_ESCAPE);
         }},
        {"Ctrl+Insert, a child named",
         [&] {
             Click("C");
             PressKey(VK_INSERT, kControl);
             TypeText("C0");
             PressKey(VK_RETURN);
         }},
        {"rename",
         [&] {
             Click("D");
             PressKey(VK_SPACE);
             TypeText("E");
             PressKey(VK_RETURN);
         }},
        {"the add item, named",
         [&] {
             Click(kAddTaskItemText);
             TypeText("E");
             PressKey(VK_RETURN);
         }},
        {"the add item, given up",
         [&] {
             Click("B1");
             Click(kAddTaskItemText);
             PressKey(VK_ESCAPE);
         }},
        {"delete",
         [&] {
             Click("B");
             Click("D", kControl);
             Tree().DeleteSelectedTasks(FALSE);
             PumpUntilIdle();
         }},
        {"cut",
         [&] {
             Click("C");
             PressKey('X', kControl);
         }},
        {"copy and paste",
         [&] {
             Click("A");
             PressKey('C', kControl);
             Click("D");
             PressKey('V', kControl);
         }},
        {"drag move",
         [&] {
             Click("A");
             Drag("A", BelowLabel("D"));
         }},
        {"drag copy",
         [&] {
             Click("B1");
             Drag("B1", BelowLabel("D"), kControl);
         }},
        {"indent",
         [&] {
             Click("C");
             PressKey(VK_TAB, kControl);
         }},
        {"unindent",
         [&] {
             Click("B2");
             PressKey(VK_TAB, kControl | kShift);
         }},
        {"a change of the show (import, protection) rebuilding the tree",
         [&] {
             Click("B1");
             Click("C", kControl);
             AddTask(Show(), m_c, nullptr, "Imported");
             m_d->Access = TaskAccess::ReadOnly;
             Rebuild();
         }},
        {"an item deleted from the control with the caret under it",
         [&] {
             Click("B2");
             // The control deletes B1 and B2 along with B and has to find a new caret itself, all
             // without a command of the view.
             Tree().GetTreeCtrl().DeleteItem(ItemOf("B"));
         }},
        {"the control's items sorted",
         [&] {
             Click("D");
             Click("A", kControl);
             // Sorting can change the order of siblings with no item inserted or deleted. B1 is
             // selected afterwards, so the view also has to take a change after the sort.
             Tree().GetTreeCtrl().SortChildren(Tree().GetRootTaskItem());
             Tree().SetSelected(ItemOf("B1"), TRUE);
         }},
        {"many items inserted at one place",
         [&] {
             Click("B1");
             CTreeCtrl& control = Tree().GetTreeCtrl();
             // Each item goes in before the last one, so N79 ends up first and N0 just above B1.
             // Every third is selected, N0 to N78, which makes 27 selected items scattered among
             // unselected ones.
             for (int count = 0; count < 80; ++count) {
                 const std::string label = "N" + std::to_string(count);
                 HTREEITEM item = control.InsertItem(label.c_str(), ItemOf("B"), TVI_FIRST);
                 Tree().SetSelected(item, count % 3 == 0);
             }
             Tree().SetSelected(ItemOf("B2"), TRUE);
         }},
    };
    // The selection change asks while the control's own notification runs.
    std::string differentWhileChanging;
    m_pFrame->m_onHeaderChange = [&] {
        // Differences are added up, since one route can change the selection several times and a
        // later good answer must not hide an earlier bad one.
        differentWhileChanging += DifferentAnswers(Tree(), Show());
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        StartShow();
        // StartShow can set off the callback as well, so the text is cleared after it and just
        // before the route runs.
        differentWhileChanging.clear();
        route.run();
        // A difference doesn't stop the loop: the next route starts from a fresh show, and the
        // callback is still removed at the end.
        EXPECT_EQ(DifferentAnswers(Tree(), Show()), "");
        EXPECT_EQ(differentWhileChanging, "") << "while the selection change ran";
        // A second route from the state one left: a key and a click.
        PressKey(VK_DOWN);
        // This click needs an item labelled A, which no route takes away; a new route has to leave
        // one too.
        Click("A", kControl);
        EXPECT_EQ(DifferentAnswers(Tree(), Show()), "") << "and a key and a click after it";
    }
    // The callback refers to a local string, and the frame outlives this function, so it has to be
    // removed before the string goes.
    m_pFrame->m_onHeaderChange = nullptr;
}

} // namespace
