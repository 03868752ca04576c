#include "framework/app/MessageBox.h"

#include "framework/app/WinApp.h"
#include "framework/core/Exception.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <exception>

namespace {

constexpr char kUnknownException[] = "An unexpected error occurred.";

// A report that raises again while its box is open is not shown a second time.
thread_local int t_reportDepth = 0;

int ShowWithoutApplication(LPCTSTR lpszText, UINT nType)
{
    return ::MessageBoxA(nullptr, lpszText, "", nType | MB_TASKMODAL | MB_SETFOREGROUND);
}

// The text of the exception being handled; frees a framework exception.
CString CurrentExceptionText()
{
    try {
        throw;
    } catch (CException* e) {
        CString text = e->GetErrorMessage();
        e->Delete();
        return text.IsEmpty() ? CString(kUnknownException) : text;
    } catch (const std::exception& e) {
        return CString(e.what());
    } catch (...) {
        return CString(kUnknownException);
    }
}

} // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(lpszText, nType, nIDHelp);
    return ShowWithoutApplication(lpszText, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    if (!text.LoadString(nIDPrompt))
        text.Format("Message %u", nIDPrompt);
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(text, nType,
                                 nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
    return ShowWithoutApplication(text, nType);
}

void AfxReportCurrentException()
{
    CString text = CurrentExceptionText();
    AfxTrace("Exception caught by the framework: %s\n", text.GetString());
    if (t_reportDepth > 0)
        return;
    ++t_reportDepth;
    try {
        AfxMessageBox(text, MB_ICONSTOP | MB_OK);
    } catch (...) {
        AfxTrace("The report of an exception failed.\n");
    }
    --t_reportDepth;
}

void AfxTrace(LPCTSTR lpszFormat, ...)
{
    char line[1024];
    va_list args;
    va_start(args, lpszFormat);
    std::vsnprintf(line, sizeof(line), lpszFormat, args);
    va_end(args);
    ::OutputDebugStringA(line);
}
