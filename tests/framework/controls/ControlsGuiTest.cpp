// The control wrappers on real controls: items written and read back through
// the wrappers, notifications reflected to the control's own handlers, and
// owner drawing reaching the control's virtual functions.
#include "framework/Framework.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// DialogsGuiTest.cpp reaches this same object through AfxGetApp and casts it to CRecordingApp, so
// it has to keep this type although nothing below names it.
CRecordingApp theApp;

CString TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// The message maps and the Create calls must agree on these ids: a parent entry matches a
// notification by the id of the control that sent it.
constexpr UINT kListId = 201;
constexpr UINT kTreeId = 202;
constexpr UINT kEditId = 203;
constexpr UINT kListBoxId = 204;
constexpr UINT kButtonId = 205;

// The parent of every control under test; records the notifications that
// reach it after reflection.
class CHostWnd : public CWnd
{
public:
    // The host is shown because later tests need painting and keyboard focus, and a child of a
    // hidden window gets neither a paint from UpdateWindow nor a useful focus.
    BOOL CreateHost()
    {
        return CreateEx(0, nullptr, "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 500, 400,
                        nullptr, nullptr);
    }

    // In order of arrival. An empty log after a control has acted shows that the control's own
    // handler kept the notification.
    std::vector<std::string> log;

protected:
    void OnListItemChanged(NMHDR*, LRESULT*) { log.push_back("parent itemchanged"); }
    void OnTreeSelChanged(NMHDR*, LRESULT*) { log.push_back("parent selchanged"); }
    void OnEditChange() { log.push_back("parent change"); }
    void OnButtonClicked() { log.push_back("parent clicked"); }

    DECLARE_MESSAGE_MAP()
};

// TVN_SELCHANGED exists as an A and a W code, and this map and the tree's own name the A form. A
// tree sending the wide code would match neither.
BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
ON_NOTIFY(LVN_ITEMCHANGED, kListId, OnListItemChanged)
ON_NOTIFY(TVN_SELCHANGEDA, kTreeId, OnTreeSelChanged)
ON_EN_CHANGE(kEditId, OnEditChange)
ON_BN_CLICKED(kButtonId, OnButtonClicked)
END_MESSAGE_MAP()

// Consumes its item-change notifications.
class CConsumingList : public CListCtrl
{
public:
    std::vector<std::string> log;

protected:
    void OnItemChanged(NMHDR* pNMHDR, LRESULT*)
    {
        // NMLISTVIEW begins with the NMHDR, so the header pointer is also the pointer to the whole
        // structure.
        const auto* pView = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
        log.push_back("list itemchanged " + std::to_string(pView->iItem));
    }

    DECLARE_MESSAGE_MAP()
};

// The plain reflect macro takes a void handler and counts the notification as handled, so the
// parent's ON_NOTIFY entry for the same control is not reached.
BEGIN_MESSAGE_MAP(CConsumingList, CListCtrl)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
END_MESSAGE_MAP()

// Handles its selection change and lets the parent see it as well.
class CSharingTree : public CTreeCtrl
{
public:
    std::vector<std::string> log;

protected:
    // With the _EX form of reflection the result decides: FALSE lets the notification go on to the
    // parent, TRUE would end it here.
    BOOL OnSelChanged(NMHDR*, LRESULT*)
    {
        log.push_back("tree selchanged");
        return FALSE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSharingTree, CTreeCtrl)
ON_NOTIFY_REFLECT_EX(TVN_SELCHANGEDA, OnSelChanged)
END_MESSAGE_MAP()

class CSharingEdit : public CEdit
{
public:
    int changes = 0;

protected:
    // FALSE passes the change on, so one edit raises this count and also adds a line to the host's
    // log.
    BOOL OnChange()
    {
        ++changes;
        return FALSE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSharingEdit, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

class CConsumingButton : public CButton
{
public:
    int clicks = 0;

protected:
    // Being void, this handler keeps the click from the parent, in contrast to the edit above.
    void OnClicked() { ++clicks; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CConsumingButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

// An owner-drawn list box that records what the parent reflected to it.
class COwnerDrawList : public CListBox
{
public:
    int measured = 0;
    std::vector<UINT> drawnItems;

    // A fixed-height list box asks for one height that holds for all its items, so the value set
    // here is what GetItemHeight later returns.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasure) override
    {
        ++measured;
        lpMeasure->itemHeight = 18;
    }
    // Nothing is painted; the item index is kept so that a test can tell which items were asked
    // for.
    void DrawItem(LPDRAWITEMSTRUCT lpDraw) override { drawnItems.push_back(lpDraw->itemID); }
};

// A list box that takes the keys it is told of: its parent reflects
// WM_VKEYTOITEM, and -2 tells the list box the key was handled.
class CKeyTakingList : public CListBox
{
public:
    // No virtual key has the code 0, so until a test sets this the list takes no key.
    UINT takenKey = 0;
    std::vector<UINT> keys;

protected:
    // The low word of wParam is the virtual key. Of the possible answers, -1 asks the list box for
    // its default action, and zero or more would name an item to act on instead.
    LRESULT OnVKeyToItem(WPARAM wParam, LPARAM)
    {
        keys.push_back(LOWORD(wParam));
        return LOWORD(wParam) == takenKey ? -2 : -1;
    }

    DECLARE_MESSAGE_MAP()
};

// The reflected message has its own number, WM_VKEYTOITEM moved up by WM_REFLECT_BASE, which keeps
// it apart from a WM_VKEYTOITEM that reaches this window as a parent.
BEGIN_MESSAGE_MAP(CKeyTakingList, CListBox)
ON_MESSAGE(WM_REFLECT_BASE + WM_VKEYTOITEM, OnVKeyToItem)
END_MESSAGE_MAP()

class ControlsTest : public ::testing::Test
{
protected:
    // The window classes must be registered before a control is created from them. The first flag
    // covers the list, tree, tab, spin, progress and tooltip controls, the second the IP address
    // control.
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
        ::InitCommonControlsEx(&init);
    }
    // A fatal failure here makes the test body be skipped, so no control is created on a missing
    // parent.
    void SetUp() override { ASSERT_TRUE(m_host.CreateHost()); }
    // The control objects are locals of the test body, so their lifetime has ended by now. Pumping
    // after the destroy keeps leftover messages from running in the next test.
    void TearDown() override
    {
        m_host.DestroyWindow();
        PumpUntilIdle();
    }

    static CRect Area() { return CRect(10, 10, 400, 300); }

    CHostWnd m_host;
};

TEST_F(ControlsTest, ListCtrlItemsRoundTripAndSelectionWalks)
{
    CConsumingList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, Area(), &m_host, kListId));
    // Reflection depends on this: the handle must lead back to the very object whose message map
    // is to be searched, not to a temporary wrapper.
    EXPECT_EQ(&list, CWnd::FromHandlePermanent(list.m_hWnd));
    EXPECT_EQ(0, list.InsertColumn(0, "Name", LVCFMT_LEFT, 120));
    EXPECT_EQ(1, list.InsertColumn(1, "Detail", LVCFMT_LEFT, 120));
    EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());

    const std::string longText(700, 'x');
    const char* names[] = {"alpha", "beta", "gamma", "delta"};
    for (int i = 0; i < 4; ++i) {
        // Inserting at the current count appends, so the returned index equals i. Only column 0
        // gets its text this way; column 1 is filled separately.
        ASSERT_EQ(i, list.InsertItem(i, names[i]));
        EXPECT_TRUE(list.SetItemData(i, 100 + i));
    }
    EXPECT_TRUE(list.SetItemText(2, 1, longText.c_str()));
    EXPECT_EQ(4, list.GetItemCount());
    EXPECT_STREQ("beta", list.GetItemText(1, 0));
    // Longer than the first buffer the wrapper tries.
    EXPECT_EQ(longText, std::string(list.GetItemText(2, 1)));
    // Only items 0 to 3 exist; an index past the end gives an empty text.
    EXPECT_STREQ("", list.GetItemText(9, 0));
    EXPECT_EQ(103u, list.GetItemData(3));

    // Two items can be selected together because the list was created without LVS_SINGLESEL.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> selected;
    // GetNextSelectedItem returns the item at pos and moves pos on, to null after the last one, so
    // the loop needs no step of its own. Here it yields 1, then 3.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ((std::vector<int>{1, 3}), selected);
    EXPECT_EQ(2u, list.GetSelectedCount());

    // The reflected handler consumed the notifications: the parent saw none.
    EXPECT_FALSE(list.log.empty());
    EXPECT_TRUE(m_host.log.empty());

    CRect rect;
    // Both calls use client coordinates of the list, so the centre of the rectangle can be passed
    // on without conversion.
    ASSERT_TRUE(list.GetItemRect(2, &rect, LVIR_LABEL));
    EXPECT_EQ(2, list.HitTest(rect.CenterPoint()));
    // The items behind a deleted one move up by one, which brings "beta" from index 1 to 0.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_STREQ("beta", list.GetItemText(0, 0));
}

TEST_F(ControlsTest, TreeCtrlWalksStateBitsAndSharedNotification)
{
    CSharingTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_EDITLABELS, Area(),
                            &m_host, kTreeId));
    HTREEITEM hRoot = tree.InsertItem("Show");
    HTREEITEM hFirst = tree.InsertItem("Task 1", hRoot);
    HTREEITEM hSecond = tree.InsertItem("Task 2", hRoot);
    tree.SetItemData(hSecond, 42);
    // Besides showing the children, this is needed for the GetItemRect call further down, which
    // fails for an item hidden under a collapsed parent.
    tree.Expand(hRoot, TVE_EXPAND);

    EXPECT_TRUE(hRoot == tree.GetRootItem());
    EXPECT_TRUE(hFirst == tree.GetChildItem(hRoot));
    EXPECT_TRUE(hSecond == tree.GetNextSiblingItem(hFirst));
    EXPECT_TRUE(hRoot == tree.GetParentItem(hSecond));
    EXPECT_TRUE(tree.ItemHasChildren(hRoot));
    EXPECT_FALSE(tree.ItemHasChildren(hFirst));
    EXPECT_STREQ("Task 2", tree.GetItemText(hSecond));
    EXPECT_EQ(42u, tree.GetItemData(hSecond));
    EXPECT_EQ(3u, tree.GetCount());

    // Selected bits are kept per item, apart from the caret.
    tree.SetItemState(hFirst, TVIS_SELECTED, TVIS_SELECTED);
    // Setting the bit does not move the caret, so no selection change is sent; the logs below
    // therefore hold just the entry from SelectItem.
    tree.SetItemState(hSecond, TVIS_SELECTED, TVIS_SELECTED);
    EXPECT_EQ(static_cast<UINT>(TVIS_SELECTED), tree.GetItemState(hFirst, TVIS_SELECTED));
    EXPECT_EQ(static_cast<UINT>(TVIS_SELECTED), tree.GetItemState(hSecond, TVIS_SELECTED));
    EXPECT_EQ(0u, tree.GetItemState(hRoot, TVIS_SELECTED));

    // The caret moves to "Task 2", and the one notification is logged twice: by the tree, whose
    // handler returns FALSE, and then by the host.
    tree.SelectItem(hSecond);
    EXPECT_TRUE(hSecond == tree.GetSelectedItem());
    EXPECT_EQ((std::vector<std::string>{"tree selchanged"}), tree.log);
    EXPECT_EQ((std::vector<std::string>{"parent selchanged"}), m_host.log);

    CRect rect;
    // TRUE asks for the rectangle of the text alone, so its centre lies on the label and the hit
    // flags include TVHT_ONITEM.
    ASSERT_TRUE(tree.GetItemRect(hFirst, &rect, TRUE));
    UINT flags = 0;
    EXPECT_TRUE(hFirst == tree.HitTest(rect.CenterPoint(), &flags));
    EXPECT_NE(0u, flags & TVHT_ONITEM);
    EXPECT_TRUE(tree.SetInsertMark(hFirst, TRUE));
    // A null item removes the mark again.
    tree.SetInsertMark(nullptr);

    // A tree opens a label for editing only while it has the focus, and only with the
    // TVS_EDITLABELS style given above.
    tree.SetFocus();
    CEdit* pEdit = tree.EditLabel(hFirst);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(pEdit->m_hWnd, tree.GetEditControl()->m_hWnd);
    // TRUE cancels the edit, so the label keeps its old text.
    tree.EndEditLabelNow(TRUE);
}

TEST_F(ControlsTest, ReflectedCommandsConsumeOrShare)
{
    CSharingEdit edit;
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 40), &m_host, kEditId));
    edit.SetWindowText("hello world");
    // Positions 6 to 11 cover "world". The replacement also has five letters, so the caret ends at
    // 6 + 5 = 11 with nothing selected.
    edit.SetSel(6, 11);
    edit.ReplaceSel("there");
    EXPECT_STREQ("hello there", TextOf(edit));
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(11, start);
    EXPECT_EQ(11, end);
    // One change comes from SetWindowText and one from ReplaceSel. The edit must stay single-line
    // for this: a multi-line one sends no EN_CHANGE when its text is set.
    EXPECT_EQ(2, edit.changes);
    EXPECT_EQ((std::vector<std::string>{"parent change", "parent change"}), m_host.log);

    // Drops the two edit entries, so that the empty log at the end speaks for the button alone.
    m_host.log.clear();
    CConsumingButton button;
    ASSERT_TRUE(button.Create("Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                              CRect(10, 50, 200, 80), &m_host, kButtonId));
    // The click is sent, not posted: the automatic check box has changed its state and notified
    // its parent when the call returns.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(1, button.clicks);
    EXPECT_EQ(BST_CHECKED, button.GetCheck());
    EXPECT_TRUE(m_host.log.empty());
}

TEST_F(ControlsTest, OwnerDrawnListBoxGetsMeasureAndDraw)
{
    COwnerDrawList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, Area(),
                            &m_host, kListBoxId));
    // The fixed height is asked for while the control is created: the object
    // is attached by then.
    EXPECT_GE(list.measured, 1);
    // The list is still empty, but with a fixed height index 0 stands for the whole list.
    EXPECT_EQ(18, list.GetItemHeight(0));
    list.AddString("one");
    list.AddString("two");
    // Adding the strings may already have caused drawing; from here on just the forced repaint
    // counts.
    list.drawnItems.clear();
    list.Invalidate();
    // Sends the paint message at once, so the result can be checked without pumping messages.
    list.UpdateWindow();
    // Looks for the second item's index and leaves open how often and in what order the items are
    // drawn.
    EXPECT_NE(list.drawnItems.end(), std::find(list.drawnItems.begin(), list.drawnItems.end(), 1u));
}

TEST_F(ControlsTest, ListBoxKeysAreReflectedAndTheAnswerReachesTheList)
{
    CKeyTakingList list;
    // LBS_WANTKEYBOARDINPUT makes the list box send WM_VKEYTOITEM to its parent on a key press;
    // without it the handler would not be asked.
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS | LBS_WANTKEYBOARDINPUT | LBS_NOTIFY,
                    Area(), &m_host, kListBoxId));
    for (const char* text : {"one", "two", "three"})
        list.AddString(text);
    list.SetCurSel(0);
    list.takenKey = VK_DOWN;
    // Down would move the selection from 0 to 1, but it equals takenKey, so the handler answers -2
    // and the selection stays.
    list.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(0, list.GetCurSel()) << "a handled key must not move the selection";
    // End is not the taken key: the handler answers -1 and the list box goes to the last of its
    // three items, index 2.
    list.SendMessage(WM_KEYDOWN, VK_END, 1);
    EXPECT_EQ(2, list.GetCurSel()) << "an unhandled key gets the list box's own handling";
    EXPECT_EQ((std::vector<UINT>{VK_DOWN, VK_END}), list.keys);
}

TEST_F(ControlsTest, ListAndComboTextsAreBoundedByIndex)
{
    CListBox list;
    // The controls stay hidden, as texts, item data and selection do not depend on being shown.
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, Area(), &m_host, kListBoxId));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(10, 10, 200, 200),
                             &m_host, 206));
    for (const char* text : {"first", "second"}) {
        list.AddString(text);
        combo.AddString(text);
    }
    list.SetItemData(1, 7);
    combo.SetItemData(1, 8);
    CString text;
    list.GetText(1, text);
    EXPECT_STREQ("second", text);
    combo.GetLBText(0, text);
    EXPECT_STREQ("first", text);
    // text still holds "first" here, so the empty result shows that a bad index clears the string
    // instead of leaving it as it was.
    list.GetText(5, text);
    EXPECT_STREQ("", text);
    combo.GetLBText(-1, text);
    EXPECT_STREQ("", text);
    EXPECT_EQ(7u, list.GetItemData(1));
    EXPECT_EQ(8u, combo.GetItemData(1));
    // A start of -1 makes the search begin at the first item.
    EXPECT_EQ(1, combo.FindStringExact(-1, "second"));
    EXPECT_EQ(1, combo.SetCurSel(1));
    EXPECT_EQ(1, combo.GetCurSel());
}

TEST_F(ControlsTest, CommonControlsKeepTheirValues)
{
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, Area(), &m_host, 210));
    EXPECT_EQ(0, tabs.InsertItem(0, "Command View"));
    EXPECT_EQ(1, tabs.InsertItem(1, "Timeline"));
    EXPECT_STREQ("Timeline", tabs.GetItemText(1));
    EXPECT_STREQ("", tabs.GetItemText(4));
    tabs.SetCurSel(1);
    EXPECT_EQ(1, tabs.GetCurSel());
    CRect display = Area();
    // FALSE turns the outer rectangle into the area left for a page, so its top moves down past
    // the row of tabs.
    tabs.AdjustRect(FALSE, &display);
    EXPECT_GT(display.top, Area().top);

    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 30, 40), &m_host, 211));
    // The 32-bit range keeps the sign of a negative lower bound.
    spin.SetRange32(-5, 500);
    spin.SetPos(321);
    EXPECT_EQ(321, spin.GetPos());
    int lower = 0;
    int upper = 0;
    spin.GetRange32(lower, upper);
    EXPECT_EQ(-5, lower);
    EXPECT_EQ(500, upper);

    CIPAddressCtrl address;
    ASSERT_TRUE(address.Create(WS_CHILD | WS_VISIBLE, CRect(10, 50, 200, 75), &m_host, 1070));
    address.SetAddress(127, 0, 0, 1);
    DWORD value = 0;
    // The result is the number of fields filled in. The first field goes into the highest byte:
    // 127 is 0x7F, which gives 0x7F000001.
    EXPECT_EQ(4, address.GetAddress(value));
    EXPECT_EQ(0x7F000001u, value);
    address.ClearAddress();
    EXPECT_TRUE(address.IsBlank());

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(10, 80, 200, 95), &m_host, 212));
    progress.SetRange32(0, 1000);
    progress.SetPos(250);
    EXPECT_EQ(250, progress.GetPos());
    // upper still holds 500 from the spin control, so 1000 can only come from this call.
    progress.GetRange(lower, upper);
    EXPECT_EQ(1000, upper);

    CScrollBar bar;
    ASSERT_TRUE(
        bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 100, 200, 115), &m_host, 213));
    bar.SetScrollRange(0, 50);
    bar.SetScrollPos(20);
    EXPECT_EQ(20, bar.GetScrollPos());

    CStatic label;
    ASSERT_TRUE(label.Create("IP:", WS_CHILD | WS_VISIBLE, CRect(10, 120, 60, 135), &m_host));
    EXPECT_STREQ("IP:", TextOf(label));

    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&m_host));
    EXPECT_TRUE(tips.AddTool(&label, "The server's address"));
    EXPECT_EQ(1, tips.GetToolCount());
    tips.DelTool(&label);
    EXPECT_EQ(0, tips.GetToolCount());
    // A tooltip is a popup window and not a child of the host; it is destroyed here while its
    // object still exists.
    tips.DestroyWindow();
}

TEST_F(ControlsTest, ControlViewsAreTheirControls)
{
    // Allocated with new and not deleted by the test, because the view frees itself when its
    // window goes.
    auto* pTreeView = new CTreeView;
    ASSERT_TRUE(pTreeView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, Area(), &m_host, 220));
    EXPECT_TRUE(pTreeView->IsKindOf(RUNTIME_CLASS(CTreeView)));
    char className[32] = {};
    ::GetClassNameA(pTreeView->m_hWnd, className, sizeof(className));
    // The view's own handle is the tree control; there is no separate control window inside the
    // view.
    EXPECT_STREQ("SysTreeView32", className);
    CTreeCtrl& tree = pTreeView->GetTreeCtrl();
    HTREEITEM hItem = tree.InsertItem("Task");
    EXPECT_STREQ("Task", tree.GetItemText(hItem));

    auto* pListView = new CListView;
    ASSERT_TRUE(pListView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | LVS_REPORT, Area(),
                                  &m_host, 221));
    CListCtrl& list = pListView->GetListCtrl();
    list.InsertColumn(0, "Command", LVCFMT_LEFT, 100);
    list.InsertItem(0, "SET");
    EXPECT_STREQ("SET", list.GetItemText(0, 0));
    // Views delete themselves with their windows.
    pTreeView->DestroyWindow();
    // Once both windows are destroyed, the view pointers and the references tree and list no
    // longer refer to live objects.
    pListView->DestroyWindow();
}

} // namespace
