/*
 * Ties CMenu objects to system menu handles through a map kept for each thread, and remembers
 * which popup the thread is showing. Attach records an object as the permanent one for its handle
 * and Detach removes it, while FromHandle can supply a temporary object that lasts until
 * DeleteTempMap. An object destroys its menu on destruction unless Detach has taken the handle
 * away first.
 */
#include "framework/windows/Menu.h"

#include "framework/app/HandleMap.h"
#include "framework/app/WinApp.h"
#include "framework/threads/ThreadState.h"
#include "framework/windows/Wnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

CObject* MakeTemporaryMenu(void* handle)
{
    CMenu* menu = new CMenu;
    menu->m_hMenu = static_cast<HMENU>(handle);
    return menu;
}

void ReleaseTemporaryMenu(CObject* object)
{
    // The destructor would otherwise destroy a menu that the temporary object merely wraps.
    static_cast<CMenu*>(object)->m_hMenu = nullptr;
}

// This thread's map; a type of its own keeps it apart from the other maps.
struct ThreadMenuMap : CHandleMap
{
    ThreadMenuMap() : CHandleMap(MakeTemporaryMenu, ReleaseTemporaryMenu) {}
};

CHandleMap& MenuMap()
{
    return AfxThreadState<ThreadMenuMap>();
}

thread_local HMENU t_hTrackingMenu = nullptr;

} // namespace

void AfxSetTrackingMenu(HMENU hMenu)
{
    t_hTrackingMenu = hMenu;
}

HMENU AfxGetTrackingMenu()
{
    return t_hTrackingMenu;
}

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return static_cast<CMenu*>(MenuMap().FromHandle(hMenu));
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return static_cast<CMenu*>(MenuMap().LookupPermanent(hMenu));
}

void CMenu::DeleteTempMap()
{
    MenuMap().DeleteTemp();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr)
        return FALSE;
    m_hMenu = hMenu;
    MenuMap().SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    // A temporary object is not the permanent entry, so detaching it leaves the map alone.
    if (hMenu != nullptr && MenuMap().LookupPermanent(hMenu) == this)
        MenuMap().RemoveHandle(hMenu);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach comes first, so the map no longer holds the handle when the system frees it for
    // reuse.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const int length = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (length <= 0) {
        rString.Empty();
        return 0;
    }
    // One more for the terminator: a text of 4 characters needs 5.
    LPTSTR buffer = rString.GetBufferSetLength(length + 1);
    ::GetMenuStringA(m_hMenu, nIDItem, buffer, length + 1, nFlags);
    rString.ReleaseBuffer(-1);
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    const HMENU previous = t_hTrackingMenu;
    t_hTrackingMenu = m_hMenu;
    const BOOL result = ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
    // Restoring the former value lets an outer popup go on as the tracked one after a nested call.
    t_hTrackingMenu = previous;
    return result;
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
