// Drawing shared by the three menu parts: item layout, labels and shortcuts,
// images, glyphs and the insert mark. Every function restores the pens,
// brushes, fonts, colours and clipping it changes.
#pragma once

#include "toolkit/skins/OXMenuSkin.h"
#include "toolkit/skins/OXMenuSkinHost.h"

namespace OXMenuDrawing {

// The character that separates an item's label from its shortcut.
constexpr char kShortcutSeparator = '\t';
// "Marlett" glyphs: the submenu arrow and the expansion chevron.
constexpr char kSubmenuArrowGlyph[] = "8";
constexpr char kExpansionGlyph[] = "6";

// The label before the first tab and the shortcut after it (empty without a tab).
void SplitItemText(const CString& strText, CString& strLabel, CString& strShortcut);

// The text and shortcut rectangles of an item: the text starts right of the
// image column and is as wide as the label column; the shortcut ends the
// shortcut gap before the item's right edge and then moves left by half the
// space between the two. Both are centred vertically on the text height.
void CalcTextRects(const int* pDimensions, const COXMenuColumns& columns, const CRect& rectItem,
                   CRect& rectText, CRect& rectShortcut);
// The image placed right of the left gap and centred vertically; empty
// (at that place) when the item has no image.
CRect PlaceImage(const COXMenuItemImage& image, const CRect& rectItem, int nLeftGap);

// Draws the label (with "&" underlining) at the text rectangle's left and
// the shortcut right-aligned in the shortcut rectangle, each clipped to its
// rectangle, in the colour given on a transparent background. nStateFlags are
// DrawState flags (DSS_DISABLED embosses).
void DrawItemText(CDC* pDC, const CString& strText, const CRect& rectText,
                  const CRect& rectShortcut, COLORREF clrText, UINT nStateFlags);

// The drop position while commands are dragged: an I-beam 3 pixels high at
// the top (before) or bottom of the rectangle narrowed by 2, in the current pen.
void DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bBefore);

// A "Marlett" glyph centred in the rectangle, as high as a menu check mark.
void DrawMarlettGlyph(CDC* pDC, const CRect& rect, LPCSTR pszGlyph, COLORREF clrGlyph);

// Whether an item's image is drawn: one that stands for the check mark only
// while the item is checked.
BOOL ShowsImage(const COXMenuItemImage& image, UINT nState);
// The image index for the state: the hot one for a selected item that has one.
int ImageIndexFor(const COXMenuItemImage& image, UINT nState);
// The image drawn as an icon through DrawState (embossed or monochrome looks);
// hBrush colours a monochrome image.
void DrawImageState(CDC* pDC, const COXMenuItemImage& image, int nIndex, CPoint point,
                    UINT nStateFlags, HBRUSH hBrush);
// The image's shape in one solid colour (the shadow under a hot image).
void DrawImageShape(CDC* pDC, const COXMenuItemImage& image, int nIndex, CPoint point,
                    COLORREF clrShape);

// A rectangle outlined in one colour and filled with another.
void DrawFilledRect(CDC* pDC, const CRect& rect, COLORREF clrBorder, COLORREF clrFill);
// A rectangle outlined one pixel wide.
void FrameSolid(CDC* pDC, const CRect& rect, COLORREF clr);
// A line of one pixel from (x1, y1) up to, not including, (x2, y2).
void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr);

// The classic 2-pixel drag rectangle (inverted through a halftone pattern).
void DrawDragFrame(CDC* pDC, const CRect& rect);

} // namespace OXMenuDrawing
