// The small argument checkers and the PARAM rule: command line to result,
// message and record words.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace compile_test;
using Op = CommandOpcode;
using Type = OperandType;

// Both commands take a whole var, lvar or gvar. A literal, a bare word or a property such as
// var:1.length is refused with the offending word quoted. Words after the first operand are
// ignored: gvar:1 var:2 stores gvar:1 alone.
TEST(ArgumentCheckers, MakeUpperAndLowerCase)
{
    ExpectLines({
        Accepts("MAKELOWERCASE var:3", Op::MakeLowerCase, {"var:3"}),
        Accepts("MAKELOWERCASE lvar:1", Op::MakeLowerCase, {"lvar:1"}),
        Accepts("MAKEUPPERCASE gvar:1 var:2", Op::MakeUpperCase, {"gvar:1"}),
        Rejects("MAKELOWERCASE 5", "\"5\" - Invalid Variable to Make Lowercase"),
        Rejects("MAKELOWERCASE", "Missing Variable to Make Lowercase"),
        Rejects("MAKEUPPERCASE", "Missing Variable to Make Uppercase"),
        Rejects("MAKEUPPERCASE \"abc\"", "\"abc\" - Invalid Variable to Make Uppercase"),
        Rejects("MAKEUPPERCASE var:1.length",
                "\"var:1.length\" - Invalid Variable to Make Uppercase"),
        Rejects("MAKEUPPERCASE START", "\"START\" - Invalid Variable to Make Uppercase"),
    });
}

// WAIT takes an integer or a variable. A time such as 00:00:01:00 is refused, and so is a fraction
// like 1.5.
TEST(ArgumentCheckers, Wait)
{
    ExpectLines({
        Accepts("WAIT 30", Op::Wait, {"30"}),
        Accepts("WAIT lvar:2", Op::Wait, {"lvar:2"}),
        Accepts("WAIT var:1 gvar:2", Op::Wait, {"var:1"}),
        Accepts("WAIT gvar:7", Op::Wait, {"gvar:7"}),
        Rejects("WAIT", "Missing Time to Wait"),
        Rejects("WAIT 00:00:01:00",
                "\"00:00:01:00\" - Invalid Term to Wait.  Must be var:x or literal int"),
        Rejects("WAIT 1.5", "\"1.5\" - Invalid Term to Wait.  Must be var:x or literal int"),
        Rejects("WAIT soon", "\"soon\" - Invalid Term to Wait.  Must be var:x or literal int"),
    });
}

// The directive is stored as an integer, VIDEO as 0 and AUDIO as 1, in either letter case. The
// resource is judged before the directive, so UNMUTE video complains about its resource and not
// about a missing directive.
TEST(ArgumentCheckers, MuteAndUnmute)
{
    ExpectLines({
        Accepts("MUTE vidoutput:1 video", Op::Mute, {"vidoutput:1", "0"}),
        Accepts("UNMUTE vidoutput:1 AUDIO", Op::Unmute, {"vidoutput:1", "1"}),
        Accepts("MUTE vidoutput:1 video vidoutput:2", Op::Mute, {"vidoutput:1", "0"}),
        Rejects("MUTE", "Missing resources"),
        Rejects("MUTE vidoutput:1", "Missing VIDEO/AUDIO Directive"),
        Rejects("MUTE vidoutput:1 both",
                "\"both\" - Invalid parameter; must be either VIDEO or AUDIO"),
        Rejects("MUTE vidsource:1 video", "\"vidsource:1\" - Invalid Video Resource"),
        Rejects("UNMUTE video", "\"video\" - Invalid Video Resource"),
    });
}

// ADDCHILD's line of a window control with the given tail after the type word.
std::string AddChildLine(const char* tail)
{
    // The messages count from the word after ADDCHILD, so screen:1 is parameter 1, window is 2 and
    // the tail begins at parameter 3.
    return std::string("ADDCHILD screen:1 window ") + tail;
}

// The button line carries the full eight parameters, so its type word alone decides the rejection.
// With ADDCHILD var:1 window the parent is refused before the missing tail is noticed.
TEST(ArgumentCheckers, AddChild)
{
    // Eight words after the type word are the least a window takes and nine the most; seven and
    // ten below bracket that range.
    const std::string eight = AddChildLine("screen:2 \"win.bmp\" 10 20 300 200 1 0");
    // The closing memory word becomes the integer 1 as an eleventh operand; without it no such
    // operand is stored.
    const std::string nine = AddChildLine("screen:2 \"buffer\" 10 20 300 200 1 0 memory");
    // The optional word need not be memory: an integer passes there and keeps its value, 7.
    const std::string nineInteger = AddChildLine("screen:2 \"win.bmp\" 10 20 300 200 1 0 7");
    // MEMORY is turned into 1 in the xpos place too, so its conversion is not tied to the last
    // place.
    const std::string memoryEarly = AddChildLine("screen:2 \"buffer\" MEMORY 20 300 200 1 0");
    const std::string seven = AddChildLine("screen:2 \"win.bmp\" 10 20 300 200 1");
    const std::string ten = AddChildLine("screen:2 \"win.bmp\" 10 20 300 200 1 0 7 8");
    const std::string noChild = AddChildLine("var:2 \"win.bmp\" 10 20 300 200 1 0");
    const std::string noSource = AddChildLine("screen:2 5 10 20 300 200 1 0");
    const std::string notInteger = AddChildLine("screen:2 \"win.bmp\" 10 var:1 300 200 1 0");
    const char* const countMessage =
        "Window Controls require 8 parameters (newscreencontrol, filename or memory buffer, "
        "xpos, ypos, width, height, visible, draggable and optional param \"memory\")";
    // The type word repeats the parent's words: the server reads them there.
    ExpectLines({
        Accepts(eight.c_str(), Op::AddChild,
                {"screen:1", "screen:1", "screen:2", "\"win.bmp\"", "10", "20", "300", "200", "1",
                 "0"}),
        Accepts(nine.c_str(), Op::AddChild,
                {"screen:1", "screen:1", "screen:2", "\"buffer\"", "10", "20", "300", "200", "1",
                 "0", "1"}),
        Accepts(nineInteger.c_str(), Op::AddChild,
                {"screen:1", "screen:1", "screen:2", "\"win.bmp\"", "10", "20", "300", "200", "1",
                 "0", "7"}),
        Accepts(
            memoryEarly.c_str(), Op::AddChild,
            {"screen:1", "screen:1", "screen:2", "\"buffer\"", "1", "20", "300", "200", "1", "0"}),
        Rejects("ADDCHILD", "Missing Parameters to AddChild command"),
        Rejects("ADDCHILD var:1 window", "First Parameter Must be Parent Screen Control"),
        Rejects("ADDCHILD screen:1", "Missing new child object type (WINDOW, BUTTON, etc.)"),
        Rejects("ADDCHILD screen:1 button screen:2 \"b\" 1 2 3 4 5 6",
                "\"button\" - AddChild currently only supports \"window\" controls"),
        Rejects(seven.c_str(), countMessage),
        Rejects(ten.c_str(), countMessage),
        Rejects(noChild.c_str(), "Parameter 3 should be child screen control"),
        Rejects(noSource.c_str(), "\"5\" - Missing Window filename or Memory Buffer"),
        Rejects(notInteger.c_str(),
                "\"var:1\" - Parameters to AddChild window controls must all be integers"),
    });
}

constexpr char kCallingTasksMessage[] =
    "\"param:1\" - one or more calling tasks provides invalid type for this parameter";

// A parameter of task 1 and the arguments its callers pass for it.
struct ParamCase
{
    const char* Line;
    // One caller record is added per entry, for the first parameter; an empty list means that no
    // task passes it.
    std::vector<Type> CallerTypes;
    // The record's operands when accepted; empty when rejected.
    std::vector<Piece> Operands;
};

// One caller with a fitting type is enough, whatever the others pass: Integer with LVar is
// accepted for MAKEUPPERCASE, Integer alone is not. A caller that passes its own PARAM also counts
// as fitting, and with no callers the parameter is refused.
TEST(ArgumentCheckers, ParamIsJudgedByWhatTheCallingTasksPass)
{
    const std::vector<ParamCase> cases = {
        {"MAKEUPPERCASE param:1", {}, {}},
        {"MAKEUPPERCASE param:1", {Type::Var}, {"param:1"}},
        {"MAKEUPPERCASE param:1", {Type::Var, Type::Integer}, {"param:1"}},
        {"MAKEUPPERCASE param:1", {Type::Integer, Type::LVar}, {"param:1"}},
        {"MAKEUPPERCASE param:1", {Type::Integer}, {}},
        {"MAKEUPPERCASE param:1", {Type::Integer, Type::Param}, {"param:1"}},
        {"MAKELOWERCASE param:1", {Type::GVar}, {"param:1"}},
        {"MAKELOWERCASE param:1", {Type::String}, {}},
        {"WAIT param:1", {Type::Integer}, {"param:1"}},
        {"WAIT param:1", {Type::Time}, {}},
        {"MUTE param:1 audio", {Type::VidOutput}, {"param:1", "1"}},
        {"MUTE param:1 audio", {Type::VidSource}, {}},
    };
    for (const ParamCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.Line << " with " << c.CallerTypes.size() << " callers");
        // A new fixture for each case keeps the caller records of one case out of the next.
        CompileFixture f({4, 4});
        // Parameters count from 0 here and from 1 in the command text, so index 0 is param:1.
        for (Type type : c.CallerTypes)
            f.AddCaller(1, 0, type);
        const CompileOutcome out = f.Compile(c.Line, 1, 0);
        if (!c.Operands.empty()) {
            EXPECT_EQ(out.Result, 0) << out;
            EXPECT_EQ(out.Words, Expand(c.Operands));
        } else {
            EXPECT_EQ(out.Result, 2) << out;
            EXPECT_EQ(out.Message, kCallingTasksMessage);
        }
    }
}

// Index 1 is param:2. The record must hold the parameter itself and not the Var its caller passes,
// since the argument can differ from call to call.
TEST(ArgumentCheckers, ParamAcceptedIsStoredAsItsOwnWords)
{
    CompileFixture f({4, 4});
    f.AddCaller(1, 1, Type::Var);
    const auto out = f.Compile("MAKEUPPERCASE param:2", 1, 0);
    EXPECT_EQ(out.Result, 0) << out;
    EXPECT_EQ(out.Words, OperandWords({"param:2"}));
}

// Both records match only half of the key: (0, 0) has the wrong task and (1, 1) the wrong
// parameter, while param:1 in task 1 needs (1, 0).
TEST(ArgumentCheckers, ParamOfAnotherTaskOrParameterDoesNotCount)
{
    CompileFixture f({4, 4});
    f.AddCaller(0, 0, Type::Var); // task 0's first parameter
    f.AddCaller(1, 1, Type::Var); // task 1's second parameter
    const auto out = f.Compile("MAKEUPPERCASE param:1", 1, 0);
    EXPECT_EQ(out.Result, 2) << out;
    EXPECT_EQ(out.Message, kCallingTasksMessage);
    // The same line in task 0 finds its caller.
    EXPECT_EQ(f.Compile("MAKEUPPERCASE param:1", 0, 0).Result, 0);
}

// Asks the type rule directly, without compiling a line. The answer is 1 as soon as one record of
// that task and parameter has one of the listed types.
TEST(IsArgOfType, WalksTheRecordsOfTheTaskAndParameter)
{
    CompileFixture f({1, 1, 1});
    CShowCompiler& compiler = f.Compiler();
    f.AddCaller(2, 0, Type::Integer);
    f.AddCaller(2, 0, Type::String);
    f.AddCaller(2, 3, Type::Param);
    EXPECT_EQ(compiler.IsArgOfType(2, 0, {Type::String}), 1);
    EXPECT_EQ(compiler.IsArgOfType(2, 0, {Type::Var, Type::Integer}), 1);
    EXPECT_EQ(compiler.IsArgOfType(2, 0, {Type::Var}), 0);
    EXPECT_EQ(compiler.IsArgOfType(2, 0, {}), 0);
    EXPECT_EQ(compiler.IsArgOfType(2, 3, {}), 1) << "a PARAM passed on defers to the callers";
    EXPECT_EQ(compiler.IsArgOfType(2, 1, {Type::Integer}), 0) << "no caller passes it";
    EXPECT_EQ(compiler.IsArgOfType(1, 0, {Type::Integer}), 0);
}

// Only the first 23 entries are looked at, and None cuts the list earlier.
TEST(IsArgOfType, ListEndsAtNoneOrAfterTwentyThreeTypes)
{
    CompileFixture f;
    CShowCompiler& compiler = f.Compiler();
    f.AddCaller(0, 0, Type::Integer);
    EXPECT_EQ(compiler.IsArgOfType(0, 0, {Type::Var, Type::None, Type::Integer}), 0);
    // Holds 22 entries that do not match, then Integer in the last place that still counts.
    OperandTypeList twentyThree = {
        Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var,    Type::Var,
        Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var,    Type::Var,
        Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Integer};
    // One more Var pushes Integer to place 24, past the limit, so the same caller no longer
    // matches.
    OperandTypeList twentyFour = {
        Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var,
        Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var,
        Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Var, Type::Integer};
    EXPECT_EQ(compiler.IsArgOfType(0, 0, twentyThree), 1);
    EXPECT_EQ(compiler.IsArgOfType(0, 0, twentyFour), 0);
}

} // namespace
