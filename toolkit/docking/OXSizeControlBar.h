// COXSizeControlBar: the resizable docking control bar. It has no natural
// size: it keeps a floating size and a docked size for each orientation,
// which the dock bar and the floating frame write back as the user resizes,
// and reports whichever applies to the frame's layout. Its non-client area
// (border, caption, close and expand buttons) is drawn by the current skin's
// dock-bar part.
#pragma once

#include "framework/Framework.h"
#include "toolkit/docking/OXDockingMessages.h"
#include "toolkit/skins/OXDockbarSkin.h"

class COXDockbarSkinClassic;
class COXMDIFrameWndSizeDock;
class COXSizeDockBar;

// Toolkit style bits of a sizable bar (the caption bits are the part's
// OX_SIZEBAR_NOCAPTION, _NOCLOSEBUTTON, _NOEXPANDBUTTON and _TITLEBAR).
// Closing the bar's floating frame destroys and deletes the bar.
constexpr DWORD OX_SIZEBAR_DESTROYONCLOSE = 0x01;
// The bar is kept in the process-wide auto-delete list.
constexpr DWORD OX_SIZEBAR_AUTODELETE = 0x02;
// A right click shows the bar's context menu.
constexpr DWORD OX_SIZEBAR_CONTEXTMENU = 0x04;
// The context menu offers "Float as MDI Window".
constexpr DWORD OX_SIZEBAR_FLOATASMDI = 0x10;

// Bits of OnBarSizeChanged's nChanges.
constexpr UINT OX_BARCHANGE_SIZE = 1;
constexpr UINT OX_BARCHANGE_FLOATING = 2;

class COXSizeControlBar : public CControlBar, public COXDockbarSkinHost
{
    DECLARE_DYNAMIC(COXSizeControlBar)
public:
    explicit COXSizeControlBar(UINT nToolkitStyle = 0);
    ~COXSizeControlBar() override;

    BOOL CreateBar(CWnd* pParent, LPCTSTR pszTitle, UINT nID, DWORD dwStyle,
                   const RECT& rect = CFrameWnd::rectDefault);
    using CWnd::Create;
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    // The framework's docking with the toolkit's dock context.
    void EnableDocking(DWORD dwDockStyle);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    BOOL IsBarVisible() const { return IsVisible(); }
    void ShowBar(BOOL bShow);
    void SetActive(BOOL bActive, BOOL bDeactivateOthers);
    void SetExpanded(BOOL bExpanded);
    // The cursor's place inside the floating frame-to-be for a drag that
    // starts at client point (x, y).
    void SetDragOffset(int x, int y);
    // The docked bar's dock bar when it is a sizable one, else NULL.
    COXSizeDockBar* GetSizeDockBar() const;

    // Destroys the auto-delete bars of pFrame and deletes those whose windows
    // are gone.
    static void DestroyAutoDeleteBars(CFrameWnd* pFrame);

    // The skin host's questions.
    DWORD GetSizeBarStyle() const override { return m_nToolkitStyle; }
    int GetPressedCaptionButton() const override { return m_nTrackedButton; }
    BOOL IsExpanded() const override { return m_bExpanded; }
    BOOL IsActive() const override { return m_bActive; }
    BOOL CanExpand() override;

    virtual void DrawNonClient();
    // nChanges: OX_BARCHANGE_SIZE and OX_BARCHANGE_FLOATING.
    virtual void OnBarSizeChanged(int cx, int cy, BOOL bFloating, UINT nChanges);
    virtual void DrawCaption(CDC* pDC);
    virtual void DrawCloseButton(CDC* pDC);
    virtual void DrawExpandButton(CDC* pDC);

    // The dock-bar part: the current skin's, else the bar's own classic one.
    COXDockbarSkin* GetDockbarSkin();
    // Redraws the close and expand buttons (their hover look follows the mouse).
    void RedrawCaptionButtons();

    CSize m_FloatSize;
    // cx: the bar's share of its row; cy: the row's thickness.
    CSize m_HorzDockSize;
    // cx: the column's thickness; cy: the bar's share of it.
    CSize m_VertDockSize;
    CSize m_ExpandSaveSize;
    DWORD m_dwRememberedDockStyle = 0;
    DWORD m_nToolkitStyle;
    int m_nLastReportedCx = 65535;
    int m_nLastReportedCy = 65535;
    int m_nLastReportedFloating = 3;
    BOOL m_bDragging = FALSE;
    BOOL m_bDragPending = FALSE;
    int m_nSavedTabIndex = -1;
    int m_nDragOffsetX = 0;
    int m_nDragOffsetY = 0;
    // -1 none, OX_CAPTIONBUTTON_EXPAND or OX_CAPTIONBUTTON_CLOSE.
    int m_nTrackedButton = -1;
    BOOL m_bExpanded = FALSE;
    BOOL m_bActive = FALSE;
    CPoint m_ptDragStart;
    // The window is counted among the bars that keep the hover hook.
    BOOL m_bCountedWindow = FALSE;

protected:
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;
    void PostNcDestroy() override;
    // Takes the window off the count of bars that keep the hover hook.
    void ForgetCountedWindow();

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnWindowPosChanged(WINDOWPOS* pPos);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* pParams);
    void OnNcPaint();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnAppendBarMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarFloated(WPARAM wParam, LPARAM lParam);
    void OnAllowDocking();
    void OnHide();
    void OnFloatAsMDIWindow();

    // Appends the docking commands to hMenu.
    void AppendBarMenu(HMENU hMenu);
    // A client point in the window coordinates of the caption layout.
    CPoint ClientToWindowPoint(CPoint point) const;
    CRect WindowToClientRect(const CRect& rect) const;
    // The size-change report after the window moved or resized.
    void ReportSizeChange();
    void TrackCaptionButton(CPoint point);
    BOOL IsTabDockingOn() const;
    void ContinueTabDockingDrag(CPoint point);
    // The frame whose bars this bar belongs with.
    CFrameWnd* GetDockSiteFrame() const;
    // The docking MDI frame above the bar's dock site, NULL when there is none.
    COXMDIFrameWndSizeDock* GetDockingMDIFrame() const;

    COXDockbarSkinClassic* m_pDefaultDockbarSkin = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Process-wide state of the sizable bars.
extern CPtrArray* g_pAutoDeleteBars;
extern HHOOK g_hSizeBarMouseHook;
extern HWND g_hSizeBarHoverWnd;
