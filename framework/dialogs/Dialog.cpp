#include "framework/dialogs/Dialog.h"

#include "framework/app/WinApp.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

namespace {

// The dialog procedure of every framework dialog: the window is subclassed by
// the framework, so the system's dialog manager only does its default work.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// The owner of a modal dialog: the given window's top-level parent, else the
// main window.
HWND ModalOwner(CWnd* pParentWnd)
{
    HWND hWnd = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    if (hWnd == nullptr) {
        CWnd* pMainWnd = AfxGetMainWnd();
        hWnd = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    }
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return nullptr;
    return ::GetLastActivePopup(::GetAncestor(hWnd, GA_ROOT));
}

// A template places its dialog when it gives a position of its own or asks
// for screen coordinates; the dialog manager then puts it there.
bool TemplatePlacesDialog(LPCDLGTEMPLATEA lpTemplate)
{
    constexpr WORD kExtendedSignature = 0xFFFF;
    const auto* words = reinterpret_cast<const WORD*>(lpTemplate);
    DWORD style = 0;
    short x = 0;
    short y = 0;
    if (words[1] == kExtendedSignature) {
        // dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y.
        const auto* bytes = reinterpret_cast<const BYTE*>(lpTemplate);
        std::memcpy(&style, bytes + 12, sizeof style);
        std::memcpy(&x, bytes + 18, sizeof x);
        std::memcpy(&y, bytes + 20, sizeof y);
    } else {
        style = lpTemplate->style;
        x = lpTemplate->x;
        y = lpTemplate->y;
    }
    return x != 0 || y != 0 || (style & (DS_ABSALIGN | DS_CENTERMOUSE)) != 0;
}

} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate),
      m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

BOOL CDialog::CreateFromTemplate(LPCTSTR lpszTemplateName, HWND hWndParent)
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceA(hInstance, lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != nullptr ? ::LoadResource(hInstance, hResource) : nullptr;
    auto* lpTemplate =
        hTemplate != nullptr ? static_cast<LPCDLGTEMPLATEA>(::LockResource(hTemplate)) : nullptr;
    if (lpTemplate == nullptr)
        return FALSE;
    m_bTemplatePlaces = TemplatePlacesDialog(lpTemplate);
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInstance, lpTemplate, hWndParent, AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    return hWnd != nullptr && m_hWnd == hWnd;
}

INT_PTR CDialog::DoModal()
{
    HWND hWndParent = ModalOwner(m_pParentWnd);
    BOOL bEnableParent = FALSE;
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    // Set before creation, so that a dialog ended in OnInitDialog never loops.
    m_nFlags |= WF_CONTINUEMODAL;
    m_nModalResult = -1;
    if (CreateFromTemplate(m_lpszTemplateName, hWndParent)) {
        if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
            ShowWindow(SW_SHOWNORMAL);
            RunModalLoop();
        }
        if (m_hWnd != nullptr)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL | WF_MODALLOOP);
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hWndParent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd
                                              : (pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr);
    return CreateFromTemplate(lpszTemplateName, hWndParent);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // A modal dialog opens over the window it belongs to, unless its template
    // places it; its own OnInitDialog may still move it.
    if ((m_nFlags & WF_CONTINUEMODAL) != 0 && !m_bTemplatePlaces)
        CenterWindow();
    // The result decides whether the dialog manager sets the focus itself.
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0)
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Keyboard and mouse input goes through the dialog manager (Tab, Enter, Esc).
    const bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                       (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    return input && ::IsDialogMessageA(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Commands (not notifications) may still be the application's.
    if ((nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) || nID >= 0xF000)
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
