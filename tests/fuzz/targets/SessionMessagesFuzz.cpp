// One message of the show server as the session reads it: the type word,
// then the reader of that type. Every reader also sees every input, so no
// reader depends on the type word to stay inside the message.
#include "serverlink/HVXMessages.h"
#include "tests/fuzz/FuzzTarget.h"

#include <string>
#include <vector>

namespace {

constexpr std::size_t kTypeWordSize = 4;

void ReadEveryKind(const std::uint8_t* message, std::size_t length)
{
    std::string text;
    if (ReadLogText(message, length, text))
        fuzz::Check(text.size() < length, "a log text lies inside its message");
    int taskId = 0;
    int state = kHVXNoTaskState;
    ReadTaskState(message, length, taskId, state);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the message's bytes, so a read past it is seen.
    const std::vector<std::uint8_t> message(data, data + size);
    if (message.size() >= kTypeWordSize) {
        const std::uint32_t type = HVXReadWord(message.data());
        std::string text;
        int taskId = 0;
        int state = kHVXNoTaskState;
        if (type == HVX_LOG_TEXT)
            ReadLogText(message.data(), message.size(), text);
        else if (type == HVX_TASK_STATE)
            ReadTaskState(message.data(), message.size(), taskId, state);
    }
    ReadEveryKind(message.data(), message.size());
    return 0;
}
