// COXSkin: a named set of nine part drawers. Every skinned control asks the
// current skin for its part at each paint; the skin owns its parts.
#pragma once

#include "framework/Framework.h"

class COXDockbarSkin;
class COXFrameSkin;
class COXMenuSkin;
class COXMiniFrameSkin;
class COXShortcutBarSkin;
class COXStatusbarSkin;
class COXTabSkin;
class COXToolbarSkin;

class COXSkin
{
public:
    COXSkin();
    virtual ~COXSkin();
    COXSkin(const COXSkin&) = delete;
    COXSkin& operator=(const COXSkin&) = delete;

    const CString& GetName() const { return m_strName; }

    COXToolbarSkin* GetToolbarSkin() const { return m_pToolbarSkin; }
    COXMenuSkin* GetMenuSkin() const { return m_pMenuSkin; }
    COXDockbarSkin* GetDockbarSkin() const { return m_pDockbarSkin; }
    COXTabSkin* GetTabSkin() const { return m_pTabSkin; }
    COXShortcutBarSkin* GetShortcutBarSkin() const { return m_pShortcutBarSkin; }
    COXMiniFrameSkin* GetMiniFrameSkin() const { return m_pMiniFrameSkin; }
    COXStatusbarSkin* GetStatusbarSkin() const { return m_pStatusbarSkin; }

protected:
    CString m_strName;
    // The nine slots, in slot order; the destructor deletes them in this order.
    COXToolbarSkin* m_pToolbarSkin = nullptr;
    COXMenuSkin* m_pMenuSkin = nullptr;
    // A second toolbar part that no control asks for.
    COXToolbarSkin* m_pToolbarSkin2 = nullptr;
    COXDockbarSkin* m_pDockbarSkin = nullptr;
    COXTabSkin* m_pTabSkin = nullptr;
    COXShortcutBarSkin* m_pShortcutBarSkin = nullptr;
    COXMiniFrameSkin* m_pMiniFrameSkin = nullptr;
    COXStatusbarSkin* m_pStatusbarSkin = nullptr;
    // The frame part, which no control asks for.
    COXFrameSkin* m_pFrameSkin = nullptr;
    // Named properties of the skin; nothing reads or writes them yet.
    CMapStringToString m_mapProperties{10};
};

// TRUE when the object's run-time class, or one of its bases, has this name.
// The skins recognise the windows of higher toolkit layers (the menu bar, the
// floating frame) this way without depending on them.
BOOL OXIsKindOfClassNamed(const CObject* pObject, LPCSTR lpszClassName);
