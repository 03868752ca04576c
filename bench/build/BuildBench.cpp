// Builds a generated show of the size of a big real one (about 1,000 tasks,
// 35,000 commands, 400 aliases, an image just under 2,048,000 bytes) and
// prints, in one run, the time to tokenise every line alone next to the time
// of whole builds: the pipeline on a snapshot, and the document's Check
// Syntax then Compile (snapshot, compile thread, Output and Log lines, the
// ".qvd" file written and read back). The aim is a whole build within three
// times the tokenising alone.
//
//   build_bench [file.lua]   also writes the show's lines as a Lua file of as
//                            many statements, the reference that
//                            bench/build/build-bench parses with luac5.4 -p
#include "bench/build/ShowDocument.h"
#include "compiler/BuildPipeline.h"
#include "compiler/Precompiler.h"
#include "document/DocumentHost.h"
#include "document/QuivaneDoc.h"
#include "language/ParsedCommand.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int kRounds = 5;

class CountingReporter : public BuildReporter
{
public:
    void ClearOutput() override { Errors = Warnings = 0; }
    void AddOutput(const CString&, BuildMessageIcon icon, CTask*, int, int,
                   const CString&) override
    {
        Errors += icon == BuildMessageIcon::Error ? 1 : 0;
        Warnings += icon == BuildMessageIcon::Warning ? 1 : 0;
    }
    void AddLog(const CString&, const CString&) override {}

    int Errors = 0;
    int Warnings = 0;
};

class CountingHost : public DocumentHost
{
public:
    void AddOutputMessage(CQuivaneDoc&, const CString&, OutputIcon icon, std::uint64_t, int, int,
                          const CString&) override
    {
        Errors += icon == OutputIcon::Error ? 1 : 0;
    }
    std::atomic<int> Errors{0};
};

double WorkingSetMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

template <typename Work> double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

template <typename Work> double BestSeconds(Work work)
{
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round)
        best = std::min(best, Seconds(work));
    return best;
}

// The reference: every line parsed by the language alone.
double TokeniseSeconds(const std::vector<GeneratedTask>& show)
{
    return BestSeconds([&] {
        CParsedCommand command;
        for (const GeneratedTask& task : show) {
            for (const GeneratedCommand& line : task.Commands)
                command.SetText(line.Text);
        }
    });
}

CString TemporarySourcePath()
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    return CString(folder) + "build_bench.qvs";
}

void WaitForBuild(CQuivaneDoc& document)
{
    if (document.CompileThread)
        ::WaitForSingleObject(*document.CompileThread, INFINITE);
}

void PrintLine(const char* what, double seconds, int commands, double tokenise)
{
    std::printf("  %-46s %7.3f s  %9.0f commands/s  %4.2f x tokenise\n", what, seconds,
                commands / seconds, seconds / tokenise);
}

// One word of a line as a Lua expression: a number stays a number, a string
// stays a string, anything else becomes a string of its own text.
std::string LuaOperand(std::string_view word)
{
    if (!word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos)
        return std::string(word);
    std::string quoted = "\"";
    for (const char ch : word) {
        if (ch == '"' || ch == '\\')
            quoted += '\\';
        quoted += ch;
    }
    return quoted + "\"";
}

// One line as a Lua call of as many words: "SET VAR:1 15" is
// SET("VAR:1", 15); a comment line is a call without arguments.
std::string LuaStatement(const CString& text)
{
    std::string_view line = text.Str();
    line = line.substr(0, line.find("//"));
    std::string statement;
    std::size_t words = 0;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find(' ', start);
        if (line[start] == '"')
            end = line.find('"', start + 1) + 1;
        end = std::min(end, line.size());
        const std::string_view word = line.substr(start, end - start);
        if (words++ == 0)
            statement = "cmd_" + std::string(word).substr(0, word.find_first_of(":.")) + "(";
        else
            statement += (words > 2 ? ", " : "") + LuaOperand(word);
        line.remove_prefix(end);
    }
    if (statement.empty())
        statement = "cmd_none(";
    std::erase_if(statement, [](char ch) { return ch == '-' || ch == '#'; });
    return statement + ")\n";
}

// The reference for luac5.4 -p: one statement per command, in show order.
bool WriteLuaShow(const char* path, const std::vector<GeneratedTask>& show)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    for (const GeneratedTask& task : show) {
        for (const GeneratedCommand& line : task.Commands)
            std::fputs(LuaStatement(line.Text).c_str(), file);
    }
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<GeneratedTask> show = GenerateShow(RealisticShowSize());
    const int commands = CountCommands(show);
    if (argc > 1 && !WriteLuaShow(argv[1], show))
        std::printf("could not write %s\n", argv[1]);

    // What the show's commands cost a document, measured first, while the
    // heap holds nothing else that a load could reuse.
    const double beforeLoad = WorkingSetMegabytes();
    auto loaded = std::make_unique<CQuivaneDoc>();
    loaded->m_bAutoDelete = FALSE;
    LoadGeneratedShow(*loaded, show);
    const double documentMegabytes = WorkingSetMegabytes() - beforeLoad;
    loaded.reset();

    const double tokenise = TokeniseSeconds(show);

    const CString path = TemporarySourcePath();
    auto compiler = std::make_unique<CShowCompiler>();
    CountingReporter reporter;
    BuildOutcome outcome = BuildOutcome::Failed;
    double snapshotSeconds = 0;
    const double pipeline = BestSeconds([&] {
        BuildSnapshot snapshot;
        snapshotSeconds = Seconds([&] { snapshot = MakeSnapshot(show, "bench", path); });
        std::atomic<BOOL> cancel{FALSE};
        CBuildPipeline build(snapshot, *compiler, reporter, cancel);
        outcome = build.Run();
    });
    const DWORD imageLength = compiler->GetImage().GetLength();

    const double precompile = BestSeconds([&] {
        BuildSnapshot snapshot = MakeSnapshot(show, "bench", path);
        std::atomic<BOOL> cancel{FALSE};
        CAliasList aliases;
        std::vector<TaskArgRecord> records;
        CachingTokenizer tokenizer;
        CPrecompiler(aliases, cancel, reporter, tokenizer).Run(snapshot, records);
    });

    // The same kind of show at a quarter and half the size: a build that
    // grows no faster than the show keeps its commands per second.
    double scaled[2] = {};
    double scaledTokenise[2] = {};
    int scaledCommands[2] = {};
    for (int i = 0; i < 2; ++i) {
        ShowSize size = RealisticShowSize();
        size.Tasks /= 4 >> i;
        size.Commands /= 4 >> i;
        size.Aliases /= 4 >> i;
        const std::vector<GeneratedTask> part = GenerateShow(size);
        scaledCommands[i] = CountCommands(part);
        scaledTokenise[i] = TokeniseSeconds(part);
        scaled[i] = BestSeconds([&] {
            BuildSnapshot snapshot = MakeSnapshot(part, "bench", path);
            std::atomic<BOOL> cancel{FALSE};
            CountingReporter quiet;
            CBuildPipeline(snapshot, *compiler, quiet, cancel).Run();
        });
    }

    // The document's commands, as the designer runs them: Check Syntax, then
    // Compile; each includes the snapshot of the task tree, the compile
    // thread, the Output and Log lines, and the ".qvd" file written and read back.
    CountingHost host;
    DocumentHost::Install(&host);
    auto document = std::make_unique<CQuivaneDoc>();
    document->m_bAutoDelete = FALSE;
    LoadGeneratedShow(*document, show);
    double checkSyntax = 1e30;
    double compile = 1e30;
    double wholeBuild = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const double check = Seconds([&] {
            document->OnCheckSyntax();
            WaitForBuild(*document);
        });
        const double again = Seconds([&] {
            document->OnCompile();
            WaitForBuild(*document);
        });
        checkSyntax = std::min(checkSyntax, check);
        compile = std::min(compile, again);
        wholeBuild = std::min(wholeBuild, check + again);
    }
    const CString documentFile = document->Compiler.GetImage().GetFileName();
    const int documentErrors = host.Errors;
    document.reset();
    DocumentHost::Install(nullptr);

    std::printf("build_bench: %zu tasks, %d commands, %d aliases, image %lu bytes, %d errors, "
                "%d warnings, outcome %s (document: %d errors)\n",
                show.size(), commands, RealisticShowSize().Aliases,
                static_cast<unsigned long>(imageLength), reporter.Errors, reporter.Warnings,
                outcome == BuildOutcome::Succeeded ? "succeeded" : "failed", documentErrors);
    std::printf("the show's %d commands held by a document: %.1f MB of working set\n", commands,
                documentMegabytes);
    std::printf("best of %d rounds; goal: a whole build within 3.00 x tokenise\n", kRounds);
    PrintLine("reference: tokenise every line alone", tokenise, commands, tokenise);
    PrintLine("document Check Syntax", checkSyntax, commands, tokenise);
    PrintLine("document Compile", compile, commands, tokenise);
    PrintLine("document Check Syntax then Compile", wholeBuild, 2 * commands, 2 * tokenise);
    PrintLine("build pipeline on a snapshot", pipeline, commands, tokenise);
    PrintLine("  of which copying the snapshot", snapshotSeconds, commands, tokenise);
    PrintLine("  precompilation alone (aliases, expansion)", precompile, commands, tokenise);
    PrintLine("  pipeline at a quarter of the size", scaled[0], scaledCommands[0],
              scaledTokenise[0]);
    PrintLine("  pipeline at half the size", scaled[1], scaledCommands[1], scaledTokenise[1]);
    std::remove(CompiledShowFileName(path));
    std::remove(documentFile);
    return 0;
}
