// One Down key in the task tree of generated shows of 1,000, 5,000 and
// 50,000 tasks: the key as the view takes it (the caret moves, the selection
// follows, the selection change runs) and the selection queries that the
// program's idle time asks after it. Prints the mean and the worst of a run
// of keys down from the middle of the tree; the goal is under 50 ms whatever
// the number of tasks.
#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "document/QuivaneDoc.h"
#include "editor/LeftView.h"
#include "framework/Framework.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

CWinApp theApp("Quivane Task Tree Key Bench");

constexpr int kKeys = 20;
constexpr int kCommandsPerTask = 2;

void MeasureKeys(int taskCount)
{
    auto* document = new CQuivaneDoc;
    document->m_bAutoDelete = FALSE;
    ShowSize size;
    size.Tasks = taskCount;
    size.Commands = taskCount * kCommandsPerTask;
    LoadGeneratedShow(*document, GenerateShow(size));

    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CLeftView);
    context.m_pCurrentDoc = document;
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, "Task tree key bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 600),
                       nullptr, nullptr, 0, &context)) {
        std::printf("the frame could not be created\n");
        return;
    }
    auto* view = static_cast<CLeftView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    frame->ShowWindow(SW_SHOW);
    view->RebuildTree();
    const CTask* middle = document->GetFirstTask();
    for (int i = 0; i < taskCount / 2 && middle != nullptr; ++i)
        middle = document->GetNextTask(middle);
    view->SelectTaskItem(middle);
    view->SetFocus();

    double total = 0;
    double worst = 0;
    UINT selected = 0;
    for (int key = 0; key < kKeys; ++key) {
        const auto start = std::chrono::steady_clock::now();
        view->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        selected = view->GetSelectedCount();
        view->GetFirstSelectedItem();
        view->UpdateWindow();
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        total += elapsed.count();
        worst = std::max(worst, elapsed.count());
    }
    std::printf("  %6d tasks: mean %8.2f ms, worst %8.2f ms a key (%u selected after)\n", taskCount,
                total / kKeys, worst, selected);
    frame->DestroyWindow();
    delete document;
}

} // namespace

int main()
{
    std::printf("Down key in the task tree (%d keys from the middle, goal under 50 ms):\n", kKeys);
    for (int tasks : {1000, 5000, 50000})
        MeasureKeys(tasks);
    return 0;
}
