// CFrameWnd: a frame around views and control bars. It lays its bars out
// along its sides and gives the rest to the view (RecalcLayout), keeps the
// active view, routes commands (active view, then the frame, then the parent
// frame or the application), updates menus and its title from the active
// document, and translates its accelerators.
#pragma once

#include "framework/core/List.h"
#include "framework/windows/Wnd.h"

class CCmdUI;
class CControlBar;
class CDocument;
class CDockBar;
class CDockState;
class CMiniDockFrameWnd;
class CView;

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;

    // The system's default position and size.
    static const CRect rectDefault;

    // Creates the frame from resource nIDResource: its title string, menu,
    // accelerators and icon.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Creates the client area: by default the context's view.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // Lays the control bars out (WM_SIZEPARENT to each) and the view in the rest.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    virtual CDocument* GetActiveDocument();
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CFrameWnd* GetActiveFrame();
    virtual void ActivateFrame(int nCmdShow = -1);
    // Sends the first update to the views and shows the frame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    // Title and menu.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    void DelayUpdateFrameTitle();
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    virtual HACCEL GetDefaultAccelerator();

    // The status line: pane 0 of the message bar (the status bar).
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The prompt of a command: its string resource up to the first '\n'.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    virtual CWnd* GetMessageBar();
    // A bar's tool under the resting pointer shows its prompt in the status
    // line (nID), and the idle text once the pointer has left it (0).
    void ShowFlyByPrompt(UINT nID) override;
    // The command whose prompt the status line shows for a bar's tool (0: none).
    UINT GetFlyByPrompt() const { return m_nIDTracking; }

    // Docking (framework/bars, quivane_framework_bars): dock bars on the
    // sides in dwDockStyle (CBRS_ALIGN_*), docking, floating and showing bars.
    void EnableDocking(DWORD dwDockStyle);
    // nDockBarID 0: the first dock bar the bar may dock to.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Floats pBar in a frame at screen point; dwStyle lays it out (CBRS_ALIGN_*).
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000 /* top */);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    // View | Toolbar and View | Status Bar: the command's id is the bar's;
    // the item shows or hides the first bar with that id and is checked
    // while the bar is visible.
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
    // Dock state: taken, applied, and kept in the profile under lpszProfileName.
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);

    // Context help (Shift+F1, ID_CONTEXT_HELP), run by the top-level frame:
    // it takes the mouse and shows the help cursor until a left or right
    // click, Escape, a lost capture or a quit request; other keys, commands,
    // paints and timers keep working. A left click asks the window under the
    // pointer for its help context (GetHelpContextAt) and, once help mode is
    // over, the application's WinHelp for it.
    void OnContextHelp();
    // One message of the help loop, looked at but still queued: the handler
    // removes it. FALSE ends help mode; *pContext is then the help to show
    // (0: none).
    virtual BOOL ProcessHelpMsg(MSG& msg, DWORD* pContext);
    // Takes the mouse for help mode and shows the help cursor; FALSE when the
    // frame cannot have it (hidden or disabled).
    BOOL SetHelpCapture();
    static HCURSOR GetHelpCursor();
    // Client and non-client mouse messages.
    static BOOL IsHelpMouseMessage(UINT message);
    // The help context of the window of this thread under the screen point:
    // the first WM_HELPHITTEST answer from that window up, else the nearest
    // control id (HID_BASE_CONTROL), else the nearest frame's resource id
    // (HID_BASE_RESOURCE); 0 when there is none.
    DWORD GetHelpContextAt(POINT ptScreen) const;

    BOOL IsFrameWnd() const override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Before the accelerators: Alt+F4 in any window of the frame closes it
    // (TranslateCloseKey).
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Alt+F4 (its first press) in a window whose top-level window is this
    // frame, or a frame owned by it (a floating bar's): posts SC_CLOSE to
    // this frame, as the system's default handling of the key would, and
    // takes the key. The system leaves Alt+F4 to the window with the focus,
    // whose default handling closes that window's top-level window; but a
    // control may keep WM_SYSKEYDOWN to itself (Wine's tree view does), and a
    // floating bar's top-level window is its floating frame, which would
    // only hide the bar. A repeat of the key (KF_REPEAT, the key held down)
    // in this frame or a window it owns is taken and dropped: one press
    // closes once. Left alone: a child frame, a disabled frame (a modal
    // window is up and closes itself), and, for a first press, a frame
    // whose class has CS_NOCLOSE.
    BOOL TranslateCloseKey(MSG* pMsg);
    // hWnd's top-level window is this frame or a window this frame owns,
    // directly or through owned windows.
    BOOL IsOwnTopLevelWindow(HWND hWnd) const;
    // The window that Alt+F4 in hWnd closes: its top-level window, or for a
    // frame owned by a frame (a floating bar's) that owner's.
    static HWND GetCloseKeyTarget(HWND hWnd);
    // Shows the floating frames that hold this frame's shown bars, or hides
    // them all: a show's floating bars are seen only while it is active, as
    // its docked ones are.
    void ShowFloatingFrames(BOOL bShow);

    enum IdleFlags
    {
        idleMenu = 1,
        idleTitle = 2,
        idleNotify = 4,
        idleLayout = 8
    };

    HMENU m_hMenuDefault = nullptr; // the menu while no document supplies one
    HACCEL m_hAccelTable = nullptr;
    int m_nWindow = 0; // number of this frame on its document (0: alone)
    UINT m_nIDHelp = 0;
    BOOL m_bAutoMenuEnable = TRUE; // disables menu items that no handler takes
    UINT m_nIdleFlags = 0;
    CString m_strTitle;
    CPtrList m_listControlBars;                     // the frame's control bars, kept by the bars
    CRuntimeClass* m_pFloatingFrameClass = nullptr; // frame of floating bars
    DWORD m_dwDockStyle = 0;                        // sides that have dock bars
    BOOL m_bHelpMode = FALSE;                       // the help loop runs

    // This frame is the main window or one of its shows' windows, and a
    // dialog or box is up over it: it takes no close (OnWndMsg).
    BOOL IsBehindModalWindow() const;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Takes the looked-at message off the queue into msg; FALSE when it is
    // gone. A quit request handed out instead goes back to the queue.
    static BOOL RemoveHelpMessage(MSG& msg);
    // As the application's loop would: PreTranslateMessage, then dispatch.
    static void DispatchHelpMessage(MSG& msg);

    void PostNcDestroy() override;
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // A window class like the frame's own, with the icon of nIDResource.
    LPCTSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // A tool's tip: the part of its command's string after the line break.
    BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    CView* m_pViewActive = nullptr;
    UINT m_nIDTracking = 0;
    BOOL m_bInRecalcLayout = FALSE;

    DECLARE_MESSAGE_MAP()
};
