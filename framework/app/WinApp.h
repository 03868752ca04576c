// CWinApp: the application object. One static instance of a derived class
// exists per program; the framework's WinMain calls its InitInstance and then
// Run, the message loop with idle-time command-UI updates.
#pragma once

#include "framework/app/CmdTarget.h"
#include "framework/core/String.h"

#include <windows.h>

#include <htmlhelp.h>

// The system headers name WinHelp and HtmlHelp as macros for their ANSI
// forms, which would rename the application's members below; the raw calls
// are WinHelpA and AfxHtmlHelp.
#undef WinHelp
#undef HtmlHelp

class CCmdUI;
class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up, message loop and shut-down.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    // Idle work: count 0 updates the command UI of the frames, count 1 frees
    // the temporary handle wrappers. TRUE asks for more idle calls.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Gets and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // FALSE for messages after which no idle pass is due (repeated mouse
    // moves, paints, the caret timer).
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd();

    // Shows every framework message box; safe from any thread. Overridden by
    // tests to answer without a window.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // 1 shows the wait cursor (nesting), -1 ends one level, 0 restores it.
    virtual void DoWaitCursor(int nCode);

    // Registry profile under HKEY_CURRENT_USER\Software\<key>\<profile name>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Keys opened (created) for writing; the caller closes them. Null when the
    // application has no registry key.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // *ppData is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // Creates the recent-file list with nMaxMRU entries and reads it.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    // Documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    // The standard command line: a file name to open, or a new document.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Help: WinHelp, or HTML Help once EnableHtmlHelp selected it, on the
    // help file (m_pszHelpFilePath, else the program's file with ".hlp" or
    // ".chm"). A missing file or help library shows nothing.
    enum AFX_HELP_TYPE
    {
        afxWinHelp = 0,
        afxHTMLHelp = 1
    };
    void EnableHtmlHelp() { m_eHelpType = afxHTMLHelp; }
    CString GetHelpFilePath() const;
    // nCmd is a WinHelp command (HELP_CONTEXT: dwData is a help context).
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // nCmd is an HTML Help command (HH_HELP_CONTEXT: dwData is a help context).
    virtual void HtmlHelp(DWORD_PTR dwData, UINT nCmd = HH_HELP_CONTEXT);

    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HICON LoadIcon(UINT nIDResource) const;

    // Standard command handlers (File/New, File/Open, the recent files, Exit).
    void OnFileNew();
    void OnFileOpen();
    BOOL OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnAppExit();

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    DWORD m_nThreadID = 0; // the UI thread
    CDocManager* m_pDocManager = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    MSG m_msgCur = {};
    AFX_HELP_TYPE m_eHelpType = afxWinHelp;
    LPCTSTR m_pszHelpFilePath = nullptr; // null: next to the program file

protected:
    // Sends WM_IDLEUPDATECMDUI to the main window, the other top-level frames
    // of this thread and all their descendants.
    void UpdateFramesCmdUI();

    DECLARE_MESSAGE_MAP()

private:
    void SetAppName(LPCTSTR lpszAppName);

    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strProfileName;
    POINT m_ptCursorLast = {-1, -1};
    UINT m_nMsgLast = 0;
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
};

// The application object, its main window, its instance and its name.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCTSTR AfxGetAppName();

// HTML Help's HtmlHelpA, loaded from "hhctrl.ocx" when first asked for: its
// result, or null when the library or its entry is missing.
HWND AfxHtmlHelp(HWND hWndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);

// Records the start-up parameters in the application object.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// The framework's WinMain: InitInstance, then Run (or ExitInstance when
// InitInstance fails); the program's own WinMain calls it.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
