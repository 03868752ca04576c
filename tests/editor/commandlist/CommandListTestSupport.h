// Fixture of the command list tests: a frame of the program's resources
// (menus and keys) whose only view is a CCommandView of a real show
// document, driven by real keyboard and mouse input. A failed test leaves a
// screenshot (the shared GUI support's) of the screen at its first failure.
#pragma once

#include <winsock2.h>

#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/CommandView.h"
#include "framework/Framework.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class CRecordingApp;

inline constexpr int kWaitMs = 5000;

CRecordingApp& TestApp();
// The shared pumps run the program's loop (pre-translation, accelerators,
// idle updates).
using quivane::test::PumpUntil;
using quivane::test::PumpUntilQuiet;

// Real input through SendInput: a key with optional Ctrl and Shift, a text
// typed key by key, and a left click at a point of a window's client area.
void PressKey(WORD key, bool control = false, bool shift = false);
// A key pressed (down) or released, as when it is held around a click.
void HoldKey(WORD key, bool down);
void TypeText(const std::string& text);
// The whole text's keys sent before the program takes any, as when it was busy.
void TypeTextWhileBusy(const std::string& text);
// A character typed with AltGr (Ctrl and Alt held) on a layout where
// AltGr+key types it.
void TypeWithAltGr(WORD key, char character);
void ClickAt(HWND window, POINT client);

// The clipboard's text of a format ("" when there is none).
std::string ReadClipboard(UINT format);
// Puts one text on the clipboard.
void PutClipboardText(UINT format, const std::string& text);

// Answers the list's questions instead of showing dialogs, and records them.
class CRecordingViewHost : public CommandViewHost
{
public:
    BOOL AskPassphrase(CCommandView&, CString& passphrase) override
    {
        ++asked;
        passphrase = answer.c_str();
        return answerOk;
    }
    int ShowMessage(CCommandView&, const CString& text, const CString& caption, UINT) override
    {
        messages.push_back(std::string(text) + "|" + std::string(caption));
        return IDOK;
    }
    int asked = 0;
    BOOL answerOk = FALSE;
    std::string answer;
    std::vector<std::string> messages;
};

class CommandListTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new task holding the commands ("time|command" each), shown in pane 0.
    CTask* ShowTask(const std::vector<std::string>& lines, const char* name = "Intro");
    // Shows a task made before (by ShowTask) in pane 0 again.
    void ShowExistingTask(CTask* task);
    CCommandView& View() { return *m_pView; }
    CTask& Task() { return *m_pTask; }
    int RowCount() { return View().GetListBox().GetCount(); }
    // Makes the cell the current one (position and column) and repaints.
    void SetCurrentCell(int position, int column);
    // Highlights exactly these rows.
    void Highlight(const std::vector<int>& rows);
    // The texts of the task, "time|command" each.
    std::vector<std::string> Lines();
    // The focus is in the list or its editor, and the frame is in front.
    void FocusList();
    // Opens the editor on the current cell with Enter and types the text over
    // what it held; the edit stays open. False when no editor opened.
    bool RetypeCurrentCell(const char* text);
    // Clicks the collapse box of the label on the row.
    void ClickCollapseBox(int row);
    bool WaitEditing(bool editing)
    {
        return PumpUntil([&] { return !!View().IsEditing() == editing; });
    }

    CQuivaneDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CCommandView* m_pView = nullptr;
    CTask* m_pTask = nullptr;
    CRecordingViewHost m_host;
    CommandViewHost* m_pPreviousHost = nullptr;
};
