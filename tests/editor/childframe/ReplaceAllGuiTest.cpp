// Replace All through the real Replace dialog of a show's real child frame,
// against the same search replacing one match at a time in a copy of the
// show without windows: the same texts, aliases and selected cells, the show
// marked modified once, and the windows brought up to date once at the end
// rather than after every match.
#include "tests/editor/childframe/ChildFrameTestSupport.h"

#include "bench/build/ShowDocument.h"
#include "document/Command.h"
#include "document/Task.h"
#include "editor/FindReplaceWalk.h"

#include <string>
#include <vector>

namespace {

// A windowless view that counts the current-task changes the views are told of.
class CCurrentTaskSpyView : public CView
{
public:
    explicit CCurrentTaskSpyView(CDocument& document) { document.AddView(this); }
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override
    {
        if (lHint == kHintCurrentTask)
            ++m_nCurrentTaskUpdates;
    }
    int m_nCurrentTaskUpdates = 0;
};

// The reference show: the marks that dropped its compiled copy, counted,
// so that what the alias lines changed can be told from them.
class CMarkCountingDoc : public CQuivaneDoc
{
public:
    void MarkModified(BOOL modified, BOOL dropCompiledCopy) override
    {
        if (dropCompiledCopy)
            ++m_nChangeMarks;
        CQuivaneDoc::MarkModified(modified, dropCompiledCopy);
    }
    std::uint64_t m_nChangeMarks = 0;
};

// The host of the reference search: no windows, the messages kept.
class CQuietFindHost : public FindReplaceHost
{
public:
    explicit CQuietFindHost(CQuivaneDoc& document) : m_document(document) {}
    CQuivaneDoc* GetFindDocument() override { return &m_document; }
    int ShowFindMessage(const CString& text, UINT) override
    {
        m_strLastMessage += text;
        return IDOK;
    }
    void ShowFoundCell(CTask*, int) override {}
    void ShowReplacedCells() override {}
    CString m_strLastMessage;

private:
    CQuivaneDoc& m_document;
};

constexpr char kFindText[] = "door";
constexpr char kReplaceText[] = "Gate";
constexpr char kStartTask[] = "Main";
constexpr int kStartRow = 1;
// The controls of the system's replace dialog.
constexpr int kFindEdit = 0x0480;
constexpr int kReplaceEdit = 0x0481;
constexpr int kReplaceAllButton = 0x0401;

GeneratedCommand Line(const char* text)
{
    return {"00:00:01:00", text, FALSE};
}

// Matches in most tasks, several in one cell, in alias lines, in a label
// and in two locked tasks that Replace must leave alone.
std::vector<GeneratedTask> Tasks()
{
    return {
        {"Setup", 0, {Line("ALIAS Door1 diginput:1"), Line("ALIAS Lamp digoutput:2")}},
        {kStartTask,
         0,
         {Line("ON Door1"), Line("WAIT 5"), Line("OFF Door1 // door shut"), Line("label DoorLoop"),
          Line("IF Door1 > 5 GOTO DoorLoop")}},
        {"ReadOnly", 0, {Line("ON Door1")}},
        {"ReadWrite", 0, {Line("ON Door1")}},
        {"Side1", 0, {Line("OFF Door1")}},
        {"Side2", 0, {Line("WAIT 1"), Line("ON Door1")}},
        {"Side3", 0, {Line("ON Lamp")}},
        {"Side4", 0, {Line("ON Door1"), Line("OFF Door1")}},
    };
}

CTask* TaskNamed(CQuivaneDoc& show, const char* name)
{
    for (CTask* task = show.GetFirstTask(); task != nullptr; task = show.GetNextTask(task))
        if (task->Name == name)
            return task;
    return nullptr;
}

void LoadShow(CQuivaneDoc& show)
{
    LoadGeneratedShow(show, Tasks());
    for (CTask* task = show.GetFirstTask(); task != nullptr; task = show.GetNextTask(task))
        for (int i = 0; i < task->GetCommandCount(); ++i)
            show.ChangeAliasLine(*task, "", task->GetCommandAt(i)->Command.OriginalText);
    TaskNamed(show, "ReadOnly")->Access = TaskAccess::ReadOnly;
    TaskNamed(show, "ReadWrite")->Access = TaskAccess::ReadWrite;
    CTask* start = TaskNamed(show, kStartTask);
    start->SelectedRow = kStartRow;
    start->SelectedColumn = kCommandColumn;
    show.SetCurrentTask(0, start);
}

// Every command's texts and every task's selected cell, in tree order, and
// what the aliases named in the lines stand for.
std::vector<std::string> State(CQuivaneDoc& show)
{
    std::vector<std::string> state;
    for (CTask* task = show.GetFirstTask(); task != nullptr; task = show.GetNextTask(task)) {
        state.push_back(std::string(task->Name) + " at " + std::to_string(task->SelectedRow) + ":" +
                        std::to_string(task->SelectedColumn));
        for (int i = 0; i < task->GetCommandCount(); ++i)
            state.push_back(std::string(task->GetCommandAt(i)->Time.OriginalText) + "|" +
                            std::string(task->GetCommandAt(i)->Command.OriginalText));
    }
    for (const char* alias : {"Door1", "Gate1", "Lamp"}) {
        CString root;
        state.push_back(std::string(alias) + "=" +
                        (show.LookupAlias(alias, root) ? std::string(root) : "none"));
    }
    state.push_back(std::string("current ") + show.GetCurrentTask(0)->Name.GetString());
    return state;
}

// The search replacing one match at a time, every match shown, as Replace
// All used to run: the reference for what Replace All must leave.
int ReplaceOneMatchAtATime(CFindReplaceWalk& walk, CQuivaneDoc& show)
{
    CTask* start = show.GetCurrentTask(0);
    walk.ClearWrapped();
    walk.StartNewSearch();
    int total = 0;
    while (walk.FindInTasks(kFindText, FALSE, FALSE, TRUE, FALSE) == kFindMatched)
        total += walk.ReplaceInCommands(kFindText, kReplaceText, FALSE, FALSE);
    show.SetCurrentTask(0, start);
    walk.StartNewSearch();
    return total;
}

} // namespace

TEST_F(ChildFrameTest, ReplaceAllLeavesWhatOneMatchAtATimeLeftAndShowsItOnce)
{
    struct Case
    {
        BOOL allTasks;
        const char* title;
    };
    const Case cases[] = {{TRUE, "Replace in all tasks..."}, {FALSE, "Replace in this task..."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CMarkCountingDoc reference;
        reference.m_bAutoDelete = FALSE;
        LoadShow(reference);
        CQuietFindHost referenceHost(reference);
        CFindReplaceWalk referenceWalk(referenceHost);
        referenceWalk.SetAllTasks(c.allTasks);
        // Alias lines count as changes of their own, besides the mark of
        // every cell the reference replaced.
        const std::uint64_t referenceChangesBefore = reference.ShowChanges;
        const std::uint64_t referenceMarksBefore = reference.m_nChangeMarks;
        const int expectedCount = ReplaceOneMatchAtATime(referenceWalk, reference);
        const std::uint64_t referenceMarks = reference.m_nChangeMarks - referenceMarksBefore;
        const std::uint64_t aliasChanges =
            reference.ShowChanges - referenceChangesBefore - referenceMarks;
        ASSERT_GT(referenceMarks, 0u);
        ASSERT_GT(expectedCount, 0);
        ASSERT_EQ(referenceHost.m_strLastMessage, "");

        CQuivaneDoc* pShow = OpenNewShow();
        CChildFrame* pFrame = FrameOf(pShow);
        ASSERT_NE(pFrame, nullptr);
        LoadShow(*pShow);
        pShow->UpdateAllViews(nullptr);
        const BYTE compiled[] = {1, 2, 3, 4};
        pShow->SetCompiledCopy(compiled, sizeof(compiled));
        pShow->MarkModified(FALSE, FALSE);
        PumpBriefly(50);
        CCommandPaneView* pCommands = pFrame->GetCommandView();
        ASSERT_NE(pCommands, nullptr);
        ClickAt(*pCommands, CPoint(200, 200));
        PumpBriefly(50);

        quivane::test::TapKey('R', c.allTasks ? std::initializer_list<WORD>{VK_CONTROL, VK_SHIFT}
                                              : std::initializer_list<WORD>{VK_CONTROL});
        HWND dialog = nullptr;
        ASSERT_TRUE(
            PumpUntil([&] { return (dialog = quivane::test::FindDialog(c.title)) != nullptr; }));
        ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == ::GetDlgItem(dialog, kFindEdit); }));
        quivane::test::TypeText(kFindText);
        quivane::test::TapKey(VK_TAB);
        ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == ::GetDlgItem(dialog, kReplaceEdit); }));
        quivane::test::TypeText(kReplaceText);
        PumpBriefly(50);
        // The click that gave the frame the keys may have moved the start cell.
        CTask* start = TaskNamed(*pShow, kStartTask);
        start->SelectedRow = kStartRow;
        start->SelectedColumn = kCommandColumn;
        pShow->SetCurrentTask(0, start);
        PumpBriefly(50);
        ASSERT_EQ(pShow->GetCurrentTask(0), start);

        CCurrentTaskSpyView updates(*pShow);
        const std::uint64_t changesBefore = pShow->ShowChanges;
        HWND button = ::GetDlgItem(dialog, kReplaceAllButton);
        RECT rect{};
        ::GetClientRect(button, &rect);
        quivane::test::DialogAnswerer answer(IDOK, "occurences");
        quivane::test::ClickAt(button, POINT{rect.right / 2, rect.bottom / 2});
        ASSERT_TRUE(answer.WaitSeen());
        EXPECT_EQ(answer.Text(), "Replaced " + std::to_string(expectedCount) + " occurences.");

        EXPECT_EQ(State(*pShow), State(reference));
        EXPECT_TRUE(pShow->IsModified());
        EXPECT_EQ(pShow->CompiledLength, 0u);
        EXPECT_EQ(pShow->ShowChanges - changesBefore, aliasChanges + 1)
            << "the show is marked modified once";
        // At most the last match's task and the start task again.
        EXPECT_LE(updates.m_nCurrentTaskUpdates, 2);
        EXPECT_TRUE(PumpUntil([&] { return pCommands->GetTask() == start; }));
        EXPECT_EQ(pCommands->GetListBox().GetCount(), start->GetCommandCount() + 1);

        // Find Next goes on from the start cell as it does after the
        // replacements made one at a time: twice, the first finds the start.
        FindRequest next;
        next.findText = kReplaceText;
        next.findOnly = FALSE;
        referenceWalk.FindNext(next);
        referenceWalk.FindNext(next);
        ::SetDlgItemTextA(dialog, kFindEdit, kReplaceText);
        ::SetFocus(::GetDlgItem(dialog, kFindEdit));
        quivane::test::TapKey(VK_RETURN);
        quivane::test::PumpUntilQuiet();
        quivane::test::TapKey(VK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return State(*pShow) == State(reference); }))
            << ::testing::PrintToString(State(*pShow));
        EXPECT_EQ(referenceHost.m_strLastMessage, "");
        CloseShow(pShow);
    }
}
