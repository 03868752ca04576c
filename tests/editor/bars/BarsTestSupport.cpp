/*
 * Puts the Output and Log bars into a real frame window for each test and supplies the helpers the
 * bar tests share. SetUp creates the frame first, then both bars as its children, docks them and
 * pumps; TearDown undoes this in reverse, bars before frame. LogLines and OutputLines copy the
 * list controls into strings, so they show what has reached the screen, not what is still queued.
 * RunOnBlockedWorker holds the UI thread still while other code runs, and ScopedTempFolder moves
 * the process into a directory of its own for its lifetime.
 */
#include "tests/editor/bars/BarsTestSupport.h"

#include "tests/support/frameworksample/RecordingApp.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace {

CRecordingApp theApp("Quivane Bars Tests");

// The styles a show's frame creates the two bars with.
constexpr DWORD kOutputBarStyle = 0x50009604;
constexpr DWORD kLogBarStyle = 0x5000C304;

} // namespace

CRecordingApp& TestApp()
{
    return theApp;
}

bool RunOnBlockedWorker(const std::function<void()>& work)
{
    constexpr DWORD kTimeoutMs = 10000;
    // Manual reset, so the event stays signalled after the first wait has seen it and the loop
    // below ends at once.
    HANDLE hDone = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        work();
        ::SetEvent(hDone);
    });
    const bool finished = ::WaitForSingleObject(hDone, kTimeoutMs) == WAIT_OBJECT_0;
    // A return other than WAIT_OBJECT_0 means input is waiting for this thread; pumping it
    // releases a worker stuck in a sent message, so that join can return.
    while (::MsgWaitForMultipleObjects(1, &hDone, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        PumpPending();
    worker.join();
    ::CloseHandle(hDone);
    return finished;
}

void BarsTest::SetUp()
{
    theApp.SetRegistryKey("Quivane Bars Tests");
    m_pFrame = new CBarsTestFrame; // deletes itself with its window
    ASSERT_TRUE(m_frame.Create(m_pFrame, "Show"));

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
    PumpPending();
}

void BarsTest::TearDown()
{
    // The window may already be gone, for instance when SetUp stopped at a failed assertion before
    // creating it.
    if (m_pLogBar != nullptr && ::IsWindow(m_pLogBar->m_hWnd))
        m_pLogBar->DestroyWindow();
    if (m_pOutputBar != nullptr && ::IsWindow(m_pOutputBar->m_hWnd))
        m_pOutputBar->DestroyWindow();
    m_pLogBar.reset();
    m_pOutputBar.reset();
    m_frame.Destroy();
    m_pFrame = nullptr;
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
    // With 0 as its number GetTempFileNameA also creates the file, which must go before a
    // directory can take the name.
    char unique[MAX_PATH] = {};
    ::GetTempFileNameA(buffer, "qvb", 0, unique);
    ::DeleteFileA(unique);
    ::CreateDirectoryA(unique, nullptr);
    m_path = unique;
    ::SetCurrentDirectoryA(m_path.c_str());
}

// Leaves the folder first, since Windows does not remove a process's current directory. The sweep
// goes one level deep, and RemoveDirectoryA takes only empty directories.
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
    // Binary mode keeps "\r\n" as two bytes, so tests can compare line ends exactly.
    std::ifstream file(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void ScopedTempFolder::WriteFile(const char* name, const std::string& bytes) const
{
    std::ofstream file(Path(name), std::ios::binary);
    file << bytes;
}
