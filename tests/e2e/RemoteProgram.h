// The test's hold on quivane.exe running as a process of its own: it starts
// the program, finds its windows, and reads its controls back the way another
// program must, through a page of memory inside the program for the controls
// whose answers are written through a pointer.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace quivane::e2e {

// The program's profile, under HKEY_CURRENT_USER.
inline constexpr char kProfileKey[] = "Software\\Morvath Inc.\\Quivane";

// A path of the build's POSIX file system as Wine reaches it, through Z:
// (a Windows path comes back as it is).
std::string WindowsPath(std::string path);
// A folder of the test's own under the temporary folder, with its backslash.
std::string TestFolder(const char* name);
// A file's whole content; empty when it cannot be read.
std::string FileBytes(const std::string& path);
// A show written without windows stores an empty layout, which would hide
// the task tree: removes those options from the file, so that the program's
// own layout applies. False when the file lacks one of them.
bool DropStoredLayout(const std::string& path);
// Removes the program's profile: it starts as on a machine it never ran on.
void ClearProfile();
// Writes one number of the profile (section below the profile's key).
void WriteProfileDword(const char* section, const char* entry, DWORD value);
// A main window placement that fits the tests' screen, in the profile.
void WriteTestWindowPlacement();

// One item of a tree control, in display order.
struct TreeItem
{
    HTREEITEM handle = nullptr;
    int depth = 0;
    std::string text;
    UINT state = 0;
};

class RemoteProgram
{
public:
    RemoteProgram() = default;
    ~RemoteProgram();
    RemoteProgram(const RemoteProgram&) = delete;
    RemoteProgram& operator=(const RemoteProgram&) = delete;

    // Starts the program (a POSIX or Windows path) with the command line's
    // arguments; false with Error().
    bool Start(const std::string& program, const std::string& arguments = {});
    // Ends the program if it is still running (posted close first, then ends it).
    void End();
    bool Running() const;
    // The exit code of the program once it has ended (STILL_ACTIVE before).
    DWORD ExitCode() const;
    DWORD ProcessId() const { return m_process.dwProcessId; }
    const std::string& Error() const { return m_error; }
    // Holds the program's main (UI) thread still: the input sent meanwhile
    // waits in its queue and is taken late, as on a busy machine.
    bool Pause();
    void Resume();
    // Sends input with the program held still, then lets it go on: it takes
    // all of that input in order, as one. A key and its modifiers are sent
    // this way: Wine's X11 driver sets the modifier keys to the X server's
    // state whenever a window of the program gets the X focus (a dialog, a
    // menu or a show closing, a floating frame or the main window
    // activated), and the server never saw the modifiers that SendInput
    // pressed, so a focus change taken between a modifier and its key, as a
    // loaded machine makes likely, lets the key come alone. False when the
    // program could not be held (the input is sent all the same).
    bool WhilePaused(const std::function<void()>& send);

    // A visible top-level window of the program whose class is the given one
    // (any when empty) and whose caption or message text holds the given text.
    HWND TopWindow(const std::string& className, const std::string& containing = {}) const;
    // Every visible top-level window of the program.
    std::vector<HWND> TopWindows() const;
    // The dialogs (class "#32770") of the program that are visible now.
    std::vector<HWND> Dialogs() const;

    // Text a control writes through lParam (status bar panes and the like).
    std::string TextByPointer(HWND hwnd, UINT message, WPARAM wParam, size_t capacity = 1024);
    // Sends a message whose lParam points to a structure: it is copied into
    // the program, the answer copied back; the message's result.
    LRESULT SendWithStruct(HWND hwnd, UINT message, WPARAM wParam, void* data, size_t size);
    // The items of a tree control in display order (expanded branches only).
    std::vector<TreeItem> TreeItems(HWND tree);
    // The rectangle of an item's label, in the tree's client coordinates.
    RECT TreeItemRect(HWND tree, HTREEITEM item);
    // The caption of a tab of a tab control.
    std::string TabText(HWND tabs, int index);
    // The texts of one column of a list view control, row by row.
    std::vector<std::string> ListViewTexts(HWND list, int column = 0);
    // The bounds of a list view row, in the control's client coordinates.
    RECT ListViewItemRect(HWND list, int row);

private:
    // A page of the program's memory for the controls' answers.
    void* RemotePage();
    bool Write(void* remote, const void* data, size_t size);
    bool Read(const void* remote, void* data, size_t size);
    // Sends a control's item query whose text (pszText, cchTextMax) goes to
    // the page's text room, and gives the text the control wrote there.
    template <typename Query>
    std::string QueryText(HWND hwnd, UINT message, WPARAM wParam, Query& query, int capacity);

    PROCESS_INFORMATION m_process = {};
    void* m_page = nullptr;
    std::string m_error;
};

// Window helpers that work on any process's windows.
// SendMessage with a time limit: a program that hangs fails the test instead
// of hanging it (0 then).
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
std::string WindowText(HWND hwnd);
std::string ClassName(HWND hwnd);
// The text a control holds (WM_GETTEXT, which the system carries across):
// GetWindowText gives only the caption for another process's window.
std::string ControlText(HWND hwnd);
// Every descendant of the window whose class is the given one (any when
// empty), in the order EnumChildWindows meets them.
std::vector<HWND> Descendants(HWND parent, const std::string& className = {});
HWND DescendantById(HWND parent, int id);
// The lines of a list box of any process (LB_GETTEXT is carried across).
std::vector<std::string> ListBoxLines(HWND list);
// A readable outline of a window and its children, for failure messages.
std::string DescribeWindows(HWND top);

} // namespace quivane::e2e
