/*
 * Keeps the registered skins in a map by name and restyles the open windows when another one is
 * selected. SetCurrentSkin looks the skin up, then refreshes the floating frames and the main
 * window's tree, where each window is laid out, reframed and redrawn before its children. Controls
 * reach the result through OXGetCurrentSkin at paint time. A skin replaced while current moves to
 * a second list, so the pointer to it stays valid until the application is destroyed.
 */
#include "toolkit/skins/OXSkinnedApp.h"

#include "toolkit/skins/OXSkin2003.h"
#include "toolkit/skins/OXSkinClassic.h"
#include "toolkit/skins/OXSkinXP.h"

#include <vector>

IMPLEMENT_DYNCREATE(COXSkinnedApp, CWinApp)

namespace {

// The flags that make a window recompute its non-client area in place.
constexpr UINT kReframeFlags =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;
constexpr UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;
// A parent-or-owner chain longer than this is taken as broken.
constexpr int kMaxAncestry = 1000;
constexpr char kFloatingFrameClass[] = "COXSizableMiniDockFrameWnd";

// The windows of a list, taken before any of them is refreshed, because a
// refresh may create or destroy windows.
std::vector<HWND> WindowList(HWND hFirst)
{
    std::vector<HWND> windows;
    for (HWND hWnd = hFirst; hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        windows.push_back(hWnd);
    return windows;
}

HWND ParentOrOwner(HWND hWnd)
{
    // A child window is followed to its parent and a top-level one to its owner, so a chain can
    // cross from a control inside a floating frame to the main window.
    if ((::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

BOOL IsDescendantOf(HWND hWnd, HWND hAncestor)
{
    // The walk starts one step up, so a window is not its own descendant. Reaching the step limit
    // counts as not found.
    int steps = 0;
    for (HWND hUp = ParentOrOwner(hWnd); hUp != nullptr && steps < kMaxAncestry;
         hUp = ParentOrOwner(hUp), ++steps) {
        if (hUp == hAncestor)
            return TRUE;
    }
    return FALSE;
}

} // namespace

COXSkinnedApp::COXSkinnedApp() : CWinApp(nullptr)
{
    AddSkin(new COXSkinClassic);
    AddSkin(new COXSkinXP);
    AddSkin(new COXSkin2003);
    // Selection has to follow registration, since an unknown name would leave no skin current.
    SetCurrentSkin("Office XP");
}

COXSkinnedApp::~COXSkinnedApp()
{
    m_pCurrentSkin = nullptr;
    CString name;
    void* pSkin = nullptr;
    for (POSITION pos = m_mapSkins.GetStartPosition(); pos != nullptr;) {
        // GetNextAssoc moves pos on and the delete frees only the skin, not the map entry, so the
        // walk stays valid until RemoveAll.
        m_mapSkins.GetNextAssoc(pos, name, pSkin);
        delete static_cast<COXSkin*>(pSkin);
    }
    m_mapSkins.RemoveAll();
    while (!m_listDisplacedSkins.IsEmpty())
        delete static_cast<COXSkin*>(m_listDisplacedSkins.RemoveHead());
}

void COXSkinnedApp::AddSkin(COXSkin* pSkin)
{
    if (pSkin == nullptr)
        return;
    // The old entry must be fetched before SetAt overwrites it, or its pointer would be lost.
    COXSkin* pDisplaced = FindSkin(pSkin->GetName());
    // Adding the registered object again changes nothing; going on would delete the very skin the
    // map points to.
    if (pDisplaced == pSkin)
        return;
    m_mapSkins.SetAt(pSkin->GetName(), pSkin);
    if (pDisplaced == nullptr)
        return;
    // Controls hold no skin part between paints, so only the current skin
    // can still be in use.
    if (pDisplaced == m_pCurrentSkin)
        m_listDisplacedSkins.AddTail(pDisplaced);
    else
        delete pDisplaced;
}

COXSkin* COXSkinnedApp::FindSkin(LPCTSTR lpszName) const
{
    void* pSkin = nullptr;
    if (lpszName == nullptr || !m_mapSkins.Lookup(lpszName, pSkin))
        return nullptr;
    return static_cast<COXSkin*>(pSkin);
}

BOOL COXSkinnedApp::SetCurrentSkin(LPCTSTR lpszName)
{
    m_pCurrentSkin = FindSkin(lpszName);
    // A failed lookup has already cleared the current skin but refreshes nothing, so windows keep
    // their old look until they next paint.
    if (m_pCurrentSkin == nullptr)
        return FALSE;
    CWnd* pMainWnd = GetMainWnd();
    if (pMainWnd != nullptr && ::IsWindow(pMainWnd->GetSafeHwnd())) {
        // Floating frames are top-level windows owned by the main window, not its children, so the
        // tree walk below does not reach them.
        OXRefreshFloatingFrames(pMainWnd);
        OXRefreshWindowTree(pMainWnd->GetSafeHwnd());
    }
    return TRUE;
}

COXSkin* OXGetCurrentSkin()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !pApp->IsKindOf(RUNTIME_CLASS(COXSkinnedApp)))
        return nullptr;
    return static_cast<COXSkinnedApp*>(pApp)->GetCurrentSkin();
}

void OXRefreshWindowTree(HWND hWnd)
{
    if (!::IsWindow(hWnd))
        return;
    // WM_SIZE with the unchanged client size makes the window lay itself out again. A maximized
    // window is left out because SIZE_RESTORED would misreport its state.
    if ((::GetWindowLongA(hWnd, GWL_STYLE) & WS_MAXIMIZE) == 0) {
        RECT client = {};
        ::GetClientRect(hWnd, &client);
        ::SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, kReframeFlags);
    ::RedrawWindow(hWnd, nullptr, nullptr, kRedrawFlags);
    for (HWND hChild : WindowList(::GetWindow(hWnd, GW_CHILD))) {
        // Refreshing an earlier sibling may have destroyed or moved this window, so its handle and
        // parent are checked again.
        if (::IsWindow(hChild) && ::GetParent(hChild) == hWnd)
            OXRefreshWindowTree(hChild);
    }
}

void OXRefreshFloatingFrames(CWnd* pMainWnd)
{
    if (pMainWnd == nullptr)
        return;
    const HWND hMain = pMainWnd->GetSafeHwnd();
    for (HWND hWnd : WindowList(::GetWindow(::GetDesktopWindow(), GW_CHILD))) {
        if (hWnd == hMain || !::IsWindow(hWnd))
            continue;
        // The desktop's children include windows of other programs; for those no permanent CWnd is
        // found and they are passed over.
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && IsDescendantOf(hWnd, hMain) &&
            OXIsKindOfClassNamed(pWnd, kFloatingFrameClass))
            OXRefreshWindowTree(hWnd);
    }
}
