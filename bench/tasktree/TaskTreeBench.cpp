// Rebuilds the task tree of the build benchmark's show (about 1,000 tasks)
// in a frame and prints the best of several rebuilds in milliseconds, beside
// the floor: the same items inserted into a bare tree control. Then the UI
// time of one task-state message (the views' update for it and the paint it
// causes) with the 200th task selected and running, beside that rebuild.
#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/LeftView.h"
#include "framework/Framework.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

CWinApp theApp("Quivane Task Tree Bench");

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

// The floor: every task as an item of a bare tree control, no drawing.
void FillBareTree(HWND tree, const CQuivaneDoc& document)
{
    ::SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    std::vector<std::pair<const CTask*, HTREEITEM>> parents;
    for (const CTask* task = document.GetFirstTask(); task != nullptr;
         task = document.GetNextTask(task)) {
        while (!parents.empty() && parents.back().first != task->Parent)
            parents.pop_back();
        TVINSERTSTRUCTA insert = {};
        insert.hParent = parents.empty() ? TVI_ROOT : parents.back().second;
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
    return 0;
}
