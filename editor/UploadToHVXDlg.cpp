/*
 * Ties m_StatusText to its control through data exchange, which happens only once the dialog's
 * window is created.
 */
#include "editor/UploadToHVXDlg.h"

#include "editor/res/Resource.h"
#include "framework/dialogs/DataExchange.h"

CUploadToHVXDlg::CUploadToHVXDlg(CWnd* pParent) : CDialog(IDD_UPLOAD_TO_HVX, pParent) {}

CUploadToHVXDlg::~CUploadToHVXDlg() = default;

void CUploadToHVXDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_UPLOAD_STATUS_TEXT, m_StatusText);
}
