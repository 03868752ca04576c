// The task tree as the user works it: adding and naming tasks, the selection
// and the commands header, copy and paste, indenting, protection, starting
// tasks without a connection and the running marker.
#include "document/Command.h"
#include "document/Digest.h"
#include "editor/TaskClipboard.h"
#include "editor/res/Resource.h"
#include "tests/editor/dialogs/ModalScript.h"
#include "tests/editor/protection/MessageBoxAnswer.h"
#include "tests/editor/tasktree/TaskTreeTestSupport.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <cstring>
#include <fstream>

namespace {

using Labels = std::vector<std::string>;

// The tree's items in pre-order with their depth below the root.
std::string DescribeTree(const CLeftView& tree)
{
    std::string text;
    const CTreeCtrl& control = tree.GetTreeCtrl();
    for (HTREEITEM item = control.GetRootItem(); item != nullptr;
         item = tree.GetNextPreOrderItem(item)) {
        for (HTREEITEM up = control.GetParentItem(item); up != nullptr;
             up = control.GetParentItem(up))
            text += "  ";
        text += control.GetItemText(item).Str() + "\n";
    }
    return text;
}

// The show the saved file holds, read back into a document of its own.
std::string DescribeSavedShow(const std::string& bytes)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "tasktree-readback.qvs";
    {
        std::ofstream file(path, std::ios::binary);
        file << bytes;
    }
    CQuivaneDoc copy;
    EXPECT_TRUE(copy.ReadSourceXml(path.c_str()));
    ::DeleteFileA(path.c_str());
    return DescribeShow(copy);
}

bool EditOpen(CLeftView& tree)
{
    return tree.GetTreeCtrl().GetEditControl() != nullptr;
}

class TaskTreeViewTest : public TaskTreeTest
{
};

TEST_F(TaskTreeViewTest, EmptyShowAddsTasksThroughTheAddItem)
{
    EXPECT_EQ(DescribeTree(Tree()), "Administrator\n  Click to add a task\n");

    // Escape on the add item's label gives its text back and adds nothing.
    Click(kAddTaskItemText);
    ASSERT_TRUE(PumpUntil([&] { return EditOpen(Tree()); }));
    EXPECT_EQ(Tree().GetTreeCtrl().GetItemText(Tree().GetTreeCtrl().GetSelectedItem()), "");
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !EditOpen(Tree()); }));
    EXPECT_EQ(DescribeTree(Tree()), "Administrator\n  Click to add a task\n");
    EXPECT_EQ(Show().GetFirstTask(), nullptr);

    Click(kAddTaskItemText);
    ASSERT_TRUE(PumpUntil([&] { return EditOpen(Tree()); }));
    TypeText("alpha");
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !EditOpen(Tree()); }));
    EXPECT_EQ(DescribeTree(Tree()), "Administrator\n  alpha\n  Click to add a task\n");
    EXPECT_EQ(DescribeShow(Show()), "alpha [0 ]\n");
    EXPECT_TRUE(Show().IsModified());
    EXPECT_EQ(m_pFrame->m_header, "Commands for task:1 [alpha]");

    // Ins on the first task puts a task with one empty command before it; the
    // blank command stays blank through a save and a reopen.
    Click("alpha");
    PressKey(VK_INSERT);
    ASSERT_TRUE(PumpUntil([&] { return EditOpen(Tree()); }));
    TypeText("beta");
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !EditOpen(Tree()); }));
    EXPECT_EQ(DescribeSavedShow(SavedShow()), "beta [0 ] {00:00:00:01|}\nalpha [0 ]\n");
}

TEST_F(TaskTreeViewTest, RenameCommitsWithEnterAndCancelsWithEscape)
{
    Add(nullptr, nullptr, "A");
    Click("A");
    PressKey(VK_SPACE);
    ASSERT_TRUE(PumpUntil([&] { return EditOpen(Tree()); }));
    TypeText("x");
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !EditOpen(Tree()); }));
    EXPECT_EQ(Show().GetFirstTask()->Name, "A");

    PressKey(VK_SPACE);
    ASSERT_TRUE(PumpUntil([&] { return EditOpen(Tree()); }));
    ::SetWindowTextA(Tree().GetTreeCtrl().GetEditControl()->m_hWnd, "");
    TypeText("renamed");
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !EditOpen(Tree()); }));
    EXPECT_EQ(Show().GetFirstTask()->Name, "renamed");
    EXPECT_EQ(DescribeSavedShow(SavedShow()), "renamed [0 ]\n");
}

// A show file cannot store a name holding both quote characters, and the
// build takes no name longer than 255 bytes: such a rename is refused with a
// message that says why, once; the task keeps its name and the editor opens
// again with the typed name for correction. A name with one kind of quote,
// or of exactly 255 bytes, is taken as typed.
TEST_F(TaskTreeViewTest, RenameRefusesANameTheShowCannotUse)
{
    Add(nullptr, nullptr, "A");
    const std::string longest(255, 'n');
    const std::string tooLong(256, 'n');
    const struct
    {
        std::string Typed;
        const char* Refusal; // a part of the message; null when the name is taken
    } cases[] = {
        {"It's \"both\"", "not both"},  {"Say \"cue\"", nullptr}, {"It's 'one'", nullptr},
        {tooLong, "at most 255 bytes"}, {longest, nullptr},
    };
    for (const auto& c : cases) {
        const std::string before = Show().GetFirstTask()->Name.GetString();
        Click(before.c_str());
        PressKey(VK_SPACE);
        ASSERT_TRUE(PumpUntil([&] { return EditOpen(Tree()); })) << c.Typed;
        ::SetWindowTextA(Tree().GetTreeCtrl().GetEditControl()->m_hWnd, c.Typed.c_str());
        quivane::test::DialogAnswerer answerer(IDOK);
        PressKey(VK_RETURN);
        if (c.Refusal != nullptr) {
            ASSERT_TRUE(answerer.WaitSeen()) << c.Typed;
            EXPECT_NE(answerer.Text().find(c.Refusal), std::string::npos) << answerer.Text();
            ASSERT_TRUE(PumpUntil([&] {
                CEdit* edit = Tree().GetTreeCtrl().GetEditControl();
                CString text;
                if (edit != nullptr)
                    edit->GetWindowText(text);
                return edit != nullptr && text.GetString() == c.Typed;
            })) << "the editor does not open again with the typed name";
            answerer.Stop();
            PressKey(VK_ESCAPE);
        } else {
            answerer.Stop();
            EXPECT_FALSE(answerer.Seen()) << c.Typed;
        }
        ASSERT_TRUE(PumpUntil([&] { return !EditOpen(Tree()); })) << c.Typed;
        const std::string name = c.Refusal != nullptr ? before : c.Typed;
        EXPECT_EQ(Show().GetFirstTask()->Name.GetString(), name);
        EXPECT_EQ(DescribeTree(Tree()), "Administrator\n  " + name + "\n  Click to add a task\n");
    }
}

TEST_F(TaskTreeViewTest, SelectionGivesTheCommandsHeaderAndCurrentTask)
{
    CTask* a = Add(nullptr, nullptr, "A");
    CTask* b = Add(nullptr, a, "B");
    Add(b, nullptr, "B1");
    Click("B");
    EXPECT_EQ(m_pFrame->m_header, "Commands for task:2 [B]");
    EXPECT_EQ(Show().GetCurrentTask(0), b);
    EXPECT_EQ(Show().GetCurrentTask(1), nullptr);

    Click("A", kControl);
    EXPECT_EQ(SelectedLabels(), (Labels{"A", "B"}));
    EXPECT_EQ(m_pFrame->m_header, "Commands");
    EXPECT_EQ(Show().GetCurrentTask(0), nullptr);

    // Ctrl+A selects the top-level tasks only.
    Tree().GetTreeCtrl().Expand(ItemOf("B"), TVE_EXPAND);
    PressKey('A', kControl);
    EXPECT_EQ(SelectedLabels(), (Labels{"A", "B"}));

    // Another view's change of the current task selects its item.
    Show().SetCurrentTask(0, a);
    PumpUntilIdle();
    EXPECT_EQ(SelectedLabels(), (Labels{"A"}));
    EXPECT_EQ(m_pFrame->m_header, "Commands for task:1 [A]");
}

// Import files its tasks under the task the user last chose: pressed with a
// button, or reached with the keys. A keyboard user who moved from A to B
// imports under B, not under the A clicked before.
TEST_F(TaskTreeViewTest, TheTaskAnImportGoesUnderIsTheOneLastChosenByButtonOrKey)
{
    CTask* a = Add(nullptr, nullptr, "A");
    CTask* b = Add(nullptr, a, "B");
    Add(b, nullptr, "B1");
    Tree().GetTreeCtrl().Expand(ItemOf("B"), TVE_EXPAND);
    const struct Case
    {
        const char* name;
        std::vector<UINT> keys;
        const char* chosen; // null: the root, so the top level
    } cases[] = {
        {"Down", {VK_DOWN}, "B"},
        {"Down twice", {VK_DOWN, VK_DOWN}, "B1"},
        {"Down, then Up", {VK_DOWN, VK_UP}, "A"},
        {"Up to the root", {VK_UP}, nullptr},
        {"Home, then Down", {VK_HOME, VK_DOWN}, "A"},
        {"Home", {VK_HOME}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click("A");
        ASSERT_EQ(Tree().GetClickedTask(), a);
        for (UINT key : c.keys)
            PressKey(key);
        const CTask* chosen = Tree().GetClickedTask();
        EXPECT_STREQ(chosen != nullptr ? chosen->Name.GetString() : "(the top level)",
                     c.chosen != nullptr ? c.chosen : "(the top level)");
    }
}

TEST_F(TaskTreeViewTest, CopyPutsNamesAndTasksOnTheClipboardAndPasteDuplicates)
{
    CTask* a = Add(nullptr, nullptr, "A", {{"00:00:01:00", "PLAY 1"}});
    Add(nullptr, a, "B");
    Click("A");
    PressKey(VK_DOWN, kShift);
    ASSERT_EQ(SelectedLabels(), (Labels{"A", "B"}));
    PressKey('C', kControl);
    EXPECT_EQ(quivane::test::ClipboardText(), "A\r\nB\r\n");
    const std::string xml = quivane::test::ClipboardBytes(kTaskClipboardFormatName);
    EXPECT_NE(xml.find("<Task Name=\"A\" Access=\"Any\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Task Name=\"B\" Access=\"Any\""), std::string::npos) << xml;

    Click("B");
    PressKey('V', kControl);
    // "PasteTasks" 0 of a profile without it: before the selected task.
    EXPECT_EQ(DescribeSavedShow(SavedShow()),
              "A [0 ] {00:00:01:00|PLAY 1}\nA [0 ] {00:00:01:00|PLAY 1}\nB [0 ]\nB [0 ]\n");
    EXPECT_EQ(SelectedLabels(), (Labels{"B"}));
}

TEST_F(TaskTreeViewTest, CtrlTabIndentsAndCtrlShiftTabUnindents)
{
    CTask* a = Add(nullptr, nullptr, "A");
    Add(nullptr, a, "B");
    Click("B");
    PressKey(VK_TAB, kControl);
    EXPECT_EQ(DescribeSavedShow(SavedShow()), "A [0 ]\n  B [0 ]\n");
    EXPECT_EQ(DescribeTree(Tree()), "Administrator\n  A\n    B\n  Click to add a task\n");
    EXPECT_EQ(SelectedLabels(), (Labels{"B"}));

    PressKey(VK_TAB, kControl | kShift);
    EXPECT_EQ(DescribeSavedShow(SavedShow()), "A [0 ]\nB [0 ]\n");
}

TEST_F(TaskTreeViewTest, LockedTaskRefusesDeleteCutAndIndentUnchanged)
{
    CTask* a = Add(nullptr, nullptr, "A");
    CTask* locked = Add(nullptr, a, "Locked", {{"00:00:00:01", "PLAY 2"}});
    locked->Access = TaskAccess::ReadOnly;
    locked->PassphraseDigest = CDigest::OfPassphrase("secret");
    Click("Locked");
    const std::string before = SavedShow();

    struct Attempt
    {
        const char* name;
        UINT key;
        unsigned modifiers;
    };
    for (const Attempt& attempt :
         {Attempt{"delete", VK_DELETE, kNoKeys}, Attempt{"cut", 'X', kControl},
          Attempt{"indent", VK_TAB, kControl}}) {
        CMessageBoxAnswer answer({kDeleteConfirmCaption, kTaskProtectedCaption});
        PressKey(attempt.key, attempt.modifiers);
        ASSERT_TRUE(PumpUntil([&] {
            auto boxes = answer.Take();
            for (const auto& box : boxes) {
                if (box.Caption == kTaskProtectedCaption) {
                    EXPECT_EQ(box.Text, kTaskProtectedText) << attempt.name;
                    return true;
                }
            }
            return false;
        })) << attempt.name;
        EXPECT_EQ(SavedShow(), before) << attempt.name;
        EXPECT_EQ(DescribeTree(Tree()), "Administrator\n  A\n  Locked\n  Click to add a task\n")
            << attempt.name;
    }
}

TEST_F(TaskTreeViewTest, ProtectionSetsTheLevelAndPassphrase)
{
    CTask* task = Add(nullptr, nullptr, "A", {{"00:00:00:01", "PLAY 1"}});
    Click("A");
    CModalScript script("Change Task Protection", [](HWND dialog) {
        ::SendMessageA(::GetDlgItem(dialog, IDC_ACCESS_READ_WRITE), BM_CLICK, 0, 0);
        ::SetDlgItemTextA(dialog, IDC_NEW_PASSPHRASE, "pass");
        ::SetDlgItemTextA(dialog, IDC_REPEAT_PASSPHRASE, "pass");
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Tree().SendMessage(WM_COMMAND, ID_PROTECTION);
    EXPECT_TRUE(script.Acted());
    EXPECT_FALSE(script.Forced());
    EXPECT_EQ(task->Access, TaskAccess::ReadWrite);
    EXPECT_FALSE(task->Unlocked);
    EXPECT_TRUE(Show().CheckTaskPassphrase(task, "pass"));
    EXPECT_FALSE(Show().CheckTaskPassphrase(task, "wrong"));
    EXPECT_TRUE(Show().IsModified());
    // The protection is saved with the show.
    EXPECT_NE(DescribeSavedShow(SavedShow()).find("A [2 " + CDigest::OfPassphrase("pass").Str()),
              std::string::npos);
}

TEST_F(TaskTreeViewTest, StartWithoutConnectionLogsForEachSelectedTask)
{
    CTask* a = Add(nullptr, nullptr, "A");
    Add(nullptr, a, "B");
    Click("A");
    PressKey(VK_DOWN, kShift);
    PressKey(VK_F9);
    EXPECT_EQ(m_host.m_lines,
              (std::vector<std::string>{"Dyrnet - Cannot start task unless connected to an HVX.",
                                        "Dyrnet - Cannot start task unless connected to an HVX."}));
}

// The count of pixels of the colour in the rectangle of a picture of the view.
int CountPixels(CLeftView& tree, const CRect& area, COLORREF color)
{
    CRect client;
    tree.GetClientRect(&client);
    HDC screen = ::GetDC(tree.m_hWnd);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    tree.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += ::GetPixel(memory, x, y) == color ? 1 : 0;
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(tree.m_hWnd, screen);
    return count;
}

TEST_F(TaskTreeViewTest, SelectedRunningTaskShowsTheGreenMarkRightOfItsLabel)
{
    CTask* a = Add(nullptr, nullptr, "Running");
    Add(nullptr, a, "Other");
    Click("Running");
    CRect label;
    Tree().GetTreeCtrl().GetItemRect(ItemOf("Running"), &label, TRUE);
    const CRect right(label.right, label.top, label.right + label.Height(), label.bottom);
    EXPECT_EQ(CountPixels(Tree(), right, kRunningMarkColor), 0);

    // The server session marks the current task running and sends hint 8.
    a->Running = TRUE;
    Show().UpdateAllViews(nullptr, kHintTaskState);
    PumpUntilIdle();
    EXPECT_GT(CountPixels(Tree(), right, kRunningMarkColor), 4);

    // Not selected, it shows no mark.
    Click("Other");
    a->Running = TRUE;
    EXPECT_EQ(CountPixels(Tree(), right, kRunningMarkColor), 0);
}

} // namespace
