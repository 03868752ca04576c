// The whole-language golden show: one show whose commands use every keyword
// of the language compiles to the pinned ".qvd" in data/, byte for byte. Any
// change to an encoding, a case or the image layout shows up here first.
//
// When a change is intended, the test leaves the image it compiled as
// "EveryKeyword.actual.qvd" in the temporary folder: review it, copy it over
// data/EveryKeyword.qvd and update kPinnedChecksum and kPinnedLength.
#include "tests/compiler/support/CompileFixture.h"

#include "compiler/ShowCompiler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The pinned file's checksum word and length, written out so that a review
// of a change sees them move.
constexpr DWORD kPinnedChecksum = 0x00013695;
constexpr size_t kPinnedLength = 4732;

struct ShowTask
{
    const char* Name;
    std::vector<const char*> Lines;
};

// Every command keyword but SYSTEM (which is never compiled) appears at least
// once, and a first word that is a task reference stands for CALL.
const std::vector<ShowTask>& EveryKeywordShow()
{
    static const std::vector<ShowTask> show = {
        {"Main",
         {
             "NONE",
             "// opening remark",
             "LABEL top",
             "ALIAS Lobby vidoutput:1",
             "ON digoutput:1",
             "OFF dmxoutput:3",
             "START vidsource:1 \"clip.mpg\" loop",
             "STOP vidsource:1",
             "PAUSE audsource:2",
             "CLOSE vidsource:1",
             "OPEN file:1 \"data.txt\" read",
             "QUEUE playlist:1 videofile \"a.mpg\"",
             "SET display:1.brightness 50%",
             "SET vidoutput:1.format 1080P_23976_YPBPR",
             "SET smpte:1.framerate 29.97",
             "SET var:1 = screen:2.xpos",
             "SET audsource:1.status 1",
             "FORMATVAR var:1 \"x\"",
             "PARSEVAR lvar:1 gvar:2 var:3",
             "TRIGGER var:1 > 3 task:2 5 \"x\"",
             "REMOVETRIGGERS all",
             "IF var:1 == statusconnected END",
             "TABLEGOTO var:1",
             "ADDVAR var:1 2",
             "SUBTRACTVAR var:1 1",
             "MULTIPLYVAR var:1 3",
             "DIVIDEVAR var:1 2",
             "MODVAR var:1 7",
             "ORVAR var:1 8",
             "ANDVAR var:1 15",
             "SHIFTLVAR var:1 1",
             "SHIFTRVAR var:1 1",
             "NOTVAR var:1",
             "DISPLAY vidoutput:1.stillimage",
             "RECORD dmxinput:1 var:4 25",
             "RAMP anaoutput:1 128 00:00:02:00",
             "PULSE digoutput:1 high 00:00:01:00",
             "WRITE serport:1 \"hello\"",
             "WRITE display:1.row:2 5 \"hi\"",
             "WRITE file:1 var:1 text 32",
             "READ file:1 var:1 number 2",
             "DELETE serport:1.inbuffer",
             "MUTE vidoutput:1 video",
             "UNMUTE vidoutput:1 audio",
             "CALL task:2 var:1",
             "task:2 var:2",
             "CLEAR var:1",
             "RIGHTTEXT lvar:1 gvar:2 var:3",
             "LEFTTEXT var:1 var:2 3",
             "MIDTEXT var:1 var:2 3 gvar:4",
             "FIND var:1 var:2 \"x\" 5",
             "MAKEUPPERCASE var:1",
             "MAKELOWERCASE var:1",
             "WAIT 30",
             "ADDCHILD screen:1 window screen:2 \"win.bmp\" 0 0 640 480 1 0",
             "SPLIT screen:1 screen:2 screen:3 \"tmp\" 2 3",
             "GPITEST digoutput:1",
             "INSERT screen:1.listboxitem:2 var:1 var:2",
             "ADD hysprocessor:1 2.5",
             "BACKUPVARS var:1 var:2",
             "RESTOREVARS var:1 var:2",
             "GOTO 3",
             "REBOOT",
             "SHUTDOWN",
             "NOTIFYHALCYRATRIGGERS",
             "END",
         }},
        {"Worker",
         {
             "SET param:1 = 5",
             "WRITE log:1 3 param:1",
             "RETURN var:1",
         }},
        // Shares its records with Main: equal words under an equal opcode.
        {"Child",
         {
             "NONE",
             "SET display:1.brightness 50%",
         }},
    };
    return show;
}

// The time of the index-th command: one frame apart from 00:00:00:01 on.
std::string TimeText(size_t index)
{
    const size_t frames = index + 1;
    char text[16];
    std::snprintf(text, sizeof text, "00:00:%02u:%02u", static_cast<unsigned>(frames / 30),
                  static_cast<unsigned>(frames % 30));
    return text;
}

// Builds the image as the build does: task names and aliases first, then
// each task's record followed by its commands.
void CompileShow(CShowCompiler& compiler, const std::string& fileName)
{
    const std::vector<ShowTask>& show = EveryKeywordShow();
    compiler.BeginImage(fileName.c_str());
    compiler.SetImageHeaderValue(kShowImageFormatWord);
    for (size_t i = 0; i < show.size(); ++i)
        ASSERT_GT(compiler.AddNameEntry(show[i].Name, ("task:" + std::to_string(i)).c_str()), 2);
    ASSERT_GT(compiler.AddNameEntry("Lobby", "vidoutput:1"), 2);
    // Main passes a variable as the Worker's first parameter.
    TaskArgRecord argument;
    argument.CalledTask = 1;
    argument.ParameterIndex = 0;
    argument.ArgumentType = OperandType::Var;
    ASSERT_TRUE(compiler.AddTaskArgRecord(argument));
    for (const ShowTask& task : show) {
        int taskIndex = -1;
        ASSERT_EQ(compiler.AddTaskEntry(static_cast<unsigned>(task.Lines.size()), &taskIndex), 0);
        for (size_t c = 0; c < task.Lines.size(); ++c) {
            const int result = compiler.CompileCommand(taskIndex, static_cast<int>(c),
                                                       TimeText(c).c_str(), task.Lines[c]);
            EXPECT_EQ(result, 0) << task.Name << ": " << task.Lines[c] << ": "
                                 << compiler.GetMessageText();
        }
    }
}

std::vector<unsigned char> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

DWORD WordAt(const std::vector<unsigned char>& bytes, size_t offset)
{
    return bytes[offset] | (DWORD(bytes[offset + 1]) << 8) | (DWORD(bytes[offset + 2]) << 16) |
           (DWORD(bytes[offset + 3]) << 24);
}

TEST(EveryKeywordShow, CompilesToThePinnedFile)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path written = folder / "EveryKeyword.qvd";
    const std::filesystem::path actual = folder / "EveryKeyword.actual.qvd";
    CShowCompiler compiler;
    CompileShow(compiler, written.string());
    ASSERT_TRUE(compiler.FinishImage());
    const std::vector<unsigned char> bytes = ReadFile(written);
    std::filesystem::remove(written);
    ASSERT_GE(bytes.size(), 4u);

    // The checksum word is the byte sum of everything after it.
    DWORD sum = 0;
    for (size_t i = 4; i < bytes.size(); ++i)
        sum += bytes[i];
    EXPECT_EQ(WordAt(bytes, 0), sum);

    const std::vector<unsigned char> pinned =
        ReadFile(std::filesystem::path(QUIVANE_SETWRITE_DATA) / "EveryKeyword.qvd");
    if (bytes != pinned) {
        std::ofstream(actual, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        ADD_FAILURE() << "the compiled show differs from the pinned one; it is in "
                      << actual.string();
    }
    ASSERT_EQ(pinned.size(), kPinnedLength) << "the pinned show is missing or was replaced";
    EXPECT_EQ(WordAt(pinned, 0), kPinnedChecksum);
}

// SYSTEM is a keyword without a case: no show can use it.
TEST(EveryKeywordShow, SystemIsNeverCompiled)
{
    compile_test::CompileFixture f;
    const compile_test::CompileOutcome out = f.Compile("SYSTEM reboot");
    EXPECT_EQ(out.Result, 2) << out;
    EXPECT_EQ(out.Message, "\"SYSTEM\" - Unsupported Command");
}

} // namespace
