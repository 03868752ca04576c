/*
 * Paints a flat toolbar and the parts around it in the colours of the skin behind m_pSkin and of
 * the system. The custom-draw notification is answered at its pre-paint stage: background, items
 * and insertion mark go into an off-screen bitmap, which is then copied to the bar in one step. A
 * button is first gathered into a context, then sorted into a case, and the look of that case
 * decides its face, image and text, drawn in that order so that later layers lie on top. The
 * gripper, the non-client area, the menu bar's MDI buttons and hosted controls have their own
 * entry points and bypass the bitmap.
 */
#include "toolkit/skins/OXToolbarSkinXP.h"

#include "toolkit/skins/OXPartDrawing.h"
#include "toolkit/skins/OXSkinXP.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// One line followed by one free pixel.
constexpr int kGripperLineSpacing = 2;
// The length of the short gripper lines; how many there are follows from the bar's size.
constexpr int kGripperThickness = 3;
constexpr int kInsertMarkWidth = 3;
// The arrow glyph of a drop-down button: "6" in an 8-point "Marlett" font.
constexpr int kArrowPointSize = 80;
constexpr char kArrowGlyph[] = "6";
// Added once to the glyph's width. The glyph is centred, so about half of it falls on each side.
constexpr int kArrowPadding = 4;
// Where an image sits in a button that also shows text.
constexpr int kImageInset = 3;
// Counted from the end of an image that starts at the button's edge. The image really starts
// kImageInset further in, so 3 of these 6 pixels remain visible as a gap.
constexpr int kListTextGap = 6;
constexpr int kListTextRightInset = 3;
// Taken off all four sides of the text area when the text stands below the image.
constexpr int kTextInset = 3;
// The image's shape in the shadow brush: the pattern where the source is
// black, the destination where it is white (PSDPxax).
constexpr DWORD kShadowRop = 0x00B8074A;

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// A bar without a window gives a null handle; the message then goes nowhere and the result is 0.
LRESULT Send(CToolBar* pBar, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendMessageA(pBar->GetSafeHwnd(), message, wParam, lParam);
}

// Takes a button index, not a command ID. The control supplies no rectangle for a hidden button,
// so PaintItem sorts those out before it asks.
CRect ItemRect(CToolBar* pBar, int nIndex)
{
    CRect rect;
    Send(pBar, TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The same colour for both edge pairs turns the 3D rectangle into a plain frame, one pixel wide
// and inside rect.
void FrameSolid(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

BOOL IsDropDown(const TBBUTTON& button)
{
    return (button.fsStyle & BTNS_DROPDOWN) != 0;
}

// A null list counts as an image of 0 by 0, so layout code can call this without a test of its
// own.
CSize ImageSize(HIMAGELIST hImageList)
{
    int cx = 0;
    int cy = 0;
    if (hImageList != nullptr)
        ::ImageList_GetIconSize(hImageList, &cx, &cy);
    return CSize(cx, cy);
}

HIMAGELIST ImageList(CToolBar* pBar, UINT message)
{
    return reinterpret_cast<HIMAGELIST>(Send(pBar, message));
}

} // namespace

// Only the pointer is stored. The drawing methods use it without a null test, so the skin must
// exist for as long as this part draws.
COXToolbarSkinXP::COXToolbarSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin) {}

// ---- Gripper, non-client area, separators, customize frame ----------------

void COXToolbarSkinXP::DrawGripper(CDC* pDC, const CRect& rectGripper, CToolBar* pBar)
{
    // A floating bar gets no gripper.
    if (IsFloating(pBar))
        return;
    const BOOL bDockContext = pBar->m_pDockContext != nullptr;
    CRect rect = rectGripper;
    // A horizontal bar has a column of short horizontal lines. With a dock context, a gripper of
    // (0, 0, 10, 26) becomes left 4, top 6, right 7, bottom 19, which gives seven lines at y = 6,
    // 8 and so on to 18.
    if (IsHorizontal(pBar)) {
        rect.left += 2;
        rect.top += 6;
        rect.bottom -= 5;
        if (bDockContext) {
            rect.left += 2;
            rect.bottom -= 2;
        } else if (pBar->GetBarStyle() & CBRS_BORDER_BOTTOM) {
            rect.top -= 2;
            rect.bottom -= 2;
        }
        rect.right = rect.left + kGripperThickness;
        DrawGripperLines(pDC, rect, TRUE);
        return;
    }
    // A vertical bar has a row of short vertical lines instead. With a dock context, a gripper of
    // (0, 0, 30, 10) gives left 5, top 4, right 23, bottom 7, so ten lines at x = 5, 7 and so on
    // to 23.
    rect.left += 3;
    rect.top += 4;
    rect.right -= 7;
    if (bDockContext)
        rect.left += 2;
    else
        rect.right = rectGripper.right - 5;
    rect.bottom = rect.top + kGripperThickness;
    DrawGripperLines(pDC, rect, FALSE);
}

void COXToolbarSkinXP::DrawGripperLines(CDC* pDC, const CRect& rect, BOOL bHorizontalLines)
{
    const COLORREF clr = m_pSkin->GetGripperColor();
    if (bHorizontalLines) {
        // The end value is included, so a line can lie on rect.bottom itself; the vertical case
        // below treats rect.right the same way.
        for (int y = rect.top; y <= rect.bottom; y += kGripperLineSpacing)
            OXDrawLine(pDC, rect.left, y, rect.right, y, clr);
        return;
    }
    for (int x = rect.left; x <= rect.right; x += kGripperLineSpacing)
        OXDrawLine(pDC, x, rect.top, x, rect.bottom, clr);
}

void COXToolbarSkinXP::DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CToolBar* pBar)
{
    // The menu bar is filled with the face colour throughout, so the rings and corner pixels below
    // show only on other bars.
    const COLORREF clrFace = Sys(COLOR_BTNFACE);
    pDC->FillSolidRect(rectWindow,
                       IsMenuBar(pBar) ? clrFace : m_pSkin->GetToolbarBackgroundColor());
    CRect rect = rectWindow;
    FrameSolid(pDC, rect, clrFace);
    rect.DeflateRect(1, 1);
    FrameSolid(pDC, rect, clrFace);
    // Face-coloured corner pixels one further in round the bar's corners.
    rect.DeflateRect(1, 1);
    // The two rings use up 4 pixels of each dimension; a window no larger than that has no corners
    // left. In one of 100 by 30 the corner pixels are (2, 2), (97, 2), (2, 27) and (97, 27).
    if (rect.IsRectEmpty())
        return;
    pDC->SetPixel(rect.left, rect.top, clrFace);
    pDC->SetPixel(rect.right - 1, rect.top, clrFace);
    pDC->SetPixel(rect.left, rect.bottom - 1, clrFace);
    pDC->SetPixel(rect.right - 1, rect.bottom - 1, clrFace);
}

// Reduces a separator's area to a line one pixel thick along its longer side; a square counts as
// horizontal. For x from 10 to 18 and a height of 22, the line is at (10 + 18) / 2 - 1 = 13 and
// covers the full height.
CRect COXToolbarSkinXP::GetSeparatorLine(const CRect& rectSeparator)
{
    const CRect& r = rectSeparator;
    if (r.Width() >= r.Height()) {
        const int y = (r.top + r.bottom) / 2 - 1;
        return CRect(r.left, y, r.right, y + 1);
    }
    const int x = (r.left + r.right) / 2 - 1;
    return CRect(x, r.top, x + 1, r.bottom);
}

void COXToolbarSkinXP::DrawSeparator(CDC* pDC, const CRect& rectSeparator, CToolBar* /*pBar*/)
{
    const CRect line = GetSeparatorLine(rectSeparator);
    // The line keeps the length of the area, so an empty area gives an empty line and nothing is
    // filled.
    if (line.Width() > 0 && line.Height() > 0)
        pDC->FillSolidRect(line, m_pSkin->GetSeparatorColor());
}

void COXToolbarSkinXP::DrawCustomizeFrame(CDC* pDC, const CRect& rectButton, CToolBar* /*pBar*/)
{
    const COLORREF clr = Sys(COLOR_BTNTEXT);
    CRect rect = rectButton;
    // Two nested one-pixel frames make a border two pixels thick, entirely inside the button.
    FrameSolid(pDC, rect, clr);
    rect.DeflateRect(1, 1);
    FrameSolid(pDC, rect, clr);
}

// ---- Custom draw: the whole client area off screen ------------------------

void COXToolbarSkinXP::OnCustomDraw(NMHDR*& pNotify, LRESULT*& pResult, CToolBar* pBar)
{
    auto* pDraw = reinterpret_cast<NMCUSTOMDRAW*>(pNotify);
    // When NotifyCustomDraw returns false, nothing is painted and the result is left as it stands
    // at that point.
    if (!NotifyCustomDraw(*pDraw, pResult, pBar))
        return;
    // Painting happens only at the pre-paint stage of the whole bar; any other stage is handed
    // back to the control.
    if (pDraw->dwDrawStage != CDDS_PREPAINT) {
        *pResult = CDRF_DODEFAULT;
        return;
    }
    PaintBar(CDC::FromHandle(pDraw->hdc), pBar);
    // The control draws nothing itself and sends no further stages.
    *pResult = CDRF_SKIPDEFAULT;
}

// Everything is drawn in client coordinates starting at (0, 0), both in the bitmap and in the
// final copy, so item rectangles can be used unchanged. The single copy keeps half-drawn states
// off the screen.
void COXToolbarSkinXP::PaintBar(CDC* pDC, CToolBar* pBar)
{
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    COXOffscreenBitmap offscreen(pDC, rectClient.Width(), rectClient.Height());
    if (!offscreen.IsValid())
        return;
    CDC* pMemDC = offscreen.GetDC();
    FillBarBackground(pMemDC, pBar);
    const int nCount = static_cast<int>(Send(pBar, TB_BUTTONCOUNT));
    for (int i = 0; i < nCount; ++i)
        PaintItem(pMemDC, i, rectClient, pBar);
    // After all items, because a button drawn later could cover the mark.
    DrawInsertMark(pMemDC, pBar);
    pDC->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), pMemDC, 0, 0, SRCCOPY);
}

void COXToolbarSkinXP::PaintItem(CDC* pDC, int nIndex, const CRect& rectClient, CToolBar* pBar)
{
    TBBUTTON button;
    // The structure is uninitialised until GetButton succeeds, so its result must be tested before
    // the state is read.
    if (!GetButton(pBar, nIndex, button) || (button.fsState & TBSTATE_HIDDEN) != 0)
        return;
    const CRect rect = ItemRect(pBar, nIndex);
    if ((button.fsStyle & TBSTYLE_SEP) != 0) {
        // The item's width becomes the height of the strip. A separator 8 wide with its bottom at
        // 30 gives a strip from 22 to 30; being wider than high, it gets a horizontal line at y =
        // 25.
        if ((button.fsState & TBSTATE_WRAP) != 0) {
            // A separator that ends a row lies across the whole bar.
            DrawSeparator(
                pDC,
                CRect(rectClient.left, rect.bottom - rect.Width(), rectClient.right, rect.bottom),
                pBar);
        } else if (rect.Height() > rect.Width()) {
            DrawSeparator(pDC, rect, pBar);
        }
    } else {
        DrawButton(pDC, button, rect, pBar, TRUE);
    }
    // Drawn last so that the frame lies over the button's own face and image. Buttons reported by
    // IsCustomButton go without it.
    if (nIndex == GetCustomizeSelection(pBar) && !IsCustomButton(pBar, nIndex))
        DrawCustomizeFrame(pDC, rect, pBar);
}

void COXToolbarSkinXP::DrawInsertMark(CDC* pDC, CToolBar* pBar)
{
    // Starting at -1 means that no mark is drawn if the message leaves the structure untouched.
    TBINSERTMARK mark = {-1, 0};
    Send(pBar, TB_GETINSERTMARK, 0, reinterpret_cast<LPARAM>(&mark));
    if (mark.iButton < 0)
        return;
    const CRect rect = ItemRect(pBar, mark.iButton);
    int left = 0;
    // The mark stays inside its button: at the left edge for 0, at the right edge for
    // TBIMHT_AFTER. For a button from 40 to 63 the latter starts at 60. Other flag values draw
    // nothing.
    if (mark.dwFlags == 0)
        left = rect.left;
    else if (mark.dwFlags == TBIMHT_AFTER)
        left = rect.right - kInsertMarkWidth;
    else
        return;
    pDC->FillSolidRect(left, rect.top, kInsertMarkWidth, rect.Height(), Sys(COLOR_BTNTEXT));
}

void COXToolbarSkinXP::FillBarBackground(CDC* pDC, CToolBar* pBar)
{
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    pDC->FillSolidRect(rectClient,
                       IsMenuBar(pBar) ? Sys(COLOR_BTNFACE) : m_pSkin->GetToolbarBackgroundColor());
}

void COXToolbarSkinXP::FillButtonBackground(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(rect, m_pSkin->GetToolbarBackgroundColor());
}

// ---- Buttons ---------------------------------------------------------------

const COXToolbarSkinXP::ButtonLook& COXToolbarSkinXP::GetButtonLook(ButtonCase nCase) const
{
    using LC = LookColor;
    // Indexed by ButtonCase.
    static const ButtonLook kLooks[] = {
        {Face::BarBackground, LC::None, LC::None, LC::None, true, true, false, LC::ButtonText},
        {Face::Frame, LC::HotBorder, LC::PressedBackground, LC::PressedBackground, false, true,
         false, LC::HighlightText},
        {Face::Frame, LC::HotBorder, LC::PressedBackground, LC::PressedBackground, false, true,
         false, LC::HighlightText},
        {Face::Frame, LC::HotBorder, LC::CheckedBackground, LC::CheckedBackground, false, false,
         false, LC::ButtonText},
        {Face::Frame, LC::HotBorder, LC::HotBackground, LC::HotBackground, true, true, false,
         LC::ButtonText},
        {Face::BarBackgroundInset, LC::None, LC::None, LC::None, true, true, false, LC::ButtonText},
        {Face::None, LC::None, LC::None, LC::None, false, false, true, LC::GrayText},
        {Face::None, LC::None, LC::None, LC::None, false, false, false, LC::ButtonText},
    };
    // The case is used as an index without a range check, so the rows must follow the order of
    // ButtonCase, and a new case needs its row at the same position. The table is static, so the
    // returned reference stays valid.
    return kLooks[static_cast<int>(nCase)];
}

// Colours are looked up at each call, not stored in the table, so a changed skin or system colour
// shows at the next paint. None yields CLR_NONE; the table pairs it only with faces that use no
// frame or fill colour.
COLORREF COXToolbarSkinXP::GetLookColor(LookColor color) const
{
    switch (color) {
    case LookColor::HotBorder:
        return m_pSkin->GetHotBorderColor();
    case LookColor::HotBackground:
        return m_pSkin->GetHotBackgroundColor();
    case LookColor::CheckedBackground:
        return m_pSkin->GetCheckedBackgroundColor();
    case LookColor::PressedBackground:
        return m_pSkin->GetPressedBackgroundColor();
    case LookColor::ButtonText:
        return Sys(COLOR_BTNTEXT);
    case LookColor::HighlightText:
        return Sys(COLOR_HIGHLIGHTTEXT);
    case LookColor::GrayText:
        return Sys(COLOR_GRAYTEXT);
    case LookColor::DisabledText:
        return m_pSkin->GetDisabledTextColor();
    default:
        return CLR_NONE;
    }
}

// Collects once what the drawing steps of a button share. The values go in by position, so their
// order must match the members of ButtonContext.
COXToolbarSkinXP::ButtonContext COXToolbarSkinXP::MakeContext(CDC* pDC, const TBBUTTON& button,
                                                              const CRect& rect,
                                                              CToolBar* pBar) const
{
    // The index is found from the command ID and is -1 when the bar does not know the command. The
    // text is then empty and ClassifyButton cannot report the button as hot.
    const int nIndex =
        static_cast<int>(Send(pBar, TB_COMMANDTOINDEX, static_cast<WPARAM>(button.idCommand)));
    return ButtonContext{pDC,
                         button,
                         rect,
                         pBar,
                         nIndex,
                         nIndex >= 0 ? GetButtonText(pBar, nIndex) : CString(),
                         pBar->GetStyle(),
                         static_cast<DWORD>(Send(pBar, TB_GETEXTENDEDSTYLE))};
}

// Finds the one case that describes the button. A match with the host's last drop-down ID also
// resets that ID, so the call has a side effect: make it once for each drawing and keep the
// result.
COXToolbarSkinXP::ButtonCase COXToolbarSkinXP::ClassifyButton(const ButtonContext& context) const
{
    const TBBUTTON& button = context.button;
    if (COXToolbarSkinHost* pHost = GetHost(context.pBar)) {
        if (static_cast<UINT>(button.idCommand) == pHost->GetLastDropDownID()) {
            pHost->ResetLastDropDownID();
            return ButtonCase::DroppedDown;
        }
    }
    const BOOL bPressed = (button.fsState & TBSTATE_PRESSED) != 0;
    const BOOL bChecked = (button.fsState & TBSTATE_CHECKED) != 0;
    const BOOL bDisabled = (button.fsState & TBSTATE_ENABLED) == 0;
    const BOOL bHot = context.nIndex >= 0 &&
                      static_cast<int>(Send(context.pBar, TB_GETHOTITEM)) == context.nIndex;
    // The order of the tests is the priority. A button that is pressed, checked and hot is
    // PressedHot; without the hot state, the same button is Checked, because that test comes
    // before the one for Pressed.
    if (bPressed && bHot)
        return ButtonCase::PressedHot;
    if (bChecked && bHot)
        return ButtonCase::CheckedHot;
    if (bChecked)
        return ButtonCase::Checked;
    if (bHot)
        return ButtonCase::Hot;
    if (bPressed)
        return ButtonCase::Pressed;
    if (bDisabled)
        return ButtonCase::Disabled;
    return ButtonCase::Normal;
}

void COXToolbarSkinXP::DrawButton(CDC* pDC, const TBBUTTON& button, const CRect& rectButton,
                                  CToolBar* pBar, BOOL bDrawBackground)
{
    const ButtonContext context = MakeContext(pDC, button, rectButton, pBar);
    const ButtonLook& look = GetButtonLook(ClassifyButton(context));
    // Without the background, image and text go onto whatever the device context already holds.
    if (bDrawBackground)
        DrawFace(context, look);
    DrawButtonImage(context, look.bShadow, look.bHotImage, look.bDisabledImage);
    DrawButtonText(context, GetLookColor(look.text));
}

void COXToolbarSkinXP::DrawFace(const ButtonContext& context, const ButtonLook& look)
{
    CRect rect = context.rect;
    switch (look.face) {
    case Face::None:
        // The background painted for the whole bar remains visible.
        return;
    case Face::BarBackground:
        FillButtonBackground(context.pDC, rect);
        return;
    case Face::BarBackgroundInset:
        // Leaves the top and bottom pixel rows of the button as they are.
        rect.DeflateRect(0, 1);
        FillButtonBackground(context.pDC, rect);
        return;
    case Face::Frame:
        DrawButtonFrame(context, GetLookColor(look.border), GetLookColor(look.fillStart),
                        GetLookColor(look.fillEnd));
        return;
    }
}

// Fills with a single colour; the end colour has no effect here. The looks in the table give the
// same value for both.
void COXToolbarSkinXP::FillButtonFace(CDC* pDC, const CRect& rect, COLORREF clrStart,
                                      COLORREF /*clrEnd*/)
{
    pDC->FillSolidRect(rect, clrStart);
}

void COXToolbarSkinXP::DrawButtonFrame(const ButtonContext& context, COLORREF clrBorder,
                                       COLORREF clrStart, COLORREF clrEnd)
{
    const BOOL bArrows = (context.dwExStyle & TBSTYLE_EX_DRAWDDARROWS) != 0;
    const BOOL bDropDown = IsDropDown(context.button);
    CRect rect = context.rect;
    // A drop-down button without image and arrow (a menu-bar item) keeps its
    // bottom line free.
    if (bDropDown && !bArrows && context.button.iBitmap == -1)
        rect.bottom -= 1;
    CRect rectFace = rect;
    rectFace.DeflateRect(1, 1);
    if (rectFace.Width() > 0 && rectFace.Height() > 0)
        FillButtonFace(context.pDC, rectFace, clrStart, clrEnd);
    FrameSolid(context.pDC, rect, clrBorder);
    // The arrow box is measured from context.rect, while rect may have been shortened. The two
    // agree here, because the shortening applies only to bars without arrows.
    if (bDropDown && bArrows)
        FrameSolid(context.pDC, GetDropDownArrowRect(context), clrBorder);
}

// Measures the arrow part at the right end of a button. Frame, image and text all take the
// boundary from here, so they agree on where the arrow begins. With a glyph 8 wide and a right
// edge at 50, the part starts at 50 - (8 + 4) = 38; it never starts left of the button.
CRect COXToolbarSkinXP::GetDropDownArrowRect(const ButtonContext& context) const
{
    CFont font;
    font.CreatePointFont(kArrowPointSize, "Marlett");
    CDC* pDC = context.pDC;
    CFont* pOldFont = pDC->SelectObject(&font);
    CRect rectGlyph(0, 0, 0, 0);
    pDC->DrawText(kArrowGlyph, 1, rectGlyph, DT_CALCRECT | DT_SINGLELINE);
    // The font must be out of the device context before the local object deletes it at the end of
    // the method.
    pDC->SelectObject(pOldFont);
    CRect rect = context.rect;
    rect.left = std::max(rect.left, rect.right - (rectGlyph.Width() + kArrowPadding));
    return rect;
}

void COXToolbarSkinXP::DrawDropDownArrow(const ButtonContext& context, const CRect& rectArrow)
{
    CFont font;
    font.CreatePointFont(kArrowPointSize, "Marlett");
    CDC* pDC = context.pDC;
    // Declared after the font and therefore destroyed before it. Keep this order, so that the
    // device context is restored while the font still exists.
    COXSavedDC saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    const BOOL bDisabled = (context.button.fsState & TBSTATE_ENABLED) == 0;
    pDC->SetTextColor(bDisabled ? m_pSkin->GetDisabledTextColor() : Sys(COLOR_BTNTEXT));
    CRect rect = rectArrow;
    pDC->DrawText(kArrowGlyph, 1, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Centres the image both ways when there is no text. With text, a list-style bar moves it to the
// left edge and other bars to the top. A 16 by 16 image in a 40 by 38 button at (0, 0) with text
// below lands at x = 12, y = 3.
CRect COXToolbarSkinXP::GetButtonImageRect(const ButtonContext& context, const CRect& rectButton,
                                           HIMAGELIST hImageList) const
{
    const CSize size = ImageSize(hImageList);
    const CRect& r = rectButton;
    int x = r.left + (r.Width() - size.cx) / 2;
    int y = r.top + (r.Height() - size.cy) / 2;
    if (!context.strText.IsEmpty()) {
        if ((context.dwCtrlStyle & TBSTYLE_LIST) != 0)
            x = r.left + kImageInset;
        else
            y = r.top + kImageInset;
    }
    return CRect(x, y, x + size.cx, y + size.cy);
}

void COXToolbarSkinXP::DrawButtonImage(const ButtonContext& context, BOOL bShadow, BOOL bHot,
                                       BOOL bDisabled)
{
    const int nImage = context.button.iBitmap;
    if (nImage < 0)
        return;
    CRect rectButton = context.rect;
    if (IsDropDown(context.button) && (context.dwExStyle & TBSTYLE_EX_DRAWDDARROWS) != 0) {
        const CRect rectArrow = GetDropDownArrowRect(context);
        DrawDropDownArrow(context, rectArrow);
        // The image is centred in what remains left of the arrow, not in the whole button.
        rectButton.right = rectArrow.left;
    }
    const HIMAGELIST hNormal = ImageList(context.pBar, TB_GETIMAGELIST);
    if (hNormal == nullptr)
        return;
    // The position comes from the normal list, even when the image is then taken from the hot or
    // disabled list.
    const CRect rectImage = GetButtonImageRect(context, rectButton, hNormal);
    const int x = rectImage.left;
    const int y = rectImage.top;
    HDC hDC = context.pDC->GetSafeHdc();
    if (bHot) {
        HIMAGELIST hHot = ImageList(context.pBar, TB_GETHOTIMAGELIST);
        if (hHot == nullptr)
            hHot = hNormal;
        // The shadow moves one pixel down and right and the image one pixel up and left, so the
        // image seems raised by two. The shadow must be drawn first, since the two overlap.
        if (bShadow) {
            DrawImageShadow(context.pDC, hHot, nImage, x + 1, y + 1);
            ::ImageList_Draw(hHot, nImage, hDC, x - 1, y - 1, ILD_TRANSPARENT);
        } else {
            ::ImageList_Draw(hHot, nImage, hDC, x, y, ILD_TRANSPARENT);
        }
        return;
    }
    if (bDisabled) {
        // Without a list of disabled images, the normal image is drawn as a one-colour shape.
        if (HIMAGELIST hDisabled = ImageList(context.pBar, TB_GETDISABLEDIMAGELIST))
            ::ImageList_Draw(hDisabled, nImage, hDC, x, y, ILD_TRANSPARENT);
        else
            DrawMonochromeImage(context.pDC, hNormal, nImage, x, y);
        return;
    }
    ::ImageList_Draw(hNormal, nImage, hDC, x, y, ILD_TRANSPARENT);
}

void COXToolbarSkinXP::DrawImageShadow(CDC* pDC, HIMAGELIST hImageList, int nImage, int x, int y)
{
    const CSize size = ImageSize(hImageList);
    IMAGEINFO info = {};
    if (!::ImageList_GetImageInfo(hImageList, nImage, &info))
        return;
    const COLORREF clrShadow = Sys(COLOR_BTNSHADOW);
    // An image list without masks cannot tell the image's shape, so the shadow is a full
    // rectangle.
    if (info.hbmMask == nullptr) {
        pDC->FillSolidRect(x, y, size.cx, size.cy, clrShadow);
        return;
    }
    // The mask, black where the image shows, on white.
    COXOffscreenBitmap mask(pDC, size.cx, size.cy);
    if (!mask.IsValid())
        return;
    // White must be laid down first: the raster operation keeps the destination wherever this
    // bitmap is white.
    mask.GetDC()->FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
    ::ImageList_Draw(hImageList, nImage, mask.GetDC()->GetSafeHdc(), 0, 0, ILD_MASK);
    // The brush is declared before the saved state so that it outlives it and is not deleted while
    // still selected.
    CBrush brush(clrShadow);
    COXSavedDC saved(pDC);
    pDC->SelectObject(&brush);
    pDC->BitBlt(x, y, size.cx, size.cy, mask.GetDC(), 0, 0, kShadowRop);
}

void COXToolbarSkinXP::DrawMonochromeImage(CDC* pDC, HIMAGELIST hImageList, int nImage, int x,
                                           int y)
{
    const CSize size = ImageSize(hImageList);
    // This creates a new icon owned by the caller, hence the DestroyIcon at the end.
    HICON hIcon = ::ImageList_GetIcon(hImageList, nImage, ILD_NORMAL);
    if (hIcon == nullptr)
        return;
    CBrush brush(m_pSkin->GetDisabledTextColor());
    ::DrawStateA(pDC->GetSafeHdc(), static_cast<HBRUSH>(brush.GetSafeHandle()), nullptr,
                 reinterpret_cast<LPARAM>(hIcon), 0, x, y, size.cx, size.cy, DST_ICON | DSS_MONO);
    ::DestroyIcon(hIcon);
}

void COXToolbarSkinXP::DrawButtonText(const ButtonContext& context, COLORREF clrText)
{
    if (context.strText.IsEmpty())
        return;
    CRect rect = context.rect;
    if (IsDropDown(context.button) && (context.dwExStyle & TBSTYLE_EX_DRAWDDARROWS) != 0)
        rect.right = GetDropDownArrowRect(context).left;
    // The size comes from the bar's list, not from the button, so the text starts at the same
    // offset whether or not its button has an image. Without a list the size is 0.
    const CSize image = ImageSize(ImageList(context.pBar, TB_GETIMAGELIST));
    const BOOL bList = (context.dwCtrlStyle & TBSTYLE_LIST) != 0;
    if (bList) {
        rect.left += image.cx + kListTextGap;
        rect.right -= kListTextRightInset;
    } else {
        // With a 16-pixel image the text starts at 16 + 1 + 3 = 20, one pixel below an image that
        // ends at 3 + 16 = 19.
        rect.top += image.cy + 1;
        rect.DeflateRect(kTextInset, kTextInset);
    }
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    UINT nFormat = DT_END_ELLIPSIS | DT_WORDBREAK | (bList ? DT_VCENTER : DT_CENTER);
    // DT_VCENTER takes effect only together with DT_SINGLELINE, which is set when the bar shows
    // one row of text.
    if (Send(context.pBar, TB_GETTEXTROWS) == 1)
        nFormat |= DT_SINGLELINE;
    CDC* pDC = context.pDC;
    COXSavedDC saved(pDC);
    if (HFONT hFont = reinterpret_cast<HFONT>(Send(context.pBar, WM_GETFONT)))
        pDC->SelectObject(hFont);
    pDC->SetTextColor(clrText);
    // Keeps the face drawn earlier visible between the letters.
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(context.strText, rect, nFormat);
}

// ---- MDI buttons of the menu bar -------------------------------------------

void COXToolbarSkinXP::DrawMDIButtons(CDC* pDC, CToolBar* pMenuBar)
{
    const COXToolbarSkinHost* pHost = GetHost(pMenuBar);
    // The buttons belong to a maximized MDI child; without one the menu bar shows none.
    if (pHost == nullptr || pHost->GetMaximizedMDIChild() == nullptr)
        return;
    CRect rectClose;
    CRect rectRestore;
    CRect rectMinimize;
    pHost->GetMDIButtonRects(rectClose, rectRestore, rectMinimize);
    // The entries refer to the local rectangles rather than copying them. An empty rectangle means
    // that its button is left out.
    const struct
    {
        const CRect& rect;
        UINT nGlyph;
    } buttons[] = {{rectClose, DFCS_CAPTIONCLOSE},
                   {rectRestore, DFCS_CAPTIONRESTORE},
                   {rectMinimize, DFCS_CAPTIONMIN}};
    for (const auto& button : buttons) {
        if (!button.rect.IsRectEmpty())
            m_pSkin->DrawCaptionButton(pDC, button.rect, button.nGlyph, FALSE, FALSE,
                                       Sys(COLOR_BTNFACE), pMenuBar);
    }
}

// ---- Hosted controls ---------------------------------------------------------

void COXToolbarSkinXP::OnPaintHostedControl(CWnd* pHostedControl)
{
    if (pHostedControl == nullptr || pHostedControl->GetSafeHwnd() == nullptr)
        return;
    // The control paints itself first, which also validates its update region. The drawing on top
    // therefore uses a client device context and not a second paint cycle.
    pHostedControl->DefWindowProc(WM_PAINT, 0, 0);
    CClientDC dc(pHostedControl);
    DrawHostedControl(&dc, pHostedControl);
}

// Hot means that the cursor is within the window's rectangle or that the focus is on the control
// or a window inside it, such as the edit field of a combo box. The control thus stays hot while
// the user types with the cursor elsewhere.
BOOL COXToolbarSkinXP::IsHostedControlHot(CWnd* pHostedControl) const
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rectWindow;
    pHostedControl->GetWindowRect(&rectWindow);
    if (rectWindow.PtInRect(ptCursor))
        return TRUE;
    const HWND hFocus = ::GetFocus();
    const HWND hControl = pHostedControl->GetSafeHwnd();
    return hFocus != nullptr && (hFocus == hControl || ::IsChild(hControl, hFocus));
}

COLORREF COXToolbarSkinXP::GetHostedRingColor() const
{
    return m_pSkin->GetToolbarBackgroundColor();
}

void COXToolbarSkinXP::FillHostedButton(CDC* pDC, const CRect& rect, HostedFace face)
{
    COLORREF clr = m_pSkin->GetToolbarBackgroundColor();
    if (face == HostedFace::Hot)
        clr = m_pSkin->GetHotBackgroundColor();
    else if (face == HostedFace::Dropped)
        clr = m_pSkin->GetPressedBackgroundColor();
    pDC->FillSolidRect(rect, clr);
}

void COXToolbarSkinXP::DrawHostedControl(CDC* pDC, CWnd* pHostedControl)
{
    if (pDC == nullptr || pHostedControl == nullptr || pHostedControl->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    pHostedControl->GetClientRect(&rect);
    // The two rings take 2 pixels from each side, so 4 is the smallest size that does not turn the
    // inner rectangle inside out.
    if (rect.Width() < 4 || rect.Height() < 4)
        return;
    const BOOL bHot = IsHostedControlHot(pHostedControl);
    const BOOL bDropped = pHostedControl->SendMessage(CB_GETDROPPEDSTATE) != 0;
    FrameSolid(pDC, rect, bHot ? m_pSkin->GetHotBorderColor() : GetHostedRingColor());
    rect.DeflateRect(1, 1);
    FrameSolid(pDC, rect, Sys(COLOR_WINDOW));
    rect.DeflateRect(1, 1);
    // The drop button at the right end of the field.
    CRect rectButton = rect;
    // For a field 120 wide and a scroll bar width of 17, the inner part ends at 118 and the button
    // starts at 101, with the dividing line at x = 100. A narrow field gives the button all the
    // inner width.
    rectButton.left = std::max(rect.left, rect.right - ::GetSystemMetrics(SM_CXVSCROLL));
    // An open list takes precedence over hot.
    const HostedFace face = bDropped ? HostedFace::Dropped
                            : bHot   ? HostedFace::Hot
                                     : HostedFace::Normal;
    FillHostedButton(pDC, rectButton, face);
    if (bHot || bDropped) {
        pDC->FillSolidRect(rectButton.left - 1, rectButton.top, 1, rectButton.Height(),
                           m_pSkin->GetHotBorderColor());
    }
    CFont font;
    font.CreatePointFont(kArrowPointSize, "Marlett");
    COXSavedDC saved(pDC);
    pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(face == HostedFace::Dropped ? Sys(COLOR_HIGHLIGHTTEXT) : Sys(COLOR_BTNTEXT));
    pDC->DrawText(kArrowGlyph, 1, rectButton, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Paints only the border between window edge and client edge. Call it apart from
// DrawHostedControl, which covers the client area.
void COXToolbarSkinXP::DrawHostedControlFrame(CWnd* pHostedControl)
{
    if (pHostedControl == nullptr || pHostedControl->GetSafeHwnd() == nullptr)
        return;
    CWindowDC dc(pHostedControl);
    CRect rectWindow;
    pHostedControl->GetWindowRect(&rectWindow);
    CRect rectClient;
    pHostedControl->GetClientRect(&rectClient);
    pHostedControl->ClientToScreen(&rectClient);
    // A window device context has its origin at the window's corner, so the screen position is
    // subtracted. A window at (100, 50) whose client area starts at (102, 52) gives a client
    // origin of (2, 2). The client rectangle has to be moved first, as the next step sets
    // rectWindow to zero.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    COXSavedDC saved(&dc);
    // The fills below cover the whole window rectangle; this exclusion keeps them off the
    // control's contents.
    dc.ExcludeClipRect(rectClient);
    const BOOL bHot = IsHostedControlHot(pHostedControl);
    dc.FillSolidRect(rectWindow, GetHostedRingColor());
    CRect rectInner = rectWindow;
    rectInner.DeflateRect(1, 1);
    dc.FillSolidRect(rectInner, Sys(COLOR_WINDOW));
    if (bHot)
        FrameSolid(&dc, rectWindow, m_pSkin->GetHotBorderColor());
}
