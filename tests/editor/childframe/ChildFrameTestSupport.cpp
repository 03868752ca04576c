/*
 * Owns the application object of the test program, the helpers that click, drag and read pixels,
 * and the fixture that builds a main frame with a document template. SetUp installs the test host
 * before any window exists. TearDown closes the shows first, then destroys the main frame, frees
 * the template and puts the previous host back. Helpers that open, close or drag pump messages
 * before they return, so a test sees the result of the action and not its queue.
 */
#include "tests/editor/childframe/ChildFrameTestSupport.h"

#include "editor/res/Resource.h"
#include "tests/support/frameworksample/RecordingApp.h"

namespace {

CRecordingApp theApp("Quivane Child Frame Tests");

constexpr int kMainWidth = 1200;
constexpr int kMainHeight = 850;

} // namespace

CRecordingApp& TestApp()
{
    return theApp;
}

void PumpBriefly(DWORD durationMs)
{
    // The condition is never true, so the pump runs for its whole time limit.
    PumpUntil([] { return false; }, durationMs);
}

void ClickAt(CWnd& wnd, CPoint client, bool right)
{
    quivane::test::ClickAt(wnd.GetSafeHwnd(), client, right);
}

void DragFromTo(CWnd& wnd, CPoint from, CPoint to)
{
    quivane::test::DragFromTo(wnd.GetSafeHwnd(), from, to);
    PumpBriefly(50);
}

void PostDrag(CWnd& wnd, CPoint from, CPoint to)
{
    constexpr int kSteps = 4;
    wnd.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplying before dividing keeps the integer steps even and makes the last one land
        // exactly on the end point: a drag of 40 pixels moves by 10, 20, 30 and 40. Dividing first
        // would turn a distance of 3 into no movement at all.
        const CPoint at(from.x + (to.x - from.x) * step / kSteps,
                        from.y + (to.y - from.y) * step / kSteps);
        wnd.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    // Press, four moves and release are all queued before any is handled, so a handler that runs
    // its own tracking loop still finds the release waiting.
    wnd.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    PumpBriefly(50);
}

void PostClickAt(CWnd& wnd, CPoint client)
{
    quivane::test::PostClick(wnd.GetSafeHwnd(), client);
}

COLORREF PixelAt(CWnd& wnd, CPoint client)
{
    // Pending painting is done now; otherwise GetPixel could read what the window showed before
    // its last change.
    wnd.UpdateWindow();
    HDC hDC = ::GetDC(wnd.GetSafeHwnd());
    const COLORREF color = ::GetPixel(hDC, client.x, client.y);
    ::ReleaseDC(wnd.GetSafeHwnd(), hDC);
    return color;
}

void ChildFrameTest::SetUp()
{
    theApp.SetRegistryKey("Quivane Child Frame Tests");
    m_pPreviousHost = DocumentHost::Install(&m_host);
    m_pMainFrame = new CTestMainFrame; // deletes itself with its window
    ASSERT_TRUE(m_pMainFrame->LoadFrame(IDR_MAINFRAME));
    // Must be set before a show opens, because a new MDI child frame takes the application's main
    // window as its parent.
    theApp.m_pMainWnd = m_pMainFrame;
    m_pMainFrame->SetWindowPos(nullptr, 0, 0, kMainWidth, kMainHeight, SWP_NOZORDER);
    m_pMainFrame->ShowWindow(SW_SHOW);
    // Input sent with SendInput goes to the foreground window, so key strokes would otherwise end
    // up elsewhere.
    m_pMainFrame->SetForegroundWindow();
    m_pTemplate =
        std::make_unique<CMultiDocTemplate>(IDR_QUIVANETYPE, RUNTIME_CLASS(CQuivaneDoc),
                                            RUNTIME_CLASS(CChildFrame), CTaskPaneViewClass());
    m_pTemplate->LoadTemplate();
    PumpUntil([] { return false; }, 50);
}

void SaveFailureScreenshot(HWND hWnd)
{
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    if (pInfo == nullptr || !::testing::Test::HasFailure() || hWnd == nullptr)
        return;
    ::CreateDirectoryA(quivane::test::ScreenshotFolder().c_str(), nullptr);
    // The name has the form SplitterTest.SomeTest.open.bmp.
    const std::string path = quivane::test::ScreenshotFolder() + "\\" + pInfo->test_suite_name() +
                             "." + pInfo->name() + ".open.bmp";
    quivane::test::SaveWindowScreenshot(hWnd, path);
}

void ChildFrameTest::TearDown()
{
    // The shared screenshot comes after the windows are gone: this one shows them.
    SaveFailureScreenshot(m_pMainFrame != nullptr ? m_pMainFrame->GetSafeHwnd() : nullptr);
    // Every show closes unasked: nothing in these tests is worth a question.
    std::vector<CQuivaneDoc*> shows;
    // The shows are collected first because closing one takes it out of the template's list, which
    // would upset a walk still under way.
    for (POSITION pos = m_pTemplate->GetFirstDocPosition(); pos != nullptr;)
        shows.push_back(static_cast<CQuivaneDoc*>(m_pTemplate->GetNextDoc(pos)));
    for (CQuivaneDoc* pShow : shows)
        CloseShow(pShow);
    if (m_pMainFrame != nullptr && ::IsWindow(m_pMainFrame->m_hWnd))
        m_pMainFrame->DestroyWindow();
    // The frame object went with its window, so the application must not keep the pointer.
    theApp.m_pMainWnd = nullptr;
    m_pTemplate.reset();
    // m_host dies with the fixture, so it must not stay installed; it is replaced only after the
    // shows are closed, as closing may still call it.
    DocumentHost::Install(m_pPreviousHost);
    PumpBriefly(20);
}

CQuivaneDoc* ChildFrameTest::OpenNewShow()
{
    auto* pShow = dynamic_cast<CQuivaneDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
    PumpBriefly(50);
    // These failures are not fatal and the pointer is returned all the same, so callers still
    // check the show or its frame.
    for (const std::string& message : theApp.TakeMessages())
        ADD_FAILURE() << "message box: " << message;
    if (pShow != nullptr && pShow->ChildFrame == nullptr)
        ADD_FAILURE() << "the show has no frame";
    return pShow;
}

CQuivaneDoc* ChildFrameTest::OpenShow(const char* path)
{
    // Unlike OpenNewShow, this leaves recorded messages in the application for the test to
    // examine.
    auto* pShow = dynamic_cast<CQuivaneDoc*>(m_pTemplate->OpenDocumentFile(path));
    PumpBriefly(50);
    return pShow;
}

void ChildFrameTest::CloseShow(CQuivaneDoc* pShow)
{
    // Clearing the modified mark keeps the close from asking to save. The document normally
    // deletes itself in OnCloseDocument, so pShow is not to be used afterwards.
    pShow->MarkModified(FALSE, FALSE);
    pShow->OnCloseDocument();
    PumpBriefly(20);
}

CChildFrame* ChildFrameTest::FrameOf(CQuivaneDoc* pShow)
{
    return pShow != nullptr ? CChildFrame::FromDocument(*pShow) : nullptr;
}

CCommandStateProbe ChildFrameTest::QueryCommand(CCmdTarget& target, UINT nID)
{
    CCommandStateProbe probe;
    probe.m_nID = nID;
    // The probe travels the command route like a menu item. If no handler answers, it keeps its
    // defaults: check -1, enabled, empty text.
    target.OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe;
}

ScratchFolder::ScratchFolder()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    // GetTempFileNameA with 0 creates an empty file to claim a unique name; that file is deleted
    // so a folder can take the name.
    char unique[MAX_PATH] = {};
    ::GetTempFileNameA(temp, "qvc", 0, unique);
    ::DeleteFileA(unique);
    ::CreateDirectoryA(unique, nullptr);
    m_path = unique;
}

ScratchFolder::~ScratchFolder()
{
    WIN32_FIND_DATAA found;
    HANDLE hFind = ::FindFirstFileA(m_path + "\\*", &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        // The listing includes the entries "." and "..", on which the delete simply fails. Only
        // files are removed, and the folder itself goes only if it is then empty, so tests should
        // not create subfolders in it.
        do
            ::DeleteFileA(File(found.cFileName));
        while (::FindNextFileA(hFind, &found));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryA(m_path);
}
