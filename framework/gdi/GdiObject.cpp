/*
 * Ties GDI handles to C++ objects through a handle map kept for each thread. Attach records an
 * object as the permanent owner of a handle, and FromHandle asks the map for that owner or for a
 * temporary wrapper built here. The destructor and DeleteObject both pass through Detach, so the
 * map forgets a handle before the system frees it. Temporary wrappers have their handle cleared
 * first, so destroying them frees nothing.
 */
#include "framework/gdi/GdiObject.h"

#include "framework/app/HandleMap.h"
#include "framework/gdi/Bitmap.h"
#include "framework/gdi/Brush.h"
#include "framework/gdi/Font.h"
#include "framework/gdi/Pen.h"
#include "framework/gdi/Rgn.h"
#include "framework/threads/ThreadState.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

namespace {

// A temporary wrapper of the class that matches the handle's kind.
CObject* MakeTemporaryGdiObject(void* handle)
{
    CGdiObject* object = nullptr;
    // The class has to fit the handle because the derived FromHandle methods cast the result
    // without a check, for instance to CPen*.
    switch (::GetObjectType(static_cast<HGDIOBJ>(handle))) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        object = new CPen;
        break;
    case OBJ_BRUSH:
        object = new CBrush;
        break;
    case OBJ_FONT:
        object = new CFont;
        break;
    case OBJ_BITMAP:
        object = new CBitmap;
        break;
    case OBJ_REGION:
        object = new CRgn;
        break;
    // Other kinds, and handles the system does not recognise, get a plain base wrapper.
    default:
        object = new CGdiObject;
        break;
    }
    // The handle is stored directly because Attach would register the wrapper as its permanent
    // owner.
    object->m_hObject = static_cast<HGDIOBJ>(handle);
    return object;
}

void ReleaseTemporaryGdiObject(CObject* object)
{
    // The destructor calls DeleteObject, which does nothing on a null handle, so the borrowed
    // handle outlives its wrapper.
    static_cast<CGdiObject*>(object)->m_hObject = nullptr;
}

// This thread's map; a type of its own keeps it apart from the other maps.
struct ThreadGdiObjectMap : CHandleMap
{
    ThreadGdiObjectMap() : CHandleMap(MakeTemporaryGdiObject, ReleaseTemporaryGdiObject) {}
};

CHandleMap& GdiMap()
{
    return AfxThreadState<ThreadGdiObjectMap>();
}

} // namespace

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return static_cast<CGdiObject*>(GdiMap().FromHandle(hObject));
}

void CGdiObject::DeleteTempMap()
{
    GdiMap().DeleteTemp();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // The creating methods pass system results straight in, so a failed creation ends here with
    // the object and the map unchanged.
    if (hObject == nullptr)
        return FALSE;
    m_hObject = hObject;
    GdiMap().SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    // Only the object on record may remove the entry. A temporary wrapper or the holder of a stock
    // object must leave another owner's entry alone.
    if (hObject != nullptr && GdiMap().LookupPermanent(hObject) == this)
        GdiMap().RemoveHandle(hObject);
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach runs first, as the argument, so no map entry is left for a handle value that the
    // system may reuse.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

UINT CGdiObject::GetObjectType() const
{
    return static_cast<UINT>(::GetObjectType(m_hObject));
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects are never deleted, so they are held without ownership.
    m_hObject = ::GetStockObject(nIndex);
    return m_hObject != nullptr;
}

BOOL CGdiObject::UnrealizeObject()
{
    return ::UnrealizeObject(m_hObject);
}
