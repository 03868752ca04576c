// RAMP, PULSE, RECORD and DISPLAY: command line to record or message.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using compile_test::BareWord;
using compile_test::ParamTypeMessage;
using T = OperandType;

// Expected for a wrong type and also for a right type with a missing or unsuitable property, as
// with vidoutput:2 and vidoutput:2.stillimage.
std::string InvalidRampOutput(const char* word)
{
    return std::string("\"") + word +
           "\" - Invalid Ramp Output: Valid types are anaoutput, dmxoutput, vidoutput.videolevel "
           "and vidoutput.audiolevel";
}

// Names whatever operand stands in the value's place, which can be an output: in anaoutput:1
// anaoutput:2 dmxoutput:1 128 the word reported is dmxoutput:1.
std::string InvalidRampValue(const char* word)
{
    return std::string("\"") + word + "\" - Invalid Parameter; must be an int or variable";
}

// Also reports an output of another type that follows the first one, since that operand is then
// read as the polarity.
std::string InvalidPolarity(const char* word)
{
    return std::string("\"") + word + "\" - Invalid Polarity - use \"low\" or \"high\"";
}

// RAMP takes a run of outputs of the first one's type, then a value, then a time. The run ends at
// the first operand of another type, which must then serve as the value. Operands after the time,
// such as junk, are dropped.
TEST(RampPulseCases, RampOutputs)
{
    // Some operands are stored in another form than written. 50% becomes 127, which is half of 255
    // with the fraction dropped, and 1:0 equals 00:01:00:00, so its two fields fill the second and
    // third places. The time must be a time operand: a plain 5 or a variable is refused.
    compile_test::ExpectRows({
        {"RAMP anaoutput:1 128 00:00:02:00", {"anaoutput:1", "128", "00:00:02:00"}},
        {"ramp dmxoutput:1 dmxoutput:2 dmxoutput:3 255 00:00:05:00 junk",
         {"dmxoutput:1", "dmxoutput:2", "dmxoutput:3", "255", "00:00:05:00"}},
        // Only the first output's property is tested.
        {"RAMP vidoutput:1.videolevel vidoutput:2 50 00:00:01:00",
         {"vidoutput:1.videolevel", "vidoutput:2", "50", "00:00:01:00"}},
        {"RAMP vidoutput:1.audiolevel 50 1:0", {"vidoutput:1.audiolevel", "50", "00:01:00:00"}},
        {"RAMP audoutput:1.auxbusslevel 10 00:00:01:00",
         {"audoutput:1.auxbusslevel", "10", "00:00:01:00"}},
        {"RAMP anaoutput:1 var:3 00:00:01:00", {"anaoutput:1", "var:3", "00:00:01:00"}},
        {"RAMP anaoutput:1 50% 00:00:01:00", {"anaoutput:1", "127", "00:00:01:00"}},
        // A further output of another type is taken as the value.
        {"RAMP anaoutput:1 anaoutput:2 dmxoutput:1 128 00:00:02:00",
         {},
         InvalidRampValue("dmxoutput:1")},
        {"RAMP vidoutput:2 50 00:00:01:00", {}, InvalidRampOutput("vidoutput:2")},
        {"RAMP vidoutput:2.stillimage 50 00:00:01:00",
         {},
         InvalidRampOutput("vidoutput:2.stillimage")},
        {"RAMP audoutput:1 10 00:00:01:00", {}, InvalidRampOutput("audoutput:1")},
        {"RAMP digoutput:1 1 00:00:01:00", {}, InvalidRampOutput("digoutput:1")},
        {"RAMP START 1 00:00:01:00", {}, InvalidRampOutput("START")},
        {"RAMP anaoutput:1 2.5 00:00:01:00", {}, InvalidRampValue("2.5")},
        {"RAMP anaoutput:1 START 00:00:01:00", {}, InvalidRampValue("START")},
        {"RAMP", {}, "Missing Ramp Object, Value and Time"},
        {"RAMP anaoutput:1", {}, "Missing Value and Time"},
        {"RAMP anaoutput:1 anaoutput:2", {}, "Missing Value and Time"},
        {"RAMP anaoutput:1 100", {}, "Missing Time"},
        {"RAMP anaoutput:1 100 5", {}, "\"5\" - Invalid Ramp Time"},
        {"RAMP anaoutput:1 100 var:1", {}, "\"var:1\" - Invalid Ramp Time"},
    });
}

// The same param:1 can be an output, a value or a time depending on its position, and each role
// accepts different caller types. An integer caller suits the value but not the time.
TEST(RampPulseCases, RampParams)
{
    // After anaoutput:1 a PARAM is read as the value, while after a PARAM output it continues the
    // run. That is why param:1 param:1 100 needs callers that pass an output type.
    compile_test::ExpectRows({
        {"RAMP param:1 100 00:00:01:00", {"param:1", "100", "00:00:01:00"}, "", {T::AnaOutput}},
        // No property test for a PARAM output.
        {"RAMP param:1 100 00:00:01:00", {"param:1", "100", "00:00:01:00"}, "", {T::VidOutput}},
        {"RAMP param:1 100 00:00:01:00", {}, ParamTypeMessage("param:1"), {T::AudOutput}},
        {"RAMP param:1 100 00:00:01:00", {}, ParamTypeMessage("param:1")},
        // A PARAM after a PARAM output is one more output.
        {"RAMP param:1 param:1 100 00:00:01:00",
         {"param:1", "param:1", "100", "00:00:01:00"},
         "",
         {T::DmxOutput}},
        {"RAMP anaoutput:1 param:1 00:00:01:00",
         {"anaoutput:1", "param:1", "00:00:01:00"},
         "",
         {T::Integer}},
        {"RAMP anaoutput:1 param:1 00:00:01:00", {}, ParamTypeMessage("param:1"), {T::Decimal}},
        {"RAMP anaoutput:1 100 param:1", {"anaoutput:1", "100", "param:1"}, "", {T::Time}},
        {"RAMP anaoutput:1 100 param:1", {}, ParamTypeMessage("param:1"), {T::Integer}},
    });
}

// Follows the same pattern as RAMP, with a run of outputs of one type, but only digoutput and
// dmxoutput qualify and a polarity replaces the value. The words high and low are stored as 1 and
// 0.
TEST(RampPulseCases, Pulse)
{
    // The polarity accepts an integer literal but no variable, unlike a RAMP value. A caller
    // passing a variable through param:1 is refused as well, with the parameter message.
    compile_test::ExpectRows({
        {"PULSE digoutput:1 digoutput:2 high 00:00:00:15",
         {"digoutput:1", "digoutput:2", "1", "00:00:00:15"}},
        {"pulse dmxoutput:1 low 00:00:01:00 9", {"dmxoutput:1", "0", "00:00:01:00"}},
        // The polarity's value is not tested.
        {"PULSE digoutput:1 7 00:00:01:00", {"digoutput:1", "7", "00:00:01:00"}},
        {"PULSE", {}, "Missing Outputs, Polarity and Time"},
        {"PULSE digoutput:1", {}, "Missing Value and Time"},
        {"PULSE digoutput:1 digoutput:2", {}, "Missing Value and Time"},
        {"PULSE digoutput:1 high", {}, "Missing Time"},
        {"PULSE anaoutput:1 high 00:00:01:00", {}, "\"anaoutput:1\" - Invalid Output Type"},
        {"PULSE digoutput:1 dmxoutput:1 high 00:00:01:00", {}, InvalidPolarity("dmxoutput:1")},
        {"PULSE digoutput:1 var:1 00:00:01:00", {}, InvalidPolarity("var:1")},
        {"PULSE digoutput:1 up 00:00:01:00", {}, InvalidPolarity("up")},
        {"PULSE digoutput:1 high 5", {}, "\"5\" - Invalid Pulse Time"},
        {"PULSE param:1 high 00:00:01:00", {"param:1", "1", "00:00:01:00"}, "", {T::DigOutput}},
        {"PULSE param:1 high 00:00:01:00", {}, ParamTypeMessage("param:1"), {T::AnaOutput}},
        {"PULSE digoutput:1 param:1 00:00:01:00",
         {"digoutput:1", "param:1", "00:00:01:00"},
         "",
         {T::Integer}},
        {"PULSE digoutput:1 param:1 00:00:01:00", {}, ParamTypeMessage("param:1"), {T::Var}},
        {"PULSE digoutput:1 high param:1", {"digoutput:1", "1", "param:1"}, "", {T::Time}},
        {"PULSE digoutput:1 high param:1", {}, ParamTypeMessage("param:1"), {T::Var}},
    });
}

// The rate is optional, yet the record always has one: leaving it out stores 30 as if it had been
// written. An operand after the rate is dropped, as the 99 after 60 shows.
TEST(RampPulseCases, Record)
{
    // The first row comes to 7 words: 2 for the input, 2 for the variable and 3 for the integer
    // rate. The variable's number is stored counting from zero in the upper half of its second
    // word, so var:4 gives 0x00030000.
    compile_test::ExpectRows({
        // dmxinput:1, var:4 and the default rate 30, written out.
        {"RECORD dmxinput:1 var:4",
         {BareWord(0x0000000A), BareWord(0), BareWord(0x00000009), BareWord(0x00030000),
          BareWord(0x00200001), BareWord(30), BareWord(0)}},
        {"RECORD dmxinput:1 var:4 25", {"dmxinput:1", "var:4", "25"}},
        {"record dmxoutput:1 \"rec.dmx\" 60 99", {"dmxoutput:1", "\"rec.dmx\"", "60"}},
        {"RECORD digoutput:1 lvar:1", {"digoutput:1", "lvar:1", "30"}},
        {"RECORD anaoutput:1 gvar:1", {"anaoutput:1", "gvar:1", "30"}},
        {"RECORD", {}, "Missing DMX, Digital or Analog input/output"},
        {"RECORD anaoutput:1", {}, "Missing filename"},
        {"RECORD diginput:1 var:4", {}, "\"diginput:1\" - Invalid Output"},
        {"RECORD digoutput:1 5", {}, "\"5\" - Invalid Filename"},
        {"RECORD dmxinput:1 var:4 var:1", {}, "\"var:1\" - Invalid Rate"},
        {"RECORD dmxinput:1 var:4 2.5", {}, "\"2.5\" - Invalid Rate"},
        {"RECORD dmxinput:1 var:4 START", {}, "\"START\" - Invalid Rate"},
        {"RECORD param:1 \"f\"", {"param:1", "\"f\"", "30"}, "", {T::DmxInput}},
        {"RECORD param:1 \"f\"", {}, ParamTypeMessage("param:1"), {T::DigInput}},
        {"RECORD anaoutput:1 param:1", {"anaoutput:1", "param:1", "30"}, "", {T::String}},
        {"RECORD anaoutput:1 param:1", {}, ParamTypeMessage("param:1"), {T::Integer}},
        // The rate never takes a PARAM, whatever the callers pass.
        {"RECORD anaoutput:1 \"f\" param:1", {}, "\"param:1\" - Invalid Rate", {T::Integer}},
    });
}

// Only a video output with the stillimage property is accepted, with no index or a single one.
// Another resource type gets a message naming the word, while a video output with the wrong
// property or a range such as 2-3 gets the fixed StillImage text.
TEST(RampPulseCases, Display)
{
    // An index changes the record in two places: the first word gains the bit 0x01000000, going
    // from 0x0040002F to 0x0140002F, and a fourth word is added. Anything after the first operand
    // is dropped, so vidoutput:3 leaves no trace.
    compile_test::ExpectRows({
        {"DISPLAY vidoutput:1.stillimage", {BareWord(0x0040002F), BareWord(75), BareWord(0)}},
        {"DISPLAY vidoutput:1.stillimage:2",
         {BareWord(0x0140002F), BareWord(75), BareWord(0), BareWord(0x00010001)}},
        {"display vidoutput:2.stillimage vidoutput:3", {"vidoutput:2.stillimage"}},
        {"DISPLAY vidoutput:1.stillimage:2-3", {}, "Invalid StillImage object"},
        {"DISPLAY vidoutput:1", {}, "Invalid StillImage object"},
        {"DISPLAY vidoutput:1.videolevel", {}, "Invalid StillImage object"},
        {"DISPLAY anaoutput:1", {}, "\"anaoutput:1\" - Invalid Video Resource"},
        {"DISPLAY STOP", {}, "\"STOP\" - Invalid Video Resource"},
        {"DISPLAY", {}, "Missing Parameters"},
        // A PARAM names no property, so even a caller's video output fails.
        {"DISPLAY param:1", {}, "Invalid StillImage object", {T::VidOutput}},
        {"DISPLAY param:1", {}, ParamTypeMessage("param:1"), {T::AnaOutput}},
    });
}

} // namespace
