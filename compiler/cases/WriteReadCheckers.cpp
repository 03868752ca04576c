// The WRITE, READ and port send checkers: data to displays, screen controls,
// ports, processors, e-mail, logs, files and MIDI outputs, and reads from
// files, MIDI inputs and processors into variables.
#include "compiler/cases/CommandCases.h"

#include <climits>
#include <span>

namespace {

using Type = OperandType;
using Prop = PropertyId;

constexpr char kMissingParameters[] = "Missing Parameters";
constexpr char kInvalidResourceFormat[] = "\"%s\" - Invalid Resource";
constexpr char kInvalidVariableFormat[] = "\"%s\" - Invalid Variable";

constexpr char kMissingReadDestination[] = "Missing Variable and Number of bytes";
constexpr char kInvalidFormatWordFormat[] =
    "\"%s\" - Invalid parameter - should be NUMBER, TEXT, or FLOAT";

constexpr char kMissingScreenSource[] = "Missing filename or memory buffer for screen object";
// The offset messages quote an entry although they also report a missing one; the entry quoted is
// then the last one that was taken.
constexpr char kMissingXOffsetFormat[] = "\"%s\" - Invalid resource; missing X offset to write to";
constexpr char kMissingYOffsetFormat[] = "\"%s\" - Invalid resource; missing Y offset to write to";
constexpr char kInvalidScreenTextFormat[] =
    "\"%s\" - Invalid resource; screen objects require literal strings";
// The flag after a screen text: the text names a memory buffer, or a file.
constexpr char kFromMemory[] = "1";
// One of the two flags follows every accepted screen text, so the record has the same shape
// whether or not "memory" was written.
constexpr char kFromFile[] = "0";

constexpr char kInvalidProcessorValueFormat[] =
    "\"%s\" - Error: var, text, number, or float expected";

constexpr char kDisplayRowRange[] =
    "Row object (display:x.row:y) cannot be a range (display:x.row:y-z)";
constexpr char kMissingDisplayText[] = "Missing Text";
constexpr char kInvalidColumnFormat[] = "\"%s\" - Invalid Column Number";
constexpr char kInvalidDisplayTextFormat[] = "\"%s\" - Invalid Text or \"clear\" directive";
constexpr char kNotForDisplayFormat[] = "\"%s\" - Object not allowed for Display command";
constexpr char kNotMidiInBufferFormat[] = "\"%s\" - Invalid Resource - must be midiinput inbuffer";
constexpr char kNotMidiOutBufferFormat[] =
    "\"%s\" - Invalid Resource - must be midioutput outbuffer";
// A display row written with a column: the line ends with column and text.
constexpr int kColumnAndTextCount = 2;

constexpr char kEmailNeedsTwo[] = "Write email:2 requires at least two arguments";
constexpr char kInvalidEmailArgument[] =
    "Invalid argument to write email:x, expected Subject as text and Body as text";
// Counts the entries after the e-mail resource itself. It is a lower limit only; further arguments
// are allowed and judged by the same types.
constexpr int kEmailMinimumArguments = 2;

constexpr char kMissingPriority[] = "Priority and Resources";
constexpr char kInvalidPriorityFormat[] = "\"%s\" - Invalid Priority Number";
constexpr char kMissingFileData[] = "Missing resources to write to file";

constexpr char kMissingPortAndData[] = "Missing Port and Data";
constexpr char kInvalidPortTypeFormat[] = "\"%s\" - Invalid Port Type";
constexpr char kMissingPortData[] = "Missing data to send";
constexpr char kInvalidPortParameterFormat[] = "\"%s\" - Invalid Parameter";
constexpr char kInvalidPortDataFormat[] = "\"%s\" - Invalid String, Value, or Variable";

const OperandTypeList kVariables = {Type::Var, Type::LVar, Type::GVar};
const OperandTypeList kIntegerOrVariable = {Type::Integer, Type::Var, Type::LVar, Type::GVar};
const OperandTypeList kStringOrVariable = {Type::String, Type::Var, Type::LVar, Type::GVar};

// ---- data formats of files ------------------------------------------------------------------

// A format word and its size travel as one made-up OPTIONS operand: the
// format's text followed by the size as written.
struct DataFormat
{
    // Word is matched against the entry, and OptionsText is the start of the operand built from
    // it. The three messages follow the order of the checks: no size, a size that is not an
    // integer, and a size out of bounds.
    const char* Word;
    const char* OptionsText;
    const char* Missing;
    const char* NotANumber;
    const char* OutOfBounds;
    // The largest size; with OnlyWordSizes the size must be 1, 2 or 4.
    int MaxSize;
    // When this is set, MaxSize is not consulted at all, so changing the maximum of such a format
    // has no effect on what is accepted.
    bool OnlyWordSizes;
};

constexpr int kMaxTextSize = 512;
constexpr int kMaxFloatSize = 8;
constexpr int kMaxNumberSize = 4;

constexpr char kMissingNumberSize[] = "Missing Number Size";
constexpr char kMissingTextSize[] = "Missing Text Size";
constexpr char kMissingFloatSize[] = "Missing Float Size";
constexpr char kNumberSizeNotANumber[] = "\"%s\" - Invalid Number Size- must be a number";
constexpr char kTextSizeNotANumber[] = "\"%s\" - Invalid Text Size- must be number";
constexpr char kFloatSizeNotANumber[] = "\"%s\" - Invalid Float Size- must be number";
constexpr char kNumberSizeBounds[] = "\"%s\" - Invalid Number Size; must be 1, 2, or 4 bytes";
constexpr char kFloatSizeBounds[] = "\"%s\" - Invalid Float Size; must be 8 bytes or less";

constexpr DataFormat kReadFormats[] = {
    {"number", "OPTIONS:1.SUBOPTIONS:", kMissingNumberSize, kNumberSizeNotANumber,
     kNumberSizeBounds, kMaxNumberSize, true},
    {"text", "OPTIONS:2.SUBOPTIONS:", kMissingTextSize, kTextSizeNotANumber,
     "\"%s\" - Invalid Text Size; must be 512 bytes or less", kMaxTextSize, false},
    {"float", "OPTIONS:3.SUBOPTIONS:", kMissingFloatSize, kFloatSizeNotANumber, kFloatSizeBounds,
     kMaxFloatSize, false},
};

// WRITE words the text bound as a number bound; shows and users know it so.
constexpr DataFormat kWriteFormats[] = {
    {"number", "OPTIONS:1.SUBOPTIONS:", kMissingNumberSize, kNumberSizeNotANumber,
     kNumberSizeBounds, kMaxNumberSize, true},
    {"text", "OPTIONS:2.SUBOPTIONS:", kMissingTextSize, kTextSizeNotANumber,
     "\"%s\" - Invalid Number Size; must be 512 bytes or less", kMaxTextSize, false},
    {"float", "OPTIONS:3.SUBOPTIONS:", kMissingFloatSize, kFloatSizeNotANumber, kFloatSizeBounds,
     kMaxFloatSize, false},
};

// Returns a pointer into one of the constant tables, or null when the current entry is not a
// format word. The callers treat null differently: READ refuses the line, while WRITE takes the
// entry as ordinary data.
const DataFormat* FindFormat(const CommandCompilation& c, std::span<const DataFormat> formats)
{
    for (const DataFormat& format : formats) {
        if (c.TextIs(format.Word))
            return &format;
    }
    return nullptr;
}

// The size's value for the bound: its leading decimal digits, as the bound
// has always been read (so "0x10" counts as 0). Saturates instead of wrapping.
int LeadingDecimalValue(const char* text)
{
    // Wider than int, so that one more step from INT_MAX still fits: ten times 2147483647 plus 9
    // is far below the limit of long long. For "512" the value goes 5, 51, 512; text that does not
    // start with a digit gives 0.
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Tested after every digit, so the value cannot grow further before it is cut off. A size
        // such as 99999999999 becomes INT_MAX, which the bounds of all the formats refuse.
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

// A number size of 3 is refused although it is below the maximum of 4. For text and float only the
// upper limit is tested, so 512 passes for text, 513 does not, and 0 passes here and is left to
// the operand check.
bool SizeWithinBounds(const DataFormat& format, int size)
{
    if (format.OnlyWordSizes)
        return size == 1 || size == 2 || size == 4;
    return size <= format.MaxSize;
}

// The made-up operand carries the size as a property index, which must name
// at least 1: a size of 0 would classify as nothing and the format would be
// lost from the record.
bool IsFormatOperand(const CString& text)
{
    // Both variables only receive results. The text counts as usable when it classifies as exactly
    // one token of type Options.
    CParsedToken token;
    int count = 0;
    return CParsedCommand::ClassifyToken(text, &token, &count) == 1 && token.Type == Type::Options;
}

// The current entry is the format word; takes its size.
bool AppendFormatSize(CommandCompilation& c, const DataFormat& format)
{
    // From here on the size is the current entry. The format word is not appended by itself, so
    // what it stands for must come from the format row passed in.
    if (!c.TakeOperand(format.Missing))
        return false;
    // The size must be a literal integer; a variable is refused even though variables are allowed
    // elsewhere on the line.
    if (c.Type() != Type::Integer) {
        c.Fail(format.NotANumber);
        return false;
    }
    // Joins the two entries into one operand: "text" with size 80 gives "OPTIONS:2.SUBOPTIONS:80".
    // The size is copied as written, while the bound is checked on its decimal value.
    const CString text = CString(format.OptionsText) + c.Current().Text;
    // The value check limits the size from above, and the operand check makes sure that the built
    // text can be read back as an option. Both failures use the same bounds message.
    if (!SizeWithinBounds(format, LeadingDecimalValue(c.Current().Text.GetString())) ||
        !IsFormatOperand(text)) {
        c.Fail(format.OutOfBounds);
        return false;
    }
    // The text object must outlive this call, since only a pointer to its characters is passed.
    return c.AppendMadeUp(text.GetString());
}

// ---- judged items: display texts and port data ----------------------------------------------

// A reference of Type may only be written with one of Allowed as its property.
struct ItemPropertyRule
{
    // A type without a rule is not tested for its property. Allowed only refers to its list, so
    // the list must live as long as the rule; the constant arrays below do.
    Type ReferenceType;
    std::span<const Prop> Allowed;
    const char* Invalid;
};

// Describes which items one command accepts. Properties is checked first, then Accepted for what
// the line contains and ParamTypes for what the callers of a PARAM pass; Invalid is the message of
// the type check.
struct ItemRule
{
    std::span<const ItemPropertyRule> Properties;
    OperandTypeList Accepted;
    OperandTypeList ParamTypes;
    const char* Invalid;
};

constexpr Prop kStatusOrErrorText[] = {Prop::StatusText, Prop::ErrorText};
constexpr Prop kErrorText[] = {Prop::ErrorText};
constexpr Prop kInBuffer[] = {Prop::InBuffer};
constexpr Prop kOutBuffer[] = {Prop::OutBuffer};

const ItemPropertyRule kDisplayTextProperties[] = {
    {Type::VidSource, kStatusOrErrorText, kNotForDisplayFormat},
    {Type::AudSource, kStatusOrErrorText, kNotForDisplayFormat},
    {Type::Email, kStatusOrErrorText, kNotForDisplayFormat},
    {Type::MidiInput, kInBuffer, kNotMidiInBufferFormat},
    {Type::MidiOutput, kOutBuffer, kNotMidiOutBufferFormat},
};

// E-mail and MIDI entries are accepted only when they are written on the line. They are absent
// from the second list, which covers what a PARAM may stand for.
const ItemRule kDisplayText = {kDisplayTextProperties,
                               {Type::String, Type::Integer, Type::VidSource, Type::AudSource,
                                Type::MidiInput, Type::MidiOutput, Type::Var, Type::LVar,
                                Type::GVar, Type::Email},
                               {Type::VidSource, Type::AudSource, Type::String, Type::Integer,
                                Type::Var, Type::LVar, Type::GVar},
                               kInvalidDisplayTextFormat};

// Status and error texts of these may be sent; the rest of their objects are
// no data. REMOTEIO, TCPPORT and DISPLAY texts are not sent at all.
const ItemPropertyRule kPortDataProperties[] = {
    {Type::VidSource, kStatusOrErrorText, kInvalidPortParameterFormat},
    {Type::AudSource, kStatusOrErrorText, kInvalidPortParameterFormat},
    {Type::Email, kStatusOrErrorText, kInvalidPortParameterFormat},
    {Type::RemoteIo, kStatusOrErrorText, kInvalidPortParameterFormat},
    {Type::TcpPort, kStatusOrErrorText, kInvalidPortParameterFormat},
    {Type::Display, kErrorText, kInvalidPortParameterFormat},
    {Type::MidiInput, kInBuffer, kNotMidiInBufferFormat},
    {Type::MidiOutput, kOutBuffer, kNotMidiOutBufferFormat},
};

// Having a property rule does not make a type acceptable. A tcpport with its status text passes
// the property test but is still refused, because TcpPort is not in the accepted list; with
// another property it is refused earlier and with a different message.
const ItemRule kPortData = {kPortDataProperties,
                            {Type::String, Type::Integer, Type::Var, Type::LVar, Type::GVar,
                             Type::VidSource, Type::AudSource, Type::MidiInput, Type::MidiOutput,
                             Type::Email},
                            {Type::String, Type::Integer, Type::Var, Type::LVar, Type::GVar,
                             Type::VidSource, Type::AudSource},
                            kInvalidPortDataFormat};

// An empty list allows nothing, so a rule without properties would refuse every reference of its
// type.
bool IsOneOf(Prop property, std::span<const Prop> allowed)
{
    for (Prop candidate : allowed) {
        if (candidate == property)
            return true;
    }
    return false;
}

bool AppendItem(CommandCompilation& c, const ItemRule& rule)
{
    // Runs before the type check so that a wrong property gets its own, more exact message. Each
    // type has at most one row in a table, so at most one row applies; if none does, the loop
    // changes nothing.
    for (const ItemPropertyRule& property : rule.Properties) {
        if (c.Type() == property.ReferenceType &&
            !IsOneOf(c.Token().PropertyId, property.Allowed)) {
            c.Fail(property.Invalid);
            return false;
        }
    }
    // Appends the item as well as judging it, so nothing is appended when a property rule has
    // failed.
    return c.AcceptOperand(rule.Accepted, rule.ParamTypes, rule.Invalid);
}

// ---- WRITE ----------------------------------------------------------------------------------

// What a PARAM may stand for as the first operand of WRITE.
const OperandTypeList kWriteParamTypes = {Type::Display, Type::Log,     Type::File,
                                          Type::SerPort, Type::TcpPort, Type::MidiOutput};
// Displays and ports are missing here because WRITE sends them elsewhere before this list is used.
// PARAM is included because a parameter that passed its own check ends up in the same place.
const OperandTypeList kWriteResources = {Type::Log, Type::File, Type::MidiOutput, Type::Param};
const OperandTypeList kScreenTexts = {Type::String, Type::Integer, Type::Var, Type::LVar,
                                      Type::GVar};
const OperandTypeList kProcessorValues = {Type::String, Type::Integer, Type::Decimal,
                                          Type::Var,    Type::LVar,    Type::GVar};

// Needed by READ, where processors take a list of variables instead of one variable and a format.
// WRITE makes the same choice in its switch.
bool IsQueueProcessor(Type type)
{
    return type == Type::LifoProcessor || type == Type::FifoProcessor;
}

bool IsPort(Type type)
{
    return type == Type::SerPort || type == Type::TcpPort;
}

// An offset into the control drawn into; none left names the word before.
bool AppendOffset(CommandCompilation& c, const char* invalidFormat)
{
    if (!c.TakeNext()) {
        c.Fail(invalidFormat);
        return false;
    }
    // A missing offset and one of the wrong type give the same message, so a caller passes only
    // one text for each axis.
    return c.AcceptOperand(kIntegerOrVariable, invalidFormat);
}

// WRITE screen (screen x y | text [memory])
int WriteToScreen(CommandCompilation& c)
{
    if (!c.AppendCurrent() || !c.TakeOperand(kMissingScreenSource))
        return kCommandRejected;
    // A screen as the source needs both offsets, x before y; any other source is a text followed
    // by the memory flag. The two forms do not mix.
    if (c.Type() == Type::Screen) {
        return CommandResult(c.AppendCurrent() && AppendOffset(c, kMissingXOffsetFormat) &&
                             AppendOffset(c, kMissingYOffsetFormat));
    }
    if (!c.AcceptOperand(kScreenTexts, kInvalidScreenTextFormat))
        return kCommandRejected;
    // The text is compared only if there is a next entry. With nothing left, or with a word other
    // than "memory", the file flag is used.
    const bool fromMemory = c.TakeNext() && c.TextIs("memory");
    return CommandResult(c.AppendMadeUp(fromMemory ? kFromMemory : kFromFile));
}

// WRITE lifoprocessor|fifoprocessor value*
int WriteToProcessor(CommandCompilation& c)
{
    if (!c.AppendCurrent())
        return kCommandRejected;
    // A processor without values is accepted. Written values may be literals or variables, while a
    // PARAM may stand only for a variable.
    while (c.TakeNext()) {
        if (!c.AcceptOperand(kProcessorValues, kVariables, kInvalidProcessorValueFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

// WRITE display [column] text
int WriteToDisplay(CommandCompilation& c)
{
    // Checked before the append, so a range of rows is rejected with nothing recorded.
    if (c.Token().HasPropertyRange)
        return c.Reject(kDisplayRowRange);
    if (!c.AppendCurrent())
        return kCommandRejected;
    // Looks ahead without taking the entry, which leaves the count below unchanged.
    if (!c.HasOperand())
        return c.Reject(kMissingDisplayText);
    // The number of entries left decides what the first one means. With 1 left it is the text;
    // with 2 left it is the column and the second one is the text.
    if (c.RemainingCount() == kColumnAndTextCount) {
        c.TakeNext();
        if (!c.AcceptOperand(kIntegerOrVariable, kInvalidColumnFormat))
            return kCommandRejected;
    }
    // An entry is certain to be there: one was seen above, and the column is taken only when two
    // were left.
    c.TakeNext();
    return CommandResult(AppendItem(c, kDisplayText));
}

// WRITE email subject body ...
int WriteEmail(CommandCompilation& c)
{
    if (!c.AppendCurrent())
        return kCommandRejected;
    // Counted before the loop, because the loop itself would accept an e-mail with one argument or
    // none.
    if (c.RemainingCount() < kEmailMinimumArguments)
        return c.Reject(kEmailNeedsTwo);
    while (c.TakeNext()) {
        if (!c.AcceptOperand(kStringOrVariable, kInvalidEmailArgument))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

// The first data of a file: a variable may be followed by its format.
bool AppendFileData(CommandCompilation& c)
{
    // A file needs at least one data operand. This helper takes that first operand and, after a
    // variable, one more entry or a format with its size; the caller appends whatever follows.
    if (!c.TakeOperand(kMissingFileData))
        return false;
    // Only a variable can have a format, so any other data is finished after one operand.
    if (!Vocabulary::IsVariableType(c.Type()))
        return c.AppendOperand(kInvalidResourceFormat);
    if (!c.AppendCurrent())
        return false;
    // A variable at the end of the line is complete without a format.
    if (!c.TakeNext())
        return true;
    if (const DataFormat* format = FindFormat(c, kWriteFormats))
        return AppendFormatSize(c, *format);
    // The entry turned out to be ordinary data. It has already been taken, so it must be appended
    // here; the caller's loop starts with the next one and would leave it out.
    return c.AppendOperand(kInvalidResourceFormat);
}

// WRITE log|file|midioutput|param operand*
int WriteToResource(CommandCompilation& c)
{
    // The switch in WRITE sends every remaining type here, so types that cannot be written to have
    // to be refused first.
    if (!c.IsType(kWriteResources))
        return c.Fail(kInvalidResourceFormat);
    // Kept in a variable because the current entry changes as soon as the priority or the file
    // data is taken; the type read after that would belong to another operand.
    const Type resource = c.Type();
    if (!c.AppendCurrent())
        return kCommandRejected;
    // A log must have a literal integer as its priority before any data. The test on the type
    // comes first, so nothing is taken for the other resources.
    if (resource == Type::Log && !(c.TakeOperand(kMissingPriority) &&
                                   c.AcceptOperand({Type::Integer}, kInvalidPriorityFormat)))
        return kCommandRejected;
    if (resource == Type::File && !AppendFileData(c))
        return kCommandRejected;
    // Takes whatever is left. For a log this may be nothing, so a priority alone is accepted.
    while (c.TakeNext()) {
        if (!c.AppendOperand(kInvalidResourceFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

// ---- READ -----------------------------------------------------------------------------------

const OperandTypeList kReadSources = {Type::File, Type::MidiInput};
// Wider than the list for written sources. A processor written on the line is handled separately,
// but a PARAM that stands for one goes through the general path and must be allowed here.
const OperandTypeList kReadParamSources = {Type::File, Type::MidiInput, Type::LifoProcessor,
                                           Type::FifoProcessor};

// READ lifoprocessor|fifoprocessor variable*
int ReadFromProcessor(CommandCompilation& c)
{
    if (!c.AppendCurrent())
        return kCommandRejected;
    // No variables at all is accepted; each one present must be a variable.
    while (c.TakeNext()) {
        if (!c.AcceptOperand(kVariables, kInvalidVariableFormat))
            return kCommandRejected;
    }
    return kCommandAccepted;
}

} // namespace

// WRITE resource data...
int CShowCompiler::CompileWrite(int taskIndex, int commandIndex, CParsedCommand& command)
{
    CommandCompilation c(*this, taskIndex, commandIndex, command);
    if (!c.TakeOperand(kMissingParameters))
        return kCommandRejected;
    // A PARAM is judged before the choice of the writer. It then matches none of the cases below
    // and goes to the general writer, whatever resource its callers pass.
    if (c.Type() == Type::Param && !c.ParamPasses(kWriteParamTypes))
        return c.Fail(kInvalidParamTypeFormat);
    if (IsPort(c.Type())) {
        // The port checker works on the same command and takes the port itself. Without putting
        // the entry back, it would read the first data operand as the port.
        c.PutBackCurrent();
        // Reduces the result of the port checker to the two results of this one: rejected stays
        // rejected, and anything else counts as accepted.
        return CompilePortSend(taskIndex, commandIndex, command) == kCommandRejected
                   ? kCommandRejected
                   : kCommandAccepted;
    }
    switch (c.Type()) {
    case Type::Screen:
        return WriteToScreen(c);
    case Type::LifoProcessor:
    case Type::FifoProcessor:
        return WriteToProcessor(c);
    case Type::Display:
        return WriteToDisplay(c);
    case Type::Email:
        return WriteEmail(c);
    default:
        return WriteToResource(c);
    }
}

// READ source variable [format size] | READ processor variable*
int CShowCompiler::CompileRead(int taskIndex, int commandIndex, CParsedCommand& command)
{
    CommandCompilation c(*this, taskIndex, commandIndex, command);
    if (!c.TakeOperand(kMissingParameters))
        return kCommandRejected;
    // Must come before the source check, whose list for written operands does not contain the
    // processors.
    if (IsQueueProcessor(c.Type()))
        return ReadFromProcessor(c);
    if (!c.AcceptOperand(kReadSources, kReadParamSources, kInvalidResourceFormat))
        return kCommandRejected;
    if (!c.TakeOperand(kMissingReadDestination) ||
        !c.AcceptOperand(kVariables, kInvalidVariableFormat))
        return kCommandRejected;
    // The format is optional, so a line that ends with the variable is complete.
    if (!c.TakeNext())
        return kCommandAccepted;
    const DataFormat* format = FindFormat(c, kReadFormats);
    // Unlike a file WRITE, READ has no use for further data here, so a word that is not a format
    // is an error.
    if (format == nullptr)
        return c.Fail(kInvalidFormatWordFormat);
    return CommandResult(AppendFormatSize(c, *format));
}

// WRITE serport|tcpport data...
int CShowCompiler::CompilePortSend(int taskIndex, int commandIndex, CParsedCommand& command)
{
    CommandCompilation c(*this, taskIndex, commandIndex, command);
    // The port is checked again although WRITE has already looked at its type, because this method
    // can also be called directly; this step also appends the port to the record.
    if (!c.TakeOperand(kMissingPortAndData) ||
        !c.AcceptOperand({Type::SerPort, Type::TcpPort}, kInvalidPortTypeFormat))
        return kCommandRejected;
    // The loop below would accept a port with no data, so the empty case is rejected first.
    if (!c.HasOperand())
        return c.Reject(kMissingPortData);
    while (c.TakeNext()) {
        // Each item goes through the same rule on its own, and the first one refused rejects the
        // whole command.
        if (!AppendItem(c, kPortData))
            return kCommandRejected;
    }
    return kCommandAccepted;
}
