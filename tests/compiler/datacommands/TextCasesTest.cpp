// FORMATVAR, PARSEVAR, RIGHTTEXT, LEFTTEXT, MIDTEXT, FIND, CLEAR and DELETE:
// command line to record or message.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

namespace {

using compile_test::BareWord;
using compile_test::ParamTypeMessage;
using compile_test::Quoted;
using T = OperandType;

// Rows join this text to the refused word through Quoted. It covers the destination of all four
// commands that use it and the source of LEFTTEXT and RIGHTTEXT; FIND reports a bad source with a
// longer text, because it also takes port buffers.
constexpr char kNotVariable[] = "Invalid Resource - must be a variable";
// Used where a number is expected: the starting position, the MIDTEXT length and the optional FIND
// start. A decimal such as 2.5 is refused here just like a string or a keyword.
constexpr char kNotIntegerOrVariable[] = "Invalid Resource - must be a literal int or variable";

// The operands are destination, source, starting position and, for MIDTEXT, a length. Destination
// and source must be variables, so a literal is refused in either place, while position and length
// also take an integer. A PARAM follows the rule of its position: a caller passing an Integer
// fails as destination but passes as starting position.
TEST(TextCases, RightLeftAndMidText)
{
    // The second column names the operands whose words the record must hold, in order. An empty
    // one goes with a rejection message, and the last column lists the types that callers pass as
    // param:1. An accepted row that needs callers therefore carries an empty message before them.
    compile_test::ExpectRows({
        {"LEFTTEXT var:1 var:2 3", {"var:1", "var:2", "3"}},
        {"RIGHTTEXT lvar:1 gvar:2 var:3", {"lvar:1", "gvar:2", "var:3"}},
        {"MIDTEXT var:1 var:2 3 gvar:4", {"var:1", "var:2", "3", "gvar:4"}},
        {"midtext var:1 var:2 lvar:3 4", {"var:1", "var:2", "lvar:3", "4"}},
        // Only MIDTEXT takes a length; the others ignore what follows.
        {"RIGHTTEXT var:1 var:2 3 4", {"var:1", "var:2", "3"}},
        {"MIDTEXT var:1 var:2 3 4 5", {"var:1", "var:2", "3", "4"}},
        {"MIDTEXT var:1 var:2 3", {}, "Missing length"},
        {"LEFTTEXT", {}, "Missing destination variable"},
        {"LEFTTEXT var:1", {}, "Missing source variable"},
        {"LEFTTEXT var:1 var:2", {}, "Missing starting position"},
        {"LEFTTEXT 5 var:2 3", {}, Quoted("5", kNotVariable)},
        {"RIGHTTEXT var:1 \"abc\" 3", {}, Quoted("abc", kNotVariable)},
        {"LEFTTEXT var:1 START 3", {}, Quoted("START", kNotVariable)},
        {"LEFTTEXT var:1 var:2 2.5", {}, Quoted("2.5", kNotIntegerOrVariable)},
        {"LEFTTEXT var:1 var:2 END", {}, Quoted("END", kNotIntegerOrVariable)},
        {"MIDTEXT var:1 var:2 3 \"x\"", {}, Quoted("x", kNotIntegerOrVariable)},
        {"LEFTTEXT param:1 var:2 3", {"param:1", "var:2", "3"}, "", {T::LVar}},
        {"LEFTTEXT param:1 var:2 3", {}, ParamTypeMessage("param:1"), {T::Integer}},
        {"LEFTTEXT var:1 param:1 3", {}, ParamTypeMessage("param:1"), {T::String}},
        {"LEFTTEXT var:1 var:2 param:1", {"var:1", "var:2", "param:1"}, "", {T::Integer}},
        {"MIDTEXT var:1 var:2 3 param:1", {"var:1", "var:2", "3", "param:1"}, "", {T::GVar}},
        {"MIDTEXT var:1 var:2 3 param:1", {}, ParamTypeMessage("param:1"), {T::Decimal}},
    });
}

// The operands are destination, source, the text to find and an optional start. The text may be a
// string, an integer such as 65 or a variable, but not a decimal. A port as source must name its
// inbuffer or outbuffer: a port without one gets the object message, and any other resource type
// gets the resource message.
TEST(TextCases, Find)
{
    // The default start has the same three words as a written 1, which is why later rows can
    // simply expect "1" at the end. The default applies only when the start is absent: a start
    // that is present but wrong, such as "y" or STOP, rejects the line.
    compile_test::ExpectRows({
        // Without a start the search begins at 1, written out here.
        {"FIND var:1 var:2 \"x\"",
         {"var:1", "var:2", "\"x\"", BareWord(0x00200001), BareWord(1), BareWord(0)}},
        {"FIND var:1 var:2 \"x\" 5", {"var:1", "var:2", "\"x\"", "5"}},
        {"FIND lvar:1 gvar:2 65 var:3", {"lvar:1", "gvar:2", "65", "var:3"}},
        {"FIND var:1 var:2 var:3 4 5", {"var:1", "var:2", "var:3", "4"}},
        {"FIND var:1 serport:1.inbuffer \"x\"", {"var:1", "serport:1.inbuffer", "\"x\"", "1"}},
        {"FIND var:1 tcpport:2.outbuffer var:4 2", {"var:1", "tcpport:2.outbuffer", "var:4", "2"}},
        {"FIND var:1 serport:1 \"x\"",
         {},
         "\"serport:1\" - Invalid Object - must be inbuffer or outbuffer"},
        {"FIND var:1 tcpport:1.status \"x\"",
         {},
         "\"tcpport:1.status\" - Invalid Object - must be inbuffer or outbuffer"},
        {"FIND var:1 anaoutput:1 \"x\"",
         {},
         "\"anaoutput:1\" - Invalid Resource - must be a variable, tcpport, or serport resource"},
        {"FIND var:1 ?? \"x\"",
         {},
         "\"??\" - Invalid Resource - must be a variable, tcpport, or serport resource"},
        {"FIND var:1 var:2 2.5",
         {},
         "\"2.5\" - Invalid Resource - must be a literal string or variable"},
        {"FIND var:1 var:2 \"x\" \"y\"", {}, Quoted("y", kNotIntegerOrVariable)},
        {"FIND var:1 var:2 \"x\" STOP", {}, Quoted("STOP", kNotIntegerOrVariable)},
        {"FIND 5 var:2 \"x\"", {}, Quoted("5", kNotVariable)},
        {"FIND", {}, "Missing destination variable"},
        {"FIND var:1", {}, "Missing source variable"},
        {"FIND var:1 var:2", {}, "Missing string or character to find"},
        {"FIND var:1 var:2 param:1", {"var:1", "var:2", "param:1", "1"}, "", {T::String}},
        {"FIND var:1 var:2 param:1", {}, ParamTypeMessage("param:1"), {T::Decimal}},
        {"FIND var:1 var:2 \"x\" param:1",
         {"var:1", "var:2", "\"x\"", "param:1"},
         "",
         {T::Integer}},
        // A PARAM source must be a variable: callers cannot pass a port buffer.
        {"FIND var:1 param:1 \"x\"", {}, ParamTypeMessage("param:1"), {T::TcpPort}},
        {"FIND var:1 param:1 \"x\"", {"var:1", "param:1", "\"x\"", "1"}, "", {T::Var}},
    });
}

// Both commands give the same messages, so PARSEVAR rejections begin with FormatVar too. The
// target and the format string are required, and any number of values may follow, including none.
// A PARAM target passes when the caller gives a Var and fails for a String; in the format position
// it is the other way round.
TEST(TextCases, FormatVarAndParseVar)
{
    // Values run to the end of the line, so nothing is dropped as surplus the way LEFTTEXT does
    // it. One bad value rejects the whole command even between good ones: in 5 clear 6 the message
    // names clear, spelled as it was typed.
    compile_test::ExpectRows({
        {"FORMATVAR var:1 \"%d-%s\" var:2 5 2.5 \"s\" anaoutput:1",
         {"var:1", "\"%d-%s\"", "var:2", "5", "2.5", "\"s\"", "anaoutput:1"}},
        {"PARSEVAR lvar:1 gvar:2 var:3", {"lvar:1", "gvar:2", "var:3"}},
        {"FORMATVAR var:1 \"x\"", {"var:1", "\"x\""}},
        // The values are not judged: a PARAM there needs no caller.
        {"FORMATVAR var:1 \"x\" param:1", {"var:1", "\"x\"", "param:1"}},
        {"FORMATVAR", {}, "FormatVar: Missing Variable to Format"},
        {"PARSEVAR", {}, "FormatVar: Missing Variable to Format"},
        {"FORMATVAR var:1", {}, "FormatVar: Missing Format String"},
        {"PARSEVAR var:1", {}, "FormatVar: Missing Format String"},
        {"FORMATVAR 5 \"x\"", {}, "FormatVar: \"5\" - Invalid Variable to Format"},
        {"PARSEVAR STOP \"x\"", {}, "FormatVar: \"STOP\" - Invalid Variable to Format"},
        {"FORMATVAR var:1 5",
         {},
         "FormatVar: \"5\" - Invalid Format String, must be literal string or var"},
        {"FORMATVAR var:1 ??",
         {},
         "FormatVar: \"??\" - Invalid Format String, must be literal string or var"},
        {"FORMATVAR param:1 \"x\"", {"param:1", "\"x\""}, "", {T::Var}},
        {"FORMATVAR param:1 \"x\"",
         {},
         "FormatVar:\"param:1\" - one or more calling tasks provides invalid type for parameter 1",
         {T::String}},
        {"FORMATVAR var:1 param:1", {"var:1", "param:1"}, "", {T::String}},
        {"PARSEVAR var:1 param:1",
         {},
         "FormatVar: \"param:1\" - one or more calling tasks provides invalid type for parameter 2",
         {T::Var}},
        // A keyword or unclassified word carries no operand of its own: it
        // would repeat the words of the value before it.
        {"FORMATVAR var:1 \"x\" var:2 START", {}, "FormatVar: \"START\" - Invalid Value to Format"},
        {"PARSEVAR var:1 \"x\" ??", {}, "FormatVar: \"??\" - Invalid Value to Format"},
        {"FORMATVAR var:1 \"x\" 5 clear 6", {}, "FormatVar: \"clear\" - Invalid Value to Format"},
    });
}

// The five words before the values leave 507, an odd number, so two-word values cannot fill the
// buffer exactly. The refusal thus comes with one word still free, which shows that an operand
// must fit whole and is not written in part.
TEST(TextCases, FormatVarValuesStopAtTheWordBuffer)
{
    // var:1 (2 words) and "x" (3 words), then 2 words per value: 253 values
    // fill 511 of the 512 words, the 254th does not fit.
    compile_test::CompileFixture f;
    // The generated values count up from var:1, so the number in the last one equals the count
    // passed here.
    auto out =
        f.Compile(compile_test::LineWithOperands("FORMATVAR var:1 \"x\"", "var:", 253).c_str());
    EXPECT_EQ(out.Result, 0) << out.Message;
    // This has to be an ASSERT: the checks below index words 509 and 510, which would read past
    // the end of a shorter record.
    ASSERT_EQ(out.Words.size(), 511u);
    // The last value starts at 2 + 3 + 2 * 252 = 509 with the same first word as any other var
    // operand.
    EXPECT_EQ(out.Words[509], 0x00000009u);
    // The upper 16 bits hold the variable's number less one, so var:253 is stored as 252.
    EXPECT_EQ(out.Words[510], 252u << 16) << "var:253 is the last value";

    // One more value would need 5 + 2 * 254 = 513 words.
    out = f.Compile(compile_test::LineWithOperands("FORMATVAR var:1 \"x\"", "var:", 254).c_str(), 0,
                    1);
    EXPECT_EQ(out.Result, 2);
    // The message names the operand that did not fit, not the command or the first value.
    EXPECT_EQ(out.Message, compile_test::BufferFullMessage("var:254"));
    EXPECT_FALSE(out.Stored);
}

// CLEAR takes one variable or one aux bus of an audoutput and ignores what follows. An audoutput
// needs both the auxbuss property and its number. The auxbusslevel row guards against matching on
// the first letters alone. A PARAM is judged by type only, so a caller passing any AudOutput type
// is enough.
TEST(TextCases, Clear)
{
    compile_test::ExpectRows({
        {"CLEAR var:1", {"var:1"}},
        {"clear lvar:2", {"lvar:2"}},
        {"CLEAR gvar:3 var:4", {"gvar:3"}},
        {"CLEAR audoutput:1.auxbuss:2", {"audoutput:1.auxbuss:2"}},
        {"CLEAR audoutput:1",
         {},
         "\"audoutput:1\" - object must be of format audoutput:x.auxbuss:y"},
        {"CLEAR audoutput:1.auxbuss",
         {},
         "\"audoutput:1.auxbuss\" - object must be of format audoutput:x.auxbuss:y"},
        {"CLEAR audoutput:1.auxbusslevel:2",
         {},
         "\"audoutput:1.auxbusslevel:2\" - object must be of format audoutput:x.auxbuss:y"},
        {"CLEAR", {}, "Missing resources"},
        {"CLEAR anaoutput:1",
         {},
         "\"anaoutput:1\" - Invalid Resource - must be audoutput or variable resource"},
        {"CLEAR END", {}, "\"END\" - Invalid Resource - must be audoutput or variable resource"},
        {"CLEAR param:1", {"param:1"}, "", {T::AudOutput}},
        {"CLEAR param:1", {"param:1"}, "", {T::LVar}},
        {"CLEAR param:1", {}, ParamTypeMessage("param:1"), {T::Integer}},
    });
}

// Each resource type has its own rule and message. Serial and TCP ports need one of their two
// buffers, a midiinput only its inbuffer and a midioutput only its outbuffer. Variables need the
// text property, so var:1 is refused here although CLEAR accepts it. A screen may stand alone or
// name a listboxitem.
TEST(TextCases, DeleteBuffersAndTexts)
{
    // The types accepted from callers are not the same as those accepted when written out:
    // screen:1 is a valid operand, yet a PARAM for which the caller passes a Screen is refused.
    // With no caller at all the PARAM is refused as well.
    compile_test::ExpectRows({
        {"DELETE serport:1.inbuffer", {"serport:1.inbuffer"}},
        {"DELETE serport:1.outbuffer var:1", {"serport:1.outbuffer"}},
        {"DELETE tcpport:1.inbuffer", {"tcpport:1.inbuffer"}},
        {"DELETE midiinput:1.inbuffer", {"midiinput:1.inbuffer"}},
        {"DELETE midioutput:2.outbuffer", {"midioutput:2.outbuffer"}},
        {"DELETE serport:1",
         {},
         "\"serport:1\" - Invalid Resource - must be either serport inbuffer or outbuffer"},
        {"DELETE serport:1.baudrate",
         {},
         "\"serport:1.baudrate\" - Invalid Resource - must be either serport inbuffer or "
         "outbuffer"},
        {"DELETE tcpport:2",
         {},
         "\"tcpport:2\" - Invalid Resource - must be either tcpport inbuffer or outbuffer"},
        {"DELETE midiinput:1",
         {},
         "\"midiinput:1\" - Invalid Resource - must be midiinput inbuffer"},
        {"DELETE midioutput:1",
         {},
         "\"midioutput:1\" - Invalid Resource - must be midioutput outbuffer"},
        {"DELETE playlist:1", {"playlist:1"}},
        {"DELETE playlist:1.entry:2", {"playlist:1.entry:2"}},
        {"DELETE log:1", {"log:1"}},
        {"DELETE var:1.text", {"var:1.text"}},
        {"DELETE gvar:2.text", {"gvar:2.text"}},
        {"DELETE var:1", {}, "\"var:1\" - Invalid Resource - must be a variable.text object"},
        {"DELETE lvar:1.number",
         {},
         "\"lvar:1.number\" - Invalid Resource - must be a variable.text object"},
        {"DELETE screen:1", {"screen:1"}},
        {"DELETE screen:1.listboxitem:2", {"screen:1.listboxitem:2"}},
        {"DELETE screen:1.xpos",
         {},
         "\"screen:1.xpos\" - delete only applies to listboxitem objects"},
        {"DELETE", {}, "Missing resources"},
        {"DELETE anaoutput:1",
         {},
         "\"anaoutput:1\" - Invalid Resource - must be playlist, serport, midiinput, midioutput or "
         "display resource"},
        {"DELETE ??",
         {},
         "\"??\" - Invalid Resource - must be playlist, serport, midiinput, midioutput or display "
         "resource"},
        {"DELETE param:1", {"param:1"}, "", {T::SystemVariable}},
        {"DELETE param:1", {"param:1"}, "", {T::Playlist}},
        {"DELETE param:1", {}, ParamTypeMessage("param:1"), {T::Screen}},
        {"DELETE param:1", {}, ParamTypeMessage("param:1")},
    });
}

// A display is the resource for which DELETE records a second operand, the column. It may be an
// integer, a variable or a PARAM whose caller passes an Integer, and it can follow either the
// display itself or one of its rows.
TEST(TextCases, DeleteFromADisplay)
{
    // The number of operands left decides whether the column is judged at all. With "x" alone
    // after display:1 the line is rejected, but with "x" 6 two operands are left, so both are
    // dropped unjudged and the line is accepted.
    compile_test::ExpectRows({
        {"DELETE display:1", {"display:1"}},
        {"DELETE display:1.row:2", {"display:1.row:2"}},
        {"DELETE display:1 5", {"display:1", "5"}},
        {"DELETE display:1.row:2 var:3", {"display:1.row:2", "var:3"}},
        // The column is taken only when it is the one operand left.
        {"DELETE display:1 5 6", {"display:1"}},
        {"DELETE display:1 \"x\" 6", {"display:1"}},
        {"DELETE display:1.contrast",
         {},
         "\"display:1.contrast\" - Invalid Resource - must be display:x or display:x.row:y"},
        {"DELETE display:1 \"x\"", {}, "\"x\" - Invalid Column Number"},
        {"DELETE display:1 START", {}, "\"START\" - Invalid Column Number"},
        {"DELETE display:1 param:1", {"display:1", "param:1"}, "", {T::Integer}},
        {"DELETE display:1 param:1", {}, ParamTypeMessage("param:1"), {T::String}},
    });
}

} // namespace
