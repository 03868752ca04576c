/*
 * Draws menu items with system colours, dithered fills and 3D edges. The host describes each
 * item's image and the menu's column widths; the state bits then choose fills, edges, image and
 * text colour. CalcItemRects produces the rectangles that the drawing methods take, while the
 * background works out separately where its text area begins. A submenu item is composed from
 * these same steps: background, arrow, layout, text.
 */
#include "toolkit/skins/OXMenuSkinClassic.h"

#include "toolkit/skins/OXMenuSkinDrawing.h"
#include "toolkit/skins/OXMenuSkinHost.h"

#include <algorithm>
#include <iterator>

using namespace OXMenuDrawing;

namespace {

// The classic image frame stands this far around the image.
constexpr int kImageFrameInset = 2;
constexpr int kSeparatorInset = 2;
constexpr int kSeparatorThickness = 2;
// The rarely-used run's closing line stands this far above the item's bottom.
constexpr int kRunEndLineOffset = 2;

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

BOOL Has(UINT nState, UINT nBit)
{
    return (nState & nBit) != 0;
}

// A null brush, as after a failed brush creation, or an empty rectangle leaves the pixels as they
// are.
void FillWithBrush(CDC* pDC, const CRect& rect, HBRUSH hBrush)
{
    if (hBrush != nullptr && !rect.IsRectEmpty())
        ::FillRect(pDC->GetSafeHdc(), rect, hBrush);
}

// Where the classic text area starts: right of the image, or of the image
// column with a small offset that depends on how the check shows.
int TextAreaLeft(UINT nState, const COXMenuItemImage& image, const CRect& rectItem,
                 const CRect& rectImage, int nGapLeft, int nImageColumn)
{
    // With the item at 0, a gap of 2 and a column of 16, the text area starts at 19 for a plain
    // item and at 20 for a checked one. An unchecked check-mark image gives 17.
    int nOffset = 1;
    if (Has(nState, ODS_CHECKED))
        nOffset = 2;
    else if (image.bCheckMark)
        nOffset = -1;
    // The maximum keeps the text fill off an image that is wider than the column: in the last case
    // above, an image ending at 18 moves the start from 17 to 18.
    return std::max<int>(rectImage.right, rectItem.left + nGapLeft + nImageColumn + nOffset);
}

} // namespace

COXMenuSkinClassic::COXMenuSkinClassic()
{
    // The values are matched to the dimension indices by position only, so reordering that
    // enumeration means reordering this table. The background and CalcItemRects both read the copy
    // in m_anDimensions.
    static constexpr int kClassicDimensions[kDimensionCount] = {2, 0, 8, 2, 3, 4, 3, 8, 0, 12};
    std::copy(std::begin(kClassicDimensions), std::end(kClassicDimensions), m_anDimensions);
}

COLORREF COXMenuSkinClassic::TextColor(UINT nState)
{
    // Disabled is tested first, so a selected disabled item still gets grey text.
    if (Has(nState, ODS_DISABLED))
        return Sys(COLOR_GRAYTEXT);
    return Has(nState, ODS_SELECTED) ? Sys(COLOR_HIGHLIGHTTEXT) : Sys(COLOR_MENUTEXT);
}

// Fills the image area first and the text area second, except that an unselected hidden item is
// dithered over its full width. Selection is honoured for disabled items too: their text area gets
// the highlight colour.
void COXMenuSkinClassic::DrawBackground(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                                        const CRect& rectItem, const CRect& rectImage,
                                        COXBitmapMenu* pMenu)
{
    COXMenuSkinHost* pHost = OXGetMenuSkinHost();
    const COXMenuItemImage image = pHost->GetItemImage(pImageInfo);
    const BOOL bSelected = Has(nState, ODS_SELECTED);
    const BOOL bChecked = Has(nState, ODS_CHECKED);
    const BOOL bHidden = Has(nState, OXODS_HIDDEN);
    // The brush is created on each call and deleted at the end of the method; a return added in
    // between would leak it.
    HBRUSH hDither = OXCreateDitherBrush(Sys(COLOR_MENU), Sys(COLOR_BTNHIGHLIGHT));

    // A checked, unselected item is dithered behind its image, and so is a hidden item unless its
    // image is a check mark. A selected item whose check mark isn't showing gets the highlight
    // there, joining the text area's. The rest, such as a selected item with an ordinary image,
    // keep the menu colour.
    if ((bHidden && !image.bCheckMark) || (bChecked && !bSelected))
        FillWithBrush(pDC, rectImage, hDither);
    else if (bSelected && !bChecked && image.bCheckMark)
        pDC->FillSolidRect(rectImage, Sys(COLOR_HIGHLIGHT));
    else
        pDC->FillSolidRect(rectImage, Sys(COLOR_MENU));

    const int nTextLeft =
        TextAreaLeft(nState, image, rectItem, rectImage, GetDimension(kImageGapLeft),
                     pHost->GetColumns(pMenu).nImageColumn);
    if (bHidden && !bSelected) {
        // This covers the image area again, so the lines that open and close the hidden run have
        // to be drawn after it.
        FillWithBrush(pDC, rectItem, hDither);
        if (Has(nState, OXODS_HIDDENFIRST))
            DrawLine(pDC, nTextLeft, rectItem.top, rectItem.right, rectItem.top,
                     Sys(COLOR_BTNSHADOW));
        if (Has(nState, OXODS_HIDDENLAST)) {
            const int y = rectItem.bottom - kRunEndLineOffset;
            DrawLine(pDC, nTextLeft, y, rectItem.right, y, Sys(COLOR_BTNHIGHLIGHT));
        }
    } else {
        const CRect rectText(nTextLeft, rectItem.top, rectItem.right, rectItem.bottom - 1);
        // In a very narrow item the text area can start at or beyond the right edge, and then
        // nothing is filled.
        if (!rectText.IsRectEmpty())
            pDC->FillSolidRect(rectText, bSelected ? Sys(COLOR_HIGHLIGHT) : Sys(COLOR_MENU));
    }
    if (hDither != nullptr)
        ::DeleteObject(hDither);
}

// A selected, enabled item gets a sunken edge when checked and otherwise a raised one, or none if
// its image is an unshown check mark. An unselected item gets a sunken edge only when checked,
// even if disabled. A selected disabled item gets none.
void COXMenuSkinClassic::DrawButtonFrame(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                                         const CRect& rectImageFrame, COXBitmapMenu* /*pMenu*/)
{
    if (rectImageFrame.IsRectEmpty())
        return;
    const COXMenuItemImage image = OXGetMenuSkinHost()->GetItemImage(pImageInfo);
    const BOOL bChecked = Has(nState, ODS_CHECKED);
    UINT nEdge = 0;
    if (Has(nState, ODS_SELECTED) && !Has(nState, ODS_DISABLED))
        nEdge = bChecked ? BDR_SUNKENOUTER : (image.bCheckMark ? 0 : BDR_RAISEDINNER);
    else if (!Has(nState, ODS_SELECTED) && bChecked)
        nEdge = BDR_SUNKENOUTER;
    if (nEdge == 0)
        return;
    // DrawEdge takes a modifiable rectangle, hence the copy of the const argument.
    CRect rectEdge(rectImageFrame);
    pDC->DrawEdge(rectEdge, nEdge, BF_RECT);
}

void COXMenuSkinClassic::DrawImage(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                                   const CRect& rectImage, COXBitmapMenu* /*pMenu*/)
{
    const COXMenuItemImage image = OXGetMenuSkinHost()->GetItemImage(pImageInfo);
    if (!ShowsImage(image, nState))
        return;
    const int nIndex = ImageIndexFor(image, nState);
    // The disabled look needs DrawState, which works on an icon rather than directly on the image
    // list.
    if (Has(nState, ODS_DISABLED)) {
        DrawImageState(pDC, image, nIndex, rectImage.TopLeft(), DSS_DISABLED, nullptr);
        return;
    }
    ::ImageList_Draw(image.hImageList, nIndex, pDC->GetSafeHdc(), rectImage.left, rectImage.top,
                     ILD_TRANSPARENT);
}

void COXMenuSkinClassic::DrawText(CDC* pDC, UINT nState, const CString& strText,
                                  const CRect& rectText, const CRect& rectShortcut,
                                  COXBitmapMenu* /*pMenu*/)
{
    // Embossing is kept for unselected disabled items; on the highlight, disabled text is drawn
    // plain in the grey colour.
    const BOOL bEmbossed = Has(nState, ODS_DISABLED) && !Has(nState, ODS_SELECTED);
    DrawItemText(pDC, strText, rectText, rectShortcut, TextColor(nState),
                 bEmbossed ? DSS_DISABLED : DSS_NORMAL);
}

void COXMenuSkinClassic::DrawSeparator(CDC* pDC, const CRect& rectItem, COXBitmapMenu* /*pMenu*/)
{
    CRect rect(rectItem);
    rect.DeflateRect(kSeparatorInset, 0);
    if (rect.Width() <= 0)
        return;
    // An item from 0 to 8 gives a top of 3, so the two-pixel line fills rows 3 and 4, the exact
    // middle.
    const int nTop = rect.top + rect.Height() / 2 - 1;
    pDC->Draw3dRect(rect.left, nTop, rect.Width(), kSeparatorThickness, Sys(COLOR_BTNSHADOW),
                    Sys(COLOR_BTNHIGHLIGHT));
}

void COXMenuSkinClassic::DrawCustomizeFrame(CDC* pDC, const CRect& rect, COXBitmapMenu* /*pMenu*/)
{
    DrawDragFrame(pDC, rect);
}

void COXMenuSkinClassic::DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bBefore,
                                        COXBitmapMenu* /*pMenu*/)
{
    // The qualification is needed: inside the class, the member of the same name hides the
    // namespace function despite the using directive.
    OXMenuDrawing::DrawInsertMark(pDC, rect, bBefore);
}

void COXMenuSkinClassic::DrawSubmenuItem(CDC* pDC, UINT nState, const CRect& rectItem,
                                         const CRect& rectArrow, const CString& strText,
                                         COXBitmapMenu* pMenu)
{
    // The empty image rectangle makes the image-area fills cover nothing. The background has to
    // come first because it fills the area under the arrow and the text.
    DrawBackground(pDC, nState, nullptr, rectItem, CRect(0, 0, 0, 0), pMenu);
    if (OXGetMenuSkinHost()->DrawsSubmenuArrows(pMenu)) {
        // A disabled arrow uses the shadow colour, not the grey that TextColor would return.
        const COLORREF clrArrow =
            Has(nState, ODS_DISABLED) ? Sys(COLOR_BTNSHADOW) : TextColor(nState);
        DrawMarlettGlyph(pDC, rectArrow, kSubmenuArrowGlyph, clrArrow);
    }
    // Only the text and shortcut rectangles are used below; the two image rectangles are there
    // because CalcItemRects fills all four.
    CRect rectImageFrame, rectImage, rectText, rectShortcut;
    CalcItemRects(nullptr, nullptr, rectItem, rectImageFrame, rectImage, rectText, rectShortcut,
                  pMenu);
    DrawText(pDC, nState, strText, rectText, rectShortcut, pMenu);
}

void COXMenuSkinClassic::DrawExpansionItem(CDC* pDC, const CRect& rect, UINT nState,
                                           COXBitmapMenu* /*pMenu*/)
{
    // No background is filled here, so the glyph lands on whatever the rectangle already shows.
    DrawMarlettGlyph(pDC, rect, kExpansionGlyph, TextColor(nState));
}

void COXMenuSkinClassic::CalcItemRects(COXItemInfo* /*pItemInfo*/, COXImageInfo* pImageInfo,
                                       const CRect& rectItem, CRect& rectImageFrame,
                                       CRect& rectImage, CRect& rectText, CRect& rectShortcut,
                                       COXBitmapMenu* pMenu)
{
    COXMenuSkinHost* pHost = OXGetMenuSkinHost();
    const COXMenuItemImage image = pHost->GetItemImage(pImageInfo);
    rectImage = PlaceImage(image, rectItem, GetDimension(kImageGapLeft));
    // Without an image the frame stays as empty as the image rectangle, and DrawButtonFrame then
    // draws nothing. With one, an image spanning 4 to 20 gets a frame from 2 to 22.
    rectImageFrame = rectImage;
    if (image.HasImage())
        rectImageFrame.InflateRect(kImageFrameInset, kImageFrameInset);
    CalcTextRects(m_anDimensions, pHost->GetColumns(pMenu), rectItem, rectText, rectShortcut);
}
