// An alias line typed into a protected task that its passphrase unlocked, in
// the real quivane.exe: however the line then leaves (renamed in its cell,
// renamed by Replace All, or gone with its deleted task), File | Save writes
// none of what was typed into the task in clear, and a renamed alias works at
// once in the show's other task.
#include "tests/e2e/EditorSteps.h"

#include "bench/build/ShowDocument.h"
#include "document/Digest.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr UINT kCheckSyntaxCommand = 32894;
constexpr UINT kFileSaveCommand = 0xE103;
constexpr int kUnlockPassphraseField = 1060;
constexpr char kPassphrase[] = "opensesame";
constexpr char kSyntaxCheckSucceededLine[] = "**** Syntax check succeeded****";
// What the designer types into the protected task: the alias line and its
// root, which no line of the show holds in clear.
constexpr char kTypedLine[] = "ALIAS zqxtyped DMXOUTPUT:9";
constexpr char kTypedName[] = "zqxtyped";
constexpr char kRenamedLine[] = "ALIAS zqxfixed DMXOUTPUT:9";
constexpr char kRenamedName[] = "zqxfixed";
constexpr char kTypedRoot[] = "DMXOUTPUT:9";
// The show's task in clear uses the renamed alias.
constexpr char kStageLine[] = "ON zqxfixed";

std::string TestFolder()
{
    return quivane::e2e::TestFolder("QuivaneProtectedAlias");
}

// "Vault", hidden behind the passphrase, comes first, so that an alias its
// line defines is known when "Stage", in clear, uses it.
void WriteShow(const std::string& path)
{
    GeneratedTask stage;
    stage.Name = "Stage";
    stage.Commands.push_back({"00:00:00:01", kStageLine, FALSE});
    GeneratedTask vault;
    vault.Name = "Vault";
    vault.Commands.push_back({"00:00:00:01", "ON DIGOUTPUT:2", FALSE});
    vault.Commands.push_back({"00:00:00:02", "OFF DIGOUTPUT:2", FALSE});
    CQuivaneDoc show;
    show.m_bAutoDelete = FALSE;
    LoadGeneratedShow(show, {vault, stage});
    CTask* task = show.GetFirstTask();
    task->Access = TaskAccess::ReadWrite;
    task->PassphraseDigest = CDigest::OfPassphrase(kPassphrase);
    ASSERT_TRUE(show.WriteSourceXml(path.c_str()));
    ASSERT_TRUE(DropStoredLayout(path));
}

// The "Aliases" element of a saved show.
std::string AliasesElement(const std::string& file)
{
    const size_t start = file.find("<Aliases>");
    const size_t end = file.find("</Aliases>");
    return start == std::string::npos || end == std::string::npos
               ? std::string("(no Aliases element)")
               : file.substr(start, end - start);
}

class ProtectedAlias : public ::testing::Test, protected EditorSteps
{
protected:
    void SetUp() override
    {
        ClearProfile();
        WriteTestWindowPlacement();
        ::DeleteFileA((ShowPath() + ".bak").c_str());
        ASSERT_NO_FATAL_FAILURE(WriteShow(ShowPath()));
        s_program = &m_program;
        ASSERT_TRUE(m_program.Start(QUIVANE_PROGRAM_EXE, "\"" + ShowPath() + "\""))
            << m_program.Error();
        ASSERT_TRUE(Wait([] { return TaskTree() != nullptr; })) << "the show never opened";
        ::PostMessageA(ShowFrame(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        ASSERT_TRUE(Wait([] { return ::IsZoomed(ShowFrame()) != FALSE; }));
    }

    void TearDown() override
    {
        m_program.End();
        s_program = nullptr;
        ClearProfile();
    }

    static std::string ShowPath() { return TestFolder() + "vault.qvs"; }

    // The passphrase typed into the Unlock Task dialog that a click on the
    // hidden task's notice opens.
    static bool UnlockVault()
    {
        if (!ClickTreeItem("Vault") || !Wait([] { return CommandList() != nullptr; }))
            return false;
        RECT client = {};
        ::GetClientRect(CommandList(), &client);
        gui::ClickAt(CommandList(), POINT{client.right / 2, client.bottom / 2});
        HWND unlock = WaitDialog("Unlock Task");
        if (unlock == nullptr)
            return false;
        SetControlText(::GetDlgItem(unlock, kUnlockPassphraseField), kPassphrase);
        PressButton(unlock, IDOK);
        return Wait([] { return CommandRowCount() == 3 && FirstRowShown(); });
    }

    // File | Save, waited for until the file was written again (a save
    // replaces it with a new file, so its time changes even when its bytes
    // do not) and reads whole.
    static bool Save()
    {
        const FILETIME before = LastWriteTime();
        HWND main = MainWindow();
        if (main == nullptr || !::PostMessageA(main, WM_COMMAND, kFileSaveCommand, 0))
            return false;
        return Wait([&] {
            const FILETIME now = LastWriteTime();
            return ::CompareFileTime(&before, &now) != 0 &&
                   FileBytes(ShowPath()).find("</QuivaneSourceFile>") != std::string::npos;
        });
    }

    static FILETIME LastWriteTime()
    {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        ::GetFileAttributesExA(ShowPath().c_str(), GetFileExInfoStandard, &data);
        return data.ftLastWriteTime;
    }

    // What the designer typed into the vault stands nowhere in the file, and
    // the aliases hold neither name.
    void ExpectNothingTypedInClear(const std::string& when)
    {
        SCOPED_TRACE(when);
        const std::string file = FileBytes(ShowPath());
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file.find(kTypedName), std::string::npos) << file;
        EXPECT_EQ(file.find(kTypedRoot), std::string::npos) << file;
        EXPECT_EQ(AliasesElement(file).find(kRenamedName), std::string::npos)
            << AliasesElement(file);
    }

    RemoteProgram m_program;
};

// How the typed alias line leaves the show.
enum class Leaving
{
    RetypedInItsCell,
    RenamedByReplaceAll,
    TaskDeleted,
};

struct LeavingCase
{
    const char* name;
    Leaving leaving;
};

void PrintTo(const LeavingCase& leaving, std::ostream* out)
{
    *out << leaving.name;
}

class AliasLeaving : public ProtectedAlias, public ::testing::WithParamInterface<LeavingCase>
{
protected:
    bool Leave()
    {
        switch (GetParam().leaving) {
        case Leaving::RetypedInItsCell:
            return TypeIntoCell(0, kCommandCellX, kRenamedLine);
        case Leaving::RenamedByReplaceAll:
            return ReplaceAll(kTypedName, kRenamedName);
        case Leaving::TaskDeleted:
            return DeleteVault();
        }
        return false;
    }

    bool Renamed() const { return GetParam().leaving != Leaving::TaskDeleted; }

    // Edit | Replace (Ctrl+Shift+R) on a row of the vault, Replace All.
    static bool ReplaceAll(const char* findText, const char* replaceText)
    {
        constexpr int kFindField = 0x480;
        constexpr int kReplaceField = 0x481;
        constexpr int kReplaceAllButton = 0x401;
        ClickCommandRow(1, kCommandCellX);
        TapChord('R', {VK_CONTROL, VK_SHIFT});
        HWND dialog = WaitDialog("Replace");
        if (dialog == nullptr)
            return false;
        SetControlText(::GetDlgItem(dialog, kFindField), findText);
        SetControlText(::GetDlgItem(dialog, kReplaceField), replaceText);
        PressButton(dialog, kReplaceAllButton);
        const bool replaced = AnswerMessageBox("Replaced") == "Replaced 1 occurences.";
        PressButton(dialog, IDCANCEL);
        return Wait([dialog] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }) &&
               replaced;
    }

    // Delete on the vault's tree item, confirmed.
    static bool DeleteVault()
    {
        if (!ClickTreeItem("Vault"))
            return false;
        gui::TapKey(VK_DELETE);
        if (AnswerMessageBox("Are You Sure").empty())
            return false;
        return Wait([] { return FindItem(Program().TreeItems(TaskTree()), "Vault") == nullptr; });
    }
};

TEST_P(AliasLeaving, NothingTypedIntoTheUnlockedTaskIsSavedInClear)
{
    ASSERT_TRUE(UnlockVault()) << "the vault did not open with its passphrase";
    ASSERT_TRUE(TypeIntoCell(0, kCommandCellX, kTypedLine));
    ASSERT_TRUE(Leave()) << "the alias line could not be changed";
    ASSERT_TRUE(Save()) << "File | Save wrote nothing";
    ExpectNothingTypedInClear("saved after the change");
    if (!Renamed())
        return;

    // The renamed alias is the one Stage's line uses: the check finds no error.
    ::PostMessageA(MainWindow(), WM_COMMAND, kCheckSyntaxCommand, 0);
    EXPECT_TRUE(WaitLogLine(kSyntaxCheckSucceededLine)) << LogText();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AliasLeaving,
    ::testing::Values(LeavingCase{"RetypedInItsCell", Leaving::RetypedInItsCell},
                      LeavingCase{"RenamedByReplaceAll", Leaving::RenamedByReplaceAll},
                      LeavingCase{"TaskDeleted", Leaving::TaskDeleted}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
