// Ramp, pulse, record and display.
#include "compiler/cases/CommandCases.h"

namespace CommandCases {

namespace {

using T = OperandType;
using P = PropertyId;

constexpr char kMissingRampOperands[] = "Missing Ramp Object, Value and Time";
constexpr char kMissingPulseOperands[] = "Missing Outputs, Polarity and Time";
// PULSE reports a missing polarity with RAMP's text.
constexpr char kMissingValueAndTime[] = "Missing Value and Time";
constexpr char kMissingTime[] = "Missing Time";
constexpr char kInvalidRampOutputFormat[] =
    "\"%s\" - Invalid Ramp Output: Valid types are anaoutput, dmxoutput, vidoutput.videolevel and "
    "vidoutput.audiolevel";
constexpr char kInvalidRampValueFormat[] = "\"%s\" - Invalid Parameter; must be an int or variable";
constexpr char kInvalidRampTimeFormat[] = "\"%s\" - Invalid Ramp Time";
constexpr char kInvalidPulseOutputFormat[] = "\"%s\" - Invalid Output Type";
constexpr char kInvalidPolarityFormat[] = "\"%s\" - Invalid Polarity - use \"low\" or \"high\"";
constexpr char kInvalidPulseTimeFormat[] = "\"%s\" - Invalid Pulse Time";

constexpr char kMissingRecordSource[] = "Missing DMX, Digital or Analog input/output";
constexpr char kMissingRecordFile[] = "Missing filename";
constexpr char kInvalidRecordSourceFormat[] = "\"%s\" - Invalid Output";
constexpr char kInvalidRecordFileFormat[] = "\"%s\" - Invalid Filename";
constexpr char kInvalidRateFormat[] = "\"%s\" - Invalid Rate";

constexpr char kMissingDisplayOperand[] = "Missing Parameters";
constexpr char kInvalidVideoResourceFormat[] = "\"%s\" - Invalid Video Resource";
constexpr char kInvalidStillImage[] = "Invalid StillImage object";

// Frames per second that RECORD samples at when the line names no rate.
constexpr int kDefaultRecordRate = 30;

const OperandTypeList kRampParamTypes = {T::AnaOutput, T::DmxOutput, T::VidOutput};
const OperandTypeList kPulseOutputs = {T::DmxOutput, T::DigOutput};
const OperandTypeList kRampValues = {T::Var, T::LVar, T::GVar, T::Integer};
const OperandTypeList kTimes = {T::Time};
const OperandTypeList kPolarities = {T::Integer};
const OperandTypeList kRecordSources = {T::DigOutput, T::AnaOutput, T::DmxInput, T::DmxOutput};
const OperandTypeList kRecordFiles = {T::String, T::Var, T::LVar, T::GVar};
const OperandTypeList kVideoOutputs = {T::VidOutput};

// A video output ramps its video or audio level, an audio output its aux
// bus level; analogue and DMX outputs ramp their value.
bool IsRampOutput(const CParsedToken& token)
{
    switch (token.Type) {
    case T::AnaOutput:
    case T::DmxOutput:
        return true;
    case T::VidOutput:
        return token.PropertyId == P::VideoLevel || token.PropertyId == P::AudioLevel;
    case T::AudOutput:
        return token.PropertyId == P::AuxBussLevel;
    default:
        return false;
    }
}

bool AppendFirstRampOutput(CommandCompilation& c)
{
    if (c.Type() == T::Param)
        return c.AcceptParam(kRampParamTypes);
    if (!IsRampOutput(c.Token())) {
        c.Fail(kInvalidRampOutputFormat);
        return false;
    }
    return c.AppendCurrent();
}

// Takes the outputs that follow the first, each of the type of the one
// before, and leaves the first operand of another type as the current entry.
// Only a PARAM is judged again; the other outputs are taken as written.
bool AppendFurtherOutputs(CommandCompilation& c, const OperandTypeList& paramTypes)
{
    const OperandType outputType = c.Type();
    while (c.TakeOperand(kMissingValueAndTime)) {
        if (!c.IsOperand() || c.Type() != outputType)
            return true;
        const bool appended =
            outputType == T::Param ? c.AcceptParam(paramTypes) : c.AppendCurrent();
        if (!appended)
            return false;
    }
    return false;
}

// The last operand of RAMP and PULSE: how long the change takes.
bool AppendTime(CommandCompilation& c, const char* invalidFormat)
{
    return c.TakeOperand(kMissingTime) && c.AcceptOperand(kTimes, invalidFormat);
}

// The rate must be written as an integer literal; neither a variable nor a
// PARAM stands for it.
bool AppendRecordRate(CommandCompilation& c)
{
    if (!c.TakeNext())
        return c.AppendMadeUpInteger(kDefaultRecordRate);
    if (!c.IsOperand() || c.Type() != T::Integer) {
        c.Fail(kInvalidRateFormat);
        return false;
    }
    return c.AppendCurrent();
}

} // namespace

// RAMP output output* value time
int CompileRamp(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingRampOperands) || !AppendFirstRampOutput(c) ||
        !AppendFurtherOutputs(c, kRampParamTypes))
        return kCommandRejected;
    if (!c.AcceptOperand(kRampValues, kInvalidRampValueFormat))
        return kCommandRejected;
    return CommandResult(AppendTime(c, kInvalidRampTimeFormat));
}

// PULSE output output* polarity time
int CompilePulse(CommandCompilation& c)
{
    if (!c.TakeAndAccept(kMissingPulseOperands, kPulseOutputs, kInvalidPulseOutputFormat) ||
        !AppendFurtherOutputs(c, kPulseOutputs))
        return kCommandRejected;
    // "low" and "high" are directive words, so they arrive as integers.
    if (!c.AcceptOperand(kPolarities, kInvalidPolarityFormat))
        return kCommandRejected;
    return CommandResult(AppendTime(c, kInvalidPulseTimeFormat));
}

// RECORD source filename [rate]
int CompileRecord(CommandCompilation& c)
{
    if (!c.TakeAndAccept(kMissingRecordSource, kRecordSources, kInvalidRecordSourceFormat) ||
        !c.TakeAndAccept(kMissingRecordFile, kRecordFiles, kInvalidRecordFileFormat))
        return kCommandRejected;
    return CommandResult(AppendRecordRate(c));
}

// DISPLAY vidoutput:x.stillimage[:y]
int CompileDisplay(CommandCompilation& c)
{
    if (!c.TakeOperand(kMissingDisplayOperand))
        return kCommandRejected;
    if (c.Type() == T::Param && !c.ParamPasses(kVideoOutputs))
        return c.Fail(kInvalidParamTypeFormat);
    if (c.Type() != T::VidOutput && c.Type() != T::Param)
        return c.Fail(kInvalidVideoResourceFormat);
    // A PARAM names no property, so it never passes this test.
    if (c.Token().PropertyId != P::StillImage || c.Token().HasPropertyRange)
        return c.Reject(kInvalidStillImage);
    return CommandResult(c.AppendCurrent());
}

} // namespace CommandCases
