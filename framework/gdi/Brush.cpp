/*
 * Builds a brush from a bitmap's pattern and attaches it to the wrapper.
 */
#include "framework/gdi/Brush.h"

#include "framework/gdi/Bitmap.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
}
