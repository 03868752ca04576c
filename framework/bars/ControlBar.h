// CControlBar: a strip of a frame (toolbar, status bar, dock bar, sizable
// bar). A bar either takes its strip itself while the frame lays out
// (WM_SIZEPARENT) or sits in one of the frame's dock bars, docked or floating
// in a mini frame; its buttons or panes follow the commands' update handlers
// at idle time.
#pragma once

#include "framework/app/StandardIds.h"
#include "framework/gdi/Rect.h"
#include "framework/gdi/Size.h"
#include "framework/windows/Wnd.h"

class CDC;
class CDockBar;
class CDockContext;
class CFrameWnd;

// Bar styles: the side a bar aligns to, the borders it draws and how it sizes.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_ORIENT_ANY = CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT;
constexpr DWORD CBRS_ALL = 0x0040FFFF;
constexpr DWORD CBRS_NOALIGN = 0;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// How far docked bars overlap their neighbours' borders along each axis.
constexpr int AFX_CX_BORDER = 1;
constexpr int AFX_CY_BORDER = 1;

// Modes of CalcDynamicLayout.
constexpr DWORD LM_STRETCH = 0x01;
constexpr DWORD LM_HORZ = 0x02;
constexpr DWORD LM_MRUWIDTH = 0x04;
constexpr DWORD LM_HORZDOCK = 0x08;
constexpr DWORD LM_VERTDOCK = 0x10;
constexpr DWORD LM_LENGTHY = 0x20;
constexpr DWORD LM_COMMIT = 0x40;

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The bar's size when it lies along a side (bHorz) or stands on one,
    // stretched across the whole side or at its natural length.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // The size for a layout mode (LM_*) and, with LM_LENGTHY, a wanted length.
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Brings the bar's items up to date with their update handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    // The room inside the bar's borders (and gripper).
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);
    // Shows or hides the bar; the frame relays out when it next can.
    virtual void DelayShow(BOOL bShow);
    virtual BOOL IsVisible() const;
    // CBRS_TOOLTIPS shows a tip over each button, CBRS_FLYBY its prompt in
    // the frame's status line.
    UINT GetToolTipModes() const override;
    void ShowFlyByPrompt(UINT nID) override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    CRect GetBorders() const;

    // Lets the bar be dragged to the sides in dwDockStyle (CBRS_ALIGN_*) and floated.
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    BOOL IsDockBar() const { return m_bDockBar; }
    CFrameWnd* GetDockingFrame() const;

    BOOL m_bAutoDelete = FALSE; // deleted with its window
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 1;
    int m_cyBottomBorder = 1;
    int m_nMRUWidth = 32767; // the most recent floating width of a dynamic bar
    DWORD m_dwStyle = 0;     // CBRS_* bits
    DWORD m_dwDockStyle = 0; // sides the bar may dock to
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    CDockContext* m_pDockContext = nullptr;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // Registers the bar with the frame it belongs to.
    void AttachToDockSite();
    // Where commands of the bar's buttons go.
    CWnd* GetCommandTarget() const;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    // For bars that draw their own gripper or caption (toolbars, sizable
    // bars; they map WM_NCHITTEST to it): a docked bar's clicks anywhere on
    // it arrive as client mouse messages, so that it can start its drag.
    LRESULT OnNcHitTest(CPoint point);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    BOOL m_bDockBar = FALSE;

    DECLARE_MESSAGE_MAP()
};
