// Opens the realistic show (about 1,000 tasks, 35,000 commands) in a child
// frame made by the document template inside an MDI main frame, and prints
// the time from the open to the end of the first paint and the process's
// working set then (the goal: under 60 MB), beside the same figures for an
// empty show, the floor the frame itself sets.
#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "bench/support/BenchWindows.h"
#include "document/QuivaneDoc.h"
#include "editor/ChildFrame.h"
#include "editor/res/Resource.h"

#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("Quivane Child Frame Bench") {}
};
CBenchApp theApp;

class CBenchMainFrame : public CMDIFrameWnd
{
};

double MegaBytes(SIZE_T bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters;
}

void OpenAndReport(CMultiDocTemplate& docTemplate, const char* what, LPCTSTR path)
{
    // Pages the generator touched and freed do not count against the open.
    ::SetProcessWorkingSetSize(::GetCurrentProcess(), static_cast<SIZE_T>(-1),
                               static_cast<SIZE_T>(-1));
    const auto start = std::chrono::steady_clock::now();
    CDocument* pShow = docTemplate.OpenDocumentFile(path);
    bench::PumpToFirstPaint();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const PROCESS_MEMORY_COUNTERS counters = Memory();
    std::printf("  %-28s %9.1f ms  working set %7.1f MB  peak %7.1f MB\n", what,
                elapsed.count() * 1000.0, MegaBytes(counters.WorkingSetSize),
                MegaBytes(counters.PeakWorkingSetSize));
    if (pShow == nullptr)
        std::printf("  (the show did not open)\n");
}

} // namespace

int main()
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const CString path = CString(folder) + "childframe_bench.qvs";
    {
        CQuivaneDoc writer;
        writer.m_bAutoDelete = FALSE;
        LoadGeneratedShow(writer, GenerateShow(RealisticShowSize()));
        if (!writer.WriteSourceXml(path)) {
            std::printf("could not write %s\n", path.GetString());
            return 1;
        }
    }

    auto* pMainFrame = new CBenchMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME)) {
        std::printf("no main frame: is there a display?\n");
        return 1;
    }
    theApp.m_pMainWnd = pMainFrame;
    pMainFrame->ShowWindow(SW_SHOW);
    CMultiDocTemplate docTemplate(IDR_QUIVANETYPE, RUNTIME_CLASS(CQuivaneDoc),
                                  RUNTIME_CLASS(CChildFrame), CTaskPaneViewClass());
    docTemplate.LoadTemplate();
    bench::PumpToFirstPaint();

    std::printf("child frame, open to first paint (one run each):\n");
    OpenAndReport(docTemplate, "empty show", nullptr);
    OpenAndReport(docTemplate, "1,000-task show", path);
    ::DeleteFileA(path);
    return 0;
}
