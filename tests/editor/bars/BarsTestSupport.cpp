#include "tests/editor/bars/BarsTestSupport.h"

#include "tests/support/frameworksample/RecordingApp.h"
#include "toolkit/docking/OXSizeDockBar.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace {

CRecordingApp theApp("Quivane Bars Tests");

constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 600;

struct DockSide
{
    UINT nID;
    DWORD dwStyle;
};

constexpr DockSide kSides[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT},
};

// The styles a show's frame creates the two bars with.
constexpr DWORD kOutputBarStyle = 0x50009604;
constexpr DWORD kLogBarStyle = 0x5000C304;

void SizeClientArea(CFrameWnd* pFrame)
{
    CRect window;
    CRect client;
    pFrame->GetWindowRect(&window);
    pFrame->GetClientRect(&client);
    pFrame->SetWindowPos(nullptr, 0, 0, kClientWidth + window.Width() - client.Width(),
                         kClientHeight + window.Height() - client.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

CRecordingApp& TestApp()
{
    return theApp;
}

void Pump()
{
    // Bounded, so that a window posting to itself cannot hang a test.
    constexpr int kMaxMessages = 10000;
    MSG msg;
    for (int i = 0; i < kMaxMessages && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    theApp.OnIdle(0);
}

bool RunOnBlockedWorker(const std::function<void()>& work)
{
    constexpr DWORD kTimeoutMs = 10000;
    HANDLE hDone = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        work();
        ::SetEvent(hDone);
    });
    const bool finished = ::WaitForSingleObject(hDone, kTimeoutMs) == WAIT_OBJECT_0;
    while (::MsgWaitForMultipleObjects(1, &hDone, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        Pump();
    worker.join();
    ::CloseHandle(hDone);
    return finished;
}

void BarsTest::SetUp()
{
    theApp.SetRegistryKey("Quivane Bars Tests");
    m_pFrame = new CBarsTestFrame; // deletes itself with its window
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Show", WS_OVERLAPPEDWINDOW, CRect(20, 20, 900, 700)));
    SizeClientArea(m_pFrame);
    for (const DockSide& side : kSides) {
        auto* pDock = new COXSizeDockBar;
        pDock->m_bAutoDelete = TRUE;
        ASSERT_TRUE(pDock->Create(
            m_pFrame, side.dwStyle | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, side.nID));
    }
    m_pFrame->m_dwDockStyle |= CBRS_ALIGN_ANY;
    m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    theApp.m_pMainWnd = m_pFrame;

    m_pLogBar = std::make_unique<CFixedClockLogBar>();
    m_pOutputBar = std::make_unique<COutputBar>();
    ASSERT_TRUE(m_pOutputBar->CreateBar(m_pFrame, "Output", kOutputBarID, kOutputBarStyle,
                                        CRect(0, 0, 220, 100)));
    ASSERT_TRUE(
        m_pLogBar->CreateBar(m_pFrame, "Log", kLogBarID, kLogBarStyle, CRect(0, 0, 220, 100)));
    m_pLogBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pOutputBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(m_pLogBar.get(), AFX_IDW_DOCKBAR_BOTTOM);
    m_pFrame->DockControlBar(m_pOutputBar.get(), AFX_IDW_DOCKBAR_BOTTOM);
    m_pFrame->ShowWindow(SW_SHOWNA);
    m_pFrame->RecalcLayout();
    Pump();
}

void BarsTest::TearDown()
{
    if (m_pLogBar != nullptr && ::IsWindow(m_pLogBar->m_hWnd))
        m_pLogBar->DestroyWindow();
    if (m_pOutputBar != nullptr && ::IsWindow(m_pOutputBar->m_hWnd))
        m_pOutputBar->DestroyWindow();
    m_pLogBar.reset();
    m_pOutputBar.reset();
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    Pump();
}

std::vector<std::string> BarsTest::LogLines() const
{
    std::vector<std::string> lines;
    CString text;
    for (int i = 0; i < m_pLogBar->m_ListBox.GetCount(); ++i) {
        m_pLogBar->m_ListBox.GetText(i, text);
        lines.emplace_back(text.GetString());
    }
    return lines;
}

std::vector<std::string> BarsTest::OutputLines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < m_pOutputBar->m_List.GetItemCount(); ++i)
        lines.emplace_back(m_pOutputBar->m_List.GetItemText(i, 0).GetString());
    return lines;
}

ScopedTempFolder::ScopedTempFolder()
{
    char buffer[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, buffer);
    m_previous = buffer;
    ::GetTempPathA(MAX_PATH, buffer);
    char unique[MAX_PATH] = {};
    ::GetTempFileNameA(buffer, "qvb", 0, unique);
    ::DeleteFileA(unique);
    ::CreateDirectoryA(unique, nullptr);
    m_path = unique;
    ::SetCurrentDirectoryA(m_path.c_str());
}

ScopedTempFolder::~ScopedTempFolder()
{
    ::SetCurrentDirectoryA(m_previous.c_str());
    WIN32_FIND_DATAA found;
    const std::string pattern = m_path + "\\*";
    HANDLE hFind = ::FindFirstFileA(pattern.c_str(), &found);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = Path(found.cFileName);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                ::RemoveDirectoryA(name.c_str());
            else
                ::DeleteFileA(name.c_str());
        } while (::FindNextFileA(hFind, &found));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryA(m_path.c_str());
}

std::string ScopedTempFolder::ReadFile(const char* name) const
{
    std::ifstream file(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void ScopedTempFolder::WriteFile(const char* name, const std::string& bytes) const
{
    std::ofstream file(Path(name), std::ios::binary);
    file << bytes;
}
