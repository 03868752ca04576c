// CGdiObject: the base of the drawing objects (pens, brushes, fonts, bitmaps,
// regions). An object deletes the handle it holds when it is destroyed;
// temporary objects from FromHandle never do.
#pragma once

#include "framework/core/Object.h"

#include <windows.h>

class CGdiObject : public CObject
{
    DECLARE_DYNCREATE(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // The permanent object of the handle, else a temporary one of the matching
    // kind (a CPen for a pen handle...), freed at the next idle time.
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    static void DeleteTempMap();

    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();

    int GetObject(int nCount, LPVOID lpObject) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int nIndex);
    BOOL UnrealizeObject();

    HGDIOBJ m_hObject = nullptr;
};
