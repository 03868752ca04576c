// A show's child frame as the editor makes it: through the document template,
// inside a real MDI frame, with its bars, panes and status panes, and the
// ways a user reaches them (menu commands, clicks on Output lines and tabs).
#include "tests/editor/childframe/ChildFrameTestSupport.h"

#include "bench/build/ShowDocument.h"
#include "document/Command.h"
#include "document/Task.h"
#include "editor/AvailableCommandsView.h"
#include "editor/CommandCatalog.h"
#include "editor/RegistrySettings.h"
#include "editor/res/Resource.h"

#include <algorithm>
#include <string>
#include <vector>

// A windowless view on the show that records the updates the document sends
// its views: what the frame tells the command lists, whatever they make of it.
class CUpdateSpyView : public CView
{
public:
    // Registers the view in the document's view list, which is all UpdateAllViews needs to reach
    // it; no window is created. CView's destructor takes it off the list again, so an instance
    // must be destroyed while its show is still open. The tests keep it as a local for that
    // reason.
    explicit CUpdateSpyView(CDocument& document) { document.AddView(this); }
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override
    {
        // Stored before the filter below, so a hint of another kind, such as the page switch, can
        // be checked too.
        m_nLastHint = lHint;
        if (lHint != kHintGoToCell)
            return;
        ++m_nGoToUpdates;
        // A null or differently typed hint object makes the cast null, and the recorded text then
        // becomes empty instead of keeping the one from an earlier update.
        const auto* pText = dynamic_cast<const CGoToCellHint*>(pHint);
        m_strLastGoToText = pText != nullptr ? pText->Text : CString();
    }

    CString m_strLastGoToText;
    int m_nGoToUpdates = 0;
    // Starts at -1 so that "no update yet" differs from a plain UpdateAllViews(nullptr), which
    // sends hint 0.
    LPARAM m_nLastHint = -1;
};

namespace {

std::vector<std::string> TabTitles(COX3DTabViewContainer& tabs)
{
    std::vector<std::string> titles;
    for (int i = 0; i < tabs.GetPageCount(); ++i) {
        // Zeroed for each tab, so a failed GetItem yields an empty title and not the previous
        // tab's. The 64 bytes include the terminating null, so a title can be at most 63
        // characters long here.
        char text[64] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        tabs.GetItem(i, &item);
        titles.emplace_back(text);
    }
    return titles;
}

// A docked bar is a child of one of the frame's dock bars, and that parent's control ID tells the
// side: AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM and so on.
UINT DockBarOf(CControlBar& bar)
{
    return static_cast<UINT>(::GetDlgCtrlID(::GetParent(bar.GetSafeHwnd())));
}

// The rectangle is in screen coordinates, so those of windows with different parents can be
// compared directly.
CRect WindowRectOf(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

// "#32768" is the window class Windows uses for popup menus. The visibility test keeps a menu
// window that exists but is hidden from counting as shown.
bool PopupMenuShown()
{
    HWND hMenu = ::FindWindowA("#32768", nullptr);
    return hMenu != nullptr && ::IsWindowVisible(hMenu);
}

// Fixes the time and the flag, so a test's show differs from another's just in the command text.
GeneratedCommand Line(const char* text)
{
    return {"00:00:00:01", text, FALSE};
}

} // namespace

TEST_F(ChildFrameTest, NewShowShowsItsPagesStatusPanesAndBars)
{
    CQuivaneDoc* pShow = OpenNewShow();
    CChildFrame* pFrame = FrameOf(pShow);
    ASSERT_NE(pFrame, nullptr);

    EXPECT_EQ(TabTitles(pFrame->m_wndTabContainer),
              (std::vector<std::string>{"Command View", "Timeline View"}));
    EXPECT_EQ(pFrame->m_wndTabContainer.GetActivePage(), 0);
    // Polled while messages are pumped, because the texts need not be there as soon as the show is
    // open. On failure the first pane's text is printed.
    EXPECT_TRUE(PumpUntil([&] {
        return pFrame->m_wndStatusBar.GetPaneText(0) == CString(kDisconnectedText) &&
               pFrame->m_wndStatusBar.GetPaneText(1) == CString("127.0.0.1:5501");
    })) << pFrame->m_wndStatusBar.GetPaneText(0).GetString();
    UINT nID = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
    // The first pane has a fixed width; the second carries SBPS_STRETCH and takes up what is left
    // of the bar.
    pFrame->m_wndStatusBar.GetPaneInfo(0, nID, nStyle, cxWidth);
    EXPECT_EQ(cxWidth, kStatusPaneWidth);
    EXPECT_EQ(nStyle & SBPS_STRETCH, 0u);
    pFrame->m_wndStatusBar.GetPaneInfo(1, nID, nStyle, cxWidth);
    EXPECT_NE(nStyle & SBPS_STRETCH, 0u);

    // The task tree fills its pane: the Available Commands view below it never shows.
    EXPECT_NE(dynamic_cast<CTaskPaneView*>(pFrame->GetActiveView()), nullptr);
    EXPECT_EQ(pFrame->m_wndTaskSplitter.GetRowCount(), 1);
    // The hidden view is still a child window of the splitter although it occupies no row, so it
    // has to be looked for among the children and not through GetPane.
    bool hiddenViewFound = false;
    for (CWnd* pChild = pFrame->m_wndTaskSplitter.GetWindow(GW_CHILD); pChild != nullptr;
         pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        // GetWindow may return a temporary CWnd whose dynamic type says nothing.
        // FromHandlePermanent gives the object MFC attached to the handle, or null, so the cast
        // sees the real view class.
        if (dynamic_cast<CAvailableCommandsView*>(CWnd::FromHandlePermanent(pChild->m_hWnd))) {
            hiddenViewFound = true;
            EXPECT_FALSE(pChild->IsWindowVisible());
        }
    }
    // Without this check the loop would pass even if the view had not been created at all.
    EXPECT_TRUE(hiddenViewFound);
    EXPECT_EQ(pFrame->m_wndTasksHeader.GetLabel(), CString(kTasksHeaderLabel));
    EXPECT_EQ(pFrame->m_wndCommandsHeader.GetLabel(), CString(kCommandsHeaderLabel));

    // Available Commands on the right; Log and Output share the bottom row, Log first.
    EXPECT_EQ(DockBarOf(pFrame->m_wndAvailableCommandsBar), AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(DockBarOf(pFrame->m_wndLogBar), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(DockBarOf(pFrame->m_wndOutputBar), AFX_IDW_DOCKBAR_BOTTOM);
    const CRect log = WindowRectOf(pFrame->m_wndLogBar);
    const CRect output = WindowRectOf(pFrame->m_wndOutputBar);
    // Equal tops mean both bars lie in the same dock row; the smaller left edge puts Log first.
    EXPECT_EQ(log.top, output.top);
    EXPECT_LT(log.left, output.left);
    EXPECT_TRUE(pFrame->m_wndAvailableCommandsBar.IsBarVisible());
}

TEST_F(ChildFrameTest, AvailableCommandsBarLeavesTheCommandListMostOfAWindowedFrame)
{
    CChildFrame* pFrame = FrameOf(OpenNewShow());
    ASSERT_NE(pFrame, nullptr);
    // A show opens maximized; its restore button gives the windowed frame.
    pFrame->MDIRestore();
    // The remaining steps measure the windowed size, so they must wait until the frame has really
    // left the maximized state.
    ASSERT_TRUE(PumpUntil([&] { return !pFrame->IsZoomed(); }));
    CRect client;
    pFrame->GetClientRect(&client);
    ASSERT_GT(client.Width(), 0);

    // The bar docks a third of the frame wide (its border aside), the
    // command list beside it keeps at least as much.
    constexpr int kBarBorderSlack = 8;
    // With a client width of 900 the third is 300: the bar may be up to 308 wide and the command
    // column must have at least 300.
    const int third = client.Width() / 3;
    int barWidth = 0;
    int commandsWidth = 0;
    // Both widths are captured by reference and read afresh on each try, so a failure message
    // shows the last values measured.
    EXPECT_TRUE(PumpUntil([&] {
        barWidth = WindowRectOf(pFrame->m_wndAvailableCommandsBar).Width();
        int cxMin = 0;
        pFrame->m_wndSplitter.GetColumnInfo(1, commandsWidth, cxMin);
        return barWidth > 0 && barWidth <= third + kBarBorderSlack && commandsWidth >= third;
    })) << "frame "
        << client.Width() << ", bar " << barWidth << ", commands " << commandsWidth;
    // The widths alone would not show an overlap, so this checks that the splitter ends where the
    // bar begins or before it.
    EXPECT_LE(WindowRectOf(pFrame->m_wndSplitter).right,
              WindowRectOf(pFrame->m_wndAvailableCommandsBar).left);
}

TEST_F(ChildFrameTest, AvailableCommandsListsTheNamedCommandsSortedInTallRows)
{
    CChildFrame* pFrame = FrameOf(OpenNewShow());
    ASSERT_NE(pFrame, nullptr);
    CListCtrl& list = pFrame->m_wndAvailableCommandsBar.m_List;

    std::vector<std::string> expected;
    // Catalog entries without a name are not offered in the list, so they are left out of the
    // expectation as well.
    for (const CommandCatalogEntry& entry : CommandCatalog())
        if (entry.name != nullptr)
            expected.emplace_back(entry.name);
    // The list must be ordered without regard to case, as lstrcmpi compares. The default string
    // comparison would put capital letters ahead of small ones.
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return ::lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    // The expectation comes from the same catalog as the list, so a command lost from the catalog
    // would go unnoticed by the comparison below. The fixed count catches that; change it when a
    // named command is added or removed.
    ASSERT_EQ(expected.size(), 52u);
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        names.emplace_back(list.GetItemText(row, 0).GetString());
        descriptions.emplace_back(list.GetItemText(row, 1).GetString());
    }
    EXPECT_EQ(names, expected);

    struct DescriptionCase
    {
        const char* name;
        const char* description;
    };
    const DescriptionCase cases[] = {
        {"NoteOn", ""},
        {"GetVarFromUser", ""},
        {"Reboot", "Reboot the HVX"},
        {"Shutdown", "Shutdown the HVX"},
        {"Wait", "Wait specified number of frames"},
    };
    for (const DescriptionCase& c : cases) {
        // The position in names is also the list row, so it picks the matching entry of
        // descriptions, which was filled in the same loop.
        const auto it = std::find(names.begin(), names.end(), c.name);
        ASSERT_NE(it, names.end()) << c.name;
        EXPECT_EQ(descriptions[static_cast<size_t>(it - names.begin())], c.description) << c.name;
    }
    // This description must not appear in any row, whichever command it might belong to.
    EXPECT_EQ(std::count(descriptions.begin(), descriptions.end(),
                         "Notify Halcyra Console of it's Triggers"),
              0);

    CRect row;
    ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_BOUNDS));
    EXPECT_EQ(row.Height(), kAvailableCommandRowHeight);
    EXPECT_EQ(list.GetStyle() & LVS_NOCOLUMNHEADER, static_cast<DWORD>(LVS_NOCOLUMNHEADER));
}

TEST_F(ChildFrameTest, RightClickOnAvailableCommandsShowsNoMenu)
{
    CChildFrame* pFrame = FrameOf(OpenNewShow());
    ASSERT_NE(pFrame, nullptr);
    CAvailableCommandsBar& bar = pFrame->m_wndAvailableCommandsBar;
    CRect row;
    ASSERT_TRUE(bar.m_List.GetItemRect(1, &row, LVIR_BOUNDS));

    ClickAt(bar.m_List, row.CenterPoint(), true);
    // The absence of a menu cannot be polled for, so the test gives one a fixed time to appear
    // before looking.
    PumpBriefly(400);
    EXPECT_FALSE(PopupMenuShown());
    // The bar's caption, above its client area.
    CRect client;
    bar.GetClientRect(&client);
    // The point is in client coordinates, so a y of -6 lies six pixels above the client area, on
    // the caption.
    ClickAt(bar, CPoint(client.CenterPoint().x, -6), true);
    PumpBriefly(400);
    EXPECT_FALSE(PopupMenuShown());
}

TEST_F(ChildFrameTest, BarTogglesHideTheBarClearItsCheckAndMarkTheShowModified)
{
    CQuivaneDoc* pShow = OpenNewShow();
    CChildFrame* pFrame = FrameOf(pShow);
    ASSERT_NE(pFrame, nullptr);
    struct ToggleCase
    {
        UINT nID;
        COXSizeControlBar& bar;
    };
    const ToggleCase cases[] = {
        {ID_VIEW_OUTPUT, pFrame->m_wndOutputBar},
        {ID_VIEW_LOG, pFrame->m_wndLogBar},
        {ID_VIEW_AVAILABLE_COMMANDS, pFrame->m_wndAvailableCommandsBar},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.nID);
        // The previous bar's toggles left the show modified. Clearing the flag in each round
        // proves that this bar's toggle sets it and enables Save again.
        pShow->MarkModified(FALSE, FALSE);
        ASSERT_FALSE(m_pMainFrame->m_bSaveEnabled);
        ASSERT_TRUE(c.bar.IsBarVisible());
        EXPECT_EQ(QueryCommand(*pFrame, c.nID).m_nCheck, 1);

        // As the menu sends it: to the main frame, which hands it to the active show.
        m_pMainFrame->PostMessage(WM_COMMAND, c.nID);
        EXPECT_TRUE(PumpUntil([&] { return !c.bar.IsBarVisible(); }));
        EXPECT_EQ(QueryCommand(*pFrame, c.nID).m_nCheck, 0);
        EXPECT_TRUE(pFrame->GetModified());
        EXPECT_TRUE(m_pMainFrame->m_bSaveEnabled);

        // The second toggle brings the bar and its check mark back, which also restores the layout
        // for the next case.
        m_pMainFrame->PostMessage(WM_COMMAND, c.nID);
        EXPECT_TRUE(PumpUntil([&] { return c.bar.IsBarVisible() != FALSE; }));
        EXPECT_EQ(QueryCommand(*pFrame, c.nID).m_nCheck, 1);
    }
}

TEST_F(ChildFrameTest, LogBarStartsHiddenWhenItsShowSettingIsOff)
{
    // The setting has to be written before the show opens, because it governs how the new frame
    // starts.
    registry::Write(registry::kLogBarShow, 0);
    CChildFrame* pFrame = FrameOf(OpenNewShow());
    // Put back before the first ASSERT, which could leave the test early and let the 0 reach later
    // tests.
    registry::Write(registry::kLogBarShow, 1);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_FALSE(pFrame->m_wndLogBar.IsBarVisible());
    EXPECT_EQ(QueryCommand(*pFrame, ID_VIEW_LOG).m_nCheck, 0);
    EXPECT_TRUE(pFrame->m_wndOutputBar.IsBarVisible());
}

// The build's error names a command below a collapsed label: the stored
// position, not the list row, must come back from the Output line.
TEST_F(ChildFrameTest, ClickOnABuildErrorMakesItsTaskCurrentAndSelectsTheCommand)
{
    ScratchFolder folder;
    CQuivaneDoc* pShow = OpenNewShow();
    CChildFrame* pFrame = FrameOf(pShow);
    ASSERT_NE(pFrame, nullptr);
    // The faulty GOTO is at position 2 of the second task. Once the label at position 0 is
    // collapsed, the list shows a single row, so a row number and a stored position can no longer
    // be mistaken for each other.
    LoadGeneratedShow(
        *pShow,
        {{"Setup", 0, {Line("WAIT 1")}},
         {"Main", 0, {Line("LABEL Top"), Line("WAIT 5"), Line("GOTO nowhere"), Line("WAIT 1")}}});
    CTask* pMain = pShow->GetNextTask(pShow->GetFirstTask());
    ASSERT_NE(pMain, nullptr);
    pMain->GetCommandAt(0)->CollapsedLabel = TRUE;
    // The collapsed flag and the Visible flags of the commands below the label are set together by
    // hand, here for positions 1 to 3.
    for (int position = 1; position < pMain->GetCommandCount(); ++position)
        pMain->GetCommandAt(position)->Visible = FALSE;
    pShow->SetPathName(folder.File("show.qvs"), FALSE);
    pShow->MarkModified(FALSE, FALSE);
    CUpdateSpyView updates(*pShow);

    pShow->OnCheckSyntax();
    CListCtrl& lines = pFrame->m_wndOutputBar.m_List;
    // The end of the build is not enough: its lines reach the list through the message queue, so
    // the wait also requires a line to be there.
    ASSERT_TRUE(
        PumpUntil([&] { return !pShow->IsCompiling() && lines.GetItemCount() > 0; }, 20000));
    // The lambda runs when the check fails and prints the whole Output list, so an unexpected
    // build message can be read in the test log.
    ASSERT_EQ(pFrame->m_wndOutputBar.CountErrorMessages(), 1) << [&] {
        std::string all;
        for (int i = 0; i < lines.GetItemCount(); ++i)
            all += std::string(lines.GetItemText(i, 0).GetString()) + "\n";
        return all;
    }();

    CRect line;
    ASSERT_TRUE(lines.GetItemRect(0, &line, LVIR_BOUNDS));
    // Twenty pixels in from the row's left edge puts the click on the line itself. It is posted,
    // so its effects show once messages are pumped.
    PostClickAt(lines, CPoint(line.left + 20, line.CenterPoint().y));
    EXPECT_TRUE(PumpUntil([&] { return pShow->GetCurrentTask(0) == pMain; }));
    // Position 2 is the GOTO, although its row is hidden under the label.
    EXPECT_EQ(pShow->GetSelectedRow(pMain), 2);
    EXPECT_EQ(pShow->GetSelectedColumn(pMain), 2);
    CCommandPaneView* pCommands = pFrame->GetCommandView();
    ASSERT_NE(pCommands, nullptr);
    EXPECT_EQ(updates.m_nGoToUpdates, 1);
    // A hidden command has no cell to edit, so the focus stays on the command view itself.
    EXPECT_EQ(::GetFocus(), pCommands->GetSafeHwnd());

    // A shown command's line opens its cell's editor, which keeps the focus.
    pMain->GetCommandAt(0)->CollapsedLabel = FALSE;
    for (int position = 1; position < pMain->GetCommandCount(); ++position)
        pMain->GetCommandAt(position)->Visible = TRUE;
    pShow->UpdateAllViews(nullptr);
    // Moves the focus back to the Output list, so the focus check below proves that the second
    // click moved it.
    lines.SetFocus();
    PostClickAt(lines, CPoint(line.left + 20, line.CenterPoint().y));
    ASSERT_TRUE(PumpUntil([&] { return updates.m_nGoToUpdates == 2; }));
    EXPECT_TRUE(pCommands->IsEditing());
    // The editor is a child window of the command view, so the focus window's parent is compared
    // and not the focus window.
    EXPECT_EQ(::GetParent(::GetFocus()), pCommands->GetSafeHwnd()) << "the editor has the focus";
    pCommands->SetFocus();
    pMain->GetCommandAt(0)->CollapsedLabel = TRUE;
    for (int position = 1; position < pMain->GetCommandCount(); ++position)
        pMain->GetCommandAt(position)->Visible = FALSE;
    pShow->UpdateAllViews(nullptr);
    // Sets the count back to 1, so the final check of 1 means that the last click sent no further
    // update.
    updates.m_nGoToUpdates = 1;

    // The line outlives its task: a click then changes nothing.
    ASSERT_TRUE(pShow->DeleteTaskSubtree(pMain));
    CTask* pSetup = pShow->GetFirstTask();
    // Gives the show a known current task, so a wrong jump would be seen as a change.
    pShow->SetCurrentTask(0, pSetup);
    PostClickAt(lines, CPoint(line.left + 20, line.CenterPoint().y));
    PumpBriefly(300);
    EXPECT_EQ(pShow->GetCurrentTask(0), pSetup);
    EXPECT_EQ(updates.m_nGoToUpdates, 1);
}

// An Output line names its task for good: a task created later at the
// deleted task's address is not taken for it.
TEST_F(ChildFrameTest, AnOutputLineOfADeletedTaskIgnoresATaskAtTheSameAddress)
{
    CQuivaneDoc* pShow = OpenNewShow();
    CChildFrame* pFrame = FrameOf(pShow);
    ASSERT_NE(pFrame, nullptr);
    LoadGeneratedShow(*pShow, {{"Setup", 0, {Line("WAIT 1")}}, {"Gone", 0, {Line("WAIT 2")}}});
    CTask* pSetup = pShow->GetFirstTask();
    CTask* pGone = pShow->GetNextTask(pSetup);
    ASSERT_NE(pGone, nullptr);
    COutputBar& bar = pFrame->m_wndOutputBar;
    bar.ClearMessages();
    // The line is given the task's Serial and not its pointer, which is what lets it tell the
    // deleted task from a later one at the same address.
    bar.AddMessage("Task 2 Command 1 - error", kOutputImageError, pGone->Serial, 0, 2, CString());
    CListCtrl& lines = bar.m_List;
    ASSERT_TRUE(PumpUntil([&] { return lines.GetItemCount() == 1; }));

    // The heap hands a freed task's block to the next task of the same size.
    const CTask* const goneAddress = pGone;
    ASSERT_TRUE(pShow->DeleteTaskSubtree(pGone));
    CTask* pReborn = nullptr;
    std::vector<CTask*> made;
    // The tasks made so far stay alive, so each further one gets a different block, until one
    // lands on the old address or 64 have been tried.
    for (int i = 0; i < 64 && pReborn == nullptr; ++i) {
        made.push_back(pShow->InsertTask(nullptr, pSetup));
        if (made.back() == goneAddress)
            pReborn = made.back();
    }
    // Reusing the address is up to the heap and not promised, so a run without it proves nothing
    // and is skipped instead of failed.
    if (pReborn == nullptr)
        GTEST_SKIP() << "no new task took over the deleted task's address";
    // With a command at position 0 the new task would be a valid target, so a mix-up could not be
    // hidden by a refused position.
    pReborn->AppendCommand();
    pShow->SetCurrentTask(0, pSetup);

    CRect line;
    ASSERT_TRUE(lines.GetItemRect(0, &line, LVIR_BOUNDS));
    PostClickAt(lines, CPoint(line.left + 20, line.CenterPoint().y));
    // The selected row shows that the list has handled the click. Pumping until quiet then lets
    // any follow-up messages run before the current task is checked.
    ASSERT_TRUE(PumpUntil([&] { return lines.GetItemState(0, LVIS_SELECTED) != 0; }));
    quivane::test::PumpUntilQuiet();
    EXPECT_EQ(pShow->GetCurrentTask(0), pSetup)
        << "the click went to the task that took over the address";
}

// The build's lines reach the list on the UI thread, maybe long after the
// build made them: the line names the task the build compiled, even when that
// task was deleted meanwhile and a new task took over its address.
TEST_F(ChildFrameTest, ABuildLineShownAfterItsTaskWasDeletedIgnoresATaskAtItsAddress)
{
    CQuivaneDoc* pShow = OpenNewShow();
    CChildFrame* pFrame = FrameOf(pShow);
    ASSERT_NE(pFrame, nullptr);
    LoadGeneratedShow(*pShow,
                      {{"Setup", 0, {Line("WAIT 1")}}, {"Gone", 0, {Line("GOTO nowhere")}}});
    CTask* pSetup = pShow->GetFirstTask();
    CTask* pGone = pShow->GetNextTask(pSetup);
    ASSERT_NE(pGone, nullptr);
    CListCtrl& lines = pFrame->m_wndOutputBar.m_List;

    // This thread dispatches nothing until the build has ended, so its
    // lines wait in the bar's queue meanwhile.
    ASSERT_TRUE(pShow->StartCompileThread());
    // WaitForSingleObject does not dispatch messages. A PumpUntil here would let the lines into
    // the list before the task is deleted, and the case would no longer be tested.
    ASSERT_EQ(::WaitForSingleObject(*pShow->CompileThread, 30000), WAIT_OBJECT_0);
    const CTask* const goneAddress = pGone;
    ASSERT_TRUE(pShow->DeleteTaskSubtree(pGone));
    CTask* pReborn = nullptr;
    for (int i = 0; i < 64 && pReborn == nullptr; ++i) {
        CTask* pMade = pShow->InsertTask(nullptr, pSetup);
        if (pMade == goneAddress)
            pReborn = pMade;
    }
    if (pReborn == nullptr)
        GTEST_SKIP() << "no new task took over the deleted task's address";
    pReborn->AppendCommand();
    pShow->SetCurrentTask(0, pSetup);

    // The first pumping since the build began: the queued line arrives now, after the deletion and
    // the address reuse.
    ASSERT_TRUE(PumpUntil([&] { return lines.GetItemCount() == 1; }));
    // rfind with start 0 can match at the beginning only, so this is a prefix test: the line still
    // carries the deleted task's name.
    EXPECT_EQ(std::string(lines.GetItemText(0, 0).GetString()).rfind("[Task \"Gone\"", 0), 0u);
    CRect line;
    ASSERT_TRUE(lines.GetItemRect(0, &line, LVIR_BOUNDS));
    PostClickAt(lines, CPoint(line.left + 20, line.CenterPoint().y));
    ASSERT_TRUE(PumpUntil([&] { return lines.GetItemState(0, LVIS_SELECTED) != 0; }));
    quivane::test::PumpUntilQuiet();
    EXPECT_EQ(pShow->GetCurrentTask(0), pSetup)
        << "the click went to the task that took over the address";
}

TEST_F(ChildFrameTest, GoToCommandRefusesPlacesThatAreGone)
{
    CQuivaneDoc* pShow = OpenNewShow();
    CChildFrame* pFrame = FrameOf(pShow);
    ASSERT_NE(pFrame, nullptr);
    LoadGeneratedShow(*pShow, {{"One", 0, {Line("WAIT 1"), Line("WAIT 2")}}});
    CTask* pTask = pShow->GetFirstTask();
    // A real task object that was never inserted into the show, so the refusal must come from
    // looking it up there and not from a null check.
    CTask stray;
    CUpdateSpyView updates(*pShow);
    struct GoToCase
    {
        const char* what;
        CTask* pTask;
        int nRow;
        BOOL bExpected;
    };
    // The task has commands at positions 0 and 1, so 2 is the first one past the end. -1 stands
    // for the task without a command, which makes -2 the first invalid negative value.
    const GoToCase cases[] = {
        {"a task of no show", &stray, 0, FALSE},
        {"no task", nullptr, 0, FALSE},
        {"a position past the commands", pTask, 2, FALSE},
        {"a negative position", pTask, -2, FALSE},
        {"the task itself", pTask, -1, TRUE},
        {"the last command", pTask, 1, TRUE},
    };
    for (const GoToCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no current task and row 0 selected, so a refused call can be seen
        // to leave both alone.
        pShow->SetCurrentTask(0, nullptr);
        pShow->SetSelectedRow(pTask, 0, FALSE);
        EXPECT_EQ(pFrame->GoToCommand(1, c.pTask, c.nRow, 2, "text"), c.bExpected);
        EXPECT_EQ(pShow->GetCurrentTask(0), c.bExpected ? pTask : nullptr);
        // The row moves just when a command was named: the last case expects 1, while the accepted
        // -1 and the refused calls leave it at 0.
        EXPECT_EQ(pShow->GetSelectedRow(pTask), c.bExpected && c.nRow >= 0 ? c.nRow : 0);
    }
    EXPECT_EQ(updates.m_strLastGoToText, CString("text"));
}

TEST_F(ChildFrameTest, SecondCommandPaneHidesOnceAndTabSwitchTellsTheViews)
{
    CQuivaneDoc* pShow = OpenNewShow();
    CChildFrame* pFrame = FrameOf(pShow);
    ASSERT_NE(pFrame, nullptr);
    CUpdateSpyView updates(*pShow);
    CCaptionSplitterWnd& commands = pFrame->m_wndCommandSplitter;
    ASSERT_EQ(commands.GetRowCount(), 2);
    // Fetched before the pane is hidden, since afterwards the splitter has one row and (1, 0) is
    // no longer a valid position.
    CWnd* pSecond = commands.GetPane(1, 0);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(dynamic_cast<CCommandPaneView*>(pSecond)->GetPaneIndex(), 1);
    EXPECT_EQ(pFrame->GetCommandView()->GetPaneIndex(), 0);

    pFrame->HideSecondCommandPane();
    // The repeated call must change nothing; the row count has to stay at 1.
    pFrame->HideSecondCommandPane();
    EXPECT_EQ(commands.GetRowCount(), 1);
    EXPECT_FALSE(pSecond->IsWindowVisible());
    EXPECT_EQ(commands.GetPane(0, 0), pFrame->GetCommandView());
    CRect page;
    CRect list;
    commands.GetClientRect(&page);
    pFrame->GetCommandView()->GetClientRect(&list);
    // The remaining pane must take over the freed space, so it has to be higher than the half it
    // had to share before.
    EXPECT_GT(list.Height(), page.Height() / 2);

    CTabCtrl& tabs = pFrame->m_wndTabContainer;
    CRect tab;
    ASSERT_TRUE(tabs.GetItemRect(1, &tab));
    // The tab's left end: a narrow strip hides the rest under its scroll arrows.
    PostClickAt(tabs, CPoint(tab.left + 6, tab.CenterPoint().y));
    EXPECT_TRUE(PumpUntil([&] { return pFrame->m_wndTabContainer.GetActivePage() == 1; }));
    EXPECT_EQ(updates.m_nLastHint, kHintCommandPage);
}

TEST_F(ChildFrameTest, SavedLayoutComesBackUnchangedOverFourRounds)
{
    ScratchFolder folder;
    const CString path = folder.File("layout.qvs");
    CQuivaneDoc* pShow = OpenNewShow();
    CChildFrame* pFrame = FrameOf(pShow);
    ASSERT_NE(pFrame, nullptr);
    pFrame->m_wndOutputBar.ShowBar(FALSE);
    pFrame->m_wndLogBar.m_HorzDockSize.cy = 180;
    pFrame->RecalcLayout();
    // The values passed in are not what later rounds compare with. The frame may adjust them, so
    // the baseline is what it reports back in round 0.
    const int splitter[kLayoutSplitterSizes] = {15, 300, 320, 500};
    pFrame->ApplyShowSplitterSizes(splitter);
    PumpBriefly(50);

    std::vector<int> firstDock;
    std::vector<int> firstSplitter;
    // Round 0 takes the baseline and rounds 1 to 3 each measure a frame reopened from the saved
    // file. Several rounds are needed to reveal a size that creeps by a pixel with every save and
    // load.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::vector<int> dock(kFrameDockSizeCount);
        std::vector<int> sizes(kLayoutSplitterSizes);
        pFrame->GetShowDockSizes(dock.data());
        pFrame->GetShowSplitterSizes(sizes.data());
        if (round == 0) {
            firstDock = dock;
            firstSplitter = sizes;
        }
        EXPECT_EQ(dock, firstDock);
        EXPECT_EQ(sizes, firstSplitter);
        EXPECT_FALSE(pFrame->m_wndOutputBar.IsBarVisible());
        EXPECT_EQ(DockBarOf(pFrame->m_wndAvailableCommandsBar), AFX_IDW_DOCKBAR_RIGHT);

        pShow->SetPathName(path, FALSE);
        ASSERT_TRUE(pShow->SaveShow());
        // Closing ends the life of the show and its frame, so both pointers are replaced from the
        // reopened file before the next round uses them.
        CloseShow(pShow);
        pShow = OpenShow(path);
        pFrame = FrameOf(pShow);
        ASSERT_NE(pFrame, nullptr);
    }
}

namespace {

int HeaderRowHeight(CChildFrame& frame)
{
    int height = 0;
    int minimum = 0;
    // GetRowInfo fills in the minimum as well; just the current height of the caption row is of
    // interest.
    frame.m_wndSplitter.GetRowInfo(0, height, minimum);
    return height;
}

} // namespace

TEST_F(ChildFrameTest, OddStoredLayoutSizesAreBoundedWhenAShowLoads)
{
    // The file stores a caption row 310 pixels high and a negative bar size.
    CChildFrame* pFrame = FrameOf(OpenShow(QUIVANE_LAYOUT_FIXTURE));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return HeaderRowHeight(*pFrame) == kHeaderRowMaximum; }))
        << HeaderRowHeight(*pFrame);
    std::vector<int> dock(kFrameDockSizeCount);
    pFrame->GetShowDockSizes(dock.data());
    for (int size : dock)
        EXPECT_GE(size, 0);

    struct HeaderCase
    {
        int stored;
        int expected;
    };
    // A height below the limit and one exactly at it are kept; 310, the value from the file, is
    // cut to the limit.
    const HeaderCase cases[] = {
        {15, 15}, {kHeaderRowMaximum, kHeaderRowMaximum}, {310, kHeaderRowMaximum}};
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.stored);
        // Just the caption row varies; the other three sizes stay the same in each case.
        const int sizes[kLayoutSplitterSizes] = {c.stored, 240, 180, 620};
        pFrame->ApplyShowSplitterSizes(sizes);
        EXPECT_TRUE(PumpUntil([&] { return HeaderRowHeight(*pFrame) == c.expected; }))
            << HeaderRowHeight(*pFrame);
    }
}

TEST_F(ChildFrameTest, TaskTreeRelabelsTheCommandsHeaderAndActivatesTheTasksHeader)
{
    CChildFrame* pFrame = FrameOf(OpenNewShow());
    ASSERT_NE(pFrame, nullptr);
    // The tree view does not sit directly in the child frame but in a frame of its own, reached as
    // the view's parent frame.
    TaskTreeFrame* pTreeFrame =
        dynamic_cast<TaskTreeFrame*>(pFrame->GetActiveView()->GetParentFrame());
    ASSERT_NE(pTreeFrame, nullptr);

    pTreeFrame->SetCommandsHeaderText("Commands for task:2 [Main]");
    EXPECT_EQ(pFrame->m_wndCommandsHeader.GetLabel(), CString("Commands for task:2 [Main]"));
    // The commands header is made active first, so the call below has to switch both headers and
    // cannot pass on their initial state.
    pFrame->m_wndCommandsHeader.SetActive(TRUE);
    pTreeFrame->ActivateTasksHeader();
    EXPECT_TRUE(pFrame->m_wndTasksHeader.IsActive());
    EXPECT_FALSE(pFrame->m_wndCommandsHeader.IsActive());
}

// Two shows: only the one in front decides File/Save, and activating the
// other brings its own flag.
TEST_F(ChildFrameTest, ModifiedFlagOfABackgroundShowWaitsForItsActivation)
{
    CChildFrame* pBack = FrameOf(OpenNewShow());
    CChildFrame* pFront = FrameOf(OpenNewShow());
    ASSERT_NE(pBack, nullptr);
    ASSERT_NE(pFront, nullptr);
    // The show opened last comes to the front; the flags are set once that has happened, because
    // the order decides which one reaches the main frame.
    ASSERT_TRUE(PumpUntil([&] { return m_pMainFrame->MDIGetActive() == pFront; }));
    pFront->SetModified(FALSE);
    // The background frame remembers its own flag, but Save keeps following the front show, which
    // is unmodified.
    pBack->SetModified(TRUE);
    EXPECT_TRUE(pBack->GetModified());
    EXPECT_FALSE(m_pMainFrame->m_bSaveEnabled);

    m_pMainFrame->MDIActivate(pBack);
    EXPECT_TRUE(PumpUntil([&] { return m_pMainFrame->m_bSaveEnabled != FALSE; }));
    // This show is in front now, so the change reaches Save within the call and needs no pumping.
    pBack->SetModified(FALSE);
    EXPECT_FALSE(m_pMainFrame->m_bSaveEnabled);
}
