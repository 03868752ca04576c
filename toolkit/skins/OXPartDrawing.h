// Drawing helpers shared by the part drawers: an
// off-screen bitmap, saved device-context state, one-pixel lines, the dotted
// gripper of the "Office 2003" look, the halftone drag frame, text that runs
// up a vertical caption, and the platform facts the parts test (the
// common-controls version, Windows 95, 98 and Me).
#pragma once

#include "framework/Framework.h"

class COXSkinXP;

// A memory context holding a bitmap compatible with a target context. The
// bitmap is deselected and freed with the object; an empty size makes an
// invalid one that draws nothing.
class COXOffscreenBitmap
{
public:
    COXOffscreenBitmap(CDC* pTargetDC, int nWidth, int nHeight);
    ~COXOffscreenBitmap();
    COXOffscreenBitmap(const COXOffscreenBitmap&) = delete;
    COXOffscreenBitmap& operator=(const COXOffscreenBitmap&) = delete;

    BOOL IsValid() const { return m_pOldBitmap != nullptr; }
    CDC* GetDC() { return &m_dc; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
};

// Saves a context's objects, colours, modes and clipping and puts them back
// when it goes out of scope, so that a part leaves the caller's context as it
// found it.
class COXSavedDC
{
public:
    explicit COXSavedDC(CDC* pDC) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) {}
    ~COXSavedDC() { m_pDC->RestoreDC(m_nSaved); }
    COXSavedDC(const COXSavedDC&) = delete;
    COXSavedDC& operator=(const COXSavedDC&) = delete;

private:
    CDC* m_pDC;
    int m_nSaved;
};

// A one-pixel line from (x1, y1) to (x2, y2), the end point left out as
// LineTo does.
void OXDrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr);

// The 2003 gripper: dark dots of the skin's gripper colour, each with a light
// (window colour) shadow below and to the right, every 4 pixels down the
// rectangle (bStacked) or across it.
void OXDrawDotGripper(CDC* pDC, const CRect& rect, BOOL bStacked, COXSkinXP* pSkin);

// A frame nThickness pixels wide drawn by inverting a halftone pattern, the
// look of a rectangle being dragged.
void OXDrawDragFrame(CDC* pDC, const CRect& rect, int nThickness);

// The text cut to nMaxWidth pixels in the context's font, with "..." at its
// end when it had to be cut; empty when not even that fits.
CString OXFitText(CDC* pDC, const CString& strText, int nMaxWidth);

// Draws text that runs from bottom to top in a rotated copy of pFont: its
// first letter at yStart, the glyphs' tops facing left at x; at most
// nMaxLength pixels long (cut with "..."). Transparent, in the context's text
// colour.
void OXDrawUpwardText(CDC* pDC, const CString& strText, CFont* pFont, int x, int yStart,
                      int nMaxLength);

// The common-controls version as major << 16 | minor, read once per process
// from "DllGetVersion" of "comctl32.dll"; 4.0 when it cannot be read.
DWORD OXGetComCtlVersion();
constexpr DWORD OX_COMCTL_VERSION_4_71 = 0x40047;

// TRUE on Windows 95, 98 and Me (the high bit of GetVersion), where the 2003
// parts draw their gradients line by line.
BOOL OXIsWindows9x();

// The width of a toolbar drop-down arrow: the "6" of the "Marlett" font at
// the height of a menu check mark.
int OXMeasureDropDownArrowWidth();
