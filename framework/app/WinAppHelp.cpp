// CWinApp: the application's help, WinHelp or HTML Help on its help file.
#include "framework/app/WinApp.h"

#include "framework/windows/Wnd.h"

namespace {

// HTML Help lives in its own library, which a machine may lack.
constexpr char kHtmlHelpLibrary[] = "hhctrl.ocx";
constexpr char kHtmlHelpEntry[] = "HtmlHelpA";
constexpr char kWinHelpExtension[] = ".hlp";
constexpr char kHtmlHelpExtension[] = ".chm";

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

struct HelpCommandPair
{
    UINT nWinHelp;
    UINT nHtmlHelp;
};

// The WinHelp commands that HTML Help has a counterpart for; any other shows
// the help file's default topic.
constexpr HelpCommandPair kHtmlHelpCommands[] = {
    {HELP_CONTEXT, HH_HELP_CONTEXT},
    {HELP_FINDER, HH_DISPLAY_TOPIC},
    {HELP_QUIT, HH_CLOSE_ALL},
};

UINT HtmlHelpCommandFor(UINT nWinHelpCmd)
{
    for (const HelpCommandPair& pair : kHtmlHelpCommands)
        if (pair.nWinHelp == nWinHelpCmd)
            return pair.nHtmlHelp;
    return HH_DISPLAY_TOPIC;
}

BOOL FileExists(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

HWND HelpOwner()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
}

} // namespace

HWND AfxHtmlHelp(HWND hWndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData)
{
    // Loaded once and kept: HTML Help windows live on after the call.
    static const HtmlHelpFunction htmlHelp = []() -> HtmlHelpFunction {
        HMODULE library = ::LoadLibraryA(kHtmlHelpLibrary);
        if (library == nullptr)
            return nullptr;
        return reinterpret_cast<HtmlHelpFunction>(
            reinterpret_cast<void*>(::GetProcAddress(library, kHtmlHelpEntry)));
    }();
    return htmlHelp != nullptr ? htmlHelp(hWndCaller, pszFile, uCommand, dwData) : nullptr;
}

CString CWinApp::GetHelpFilePath() const
{
    if (m_pszHelpFilePath != nullptr)
        return m_pszHelpFilePath;
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH - 1);
    CString helpPath(path);
    const int dot = helpPath.ReverseFind('.');
    if (dot > helpPath.ReverseFind('\\'))
        helpPath = helpPath.Left(dot);
    return helpPath + (m_eHelpType == afxHTMLHelp ? kHtmlHelpExtension : kWinHelpExtension);
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (m_eHelpType == afxHTMLHelp) {
        HtmlHelp(dwData, HtmlHelpCommandFor(nCmd));
        return;
    }
    const CString helpFile = GetHelpFilePath();
    // The help viewer would only complain about a file that is not there.
    if (FileExists(helpFile))
        ::WinHelpA(HelpOwner(), helpFile, nCmd, dwData);
}

void CWinApp::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    const CString helpFile = GetHelpFilePath();
    if (FileExists(helpFile))
        AfxHtmlHelp(HelpOwner(), helpFile, nCmd, dwData);
}
