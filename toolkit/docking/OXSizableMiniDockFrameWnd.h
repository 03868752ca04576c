// COXSizableMiniDockFrameWnd: the floating frame of floating bars. A frame
// holding one sizable bar has a resizable thick frame, a system menu of
// Move, Size and "&Hide", and keeps the user's new size as the bar's float
// size. Its non-client area is painted by the current skin's mini-frame part.
#pragma once

#include "framework/Framework.h"
#include "toolkit/skins/OXMiniFrameSkin.h"

class COXMiniFrameSkinClassic;

// Mini-frame style bits kept in the frame's window style.
constexpr DWORD MFS_SYNCACTIVE = 0x0100;
constexpr DWORD MFS_4THICKFRAME = 0x0200;
constexpr DWORD MFS_THICKFRAME = 0x0400;
constexpr DWORD MFS_MOVEFRAME = 0x0800;

// Frame kinds, decided once per frame by TrimSystemMenu.
constexpr int OX_MINIFRAME_UNDECIDED = 0;
constexpr int OX_MINIFRAME_PLAIN = 1;
constexpr int OX_MINIFRAME_SIZABLE = 2;

// String of the Close item of a sizable bar's floating frame.
constexpr UINT AFX_IDS_HIDE = 61457;

class COXSizableMiniDockFrameWnd : public CMiniDockFrameWnd, public COXMiniFrameSkinHost
{
    DECLARE_DYNCREATE(COXSizableMiniDockFrameWnd)
public:
    COXSizableMiniDockFrameWnd();
    ~COXSizableMiniDockFrameWnd() override;

    // Decides the frame kind once (while the frame holds a bar) and trims the
    // system menu and frame style for it; returns the kind.
    int TrimSystemMenu();
    // The current skin's mini-frame part, else the frame's own classic one.
    COXMiniFrameSkin* GetMiniFrameSkin();
    // The bar at index 1 of the frame's dock bar, NULL when none.
    CControlBar* GetFirstBar() const;
    // The frame holds one bar (its dock bar has no CBRS_FLOAT_MULTI).
    BOOL IsSingleBarFrame() const;
    // The frame's sizable bar when it holds exactly that, else NULL.
    class COXSizeControlBar* GetSizableBar() const;

    // Lays a sizable bar out over the whole client area; other frames are
    // sized around their bars.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // The first bar when it is a view bar, else NULL.
    class COXSizeViewBar* GetViewBar() const;
    // The child frame docked in the first bar, NULL when there is none.
    class COXMDIChildWndSizeDock* GetDockedChild() const;

    CWnd* GetViewBarChildFrame() const override;
    CWnd* GetActiveMDIChild() const override;

    BOOL m_bClosing = FALSE;
    int m_nFrameKind = OX_MINIFRAME_UNDECIDED;
    // The window is counted among the frames that keep the hover hook.
    BOOL m_bCountedWindow = FALSE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    // Takes the window off the count of frames that keep the hover hook.
    void ForgetCountedWindow();

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonUp(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    void OnNcRButtonDown(UINT nHitTest, CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL bActive);
    void OnSysCommand(UINT nID, LPARAM lParam);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnParentNotify(UINT message, LPARAM lParam);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    // What the client size must be grown by to give the bar's float size.
    CSize GetBorderGrowth(const CControlBar* pBar) const;
    BOOL HasSystemMenuItems() const;
    // Tracks the system menu at screen point and runs the chosen command.
    void TrackSystemMenu(CPoint point, const RECT* pExclude);
    void BringTopParentToForeground();
    void StartCaptionDrag(CPoint point);
    // Closes the child docked in the view bar, docking the bar back first.
    void CloseDockedChild(class COXSizeViewBar* pViewBar);
    // Tells a view bar that its child frame is to be activated.
    void ActivateDockedChild(BOOL bActive);

    COXMiniFrameSkinClassic* m_pDefaultMiniFrameSkin = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Process-wide: the floating frames' mouse hook (caption-button hover) and the
// window last seen under the mouse.
extern HHOOK g_hMiniFrameMouseHook;
extern HWND g_hMiniFrameHoverWnd;
