// Start-up to the first paint of the main frame with a blank show, and
// opening the 1,000-task generated show to the first paint of its frame,
// beside the document load alone (the goal: opening within 3x the load).
// Run it on a display: QUIVANE_GUI=1 DISPLAY=... tools/wine-run shell_bench.exe
#include <winsock2.h>

#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "bench/support/BenchWindows.h"
#include "document/QuivaneDoc.h"
#include "editor/MainFrame.h"
#include "editor/QuivaneApp.h"
#include "framework/docview/DocManager.h"

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <memory>

CQuivaneApp theApp;

namespace {

constexpr char kProfileKey[] = "Software\\Morvath Inc.\\Quivane";

using bench::Clock;
using bench::MillisecondsSince;

// The whole process's working set, the figure a user sees in the task list.
double WorkingSetMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0.0;
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

// Paints every window of the frame that waits for it, now.
void PaintNow(CWnd& frame)
{
    frame.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void SetBlankShowAtStartup()
{
    HKEY key = nullptr;
    const std::string path = std::string(kProfileKey) + "\\Settings\\General";
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS)
        return;
    const DWORD one = 1;
    ::RegSetValueExA(key, "CreateBlankShowAtStartup", 0, REG_DWORD,
                     reinterpret_cast<const BYTE*>(&one), sizeof one);
    ::RegCloseKey(key);
}

} // namespace

int main()
{
    if (::GetSystemMetrics(SM_CXSCREEN) == 0) {
        std::printf("shell_bench: needs a display (QUIVANE_GUI=1 and DISPLAY)\n");
        return 0;
    }
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    SetBlankShowAtStartup();
    AfxWinInit(::GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);

    auto start = Clock::now();
    if (!theApp.InitInstance()) {
        std::printf("shell_bench: start-up failed\n");
        return 1;
    }
    // The splash would hold the frame back for 5 s by design; it is ended
    // at once to measure the program's own work.
    theApp.CloseSplash();
    PaintNow(*theApp.m_pMainWnd);
    const double startup = MillisecondsSince(start);
    bench::PumpMessages();

    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const CString path = CString(folder) + "shell_bench.qvs";
    {
        CQuivaneDoc generated;
        generated.m_bAutoDelete = FALSE;
        LoadGeneratedShow(generated, GenerateShow(RealisticShowSize()));
        generated.PrecompileCommands();
        if (!generated.WriteSourceXml(path)) {
            std::printf("shell_bench: could not write %s\n", static_cast<LPCTSTR>(path));
            return 1;
        }
    }

    start = Clock::now();
    {
        CQuivaneDoc alone;
        alone.m_bAutoDelete = FALSE;
        alone.LoadSourceFile(path);
    }
    const double loadAlone = MillisecondsSince(start);

    const double workingSetBefore = WorkingSetMegabytes();
    start = Clock::now();
    CDocument* opened = theApp.OpenDocumentFile(path);
    PaintNow(*theApp.m_pMainWnd);
    const double openToPaint = MillisecondsSince(start);
    bench::PumpMessages();
    const double workingSetOpen = WorkingSetMegabytes();

    std::printf("shell_bench (Wine)\n");
    std::printf("  start-up to first paint, blank show   %9.1f ms\n", startup);
    std::printf("  document load alone, 1,000 tasks      %9.1f ms\n", loadAlone);
    std::printf("  open to first paint, 1,000 tasks      %9.1f ms  (%.2fx the load; goal 3x)%s\n",
                openToPaint, openToPaint / loadAlone, opened != nullptr ? "" : "  OPEN FAILED");
    std::printf("  working set with the show open        %9.1f MB  (%.1f MB before the open; goal "
                "under 60 MB)\n",
                workingSetOpen, workingSetBefore);

    theApp.m_pMainWnd->DestroyWindow();
    ::DeleteFileA(path);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    return 0;
}
