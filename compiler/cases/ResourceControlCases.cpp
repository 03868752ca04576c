// Resource control: ON, OFF, START, STOP, PAUSE and CLOSE.
#include "compiler/cases/CommandCases.h"
#include "compiler/cases/ResourceControlSourceForm.h"

namespace CommandCases {

namespace {

constexpr char kMissingOnOffResource[] = "On/OFF: Missing Resource";
constexpr char kMissingResources[] = "Missing Resource(s)";
// START's SCREEN and HVX forms need one more operand than a bare resource.
constexpr char kMissingAnimationId[] = "Missing Animation ID";
constexpr char kMissingHvxString[] = "Missing Literal String";
constexpr char kInvalidResourceFormat[] = "\"%s\" - Invalid Resource";
constexpr char kInvalidStartResourceFormat[] = "\"%s\" - Invalid Resource to Start";
constexpr char kInvalidAnimationIdFormat[] = "\"%s\" - Invalid Animation ID";
constexpr char kInvalidStartTimeFormat[] = "\"%s\" - Invalid Literal Start Time Resource";
constexpr char kInvalidFilePathFormat[] = "\"%s\" - Invalid File Path";

using T = OperandType;

// What ON and OFF switch, and what callers may pass for a PARAM there.
const OperandTypeList& SwitchableTypes()
{
    static const OperandTypeList types{T::DigInput,  T::DigOutput, T::AnaInput, T::AnaOutput,
                                       T::Var,       T::LVar,      T::GVar,     T::DmxInput,
                                       T::DmxOutput, T::Log,       T::RemoteLog};
    return types;
}

const OperandTypeList& StartParamTypes()
{
    static const OperandTypeList types{T::Task,     T::VidSource, T::AudSource, T::DmxOutput,
                                       T::DmxInput, T::Smpte,     T::Screen,    T::Random};
    return types;
}

// Resources that START plays from a file with option words.
const OperandTypeList& StartSourceTypes()
{
    static const OperandTypeList types{T::VidSource, T::AudSource,    T::DigOutput,
                                       T::AnaOutput, T::HysProcessor, T::DmxOutput};
    return types;
}

const OperandTypeList& MediaSourceTypes()
{
    static const OperandTypeList types{T::VidSource, T::AudSource};
    return types;
}

const OperandTypeList& FilePathTypes()
{
    static const OperandTypeList types{T::String, T::Var, T::LVar, T::GVar};
    return types;
}

// Appends the current entry when it is of exactly this type. These places
// name no parameter types, so a PARAM is refused like any other operand.
bool AppendIfType(CommandCompilation& c, OperandType type, const char* invalidFormat)
{
    if (c.Type() != type) {
        c.Fail(invalidFormat);
        return false;
    }
    return c.AppendCurrent();
}

// Appends every remaining entry; each must be a classified operand.
int AppendRemainingOperands(CommandCompilation& c, const char* invalidFormat)
{
    while (c.TakeNext()) {
        if (!c.AppendOperand(invalidFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

// STOP and PAUSE: any classified operands, at least one.
int CompileAnyResources(CommandCompilation& c)
{
    if (!c.HasOperand())
        return c.Reject(kMissingResources);
    return AppendRemainingOperands(c, kInvalidResourceFormat);
}

// An option word of the START source form; any other operand passes through
// when its value is 0.
bool AppendStartMacro(CommandCompilation& c, OperandType sourceType, bool fileGiven)
{
    switch (AppendSourceOption(c, sourceType, fileGiven)) {
    case SourceOption::Appended:
        return true;
    case SourceOption::Rejected:
        return false;
    case SourceOption::NotAnOption:
        break;
    }
    return AppendPassThrough(c, kInvalidMacroFormat);
}

// START of a source: the resource, an optional file, then macro words.
int CompileStartSource(CommandCompilation& c)
{
    const OperandType sourceType = c.Type();
    bool fileGiven = false;
    if (!c.AppendCurrent() || !TakeSourceFile(c, fileGiven))
        return kCommandRejected;
    while (c.TakeNext()) {
        if (!AppendStartMacro(c, sourceType, fileGiven))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

// START of a screen: the animation number.
int CompileStartScreen(CommandCompilation& c)
{
    return CommandResult(c.TakeOperand(kMissingAnimationId) &&
                         AppendIfType(c, T::Integer, kInvalidAnimationIdFormat));
}

// START of another HVX: the HVX twice, a string, then any operands.
int CompileStartHvx(CommandCompilation& c)
{
    if (!c.AppendCurrent() || !c.TakeOperand(kMissingHvxString))
        return kCommandRejected;
    if (!AppendIfType(c, T::String, kInvalidResourceFormat))
        return kCommandRejected;
    return AppendRemainingOperands(c, kInvalidResourceFormat);
}

// START of time code: any number of start times.
int CompileStartSmpte(CommandCompilation& c)
{
    while (c.TakeNext()) {
        if (!AppendIfType(c, T::Time, kInvalidStartTimeFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

// START of a resource that is appended first and then read by its type.
int CompileStartResource(CommandCompilation& c)
{
    const OperandType type = c.Type();
    if (!c.AppendCurrent())
        return kCommandRejected;
    switch (type) {
    case T::Screen:
        return CompileStartScreen(c);
    case T::Task:
        return AppendRemainingOperands(c, kInvalidResourceFormat);
    case T::Hvx:
        return CompileStartHvx(c);
    case T::Smpte:
        return CompileStartSmpte(c);
    default:
        return kCommandAccepted;
    }
}

} // namespace

int CompileOnOff(CommandCompilation& c)
{
    if (!c.HasOperand())
        return c.Reject(kMissingOnOffResource);
    while (c.TakeNext()) {
        if (!c.AcceptOperand(SwitchableTypes(), kInvalidResourceFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

int CompileStart(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingResources))
        return kCommandRejected;
    if (c.Type() == T::Param)
        return CommandResult(c.AcceptParam(StartParamTypes()));
    if (c.IsType(StartSourceTypes()))
        return CompileStartSource(c);
    if (c.IsType({T::Task, T::Smpte, T::Screen, T::Hvx, T::DmxInput, T::Random}))
        return CompileStartResource(c);
    return c.Fail(kInvalidStartResourceFormat);
}

int CompileStop(CommandCompilation& c)
{
    return CompileAnyResources(c);
}

int CompilePause(CommandCompilation& c)
{
    return CompileAnyResources(c);
}

int CompileClose(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingResources))
        return kCommandRejected;
    if (c.IsType(MediaSourceTypes()) || c.Type() == T::Param) {
        if (!c.AcceptOperand(MediaSourceTypes(), kInvalidResourceFormat))
            return kCommandRejected;
        if (!c.TakeNext())
            return kCommandAccepted;
        return CommandResult(c.AcceptOperand(FilePathTypes(), kInvalidFilePathFormat));
    }
    if (!c.AppendOperand(kInvalidResourceFormat))
        return kCommandRejected;
    return AppendRemainingOperands(c, kInvalidResourceFormat);
}

} // namespace CommandCases
