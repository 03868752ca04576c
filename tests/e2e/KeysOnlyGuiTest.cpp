// The real quivane.exe worked with the keys alone where the mouse used to be
// needed, each step checked by what the windows and the saved or exported
// file show:
// - Shift+F10 and the Menu key open the task tree's menu, whose Protection...
//   has a letter of its own; the protection dialog's labels have theirs, and
//   a refused passphrase leaves the focus in its field;
// - a key on a locked task's command list offers the unlock dialog;
// - a passphrase the code page cannot keep as typed is refused, saying why,
//   and nothing is stored;
// - Enter adds the first command of a task and Down reaches the add row;
// - Export | Selected Tasks writes exactly the tasks selected, by keys or mouse.
#include "tests/e2e/ProgramOnShow.h"

#include "bench/build/ShowDocument.h"
#include "document/Digest.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr char kProtectionCaption[] = "Change Task Protection";
constexpr char kUnlockCaption[] = "Unlock Task";
constexpr char kCodePageRefusal[] = "cannot store as typed";
constexpr char kExportTitle[] = "Export Tasks";
constexpr int kNewPassphraseField = 1055;
constexpr int kUnlockPassphraseField = 1060;
constexpr char kIntroCommand[] = "ON DIGOUTPUT:1";

std::string Folder()
{
    return TestFolder("QuivaneKeysOnly");
}

std::string ShowPath()
{
    return Folder() + "keys.qvs";
}

GeneratedTask TaskOf(const char* name, std::vector<GeneratedCommand> commands)
{
    GeneratedTask task;
    task.Name = name;
    task.Commands = std::move(commands);
    return task;
}

// "Intro" with a command, "Outro" without, three cues, and "Old", kept
// behind the passphrase "OOOO" as a file from before the code page check
// holds a passphrase typed as "ΩΩΩΩ"; saved the way the program saves.
void WriteShow(const std::string& path)
{
    std::vector<GeneratedTask> tasks = {TaskOf("Intro", {{"00:00:00:01", kIntroCommand, FALSE}}),
                                        TaskOf("Outro", {})};
    for (const char* cue : {"Cue1", "Cue2", "Cue3"})
        tasks.push_back(TaskOf(cue, {{"00:00:01:00", "ON DIGOUTPUT:2", FALSE}}));
    tasks.push_back(TaskOf("Old", {{"00:00:00:01", "ON DIGOUTPUT:9", FALSE}}));
    CQuivaneDoc show;
    show.m_bAutoDelete = FALSE;
    LoadGeneratedShow(show, tasks);
    CTask* old = show.GetFirstTask();
    while (old->Name != "Old")
        old = show.GetNextTask(old);
    old->Access = TaskAccess::ReadWrite;
    old->PassphraseDigest = CDigest::OfPassphrase("OOOO");
    ASSERT_TRUE(show.WriteSourceXml(path.c_str()));
}

// How many times the text holds part.
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class KeysOnly : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteShow(ShowPath()));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
    }

    static HWND Focus() { return FocusOf(MainWindow()); }

    static bool FocusWithin(HWND window)
    {
        HWND focus = Focus();
        return window != nullptr && focus != nullptr &&
               (focus == window || ::IsChild(window, focus));
    }

    // The tree takes the focus by F6 alone, at most once round the panes.
    static bool FocusTreeByKeys()
    {
        for (int press = 0; press < 8 && !FocusWithin(TaskTree()); ++press) {
            const HWND before = Focus();
            gui::TapKey(VK_F6);
            Wait([&] { return Focus() != before; }, 2000);
        }
        return FocusWithin(TaskTree());
    }

    // The tree's caret moved to the task by Home and Down.
    static bool SelectTaskByKeys(const std::string& name)
    {
        if (!FocusTreeByKeys())
            return false;
        gui::TapKey(VK_HOME);
        for (int step = 0; step < 12; ++step) {
            if (CaretText() == name)
                return true;
            gui::TapKey(VK_DOWN);
            Wait([&] { return CaretText() != ""; }, 1000);
        }
        return CaretText() == name;
    }

    static std::string CaretText()
    {
        const auto caret = reinterpret_cast<HTREEITEM>(
            Send(TaskTree(), TVM_GETNEXTITEM, TVGN_CARET, 0));
        for (const TreeItem& item : Program().TreeItems(TaskTree()))
            if (item.handle == caret)
                return item.text;
        return {};
    }

    static HWND OpenMenu(WORD key, std::initializer_list<WORD> modifiers)
    {
        TapChord(key, modifiers);
        HWND menu = nullptr;
        Wait([&] { return (menu = Program().TopWindow("#32768")) != nullptr; }, 5000);
        return menu;
    }

    // Protection... from the tree's menu opened with Shift+F10, then its letter.
    static HWND OpenProtection(const std::string& task)
    {
        if (!SelectTaskByKeys(task) || OpenMenu(VK_F10, {VK_SHIFT}) == nullptr)
            return nullptr;
        gui::TapKey('E');
        return WaitDialog(kProtectionCaption);
    }

    // The level "only authorized users may view and edit" and the new
    // passphrase typed twice, each reached by its underlined letter; OK by Enter.
    static void ProtectWith(const std::wstring& passphrase, const std::wstring& repeat)
    {
        TapChord('O', {VK_MENU});
        TapChord('N', {VK_MENU});
        gui::TypeUnicode(passphrase);
        TapChord('R', {VK_MENU});
        gui::TypeUnicode(repeat);
        gui::TapKey(VK_RETURN);
    }

    static bool Gone(HWND window)
    {
        return Wait([window] { return !::IsWindow(window); });
    }

    static std::string SaveAndRead()
    {
        TapChord('S', {VK_CONTROL});
        Wait([] { return !SaveEnabled(); });
        return FileBytes(ShowPath());
    }

    static std::string TaskElement(const std::string& file, const std::string& name)
    {
        const auto from = file.find("<Task Name=\"" + name + "\"");
        if (from == std::string::npos)
            return {};
        return file.substr(from, file.find("</Task>", from) - from);
    }
};

// Protection... reached by the keys, a refusal that leaves the focus in the
// new passphrase, and the task unlocked again by Enter in its command list.
TEST_F(KeysOnly, ATaskIsProtectedAndUnlockedWithTheKeysAlone)
{
    ASSERT_TRUE(SelectTaskByKeys("Outro"));
    ASSERT_NE(OpenMenu(VK_APPS, {}), nullptr) << "the Menu key opens no menu on the tree";
    gui::TapKey(VK_ESCAPE);
    ASSERT_TRUE(Wait([] { return Program().TopWindow("#32768") == nullptr; }));

    HWND dialog = OpenProtection("Intro");
    ASSERT_NE(dialog, nullptr) << "Shift+F10, E opens no protection dialog";
    ProtectWith(L"abc", L"abd");
    EXPECT_NE(AnswerMessageBox("do not match"), "");
    EXPECT_TRUE(Wait([&] { return Focus() == ::GetDlgItem(dialog, kNewPassphraseField); }))
        << "the focus is not back in the new passphrase: " << Focus();
    gui::TypeUnicode(L"abc");
    TapChord('R', {VK_MENU});
    gui::TypeUnicode(L"abc");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(Gone(dialog)) << "the protection dialog stays open";
    EXPECT_NE(TaskElement(SaveAndRead(), "Intro").find("Access=\"ReadWrite\""), std::string::npos)
        << FileBytes(ShowPath());

    // The task is hidden now: F6 to its command list, Enter offers the unlock.
    gui::TapKey(VK_F6);
    ASSERT_TRUE(Wait([] { return FocusWithin(CommandList()); }));
    gui::TapKey(VK_RETURN);
    HWND unlock = WaitDialog(kUnlockCaption);
    ASSERT_NE(unlock, nullptr) << "Enter on a locked task's commands offers no unlock";
    gui::TypeUnicode(L"abc");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(Gone(unlock));
    ASSERT_TRUE(Wait([] { return FocusWithin(CommandList()); }));
    gui::TapKey(VK_RETURN);
    EXPECT_TRUE(Wait([] { return Editing() && EditorText() == kIntroCommand; }))
        << "the unlocked task's command is not edited: " << EditorText();
    gui::TapKey(VK_ESCAPE);
}

// Each kind of passphrase, typed or pasted: one the code page holds is
// stored and unlocks; one it would keep as look-alikes or '?' is refused
// with the reason and nothing is stored.
TEST_F(KeysOnly, APassphraseTheCodePageCannotKeepIsRefusedBeforeAnythingIsStored)
{
    struct Case
    {
        const char* name;
        std::wstring passphrase;
        bool pasted;
        bool kept;
    };
    const Case cases[] = {
        {"Greek, typed: a look-alike", L"\u03A9\u03A9\u03A9\u03A9", false, false},
        {"Cyrillic, typed: '?'", L"\u0416\u0416\u0416\u0416", false, false},
        {"Cyrillic, pasted", L"\u0416\u0416\u0416\u0416", true, false},
        {"accents and the euro sign", L"Gr\u00FC\u00DFe\u20AC1", false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        HWND dialog = OpenProtection("Intro");
        ASSERT_NE(dialog, nullptr);
        if (test.pasted) {
            ASSERT_TRUE(gui::PutClipboardUnicode(test.passphrase));
            TapChord('O', {VK_MENU});
            TapChord('N', {VK_MENU});
            TapChord('V', {VK_CONTROL});
            TapChord('R', {VK_MENU});
            TapChord('V', {VK_CONTROL});
            gui::TapKey(VK_RETURN);
        } else {
            ProtectWith(test.passphrase, test.passphrase);
        }
        if (!test.kept) {
            EXPECT_NE(AnswerMessageBox(kCodePageRefusal), "") << "no refusal";
            EXPECT_TRUE(Wait([&] { return Focus() == ::GetDlgItem(dialog, kNewPassphraseField); }))
                << "the focus is not in the new passphrase";
            gui::TapKey(VK_ESCAPE);
            ASSERT_TRUE(Gone(dialog));
            UpdateBars();
            EXPECT_FALSE(SaveEnabled()) << "the show changed";
            EXPECT_NE(TaskElement(FileBytes(ShowPath()), "Intro").find("Access=\"Any\""),
                      std::string::npos);
            continue;
        }
        ASSERT_TRUE(Gone(dialog)) << "a passphrase the code page holds is refused";
        EXPECT_NE(TaskElement(SaveAndRead(), "Intro").find("Access=\"ReadWrite\""),
                  std::string::npos);
        gui::TapKey(VK_F6);
        ASSERT_TRUE(Wait([] { return FocusWithin(CommandList()); }));
        gui::TapKey(VK_RETURN);
        HWND unlock = WaitDialog(kUnlockCaption);
        ASSERT_NE(unlock, nullptr);
        gui::TypeUnicode(test.passphrase);
        gui::TapKey(VK_RETURN);
        ASSERT_TRUE(Gone(unlock));
        gui::TapKey(VK_RETURN);
        EXPECT_TRUE(Wait([] { return Editing() && EditorText() == kIntroCommand; }))
            << "the passphrase as typed does not unlock the task";
        gui::TapKey(VK_ESCAPE);
    }

    // A file from before the check holds "OOOO" for "ΩΩΩΩ": typed again, the
    // Greek is refused instead of unlocking by its look-alikes.
    ASSERT_TRUE(SelectTaskByKeys("Old"));
    gui::TapKey(VK_F6);
    ASSERT_TRUE(Wait([] { return FocusWithin(CommandList()); }));
    gui::TapKey(VK_RETURN);
    HWND unlock = WaitDialog(kUnlockCaption);
    ASSERT_NE(unlock, nullptr);
    gui::TypeUnicode(L"\u03A9\u03A9\u03A9\u03A9");
    gui::TapKey(VK_RETURN);
    EXPECT_NE(AnswerMessageBox(kCodePageRefusal), "") << "the look-alikes were taken";
    EXPECT_TRUE(::IsWindow(unlock));
    EXPECT_TRUE(Wait([&] { return Focus() == ::GetDlgItem(unlock, kUnlockPassphraseField); }));
    gui::TapKey(VK_ESCAPE);
    ASSERT_TRUE(Gone(unlock));
}

// Enter on the add row of a task without commands adds its first command;
// Down from the last command reaches the add row, where a character starts
// a new command instead of replacing the last one.
TEST_F(KeysOnly, TheFirstCommandOfATaskIsAddedWithTheKeys)
{
    ASSERT_TRUE(SelectTaskByKeys("Outro"));
    gui::TapKey(VK_F6);
    ASSERT_TRUE(Wait([] { return FocusWithin(CommandList()); }));
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(true)) << "Enter on the add row adds no command";
    TypeWhilePaused("ON DIGOUTPUT:5");
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));

    ASSERT_TRUE(SelectTaskByKeys("Intro"));
    gui::TapKey(VK_F6);
    ASSERT_TRUE(Wait([] { return FocusWithin(CommandList()); }));
    gui::TapKey(VK_DOWN);
    TypeWhilePaused("OFF DIGOUTPUT:1");
    ASSERT_TRUE(WaitEditing(true));
    gui::TapKey(VK_RETURN);
    ASSERT_TRUE(WaitEditing(false));

    const std::string file = SaveAndRead();
    EXPECT_NE(TaskElement(file, "Outro").find("ON DIGOUTPUT:5"), std::string::npos) << file;
    const std::string intro = TaskElement(file, "Intro");
    EXPECT_NE(intro.find(kIntroCommand), std::string::npos) << "the last command was replaced";
    EXPECT_NE(intro.find("OFF DIGOUTPUT:1"), std::string::npos) << intro;
}

// The file holds the tasks selected, and only those, whichever way they were
// selected; the menu command is there for a selection made with the keys.
TEST_F(KeysOnly, ExportSelectedTasksWritesExactlyTheSelection)
{
    struct Route
    {
        const char* name;
        std::function<bool()> select;
        std::vector<const char*> exported;
    };
    const Route routes[] = {
        {"Cue1 clicked", [] { return ClickTreeItem("Cue1"); }, {"Cue1"}},
        {"Cue1 clicked, Down", [] {
             return ClickTreeItem("Cue1") && (gui::TapKey(VK_DOWN), true) &&
                    Wait([] { return CaretText() == "Cue2"; });
         }, {"Cue2"}},
        {"Cue2 by the keys alone", [] { return SelectTaskByKeys("Cue2"); }, {"Cue2"}},
        {"Cue1 and Cue3 with Ctrl", [] {
             return ClickTreeItem("Cue1") && ClickTreeItem("Cue3", {VK_CONTROL});
         }, {"Cue1", "Cue3"}},
    };
    int file = 0;
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        ASSERT_TRUE(route.select());
        const std::string path = Folder() + "export" + std::to_string(++file) + ".qvs";
        ::DeleteFileA(path.c_str());
        // File | Export | Selected Tasks by its letters.
        ASSERT_NE(OpenMenu('F', {VK_MENU}), nullptr);
        gui::TapKey('E');
        gui::TapKey('T');
        HWND chooser = WaitDialog(kExportTitle);
        ASSERT_NE(chooser, nullptr) << "Export | Selected Tasks is not offered";
        EnterFileName(chooser, WindowsPath(path));
        EXPECT_NE(AnswerMessageBox("Exported"), "");
        const std::string exported = FileBytes(path);
        EXPECT_EQ(Count(exported, "<Task Name="), static_cast<int>(route.exported.size()))
            << exported;
        for (const char* name : route.exported)
            EXPECT_NE(exported.find(std::string("<Task Name=\"") + name + "\""), std::string::npos)
                << name;
    }
}

} // namespace
