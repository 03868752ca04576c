// Whole builds of small shows: the exact Output and Log lines, the ".qvd"
// bytes against an image laid out by hand, label numbering, the task names,
// a show too big for one image, file errors and cancels.
#include "BuildTestSupport.h"

#include "bench/build/ShowGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

using build_test::BuildRun;
using build_test::FileExists;
using build_test::MakeShow;
using build_test::ReadFileBytes;
using build_test::TemporaryFolder;

// Aliases from alias lines, task names as calls with a PARAM, a label, a
// remarked line and one rejected command.
BuildSnapshot SmallShow(const std::string& path, bool withError)
{
    // The bad jump goes in before the last line, so it is Command 5 and the good "GOTO top" moves
    // from row 5 to row 6. HandLaidImage has to follow the same order.
    std::vector<std::string> main = {"LABEL Top", "WAIT Delay", "Helper Short", "#GOTO nowhere",
                                     "GOTO top"};
    if (withError)
        main.insert(main.begin() + 4, "GOTO nowhere");
    BuildSnapshot show = MakeShow({{"Setup", {"ALIAS Delay var:3", "ALIAS Short 15"}},
                                   {"Main", main},
                                   {"Helper", {"WAIT param:1", "RETURN param:1"}}},
                                  "Show", path.c_str());
    // The step-by-step log lines, which two of the tests depend on, need this level.
    show.DetailLevel = 1;
    return show;
}

// The same image laid out step by step with the compiler's own operations:
// the name records, the task argument, then each task with its commands as
// precompilation and label numbering leave them.
std::vector<BYTE> HandLaidImage(bool withError)
{
    auto compiler = std::make_unique<CShowCompiler>();
    compiler->BeginImage("unused.qvd");
    compiler->SetImageHeaderValue(kShowImageFormatWord);
    // Name records number the tasks from 0, while aliases and command texts number them from 1:
    // Helper is "task:2" here and "task:3" in the call below. Task names keep their case, but the
    // names from alias lines are in lower case.
    const char* names[][2] = {{"Setup", "task:0"},
                              {"Main", "task:1"},
                              {"Helper", "task:2"},
                              {"delay", "var:3"},
                              {"short", "15"}};
    for (const auto& name : names)
        compiler->AddNameEntry(name[0], name[1]);
    // Stands for "Helper Short", which becomes "task:3 15": task index 2, its first parameter at
    // index 0, and an integer argument.
    compiler->AddTaskArgRecord({2, 0, nullptr, nullptr, OperandType::Integer});
    struct Line
    {
        const char* time;
        const char* text;
    };
    // Each time follows the row number, except that the remarked "#GOTO nowhere" in row 4 becomes
    // a "None" command with the time of row 1.
    std::vector<std::vector<Line>> tasks = {
        {{"00:00:00:01", "ALIAS Delay var:3"}, {"00:00:00:02", "ALIAS Short 15"}},
        {{"00:00:00:01", "label \"top\""},
         {"00:00:00:02", "WAIT var:3"},
         {"00:00:00:03", "task:3 15"},
         {"00:00:00:01", "None"}},
        {{"00:00:00:01", "WAIT param:1"}, {"00:00:00:02", "RETURN param:1"}},
    };
    // A jump without a label keeps its own text and still takes up a command, so the good jump
    // after it has the time of row 6. That one becomes " goto 0", since its label is in row 0 of
    // the task.
    if (withError)
        tasks[1].push_back({"00:00:00:05", "GOTO nowhere"});
    tasks[1].push_back({withError ? "00:00:00:06" : "00:00:00:05", " goto 0"});
    for (const std::vector<Line>& lines : tasks) {
        int task = -1;
        // The number of commands is needed before the first of them is compiled, and the index
        // handed back here is the one that CompileCommand takes.
        compiler->AddTaskEntry(static_cast<unsigned>(lines.size()), &task);
        for (size_t i = 0; i < lines.size(); ++i)
            compiler->CompileCommand(task, static_cast<int>(i), lines[i].time, lines[i].text);
    }
    // Comes after the last command, so that the checksum is taken from the finished image.
    compiler->UpdateImageChecksum();
    const ShowImage& image = compiler->GetImage();
    // A copy is returned because the image belongs to the compiler, which is destroyed when this
    // function ends.
    return std::vector<BYTE>(image.GetData(), image.GetData() + image.GetLength());
}

TEST(BuildPipeline, SmallShowWithOneRejectedCommand)
{
    TemporaryFolder folder;
    const std::string source = folder.File("show.qvs");
    const std::string compiled = folder.File("show.qvd");
    BuildSnapshot show = SmallShow(source, true);
    BuildRun build(show);

    EXPECT_EQ(build.Run(), BuildOutcome::Failed);
    // The message numbers commands from 1, but the field after it holds the row counted from 0:
    // Command 5 is row 4.
    EXPECT_EQ(
        build.Reporter.Output,
        std::vector<std::string>{"E|[Task \"Main\", Command 5]:  \"nowhere\" - Invalid Label|4|2"});
    // The report names its task by the pointer kept in the snapshot, so the check holds even where
    // two tasks share a name.
    EXPECT_EQ(build.Reporter.Tasks, std::vector<CTask*>{show.Tasks[1].Source});
    const std::vector<std::string> log = {
        "Quivane|Checking Syntax for \"Show\"...",
        "|  Initializing Alias List",
        "|  Adding Task Names as Aliases",
        "|    Adding Task Name \"Setup\" as \"task:0\"",
        "|    Adding Task Name \"Main\" as \"task:1\"",
        "|    Adding Task Name \"Helper\" as \"task:2\"",
        "|  Precompiling Commands",
        "|  Adding User-Defined Aliases",
        "|    Adding Alias \"delay\" as \"var:3\"",
        "|    Adding Alias \"short\" as \"15\"",
        "|  Compiling Tasks",
        "|    Adding Task \"Setup\"",
        "|    Adding Task \"Main\"",
        "|    Adding Task \"Helper\"",
        "|  Cleaning Up...",
        "Quivane|\"Show\" errors were found in the syntax!",
    };
    EXPECT_EQ(build.Reporter.Log, log);

    // A show with errors is written all the same, but nothing is kept to upload.
    std::vector<BYTE> file;
    ASSERT_TRUE(ReadFileBytes(compiled, file));
    // The failed build's file still contains the rejected command, as HandLaidImage lays it out
    // with its error.
    EXPECT_EQ(file, HandLaidImage(true));
    EXPECT_TRUE(build.Pipeline.GetCompiledCopy().empty());
    EXPECT_EQ(build.Pipeline.GetFileName().Str(), compiled);
}

TEST(BuildPipeline, SmallShowWithoutErrorsIsReadBack)
{
    TemporaryFolder folder;
    BuildSnapshot show = SmallShow(folder.File("show.qvs"), false);
    // At level 0 the log keeps just its opening and closing lines; at level 1 the same build lists
    // each step between them.
    show.DetailLevel = 0;
    BuildRun build(show);

    EXPECT_EQ(build.Run(), BuildOutcome::Succeeded);
    EXPECT_EQ(build.Reporter.Output,
              std::vector<std::string>{"I|\"Show\" - no errors found in the syntax|-1|0"});
    EXPECT_EQ(build.Reporter.Log,
              (std::vector<std::string>{"Quivane|Checking Syntax for \"Show\"...",
                                        "Quivane|\"Show\" no errors found in the syntax"}));
    std::vector<BYTE> file;
    ASSERT_TRUE(ReadFileBytes(folder.File("show.qvd"), file));
    EXPECT_EQ(file, HandLaidImage(false));
    EXPECT_EQ(build.Pipeline.GetCompiledCopy(), file);
    EXPECT_TRUE(build.Pipeline.IsPrecompiled());

    std::vector<std::string> aliases;
    for (int i = 0; i < build.Pipeline.GetAliases().GetCount(); ++i)
        aliases.push_back(build.Pipeline.GetAliases().GetAt(i).Name.Str() + "=" +
                          build.Pipeline.GetAliases().GetAt(i).Root.Str());
    // Task names come first, in task order, then the user's aliases. That order matters, as the
    // first definition of a name stays. All names are in lower case and the tasks are numbered
    // from 1.
    EXPECT_EQ(aliases, (std::vector<std::string>{"setup=task:1", "main=task:2", "helper=task:3",
                                                 "delay=var:3", "short=15"}));
}

TEST(BuildPipeline, ANeverSavedShowCompilesIntoATemporaryFile)
{
    BuildSnapshot show = MakeShow({{"Main", {"NONE"}}}, "Untitled", "");
    BuildRun build(show);
    EXPECT_EQ(build.Run(), BuildOutcome::Succeeded);
    const std::string name = build.Pipeline.GetFileName().Str();
    EXPECT_NE(name.find("Quivane"), std::string::npos) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".qvd");
    EXPECT_TRUE(FileExists(name));
    // The pipeline chose this path itself, outside the test's TemporaryFolder, so the test has to
    // delete the file.
    std::remove(name.c_str());
}

// Label names come from the words after LABEL, and a jump is cut at its GOTO
// keyword, whatever a string before it holds.
TEST(BuildPipeline, NumbersTheLabelsOfEachTask)
{
    // Both indexes are rows counted from 0, and the number in the expected " goto N" is the row of
    // the label. With "LABEL x" and "LABEL X" in one task the jump goes to row 0: names ignore
    // case and the first label wins.
    struct Case
    {
        std::vector<std::string> lines;
        int jump;
        const char* jumpText;
        int label;
        const char* labelText;
    } const cases[] = {
        {{"LABEL Start", "GOTO START"}, 1, " goto 0", 0, "label \"start\""},
        {{"LABEL Relabel", "GOTO relabel"}, 1, " goto 0", 0, "label \"relabel\""},
        {{"NONE", "IF \"goto x\" = var:1 GOTO End", "LABEL end"},
         1,
         "IF \"goto x\" = var:1  goto 2",
         2,
         "label \"end\""},
        {{"LABEL x", "LABEL X", "GOTO x"}, 2, " goto 0", 0, "label \"x\""},
        {{"GOTO \"my label\"", "LABEL my label // the top"}, 0, " goto 1", 1, "label \"my label\""},
        {{"GOTO none", "GOTO a", "LABEL a"}, 1, " goto 2", 2, "label \"a\""},
        {{"IF var:1 = 1 GOTO nothing GOTO b", "LABEL b"},
         0,
         "IF var:1 = 1 GOTO nothing  goto 1",
         1,
         "label \"b\""},
        {{"IF x:goto = 1 GOTO b", "LABEL b"}, 0, "IF x:goto = 1  goto 1", 1, "label \"b\""},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        BuildSnapshot show = MakeShow({{"Main", c.lines}}, "Show", folder.File("s.qvs").c_str());
        folder.File("s.qvd");
        BuildRun build(show);
        // The outcome is left unchecked because some cases hold a jump that cannot be resolved.
        // They show that such a jump does not stop a later one from getting its number.
        build.Run();
        const std::vector<SnapshotCommand>& commands = show.Tasks[0].Commands;
        // The build writes CompileText into the snapshot it was given, so the rewritten lines are
        // read from the show. The text before GOTO keeps its blank and " goto 2" is added to it,
        // which leaves two blanks in "var:1  goto 2".
        EXPECT_EQ(commands[static_cast<size_t>(c.jump)].CompileText.Str(), c.jumpText)
            << c.lines[0];
        EXPECT_EQ(commands[static_cast<size_t>(c.label)].CompileText.Str(), c.labelText)
            << c.lines[0];
    }
}

TEST(BuildPipeline, AJumpToAnotherTasksLabelIsRejected)
{
    TemporaryFolder folder;
    BuildSnapshot show =
        MakeShow({{"A", {"LABEL far"}}, {"B", {"GOTO far"}}}, "Show", folder.File("s.qvs").c_str());
    folder.File("s.qvd");
    BuildRun build(show);
    EXPECT_EQ(build.Run(), BuildOutcome::Failed);
    // An empty CompileText means label numbering left the jump alone. The command is then judged
    // by its own text and rejected, although task A has a label of that name.
    EXPECT_TRUE(show.Tasks[1].Commands[0].CompileText.IsEmpty());
    EXPECT_EQ(build.Reporter.Output,
              std::vector<std::string>{"E|[Task \"B\", Command 1]:  \"far\" - Invalid Label|0|2"});
}

// A list of "DIGOUTPUT:1" and as many more outputs as take its expansion
// past the line's 64 KB room (each comma repeats the 10 bytes "DIGOUTPUT:").
std::string ListPastItsRoom()
{
    std::string list = "DIGOUTPUT:1";
    // 6600 commas add 66,000 bytes of repeated "DIGOUTPUT:", more than the 65,536 of 64 KB, while
    // the list as typed takes up only about 13 KB. Fewer than about 5,300 items would fit and test
    // nothing.
    for (int i = 0; i < 6600; ++i)
        list += ",1";
    return list + ";";
}

// A line whose list would pass its room is a syntax error of that command,
// on its task and row, and the build fails with it rather than cancelling;
// a remarked line is not compiled, and fails nothing.
TEST(BuildPipeline, AListPastItsRoomIsAnErrorOnItsLine)
{
    const std::string list = ListPastItsRoom();
    const std::string listError = "\"DIGOUTPUT\" - List expansion exceeds 64 KB; the line "
                                  "cannot be compiled";
    const struct
    {
        const char* name;
        std::string line;
        BuildOutcome outcome;
        std::string output;
    } cases[] = {
        {"compiled", "ON " + list, BuildOutcome::Failed,
         "E|[Task \"Main\", Command 2]:  " + listError + "|1|2"},
        {"through an alias", "ON outputs", BuildOutcome::Failed,
         "E|[Task \"Main\", Command 2]:  " + listError + "|1|2"},
        {"remarked", "#ON " + list, BuildOutcome::Succeeded,
         "I|\"Show\" - no errors found in the syntax|-1|0"},
    };
    // The alias line with the long list is part of all three shows, and the remarked case
    // succeeds, so defining the alias is no error in itself. The sound commands before and after
    // the tested line show that the error falls on row 1 and that neither neighbour is reported.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        // The list stays a list in the root only when a word follows it: the
        // last word of a line has its commas made blanks.
        BuildSnapshot show = MakeShow({{"Setup", {"ALIAS outputs " + list + " 2"}},
                                       {"Main", {"ON DIGOUTPUT:2", c.line, "OFF DIGOUTPUT:2"}}},
                                      "Show", folder.File("s.qvs").c_str());
        folder.File("s.qvd");
        BuildRun build(show);
        EXPECT_EQ(build.Run(), c.outcome);
        // The flag is checked as well as the outcome, since giving up on a line must not look like
        // the user's cancel.
        EXPECT_FALSE(build.Cancel.load());
        EXPECT_EQ(build.Reporter.Output, std::vector<std::string>{c.output});
        if (c.outcome == BuildOutcome::Failed) {
            EXPECT_EQ(build.Reporter.Tasks, std::vector<CTask*>{show.Tasks[1].Source});
        }
        EXPECT_EQ(build.Reporter.Log.back(),
                  c.outcome == BuildOutcome::Failed
                      ? "Quivane|\"Show\" errors were found in the syntax!"
                      : "Quivane|\"Show\" no errors found in the syntax");
    }
}

TEST(BuildPipeline, TaskNamesTwiceAreWarnedAbout)
{
    TemporaryFolder folder;
    BuildSnapshot show = MakeShow({{"A", {"NONE"}}, {"A", {"NONE"}}, {"a", {"NONE"}}}, "Show",
                                  folder.File("s.qvs").c_str());
    folder.File("s.qvd");
    BuildRun build(show);
    EXPECT_EQ(build.Run(), BuildOutcome::Succeeded);
    // One warning for three tasks: the second "A" repeats a name exactly, while "a" differs in
    // case and draws none. It gets no alias of its own either, because alias names ignore case.
    EXPECT_EQ(build.Reporter.Output,
              (std::vector<std::string>{"W|\"A\" - Task already exists|-1|0",
                                        "I|\"Show\" - no errors found in the syntax|-1|0"}));
    // The warning points at the task that repeats the name, not at the one that had it first.
    EXPECT_EQ(build.Reporter.Tasks[0], show.Tasks[1].Source);
    ASSERT_EQ(build.Pipeline.GetAliases().GetCount(), 1) << "the alias of a name stays the first";
    EXPECT_EQ(build.Pipeline.GetAliases().GetAt(0).Root.Str(), "task:1");
}

TEST(BuildPipeline, ATaskNameTooLongEndsTheNames)
{
    TemporaryFolder folder;
    const std::string longName(256, 'x');
    BuildSnapshot show =
        MakeShow({{"First", {"NONE"}}, {longName.c_str(), {"NONE"}}, {"Later", {"NONE"}}}, "Show",
                 folder.File("s.qvs").c_str());
    folder.File("s.qvd");
    BuildRun build(show);
    EXPECT_EQ(build.Run(), BuildOutcome::Failed);
    EXPECT_EQ(build.Reporter.Output,
              std::vector<std::string>{"E|Could not process task \"" + longName + "\"|-1|0"});
    // "First" was added before the long name stopped the step, and "Later" was not reached: it has
    // neither an alias nor a name record. The task names are not undone when the build fails.
    EXPECT_EQ(build.Pipeline.GetAliases().GetCount(), 1);
    char value[kMaxNameEntryLength] = {};
    EXPECT_EQ(build.Compiler.LookupNameEntry("Later", value), 0);
}

// Unique long strings passed to a task: more than one image holds.
BuildSnapshot OverLimitShow(const std::string& path)
{
    BuildSnapshot show = MakeShow({{"Target", {"NONE"}}}, "Big", path.c_str());
    // The task and row numbers at the front make each of the 8,000 strings different. At 234
    // characters or more they come to at least 1,872,000 bytes, and the records around them take
    // the image past its limit of 2,048,000.
    for (int task = 0; task < 8; ++task) {
        SnapshotTask& copy = show.Tasks.emplace_back();
        copy.Name.Format("Sender%d", task);
        for (int i = 0; i < 1000; ++i) {
            SnapshotCommand& command = copy.Commands.emplace_back();
            command.TimeText = "00:00:00:01";
            command.CommandText.Format("task:1 \"%d-%d-%s\"", task, i,
                                       std::string(230, 'm').c_str());
        }
    }
    return show;
}

TEST(BuildPipeline, AShowTooBigForTheImageFailsWithItsMessage)
{
    TemporaryFolder folder;
    const std::string compiled = folder.File("big.qvd");
    // Four known bytes stand in for an earlier build, so that a file left alone can be told from
    // one cut short or written anew.
    build_test::WriteFileBytes(compiled, {1, 2, 3, 4});
    BuildSnapshot show = OverLimitShow(folder.File("big.qvs"));
    BuildRun build(show);

    EXPECT_EQ(build.Run(), BuildOutcome::Failed);
    // A full image ends the build at the command that no longer fits; the commands after it do not
    // add the same error again.
    ASSERT_EQ(build.Reporter.Output.size(), 1u);
    const std::string& line = build.Reporter.Output[0];
    EXPECT_EQ(line.substr(0, 2), "E|");
    // Just the end of the message is compared, as the task and command it names depend on how much
    // room the earlier records took.
    EXPECT_NE(line.find("]:  Show image full - a compiled show may not exceed 2,048,000 bytes|"),
              std::string::npos)
        << line;
    EXPECT_EQ(build.Reporter.Log.back(), "Quivane|\"Big\" errors were found in the syntax!");
    std::vector<BYTE> file;
    ASSERT_TRUE(ReadFileBytes(compiled, file));
    EXPECT_EQ(file, (std::vector<BYTE>{1, 2, 3, 4})) << "no part of an image is written";
}

// A compiled file that cannot be replaced fails the build, as a file not
// written rather than a syntax error: the earlier file is left alone and
// never becomes the copy to upload.
TEST(BuildPipeline, AFileThatCannotBeWrittenFailsTheBuild)
{
    TemporaryFolder folder;
    const std::string compiled = folder.File("show.qvd");
    build_test::WriteFileBytes(compiled, {9, 9, 9, 9});
    TemporaryFolder::MakeReadOnly(compiled);
    BuildSnapshot show = MakeShow({{"Main", {"NONE"}}}, "Show", folder.File("show.qvs").c_str());
    BuildRun build(show);

    // An outcome apart from Failed lets the caller tell a file problem from errors in the show,
    // which has none here.
    EXPECT_EQ(build.Run(), BuildOutcome::NotWritten);
    EXPECT_EQ(build.Reporter.Output,
              std::vector<std::string>{"E|Could not open the compiled show '" + compiled +
                                       "' for writing.|-1|0"});
    // The log stops after its opening line: neither of the closing lines about the syntax is
    // written when the file could not be.
    EXPECT_EQ(build.Reporter.Log,
              std::vector<std::string>{"Quivane|Checking Syntax for \"Show\"..."});
    EXPECT_TRUE(build.Pipeline.GetCompiledCopy().empty());
    std::vector<BYTE> file;
    ASSERT_TRUE(ReadFileBytes(compiled, file));
    EXPECT_EQ(file, (std::vector<BYTE>{9, 9, 9, 9}));
}

TEST(BuildPipeline, ACancelStopsTheBuildAndWritesNothing)
{
    TemporaryFolder folder;
    const std::string compiled = folder.File("show.qvd");
    BuildSnapshot show = SmallShow(folder.File("show.qvs"), false);
    BuildRun build(show);
    // The hook runs inside the build, so the cancel arrives at a known point, after Setup and
    // before Helper. It waits for a detail line, which SmallShow's level of 1 provides, and gets
    // the text without the "|" that the recorded log has.
    build.Reporter.OnLog = [&](const std::string& text) {
        if (text == "    Adding Task \"Main\"")
            build.Cancel = TRUE;
    };
    EXPECT_EQ(build.Run(), BuildOutcome::Cancelled);
    // Main's line being the last shows that Helper was not begun and that a cancelled build logs
    // no closing line.
    EXPECT_EQ(build.Reporter.Log.back(), "|    Adding Task \"Main\"");
    EXPECT_TRUE(build.Reporter.Output.empty());
    EXPECT_FALSE(FileExists(compiled)) << "a partial image is never written";
    // Precompiling was finished before the cancel came, so its result still counts. The second
    // build below is cancelled before that step and reports the opposite.
    EXPECT_TRUE(build.Pipeline.IsPrecompiled());

    // A new snapshot, because the first build has already written its compile texts into the other
    // one.
    BuildSnapshot again = SmallShow(folder.File("show.qvs"), false);
    BuildRun early(again);
    early.Cancel = TRUE;
    EXPECT_EQ(early.Run(), BuildOutcome::Cancelled);
    EXPECT_EQ(early.Reporter.ImagesOpened, 0) << "a cancel before the image keeps the last copy";
    EXPECT_FALSE(early.Pipeline.IsPrecompiled());
}

// The image's index only saves walking its chains: a build that walks them
// (the index dropped as soon as the image is opened) writes the same bytes.
TEST(BuildPipeline, TheIndexedImageEqualsTheWalkedOne)
{
    ShowSize size;
    size.Tasks = 80;
    size.Commands = 2500;
    size.Aliases = 60;
    size.FileNameLength = 30;
    // Generated once and used for both builds, so that the index is the one thing that can make
    // the images differ.
    const std::vector<GeneratedTask> generated = GenerateShow(size);
    TemporaryFolder folder;
    std::vector<BYTE> files[2];
    for (int walked = 0; walked < 2; ++walked) {
        const std::string path = folder.File("show" + std::to_string(walked) + ".qvs");
        folder.File("show" + std::to_string(walked) + ".qvd");
        BuildSnapshot show = MakeSnapshot(generated, "Show", path.c_str());
        BuildRun build(show);
        if (walked != 0)
            build.Reporter.OnImageOpened = [&] { build.Compiler.ImageByteAt(0); };
        build.Run();
        ASSERT_TRUE(ReadFileBytes(CompiledShowFileName(path.c_str()).Str(), files[walked]));
    }
    // Makes sure that the comparison below is not between two empty or tiny files, where walking
    // and indexing would hardly differ.
    EXPECT_GT(files[0].size(), 50000u);
    EXPECT_EQ(files[0], files[1]);
}

// The table of task arguments has no fixed size: a show that passes more
// arguments than its first room keeps every one.
TEST(BuildPipeline, KeepsEveryTaskArgument)
{
    // Ten more than the first room holds, so the table has to grow during the build. The last
    // argument is a string and the others are integers, so the type found at the last index shows
    // that this record was kept and is not a copy of another.
    constexpr int kArguments = kTaskArgRecordCapacity + 10;
    std::string call = "task:1";
    for (int i = 0; i < kArguments; ++i)
        call += i + 1 == kArguments ? " \"last\"" : " 1";
    TemporaryFolder folder;
    BuildSnapshot show = MakeShow({{"Target", {"WAIT param:1"}}, {"Caller", {call}}}, "Show",
                                  folder.File("s.qvs").c_str());
    folder.File("s.qvd");
    BuildRun build(show);
    build.Run();
    ASSERT_EQ(build.Compiler.GetTaskArgRecordCount(), kArguments);
    // The call says "task:1", but records count tasks and parameters from 0, so the last argument
    // is parameter kArguments - 1 of task 0.
    EXPECT_EQ(build.Compiler.IsArgOfType(0, kArguments - 1, {OperandType::String}), 1);
    EXPECT_EQ(build.Compiler.IsArgOfType(0, kArguments - 1, {OperandType::Integer}), 0);
}

TEST(TaskArgTable, AnswersLikeAWalkOfItsRecords)
{
    auto compiler = std::make_unique<CShowCompiler>();
    // Two records for the same parameter, as two calls with different arguments would leave. A
    // question is answered with yes if one of them has one of the types asked for.
    compiler->AddTaskArgRecord({1, 0, nullptr, nullptr, OperandType::Var});
    compiler->AddTaskArgRecord({1, 0, nullptr, nullptr, OperandType::String});
    // An argument that is itself a parameter also counts as an Integer, as the case {1, 1,
    // Integer} expects. Parameters without a record, such as {1, 2} and {0, 0}, give 0.
    compiler->AddTaskArgRecord({1, 1, nullptr, nullptr, OperandType::Param});
    struct Case
    {
        int task;
        int parameter;
        OperandTypeList types;
        int expected;
    } const cases[] = {
        {1, 0, {OperandType::Var}, 1},     {1, 0, {OperandType::Integer, OperandType::String}, 1},
        {1, 0, {OperandType::Integer}, 0}, {1, 1, {OperandType::Integer}, 1},
        {1, 2, {OperandType::Var}, 0},     {0, 0, {OperandType::Var}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compiler->IsArgOfType(c.task, c.parameter, c.types), c.expected)
            << c.task << "/" << c.parameter;
    // A type beyond the kept bits sends the question back to the records.
    compiler->AddTaskArgRecord({2, 0, nullptr, nullptr, static_cast<OperandType>(200)});
    // The same questions again, now answered from the records: the added record belongs to task 2
    // and must not change what is said about task 1.
    for (const Case& c : cases)
        EXPECT_EQ(compiler->IsArgOfType(c.task, c.parameter, c.types), c.expected);
    EXPECT_EQ(compiler->IsArgOfType(2, 0, {static_cast<OperandType>(200)}), 1);
    // Both the records and the quick answers kept beside them have to go, or the question below
    // would still get a yes.
    compiler->ClearTaskArgRecords();
    EXPECT_EQ(compiler->IsArgOfType(1, 0, {OperandType::Var}), 0);
}

} // namespace

namespace {

// FNV-1a over bytes, so a whole image or every Output line is pinned by one number.
std::uint64_t Fnv1a(const void* data, std::size_t size,
                    std::uint64_t hash = 14695981039346656037ull)
{
    // Read as unsigned, since a signed char of 0x80 or more would be sign-extended and change the
    // upper bits of the hash. Passing an earlier result as the start value continues it, as if the
    // pieces were one run of bytes.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The length and line count stand beside the hashes so that a mismatch tells more: equal lengths
// with different hashes mean changed content, not missing or added bytes.
struct BuildDigest
{
    std::uint64_t Image = 0;
    std::uint64_t Output = 0;
    std::size_t ImageLength = 0;
    std::size_t OutputLines = 0;
};

// Takes the show by reference because building writes into it, so a snapshot should be digested
// once. The outcome is ignored: errors are part of what gets pinned.
BuildDigest DigestOfBuild(BuildSnapshot& show)
{
    BuildRun build(show);
    build.Run();
    BuildDigest digest;
    // The image as built, whether or not errors kept it from being written.
    const ShowImage& image = build.Compiler.GetImage();
    // Without an image both of its fields stay 0.
    if (image.GetData() != nullptr) {
        digest.Image = Fnv1a(image.GetData(), image.GetLength());
        digest.ImageLength = image.GetLength();
    }
    // With a size of 0 no byte is read and the result is the FNV start value, from which the lines
    // below continue.
    digest.Output = Fnv1a("", 0);
    // The terminating zero is hashed with each line so that the line breaks count: "ab", "c" and
    // "a", "bc" would otherwise give the same number.
    for (const std::string& line : build.Reporter.Output)
        digest.Output = Fnv1a(line.c_str(), line.size() + 1, digest.Output);
    digest.OutputLines = build.Reporter.Output.size();
    return digest;
}

// Lines of every kind the compiler judges, many of them rejected, so the
// error lines are pinned as well as the image.
BuildSnapshot MixedLinesShow(const std::string& path)
{
    // Each shape is filled from the same four int values, so it may use at most four conversions
    // and only integer ones; a "%%" stays a percent sign. Adding, removing or moving a shape
    // changes the generated lines and with them the recorded numbers.
    static const char* const kShapes[] = {
        "START VIDOUTPUT:%d",
        "STOP VIDSOURCE:%d-%d",
        "SET VAR:%d %d",
        "SET DISPLAY:%d.BRIGHTNESS %d%%",
        "IF VAR:%d == %d GOTO Label%d",
        "TRIGGER SERPORT:%d.INBUFFERCHANGED TASK:%d",
        "QUEUE VIDSOURCE:%d \"clip %d.mpg\" loop",
        "ADDVAR VAR:%d VAR:VAR:%d",
        "WAIT 00:00:%02d:%02d",
        "SET SCREEN:%d.TEXT \"Hello  world %d\"",
        "START VIDOUTPUT:%d,%d,%d;",
        "OPEN TCPPORT:%d \"192.168.0.%d\" 5000",
        "SET HVX:%d.VAR:%d %d.%d",
        "// comment %d",
        "LABEL Label%d",
        "TASK:%d 5 system.hour 0x%X",
        "RAMP ANAOUTPUT:%d 0 255 00:00:%02d:00 // fade",
        "SET SERPORT:%d.INBUFFER:%d-%d \"ACK\"",
        "SET VAR:%d (VAR:%d)",
        "WAIT %d.5",
        "SET VAR:%d \"a\tb\" %d",
        "FORMATVAR VAR:%d \"%%d\" %d",
        "CALL TASK:%d %d \"x\" VAR:%d",
        "GOTO Label%d",
        "ON DIGOUTPUT:%d-%d",
        "SET VAR:%d -%d",
        "WRITE SERPORT:%d \"AT%d\"",
        "SET TIMER:%d 00:00:%02d:00",
    };
    std::vector<std::string> lines;
    // A fixed start value and unsigned arithmetic that wraps at 64 bits give the same 2,000 lines
    // on each run and platform, which the recorded hashes need. A library random distribution
    // would not promise that.
    std::uint64_t state = 0x5EED;
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Six bits and one added give 1 to 64 for both values, taken from separate bits of the
        // state. With a = 5 and b = 10 the list shape becomes "START VIDOUTPUT:5,10,15;".
        const int a = static_cast<int>((state >> 33) % 64) + 1;
        const int b = static_cast<int>((state >> 40) % 64) + 1;
        const char* shape = kShapes[(state >> 20) % std::size(kShapes)];
        char line[200];
        // A shape with fewer than four conversions ignores the values left over, and the size
        // given keeps the line inside its buffer.
        std::snprintf(line, sizeof line, shape, a, b, a + b, a % 60);
        lines.push_back(line);
    }
    // The second task defines Label1, but labels belong to their own task, so it does not help the
    // jumps in "Mixed".
    BuildSnapshot show =
        MakeShow({{"Mixed", lines}, {"Label", {"LABEL Label1", "WAIT 1"}}}, "Show", path.c_str());
    return show;
}

} // namespace

// The generated big show and a show of mixed, partly rejected lines build to
// the image bytes and Output lines recorded before the tokeniser and compiler
// were made faster: speed work must change no result.
TEST(BuildPipeline, GeneratedShowsBuildToTheRecordedResults)
{
    TemporaryFolder folder;
    const std::string bigPath = folder.File("big.qvs");
    folder.File("big.qvd");
    BuildSnapshot big = MakeSnapshot(GenerateShow(RealisticShowSize()), "Show", bigPath.c_str());
    const BuildDigest bigDigest = DigestOfBuild(big);
    const std::string mixedPath = folder.File("mixed.qvs");
    folder.File("mixed.qvd");
    BuildSnapshot mixed = MixedLinesShow(mixedPath);
    const BuildDigest mixedDigest = DigestOfBuild(mixed);
    // The big show stays 75,340 bytes below the limit of 2,048,000, so it nearly fills an image
    // without failing. Enlarging the generated show could turn this into a test of the overflow
    // error.
    EXPECT_EQ(bigDigest.ImageLength, 1972660u);
    EXPECT_EQ(bigDigest.Image, 0x715b008a94a34186ull);
    EXPECT_EQ(bigDigest.OutputLines, 1u);
    EXPECT_EQ(bigDigest.Output, 0x551bd78d4e47ce9full);
    // These checks are EXPECT so that one run shows all the values that changed. A deliberate
    // change to the image layout or to a message needs new numbers here; a change made for speed
    // must leave them as they are.
    EXPECT_EQ(mixedDigest.ImageLength, 88424u);
    EXPECT_EQ(mixedDigest.Image, 0xddf602002ce1b3f8ull);
    EXPECT_EQ(mixedDigest.OutputLines, 741u);
    EXPECT_EQ(mixedDigest.Output, 0xc94667858c057f91ull);
}
