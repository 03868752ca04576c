// CImageList: a list of same-sized images (the common controls' image list).
#pragma once

#include "framework/core/Object.h"
#include "framework/gdi/Point.h"

#include <windows.h>

#include <commctrl.h>

class CBitmap;
class CDC;

class CImageList : public CObject
{
    DECLARE_DYNCREATE(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;
    // Copying is barred because two objects holding one handle would both destroy the list.
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Gives the handle without giving up ownership, so the receiver must not destroy it.
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    // A temporary result must not be kept: it is only good until the thread's temporary wrappers
    // are freed.
    static CImageList* FromHandle(HIMAGELIST hImageList);
    static void DeleteTempMap();
    BOOL Attach(HIMAGELIST hImageList);
    // Hands ownership to the caller, who must then destroy the list; this object's destructor will
    // do nothing.
    HIMAGELIST Detach();

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A strip of images from a bitmap resource; crMask marks the transparent colour.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
    {
        return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
    }
    BOOL GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
    // Returns the previous background colour.
    COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }

    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    // Appends the icon's image and returns its index, or -1. The list keeps its own copy, so the
    // caller still owns hIcon.
    int Add(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    // An nImage of -1 appends instead of replacing.
    int Replace(int nImage, HICON hIcon)
    {
        return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
    }
    // Later images move down by one, so stored indexes above nImage become stale. Passing -1
    // removes all images.
    BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
    // Makes a new icon, which the caller must free with DestroyIcon.
    HICON ExtractIcon(int nImage) { return ImageList_ExtractIcon(nullptr, m_hImageList, nImage); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);

    // Dragging an image over the screen.
    BOOL BeginDrag(int nImage, CPoint ptHotSpot)
    {
        // The hot spot is measured from the image's top left corner. DragEnter, DragMove,
        // DragLeave and EndDrag follow in that order.
        return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y);
    }
    // The point is relative to the window's outer corner, not its client area. These methods are
    // static because the library tracks one drag at a time, without a list handle.
    static BOOL DragEnter(HWND hWndLock, CPoint point)
    {
        return ImageList_DragEnter(hWndLock, point.x, point.y);
    }
    static BOOL DragMove(CPoint pt) { return ImageList_DragMove(pt.x, pt.y); }
    static BOOL DragLeave(HWND hWndLock) { return ImageList_DragLeave(hWndLock); }
    // Hides or shows the drag image without locking the window, so that the window can be
    // repainted during a drag.
    static BOOL DragShowNolock(BOOL bShow) { return ImageList_DragShowNolock(bShow); }
    static void EndDrag() { ImageList_EndDrag(); }

    HIMAGELIST m_hImageList = nullptr;
};
