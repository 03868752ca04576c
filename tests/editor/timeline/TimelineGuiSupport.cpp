/*
 * Puts a timeline view on the screen inside a frame with two tab pages and drives it with pointer
 * and menu input. SetUp makes the temporary folder, document, frame, tab container and pages, each
 * needing the one before, and TearDown undoes them with the document outliving the views. A
 * typical test makes a task, shows it, waits until the view has painted, then reads tracks or
 * screen pixels. Popup menus run their own message loop, so a thread timer reaches them through
 * two globals that hold a single pending action.
 */
#include "tests/editor/timeline/TimelineGuiSupport.h"
#include "tests/support/gui/GuiTestSupport.h"

#include "document/Command.h"
#include "document/Task.h"
#include "tests/support/frameworksample/RecordingApp.h"

namespace {

CRecordingApp theApp("Quivane Timeline Tests");

// The frame's client area and the tab container are given the same size, so the container fills
// the frame.
constexpr int kClientWidth = 860;
constexpr int kClientHeight = 560;

void SizeClientArea(CWnd* pFrame)
{
    quivane::test::SetClientSize(pFrame->m_hWnd, kClientWidth, kClientHeight);
}

// GetTempFileName creates an empty file to claim the unique name; that file has to go before a
// folder can take the name.
std::string NewTempFolder()
{
    char temp[MAX_PATH] = {};
    char unique[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    ::GetTempFileNameA(temp, "qvt", 0, unique);
    ::DeleteFileA(unique);
    ::CreateDirectoryA(unique, nullptr);
    return unique;
}

void RemoveFolder(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE hFind = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            // Skips "." and "..", which count as directories. A real subfolder would be skipped
            // too, and RemoveDirectory would then fail because the folder is not empty.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ::DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (::FindNextFileA(hFind, &found));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryA(folder.c_str());
}

std::function<void(HMENU)> g_menuAction;
UINT_PTR g_menuTimer = 0;

BOOL CALLBACK FindShownMenu(HWND hWnd, LPARAM lParam)
{
    char name[16] = {};
    ::GetClassNameA(hWnd, name, sizeof(name));
    // "#32768" is the system's window class for menus. TRUE continues the enumeration, FALSE ends
    // it at the first visible menu.
    if (std::string(name) != "#32768" || !::IsWindowVisible(hWnd))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

void CALLBACK MenuTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hMenuWnd = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindShownMenu, reinterpret_cast<LPARAM>(&hMenuWnd));
    // No menu yet: the timer keeps running and looks again at the next tick.
    if (hMenuWnd == nullptr)
        return;
    ::KillTimer(nullptr, g_menuTimer);
    g_menuTimer = 0;
    HMENU hMenu = reinterpret_cast<HMENU>(::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0));
    std::function<void(HMENU)> action;
    // The global is emptied before the action runs, so the action may itself call WhenMenuOpens
    // for the next menu without having its request overwritten.
    action.swap(g_menuAction);
    if (action)
        action(hMenu);
}

} // namespace

void WhenMenuOpens(const std::function<void(HMENU hMenu)>& action)
{
    constexpr UINT kPollMs = 50;
    // A new request replaces one still waiting, and the old timer is stopped so that only one
    // polls.
    g_menuAction = action;
    if (g_menuTimer != 0)
        ::KillTimer(nullptr, g_menuTimer);
    // Without a window the system picks the timer's id, and KillTimer needs exactly that returned
    // value.
    g_menuTimer = ::SetTimer(nullptr, 0, kPollMs, MenuTimerProc);
}

IMPLEMENT_DYNCREATE(CCommandPageView, CView)

void CCommandPageView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
}

void CCommandPageView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    // The base class is not called, so an update does not invalidate the page; it is only counted.
    if (lHint == kHintTaskState)
        ++m_nTaskStateUpdates;
}

CRecordingApp& TestApp()
{
    return theApp;
}

void MovePointerTo(CPoint ptScreen)
{
    // These are the sizes of the primary screen, so the target must lie on it.
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // The smallest absolute value that lands on the pixel.
    input.mi.dx = static_cast<LONG>((ptScreen.x * 65536LL + cx - 1) / cx);
    // Rounding up matters: with a height of 1080, y = 100 gives 6069, which maps back to pixel
    // 100, while 6068 would land on 99.
    input.mi.dy = static_cast<LONG>((ptScreen.y * 65536LL + cy - 1) / cy);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof(input));
    PumpUntil([&] {
        CPoint now;
        ::GetCursorPos(&now);
        return now == ptScreen;
    });
}

void MouseButton(DWORD dwFlags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // No position is given, so the event happens where the pointer is; call MovePointerTo first.
    input.mi.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(input));
}

void TimelineGuiTest::SetUp()
{
    // Drops messages left from before, so a test that expects none sees only its own.
    theApp.TakeMessages();
    m_folder = NewTempFolder();
    m_pPreviousHost = DocumentHost::Install(&m_status);
    m_pDoc = new CQuivaneDoc;
    // The fixture deletes the show after its frame.
    m_pDoc->m_bAutoDelete = FALSE;
    m_pFrame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Show", WS_OVERLAPPEDWINDOW, CRect(10, 10, 900, 650)));
    SizeClientArea(m_pFrame);
    theApp.m_pMainWnd = m_pFrame;
    m_pTabs = new COX3DTabViewContainer;
    // AFX_IDW_PANE_FIRST marks the container as the pane to which the frame gives its remaining
    // client area.
    ASSERT_TRUE(m_pTabs->Create(WC_TABCONTROLA, nullptr, WS_CHILD | WS_VISIBLE | TCS_BOTTOM,
                                CRect(0, 0, kClientWidth, kClientHeight), m_pFrame,
                                AFX_IDW_PANE_FIRST));
    CCreateContext context;
    context.m_pCurrentDoc = m_pDoc;
    context.m_pCurrentFrame = m_pFrame;
    // The order of the pages is fixed: CommandPage relies on index 0, and the timeline is fetched
    // from index 1.
    ASSERT_TRUE(m_pTabs->AppendViewPage(RUNTIME_CLASS(CCommandPageView), &context, "Command View",
                                        -1, WS_EX_CLIENTEDGE, TRUE));
    ASSERT_TRUE(m_pTabs->AppendViewPage(m_pViewClass, &context, "Timeline View", 0,
                                        WS_EX_CLIENTEDGE, TRUE));
    m_pView = static_cast<CTimelineView*>(m_pTabs->GetPage(1));
    // m_pViewClass can be changed by a derived fixture, so the unchecked cast above is verified
    // here.
    ASSERT_TRUE(m_pView->IsKindOf(RUNTIME_CLASS(CTimelineView)));
    m_pTabs->SetActivePage(1);
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return m_pView->IsWindowVisible() != FALSE; }));
}

void TimelineGuiTest::TearDown()
{
    // Releases what a test that stopped halfway may still hold down.
    MouseButton(MOUSEEVENTF_LEFTUP);
    SendKey(VK_SHIFT, false);
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
        m_pFrame->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    // Unlike the frame, the container object does not go with its window; it is deleted once the
    // window is destroyed.
    delete m_pTabs;
    m_pTabs = nullptr;
    PumpUntilIdle();
    delete m_pDoc;
    m_pDoc = nullptr;
    // Restored before m_status is destroyed with the fixture.
    DocumentHost::Install(m_pPreviousHost);
    RemoveFolder(m_folder);
    theApp.TakeMessages();
}

CTask* TimelineGuiTest::NewTask(const std::vector<CommandLine>& lines)
{
    // Each task goes behind the last top-level one, so tasks stand in the order in which the test
    // makes them.
    CTask* pTask = m_pDoc->InsertTask(nullptr, m_pDoc->GetLastTopLevelTask());
    for (const CommandLine& line : lines) {
        CCommand* pCommand = pTask->AppendCommand();
        pCommand->Time.SetText(line.first);
        pCommand->Command.SetText(line.second.c_str());
    }
    return pTask;
}

bool TimelineGuiTest::WaitPainted()
{
    return PumpUntil([&] {
        // Painted means that the scale has been computed, every track has a data area and no part
        // of the window awaits repainting. A view without tracks passes the second check.
        if (m_pView->GetScale().m_nBlockSize <= 0)
            return false;
        for (int i = 0; i < m_pView->GetTrackCount(); ++i) {
            if (m_pView->GetTrack(i)->GetDataRect().IsRectEmpty())
                return false;
        }
        return !::GetUpdateRect(m_pView->GetSafeHwnd(), nullptr, FALSE);
    });
}

void TimelineGuiTest::ShowTask(CTask* pTask)
{
    // A failed ASSERT leaves only this helper; the calling test runs on. The timeline page should
    // be in front, since a hidden timeline builds no tracks.
    ASSERT_TRUE(m_pDoc->SetCurrentTask(0, pTask));
    ASSERT_TRUE(WaitPainted());
}

std::vector<std::string> TimelineGuiTest::TrackNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < m_pView->GetTrackCount(); ++i)
        names.emplace_back(m_pView->GetTrack(i)->GetName().GetString());
    return names;
}

CPoint TimelineGuiTest::ToScreen(CPoint ptClient) const
{
    m_pView->ClientToScreen(&ptClient);
    return ptClient;
}

COLORREF TimelineGuiTest::ScreenPixel(CPoint ptClient) const
{
    const CPoint pt = ToScreen(ptClient);
    HDC hScreen = ::GetDC(nullptr);
    // The colour comes from the screen itself, so a window covering the view would be read
    // instead.
    const COLORREF color = ::GetPixel(hScreen, pt.x, pt.y);
    ::ReleaseDC(nullptr, hScreen);
    return color;
}

void TimelineGuiTest::ClickTab(int nIndex)
{
    CRect item;
    // The tab's rectangle is in the container's client coordinates, hence the conversion through
    // m_pTabs. This helper does not wait for the page to change; ShowPage does.
    m_pTabs->GetItemRect(nIndex, &item);
    CPoint center = item.CenterPoint();
    m_pTabs->ClientToScreen(&center);
    MovePointerTo(center);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseButton(MOUSEEVENTF_LEFTUP);
}

void TimelineGuiTest::ShowPage(int nIndex)
{
    ClickTab(nIndex);
    CWnd* pPage = m_pTabs->GetPage(nIndex);
    ASSERT_TRUE(PumpUntil([&] { return pPage->IsWindowVisible() != FALSE; }));
}

CCommandPageView* TimelineGuiTest::CommandPage() const
{
    return static_cast<CCommandPageView*>(m_pTabs->GetPage(0));
}
