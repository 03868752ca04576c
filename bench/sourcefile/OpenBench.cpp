// File/Open of generated shows: the benchmark's 1,000-task show and one-task
// shows of 1,500, 3,000 and 6,000 commands. Each show is written as a source
// file, then opened by a fresh copy of this program, which prints the time of
// the open and the process's working set before and after it, so no open pays
// for another's memory. The one-task times should grow linearly (double the
// commands, about double the time).
//
//   open_bench [folder]          writes the shows to folder (default: the
//                                temporary folder, deleted afterwards) and opens each
//   open_bench --open file.qvs   opens one file and prints its figures
//   open_bench --phases file.qvs where an open's time goes: the parse, the
//                                tasks read from the tree, the aliases
//                                derived from the commands, and, for
//                                comparison, tokenising every text (which
//                                the open itself no longer does)
//
// bench/sourcefile/open-bench runs it beside a native tinyxml2 parse of the same
// files, the reference the open is measured against.
#include "bench/build/ShowDocument.h"
#include "bench/build/ShowGenerator.h"
#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/SourceFileReader.h"
#include "document/Task.h"
#include "document/xml/OXXmlParser.h"
#include "language/ParsedCommand.h"

#include <windows.h>

#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr int kOneTaskSizes[] = {1500, 3000, 6000};

struct ShowFile
{
    std::string Label;
    std::vector<GeneratedTask> Tasks;
};

double WorkingSetMegabytes(double* peak = nullptr)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    if (peak != nullptr)
        *peak = static_cast<double>(counters.PeakWorkingSetSize) / kMegabyte;
    return static_cast<double>(counters.WorkingSetSize) / kMegabyte;
}

std::unique_ptr<CQuivaneDoc> NewDocument()
{
    auto document = std::make_unique<CQuivaneDoc>();
    document->m_bAutoDelete = FALSE;
    return document;
}

void CountTasks(const CTask* first, int& tasks, int& commands)
{
    for (const CTask* task = first; task != nullptr; task = task->NextSibling) {
        tasks += 1;
        commands += task->GetCommandCount();
        CountTasks(task->FirstChild, tasks, commands);
    }
}

// The processor time this thread has used, user and kernel: on a machine
// shared with other work it varies far less than the time on the clock.
double ThreadCpuMilliseconds()
{
    FILETIME created = {};
    FILETIME exited = {};
    FILETIME kernel = {};
    FILETIME user = {};
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

// The child's part: one open, timed, with the memory it leaves held.
int OpenOne(const char* path)
{
    const double before = WorkingSetMegabytes();
    auto document = NewDocument();
    const double cpuStart = ThreadCpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    const BOOL opened = document->OnOpenDocument(path);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double cpu = ThreadCpuMilliseconds() - cpuStart;
    double peak = 0;
    const double after = WorkingSetMegabytes(&peak);
    int tasks = 0;
    int commands = 0;
    CountTasks(document->FirstTask, tasks, commands);
    std::printf("    opened %s in %8.1f ms: %5d tasks, %6d commands; working set %.1f MB "
                "(%.1f MB before the open, peak %.1f MB); processor time %.1f ms\n",
                opened ? "   " : "NOT", elapsed.count() * 1000.0, tasks, commands, after, before,
                peak, cpu);
    std::fflush(stdout);
    return opened ? 0 : 1;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void CollectTexts(const CTask* first, std::vector<CString>& texts)
{
    for (const CTask* task = first; task != nullptr; task = task->NextSibling) {
        for (int i = 0; i < task->GetCommandCount(); ++i) {
            const CCommand* command = task->GetCommandAt(i);
            texts.push_back(command->Time.OriginalText);
            texts.push_back(command->Command.OriginalText);
        }
        CollectTexts(task->FirstChild, texts);
    }
}

// The steps of an open one by one, each timed.
int OpenInPhases(const char* path)
{
    auto document = NewDocument();
    auto start = std::chrono::steady_clock::now();
    double cpuStart = ThreadCpuMilliseconds();
    CString parseError;
    std::unique_ptr<COXXmlParser> parsed = ParseSourceFile(path, parseError);
    const double parse = MillisecondsSince(start);
    const double parseCpu = ThreadCpuMilliseconds() - cpuStart;
    if (!parsed) {
        std::printf("    not parsed: %s\n", parseError.GetString());
        return 1;
    }
    start = std::chrono::steady_clock::now();
    cpuStart = ThreadCpuMilliseconds();
    CSourceFileReader reader(*document, document->FirstTask);
    const BOOL read = reader.Read(*parsed);
    const double tasks = MillisecondsSince(start);
    const double tasksCpu = ThreadCpuMilliseconds() - cpuStart;
    start = std::chrono::steady_clock::now();
    parsed.reset();
    const double freeTree = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    if (reader.DerivesAliases())
        document->PrecompileCommands();
    const double aliases = MillisecondsSince(start);
    std::vector<CString> texts;
    CollectTexts(document->FirstTask, texts);
    std::vector<CParsedCommand> parsedTexts(texts.size());
    start = std::chrono::steady_clock::now();
    cpuStart = ThreadCpuMilliseconds();
    for (std::size_t i = 0; i < texts.size(); ++i)
        parsedTexts[i].SetText(texts[i]);
    const double tokenise = MillisecondsSince(start);
    const double tokeniseCpu = ThreadCpuMilliseconds() - cpuStart;
    std::printf("    phases of the open%s: parse %.1f ms (processor %.1f ms); tasks from the tree "
                "%.1f ms (processor %.1f ms), freeing the tree %.1f ms; aliases derived from "
                "the commands %.1f ms; tokenising the %zu texts (not part of the open) "
                "%.1f ms (processor %.1f ms)\n",
                read ? "" : " (NOT read)", parse, parseCpu, tasks, tasksCpu, freeTree, aliases,
                texts.size(), tokenise, tokeniseCpu);
    std::fflush(stdout);
    return read ? 0 : 1;
}

// One task holding the first count commands of the generated show, in order.
std::vector<GeneratedTask> OneTaskShow(const std::vector<GeneratedTask>& show, int count)
{
    GeneratedTask task;
    task.Name = "Long scene";
    while (static_cast<int>(task.Commands.size()) < count) {
        for (const GeneratedTask& source : show)
            for (const GeneratedCommand& command : source.Commands)
                if (static_cast<int>(task.Commands.size()) < count)
                    task.Commands.push_back(command);
    }
    return {task};
}

std::vector<ShowFile> ShowsToOpen()
{
    std::vector<GeneratedTask> big = GenerateShow(RealisticShowSize());
    std::vector<ShowFile> shows;
    for (const int count : kOneTaskSizes)
        shows.push_back(
            {"one task, " + std::to_string(count) + " commands", OneTaskShow(big, count)});
    shows.push_back({"generated show", std::move(big)});
    return shows;
}

BOOL WriteShow(const ShowFile& show, const CString& path)
{
    auto document = NewDocument();
    LoadGeneratedShow(*document, show.Tasks);
    document->PrecompileCommands();
    document->Precompiled = TRUE;
    const BOOL written = document->WriteSourceXml(path);
    document->DeleteAllTasks();
    return written;
}

// Runs this program again for one file, waiting for it to end.
void OpenInChild(const CString& path, const char* mode)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string commandLine =
        std::string("\"") + self + "\" " + mode + " \"" + path.GetString() + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("    could not start the open (error %lu)\n", GetLastError());
        return;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

CString FolderFrom(int argc, char** argv, bool& keep)
{
    keep = argc > 1;
    if (keep)
        return CString(argv[1]) + "\\";
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return CString(folder);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0)
        return OpenOne(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--phases") == 0)
        return OpenInPhases(argv[2]);
    bool keep = false;
    const CString folder = FolderFrom(argc, argv, keep);
    std::printf("open_bench: File/Open, each in a fresh process (goal: under 60 MB with the "
                "generated show open)\n");
    std::fflush(stdout);
    const std::vector<ShowFile> shows = ShowsToOpen();
    for (std::size_t i = 0; i < shows.size(); ++i) {
        const CString path = folder + "open_bench_" + CString(std::to_string(i).c_str()) + ".qvs";
        if (!WriteShow(shows[i], path)) {
            std::printf("  %s: could not be written\n", shows[i].Label.c_str());
            continue;
        }
        WIN32_FILE_ATTRIBUTE_DATA attributes = {};
        GetFileAttributesExA(path, GetFileExInfoStandard, &attributes);
        std::printf("  %s (%s, %.2f MB):\n", shows[i].Label.c_str(), path.GetString(),
                    attributes.nFileSizeLow / kMegabyte);
        std::fflush(stdout);
        OpenInChild(path, "--open");
        OpenInChild(path, "--phases");
        if (!keep)
            DeleteFileA(path);
    }
    return 0;
}
