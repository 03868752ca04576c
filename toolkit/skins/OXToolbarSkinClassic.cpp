/*
 * Paints toolbars in the plain system colours, with raised grippers, etched separators and the
 * bar's own colour settings where they are set. Custom draw arrives in stages: the paint stage
 * fills the background and asks for item stages, the stage before each item sets its text, border
 * and background, and the stage after it adds frames on top of the finished button. ChooseColorSet
 * serves both item stages, so their border colours agree. The common controls version decides
 * which work is left to the control and which is done here.
 */
#include "toolkit/skins/OXToolbarSkinClassic.h"

#include "toolkit/skins/OXPartDrawing.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr int kGripperThickness = 3;
// Only separators at most this wide get an etched line.
constexpr int kMaxSeparatorWidth = 8;
constexpr int kDragFrameThickness = 2;

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

LRESULT Send(CToolBar* pBar, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessageA(pBar->GetSafeHwnd(), message, wParam, lParam);
}

CRect ItemRect(CToolBar* pBar, int nIndex)
{
    CRect rect;
    Send(pBar, TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The text, background and border settings used for one button state.
struct ColorSet
{
    OXToolbarColor text;
    OXToolbarColor background;
    OXToolbarColor border;
};

constexpr ColorSet kDefaultSet = {OXTBC_DEFAULT_TEXT, OXTBC_DEFAULT_BACKGROUND,
                                  OXTBC_DEFAULT_BORDER};
constexpr ColorSet kHotSet = {OXTBC_HOT_TEXT, OXTBC_HOT_BACKGROUND, OXTBC_HOT_BORDER};
constexpr ColorSet kSelectedSet = {OXTBC_SELECTED_TEXT, OXTBC_SELECTED_BACKGROUND,
                                   OXTBC_SELECTED_BORDER};
constexpr ColorSet kCheckedSet = {OXTBC_CHECKED_TEXT, OXTBC_CHECKED_BACKGROUND,
                                  OXTBC_CHECKED_BORDER};

// Pressed wins over everything, and a checked button under the cursor takes the selected colours
// too. So CDIS_CHECKED with CDIS_HOT gives kSelectedSet, CDIS_CHECKED alone kCheckedSet, and
// CDIS_HOT alone kHotSet.
const ColorSet& ChooseColorSet(UINT uItemState)
{
    const BOOL bChecked = (uItemState & CDIS_CHECKED) != 0;
    const BOOL bHot = (uItemState & CDIS_HOT) != 0;
    const BOOL bSelected = (uItemState & CDIS_SELECTED) != 0;
    if (bSelected)
        return kSelectedSet;
    if (bChecked)
        return bHot ? kSelectedSet : kCheckedSet;
    return bHot ? kHotSet : kDefaultSet;
}

void FrameSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

} // namespace

COXToolbarSkinClassic::COXToolbarSkinClassic() {}

DWORD COXToolbarSkinClassic::GetComCtlVersion() const
{
    return OXGetComCtlVersion();
}

// Draws two raised ridges side by side, each 3 pixels thick. For a horizontal bar with a dock
// context, (0,0)-(10,26) gives ridges at (3,2)-(6,24) and (6,2)-(9,24).
void COXToolbarSkinClassic::DrawGripper(CDC* pDC, const CRect& rectGripper, CToolBar* pBar)
{
    if (IsFloating(pBar))
        return;
    const COLORREF clrLight = Sys(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = Sys(COLOR_BTNSHADOW);
    const BOOL bDockContext = pBar->m_pDockContext != nullptr;
    CRect rect = rectGripper;
    if (IsHorizontal(pBar)) {
        rect.DeflateRect(1, 1);
        rect.OffsetRect(0, 1);
        if (bDockContext) {
            rect.left += 2;
            rect.bottom -= 2;
        } else if (pBar->GetBarStyle() & CBRS_BORDER_BOTTOM) {
            rect.top -= 2;
            rect.bottom -= 2;
        }
        rect.right = rect.left + kGripperThickness;
        pDC->Draw3dRect(rect, clrLight, clrShadow);
        rect.OffsetRect(kGripperThickness, 0);
        pDC->Draw3dRect(rect, clrLight, clrShadow);
        return;
    }
    rect.DeflateRect(0, 1, 2, 1);
    rect.OffsetRect(0, 1);
    if (bDockContext)
        rect.left += 2;
    else
        rect.right += 2;
    // On a vertical bar the ridges lie one above the other: (0,0)-(26,10) with a dock context
    // gives (2,2)-(24,5) and (2,5)-(24,8).
    rect.bottom = rect.top + kGripperThickness;
    pDC->Draw3dRect(rect, clrLight, clrShadow);
    rect.OffsetRect(0, kGripperThickness);
    pDC->Draw3dRect(rect, clrLight, clrShadow);
}

void COXToolbarSkinClassic::DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CToolBar* pBar)
{
    COXSavedDC saved(pDC);
    CRect rect = rectWindow;
    const COXToolbarSkinHost* pHost = GetHost(pBar);
    // A bar in a rebar has no framework borders, so its whole rectangle is filled. For the others
    // DrawBorders must run first, because the rectangle as it leaves it bounds both the clip and
    // the fill; without 3D borders the fill then reaches one pixel further on each side.
    if (pHost == nullptr || !pHost->IsCool()) {
        pBar->DrawBorders(pDC, rect);
        if ((pBar->GetBarStyle() & CBRS_BORDER_3D) == 0)
            rect.InflateRect(1, 1);
    }
    pDC->IntersectClipRect(rect);
    pDC->FillSolidRect(rect, Sys(COLOR_BTNFACE));
}

void COXToolbarSkinClassic::DrawSeparator(CDC* pDC, const CRect& rectSeparator, CToolBar* pBar)
{
    if (rectSeparator.Width() > kMaxSeparatorWidth)
        return;
    CRect band = rectSeparator;
    if (IsHorizontal(pBar)) {
        // The line is two pixels wide around the middle: a separator from 10 to 18 gives 13 to 15.
        band.left = (rectSeparator.left + rectSeparator.right) / 2 - 1;
        band.right = band.left + 2;
    } else {
        // TB_GETBUTTONSIZE packs the width into the low word. The line is one button wide and ends
        // at the separator's left edge.
        const int cxButton = LOWORD(Send(pBar, TB_GETBUTTONSIZE));
        band.right = rectSeparator.left;
        band.left = band.right - cxButton;
        // The line lies just below the separator: a bottom of 40 gives (80 + 5) / 2 - 1 = 41, so
        // it covers 41 to 43.
        band.top = (2 * rectSeparator.bottom + 5) / 2 - 1;
        band.bottom = band.top + 2;
    }
    pDC->Draw3dRect(band, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
}

void COXToolbarSkinClassic::DrawCustomizeFrame(CDC* pDC, const CRect& rectButton,
                                               CToolBar* /*pBar*/)
{
    OXDrawDragFrame(pDC, rectButton, kDragFrameThickness);
}

void COXToolbarSkinClassic::OnCustomDraw(NMHDR*& pNotify, LRESULT*& pResult, CToolBar* pBar)
{
    auto* pDraw = reinterpret_cast<NMTBCUSTOMDRAW*>(pNotify);
    // The frame is asked at every stage, not once per paint. When it answers itself, its result is
    // already in *pResult and must not be overwritten.
    if (!NotifyCustomDraw(pDraw->nmcd, pResult, pBar))
        return;
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = OnPrePaint(*pDraw, pBar);
        return;
    case CDDS_ITEMPREPAINT:
        *pResult = OnItemPrePaint(*pDraw, pBar);
        return;
    case CDDS_ITEMPOSTPAINT:
        *pResult = OnItemPostPaint(*pDraw, pBar);
        return;
    // The stage after the whole paint also ends here: OnPrePaint requests it, but this part draws
    // nothing in it.
    default:
        *pResult = CDRF_DODEFAULT;
        return;
    }
}

LRESULT COXToolbarSkinClassic::OnPrePaint(NMTBCUSTOMDRAW& draw, CToolBar* pBar)
{
    CDC* pDC = CDC::FromHandle(draw.nmcd.hdc);
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    pDC->FillSolidRect(rectClient, Sys(COLOR_BTNFACE));
    const COXToolbarSkinHost* pHost = GetHost(pBar);
    const BOOL bSeparators = pHost == nullptr || pHost->IsSeparatorDrawn();
    // Separators are drawn here only for a flat bar on controls older than 4.71 whose host, if it
    // has one, wants them.
    if (GetComCtlVersion() < OX_COMCTL_VERSION_4_71 && (pBar->GetStyle() & TBSTYLE_FLAT) != 0 &&
        bSeparators)
        DrawFlatSeparators(pDC, pBar);
    // A button that hosts a window gets no item stages of its own.
    const int nSelection = GetCustomizeSelection(pBar);
    if (nSelection >= 0 && IsCustomButton(pBar, nSelection))
        DrawCustomizeFrame(pDC, ItemRect(pBar, nSelection), pBar);
    // CDRF_NOTIFYITEMDRAW is what makes the control send the item stages; without it the buttons
    // would lose their colour settings and frames.
    return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
}

void COXToolbarSkinClassic::DrawFlatSeparators(CDC* pDC, CToolBar* pBar)
{
    const int nCount = static_cast<int>(Send(pBar, TB_BUTTONCOUNT));
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON button;
        if (!GetButton(pBar, i, button) || (button.fsStyle & TBSTYLE_SEP) == 0 ||
            (button.fsState & TBSTATE_HIDDEN) != 0)
            continue;
        CRect rect = ItemRect(pBar, i);
        // A separator that ends a row is only painted over with the face colour and gets no line.
        if ((button.fsState & TBSTATE_WRAP) != 0) {
            pDC->FillSolidRect(rect, Sys(COLOR_BTNFACE));
        } else {
            rect.bottom -= 1;
            DrawSeparator(pDC, rect, pBar);
        }
    }
}

// Each setting left at CLR_DEFAULT is skipped, which leaves that piece of the button to the
// control. The stage after the item is requested in every case, even for a hidden button, and
// OnItemPostPaint tests for hidden buttons itself.
LRESULT COXToolbarSkinClassic::OnItemPrePaint(NMTBCUSTOMDRAW& draw, CToolBar* pBar)
{
    LRESULT result = CDRF_NOTIFYPOSTPAINT;
    if (Send(pBar, TB_ISBUTTONHIDDEN, draw.nmcd.dwItemSpec) != 0)
        return result;
    const BOOL bNewControls = GetComCtlVersion() >= OX_COMCTL_VERSION_4_71;
    CDC* pDC = CDC::FromHandle(draw.nmcd.hdc);
    const ColorSet& set = ChooseColorSet(draw.nmcd.uItemState);
    const COLORREF clrText = GetButtonColor(pBar, set.text);
    if (clrText != CLR_DEFAULT) {
        // Controls from 4.71 on take the text colour from the notification structure, older ones
        // from the device context.
        if (bNewControls)
            draw.clrText = clrText;
        else
            pDC->SetTextColor(clrText);
    }
    CRect rect = draw.nmcd.rc;
    const COLORREF clrBorder = GetButtonColor(pBar, set.border);
    if (clrBorder != CLR_DEFAULT) {
        FrameSolid(pDC, rect, clrBorder);
        // The background must stay inside the frame just drawn: a button of (0,0)-(23,22) with a
        // border is filled over (1,1)-(22,21). Without a border colour the fill covers the full
        // rectangle.
        rect.DeflateRect(1, 1);
        // The control would otherwise draw its own raised or sunken edges over the coloured frame.
        if (bNewControls)
            result |= TBCDRF_NOEDGES;
    }
    const COLORREF clrBackground = GetButtonColor(pBar, set.background);
    if (clrBackground != CLR_DEFAULT) {
        pDC->FillSolidRect(rect, clrBackground);
        // A checked button normally gets a dithered highlight, which would hide the background
        // colour.
        if (bNewControls && (draw.nmcd.uItemState & CDIS_CHECKED) != 0)
            result |= TBCDRF_NOETCHEDEFFECT;
    }
    return result;
}

LRESULT COXToolbarSkinClassic::OnItemPostPaint(NMTBCUSTOMDRAW& draw, CToolBar* pBar)
{
    // The notification carries a command id, while the customize selection and the button queries
    // work with indexes. An unknown id gives -1 and ends the stage.
    const int nIndex = static_cast<int>(Send(pBar, TB_COMMANDTOINDEX, draw.nmcd.dwItemSpec));
    TBBUTTON button;
    if (nIndex < 0 || !GetButton(pBar, nIndex, button) || (button.fsState & TBSTATE_HIDDEN) != 0)
        return CDRF_DODEFAULT;
    CDC* pDC = CDC::FromHandle(draw.nmcd.hdc);
    const CRect rect = draw.nmcd.rc;
    if ((button.fsStyle & TBSTYLE_DROPDOWN) != 0 && IsDropDownArrow(pBar)) {
        const COLORREF clrBorder =
            GetButtonColor(pBar, ChooseColorSet(draw.nmcd.uItemState).border);
        if (clrBorder != CLR_DEFAULT) {
            CRect rectArrow = rect;
            // The frame covers the arrow part at the right end: with an arrow 13 wide, a button
            // from 0 to 36 is framed from 23 to 36. The maximum keeps a button narrower than its
            // arrow from being framed beyond its left edge.
            rectArrow.left = std::max(rect.left, rect.right - GetDropDownArrowWidth(pBar));
            FrameSolid(pDC, rectArrow, clrBorder);
        }
    }
    // Drawn after the item so that the button's image cannot cover it; a button hosting a window
    // was already handled in OnPrePaint.
    if (nIndex == GetCustomizeSelection(pBar) && !IsCustomButton(pBar, nIndex))
        DrawCustomizeFrame(pDC, rect, pBar);
    return CDRF_DODEFAULT;
}

void COXToolbarSkinClassic::OnPaintHostedControl(CWnd* pHostedControl)
{
    // The control's default procedure does the painting, so its look stays unchanged. A missing
    // control or window is passed over.
    if (pHostedControl != nullptr && pHostedControl->GetSafeHwnd() != nullptr)
        pHostedControl->DefWindowProc(WM_PAINT, 0, 0);
}

void COXToolbarSkinClassic::DrawMDIButtons(CDC* pDC, CToolBar* pMenuBar)
{
    const COXToolbarSkinHost* pHost = GetHost(pMenuBar);
    const HWND hChild = pHost != nullptr ? pHost->GetMaximizedMDIChild() : nullptr;
    if (hChild == nullptr)
        return;
    const DWORD dwChildStyle = static_cast<DWORD>(::GetWindowLongA(hChild, GWL_STYLE));
    CRect rectClose;
    CRect rectRestore;
    CRect rectMinimize;
    pHost->GetMDIButtonRects(rectClose, rectRestore, rectMinimize);
    // The codes run from -4 to -2, so the idle value -1 matches no button.
    const int nPressed = pHost->GetPressedMDIButton();
    struct Button
    {
        CRect rect;
        UINT nGlyph;
        // The child style without which the button is drawn inactive.
        DWORD dwNeededStyle;
        int nCode;
        // Lets the close button skip the empty-rectangle test that leaves out the other two.
        BOOL bAlways;
    };
    const Button buttons[] = {
        {rectClose, DFCS_CAPTIONCLOSE, 0, OX_MDIBUTTON_CLOSE, TRUE},
        {rectRestore, DFCS_CAPTIONRESTORE, WS_MAXIMIZEBOX, OX_MDIBUTTON_RESTORE, FALSE},
        {rectMinimize, DFCS_CAPTIONMIN, WS_MINIMIZEBOX, OX_MDIBUTTON_MINIMIZE, FALSE},
    };
    for (Button button : buttons) {
        if (!button.bAlways && button.rect.IsRectEmpty())
            continue;
        // The states add up: for a child without WS_MINIMIZEBOX and a pressed code of -2, the
        // minimize button is drawn both inactive and pushed. The close button needs no style and
        // so is never inactive.
        UINT nState = button.nGlyph;
        if (button.dwNeededStyle != 0 && (dwChildStyle & button.dwNeededStyle) == 0)
            nState |= DFCS_INACTIVE;
        if (nPressed == button.nCode)
            nState |= DFCS_PUSHED;
        pDC->DrawFrameControl(button.rect, DFC_CAPTION, nState);
    }
}
