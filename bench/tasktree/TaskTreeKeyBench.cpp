// One Down key, and one click on a task, in the task tree of generated shows
// of 1,000, 5,000 and 50,000 tasks: the key or the press and release as the
// view takes them (the caret moves, the selection follows, the selection
// change runs) and the selection queries that the program's idle time asks
// after them. Prints the mean and the worst of a run of keys down from the
// middle of the tree, then of clicks between two rows in view; the goal is
// under 50 ms whatever the number of tasks.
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
constexpr int kClicks = 20;
constexpr int kCommandsPerTask = 2;

struct Timing
{
    double Mean = 0;
    double Worst = 0;
};

// Each input followed by the selection queries of the idle-time updates and a paint.
template <typename Input> Timing Measure(CLeftView& view, int count, Input input)
{
    Timing timing;
    for (int index = 0; index < count; ++index) {
        const auto start = std::chrono::steady_clock::now();
        input(index);
        view.GetSelectedCount();
        view.GetFirstSelectedItem();
        view.UpdateWindow();
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        timing.Mean += elapsed.count() / count;
        timing.Worst = std::max(timing.Worst, elapsed.count());
    }
    return timing;
}

void Print(const char* input, int taskCount, const Timing& timing, UINT selected)
{
    std::printf("  %6d tasks: mean %8.2f ms, worst %8.2f ms a %s (%u selected after)\n", taskCount,
                timing.Mean, timing.Worst, input, selected);
}

// A press and release on the item's label, by the mouse's messages.
void Click(CLeftView& view, HTREEITEM item)
{
    CRect label;
    view.GetTreeCtrl().GetItemRect(item, &label, TRUE);
    const LPARAM point = MAKELPARAM(label.left + 2, label.CenterPoint().y);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    view.SendMessage(WM_LBUTTONUP, 0, point);
}

void MeasureKeysAndClicks(int taskCount)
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

    const Timing keys =
        Measure(*view, kKeys, [&](int) { view->SendMessage(WM_KEYDOWN, VK_DOWN, 0); });
    Print("key", taskCount, keys, view->GetSelectedCount());
    // Two rows in view, clicked in turn on their labels.
    HTREEITEM rows[2] = {view->GetTreeCtrl().GetSelectedItem(), nullptr};
    rows[1] = view->GetTreeCtrl().GetPrevVisibleItem(rows[0]);
    const Timing clicks =
        Measure(*view, kClicks, [&](int click) { Click(*view, rows[click % 2]); });
    Print("click", taskCount, clicks, view->GetSelectedCount());
    frame->DestroyWindow();
    delete document;
}

} // namespace

int main()
{
    std::printf("Down key and click in the task tree (%d keys from the middle, then %d clicks, "
                "goal under 50 ms):\n",
                kKeys, kClicks);
    for (int tasks : {1000, 5000, 50000})
        MeasureKeysAndClicks(tasks);
    return 0;
}
