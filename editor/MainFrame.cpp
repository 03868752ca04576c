#include "editor/MainFrame.h"

#include "document/QuivaneDoc.h"
#include "editor/EditorDocumentHost.h"
#include "editor/OptionsPropertySheet.h"
#include "editor/QuivaneApp.h"
#include "editor/res/Resource.h"
#include "framework/app/WinApp.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <iterator>

// The run-time record names the base class itself, not its alias.
IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMainFrameBase)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_INITMENU()
ON_WM_INITMENUPOPUP()
ON_COMMAND(ID_TOOLS_OPTIONS, OnToolsOptions)
ON_COMMAND(ID_NETWORK_OPTIONS, OnNetworkOptions)
ON_UPDATE_COMMAND_UI(ID_NETWORK_OPTIONS, OnUpdateNeedsShow)
ON_MESSAGE(kApplyOptionsMessage, OnApplyOptions)
ON_MESSAGE(kPostStatusTextMessage, OnPostStatusText)
ON_MESSAGE(kPostBuildButtonTextMessage, OnPostBuildButtonText)
ON_MESSAGE(kSynchronizeRecheckMessage, OnSynchronizeRecheck)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateNeedsShow)
ON_UPDATE_COMMAND_UI(ID_EDIT_RENAME, OnUpdateRename)
ON_COMMAND(ID_INDENT_TASKS, OnIndentTasks)
ON_COMMAND(ID_UNINDENT_TASKS, OnIndentTasks)
ON_UPDATE_COMMAND_UI(ID_COMPILE, OnUpdateNothing)
ON_COMMAND(ID_CLEAR_LOG, OnClearLog)
ON_UPDATE_COMMAND_UI(ID_CLEAR_LOG, OnUpdateClearLog)
ON_COMMAND(ID_EXPORT_TEXT, OnExportText)
ON_COMMAND(ID_CONNECT, OnConnect)
ON_UPDATE_COMMAND_UI(ID_CONNECT, OnUpdateConnect)
ON_UPDATE_COMMAND_UI(ID_CHECK_SYNTAX, OnUpdateCheckSyntax)
ON_UPDATE_COMMAND_UI(ID_SYNCHRONIZE, OnUpdateSynchronize)
ON_COMMAND(ID_LOG_SCROLLING, OnLogScrolling)
ON_UPDATE_COMMAND_UI(ID_LOG_SCROLLING, OnUpdateLogScrolling)
ON_COMMAND(ID_VIEW_TOOLBAR, OnMainToolbar)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateMainToolbar)
ON_COMMAND(ID_VIEW_BUILD_TOOLBAR, OnBuildToolbar)
ON_UPDATE_COMMAND_UI(ID_VIEW_BUILD_TOOLBAR, OnUpdateBuildToolbar)
ON_COMMAND(ID_START_TASKS, OnStartTasks)
ON_UPDATE_COMMAND_UI(ID_START_TASKS, OnUpdateNeedsConnection)
ON_UPDATE_COMMAND_UI(ID_STOP_TASKS, OnUpdateNeedsConnection)
ON_COMMAND(ID_HELP_FINDER, OnHelpTopics)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_SMPTE, OnUpdateConnectionPane)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_ONLINE, OnUpdateAddressPane)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kToolbarStyle = 0x50402834; // child, visible, top, gripper, tips, fly-by, dynamic
constexpr DWORD kStatusBarStyle = 0x50008200;
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_SMPTE, ID_INDICATOR_ONLINE};
constexpr int kConnectionPaneWidening = 60;
constexpr char kWidestAddressText[] = "255.255.255.255:65535";
constexpr UINT kPaneNoBorders = 0x100;
constexpr int kBuildButtonCount = 5;
constexpr int kBuildButtonMaxWidth = 180;
// In button order: Connect, Check Syntax, Synchronize, Network, log scrolling.
constexpr UINT kBuildIcons[kBuildButtonCount] = {IDI_BUILD_CONNECT, IDI_BUILD_CHECK_SYNTAX,
                                                 IDI_BUILD_SYNCHRONIZE, IDI_BUILD_NETWORK,
                                                 IDI_BUILD_LOG_SCROLLING};
constexpr const char* kBuildTexts[] = {" Connect", " Check Syntax", " Synchronize", " Network"};
// The show's Log and Output bars when its frame has none: the styles a
// show's frame gives them.
constexpr DWORD kLogBarStyle = 0x5000C304;
constexpr DWORD kOutputBarStyle = 0x50009604;
constexpr char kLogBarTitle[] = "Log";
constexpr char kOutputBarTitle[] = "Output";
// An exit asked for while the UI thread waits for a show's build to end.
constexpr char kExitRefusedWhileBuildEndsStatus[] =
    "Quivane cannot exit while a show's build is ending; exit again in a few seconds.";
constexpr char kExitsOnceBuildEndsStatus[] = "Quivane exits once the build has ended.";

// How many exits the UI thread is inside. Kept outside the frame, which an
// exit that goes through deletes before its scope ends.
int g_exitsUnderWay = 0;

class ExitUnderWay
{
public:
    ExitUnderWay() { ++g_exitsUnderWay; }
    ~ExitUnderWay() { --g_exitsUnderWay; }
    ExitUnderWay(const ExitUnderWay&) = delete;
    ExitUnderWay& operator=(const ExitUnderWay&) = delete;
};

} // namespace

CMainFrame::CMainFrame() : m_LoggingOptions(this) {}

CMainFrame::~CMainFrame()
{
    // The application keeps a typed pointer to its frame beside its main window.
    if (auto* pApp = dynamic_cast<CQuivaneApp*>(AfxGetApp()); pApp && pApp->m_pMainFrame == this)
        pApp->m_pMainFrame = nullptr;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                           CCreateContext* pContext)
{
    if (!CMainFrameBase::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == nullptr)
        pApp->m_pMainWnd = this;
    return TRUE;
}

CFrameWnd* CMainFrame::GetActiveFrame()
{
    return CMainFrameBase::GetActiveFrame();
}

BOOL CMainFrame::ClampToWorkArea(CRect& rect)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    HMONITOR monitor = ::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST);
    if (monitor == nullptr || !::GetMonitorInfoA(monitor, &info))
        return FALSE;
    const CRect work(info.rcWork);
    const CPoint offset(work.left - info.rcMonitor.left, work.top - info.rcMonitor.top);
    CPoint topLeft = rect.TopLeft() + offset;
    if (!work.PtInRect(topLeft))
        topLeft = work.TopLeft();
    rect.OffsetRect(topLeft - rect.TopLeft());
    return TRUE;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMainFrameBase::PreCreateWindow(cs))
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    const int show = pApp != nullptr
                         ? static_cast<int>(pApp->GetProfileInt(kWindowSection, kShowEntry, -1))
                         : -1;
    if (show == -1)
        return TRUE;
    pApp->m_nCmdShow = show;
    const int left = static_cast<int>(pApp->GetProfileInt(kWindowSection, "Left", 0));
    const int top = static_cast<int>(pApp->GetProfileInt(kWindowSection, "Top", 0));
    const int right = static_cast<int>(pApp->GetProfileInt(kWindowSection, "Right", 0));
    const int bottom = static_cast<int>(pApp->GetProfileInt(kWindowSection, "Bottom", 0));
    CRect rect(left, top, right, bottom);
    if (!ClampToWorkArea(rect))
        return FALSE;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMainFrameBase::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateToolbars() || !CreateStatusBar() || !CreateBars())
        return -1;
    RestoreToolbarVisibility();
    AttachMenuOrganizer();
    AttachTabHost();
    m_FileWaitIndicator.Install();
    return 0;
}

// The frame's sizable dock bars on every side first, so the Log and Output
// bars can share a row with splitters; toolbars dock into them as into plain
// ones, and the menu bar takes the first row when the frame is made.
BOOL CMainFrame::CreateToolbars()
{
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndMainToolBar.CreateEx(this, TBSTYLE_FLAT, kToolbarStyle, CRect(0, 0, 0, 0),
                                   kToolbarID) ||
        !m_wndMainToolBar.LoadToolBar(IDR_MAINFRAME))
        return FALSE;
    m_wndMainToolBar.SetWindowText("Main");
    if (!CreateBuildToolbar())
        return FALSE;
    m_wndMainToolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndBuildToolBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndMainToolBar, AFX_IDW_DOCKBAR_TOP);
    DockControlBarLeftOf(&m_wndBuildToolBar, &m_wndMainToolBar);
    return TRUE;
}

BOOL CMainFrame::CreateBuildToolbar()
{
    if (!m_wndBuildToolBar.CreateEx(this, TBSTYLE_FLAT, kToolbarStyle, CRect(0, 0, 0, 0),
                                    kBuildToolbarID) ||
        !m_wndBuildToolBar.LoadToolBar(IDR_BUILD_TOOLBAR))
        return FALSE;
    m_wndBuildToolBar.ModifyStyle(0, TBSTYLE_LIST);
    m_wndBuildToolBar.SetWindowText("Build");
    CToolBarCtrl& control = m_wndBuildToolBar.GetToolBarCtrl();
    for (int i = 0; i < m_wndBuildToolBar.GetCount(); ++i) {
        const UINT style = m_wndBuildToolBar.GetButtonStyle(i);
        if ((style & TBBS_SEPARATOR) == 0)
            m_wndBuildToolBar.SetButtonStyle(i, style | TBSTYLE_AUTOSIZE);
    }
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(control.SendMessage(TB_GETIMAGELIST));
    if (images != nullptr) {
        for (int i = 0; i < kBuildButtonCount; ++i)
            ImageList_Remove(images, 0);
        for (UINT icon : kBuildIcons)
            ImageList_AddIcon(images, AfxGetApp()->LoadIcon(icon));
    }
    for (int i = 0; i < static_cast<int>(std::size(kBuildTexts)); ++i)
        m_wndBuildToolBar.SetButtonText(i, kBuildTexts[i]);
    m_wndBuildToolBar.SetButtonsMinMaxWidth(0, kBuildButtonMaxWidth);
    m_wndBuildToolBar.UpdateSizes();
    return TRUE;
}

BOOL CMainFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, kStatusBarID) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return FALSE;
    // The layout walks the bars from the top of the z-order: first in it, the
    // status bar keeps the frame's bottom edge below every docked bar.
    ::SetWindowPos(m_wndStatusBar.m_hWnd, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    m_wndStatusBar.GetPaneInfo(1, id, style, width);
    m_wndStatusBar.SetPaneInfo(1, id, style, width + kConnectionPaneWidening);
    // The address pane is sized for "Offline", too narrow for the address and
    // port it shows: it takes the width of the widest of them.
    m_wndStatusBar.GetPaneInfo(2, id, style, width);
    m_wndStatusBar.SetPaneInfo(2, id, style, std::max(width, StatusTextWidth(kWidestAddressText)));
    for (int pane = 1; pane <= 2; ++pane) {
        m_wndStatusBar.SetPaneStyle(pane, kPaneNoBorders);
        m_wndStatusBar.SetPaneText(pane, "", ::GetSysColor(COLOR_BTNTEXT));
    }
    return TRUE;
}

int CMainFrame::StatusTextWidth(const char* text)
{
    HDC dc = ::GetDC(m_wndStatusBar.m_hWnd);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(m_wndStatusBar.SendMessage(WM_GETFONT));
    HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    if (oldFont != nullptr)
        ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_wndStatusBar.m_hWnd, dc);
    return size.cx;
}

BOOL CMainFrame::CreateBars()
{
    if (!m_wndOutputBar.CreateBar(this, kOutputBarTitle, kOutputBarID, kOutputBarStyle,
                                  CRect(0, 0, 300, 120)) ||
        !m_wndLogBar.CreateBar(this, kLogBarTitle, kLogBarID, kLogBarStyle, CRect(0, 0, 300, 120)))
        return FALSE;
    m_wndLogBar.ReadSettings();
    m_wndLogBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndOutputBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndLogBar, AFX_IDW_DOCKBAR_BOTTOM);
    DockControlBar(&m_wndOutputBar, AFX_IDW_DOCKBAR_BOTTOM);
    // Every show's frame has its own Log and Output bars; these stay hidden
    // and only keep the lines of a show that has no frame.
    ShowControlBar(&m_wndLogBar, FALSE, FALSE);
    ShowControlBar(&m_wndOutputBar, FALSE, FALSE);
    return TRUE;
}

void CMainFrame::AttachMenuOrganizer()
{
    if (m_MenuOrganizer.AttachFrameWnd(this))
        m_MenuOrganizer.AutoSetMenuImages();
}

void CMainFrame::AttachTabHost()
{
    m_TabHost.Attach(this, TCS_HOTTRACK);
}

void CMainFrame::OnInitMenu(CMenu*) {}

void CMainFrame::OnInitMenuPopup(CMenu*, UINT, BOOL) {}

void CMainFrame::RestoreToolbarVisibility()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    ShowControlBar(&m_wndMainToolBar, pApp->GetProfileInt(kMainToolbarSection, kShowEntry, 1) != 0,
                   FALSE);
    ShowControlBar(&m_wndBuildToolBar,
                   pApp->GetProfileInt(kBuildToolbarSection, kShowEntry, 1) != 0, FALSE);
}

void CMainFrame::DockControlBarLeftOf(CControlBar* pBar, CControlBar* pLeftBar)
{
    RecalcLayout(TRUE);
    CRect rect;
    pLeftBar->GetWindowRect(&rect);
    rect.OffsetRect(1, 0);
    const DWORD style = pLeftBar->GetBarStyle();
    UINT dockBarID = AFX_IDW_DOCKBAR_RIGHT;
    if (style & CBRS_ALIGN_TOP)
        dockBarID = AFX_IDW_DOCKBAR_TOP;
    else if (style & CBRS_ALIGN_BOTTOM)
        dockBarID = AFX_IDW_DOCKBAR_BOTTOM;
    else if (style & CBRS_ALIGN_LEFT)
        dockBarID = AFX_IDW_DOCKBAR_LEFT;
    DockControlBar(pBar, dockBarID, &rect);
}

void CMainFrame::OnClose()
{
    if (RefuseCloseDuringWait())
        return;
    const ExitUnderWay exiting;
    CQuivaneDoc* show = GetActiveShow();
    if (show != nullptr && show->IsCompiling() && !StopBuildForClose(*show))
        return;
    SaveFramePlacement();
    CMainFrameBase::OnClose();
}

// FALSE when the user keeps the build running, and the frame open.
BOOL CMainFrame::StopBuildForClose(CQuivaneDoc& show)
{
    if (::MessageBoxA(m_hWnd, kCloseDuringBuildQuestion, AfxGetAppName(),
                      MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return FALSE;
    show.CancelCompile = TRUE;
    if (show.Session)
        show.Session->CancelUpload();
    if (show.CompileThread)
        show.WaitForWorker(*show.CompileThread, kCloseBuildWait, ShowWorker::Build);
    return TRUE;
}

// No show is asked about or closed while the UI thread waits for one of a
// show's workers, nor while a show's close or an exit is under way: the
// waiting function, or that close, still uses the show. Nothing is asked, so
// no show's answers are dropped. An exit asked for while the exit itself
// waits is told that the exit goes on; one asked for while a question of a
// close is on screen has its answer there.
BOOL CMainFrame::RefuseCloseDuringWait()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    for (CQuivaneDoc* show : OpenShowsOf(*app)) {
        if (show->IsWaitingForWorker()) {
            show->SetStatusText(g_exitsUnderWay > 0 ? kExitsOnceBuildEndsStatus
                                                    : kExitRefusedWhileBuildEndsStatus);
            return TRUE;
        }
        if (show->IsClosing())
            return TRUE;
    }
    return g_exitsUnderWay > 0;
}

void CMainFrame::SaveFramePlacement()
{
    CWinApp* pApp = AfxGetApp();
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (pApp == nullptr || !::GetWindowPlacement(m_hWnd, &placement))
        return;
    const CRect& normal = placement.rcNormalPosition;
    pApp->WriteProfileInt(kWindowSection, kShowEntry, static_cast<int>(placement.showCmd));
    pApp->WriteProfileInt(kWindowSection, "Left", normal.left);
    pApp->WriteProfileInt(kWindowSection, "Top", normal.top);
    pApp->WriteProfileInt(kWindowSection, "Right", normal.right);
    pApp->WriteProfileInt(kWindowSection, "Bottom", normal.bottom);
    pApp->WriteProfileInt(kMainToolbarSection, kShowEntry,
                          m_wndMainToolBar.IsWindowVisible() ? 1 : 0);
    pApp->WriteProfileInt(kBuildToolbarSection, kShowEntry,
                          m_wndBuildToolBar.IsWindowVisible() ? 1 : 0);
}

BOOL CMainFrame::IsOnUiThread() const
{
    return ::GetWindowThreadProcessId(m_hWnd, nullptr) == ::GetCurrentThreadId();
}

void CMainFrame::ShowStatusText(const CString& text)
{
    if (m_wndStatusBar.GetSafeHwnd() == nullptr)
        return;
    if (IsOnUiThread()) {
        m_wndStatusBar.SetPaneText(0, text, ::GetSysColor(COLOR_BTNTEXT), TRUE);
        return;
    }
    auto* copy = new CString(text);
    if (!PostMessage(kPostStatusTextMessage, 0, reinterpret_cast<LPARAM>(copy)))
        delete copy;
}

void CMainFrame::ShowStatusTextNow(const CString& text)
{
    if (m_wndStatusBar.GetSafeHwnd() == nullptr || !IsOnUiThread())
        return;
    m_wndStatusBar.SetPaneText(0, text, ::GetSysColor(COLOR_BTNTEXT), TRUE);
    m_wndStatusBar.UpdateWindow();
}

CString CMainFrame::StatusPaneText() const
{
    return m_wndStatusBar.GetSafeHwnd() != nullptr ? m_wndStatusBar.GetPaneText(0) : CString();
}

void CMainFrame::SetBuildButtonText(int button, const CString& text)
{
    if (m_wndBuildToolBar.GetSafeHwnd() == nullptr)
        return;
    if (IsOnUiThread()) {
        if (m_wndBuildToolBar.GetButtonText(button) != text) {
            m_wndBuildToolBar.SetButtonText(button, text);
            m_wndBuildToolBar.UpdateSizes();
            // The bar's width follows its buttons: the frame that holds it
            // (this one, or a floating frame) gives it its new size.
            if (CFrameWnd* holder = m_wndBuildToolBar.GetParentFrame())
                holder->RecalcLayout();
        }
        return;
    }
    auto* copy = new CString(text);
    if (!PostMessage(kPostBuildButtonTextMessage, static_cast<WPARAM>(button),
                     reinterpret_cast<LPARAM>(copy)))
        delete copy;
}

LRESULT CMainFrame::OnPostStatusText(WPARAM, LPARAM lParam)
{
    std::unique_ptr<CString> text(reinterpret_cast<CString*>(lParam));
    ShowStatusText(*text);
    return 0;
}

LRESULT CMainFrame::OnPostBuildButtonText(WPARAM wParam, LPARAM lParam)
{
    std::unique_ptr<CString> text(reinterpret_cast<CString*>(lParam));
    SetBuildButtonText(static_cast<int>(wParam), *text);
    return 0;
}

void CMainFrame::OnToolsOptions()
{
    m_Options.OnToolsOptions();
}

void CMainFrame::OnNetworkOptions()
{
    m_Options.OnNetworkOptions();
}

LRESULT CMainFrame::OnApplyOptions(WPARAM, LPARAM)
{
    return m_Options.OnApplyOptions();
}

CQuivaneDoc* CMainFrame::GetActiveShow()
{
    CFrameWnd* pFrame = GetActiveFrame();
    if (pFrame == nullptr || pFrame == this)
        return nullptr;
    CDocument* pDocument = pFrame->GetActiveDocument();
    if (pDocument == nullptr || !pDocument->IsKindOf(RUNTIME_CLASS(CQuivaneDoc)))
        return nullptr;
    return static_cast<CQuivaneDoc*>(pDocument);
}

void CMainFrame::SetLogScrolling(CQuivaneDoc& show, BOOL scrolling)
{
    if (GetActiveShow() != &show)
        return;
    if (CRemoteLogBar* pLogBar = CEditorDocumentHost::LogBarOf(show))
        pLogBar->SetScrolling(scrolling);
}
