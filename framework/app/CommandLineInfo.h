// CCommandLineInfo: what the program's command line asks for.
#pragma once

#include "framework/core/String.h"

class CCommandLineInfo
{
public:
    enum
    {
        FileNew,
        FileOpen,
        FilePrint,
        FileNothing = -1
    };

    CCommandLineInfo() = default;
    virtual ~CCommandLineInfo() = default;

    // One argument; bFlag when it began with '/' or '-' (already removed),
    // bLast for the last one. The first plain argument names the file to open;
    // "nologo" hides the splash, "p" prints the file.
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
    BOOL m_bShowSplash = TRUE;
};
