// The add item of the task tree in the real quivane.exe after a selection of
// several tasks: a plain click on "Click to add a task" selects it alone and
// opens its name editor, also when a Delete of that selection was answered
// Cancel just before.
#include "tests/e2e/ProgramOnShow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quivane::e2e;
namespace gui = quivane::test;

constexpr char kAddTaskItem[] = "Click to add a task";

std::string ShowPath()
{
    return TestFolder("QuivaneAddItemAfterSelection") + "tasks.qvs";
}

void WriteShow(const std::string& path)
{
    std::string tasks = "<Tasks>\r\n";
    for (const char* name : {"Intro", "Middle", "Outro"})
        tasks += TaskWithoutCommands(name);
    WriteShowFile(path, tasks + "</Tasks>\r\n");
}

class AddItemAfterSelection : public ProgramOnShow
{
protected:
    void SetUp() override
    {
        ProgramOnShow::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteShow(ShowPath()));
        ASSERT_NO_FATAL_FAILURE(StartProgramOn(ShowPath()));
    }

    // The labels of the selected items, one line each.
    std::string Selected()
    {
        std::string text;
        for (const TreeItem& item : m_program.TreeItems(TaskTree()))
            if (item.state & TVIS_SELECTED)
                text += item.text + "\n";
        return text;
    }

    static bool NameEditorOpen() { return VisibleDescendant(TaskTree(), "Edit") != nullptr; }
};

TEST_F(AddItemAfterSelection, APlainClickOnTheAddItemSelectsItAloneAndOpensItsEditor)
{
    for (const bool deleteCanceled : {false, true}) {
        SCOPED_TRACE(deleteCanceled ? "after a Delete answered Cancel" : "after the selection");
        ASSERT_TRUE(ClickTreeItem("Intro"));
        ASSERT_TRUE(Wait([&] { return Selected() == "Intro\n"; })) << Selected();
        // The selection is widened with Shift+Down, a chord the program takes
        // whole (TapChord); a Ctrl+click's modifier can be lost to Wine's
        // resynchronisation of the modifier keys on a focus change.
        TapChord(VK_DOWN, {VK_SHIFT});
        TapChord(VK_DOWN, {VK_SHIFT});
        ASSERT_TRUE(Wait([&] { return Selected() == "Intro\nMiddle\nOutro\n"; })) << Selected();
        if (deleteCanceled) {
            gui::TapKey(VK_DELETE);
            EXPECT_NE(AnswerMessageBox("Are You Sure", IDCANCEL), "");
            ASSERT_TRUE(Wait([] { return ::GetForegroundWindow() == MainWindow(); }));
        }
        ASSERT_TRUE(ClickTreeItem(kAddTaskItem));
        EXPECT_TRUE(Wait([] { return NameEditorOpen(); })) << "no name editor opens";
        const std::string selected = Selected();
        EXPECT_EQ(selected.find("Intro"), std::string::npos) << selected;
        EXPECT_EQ(selected.find("Outro"), std::string::npos) << selected;
        EXPECT_EQ(selected.find("Middle"), std::string::npos) << selected;
        // The editor given up adds nothing.
        gui::TapKey(VK_ESCAPE);
        ASSERT_TRUE(Wait([] { return !NameEditorOpen(); }));
    }
}

} // namespace
