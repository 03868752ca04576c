// CUploadToHVXDlg: the upload's progress window "Uploading to HVX....", one
// line of text across its width. The upload constructs one before it starts
// and destroys it when it ends without showing it: it mostly runs on the
// show's compile thread, which must own no window, and otherwise blocks the
// UI thread in its pauses, where a window would not even be painted.
#pragma once

#include "framework/controls/Static.h"
#include "framework/dialogs/Dialog.h"

class CUploadToHVXDlg : public CDialog
{
public:
    // Makes no window.
    explicit CUploadToHVXDlg(CWnd* pParent = nullptr);
    ~CUploadToHVXDlg() override;

    CStatic m_StatusText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
