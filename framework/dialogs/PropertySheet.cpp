#include "framework/dialogs/PropertySheet.h"

#include "framework/app/WinApp.h"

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
    const INT_PTR result = ::PropertySheetA(&m_psh);
    AfxUnhookWindowCreate();
    if (result < 0)
        return -1;
    return result > 0 || m_bOkPressed ? IDOK : IDCANCEL;
}

// The sheet sizes itself to its pages before it shows: only then is its
// size known for centring.
LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SHOWWINDOW && wParam != FALSE && !m_bPlaced) {
        m_bPlaced = TRUE;
        CenterWindow();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
