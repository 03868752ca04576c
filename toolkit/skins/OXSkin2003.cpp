/*
 * Supplies the colours and gradients that the 2003 parts ask for while painting. The constructor
 * fills the part slots with drawers that point back to this skin, then looks up the system
 * gradient function. Colours that depend on the theme query it anew at each call and fall back to
 * system or XP colours, so a theme change shows at the next paint without any cache to clear.
 * GradientFill2 and GradientFill4 use the system function when it was found and DrawGradientLines
 * otherwise; the dock strip and the caption button faces are built on GradientFill2.
 */
#include "toolkit/skins/OXSkin2003.h"

#include "toolkit/skins/OXCaptionGradientHost.h"
#include "toolkit/skins/OXDockbarSkin2003.h"
#include "toolkit/skins/OXFrameSkin2003.h"
#include "toolkit/skins/OXMenuSkin2003.h"
#include "toolkit/skins/OXMiniFrameSkinXP.h"
#include "toolkit/skins/OXShortcutBarSkin2003.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXStatusbarSkin2003.h"
#include "toolkit/skins/OXTabSkin2003.h"
#include "toolkit/skins/OXToolbarSkin2003.h"
#include "toolkit/skins/OXToolbarSkinXP.h"

#include <algorithm>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kThemedDisabledText = RGB(141, 141, 141);
// Used for the frame border when no theme is active.
constexpr int kSeparatorLighten = 38;
// The theme class whose data tells whether a theme is active.
constexpr char kThemeClass[] = "button";

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// A vertex channel of the system gradient: the 8-bit channel in the high byte
// of 16 bits, so that the ends come out exactly as the colours given.
COLOR16 VertexChannel(BYTE channel)
{
    // For example, 200 (0xC8) becomes 0xC800.
    return static_cast<COLOR16>(channel << 8);
}

TRIVERTEX Vertex(LONG x, LONG y, COLORREF c)
{
    return TRIVERTEX{
        x, y, VertexChannel(GetRValue(c)), VertexChannel(GetGValue(c)), VertexChannel(GetBValue(c)),
        0};
}

// The arithmetic is done in int, so a falling channel works too: from 200 to 100, step 3 of 4
// gives 200 - 75 = 125. The caller must keep n above zero. As i stops at n - 1, the end value
// itself is not reached unless it equals the start.
BYTE Interpolate(BYTE start, BYTE end, int i, int n)
{
    return static_cast<BYTE>(start + (end - start) * i / n);
}

// Paints a button's face on a surface whose origin is the button's own corner. The cast is
// unchecked, so this function may only be passed on by a COXSkin2003.
void FillCaptionButtonFace(COXSkinXP* pSkin, CDC* pDC, const CRect& rectButton,
                           COLORREF clrBackground, CWnd* pWnd)
{
    auto* pSkin2003 = static_cast<COXSkin2003*>(pSkin);
    const CPoint ptOrigin = rectButton.TopLeft();
    // Whatever the strip or caption leaves uncovered shows the background.
    pDC->FillSolidRect(CRect(0, 0, rectButton.Width(), rectButton.Height()), clrBackground);
    // A menu bar has no gradient of its own to report, so it shows its slice of the dock strip,
    // laid out in window coordinates (FALSE).
    if (OXIsKindOfClassNamed(pWnd, "COXMenuBar")) {
        pSkin2003->FillDockStrip(pDC, pWnd, FALSE, ptOrigin);
    } else if (auto* pHost = dynamic_cast<COXCaptionGradientHost*>(pWnd)) {
        CRect rectCaption;
        BOOL bHorizontalDock = FALSE;
        pHost->GetCaptionGradient(rectCaption, bHorizontalDock);
        // Moves the caption so that the button shows the matching slice: with a caption at (0,
        // 0)-(200, 20) and a button at (180, 4), the gradient is drawn over (-180, -4)-(20, 16).
        rectCaption.OffsetRect(-ptOrigin.x, -ptOrigin.y);
        pSkin2003->GradientFill2(pDC, rectCaption, pSkin2003->GetCaptionGradientLight(),
                                 pSkin2003->GetCaptionGradientDark(), !bHorizontalDock);
    }
}

} // namespace

// The slots are overwritten without a delete, so the base constructor must leave them empty. The
// parts receive this pointer before the gradient function is looked up, so their constructors must
// not draw with it.
COXSkin2003::COXSkin2003() : COXSkinXP(NoParts{})
{
    m_strName = "Office 2003";
    m_pToolbarSkin = new COXToolbarSkin2003(this);
    m_pMenuSkin = new COXMenuSkin2003(this);
    m_pToolbarSkin2 = new COXToolbarSkinXP(this);
    m_pDockbarSkin = new COXDockbarSkin2003(this);
    m_pTabSkin = new COXTabSkin2003(this);
    m_pShortcutBarSkin = new COXShortcutBarSkin2003(this);
    m_pMiniFrameSkin = new COXMiniFrameSkinXP(this);
    m_pStatusbarSkin = new COXStatusbarSkin2003(this);
    m_pFrameSkin = new COXFrameSkin2003(this);
    // Loading at run time keeps the DLL optional: without it, or without its export,
    // m_pfnGradientFill stays null and the gradients are drawn line by line.
    m_hMsimg32 = ::LoadLibraryA("Msimg32.dll");
    if (m_hMsimg32 != nullptr) {
        m_pfnGradientFill = reinterpret_cast<GradientFillProc>(
            reinterpret_cast<void*>(::GetProcAddress(m_hMsimg32, "GradientFill")));
    }
}

// The parts outlive this body, since the base class deletes them after the library has been
// released.
COXSkin2003::~COXSkin2003()
{
    if (m_hMsimg32 != nullptr)
        ::FreeLibrary(m_hMsimg32);
}

// An empty result means that no theme is active and sends the caller to its fallback. Both colours
// are read before the handle is closed, so callers have nothing to release.
std::optional<COXSkin2003::ThemeColors> COXSkin2003::QueryTheme() const
{
    HANDLE hTheme = m_uxTheme.OpenThemeData(nullptr, kThemeClass);
    if (hTheme == nullptr)
        return std::nullopt;
    const ThemeColors colors{m_uxTheme.GetThemeSysColor(hTheme, COLOR_ACTIVECAPTION),
                             m_uxTheme.GetThemeSysColor(hTheme, COLOR_HIGHLIGHT)};
    m_uxTheme.CloseThemeData(hTheme);
    return colors;
}

BOOL COXSkin2003::HasTheme() const
{
    // Runs the same query as the getters that need theme colours, so fixed and derived colours
    // switch under the same condition.
    return QueryTheme().has_value();
}

// The colour operations: the themed value first, the value without a theme after.

COLORREF COXSkin2003::GetHotBackgroundColor()
{
    // The fixed colours here and below are the same for every theme; only whether they are used
    // depends on one being active.
    return HasTheme() ? RGB(255, 238, 194) : COXSkinXP::GetHotBackgroundColor();
}

COLORREF COXSkin2003::GetCheckedBackgroundColor()
{
    return HasTheme() ? RGB(255, 192, 111) : COXSkinXP::GetCheckedBackgroundColor();
}

COLORREF COXSkin2003::GetPressedBackgroundColor()
{
    return HasTheme() ? RGB(254, 128, 62) : COXSkinXP::GetPressedBackgroundColor();
}

COLORREF COXSkin2003::GetHotBorderColor()
{
    // The condition tests whether a value is present, not the colour, so a black (zero) theme
    // colour still counts as a theme.
    if (const auto theme = QueryTheme())
        return AdjustColor(theme->activeCaption, 0, -84, -99);
    return Sys(COLOR_HIGHLIGHT);
}

COLORREF COXSkin2003::GetMenuBackgroundColor()
{
    return HasTheme() ? RGB(246, 246, 246) : COXSkinXP::GetMenuBackgroundColor();
}

COLORREF COXSkin2003::GetMenuBorderColor()
{
    // The two weights add up to 1 and black adds nothing, so a channel of 200 ends near 110.
    if (const auto theme = QueryTheme())
        return BlendColors(theme->activeCaption, kBlack, 0.55f, 0.45f);
    return Sys(COLOR_BTNSHADOW);
}

COLORREF COXSkin2003::GetToolbarBackgroundColor()
{
    // Does not depend on the theme at this level. The splitter colour without a theme and the
    // shortcut bar's background both come from here.
    return COXSkinXP::GetToolbarBackgroundColor();
}

COLORREF COXSkin2003::GetDockBackgroundColor()
{
    // With a theme this is the light end of the dock gradient, so plain areas join the light right
    // half of the dock strip. Without one it equals the dark end.
    return HasTheme() ? GetDockGradientLight() : Sys(COLOR_BTNFACE);
}

COLORREF COXSkin2003::GetInactiveTabTextColor()
{
    return Sys(COLOR_BTNTEXT);
}

COLORREF COXSkin2003::GetSeparatorColor()
{
    // With a theme this is the same blend as the dark end of the toolbar gradient.
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.2f, 0.8f);
    return COXSkinXP::GetSeparatorColor();
}

COLORREF COXSkin2003::GetFrameBorderColor()
{
    if (const auto theme = QueryTheme())
        return BlendColors(theme->highlight, kBlack, 0.5f, 0.5f);
    return AdjustColor(Sys(COLOR_BTNSHADOW), kSeparatorLighten);
}

COLORREF COXSkin2003::GetGripperColor()
{
    if (const auto theme = QueryTheme())
        return BlendColors(theme->highlight, kBlack, 0.7f, 0.3f);
    return COXSkinXP::GetGripperColor();
}

COLORREF COXSkin2003::GetFloatingCaptionColor()
{
    if (const auto theme = QueryTheme())
        return theme->highlight;
    return Sys(COLOR_BTNSHADOW);
}

COLORREF COXSkin2003::GetCaptionTextColor()
{
    return Sys(COLOR_CAPTIONTEXT);
}

COLORREF COXSkin2003::GetFloatingBorderColor()
{
    if (const auto theme = QueryTheme())
        return theme->highlight;
    return COXSkinXP::GetFloatingBorderColor();
}

COLORREF COXSkin2003::GetFloatingFrameColor()
{
    return GetDockBackgroundColor();
}

COLORREF COXSkin2003::GetDisabledTextColor()
{
    return HasTheme() ? kThemedDisabledText : Sys(COLOR_GRAYTEXT);
}

COLORREF COXSkin2003::GetMenuDisabledTextColor()
{
    // Without a theme, menus use the separator colour where GetDisabledTextColor uses the system's
    // grey text.
    return HasTheme() ? kThemedDisabledText : GetSeparatorColor();
}

// Gradient end colours.

COLORREF COXSkin2003::GetToolbarGradientLight()
{
    // Mostly window colour with a trace of highlight: a window channel of 255 and a highlight
    // channel of 100 give about 247.
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.95f, 0.05f);
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.78f, 0.22f);
}

COLORREF COXSkin2003::GetToolbarGradientDark()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.2f, 0.8f);
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.04f, 0.96f);
}

COLORREF COXSkin2003::GetDockGradientLight()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.7f, 0.3f);
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.8f, 0.2f);
}

COLORREF COXSkin2003::GetDockGradientDark()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.5f, 0.5f);
    return Sys(COLOR_BTNFACE);
}

// With a theme, the toolbar, caption and menu gradients share both end colours; only their blends
// without a theme differ. A change to one themed pair therefore makes it stand apart from the
// others.
COLORREF COXSkin2003::GetCaptionGradientLight()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.95f, 0.05f);
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.73f, 0.27f);
}

COLORREF COXSkin2003::GetCaptionGradientDark()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.2f, 0.8f);
    return Sys(COLOR_BTNFACE);
}

COLORREF COXSkin2003::GetMenuGradientLight()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.95f, 0.05f);
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.86f, 0.14f);
}

COLORREF COXSkin2003::GetMenuGradientDark()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.2f, 0.8f);
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.08f, 0.92f);
}

// Equals the menu's dark end with a theme. Without one it holds 42 percent button face instead of
// 92.
COLORREF COXSkin2003::GetExpansionGradientDark()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.2f, 0.8f);
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.58f, 0.42f);
}

COLORREF COXSkin2003::GetSplitterColor()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.5f, 0.5f);
    // Matches the shortcut bar's plain background, so its gradient then fades into that colour.
    return GetToolbarBackgroundColor();
}

COLORREF COXSkin2003::GetStatusSeparatorColor()
{
    // Three colours with weights that add up to 1: channels of 255, 100 and 0 give about 106.
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, kBlack, 0.3f, 0.3f, 0.4f);
    return Sys(COLOR_BTNSHADOW);
}

COLORREF COXSkin2003::GetStatusGradientLight()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.6f, 0.4f);
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.5f, 0.5f);
}

COLORREF COXSkin2003::GetStatusGradientDark()
{
    if (const auto theme = QueryTheme())
        return BlendColors(Sys(COLOR_WINDOW), theme->highlight, 0.3f, 0.7f);
    return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.2f, 0.8f);
}

COLORREF COXSkin2003::GetHotGradientLight()
{
    // Without a theme both ends of the hot gradient are the same XP colour, so it comes out as a
    // flat fill. The checked and pressed pairs work the same way.
    return HasTheme() ? RGB(255, 244, 204) : COXSkinXP::GetHotBackgroundColor();
}

COLORREF COXSkin2003::GetHotGradientDark()
{
    return HasTheme() ? RGB(255, 208, 145) : COXSkinXP::GetHotBackgroundColor();
}

COLORREF COXSkin2003::GetCheckedGradientLight()
{
    return HasTheme() ? RGB(255, 213, 140) : COXSkinXP::GetCheckedBackgroundColor();
}

COLORREF COXSkin2003::GetCheckedGradientDark()
{
    return HasTheme() ? RGB(255, 173, 85) : COXSkinXP::GetCheckedBackgroundColor();
}

COLORREF COXSkin2003::GetPressedGradientDark()
{
    return HasTheme() ? RGB(254, 145, 78) : COXSkinXP::GetPressedBackgroundColor();
}

COLORREF COXSkin2003::GetPressedGradientLight()
{
    return HasTheme() ? RGB(255, 211, 142) : COXSkinXP::GetPressedBackgroundColor();
}

// Drawing.

void COXSkin2003::DrawCaptionButton(CDC* pDC, const CRect& rectButton, UINT nGlyph, BOOL bShade,
                                    BOOL bLighten, COLORREF clrBackground, CWnd* pWnd)
{
    // FillCaptionButtonFace goes along as a callback, which lets the shared XP routine paint the
    // 2003 background.
    DrawCaptionButtonWith(pDC, rectButton, nGlyph, bShade, bLighten, clrBackground, pWnd,
                          FillCaptionButtonFace);
}

void COXSkin2003::GradientFill2(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrEnd,
                                BOOL bVertical)
{
    // Empty and inverted rectangles end here, before either way of drawing.
    if (pDC == nullptr || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    if (m_pfnGradientFill == nullptr) {
        DrawGradientLines(pDC, rect, clrStart, clrEnd, bVertical);
        return;
    }
    TRIVERTEX vertices[] = {Vertex(rect.left, rect.top, clrStart),
                            Vertex(rect.right, rect.bottom, clrEnd)};
    // The indices name the upper-left and lower-right vertices; the system takes the colours of
    // the sides from these two corners.
    GRADIENT_RECT mesh = {0, 1};
    m_pfnGradientFill(pDC->GetSafeHdc(), vertices, 2, &mesh, 1,
                      bVertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void COXSkin2003::GradientFill4(CDC* pDC, const CRect& rect, COLORREF clrTopLeft,
                                COLORREF clrTopRight, COLORREF clrBottomLeft,
                                COLORREF clrBottomRight)
{
    if (pDC == nullptr || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    if (m_pfnGradientFill == nullptr) {
        // Lines can only vary in one direction, so the shorter side is walked: a 300 by 20
        // rectangle takes 20 lines from top to bottom.
        if (rect.Width() >= rect.Height())
            DrawGradientLines(pDC, rect, clrTopLeft, clrBottomLeft, TRUE);
        else
            DrawGradientLines(pDC, rect, clrTopLeft, clrTopRight, FALSE);
        return;
    }
    // Two triangles meet on the diagonal from top right to bottom left. Those corners appear twice
    // with equal colours, so no seam shows. When the last three colours are equal, as for the
    // shortcut bar, the second triangle is flat and the light colour fades out within the first.
    TRIVERTEX vertices[] = {Vertex(rect.left, rect.top, clrTopLeft),
                            Vertex(rect.right, rect.top, clrTopRight),
                            Vertex(rect.left, rect.bottom, clrBottomLeft),
                            Vertex(rect.right, rect.top, clrTopRight),
                            Vertex(rect.left, rect.bottom, clrBottomLeft),
                            Vertex(rect.right, rect.bottom, clrBottomRight)};
    GRADIENT_TRIANGLE mesh[] = {{0, 1, 2}, {3, 4, 5}};
    m_pfnGradientFill(pDC->GetSafeHdc(), vertices, 6, mesh, 2, GRADIENT_FILL_TRIANGLE);
}

void COXSkin2003::DrawGradientLines(CDC* pDC, const CRect& rect, COLORREF clrStart, COLORREF clrEnd,
                                    BOOL bVertical)
{
    if (pDC == nullptr)
        return;
    // An empty rectangle gives n = 0 or less, so the loop, and with it the division by n, is
    // skipped.
    const int n = bVertical ? rect.Height() : rect.Width();
    for (int i = 0; i < n; ++i) {
        const COLORREF color = RGB(Interpolate(GetRValue(clrStart), GetRValue(clrEnd), i, n),
                                   Interpolate(GetGValue(clrStart), GetGValue(clrEnd), i, n),
                                   Interpolate(GetBValue(clrStart), GetBValue(clrEnd), i, n));
        CPen pen(PS_SOLID, 1, color);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (bVertical) {
            // LineTo leaves out its end point, so running to rect.right covers exactly the pixels
            // inside the rectangle.
            pDC->MoveTo(rect.left, rect.top + i);
            pDC->LineTo(rect.right, rect.top + i);
        } else {
            pDC->MoveTo(rect.left + i, rect.top);
            pDC->LineTo(rect.left + i, rect.bottom);
        }
        // The pen must leave the context before it is destroyed at the end of each round.
        pDC->SelectObject(pOldPen);
    }
}

void COXSkin2003::FillDockStrip(CDC* pDC, CWnd* pBar, BOOL bClientArea, CPoint ptOrigin)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    // With no parent window the bar stands in for the frame, and the strip starts at the bar's own
    // left edge.
    CRect rectFrame = rectBar;
    CWnd* pFrame = pBar->GetParentFrame();
    if (pFrame == nullptr)
        pFrame = pBar->GetParent();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->GetWindowRect(&rectFrame);

    constexpr int kClientAreaShift = 2;
    // Both rectangles are in screen coordinates, so the difference places the frame's edge
    // relative to the bar: a frame at 100 and a bar at 108 give -8, or -10 for the client area.
    // Bars at different positions thus show slices of one strip.
    const int left = rectFrame.left - rectBar.left - (bClientArea ? kClientAreaShift : 0);
    // Taking at least the screen width keeps the gradient from stretching while a frame narrower
    // than the screen is resized.
    const int width = std::max(::GetSystemMetrics(SM_CXSCREEN), rectFrame.Width());
    CRect strip(left, 0, left + width, rectBar.Height());
    strip.OffsetRect(-ptOrigin.x, -ptOrigin.y);
    const CRect leftHalf(strip.left, strip.top, strip.left + width / 2, strip.bottom);
    // Starts where the left half ends, so an odd width leaves no gap: 1921 splits into 960 and
    // 961.
    const CRect rightHalf(leftHalf.right, strip.top, strip.right, strip.bottom);
    const COLORREF clrLight = GetDockGradientLight();
    // The gradient ends in the light colour that fills the right half, so the two halves join
    // without a visible step.
    GradientFill2(pDC, leftHalf, GetDockGradientDark(), clrLight, FALSE);
    pDC->FillSolidRect(rightHalf, clrLight);
}
