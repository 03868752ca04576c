// Replace in All Tasks, Replace All, over the realistic show (about 1,000
// tasks and 35,000 commands) opened in a child frame by the document
// template, with a cell of its one 3,000-command task current: "WAIT " by
// "WAIT  ". Prints the time to the "Replaced" message and to the end of the
// paint that follows it, beside the reference run on a fresh copy of the
// show: the same search replacing one match at a time, with the windows
// following every match, and whether both runs left the same texts.
// Then the alias show: 3,000 aliases, each used once, in two tasks: Find
// in All Tasks from the first row to a match at row 2,999, Find Next after
// it, and a Replace All of the 6,000 alias names.
#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "bench/support/BenchWindows.h"
#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/ChildFrame.h"
#include "editor/res/Resource.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("Quivane Replace All Bench") {}
};
CBenchApp theApp;

class CBenchMainFrame : public CMDIFrameWnd
{
};

using bench::Clock;
using bench::MillisecondsSince;

constexpr int kBigTaskCommands = 3000;
// A scene task halfway down the tree.
constexpr std::size_t kBigTaskIndex = 500;
constexpr int kBigTaskStartRow = 1500;
constexpr char kFindText[] = "WAIT ";
constexpr char kReplaceText[] = "WAIT  ";
// The static text of a message box.
constexpr int kMessageTextId = 0xFFFF;

// The realistic show with one task grown to 3,000 commands from the lines of
// the others, the whole still about 35,000 commands.
std::vector<GeneratedTask> BigShow()
{
    ShowSize size = RealisticShowSize();
    size.Commands -= kBigTaskCommands;
    std::vector<GeneratedTask> show = GenerateShow(size);
    GeneratedTask& big = show[kBigTaskIndex];
    for (std::size_t task = 1; task < show.size() && big.Commands.size() < kBigTaskCommands;
         ++task) {
        for (std::size_t line = 0; task != kBigTaskIndex && line < show[task].Commands.size() &&
                                   big.Commands.size() < kBigTaskCommands;
             ++line)
            big.Commands.push_back(show[task].Commands[line]);
    }
    return show;
}

// The "Replaced" message is answered as soon as it shows, and its time kept.
Clock::time_point g_messageShown;
std::string g_messageText;
HHOOK g_messageHook = nullptr;

LRESULT CALLBACK AnswerMessageBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        char className[16] = {};
        ::GetClassNameA(box, className, sizeof(className));
        if (std::strcmp(className, "#32770") == 0) {
            g_messageShown = Clock::now();
            char text[256] = {};
            ::GetDlgItemTextA(box, kMessageTextId, text, sizeof(text));
            g_messageText = text;
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
    }
    return ::CallNextHookEx(g_messageHook, code, wParam, lParam);
}

// Dispatches until no message and no paint is pending.
void PumpUntilPainted()
{
    for (int round = 0; round < 100000; ++round) {
        bench::PumpMessages();
        if ((HIWORD(::GetQueueStatus(QS_ALLINPUT)) & (QS_PAINT | QS_POSTMESSAGE)) == 0)
            return;
    }
}

std::vector<std::string> Texts(CQuivaneDoc& show)
{
    std::vector<std::string> texts;
    for (CTask* task = show.GetFirstTask(); task != nullptr; task = show.GetNextTask(task)) {
        for (int i = 0; i < task->GetCommandCount(); ++i) {
            const CCommand* command = task->GetCommandAt(i);
            texts.push_back(std::string(command->Time.OriginalText) + "|" +
                            std::string(command->Command.OriginalText));
        }
    }
    return texts;
}

FindRequest Request()
{
    FindRequest request;
    request.findText = kFindText;
    request.replaceText = kReplaceText;
    request.findOnly = FALSE;
    return request;
}

// The reference: the search replacing one match at a time, each match made
// the current cell of the first command list and every replacement marking
// the show modified and redrawing the list.
int ReplaceOneMatchAtATime(CFindReplaceHandler& handler, CQuivaneDoc& show)
{
    const FindRequest request = Request();
    CFindReplaceWalk& walk = handler.Walk();
    CTask* start = show.GetCurrentTask(0);
    walk.ClearWrapped();
    walk.StartNewSearch();
    int total = 0;
    while (walk.FindInTasks(request.findText, request.matchCase, request.wholeWord, request.down,
                            FALSE) == kFindMatched) {
        const int count = walk.ReplaceInCommands(request.findText, request.replaceText,
                                                 request.wholeWord, request.matchCase);
        if (count > 0)
            handler.ShowReplacedCells();
        total += count;
    }
    CString message;
    message.Format(kFindReplacedFormat, total);
    handler.ShowFindMessage(message, MB_OK);
    show.SetCurrentTask(0, start);
    walk.StartNewSearch();
    return total;
}

int ReplaceAllAtOnce(CFindReplaceHandler& handler, CQuivaneDoc&)
{
    return handler.Walk().ReplaceAll(Request());
}

struct RunResult
{
    std::vector<std::string> texts;
    bool opened = false;
};

using ReplaceAllFunction = std::function<int(CFindReplaceHandler&, CQuivaneDoc&)>;

RunResult Measure(CMultiDocTemplate& docTemplate, const CString& path, const char* what,
                  const ReplaceAllFunction& replaceAll)
{
    RunResult result;
    auto* show = dynamic_cast<CQuivaneDoc*>(docTemplate.OpenDocumentFile(path));
    CChildFrame* frame = show != nullptr ? CChildFrame::FromDocument(*show) : nullptr;
    if (frame == nullptr) {
        std::printf("  (the show did not open)\n");
        return result;
    }
    CTask* big = show->GetFirstTask();
    for (std::size_t i = 0; i < kBigTaskIndex; ++i)
        big = show->GetNextTask(big);
    big->SelectedRow = kBigTaskStartRow;
    big->SelectedColumn = kCommandColumn;
    show->SetCurrentTask(0, big);
    frame->m_FindReplace.Walk().SetAllTasks(TRUE);
    PumpUntilPainted();

    const auto start = Clock::now();
    const int total = replaceAll(frame->m_FindReplace, *show);
    const double toMessage =
        std::chrono::duration<double, std::milli>(g_messageShown - start).count();
    PumpUntilPainted();
    const double toPainted = MillisecondsSince(start);
    std::printf("  %-34s %5d replaced  %9.1f ms to the message  %9.1f ms to the last paint\n", what,
                total, toMessage, toPainted);
    std::printf("  %-34s message \"%s\", start task current again: %s\n", "", g_messageText.c_str(),
                show->GetCurrentTask(0) == big ? "yes" : "no");
    result.texts = Texts(*show);
    result.opened = true;
    show->MarkModified(FALSE, FALSE);
    show->OnCloseDocument();
    PumpUntilPainted();
    return result;
}

constexpr int kAliasCount = 3000;
constexpr char kAliasFindText[] = "Lamp";
constexpr char kAliasReplaceText[] = "Lite";

// "alias LampNNNN DIGOUTPUT:NNNN" lines, then a task using each alias once.
std::vector<GeneratedTask> AliasShow()
{
    GeneratedTask aliases;
    aliases.Name = "Aliases";
    GeneratedTask uses;
    uses.Name = "Uses";
    for (int i = 0; i < kAliasCount; ++i) {
        CString name;
        name.Format("Lamp%04d", i);
        aliases.Commands.push_back({"00:00:00:01", "alias " + name + " DIGOUTPUT:" +
                                                       CString(std::to_string(i + 1).c_str())});
        uses.Commands.push_back({"00:00:01:00", "ON " + name});
    }
    return {aliases, uses};
}

void MeasureAliasShow(CMultiDocTemplate& docTemplate, const CString& path)
{
    auto* show = dynamic_cast<CQuivaneDoc*>(docTemplate.OpenDocumentFile(path));
    CChildFrame* frame = show != nullptr ? CChildFrame::FromDocument(*show) : nullptr;
    if (frame == nullptr) {
        std::printf("  (the alias show did not open)\n");
        return;
    }
    CTask* first = show->GetFirstTask();
    first->SelectedRow = 0;
    first->SelectedColumn = kCommandColumn;
    show->SetCurrentTask(0, first);
    CFindReplaceWalk& walk = frame->m_FindReplace.Walk();
    walk.SetAllTasks(TRUE);
    PumpUntilPainted();

    CString last;
    last.Format("Lamp%04d ", kAliasCount - 1);
    walk.StartNewSearch();
    auto start = Clock::now();
    int found = walk.FindInTasks(last, FALSE, FALSE, TRUE, TRUE);
    const double toFind = MillisecondsSince(start);
    PumpUntilPainted();
    std::printf("  %-34s %s at row %d  %9.1f ms  %9.1f ms to the last paint\n",
                "Find, match at row 2,999", found == kFindMatched ? "found" : "NOT found",
                first->SelectedRow, toFind, MillisecondsSince(start));
    start = Clock::now();
    found = walk.FindInTasks(kAliasFindText, FALSE, FALSE, TRUE, TRUE);
    std::printf("  %-34s %s  %9.1f ms\n", "Find Next after it",
                found == kFindMatched ? "found" : "NOT found", MillisecondsSince(start));
    PumpUntilPainted();

    FindRequest request;
    request.findText = kAliasFindText;
    request.replaceText = kAliasReplaceText;
    request.findOnly = FALSE;
    start = Clock::now();
    const int total = walk.ReplaceAll(request);
    const double toMessage =
        std::chrono::duration<double, std::milli>(g_messageShown - start).count();
    PumpUntilPainted();
    std::printf("  %-34s %5d replaced  %9.1f ms to the message  %9.1f ms to the last paint\n",
                "Replace All of the alias names", total, toMessage, MillisecondsSince(start));
    int renamed = 0;
    int kept = 0;
    for (int i = 0; i < kAliasCount; ++i) {
        CString name;
        CString root;
        name.Format("Lite%04d", i);
        renamed += show->LookupAlias(name, root) ? 1 : 0;
        name.Format("Lamp%04d", i);
        kept += show->LookupAlias(name, root) ? 1 : 0;
    }
    std::printf("  %-34s the show's aliases after it: %d renamed, %d under the old name\n", "",
                renamed, kept);
    show->MarkModified(FALSE, FALSE);
    show->OnCloseDocument();
    PumpUntilPainted();
}

} // namespace

int main()
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const CString path = CString(folder) + "replaceall_bench.qvs";
    int commands = 0;
    {
        CQuivaneDoc writer;
        writer.m_bAutoDelete = FALSE;
        const std::vector<GeneratedTask> show = BigShow();
        commands = CountCommands(show);
        LoadGeneratedShow(writer, show);
        if (!writer.WriteSourceXml(path)) {
            std::printf("could not write %s\n", path.GetString());
            return 1;
        }
    }
    auto* mainFrame = new CBenchMainFrame;
    if (!mainFrame->LoadFrame(IDR_MAINFRAME)) {
        std::printf("no main frame: is there a display?\n");
        return 1;
    }
    theApp.m_pMainWnd = mainFrame;
    mainFrame->ShowWindow(SW_SHOW);
    CMultiDocTemplate docTemplate(IDR_QUIVANETYPE, RUNTIME_CLASS(CQuivaneDoc),
                                  RUNTIME_CLASS(CChildFrame), CTaskPaneViewClass());
    docTemplate.LoadTemplate();
    g_messageHook =
        ::SetWindowsHookExA(WH_CBT, AnswerMessageBoxes, nullptr, ::GetCurrentThreadId());
    PumpUntilPainted();

    std::printf("Replace in All Tasks, Replace All \"%s\" by \"%s\" (%d commands, a %d-command "
                "task current; one run each):\n",
                kFindText, kReplaceText, commands, kBigTaskCommands);
    const RunResult reference =
        Measure(docTemplate, path, "reference, one match at a time", ReplaceOneMatchAtATime);
    const RunResult replaceAll = Measure(docTemplate, path, "Replace All", ReplaceAllAtOnce);
    if (reference.opened && replaceAll.opened)
        std::printf("  the same texts after both: %s\n",
                    reference.texts == replaceAll.texts ? "yes" : "NO");

    const CString aliasPath = CString(folder) + "replaceall_bench_aliases.qvs";
    {
        CQuivaneDoc writer;
        writer.m_bAutoDelete = FALSE;
        LoadGeneratedShow(writer, AliasShow());
        if (writer.WriteSourceXml(aliasPath)) {
            std::printf("The alias show (%d aliases, each used once; one run each):\n",
                        kAliasCount);
            MeasureAliasShow(docTemplate, aliasPath);
        }
    }
    ::UnhookWindowsHookEx(g_messageHook);
    ::DeleteFileA(path);
    ::DeleteFileA(aliasPath);
    return 0;
}
