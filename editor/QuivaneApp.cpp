// The show-server session brings Winsock 2, which must come before <windows.h>.
#include <winsock2.h>

#include "editor/QuivaneApp.h"

#include "document/QuivaneDoc.h"
#include "editor/AboutDlg.h"
#include "editor/ChildFrame.h"
#include "editor/EditorCommandViewHost.h"
#include "editor/EditorDocumentHost.h"
#include "editor/LeftView.h"
#include "editor/LoginDlg.h"
#include "editor/MainFrame.h"
#include "editor/RegistrySettings.h"
#include "editor/SplashWnd.h"
#include "editor/TextPrinter.h"
#include "editor/WavFile.h"
#include "editor/res/Resource.h"
#include "framework/app/CommandLineInfo.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/docview/MultiDocTemplate.h"
#include "framework/ole/OleInit.h"
#include "serverlink/HVXSession.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kRegistryKey[] = "Morvath Inc.";
constexpr UINT kRecentFileCount = 4;
constexpr char kGeneralSection[] = "Settings\\General";
constexpr char kCreateBlankShowEntry[] = "CreateBlankShowAtStartup";
constexpr char kStartupSkin[] = "Office 2003";
constexpr char kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr char kPersonalValue[] = "Personal";
constexpr char kSplashVersionFormat[] = "Version %d";
constexpr char kSplashBuildFormat[] = "Build %d.%d.%d.%d";
constexpr char kSplashDate[] = "25. Nov 2010";
constexpr int kVersion[] = {2, 0, 17, 1};

CEditorDocumentHost g_documentHost;
CEditorCommandViewHost g_commandViewHost;
CLoginPrompt g_loginPrompt;

// Opens each level of the path below root in turn, as the user's profile
// may lack any of them; null when one is missing.
HKEY OpenKeyPath(HKEY root, const char* path)
{
    HKEY current = root;
    std::string rest = path;
    while (!rest.empty()) {
        const size_t slash = rest.find('\\');
        const std::string level = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        HKEY next = nullptr;
        const LONG result = ::RegOpenKeyExA(current, level.c_str(), 0, KEY_READ, &next);
        if (current != root)
            ::RegCloseKey(current);
        if (result != ERROR_SUCCESS)
            return nullptr;
        current = next;
    }
    return current;
}

// "C:" and no more: a drive letter without a folder.
bool IsBareDrive(const CString& folder)
{
    return folder.GetLength() == 2 && folder[1] == ':';
}

} // namespace

BEGIN_MESSAGE_MAP(CQuivaneApp, COXSkinnedApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// The program's help is HTML Help, for Help Topics and context help alike.
CQuivaneApp::CQuivaneApp()
{
    EnableHtmlHelp();
}

CQuivaneApp::~CQuivaneApp() = default;

BOOL CQuivaneApp::InitInstance()
{
    if (!InitSockets()) {
        ::MessageBoxA(nullptr, kSocketInitFailed, nullptr, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES};
    ::InitCommonControlsEx(&controls);
    SetCurrentSkin(kStartupSkin);
    COXSkinnedApp::InitInstance();
    if (!AfxOleInit()) {
        CString text;
        text.LoadStringResource(IDS_OLE_INIT_FAILED);
        ::MessageBoxA(nullptr, text, nullptr, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    InstallServices();
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(kRecentFileCount);
    AddDocTemplate(MakeShowTemplate());
    if (!CreateMainFrame() || !ProcessStartupCommandLine())
        return FALSE;
    m_strDocumentsFolder = ReadDocumentsFolder(HKEY_CURRENT_USER);
    ShowSplash();
    return TRUE;
}

int CQuivaneApp::ExitInstance()
{
    const int code = COXSkinnedApp::ExitInstance();
    if (m_bSocketsStarted)
        ::WSACleanup();
    m_bSocketsStarted = FALSE;
    return code;
}

// An exit that stops at one show (a cancelled question, a failed save)
// closes none: the No the shows before it were given holds for no close, so
// their next close asks again.
BOOL CQuivaneApp::SaveAllModified()
{
    if (COXSkinnedApp::SaveAllModified())
        return TRUE;
    for (CQuivaneDoc* show : OpenShowsOf(*this))
        show->ForgetCloseAnswers();
    return FALSE;
}

std::vector<CQuivaneDoc*> OpenShowsOf(CWinApp& app)
{
    std::vector<CQuivaneDoc*> shows;
    for (POSITION templates = app.GetFirstDocTemplatePosition(); templates != nullptr;) {
        CDocTemplate* showTemplate = app.GetNextDocTemplate(templates);
        for (POSITION docs = showTemplate->GetFirstDocPosition(); docs != nullptr;)
            if (auto* show = dynamic_cast<CQuivaneDoc*>(showTemplate->GetNextDoc(docs)))
                shows.push_back(show);
    }
    return shows;
}

void CQuivaneApp::HtmlHelp(DWORD_PTR dwData, UINT nCmd)
{
    const CString helpFile = GetHelpFilePath();
    if (::GetFileAttributesA(helpFile) != INVALID_FILE_ATTRIBUTES) {
        COXSkinnedApp::HtmlHelp(dwData, nCmd);
        return;
    }
    CString text;
    text.Format(kHelpFileMissingFormat, helpFile.GetString());
    ::MessageBoxA(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr, text,
                  kHelpFileMissingTitle, MB_OK | MB_ICONINFORMATION);
}

BOOL CQuivaneApp::InitSockets()
{
    WSADATA data;
    m_bSocketsStarted = ::WSAStartup(kSocketsVersion, &data) == 0;
    return m_bSocketsStarted;
}

CMultiDocTemplate* CQuivaneApp::MakeShowTemplate()
{
    return new CMultiDocTemplate(IDR_QUIVANETYPE, RUNTIME_CLASS(CQuivaneDoc),
                                 RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CLeftView));
}

BOOL CQuivaneApp::CreateMainFrame()
{
    // Created hidden; the end of the splash shows it.
    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        if (pMainFrame->GetSafeHwnd() == nullptr)
            delete pMainFrame;
        return FALSE;
    }
    m_pMainWnd = pMainFrame;
    m_pMainFrame = pMainFrame;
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
    // A show named that cannot be opened has said why in its box: the user
    // keeps the program, with no show, instead of losing it at start.
    return ProcessShellCommand(cmdInfo) || cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen;
}

// The lower layers reach the program's windows, printer, show-server session
// and wave curves through seams that start-up fills before any show opens.
void CQuivaneApp::InstallServices()
{
    DocumentHost::Install(&g_documentHost);
    CommandViewHost::Install(&g_commandViewHost);
    HVXLoginPrompt::Install(&g_loginPrompt);
    CTextPrinter::InstallForListings();
    InstallHVXSessions();
    // Referencing the class keeps its serialisation record in the program.
    (void)RUNTIME_CLASS(CWavFile);
}

CString CQuivaneApp::ReadDocumentsFolder(HKEY root, DWORD capacity)
{
    HKEY key = OpenKeyPath(root, kShellFoldersKey);
    if (key == nullptr)
        return kDefaultDocumentsFolder;
    // A value longer than the buffer is read whole and cut, never refused;
    // one byte more than its size stays zero, so the text ends even when the
    // stored value does not.
    DWORD type = 0;
    DWORD size = 0;
    LONG result = ::RegQueryValueExA(key, kPersonalValue, nullptr, &type, nullptr, &size);
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    if (result == ERROR_SUCCESS)
        result = ::RegQueryValueExA(key, kPersonalValue, nullptr, &type,
                                    reinterpret_cast<BYTE*>(buffer.data()), &size);
    ::RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || capacity == 0)
        return kDefaultDocumentsFolder;
    buffer[std::min<size_t>(size, buffer.size() - 1)] = '\0';
    if (buffer.size() > capacity)
        buffer[capacity - 1] = '\0';
    return buffer.data();
}

void CQuivaneApp::ShowSplash()
{
    auto* pSplash = new CSplashWnd;
    if (pSplash->GetSafeHwnd() == nullptr) {
        delete pSplash;
        CloseSplash();
        return;
    }
    CString text;
    text.Format(kSplashVersionFormat, kVersion[0]);
    pSplash->SetVersionText(text);
    text.Format(kSplashBuildFormat, kVersion[0], kVersion[1], kVersion[2], kVersion[3]);
    pSplash->SetBuildText(text);
    pSplash->SetDateText(kSplashDate);
    pSplash->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (pSplash->SetTimer(kSplashTimerID, kSplashTimeout) == 0)
        CloseSplash();
}

void CQuivaneApp::CloseSplash()
{
    if (CSplashWnd* pSplash = CSplashWnd::s_pSplash) {
        CSplashWnd::s_pSplash = nullptr;
        pSplash->DestroyWindow();
        delete pSplash;
    }
    if (m_pMainWnd != nullptr && !m_pMainWnd->IsWindowVisible()) {
        m_pMainWnd->ShowWindow(m_nCmdShow);
        m_pMainWnd->UpdateWindow();
    }
}

void CQuivaneApp::CloseSplashOf(CWinApp* pApp)
{
    if (auto* pQuivane = dynamic_cast<CQuivaneApp*>(pApp))
        pQuivane->CloseSplash();
}

void CQuivaneApp::OnFileOpen()
{
    CFileDialog dialog(TRUE, "qvs", nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST, kOpenFileFilter,
                       m_pMainWnd);
    dialog.m_ofn.lpstrTitle = kOpenFileTitle;
    const RegistryText& initial = registry::kInitialOpenDirectory;
    // An earlier version stored a drive root as "C:": it is read as the root.
    CString folder = GetProfileString(initial.Section, initial.Entry, initial.Default);
    if (IsBareDrive(folder))
        folder += '\\';
    if (folder.IsEmpty())
        folder = m_strDocumentsFolder;
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    WriteProfileString(initial.Section, initial.Entry, FolderOfShowPath(path));
    OpenDocumentFile(path);
}

CString CQuivaneApp::FolderOfShowPath(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    if (slash < 0)
        return CString();
    CString folder = path.Left(slash);
    if (IsBareDrive(folder))
        folder += '\\';
    return folder;
}

// F1 opens the help at its start, as Help | Help Topics does.
void CQuivaneApp::OnHelp()
{
    HtmlHelp(0, HH_DISPLAY_TOPIC);
}

void CQuivaneApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
