// Task flow: REMOVETRIGGERS, TABLEGOTO and CALL.
#include "compiler/cases/CommandCases.h"

namespace CommandCases {

namespace {

constexpr char kMissingResources[] = "Missing Resource(s)";
constexpr char kMissingVariable[] = "Missing Variable";
constexpr char kInvalidTaskFormat[] = "\"%s\" - Invalid Task";
constexpr char kInvalidResourceFormat[] = "\"%s\" - Invalid Resource";
constexpr char kInvalidVariableFormat[] = "\"%s\" - Invalid Variable";

// REMOVETRIGGERS alone or with this word removes the triggers of every task.
constexpr char kAllTasksWord[] = "all";
constexpr int kAllTasksCode = 1;

using T = OperandType;

// The list is built on the first call and then shared, so it does not depend on the order in which
// global objects are set up.
const OperandTypeList& TaskTypes()
{
    static const OperandTypeList types{T::Task};
    return types;
}

const OperandTypeList& VariableTypes()
{
    static const OperandTypeList types{T::Var, T::LVar, T::GVar};
    return types;
}

} // namespace

int CompileCall(CommandCompilation& c)
{
    // The task must come first and be accepted before any argument is read; the short circuit
    // skips the type check when there is no operand.
    if (!c.TakeOperand(kMissingResources) || !c.AcceptOperand(TaskTypes(), kInvalidTaskFormat))
        return kCommandRejected;
    // The arguments that the called task receives as its parameters.
    while (c.TakeNext()) {
        if (!c.AppendOperand(kInvalidResourceFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

int CompileRemoveTriggers(CommandCompilation& c)
{
    // An empty line and the word "all" give the same record, the single operand 1.
    if (!c.TakeNext())
        return CommandResult(c.AppendMadeUpInteger(kAllTasksCode));
    // Must come before the type check, which accepts only a task and would refuse this word.
    if (c.TextIs(kAllTasksWord))
        return CommandResult(c.AppendMadeUpInteger(kAllTasksCode));
    // Only one task is taken per command.
    return CommandResult(c.AcceptOperand(TaskTypes(), kInvalidTaskFormat));
}

int CompileTableGoto(CommandCompilation& c)
{
    return CommandResult(
        c.TakeAndAccept(kMissingVariable, VariableTypes(), kInvalidVariableFormat));
}

} // namespace CommandCases
