// CBitmap: a bitmap, from resources or made for drawing off screen.
#pragma once

#include "framework/gdi/GdiObject.h"
#include "framework/gdi/Size.h"

class CDC;

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;

    // The cast is unchecked, so the handle must be that of a bitmap.
    static CBitmap* FromHandle(HBITMAP hBitmap)
    {
        return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
    }
    operator HBITMAP() const { return static_cast<HBITMAP>(GetSafeHandle()); }

    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadOEMBitmap(UINT nIDBitmap);
    // lpBits may be null, which leaves the pixels undefined until something is drawn.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap)
    {
        return Attach(::CreateBitmapIndirect(lpBitmap));
    }
    // Takes its colour format from pDC, which must not be null. A memory context that still holds
    // its initial bitmap gives a monochrome result.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // Returns the number of bytes stored, or zero on failure.
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    CSize GetBitmapDimension() const;
};
