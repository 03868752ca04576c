/*
 * Wraps the system's print dialog around one record that carries flags in and the printer's
 * context, settings and names out. DoModal shows the dialog and GetDefaults fills the same record
 * silently; GetDeviceName reads the names either left. The object frees the settings and names
 * blocks, not the context.
 */
#include "framework/dialogs/PrintDialog.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd{}
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = dwFlags | PD_RETURNDC | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    FreeDevices();
}

void CPrintDialog::FreeDevices()
{
    if (m_pd.hDevMode != nullptr)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames != nullptr)
        ::GlobalFree(m_pd.hDevNames);
    m_pd.hDevMode = nullptr;
    m_pd.hDevNames = nullptr;
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = GetOwnerWindow();
    m_pd.hDC = nullptr;
    return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    // PD_RETURNDEFAULT makes the call fail unless both handles are null on entry.
    FreeDevices();
    m_pd.hDC = nullptr;
    const DWORD dwFlags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL bOk = ::PrintDlgA(&m_pd);
    // Left set, the flag would keep a later DoModal from showing the dialog.
    m_pd.Flags = dwFlags;
    return bOk;
}

CString CPrintDialog::GetDeviceName() const
{
    if (m_pd.hDevNames == nullptr)
        return CString();
    // The names block comes from the system: the offset is checked against its size.
    const SIZE_T size = ::GlobalSize(m_pd.hDevNames);
    const auto* pNames = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    CString name;
    if (pNames != nullptr && size >= sizeof(DEVNAMES) && pNames->wDeviceOffset < size) {
        const char* pText = reinterpret_cast<const char*>(pNames) + pNames->wDeviceOffset;
        // In a block of 100 bytes with the name at 60, at most 40 are read, even without a
        // terminator.
        const SIZE_T room = size - pNames->wDeviceOffset;
        name = CString(pText, static_cast<int>(::strnlen(pText, room)));
    }
    if (pNames != nullptr)
        ::GlobalUnlock(m_pd.hDevNames);
    return name;
}
