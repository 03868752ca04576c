// Rebuilds the task tree of the build benchmark's show (about 1,000 tasks)
// in a frame and prints the best of several rebuilds in milliseconds, beside
// the floor: the same items inserted into a bare tree control. Then the UI
// time of one task-state message (the views' update for it and the paint it
// causes) with the 200th task selected and running, beside that rebuild.
// Then File/Open of generated shows of 5,000, 20,000 and 50,000 tasks, in
// the program's own child frame, phase by phase: the parse, the tasks read
// from it, the rest of the document's open, the views' first update to the
// first paint, and, in the tree alone, a rebuild beside the bare control's
// inserts and expands of the same items. An open should cost in proportion
// to the show: the last column is the time per thousand tasks.
#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "bench/support/BenchWindows.h"
#include "document/QuivaneDoc.h"
#include "document/SourceFileReader.h"
#include "document/Task.h"
#include "document/xml/OXXmlParser.h"
#include "editor/ChildFrame.h"
#include "editor/LeftView.h"
#include "editor/res/Resource.h"
#include "framework/Framework.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

CWinApp theApp("Quivane Task Tree Bench");

using bench::Clock;
using bench::MillisecondsSince;

constexpr int kBigShowTasks[] = {5000, 20000, 50000};
constexpr int kBigShowCommandsPerTask = 2;

constexpr int kRuns = 7;
// The task the user selected and started, as a 0-based pre-order position.
constexpr int kRunningTaskPosition = 200;

template <typename Work> double BestMilliseconds(Work work)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

// The floor: every task as an item of a bare tree control, no drawing. With
// intoExpandedRoot, they go under one item that is expanded before the inserts,
// as a rebuild's root item would be.
void FillBareTree(HWND tree, const CQuivaneDoc& document, bool intoExpandedRoot = false)
{
    ::SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    std::vector<std::pair<const CTask*, HTREEITEM>> parents;
    HTREEITEM root = TVI_ROOT;
    if (intoExpandedRoot) {
        TVINSERTSTRUCTA insert = {};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>("Show");
        root = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        insert.hParent = root;
        ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
        ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    }
    for (const CTask* task = document.GetFirstTask(); task != nullptr;
         task = document.GetNextTask(task)) {
        while (!parents.empty() && parents.back().first != task->Parent)
            parents.pop_back();
        TVINSERTSTRUCTA insert = {};
        insert.hParent = parents.empty() ? root : parents.back().second;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = const_cast<char*>(task->Name.GetString());
        insert.item.lParam = reinterpret_cast<LPARAM>(task);
        auto item = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        parents.emplace_back(task, item);
    }
    ::SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
}

// Expands every item whose task is stored expanded, as a rebuild does.
void ExpandBareTree(HWND tree)
{
    ::SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
    for (auto item =
             reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         item != nullptr;) {
        TVITEMA read = {};
        read.mask = TVIF_PARAM;
        read.hItem = item;
        ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&read));
        const auto* task = reinterpret_cast<const CTask*>(read.lParam);
        if (task != nullptr && task->Expanded)
            ::SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        auto next = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        for (HTREEITEM up = item; next == nullptr && up != nullptr;
             up = reinterpret_cast<HTREEITEM>(
                 ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(up))))
            next = reinterpret_cast<HTREEITEM>(
                ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(up)));
        item = next;
    }
    ::SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
}

// The document's own part of an open, timed apart from the views' first update.
class CTimedOpenDoc : public CQuivaneDoc
{
    DECLARE_DYNCREATE(CTimedOpenDoc)
public:
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override
    {
        const auto start = Clock::now();
        const BOOL opened = CQuivaneDoc::OnOpenDocument(lpszPathName);
        s_openMilliseconds = MillisecondsSince(start);
        return opened;
    }
    static inline double s_openMilliseconds = 0;
};
IMPLEMENT_DYNCREATE(CTimedOpenDoc, CQuivaneDoc)

struct OpenPhases
{
    double Parse = 0;
    double ReadTasks = 0;
    double DocumentOpen = 0;
    double WholeOpen = 0;
    double Rebuild = 0;
    double BareInserts = 0;
    double BareInsertsExpandedRoot = 0;
    double BareExpands = 0;
};

// The parse and the read of the tasks, as the document's open does them.
void TimeParseAndRead(const CString& path, OpenPhases& phases)
{
    CQuivaneDoc document;
    document.m_bAutoDelete = FALSE;
    auto start = Clock::now();
    CString parseError;
    std::unique_ptr<COXXmlParser> parsed = ParseSourceFile(path, parseError);
    phases.Parse = MillisecondsSince(start);
    if (!parsed)
        return;
    start = Clock::now();
    CSourceFileReader reader(document, document.FirstTask);
    reader.Read(*parsed);
    if (reader.DerivesAliases())
        document.PrecompileCommands();
    phases.ReadTasks = MillisecondsSince(start);
}

CLeftView* TaskTreeOf(CDocument& document)
{
    for (POSITION pos = document.GetFirstViewPosition(); pos != nullptr;) {
        if (auto* view = dynamic_cast<CLeftView*>(document.GetNextView(pos)))
            return view;
    }
    return nullptr;
}

void MeasureBigShow(CMultiDocTemplate& docTemplate, HWND bare, int taskCount)
{
    ShowSize size;
    size.Tasks = taskCount;
    size.Commands = taskCount * kBigShowCommandsPerTask;
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const CString path = CString(folder) + "tasktree_bench_big.qvs";
    {
        CQuivaneDoc writer;
        writer.m_bAutoDelete = FALSE;
        LoadGeneratedShow(writer, GenerateShow(size));
        if (!writer.WriteSourceXml(path)) {
            std::printf("  could not write %s\n", path.GetString());
            return;
        }
    }
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    ::GetFileAttributesExA(path, GetFileExInfoStandard, &attributes);
    OpenPhases phases;
    TimeParseAndRead(path, phases);
    const auto start = Clock::now();
    CDocument* show = docTemplate.OpenDocumentFile(path);
    bench::PumpToFirstPaint();
    phases.WholeOpen = MillisecondsSince(start);
    phases.DocumentOpen = CTimedOpenDoc::s_openMilliseconds;
    if (show == nullptr) {
        std::printf("  %6d tasks: the show did not open\n", taskCount);
        return;
    }
    if (CLeftView* view = TaskTreeOf(*show)) {
        const auto rebuild = Clock::now();
        view->RebuildTree();
        phases.Rebuild = MillisecondsSince(rebuild);
    }
    const auto& document = static_cast<const CQuivaneDoc&>(*show);
    auto step = Clock::now();
    FillBareTree(bare, document);
    phases.BareInserts = MillisecondsSince(step);
    step = Clock::now();
    ExpandBareTree(bare);
    phases.BareExpands = MillisecondsSince(step);
    step = Clock::now();
    FillBareTree(bare, document, true);
    phases.BareInsertsExpandedRoot = MillisecondsSince(step);
    ::SendMessageA(bare, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    show->OnCloseDocument();
    bench::PumpToFirstPaint();
    ::DeleteFileA(path);

    const double perThousand = phases.WholeOpen * 1000.0 / taskCount;
    std::printf("  %6d tasks (%5.1f MB): parse %8.1f, read tasks %8.1f, document's open %8.1f, "
                "views' first update to paint %8.1f; open %8.1f ms (%6.1f ms a 1,000 tasks)\n",
                taskCount, attributes.nFileSizeLow / (1024.0 * 1024.0), phases.Parse,
                phases.ReadTasks, phases.DocumentOpen, phases.WholeOpen - phases.DocumentOpen,
                phases.WholeOpen, perThousand);
    std::printf("  %6s tree alone: CLeftView::RebuildTree %8.1f ms; bare control: inserts %8.1f, "
                "expands %8.1f, inserts under an expanded item %8.1f ms\n",
                "", phases.Rebuild, phases.BareInserts, phases.BareExpands,
                phases.BareInsertsExpandedRoot);
    std::fflush(stdout);
}

// The opens of big shows, in the program's child frame inside an MDI frame.
void MeasureBigShows()
{
    auto* mainFrame = new CMDIFrameWnd;
    if (!mainFrame->LoadFrame(IDR_MAINFRAME)) {
        std::printf("no main frame: is there a display?\n");
        return;
    }
    theApp.m_pMainWnd = mainFrame;
    mainFrame->ShowWindow(SW_SHOW);
    CMultiDocTemplate docTemplate(IDR_QUIVANETYPE, RUNTIME_CLASS(CTimedOpenDoc),
                                  RUNTIME_CLASS(CChildFrame), CTaskPaneViewClass());
    docTemplate.LoadTemplate();
    HWND bare = ::CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | kTaskTreeStyles, 0, 0, 400, 600,
                                  mainFrame->m_hWnd, nullptr, nullptr, nullptr);
    bench::PumpToFirstPaint();
    std::printf("File/Open of big generated shows (%d commands a task), one run each, in ms:\n",
                kBigShowCommandsPerTask);
    for (const int tasks : kBigShowTasks)
        MeasureBigShow(docTemplate, bare, tasks);
    ::DestroyWindow(bare);
    theApp.m_pMainWnd = nullptr;
    mainFrame->DestroyWindow();
}

} // namespace

int main()
{
    auto* document = new CQuivaneDoc;
    document->m_bAutoDelete = FALSE;
    LoadGeneratedShow(*document, GenerateShow(RealisticShowSize()));
    int tasks = 0;
    for (const CTask* task = document->GetFirstTask(); task != nullptr;
         task = document->GetNextTask(task))
        ++tasks;

    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CLeftView);
    context.m_pCurrentDoc = document;
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, "Task tree bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 600),
                       nullptr, nullptr, 0, &context)) {
        std::printf("the frame could not be created\n");
        return 1;
    }
    auto* view = static_cast<CLeftView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    HWND bare = ::CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | kTaskTreeStyles, 0, 0, 400, 600,
                                  frame->m_hWnd, nullptr, nullptr, nullptr);

    const double rebuild = BestMilliseconds([&] { view->RebuildTree(); });
    const double floor = BestMilliseconds([&] { FillBareTree(bare, *document); });
    std::printf("Task tree of %d tasks (best of %d):\n", tasks, kRuns);
    std::printf("  %-34s %9.2f ms\n", "CLeftView::RebuildTree", rebuild);
    std::printf("  %-34s %9.2f ms\n", "bare tree control, same items", floor);

    // The selected task runs, and the server reports its state.
    frame->ShowWindow(SW_SHOW);
    CTask* running = document->GetFirstTask();
    for (int i = 0; i < kRunningTaskPosition && running != nullptr; ++i)
        running = document->GetNextTask(running);
    view->SelectTaskItem(running);
    running->Running = TRUE;
    running->ServerState = 0;
    const double state = BestMilliseconds([&] {
        document->UpdateAllViews(nullptr, kHintTaskState);
        frame->UpdateWindow();
        view->UpdateWindow();
    });
    const double rebuildPainted = BestMilliseconds([&] {
        view->RebuildTree();
        view->UpdateWindow();
    });
    std::printf("One task-state message, task %d running (best of %d, goal under 5 ms):\n",
                kRunningTaskPosition + 1, kRuns);
    std::printf("  %-34s %9.2f ms\n", "update and paint of the state", state);
    std::printf("  %-34s %9.2f ms\n", "full tree rebuild and paint", rebuildPainted);

    ::DestroyWindow(bare);
    frame->DestroyWindow();
    delete document;

    MeasureBigShows();
    return 0;
}
