// WRITE, READ and port send: command line to record or message, across every
// form, with the format operand and its size rules.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace compile_test;
using T = OperandType;

// Passed to Quoted with the size as written, so a refused size of 3 reads "3" followed by this
// text. READ and WRITE rows share it, as they do the float text below.
constexpr char kNumberBounds[] = "Invalid Number Size; must be 1, 2, or 4 bytes";
// Text sizes have one message per command, so a row has to take the constant that matches its own
// keyword; the limit of 512 is the same in both.
constexpr char kReadTextBounds[] = "Invalid Text Size; must be 512 bytes or less";
constexpr char kWriteTextBounds[] = "Invalid Number Size; must be 512 bytes or less";
constexpr char kFloatBounds[] = "Invalid Float Size; must be 8 bytes or less";

// The optional format after the variable becomes one extra operand: OPTIONS:1, 2 or 3 for NUMBER,
// TEXT or FLOAT in either case, with the size as SUBOPTIONS. Without a format word the record ends
// at the variable. The expected operands are written as text and expanded by the classifier, so a
// row compares the resulting words and not the spelling of the line.
TEST(ReadChecker, FormatAndSize)
{
    // The rows sit on both sides of each limit: text 512 is stored and 513 refused, float 8 is
    // stored and 9 refused, while number takes 1, 2 and 4 but not 0 or 3. The size 99999999999
    // does not fit in 32 bits and must still get the bounds message instead of wrapping to a small
    // value. A size that is not a whole number, such as 2.5, var:2 or a quoted "8", gets the type
    // message instead. Words after a complete format are ignored, so "junk var:3" adds nothing to
    // the record.
    ExpectRows({
        {"READ file:1 var:1", {"file:1", "var:1"}},
        {"READ file:1 var:1 number 1", {"file:1", "var:1", "OPTIONS:1.SUBOPTIONS:1"}},
        {"READ file:1 var:1 number 2", {"file:1", "var:1", "OPTIONS:1.SUBOPTIONS:2"}},
        {"READ file:1 var:1 NUMBER 4", {"file:1", "var:1", "OPTIONS:1.SUBOPTIONS:4"}},
        {"READ file:1 var:1 number 3", {}, Quoted("3", kNumberBounds)},
        {"READ file:1 var:1 number 0", {}, Quoted("0", kNumberBounds)},
        {"READ file:1 var:1 text 1", {"file:1", "var:1", "OPTIONS:2.SUBOPTIONS:1"}},
        {"READ file:1 var:1 Text 512", {"file:1", "var:1", "OPTIONS:2.SUBOPTIONS:512"}},
        {"READ file:1 var:1 text 513", {}, Quoted("513", kReadTextBounds)},
        {"READ file:1 var:1 text 99999999999", {}, Quoted("99999999999", kReadTextBounds)},
        {"READ file:1 var:1 float 8", {"file:1", "var:1", "OPTIONS:3.SUBOPTIONS:8"}},
        {"READ file:1 var:1 float 9", {}, Quoted("9", kFloatBounds)},
        {"READ file:1 var:1 number 2 junk var:3", {"file:1", "var:1", "OPTIONS:1.SUBOPTIONS:2"}},
        {"READ file:1 var:1 string 4",
         {},
         Quoted("string", "Invalid parameter - should be NUMBER, TEXT, or FLOAT")},
        {"READ file:1 var:1 var:2",
         {},
         Quoted("var:2", "Invalid parameter - should be NUMBER, TEXT, or FLOAT")},
        {"READ file:1 var:1 number", {}, "Missing Number Size"},
        {"READ file:1 var:1 text", {}, "Missing Text Size"},
        {"READ file:1 var:1 float", {}, "Missing Float Size"},
        {"READ file:1 var:1 number var:2",
         {},
         Quoted("var:2", "Invalid Number Size- must be a number")},
        {"READ file:1 var:1 text 2.5", {}, Quoted("2.5", "Invalid Text Size- must be number")},
        {"READ file:1 var:1 float \"8\"", {}, Quoted("8", "Invalid Float Size- must be number")},
    });
}

// The bound reads the leading decimal digits, so a hexadecimal size counts as
// 0 there; the size is carried into the format operand as written.
TEST(ReadChecker, HexadecimalSizes)
{
    // For text 0x10 the bound sees 0, which is not above 512, and the operand then carries 0x10,
    // which is not zero, so the line is stored. The same 0 fails for number, which has to equal 1,
    // 2 or 4, so 0x2 is refused there.
    ExpectRows({
        {"READ file:1 var:1 text 0x10", {"file:1", "var:1", "OPTIONS:2.SUBOPTIONS:0x10"}},
        {"READ file:1 var:1 float 0x4", {"file:1", "var:1", "OPTIONS:3.SUBOPTIONS:0x4"}},
        {"READ file:1 var:1 text 0x400", {"file:1", "var:1", "OPTIONS:2.SUBOPTIONS:0x400"}},
        {"READ file:1 var:1 number 0x2", {}, Quoted("0x2", kNumberBounds)},
    });
}

// A size of 0 used to drop the format operand silently and report success:
// the format operand carries the size as an index, and an index of 0 names
// nothing. Every size that cannot be carried is refused with the size text.
TEST(ReadChecker, SizeThatCannotBeCarriedIsRefused)
{
    // These sizes pass the first bound and fail only when the operand is built, so the two checks
    // are separate and both are needed. For example 0x10001 counts as 0 for the bound, but its
    // value is 65537, and its low 16 bits alone would leave 1. The refusal reuses the bounds text
    // of the command, which is why the WRITE text row expects a different constant from the READ
    // ones.
    ExpectRows({
        {"READ file:1 var:1 text 0", {}, Quoted("0", kReadTextBounds)},
        {"READ file:1 var:1 float 0", {}, Quoted("0", kFloatBounds)},
        {"READ file:1 var:1 text 0x0", {}, Quoted("0x0", kReadTextBounds)},
        {"READ file:1 var:1 float 00", {}, Quoted("00", kFloatBounds)},
        // Passes the bound by its leading digit 1, but reads as the binary 0.
        {"READ file:1 var:1 number 1ab", {}, Quoted("1ab", kNumberBounds)},
        // Too large an index for the operand's 16-bit field.
        {"READ file:1 var:1 text 0x10001", {}, Quoted("0x10001", kReadTextBounds)},
        {"WRITE file:1 var:1 text 0", {}, Quoted("0", kWriteTextBounds)},
        {"WRITE file:1 var:1 float 0", {}, Quoted("0", kFloatBounds)},
    });
}

// The source decides what may follow it. A file needs a variable and may then have a format, while
// a fifoprocessor or lifoprocessor takes a list of variables that may be empty. A param is judged
// by the type its caller passes, both as source and as destination.
TEST(ReadChecker, SourcesAndDestinations)
{
    // The last value in a row is the type that a calling command passes as param:1; it is
    // registered before the line is compiled. The empty braces before it keep the message empty,
    // which marks the row as accepted. The same line can therefore appear with opposite results:
    // "READ param:1 var:1" is stored for File and refused for Var.
    ExpectRows({
        {"READ", {}, "Missing Parameters"},
        {"READ midiinput:1 lvar:1", {"midiinput:1", "lvar:1"}},
        {"READ file:2 gvar:3 text 4", {"file:2", "gvar:3", "OPTIONS:2.SUBOPTIONS:4"}},
        {"READ param:1 var:1", {"param:1", "var:1"}, {}, T::File},
        {"READ param:1 var:1", {"param:1", "var:1"}, {}, T::FifoProcessor},
        {"READ param:1 var:1", {}, ParamTypeMessage("param:1"), T::Var},
        {"READ var:1 var:2", {}, Quoted("var:1", "Invalid Resource")},
        {"READ stop var:1", {}, Quoted("stop", "Invalid Resource")},
        {"READ file:1", {}, "Missing Variable and Number of bytes"},
        {"READ file:1 5", {}, Quoted("5", "Invalid Variable")},
        {"READ file:1 ??", {}, Quoted("??", "Invalid Variable")},
        {"READ file:1 param:1", {"file:1", "param:1"}, {}, T::LVar},
        {"READ file:1 param:1", {}, ParamTypeMessage("param:1"), T::Integer},
        {"READ fifoprocessor:1 var:1 lvar:2 gvar:3",
         {"fifoprocessor:1", "var:1", "lvar:2", "gvar:3"}},
        {"READ fifoprocessor:1", {"fifoprocessor:1"}},
        {"READ lifoprocessor:1 param:1", {"lifoprocessor:1", "param:1"}, {}, T::GVar},
        {"READ lifoprocessor:1 5", {}, Quoted("5", "Invalid Variable")},
        {"READ lifoprocessor:1 var:1 stop", {}, Quoted("stop", "Invalid Variable")},
    });
}

// At least one item must follow the port, and each is checked in turn, so a bad word after a good
// one still refuses the whole line. Strings, whole numbers, variables and certain text or buffer
// members are stored in the order written.
TEST(WriteChecker, PortSend)
{
    // The refusals fall into separate groups whose messages must not be merged. A member or object
    // of the wrong kind, such as vidsource:1.status or a bare email:1, is an "Invalid Parameter".
    // A type outside the accepted list gets the "Invalid String, Value, or Variable" text. MIDI
    // objects have their own message naming the one buffer they allow. A param passing Decimal is
    // refused just as the literal 2.5 is, but with the shared parameter message.
    ExpectRows({
        {"WRITE serport:1 \"hello\"", {"serport:1", "\"hello\""}},
        {"WRITE tcpport:2 \"a\" 5 var:1 lvar:1 gvar:1",
         {"tcpport:2", "\"a\"", "5", "var:1", "lvar:1", "gvar:1"}},
        {"WRITE serport:1.outbuffer \"a\"", {"serport:1.outbuffer", "\"a\""}},
        {"WRITE serport:1 vidsource:1.statustext audsource:1.errortext email:1.statustext "
         "midiinput:1.inbuffer midioutput:1.outbuffer",
         {"serport:1", "vidsource:1.statustext", "audsource:1.errortext", "email:1.statustext",
          "midiinput:1.inbuffer", "midioutput:1.outbuffer"}},
        {"WRITE serport:1", {}, "Missing data to send"},
        {"WRITE serport:1 vidsource:1.status",
         {},
         Quoted("vidsource:1.status", "Invalid Parameter")},
        {"WRITE serport:1 email:1", {}, Quoted("email:1", "Invalid Parameter")},
        {"WRITE serport:1 remoteio:1.status", {}, Quoted("remoteio:1.status", "Invalid Parameter")},
        {"WRITE serport:1 tcpport:1.inbuffer",
         {},
         Quoted("tcpport:1.inbuffer", "Invalid Parameter")},
        {"WRITE serport:1 display:1.error", {}, Quoted("display:1.error", "Invalid Parameter")},
        // Kept refused: the accepted types do not name them.
        {"WRITE serport:1 remoteio:1.statustext",
         {},
         Quoted("remoteio:1.statustext", "Invalid String, Value, or Variable")},
        {"WRITE serport:1 tcpport:1.errortext",
         {},
         Quoted("tcpport:1.errortext", "Invalid String, Value, or Variable")},
        {"WRITE serport:1 display:1.errortext",
         {},
         Quoted("display:1.errortext", "Invalid String, Value, or Variable")},
        {"WRITE serport:1 2.5", {}, Quoted("2.5", "Invalid String, Value, or Variable")},
        {"WRITE serport:1 \"a\" stop", {}, Quoted("stop", "Invalid String, Value, or Variable")},
        {"WRITE serport:1 midioutput:1.outbuffercount",
         {},
         Quoted("midioutput:1.outbuffercount", "Invalid Resource - must be midioutput outbuffer")},
        {"WRITE serport:1 midiinput:1",
         {},
         Quoted("midiinput:1", "Invalid Resource - must be midiinput inbuffer")},
        {"WRITE serport:1 param:1", {"serport:1", "param:1"}, {}, T::String},
        {"WRITE serport:1 param:1", {"serport:1", "param:1"}, {}, T::AudSource},
        {"WRITE serport:1 param:1", {}, ParamTypeMessage("param:1"), T::Decimal},
    });
}

// There are two forms, chosen by the first operand after the destination. A filename or variable
// is followed in the record by a number, 1 if the next word is MEMORY in either case and 0
// otherwise, even when that word is absent or is "stop". A second screen needs an X and a Y offset
// instead, and no such number is added.
TEST(WriteChecker, Screen)
{
    // Each offset message covers both an absent and an unsuitable offset, and only the quoted word
    // differs. When the offset is absent the last word present is quoted, so "screen:2 10" reports
    // "10" for the missing Y; when it is unsuitable the offending word is quoted, as in "screen:2
    // 10 2.5", which reports "2.5".
    const char* missingX = "Invalid resource; missing X offset to write to";
    const char* missingY = "Invalid resource; missing Y offset to write to";
    ExpectRows({
        {"WRITE screen:1 \"a.bmp\" memory", {"screen:1", "\"a.bmp\"", "1"}},
        {"WRITE screen:1 var:1 MEMORY", {"screen:1", "var:1", "1"}},
        {"WRITE screen:1 \"a.bmp\" file", {"screen:1", "\"a.bmp\"", "0"}},
        {"WRITE screen:1 \"a.bmp\" stop", {"screen:1", "\"a.bmp\"", "0"}},
        {"WRITE screen:1 \"a.bmp\"", {"screen:1", "\"a.bmp\"", "0"}},
        {"WRITE screen:1 5", {"screen:1", "5", "0"}},
        {"WRITE screen:1 \"a\" memory extra", {"screen:1", "\"a\"", "1"}},
        {"WRITE screen:1 param:1 memory", {"screen:1", "param:1", "1"}, {}, T::String},
        {"WRITE screen:1 2.5",
         {},
         Quoted("2.5", "Invalid resource; screen objects require literal strings")},
        {"WRITE screen:1 stop",
         {},
         Quoted("stop", "Invalid resource; screen objects require literal strings")},
        {"WRITE screen:1", {}, "Missing filename or memory buffer for screen object"},
        {"WRITE screen:1 screen:2 10 20", {"screen:1", "screen:2", "10", "20"}},
        {"WRITE screen:1 screen:2.xpos var:1 lvar:2",
         {"screen:1", "screen:2.xpos", "var:1", "lvar:2"}},
        {"WRITE screen:1 screen:2", {}, Quoted("screen:2", missingX)},
        {"WRITE screen:1 screen:2 10", {}, Quoted("10", missingY)},
        {"WRITE screen:1 screen:2 \"a\" 10", {}, Quoted("a", missingX)},
        {"WRITE screen:1 screen:2 10 2.5", {}, Quoted("2.5", missingY)},
    });
}

// The value list may be empty, and unlike a port send it takes decimals such as 2.5. Literals and
// params follow separate rules: a literal 5 is stored, but param:1 is refused when the caller
// passes an Integer and accepted when it passes a Var.
TEST(WriteChecker, Processors)
{
    const char* expected = "Error: var, text, number, or float expected";
    ExpectRows({
        {"WRITE lifoprocessor:1 \"a\" 5 2.5 var:1 lvar:1 gvar:1",
         {"lifoprocessor:1", "\"a\"", "5", "2.5", "var:1", "lvar:1", "gvar:1"}},
        {"WRITE fifoprocessor:1", {"fifoprocessor:1"}},
        {"WRITE fifoprocessor:1 00:00:01:00", {}, Quoted("00:00:01:00", expected)},
        {"WRITE fifoprocessor:1 5 stop", {}, Quoted("stop", expected)},
        {"WRITE fifoprocessor:1 param:1", {"fifoprocessor:1", "param:1"}, {}, T::Var},
        {"WRITE fifoprocessor:1 param:1", {}, ParamTypeMessage("param:1"), T::Integer},
    });
}

// The number of operands after the display decides their meaning. One is the text; two are a
// column and then the text; with three or more the first is the text and the rest are not stored.
// That is why 2.5 is an invalid column number when "hi" follows it and invalid text when it stands
// alone.
TEST(WriteChecker, Display)
{
    // The two texts separate types the display does not take as text, such as 2.5 or
    // tcpport:1.statustext, from types it knows but in the wrong form, such as a bare vidsource:1
    // or audsource:1.status.
    const char* invalidText = "Invalid Text or \"clear\" directive";
    const char* notForDisplay = "Object not allowed for Display command";
    ExpectRows({
        {"WRITE display:1.row:2 \"hi\"", {"display:1.row:2", "\"hi\""}},
        {"WRITE display:1.row:2 5 \"hi\"", {"display:1.row:2", "5", "\"hi\""}},
        {"WRITE display:1 var:1 var:2", {"display:1", "var:1", "var:2"}},
        {"WRITE display:1 param:1 \"hi\"", {"display:1", "param:1", "\"hi\""}, {}, T::Integer},
        {"WRITE display:1 2.5 \"hi\"", {}, Quoted("2.5", "Invalid Column Number")},
        {"WRITE display:1.row:2-3 \"hi\"",
         {},
         "Row object (display:x.row:y) cannot be a range (display:x.row:y-z)"},
        {"WRITE display:1.row:2", {}, "Missing Text"},
        // With three or more operands the first is the text.
        {"WRITE display:1 \"a\" \"b\" \"c\"", {"display:1", "\"a\""}},
        {"WRITE display:1 5", {"display:1", "5"}},
        {"WRITE display:1 clear", {}, Quoted("clear", invalidText)},
        {"WRITE display:1 2.5", {}, Quoted("2.5", invalidText)},
        {"WRITE display:1 tcpport:1.statustext", {}, Quoted("tcpport:1.statustext", invalidText)},
        {"WRITE display:1 vidsource:1.statustext", {"display:1", "vidsource:1.statustext"}},
        {"WRITE display:1 email:1.errortext", {"display:1", "email:1.errortext"}},
        {"WRITE display:1 midiinput:1.inbuffer", {"display:1", "midiinput:1.inbuffer"}},
        {"WRITE display:1 midioutput:1.outbuffer", {"display:1", "midioutput:1.outbuffer"}},
        {"WRITE display:1 audsource:1.status", {}, Quoted("audsource:1.status", notForDisplay)},
        {"WRITE display:1 vidsource:1", {}, Quoted("vidsource:1", notForDisplay)},
        {"WRITE display:1 midiinput:1.inbuffercount",
         {},
         Quoted("midiinput:1.inbuffercount", "Invalid Resource - must be midiinput inbuffer")},
        {"WRITE display:1 midioutput:1",
         {},
         Quoted("midioutput:1", "Invalid Resource - must be midioutput outbuffer")},
        {"WRITE display:1 param:1", {"display:1", "param:1"}, {}, T::VidSource},
        {"WRITE display:1 param:1", {}, ParamTypeMessage("param:1"), T::Decimal},
    });
}

// Subject and body are both required and must be strings or variables. Further arguments are kept
// in the record, unlike the surplus operands of a display line.
TEST(WriteChecker, Email)
{
    // Expected for no argument as well as for one. It names the object and quotes no operand, so
    // it is compared without Quoted.
    const char* needsTwo = "Write email:2 requires at least two arguments";
    ExpectRows({
        {"WRITE email:2 \"subject\" \"body\"", {"email:2", "\"subject\"", "\"body\""}},
        {"WRITE email:2 \"s\" \"b\" \"c\"", {"email:2", "\"s\"", "\"b\"", "\"c\""}},
        {"WRITE email:2 var:1 lvar:1 gvar:1", {"email:2", "var:1", "lvar:1", "gvar:1"}},
        {"WRITE email:2 \"subject\"", {}, needsTwo},
        {"WRITE email:2", {}, needsTwo},
        {"WRITE email:2 \"s\" 5",
         {},
         "Invalid argument to write email:x, expected Subject as text and Body as text"},
    });
}

// A log needs a whole number as priority before its items, though the items may be left out;
// midioutput needs nothing after it. When the destination is a param, its type comes from the
// callers, and a line without a caller is refused with the parameter message.
TEST(WriteChecker, LogMidiAndParam)
{
    // "WRITE log:1 \"a\"" fails on the priority, yet "WRITE param:1 \"a\"" is stored when the
    // caller passes a Log: the log's priority rule is not applied through a param.
    ExpectRows({
        {"WRITE log:1 3 \"a\" var:1 2.5", {"log:1", "3", "\"a\"", "var:1", "2.5"}},
        {"WRITE log:1 3", {"log:1", "3"}},
        {"WRITE log:1", {}, "Priority and Resources"},
        {"WRITE log:1 \"a\"", {}, Quoted("a", "Invalid Priority Number")},
        {"WRITE log:1 3 stop", {}, Quoted("stop", "Invalid Resource")},
        {"WRITE log:1 param:1 \"a\"", {"log:1", "param:1", "\"a\""}, {}, T::Integer},
        {"WRITE log:1 param:1 \"a\"", {}, ParamTypeMessage("param:1"), T::String},
        {"WRITE midioutput:1 5 6 var:1", {"midioutput:1", "5", "6", "var:1"}},
        {"WRITE midioutput:1", {"midioutput:1"}},
        {"WRITE param:1 \"a\"", {"param:1", "\"a\""}, {}, T::Log},
        {"WRITE param:1 \"a\"", {"param:1", "\"a\""}, {}, T::SerPort},
        {"WRITE param:1 \"a\"", {}, ParamTypeMessage("param:1"), T::Var},
        {"WRITE param:1 \"a\"", {}, ParamTypeMessage("param:1")},
        {"WRITE", {}, "Missing Parameters"},
        {"WRITE var:1 5", {}, Quoted("var:1", "Invalid Resource")},
        {"WRITE stop", {}, Quoted("stop", "Invalid Resource")},
    });
}

// A file takes a list of strings and variables, and each variable may be followed by its own
// format, which is stored right after it. In "var:1 number 4 var:2" the format belongs to var:1
// and the list then goes on.
TEST(WriteChecker, File)
{
    // Once a format is complete, the next word has to be a new item. A second format word is
    // therefore refused as an invalid resource, where READ ignores whatever follows its format.
    ExpectRows({
        {"WRITE file:1 var:1", {"file:1", "var:1"}},
        {"WRITE file:1 var:1 var:2", {"file:1", "var:1", "var:2"}},
        {"WRITE file:1 \"abc\" var:2", {"file:1", "\"abc\"", "var:2"}},
        {"WRITE file:1 var:1 number 4 var:2",
         {"file:1", "var:1", "OPTIONS:1.SUBOPTIONS:4", "var:2"}},
        {"WRITE file:1 lvar:1 text 512", {"file:1", "lvar:1", "OPTIONS:2.SUBOPTIONS:512"}},
        {"WRITE file:1 gvar:1 float 8", {"file:1", "gvar:1", "OPTIONS:3.SUBOPTIONS:8"}},
        {"WRITE file:1 var:1 text 600", {}, Quoted("600", kWriteTextBounds)},
        {"WRITE file:1 var:1 number 8", {}, Quoted("8", kNumberBounds)},
        {"WRITE file:1 var:1 float 16", {}, Quoted("16", kFloatBounds)},
        {"WRITE file:1 var:1 number", {}, "Missing Number Size"},
        {"WRITE file:1 var:1 text \"4\"", {}, Quoted("4", "Invalid Text Size- must be number")},
        // A format word is only read after a variable.
        {"WRITE file:1 \"abc\" text 4", {}, Quoted("text", "Invalid Resource")},
        {"WRITE file:1 var:1 number 2 text 4", {}, Quoted("text", "Invalid Resource")},
        {"WRITE file:1", {}, "Missing resources to write to file"},
        {"WRITE file:1 stop", {}, Quoted("stop", "Invalid Resource")},
        {"WRITE file:1 var:1 ??", {}, Quoted("??", "Invalid Resource")},
    });
}

// The word buffer bound: a line that would need more than 512 words is
// refused at the operand that does not fit.
TEST(WriteChecker, WordBufferBound)
{
    // log:1 takes 2 words and the priority 3; each variable 2 more.
    auto line = [](int variables) {
        std::string text = "WRITE log:1 3";
        // Numbering the variables makes each operand distinct, so the message shows exactly which
        // one was refused.
        for (int i = 1; i <= variables; ++i)
            text += " var:" + std::to_string(i);
        return text;
    };
    compile_test::CompileFixture f;
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // stays valid throughout the call.
    const compile_test::CompileOutcome fits = f.Compile(line(253).c_str());
    EXPECT_EQ(fits.Result, 0) << fits;
    // 2 + 3 + 253 * 2 = 511. The total is odd for any number of variables, so this is the longest
    // such line that fits, with one word left free.
    EXPECT_EQ(fits.Words.size(), 511u);
    // One more variable brings the total to 513. The line is compiled into slot 1 of the same
    // fixture.
    const compile_test::CompileOutcome over = f.Compile(line(254).c_str(), 0, 1);
    EXPECT_EQ(over.Result, 2) << over;
    // The first 253 variables still fit, so the refusal has to name the last one.
    EXPECT_EQ(over.Message, Quoted("var:254", "Too many operand words for one command (512 max)"));
}

} // namespace
