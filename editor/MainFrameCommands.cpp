// The main frame's commands and the update rules it supplies.
#include "editor/MainFrame.h"

#include "document/Command.h"
#include "document/QuivaneDoc.h"
#include "document/Task.h"
#include "editor/EditorDocumentHost.h"
#include "editor/ShowFrameLink.h"
#include "editor/res/Resource.h"
#include "framework/app/CmdUI.h"
#include "framework/app/WinApp.h"
#include "framework/dialogs/FileDialog.h"

#include <htmlhelp.h>

namespace {

constexpr char kConnectToHVX[] = "Connect to HVX";
constexpr char kConnectMenu[] = "Connect";
constexpr char kDisconnectMenu[] = "Disconnect";
constexpr char kConnectButtonText[] = " Connect";
constexpr char kDisconnectButtonText[] = " Disconnect";
constexpr char kCheckSyntaxButtonText[] = " Check Syntax";
constexpr char kSynchronizeButtonText[] = " Synchronize";
constexpr char kCancelButtonText[] = " Cancel";
constexpr char kCheckSyntaxMenu[] = "Check Syntax...";
constexpr char kCancelSyntaxCheckMenu[] = "Cancel Syntax Check...";
constexpr char kCancelingSynchronization[] = "Canceling Synchronization...";
constexpr char kExportTitle[] = "Export to Text File";
constexpr char kExportFilter[] = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
constexpr char kExported[] = "File Exported Successfully!";
constexpr char kScrollingOn[] =
    "Log Scrolling Temporarily Enabled.  Set Permanently in Tools | Options | Network";
constexpr char kScrollingOff[] =
    "Log Scrolling Temporarily Disabled.  Set Permanently in Tools | Options | Network";
constexpr char kDisconnectedPane[] = "Disconnected";
constexpr char kConnectedPane[] = "Connected";
constexpr char kLoggedInPane[] = "Logged in";

// "Gala.qvs" from "C:\Shows\Gala.qvs" proposes "Gala.txt".
CString ExportFileName(const CString& path)
{
    CString name = path.Mid(path.ReverseFind('\\') + 1);
    const int dot = name.ReverseFind('.');
    return (dot >= 0 ? name.Left(dot) : name) + ".txt";
}

} // namespace

void CMainFrame::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    CQuivaneDoc* show = GetActiveShow();
    if (show == nullptr)
        m_bSaveEnabled = FALSE;
    // Typed text not yet committed is a change to save: Save commits it.
    ShowFrameLink* link = show != nullptr ? ShowFrameLink::Of(*show) : nullptr;
    pCmdUI->Enable(m_bSaveEnabled || (link != nullptr && link->HoldsTypedEdit()));
}

void CMainFrame::OnUpdateNeedsShow(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetActiveShow() != nullptr);
}

void CMainFrame::OnUpdateRename(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bRenameEnabled);
}

// Indent and Unindent belong to the task tree; elsewhere they do nothing.
void CMainFrame::OnIndentTasks() {}

void CMainFrame::OnUpdateNothing(CCmdUI*) {}

void CMainFrame::OnClearLog()
{
    CQuivaneDoc* show = GetActiveShow();
    if (CRemoteLogBar* bar = show != nullptr ? CEditorDocumentHost::LogBarOf(*show) : nullptr)
        bar->ClearLog();
}

void CMainFrame::OnUpdateClearLog(CCmdUI* pCmdUI)
{
    CQuivaneDoc* show = GetActiveShow();
    CRemoteLogBar* bar = show != nullptr ? CEditorDocumentHost::LogBarOf(*show) : nullptr;
    pCmdUI->Enable(bar != nullptr && bar->IsWindowVisible());
}

void CMainFrame::OnExportText()
{
    CQuivaneDoc* show = GetActiveShow();
    if (show == nullptr)
        return;
    // The text written is what the user sees, an open edit included.
    if (!show->Host().EndCellEdit(*show))
        return;
    const CString proposed = ExportFileName(show->GetPathName());
    CFileDialog dialog(FALSE, nullptr, proposed, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                       kExportFilter, this);
    dialog.m_ofn.lpstrTitle = kExportTitle;
    if (dialog.DoModal() != IDOK)
        return;
    if (!show->ExportTasksAsText(dialog.GetPathName()))
        return;
    show->AddLogLine(kEditorLogSource, kExported);
}

void CMainFrame::OnConnect()
{
    CQuivaneDoc* show = GetActiveShow();
    if (show == nullptr)
        return;
    // Disconnect also gives up a connect whose handshake is still under way.
    if (show->Connected || show->ConnectRequested)
        DisconnectShow(*show);
    else
        ConnectShow(*show);
}

void CMainFrame::DisconnectShow(CQuivaneDoc& show)
{
    if (show.IsSynchronizing()) {
        if (::MessageBoxA(m_hWnd, kDisconnectDuringSyncQuestion, AfxGetAppName(),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // The synchronize may have ended while the question was open: then there
    // is nothing left to cancel, and the disconnect simply goes on.
    if (show.IsSynchronizing()) {
        if (show.IsCompiling())
            show.StopCompileThread();
        show.AddLogLine(kEditorLogSource, kCancelingSynchronization);
        show.SynchronizePending = FALSE;
    }
    AfxGetApp()->DoWaitCursor(1);
    show.DisconnectFromServer();
    AfxGetApp()->DoWaitCursor(-1);
}

void CMainFrame::ConnectShow(CQuivaneDoc& show)
{
    if (show.DyrnetIPAddress.IsEmpty()) {
        OnNetworkOptions();
        if (show.DyrnetIPAddress.IsEmpty()) {
            ::MessageBoxA(m_hWnd, kNoAddressMessage, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    AfxGetApp()->DoWaitCursor(1);
    show.ConnectToServer();
    AfxGetApp()->DoWaitCursor(-1);
}

void CMainFrame::OnUpdateConnect(CCmdUI* pCmdUI)
{
    CQuivaneDoc* show = GetActiveShow();
    if (show == nullptr) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetText(kConnectToHVX);
        return;
    }
    pCmdUI->Enable(TRUE);
    const BOOL linked = show->Connected || show->ConnectRequested;
    pCmdUI->SetText(linked ? kDisconnectMenu : kConnectMenu);
    SetBuildButtonText(kConnectButton, linked ? kDisconnectButtonText : kConnectButtonText);
    SetBuildButtonText(kSynchronizeButton, kSynchronizeButtonText);
}

void CMainFrame::OnUpdateCheckSyntax(CCmdUI* pCmdUI)
{
    CQuivaneDoc* show = GetActiveShow();
    pCmdUI->Enable(show != nullptr && !show->IsSynchronizing());
    if (show == nullptr || show->IsSynchronizing())
        return;
    const BOOL building = show->IsCompiling();
    pCmdUI->SetText(building ? kCancelSyntaxCheckMenu : kCheckSyntaxMenu);
    SetBuildButtonText(kCheckSyntaxButton, building ? kCancelButtonText : kCheckSyntaxButtonText);
}

// The button reads Cancel while the build or the upload of a synchronize
// runs, and while a synchronize waits to check its show again.
void CMainFrame::OnUpdateSynchronize(CCmdUI* pCmdUI)
{
    CQuivaneDoc* show = GetActiveShow();
    if (show == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // The prompt of the toolbar button under the pointer keeps the status
    // line until the pointer leaves the button.
    if (GetFlyByPrompt() == 0)
        show->SetStatusText(CString());
    if (show->IsCompiling() || show->IsSynchronizing())
        SetBuildButtonText(kSynchronizeButton, kCancelButtonText);
    pCmdUI->Enable(show->Connected && (!show->IsCompiling() || show->IsSynchronizing()));
}

void CMainFrame::OnLogScrolling()
{
    CQuivaneDoc* show = GetActiveShow();
    CRemoteLogBar* bar = show != nullptr ? CEditorDocumentHost::LogBarOf(*show) : nullptr;
    if (bar == nullptr)
        return;
    bar->SetScrolling(!bar->GetScrolling());
    show->AddLogLine(kEditorLogSource, bar->GetScrolling() ? kScrollingOn : kScrollingOff);
}

// The button shows whether the active show's log scrolls.
void CMainFrame::OnUpdateLogScrolling(CCmdUI* pCmdUI)
{
    CQuivaneDoc* show = GetActiveShow();
    CRemoteLogBar* bar = show != nullptr ? CEditorDocumentHost::LogBarOf(*show) : nullptr;
    pCmdUI->Enable(show != nullptr);
    pCmdUI->SetCheck(bar != nullptr && bar->GetScrolling() ? 1 : 0);
}

// Each toolbar item acts on its own bar, not on the first bar found by the
// command's id: a bar's window id is not ours alone to keep (under load the
// Main toolbar was found numbered as an MDI window). The bar shows or hides at
// once and its stored visibility follows; the check mark is the bar's
// visibility, not the stored value, which a clean profile lacks while the
// bar is shown.
void CMainFrame::ToggleToolbar(CControlBar& bar, const char* section)
{
    const BOOL show = !bar.IsWindowVisible();
    ShowControlBar(&bar, show, FALSE);
    AfxGetApp()->WriteProfileInt(section, kShowEntry, show ? 1 : 0);
}

void CMainFrame::OnMainToolbar()
{
    ToggleToolbar(m_wndMainToolBar, kMainToolbarSection);
}

void CMainFrame::OnUpdateMainToolbar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_wndMainToolBar.IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnBuildToolbar()
{
    ToggleToolbar(m_wndBuildToolBar, kBuildToolbarSection);
}

void CMainFrame::OnUpdateBuildToolbar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_wndBuildToolBar.IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnStartTasks()
{
    StartStopSelectedTasks(TRUE);
}

void CMainFrame::OnUpdateNeedsConnection(CCmdUI* pCmdUI)
{
    CQuivaneDoc* show = GetActiveShow();
    pCmdUI->Enable(show != nullptr && show->Connected);
}

void CMainFrame::OnHelpTopics()
{
    // The same help file as F1, and the same message when it is missing.
    AfxGetApp()->HtmlHelp(0, HH_DISPLAY_TOPIC);
}

void CMainFrame::OnUpdateConnectionPane(CCmdUI* pCmdUI)
{
    CQuivaneDoc* show = GetActiveShow();
    pCmdUI->Enable(TRUE);
    if (show == nullptr)
        pCmdUI->SetText("");
    else
        pCmdUI->SetText(show->LoggedIn    ? kLoggedInPane
                        : show->Connected ? kConnectedPane
                                          : kDisconnectedPane);
}

void CMainFrame::OnUpdateAddressPane(CCmdUI* pCmdUI)
{
    CQuivaneDoc* show = GetActiveShow();
    pCmdUI->Enable(TRUE);
    pCmdUI->SetText(show == nullptr ? CString() : show->ShownServerAddress());
}
