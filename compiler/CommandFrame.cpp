// The command compilation frame: parse, find the slot, check the time,
// dispatch to the command's case and store the accepted words.
#include "compiler/CommandCompilation.h"
#include "compiler/CommandDispatch.h"
#include "language/Literals.h"

#include <cstdio>

namespace {

// The frame's own messages; "%s" is the command text.
constexpr char kInvalidTaskIndexFormat[] = "\"%s\" - Invalid Task index";
constexpr char kWrongTableTypeFormat[] =
    "\"%s\" - Invalid construct table type while traversing file";
constexpr char kInvalidCommandIndexFormat[] = "\"%s\" - Invalid Command index";
constexpr char kInvalidTimeFormat[] = "\"%s\" - Invalid Time";
constexpr char kZeroTimeFormat[] = "\"%s\" - Command times of 00:00:00:00 not allowed";

const char* SlotMessage(ShowImage::SlotResult result)
{
    switch (result) {
    case ShowImage::SlotResult::WrongTableType:
        return kWrongTableTypeFormat;
    case ShowImage::SlotResult::NoSuchCommand:
        return kInvalidCommandIndexFormat;
    case ShowImage::SlotResult::Found:
    case ShowImage::SlotResult::NoSuchTask:
        break;
    }
    return kInvalidTaskIndexFormat;
}

// The time a slot stores: frames - 1; an empty result means rejected (with
// its message format).
const char* CheckTime(const char* timeText, DWORD& storedTime)
{
    const int frames = ParseTimeIndex(timeText);
    if (frames < 0)
        return kInvalidTimeFormat;
    if (frames == 0)
        return kZeroTimeFormat;
    storedTime = static_cast<DWORD>(frames - 1);
    return nullptr;
}

} // namespace

int CShowCompiler::CompileCommand(int taskIndex, int commandIndex, const char* timeText,
                                  const char* commandText)
{
    CParsedCommand command;
    command.SetText(commandText != nullptr ? commandText : "");
    return CompileParsedCommand(taskIndex, commandIndex, timeText, commandText, command);
}

int CShowCompiler::CompileParsedCommand(int taskIndex, int commandIndex, const char* timeText,
                                        const char* commandText, CParsedCommand& command)
{
    m_operands.Bind(command);
    return CompileOperands(taskIndex, commandIndex, timeText, commandText, command);
}

int CShowCompiler::CompileWords(int taskIndex, int commandIndex, const char* timeText,
                                const char* commandText,
                                std::span<const CParsedEntry* const> words)
{
    m_operands.Bind(m_wordsCommand, words);
    return CompileOperands(taskIndex, commandIndex, timeText, commandText, m_wordsCommand);
}

OperandCursor& CShowCompiler::OperandsOf(const CParsedCommand& command)
{
    if (m_operands.Owner != &command)
        m_operands.Bind(command);
    return m_operands;
}

int CShowCompiler::CompileOperands(int taskIndex, int commandIndex, const char* timeText,
                                   const char* commandText, CParsedCommand& owner)
{
    // A checker called later on another command never sees these operands.
    struct Unbind
    {
        OperandCursor& Operands;
        ~Unbind() { Operands.Unbind(); }
    } unbind{m_operands};
    ClearWords();
    const char* text = commandText != nullptr ? commandText : "";
    DWORD slot = 0;
    const ShowImage::SlotResult found = m_image.FindCommandSlot(taskIndex, commandIndex, slot);
    if (found != ShowImage::SlotResult::Found) {
        FormatMessageWithWord(SlotMessage(found), text);
        return kCommandRejected;
    }
    DWORD storedTime = 0;
    if (const char* timeMessage = CheckTime(timeText != nullptr ? timeText : "", storedTime)) {
        FormatMessageWithWord(timeMessage, text);
        return kCommandRejected;
    }
    if (m_operands.Remaining() == 0)
        return kCommandAccepted;

    CommandCompilation c(*this, taskIndex, commandIndex, owner);
    c.TakeNext();
    c.SetOpcode(c.Current().Opcode);
    if (FindCommandCase(c.Opcode())(c) == kCommandRejected)
        return kCommandRejected;
    return StoreCompiledCommand(slot, storedTime, c.Opcode(), text);
}

// The success path: the words become an operand record (shared when equal)
// and the slot gets the time and the record.
int CShowCompiler::StoreCompiledCommand(DWORD slot, DWORD storedTime, CommandOpcode opcode,
                                        const char* commandText)
{
    const int record = FindOrAddOperandRecord(static_cast<unsigned>(opcode));
    if (record == 0) {
        // A full image has left its own message; anything else is an image
        // whose operand chain is not sound.
        if (!IsImageFull())
            FormatMessageWithWord(kWrongTableTypeFormat, commandText);
        return kCommandRejected;
    }
    m_image.StoreCommandSlot(slot, storedTime, static_cast<DWORD>(record));
    return kCommandAccepted;
}

void CShowCompiler::FormatMessageWithWord(const char* format, const char* word)
{
    std::snprintf(m_message, sizeof m_message, format, word != nullptr ? word : "");
}
