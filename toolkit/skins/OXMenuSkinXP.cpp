/*
 * Paints flat popup menus: their items, the popup window around them and the frame of the button a
 * menu drops from. Colours come from the owning skin, column widths and images from the current
 * menu skin host. MenuWindowProc takes the popup's messages first: it enlarges the window for the
 * shadow, notes its position, and sends WM_NCPAINT and WM_PRINT to the same PaintPopupFrame. A
 * popup's record is added at WM_CREATE, filled with screen pixels at its first paint and dropped
 * at WM_DESTROY. Sizes taken from the window therefore include the four shadow pixels, which the
 * frame code subtracts again.
 */
#include "toolkit/skins/OXMenuSkinXP.h"

#include "toolkit/skins/OXMenuSkinDrawing.h"
#include "toolkit/skins/OXMenuSkinHost.h"
#include "toolkit/skins/OXMenuSkinShadow.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXSkinXP.h"

#include <algorithm>
#include <iterator>

using namespace OXMenuDrawing;

namespace {

// The flat image frame stands 1 pixel inside the item and is 4 pixels wider
// than the image column.
constexpr int kImageFrameInset = 1;
constexpr int kImageFrameExtra = 4;
// The popup window grows by the shadow's width at the right and the bottom.
constexpr int kShadow = OXMenuShadow::kStripWidth;
// The popup's border and the band behind its image column.
constexpr int kPopupBorder = 3;
constexpr int kPopupBandTop = 2;
constexpr int kPopupBandExtra = 8;
constexpr int kPopupBandBottom = 8;
// The band of DrawPopupNonClient, the window's plain border.
constexpr int kPlainBandExtra = 7;
constexpr int kPlainBandBottom = 4;
// Most messages a popup's WM_PRINT dispatches before it renders, so that a
// queue that keeps refilling cannot hold the menu animation forever.
constexpr int kMaxPendingMessages = 256;
// GetDCEx flag that leaves the clip region to its owner when the context is
// released (the headers do not name it).
constexpr DWORD kDcxKeepClipRegion = 0x00040000;

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

BOOL Has(UINT nState, UINT nBit)
{
    return (nState & nBit) != 0;
}

// TRUE on Windows 95, 98 and Me, whose popups need their shadows refreshed
// when a sibling popup closes.
BOOL IsWindows9x()
{
    // The high bit of GetVersion is clear on the NT family and set on the older systems.
    return (::GetVersion() & 0x80000000u) != 0;
}

CRect WindowRectOf(HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, rect);
    return rect;
}

} // namespace

COXMenuSkinXP::COXMenuSkinXP(COXSkinXP* pSkin) : m_pSkin(pSkin)
{
    // The values are positional, so their order must match the dimension constants; a shifted
    // entry would change unrelated measures.
    static constexpr int kFlatDimensions[kDimensionCount] = {3, 5, 15, 12, 6, 10, 4, 3, 16, 16};
    std::copy(std::begin(kFlatDimensions), std::end(kFlatDimensions), m_anDimensions);
}

COXMenuSkinXP::~COXMenuSkinXP()
{
    m_mapPopupPos.RemoveAll();
}

int COXMenuSkinXP::ImageBandRight(const CRect& rectItem, COXBitmapMenu* pMenu) const
{
    // DrawBackground and DrawSeparator both take the band's edge from here, so the band stays one
    // straight column through items and separators.
    return rectItem.left + GetDimension(kImageGapLeft) +
           OXGetMenuSkinHost()->GetColumns(pMenu).nImageColumn + GetDimension(kImageBandExtra);
}

int COXMenuSkinXP::SeparatorLeft(const CRect& rectItem, COXBitmapMenu* pMenu) const
{
    return rectItem.left + GetDimension(kImageGapLeft) +
           OXGetMenuSkinHost()->GetColumns(pMenu).nImageColumn + GetDimension(kImageGapRight);
}

void COXMenuSkinXP::DrawBackground(CDC* pDC, UINT nState, COXImageInfo* /*pImageInfo*/,
                                   const CRect& rectItem, const CRect& /*rectImage*/,
                                   COXBitmapMenu* pMenu)
{
    // The highlight spans the whole row, image band included. A disabled item fails this test even
    // when selected, so it keeps its normal background under the cursor.
    if (Has(nState, ODS_SELECTED) && !Has(nState, ODS_DISABLED)) {
        DrawFilledRect(pDC, rectItem, m_pSkin->GetHotBorderColor(),
                       m_pSkin->GetHotBackgroundColor());
        return;
    }
    pDC->FillSolidRect(rectItem, m_pSkin->GetMenuBackgroundColor());
    const CRect rectBand(rectItem.left, rectItem.top, ImageBandRight(rectItem, pMenu),
                         rectItem.bottom);
    // Painted over the left part of the menu background just filled; items in the OXODS_HIDDEN
    // state get the darker band.
    pDC->FillSolidRect(rectBand, Has(nState, OXODS_HIDDEN) ? GetDarkFaceColor()
                                                           : m_pSkin->GetToolbarBackgroundColor());
}

void COXMenuSkinXP::DrawButtonFrame(CDC* pDC, UINT nState, COXImageInfo* /*pImageInfo*/,
                                    const CRect& rectImageFrame, COXBitmapMenu* /*pMenu*/)
{
    // Items that are not checked get no frame; for a checked one, selection changes the fill and
    // leaves the border colour as it is.
    if (!Has(nState, ODS_CHECKED))
        return;
    const COLORREF clrFill = Has(nState, ODS_SELECTED) ? m_pSkin->GetPressedBackgroundColor()
                                                       : m_pSkin->GetCheckedBackgroundColor();
    DrawFilledRect(pDC, rectImageFrame, m_pSkin->GetHotBorderColor(), clrFill);
}

void COXMenuSkinXP::DrawItemImage(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                                  const CRect& rectImage, BOOL bHotShadow)
{
    const COXMenuItemImage image = OXGetMenuSkinHost()->GetItemImage(pImageInfo);
    // Leaves the background as it is when there is nothing to show, such as a check-mark image on
    // an unchecked item.
    if (!ShowsImage(image, nState))
        return;
    const int nIndex = ImageIndexFor(image, nState);
    const CPoint point = rectImage.TopLeft();
    if (Has(nState, ODS_DISABLED)) {
        // The mono drawing takes its colour from this brush, which belongs to this method and is
        // deleted right after use.
        HBRUSH hBrush = ::CreateSolidBrush(Sys(COLOR_BTNSHADOW));
        DrawImageState(pDC, image, nIndex, point, DSS_MONO, hBrush);
        ::DeleteObject(hBrush);
        return;
    }
    // A hot image is lifted off its shadow: with rectImage at (10, 5) the shadow goes to (11, 6)
    // and then the image to (9, 4) on top of it. A checked item is left out, so its image stays in
    // place inside the check frame.
    if (bHotShadow && Has(nState, ODS_SELECTED) && !Has(nState, ODS_CHECKED)) {
        DrawImageShape(pDC, image, nIndex, CPoint(point.x + 1, point.y + 1), Sys(COLOR_BTNSHADOW));
        ::ImageList_Draw(image.hImageList, nIndex, pDC->GetSafeHdc(), point.x - 1, point.y - 1,
                         ILD_TRANSPARENT);
        return;
    }
    ::ImageList_Draw(image.hImageList, nIndex, pDC->GetSafeHdc(), point.x, point.y,
                     ILD_TRANSPARENT);
}

void COXMenuSkinXP::DrawImage(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                              const CRect& rectImage, COXBitmapMenu* /*pMenu*/)
{
    DrawItemImage(pDC, nState, pImageInfo, rectImage, TRUE);
}

void COXMenuSkinXP::DrawText(CDC* pDC, UINT nState, const CString& strText, const CRect& rectText,
                             const CRect& rectShortcut, COXBitmapMenu* /*pMenu*/)
{
    // The colour alone marks a disabled item, so the text is drawn with DSS_NORMAL; selection does
    // not change it.
    const COLORREF clrText =
        Has(nState, ODS_DISABLED) ? m_pSkin->GetMenuDisabledTextColor() : Sys(COLOR_MENUTEXT);
    DrawItemText(pDC, strText, rectText, rectShortcut, clrText, DSS_NORMAL);
}

void COXMenuSkinXP::DrawSeparator(CDC* pDC, const CRect& rectItem, COXBitmapMenu* pMenu)
{
    pDC->FillSolidRect(rectItem, m_pSkin->GetMenuBackgroundColor());
    pDC->FillSolidRect(
        CRect(rectItem.left, rectItem.top, ImageBandRight(rectItem, pMenu), rectItem.bottom),
        m_pSkin->GetToolbarBackgroundColor());
    // Integer division rounds toward the top for positive coordinates: an item from 20 to 23 gets
    // its line at 21.
    const int y = (rectItem.top + rectItem.bottom) / 2;
    DrawLine(pDC, SeparatorLeft(rectItem, pMenu), y, rectItem.right, y,
             m_pSkin->GetSeparatorColor());
}

void COXMenuSkinXP::DrawCustomizeFrame(CDC* pDC, const CRect& rect, COXBitmapMenu* /*pMenu*/)
{
    FrameSolid(pDC, rect, Sys(COLOR_BTNTEXT));
    CRect rectInner(rect);
    // The second frame lies one pixel inside the first, which thickens the outline inward without
    // leaving rect.
    rectInner.DeflateRect(1, 1);
    FrameSolid(pDC, rectInner, Sys(COLOR_BTNTEXT));
}

void COXMenuSkinXP::DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bBefore,
                                   COXBitmapMenu* /*pMenu*/)
{
    // The qualifier is needed: a plain DrawInsertMark would find this member first and hide the
    // drawing helper of the same name.
    OXMenuDrawing::DrawInsertMark(pDC, rect, bBefore);
}

void COXMenuSkinXP::DrawSubmenuItem(CDC* pDC, UINT nState, const CRect& rectItem,
                                    const CRect& /*rectArrow*/, const CString& strText,
                                    COXBitmapMenu* pMenu)
{
    // The null image info makes this a text-only item. The background has to come first because it
    // fills the whole row; the arrow is not drawn here, and its rectangle goes unused.
    DrawBackground(pDC, nState, nullptr, rectItem, CRect(0, 0, 0, 0), pMenu);
    CRect rectImageFrame, rectImage, rectText, rectShortcut;
    CalcItemRects(nullptr, nullptr, rectItem, rectImageFrame, rectImage, rectText, rectShortcut,
                  pMenu);
    DrawText(pDC, nState, strText, rectText, rectShortcut, pMenu);
}

void COXMenuSkinXP::DrawExpansionItem(CDC* pDC, const CRect& rect, UINT nState,
                                      COXBitmapMenu* /*pMenu*/)
{
    const COLORREF clrGlyph =
        Has(nState, ODS_DISABLED) ? m_pSkin->GetSeparatorColor() : Sys(COLOR_MENUTEXT);
    DrawMarlettGlyph(pDC, rect, kExpansionGlyph, clrGlyph);
}

void COXMenuSkinXP::MeasureExpansionItem(UINT* pnHeight, COXBitmapMenu* /*pMenu*/)
{
    // Changes the height in place, so a caller must pass in the normal item height: 18 becomes 10
    // and 17 becomes 9. Adding 1 keeps the result above zero.
    if (pnHeight != nullptr)
        *pnHeight = *pnHeight / 2 + 1;
}

// Places the parts of an item from the menu's shared column widths rather than from its own
// content, which lines images, texts and shortcuts up from row to row.
void COXMenuSkinXP::CalcItemRects(COXItemInfo* /*pItemInfo*/, COXImageInfo* pImageInfo,
                                  const CRect& rectItem, CRect& rectImageFrame, CRect& rectImage,
                                  CRect& rectText, CRect& rectShortcut, COXBitmapMenu* pMenu)
{
    COXMenuSkinHost* pHost = OXGetMenuSkinHost();
    const COXMenuColumns columns = pHost->GetColumns(pMenu);
    const COXMenuItemImage image = pHost->GetItemImage(pImageInfo);
    rectImage = PlaceImage(image, rectItem, GetDimension(kImageGapLeft));
    // With an image column of 16 and an item starting at 0, the frame runs from 1 to 21, which
    // makes it 20 pixels wide.
    rectImageFrame.SetRect(rectItem.left + kImageFrameInset, rectItem.top + kImageFrameInset,
                           rectItem.left + kImageFrameInset + columns.nImageColumn +
                               kImageFrameExtra,
                           rectItem.bottom - kImageFrameInset);
    // A check mark is centred in its frame instead of standing at the left gap: a 12-pixel mark in
    // that 20-pixel frame starts at 1 + (20 - 12) / 2 = 5.
    if (image.bCheckMark) {
        rectImage.MoveToX(rectImageFrame.left + (rectImageFrame.Width() - rectImage.Width()) / 2);
    }
    CalcTextRects(m_anDimensions, columns, rectItem, rectText, rectShortcut);
}

void COXMenuSkinXP::FillImageBand(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(rect, m_pSkin->GetToolbarBackgroundColor());
}

void COXMenuSkinXP::DrawPopupGap(CDC* pDC, const CRect& rect)
{
    // PaintButtonOpening lays this outline over the popup's border, so the toolbar colour replaces
    // the line between the popup and its button.
    FrameSolid(pDC, rect, m_pSkin->GetToolbarBackgroundColor());
}

void COXMenuSkinXP::FillShadowGap(CDC* pDC, const CRect& rect)
{
    pDC->FillSolidRect(rect, m_pSkin->GetToolbarBackgroundColor());
}

BOOL COXMenuSkinXP::GetPopupPosition(HWND hPopup, CPoint& point) const
{
    // FALSE, with point not set, until a WM_WINDOWPOSCHANGING that moves the window has been seen
    // for this handle.
    return m_mapPopupPos.Lookup(hPopup, point);
}

// ---- The popup-menu window ---------------------------------------------------

LRESULT COXMenuSkinXP::MenuWindowProc(WNDPROC pfnPrevious, HWND hWnd, UINT nMsg, WPARAM wParam,
                                      LPARAM lParam)
{
    // Without a menu being tracked, the window is left entirely to the previous procedure.
    COXBitmapMenu* pMenu = OXGetMenuSkinHost()->GetCurrentMenu();
    LRESULT lResult = 0;
    // The popup-menu class's procedure has no framework guard around it: a
    // failure is reported here and the system then handles the message.
    const BOOL bHandled =
        pMenu != nullptr &&
        AfxCallGuarded([&] { return OnPopupMessage(hWnd, nMsg, wParam, lParam, pMenu, lResult); },
                       FALSE);
    // FALSE from OnPopupMessage means "pass it on", not "ignored": the previous procedure then
    // sees changes already made, such as the enlarged WINDOWPOS.
    return bHandled ? lResult : ::CallWindowProcA(pfnPrevious, hWnd, nMsg, wParam, lParam);
}

BOOL COXMenuSkinXP::OnPopupMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam,
                                   COXBitmapMenu* pMenu, LRESULT& lResult)
{
    COXMenuSkinHost* pHost = OXGetMenuSkinHost();
    switch (nMsg) {
    case WM_CREATE:
        // The record starts without pixels; PaintShadow fills it at the first paint.
        if (COXMenuPopupRecords* pRecords = pHost->GetPopupRecords(pMenu))
            pRecords->Add(hWnd);
        return FALSE;
    case WM_WINDOWPOSCHANGING: {
        auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
        // cx and cy count only when SWP_NOSIZE is absent. A 120x200 menu becomes 124x204 here, and
        // PaintPopupFrame takes the same four pixels off again.
        if (pPos != nullptr && !Has(pPos->flags, SWP_NOSIZE)) {
            pPos->cx += kShadow;
            pPos->cy += kShadow;
        }
        // PopupScreenRect prefers this position to the one GetWindowRect reports, so the shadow is
        // read from the place the window is moving to.
        if (pPos != nullptr && !Has(pPos->flags, SWP_NOMOVE))
            m_mapPopupPos.SetAt(hWnd, CPoint(pPos->x, pPos->y));
        return FALSE;
    }
    case WM_ERASEBKGND:
        // Answered without painting, which keeps the previous procedure from filling the window
        // with its own background.
        lResult = 0;
        return TRUE;
    case WM_NCPAINT:
        OnNcPaintPopup(hWnd, reinterpret_cast<HRGN>(wParam), pMenu);
        lResult = 0;
        return TRUE;
    case WM_PRINT:
        OnPrintPopup(hWnd, reinterpret_cast<HDC>(wParam), pMenu);
        lResult = 0;
        return TRUE;
    case WM_DESTROY:
        if (COXMenuPopupRecords* pRecords = pHost->GetPopupRecords(pMenu)) {
            // Removed before GetFirst is called, so the repaint goes to a popup that remains and
            // not to the one being destroyed. The WM_NCPAINT parameter 1 asks for the whole
            // window.
            pRecords->Remove(hWnd);
            COXMenuPopupRecord* pFirst = pRecords->GetFirst();
            if (IsWindows9x() && pFirst != nullptr)
                ::SendMessageA(pFirst->hWnd, WM_NCPAINT, 1, 0);
        }
        return FALSE;
    default:
        return FALSE;
    }
}

CRect COXMenuSkinXP::PopupScreenRect(HWND hWnd) const
{
    // The size comes from the window, the corner from the recorded move if there is one.
    CRect rect = WindowRectOf(hWnd);
    CPoint point;
    if (m_mapPopupPos.Lookup(hWnd, point))
        rect.MoveToXY(point);
    return rect;
}

void COXMenuSkinXP::OnNcPaintPopup(HWND hWnd, HRGN hUpdate, COXBitmapMenu* pMenu)
{
    // A region of 1 stands for the whole window. The region belongs to the
    // system, so the context must not delete it when it is released.
    const BOOL bWholeWindow = reinterpret_cast<UINT_PTR>(hUpdate) <= 1;
    HDC hDC = bWholeWindow
                  ? ::GetWindowDC(hWnd)
                  : ::GetDCEx(hWnd, hUpdate, DCX_WINDOW | DCX_INTERSECTRGN | kDcxKeepClipRegion);
    if (hDC == nullptr)
        return;
    CDC dc;
    dc.Attach(hDC);
    PaintPopupFrame(&dc, hWnd, pMenu);
    // The context must go back through ReleaseDC; left attached, it would be deleted by the CDC
    // destructor instead.
    dc.Detach();
    ::ReleaseDC(hWnd, hDC);
}

// Renders the popup into a bitmap, client area first and frame second, and copies it to the target
// in one step so that no half-drawn state shows.
void COXMenuSkinXP::OnPrintPopup(HWND hWnd, HDC hTargetDC, COXBitmapMenu* pMenu)
{
    MSG msg;
    // The limit is tested before PeekMessageA, so a message past the limit stays in the queue
    // instead of being removed without dispatch.
    for (int i = 0; i < kMaxPendingMessages && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
         ++i) {
        if (msg.message == WM_QUIT) {
            // The quit request stays for the application's loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // The messages just dispatched may have closed the popup, so the handle is checked again
    // before it is used.
    if (hTargetDC == nullptr || !::IsWindow(hWnd))
        return;
    const CRect rectWindow = WindowRectOf(hWnd);
    CDC targetDC;
    targetDC.Attach(hTargetDC);
    CDC memoryDC;
    CBitmap bitmap;
    if (memoryDC.CreateCompatibleDC(&targetDC) &&
        bitmap.CreateCompatibleBitmap(&targetDC, rectWindow.Width(), rectWindow.Height())) {
        CBitmap* pOldBitmap = memoryDC.SelectObject(&bitmap);
        POINT clientOrigin = {0, 0};
        ::ClientToScreen(hWnd, &clientOrigin);
        // Moves the origin to where the client area sits inside the window: a client at (103, 203)
        // in a window at (100, 200) is printed at (3, 3).
        const CPoint oldOrigin = memoryDC.SetViewportOrg(clientOrigin.x - rectWindow.left,
                                                         clientOrigin.y - rectWindow.top);
        ::SendMessageA(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memoryDC.GetSafeHdc()),
                       PRF_CLIENT);
        // PaintPopupFrame counts from the window's corner, so the shift has to be undone first.
        memoryDC.SetViewportOrg(oldOrigin);
        PaintPopupFrame(&memoryDC, hWnd, pMenu);
        targetDC.BitBlt(0, 0, rectWindow.Width(), rectWindow.Height(), &memoryDC, 0, 0, SRCCOPY);
        // The bitmap is declared after memoryDC and so is destroyed before it; it must be out of
        // the context by then.
        memoryDC.SelectObject(pOldBitmap);
    }
    // The target context belongs to the sender of WM_PRINT and must survive this call.
    targetDC.Detach();
}

// Paints from back to front in window coordinates: shadow, button gap, background, image band,
// border and finally the opening in that border. Each later step covers part of an earlier one, so
// the order matters.
void COXMenuSkinXP::PaintPopupFrame(CDC* pDC, HWND hWnd, COXBitmapMenu* pMenu)
{
    COXMenuSkinHost* pHost = OXGetMenuSkinHost();
    const CRect rectScreen = PopupScreenRect(hWnd);
    const int w = rectScreen.Width();
    const int h = rectScreen.Height();
    const CRect rectFrame(0, 0, w - kShadow, h - kShadow);
    const CRect rectExclude = pHost->GetExcludeRect(pMenu);

    const int nSaved = pDC->SaveDC();
    // Keeps the items out of reach of the large fills below. For a 124x204 window the area from
    // (3, 3) to (117, 197) is excluded, leaving a 3-pixel ring and the two shadow strips.
    pDC->ExcludeClipRect(kPopupBorder, kPopupBorder, w - kShadow - kPopupBorder,
                         h - kShadow - kPopupBorder);
    PaintShadow(pDC, hWnd, rectScreen, pMenu);
    PaintShadowGap(pDC, rectScreen, rectExclude);
    pDC->FillSolidRect(rectFrame, m_pSkin->GetMenuBackgroundColor());
    const int nBandRight =
        pHost->GetColumns(pMenu).nImageColumn + GetDimension(kImageGapLeft) + kPopupBandExtra;
    // The height still includes the shadow: at 204 the band ends at 196, four pixels above the
    // frame's bottom edge at 200. The band also covers the left border column, which the frame
    // then draws again.
    FillImageBand(pDC, CRect(0, kPopupBandTop, nBandRight, h - kPopupBandBottom));
    FrameSolid(pDC, rectFrame, m_pSkin->GetMenuBorderColor());
    // Comes last because it breaks the border line that FrameSolid has just drawn.
    PaintButtonOpening(pDC, rectScreen, rectExclude);
    // Also lifts the clip exclusion, which would otherwise stay on the caller's context.
    pDC->RestoreDC(nSaved);
}

void COXMenuSkinXP::PaintShadow(CDC* pDC, HWND hWnd, const CRect& rectScreen, COXBitmapMenu* pMenu)
{
    COXMenuSkinHost* pHost = OXGetMenuSkinHost();
    COXMenuPopupRecords* pRecords = pHost->GetPopupRecords(pMenu);
    COXMenuPopupRecord* pRecord = pRecords != nullptr ? pRecords->Find(hWnd) : nullptr;
    // With nowhere to keep the pixels, the shadow is made from whatever the screen shows at this
    // moment, at each paint anew.
    if (pRecord == nullptr) {
        OXMenuShadow::DrawFromScreen(pDC, rectScreen, OXMenuShadow::kSideNone);
        return;
    }
    // Later paints reuse the first capture. If it fails, the vector stays empty, Draw leaves the
    // shadow out and the next paint tries again.
    if (pRecord->savedPixels.empty()) {
        HDC hScreenDC = ::GetDC(nullptr);
        if (hScreenDC != nullptr) {
            CDC screenDC;
            screenDC.Attach(hScreenDC);
            OXMenuShadow::Capture(&screenDC, rectScreen, pRecord->savedPixels);
            screenDC.Detach();
            ::ReleaseDC(nullptr, hScreenDC);
        }
    }
    // The button's rectangle is passed as the undarkened part, so the popup casts no shadow onto
    // the button it dropped from.
    OXMenuShadow::Draw(pDC, rectScreen, OXMenuShadow::kSideNone, pRecord->savedPixels,
                       pHost->GetExcludeRect(pMenu));
}

void COXMenuSkinXP::PaintShadowGap(CDC* pDC, const CRect& rectScreen, const CRect& rectExclude)
{
    if (rectExclude.IsRectEmpty())
        return;
    const int w = rectScreen.Width();
    const int h = rectScreen.Height();
    CRect rectButton(rectExclude);
    // The button arrives in screen coordinates while the strips are measured from the window's
    // corner.
    rectButton.OffsetRect(-rectScreen.left, -rectScreen.top);
    const COLORREF clrBorder = m_pSkin->GetMenuBorderColor();

    // Beside a button below the popup: the bottom strip, bordered left and right.
    CRect rectGap;
    // In a 124x204 window, a button at (0, 200)-(30, 222) overlaps the bottom strip in (0,
    // 200)-(30, 204); the side lines stand at x = 0 and x = 29. Without an overlap IntersectRect
    // fails and nothing is drawn.
    if (rectGap.IntersectRect(CRect(0, h - kShadow, w - kShadow, h), rectButton)) {
        FillShadowGap(pDC, rectGap);
        DrawLine(pDC, rectGap.left, rectGap.top, rectGap.left, rectGap.bottom, clrBorder);
        DrawLine(pDC, rectGap.right - 1, rectGap.top, rectGap.right - 1, rectGap.bottom, clrBorder);
    }
    // Beside a button right of the popup: the right strip, bordered top and bottom.
    if (rectGap.IntersectRect(CRect(w - kShadow, 0, w, h), rectButton)) {
        FillShadowGap(pDC, rectGap);
        DrawLine(pDC, rectGap.left, rectGap.top, rectGap.right, rectGap.top, clrBorder);
        DrawLine(pDC, rectGap.left, rectGap.bottom - 1, rectGap.right, rectGap.bottom - 1,
                 clrBorder);
    }
}

// Removes the border between the popup and its button where they touch, so that the two look like
// one shape.
void COXMenuSkinXP::PaintButtonOpening(CDC* pDC, const CRect& rectScreen, const CRect& rectExclude)
{
    if (rectExclude.IsRectEmpty())
        return;
    // The popup's own rectangle on the screen, without its shadow strips.
    const CRect rectPopup(rectScreen.left, rectScreen.top, rectScreen.right - kShadow,
                          rectScreen.bottom - kShadow);
    CRect rectGap(rectExclude);
    // The edges must meet exactly; one pixel apart, and the border stays closed. For a button
    // (100, 0)-(130, 20) over a popup starting at y = 20, the gap becomes (101, -1)-(129, 21): its
    // last row is the popup's top border, and one pixel at each side keeps the button's own lines.
    if (rectExclude.bottom == rectPopup.top || rectExclude.top == rectPopup.bottom) {
        rectGap.DeflateRect(1, 0);
        rectGap.InflateRect(0, 1);
    } else if (rectExclude.right == rectPopup.left || rectExclude.left == rectPopup.right) {
        rectGap.InflateRect(1, 0);
        rectGap.DeflateRect(0, 1);
    } else {
        return;
    }
    rectGap.OffsetRect(-rectScreen.left, -rectScreen.top);
    DrawPopupGap(pDC, rectGap);
}

// Draws the plain variant without a shadow, so the band and border are measured on the full window
// size and nothing is subtracted for strips.
void COXMenuSkinXP::DrawPopupNonClient(CWnd* pPopupWnd)
{
    if (pPopupWnd == nullptr || !::IsWindow(pPopupWnd->GetSafeHwnd()))
        return;
    COXMenuSkinHost* pHost = OXGetMenuSkinHost();
    const int nColumn = pHost->GetColumns(pHost->GetCurrentMenu()).nImageColumn;
    const CRect rectScreen = WindowRectOf(pPopupWnd->GetSafeHwnd());
    const CRect rectWindow(0, 0, rectScreen.Width(), rectScreen.Height());
    CWindowDC dc(pPopupWnd);
    // The fill covers the whole window rectangle, client area included, and replaces what was
    // drawn there before.
    dc.FillSolidRect(rectWindow, m_pSkin->GetMenuBackgroundColor());
    dc.FillSolidRect(CRect(0, kPopupBandTop,
                           nColumn + GetDimension(kImageGapLeft) + kPlainBandExtra,
                           rectWindow.Height() - kPlainBandBottom),
                     m_pSkin->GetToolbarBackgroundColor());
    FrameSolid(&dc, rectWindow, Sys(COLOR_BTNSHADOW));
}

// ---- The button frame window -------------------------------------------------

CRect COXMenuSkinXP::FramedButtonRect(CWnd* pButtonFrameWnd)
{
    // A cross-cast from the window to the interface; it gives null when the window's class does
    // not implement it.
    auto* pFrame = dynamic_cast<COXMenuButtonFrameHost*>(pButtonFrameWnd);
    CToolBar* pBar = pFrame != nullptr ? pFrame->GetFramedBar() : nullptr;
    CRect rect(0, 0, 0, 0);
    if (pBar == nullptr || !::IsWindow(pBar->GetSafeHwnd()))
        return rect;
    // The toolbar answers in its own client coordinates, and the two corners are then mapped as
    // points to the frame window.
    if (!::SendMessageA(pBar->GetSafeHwnd(), TB_GETITEMRECT,
                        static_cast<WPARAM>(pFrame->GetFramedButton()),
                        reinterpret_cast<LPARAM>(static_cast<LPRECT>(rect))))
        return CRect(0, 0, 0, 0);
    ::MapWindowPoints(pBar->GetSafeHwnd(), pButtonFrameWnd->GetSafeHwnd(),
                      reinterpret_cast<LPPOINT>(static_cast<LPRECT>(rect)), 2);
    return rect;
}

void COXMenuSkinXP::DrawButtonFrameLines(CDC* pDC, const CRect& rect, UINT nPopupSide,
                                         COLORREF clrLine)
{
    const int l = rect.left;
    const int t = rect.top;
    // Rectangles exclude their right and bottom edges, so these are the last pixels inside: a
    // 24x22 button at the origin has r = 23 and b = 21.
    const int r = rect.right - 1;
    const int b = rect.bottom - 1;
    const BOOL bLeft = nPopupSide != OX_POPUP_LEFT;
    const BOOL bTop = nPopupSide != OX_POPUP_ABOVE;
    const BOOL bRight = nPopupSide != OX_POPUP_RIGHT;
    // The side facing the popup gets no line, but its neighbours still run to their full length,
    // so the outline stays open just there.
    const BOOL bBottom = nPopupSide != OX_POPUP_BELOW;
    // Each line includes both of its end pixels.
    if (bLeft)
        DrawLine(pDC, l, t, l, b + 1, clrLine);
    if (bTop)
        DrawLine(pDC, l, t, r + 1, t, clrLine);
    if (bRight)
        DrawLine(pDC, r, t, r, b + 1, clrLine);
    if (bBottom)
        DrawLine(pDC, l, b, r + 1, b, clrLine);
}

void COXMenuSkinXP::OnPaintPopupWnd(CWnd* pButtonFrameWnd)
{
    PaintButtonFrameWnd(pButtonFrameWnd, Sys(COLOR_BTNSHADOW), nullptr);
}

void COXMenuSkinXP::PaintButtonFrameWnd(CWnd* pButtonFrameWnd, COLORREF clrLine,
                                        FillButtonFace pfnFillFace)
{
    if (pButtonFrameWnd == nullptr || !::IsWindow(pButtonFrameWnd->GetSafeHwnd()))
        return;
    // Created before the side is checked: its constructor validates the update region, and
    // returning without it would make Windows send WM_PAINT again and again.
    CPaintDC dc(pButtonFrameWnd);
    auto* pFrame = dynamic_cast<COXMenuButtonFrameHost*>(pButtonFrameWnd);
    const UINT nSide = pFrame != nullptr ? pFrame->GetPopupSide() : 0;
    const int nSideCode = OXMenuShadow::SideCodeOfPopupSide(nSide);
    // Reached with side 0, also when the window does not implement the frame interface; nothing is
    // painted then.
    if (nSideCode == OXMenuShadow::kSideNone)
        return;
    // The face is filled before the lines and the shadow, so it cannot cover them.
    if (pfnFillFace != nullptr)
        pfnFillFace(this, &dc, pButtonFrameWnd);
    CRect rectClient;
    pButtonFrameWnd->GetClientRect(rectClient);
    CRect rectButton(rectClient);
    // The client area holds the button and its shadow: 28x26 leaves a 24x22 button at the top
    // left.
    rectButton.DeflateRect(0, 0, kShadow, kShadow);
    DrawButtonFrameLines(&dc, rectButton, nSide, clrLine);

    CRect rectScreen(rectClient);
    // The shadow needs screen coordinates to read the pixels underneath; Draw subtracts this
    // corner again, so the strips land at the edges of the client area.
    pButtonFrameWnd->ClientToScreen(rectScreen);
    OXMenuShadow::DrawFromScreen(&dc, rectScreen, nSideCode);
}
