// Commands without operands, jumps, returns, pass-through commands and the
// task call.
#include "compiler/cases/CommandCases.h"

namespace CommandCases {

namespace {

constexpr char kMissingLabel[] = "Missing Label String";
constexpr char kInvalidLabelFormat[] = "\"%s\" - Invalid Label";
constexpr char kMissingReturnResource[] = "Return: Missing resource to return";
constexpr char kTooManyReturnOperands[] = "Return: Too many parameters (one max)";
constexpr char kInvalidReturnResourceFormat[] = "\"%s\" - Invalid resource to return";
constexpr char kInvalidResourceFormat[] = "\"%s\" - Invalid Resource";

// The label numbering never produces this number: it marks no label.
constexpr int kNoLabel = static_cast<int>(0xFFFFFFFFu);

} // namespace

int CompileWithoutOperands(CommandCompilation&)
{
    return kCommandAccepted;
}

// GOTO label-number
int CompileGoto(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingLabel))
        return kCommandRejected;
    // Unlike the GOTO action of IF, a PARAM is refused here, because only an integer other than
    // kNoLabel passes. Entries after the label are not looked at.
    if (c.Type() != OperandType::Integer || c.Token().Value == kNoLabel)
        return c.Fail(kInvalidLabelFormat);
    return CommandResult(c.AppendCurrent());
}

// RETURN resource
int CompileReturn(CommandCompilation& c)
{
    if (!c.HasOperand())
        return c.Reject(kMissingReturnResource);
    // Counted before the resource is taken, so the resource itself is included: RETURN with two
    // operands gives 2 and is rejected before any word is appended.
    if (c.RemainingCount() > 1)
        return c.Reject(kTooManyReturnOperands);
    // The result can be ignored because HasOperand has already shown that an entry is left.
    c.TakeNext();
    return CommandResult(c.AppendOperand(kInvalidReturnResourceFormat));
}

// BACKUPVARS | RESTOREVARS | GPITEST operand*
int CompilePassThrough(CommandCompilation& c)
{
    // With no operands the loop does not run and the command is accepted; otherwise the first
    // operand refused ends it.
    while (c.TakeNext()) {
        if (!c.AppendOperand(kInvalidResourceFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

int CompileTaskCallCase(CommandCompilation& c)
{
    CommandOpcode opcode = c.Opcode();
    const int result = c.Compiler().CompileTaskCall(c.TaskIndex(), c.CommandIndex(), c.Command(),
                                                    c.Current(), opcode);
    // Stored back before the result is tested, so the record's opcode is set even when the call is
    // rejected.
    c.SetOpcode(opcode);
    // Any result other than kCommandRejected becomes kCommandAccepted, which keeps to the two
    // values a case may return.
    return result == kCommandRejected ? kCommandRejected : kCommandAccepted;
}

} // namespace CommandCases
