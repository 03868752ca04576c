// The SET command checker. The target reference decides, by its type and
// property, which value may follow; the rows of compiler/cases/SetCheckerTables.cpp
// say which, and the generic rule below covers variables, channels, serial
// ports and the media path.
#include "compiler/cases/CommandCases.h"
#include "compiler/cases/SetCheckerRules.h"

#include <algorithm>
#include <array>

namespace {

using namespace SetChecker;

using Type = OperandType;
using Prop = PropertyId;

constexpr char kMissingTarget[] = "Missing Variable / Resource";
constexpr char kVariableObjectFormat[] = "\"%s\" - cannot set variable objects";
constexpr char kInvalidTargetFormat[] = "\"%s\" - Invalid SETRES Resource";
constexpr char kInvalidSystemTargetFormat[] = "\"%s\" - Invalid System SETRES Resource";
constexpr char kSerialPortObjectFormat[] = "\"%s\" - Invalid Syntax - Must use serport objects";

// A percent value is typed as a byte 0 to 255 (50% arrives as 127) and sent
// as 0 to 100: v / 255 * 100, rounded half up, in this order of operations.
constexpr double kByteToUnit = 0.00392156862745098;
constexpr double kPercentScale = 100.0;
constexpr double kRoundHalfUp = 0.5;
constexpr int kMaxByteValue = 255;

// What a PARAM target may stand for; it is then judged as a generic target.
const OperandTypeList kParamTargetTypes = {Type::Log,       Type::RemoteLog, Type::SerPort,
                                           Type::TcpPort,   Type::DigInput,  Type::DigOutput,
                                           Type::AnaInput,  Type::AnaOutput, Type::Var,
                                           Type::LVar,      Type::GVar,      Type::DmxInput,
                                           Type::DmxOutput, Type::Display,   Type::Screen,
                                           Type::VidSource, Type::VidOutput, Type::AudSource,
                                           Type::AudOutput, Type::File,      Type::SystemVariable,
                                           Type::Email};

const PropertyList kSerialPortTargetProperties = {Prop::InBuffer, Prop::OutBuffer, Prop::BaudRate,
                                                  Prop::DataBits, Prop::Parity,    Prop::StopBits,
                                                  Prop::Protocol};

// The value of a generic target. A SCREEN value is judged apart: only a
// variable takes a screen control's property.
const ValueRule kGenericValue = {};
const OperandTypeList kGenericParamValueTypes = {
    Type::Decimal,   Type::String,  Type::DigInput, Type::DigOutput,     Type::AnaInput,
    Type::AnaOutput, Type::Var,     Type::LVar,     Type::GVar,          Type::DmxInput,
    Type::DmxOutput, Type::SerPort, Type::Screen,   Type::SystemVariable};
// More types than an OperandTypeList holds, and never a PARAM test list.
constexpr std::array kGenericValueTypes = {
    Type::Decimal,   Type::String,     Type::Integer,   Type::DigInput,  Type::DigOutput,
    Type::MidiInput, Type::MidiOutput, Type::AnaInput,  Type::AnaOutput, Type::Var,
    Type::LVar,      Type::GVar,       Type::DmxInput,  Type::DmxOutput, Type::SerPort,
    Type::TcpPort,   Type::VidSource,  Type::AudSource, Type::VidOutput, Type::SystemVariable,
    Type::File,      Type::Random,     Type::Task,      Type::Email};

// The objects a generic target may be set from, per value type.
struct ValuePropertyRule
{
    Type ValueType;
    PropertyList Allowed;
    const char* Invalid;
    // A reference without a property passes.
    bool OnlyWithProperty = false;
};

constexpr char kBufferObjectsFormat[] =
    "\"%s\" - Invalid Syntax - Must use inbuffer, outbuffer, inbuffercount, outbuffercount, "
    "status, error, errortext, or statustext objects";
constexpr char kStatusObjectsFormat[] =
    "\"%s\" - Invalid Syntax - Must use status, error, errortext, or statustext objects";

const ValuePropertyRule kValuePropertyRules[] = {
    {Type::Task,
     {Prop::ParamCount, Prop::Running, Prop::Result},
     "\"%s\" - Invalid Syntax - Must use .paramcount, .running, or .result object"},
    {Type::TcpPort,
     {Prop::InBuffer, Prop::OutBuffer, Prop::InBufferCount, Prop::OutBufferCount, Prop::Status,
      Prop::StatusText, Prop::Error, Prop::ErrorText},
     kBufferObjectsFormat},
    {Type::SerPort,
     {Prop::InBuffer, Prop::OutBuffer, Prop::InBufferCount, Prop::OutBufferCount, Prop::Status,
      Prop::StatusText, Prop::Error, Prop::ErrorText},
     kBufferObjectsFormat},
    {Type::MidiInput,
     {Prop::InBuffer, Prop::InBufferCount},
     "\"%s\" - Invalid Syntax - midiinput must use inbuffer or inbuffercount",
     true},
    {Type::MidiOutput,
     {Prop::OutBuffer, Prop::OutBufferCount},
     "\"%s\" - Invalid Syntax - midioutput must use outbuffer or outbuffercount",
     true},
    {Type::VidOutput,
     {Prop::CurrentFrame, Prop::Genlock, Prop::GenlockPresent, Prop::Genlocking, Prop::Status,
      Prop::StatusText, Prop::Error, Prop::ErrorText},
     "\"%s\" - Invalid Syntax - Must use currentframe, genlock, genlockpresent, genlocking, "
     "status, error, errortext, or statustext objects"},
    {Type::AudSource,
     {Prop::Status, Prop::StatusText, Prop::Error, Prop::ErrorText, Prop::FsFrameCount},
     kStatusObjectsFormat},
    {Type::Email,
     {Prop::Status, Prop::StatusText, Prop::Error, Prop::ErrorText},
     kStatusObjectsFormat},
    {Type::File, {Prop::Location}, "\"%s\" - Invalid Syntax - Must use location object"},
};

// ---- the value of a target row --------------------------------------------------------------

// Takes the value: an "=" before it is dropped where the row allows one.
bool TakeValue(CommandCompilation& c, const ValueRule& rule)
{
    if (!c.TakeOperand(rule.Missing))
        return false;
    if (rule.AllowsEquals && c.Type() == Type::Equal)
        return c.TakeOperand(rule.Missing);
    return true;
}

// The made-up operand of a word or keyword that names a setting, or nullptr.
const char* SettingFor(const CommandCompilation& c, const ValueRule& rule)
{
    if (c.Current().Kind == EntryKind::Keyword) {
        for (const SettingKeyword& keyword : rule.Keywords) {
            if (keyword.Opcode == c.Current().Opcode)
                return keyword.MadeUp;
        }
    }
    for (const SettingWord& word : rule.Words) {
        if (c.TextIs(word.Word))
            return word.MadeUp;
    }
    return nullptr;
}

// An integer literal, a byte value 0 to 255, sent as a percent. A negative
// value (0xFFFFFFFF, "serialbreak") is no byte either and is refused.
bool AppendPercent(CommandCompilation& c, const char* rangeFormat)
{
    const int value = c.Token().Value;
    if (value < 0 || value > kMaxByteValue) {
        c.Fail(rangeFormat);
        return false;
    }
    return c.AppendMadeUpInteger(
        static_cast<int>(value * kByteToUnit * kPercentScale + kRoundHalfUp));
}

bool AppendValue(CommandCompilation& c, const ValueRule& rule)
{
    if (const char* setting = SettingFor(c, rule))
        return c.AppendMadeUp(setting);
    if (rule.PercentRange != nullptr && c.Type() == Type::Integer)
        return AppendPercent(c, rule.PercentRange);
    if (rule.AnyOperand)
        return c.AppendOperand(rule.Invalid);
    // A row of words only takes no PARAM either.
    if (rule.Accepted.GetCount() == 0) {
        c.Fail(rule.Invalid);
        return false;
    }
    return c.AcceptOperand(rule.Accepted, rule.Invalid);
}

bool LacksPropertyIndex(const CParsedToken& target)
{
    return !target.HasPropertyIndex || target.HasPropertyRange;
}

// The current entry is the target; the row is that of its property.
int CompileRow(CommandCompilation& c, const SetRow& row)
{
    switch (row.Action) {
    case RowAction::NoWords:
        return kCommandAccepted;
    case RowAction::Refuse:
        return c.Fail(row.Refusal);
    case RowAction::TargetOnly:
        return CommandResult(c.AppendCurrent());
    case RowAction::Value:
        break;
    }
    if (row.PropertyIndexRequired != nullptr && LacksPropertyIndex(c.Token()))
        return c.Fail(row.PropertyIndexRequired);
    return CommandResult(c.AppendCurrent() && TakeValue(c, row.Value) && AppendValue(c, row.Value));
}

// ---- generic targets ------------------------------------------------------------------------

bool IsGenericTargetType(Type type)
{
    switch (type) {
    case Type::Var:
    case Type::LVar:
    case Type::GVar:
    case Type::DigInput:
    case Type::DigOutput:
    case Type::DmxInput:
    case Type::Param:
    case Type::SerPort:
    case Type::SystemVariable:
        return true;
    default:
        return false;
    }
}

bool IsScreenControlProperty(Prop property)
{
    const auto number = static_cast<std::int32_t>(property);
    return number > kScreenPropertyFloor && number < kScreenPropertyCeiling;
}

bool IsGenericValueType(const CParsedToken& value, bool toVariable)
{
    if (value.Type == Type::Screen)
        return toVariable && value.HasProperty && IsScreenControlProperty(value.PropertyId);
    return std::find(kGenericValueTypes.begin(), kGenericValueTypes.end(), value.Type) !=
           kGenericValueTypes.end();
}

// The refusal of the value's object, or nullptr when it may be read.
const char* RefusedValueObject(const CParsedToken& value)
{
    for (const ValuePropertyRule& rule : kValuePropertyRules) {
        if (rule.ValueType != value.Type)
            continue;
        if (rule.OnlyWithProperty && !value.HasProperty)
            return nullptr;
        return rule.Allowed.Contains(value.PropertyId) ? nullptr : rule.Invalid;
    }
    return nullptr;
}

bool AppendGenericValue(CommandCompilation& c, bool toVariable)
{
    if (!c.RequireOperand(kInvalidValueFormat))
        return false;
    if (c.Type() == Type::Param)
        return c.AcceptParam(kGenericParamValueTypes);
    if (!IsGenericValueType(c.Token(), toVariable)) {
        c.Fail(kInvalidValueFormat);
        return false;
    }
    if (const char* refusal = RefusedValueObject(c.Token())) {
        c.Fail(refusal);
        return false;
    }
    return c.AppendCurrent();
}

// A variable, a digital or DMX channel, a serial port setting, the media path
// or a PARAM that stands for one of them.
int CompileGenericTarget(CommandCompilation& c)
{
    const CParsedToken& target = c.Token();
    if (!IsGenericTargetType(target.Type))
        return c.Fail(kInvalidTargetFormat);
    if (target.Type == Type::SerPort && !kSerialPortTargetProperties.Contains(target.PropertyId))
        return c.Fail(kSerialPortObjectFormat);
    if (target.Type == Type::SystemVariable &&
        target.Index != static_cast<int>(SystemVariableId::MediaPath))
        return c.Fail(kInvalidSystemTargetFormat);
    const bool toVariable = Vocabulary::IsVariableType(target.Type);
    return CommandResult(c.AppendCurrent() && TakeValue(c, kGenericValue) &&
                         AppendGenericValue(c, toVariable));
}

} // namespace

// SET target [=] value
int CShowCompiler::CompileSet(int taskIndex, int commandIndex, CParsedCommand& command)
{
    CommandCompilation c(*this, taskIndex, commandIndex, command);
    if (!c.TakeOperand(kMissingTarget))
        return kCommandRejected;
    if (c.Type() == Type::Param) {
        if (!c.ParamPasses(kParamTargetTypes))
            return c.Fail(kInvalidParamTypeFormat);
        return CompileGenericTarget(c);
    }
    if (Vocabulary::IsVariableType(c.Type()) && c.Token().HasProperty)
        return c.Fail(kVariableObjectFormat);
    if (const SetTarget* target = FindSetTarget(c.Type()))
        return CompileRow(c, FindSetRow(*target, c.Token().PropertyId));
    return CompileGenericTarget(c);
}
