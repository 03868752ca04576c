#include "compiler/CommandCompilation.h"

#include <cstdio>

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

CommandCompilation::CommandCompilation(CShowCompiler& compiler, int taskIndex, int commandIndex,
                                       CParsedCommand& command)
    : m_compiler(compiler), m_taskIndex(taskIndex), m_commandIndex(commandIndex), m_command(command)
{
}

bool CommandCompilation::TextIs(const char* word) const
{
    const char* text = m_current.Text.GetString();
    for (; *text != '\0' && *word != '\0'; ++text, ++word) {
        if (LowerAscii(*text) != LowerAscii(*word))
            return false;
    }
    return *text == *word;
}

bool CommandCompilation::HasOperand() const
{
    return !m_command.Entries.IsEmpty();
}

int CommandCompilation::RemainingCount() const
{
    return static_cast<int>(m_command.Entries.GetCount());
}

bool CommandCompilation::TakeNext()
{
    if (m_command.Entries.IsEmpty())
        return false;
    m_current = m_command.Entries.RemoveHead();
    return true;
}

bool CommandCompilation::TakeOperand(const char* missingMessage)
{
    if (TakeNext())
        return true;
    Reject(missingMessage);
    return false;
}

void CommandCompilation::PutBackCurrent()
{
    m_command.Entries.AddHead(m_current);
}

bool CommandCompilation::AppendCurrent()
{
    if (!m_compiler.AppendWords(m_current.Token.EncodedWords)) {
        Fail(kWordBufferFullFormat);
        return false;
    }
    return true;
}

bool CommandCompilation::AppendOperand(const char* invalidFormat)
{
    return RequireOperand(invalidFormat) && AppendCurrent();
}

bool CommandCompilation::AppendMadeUp(const char* text)
{
    m_scratch.SetText(text);
    if (m_scratch.Entries.IsEmpty() || m_scratch.Entries.GetHead().Kind != EntryKind::Operand) {
        FailWith(kInvalidMadeUpOperandFormat, text);
        return false;
    }
    m_current = m_scratch.Entries.RemoveHead();
    return AppendCurrent();
}

bool CommandCompilation::AppendMadeUpInteger(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return AppendMadeUp(text);
}

bool CommandCompilation::ParamPasses(const OperandTypeList& types) const
{
    return m_compiler.IsArgOfType(m_taskIndex, m_current.Token.Index, types) != 0;
}

bool CommandCompilation::AcceptOperand(const OperandTypeList& accepted, const char* invalidFormat)
{
    return AcceptOperand(accepted, accepted, invalidFormat);
}

bool CommandCompilation::AcceptOperand(const OperandTypeList& accepted,
                                       const OperandTypeList& paramTypes, const char* invalidFormat,
                                       const char* paramFormat)
{
    if (!RequireOperand(invalidFormat))
        return false;
    if (IsType(accepted))
        return AppendCurrent();
    if (Type() == OperandType::Param)
        return AcceptParam(paramTypes, paramFormat);
    Fail(invalidFormat);
    return false;
}

bool CommandCompilation::TakeAndAccept(const char* missingMessage, const OperandTypeList& accepted,
                                       const char* invalidFormat)
{
    return TakeOperand(missingMessage) && AcceptOperand(accepted, invalidFormat);
}

bool CommandCompilation::AcceptParam(const OperandTypeList& paramTypes, const char* paramFormat)
{
    if (!ParamPasses(paramTypes)) {
        Fail(paramFormat);
        return false;
    }
    return AppendCurrent();
}

int CommandCompilation::Fail(const char* format)
{
    return FailWith(format, m_current.Text.GetString());
}

int CommandCompilation::FailWith(const char* format, const char* word)
{
    m_compiler.FormatMessageWithWord(format, word);
    return kCommandRejected;
}

int CommandCompilation::Reject(const char* text)
{
    m_compiler.SetMessageText(text);
    return kCommandRejected;
}

bool CommandCompilation::RequireOperand(const char* invalidFormat)
{
    if (IsOperand())
        return true;
    Fail(invalidFormat);
    return false;
}
