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
        {false, "alias door diginput:1", TRUE, {"Door= diginput:1", "=lonely"}},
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
