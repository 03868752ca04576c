// CAboutDlg: Help/About, the program's version and its maker.
#pragma once

#include "framework/Framework.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();

    // "Quivane Version 2.0.17.1" and the maker's lines.
    static CString ComposeText();

    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
