/*
 * Shows message boxes and turns a caught exception into a box and a debugger line. The
 * AfxMessageBox overloads go through the application object when there is one and otherwise
 * straight to Windows. AfxReportCurrentException uses the same path, with a per-thread depth count
 * that keeps a failing report from opening box after box.
 */
#include "framework/app/MessageBox.h"

#include "framework/app/WinApp.h"
#include "framework/core/Exception.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <string>

namespace {

constexpr char kUnknownException[] = "An unexpected error occurred.";

// A report that raises again while its box is open is not shown a second time.
thread_local int t_reportDepth = 0;

int ShowWithoutApplication(LPCTSTR lpszText, UINT nType)
{
    // Without an owner, MB_TASKMODAL is what disables the calling thread's other top-level
    // windows.
    return ::MessageBoxA(nullptr, lpszText, "", nType | MB_TASKMODAL | MB_SETFOREGROUND);
}

// The text of the exception being handled; frees a framework exception.
CString CurrentExceptionText()
{
    try {
        // Rethrows to recover the type; outside a catch block this would end the program.
        throw;
    } catch (CException* e) {
        // The text is taken first, since Delete frees the exception.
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

namespace {

// The longest run of a box line, in characters: about half of the smallest
// screen the program supports in the box's font.
constexpr int kLongestBoxRun = 64;

bool IsRunBreak(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

} // namespace

CString FittingBoxText(LPCTSTR text)
{
    std::string fitted;
    int run = 0;
    int lastBackslash = -1; // in fitted, within the current run
    for (const char* at = text; *at != '\0'; ++at) {
        if (IsRunBreak(*at)) {
            run = 0;
            lastBackslash = -1;
        } else if (run == kLongestBoxRun) {
            const bool atBackslash = lastBackslash >= 0;
            // With the last backslash at index 2 and 64 characters in the run, the break goes in
            // at 3 and 61 characters carry over; without a backslash, 0 do.
            const std::size_t cut =
                atBackslash ? static_cast<std::size_t>(lastBackslash) + 1 : fitted.size();
            fitted.insert(cut, 1, '\n');
            run = static_cast<int>(fitted.size() - cut - 1);
            lastBackslash = -1;
        }
        if (!IsRunBreak(*at))
            ++run;
        fitted += *at;
        if (*at == '\\')
            lastBackslash = static_cast<int>(fitted.size()) - 1;
    }
    return CString(fitted.c_str());
}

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
    // The default help id of -1 becomes the prompt's own id.
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(text, nType,
                                 nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
    return ShowWithoutApplication(text, nType);
}

void AfxReportCurrentException()
{
    CString text = CurrentExceptionText();
    AfxTrace("Exception caught by the framework: %s\n", text.GetString());
    // A nested report is still traced.
    if (t_reportDepth > 0)
        return;
    ++t_reportDepth;
    // Nothing may escape, or the depth would stay raised and silence this thread's later reports.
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
    // Longer lines are cut to 1023 characters.
    std::vsnprintf(line, sizeof(line), lpszFormat, args);
    va_end(args);
    ::OutputDebugStringA(line);
}
