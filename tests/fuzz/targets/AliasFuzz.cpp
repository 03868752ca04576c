// The alias precompiler over a small show: each line of the input is a
// command, an empty line starts the next task; alias lines define aliases
// that the other lines expand.
#include "compiler/AliasList.h"
#include "compiler/Precompiler.h"
#include "tests/fuzz/FuzzTarget.h"

#include <atomic>
#include <string>
#include <vector>

namespace {

// Lines longer than any a designer types only slow the search down.
constexpr std::size_t kLongestInput = 16 * 1024;

class QuietReporter : public BuildReporter
{
public:
    void ClearOutput() override {}
    void AddOutput(const CString&, BuildMessageIcon, CTask*, int, int, const CString&) override {}
    void AddLog(const CString&, const CString&) override {}
};

BuildSnapshot SnapshotOf(const std::string& text)
{
    BuildSnapshot snapshot;
    snapshot.Tasks.emplace_back();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.empty()) {
            if (!snapshot.Tasks.back().Commands.empty())
                snapshot.Tasks.emplace_back();
        } else {
            SnapshotCommand command;
            command.TimeText = "00:00:00:01";
            command.CommandText = CString(line.c_str());
            snapshot.Tasks.back().Commands.push_back(std::move(command));
        }
        start = end + 1;
    }
    for (std::size_t i = 0; i < snapshot.Tasks.size(); ++i)
        snapshot.Tasks[i].Name.Format("task%zu", i);
    return snapshot;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kLongestInput)
        return 0;
    fuzz::Input input(data, size);
    BuildSnapshot snapshot = SnapshotOf(input.Text());
    CAliasList aliases;
    std::atomic<BOOL> cancel = FALSE;
    QuietReporter reporter;
    CachingTokenizer tokenizer;
    CPrecompiler precompiler(aliases, cancel, reporter, tokenizer);
    std::vector<TaskArgRecord> records;
    const bool finished = precompiler.Run(snapshot, records);
    fuzz::Check(finished == (cancel == FALSE), "precompilation stops only when cancelled");
    for (const SnapshotTask& task : snapshot.Tasks)
        for (const SnapshotCommand& command : task.Commands) {
            FindDelimitedWord(command.Text, CString("x"), 0);
            FindKeyword(command.Text, CString("GOTO"), 1);
        }
    return 0;
}
