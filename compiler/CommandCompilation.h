// CommandCompilation: the working state of one command line while its case
// judges the operands, and the helpers every case and argument checker uses.
//
// The contract of a case (see docs/compiler.md):
// - It is entered with the command entry already taken and held as the
//   current entry, so a rejection of the command word itself names that word.
// - It takes operands from the front, one at a time (TakeOperand / TakeNext);
//   each taken entry becomes the current entry. The operands are the
//   compiler's OperandCursor, which every compilation of the line shares.
// - It appends accepted operands' words (AppendOperand, AcceptOperand,
//   AppendMadeUp...); every append checks the 512-word buffer and rejects the
//   command when it would overflow.
// - It returns kCommandAccepted, or kCommandRejected after exactly one
//   message: the helpers that return bool have already formatted it when they
//   return false, so a case only returns kCommandRejected then.
// - A position that expects an operand never appends an entry of kind Keyword
//   or Unclassified: such an entry carries the words of the operand before it.
//   AppendOperand and AcceptOperand reject it with the position's own message.
#pragma once

#include "compiler/OperandCursor.h"
#include "compiler/ShowCompiler.h"
#include "language/ParsedCommand.h"
#include "language/ParsedEntry.h"
#include "language/ParsedToken.h"
#include "language/Vocabulary.h"

inline constexpr int kCommandAccepted = 0;
inline constexpr int kCommandRejected = 2;

// Messages that several cases share; "%s" is the current entry's word.
inline constexpr char kInvalidParamTypeFormat[] =
    "\"%s\" - one or more calling tasks provides invalid type for this parameter";
inline constexpr char kUnsupportedCommandFormat[] = "\"%s\" - Unsupported Command";
inline constexpr char kWordBufferFullFormat[] =
    "\"%s\" - Too many operand words for one command (512 max)";
// A made-up text that the classifier does not take as an operand: a fault of
// the case that wrote it, reported rather than stored.
inline constexpr char kInvalidMadeUpOperandFormat[] = "\"%s\" - Invalid made-up operand";

class CommandCompilation
{
public:
    CommandCompilation(CShowCompiler& compiler, int taskIndex, int commandIndex,
                       CParsedCommand& command);
    CommandCompilation(const CommandCompilation&) = delete;
    CommandCompilation& operator=(const CommandCompilation&) = delete;

    CShowCompiler& Compiler() { return m_compiler; }
    int TaskIndex() const { return m_taskIndex; }
    int CommandIndex() const { return m_commandIndex; }
    // The line's parsed command: what a case hands to an argument checker.
    CParsedCommand& Command() { return m_command; }
    // The opcode the record is stored under: the command keyword's own.
    CommandOpcode Opcode() const { return m_opcode; }
    void SetOpcode(CommandOpcode opcode) { m_opcode = opcode; }

    // The current entry: the one most recently taken (or made up).
    const CParsedEntry& Current() const { return *m_current; }
    // Makes entry the current entry; it must outlive this compilation.
    void SetCurrent(const CParsedEntry& entry);
    const CParsedToken& Token() const { return m_current->Token; }
    // OperandType::None for a keyword or unclassified entry.
    OperandType Type() const { return m_current->Token.Type; }
    bool IsOperand() const { return m_current->Kind == EntryKind::Operand; }
    // Whether the current entry's word is word, ignoring ASCII case.
    bool TextIs(const char* word) const;

    // Entries still to be taken.
    bool HasOperand() const;
    int RemainingCount() const;
    // Takes the head entry as the current entry; false when none is left.
    bool TakeNext();
    // Takes the head entry; when none is left, copies missingMessage (a text
    // without "%s", taken as it stands) and gives false.
    bool TakeOperand(const char* missingMessage);
    // Puts the current entry back at the front of the list.
    void PutBackCurrent();

    // Appends the current entry's words whatever its kind. Use only where
    // the command's form wants the words a keyword or unclassified entry
    // carries; everywhere else use AppendOperand.
    bool AppendCurrent();
    // Appends the current entry when it is a classified operand; a keyword or
    // unclassified entry is rejected with invalidFormat.
    bool AppendOperand(const char* invalidFormat);
    // Parses text on the scratch parsed command as if typed, takes its first
    // entry as the current entry and appends its words (e.g. "0" for "video").
    bool AppendMadeUp(const char* text);
    // The made-up operand of the decimal text of value.
    bool AppendMadeUpInteger(int value);

    bool IsType(const OperandTypeList& types) const { return types.Contains(Type()); }
    // IsArgOfType for the current entry, a PARAM operand.
    bool ParamPasses(const OperandTypeList& types) const;
    // Judges and appends the current entry at a position that accepts the
    // listed types: a listed type is appended; a PARAM (unless listed) is
    // appended when the calling tasks pass one of paramTypes (the accepted
    // list itself when not given), else rejected with paramFormat; anything
    // else, keyword and unclassified entries included, gets invalidFormat.
    bool AcceptOperand(const OperandTypeList& accepted, const char* invalidFormat);
    bool AcceptOperand(const OperandTypeList& accepted, const OperandTypeList& paramTypes,
                       const char* invalidFormat,
                       const char* paramFormat = kInvalidParamTypeFormat);
    // Takes the next entry (missingMessage when none) and accepts it as above.
    bool TakeAndAccept(const char* missingMessage, const OperandTypeList& accepted,
                       const char* invalidFormat);
    // The PARAM rule alone for the current PARAM entry: appended when the
    // calling tasks pass one of paramTypes, else rejected with paramFormat.
    bool AcceptParam(const OperandTypeList& paramTypes,
                     const char* paramFormat = kInvalidParamTypeFormat);

    // Rejections. Fail formats format with the current entry's word for "%s"
    // (printf rules, cut to the message buffer); FailWith uses word instead;
    // Reject copies text as it stands. Each gives kCommandRejected.
    int Fail(const char* format);
    int FailWith(const char* format, const char* word);
    int Reject(const char* text);
    // Rejects with format unless the current entry is a classified operand.
    bool RequireOperand(const char* invalidFormat);

private:
    CShowCompiler& m_compiler;
    int m_taskIndex;
    int m_commandIndex;
    // The position in the cursor's entries that the current entry was taken
    // from, or kNotTaken.
    static constexpr size_t kNotTaken = static_cast<size_t>(-1);

    // The current entry before any is taken: no word, no token.
    static const CParsedEntry& NoEntry();

    CParsedCommand& m_command;
    OperandCursor& m_operands;
    CParsedCommand m_scratch;
    const CParsedEntry* m_current;
    size_t m_currentIndex = kNotTaken;
    // The current entry when it is no entry of the cursor's as it stands: a
    // carried keyword, or one that was put back.
    CParsedEntry m_owned;
    CommandOpcode m_opcode = CommandOpcode::NotKeyword;
};

// Result of a case from a chain of helpers: accepted when every step was.
inline int CommandResult(bool accepted)
{
    return accepted ? kCommandAccepted : kCommandRejected;
}
