// ON, OFF, START, STOP, PAUSE and CLOSE: command line to record or message.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

namespace {

using compile_test::CaseRow;
using compile_test::ParamTypeMessage;
using T = OperandType;

// Both commands share one list of resource types, and the first row names eleven of them in a
// single command. A source such as vidsource:1 is outside the list, and a parameter follows the
// same split: DigOutput and RemoteLog callers pass, a VidSource caller does not. One bad operand
// refuses the whole command even when a valid one came before it.
TEST(ResourceControlCases, OnAndOff)
{
    compile_test::ExpectRows({
        {"ON diginput:1 digoutput:2 anainput:3 anaoutput:4 var:5 lvar:6 gvar:7 dmxinput:8 "
         "dmxoutput:9 log:1 remotelog:2",
         {"diginput:1", "digoutput:2", "anainput:3", "anaoutput:4", "var:5", "lvar:6", "gvar:7",
          "dmxinput:8", "dmxoutput:9", "log:1", "remotelog:2"}},
        {"OFF dmxoutput:3", {"dmxoutput:3"}},
        {"ON", {}, "On/OFF: Missing Resource"},
        {"OFF", {}, "On/OFF: Missing Resource"},
        {"ON var:1 vidsource:1", {}, "\"vidsource:1\" - Invalid Resource"},
        {"ON var:1 START", {}, "\"START\" - Invalid Resource"},
        {"OFF ??", {}, "\"??\" - Invalid Resource"},
        {"ON param:1", {"param:1"}, "", T::DigOutput},
        {"OFF param:1", {"param:1"}, "", T::RemoteLog},
        {"ON param:1", {}, ParamTypeMessage("param:1"), T::VidSource},
        {"ON param:1", {}, ParamTypeMessage("param:1")},
    });
}

// Literals pass here as well as resources, so 5 and "x" are stored as operands. What is refused is
// a word that yields no operand: an unclassified one or a keyword such as "end".
TEST(ResourceControlCases, StopAndPause)
{
    compile_test::ExpectRows({
        {"STOP vidsource:1 5 \"x\" task:2", {"vidsource:1", "5", "\"x\"", "task:2"}},
        {"PAUSE audsource:2", {"audsource:2"}},
        // Any classified operand is taken, a PARAM without a test.
        {"STOP param:1", {"param:1"}},
        {"STOP", {}, "Missing Resource(s)"},
        {"PAUSE", {}, "Missing Resource(s)"},
        {"STOP var:1 ??", {}, "\"??\" - Invalid Resource"},
        {"PAUSE var:1 end", {}, "\"end\" - Invalid Resource"},
    });
}

// What follows the source is first tried as a file: a string, a playlist, a variable. Macros come
// after it as numbers: memory 0, loop 1, unloop 2, top 4, clear 5. Whether a file was found
// decides which macros are legal, so top passes without one and is refused after "a". Messages
// repeat the word as typed, as "PAUSE" and "Clear" show.
TEST(ResourceControlCases, StartOfASource)
{
    compile_test::ExpectRows({
        {"START vidsource:1", {"vidsource:1"}},
        {"START vidsource:1 \"clip.mpg\" loop", {"vidsource:1", "\"clip.mpg\"", "1"}},
        {"START vidsource:1 playlist:2 unloop", {"vidsource:1", "playlist:2", "2"}},
        {"START audsource:1 var:3 memory", {"audsource:1", "var:3", "0"}},
        {"START digoutput:2 gvar:1", {"digoutput:2", "gvar:1"}},
        {"START anaoutput:1 lvar:1", {"anaoutput:1", "lvar:1"}},
        {"START hysprocessor:1", {"hysprocessor:1"}},
        {"START dmxoutput:1 \"show.dmx\"", {"dmxoutput:1", "\"show.dmx\""}},
        // No file: the word after the source is the first macro word.
        {"START vidsource:1 loop", {"vidsource:1", "1"}},
        {"START vidsource:1 top clear", {"vidsource:1", "4", "5"}},
        {"START vidsource:1 memory", {}, "\"memory\" - macro requires filename or playlist"},
        {"START vidsource:1 PAUSE", {}, "\"PAUSE\" - macro requires filename or playlist"},
        {"START vidsource:1 \"a\" top",
         {},
         "\"top\" - macro cannot be used with a filename or playlist"},
        {"START audsource:1 \"a\" Clear",
         {},
         "\"Clear\" - macro cannot be used with a filename or playlist"},
    });
}

// After pause, a vidsource stores 3 and one position: 1 when none is given or for "first", 0 for
// "last", the frame count for a time (00:00:01:00 gives 30), and an integer or variable as it
// stands. Macro reading then goes on, so a loop after the time adds its own 1. An unclassified
// word or a keyword in the position's place is refused.
TEST(ResourceControlCases, StartPausePosition)
{
    compile_test::ExpectRows({
        {"START vidsource:1 \"a\" pause", {"vidsource:1", "\"a\"", "3", "1"}},
        {"START vidsource:1 \"a\" pause last", {"vidsource:1", "\"a\"", "3", "0"}},
        {"START vidsource:1 \"a\" pause first", {"vidsource:1", "\"a\"", "3", "1"}},
        {"START vidsource:1 \"a\" pause 00:00:01:00", {"vidsource:1", "\"a\"", "3", "30"}},
        {"START vidsource:1 \"a\" pause 12", {"vidsource:1", "\"a\"", "3", "12"}},
        {"START vidsource:1 \"a\" pause var:2", {"vidsource:1", "\"a\"", "3", "var:2"}},
        {"START vidsource:1 \"a\" pause 00:00:01:00 loop",
         {"vidsource:1", "\"a\"", "3", "30", "1"}},
        // Other sources take no position: 3 is stored twice.
        {"START audsource:1 \"a\" pause", {"audsource:1", "\"a\"", "3", "3"}},
        {"START dmxoutput:1 \"a\" pause loop", {"dmxoutput:1", "\"a\"", "3", "3", "1"}},
        {"START audsource:1 \"a\" pause 00:00:01:00", {}, "\"00:00:01:00\" - Invalid Macro"},
        {"START vidsource:1 \"a\" pause ??", {}, "\"??\" - Invalid Macro"},
        {"START vidsource:1 \"a\" pause stop", {}, "\"stop\" - Invalid Macro"},
    });
}

// A time is refused when it stands alone among the macros, though the same kind of operand is
// legal straight after pause on a vidsource. An unknown word right after the source is reported as
// a bad macro, not as a bad file.
TEST(ResourceControlCases, StartOtherOperandsAmongTheMacros)
{
    compile_test::ExpectRows({
        // Integers pass unchanged; other operands pass when their value is 0.
        {"START vidsource:1 \"a\" 7 var:2 2.5", {"vidsource:1", "\"a\"", "7", "var:2", "2.5"}},
        {"START vidsource:1 \"a\" 00:00:02:00", {}, "\"00:00:02:00\" - Invalid Macro"},
        // A keyword or an unclassified word carries the previous operand's
        // words; it is refused, not stored as a copy of "a".
        {"START vidsource:1 \"a\" bogus", {}, "\"bogus\" - Invalid Macro"},
        {"START vidsource:1 \"a\" loop stop", {}, "\"stop\" - Invalid Macro"},
        {"START vidsource:1 bogus", {}, "\"bogus\" - Invalid Macro"},
    });
}

TEST(ResourceControlCases, StartOfOtherResources)
{
    compile_test::ExpectRows({
        {"START task:2 5 \"x\" var:1", {"task:2", "5", "\"x\"", "var:1"}},
        {"START task:2", {"task:2"}},
        {"START task:2 5 goto", {}, "\"goto\" - Invalid Resource"},
        {"START screen:1 3", {"screen:1", "3"}},
        {"START screen:1 3 4", {"screen:1", "3"}},
        {"START screen:1 var:1", {}, "\"var:1\" - Invalid Animation ID"},
        {"START screen:1", {}, "Missing Animation ID"},
        // The animation number names no parameter types.
        {"START screen:1 param:1", {}, "\"param:1\" - Invalid Animation ID", T::Integer},
        {"START hvx:1 \"show\" 5 var:2", {"hvx:1", "hvx:1", "\"show\"", "5", "var:2"}},
        {"START hvx:1 \"show\"", {"hvx:1", "hvx:1", "\"show\""}},
        {"START hvx:1", {}, "Missing Literal String"},
        {"START hvx:1 5", {}, "\"5\" - Invalid Resource"},
        {"START hvx:1 \"show\" ??", {}, "\"??\" - Invalid Resource"},
        {"START smpte:1 00:00:01:00 01:00:00:00", {"smpte:1", "00:00:01:00", "01:00:00:00"}},
        {"START smpte:1", {"smpte:1"}},
        {"START smpte:1 5", {}, "\"5\" - Invalid Literal Start Time Resource"},
        {"START dmxinput:1 ?? 5", {"dmxinput:1"}},
        {"START random:2 5", {"random:2"}},
        {"START", {}, "Missing Resource(s)"},
        {"START var:1", {}, "\"var:1\" - Invalid Resource to Start"},
        {"START ??", {}, "\"??\" - Invalid Resource to Start"},
        {"START stop", {}, "\"stop\" - Invalid Resource to Start"},
    });
}

TEST(ResourceControlCases, StartParameters)
{
    compile_test::ExpectRows({
        // A PARAM resource is complete on its own.
        {"START param:1 5 ??", {"param:1"}, "", T::Task},
        {"START param:1", {"param:1"}, "", T::Random},
        {"START param:1", {}, ParamTypeMessage("param:1"), T::Var},
        {"START param:1", {}, ParamTypeMessage("param:1")},
        // A caller passing its own PARAM satisfies any position.
        {"START param:1", {"param:1"}, "", T::Param},
        // As the file of a source it counts as a file.
        {"START vidsource:1 param:1 loop", {"vidsource:1", "param:1", "1"}, "", T::String},
        {"START vidsource:1 param:1 top",
         {},
         "\"top\" - macro cannot be used with a filename or playlist",
         T::Playlist},
        {"START vidsource:1 param:1", {}, ParamTypeMessage("param:1"), T::Integer},
    });
}

TEST(ResourceControlCases, Close)
{
    compile_test::ExpectRows({
        {"CLOSE vidsource:1", {"vidsource:1"}},
        {"CLOSE vidsource:1 \"f.mpg\" 5 ??", {"vidsource:1", "\"f.mpg\""}},
        {"CLOSE audsource:1 gvar:2", {"audsource:1", "gvar:2"}},
        {"CLOSE vidsource:1 5", {}, "\"5\" - Invalid File Path"},
        {"CLOSE vidsource:1 ??", {}, "\"??\" - Invalid File Path"},
        {"CLOSE tcpport:1 var:2", {"tcpport:1", "var:2"}},
        {"CLOSE tcpport:1 ??", {}, "\"??\" - Invalid Resource"},
        {"CLOSE ??", {}, "\"??\" - Invalid Resource"},
        {"CLOSE", {}, "Missing Resource(s)"},
        {"CLOSE param:1 \"f\"", {"param:1", "\"f\""}, "", T::VidSource},
        {"CLOSE param:1", {}, ParamTypeMessage("param:1"), T::Var},
        {"CLOSE vidsource:1 param:1", {"vidsource:1", "param:1"}, "", T::LVar},
        {"CLOSE vidsource:1 param:1", {}, ParamTypeMessage("param:1"), T::Integer},
    });
}

TEST(ResourceControlCases, WordBufferIsNeverOverrun)
{
    using compile_test::LineWithOperands;
    // A variable reference is two words: 256 of them fill the buffer exactly.
    compile_test::CompileFixture f;
    // STOP itself takes no words in the buffer, so 256 references of two words make 512, the full
    // capacity.
    const auto full = f.Compile(LineWithOperands("STOP", "var:", 256).c_str());
    EXPECT_EQ(full.Result, 0) << full;
    EXPECT_EQ(full.Words.size(), size_t(compile_test::kWordCapacity));

    // One command that must run out of room, with the operand at which it stops.
    struct Overflow
    {
        const char* Prefix;
        // The numbering starts at var:1, so this name also tells how many references fitted before
        // it.
        const char* FirstRefused;
    };
    // STOP, PAUSE and ON start with an empty buffer and hold 256 references. START task:1 and
    // CLOSE var:1 have spent two words on their first operand, leaving room for 255: 2 + 255 * 2 =
    // 512, so var:256 is the first refused. The lines carry 300 references, well past both limits.
    for (const Overflow& row :
         {Overflow{"STOP", "var:257"}, Overflow{"PAUSE", "var:257"}, Overflow{"ON", "var:257"},
          Overflow{"START task:1", "var:256"}, Overflow{"CLOSE var:1", "var:256"}}) {
        SCOPED_TRACE(row.Prefix);
        // A new fixture for each row keeps one refused command from affecting the next.
        compile_test::CompileFixture over;
        const auto out = over.Compile(LineWithOperands(row.Prefix, "var:", 300).c_str());
        EXPECT_EQ(out.Result, 2) << out;
        EXPECT_EQ(out.Message, compile_test::BufferFullMessage(row.FirstRefused));
        EXPECT_FALSE(out.Stored);
    }
}

} // namespace
