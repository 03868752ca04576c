/*
 * Turns arguments handed over one at a time into a shell command and a file name.
 */
#include "framework/app/CommandLineInfo.h"

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL /*bLast*/)
{
    const CString param(pszParam);
    if (bFlag) {
        if (param.CompareNoCase("nologo") == 0)
            m_bShowSplash = FALSE;
        else if (param.CompareNoCase("p") == 0)
            m_nShellCommand = FilePrint;
        return;
    }
    if (!m_strFileName.IsEmpty())
        return;
    m_strFileName = param;
    // An earlier "p" is kept, so /p a.txt prints.
    if (m_nShellCommand == FileNew)
        m_nShellCommand = FileOpen;
}
