// The command list of one task holding every command of the generated show
// (about 35,000), listed after the generated show's 1,000 tasks: the rebuild, each PageDown from
// the top to the bottom, and each keystroke typed into a cell, in milliseconds. The same PageDowns
// in a plain system list box of as many rows are the reference. Then the first 3,000 commands of
// that task copied, pasted into a task of about 35 commands and deleted there again, each in
// milliseconds; the reference is the rebuild of a list of as many rows.
#include "bench/build/ShowDocument.h"
#include "bench/support/BenchWindows.h"
#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/CommandView.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

CRecordingApp theApp("Quivane Command List Bench");

using bench::Clock;
using bench::MillisecondsSince;
using bench::PumpMessages;

void Report(const char* what, std::vector<double> times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("%-34s n=%6zu  mean %7.3f ms  median %7.3f ms  p95 %7.3f ms  max %7.3f ms\n", what,
                times.size(), sum / times.size(), times[times.size() / 2],
                times[times.size() * 95 / 100], times.back());
}

// One key into a window, with its paint done, in milliseconds.
double TimeKey(HWND window, UINT message, WPARAM key)
{
    const auto start = Clock::now();
    ::SendMessageA(window, message, key, 1);
    ::UpdateWindow(window);
    PumpMessages();
    return MillisecondsSince(start);
}

std::vector<double> PageDownToTheEnd(HWND list, const std::function<bool()>& atEnd)
{
    std::vector<double> times;
    while (!atEnd() && times.size() < 100000)
        times.push_back(TimeKey(list, WM_KEYDOWN, VK_NEXT));
    return times;
}

void ReferenceListBox(CWnd& parent, int rows)
{
    HWND list = ::CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY,
                                  0, 0, 780, 540, parent.GetSafeHwnd(), nullptr, nullptr, nullptr);
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < rows; ++i)
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("00:00:00:01  SET X"));
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    ::SetFocus(list);
    Report("reference list box, PageDown", PageDownToTheEnd(list, [&] {
               return ::SendMessageA(list, LB_GETCURSEL, 0, 0) >= rows - 1;
           }));
    ::DestroyWindow(list);
}

void SendCommand(CView& view, UINT id)
{
    view.SendMessage(WM_COMMAND, id, 0);
    view.UpdateWindow();
    PumpMessages();
}

double TimeCommand(CView& view, UINT id)
{
    const auto start = Clock::now();
    SendCommand(view, id);
    return MillisecondsSince(start);
}

// Shows the task in the view with its first rows highlighted.
void ShowTaskHighlighted(CQuivaneDoc& doc, CCommandView& view, CTask* task, int rows)
{
    task->SelectedRow = 0;
    doc.SetCurrentTask(0, task);
    doc.UpdateAllViews(nullptr, kHintCurrentTask);
    PumpMessages();
    view.GetListBox().SendMessage(LB_SELITEMRANGEEX, 0, rows - 1);
}

constexpr int kClipboardRows = 3000;
constexpr int kSmallTaskCommands = 30;

// The pasted commands land at the top of the target (its row 0 is current).
void CopyPasteAndDelete(CQuivaneDoc& doc, CCommandView& view, CTask* source, CTask* target)
{
    ShowTaskHighlighted(doc, view, source, kClipboardRows);
    const double copy = TimeCommand(view, ID_EDIT_COPY);
    const int before = target->GetCommandCount();
    ShowTaskHighlighted(doc, view, target, 1);
    const double paste = TimeCommand(view, ID_EDIT_PASTE);
    const int pasted = target->GetCommandCount() - before;
    auto start = Clock::now();
    doc.UpdateAllViews(nullptr, kHintCurrentTask);
    view.UpdateWindow();
    PumpMessages();
    const double rebuild = MillisecondsSince(start);
    const int rows = view.GetListBox().GetCount();
    view.GetListBox().SendMessage(LB_SELITEMRANGEEX, 0, pasted - 1);
    const double remove = TimeCommand(view, kEditDeleteCommand);
    std::printf("copy of %d rows: %.1f ms\n", kClipboardRows, copy);
    std::printf("paste of %d commands into a task of %d: %.1f ms\n", pasted, before, paste);
    std::printf("delete of %d commands: %.1f ms\n", pasted - (target->GetCommandCount() - before),
                remove);
    std::printf("reference, rebuild of the %d rows: %.1f ms\n", rows, rebuild);
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::vector<GeneratedTask> show = GenerateShow(RealisticShowSize());
    GeneratedTask all;
    all.Name = "All";
    for (const GeneratedTask& task : show)
        all.Commands.insert(all.Commands.end(), task.Commands.begin(), task.Commands.end());
    auto* doc = new CQuivaneDoc;
    doc->m_bAutoDelete = FALSE;
    // The generated show's 1,000 tasks come first: the listed task is the
    // last of the tree, where any walk over the tasks costs the most.
    LoadGeneratedShow(*doc, show);
    // One index rebuild for the whole task: appending one by one rebuilds it
    // at every command, which a task this long cannot afford.
    CTask* task = doc->InsertTask(nullptr, doc->GetLastTopLevelTask());
    task->Name = all.Name;
    for (const GeneratedCommand& source : all.Commands) {
        auto* command = new CCommand;
        command->Task = task;
        command->Time.SetText(source.Time);
        command->Command.SetText(source.Text);
        command->Remarked = source.Remarked;
        task->Commands.Add(command);
    }
    task->RebuildCommandIndex();
    int tasks = 0;
    for (CTask* each = doc->GetFirstTask(); each != nullptr; each = doc->GetNextTask(each))
        ++tasks;
    std::printf("tasks in the show: %d, commands in the listed task: %d\n", tasks,
                task->GetCommandCount());

    auto* view = dynamic_cast<CCommandView*>(
        bench::ShowViewInFrame(*doc, RUNTIME_CLASS(CCommandView), 800, 600));
    if (view == nullptr)
        return 1;
    CFrameWnd* frame = view->GetParentFrame();
    task->SelectedRow = 0;
    task->SelectedColumn = kCommandColumn;

    auto start = Clock::now();
    doc->SetCurrentTask(0, task);
    doc->UpdateAllViews(nullptr, kHintCurrentTask);
    view->UpdateWindow();
    PumpMessages();
    std::printf("rebuild of the rows: %.1f ms for %d rows\n", MillisecondsSince(start),
                view->GetListBox().GetCount());

    view->SetFocus();
    const HWND list = view->GetSafeHwnd();
    Report("command list, PageDown", PageDownToTheEnd(list, [&] {
               return task->SelectedRow >= task->GetCommandCount() - 1;
           }));

    TimeKey(list, WM_KEYDOWN, VK_RETURN);
    std::vector<double> keys;
    const HWND editor = view->GetEditor().GetSafeHwnd();
    for (int i = 0; i < 60 && editor != nullptr; ++i)
        keys.push_back(TimeKey(editor, WM_CHAR, 'a' + i % 26));
    Report("cell editor, keystroke", keys);
    view->EndCellEdit();

    ReferenceListBox(*frame, task->GetCommandCount() + 1);
    CTask* target = nullptr;
    for (CTask* each = doc->GetFirstTask(); each != nullptr; each = doc->GetNextTask(each))
        if (each != task && each->GetCommandCount() >= kSmallTaskCommands &&
            (target == nullptr || each->GetCommandCount() < target->GetCommandCount()))
            target = each;
    if (target != nullptr)
        CopyPasteAndDelete(*doc, *view, task, target);
    frame->DestroyWindow();
    PumpMessages();
    delete doc;
    return 0;
}
