/*
 * Extends the framework's status bar with a look for each pane: text colour, font, cursor, tip,
 * bitmap and progress control. m_looks runs parallel to the base class's panes by index, and
 * SetIndicators rebuilds it, so looks are set after the indicators. The setters turn a look into
 * pane style bits through SetPaneInfo, which lays out the parts or sends the text again, and the
 * control then leaves owner-drawn panes to DrawItem. A layout in UpdateAllPanes also creates or
 * moves the progress controls. The mouse handlers map a point to a pane and from there to its
 * look.
 */
#include "toolkit/toolbars/OXStatusBar.h"

#include "toolkit/skins/OXSkinnedApp.h"
#include "toolkit/skins/OXStatusbarSkinClassic.h"

IMPLEMENT_DYNAMIC(COXStatusBar, CStatusBar)

namespace {

// A tool that is no button (a child window): the tip is not placed for one.
constexpr UINT kToolNotButton = 0x80000000;

} // namespace

// The control sends WM_DRAWITEM to its parent; the reflected entry brings it back here, where
// DrawItem paints the owner-drawn panes.
BEGIN_MESSAGE_MAP(COXStatusBar, CStatusBar)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDBLCLK()
ON_WM_DRAWITEM_REFLECT()
ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
END_MESSAGE_MAP()

namespace {

// The bar makes every pane this much wider than its width.
constexpr int kPaneExtraWidth = 6;
// An owner-drawn pane's text starts this far right of its left edge.
constexpr int kPaneTextIndent = 2;
// The widest percentage a progress pane leaves room for.
constexpr char kWidestPercent[] = "999%";

} // namespace

COXStatusBar::COXStatusBar() = default;

COXStatusBar::~COXStatusBar()
{
    // The window goes while this is still a whole COXStatusBar, so messages sent during its
    // destruction find the looks and the skin. The skin is deleted only after that.
    if (m_hWnd != nullptr)
        DestroyWindow();
    delete m_pClassicSkin;
    m_pClassicSkin = nullptr;
}

COXStatusbarSkin* COXStatusBar::GetStatusbarSkin()
{
    return OXGetSkinPart(&COXSkin::GetStatusbarSkin, m_pClassicSkin);
}

COXStatusBar::PaneLook& COXStatusBar::Look(int nIndex)
{
    // The setters come through here, so an index without a look throws. The queries use FindLook
    // instead and fall back to a default.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_looks.size()))
        AfxThrowInvalidArgException();
    return m_looks[static_cast<std::size_t>(nIndex)];
}

const COXStatusBar::PaneLook* COXStatusBar::FindLook(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_looks.size()))
        return nullptr;
    return &m_looks[static_cast<std::size_t>(nIndex)];
}

BOOL COXStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // A negative count gives an empty list instead of a huge allocation. The looks of the former
    // panes, with their bitmaps and progress records, are dropped even when the new ids are the
    // same.
    std::vector<PaneLook> looks(static_cast<std::size_t>((std::max)(nIDCount, 0)));
    for (PaneLook& look : looks)
        look.clrText = ::GetSysColor(COLOR_BTNTEXT);
    // The new looks are in place before the base class replaces the panes, so that code reached
    // from that call does not meet the old ones.
    m_looks = std::move(looks);
    const BOOL bResult = CStatusBar::SetIndicators(lpIDArray, nIDCount);
    UpdateAllPanes(TRUE, FALSE);
    return bResult;
}

COLORREF COXStatusBar::GetPaneTextColor(int nIndex) const
{
    const PaneLook* pLook = FindLook(nIndex);
    return pLook != nullptr ? pLook->clrText : ::GetSysColor(COLOR_BTNTEXT);
}

BOOL COXStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, COLORREF clrText, BOOL bUpdate)
{
    // The base class sets the text first, so the text may have changed even when a missing look
    // makes the result FALSE.
    if (!CStatusBar::SetPaneText(nIndex, lpszNewText, bUpdate) || FindLook(nIndex) == nullptr)
        return FALSE;
    PaneLook& look = Look(nIndex);
    // A pane with its own font is already owner-drawn, and DrawItem reads the colour from the
    // look, so storing it is enough and the style stays as it is.
    if (clrText == look.clrText || look.pFont != nullptr) {
        look.clrText = clrText;
        return TRUE;
    }
    UINT nID = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
    GetPaneInfo(nIndex, nID, nStyle, cxWidth);
    // The control draws its text in the button-text colour; any other
    // colour is drawn by the bar.
    if (clrText != ::GetSysColor(COLOR_BTNTEXT))
        nStyle |= SBT_OWNERDRAW;
    else
        nStyle &= ~SBT_OWNERDRAW;
    // The colour is stored before SetPaneInfo, because the style change sends the text again and
    // DrawItem then paints with the stored colour.
    look.clrText = clrText;
    SetPaneInfo(nIndex, nID, nStyle, cxWidth);
    return TRUE;
}

void COXStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (!IsValidIndex(nIndex) || GetPaneStyle(nIndex) == nStyle)
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    // The exclusive or leaves only the bits that differ, so this is true when SBPS_STRETCH is
    // switched on or off, whatever happens to the other bits.
    const BOOL bStretchChanged = ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    // UpdateAllPanes sends text only for panes with this flag. Without it the stretch branch would
    // lay out the parts but leave the control with the old style.
    pane.nFlags |= SBPF_UPDATE;
    pane.nStyle = nStyle;
    if (bStretchChanged)
        UpdateAllPanes(TRUE, TRUE);
    else
        CStatusBar::SetPaneText(nIndex, CString(pane.strText), TRUE);
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void COXStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (!IsValidIndex(nIndex))
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    pane.nID = nID;
    const BOOL bStyleChanged = pane.nStyle != nStyle;
    // Both comparisons need the old values, so they come before the assignments. Only a change of
    // stretching or width moves the parts; a switch to owner drawing, for example, does not.
    const BOOL bLayout = ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0 || pane.cxText != cxWidth;
    pane.nStyle = nStyle;
    // A negative width is stored as 0, which still leaves the pane its extra width.
    pane.cxText = (std::max)(cxWidth, 0);
    if (bLayout)
        UpdateAllPanes(TRUE, FALSE);
    // The control learns a new drawing style only with the text, so a
    // style change sets it again even when the panes were laid out.
    if (bStyleChanged) {
        pane.nFlags |= SBPF_UPDATE;
        CStatusBar::SetPaneText(nIndex, CString(pane.strText), TRUE);
    }
}

// Gives each pane its own width plus the extra, and shares what is left among the stretching
// panes. With an inner width of 300, a gap of 2, a left border of 0 and two stretching panes of
// 100 and 50, 302 - 108 - 58 = 136 is free. Each pane gets 68, and the right edges are 174 and
// 300.
void COXStatusBar::LayOutParts()
{
    const int nCount = GetCount();
    CRect rectInner;
    GetWindowRect(&rectInner);
    // Moved to the origin, the window rectangle has the bar's own coordinates, and CalcInsideRect
    // then takes off the borders.
    rectInner.OffsetRect(-rectInner.left, -rectInner.top);
    CalcInsideRect(rectInner, TRUE);
    int borders[3] = {};
    DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    const int cxBetween = borders[2];
    // Each pane is charged for one gap below, but n panes have only n - 1 gaps between them, so
    // one gap is added in advance.
    int cxFree = rectInner.Width() + cxBetween;
    int nStretch = 0;
    for (const Pane& pane : m_panes) {
        cxFree -= pane.cxText + kPaneExtraWidth + cxBetween;
        nStretch += (pane.nStyle & SBPS_STRETCH) != 0 ? 1 : 0;
    }
    std::vector<int> edges(static_cast<std::size_t>(nCount));
    int nRight = borders[0];
    for (int i = 0; i < nCount; ++i) {
        const Pane& pane = m_panes[static_cast<std::size_t>(i)];
        nRight += pane.cxText + kPaneExtraWidth;
        if ((pane.nStyle & SBPS_STRETCH) != 0) {
            // When the panes are wider than the bar, cxFree is negative and nothing is shared out:
            // the panes keep their widths and run past the right end.
            if (cxFree > 0) {
                // Dividing by the stretching panes still to come hands out the rounding remainder
                // too: 137 over two panes gives 68 and then 69. The count includes the current
                // pane, so it is not 0 here.
                const int cxShare = cxFree / nStretch;
                nRight += cxShare;
                cxFree -= cxShare;
            }
            --nStretch;
        }
        edges[static_cast<std::size_t>(i)] = nRight;
        nRight += cxBetween;
    }
    DefWindowProc(SB_SETPARTS, static_cast<WPARAM>(nCount), reinterpret_cast<LPARAM>(edges.data()));
}

void COXStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    // Before the window exists there are only records to keep, so setters can run early and a
    // later layout applies their widths.
    if (m_hWnd == nullptr)
        return;
    if (bUpdateRects && GetCount() > 0) {
        // The order matters: the progress controls are placed by the part rectangles that
        // LayOutParts has just set.
        LayOutParts();
        PlaceProgressControls();
    }
    if (!bUpdateText)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[static_cast<std::size_t>(i)];
        if ((pane.nFlags & SBPF_UPDATE) != 0)
            CStatusBar::SetPaneText(i, CString(pane.strText), TRUE);
    }
}

// Measures in pixels the room for the widest percentage, in the pane's own font if it has one and
// otherwise in the bar's. A fixed sample keeps the progress control from shifting as the number
// grows.
int COXStatusBar::PercentWidth(int nIndex)
{
    const PaneLook* pLook = FindLook(nIndex);
    CClientDC dc(this);
    auto hFont = pLook != nullptr && pLook->pFont != nullptr
                     ? static_cast<HGDIOBJ>(pLook->pFont->GetSafeHandle())
                     : reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
    RECT rect = {0, 0, 0, 0};
    ::DrawTextA(dc.GetSafeHdc(), kWidestPercent, -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    // The font is taken out again before the device context is released, since the pane or the bar
    // still uses it.
    if (hOldFont != nullptr)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    return rect.right - rect.left;
}

BOOL COXStatusBar::CreatePaneProgress(int nIndex, PaneProgress& progress)
{
    // bCreated is set only on success, so a failed attempt is repeated at the next layout and a
    // successful one is not.
    if (progress.bCreated)
        return TRUE;
    CRect rect;
    // An empty rectangle, as in a pane too narrow for its borders, puts off the creation.
    if (!GetPaneRect(nIndex, &rect, TRUE))
        return FALSE;
    if (progress.bShowPercent)
        rect.left += PercentWidth(nIndex);
    // The static runs the registration of the progress class once per process, however many panes
    // show progress.
    static const BOOL bInit = [] {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_PROGRESS_CLASS};
        return ::InitCommonControlsEx(&icc);
    }();
    (void)bInit;
    CStatusBar::SetPaneText(nIndex, "");
    // The pane's index serves as the control id; OnNotify reads it back with GetDlgCtrlID to find
    // the tip.
    progress.hWnd = ::CreateWindowExA(0, PROGRESS_CLASSA, nullptr, WS_CHILD | WS_VISIBLE, rect.left,
                                      rect.top, rect.Width(), rect.Height(), m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(nIndex)),
                                      ::GetModuleHandleA(nullptr), nullptr);
    progress.bCreated = progress.hWnd != nullptr;
    progress.rect = rect;
    return progress.bCreated;
}

void COXStatusBar::PlaceProgressControls()
{
    int borders[3] = {};
    DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    for (int i = 0; i < GetCount(); ++i) {
        // Indexed without a check: this relies on SetIndicators having made one look for each
        // pane.
        PaneLook& look = m_looks[static_cast<std::size_t>(i)];
        if (look.pProgress == nullptr || (GetPaneStyle(i) & OXSBPS_PROGRESS) == 0)
            continue;
        const int cxPercent = PercentWidth(i);
        if (!CreatePaneProgress(i, *look.pProgress))
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        // The same insets as in GetPaneRect for a progress control, so a new control and a moved
        // one land in the same place. With a gap of 2 and a percentage 30 wide, the control starts
        // 32 right of the part's edge.
        rect.left += borders[2] + (look.pProgress->bShowPercent ? cxPercent : 0);
        rect.top += borders[0] + 1;
        rect.right -= borders[2];
        rect.bottom -= borders[0] + 2;
        look.pProgress->rect = rect;
        ::SetWindowPos(look.pProgress->hWnd, nullptr, rect.left, rect.top, rect.Width(),
                       rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL COXStatusBar::SetPaneProgress(int nIndex, BOOL bShowPercent)
{
    PaneLook& look = Look(nIndex);
    if (look.pProgress == nullptr)
        look.pProgress = std::make_unique<PaneProgress>();
    // Set before the style, because the layout that follows reads it to decide where the control
    // starts.
    look.pProgress->bShowPercent = bShowPercent;
    UINT nID = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
    GetPaneInfo(nIndex, nID, nStyle, cxWidth);
    SetPaneInfo(nIndex, nID, nStyle | OXSBPS_PROGRESS, cxWidth);
    // SetPaneInfo lays out the panes only for a new width or stretching, so the progress bit alone
    // would not create the control. Without a window this does nothing and the result is FALSE.
    UpdateAllPanes(TRUE, FALSE);
    return look.pProgress->bCreated;
}

HWND COXStatusBar::GetPaneProgress(int nIndex) const
{
    const PaneLook* pLook = FindLook(nIndex);
    // Null as well while the pane has a progress record but its control could not be created yet.
    return pLook != nullptr && pLook->pProgress != nullptr ? pLook->pProgress->hWnd : nullptr;
}

void COXStatusBar::SetPaneProgressPos(int nIndex, int nPos)
{
    const PaneLook& look = Look(nIndex);
    if (look.pProgress == nullptr || look.pProgress->hWnd == nullptr)
        return;
    ::SendMessageA(look.pProgress->hWnd, PBM_SETPOS, static_cast<WPARAM>(nPos), 0);
    if (!look.pProgress->bShowPercent)
        return;
    // The position itself is printed as the percentage, so 42 shows as "42%". The longest int,
    // with its sign and the percent sign, fits in the 16 characters.
    char text[16] = {};
    ::wsprintfA(text, "%d%%", nPos);
    CStatusBar::SetPaneText(nIndex, text);
}

BOOL COXStatusBar::GetPaneRect(int nIndex, LPRECT lpRect, BOOL bForProgress) const
{
    CRect rect;
    GetItemRect(nIndex, &rect);
    int borders[3] = {};
    ::SendMessageA(m_hWnd, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    rect.left += borders[2];
    rect.top += borders[0] + 1;
    rect.right -= borders[2];
    // A part from 0 to 20 with borders[0] of 0 gives 1 to 19, or 1 to 18 for a progress control,
    // which stays one pixel further from the lower edge.
    rect.bottom -= borders[0] + 1 + (bForProgress ? 1 : 0);
    *lpRect = rect;
    // The rectangle is written in either case; FALSE tells the caller that it has no area left.
    return !rect.IsRectEmpty();
}

void COXStatusBar::SetPaneFont(int nIndex, CFont* pFont)
{
    // The look takes ownership and deletes the font it held before. A bad index throws first, and
    // the font then stays with the caller. Null returns the pane to the bar's font.
    Look(nIndex).pFont.reset(pFont);
    UINT nID = 0;
    UINT nStyle = 0;
    int cxWidth = 0;
    GetPaneInfo(nIndex, nID, nStyle, cxWidth);
    // A pane with a font of its own is drawn by the bar.
    const BOOL bOwnerDraw =
        pFont != nullptr || Look(nIndex).clrText != ::GetSysColor(COLOR_BTNTEXT);
    SetPaneInfo(nIndex, nID, bOwnerDraw ? (nStyle | SBT_OWNERDRAW) : (nStyle & ~SBT_OWNERDRAW),
                cxWidth);
}

void COXStatusBar::SetPaneCursor(int nIndex, HCURSOR hCursor)
{
    // Only the handle is kept and OnSetCursor uses it later, so the cursor must stay valid while
    // the pane has it.
    Look(nIndex).hCursor = hCursor;
}

void COXStatusBar::SetPaneTipText(int nIndex, LPCTSTR lpszText)
{
    // Null clears the tip. OnNotify reads the text when a tip is about to show, so a change needs
    // no other update.
    Look(nIndex).strTip = lpszText != nullptr ? lpszText : "";
}

CString COXStatusBar::GetPaneTipText(int nIndex) const
{
    const PaneLook* pLook = FindLook(nIndex);
    return pLook != nullptr ? pLook->strTip : CString();
}

COXStatusBar::PaneBitmap::PaneBitmap(HBITMAP hBitmapIn, int nAlignIn, COLORREF clrTransparentIn)
    : hBitmap(hBitmapIn), size(0, 0), nAlign(nAlignIn), clrTransparent(clrTransparentIn)
{
    BITMAP info = {};
    // When the handle is no bitmap the size stays 0 by 0, and DrawPaneBitmap then draws nothing.
    if (::GetObjectA(hBitmap, sizeof(info), &info) != 0)
        size = CSize(info.bmWidth, info.bmHeight);
}

COXStatusBar::PaneBitmap::~PaneBitmap()
{
    ::DeleteObject(hBitmap);
}

void COXStatusBar::SetPaneBitmap(int nIndex, HBITMAP hBitmap, int nAlign, COLORREF clrTransparent)
{
    PaneLook& look = Look(nIndex);
    // The pane owns its bitmap and deletes the old one here, so hBitmap must not be the one it
    // already holds. Null just removes the bitmap.
    look.pBitmap.reset();
    if (hBitmap != nullptr)
        look.pBitmap = std::make_unique<PaneBitmap>(hBitmap, nAlign, clrTransparent);
    CRect rect;
    GetItemRect(nIndex, &rect);
    if (m_hWnd != nullptr)
        InvalidateRect(&rect, FALSE);
}

BOOL COXStatusBar::HasPaneBitmap(int nIndex) const
{
    const PaneLook* pLook = FindLook(nIndex);
    return pLook != nullptr && pLook->pBitmap != nullptr;
}

// Works out where the bitmap goes and how much of it is used. In a pane of 100 by 20, a 16 by 16
// bitmap lies 2 below the top and 0, 42 or 84 from the left for left, centre and right. A bitmap
// 200 wide is limited to 100: the plain alignments squeeze all of it in, the cropped ones take
// only its first 100 columns.
void COXStatusBar::PlaceBitmap(const PaneBitmap& bitmap, const CRect& rectPane, CRect& rectDest,
                               CSize& sizeSource)
{
    const int cxExtra = rectPane.Width() - bitmap.size.cx;
    const int cyExtra = rectPane.Height() - bitmap.size.cy;
    const int cxDrawn = (std::min)(static_cast<int>(bitmap.size.cx), rectPane.Width());
    const int cyDrawn = (std::min)(static_cast<int>(bitmap.size.cy), rectPane.Height());
    const int nTop = rectPane.top + (cyExtra > 0 ? cyExtra / 2 : 0);
    rectDest.SetRect(rectPane.left, nTop, rectPane.left + cxDrawn, nTop + cyDrawn);
    sizeSource = bitmap.size;
    switch (bitmap.nAlign) {
    case OXPBA_STRETCH:
        rectDest = rectPane;
        break;
    case OXPBA_CENTER:
    case OXPBA_CENTER_CROPPED:
        rectDest.OffsetRect(cxExtra > 0 ? cxExtra / 2 : 0, 0);
        break;
    case OXPBA_RIGHT:
    case OXPBA_RIGHT_CROPPED:
        rectDest.OffsetRect(cxExtra > 0 ? cxExtra : 0, 0);
        break;
    default:
        break;
    }
    // The test counts on the cropped alignments lying between these two values. DrawTransparent
    // reads from the bitmap's upper left corner, so cropping cuts off the right and lower parts
    // for each of them.
    if (bitmap.nAlign >= OXPBA_LEFT_CROPPED && bitmap.nAlign <= OXPBA_RIGHT_CROPPED)
        sizeSource = CSize(cxDrawn, cyDrawn);
}

// Composes the picture off screen and copies it to the target in one step, so no half-drawn state
// shows. Where the image has the transparent colour, the background survives the first AND and the
// image part becomes black, so the OR yields the background. Elsewhere the background becomes
// black and the OR yields the image.
void COXStatusBar::DrawTransparent(HDC hDC, const PaneBitmap& bitmap, const CRect& rectDest,
                                   CSize sizeSource)
{
    const int cx = sizeSource.cx;
    const int cy = sizeSource.cy;
    HDC hImageDC = ::CreateCompatibleDC(hDC);
    HDC hMaskDC = ::CreateCompatibleDC(hDC);
    HDC hWorkDC = ::CreateCompatibleDC(hDC);
    HDC hPartDC = ::CreateCompatibleDC(hDC);
    // One bit per pixel: copying a colour bitmap into it turns the source's background colour
    // white and all else black, which is what makes the mask.
    HBITMAP hMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    // Made for hDC and not for a memory context, which starts with a monochrome bitmap and would
    // give monochrome surfaces.
    HBITMAP hWork = ::CreateCompatibleBitmap(hDC, cx, cy);
    HBITMAP hPart = ::CreateCompatibleBitmap(hDC, cx, cy);
    // The former objects are kept to be selected back at the end: a bitmap cannot be deleted while
    // a context holds it, and the pane's own must be free for the next drawing.
    HGDIOBJ hOldImage = ::SelectObject(hImageDC, bitmap.hBitmap);
    HGDIOBJ hOldMask = ::SelectObject(hMaskDC, hMask);
    HGDIOBJ hOldWork = ::SelectObject(hWorkDC, hWork);
    HGDIOBJ hOldPart = ::SelectObject(hPartDC, hPart);
    // The mask is white where the image has the transparent colour.
    ::SetBkColor(hImageDC, bitmap.clrTransparent);
    ::BitBlt(hMaskDC, 0, 0, cx, cy, hImageDC, 0, 0, SRCCOPY);
    // What lies under the image, at the image's scale, kept where the mask is white.
    ::StretchBlt(hWorkDC, 0, 0, cx, cy, hDC, rectDest.left, rectDest.top, rectDest.Width(),
                 rectDest.Height(), SRCCOPY);
    ::BitBlt(hWorkDC, 0, 0, cx, cy, hMaskDC, 0, 0, SRCAND);
    // The image kept where the mask is black.
    ::BitBlt(hPartDC, 0, 0, cx, cy, hMaskDC, 0, 0, NOTSRCCOPY);
    ::BitBlt(hPartDC, 0, 0, cx, cy, hImageDC, 0, 0, SRCAND);
    ::BitBlt(hWorkDC, 0, 0, cx, cy, hPartDC, 0, 0, SRCPAINT);
    ::StretchBlt(hDC, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), hWorkDC, 0,
                 0, cx, cy, SRCCOPY);
    ::SelectObject(hPartDC, hOldPart);
    ::SelectObject(hWorkDC, hOldWork);
    ::SelectObject(hMaskDC, hOldMask);
    ::SelectObject(hImageDC, hOldImage);
    ::DeleteObject(hPart);
    ::DeleteObject(hWork);
    ::DeleteObject(hMask);
    ::DeleteDC(hPartDC);
    ::DeleteDC(hWorkDC);
    ::DeleteDC(hMaskDC);
    ::DeleteDC(hImageDC);
}

void COXStatusBar::DrawPaneBitmap(CDC* pDC, int nIndex, UINT nStyle)
{
    const PaneLook* pLook = FindLook(nIndex);
    if ((nStyle & SBPS_DISABLED) != 0 || pLook == nullptr || pLook->pBitmap == nullptr)
        return;
    CRect rectPane;
    GetPaneRect(nIndex, &rectPane, FALSE);
    CRect rectDest;
    CSize sizeSource;
    PlaceBitmap(*pLook->pBitmap, rectPane, rectDest, sizeSource);
    // Both are tested because a stretched bitmap of unknown size has a full target but an empty
    // source.
    if (rectDest.IsRectEmpty() || sizeSource.cx <= 0 || sizeSource.cy <= 0)
        return;
    DrawTransparent(pDC->GetSafeHdc(), *pLook->pBitmap, rectDest, sizeSource);
}

void COXStatusBar::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const auto nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    const PaneLook* pLook = FindLook(nIndex);
    if (pLook == nullptr)
        return;
    HDC hDC = lpDrawItemStruct->hDC;
    const CRect rect(lpDrawItemStruct->rcItem);
    // Transparent mode leaves the pane's background visible between the letters. Mode, font and
    // colour are put back at the end, as the context belongs to the sender.
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    auto hFont = pLook->pFont != nullptr ? static_cast<HGDIOBJ>(pLook->pFont->GetSafeHandle())
                                         : reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    const COLORREF clrOld = ::SetTextColor(hDC, pLook->clrText);
    const CString strText = GetPaneText(nIndex);
    // The height is measured with the chosen font to centre the text: 14 high in a pane of 20, it
    // starts 3 below the top.
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, strText, strText.GetLength(), &size);
    ::TextOutA(hDC, rect.left + kPaneTextIndent, rect.top + (rect.Height() - size.cy) / 2, strText,
               strText.GetLength());
    ::SetTextColor(hDC, clrOld);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::SetBkMode(hDC, nOldMode);
}

// Takes client coordinates. A point between two panes or outside them gives -1, for which FindLook
// returns null.
int COXStatusBar::PaneFromPoint(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

INT_PTR COXStatusBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Only a button held now counts: the "pressed since the last call" bit is
    // shared by every program on the desktop and kept until anyone asks, so an
    // old click elsewhere would cost the pane the first hit under the pointer.
    if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0)
        return -1;
    // A progress control in a pane is a tool of its own, numbered after the
    // panes; its id is its pane's index.
    const INT_PTR nChild = CStatusBar::OnToolHitTest(point, pTI);
    if (nChild != -1) {
        if (pTI != nullptr)
            pTI->uFlags &= ~(kToolNotButton | static_cast<UINT>(TTF_CENTERTIP));
        // With three panes, the progress control in pane 1 becomes tool 4.
        return GetCount() + nChild;
    }
    const int nIndex = PaneFromPoint(point);
    if (nIndex < 0)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        // The tool carries the pane's id, not its index; OnNotify turns it back with
        // CommandToIndex.
        pTI->uId = GetItemID(nIndex);
        GetItemRect(nIndex, &pTI->rect);
        // The text is asked for when the tip shows, so nothing is left to free.
        pTI->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return static_cast<INT_PTR>(GetItemID(nIndex));
}

BOOL COXStatusBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader == nullptr || (pHeader->code != TTN_NEEDTEXTA && pHeader->code != TTN_NEEDTEXTW))
        return CStatusBar::OnNotify(wParam, lParam, pResult);
    // The two structures hold text buffers of different sizes ahead of the flags, so the flags
    // must be read through the type that matches the code.
    const UINT flags = pHeader->code == TTN_NEEDTEXTA
                           ? reinterpret_cast<NMTTDISPINFOA*>(pHeader)->uFlags
                           : reinterpret_cast<NMTTDISPINFOW*>(pHeader)->uFlags;
    // For a progress control idFrom is a window handle, and the control id is the pane's index.
    // For a pane it is the command id.
    const int nIndex = (flags & TTF_IDISHWND) != 0
                           ? ::GetDlgCtrlID(reinterpret_cast<HWND>(pHeader->idFrom))
                           : CommandToIndex(static_cast<UINT>(pHeader->idFrom));
    const CString strTip = GetPaneTipText(nIndex);
    SetToolTipText(pHeader, strTip);
    *pResult = 0;
    return TRUE;
}

void COXStatusBar::OnPaint()
{
    GetStatusbarSkin()->OnPaint(this);
}

void COXStatusBar::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    // The control handles its new size first; the layout below then works from the resized window.
    Default();
    if (GetCount() == 0)
        return;
    UpdateAllPanes(TRUE, TRUE);
    // A bitmap's place depends on the pane's whole width and height, so its pane is repainted in
    // full and not just where the bar grew.
    for (int i = 0; i < GetCount(); ++i) {
        if (!HasPaneBitmap(i))
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        InvalidateRect(&rect, FALSE);
    }
}

BOOL COXStatusBar::OnSetCursor(CWnd* /*pWnd*/, UINT nHitTest, UINT /*message*/)
{
    if (nHitTest == HTCLIENT) {
        const DWORD dwPos = ::GetMessagePos();
        // The cast to short keeps the sign: on a monitor left of the primary one, a low word of
        // 0xFFF6 means -10, not 65526.
        CPoint point(static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos)));
        ScreenToClient(&point);
        const PaneLook* pLook = FindLook(PaneFromPoint(point));
        if (pLook != nullptr && pLook->hCursor != nullptr) {
            ::SetCursor(pLook->hCursor);
            // TRUE ends the handling, so the default cursor does not replace the pane's.
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

void COXStatusBar::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    const int nIndex = PaneFromPoint(point);
    // The parent gets the pane's id, not its index, and handles the message before this returns. A
    // double click outside the panes is ignored.
    if (nIndex >= 0 && GetParent() != nullptr)
        GetParent()->SendMessage(WM_OXSTATUSBARDBLCLK, GetItemID(nIndex), 0);
}

LRESULT COXStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM /*lParam*/)
{
    // The control takes the new minimum first; the member then keeps the same value on the bar's
    // side.
    const LRESULT lResult = Default();
    m_nMinHeight = static_cast<int>(wParam);
    return lResult;
}
