// Precompilation on a snapshot: alias lines, alias expansion with its
// recursion limit, the words label numbering needs and the task arguments.
#include "BuildTestSupport.h"

#include "compiler/Precompiler.h"
#include "framework/core/CodePage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using build_test::CapturingReporter;
using build_test::MakeShow;

struct Precompiled
{
    bool Completed = false;
    BuildSnapshot Show;
    CAliasList Aliases;
    std::vector<TaskArgRecord> Records;
    CapturingReporter Reporter;
    std::atomic<BOOL> Cancel{FALSE};

    void Run()
    {
        CachingTokenizer tokenizer;
        Completed = CPrecompiler(Aliases, Cancel, Reporter, tokenizer).Run(Show, Records);
    }
    // The working text of the last command of the last task.
    std::string LastText() const { return Show.Tasks.back().Commands.back().Text.Str(); }
};

std::unique_ptr<Precompiled> Precompile(std::vector<std::string> aliasLines, std::string line)
{
    auto result = std::make_unique<Precompiled>();
    result->Show = MakeShow({{"Setup", aliasLines}, {"Main", {line}}});
    result->Run();
    return result;
}

// An alias word whose first place in the line is inside a longer word or a
// string is replaced where it stands as a word of its own (it used to be
// tried at the first place over and over until the build was cancelled for
// recursion).
TEST(Precompiler, ExpandsAliasWords)
{
    struct Case
    {
        std::vector<std::string> aliases;
        const char* line;
        const char* expanded;
    } const cases[] = {
        {{"ALIAS Projector vidoutput:1"}, "START projector", "START vidoutput:1"},
        {{"ALIAS Projector vidoutput:1"}, "START [PROJECTOR]", "START vidoutput:1"},
        {{"ALIAS Projector vidoutput:1"},
         "SET projector.brightness 50",
         "SET vidoutput:1.brightness 50"},
        {{"ALIAS main stage", "ALIAS stage vidoutput:2"}, "START main", "START vidoutput:2"},
        {{"ALIAS door diginput:1"}, "SET doorbell door", "SET doorbell diginput:1"},
        {{"ALIAS door diginput:1"}, "SET screen:1.text \"door\"", "SET screen:1.text \"door\""},
        {{"ALIAS door diginput:1"},
         "SET screen:1.text \"door\" door",
         "SET screen:1.text \"door\" diginput:1"},
        {{"ALIAS a var:1", "ALIAS b var:2"}, "ADDVAR a b", "ADDVAR var:1 var:2"},
        {{}, "START later", "START later"},
    };
    for (const Case& c : cases) {
        auto result = Precompile(c.aliases, c.line);
        EXPECT_TRUE(result->Completed) << c.line;
        EXPECT_EQ(result->LastText(), c.expanded) << c.line;
        EXPECT_TRUE(result->Reporter.Log.empty()) << c.line;
    }
}

// An alias stands for its root from the line that defines it on: a word
// looked up before that line is looked up again after it.
TEST(Precompiler, AnAliasCountsFromTheLineThatDefinesIt)
{
    Precompiled result;
    result.Show = MakeShow({{"Main", {"START door", "ALIAS door vidsource:1", "START door"}}});
    result.Run();
    const std::vector<SnapshotCommand>& commands = result.Show.Tasks[0].Commands;
    EXPECT_EQ(commands[0].Text.Str(), "START door");
    EXPECT_EQ(commands[2].Text.Str(), "START vidsource:1");
}

TEST(Precompiler, AnAliasThatHoldsItselfCancelsTheBuild)
{
    auto result = Precompile({"ALIAS loop loop"}, "START Loop");
    EXPECT_FALSE(result->Completed);
    EXPECT_TRUE(result->Cancel.load());
    EXPECT_EQ(
        result->Reporter.Log,
        std::vector<std::string>{
            "Quivane|Alias \"loop\": recursion depth (100) exceeded; cancelling compilation."});
    EXPECT_TRUE(result->Records.empty());
}

// An alias made of itself many times grew its line by that many words a
// round, for a hundred rounds; it is cancelled once the line passes 64 KB.
TEST(Precompiler, AnAliasThatGrowsItsLineCancelsTheBuild)
{
    std::ifstream file(QUIVANE_TEST_DATA "/compiler/self-alias.txt", std::ios::binary);
    std::string aliasLine;
    std::string useLine;
    ASSERT_TRUE(std::getline(file, aliasLine) && std::getline(file, useLine));
    auto result = Precompile({aliasLine}, useLine);
    EXPECT_FALSE(result->Completed);
    EXPECT_TRUE(result->Cancel.load());
    EXPECT_EQ(result->Reporter.Log,
              std::vector<std::string>{
                  "Quivane|Alias \"x\": recursion depth (100) exceeded; cancelling compilation."});
}

// A line into which an alias of a hidden task's line is expanded may quote
// that task's text in what is said of it: it is marked, whichever way the
// alias came in; other lines are not.
TEST(Precompiler, MarksTheLinesThatAHiddenTasksAliasReaches)
{
    const struct
    {
        const char* line;
        bool quotesHidden;
    } cases[] = {
        {"ON secret", true}, {"ON [SECRET]", true},     {"ON secret.state", true},
        {"ON open", false},  {"ON DIGOUTPUT:2", false}, {"ON \"secret\"", false},
    };
    for (const auto& c : cases) {
        Precompiled result;
        result.Show = MakeShow({{"Vault", {"ALIAS secret DIGOUTPUT:47"}},
                                {"Open", {"ALIAS open DIGOUTPUT:5"}},
                                {"Main", {c.line}}});
        result.Show.Tasks[0].CommandsHidden = true;
        result.Run();
        ASSERT_TRUE(result.Completed) << c.line;
        EXPECT_EQ(result.Show.Tasks[2].Commands[0].QuotesHiddenText, c.quotesHidden) << c.line;
        EXPECT_FALSE(result.Show.Tasks[0].Commands[0].QuotesHiddenText);
    }
}

// A list whose text before its first colon holds commas repeats that text at
// every comma and grows with the square of its length. Past the splitter's
// room the line cannot be compiled as written: it stays as typed, and the
// command notes the list's resource for its error; nothing is cancelled (the
// build used to cancel itself, naming the line in the Log).
TEST(Precompiler, AListTooLargeToExpandIsNotedOnItsCommand)
{
    std::ifstream file(QUIVANE_TEST_DATA "/fuzz/line/list-prefix-of-commas.txt", std::ios::binary);
    const std::string line{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(line.empty());
    const std::string resource = line.substr(0, line.find(':'));
    // An alias whose root is such a list brings it into the line that uses it
    // (the list is no last word, whose commas would become blanks).
    auto plain = Precompile({}, "START " + line);
    auto aliased = Precompile({"ALIAS big " + line + " 2"}, "START big");
    for (const Precompiled* result : {plain.get(), aliased.get()}) {
        EXPECT_TRUE(result->Completed);
        EXPECT_FALSE(result->Cancel.load());
        EXPECT_TRUE(result->Reporter.Log.empty());
        const SnapshotCommand& command = result->Show.Tasks.back().Commands.back();
        EXPECT_TRUE(command.ListsCut);
        EXPECT_EQ(command.CutList.Str(), resource);
    }
    // An alias line is compiled without its words: its root's list is the
    // business of the lines that use it.
    EXPECT_FALSE(aliased->Show.Tasks.front().Commands.front().ListsCut);
}

// The error names the list's resource: at most 40 bytes of it, cut before a
// character that would not fit whole.
TEST(Precompiler, TheListErrorQuotesItsResourceByWholeCharacters)
{
    struct CodePage932
    {
        CodePage932() { CodePage::SelectForTesting(932); }
        ~CodePage932() { CodePage::SelectForTesting(0); }
    } codePage;
    const std::string thirtyNine(39, 'r');
    const struct
    {
        std::string resource;
        std::string quoted;
    } cases[] = {
        {"DIGOUTPUT", "DIGOUTPUT"},
        {std::string(40, 'r'), std::string(40, 'r')},
        {std::string(41, 'r'), std::string(40, 'r') + "..."},
        // The 40th byte would be the lead byte of "\x83\x5C".
        {thirtyNine + "\x83\x5C", thirtyNine + "..."},
        {std::string(38, 'r') + "\x83\x5C", std::string(38, 'r') + "\x83\x5C"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListExpansionMessage(c.resource.c_str()).Str(),
                  "\"" + c.quoted +
                      "\" - List expansion exceeds 64 KB; the line cannot be compiled")
            << c.resource;
    }
}

// An alias whose root starts with itself is cancelled as soon as it comes
// back to the same place; roots that only grow or hold more than plain words
// are still cancelled by the round limit or the length bound; aliases that
// end are expanded in full.
TEST(Precompiler, AliasCyclesCancelAndChainsExpand)
{
    struct Case
    {
        std::vector<std::string> aliases;
        const char* line;
        const char* cancelledWord; // nullptr: completes with expanded
        const char* expanded;
    } const cases[] = {
        {{"ALIAS x x x x"}, "START x", "x", nullptr},
        {{"ALIAS x x"}, "SET var:1 x 2", "x", nullptr},
        {{"ALIAS x x, x"}, "START x", "x", nullptr},
        {{"ALIAS x \"s\" x"}, "START x", "x", nullptr},
        {{"ALIAS x y x", "ALIAS y var:1"}, "START x", "y", nullptr},
        {{"ALIAS x x x"}, "START \"a\" x", "x", nullptr},
        {{"ALIAS a b b", "ALIAS b var:2"}, "ADDVAR a a", nullptr, "ADDVAR var:2 var:2 var:2 var:2"},
        {{"ALIAS a b", "ALIAS b c", "ALIAS c var:3"}, "START a", nullptr, "START var:3"},
    };
    for (const Case& c : cases) {
        auto result = Precompile(c.aliases, c.line);
        if (c.cancelledWord == nullptr) {
            EXPECT_TRUE(result->Completed) << c.line;
            EXPECT_EQ(result->LastText(), c.expanded) << c.line;
            continue;
        }
        EXPECT_FALSE(result->Completed) << c.aliases[0];
        EXPECT_EQ(result->Reporter.Log,
                  std::vector<std::string>{"Quivane|Alias \"" + std::string(c.cancelledWord) +
                                           "\": recursion depth (100) exceeded; cancelling "
                                           "compilation."})
            << c.aliases[0];
    }
}

TEST(Precompiler, AliasLinesDefineAliases)
{
    struct Case
    {
        std::vector<std::string> lines;
        std::vector<std::string> aliases; // "name=root"
    } const cases[] = {
        {{"ALIAS Door diginput:1"}, {"door=diginput:1"}},
        {{"alias Msg \"hello  world\""}, {"msg=\"hello  world\""}},
        {{"ALIAS Pair var:1 var:2"}, {"pair=var:1 var:2"}},
        {{"ALIAS [Gate] diginput:2"}, {}},
        {{"ALIAS lonely"}, {}},
        {{"#ALIAS Door diginput:1"}, {}},
        {{"ALIAS Door diginput:1", "ALIAS door diginput:2"}, {"door=diginput:1"}},
        {{"ALIAS a var:1", "ALIAS b a"}, {"a=var:1", "b=a"}},
    };
    for (const Case& c : cases) {
        Precompiled result;
        result.Show = MakeShow({{"Setup", c.lines}});
        result.Run();
        std::vector<std::string> aliases;
        for (int i = 0; i < result.Aliases.GetCount(); ++i)
            aliases.push_back(result.Aliases.GetAt(i).Name.Str() + "=" +
                              result.Aliases.GetAt(i).Root.Str());
        EXPECT_EQ(aliases, c.aliases) << c.lines.front();
    }
}

TEST(Precompiler, NotesLabelsAndJumps)
{
    Precompiled result;
    result.Show = MakeShow(
        {{"Main", {"LABEL Start Here", "IF var:1 = 1 GOTO End", "GOTO", "GOTO a GOTO b", "NONE"}}});
    result.Run();
    const std::vector<SnapshotCommand>& commands = result.Show.Tasks[0].Commands;
    EXPECT_TRUE(commands[0].IsLabel);
    EXPECT_EQ(commands[0].LabelName.Str(), "start here");
    ASSERT_EQ(commands[1].Jumps.size(), 1u);
    EXPECT_EQ(commands[1].Jumps[0].Ordinal, 0);
    EXPECT_EQ(commands[1].Jumps[0].Label.Str(), "end");
    EXPECT_TRUE(commands[2].Jumps.empty()) << "a GOTO with no word after it";
    ASSERT_EQ(commands[3].Jumps.size(), 2u);
    EXPECT_EQ(commands[3].Jumps[1].Ordinal, 1);
    EXPECT_EQ(commands[3].Jumps[1].Label.Str(), "b");
    EXPECT_FALSE(commands[4].IsLabel);
}

TEST(Precompiler, CollectsTheArgumentsPassedToTasks)
{
    Precompiled result;
    result.Show = MakeShow({{"Caller",
                             {"START task:2 5 \"x\"", "task:2 7", "task:2", "#task:2 9",
                              "CALL task:1 var:3", "STOP task:2 1", "START vidsource:1 5"}}});
    CTask* const caller = reinterpret_cast<CTask*>(std::uintptr_t{0x1000});
    result.Show.Tasks[0].Source = caller;
    for (size_t i = 0; i < result.Show.Tasks[0].Commands.size(); ++i)
        result.Show.Tasks[0].Commands[i].Source =
            reinterpret_cast<CCommand*>(std::uintptr_t{0x2000 + i});
    result.Run();

    struct Expected
    {
        int called;
        int parameter;
        OperandType type;
        std::uintptr_t command;
    } const expected[] = {
        {1, 0, OperandType::Integer, 0x2000},
        {1, 1, OperandType::String, 0x2000},
        {1, 0, OperandType::Integer, 0x2001},
        {0, 0, OperandType::Var, 0x2004},
    };
    ASSERT_EQ(result.Records.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TaskArgRecord& record = result.Records[i];
        EXPECT_EQ(record.CalledTask, expected[i].called) << i;
        EXPECT_EQ(record.ParameterIndex, expected[i].parameter) << i;
        EXPECT_EQ(record.ArgumentType, expected[i].type) << i;
        EXPECT_EQ(record.CallingTask, caller) << i;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(record.CallingCommand), expected[i].command)
            << i;
    }
}

TEST(Precompiler, StopsAtOnceWhenCancelled)
{
    Precompiled result;
    result.Show = MakeShow({{"Setup", {"ALIAS door diginput:1"}}, {"Main", {"task:1 5"}}});
    result.Records.push_back(TaskArgRecord{});
    result.Cancel = TRUE;
    result.Run();
    EXPECT_FALSE(result.Completed);
    EXPECT_EQ(result.Records.size(), 1u) << "the records of the last run stay";
    EXPECT_EQ(result.Aliases.GetCount(), 0);
}

} // namespace
