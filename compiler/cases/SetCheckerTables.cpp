// The SET checker's target rules: which property of which resource type may
// be set, to which values, and the words that name settings.
#include "compiler/cases/SetCheckerRules.h"

#include <algorithm>

namespace SetChecker {

// Copies the list in order and counts the entries as it goes. m_count starts at 0 from its member
// initializer, so a row with three properties ends with a count of 3 and 21 unused slots that keep
// their zero value. A default-constructed list has a count of 0 and matches no property, which is
// how the rows meant only for SetTarget::Unlisted stay out of the search.
PropertyList::PropertyList(std::initializer_list<PropertyId> properties)
{
    for (PropertyId property : properties) {
        // The test comes before the write, so a 25th entry can't land past the end of the array.
        // Entries beyond the limit are left out without a message, and a property left out this
        // way would get the target's Unlisted row instead. Raise kMaxListedProperties or split the
        // row before listing more than 24.
        if (m_count == kMaxListedProperties)
            break;
        m_properties[static_cast<size_t>(m_count++)] = property;
    }
}

bool PropertyList::Contains(PropertyId property) const
{
    // The search must end at m_count, not at the end of the array. The unused slots hold the zero
    // value of PropertyId, so a search of the full array would make a short row match whichever
    // property has that value.
    const auto end = m_properties.begin() + m_count;
    return std::find(m_properties.begin(), end, property) != end;
}

namespace {

using Type = OperandType;
using Prop = PropertyId;

// These texts differ in the type they name and in the capitals of "resource" and "or". Each row
// picks its own, so merging two of them changes the message reported for some targets.
constexpr char kMissingString[] = "Missing VALUERES Resource or Literal String";
constexpr char kMissingFloat[] = "Missing VALUERES Resource or Literal Float";
constexpr char kMissingIntUpper[] = "Missing VALUERES Resource Or Literal Int";
constexpr char kMissingIntLower[] = "Missing VALUERES resource or Literal Int";
constexpr char kMissingStringLower[] = "Missing VALUERES resource or Literal String";

// The rows copy these lists into their Accepted member. Objects in one source file are initialized
// from top to bottom, so the lists have to stay above the rows that use them. A string or decimal
// literal is not in this list and gets the row's Invalid text.
const OperandTypeList kIntegerOrVariable = {Type::Integer, Type::Var, Type::LVar, Type::GVar};
const OperandTypeList kStringOrVariable = {Type::String, Type::Var, Type::LVar, Type::GVar};
// The lists with a single type leave out the variables on purpose of the rule: where a row uses
// kInteger, a literal 5 is appended and a Var, LVar or GVar operand is refused.
const OperandTypeList kInteger = {Type::Integer};
// An integer literal is a different type, so for a gain or a hue 1.5 is admitted and 1 is refused.
const OperandTypeList kDecimal = {Type::Decimal};
// Used for the still image of a video output, which takes a literal only. The file settings of the
// sources use kStringOrVariable and take variables too.
const OperandTypeList kString = {Type::String};

// ON and OFF as command keywords: "1" for on, "0" for off.
constexpr SettingKeyword kOnIsOne[] = {{CommandOpcode::On, "1"}, {CommandOpcode::Off, "0"}};
// "on" and "off" compared as words map the other way round.
constexpr SettingWord kOnIsZero[] = {{"on", "0"}, {"off", "1"}};

// Word and made-up operand are the same text here, so the table only limits the choice. The rows
// that use it accept no operand types: 48000 compiles to 48000, while 22050 or a variable matches
// nothing and gets the row's Invalid text.
constexpr SettingWord kSampleRates[] = {
    {"44100", "44100"}, {"48000", "48000"}, {"96000", "96000"}, {"192000", "192000"}};
constexpr SettingWord kAudioResolutions[] = {{"8", "8"},   {"12", "12"}, {"16", "16"},
                                             {"20", "20"}, {"24", "24"}, {"32", "32"}};
// A shorter list than the audio one: 24 is admitted for an audio output and refused for an analog
// input or output.
constexpr SettingWord kAnalogResolutions[] = {{"8", "8"}, {"12", "12"}, {"16", "16"}};
constexpr SettingWord kPolarities[] = {{"unipolar", "0"}, {"bipolar", "1"}};
// The rows that use this table, kPolarities, kCues, kByteOrders, kSmpteModes or kControlTypes list
// no accepted types. The setting must therefore be written as its word: "center" compiles to 1,
// but a literal 1 is refused.
constexpr SettingWord kAlignments[] = {{"left", "0"}, {"center", "1"}, {"right", "2"}};
// There is no word for "on", because the other values of an aux buss are the source to feed it: an
// AudInput or AudSource operand. "off" is tested before those types and compiles to 0. The row
// also demands an index on the property, as in audoutput:1.auxbuss:2.
constexpr SettingWord kAuxBussOff[] = {{"off", "0"}};
constexpr SettingWord kCues[] = {{"black", "0"}, {"first", "1"}};
constexpr SettingWord kByteOrders[] = {{"normal", "0"}, {"reorder", "1"}};
constexpr SettingWord kSmpteModes[] = {{"read", "0"}, {"generate", "1"}, {"regenerate", "2"}};
constexpr SettingWord kControlTypes[] = {
    {"windowcontrol", "0"}, {"labelcontrol", "1"}, {"imagecontrol", "2"}};

// Tested in this order; the first match wins.
constexpr SettingWord kVideoFormats[] = {
    {"ntsc", "0"},
    {"480i", "0"},
    {"pal", "1"},
    {"576i", "1"},
    {"1080i", "2"},
    {"1080i29", "2"},
    {"1080I_2997_RGB", "2"},
    {"1080I_2997_RGBHV", "3"},
    {"1080I_2997_YPBPR", "4"},
    {"1080I_3000_RGB", "5"},
    {"1080I_3000_RGBHV", "6"},
    {"1080I_3000_YPBPR", "7"},
    {"720P_5994_RGB", "8"},
    {"720P_5994_RGBHV", "9"},
    {"720P_5994_YPBPR", "10"},
    {"720P_6000_RGB", "11"},
    {"720P_6000_RGBHV", "12"},
    {"720P_6000_YPBPR", "13"},
    {"480I_RGB", "14"},
    {"480I_RGBHV", "15"},
    {"480I_YPBPR", "16"},
    {"576I_RGB", "17"},
    {"576I_RGBHV", "18"},
    {"576I_YPBPR", "19"},
    {"720P_2997_RGB", "20"},
    {"720P_2997_RGBHV", "21"},
    {"720P_2997_YPBPR", "22"},
    {"1080I_2500_RGB", "23"},
    {"1080I_2500_RGBHV", "24"},
    {"1080I_2500_YPBPR", "25"},
    {"1080I_2400_RGB", "26"},
    {"1080I_2400_RGBHV", "27"},
    {"1080I_2400_YPBPR", "28"},
    {"1080I_23976_RGB", "29"},
    {"1080I_23976_RGBHV", "30"},
    {"1080I_23976_YPBPR", "31"},
    {"1080P_3000_RGB", "32"},
    {"1080P_3000_RGBHV", "33"},
    {"1080P_3000_YPBPR", "34"},
    {"1080P_2997_RGB", "35"},
    {"1080P_2997_RGBHV", "36"},
    {"1080P_2997_YPBPR", "37"},
    {"1080P_2500_RGB", "38"},
    {"1080P_2500_RGBHV", "39"},
    {"1080P_2500_YPBPR", "40"},
    {"1080P_2400_RGB", "41"},
    {"1080P_2400_RGBHV", "42"},
    {"1080P_2400_YPBPR", "43"},
    {"1080P_23976_RGB", "44"},
    {"1080P_23976_RGBHV", "45"},
    {"1080P_23976_YPBPR", "46"},
};

// Compared as written, so the decimal literal 29.97 matches by its text.
constexpr SettingWord kFrameRates[] = {
    {"23976fps", "0"}, {"23.976fps", "0"}, {"23.976", "0"},  {"23", "0"},       {"24fps", "1"},
    {"24.0fps", "1"},  {"24.0", "1"},      {"24", "1"},      {"25fps", "2"},    {"25.0fps", "2"},
    {"25.0", "2"},     {"25", "2"},        {"2997fps", "3"}, {"29.97fps", "3"}, {"29.97", "3"},
    {"29", "3"},       {"30fps", "4"},     {"30.0fps", "4"}, {"30.0", "4"},     {"30", "4"},
};

// Rows for a property that cannot be set, and for properties that compile to
// no words or to the target alone.
const SetRow kNoWords = {.Action = RowAction::NoWords};
// LOG and REMOTELOG have no rows of their own, so each lookup on them ends at this row, with or
// without a property.
const SetRow kTargetOnly = {.Action = RowAction::TargetOnly};

// Builds a row with an empty property list, so FindSetRow can reach it only through a target's
// Unlisted pointer. The row keeps the pointer and does not copy the text, so the format must live
// as long as the tables do, as a string literal does. A refusal for named properties is written as
// a normal row instead, as for the mouse and key properties of SCREEN.
SetRow Refusal(const char* format)
{
    return {.Action = RowAction::Refuse, .Refusal = format};
}

// ---- LOG, REMOTELOG, FILE, HVX: the target alone -------------------------------------------

constexpr char kDisplayObjectsFormat[] =
    "\"%s\" - Invalid Syntax - Must use either display:x.backlight, display:x.brightness, "
    "display:x.contrast, or display:x.alignment object";

// Only the location property gets past the refusal below. Its row stops after the target's words,
// so the rule in Value plays no part and keeps its defaults.
const SetRow kFileRows[] = {{.Properties = {Prop::Location}, .Action = RowAction::TargetOnly}};
const SetRow kFileUnlisted = Refusal("\"%s\" - Invalid Syntax - Must use file:x.location object");

const SetRow kHvxRows[] = {{.Properties = {Prop::Var}, .Action = RowAction::TargetOnly}};
const SetRow kHvxUnlisted = Refusal(kDisplayObjectsFormat);

// ---- RANDOM ---------------------------------------------------------------------------------

const SetRow kRandomRows[] = {
    {.Properties = {Prop::Min, Prop::Max},
     .Value = {.Invalid = "\"%s\" - Invalid Syntax - Must set random:x.min or random:x.max to "
                          "LITERAL INT",
               .Accepted = kInteger}},
};
// A target without a property comes here too, so random:x alone is refused: one of the two limits
// has to be named.
const SetRow kRandomUnlisted =
    Refusal("\"%s\" - Invalid Syntax - Must use either random:x.min or random:x.max object");

// ---- DISPLAY --------------------------------------------------------------------------------

constexpr char kBrightnessFormat[] = "\"%s\" - Invalid value to which to set the brightness";
// This text is a printf-style format: "%s" takes the value's word and each "%%" prints one percent
// sign, so the end reads "0%-100% or 0-255". A single "%" there would be read as the start of
// another conversion.
constexpr char kBrightnessRangeFormat[] =
    "\"%s\" - Invalid value to which to set the brightness - must be either in the range of "
    "0%%-100%% or 0-255";
constexpr char kContrastFormat[] = "\"%s\" - Invalid value to which to set the contrast";
constexpr char kContrastRangeFormat[] =
    "\"%s\" - Invalid value to which to set the contrast - must be either in the range of "
    "0%%-100%% or 0-255";

// Backlight takes the keywords ON and OFF and no number. For brightness and contrast the percent
// test runs before the type test: a literal 0 becomes 0, 255 becomes 100, and 256 is refused with
// the range text. A variable is not a literal, so it passes that test by and is appended unchanged
// through Accepted, without any scaling at compile time.
const SetRow kDisplayRows[] = {
    {.Properties = {Prop::Backlight},
     .Value = {.Invalid = "Invalid directive - must be either 'on' or 'off'",
               .Keywords = kOnIsOne}},
    {.Properties = {Prop::Brightness},
     .Value = {.Invalid = kBrightnessFormat,
               .PercentRange = kBrightnessRangeFormat,
               .Accepted = kIntegerOrVariable}},
    {.Properties = {Prop::Contrast},
     .Value = {.Invalid = kContrastFormat,
               .PercentRange = kContrastRangeFormat,
               .Accepted = kIntegerOrVariable}},
    {.Properties = {Prop::Alignment},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a display:x.alignment object, use "
                          "'left', 'center', or 'right'",
               .Words = kAlignments}},
};
const SetRow kDisplayUnlisted = Refusal(kDisplayObjectsFormat);

// ---- DMXOUTPUT ------------------------------------------------------------------------------

const SetRow kDmxOutputRows[] = {
    {.Properties = {Prop::SampleRate},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a dmxoutput:x.samplerate object",
               .Words = kSampleRates}},
};
// Not a refusal but a value rule, since Action keeps its default of Value. It serves a dmxoutput
// without a property, and any property other than the sample rate. PercentRange is not set, so an
// integer literal is appended as written, neither scaled nor checked against 255.
const SetRow kDmxOutputUnlisted = {
    .Value = {.Missing = "Missing Variable or Literal Int",
              .Invalid = "\"%s\" - Argument must be a variable resource or literal int",
              .Accepted = kIntegerOrVariable}};

// ---- AUDOUTPUT ------------------------------------------------------------------------------

const SetRow kAudOutputRows[] = {
    {.Properties = {Prop::SampleRate},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a audoutput:x.samplerate object",
               .Words = kSampleRates}},
    {.Properties = {Prop::Resolution},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a audoutput:x.resolution object",
               .Words = kAudioResolutions}},
    {.Properties = {Prop::AuxBuss},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a audoutput:x.auxbuss:y object",
               .Words = kAuxBussOff,
               .Accepted = {Type::AudInput, Type::AudSource}},
     .PropertyIndexRequired = "\"%s\" - object must be of format audoutput:x.auxbuss:y"},
    {.Properties = {Prop::AuxBussLevel},
     .Value = {.Invalid = "\"%s\" - Invalid value to which to set the auxbuss level",
               .PercentRange = "\"%s\" - Invalid value to which to set the auxbuss level - must "
                               "be either in the range of 0%%-100%% or 0-255",
               .Accepted = kIntegerOrVariable}},
};
// The level of an aux buss, unlike the aux buss itself, sets no PropertyIndexRequired, so its row
// does not demand an index on the property.
const SetRow kAudOutputUnlisted =
    Refusal("\"%s\" - Invalid Syntax - Must use audoutput:x.auxbuss, audoutput:x.auxbusslevel, "
            "audoutput:x.samplerate or audoutput:x.resolution object");

// ---- AUDSOURCE and VIDSOURCE ----------------------------------------------------------------

const SetRow kAudSourceRows[] = {
    {.Properties = {Prop::FileSettings},
     .Value = {.Missing = kMissingString,
               .Invalid = "\"%s\" - Invalid String or VAR VALUERES for a "
                          "audsource:x.filesettings object",
               .Accepted = kStringOrVariable}},
    {.Properties = {Prop::FsFirstFrame},
     .Value = {.Invalid = "\"%s\" - Invalid Number or VAR VALUERES for a "
                          "audsource:x.FSfirstframe object",
               .Accepted = kIntegerOrVariable}},
};

// The same first two rules as for AUDSOURCE, with texts that name vidsource, plus the picture
// settings, which take decimal literals only. The target's Unlisted row is kNoWords, so a property
// missing from these rows raises no error: the command is accepted and compiles to nothing.
const SetRow kVidSourceRows[] = {
    {.Properties = {Prop::FileSettings},
     .Value = {.Missing = kMissingString,
               .Invalid = "\"%s\" - Invalid String or VAR VALUERES for a "
                          "vidsource:x.filesettings object",
               .Accepted = kStringOrVariable}},
    {.Properties = {Prop::FsFirstFrame},
     .Value = {.Invalid = "\"%s\" - Invalid Number or VAR VALUERES for a "
                          "vidsource:x.FSfirstframe object",
               .Accepted = kIntegerOrVariable}},
    {.Properties = {Prop::Gain, Prop::Pedestal, Prop::Gamma, Prop::Saturation, Prop::Hue},
     .Value = {.Missing = kMissingFloat,
               .Invalid = "\"%s\" - Invalid Float VALUERES for a vidsource:x.gain, pedestal, "
                          "gamma, saturation, or hue object",
               .Accepted = kDecimal}},
};

// ---- VIDOUTPUT ------------------------------------------------------------------------------

const SetRow kVidOutputRows[] = {
    {.Properties = {Prop::Genlock},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a vidoutput:x.genlock object",
               .Keywords = kOnIsOne,
               .Accepted = kInteger}},
    {.Properties = {Prop::Cue},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a vidoutput:x.cue object",
               .Words = kCues}},
    {.Properties = {Prop::Captioning},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a vidoutput:x.captioning object",
               .Words = kOnIsZero,
               .Accepted = kInteger}},
    {.Properties = {Prop::CaptioningByteOrder},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a vidoutput:x.captioningbyteorder object",
               .Words = kByteOrders}},
    {.Properties = {Prop::DecryptKey},
     .Value = {.Invalid = "\"%s\" - Invalid Int VALUERES for a vidoutput:x.decryptkey object",
               .Accepted = kInteger}},
    {.Properties = {Prop::Format},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a vidoutput:x.format object.  Should "
                          "be Resolution_Framerate_Colorspace",
               .Words = kVideoFormats}},
    {.Properties = {Prop::VideoLevel, Prop::AudioLevel},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a vidoutput:x.videooutput or "
                          "vidoutput:x.audiooutput object",
               .Accepted = kInteger}},
    {.Properties = {Prop::Gain, Prop::Pedestal, Prop::Gamma, Prop::Saturation, Prop::Hue},
     .Value = {.Missing = kMissingFloat,
               .Invalid = "\"%s\" - Invalid Float VALUERES for a vidoutput:x.gain, pedestal, "
                          "gamma, saturation, or hue object",
               .Accepted = kDecimal}},
    {.Properties = {Prop::StillImage},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a vidoutput:x.stillimage object",
               .Accepted = kString}},
};
// Reached for a vidoutput that names no property as well as for one that names an unlisted
// property. When a row is added above, this text does not follow by itself.
const SetRow kVidOutputUnlisted =
    Refusal("\"%s\" - Invalid Syntax - Must use vidoutput:x.genlock, vidoutput:x.cue, "
            "vidoutput:x.captioning, vidoutput:x.captioningbyteorder, or "
            "vidoutput:x.outputformat object");

// ---- ANAINPUT and ANAOUTPUT -----------------------------------------------------------------

const SetRow kAnaInputRows[] = {
    {.Properties = {Prop::Resolution},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a anainput:x.resolution object",
               .Words = kAnalogResolutions}},
    {.Properties = {Prop::Polarity},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a anainput:x.polarity object",
               .Words = kPolarities}},
};
const SetRow kAnaInputUnlisted =
    Refusal("\"%s\" - Invalid Anainput Object - see help for a list of valid objects");

// These rows narrow what the target otherwise takes. Its Unlisted row is kAnyValue, so anaoutput:x
// alone accepts any classified operand, while a variable for its resolution is refused, because
// the row found here admits only 8, 12 and 16.
const SetRow kAnaOutputRows[] = {
    {.Properties = {Prop::Resolution},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a anaoutput:x.resolution object",
               .Words = kAnalogResolutions}},
    {.Properties = {Prop::Polarity},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a anaoutput:x.polarity object",
               .Words = kPolarities}},
    {.Properties = {Prop::Bias},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a anaoutput:x.bias object",
               .Accepted = kIntegerOrVariable}},
};

// ---- MIDIINPUT, MIDIOUTPUT, TCPPORT, TASK: any operand -------------------------------------

const SetRow kAnyValue = {.Value = {.Invalid = kInvalidValueFormat, .AnyOperand = true}};

// Only the value rule of kAnyValue is copied, not its empty property list. The copy is made when
// this row is initialized, so kAnyValue has to stay above it. A change to that rule reaches
// MIDIINPUT, MIDIOUTPUT and TCPPORT, and also ANAOUTPUT through its Unlisted pointer.
const SetRow kMidiInputRows[] = {{.Properties = {Prop::InBuffer}, .Value = kAnyValue.Value}};
const SetRow kMidiInputUnlisted =
    Refusal("\"%s\" - Invalid midiinput object - see help for a list of valid objects");
const SetRow kMidiOutputRows[] = {{.Properties = {Prop::OutBuffer}, .Value = kAnyValue.Value}};
const SetRow kMidiOutputUnlisted =
    Refusal("\"%s\" - Invalid midioutput object - see help for a list of valid objects");
// A port can have both of its buffers set, whereas MIDIINPUT lists only the in buffer and
// MIDIOUTPUT only the out buffer.
const SetRow kTcpPortRows[] = {
    {.Properties = {Prop::InBuffer, Prop::OutBuffer}, .Value = kAnyValue.Value}};
const SetRow kTcpPortUnlisted =
    Refusal("\"%s\" - Invalid tcpport Object - see help for a list of valid objects");

// Spelled out rather than copied from kAnyValue because two members differ: the text for a missing
// value, and AllowsEquals, which makes a "=" after the target count as the value itself.
const SetRow kTaskRows[] = {
    {.Properties = {Prop::Result},
     .Value = {.Missing = kMissingIntLower,
               .Invalid = kInvalidValueFormat,
               .AllowsEquals = false,
               .AnyOperand = true}},
};
const SetRow kTaskUnlisted = Refusal("\"%s\" - Invalid Syntax - Must use .result object");

// ---- DMXMOD1 and the processors -------------------------------------------------------------

const SetRow kDmxMod1Rows[] = {
    {.Properties = {Prop::Bank},
     .Value = {.Missing = kMissingIntUpper,
               .Invalid = "\"%s\" - Invalid dmxmod1 bank value, must be DMX512OUT or DMX512IN",
               .Accepted = kInteger}},
};
const SetRow kDmxMod1Unlisted =
    Refusal("\"%s\" - Invalid dmxmod1 object - see help for a list of valid objects");

// One set of rows for both LIFO and FIFO processors. The accepted types are Integer and Var alone,
// so an LVar or GVar operand is refused here. Replacing the list with kIntegerOrVariable would
// widen what the command takes.
const SetRow kQueueProcessorRows[] = {
    {.Properties = {Prop::SampleCount},
     .Value = {.Missing = kMissingIntUpper,
               .Invalid = "\"%s\" - Missing VALUERES Resource Or Literal Int",
               .AllowsEquals = false,
               .Accepted = {Type::Integer, Type::Var}}},
};
const SetRow kQueueProcessorUnlisted = Refusal("\"%s\" - Invalid Object for Lifo/FifoProcessor");

// The threshold may be fractional and the counts may not: 2.5 is admitted for threshold and
// refused for samplecount and samplethreshold. An unlisted property is accepted and compiles to no
// words, since the target's Unlisted row is kNoWords.
const SetRow kHysProcessorRows[] = {
    {.Properties = {Prop::Threshold},
     .Value = {.Missing = "Missing VALUERES resource, literal int, or literal float",
               .Invalid = "Invalid value to set, must be variable, literal int, or literal float",
               .AllowsEquals = false,
               .Accepted = {Type::Integer, Type::Decimal, Type::Var, Type::LVar, Type::GVar}}},
    {.Properties = {Prop::SampleCount, Prop::SampleThreshold},
     .Value = {.Missing = kMissingIntLower,
               .Invalid = "Invalid value to set, must be variable or literal int",
               .AllowsEquals = false,
               .Accepted = kIntegerOrVariable}},
};

// ---- EMAIL ----------------------------------------------------------------------------------

const SetRow kEmailRows[] = {
    {.Properties = {Prop::SmtpUserName, Prop::SmtpPassword, Prop::To, Prop::From, Prop::Cc,
                    Prop::Bcc, Prop::ReplyTo},
     .Value = {.Missing = kMissingStringLower,
               .Invalid = "Invalid value to set, must be variable or literal string",
               .AllowsEquals = false,
               .Accepted = kStringOrVariable}},
    {.Properties = {Prop::SmtpPort},
     .Value = {.Missing = kMissingIntLower,
               .Invalid = "Invalid value to set, must be variable or literal int",
               .AllowsEquals = false,
               .Accepted = kIntegerOrVariable}},
};

// ---- SMPTE ----------------------------------------------------------------------------------

const SetRow kSmpteRows[] = {
    {.Properties = {Prop::GenerateTime},
     .Value = {.Invalid = "\"%s\" - Invalid Time to which to set SMPTE generator",
               .Accepted = {Type::Time}}},
    {.Properties = {Prop::Mode},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a smpte:x.mode object",
               .Words = kSmpteModes}},
    {.Properties = {Prop::FrameRate},
     .Value = {.Missing = kMissingFloat,
               .Invalid = "\"%s\" - Invalid parameter for a smpte:x.framerate object",
               .Words = kFrameRates}},
    {.Properties = {Prop::Genlock},
     .Value = {.Missing = kMissingFloat,
               .Invalid = "\"%s\" - Invalid parameter for a smpte:x.genlock object",
               .Words = kOnIsZero,
               .Accepted = kInteger}},
    {.Properties = {Prop::Display},
     .Value = {.Invalid = "Invalid value to set, must be Literal Int", .Accepted = kInteger}},
    {.Properties = {Prop::DisplayRate},
     .Value = {.Missing = "Missing Literal Int, Literal Time or Variable",
               .Invalid = "Invalid value to set, must be literal int, time or variable",
               .Accepted = {Type::Integer, Type::Time, Type::Var, Type::LVar, Type::GVar}}},
};
// Also the answer to smpte:x without a property, as each SMPTE rule belongs to a named one.
const SetRow kSmpteUnlisted =
    Refusal("\"%s\" - Invalid Syntax - Must use valid SMPTE resource object");

// ---- OSD and SCREEN controls ----------------------------------------------------------------

constexpr char kIntegerControlValue[] = "Invalid value to set, must be literal int or variable";
constexpr char kStringControlValue[] = "Invalid value to set, must be literal string";
// Shared by OSD and SCREEN as their Unlisted row, so a control must always name the property to
// set.
const SetRow kInvalidControlObject = Refusal("\"%s\" - Invalid Object");

// Properties that share a rule share a row, so a new integer or string property only needs adding
// to the right list. The parent must be an operand of type Osd; a variable is not accepted in its
// place.
const SetRow kOsdRows[] = {
    {.Properties = {Prop::XPos, Prop::YPos, Prop::Width, Prop::Height, Prop::Visible,
                    Prop::FontHeight, Prop::FontWidth, Prop::FontWeight, Prop::FontItalic},
     .Value = {.Invalid = kIntegerControlValue, .Accepted = kIntegerOrVariable}},
    {.Properties = {Prop::FontName, Prop::FontColor, Prop::ScreenText, Prop::Image},
     .Value = {.Invalid = kStringControlValue, .Accepted = kStringOrVariable}},
    {.Properties = {Prop::Type},
     .Value = {.Missing = "Missing 'type' macro",
               .Invalid = "\"%s\" - Invalid 'type' macro",
               .Words = kControlTypes}},
    {.Properties = {Prop::Parent},
     .Value = {.Missing = "Missing OSD Resource",
               .Invalid = "Invalid value to set, must be an OSD Resource",
               .Accepted = {Type::Osd}}},
};

// The first row lists 23 properties, so it has room for one more before PropertyList starts to
// leave entries out. ListBoxSelectedItemText has a row apart from the other strings because it
// takes no "=" and has its own texts. For focus, the word "on" compiles to 0 and "off" to 1, while
// an integer literal is appended unchanged. The mouse and key properties are listed so that they
// get the read-only text rather than the general "Invalid Object".
const SetRow kScreenRows[] = {
    {.Properties = {Prop::XPos,
                    Prop::YPos,
                    Prop::Width,
                    Prop::Height,
                    Prop::Visible,
                    Prop::FontHeight,
                    Prop::FontWidth,
                    Prop::FontWeight,
                    Prop::FontItalic,
                    Prop::TextXPos,
                    Prop::TextYPos,
                    Prop::Draggable,
                    Prop::CaretWidth,
                    Prop::CaretHeight,
                    Prop::CaretFlashSpeed,
                    Prop::MaxChars,
                    Prop::DrawBorder,
                    Prop::CursorVisible,
                    Prop::ListBoxSelectedItem,
                    Prop::ScrollRate,
                    Prop::RefreshFiles,
                    Prop::ZOrder,
                    Prop::ChangeDirectory},
     .Value = {.Invalid = kIntegerControlValue, .Accepted = kIntegerOrVariable}},
    {.Properties = {Prop::FontName, Prop::FontColor, Prop::ScreenText, Prop::ImageUpColor,
                    Prop::ImageOverColor, Prop::ImageDownColor, Prop::TextUp, Prop::TextDown,
                    Prop::TextOver, Prop::Image, Prop::ImageUp, Prop::ImageOver, Prop::ImageDown,
                    Prop::CaretImage, Prop::BorderColor, Prop::BackgroundColor,
                    Prop::ListBoxItemText, Prop::DirPath, Prop::DirFile},
     .Value = {.Invalid = kStringControlValue, .Accepted = kStringOrVariable}},
    {.Properties = {Prop::ListBoxSelectedItemText},
     .Value = {.Missing = kMissingString,
               .Invalid = "Invalid value to set, must be variable or literal string",
               .AllowsEquals = false,
               .Accepted = kStringOrVariable}},
    {.Properties = {Prop::Focus},
     .Value = {.Invalid = "\"%s\" - Invalid parameter for a screen:x.focus object",
               .Words = kOnIsZero,
               .Accepted = kInteger}},
    {.Properties = {Prop::Parent},
     .Value = {.Missing = "Missing SCREEN Resource",
               .Invalid = "Invalid value to set, must be a SCREEN Resource",
               .Accepted = {Type::Screen}}},
    {.Properties = {Prop::MouseLDown, Prop::MouseLUp, Prop::MouseRDown, Prop::MouseRUp,
                    Prop::MouseOver, Prop::KeyDown, Prop::KeyUp},
     .Action = RowAction::Refuse,
     .Refusal = "\"%s\" - Cannot Set Read-Only Object"},
};

// ---- the targets ----------------------------------------------------------------------------

const SetTarget kTargets[] = {
    {Type::Log, {}, &kTargetOnly},
    {Type::RemoteLog, {}, &kTargetOnly},
    {Type::File, kFileRows, &kFileUnlisted},
    {Type::Hvx, kHvxRows, &kHvxUnlisted},
    {Type::Random, kRandomRows, &kRandomUnlisted},
    {Type::Display, kDisplayRows, &kDisplayUnlisted},
    {Type::DmxOutput, kDmxOutputRows, &kDmxOutputUnlisted},
    {Type::AudOutput, kAudOutputRows, &kAudOutputUnlisted},
    {Type::AudSource, kAudSourceRows, &kNoWords},
    {Type::VidSource, kVidSourceRows, &kNoWords},
    {Type::VidOutput, kVidOutputRows, &kVidOutputUnlisted},
    {Type::AnaInput, kAnaInputRows, &kAnaInputUnlisted},
    {Type::AnaOutput, kAnaOutputRows, &kAnyValue},
    {Type::MidiInput, kMidiInputRows, &kMidiInputUnlisted},
    {Type::MidiOutput, kMidiOutputRows, &kMidiOutputUnlisted},
    {Type::TcpPort, kTcpPortRows, &kTcpPortUnlisted},
    {Type::DmxMod1, kDmxMod1Rows, &kDmxMod1Unlisted},
    {Type::LifoProcessor, kQueueProcessorRows, &kQueueProcessorUnlisted},
    {Type::FifoProcessor, kQueueProcessorRows, &kQueueProcessorUnlisted},
    {Type::HysProcessor, kHysProcessorRows, &kNoWords},
    {Type::Email, kEmailRows, &kNoWords},
    {Type::Smpte, kSmpteRows, &kSmpteUnlisted},
    {Type::Task, kTaskRows, &kTaskUnlisted},
    {Type::Osd, kOsdRows, &kInvalidControlObject},
    {Type::Screen, kScreenRows, &kInvalidControlObject},
};

} // namespace

// Returns a pointer into the static table, which the caller must not free and must test for
// nullptr before passing the target to FindSetRow. The rows are filled during static
// initialization, so a call from another source file's static initializer could come before they
// are ready.
const SetTarget* FindSetTarget(OperandType type)
{
    for (const SetTarget& target : kTargets) {
        if (target.Type == type)
            return &target;
    }
    return nullptr;
}

// Takes the first row that lists the property, so if two rows of a target ever shared one, the
// upper would win. For SCREEN with KeyDown, five rows fail to match and the sixth, the read-only
// refusal, is returned. For LOG the span of rows is empty, the loop does not run and the result is
// kTargetOnly.
const SetRow& FindSetRow(const SetTarget& target, PropertyId property)
{
    for (const SetRow& row : target.Rows) {
        if (row.Properties.Contains(property))
            return row;
    }
    // Dereferenced without a test, so each entry of kTargets must supply an Unlisted row. The
    // result refers to a static row and stays valid after the call.
    return *target.Unlisted;
}

} // namespace SetChecker
