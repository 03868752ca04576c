#include "tests/editor/childframe/ChildFrameTestSupport.h"

#include "editor/res/Resource.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <fstream>
#include <string>

namespace {

CRecordingApp theApp("Quivane Child Frame Tests");

constexpr int kMainWidth = 1200;
constexpr int kMainHeight = 850;

// Leaves a picture of the main window behind for every failed test.
class ScreenshotOnFailure : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (!info.result()->Failed() || AfxGetMainWnd() == nullptr)
            return;
        const std::string path =
            std::string("failed-") + info.test_suite_name() + "-" + info.name() + ".bmp";
        SaveWindowScreenshot(AfxGetMainWnd()->GetSafeHwnd(), path.c_str());
    }
};

const bool kListenerInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    return true;
}();

void SendMouse(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof(input));
}

} // namespace

CRecordingApp& TestApp()
{
    return theApp;
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;
            if (!theApp.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        theApp.OnIdle(0);
        theApp.OnIdle(1);
        if (condition())
            return true;
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PumpBriefly(DWORD durationMs)
{
    PumpUntil([] { return false; }, durationMs);
}

static void MoveMouseTo(CPoint screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = screen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = screen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
    PumpUntil(
        [&] {
            POINT now;
            ::GetCursorPos(&now);
            return now.x == screen.x && now.y == screen.y;
        },
        1000);
}

void DragFromTo(CWnd& wnd, CPoint from, CPoint to)
{
    wnd.ClientToScreen(&from);
    wnd.ClientToScreen(&to);
    MoveMouseTo(from);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpBriefly(50);
    MoveMouseTo(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
    MoveMouseTo(to);
    SendMouse(MOUSEEVENTF_LEFTUP);
    PumpBriefly(50);
}

COLORREF PixelAt(CWnd& wnd, CPoint client)
{
    wnd.UpdateWindow();
    HDC hDC = ::GetDC(wnd.GetSafeHwnd());
    const COLORREF color = ::GetPixel(hDC, client.x, client.y);
    ::ReleaseDC(wnd.GetSafeHwnd(), hDC);
    return color;
}

void ClickAt(CWnd& wnd, CPoint client, bool right)
{
    wnd.ClientToScreen(&client);
    MoveMouseTo(client);
    SendMouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    SendMouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}

bool SaveWindowScreenshot(HWND hWnd, const char* path)
{
    RECT rect;
    if (hWnd == nullptr || !::GetWindowRect(hWnd, &rect))
        return false;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, width, height);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, width, height, hScreen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(hMem, hOld);
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const int stride = (width * 3 + 3) & ~3;
    std::string pixels(static_cast<size_t>(stride) * height, '\0');
    ::GetDIBits(hMem, hBitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                DIB_RGB_COLORS);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    return static_cast<bool>(out);
}

void ChildFrameTest::SetUp()
{
    theApp.SetRegistryKey("Quivane Child Frame Tests");
    m_pPreviousHost = DocumentHost::Install(&m_host);
    m_pMainFrame = new CTestMainFrame; // deletes itself with its window
    ASSERT_TRUE(m_pMainFrame->LoadFrame(IDR_MAINFRAME));
    theApp.m_pMainWnd = m_pMainFrame;
    m_pMainFrame->SetWindowPos(nullptr, 0, 0, kMainWidth, kMainHeight, SWP_NOZORDER);
    m_pMainFrame->ShowWindow(SW_SHOW);
    m_pMainFrame->SetForegroundWindow();
    m_pTemplate =
        std::make_unique<CMultiDocTemplate>(IDR_QUIVANETYPE, RUNTIME_CLASS(CQuivaneDoc),
                                            RUNTIME_CLASS(CChildFrame), CTaskPaneViewClass());
    m_pTemplate->LoadTemplate();
    PumpUntil([] { return false; }, 50);
}

void ChildFrameTest::TearDown()
{
    // Every show closes unasked: nothing in these tests is worth a question.
    std::vector<CQuivaneDoc*> shows;
    for (POSITION pos = m_pTemplate->GetFirstDocPosition(); pos != nullptr;)
        shows.push_back(static_cast<CQuivaneDoc*>(m_pTemplate->GetNextDoc(pos)));
    for (CQuivaneDoc* pShow : shows)
        CloseShow(pShow);
    if (m_pMainFrame != nullptr && ::IsWindow(m_pMainFrame->m_hWnd))
        m_pMainFrame->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    m_pTemplate.reset();
    DocumentHost::Install(m_pPreviousHost);
    PumpBriefly(20);
}

CQuivaneDoc* ChildFrameTest::OpenNewShow()
{
    auto* pShow = dynamic_cast<CQuivaneDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
    PumpBriefly(50);
    return pShow;
}

CQuivaneDoc* ChildFrameTest::OpenShow(const char* path)
{
    auto* pShow = dynamic_cast<CQuivaneDoc*>(m_pTemplate->OpenDocumentFile(path));
    PumpBriefly(50);
    return pShow;
}

void ChildFrameTest::CloseShow(CQuivaneDoc* pShow)
{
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
    target.OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe;
}

ScratchFolder::ScratchFolder()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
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
        do
            ::DeleteFileA(File(found.cFileName));
        while (::FindNextFileA(hFind, &found));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryA(m_path);
}
