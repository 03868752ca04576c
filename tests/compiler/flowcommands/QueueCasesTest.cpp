// QUEUE in its five forms: command line to record or message.
#include "tests/compiler/support/CommandCaseTable.h"

#include <gtest/gtest.h>

namespace {

using compile_test::ParamTypeMessage;
using compile_test::Quoted;
using T = OperandType;

// The plain playlist form takes 'lightfile' and the playlist item form refuses it, so the two
// forms need separate refusal texts. Keep each text with its form's rows.
constexpr char kThreeFileTypes[] =
    "invalid macro, must be 'videofile', 'audiofile', or 'lightfile'";
constexpr char kTwoFileTypes[] = "invalid macro, must be either 'videofile' or 'audiofile'";

// The first operand picks the form. A wrong type, an unclassified word and a keyword share one
// refusal that names the word. A playlist entry without an index is refused here too:
// "playlist:1.entry" fits no form, while "playlist:1.entry:3" is the item form.
TEST(QueueCases, Resource)
{
    compile_test::ExpectRows({
        {"QUEUE", {}, "Missing Resource"},
        {"QUEUE var:1", {}, "\"var:1\" - Invalid Video Card or Output"},
        {"QUEUE ??", {}, "\"??\" - Invalid Video Card or Output"},
        {"QUEUE stop", {}, "\"stop\" - Invalid Video Card or Output"},
        {"QUEUE playlist:1.entry \"a\"", {}, "\"playlist:1.entry\" - Invalid Video Card or Output"},
    });
}

// The file type is stored as a number between the playlist and the path: audiofile 0, videofile 1,
// lightfile 2, in whatever letter case it is written. Option words follow the path as numbers too,
// memory as 0 and pause as 3. This form takes no pause position, so a bare pause stores 3 twice
// and a time after the path is refused. Integers and variables after the path pass unchanged.
TEST(QueueCases, PlaylistForm)
{
    compile_test::ExpectRows({
        {"QUEUE playlist:1 videofile \"a.mpg\"", {"playlist:1", "1", "\"a.mpg\""}},
        {"QUEUE playlist:1 AudioFile var:2", {"playlist:1", "0", "var:2"}},
        {"QUEUE playlist:1 lightfile gvar:2 memory", {"playlist:1", "2", "gvar:2", "0"}},
        {"QUEUE playlist:1 audiofile \"a\" pause", {"playlist:1", "0", "\"a\"", "3", "3"}},
        {"QUEUE playlist:1 audiofile \"a\" 7 var:2", {"playlist:1", "0", "\"a\"", "7", "var:2"}},
        {"QUEUE playlist:1", {}, "Missing File Type and Path"},
        {"QUEUE playlist:1 lightfile", {}, "Missing File Path"},
        {"QUEUE playlist:1 movie \"a\"", {}, Quoted("movie", kThreeFileTypes)},
        {"QUEUE playlist:1 audiofile 5", {}, "\"5\" - Invalid File Path"},
        {"QUEUE playlist:1 audiofile \"a\" 00:00:01:00", {}, "\"00:00:01:00\" - Invalid Macro"},
        // Keywords and unclassified words carry the path's words: refused.
        {"QUEUE playlist:1 audiofile \"a\" ??", {}, "\"??\" - Invalid Macro"},
        {"QUEUE playlist:1 audiofile \"a\" stop", {}, "\"stop\" - Invalid Macro"},
    });
}

// An action number comes before the file type number: replace 0, insert 1, append 2. Leaving the
// action out stores 0, the same as replace, so "videofile" alone gives 0 then 1. The messages for
// a short line differ from the plain playlist form: nothing after the item reports the missing
// path, and the type is mentioned once an action was read.
TEST(QueueCases, PlaylistItemForm)
{
    compile_test::ExpectRows({
        {"QUEUE playlist:1.entry:3 insert audiofile \"a\"",
         {"playlist:1.entry:3", "1", "0", "\"a\""}},
        {"QUEUE playlist:1.entry:3 videofile \"a\"", {"playlist:1.entry:3", "0", "1", "\"a\""}},
        {"QUEUE playlist:1.entry:3 append videofile var:1",
         {"playlist:1.entry:3", "2", "1", "var:1"}},
        {"QUEUE playlist:1.entry:3 REPLACE audiofile \"a\" memory",
         {"playlist:1.entry:3", "0", "0", "\"a\"", "0"}},
        {"QUEUE playlist:1.entry:3", {}, "Missing File Path"},
        {"QUEUE playlist:1.entry:3 insert", {}, "Missing File Type and Path"},
        {"QUEUE playlist:1.entry:3 audiofile", {}, "Missing File Path"},
        {"QUEUE playlist:1.entry:3 lightfile \"a\"", {}, Quoted("lightfile", kTwoFileTypes)},
        {"QUEUE playlist:1.entry:3 audiofile 5", {}, "\"5\" - Invalid File Path"},
        {"QUEUE playlist:1.entry:3 audiofile \"a\" 7",
         {"playlist:1.entry:3", "0", "0", "\"a\"", "7"}},
        {"QUEUE playlist:1.entry:3 audiofile \"a\" ??", {}, "\"??\" - Invalid Macro for"},
        {"QUEUE playlist:1.entry:3 audiofile \"a\" 00:00:01:00",
         {},
         "\"00:00:01:00\" - Invalid Macro for"},
    });
}

// In the item form and for a vidsource, pause stores 3 and then a position. A time becomes a frame
// count at 30 frames a second, so 00:00:10:00 is stored as the integer 300. "first" is 1, "last"
// is 0, an integer is kept, and a bare pause means 1, like "first".
TEST(QueueCases, PauseArgument)
{
    const char* item = "playlist:1.entry:3";
    compile_test::ExpectRows({
        {"QUEUE playlist:1.entry:3 audiofile \"a\" pause", {item, "0", "0", "\"a\"", "3", "1"}},
        {"QUEUE playlist:1.entry:3 audiofile \"a\" pause 00:00:10:00",
         {item, "0", "0", "\"a\"", "3", "300"}},
        {"QUEUE playlist:1.entry:3 audiofile \"a\" pause first",
         {item, "0", "0", "\"a\"", "3", "1"}},
        {"QUEUE playlist:1.entry:3 audiofile \"a\" pause last",
         {item, "0", "0", "\"a\"", "3", "0"}},
        {"QUEUE playlist:1.entry:3 audiofile \"a\" pause 12", {item, "0", "0", "\"a\"", "3", "12"}},
        {"QUEUE playlist:1.entry:3 audiofile \"a\" pause ??", {}, "\"??\" - Invalid Macro for"},
        {"QUEUE vidsource:1 \"a\" pause", {"vidsource:1", "\"a\"", "3", "1"}},
        {"QUEUE vidsource:1 \"a\" pause ??", {}, "\"??\" - Invalid Macro"},
    });
}

// The file or playlist may be left out, and that decides which macros are legal: top (4) and clear
// (5) need it absent, pause (3) and memory (0) need it present, and loop (1) is accepted both
// ways. A vidsource turns the time after pause into frames, 00:00:01:00 into 30; an audsource
// stores 3 twice and refuses the time. Unlike the playlist form, an integer after the file is
// refused.
TEST(QueueCases, SourceForm)
{
    compile_test::ExpectRows({
        {"QUEUE vidsource:1 \"a\" loop pause 00:00:01:00",
         {"vidsource:1", "\"a\"", "1", "3", "30"}},
        {"QUEUE audsource:1 \"a\" pause", {"audsource:1", "\"a\"", "3", "3"}},
        {"QUEUE audsource:1 \"a\" loop pause 00:00:01:00", {}, "\"00:00:01:00\" - Invalid Macro"},
        {"QUEUE vidsource:1 playlist:2 unloop memory", {"vidsource:1", "playlist:2", "2", "0"}},
        {"QUEUE vidsource:1 lvar:2", {"vidsource:1", "lvar:2"}},
        {"QUEUE vidsource:1 top", {"vidsource:1", "4"}},
        {"QUEUE vidsource:1 loop clear", {"vidsource:1", "1", "5"}},
        {"QUEUE vidsource:1", {}, "Missing File Path or Playlist"},
        {"QUEUE vidsource:1 \"a\" top",
         {},
         "\"top\" - macro cannot be used with a filename or playlist"},
        {"QUEUE vidsource:1 pause", {}, "\"pause\" - macro requires filename or playlist"},
        {"QUEUE vidsource:1 memory", {}, "\"memory\" - macro requires filename or playlist"},
        {"QUEUE vidsource:1 \"a\" 5", {}, "\"5\" - Invalid Macro"},
        {"QUEUE vidsource:1 ??", {}, "\"??\" - Invalid Macro"},
    });
}

// One operand after the resource is stored and the rest of the line is dropped without a message,
// so var:3 leaves no trace in the first row. Minimum and maximum therefore travel together in one
// string or variable, and a lone integer is refused.
TEST(QueueCases, RandomForm)
{
    compile_test::ExpectRows({
        {"QUEUE random:1 var:2 var:3", {"random:1", "var:2"}},
        {"QUEUE random:1 \"1,9\"", {"random:1", "\"1,9\""}},
        {"QUEUE random:1", {}, "Missing Random Min and Max Values"},
        {"QUEUE random:1 5", {}, "\"5\" - Invalid File Path"},
        {"QUEUE random:1 ??", {}, "\"??\" - Invalid File Path"},
    });
}

// The path must be a literal string here; a variable, which the playlist and source forms accept,
// is refused. The options after it may mix macros, integers, tasks and strings in the order
// written, but a decimal is refused.
TEST(QueueCases, OutputForm)
{
    compile_test::ExpectRows({
        {"QUEUE dmxoutput:1 \"a\" memory 3 task:2 \"b\"",
         {"dmxoutput:1", "\"a\"", "0", "3", "task:2", "\"b\""}},
        {"QUEUE anaoutput:2 \"a\"", {"anaoutput:2", "\"a\""}},
        {"QUEUE digoutput:1", {}, "Missing File Path"},
        {"QUEUE dmxoutput:1 var:2", {}, "\"var:2\" - Invalid File Path"},
        {"QUEUE anaoutput:1 \"a\" 2.5", {}, "\"2.5\" - Invalid Resource"},
        {"QUEUE digoutput:1 \"a\" ??", {}, "\"??\" - Invalid Resource"},
    });
}

// The last field is the type a caller passes for the parameter, and an empty message means the
// line compiles. Each position has its own list of accepted types: Playlist fits the file of a
// vidsource but not the path of a playlist entry. Without a caller the parameter is refused.
TEST(QueueCases, Parameters)
{
    compile_test::ExpectRows({
        // A PARAM resource takes the random form once a caller passes a queue type.
        {"QUEUE param:1 \"a\" ??", {"param:1", "\"a\""}, "", T::Random},
        {"QUEUE param:1 var:2", {"param:1", "var:2"}, "", T::VidSource},
        {"QUEUE param:1", {}, "Missing Random Min and Max Values", T::DmxOutput},
        {"QUEUE param:1 \"a\"", {}, ParamTypeMessage("param:1"), T::Var},
        {"QUEUE param:1 \"a\"", {}, ParamTypeMessage("param:1")},
        {"QUEUE playlist:1 videofile param:1", {"playlist:1", "1", "param:1"}, "", T::GVar},
        {"QUEUE playlist:1 videofile param:1", {}, ParamTypeMessage("param:1"), T::Playlist},
        {"QUEUE vidsource:1 param:1 memory", {"vidsource:1", "param:1", "0"}, "", T::Playlist},
        {"QUEUE vidsource:1 param:1", {}, ParamTypeMessage("param:1"), T::Integer},
        {"QUEUE random:1 param:1", {"random:1", "param:1"}, "", T::String},
        {"QUEUE random:1 param:1", {}, ParamTypeMessage("param:1"), T::Integer},
        {"QUEUE dmxoutput:1 param:1", {"dmxoutput:1", "param:1"}, "", T::String},
        {"QUEUE dmxoutput:1 param:1", {}, ParamTypeMessage("param:1"), T::Var},
        {"QUEUE dmxoutput:1 \"a\" param:1", {"dmxoutput:1", "\"a\"", "param:1"}, "", T::Task},
        {"QUEUE dmxoutput:1 \"a\" param:1", {}, ParamTypeMessage("param:1"), T::Var},
    });
}

TEST(QueueCases, OptionsNeverOverrunTheWordBuffer)
{
    // The output, the path and 168 integers of three words each fill 512 words.
    std::string line = "QUEUE dmxoutput:1 \"abcd\"";
    // With a capacity of 512 this is (512 - 2 - 3) / 3 = 169 with no remainder, so the line ends
    // exactly on the last word: 2 + 3 + 169 * 3 = 512. A path of another length may take a
    // different number of words and would change the 3 subtracted for it.
    const int fill = (compile_test::kWordCapacity - 2 - 3) / 3;
    for (int i = 0; i < fill; ++i)
        line += " 7";
    compile_test::CompileFixture f;
    const auto full = f.Compile(line.c_str(), 0, 0);
    EXPECT_EQ(full.Result, 0) << full;
    EXPECT_EQ(full.Words.size(), size_t(2 + 3 + 3 * fill));

    // The first added 7 already needs three words past the end, so the command is refused with a
    // message naming that operand, and nothing of the partly filled buffer is stored.
    const auto over = f.Compile((line + " 7 7").c_str(), 0, 1);
    EXPECT_EQ(over.Result, 2) << over;
    EXPECT_EQ(over.Message, compile_test::BufferFullMessage("7"));
    EXPECT_FALSE(over.Stored);
}

} // namespace
