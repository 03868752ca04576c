// COXDockbarSkin: the part that draws the non-client area of the sizable
// docking bars and the splitters and background of their dock bars.
//
// The bars are passed as the framework control bar and dock bar they derive
// from. What the part reads and lays out beyond them (toolkit style, caption
// and button rectangles, pressed button, expanded and active state) lives in
// the bar's COXDockbarSkinHost, reached with dynamic_cast; a bar without one
// has no caption.
#pragma once

#include "framework/Framework.h"
#include "toolkit/skins/OXCaptionGradientHost.h"

class COXSplitterRect;

// Toolkit style bits of a sizable bar that the part reads.
constexpr DWORD OX_SIZEBAR_NOCAPTION = 0x20;
constexpr DWORD OX_SIZEBAR_NOCLOSEBUTTON = 0x40;
constexpr DWORD OX_SIZEBAR_NOEXPANDBUTTON = 0x80;
constexpr DWORD OX_SIZEBAR_NOCAPTIONTEXT = 0x100;
// The caption is drawn as a title bar in the system caption colours.
constexpr DWORD OX_SIZEBAR_TITLEBAR = 0x200;

// Codes of the caption button being pressed.
constexpr int OX_CAPTIONBUTTON_CLOSE = -3;
constexpr int OX_CAPTIONBUTTON_EXPAND = -2;

// What the dock-bar part reads of a sizable bar, and the caption layout it
// computes for it. The sizable bar derives from it; its caption gradient (for
// the 2003 caption buttons) follows from the layout and the bar's side.
class COXDockbarSkinHost : public COXCaptionGradientHost
{
public:
    // The toolkit style bits (OX_SIZEBAR_*).
    virtual DWORD GetSizeBarStyle() const { return 0; }
    // OX_CAPTIONBUTTON_CLOSE or _EXPAND while that button is held, else -1.
    virtual int GetPressedCaptionButton() const { return -1; }
    // The bar has taken its whole row.
    virtual BOOL IsExpanded() const { return FALSE; }
    // The keyboard focus is in the bar.
    virtual BOOL IsActive() const { return FALSE; }
    // The bar can take its row (another bar shares it).
    virtual BOOL CanExpand() { return FALSE; }

    // The caption layout, in the bar's window coordinates; the button
    // rectangles are empty while a button is not shown.
    const CRect& GetCaptionRect() const { return m_rectCaption; }
    const CRect& GetCloseButtonRect() const { return m_rectCloseButton; }
    const CRect& GetExpandButtonRect() const { return m_rectExpandButton; }
    void SetCaptionLayout(const CRect& rectCaption, const CRect& rectClose,
                          const CRect& rectExpand);
    // Set while the non-client sizing reserves the caption strip.
    BOOL IsCaptionReserved() const { return m_bCaptionReserved; }
    void SetCaptionReserved(BOOL bReserved) { m_bCaptionReserved = bReserved; }

    void GetCaptionGradient(CRect& rectCaption, BOOL& bHorizontalDock) const override;

protected:
    COXDockbarSkinHost() = default;

private:
    CRect m_rectCaption{0, 0, 0, 0};
    CRect m_rectCloseButton{0, 0, 0, 0};
    CRect m_rectExpandButton{0, 0, 0, 0};
    BOOL m_bCaptionReserved = FALSE;
};

class COXDockbarSkin
{
public:
    virtual ~COXDockbarSkin() = default;
    COXDockbarSkin(const COXDockbarSkin&) = delete;
    COXDockbarSkin& operator=(const COXDockbarSkin&) = delete;

    // Drawing operations draw nothing by default; each skin's part overrides
    // what its look draws. The device contexts of the bar operations are the
    // bar's window context, in window coordinates.
    virtual void DrawCaption(CDC* /*pDC*/, CControlBar* /*pBar*/) {}
    virtual void DrawCloseButton(CDC* /*pDC*/, CControlBar* /*pBar*/) {}
    virtual void DrawExpandButton(CDC* /*pDC*/, CControlBar* /*pBar*/) {}
    // The gap between caption buttons.
    virtual int* GetCaptionMetric() { return &m_nButtonGap; }
    virtual void DrawNonClientArea(CDC* /*pDC*/, const CRect& /*rectWindow*/, CControlBar* /*pBar*/)
    {
    }
    virtual void DrawSplitter(CDC* /*pDC*/, COXSplitterRect* /*pSplitter*/, CDockBar* /*pDockBar*/)
    {
    }
    virtual void OnNcPaintDockBar(CDockBar* /*pDockBar*/) {}
    virtual void EraseDockBarBackground(CDC* /*pDC*/, CDockBar* /*pDockBar*/) {}
    // Shrinks the bar's window rectangle to its client rectangle.
    virtual void CalcClientRect(CDC* /*pDC*/, CRect& /*rectWindow*/, CControlBar* /*pBar*/) {}
    // Lays out the bar's caption and its buttons.
    virtual void UpdateCaptionButtons(CControlBar* /*pBar*/) {}
    virtual COLORREF GetBorderColor() { return ::GetSysColor(COLOR_WINDOWFRAME); }

protected:
    COXDockbarSkin() = default;

    // The bar's host, NULL for a plain control bar.
    static COXDockbarSkinHost* GetHost(CControlBar* pBar);
    // The style bits of a bar with a host; a plain bar shows no caption.
    static DWORD GetSizeBarStyle(CControlBar* pBar);
    static BOOL IsFloating(const CControlBar* pBar);
    // Docked in a top or bottom dock bar: the caption strip runs down the
    // bar's left edge.
    static BOOL IsHorizontalDock(const CControlBar* pBar);
    // A docked bar with a host and a caption.
    static BOOL HasDockedCaption(CControlBar* pBar);
    // The bar's window rectangle moved to the origin.
    static CRect GetWindowRectAtOrigin(CWnd* pWnd);
    static CString GetCaptionText(CControlBar* pBar);
    // The dock bar holds a sizable bar (a bar with a host).
    static BOOL HoldsSizableBar(CDockBar* pDockBar);
    // The splitter's rectangle with its bottom limited to 8000.
    static CRect GetSplitterRect(const COXSplitterRect* pSplitter);

    // The classic and XP caption layout: the window inset by 5, a strip of
    // 11 pixels and 11 x 11 buttons nGap apart.
    static void LayoutSmallCaption(CControlBar* pBar, int nGap);
    // The client rectangle of every part: the window inset by 5, less the
    // caption strip of a docked bar with a caption.
    static void ReserveCaptionStrip(CRect& rectWindow, CControlBar* pBar, int nStripWidth);
    // Classic and XP caption text: from the strip's start (left, or bottom for
    // a bar docked at the top or bottom) less nIndent, up to nFarMargin before
    // its end, centred across it. Returns where along the strip it ends.
    static int DrawStripText(CDC* pDC, const CRect& rectCaption, CControlBar* pBar, CFont* pFont,
                             COLORREF clrText, int nIndent, int nFarMargin);
    // The band of a classic or XP caption gripper nThickness across, from 3
    // pixels past the text end to nEndInset before the caption's end; empty
    // when less than 6 pixels remain.
    static CRect GetStripGripper(const CRect& rectCaption, BOOL bHorizontalDock, int nTextEnd,
                                 int nEndInset, int nThickness);

    int m_nButtonGap = 0;
};
