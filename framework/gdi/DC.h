// CDC: a device context and the drawing done through it. Its kinds: CPaintDC
// (a paint cycle), CClientDC (a window's client area), CWindowDC (a whole
// window) and the memory context from CreateCompatibleDC.
#pragma once

#include "framework/core/Object.h"
#include "framework/core/String.h"
#include "framework/gdi/Rect.h"

#include <windows.h>

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPen;
class CRgn;
class CWnd;

// Owns whatever context it holds: the destructor deletes it unless Detach was called before. A
// derived class whose context must be released in another way has to detach it in its own
// destructor.
class CDC : public CObject
{
    DECLARE_DYNCREATE(CDC)
public:
    CDC() = default;
    ~CDC() override;
    // Not copyable, since two wrappers of one handle would both delete it.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const { return m_hDC; }
    // Unlike FromHandle this never creates a wrapper; it gives null when nothing is attached.
    HDC GetSafeHdc() const { return m_hDC; }

    static CDC* FromHandle(HDC hDC);
    // Acts on the calling thread's map only and leaves permanent wrappers in place.
    static void DeleteTempMap();
    BOOL Attach(HDC hDC);
    // Gives up the context without releasing it; returns null when there was none.
    HDC Detach();

    BOOL CreateCompatibleDC(CDC* pDC);
    // lpInitData is taken as a DEVMODEA, the ANSI form, or null for the device's defaults.
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                  const void* lpInitData);
    // FALSE when nothing is attached. Meant for contexts that were created, not for those borrowed
    // from a window.
    BOOL DeleteDC();
    CWnd* GetWindow() const;

    // Returns a level to hand to RestoreDC, or zero on failure.
    int SaveDC() { return ::SaveDC(m_hDC); }
    // A positive value names a level from SaveDC, and a negative one counts back, so -1 restores
    // the latest. Levels saved after the restored one are dropped.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

    // Drawing objects. Each returns the object it replaced (a temporary one
    // when that was not selected through a wrapper).
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // Makes the region the clipping region and returns its complexity code, not a previous object.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    // Works on raw handles and makes no wrapper, which suits a short select and restore pair.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    // Stock objects belong to the system and need no deletion.
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Colours and modes.
    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    // This colour also fills the gaps of hatched brushes and dashed pens while the background mode
    // is OPAQUE.
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    // Affects pens and filled shapes; the blits take their own raster operation instead.
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    // With TA_UPDATECP the text methods start at the current position and ignore their x and y.
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }

    // Coordinates.
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    // Moves the origin relative to where it is, so repeated calls add up: offsets of 10 and 5
    // shift it by 15.
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CSize SetWindowExt(int cx, int cy);
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize GetViewportExt() const;
    // The result depends on the mapping mode, origins and extents in force at the time of the
    // call.
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
    // A RECT is laid out as two consecutive points, top left and bottom right, so it converts as
    // an array of two. In a mode whose y axis points up, top can end up greater than bottom.
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(lpRect), 2); }

    // Clipping.
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    // Replaces the clipping region, whereas IntersectClipRect and ExcludeClipRect can only narrow
    // it. The region is read in device units, not logical ones.
    int SelectClipRgn(CRgn* pRgn);
    // Clipping can be widened again only by RestoreDC or SelectClipRgn.
    int IntersectClipRect(int x1, int y1, int x2, int y2)
    {
        return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    }
    int IntersectClipRect(LPCRECT lpRect)
    {
        return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int ExcludeClipRect(int x1, int y1, int x2, int y2)
    {
        return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    }
    int ExcludeClipRect(LPCRECT lpRect)
    {
        return ::ExcludeClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // True when even a part of the rectangle lies inside the clipping region, which lets drawing
    // code skip items that would not show.
    BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // The end point itself is not drawn: a line from (0, 0) to (10, 0) colours x 0 to 9. The
    // current position still moves to the end point.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return ::LineTo(m_hDC, point.x, point.y); }
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    // The shape is closed from the last point to the first and filled with the current brush,
    // while Polyline only draws the segments.
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    // Outlines with the current pen and fills with the current brush. The right and bottom edges
    // are excluded, so 0, 0, 10, 10 covers pixels 0 to 9.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect)
    {
        return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // The point gives the width and height of the ellipse that rounds the corners, so each
    // corner's radius is half of it.
    BOOL RoundRect(LPCRECT lpRect, POINT point)
    {
        return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x,
                           point.y);
    }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect)
    {
        return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // Uses the given brush without selecting it; the right column and bottom row of the rectangle
    // are left out.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    // The border is one logical unit thick and drawn with the brush, not the pen.
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    // Moves an inverted frame: the frame of lpRectLast (sizeLast thick) is
    // inverted away and the frame of lpRect (size thick) inverted in. A null
    // brush is the halftone brush; an empty rectangle or size draws nothing.
    void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast,
                      CBrush* pBrush = nullptr, CBrush* pBrushLast = nullptr);
    // The 50% checker brush of drag frames (process lifetime).
    static CBrush* GetHalftoneBrush();
    // A second call with the same rectangle restores the pixels.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    // Changes the background colour for the fill and puts it back afterwards.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // Draws a border one unit thick inside the rectangle and leaves the interior alone. Swapping
    // the two colours turns a raised look into a sunken one.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // With BF_ADJUST in nFlags the rectangle is shrunk to the area inside the edge, which is why
    // it is not const.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
    {
        return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
    }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
    {
        return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
    }
    // Drawn by inversion, so the same call again removes it. Repainting must not draw it twice
    // over an uncleared background.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    // Stretches or shrinks to fit when the two sizes differ; SetStretchBltMode on this context
    // decides how the pixels are combined.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);
    // Gives CLR_INVALID for a point outside the clipping region.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT point, COLORREF crColor)
    {
        return ::SetPixel(m_hDC, point.x, point.y, crColor);
    }

    // Text.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount)
    {
        return ::TextOutA(m_hDC, x, y, lpszString, nCount);
    }
    // Takes the length from the string object, so embedded null characters do not cut the text
    // short.
    BOOL TextOut(int x, int y, const CString& str)
    {
        return ::TextOutA(m_hDC, x, y, str, str.GetLength());
    }
    // lpDxWidths may be null for the font's default spacing; otherwise it needs an entry for each
    // character.
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                    LPINT lpDxWidths)
    {
        return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
    // A count of -1 means that the text ends at its null. With DT_CALCRECT nothing is drawn and
    // lpRect is resized to fit the text.
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    {
        return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
    {
        return ::DrawTextA(m_hDC, str, str.GetLength(), lpRect, nFormat);
    }
    // Measures with the font selected at the time, on a single line; line breaks are not acted on.
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const
    {
        return ::GetTextMetricsA(m_hDC, lpMetrics);
    }
    // Returns the length GDI reports and puts the name of the selected font in rString.
    int GetTextFace(CString& rString) const;

    // Printing.
    int StartDoc(LPDOCINFO lpDocInfo) { return ::StartDocA(m_hDC, lpDocInfo); }
    // Fills in a DOCINFO with just the name; use the other overload to set further fields. A
    // result of zero or less means failure.
    int StartDoc(LPCTSTR lpszDocName);
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    // Each page goes between StartPage and EndPage, and all of them between StartDoc and EndDoc.
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    // TRUE for a printer's context, and for one that the printing code marked
    // (m_bPrinting), so drawing code can skip what only a screen needs.
    BOOL IsPrinting() const;

    // Set and cleared together with m_hAttribDC by Attach and Detach; assigning it directly
    // bypasses the handle map.
    HDC m_hDC = nullptr;
    // Neither Attach nor Detach resets this, so it outlasts a change of context.
    BOOL m_bPrinting = FALSE;
    // Holds the same handle as m_hDC after Attach. The queries in this class read m_hDC, so a
    // different value here does not affect them.
    HDC m_hAttribDC = nullptr;
};

// The context of one paint cycle: BeginPaint in the constructor, EndPaint in
// the destructor.
class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)
public:
    // Use it only while handling WM_PAINT, and only once per message, because BeginPaint also
    // validates the update region. pWnd must not be null.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    // Filled by BeginPaint and needed again by EndPaint; rcPaint holds the area to repaint.
    PAINTSTRUCT m_ps = {};

protected:
    // Remembered because EndPaint must name the same window as BeginPaint.
    HWND m_hWnd;
};

// A window's client area, released in the destructor.
class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    // Null when the context is the screen's; the release has to pass the same value.
    HWND m_hWnd;
};

// A whole window, its frame included, released in the destructor.
class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    // The origin is the window's top left corner, not that of its client area.
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
