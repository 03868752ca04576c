// CCmdUI: the state of one user-interface item (a menu item, a toolbar
// button, a dialog control) while its ON_UPDATE_COMMAND_UI handler decides
// whether it is enabled, checked or what it reads.
#pragma once

#include "framework/core/Types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Lets the command's update go on to the next target in the route.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update to pTarget; when no update handler changed the enabled
    // state and bDisableIfNoHndler is set, an item without a command handler is
    // disabled (system commands are left alone).
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;           // position of the menu item, or of the button
    CMenu* m_pMenu = nullptr;    // the menu that holds the item, if it is one
    CMenu* m_pSubMenu = nullptr; // the popup when the item opens one
    // The menu that holds m_pMenu: the menu itself while it is tracked on its
    // own, the frame's menu for one of its drop-downs, null for a deeper popup.
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr; // the window when the item is no menu item
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0; // number of items of the menu
};
