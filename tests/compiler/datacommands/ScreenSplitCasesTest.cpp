// SPLIT, INSERT and ADD: command line to record or message.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

namespace {

using T = OperandType;

// Expected for any count other than six, both below and above, including no operands at all.
constexpr char kWrongSplitCount[] =
    "Split commands requires screen control, new parent control, new child control, temp "
    "filename, rows to split, cols to split";
// Names the position but not the offending word, so 5, START and param:1 in the text's place
// expect the same string.
constexpr char kInvalidInsertText[] = "Param2: Invalid resource; Literal String or variable "
                                      "required for second argument for text to insert";
constexpr char kInvalidInsertColor[] = "Param3: Invalid resource; Literal String or variable "
                                       "required for second argument for color to insert";
// The x in screen:x and hysprocessor:x is literal text. Both a variable and a PARAM in first place
// expect this message unchanged.
constexpr char kInvalidAddTarget[] =
    "Invalid resource given as first argument to 'add'; screen:x or hysprocessor:x required";
// Applies to the hysprocessor form only. The screen form has separate texts for its text and color
// operands.
constexpr char kInvalidAddValue[] = "Invalid resource; Literal Number, Literal Float, or Variable "
                                    "required for second argument for value to add";

// SPLIT takes exactly six operands, and the count is tested before any type: 1 2 3 4 5 expects the
// count message, although its first operand is no screen either. With the right count, the message
// depends on the position that is wrong.
TEST(ScreenSplitCases, Split)
{
    // The file name place is fairly open, taking a variable, a string, an integer or a PARAM, but
    // not a decimal or a keyword such as END. Rows and columns must be literal integers: 2.0 is
    // refused, and so is a PARAM even when its caller passes an integer.
    compile_test::ExpectRows({
        {"SPLIT screen:1 screen:2 screen:3 var:9 2 3",
         {"screen:1", "screen:2", "screen:3", "var:9", "2", "3"}},
        {"split screen:1 screen:2 screen:3 7 2 3",
         {"screen:1", "screen:2", "screen:3", "7", "2", "3"}},
        {"SPLIT screen:1 screen:2 screen:3 \"tmp\" 2 3",
         {"screen:1", "screen:2", "screen:3", "\"tmp\"", "2", "3"}},
        // A PARAM file name is taken without asking the callers.
        {"SPLIT screen:1 screen:2 screen:3 param:1 2 3",
         {"screen:1", "screen:2", "screen:3", "param:1", "2", "3"}},
        // The screens' properties are not examined.
        {"SPLIT screen:1.xpos screen:2 screen:3 lvar:1 2 3",
         {"screen:1.xpos", "screen:2", "screen:3", "lvar:1", "2", "3"}},
        {"SPLIT screen:1 screen:2 screen:3 var:9 2", {}, kWrongSplitCount},
        {"SPLIT screen:1 screen:2 screen:3 var:9 2 3 4", {}, kWrongSplitCount},
        {"SPLIT 1 2 3 4 5", {}, kWrongSplitCount},
        {"SPLIT", {}, kWrongSplitCount},
        {"SPLIT var:1 screen:2 screen:3 var:9 2 3",
         {},
         "\"var:1\" - First Parameter must be screen control to split"},
        {"SPLIT screen:1 osd:2 screen:3 var:9 2 3",
         {},
         "\"osd:2\" - Second Parameter must be parent screen control"},
        {"SPLIT screen:1 screen:2 START var:9 2 3",
         {},
         "\"START\" - Third Parameter must be child screen control"},
        {"SPLIT screen:1 screen:2 screen:3 2.5 2 3",
         {},
         "\"2.5\" - Invalid resource; missing literal text for temp split filename"},
        {"SPLIT screen:1 screen:2 screen:3 END 2 3",
         {},
         "\"END\" - Invalid resource; missing literal text for temp split filename"},
        {"SPLIT screen:1 screen:2 screen:3 var:9 2 var:2",
         {},
         "\"var:2\" - Parameters to AddChild window controls must all be integers"},
        {"SPLIT screen:1 screen:2 screen:3 var:9 2.0 3",
         {},
         "\"2.0\" - Parameters to AddChild window controls must all be integers"},
        {"SPLIT screen:1 screen:2 screen:3 var:9 2 param:1",
         {},
         "\"param:1\" - Parameters to AddChild window controls must all be integers",
         {T::Integer}},
    });
}

// INSERT needs a screen with the listboxitem property, then a text and a color, each a string or a
// variable. The item's index is optional, and both forms are stored as written. A fourth operand
// such as var:3 is dropped.
TEST(ScreenSplitCases, Insert)
{
    // Missing and invalid operands have separate messages for each position. With a valid item and
    // text, leaving out the color reports Param3 as missing, while a 5 there reports it as
    // invalid.
    compile_test::ExpectRows({
        {"INSERT screen:1.listboxitem:2 var:1 var:2", {"screen:1.listboxitem:2", "var:1", "var:2"}},
        {"insert screen:1.listboxitem \"text\" \"red\"",
         {"screen:1.listboxitem", "\"text\"", "\"red\""}},
        {"INSERT screen:1.listboxitem:2 lvar:1 gvar:2 var:3",
         {"screen:1.listboxitem:2", "lvar:1", "gvar:2"}},
        {"INSERT", {}, "Param1: Missing screen object"},
        {"INSERT screen:1 var:1 var:2",
         {},
         "Param1: Invalid resource given as first argument to 'insert'; screen listboxitem "
         "required"},
        {"INSERT var:1 var:1 var:2",
         {},
         "Param1: Invalid resource given as first argument to 'insert'; screen listboxitem "
         "required"},
        {"INSERT screen:1.listboxitem:2",
         {},
         "Param2: Missing text to insert: variable or literal string"},
        {"INSERT screen:1.listboxitem:2 5 var:2", {}, kInvalidInsertText},
        {"INSERT screen:1.listboxitem:2 START var:2", {}, kInvalidInsertText},
        // INSERT takes no PARAM, whatever the callers pass.
        {"INSERT screen:1.listboxitem:2 param:1 var:2", {}, kInvalidInsertText, {T::String}},
        {"INSERT screen:1.listboxitem:2 var:1",
         {},
         "Param3: Missing color to insert: variable or literal string"},
        {"INSERT screen:1.listboxitem:2 var:1 5", {}, kInvalidInsertColor},
    });
}

// The first operand selects one of two forms. A hysprocessor takes one value, which may be an
// integer, a decimal or a variable, while a screen takes a text and a color, each a string or a
// variable. Operands beyond the form are dropped, such as the 6 after hysprocessor:1 5.
TEST(ScreenSplitCases, Add)
{
    // What one form accepts the other may refuse: "5" as a string is no value for a hysprocessor,
    // and the number 5 is no text for a screen. A PARAM is refused both as the target and as the
    // hysprocessor's value, even when its caller passes a type that would be accepted if written
    // directly.
    compile_test::ExpectRows({
        {"ADD hysprocessor:1 2.5", {"hysprocessor:1", "2.5"}},
        {"add hysprocessor:1 5 6", {"hysprocessor:1", "5"}},
        {"ADD hysprocessor:1 gvar:1", {"hysprocessor:1", "gvar:1"}},
        {"ADD screen:4 var:1 var:2", {"screen:4", "var:1", "var:2"}},
        {"ADD screen:4 var:1 var:2 var:3", {"screen:4", "var:1", "var:2"}},
        {"ADD screen:4.xpos \"a\" lvar:2", {"screen:4.xpos", "\"a\"", "lvar:2"}},
        {"ADD", {}, "Missing screen or hysprocessor object"},
        {"ADD var:1 \"a\" \"b\"", {}, kInvalidAddTarget},
        {"ADD param:1 5", {}, kInvalidAddTarget, {T::HysProcessor}},
        {"ADD hysprocessor:1",
         {},
         "Missing variable, literal number, or literal float for value to add"},
        {"ADD hysprocessor:1 screen:2", {}, kInvalidAddValue},
        {"ADD hysprocessor:1 \"5\"", {}, kInvalidAddValue},
        {"ADD hysprocessor:1 param:1", {}, kInvalidAddValue, {T::Integer}},
        {"ADD screen:4", {}, "Missing variable or literal string for text to add"},
        {"ADD screen:4 5 var:2",
         {},
         "Invalid resource; Literal String or variable required for second argument for text to "
         "add"},
        {"ADD screen:4 var:1", {}, "Missing variable or literal string for color of text to add"},
        {"ADD screen:4 var:1 2.5",
         {},
         "Invalid resource; Literal String or variable required for second argument for color of "
         "text to add"},
    });
}

} // namespace
