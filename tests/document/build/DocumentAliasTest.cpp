// The document's alias list, as the cell editor, the source file reader and
// the build change it, and the precompilation that the source file's reader
// and writer run on the UI thread.
#include "DocumentBuildSupport.h"

#include "document/Command.h"
#include "document/Task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace document_build_test {
namespace {

std::vector<std::string> AliasesOf(const CQuivaneDoc& document)
{
    std::vector<std::string> aliases;
    for (POSITION pos = document.Aliases.GetHeadPosition(); pos != nullptr;) {
        const CAliasEntry& alias = document.Aliases.GetNext(pos);
        aliases.push_back(alias.Name.Str() + "=" + alias.Root.Str());
    }
    return aliases;
}

using DocumentAliases = DocumentFixture;

TEST_F(DocumentAliases, TheCellEditorAddsAndRemovesAliasLines)
{
    struct Step
    {
        bool add;
        const char* line;
        BOOL result;
        std::vector<std::string> aliases;
    } const steps[] = {
        {true, "alias Door diginput:1", TRUE, {"Door= diginput:1"}},
        {true, "ALIAS door diginput:2", FALSE, {"Door= diginput:1"}},
        {true, "alias lonely", TRUE, {"Door= diginput:1", "=lonely"}},
        {true, "set var:1 2", FALSE, {"Door= diginput:1", "=lonely"}},
        // No two aliases share a name in any case: the line's name finds it.
        {false, "alias door diginput:1", TRUE, {"=lonely"}},
        {false, "alias Door diginput:1", TRUE, {"=lonely"}},
        {false, "lonely", TRUE, {"=lonely"}},
        {false, "alias x", TRUE, {}},
    };
    for (const Step& step : steps) {
        if (step.add)
            EXPECT_EQ(Document->AddAliasFromLine(step.line), step.result) << step.line;
        else
            Document->RemoveAliasFromLine(step.line);
        EXPECT_EQ(AliasesOf(*Document), step.aliases) << step.line;
    }
}

// A changed line of a task, as the cell editor and Replace commit it: the
// command holds the new text, then the document hears of the change.
void ChangeLine(CQuivaneDoc& document, CTask& task, int row, const char* text)
{
    CCommandText& line = task.GetCommandAt(row)->Command;
    const CString before = line.OriginalText;
    line.SetText(text);
    document.ChangeAliasLine(task, before, text);
}

TEST_F(DocumentAliases, AChangedAliasLineTakesItsOldAliasWithIt)
{
    Load(TasksOf(
        {{"Setup", {"alias door diginput:1", "none"}}, {"Spare", {"ALIAS Exit diginput:9"}}}));
    CTask& setup = *Document->GetFirstTask();
    Document->AddAliasFromLine("alias door diginput:1");
    Document->AddAliasFromLine("ALIAS Exit diginput:9");
    struct Step
    {
        int row;
        const char* text;
        std::vector<std::string> aliases;
    } const steps[] = {
        {0, "alias gate diginput:1", {"Exit= diginput:9", "gate= diginput:1"}},
        {0, "alias gate diginput:2", {"Exit= diginput:9", "gate= diginput:2"}},
        {0, "on diginput:2", {"Exit= diginput:9"}},
        {1, "alias EXIT diginput:5", {"Exit= diginput:9"}},
        // The other line of the name still defines it: its alias comes back.
        {1, "none", {"Exit= diginput:9"}},
        {0, "alias exit diginput:3", {"Exit= diginput:9"}},
    };
    for (const Step& step : steps) {
        ChangeLine(*Document, setup, step.row, step.text);
        EXPECT_EQ(AliasesOf(*Document), step.aliases) << step.text;
    }
    // The spare task's line goes: the name passes to the setup's line.
    Document->DeleteTaskSubtree(Document->GetNextTask(&setup));
    EXPECT_EQ(AliasesOf(*Document), std::vector<std::string>{"exit= diginput:3"});
}

// An alias that a line of a protected task defines is never stored in clear,
// by whichever way the line came to define it.
TEST_F(DocumentAliases, AnAliasOfAProtectedTasksLineIsMarkedSo)
{
    Load(TasksOf({{"Vault", {"none"}}, {"Stage", {"none"}}}));
    CTask& vault = *Document->GetFirstTask();
    CTask& stage = *Document->GetNextTask(&vault);
    vault.Access = TaskAccess::ReadWrite;
    ChangeLine(*Document, vault, 0, "alias secret dmxoutput:9");
    ChangeLine(*Document, stage, 0, "alias open dmxoutput:1");
    std::vector<std::string> marked;
    for (POSITION pos = Document->Aliases.GetHeadPosition(); pos != nullptr;) {
        const CAliasEntry& alias = Document->Aliases.GetNext(pos);
        marked.push_back(alias.Name.Str() + (alias.Protected ? " protected" : " clear"));
    }
    EXPECT_EQ(marked, (std::vector<std::string>{"secret protected", "open clear"}));
}

TEST_F(DocumentAliases, LookupAndSetAlias)
{
    EXPECT_TRUE(Document->SetAlias("projector", "vidoutput:1"));
    EXPECT_FALSE(Document->SetAlias("PROJECTOR", "vidoutput:2"));
    EXPECT_FALSE(Document->SetAlias("[screen]", "vidoutput:3"));
    CString root;
    EXPECT_TRUE(Document->LookupAlias("[Projector]", root));
    EXPECT_EQ(root.Str(), "vidoutput:1");
    EXPECT_FALSE(Document->LookupAlias("screen", root));
    EXPECT_TRUE(root.IsEmpty());
}

// The reader and writer derive the aliases from the alias lines. The
// precompilation reads no cancel request of a build, so the flag they used
// to clear and set around it can no longer stop a running build or skip it.
TEST_F(DocumentAliases, PrecompilationDerivesTheAliasesOfTheLines)
{
    Load(TasksOf({{"Setup", {"ALIAS Door diginput:1", "ALIAS Msg \"a  b\""}},
                  {"Main", {"START door", "task:1 5"}}}));
    CCommand* start = Document->GetNextTask(Document->GetFirstTask())->GetCommandAt(0);
    Document->CancelCompile = TRUE;

    Document->PrecompileCommands();
    EXPECT_EQ(AliasesOf(*Document), (std::vector<std::string>{"door=diginput:1", "msg=\"a  b\""}));
    EXPECT_TRUE(Document->Precompiled.load());
    EXPECT_TRUE(Document->CancelCompile.load()) << "untouched";
    EXPECT_EQ(start->Command.OriginalText.Str(), "START door")
        << "the show's own lines stay as typed";
    ASSERT_EQ(Document->Compiler.GetTaskArgRecordCount(), 1);
    EXPECT_EQ(Document->Compiler.GetTaskArgRecord(0).CallingCommand,
              Document->GetNextTask(Document->GetFirstTask())->GetCommandAt(1));

    Document->PrecompileCommands();
    EXPECT_EQ(AliasesOf(*Document).size(), 2u) << "a second run adds nothing";
}

TEST_F(DocumentAliases, ARecursiveAliasStopsThePrecompilation)
{
    Load(TasksOf({{"Setup", {"ALIAS loop loop"}}, {"Main", {"START loop"}}}));
    Document->PrecompileCommands();
    EXPECT_FALSE(Document->Precompiled.load());
    EXPECT_EQ(
        Host.Log(),
        std::vector<std::string>{
            "Quivane|Alias \"loop\": recursion depth (100) exceeded; cancelling compilation."});
    EXPECT_EQ(AliasesOf(*Document), std::vector<std::string>{"loop=loop"});
    EXPECT_FALSE(Document->CancelCompile.load());
}

} // namespace
} // namespace document_build_test
