// Dragging tasks with the mouse: where a drop lands, what Shift and Ctrl at
// the release change, and the places that refuse a drop and leave the saved
// show byte for byte as it was.
#include "document/Digest.h"
#include "editor/TaskClipboard.h"
#include "tests/editor/protection/MessageBoxAnswer.h"
#include "tests/editor/tasktree/TaskTreeTestSupport.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <fstream>
#include <functional>
#include <string_view>

namespace {

std::string DescribeSavedShow(const std::string& bytes)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "tasktree-drag-readback.qvs";
    {
        std::ofstream file(path, std::ios::binary);
        file << bytes;
    }
    CQuivaneDoc copy;
    EXPECT_TRUE(copy.ReadSourceXml(path.c_str()));
    ::DeleteFileA(path.c_str());
    return DescribeShow(copy);
}

class TaskTreeDragTest : public TaskTreeTest
{
protected:
    void SetUp() override
    {
        TaskTreeTest::SetUp();
        // A (with child A1), B, C.
        CTask* a = AddTask(Show(), nullptr, nullptr, "A", {{"00:00:00:01", "PLAY 1"}});
        AddTask(Show(), a, nullptr, "A1");
        a->Expanded = TRUE;
        CTask* b = AddTask(Show(), nullptr, a, "B");
        AddTask(Show(), nullptr, b, "C");
        Rebuild();
    }
};

struct DropCase
{
    const char* name;
    unsigned modifiers;
    const char* expected;
};

class TaskTreeDropTest : public TaskTreeDragTest, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(TaskTreeDropTest, DropOnBLandsWhereTheKeysSay)
{
    const DropCase& drop = GetParam();
    Click("A");
    Drag("A", LabelCentre("B"), drop.modifiers);
    EXPECT_EQ(DescribeSavedShow(SavedShow()), drop.expected);
    EXPECT_FALSE(Tree().IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TaskTreeDropTest,
    ::testing::Values(
        DropCase{"after", kNoKeys, "B [0 ]\nA [0 ] {00:00:00:01|PLAY 1}\n  A1 [0 ]\nC [0 ]\n"},
        DropCase{"lastChild", kShift,
                 "B [0 ]\n  A [0 ] {00:00:00:01|PLAY 1}\n    A1 [0 ]\nC [0 ]\n"},
        DropCase{"copy", kControl,
                 "A [0 ] {00:00:00:01|PLAY 1}\n  A1 [0 ]\nB [0 ]\nA [0 ] {00:00:00:01|PLAY 1}\n"
                 "  A1 [0 ]\nC [0 ]\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTreeDragTest, DropsThatAreRefusedLeaveTheSavedShowIdentical)
{
    const std::string before = SavedShow();
    struct Refused
    {
        const char* name;
        std::function<CPoint()> where;
    };
    const Refused cases[] = {
        {"back on itself", [&] { return LabelCentre("A"); }},
        {"into its subtree", [&] { return LabelCentre("A1"); }},
        {"on the add item", [&] { return LabelCentre(kAddTaskItemText); }},
        {"below every item", [&] { return BelowLabel(kAddTaskItemText); }},
        {"outside the tree",
         [&] {
             CRect client;
             Tree().GetClientRect(&client);
             return CPoint(client.right + 60, client.top + 20);
         }},
    };
    for (const Refused& refused : cases) {
        // Through A1 (refused) to the place, so that every drag really starts.
        DragAlong("A", {LabelCentre("A1"), refused.where()});
        EXPECT_EQ(SavedShow(), before) << refused.name;
        EXPECT_FALSE(Tree().IsDragging()) << refused.name;
    }
}

TEST_F(TaskTreeDragTest, PassingOverARefusedPlaceForgetsTheEarlierTarget)
{
    const std::string before = SavedShow();
    Click("A");
    // Over B (a drop there would move), then released inside A's subtree.
    DragAlong("A", {LabelCentre("B"), LabelCentre("A1")});
    EXPECT_EQ(SavedShow(), before);
}

// The drop lands where the button goes up, not where the last move was: on a
// loaded machine the tree can take the release before the move that brought
// the pointer there. A real drag from A over B, then a release over C that no
// move announced.
TEST_F(TaskTreeDragTest, TheDropLandsWhereTheButtonGoesUpNotAtTheLastMove)
{
    Click("A");
    const auto onScreen = [this](CPoint client) {
        Tree().ClientToScreen(&client);
        return client;
    };
    const CPoint from = onScreen(LabelCentre("A"));
    const CPoint over = onScreen(LabelCentre("B"));
    quivane::test::SendMouseAt(from, 0);
    quivane::test::SendMouseAt(from, MOUSEEVENTF_LEFTDOWN);
    quivane::test::SendMouseAt(CPoint(from.x, (from.y + over.y) / 2), 0);
    quivane::test::SendMouseAt(over, 0);
    ASSERT_TRUE(PumpUntil([this] { return Tree().IsDragging(); })) << "the drag never started";
    quivane::test::PumpUntilQuiet();

    const CPoint release = LabelCentre("C");
    Tree().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    quivane::test::SendMouseAt(onScreen(release), MOUSEEVENTF_LEFTUP);
    quivane::test::PumpUntilQuiet();
    EXPECT_EQ(DescribeSavedShow(SavedShow()),
              "B [0 ]\nC [0 ]\nA [0 ] {00:00:00:01|PLAY 1}\n  A1 [0 ]\n");
    EXPECT_FALSE(Tree().IsDragging());
}

TEST_F(TaskTreeDragTest, LockedTaskRefusesTheMoveWithTheProtectionMessage)
{
    CTask* a = Show().GetFirstTask();
    a->Access = TaskAccess::ReadOnly;
    a->PassphraseDigest = CDigest::OfPassphrase("secret");
    Rebuild();
    const std::string before = SavedShow();
    CMessageBoxAnswer answer({kTaskProtectedCaption, kTasksProtectedCaption});
    Click("A");
    Drag("A", LabelCentre("C"));
    ASSERT_TRUE(PumpUntil([&] { return !answer.Take().empty(); }));
    EXPECT_EQ(SavedShow(), before);

    // A copy leaves the locked original in place and is allowed.
    Click("A");
    Drag("A", LabelCentre("C"), kControl);
    EXPECT_EQ(Show().FindTaskIndex("A"), 0);
    EXPECT_NE(SavedShow(), before);
}

// A second view of the show that fails, once, when told that the tasks
// changed, as a view whose rebuild runs out of memory does.
class FailingShowView : public CView
{
public:
    explicit FailingShowView(CDocument& document) { document.AddView(this); }
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override
    {
        if (hint != kHintSelection || m_bFailed)
            return;
        m_bFailed = true;
        AfxThrowMemoryException();
    }
    bool m_bFailed = false;
};

// A change of the tasks that a failing view interrupts: a drag (onto dropOn,
// with the keys held at the release) or a key pressed on the clicked task.
struct FailedChange
{
    const char* name;
    const char* clicked;
    const char* dropOn;
    UINT key;
    unsigned modifiers;
    const char* expectedShow;
    const char* expectedHeader;
    const char* onClipboard;
    friend void PrintTo(const FailedChange& change, std::ostream* out) { *out << change.name; }
};

class TaskTreeFailedChangeTest : public TaskTreeDragTest,
                                 public ::testing::WithParamInterface<FailedChange>
{
};

// The change is whole in the show when the view fails, the show is marked
// changed, the failure is reported and the tree goes on following the user:
// it shows the show, with the commands of its selection, and takes clicks.
TEST_P(TaskTreeFailedChangeTest, AViewFailingToShowTheChangeLosesNoTask)
{
    const FailedChange& change = GetParam();
    Click(change.clicked);
    Show().MarkModified(FALSE, FALSE);
    const std::uint64_t changesBefore = Show().ShowChanges;
    FailingShowView failing(Show());
    CMessageBoxAnswer confirm({kDeleteConfirmCaption});
    if (change.dropOn != nullptr)
        Drag(change.clicked, LabelCentre(change.dropOn), change.modifiers);
    else
        PressKey(change.key, change.modifiers);
    ASSERT_TRUE(PumpUntil([&] { return failing.m_bFailed; })) << "the view never failed";

    EXPECT_EQ(static_cast<CRecordingApp*>(AfxGetApp())->TakeMessages().size(), 1u);
    EXPECT_EQ(DescribeShow(Show()), change.expectedShow);
    EXPECT_TRUE(Show().IsModified());
    EXPECT_GT(Show().ShowChanges, changesBefore);
    if (change.onClipboard != nullptr) {
        EXPECT_NE(quivane::test::ClipboardBytes(kTaskClipboardFormatName)
                      .find(std::string("<Task Name=\"") + change.onClipboard + "\""),
                  std::string::npos);
    }
    EXPECT_EQ(m_pFrame->m_header, change.expectedHeader);
    EXPECT_FALSE(Tree().IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    Click("C");
    ASSERT_NE(Show().GetCurrentTask(0), nullptr);
    EXPECT_EQ(Show().GetCurrentTask(0)->Name.Str(), "C");
    EXPECT_TRUE(std::string_view(m_pFrame->m_header).ends_with(" [C]")) << m_pFrame->m_header;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TaskTreeFailedChangeTest,
    ::testing::Values(FailedChange{"dragAfter", "A", "B", 0, kNoKeys,
                                   "B [0 ]\nA [0 ] {00:00:00:01|PLAY 1}\n  A1 [0 ]\nC [0 ]\n",
                                   "Commands for task:2 [A]", "A"},
                      FailedChange{"dragAsLastChild", "A", "B", 0, kShift,
                                   "B [0 ]\n  A [0 ] {00:00:00:01|PLAY 1}\n    A1 [0 ]\nC [0 ]\n",
                                   "Commands for task:2 [A]", "A"},
                      FailedChange{"indent", "B", nullptr, VK_TAB, kControl,
                                   "A [0 ] {00:00:00:01|PLAY 1}\n  A1 [0 ]\n  B [0 ]\nC [0 ]\n",
                                   "Commands for task:3 [B]", "B"},
                      FailedChange{"unindent", "A1", nullptr, VK_TAB, kControl | kShift,
                                   "A [0 ] {00:00:00:01|PLAY 1}\nA1 [0 ]\nB [0 ]\nC [0 ]\n",
                                   "Commands for task:2 [A1]", "A1"},
                      FailedChange{"cut", "B", nullptr, 'X', kControl,
                                   "A [0 ] {00:00:00:01|PLAY 1}\n  A1 [0 ]\nC [0 ]\n",
                                   "Commands for task:1 [A]", "B"},
                      FailedChange{"delete", "B", nullptr, VK_DELETE, kNoKeys,
                                   "A [0 ] {00:00:00:01|PLAY 1}\n  A1 [0 ]\nC [0 ]\n",
                                   "Commands for task:2 [A1]", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
