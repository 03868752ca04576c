// The search over a show's cells without windows: a real document, and a
// host that records what the windows would show.
#include "editor/FindReplaceWalk.h"
#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class RecordingFindHost : public FindReplaceHost
{
public:
    explicit RecordingFindHost(CQuivaneDoc& document) : m_document(document) {}
    CQuivaneDoc* GetFindDocument() override
    {
        if (onShowAsked)
            onShowAsked();
        return &m_document;
    }
    int ShowFindMessage(const CString& text, UINT) override
    {
        messages.emplace_back(text.GetString());
        return IDOK;
    }
    void ShowFoundCell(CTask* task, int position) override
    {
        shown.push_back(std::string(task->Name) + ":" + std::to_string(position) + ":" +
                        std::to_string(task->SelectedColumn));
    }
    void ShowReplacedCells() override { ++replacedCalls; }

    std::vector<std::string> messages;
    std::vector<std::string> shown;
    int replacedCalls = 0;
    // Runs whenever the walk asks for the show, which it does at every step.
    std::function<void()> onShowAsked;

private:
    CQuivaneDoc& m_document;
};

class FindWalk : public ::testing::Test
{
protected:
    // A task after the last top-level one, holding "time|command" lines.
    CTask* AddTask(const char* name, const std::vector<std::string>& lines)
    {
        CTask* task = m_document.InsertTask(nullptr, m_document.GetLastTopLevelTask());
        task->Name = name;
        for (const std::string& line : lines) {
            CCommand* command = task->AppendCommand();
            const std::size_t bar = line.find('|');
            command->Time.SetText(CString(std::string_view(line).substr(0, bar)));
            command->Command.SetText(CString(std::string_view(line).substr(bar + 1)));
        }
        return task;
    }
    // Presses Find Next once and gives the cell it showed ("" for none).
    std::string FindNext(const char* text, BOOL down = TRUE, BOOL findOnly = TRUE)
    {
        FindRequest request;
        request.findText = text;
        request.down = down;
        request.findOnly = findOnly;
        const std::size_t before = m_host.shown.size();
        m_walk.FindNext(request);
        return m_host.shown.size() > before ? m_host.shown.back() : std::string();
    }
    std::string Text(CTask* task, int position)
    {
        CCommand* command = task->GetCommandAt(position);
        return std::string(command->Time.OriginalText) + "|" +
               std::string(command->Command.OriginalText);
    }

    CQuivaneDoc m_document;
    RecordingFindHost m_host{m_document};
    CFindReplaceWalk m_walk{m_host};
};

TEST_F(FindWalk, AllTasksWalkInTreeOrderSkipEmptyTasksAndWrap)
{
    CTask* a = AddTask("A", {"1|ON x", "2|OFF"});
    AddTask("B", {});
    AddTask("C", {"3|on y", "4|label On"});
    m_document.SetCurrentTask(0, a);
    m_walk.SetAllTasks(TRUE);

    EXPECT_EQ(FindNext("on"), "A:0:2");
    EXPECT_EQ(FindNext("on"), "C:0:2");
    EXPECT_EQ(FindNext("on"), "C:1:3"); // a label line's text is its label column
    EXPECT_TRUE(m_host.messages.empty());
    EXPECT_EQ(FindNext("on"), ""); // back at the start
    EXPECT_EQ(m_host.messages, std::vector<std::string>{kFindWrappedText});
    EXPECT_EQ(FindNext("on"), "A:0:2"); // and round again
    EXPECT_EQ(m_document.GetCurrentTask(0), a);

    // Upwards from the shown cell, wrapping to the last task.
    EXPECT_EQ(FindNext("on", FALSE), "A:0:2");
    EXPECT_EQ(FindNext("on", FALSE), "C:1:3");
    EXPECT_EQ(FindNext("on", FALSE), "C:0:2");
}

TEST_F(FindWalk, ThisTaskOnlyWrapsWithinTheTask)
{
    CTask* a = AddTask("A", {"1|ON x", "00:00:01:00|wait"});
    AddTask("B", {"on"});
    m_document.SetCurrentTask(0, a);
    a->SelectedRow = 1;
    a->SelectedColumn = 2;
    EXPECT_EQ(FindNext("on"), "A:0:2");
    EXPECT_EQ(FindNext("on"), "");
    EXPECT_EQ(FindNext("01"), "A:1:1"); // a new text starts afresh, time cells too
}

TEST_F(FindWalk, NothingToFindSaysSoAndChangesNothing)
{
    CTask* a = AddTask("A", {"1|ON x"});
    CTask* empty = AddTask("Empty", {});

    EXPECT_EQ(FindNext("on"), ""); // no task shown
    m_walk.SetAllTasks(TRUE);
    EXPECT_EQ(FindNext("on"), "A:0:2"); // all tasks start at the first one
    m_document.SetCurrentTask(0, a);
    EXPECT_EQ(FindNext("zzz"), "");
    m_walk.SetAllTasks(FALSE);
    m_document.SetCurrentTask(0, empty);
    EXPECT_EQ(FindNext("zzz"), "");
    EXPECT_EQ(m_host.messages,
              (std::vector<std::string>{std::string(kFindNotFoundText) + kFindNoTaskText,
                                        kFindNotFoundText, kFindNotFoundText}));
    EXPECT_EQ(Text(a, 0), "1|ON x");
}

TEST_F(FindWalk, LockedTasksAreSearchedAsTheirAccessAllows)
{
    struct Case
    {
        TaskAccess access;
        BOOL unlocked;
        BOOL findOnly;
        bool found;
    };
    const Case cases[] = {
        {TaskAccess::ReadOnly, FALSE, TRUE, true},   {TaskAccess::ReadOnly, FALSE, FALSE, false},
        {TaskAccess::ReadWrite, FALSE, TRUE, false}, {TaskAccess::ReadWrite, TRUE, FALSE, true},
        {TaskAccess::Any, FALSE, FALSE, true},
    };
    CTask* shown = AddTask("Shown", {"1|nothing"});
    CTask* locked = AddTask("Locked", {"1|secret"});
    m_walk.SetAllTasks(TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.access)) + " unlocked " +
                     std::to_string(c.unlocked) + " find only " + std::to_string(c.findOnly));
        locked->Access = c.access;
        locked->Unlocked = c.unlocked;
        m_document.SetCurrentTask(0, shown);
        m_walk.StartNewSearch();
        EXPECT_EQ(FindNext("secret", TRUE, c.findOnly), c.found ? "Locked:0:2" : "");
    }
}

// A match kept from an earlier press whose command or task was deleted since.
TEST_F(FindWalk, DeletedCellsBetweenPressesStartANewSearch)
{
    CTask* a = AddTask("A", {"1|cue", "2|cue", "3|cue"});
    CTask* b = AddTask("B", {"1|cue"});
    m_document.SetCurrentTask(0, a);
    m_walk.SetAllTasks(TRUE);
    EXPECT_EQ(FindNext("cue"), "A:0:2");
    EXPECT_EQ(FindNext("cue"), "A:1:2");
    ASSERT_TRUE(a->RemoveCommand(a->GetCommandAt(1)));
    a->SelectedRow = 1;
    EXPECT_EQ(FindNext("cue"), "A:1:2"); // afresh from the current cell
    EXPECT_EQ(FindNext("cue"), "B:0:2");
    ASSERT_TRUE(m_document.DeleteTaskSubtree(b));
    EXPECT_EQ(FindNext("cue"), "A:1:2");
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(FindWalk, ReplaceAllCountsTheMatchJustBeforeTheStart)
{
    CTask* a = AddTask("A", {"1|ON a", "2|on b", "3|On c", "4|off"});
    CTask* b = AddTask("B", {"1|on"});
    m_document.SetCurrentTask(0, a);
    a->SelectedRow = 1;
    FindRequest request;
    request.findText = "on";
    request.replaceText = "OFF";
    request.findOnly = FALSE;
    m_document.MarkModified(FALSE, FALSE);
    const std::uint64_t changesBefore = m_document.ShowChanges;
    EXPECT_EQ(m_walk.ReplaceAll(request), 3);
    EXPECT_EQ(m_host.messages, std::vector<std::string>{"Replaced 3 occurences."});
    EXPECT_EQ(Text(a, 0), "1|OFF a");
    EXPECT_EQ(Text(a, 1), "2|OFF b");
    EXPECT_EQ(Text(a, 2), "3|OFF c");
    EXPECT_EQ(Text(a, 3), "4|off");
    EXPECT_EQ(Text(b, 0), "1|on");
    // The windows follow once, at the end: the last match, one redraw.
    EXPECT_EQ(m_host.shown, std::vector<std::string>{"A:0:2"});
    EXPECT_EQ(m_host.replacedCalls, 1);
    EXPECT_EQ(m_document.ShowChanges - changesBefore, 1u) << "the show is marked once";
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_EQ(m_document.GetCurrentTask(0), a);

    // The search state stays sound: Replace goes on from the start cell.
    request.findText = "OFF";
    request.replaceText = "dim";
    request.matchCase = TRUE;
    m_walk.Replace(request);
    EXPECT_EQ(Text(a, 0), "1|dim a");
    EXPECT_EQ(m_host.shown.back(), "A:1:2");
}

// A Replace All that an exception ends after its first replacement leaves
// the show as every edit does: modified, its compiled copy gone and its change
// counted, so that closing it asks and neither a build that ends meanwhile nor
// a synchronize takes the image compiled before the replacements.
TEST_F(FindWalk, ReplaceAllEndedByAnExceptionLeavesTheShowMarkedChanged)
{
    CTask* a = AddTask("A", {"1|ON a", "2|on b", "3|on c"});
    m_document.SetCurrentTask(0, a);
    const BYTE compiled[] = {1, 2, 3};
    m_document.SetCompiledCopy(compiled, sizeof compiled);
    m_document.MarkModified(FALSE, FALSE);
    const std::uint64_t changesBefore = m_document.ShowChanges;
    // The step after the first replacement fails to get the show.
    m_host.onShowAsked = [&] {
        if (Text(a, 0) != "1|ON a")
            throw std::runtime_error("the show is gone");
    };
    FindRequest request;
    request.findText = "on";
    request.replaceText = "OFF";
    request.findOnly = FALSE;
    EXPECT_THROW(m_walk.ReplaceAll(request), std::runtime_error);

    EXPECT_EQ(Text(a, 0), "1|OFF a");
    EXPECT_EQ(Text(a, 1), "2|on b");
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_EQ(m_document.CompiledLength, 0u);
    EXPECT_GT(m_document.ShowChanges, changesBefore);
}

TEST_F(FindWalk, IdenticalTextsAreRefusedOnceWhileCaseChangesProceed)
{
    CTask* a = AddTask("A", {"1|go", "2|go", "3|go"});
    m_document.SetCurrentTask(0, a);
    FindRequest request;
    request.findText = "go";
    request.replaceText = "go";
    request.findOnly = FALSE;
    EXPECT_EQ(m_walk.ReplaceAll(request), 0);
    m_walk.Replace(request);
    EXPECT_EQ(m_host.messages, (std::vector<std::string>{kFindSameTextsText, kFindSameTextsText}));
    EXPECT_EQ(Text(a, 0), "1|go");

    request.replaceText = "GO";
    m_host.messages.clear();
    EXPECT_EQ(m_walk.ReplaceAll(request), 3);
    EXPECT_EQ(Text(a, 2), "3|GO");
}

TEST_F(FindWalk, ReplaceChangesTheMatchAndMovesOn)
{
    CTask* a = AddTask("A", {"1|dim 5", "2|wait", "3|dim 7"});
    m_document.SetCurrentTask(0, a);
    FindRequest request;
    request.findText = "DIM";
    request.replaceText = "fade";
    request.findOnly = FALSE;
    m_walk.Replace(request); // finds and replaces the first, selects the next
    EXPECT_EQ(Text(a, 0), "1|fade 5");
    EXPECT_EQ(a->SelectedRow, 2);
    m_walk.Replace(request);
    EXPECT_EQ(Text(a, 2), "3|fade 7");
    EXPECT_TRUE(m_host.messages.empty());
    m_walk.Replace(request); // nothing left: the search came back to its start
    EXPECT_EQ(m_host.messages, std::vector<std::string>{kFindWrappedText});
}

// A start on a label line's command column, and a replace that turns the
// label line into a plain one, must still bring the walk back to its start.
TEST_F(FindWalk, LabelColumnsNeverLoseTheStart)
{
    CTask* a = AddTask("A", {"1|label loop", "2|goto loop"});
    m_document.SetCurrentTask(0, a);
    a->SelectedRow = 0;
    a->SelectedColumn = 2;
    EXPECT_EQ(FindNext("zzz"), "");
    EXPECT_EQ(m_host.messages, std::vector<std::string>{kFindNotFoundText});

    a->SelectedColumn = 3;
    FindRequest request;
    request.findText = "label";
    request.replaceText = "xlabel";
    request.findOnly = FALSE;
    EXPECT_EQ(m_walk.ReplaceAll(request), 1);
    EXPECT_EQ(Text(a, 0), "1|xlabel loop");
}

} // namespace
