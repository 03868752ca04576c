// Start-up to the first paint of the main frame with a blank show, and
// opening the 1,000-task generated show to the first paint of its frame,
// beside the document load alone (the goal: opening within 3x the load), and
// the whole process's memory at start-up, before the open and with the show
// open (the goal: under 60 MB of working set with it open).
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

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

struct MemoryFigures
{
    double workingSet = 0.0;   // MB, the figure a user sees in the task list
    double privateBytes = 0.0; // MB of committed memory that is the process's own
};

// Committed private memory, summed over the address space: Wine leaves the
// counters' PrivateUsage at zero, and this is what it would hold. Committed
// pages that were never touched count here but not in the working set.
double PrivateMegabytes()
{
    double bytes = 0.0;
    MEMORY_BASIC_INFORMATION region = {};
    const BYTE* address = nullptr;
    while (::VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += static_cast<double>(region.RegionSize);
        const BYTE* next = static_cast<const BYTE*>(region.BaseAddress) + region.RegionSize;
        if (next <= address)
            break;
        address = next;
    }
    return bytes / kBytesPerMegabyte;
}

MemoryFigures MeasureMemory()
{
    MemoryFigures figures;
    PROCESS_MEMORY_COUNTERS counters = {};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        figures.workingSet = static_cast<double>(counters.WorkingSetSize) / kBytesPerMegabyte;
    figures.privateBytes = PrivateMegabytes();
    return figures;
}

void PrintMemory(const char* label, const MemoryFigures& figures)
{
    std::printf("  %-38s %9.1f MB  (private bytes %.1f MB)\n", label, figures.workingSet,
                figures.privateBytes);
}

// The program image's file alignment: below a page, Wine reads the whole file
// into memory, debug information included, instead of mapping it.
DWORD ImageFileAlignment()
{
    const auto* base = reinterpret_cast<const BYTE*>(::GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return nt->OptionalHeader.FileAlignment;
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
    const MemoryFigures memoryStarted = MeasureMemory();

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

    const MemoryFigures memoryBefore = MeasureMemory();
    start = Clock::now();
    CDocument* opened = theApp.OpenDocumentFile(path);
    PaintNow(*theApp.m_pMainWnd);
    const double openToPaint = MillisecondsSince(start);
    bench::PumpMessages();
    const MemoryFigures memoryOpen = MeasureMemory();

    std::printf("shell_bench (Wine)\n");
    std::printf("  start-up to first paint, blank show   %9.1f ms\n", startup);
    std::printf("  document load alone, 1,000 tasks      %9.1f ms\n", loadAlone);
    std::printf("  open to first paint, 1,000 tasks      %9.1f ms  (%.2fx the load; goal 3x)%s\n",
                openToPaint, openToPaint / loadAlone, opened != nullptr ? "" : "  OPEN FAILED");
    std::printf("  working set (goal with the show open: under 60 MB)\n");
    PrintMemory("started, blank show", memoryStarted);
    PrintMemory("before the open (after the load alone)", memoryBefore);
    PrintMemory("with the show open", memoryOpen);
    const DWORD alignment = ImageFileAlignment();
    std::printf("  image file alignment %lu bytes%s\n", static_cast<unsigned long>(alignment),
                alignment < 4096 ? "  (below a page: the whole file is read into memory)" : "");

    theApp.m_pMainWnd->DestroyWindow();
    ::DeleteFileA(path);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
    return 0;
}
