// The system's Save As dialog as the editor's host runs it for the document:
// a helper thread plays the user, reads what the dialog shows and answers it.
#include "FileCommandsSupport.h"

#include <gmock/gmock.h>

#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

constexpr int kWaitSteps = 500;
constexpr DWORD kWaitStepMilliseconds = 20;

struct DialogFinder
{
    HWND Dialog = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM found)
{
    char name[32] = {};
    GetClassNameA(window, name, sizeof(name));
    if (std::string(name) != "#32770")
        return TRUE;
    reinterpret_cast<DialogFinder*>(found)->Dialog = window;
    return FALSE;
}

// What the dialog showed, and how the user answers it.
struct DialogVisit
{
    std::string Folder;
    std::string FileName;
    std::string Filter;
    bool Found = false;
};

std::string DialogText(HWND dialog, UINT message, WPARAM id = 0)
{
    char text[MAX_PATH] = {};
    if (message == 0)
        GetDlgItemTextA(dialog, static_cast<int>(id), text, MAX_PATH);
    else
        SendMessageA(dialog, message, MAX_PATH, reinterpret_cast<LPARAM>(text));
    return text;
}

// Waits for the dialog of the thread, reads it and then types the file name
// (none: Cancel) and presses the default button.
void PlayUser(DWORD thread, const char* fileName, DialogVisit& visit)
{
    DialogFinder finder;
    for (int step = 0; step < kWaitSteps && finder.Dialog == nullptr; ++step) {
        Sleep(kWaitStepMilliseconds);
        EnumThreadWindows(thread, FindDialog, reinterpret_cast<LPARAM>(&finder));
        if (finder.Dialog != nullptr && GetDlgItem(finder.Dialog, cmb1) == nullptr)
            finder.Dialog = nullptr;
    }
    if (finder.Dialog == nullptr)
        return;
    HWND dialog = finder.Dialog;
    visit.Found = true;
    visit.Folder = DialogText(dialog, CDM_GETFOLDERPATH);
    visit.FileName = DialogText(dialog, CDM_GETSPEC);
    visit.Filter = DialogText(dialog, 0, cmb1);
    if (fileName == nullptr) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // The file name box is a combo box in newer dialogs, an edit box in older ones.
    const int nameBox = GetDlgItem(dialog, cmb13) != nullptr ? cmb13 : edt1;
    SendMessageA(dialog, CDM_SETCONTROLTEXT, nameBox, reinterpret_cast<LPARAM>(fileName));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

using SaveAsDialog = FileCommandsFixture;

TEST_F(SaveAsDialog, ShowsTheRequestAndGivesTheChosenPath)
{
    SaveAsDialogRequest request;
    request.DefaultExtension = kSaveAsDefaultExtension;
    request.FileName = "My Show.qvs";
    request.Filter = kSaveAsFilter;
    request.Flags = kSaveAsFlags;
    request.InitialFolder = Folder.c_str();

    struct Case
    {
        const char* Typed;
        BOOL Chosen;
        std::string Path;
    };
    const Case cases[] = {
        {nullptr, FALSE, ""},
        {"chosen", TRUE, Text(PathOf("chosen.qvs"))},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Typed != nullptr ? test.Typed : "cancelled");
        DialogVisit visit;
        std::thread user(PlayUser, GetCurrentThreadId(), test.Typed, std::ref(visit));
        CString path;
        const BOOL chosen = RunSaveAsFileDialog(request, nullptr, path);
        user.join();
        ASSERT_TRUE(visit.Found) << "no Save As dialog appeared";
        EXPECT_EQ(visit.Folder, Folder);
        EXPECT_EQ(visit.FileName, "My Show.qvs");
        EXPECT_EQ(visit.Filter, "Quivane Source File (*.qvs)");
        EXPECT_EQ(chosen, test.Chosen);
        if (chosen) {
            EXPECT_EQ(Text(path), test.Path);
        }
    }
}

} // namespace
