// A show with a hidden task, opened, saved and built with the syntax detail
// off and on: no Log line, Output line, status text or saved byte holds the
// hidden task's text in clear, while its alias still works in the other
// tasks; once the task is unlocked the same build names its line.
#include "DocumentBuildSupport.h"

#include "document/Command.h"
#include "document/Digest.h"
#include "document/Task.h"
#include "framework/app/WinApp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace document_build_test {
namespace {

constexpr char kPassphrase[] = "opensesame";
// The application's profile, of the tests' own, where the detail level is read.
constexpr char kRegistryKey[] = "Quivane Hidden Task Build Tests";
// What the hidden task holds: an alias whose root is found nowhere else, and
// a line whose list of lights would pass the line's 64 KB room.
constexpr char kAliasRoot[] = "DIGOUTPUT:47";
constexpr char kListResource[] = "SPOTLIGHTS";
constexpr char kVaultName[] = "Vault";

std::string ListPastItsRoom()
{
    std::string line = std::string("ON ") + kListResource + ":1";
    for (int i = 0; i < 6600; ++i)
        line += ",1";
    return line + ";";
}

// The application whose profile holds the detail level, for one test.
class ProfileApp : public CWinApp
{
public:
    ProfileApp() { SetRegistryKey(kRegistryKey); }
};

void DeleteProfile()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
}

std::string FileText(const CString& path)
{
    std::ifstream file(path.GetString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct HiddenCase
{
    const char* name;
    // The passphrase is entered after the show is opened.
    bool unlocked;
    int detailLevel;
};

void PrintTo(const HiddenCase& c, std::ostream* out)
{
    *out << c.name;
}

const HiddenCase kHiddenCases[] = {
    {"HiddenWithoutDetail", false, 0},
    {"HiddenWithDetail", false, 1},
    {"ViewableWithoutDetail", true, 0},
    {"ViewableWithDetail", true, 1},
};

class HiddenTaskBuild : public DocumentFixture, public ::testing::WithParamInterface<HiddenCase>
{
protected:
    void SetUp() override
    {
        DeleteProfile();
        App = std::make_unique<ProfileApp>();
        App->WriteProfileInt(kSyntaxCheckDetailLevelSection, kSyntaxCheckDetailLevelEntry,
                             GetParam().detailLevel);
        DocumentFixture::SetUp();
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        Folder = CString(folder) + "qvhidden" + CString(std::to_string(::GetCurrentProcessId()));
        ::CreateDirectoryA(Folder, nullptr);
    }
    void TearDown() override
    {
        Opened.reset();
        DocumentFixture::TearDown();
        for (const CString& file : Files) {
            ::DeleteFileA(file);
            ::DeleteFileA(file + ".bak");
        }
        ::RemoveDirectoryA(Folder);
        App.reset();
        DeleteProfile();
    }

    CString File(const char* name)
    {
        const CString path = Folder + "\\" + name;
        Files.push_back(path);
        Files.push_back(path.Left(path.GetLength() - 4) + ".qvd");
        return path;
    }

    // The hidden task defines an alias and holds the line of the long list;
    // the open task after it uses the alias, once where its root is no term
    // to wait (the error would quote the root).
    void SaveProtectedShow(const CString& path)
    {
        Load(TasksOf({{kVaultName, {std::string("ALIAS cue ") + kAliasRoot, ListPastItsRoom()}},
                      {"Stage", {"ON cue", "OFF cue", "WAIT cue"}}}));
        CTask* vault = Document->GetFirstTask();
        vault->Access = TaskAccess::ReadWrite;
        vault->PassphraseDigest = CDigest::OfPassphrase(kPassphrase);
        ASSERT_TRUE(Document->WriteSourceXml(path));
    }

    std::unique_ptr<ProfileApp> App;
    std::unique_ptr<TestDocument> Opened;
    CString Folder;
    std::vector<CString> Files;
};

TEST_P(HiddenTaskBuild, NoOutputHoldsTheHiddenTaskInClear)
{
    const HiddenCase& c = GetParam();
    const CString first = File("first.qvs");
    const CString opened = File("opened.qvs");
    const CString built = File("built.qvs");
    SaveProtectedShow(first);

    Opened = std::make_unique<TestDocument>();
    Opened->m_bAutoDelete = FALSE;
    ASSERT_TRUE(Opened->OnOpenDocument(first));
    Opened->m_strTitle = "Show";
    CTask* vault = Opened->GetFirstTask();
    ASSERT_NE(vault, nullptr);
    ASSERT_EQ(vault->Name.Str(), kVaultName);
    if (c.unlocked)
        vault->Unlocked = Opened->CheckTaskPassphrase(vault, kPassphrase);
    ASSERT_EQ(vault->AreCommandsHidden() == FALSE, c.unlocked);
    ASSERT_TRUE(Opened->WriteSourceXml(opened));
    Host.ClearLog();
    Opened->OnCheckSyntax();
    ASSERT_TRUE(WaitForBuildThread(*Opened));
    ASSERT_TRUE(Opened->WriteSourceXml(built));

    // The alias works in the open task: the errors are the list's line and
    // the wait for a root that is no term, each on its task and row, and the
    // build failed rather than cancelled.
    const std::vector<std::string> output = Host.Output();
    const std::string listError = std::string("\"") + kListResource +
                                  "\" - List expansion exceeds 64 KB; the line cannot be compiled";
    const std::string waitError =
        std::string("\"") + kAliasRoot + "\" - Invalid Term to Wait.  Must be var:x or literal int";
    const std::string notice = kHiddenCommandsNotice;
    EXPECT_EQ(
        output,
        (std::vector<std::string>{
            "2|[Task \"Vault\", Command 2]:  " + (c.unlocked ? listError : notice) + "|1|2",
            "2|[Task \"Stage\", Command 3]:  " + (c.unlocked ? waitError : notice) + "|2|2"}));
    EXPECT_EQ(Host.OutputTaskSerials(),
              (std::vector<std::uint64_t>{vault->Serial, Opened->GetNextTask(vault)->Serial}));
    EXPECT_EQ(Host.LastStatus(), "Syntax check failed");
    std::string log;
    for (const std::string& line : Host.Log())
        log += line + "\n";
    EXPECT_NE(log.find("\"Show\" errors were found in the syntax!"), std::string::npos) << log;

    const std::string aliasStep =
        std::string("|    Adding Alias \"cue\" as \"") + kAliasRoot + "\"";
    const std::string hiddenAliasStep =
        std::string("|    [Task \"Vault\", Command 1]:  ") + kHiddenCommandsNotice;
    if (c.detailLevel > 0) {
        EXPECT_NE(log.find(c.unlocked ? aliasStep : hiddenAliasStep), std::string::npos) << log;
    }
    std::string outputText;
    for (const std::string& line : output)
        outputText += line + "\n";
    const struct
    {
        const char* name;
        std::string text;
        bool shownWhenUnlocked;
    } outputs[] = {
        {"Log", log, c.detailLevel > 0},
        {"Output", outputText, true},
        {"status", Host.LastStatus(), false},
        // The file keeps a protected task's texts scrambled, unlocked or not.
        {"first save", FileText(first), false},
        {"save after opening", FileText(opened), false},
        {"save after the build", FileText(built), false},
    };
    for (const auto& out : outputs) {
        SCOPED_TRACE(out.name);
        const bool shown = c.unlocked && out.shownWhenUnlocked;
        const bool holdsHiddenText = out.text.find(kAliasRoot) != std::string::npos ||
                                     out.text.find(kListResource) != std::string::npos;
        EXPECT_EQ(holdsHiddenText, shown) << out.text.substr(0, 4000);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HiddenTaskBuild, ::testing::ValuesIn(kHiddenCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace document_build_test
