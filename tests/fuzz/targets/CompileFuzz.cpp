// One command line compiled against a small show image: two tasks of eight
// slots and a named resource. The first line of the input is the time text
// when the input has more than one line.
#include "compiler/ShowCompiler.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr unsigned kSlotsPerTask = 8;
constexpr int kTasks = 2;
constexpr char kDefaultTime[] = "00:00:00:01";

// The compiler's working buffers are large: one compiler serves every input,
// with its image begun anew each time.
CShowCompiler& Compiler()
{
    static const auto compiler = std::make_unique<CShowCompiler>();
    return *compiler;
}

void BeginSmallImage(CShowCompiler& compiler)
{
    compiler.BeginImage("fuzz.qvd");
    compiler.SetImageHeaderValue(kShowImageFormatWord);
    for (int task = 0; task < kTasks; ++task) {
        int index = -1;
        fuzz::Check(compiler.AddTaskEntry(kSlotsPerTask, &index) == 0, "a task fits the image");
    }
    compiler.AddNameEntry("fuzzname", "1");
    compiler.ClearTaskArgRecords();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t slot = input.Byte();
    const std::string text = input.Text();
    std::string time = kDefaultTime;
    std::string line = text;
    if (const auto end = text.find('\n'); end != std::string::npos) {
        time = text.substr(0, end);
        line = text.substr(end + 1);
    }
    CShowCompiler& compiler = Compiler();
    BeginSmallImage(compiler);
    const int result = compiler.CompileCommand(slot % kTasks, (slot / kTasks) % kSlotsPerTask,
                                               time.c_str(), line.c_str());
    fuzz::Check(result == 0 || result == 2, "a command is accepted or rejected");
    fuzz::Check(std::strlen(compiler.GetMessageText()) < kCompilerMessageSize,
                "the message fits its buffer");
    compiler.UpdateImageChecksum();
    return 0;
}
