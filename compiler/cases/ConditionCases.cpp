// Conditions: TRIGGER and IF. Both read a left operand, a comparison operator
// and a right value; TRIGGER then names the task to run, IF an action.
#include "compiler/cases/CommandCases.h"

#include <optional>

namespace CommandCases {

namespace {

constexpr char kInvalidResourceFormat[] = "\"%s\" - Invalid Resource";
constexpr char kInvalidEquateFormat[] = "\"%s\" - Invalid Equate";
constexpr char kInvalidTaskFormat[] = "\"%s\" - Invalid Task";
constexpr char kInvalidParameterFormat[] = "\"%s\" - Invalid Parameter";
constexpr char kInvalidActionFormat[] = "\"%s\" - Invalid Command; must be Goto, Start, or End";
constexpr char kInvalidLabelFormat[] = "\"%s\" - Invalid Label";
constexpr char kMissingTaskAndParams[] = "Missing Task and Params";
constexpr char kMissingAction[] = "Missing Action";
constexpr char kMissingLabel[] = "Missing Label";
constexpr char kMissingTask[] = "Missing Task";

// What an event property compares with, supplied by TRIGGER itself.
constexpr char kEventOperator[] = "==";
constexpr int kEventFired = 1;
// A label number the build leaves for a label it could not number.
constexpr int kUnnumberedLabel = -1; // 0xFFFFFFFF
constexpr int kOnValue = 1;
constexpr int kOffValue = 0;

using T = OperandType;

// The differences between the two commands.
struct ConditionRules
{
    const char* MissingEverything;
    const char* MissingOperatorOrValue;
    // The error word whose value is 1: each command has its own.
    const char* FileErrorWord;
    bool SuppliesEventComparison;
};

constexpr ConditionRules kTriggerRules = {"Missing Valid Trigger Expression, Task, and Params",
                                          "Missing Valid Trigger Expression", "ERRORFILENOTFOUND",
                                          true};
constexpr ConditionRules kIfRules = {"Missing Valid Expression", "Missing Valid Expression",
                                     "ERRORMISSINGFILE", false};

struct NamedValue
{
    const char* Word;
    int Value;
};

// Compared first.
constexpr NamedValue kStatusValues[] = {
    {"STATUSSTOPPED", 0},      {"STATUSSTARTED", 1},   {"STATUSPAUSED", 2},
    {"STATUSDISCONNECTED", 3}, {"STATUSCONNECTED", 4},
};

constexpr int kFileErrorValue = 1;

// The error words both commands share; the one for 1 is the command's own.
constexpr NamedValue kErrorValues[] = {
    {"ERRORNONE", 0},
    {"ERRORNOTQUEUED", 2},
    {"ERRORQUEUING", 3},
    {"ERROROPENING", 4},
    {"ERRORCLOSING", 5},
    {"ERRORINITIALIZING", 6},
    {"ERRORCANCELQUEUING", 7},
    {"ERRORSTOPPING", 8},
    {"ERRORLOOPING", 9},
    {"ERRORMUTING", 10},
    {"ERRORCUEING", 11},
    {"ERRORSETTINGOUTPUTFORMAT", 12},
    {"ERRORSETTINGGENLOCK", 13},
    {"ERRORSETTINGCAPTIONING", 14},
    {"ERRORSTILLLOADING", 15},
    {"ERRORSTILLDISPLAYING", 16},
    {"ERRORINVALIDVARIABLESUBSTITUTION", 17},
    {"ERROROUTOFRANGE", 18},
    {"ERRORSENDING", 19},
    {"ERROROUTOFBOUNDS", 20},
    {"ERRORALLOCATINGMEMORY", 21},
    {"ERRORREADING", 22},
    {"ERRORSTARTING", 23},
    {"ERRORVIDEOUNDERRUN", 24},
    {"ERRORAUDIOUNDERRUN", 25},
    {"ERRORHOSTNOTFOUND", 26},
    {"ERRORCONNECTING", 27},
    {"ERRORNOTCONNECTED", 28},
    {"ERROROVERFLOWCONNECTIONS", 29},
    {"ERROROVERFLOWWRITE", 30},
    {"ERROROVERFLOWREAD", 31},
    {"ERRORABNORMALTERMINATION", 32},
};

template <size_t N>
std::optional<int> FindNamedValue(const CommandCompilation& c, const NamedValue (&table)[N])
{
    for (const NamedValue& named : table) {
        if (c.TextIs(named.Word))
            return named.Value;
    }
    return std::nullopt;
}

std::optional<int> FindNamedValue(const CommandCompilation& c, const ConditionRules& rules)
{
    if (const std::optional<int> status = FindNamedValue(c, kStatusValues))
        return status;
    if (c.TextIs(rules.FileErrorWord))
        return kFileErrorValue;
    return FindNamedValue(c, kErrorValues);
}

bool IsEventProperty(PropertyId property)
{
    return property == PropertyId::InBufferChanged || property == PropertyId::OutBufferChanged ||
           property == PropertyId::Changed || property == PropertyId::Fulfilled;
}

const OperandTypeList& TaskTypes()
{
    static const OperandTypeList types{T::Task};
    return types;
}

const OperandTypeList& LabelTypes()
{
    static const OperandTypeList types{T::Integer};
    return types;
}

// A bare command opcode: IF's action is stored as one word, not an operand.
bool AppendOpcodeWord(CommandCompilation& c, CommandOpcode opcode)
{
    if (!c.Compiler().AppendWord(static_cast<DWORD>(opcode))) {
        c.Fail(kWordBufferFullFormat);
        return false;
    }
    return true;
}

bool AppendRemainingOperands(CommandCompilation& c, const char* invalidFormat)
{
    while (c.TakeNext()) {
        if (!c.AppendOperand(invalidFormat))
            return false;
    }
    return true;
}

// The right value: a named value or ON/OFF as its integer, else an operand.
// Any other keyword carries only the words of the operand before it, so it
// is refused like an unclassified word.
bool AppendRightValue(CommandCompilation& c, const ConditionRules& rules)
{
    if (const std::optional<int> value = FindNamedValue(c, rules))
        return c.AppendMadeUpInteger(*value);
    if (c.Current().Kind == EntryKind::Keyword && c.Current().Opcode == CommandOpcode::On)
        return c.AppendMadeUpInteger(kOnValue);
    if (c.Current().Kind == EntryKind::Keyword && c.Current().Opcode == CommandOpcode::Off)
        return c.AppendMadeUpInteger(kOffValue);
    return c.AppendOperand(kInvalidResourceFormat);
}

// Left operand, operator, right value. An event property of TRIGGER gets
// "==" and 1 without reading further.
bool AppendExpression(CommandCompilation& c, const ConditionRules& rules)
{
    if (!c.TakeOperand(rules.MissingEverything) || !c.RequireOperand(kInvalidResourceFormat))
        return false;
    const bool eventProperty =
        rules.SuppliesEventComparison && IsEventProperty(c.Token().PropertyId);
    if (!c.AppendCurrent())
        return false;
    if (eventProperty)
        return c.AppendMadeUp(kEventOperator) && c.AppendMadeUpInteger(kEventFired);
    if (!c.TakeOperand(rules.MissingOperatorOrValue))
        return false;
    if (!c.Token().IsComparisonOperator()) {
        c.Fail(kInvalidEquateFormat);
        return false;
    }
    return c.AppendCurrent() && c.TakeOperand(rules.MissingOperatorOrValue) &&
           AppendRightValue(c, rules);
}

// The label after GOTO: a number the build gave the label, or a PARAM.
bool AppendLabel(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingLabel))
        return false;
    if (c.Type() == T::Param)
        return c.AcceptParam(LabelTypes());
    if (c.Type() != T::Integer || c.Token().Value == kUnnumberedLabel) {
        c.Fail(kInvalidLabelFormat);
        return false;
    }
    return c.AppendCurrent();
}

// IF's action given by a keyword: GOTO a label, START a task, or END.
bool AppendKeywordAction(CommandCompilation& c)
{
    const CommandOpcode action = c.Current().Opcode;
    switch (action) {
    case CommandOpcode::Goto:
        return AppendOpcodeWord(c, action) && AppendLabel(c);
    case CommandOpcode::Start:
        return AppendOpcodeWord(c, action) && c.TakeOperand(kMissingTask) &&
               c.AcceptOperand(TaskTypes(), kInvalidTaskFormat);
    case CommandOpcode::End:
        return AppendOpcodeWord(c, action);
    default:
        c.Fail(kInvalidActionFormat);
        return false;
    }
}

// IF's action: a keyword, or a task (a task's name stands for START task).
bool AppendAction(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingAction))
        return false;
    if (c.Current().Kind == EntryKind::Keyword)
        return AppendKeywordAction(c);
    if (c.Type() == T::Task || c.Type() == T::Param) {
        return AppendOpcodeWord(c, CommandOpcode::Start) &&
               c.AcceptOperand(TaskTypes(), kInvalidTaskFormat);
    }
    c.Fail(kInvalidActionFormat);
    return false;
}

} // namespace

int CompileTrigger(CommandCompilation& c)
{
    return CommandResult(AppendExpression(c, kTriggerRules) &&
                         c.TakeOperand(kMissingTaskAndParams) &&
                         c.AcceptOperand(TaskTypes(), kInvalidTaskFormat) &&
                         AppendRemainingOperands(c, kInvalidParameterFormat));
}

int CompileIf(CommandCompilation& c)
{
    return CommandResult(AppendExpression(c, kIfRules) && AppendAction(c) &&
                         AppendRemainingOperands(c, kInvalidResourceFormat));
}

} // namespace CommandCases
