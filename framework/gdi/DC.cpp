/*
 * Wraps Windows device contexts and ties each wrapper to its handle through a map kept per thread.
 * Attach enters a handle in the map and Detach takes it out, while FromHandle finds the wrapper or
 * makes a temporary one. A context still held when ~CDC runs is deleted, so the paint, client and
 * window kinds detach theirs first and give it back in the way it was obtained. The drawing
 * methods pass m_hDC to GDI and turn its results into the framework's own types.
 */
#include "framework/gdi/DC.h"

#include "framework/app/HandleMap.h"
#include "framework/gdi/Bitmap.h"
#include "framework/gdi/Brush.h"
#include "framework/gdi/Font.h"
#include "framework/gdi/Pen.h"
#include "framework/gdi/Rgn.h"
#include "framework/threads/ThreadState.h"
#include "framework/windows/Wnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

// Sets the handles directly instead of calling Attach, which would enter the wrapper as a
// permanent one.
CObject* MakeTemporaryDC(void* handle)
{
    CDC* dc = new CDC;
    dc->m_hDC = dc->m_hAttribDC = static_cast<HDC>(handle);
    return dc;
}

// Clears the handles so that ~CDC does not delete a context the temporary wrapper only borrowed.
void ReleaseTemporaryDC(CObject* object)
{
    CDC* dc = static_cast<CDC*>(object);
    dc->m_hDC = dc->m_hAttribDC = nullptr;
}

// This thread's map; a type of its own keeps it apart from the other maps.
struct ThreadDCMap : CHandleMap
{
    ThreadDCMap() : CHandleMap(MakeTemporaryDC, ReleaseTemporaryDC) {}
};

CHandleMap& DCMap()
{
    return AfxThreadState<ThreadDCMap>();
}

} // namespace

// Detach runs before the deletion, so the map never points at a dead handle. For the derived kinds
// the handle is already null by now.
CDC::~CDC()
{
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

// The wrapper may be a temporary one, so do not keep the pointer beyond the next DeleteTempMap.
CDC* CDC::FromHandle(HDC hDC)
{
    return static_cast<CDC*>(DCMap().FromHandle(hDC));
}

void CDC::DeleteTempMap()
{
    DCMap().DeleteTemp();
}

// A null handle, as from a failed creation call, gives FALSE and leaves the object as it was. A
// context already held is not released here, so detach or delete it first.
BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    DCMap().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    // Only an entry that points at this object is removed; a temporary wrapper, or one whose
    // handle is mapped to another object, leaves the map alone.
    if (hDC != nullptr && DCMap().LookupPermanent(hDC) == this)
        DCMap().RemoveHandle(hDC);
    m_hDC = m_hAttribDC = nullptr;
    // From here on the caller is responsible for releasing the handle.
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null pDC makes a memory context compatible with the screen.
    return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr));
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput,
                   const void* lpInitData)
{
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput,
                              static_cast<const DEVMODEA*>(lpInitData)));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

// Keep the returned object and select it again before the pen is destroyed, since GDI does not
// delete an object that is still selected. The same goes for the brush, font and bitmap overloads.
CPen* CDC::SelectObject(CPen* pPen)
{
    return static_cast<CPen*>(CGdiObject::FromHandle(::SelectObject(m_hDC, pPen->GetSafeHandle())));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return static_cast<CBrush*>(
        CGdiObject::FromHandle(::SelectObject(m_hDC, pBrush->GetSafeHandle())));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return static_cast<CFont*>(
        CGdiObject::FromHandle(::SelectObject(m_hDC, pFont->GetSafeHandle())));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return static_cast<CBitmap*>(
        CGdiObject::FromHandle(::SelectObject(m_hDC, pBitmap->GetSafeHandle())));
}

// For a region GDI returns a complexity code such as SIMPLEREGION in place of a previous object,
// so the value is narrowed to int and never looked up as a handle.
int CDC::SelectObject(CRgn* pRgn)
{
    return static_cast<int>(
        reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, pRgn->GetSafeHandle())));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->GetSafeHandle()));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// The old origin starts at zero, so a failed call returns (0, 0). The other origin, extent and
// position methods follow the same pattern.
CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old = {0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT old = {0, 0};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
    return CPoint(old);
}

CPoint CDC::GetViewportOrg() const
{
    POINT origin = {0, 0};
    ::GetViewportOrgEx(m_hDC, &origin);
    return CPoint(origin);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old = {0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::GetWindowOrg() const
{
    POINT origin = {0, 0};
    ::GetWindowOrgEx(m_hDC, &origin);
    return CPoint(origin);
}

// Extents have no effect in MM_TEXT and the other fixed modes, so set MM_ISOTROPIC or
// MM_ANISOTROPIC first. In MM_ISOTROPIC the window extent must be set before the viewport extent.
CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE old = {0, 0};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return CSize(old);
}

CSize CDC::GetWindowExt() const
{
    SIZE extent = {0, 0};
    ::GetWindowExtEx(m_hDC, &extent);
    return CSize(extent);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE old = {0, 0};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return CSize(old);
}

CSize CDC::GetViewportExt() const
{
    SIZE extent = {0, 0};
    ::GetViewportExtEx(m_hDC, &extent);
    return CSize(extent);
}

BOOL CDC::IsPrinting() const
{
    if (m_bPrinting)
        return TRUE;
    // Only raster printers are recognised by the device itself; any other context counts as
    // printing only when m_bPrinting is set.
    return m_hDC != nullptr && ::GetDeviceCaps(m_hDC, TECHNOLOGY) == DT_RASPRINTER;
}

// A null region removes the clipping. GDI works with a copy, so the region can be changed or
// destroyed afterwards.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    return ::SelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(*pRgn) : nullptr);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old = {0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

namespace {

// Inverts a frame as four strips. For a 100 by 60 rectangle and a size of 4 by 4, the top and
// bottom strips are 100 by 4 and the sides 4 by 52. The sides leave out the corners, because a
// second inversion would undo the first.
void InvertDragFrame(HDC hDC, const RECT* pRect, SIZE size, HBRUSH hBrush)
{
    if (pRect == nullptr || ::IsRectEmpty(pRect) || size.cx <= 0 || size.cy <= 0)
        return;
    const RECT& r = *pRect;
    const int cx = (std::min)(static_cast<int>(size.cx), static_cast<int>(r.right - r.left));
    const int cy = (std::min)(static_cast<int>(size.cy), static_cast<int>(r.bottom - r.top));
    // Held at zero so that the side strips never get a negative height when the frame is thick for
    // its rectangle.
    const int middle = (std::max)(0, static_cast<int>(r.bottom - r.top) - 2 * cy);
    HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
    ::PatBlt(hDC, r.left, r.top, r.right - r.left, cy, PATINVERT);
    ::PatBlt(hDC, r.left, r.bottom - cy, r.right - r.left, cy, PATINVERT);
    ::PatBlt(hDC, r.left, r.top + cy, cx, middle, PATINVERT);
    ::PatBlt(hDC, r.right - cx, r.top + cy, cx, middle, PATINVERT);
    ::SelectObject(hDC, hOld);
}

} // namespace

CBrush* CDC::GetHalftoneBrush()
{
    // Built on the first call and kept for all later ones, so callers must not delete it.
    static CBrush* s_pBrush = [] {
        WORD pattern[8];
        // Rows alternate between 0x5555 and 0xAAAA, which shifts the dots by one pixel per row.
        // Each row of a bitmap given to CreateBitmap is padded to 16 bits, hence a WORD for 8
        // pixels.
        for (int i = 0; i < 8; ++i)
            pattern[i] = static_cast<WORD>(0x5555 << (i & 1));
        auto* pBrush = new CBrush;
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
        // The brush keeps its own copy of the pattern, so the bitmap can be deleted right after.
        pBrush->Attach(::CreatePatternBrush(hBitmap));
        ::DeleteObject(hBitmap);
        return pBrush;
    }();
    return s_pBrush;
}

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast)
{
    CBrush* pHalftone = GetHalftoneBrush();
    HBRUSH hBrush = static_cast<HBRUSH>((pBrush != nullptr ? pBrush : pHalftone)->GetSafeHandle());
    // Without a brush of its own the old frame uses pBrush, then the halftone. It must be the
    // brush the frame was drawn with, as only the same pattern inverted again restores the pixels.
    HBRUSH hBrushLast = static_cast<HBRUSH>(
        (pBrushLast != nullptr ? pBrushLast : (pBrush != nullptr ? pBrush : pHalftone))
            ->GetSafeHandle());
    // Pass a null lpRectLast for the first frame of a drag and a null lpRect to remove the last
    // one.
    InvertDragFrame(m_hDC, lpRectLast, sizeLast, hBrushLast);
    InvertDragFrame(m_hDC, lpRect, size, hBrush);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque text output of nothing fills with the background colour and
    // needs no brush.
    const COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left strips stop one pixel short, leaving the top right and bottom left corners
    // to the other colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // The negative width measures back from the far edge: with x 10 and cx 50 the rectangle runs
    // from 60 to 59. The bottom strip does the same with its height.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

// The source may be null only for raster operations that read no source, such as PATCOPY.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc,
                    ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr,
                        xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return CSize(size);
}

int CDC::GetTextFace(CString& rString) const
{
    // Zeroed first, so a failed call leaves rString empty.
    char face[LF_FACESIZE] = {};
    const int length = ::GetTextFaceA(m_hDC, LF_FACESIZE, face);
    rString = face;
    return length;
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    DOCINFOA info = {};
    info.cbSize = sizeof(info);
    // The remaining fields stay null, so the output goes to the context's own device and not to a
    // file.
    info.lpszDocName = lpszDocName;
    return ::StartDocA(m_hDC, &info);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

// Detaching first keeps ~CDC from calling DeleteDC on a context that EndPaint has to release.
CPaintDC::~CPaintDC()
{
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

// A null window gives the context of the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

// Detach both supplies the handle and empties the wrapper, so ~CDC finds nothing left to delete.
// CWindowDC is released the same way.
CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

// As with CClientDC, a null window stands for the screen.
CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
