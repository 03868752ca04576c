// The show-server session brings Winsock 2, which must come before <windows.h>.
#include <winsock2.h>

#include "editor/QuivaneApp.h"

#include "editor/MainFrame.h"
#include "editor/TextPrinter.h"
#include "editor/WavFile.h"
#include "editor/res/Resource.h"
#include "framework/app/CommandLineInfo.h"
#include "serverlink/HVXSession.h"

#include <commctrl.h>

namespace {

constexpr char kRegistryKey[] = "Morvath Inc.";
constexpr UINT kRecentFileCount = 4;
constexpr char kGeneralSection[] = "Settings\\General";
constexpr char kCreateBlankShowEntry[] = "CreateBlankShowAtStartup";
constexpr char kStartupSkin[] = "Office 2003";

} // namespace

CQuivaneApp::CQuivaneApp() = default;

BOOL CQuivaneApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    SetCurrentSkin(kStartupSkin);
    COXSkinnedApp::InitInstance();
    InstallServices();
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(kRecentFileCount);
    if (!CreateMainFrame() || !ProcessStartupCommandLine())
        return FALSE;
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

BOOL CQuivaneApp::CreateMainFrame()
{
    // Created hidden; it is shown once start-up is through.
    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    m_pMainWnd = pMainFrame;
    return TRUE;
}

BOOL CQuivaneApp::ProcessStartupCommandLine()
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Without a show named, an empty show is made only when the user asked for it.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew &&
        GetProfileInt(kGeneralSection, kCreateBlankShowEntry, 0) == 0)
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    return ProcessShellCommand(cmdInfo);
}

// The lower layers reach the program's printer, show-server session and
// wave curves through seams that start-up fills before any show is opened.
void CQuivaneApp::InstallServices()
{
    CTextPrinter::InstallForListings();
    InstallHVXSessions();
    // Referencing the class keeps its serialisation record in the program.
    (void)RUNTIME_CLASS(CWavFile);
}
