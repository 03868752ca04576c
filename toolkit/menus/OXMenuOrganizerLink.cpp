/*
 * Keeps one process-wide map from frame window handles to organizers, which it does not own. A
 * lookup for an unregistered handle gives null without adding an entry, and registering null
 * removes the frame's entry.
 */
#include "toolkit/menus/OXMenuOrganizerLink.h"

#include <map>

namespace {

std::map<HWND, COXMenuOrganizerLink*>& Links()
{
    static std::map<HWND, COXMenuOrganizerLink*> s_links;
    return s_links;
}

} // namespace

COXMenuOrganizerLink* COXMenuOrganizerLink::Find(HWND hWndFrame)
{
    auto it = Links().find(hWndFrame);
    return it == Links().end() ? nullptr : it->second;
}

COXMenuOrganizerLink* COXMenuOrganizerLink::FindForMainWindow()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    return pMainWnd != nullptr ? Find(pMainWnd->GetSafeHwnd()) : nullptr;
}

void COXMenuOrganizerLink::Register(HWND hWndFrame, COXMenuOrganizerLink* pLink)
{
    if (pLink == nullptr)
        Links().erase(hWndFrame);
    else
        Links()[hWndFrame] = pLink;
}
