#include "framework/dialogs/PropertySheet.h"

#include "framework/app/MessageBox.h"
#include "framework/app/WinApp.h"
#include "framework/dialogs/DialogFocus.h"

#include <utility>

namespace {

// The modal sheet of this thread whose page keys the message hook takes.
thread_local CPropertySheet* t_pModalSheet = nullptr;
thread_local HHOOK t_hPageKeyHook = nullptr;

// The messages on which the sheet disables a button of its own (Apply after
// it applied or when no page is changed any more, Cancel when it becomes Close).
bool MayDisableAButton(UINT message)
{
    return message == WM_COMMAND || message == PSM_UNCHANGED || message == PSM_CANCELTOCLOSE ||
           message == PSM_APPLY;
}

bool KeyHeld(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Ctrl+Tab and Ctrl+PgDn step to the next page, Ctrl+Shift+Tab and Ctrl+PgUp
// to the previous one; 0 for any other key.
int PageStepOfKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || !KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU))
        return 0;
    switch (msg.wParam) {
    case VK_TAB:
        return KeyHeld(VK_SHIFT) ? -1 : 1;
    case VK_NEXT:
        return 1;
    case VK_PRIOR:
        return -1;
    default:
        return 0;
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_psh{}, m_strCaption(pszCaption != nullptr ? pszCaption : ""), m_pParentWnd(pParentWnd)
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(nPage)];
}

int CPropertySheet::IndexOf(const CPropertyPage* pPage) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == pPage)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(nPage)));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(IndexOf(pPage));
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    const auto hPage = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    return IndexOf(static_cast<CPropertyPage*>(CWnd::FromHandlePermanent(hPage)));
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

INT_PTR CPropertySheet::DoModal()
{
    std::vector<HPROPSHEETPAGE> handles;
    for (CPropertyPage* pPage : m_pages)
        handles.push_back(::CreatePropertySheetPageA(&pPage->m_psp));
    for (HPROPSHEETPAGE hPage : handles) {
        if (hPage == nullptr) {
            for (HPROPSHEETPAGE hMade : handles)
                if (hMade != nullptr)
                    ::DestroyPropertySheetPage(hMade);
            return -1;
        }
    }
    CWnd* pOwner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    m_psh.dwFlags |= PSH_NOCONTEXTHELP;
    m_psh.hwndParent = pOwner != nullptr ? ::GetAncestor(pOwner->m_hWnd, GA_ROOT) : nullptr;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = static_cast<UINT>(handles.size());
    m_psh.phpage = handles.data();
    m_bOkPressed = FALSE;
    m_bPlaced = FALSE;
    // The sheet's own window is the first one the call creates: the hook
    // attaches it to this object.
    AfxHookWindowCreate(this);
    const INT_PTR result = RunModalLoop();
    AfxUnhookWindowCreate();
    if (result < 0)
        return -1;
    return result > 0 || m_bOkPressed ? IDOK : IDCANCEL;
}

// The system's modal loop of the sheet takes Ctrl+Tab for a plain Tab: a
// message hook of the thread turns the page keys into page steps while the
// sheet runs.
INT_PTR CPropertySheet::RunModalLoop()
{
    CPropertySheet* pOuterSheet = std::exchange(t_pModalSheet, this);
    const bool ownHook = t_hPageKeyHook == nullptr;
    if (ownHook)
        t_hPageKeyHook =
            ::SetWindowsHookExA(WH_GETMESSAGE, PageKeyHook, nullptr, ::GetCurrentThreadId());
    const INT_PTR result = ::PropertySheetA(&m_psh);
    if (ownHook && t_hPageKeyHook != nullptr) {
        ::UnhookWindowsHookEx(t_hPageKeyHook);
        t_hPageKeyHook = nullptr;
    }
    t_pModalSheet = pOuterSheet;
    return result;
}

LRESULT CALLBACK CPropertySheet::PageKeyHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* pMsg = reinterpret_cast<MSG*>(lParam);
    CPropertySheet* pSheet = t_pModalSheet;
    if (code == HC_ACTION && wParam == PM_REMOVE && pSheet != nullptr && pMsg != nullptr &&
        pSheet->m_hWnd != nullptr &&
        (pMsg->hwnd == pSheet->m_hWnd || ::IsChild(pSheet->m_hWnd, pMsg->hwnd))) {
        const int step = PageStepOfKey(*pMsg);
        if (step != 0) {
            pMsg->message = WM_NULL;
            try {
                pSheet->StepPage(step);
            } catch (...) {
                AfxReportCurrentException();
            }
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The next or previous page, wrapping round, with the focus on its first
// control (or the tab strip when it has none), as a user's click on its tab
// leaves the keyboard in the sheet.
void CPropertySheet::StepPage(int nStep)
{
    const int count = GetPageCount();
    if (count < 2)
        return;
    const int next = (GetActiveIndex() + nStep + count) % count;
    if (!SetActivePage(next))
        return;
    const auto hPage = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    HWND hFirst = hPage != nullptr ? ::GetNextDlgTabItem(hPage, nullptr, FALSE) : nullptr;
    if (hFirst == nullptr || !::IsChild(hPage, hFirst))
        hFirst = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    if (hFirst != nullptr)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFirst), TRUE);
}

// The sheet sizes itself to its pages before it shows: only then is its
// size known for centring.
LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SHOWWINDOW && wParam != FALSE && !m_bPlaced) {
        m_bPlaced = TRUE;
        CenterWindow();
    }
    if (MayDisableAButton(message)) {
        CDialogFocusKeeper keeper(m_hWnd);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
