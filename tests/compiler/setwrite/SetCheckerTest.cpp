// SET: command line to record or message, for every target row.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace compile_test;
using T = OperandType;

// Several targets expect nearly the same sentence with other capitals, such as "resource or
// Literal Int" or "Resource Or Literal Int". Those rows spell the text out and must not be folded
// into this constant.
constexpr char kMissingValue[] = "Missing VALUERES Resource or Literal Int";
// Expected for the gain family of vidsource and vidoutput, and also for smpte genlock and
// framerate, whose values are words or integers.
constexpr char kMissingFloat[] = "Missing VALUERES Resource or Literal Float";
// The refusal of the general value step, which many targets share. Targets with a narrower choice
// of values have refusals of their own.
constexpr char kInvalidValue[] = "Invalid VALUERES Resource or Literal String or Literal Float";

// The target is judged first, then one "=" or "==" is skipped if present, then one value is read
// and the rest of the line is dropped: "SET var:1 5 6" stores var:1 and 5. Just one operator is
// skipped, so in "= =" the second one is taken as the value and refused, while a lone "==" leaves
// the value missing. A variable with a property, such as var:1.text, cannot be a target, though it
// can be a value.
TEST(SetChecker, TargetAndValueStep)
{
    ExpectRows({
        {"SET", {}, "Missing Variable / Resource"},
        {"SET var:1 = 5", {"var:1", "5"}},
        {"SET var:1 5", {"var:1", "5"}},
        {"SET lvar:2 == \"a\"", {"lvar:2", "\"a\""}},
        {"SET var:1 5 6", {"var:1", "5"}},
        {"SET var:1", {}, kMissingValue},
        {"SET var:1 ==", {}, kMissingValue},
        {"SET var:1 = =", {}, Quoted("=", kInvalidValue)},
        {"SET var:1.text \"a\"", {}, Quoted("var:1.text", "cannot set variable objects")},
        {"SET gvar:1.number 5", {}, Quoted("gvar:1.number", "cannot set variable objects")},
        {"SET button:1 5", {}, Quoted("button:1", "Invalid SETRES Resource")},
        {"SET playlist:1.entry 5", {}, Quoted("playlist:1.entry", "Invalid SETRES Resource")},
        {"SET ?? 5", {}, Quoted("??", "Invalid SETRES Resource")},
        {"SET stop 5", {}, Quoted("stop", "Invalid SETRES Resource")},
        {"SET 5 5", {}, Quoted("5", "Invalid SETRES Resource")},
    });
}

// These targets have no value rule of their own and use the general value step, so a range such as
// digoutput:1-4 takes the same values as a single channel. For system and serport the property
// decides: mediapath and baudrate can be set, hour and inbuffercount cannot. A refused property is
// reported before the value is considered, and a serport without a property is refused as well.
TEST(SetChecker, GenericTargets)
{
    ExpectRows({
        {"SET diginput:1 1", {"diginput:1", "1"}},
        {"SET digoutput:1-4 = 0", {"digoutput:1-4", "0"}},
        {"SET dmxinput:2 var:1", {"dmxinput:2", "var:1"}},
        {"SET system.mediapath \"media\"", {"system.mediapath", "\"media\""}},
        {"SET system.hour 5", {}, Quoted("system.hour", "Invalid System SETRES Resource")},
        {"SET serport:1.baudrate 9600", {"serport:1.baudrate", "9600"}},
        {"SET serport:1.protocol = \"8N1\"", {"serport:1.protocol", "\"8N1\""}},
        {"SET serport:1.inbuffercount 5",
         {},
         Quoted("serport:1.inbuffercount", "Invalid Syntax - Must use serport objects")},
        {"SET serport:1 5", {}, Quoted("serport:1", "Invalid Syntax - Must use serport objects")},
        {"SET serport:1.outbuffer", {}, kMissingValue},
    });
}

// The last field is the type a caller passes. A target parameter is tested by that type alone: a
// Display caller passes here, although a written display:1 without a property is refused. An
// Integer caller fails because an integer cannot be assigned to. With no caller there is no type
// to match, which is refused too.
TEST(SetChecker, ParamTarget)
{
    ExpectRows({
        {"SET param:1 5", {"param:1", "5"}, {}, T::Var},
        {"SET param:1 5", {"param:1", "5"}, {}, T::Display},
        {"SET param:1 = \"a\"", {"param:1", "\"a\""}, {}, T::Param},
        {"SET param:1 5", {}, ParamTypeMessage("param:1"), T::Integer},
        {"SET param:1 5", {}, ParamTypeMessage("param:1")},
        // Judged as a generic target, which is no variable.
        {"SET param:1 = screen:2.xpos", {}, Quoted("screen:2.xpos", kInvalidValue), T::Var},
    });
}

// For these targets the record ends with the target, and whatever follows is neither checked nor
// stored: "anything" and the string after file:1.location are both absent from the expected words.
// The target itself is still checked, so file:1 without its property and hvx:1 without an object
// are refused.
TEST(SetChecker, TargetsWithoutValue)
{
    // A bare hvx target is refused with the wording a display target gets, so a change to that
    // sentence touches the rows of both tests.
    const std::string hvxRefusal =
        "Invalid Syntax - Must use either display:x.backlight, display:x.brightness, "
        "display:x.contrast, or display:x.alignment object";
    ExpectRows({
        {"SET log:1 anything", {"log:1"}},
        {"SET log:1.tasks", {"log:1.tasks"}},
        {"SET remotelog:2 5 6", {"remotelog:2"}},
        {"SET file:1.location \"a\"", {"file:1.location"}},
        {"SET file:1 \"a\"",
         {},
         Quoted("file:1", "Invalid Syntax - Must use file:x.location object")},
        {"SET hvx:1.var:4 5", {"hvx:1.var:4"}},
        {"SET hvx:1 5", {}, Quoted("hvx:1", hvxRefusal)},
    });
}

// Kept as the show server has always received them: no words at all.
TEST(SetChecker, UnlistedPropertiesCompileToNoWords)
{
    ExpectRows({
        {"SET audsource:1.status 1", {}},
        {"SET audsource:1", {}},
        {"SET audsource:1.format ??", {}},
        {"SET vidsource:1.errortext x", {}},
        {"SET email:1.status", {}},
        {"SET hysprocessor:1.fulfilled 1", {}},
        {"SET hysprocessor:1", {}},
    });
}

// Both limits must be known when compiling, so the value is an integer literal or a parameter for
// which a caller passes an integer; a variable is refused. The property is checked before the
// value: random:1 with a valid 5 still fails on the target.
TEST(SetChecker, Random)
{
    ExpectRows({
        {"SET random:1.min 5", {"random:1.min", "5"}},
        {"SET random:1.max = 10", {"random:1.max", "10"}},
        {"SET random:1.min param:1", {"random:1.min", "param:1"}, {}, T::Integer},
        {"SET random:1.min var:1",
         {},
         Quoted("var:1", "Invalid Syntax - Must set random:x.min or random:x.max to LITERAL INT")},
        {"SET random:1 5",
         {},
         Quoted("random:1",
                "Invalid Syntax - Must use either random:x.min or random:x.max object")},
        {"SET random:1.min", {}, kMissingValue},
    });
}

// Byte values 0 to 255 (a percent literal arrives as one) become 0 to 100.
TEST(SetChecker, DisplayPercentValues)
{
    // One value as it is typed and the percent that must be stored for it.
    struct Case
    {
        // Kept as text because the spelling matters: decimal, hexadecimal and percent forms are
        // all tried.
        const char* Value;
        const char* Percent;
    };
    // The results fit value * 100 / 255 rounded to the nearest whole number. 1 gives 0.39 and
    // becomes 0, 2 gives 0.78 and becomes 1, 127 gives 49.8 and becomes 50, and 254 gives 99.6 and
    // becomes 100. Cutting off the fraction would break the rows for 2, 127 and 254. A percent
    // literal survives the trip through a byte, so 50% comes back as 50, and 150% ends at 100.
    const Case cases[] = {
        {"0", "0"},    {"1", "0"},     {"2", "1"},      {"127", "50"},
        {"128", "50"}, {"254", "100"}, {"255", "100"},  {"0xFF", "100"},
        {"50%", "50"}, {"1%", "1"},    {"100%", "100"}, {"150%", "100"},
    };
    // Each value goes through the three properties that share the conversion. The contrast row
    // writes "=" and the others leave it out, so the operator is shown to make no difference to
    // the result.
    for (const Case& c : cases) {
        ExpectRows({
            {std::string("SET display:1.brightness ") + c.Value,
             {"display:1.brightness", c.Percent}},
            {std::string("SET display:1.contrast = ") + c.Value, {"display:1.contrast", c.Percent}},
            {std::string("SET audoutput:1.auxbusslevel ") + c.Value,
             {"audoutput:1.auxbusslevel", c.Percent}},
        });
    }
    // This tail belongs to integers outside 0 to 255. A value of the wrong type, such as "a" or
    // 2.5, expects the same sentence without it.
    const std::string range = " - must be either in the range of 0%-100% or 0-255";
    // 256 is the first value above the range. The two hexadecimal rows have the top bit set and
    // are negative as signed 32-bit integers, so a test against the upper limit alone would let
    // them through. The message repeats the number as typed, not its decimal value.
    ExpectRows({
        {"SET display:1.brightness 256",
         {},
         Quoted("256", "Invalid value to which to set the brightness" + range)},
        {"SET display:1.contrast 1000",
         {},
         Quoted("1000", "Invalid value to which to set the contrast" + range)},
        {"SET audoutput:1.auxbusslevel 300",
         {},
         Quoted("300", "Invalid value to which to set the auxbuss level" + range)},
        // A negative integer is no byte value either (it used to become a
        // decimal literal or a bogus percent).
        {"SET display:1.brightness 0xFFFFFFFF",
         {},
         Quoted("0xFFFFFFFF", "Invalid value to which to set the brightness" + range)},
        {"SET display:1.brightness 0x80000000",
         {},
         Quoted("0x80000000", "Invalid value to which to set the brightness" + range)},
    });
}

// Each property has its own way of reading the value. Backlight takes the words on (1) and off (0)
// and refuses the number 1. Alignment stores left 0, center 1, right 2 in any of the letter cases
// shown. Brightness and contrast convert literals to percent but store a variable or a parameter
// as the operand itself, since its value is not known while compiling. The parameter must still
// have a caller with a fitting type, so a String caller is refused.
TEST(SetChecker, Display)
{
    // Rejected string literals are named without their own quotes: the line has "a" in quotes, and
    // the expected message is built from the bare letter.
    ExpectRows({
        {"SET display:1.backlight on", {"display:1.backlight", "1"}},
        {"SET display:1.backlight = OFF", {"display:1.backlight", "0"}},
        {"SET display:1.backlight 1", {}, "Invalid directive - must be either 'on' or 'off'"},
        {"SET display:1.backlight", {}, kMissingValue},
        {"SET display:1.brightness var:2", {"display:1.brightness", "var:2"}},
        {"SET display:1.contrast gvar:2", {"display:1.contrast", "gvar:2"}},
        {"SET display:1.brightness param:1", {"display:1.brightness", "param:1"}, {}, T::Integer},
        {"SET display:1.brightness param:1", {}, ParamTypeMessage("param:1"), T::String},
        {"SET display:1.brightness \"a\"",
         {},
         Quoted("a", "Invalid value to which to set the brightness")},
        {"SET display:1.contrast 2.5",
         {},
         Quoted("2.5", "Invalid value to which to set the contrast")},
        {"SET display:1.contrast =", {}, kMissingValue},
        {"SET display:1.alignment left", {"display:1.alignment", "0"}},
        {"SET display:1.alignment Center", {"display:1.alignment", "1"}},
        {"SET display:1.alignment = RIGHT", {"display:1.alignment", "2"}},
        {"SET display:1.alignment middle",
         {},
         Quoted("middle", "Invalid parameter for a display:x.alignment object, use 'left', "
                          "'center', or 'right'")},
        {"SET display:1.row:1 5",
         {},
         Quoted("display:1.row:1",
                "Invalid Syntax - Must use either display:x.backlight, display:x.brightness, "
                "display:x.contrast, or display:x.alignment object")},
        {"SET display:1 5",
         {},
         Quoted("display:1",
                "Invalid Syntax - Must use either display:x.backlight, display:x.brightness, "
                "display:x.contrast, or display:x.alignment object")},
    });
}

// A dmxoutput is used in two ways. With samplerate it takes one of four fixed rates; without a
// property it addresses one channel or a range and takes an integer or a variable. The second way
// has its own messages for a missing and for a wrong value, so a string that the general value
// step would accept is refused here.
TEST(SetChecker, DmxOutput)
{
    std::vector<CaseRow> rows;
    // The rate is stored as the number written, 44100 and not a position in the list. Rates next
    // to the list, such as 22050, are refused and not rounded to a listed one.
    for (const char* rate : {"44100", "48000", "96000", "192000"})
        rows.push_back(
            {std::string("SET dmxoutput:1.samplerate ") + rate, {"dmxoutput:1.samplerate", rate}});
    rows.insert(rows.end(),
                {
                    {"SET dmxoutput:1.samplerate 22050",
                     {},
                     Quoted("22050", "Invalid parameter for a dmxoutput:x.samplerate object")},
                    {"SET dmxoutput:1.samplerate", {}, kMissingValue},
                    {"SET dmxoutput:1 255", {"dmxoutput:1", "255"}},
                    {"SET dmxoutput:1-3 = lvar:1", {"dmxoutput:1-3", "lvar:1"}},
                    {"SET dmxoutput:1 param:1", {"dmxoutput:1", "param:1"}, {}, T::GVar},
                    {"SET dmxoutput:1 \"a\"",
                     {},
                     Quoted("a", "Argument must be a variable resource or literal int")},
                    {"SET dmxoutput:1", {}, "Missing Variable or Literal Int"},
                    {"SET dmxoutput:1 =", {}, "Missing Variable or Literal Int"},
                });
    ExpectRows(rows);
}

// Sample rate and resolution are checked against fixed lists and stored as written. An auxbuss is
// fed by an audinput or an audsource, or switched off with the word "off", stored as 0; there is
// no "on", because a source has to be named. The level uses the byte to percent conversion for
// literals and keeps a variable as it is.
TEST(SetChecker, AudOutput)
{
    std::vector<CaseRow> rows;
    for (const char* rate : {"44100", "48000", "96000", "192000"})
        rows.push_back(
            {std::string("SET audoutput:1.samplerate ") + rate, {"audoutput:1.samplerate", rate}});
    // Six widths are accepted here, against three for the analog inputs and outputs, so the two
    // lists cannot be merged. 10 lies between two accepted widths and is refused.
    for (const char* bits : {"8", "12", "16", "20", "24", "32"})
        rows.push_back({std::string("SET audoutput:1.resolution = ") + bits,
                        {"audoutput:1.resolution", bits}});
    // An auxbuss target needs exactly one index. Without an index, or with the range 2-3, the
    // target is refused even though the value "off" would be legal, which shows that the target's
    // shape is checked before the value.
    rows.insert(
        rows.end(),
        {
            {"SET audoutput:1.samplerate 32000",
             {},
             Quoted("32000", "Invalid parameter for a audoutput:x.samplerate object")},
            {"SET audoutput:1.resolution 10",
             {},
             Quoted("10", "Invalid parameter for a audoutput:x.resolution object")},
            {"SET audoutput:1.auxbuss:2 off", {"audoutput:1.auxbuss:2", "0"}},
            {"SET audoutput:1.auxbuss:2 = audinput:1", {"audoutput:1.auxbuss:2", "audinput:1"}},
            {"SET audoutput:1.auxbuss:2 audsource:3", {"audoutput:1.auxbuss:2", "audsource:3"}},
            {"SET audoutput:1.auxbuss:2 var:1",
             {},
             Quoted("var:1", "Invalid parameter for a audoutput:x.auxbuss:y object")},
            {"SET audoutput:1.auxbuss:2 on",
             {},
             Quoted("on", "Invalid parameter for a audoutput:x.auxbuss:y object")},
            {"SET audoutput:1.auxbuss off",
             {},
             Quoted("audoutput:1.auxbuss", "object must be of format audoutput:x.auxbuss:y")},
            {"SET audoutput:1.auxbuss:2-3 off",
             {},
             Quoted("audoutput:1.auxbuss:2-3", "object must be of format audoutput:x.auxbuss:y")},
            {"SET audoutput:1.auxbuss:2", {}, kMissingValue},
            {"SET audoutput:1.auxbusslevel var:1", {"audoutput:1.auxbusslevel", "var:1"}},
            {"SET audoutput:1.auxbusslevel \"a\"",
             {},
             Quoted("a", "Invalid value to which to set the auxbuss level")},
            {"SET audoutput:1.status 1",
             {},
             Quoted("audoutput:1.status",
                    "Invalid Syntax - Must use audoutput:x.auxbuss, audoutput:x.auxbusslevel, "
                    "audoutput:x.samplerate or audoutput:x.resolution object")},
        });
    ExpectRows(rows);
}

// The file settings take a string or a variable, and the first frame an integer or a variable.
// Both sources follow the same rule, but the refusal names the source type that was written, so
// each needs its own row. The picture controls of a vidsource, gain to hue, take a decimal
// literal, negative ones included.
TEST(SetChecker, AudSourceAndVidSource)
{
    // One sentence serves all five picture controls. It also covers the whole number 2, which is
    // not converted to 2.0, and a variable, which is refused although the file settings accept
    // one.
    const std::string gainRefusal = "Invalid Float VALUERES for a vidsource:x.gain, pedestal, "
                                    "gamma, saturation, or hue object";
    ExpectRows({
        {"SET vidsource:1.filesettings var:2", {"vidsource:1.filesettings", "var:2"}},
        {"SET audsource:1.filesettings = \"a.cfg\"", {"audsource:1.filesettings", "\"a.cfg\""}},
        {"SET audsource:1.filesettings 5",
         {},
         Quoted("5", "Invalid String or VAR VALUERES for a audsource:x.filesettings object")},
        {"SET vidsource:1.filesettings 5",
         {},
         Quoted("5", "Invalid String or VAR VALUERES for a vidsource:x.filesettings object")},
        {"SET vidsource:1.filesettings", {}, "Missing VALUERES Resource or Literal String"},
        {"SET audsource:1.fsfirstframe 10", {"audsource:1.fsfirstframe", "10"}},
        {"SET vidsource:1.fsfirstframe lvar:1", {"vidsource:1.fsfirstframe", "lvar:1"}},
        {"SET audsource:1.fsfirstframe 1.5",
         {},
         Quoted("1.5", "Invalid Number or VAR VALUERES for a audsource:x.FSfirstframe object")},
        {"SET vidsource:1.fsfirstframe 1.5",
         {},
         Quoted("1.5", "Invalid Number or VAR VALUERES for a vidsource:x.FSfirstframe object")},
        {"SET vidsource:1.fsfirstframe", {}, kMissingValue},
        {"SET vidsource:1.gain 1.5", {"vidsource:1.gain", "1.5"}},
        {"SET vidsource:1.pedestal = -0.25", {"vidsource:1.pedestal", "-0.25"}},
        {"SET vidsource:1.hue 2", {}, Quoted("2", gainRefusal)},
        {"SET vidsource:1.saturation var:1", {}, Quoted("var:1", gainRefusal)},
        {"SET vidsource:1.gamma", {}, kMissingFloat},
    });
}

// The numbers stored for on and off depend on the property: genlock stores on as 1 and off as 0,
// while captioning stores on as 0 and off as 1. A shared on/off helper would turn one of them
// round. Both also accept an integer and store it unchanged, as 5 and 3 show, so no mapping is
// applied to numbers. The cue stores black as 0 and first as 1, and the byte order normal as 0 and
// reorder as 1.
TEST(SetChecker, VidOutput)
{
    // Value types are strict in this group: the key and the two levels want an integer, gain and
    // its relatives a decimal, the still image a string. 5 is therefore right for videolevel and
    // wrong for pedestal and stillimage.
    ExpectRows({
        {"SET vidoutput:1.genlock on", {"vidoutput:1.genlock", "1"}},
        {"SET vidoutput:1.genlock off", {"vidoutput:1.genlock", "0"}},
        {"SET vidoutput:1.genlock = 5", {"vidoutput:1.genlock", "5"}},
        {"SET vidoutput:1.genlock yes",
         {},
         Quoted("yes", "Invalid parameter for a vidoutput:x.genlock object")},
        {"SET vidoutput:1.genlock", {}, kMissingValue},
        {"SET vidoutput:1.cue black", {"vidoutput:1.cue", "0"}},
        {"SET vidoutput:1.cue First", {"vidoutput:1.cue", "1"}},
        {"SET vidoutput:1.cue white",
         {},
         Quoted("white", "Invalid parameter for a vidoutput:x.cue object")},
        {"SET vidoutput:1.captioning on", {"vidoutput:1.captioning", "0"}},
        {"SET vidoutput:1.captioning OFF", {"vidoutput:1.captioning", "1"}},
        {"SET vidoutput:1.captioning 3", {"vidoutput:1.captioning", "3"}},
        {"SET vidoutput:1.captioning var:1",
         {},
         Quoted("var:1", "Invalid parameter for a vidoutput:x.captioning object")},
        {"SET vidoutput:1.captioningbyteorder normal", {"vidoutput:1.captioningbyteorder", "0"}},
        {"SET vidoutput:1.captioningbyteorder reorder", {"vidoutput:1.captioningbyteorder", "1"}},
        {"SET vidoutput:1.captioningbyteorder swap",
         {},
         Quoted("swap", "Invalid parameter for a vidoutput:x.captioningbyteorder object")},
        {"SET vidoutput:1.decryptkey 1234", {"vidoutput:1.decryptkey", "1234"}},
        {"SET vidoutput:1.decryptkey \"k\"",
         {},
         Quoted("k", "Invalid Int VALUERES for a vidoutput:x.decryptkey object")},
        {"SET vidoutput:1.videolevel 5", {"vidoutput:1.videolevel", "5"}},
        {"SET vidoutput:1.audiolevel var:1",
         {},
         Quoted("var:1", "Invalid parameter for a vidoutput:x.videooutput or "
                         "vidoutput:x.audiooutput object")},
        {"SET vidoutput:1.gain 0.5", {"vidoutput:1.gain", "0.5"}},
        {"SET vidoutput:1.pedestal 5",
         {},
         Quoted("5", "Invalid Float VALUERES for a vidoutput:x.gain, pedestal, gamma, "
                     "saturation, or hue object")},
        {"SET vidoutput:1.saturation", {}, kMissingFloat},
        {"SET vidoutput:1.stillimage \"a.bmp\"", {"vidoutput:1.stillimage", "\"a.bmp\""}},
        {"SET vidoutput:1.stillimage 5",
         {},
         Quoted("5", "Invalid parameter for a vidoutput:x.stillimage object")},
        {"SET vidoutput:1.status 1",
         {},
         Quoted("vidoutput:1.status",
                "Invalid Syntax - Must use vidoutput:x.genlock, vidoutput:x.cue, "
                "vidoutput:x.captioning, vidoutput:x.captioningbyteorder, or "
                "vidoutput:x.outputformat object")},
    });
}

// Every video format word and its number, typed out here.
TEST(SetChecker, VideoFormats)
{
    // The place in the outer list is the number stored, and the words of one inner list are
    // synonyms for it. "ntsc" and "480i" both give 0, and "1080i", "1080i29" and "1080I_2997_RGB"
    // all give 2. A new format must go at the end: an entry put in the middle would raise the
    // expected number of every format after it.
    const std::vector<std::vector<const char*>> formats = {
        {"ntsc", "480i"},      {"pal", "576i"},       {"1080i", "1080i29", "1080I_2997_RGB"},
        {"1080I_2997_RGBHV"},  {"1080I_2997_YPBPR"},  {"1080I_3000_RGB"},
        {"1080I_3000_RGBHV"},  {"1080I_3000_YPBPR"},  {"720P_5994_RGB"},
        {"720P_5994_RGBHV"},   {"720P_5994_YPBPR"},   {"720P_6000_RGB"},
        {"720P_6000_RGBHV"},   {"720P_6000_YPBPR"},   {"480I_RGB"},
        {"480I_RGBHV"},        {"480I_YPBPR"},        {"576I_RGB"},
        {"576I_RGBHV"},        {"576I_YPBPR"},        {"720P_2997_RGB"},
        {"720P_2997_RGBHV"},   {"720P_2997_YPBPR"},   {"1080I_2500_RGB"},
        {"1080I_2500_RGBHV"},  {"1080I_2500_YPBPR"},  {"1080I_2400_RGB"},
        {"1080I_2400_RGBHV"},  {"1080I_2400_YPBPR"},  {"1080I_23976_RGB"},
        {"1080I_23976_RGBHV"}, {"1080I_23976_YPBPR"}, {"1080P_3000_RGB"},
        {"1080P_3000_RGBHV"},  {"1080P_3000_YPBPR"},  {"1080P_2997_RGB"},
        {"1080P_2997_RGBHV"},  {"1080P_2997_YPBPR"},  {"1080P_2500_RGB"},
        {"1080P_2500_RGBHV"},  {"1080P_2500_YPBPR"},  {"1080P_2400_RGB"},
        {"1080P_2400_RGBHV"},  {"1080P_2400_YPBPR"},  {"1080P_23976_RGB"},
        {"1080P_23976_RGBHV"}, {"1080P_23976_YPBPR"},
    };
    // Guards the table itself, since a lost or doubled entry would shift the numbers that follow.
    // 47 entries make 46 the highest number.
    ASSERT_EQ(formats.size(), 47u);
    std::vector<CaseRow> rows;
    for (size_t number = 0; number < formats.size(); ++number) {
        // Every synonym becomes a row of its own, so a word missing from the compiler's table is
        // reported by name.
        for (const char* word : formats[number])
            rows.push_back({std::string("SET vidoutput:1.format ") + word,
                            {"vidoutput:1.format", std::to_string(number)}});
    }
    const std::string refusal = "Invalid parameter for a vidoutput:x.format object.  Should be "
                                "Resolution_Framerate_Colorspace";
    // Words are matched in any letter case shown, so "1080p_23976_ypbpr" finds the last entry, 46.
    // The stored numbers are not accepted as input: 2 is a valid result but is refused as a value.
    // "1080i30" is refused although "1080i29" is a synonym, because the short names cover just the
    // listed ones.
    rows.insert(rows.end(),
                {
                    {"SET vidoutput:1.format NTSC", {"vidoutput:1.format", "0"}},
                    {"SET vidoutput:1.format = 1080p_23976_ypbpr", {"vidoutput:1.format", "46"}},
                    {"SET vidoutput:1.format 1080i30", {}, Quoted("1080i30", refusal)},
                    {"SET vidoutput:1.format 2", {}, Quoted("2", refusal)},
                    {"SET vidoutput:1.format", {}, kMissingValue},
                });
    ExpectRows(rows);
}

// Resolution is stored as written, 8, 12 or 16, while polarity is stored as a number for its word:
// unipolar 0, bipolar 1. Polarity refuses the number 1 itself. The two resources differ without a
// property: anaoutput:1 and a range of outputs can be set through the general value step, so even
// a string passes, but anainput:1 is refused as a target. Bias takes an integer or a variable and
// refuses the decimal that the output itself accepts.
TEST(SetChecker, AnalogInputsAndOutputs)
{
    ExpectRows({
        {"SET anainput:1.resolution 8", {"anainput:1.resolution", "8"}},
        {"SET anainput:1.resolution = 12", {"anainput:1.resolution", "12"}},
        {"SET anainput:1.resolution 16", {"anainput:1.resolution", "16"}},
        {"SET anainput:1.resolution 10",
         {},
         Quoted("10", "Invalid parameter for a anainput:x.resolution object")},
        {"SET anainput:1.polarity unipolar", {"anainput:1.polarity", "0"}},
        {"SET anainput:1.polarity Bipolar", {"anainput:1.polarity", "1"}},
        {"SET anainput:1.polarity both",
         {},
         Quoted("both", "Invalid parameter for a anainput:x.polarity object")},
        {"SET anainput:1 5",
         {},
         Quoted("anainput:1", "Invalid Anainput Object - see help for a list of valid objects")},
        {"SET anaoutput:1.polarity bipolar", {"anaoutput:1.polarity", "1"}},
        {"SET anaoutput:1.resolution 16", {"anaoutput:1.resolution", "16"}},
        {"SET anaoutput:1.resolution 20",
         {},
         Quoted("20", "Invalid parameter for a anaoutput:x.resolution object")},
        {"SET anaoutput:1.polarity 1",
         {},
         Quoted("1", "Invalid parameter for a anaoutput:x.polarity object")},
        {"SET anaoutput:1.bias 5", {"anaoutput:1.bias", "5"}},
        {"SET anaoutput:1.bias = var:1", {"anaoutput:1.bias", "var:1"}},
        {"SET anaoutput:1.bias 2.5",
         {},
         Quoted("2.5", "Invalid parameter for a anaoutput:x.bias object")},
        {"SET anaoutput:1 2.5", {"anaoutput:1", "2.5"}},
        {"SET anaoutput:1-2 = \"x\"", {"anaoutput:1-2", "\"x\""}},
        {"SET anaoutput:1", {}, kMissingValue},
        // Used to compile the target's words a second time in place of the value.
        {"SET anaoutput:1 ??", {}, Quoted("??", kInvalidValue)},
    });
}

// Buffers use the general value step, but a tcpport buffer also takes a time, which an assignment
// to a variable refuses. The count properties can be read elsewhere as values and are refused here
// as targets. A keyword such as "stop" is not a value and does not turn into text: writing the
// word to a buffer needs quotes.
TEST(SetChecker, BuffersAndTaskResult)
{
    ExpectRows({
        {"SET midiinput:1.inbuffer \"abc\"", {"midiinput:1.inbuffer", "\"abc\""}},
        {"SET midioutput:1.outbuffer = var:1", {"midioutput:1.outbuffer", "var:1"}},
        {"SET tcpport:1.inbuffer 5", {"tcpport:1.inbuffer", "5"}},
        {"SET tcpport:1.outbuffer 00:00:01:00", {"tcpport:1.outbuffer", "00:00:01:00"}},
        {"SET midiinput:1.inbuffercount 5",
         {},
         Quoted("midiinput:1.inbuffercount",
                "Invalid midiinput object - see help for a list of valid objects")},
        {"SET midioutput:1 5",
         {},
         Quoted("midioutput:1",
                "Invalid midioutput object - see help for a list of valid objects")},
        {"SET tcpport:1.status 1",
         {},
         Quoted("tcpport:1.status",
                "Invalid tcpport Object - see help for a list of valid objects")},
        {"SET tcpport:1.inbuffer", {}, kMissingValue},
        {"SET midiinput:1.inbuffer stop", {}, Quoted("stop", kInvalidValue)},
        {"SET task:1.result 5", {"task:1.result", "5"}},
        {"SET task:1.result var:1", {"task:1.result", "var:1"}},
        // No "=" in this row: the operator is the value.
        {"SET task:1.result = 5", {"task:1.result", "="}},
        {"SET task:1.result", {}, "Missing VALUERES resource or Literal Int"},
        {"SET task:1.result ??", {}, Quoted("??", kInvalidValue)},
        {"SET task:1.running 1",
         {},
         Quoted("task:1.running", "Invalid Syntax - Must use .result object")},
        {"SET task:1 5", {}, Quoted("task:1", "Invalid Syntax - Must use .result object")},
    });
}

// The targets disagree about the operator. A dmxmod1 bank skips an "=", but for the samplecount of
// the lifo and fifo processors and the threshold of a hysprocessor the "=" is read as the value
// and refused. The processors' variables differ too: fifoprocessor refuses lvar:2, while the
// hysprocessor threshold accepts gvar:1. That threshold also takes a decimal, and samplethreshold
// does not.
TEST(SetChecker, DmxModuleAndProcessors)
{
    // Plain text with no quoted word in front, because this refusal does not name the rejected
    // value. The screen and OSD tests use a similar sentence in another word order, so the
    // constants are kept apart.
    const char* intOrVar = "Invalid value to set, must be variable or literal int";
    ExpectRows({
        {"SET dmxmod1:1.bank:2 dmx512out", {"dmxmod1:1.bank:2", "dmx512out"}},
        {"SET dmxmod1:1.bank:2 = dmx512in", {"dmxmod1:1.bank:2", "dmx512in"}},
        {"SET dmxmod1:1.bank:2 var:1",
         {},
         Quoted("var:1", "Invalid dmxmod1 bank value, must be DMX512OUT or DMX512IN")},
        {"SET dmxmod1:1.bank:2", {}, "Missing VALUERES Resource Or Literal Int"},
        {"SET lifoprocessor:1.samplecount 10", {"lifoprocessor:1.samplecount", "10"}},
        {"SET fifoprocessor:1.samplecount var:2", {"fifoprocessor:1.samplecount", "var:2"}},
        {"SET fifoprocessor:1.samplecount lvar:2",
         {},
         Quoted("lvar:2", "Missing VALUERES Resource Or Literal Int")},
        {"SET lifoprocessor:1.samplecount = 5",
         {},
         Quoted("=", "Missing VALUERES Resource Or Literal Int")},
        {"SET lifoprocessor:1.samplecount", {}, "Missing VALUERES Resource Or Literal Int"},
        {"SET lifoprocessor:1.itemcount 5",
         {},
         Quoted("lifoprocessor:1.itemcount", "Invalid Object for Lifo/FifoProcessor")},
        {"SET fifoprocessor:1 5",
         {},
         Quoted("fifoprocessor:1", "Invalid Object for Lifo/FifoProcessor")},
        {"SET hysprocessor:1.threshold 5", {"hysprocessor:1.threshold", "5"}},
        {"SET hysprocessor:1.threshold 2.5", {"hysprocessor:1.threshold", "2.5"}},
        {"SET hysprocessor:1.threshold gvar:1", {"hysprocessor:1.threshold", "gvar:1"}},
        {"SET hysprocessor:1.threshold \"a\"",
         {},
         "Invalid value to set, must be variable, literal int, or literal float"},
        {"SET hysprocessor:1.threshold = 5",
         {},
         "Invalid value to set, must be variable, literal int, or literal float"},
        {"SET hysprocessor:1.threshold",
         {},
         "Missing VALUERES resource, literal int, or literal float"},
        {"SET hysprocessor:1.samplecount 5", {"hysprocessor:1.samplecount", "5"}},
        {"SET hysprocessor:1.samplethreshold 1.5", {}, intOrVar},
        {"SET hysprocessor:1.samplethreshold", {}, "Missing VALUERES resource or Literal Int"},
    });
}

// The addresses and the login properties share one rule: a literal string or a variable. No
// operator is skipped for these targets, so in "SET email:1.to = var:1" the "=" is taken as the
// value and the command is refused. The port is the exception among the properties, with an
// integer in place of a string; "25" in quotes is refused.
TEST(SetChecker, Email)
{
    const char* stringOrVar = "Invalid value to set, must be variable or literal string";
    std::vector<CaseRow> rows;
    // Two rows for each property, one accepted and one refused, so a property moved to the integer
    // rule by mistake fails both ways.
    for (const char* property :
         {"smtpusername", "smtppassword", "to", "from", "cc", "bcc", "replyto"}) {
        const std::string target = std::string("email:1.") + property;
        rows.push_back({"SET " + target + " \"a@b\"", {target, "\"a@b\""}});
        rows.push_back({"SET " + target + " 5", {}, stringOrVar});
    }
    rows.insert(rows.end(),
                {
                    {"SET email:1.from var:1", {"email:1.from", "var:1"}},
                    {"SET email:1.to = var:1", {}, stringOrVar},
                    {"SET email:1.cc", {}, "Missing VALUERES resource or Literal String"},
                    {"SET email:1.smtpport 25", {"email:1.smtpport", "25"}},
                    {"SET email:1.smtpport \"25\"",
                     {},
                     "Invalid value to set, must be variable or literal int"},
                    {"SET email:1.smtpport", {}, "Missing VALUERES resource or Literal Int"},
                });
    ExpectRows(rows);
}

// The generator time must be a literal time or a parameter for which a caller passes one. Modes
// are stored as read 0, generate 1, regenerate 2. Genlock stores on as 0 and off as 1, the reverse
// of the vidoutput property of the same name, and keeps an integer as it is, so "off" and 1 give
// equal words. Display takes an integer and refuses a variable, while displayrate accepts either.
TEST(SetChecker, Smpte)
{
    // A displayrate given as a time is stored as a time operand. It is not turned into a frame
    // count, unlike the position after pause in QUEUE and START.
    ExpectRows({
        {"SET smpte:1.generatetime 01:00:00:00", {"smpte:1.generatetime", "01:00:00:00"}},
        {"SET smpte:1.generatetime param:1", {"smpte:1.generatetime", "param:1"}, {}, T::Time},
        {"SET smpte:1.generatetime param:1", {}, ParamTypeMessage("param:1"), T::Integer},
        {"SET smpte:1.generatetime 5",
         {},
         Quoted("5", "Invalid Time to which to set SMPTE generator")},
        {"SET smpte:1.mode read", {"smpte:1.mode", "0"}},
        {"SET smpte:1.mode generate", {"smpte:1.mode", "1"}},
        {"SET smpte:1.mode = Regenerate", {"smpte:1.mode", "2"}},
        {"SET smpte:1.mode write",
         {},
         Quoted("write", "Invalid parameter for a smpte:x.mode object")},
        {"SET smpte:1.genlock on", {"smpte:1.genlock", "0"}},
        {"SET smpte:1.genlock off", {"smpte:1.genlock", "1"}},
        {"SET smpte:1.genlock 1", {"smpte:1.genlock", "1"}},
        {"SET smpte:1.genlock var:1",
         {},
         Quoted("var:1", "Invalid parameter for a smpte:x.genlock object")},
        {"SET smpte:1.genlock", {}, kMissingFloat},
        {"SET smpte:1.display 1", {"smpte:1.display", "1"}},
        {"SET smpte:1.display var:1", {}, "Invalid value to set, must be Literal Int"},
        {"SET smpte:1.displayrate 5", {"smpte:1.displayrate", "5"}},
        {"SET smpte:1.displayrate 00:00:01:00", {"smpte:1.displayrate", "00:00:01:00"}},
        {"SET smpte:1.displayrate lvar:1", {"smpte:1.displayrate", "lvar:1"}},
        {"SET smpte:1.displayrate \"a\"",
         {},
         "Invalid value to set, must be literal int, time or variable"},
        {"SET smpte:1.displayrate", {}, "Missing Literal Int, Literal Time or Variable"},
        {"SET smpte:1 5",
         {},
         Quoted("smpte:1", "Invalid Syntax - Must use valid SMPTE resource object")},
    });
}

// Every frame-rate word, compared as written.
TEST(SetChecker, FrameRates)
{
    // As with the video formats, the outer place is the stored number: 23.976 gives 0, 24 gives 1,
    // 25 gives 2, 29.97 gives 3 and 30 gives 4. The short whole numbers 23 and 29 stand for the
    // fractional rates, so "29" is stored as 3 and not as a rate of exactly 29.
    const std::vector<std::vector<const char*>> rates = {
        {"23976fps", "23.976fps", "23.976", "23"}, {"24fps", "24.0fps", "24.0", "24"},
        {"25fps", "25.0fps", "25.0", "25"},        {"2997fps", "29.97fps", "29.97", "29"},
        {"30fps", "30.0fps", "30.0", "30"},
    };
    std::vector<CaseRow> rows;
    for (size_t number = 0; number < rates.size(); ++number) {
        for (const char* word : rates[number])
            rows.push_back({std::string("SET smpte:1.framerate ") + word,
                            {"smpte:1.framerate", std::to_string(number)}});
    }
    // Matching works on the text, not on the value. "29.970" equals 29.97 as a number but is not
    // in the list and is refused. Letter case does not count, so "30FPS" gives 4, and an "=" in
    // front is skipped.
    rows.insert(rows.end(),
                {
                    {"SET smpte:1.framerate = 30FPS", {"smpte:1.framerate", "4"}},
                    {"SET smpte:1.framerate 29.970",
                     {},
                     Quoted("29.970", "Invalid parameter for a smpte:x.framerate object")},
                    {"SET smpte:1.framerate 60",
                     {},
                     Quoted("60", "Invalid parameter for a smpte:x.framerate object")},
                    {"SET smpte:1.framerate", {}, kMissingFloat},
                });
    ExpectRows(rows);
}

// Properties fall into a number group and a string group, and each is tried with one value that
// fits and one of the other kind. The number rows write "=" and the string rows do not, so both
// spellings of the command are covered.
TEST(SetChecker, OsdControls)
{
    // Neither of these refusals names the rejected value, so all properties of a group can share
    // one expected text.
    const char* intOrVar = "Invalid value to set, must be literal int or variable";
    const char* literalString = "Invalid value to set, must be literal string";
    std::vector<CaseRow> rows;
    for (const char* property : {"xpos", "ypos", "width", "height", "visible", "fontheight",
                                 "fontwidth", "fontweight", "fontitalic"}) {
        const std::string target = std::string("osd:1.") + property;
        rows.push_back({"SET " + target + " = 10", {target, "10"}});
        rows.push_back({"SET " + target + " \"a\"", {}, intOrVar});
    }
    for (const char* property : {"fontname", "fontcolor", "text", "image"}) {
        const std::string target = std::string("osd:1.") + property;
        rows.push_back({"SET " + target + " \"a\"", {target, "\"a\""}});
        rows.push_back({"SET " + target + " 5", {}, literalString});
    }
    // Type words become numbers: windowcontrol 0, labelcontrol 1, imagecontrol 2. A button has no
    // number here and is refused. The parent must be of the same kind of resource, so an osd
    // accepts osd:2 and refuses screen:2; the screen test holds the mirror image of that rule.
    rows.insert(
        rows.end(),
        {
            {"SET osd:1.visible var:1", {"osd:1.visible", "var:1"}},
            {"SET osd:1.type windowcontrol", {"osd:1.type", "0"}},
            {"SET osd:1.type labelcontrol", {"osd:1.type", "1"}},
            {"SET osd:1.type ImageControl", {"osd:1.type", "2"}},
            {"SET osd:1.type buttoncontrol", {}, Quoted("buttoncontrol", "Invalid 'type' macro")},
            {"SET osd:1.type", {}, "Missing 'type' macro"},
            {"SET osd:1.parent osd:2", {"osd:1.parent", "osd:2"}},
            {"SET osd:1.parent screen:2", {}, "Invalid value to set, must be an OSD Resource"},
            {"SET osd:1.parent", {}, "Missing OSD Resource"},
            {"SET osd:1.xpos", {}, kMissingValue},
            // Above the range OSD controls know, and inside it but not settable.
            {"SET osd:1.zorder 1", {}, Quoted("osd:1.zorder", "Invalid Object")},
            {"SET osd:1.draggable 1", {}, Quoted("osd:1.draggable", "Invalid Object")},
            {"SET osd:1 5", {}, Quoted("osd:1", "Invalid Object")},
        });
    ExpectRows(rows);
}

// Screens follow the pattern of the OSD controls with more properties and a third group that can
// be read but not set. Draggable and zorder are ordinary number properties here, although an OSD
// control refuses both, so the two property lists must stay separate.
TEST(SetChecker, ScreenControls)
{
    const char* intOrVar = "Invalid value to set, must be literal int or variable";
    const char* literalString = "Invalid value to set, must be literal string";
    std::vector<CaseRow> rows;
    for (const char* property : {"xpos",
                                 "ypos",
                                 "width",
                                 "height",
                                 "visible",
                                 "fontheight",
                                 "fontwidth",
                                 "fontweight",
                                 "fontitalic",
                                 "textxpos",
                                 "textypos",
                                 "draggable",
                                 "caretwidth",
                                 "caretheight",
                                 "caretflashspeed",
                                 "maxchars",
                                 "drawborder",
                                 "cursorvisible",
                                 "listboxselecteditem",
                                 "scrollrate",
                                 "refreshfiles",
                                 "zorder",
                                 "changedirectory"}) {
        const std::string target = std::string("screen:1.") + property;
        rows.push_back({"SET " + target + " 3", {target, "3"}});
        rows.push_back({"SET " + target + " \"a\"", {}, intOrVar});
    }
    // These rows write the "=" that the number rows leave out. The number 5 is refused even for
    // text, as no conversion to a string takes place.
    for (const char* property : {"fontname", "fontcolor", "text", "imageupcolor", "imageovercolor",
                                 "imagedowncolor", "textup", "textdown", "textover", "image",
                                 "imageup", "imageover", "imagedown", "caretimage", "bordercolor",
                                 "backgroundcolor", "listboxitemtext", "dirpath", "dirfile"}) {
        const std::string target = std::string("screen:1.") + property;
        rows.push_back({"SET " + target + " = \"a\"", {target, "\"a\""}});
        rows.push_back({"SET " + target + " 5", {}, literalString});
    }
    // Mouse and keyboard states can be read but not written. The value 1 would suit a number
    // property, so the refusal can come only from the target, and the message names the target,
    // not the value.
    for (const char* property :
         {"mouseldown", "mouselup", "mouserdown", "mouserup", "mouseover", "keydown", "keyup"}) {
        const std::string target = std::string("screen:1.") + property;
        rows.push_back({"SET " + target + " 1", {}, Quoted(target, "Cannot Set Read-Only Object")});
    }
    // The selected list box text is the exception to the operator rule: without "=" the string is
    // stored, and with it the "=" itself is judged as the value and refused. Its neighbour
    // listboxitemtext does skip the operator. Focus stores on as 0 and off as 1 and keeps an
    // integer, so "off" and 1 produce the same words.
    rows.insert(
        rows.end(),
        {
            {"SET screen:1.zorder var:1", {"screen:1.zorder", "var:1"}},
            {"SET screen:1.dirfile gvar:1", {"screen:1.dirfile", "gvar:1"}},
            {"SET screen:1.listboxselecteditemtext \"a\"",
             {"screen:1.listboxselecteditemtext", "\"a\""}},
            {"SET screen:1.listboxselecteditemtext = \"a\"",
             {},
             "Invalid value to set, must be variable or literal string"},
            {"SET screen:1.listboxselecteditemtext",
             {},
             "Missing VALUERES Resource or Literal String"},
            {"SET screen:1.focus on", {"screen:1.focus", "0"}},
            {"SET screen:1.focus off", {"screen:1.focus", "1"}},
            {"SET screen:1.focus 1", {"screen:1.focus", "1"}},
            {"SET screen:1.focus maybe",
             {},
             Quoted("maybe", "Invalid parameter for a screen:x.focus object")},
            {"SET screen:1.parent screen:2", {"screen:1.parent", "screen:2"}},
            {"SET screen:1.parent osd:1", {}, "Invalid value to set, must be a SCREEN Resource"},
            {"SET screen:1.parent", {}, "Missing SCREEN Resource"},
            {"SET screen:1.listboxitemcount 1",
             {},
             Quoted("screen:1.listboxitemcount", "Invalid Object")},
            {"SET screen:1 5", {}, Quoted("screen:1", "Invalid Object")},
        });
    ExpectRows(rows);
}

// What may be read is a separate question from what may be set. system.hour and var:2.text are
// refused as targets and accepted here, while serport baudrate, vidoutput cue and the email
// address can be set but not read. A property that is made settable therefore does not become
// readable by itself; the two lists need separate changes.
TEST(SetChecker, GenericValues)
{
    std::vector<CaseRow> rows;
    // Values that a variable accepts. Some resources are read whole, such as vidsource:1 or
    // random:1, and some through a property. Whether the bare resource is allowed is decided type
    // by type: vidsource:1 is in this list and audsource:1 is refused further down.
    for (const char* value : {"2.5",
                              "\"a\"",
                              "7",
                              "diginput:1",
                              "digoutput:2",
                              "midiinput:1",
                              "midiinput:1.inbuffer",
                              "midioutput:1.outbuffercount",
                              "midioutput:1",
                              "anainput:1",
                              "anaoutput:1",
                              "var:2.text",
                              "lvar:2",
                              "gvar:2",
                              "dmxinput:1",
                              "dmxoutput:1",
                              "serport:1.inbuffer",
                              "tcpport:1.statustext",
                              "vidsource:1",
                              "vidsource:1.gain",
                              "audsource:1.fsframecount",
                              "vidoutput:1.currentframe",
                              "system.hour",
                              "file:1.location",
                              "random:1",
                              "random:1.max",
                              "task:2.paramcount",
                              "task:2.running",
                              "email:1.errortext"}) {
        // The value's own text is the expected operand, because a resource is stored as a
        // reference and not replaced by its current content.
        rows.push_back({std::string("SET var:1 = ") + value, {"var:1", value}});
    }
    // Shared by serport and tcpport, which are read through their buffers and status properties.
    // The midi resources have shorter texts of their own, since each has a buffer in one
    // direction.
    const std::string buffers = "Invalid Syntax - Must use inbuffer, outbuffer, inbuffercount, "
                                "outbuffercount, status, error, errortext, or statustext objects";
    // Shared by audsource and email, whose readable properties are limited to the status group for
    // the rows shown below.
    const std::string statuses =
        "Invalid Syntax - Must use status, error, errortext, or statustext objects";
    // A screen property is a legal value for a variable target and for no other target tried here:
    // var:1 and gvar:1 accept it, digoutput:1 refuses it with the general message. The screen
    // itself without a property is refused for a variable too. A parameter is again judged by type
    // alone, so a Screen caller passes although a written screen:2 does not. Times and keywords
    // are refused in this position.
    rows.insert(
        rows.end(),
        {
            {"SET var:1 = screen:2.xpos", {"var:1", "screen:2.xpos"}},
            {"SET gvar:1 screen:2.text", {"gvar:1", "screen:2.text"}},
            {"SET digoutput:1 = screen:2.xpos", {}, Quoted("screen:2.xpos", kInvalidValue)},
            {"SET var:1 screen:2", {}, Quoted("screen:2", kInvalidValue)},
            {"SET var:1 00:00:01:00", {}, Quoted("00:00:01:00", kInvalidValue)},
            {"SET var:1 stop", {}, Quoted("stop", kInvalidValue)},
            {"SET var:1 ??", {}, Quoted("??", kInvalidValue)},
            {"SET var:1 osd:1.xpos", {}, Quoted("osd:1.xpos", kInvalidValue)},
            // Kept refused: the value list admits neither type.
            {"SET var:1 remoteio:1.status", {}, Quoted("remoteio:1.status", kInvalidValue)},
            {"SET var:1 display:1.error", {}, Quoted("display:1.error", kInvalidValue)},
            {"SET var:1 task:2",
             {},
             Quoted("task:2",
                    "Invalid Syntax - Must use .paramcount, .running, or .result object")},
            {"SET var:1 tcpport:1", {}, Quoted("tcpport:1", buffers)},
            {"SET var:1 serport:1.baudrate", {}, Quoted("serport:1.baudrate", buffers)},
            {"SET var:1 midiinput:1.inbufferchanged",
             {},
             Quoted("midiinput:1.inbufferchanged",
                    "Invalid Syntax - midiinput must use inbuffer or inbuffercount")},
            {"SET var:1 midioutput:1.outbufferchanged",
             {},
             Quoted("midioutput:1.outbufferchanged",
                    "Invalid Syntax - midioutput must use outbuffer or outbuffercount")},
            {"SET var:1 vidoutput:1.cue",
             {},
             Quoted("vidoutput:1.cue",
                    "Invalid Syntax - Must use currentframe, genlock, genlockpresent, genlocking, "
                    "status, error, errortext, or statustext objects")},
            {"SET var:1 audsource:1.filesettings",
             {},
             Quoted("audsource:1.filesettings", statuses)},
            {"SET var:1 audsource:1", {}, Quoted("audsource:1", statuses)},
            {"SET var:1 email:1.to", {}, Quoted("email:1.to", statuses)},
            {"SET var:1 file:1", {}, Quoted("file:1", "Invalid Syntax - Must use location object")},
            {"SET var:1 param:1", {"var:1", "param:1"}, {}, T::String},
            {"SET var:1 param:1", {"var:1", "param:1"}, {}, T::Screen},
            {"SET var:1 param:1", {"var:1", "param:1"}, {}, T::Param},
            // The PARAM list of this position does not name the integer literal.
            {"SET var:1 param:1", {}, ParamTypeMessage("param:1"), T::Integer},
            {"SET var:1 param:1", {}, ParamTypeMessage("param:1")},
        });
    ExpectRows(rows);
}

// Two callers: one matching type is enough for a PARAM value.
TEST(SetChecker, OneMatchingCallerSuffices)
{
    compile_test::CompileFixture f;
    // The type that does not fit is added first. If the check stopped at the first caller it met,
    // the command would be refused, so the order of these two calls is part of the test. The table
    // rows carry one caller type at most, which is why this case uses the fixture directly.
    f.AddCaller(0, 0, T::Integer);
    f.AddCaller(0, 0, T::Var);
    const compile_test::CompileOutcome out = f.Compile("SET var:1 param:1");
    EXPECT_EQ(out.Result, 0) << out;
    // The stored words refer to the parameter itself and carry no trace of which caller matched.
    EXPECT_EQ(out.Words, compile_test::Expand({"var:1", "param:1"})) << out;
}

} // namespace
