// CFindReplaceHandler: what a show's frame does for find and replace. It
// opens the find/replace dialog for the four find commands, answers the
// dialog's registered message through the walk, shows matches in the first
// command list and keeps the dialog's place under "Window". The frame owns
// one, forwards the commands and the message to it, and tells it which
// command list is the first one.
#pragma once

#include "editor/FindReplaceWalk.h"
#include "editor/HiddenFindReplaceDialog.h"
#include "framework/Framework.h"

#include <climits>
#include <functional>

class CCommandView;

// The registry entries of the dialog's rectangle, under kFindWindowSection.
inline constexpr char kFindLeftEntry[] = "FindLeft";
inline constexpr char kFindTopEntry[] = "FindTop";
inline constexpr char kFindRightEntry[] = "FindRight";
inline constexpr char kFindBottomEntry[] = "FindBottom";

class CFindReplaceHandler : public FindReplaceHost
{
public:
    using CommandViewGetter = std::function<CCommandView*()>;

    CFindReplaceHandler(CFrameWnd& frame, CommandViewGetter firstCommandView);
    ~CFindReplaceHandler() override;
    CFindReplaceHandler(const CFindReplaceHandler&) = delete;
    CFindReplaceHandler& operator=(const CFindReplaceHandler&) = delete;

    // One of ID_FIND, ID_FIND_ALL_TASKS, ID_REPLACE, ID_REPLACE_ALL_TASKS.
    void OnFindCommand(UINT nID);
    // The dialog's registered message.
    LRESULT OnFindReplace(WPARAM wParam, LPARAM lParam);
    // Destroys an open dialog (the dialog object deletes itself).
    void DestroyDialog();

    // The open dialog, or null.
    CHiddenFindReplaceDialog* GetDialog() const;
    CFindReplaceWalk& Walk() { return m_walk; }

    // FindReplaceHost
    CQuivaneDoc* GetFindDocument() override;
    int ShowFindMessage(const CString& text, UINT type) override;
    void ShowFoundCell(CTask* task, int position) override;
    void ShowReplacedCells() override;

private:
    void PlaceDialog();
    void StoreDialogRect();
    // Moves the open dialog off a row (screen coordinates) it covers.
    void MoveDialogOff(const RECT& row);

    CFrameWnd& m_frame;
    CommandViewGetter m_firstCommandView;
    CFindReplaceWalk m_walk{*this};
    CHiddenFindReplaceDialog* m_pFindDialog = nullptr;
    HWND m_hFindDialog = nullptr;
    // The find command that opened the dialog.
    UINT m_nDialogCommand = 0;
};
