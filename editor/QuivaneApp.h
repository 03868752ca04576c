// CQuivaneApp: the application object. Its start-up initialises sockets,
// common controls, the skin and OLE, opens the registry profile, registers
// the show template, creates the main frame hidden, opens what the command
// line names and shows the splash, whose end shows the main frame. It owns
// File/Open and Help/About.
#pragma once

#include "toolkit/skins/OXSkinnedApp.h"

#include <vector>

class CMainFrame;
class CQuivaneDoc;
class CMultiDocTemplate;

// The Windows Sockets version the program asks for.
inline constexpr WORD kSocketsVersion = 0x0101;
inline constexpr char kSocketInitFailed[] = "Socket Init Failed";
inline constexpr char kDefaultDocumentsFolder[] = "C:\\";
inline constexpr DWORD kDocumentsFolderCapacity = 65536;
inline constexpr char kOpenFileTitle[] = "Open File";
// F1 and Help Topics when the help file is not there; "%s" is its path.
inline constexpr char kHelpFileMissingFormat[] =
    "The help file \"%s\" was not found. No help file comes with this version of Quivane.";
inline constexpr char kHelpFileMissingTitle[] = "Quivane Help";
inline constexpr char kOpenFileFilter[] =
    "Quivane Source Files (*.qvs)|*.qvs|All Files (*.*)|*.*||";

class CQuivaneApp : public COXSkinnedApp
{
public:
    CQuivaneApp();
    ~CQuivaneApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL SaveAllModified() override;
    // Help on the program's help file; a missing file is named in a message
    // instead of showing nothing.
    void HtmlHelp(DWORD_PTR dwData, UINT nCmd = HH_HELP_CONTEXT) override;

    // The splash with its texts and its 5-second timer.
    void ShowSplash();
    // Ends the splash and shows the main frame with the start-up show command.
    void CloseSplash();
    // CloseSplash of the application when it is a CQuivaneApp.
    static void CloseSplashOf(CWinApp* pApp);

    void OnFileOpen();
    void OnAppAbout();
    void OnHelp();

    // The default folder of File/Open and Save As.
    const CString& GetDocumentsFolder() const { return m_strDocumentsFolder; }
    // The "Personal" folder under the key, as a string of at most capacity
    // bytes with its terminator; "C:\" when any level or the value cannot
    // be read or is not a string.
    static CString ReadDocumentsFolder(HKEY root, DWORD capacity = kDocumentsFolderCapacity);
    // The folder File/Open remembers for a show's path: all before the last
    // backslash, except that a drive root keeps its backslash ("C:\"), as
    // "C:" alone names the drive's current folder; empty without a folder.
    static CString FolderOfShowPath(const CString& path);
    // The show template: document, frame and first view of an open show.
    static CMultiDocTemplate* MakeShowTemplate();

    CMainFrame* m_pMainFrame = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    BOOL InitSockets();
    BOOL CreateMainFrame();
    BOOL ProcessStartupCommandLine();
    void InstallServices();

    BOOL m_bSocketsStarted = FALSE;
    CString m_strDocumentsFolder = kDefaultDocumentsFolder;
};

// The shows the application has open, in the order of its templates.
std::vector<CQuivaneDoc*> OpenShowsOf(CWinApp& app);
