// Variable arithmetic: ADDVAR to SHIFTRVAR, and NOTVAR.
#include "compiler/cases/CommandCases.h"

namespace CommandCases {

namespace {

using T = OperandType;

constexpr char kMissingVariableAndOperand[] = "Missing Variable and Operand";
constexpr char kMissingOperand[] = "Missing Operand";
constexpr char kMissingVariable[] = "Missing Variable";
constexpr char kInvalidVariableOrParamFormat[] = "\"%s\" - Invalid Variable or Param";
constexpr char kInvalidSystemVariableFormat[] =
    "\"%s\" - Invalid System Variable: Only system.mediapath supported";
constexpr char kInvalidMediaPathOperationFormat[] =
    "\"%s\" - Invalid Operand on system.mediapath:  Only AddVar and SubtractVar supported";
constexpr char kInvalidOperandFormat[] = "\"%s\" - Invalid Operand";
constexpr char kInvalidVariableFormat[] = "\"%s\" - Invalid Variable";

const OperandTypeList kVariables = {T::Var, T::LVar, T::GVar};
// A PARAM target is judged by what its callers pass; the media-path rule
// below holds only for a system variable written on the line.
const OperandTypeList kTargetParamTypes = {T::Var, T::LVar, T::GVar, T::SystemVariable};

// The server changes only the media path among the system variables, and
// only by adding to it or taking from it.
bool AppendSystemVariableTarget(CommandCompilation& c)
{
    if (c.Token().Index != static_cast<int>(SystemVariableId::MediaPath)) {
        c.Fail(kInvalidSystemVariableFormat);
        return false;
    }
    if (c.Opcode() != CommandOpcode::AddVar && c.Opcode() != CommandOpcode::SubtractVar) {
        c.Fail(kInvalidMediaPathOperationFormat);
        return false;
    }
    return c.AppendCurrent();
}

// The variable that the operation changes.
bool AppendTarget(CommandCompilation& c)
{
    if (c.Type() == T::SystemVariable)
        return AppendSystemVariableTarget(c);
    return c.AcceptOperand(kVariables, kTargetParamTypes, kInvalidVariableOrParamFormat);
}

} // namespace

// ADDVAR | SUBTRACTVAR | MULTIPLYVAR | DIVIDEVAR | MODVAR | ORVAR | ANDVAR |
// SHIFTLVAR | SHIFTRVAR  target operand
int CompileVariableOperation(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingVariableAndOperand) || !AppendTarget(c))
        return kCommandRejected;
    // The operand may be of any type; the server converts it when the task runs.
    if (!c.TakeOperand(kMissingOperand))
        return kCommandRejected;
    return CommandResult(c.AppendOperand(kInvalidOperandFormat));
}

// NOTVAR variable
int CompileNotVar(CommandCompilation& c)
{
    return CommandResult(c.TakeAndAccept(kMissingVariable, kVariables, kInvalidVariableFormat));
}

} // namespace CommandCases
