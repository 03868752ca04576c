/*
 * Walks the entries of one command line, judges the current one and hands accepted words to the
 * compiler. TakeNext draws entries from put-back copies first, then from the cursor that
 * compilations of the same line share. The append and accept helpers test the current entry's kind
 * and type before its words go to the compiler. A helper that refuses leaves its message in the
 * compiler and returns false, so callers chain helpers with && and stop at the first refusal.
 */
#include "compiler/CommandCompilation.h"

#include <cstdio>

namespace {

char LowerAscii(char c)
{
    // Bytes outside A to Z pass unchanged, whatever the locale. 'G' is 71, and 71 - 65 + 97 gives
    // 103, 'g'.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

CommandCompilation::CommandCompilation(CShowCompiler& compiler, int taskIndex, int commandIndex,
                                       CParsedCommand& command)
    : m_compiler(compiler), m_taskIndex(taskIndex), m_commandIndex(commandIndex),
      m_command(command), m_operands(compiler.OperandsOf(command)), m_current(&NoEntry())
{
}

const CParsedEntry& CommandCompilation::NoEntry()
{
    // One shared empty entry keeps m_current from being null, so Fail can read its text before
    // anything is taken.
    static const CParsedEntry none;
    return none;
}

void CommandCompilation::SetCurrent(const CParsedEntry& entry)
{
    m_current = &entry;
    // Forgetting the index makes PutBackCurrent store a copy instead of moving the cursor back to
    // an unrelated entry.
    m_currentIndex = kNotTaken;
}

bool CommandCompilation::TextIs(const char* word) const
{
    const char* text = m_current->Text.GetString();
    for (; *text != '\0' && *word != '\0'; ++text, ++word) {
        if (LowerAscii(*text) != LowerAscii(*word))
            return false;
    }
    // Equal only when both texts ended together: "GO" against "GOTO" stops at the terminator
    // against 'T' and gives false.
    return *text == *word;
}

bool CommandCompilation::HasOperand() const
{
    return m_operands.Remaining() > 0;
}

int CommandCompilation::RemainingCount() const
{
    return static_cast<int>(m_operands.Remaining());
}

bool CommandCompilation::TakeNext()
{
    if (!m_operands.PutBack.empty()) {
        // The entry put back last comes out first. It is moved into m_owned because pop_back
        // destroys the original, and the next put-back or carried entry overwrites it there.
        m_owned = std::move(m_operands.PutBack.back());
        m_operands.PutBack.pop_back();
        SetCurrent(m_owned);
        return true;
    }
    const std::vector<const CParsedEntry*>& entries = m_operands.Entries;
    // The current entry stays as it was when nothing is left.
    if (m_operands.Next >= entries.size())
        return false;
    const size_t index = m_operands.Next++;
    const CParsedEntry* entry = entries[index];
    m_current = entry;
    // The index is kept even when m_owned replaces the entry below, so putting a carried keyword
    // back moves the cursor and the next take builds the carry again.
    m_currentIndex = index;
    if (!m_operands.Carry || entry->Kind == EntryKind::Operand)
        return true;
    // A keyword or unclassified word carries the operand before it.
    for (size_t before = index; before-- > 0;) {
        if (entries[before]->Kind != EntryKind::Operand)
            continue;
        m_owned.Kind = entry->Kind;
        m_owned.Text = entry->Text;
        m_owned.Opcode = entry->Opcode;
        m_owned.Token = entries[before]->Token;
        // With the type None, the borrowed token does not pass for the operand it came from. For
        // an operand followed by a keyword, the keyword gets the operand's words but not its type.
        m_owned.Token.Type = OperandType::None;
        m_current = &m_owned;
        break;
    }
    return true;
}

bool CommandCompilation::TakeOperand(const char* missingMessage)
{
    // Accepts an entry of any kind; RequireOperand makes the test for an operand.
    if (TakeNext())
        return true;
    Reject(missingMessage);
    return false;
}

// The entry last taken goes back by moving the cursor back; any other (made
// up, or set) is kept as a copy in front of the rest.
void CommandCompilation::PutBackCurrent()
{
    // Moving back is right only if this entry was the last one drawn from the shared cursor: taken
    // at 3, Next must still be 4. With copies waiting it would come out after them, since TakeNext
    // serves those first.
    if (m_currentIndex != kNotTaken && m_currentIndex + 1 == m_operands.Next &&
        m_operands.PutBack.empty()) {
        m_operands.Next = m_currentIndex;
        return;
    }
    m_operands.PutBack.push_back(*m_current);
}

bool CommandCompilation::AppendCurrent()
{
    if (!m_compiler.AppendWords(m_current->Token.EncodedWords)) {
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
        // Names the text itself, as the current entry may lie in the scratch command that SetText
        // has just refilled.
        FailWith(kInvalidMadeUpOperandFormat, text);
        return false;
    }
    // The entry lives in m_scratch, so it lasts only until the next made-up text.
    SetCurrent(m_scratch.Entries.GetHead());
    return AppendCurrent();
}

bool CommandCompilation::AppendMadeUpInteger(int value)
{
    // The longest 32-bit value, "-2147483648", needs 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return AppendMadeUp(text);
}

bool CommandCompilation::ParamPasses(const OperandTypeList& types) const
{
    return m_compiler.IsArgOfType(m_taskIndex, m_current->Token.Index, types) != 0;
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
    // Tested before the PARAM rule, so a list that names Param itself takes the entry without
    // asking what the calling tasks pass.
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
    return FailWith(format, m_current->Text.GetString());
}

int CommandCompilation::FailWith(const char* format, const char* word)
{
    m_compiler.FormatMessageWithWord(format, word);
    // The bool helpers must drop this result and return false themselves: kCommandRejected is 2,
    // which would convert to true.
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
