// CMainFrame: the program's single MDI main frame. It carries the Main and
// Build toolbars, the status bar and a Log bar (the lines of a show whose
// frame has no Log bar of its own), keeps the window placement and toolbar
// visibility in the registry, refuses to close during a build unless the
// user agrees to stop it, and holds the editor's global commands and the
// show-server requests (upload, start and stop tasks, execute a command).
//
// The base is the menu-bar frame with sizable docking; the menu organizer
// and the tab strip over the shows attach at creation.
#pragma once

// The server requests bring Winsock 2, which must come before <windows.h>.
#include <winsock2.h>

#include "editor/ChildFrame.h"
#include "editor/FileWaitIndicator.h"
#include "editor/LoggingOptionsDlg.h"
#include "editor/OptionsCommands.h"
#include "editor/OptionsHost.h"
#include "editor/OutputBar.h"
#include "editor/RemoteLogBar.h"
#include "editor/StatusBarEx.h"
#include "editor/TaskTreeHost.h"
#include "framework/windows/MDIFrameWnd.h"
#include "serverlink/HVXRequests.h"
#include "toolkit/menubar/OXSizeDockMenuBarFrame.h"
#include "toolkit/menus/OXFrameMenuOrganizer.h"
#include "toolkit/tabs/OXMDIClientTabHost.h"
#include "toolkit/toolbars/OXCoolToolBar.h"

#include <memory>

class CQuivaneDoc;

using CMainFrameBase = COXSizeDockMenuBarFrame;

// Registry values of the frame.
inline constexpr char kWindowSection[] = "Settings\\Window";
inline constexpr char kMainToolbarSection[] = "Settings\\Toolbars\\Main";
inline constexpr char kBuildToolbarSection[] = "Settings\\Toolbars\\Build";
inline constexpr char kShowEntry[] = "Show";
inline constexpr char kCloseDuringBuildQuestion[] =
    "In order to close, Quivane must stop compiling.  Would you like to stop compiling?";
inline constexpr char kDisconnectDuringSyncQuestion[] =
    "If you disconnect, the current synchronization will be canceled.\nAre you sure you wish to "
    "disconnect?";
inline constexpr char kNoAddressMessage[] =
    "You must set an IP address in order to connect to an HVX.";
inline constexpr UINT_PTR kToolbarID = 0xE800;
// The Build toolbar has an id of its own: the frame finds its bars by id, and
// a shared one left View | Toolbars | Standard acting on whichever bar came
// first.
inline constexpr UINT_PTR kBuildToolbarID = 0xE804;
inline constexpr UINT_PTR kStatusBarID = 0xE801;
// Build toolbar buttons whose texts follow the state.
inline constexpr int kConnectButton = 0;
inline constexpr int kCheckSyntaxButton = 1;
inline constexpr int kSynchronizeButton = 2;
inline constexpr int kNetworkButton = 3;
// How long closing waits for a build asked to stop.
inline constexpr DWORD kCloseBuildWait = 60000;
// Posted by workers: a status text (LPARAM a new CString) and a Build
// button text (WPARAM the button, LPARAM a new CString).
inline constexpr UINT kPostStatusTextMessage = WM_APP + 0x101;
inline constexpr UINT kPostBuildButtonTextMessage = WM_APP + 0x102;
// Posted by a compile thread whose synchronize must check the show again
// (WPARAM the request's ticket); handed to every open show.
inline constexpr UINT kSynchronizeRecheckMessage = WM_APP + 0x103;

class CMainFrame : public CMainFrameBase,
                   public OptionsHost,
                   public TaskTreeMainFrame,
                   public SaveEnabledTarget
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // Loads the frame; the first frame loaded becomes the main window.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CFrameWnd* GetActiveFrame() override;

    // The stored placement with its top-left corner moved into the work area
    // of the nearest monitor; FALSE when no monitor information is had.
    static BOOL ClampToWorkArea(CRect& rect);
    // Docks bar in the row of leftBar, right of it.
    void DockControlBarLeftOf(CControlBar* pBar, CControlBar* pLeftBar);

    // Tools/Options and Tools/Network... (docs/editor-options-protection.md).
    void OnToolsOptions();
    void OnNetworkOptions();
    LRESULT OnApplyOptions(WPARAM wParam, LPARAM lParam);
    static DWORD ParseDottedAddress(const CString& text)
    {
        return COptionsCommands::ParseDottedAddress(text);
    }

    // The show of the active child frame, if any.
    CQuivaneDoc* GetActiveShow() override;
    void SetLogScrolling(CQuivaneDoc& show, BOOL scrolling) override;

    // The show-server requests. UploadShow runs on a worker: the session's
    // own when called on the UI thread, else the calling one.
    HVXUploadOutcome UploadShow(CQuivaneDoc* pDocument);
    void StartStopTask(const CString& taskName, BOOL start);
    void StartStopSelectedTasks(BOOL start) override;
    void ExecuteCommand(const CString& taskName, int commandIndex);
    // From any thread: posts the synchronize's request to check a show again
    // (kSynchronizeRecheckMessage); FALSE when it could not be posted.
    BOOL QueueSynchronizeRecheck(std::uint64_t ticket);

    // Status pane 0 in the button-text colour, from any thread.
    void ShowStatusText(const CString& text);
    // Status pane 0 shown at once, on the UI thread: a wait that blocks the
    // message loop would otherwise never paint it.
    void ShowStatusTextNow(const CString& text);
    // TRUE on the thread that owns the frame's windows.
    BOOL IsOnUiThread() const;
    CString StatusPaneText() const;
    // A Build toolbar button's text, from any thread.
    void SetBuildButtonText(int button, const CString& text);

    CRemoteLogBar* GetLogBar() { return &m_wndLogBar; }
    COutputBar* GetOutputBar() { return &m_wndOutputBar; }

    // The pauses of every upload; tests shorten them.
    HVXUploadPauses m_UploadPauses;
    CLoggingOptionsDlg m_LoggingOptions;
    CStatusBarEx m_wndStatusBar;
    CFileWaitIndicator m_FileWaitIndicator{*this};
    COXCoolToolBar m_wndMainToolBar;
    COXCoolToolBar m_wndBuildToolBar;
    COXFrameMenuOrganizer m_MenuOrganizer;
    COXMDIClientTabHost m_TabHost;
    CRemoteLogBar m_wndLogBar;
    COutputBar m_wndOutputBar;
    // The Options sheet's pages, kept for the frame's lifetime.
    COptionsCommands m_Options{*this, *this};
    // The active show's modified flag, which enables File/Save; the active
    // show's frame keeps it current.
    BOOL m_bSaveEnabled = FALSE;
    void SetSaveEnabled(BOOL bEnabled) override { m_bSaveEnabled = bEnabled; }
    // Enables Edit/Rename; only the task tree changes it.
    BOOL m_bRenameEnabled = FALSE;
    BOOL IsRenameEnabled() const override { return m_bRenameEnabled; }
    void SetRenameEnabled(BOOL enabled) override { m_bRenameEnabled = enabled; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    LRESULT OnPostStatusText(WPARAM wParam, LPARAM lParam);
    LRESULT OnPostBuildButtonText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSynchronizeRecheck(WPARAM wParam, LPARAM lParam);

    // Commands and their update rules (MainFrameCommands.cpp).
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnUpdateNeedsShow(CCmdUI* pCmdUI);
    void OnUpdateRename(CCmdUI* pCmdUI);
    void OnUpdateLogScrolling(CCmdUI* pCmdUI);
    void OnIndentTasks();
    void OnUpdateNothing(CCmdUI* pCmdUI);
    void OnClearLog();
    void OnUpdateClearLog(CCmdUI* pCmdUI);
    void OnExportText();
    void OnConnect();
    void OnUpdateConnect(CCmdUI* pCmdUI);
    void OnUpdateCheckSyntax(CCmdUI* pCmdUI);
    void OnUpdateSynchronize(CCmdUI* pCmdUI);
    void OnLogScrolling();
    void OnMainToolbar();
    void OnUpdateMainToolbar(CCmdUI* pCmdUI);
    void OnBuildToolbar();
    void OnUpdateBuildToolbar(CCmdUI* pCmdUI);
    void ToggleToolbar(CControlBar& bar, const char* section);
    void OnStartTasks();
    void OnUpdateNeedsConnection(CCmdUI* pCmdUI);
    void OnHelpTopics();
    void OnUpdateConnectionPane(CCmdUI* pCmdUI);
    void OnUpdateAddressPane(CCmdUI* pCmdUI);

    // The menu organizer takes its images from the toolbars; the tab strip
    // shows one tab per open show.
    void AttachMenuOrganizer();
    void AttachTabHost();
    // The organizer and the menu bar prepare and update the popups: the
    // framework's own pop-up update does not run here.
    void OnInitMenu(CMenu* pMenu);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateToolbars();
    BOOL CreateBuildToolbar();
    BOOL CreateStatusBar();
    // The width of a text in the status bar's font, in pixels.
    int StatusTextWidth(const char* text);
    BOOL CreateBars();
    void RestoreToolbarVisibility();
    void SaveFramePlacement();
    BOOL StopBuildForClose(CQuivaneDoc& show);
    // TRUE, with the reason in the status bar where there is one to give,
    // when the frame may not close now.
    BOOL RefuseCloseDuringWait();
    void ConnectShow(CQuivaneDoc& show);
    void DisconnectShow(CQuivaneDoc& show);
};
