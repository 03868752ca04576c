/*
 * Owns the part drawers of a skin and matches objects to run-time class names along their chain of
 * base classes.
 */
#include "toolkit/skins/OXSkin.h"

#include "toolkit/skins/OXDockbarSkin.h"
#include "toolkit/skins/OXFrameSkin.h"
#include "toolkit/skins/OXMenuSkin.h"
#include "toolkit/skins/OXMiniFrameSkin.h"
#include "toolkit/skins/OXShortcutBarSkin.h"
#include "toolkit/skins/OXStatusbarSkin.h"
#include "toolkit/skins/OXTabSkin.h"
#include "toolkit/skins/OXToolbarSkin.h"

COXSkin::COXSkin() = default;

// The derived skin is already destroyed here, so a part's destructor must not call its skin. Slots
// that were never filled are null, which delete accepts.
COXSkin::~COXSkin()
{
    delete m_pToolbarSkin;
    delete m_pMenuSkin;
    delete m_pToolbarSkin2;
    delete m_pDockbarSkin;
    delete m_pTabSkin;
    delete m_pShortcutBarSkin;
    delete m_pMiniFrameSkin;
    delete m_pStatusbarSkin;
    delete m_pFrameSkin;
}

BOOL OXIsKindOfClassNamed(const CObject* pObject, LPCSTR lpszClassName)
{
    if (pObject == nullptr || lpszClassName == nullptr)
        return FALSE;
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass != nullptr;
         pClass = pClass->m_pBaseClass) {
        if (::lstrcmpA(pClass->m_lpszClassName, lpszClassName) == 0)
            return TRUE;
    }
    return FALSE;
}
