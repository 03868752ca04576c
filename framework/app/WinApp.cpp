/*
 * Keeps one application object in a global pointer and drives the program through it, from
 * start-up through the message loop to exit. AfxWinMain runs InitInstance and then Run, which
 * alternates idle passes with PumpMessage until WM_QUIT arrives and ExitInstance writes the recent
 * files. Exceptions from idle work and from message handling are caught close to their source, so
 * the loop goes on after the report. Document commands are handed to a document manager that
 * exists only once a template has been added. The wait cursor shares its count with the object and
 * its hook and box list with the whole process.
 */
#include "framework/app/WinApp.h"

#include "framework/app/CommandLineInfo.h"
#include "framework/app/HandleMap.h"
#include "framework/app/MessageBox.h"
#include "framework/app/RecentFileList.h"
#include "framework/docview/DocManager.h"
#include "framework/windows/Wnd.h"

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {

// Set by the constructor and cleared by the destructor; the Afx functions below read it and,
// AfxGetApp apart, have a fallback for null.
CWinApp* g_pApp = nullptr;

// WM_SYSTIMER: the caret's blink timer, which must not count as activity.
constexpr UINT kCaretBlinkTimer = 0x0118;

// While a wait cursor shows: the hook that sees boxes and dialogs of the
// waiting thread come and go, and those created meanwhile that are still up.
HHOOK g_hWaitCursorHook = nullptr;
// Holds handles from creation to destruction, hidden boxes included; an empty list means the
// hourglass is due.
std::vector<HWND> g_waitCursorBoxes;

// A box or dialog that comes up amid the work waits for the user, not for
// the work: the arrow shows while it is up.
void ShowWaitOrBoxCursor()
{
    ::SetCursor(::LoadCursorA(nullptr, g_waitCursorBoxes.empty() ? IDC_WAIT : IDC_ARROW));
}

// The class is asked of the window because the class field of a CREATESTRUCT may hold an atom
// instead of text. "#32770" is the system's class for dialogs and message boxes. A longer class
// name is cut to 15 characters, which still cannot equal it.
BOOL IsTopLevelDialog(HWND hWnd, const CREATESTRUCTA& create)
{
    char className[16] = {};
    return (create.style & WS_CHILD) == 0 &&
           ::GetClassNameA(hWnd, className, static_cast<int>(sizeof className)) > 0 &&
           std::strcmp(className, "#32770") == 0;
}

// Follows a box through three events: creation records it, activation shows the arrow, destruction
// drops it and brings the hourglass back once no other box is left. With two boxes up, closing one
// leaves the arrow in place. The next hook's result is returned unchanged, since a nonzero one
// would forbid the window operation.
LRESULT CALLBACK WaitCursorBoxHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto hWnd = reinterpret_cast<HWND>(wParam);
    if (nCode < 0 || g_hWaitCursorHook == nullptr)
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    // Looked up before the push_back below, which may invalidate the iterator; only the other
    // branches use it.
    const auto found = std::find(g_waitCursorBoxes.begin(), g_waitCursorBoxes.end(), hWnd);
    if (nCode == HCBT_CREATEWND) {
        if (IsTopLevelDialog(hWnd, *reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs))
            g_waitCursorBoxes.push_back(hWnd);
    } else if (nCode == HCBT_ACTIVATE && found != g_waitCursorBoxes.end()) {
        ShowWaitOrBoxCursor();
    } else if (nCode == HCBT_DESTROYWND && found != g_waitCursorBoxes.end()) {
        // The entry must go first, because ShowWaitOrBoxCursor picks the cursor by whether the
        // list is empty.
        g_waitCursorBoxes.erase(found);
        if (g_waitCursorBoxes.empty())
            ShowWaitOrBoxCursor();
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Starts from an empty list and removes an earlier hook before installing another, so at most one
// is active. The hook covers the calling thread only, which is why it needs no module handle.
void WatchBoxesAmidWait(BOOL bWatch)
{
    g_waitCursorBoxes.clear();
    if (g_hWaitCursorHook != nullptr)
        ::UnhookWindowsHookEx(g_hWaitCursorHook);
    g_hWaitCursorHook =
        bWatch ? ::SetWindowsHookExA(WH_CBT, WaitCursorBoxHook, nullptr, ::GetCurrentThreadId())
               : nullptr;
}

} // namespace

// The thread that constructs the object counts as the UI thread until AfxWinInit records its own.
CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    g_pApp = this;
    m_hInstance = ::GetModuleHandleA(nullptr);
    m_nThreadID = ::GetCurrentThreadId();
    SetAppName(lpszAppName);
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    delete m_pRecentFileList;
    // A later application object may have taken the pointer over; then it stays.
    if (g_pApp == this)
        g_pApp = nullptr;
}

// Traced for "C:\Tools\Edit.exe": the text after the last backslash is "Edit.exe", its last dot is
// at 4, and the name becomes "Edit". A dot at position 0 is kept, so ".exe" would stay whole.
void CWinApp::SetAppName(LPCTSTR lpszAppName)
{
    // Without a name of its own the application is called after its title
    // string, else after its program file.
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
    } else if (!m_strAppName.LoadString(AFX_IDS_APP_TITLE)) {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH - 1);
        CString name(path);
        name = name.Mid(name.ReverseFind('\\') + 1);
        const int dot = name.ReverseFind('.');
        m_strAppName = dot > 0 ? name.Left(dot) : name;
    }
    // Points into m_strAppName, so it must be set again whenever that string changes.
    m_pszAppName = m_strAppName.GetString();
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    // After Run, m_msgCur is the WM_QUIT message, whose wParam carries the exit code given to
    // PostQuitMessage.
    return static_cast<int>(m_msgCur.wParam);
}

// The inner while makes idle calls as long as the queue is empty and OnIdle asks for more; the do
// loop then blocks in PumpMessage and drains the queue. With the OnIdle here, an idle spell is two
// calls: count 0 returns TRUE, count 1 returns FALSE. Only a message that IsIdleMessage accepts
// starts the count again at 0.
int CWinApp::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        while (bIdle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            // Stays FALSE when OnIdle throws, so a failing idle handler is reported once per spell
            // and not in an endless loop.
            BOOL more = FALSE;
            try {
                more = OnIdle(lIdleCount++);
            } catch (...) {
                AfxReportCurrentException();
            }
            if (!more)
                bIdle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::PumpMessage()
{
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // PreTranslateMessage is inside the try as well. After an exception the result is still TRUE,
    // because FALSE would end the program.
    try {
        if (!PreTranslateMessage(&m_msgCur)) {
            ::TranslateMessage(&m_msgCur);
            ::DispatchMessageA(&m_msgCur);
        }
    } catch (...) {
        AfxReportCurrentException();
    }
    return TRUE;
}

// A first WM_MOUSEMOVE at (10, 20) counts as activity; a second one at the same point does not,
// while a WM_NCMOUSEMOVE there does, since the message number differs. The initial m_nMsgLast of 0
// makes the very first move count.
BOOL CWinApp::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // A mouse move to the same place (sent after every paint) is no activity.
        const bool same = m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y &&
                          pMsg->message == m_nMsgLast;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return !same;
    }
    // Each blink of the caret would otherwise set off a full command-UI update.
    return pMsg->message != WM_PAINT && pMsg->message != kCaretBlinkTimer;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0)
        UpdateFramesCmdUI();
    else if (lCount == 1)
        AfxDeleteTempMaps();
    return lCount < 1;
}

namespace {

// Skips the main window, which UpdateFramesCmdUI has already served, and windows without a
// permanent wrapper. TRUE keeps the enumeration going.
BOOL CALLBACK UpdateTopLevelFrame(HWND hWnd, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    CWnd* pMainWnd = reinterpret_cast<CWnd*>(lParam);
    if (pWnd != nullptr && pWnd != pMainWnd && pWnd->IsFrameWnd() && pWnd->IsWindowVisible()) {
        AfxCallWndProc(pWnd, hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
        pWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    return TRUE;
}

} // namespace

void CWinApp::UpdateFramesCmdUI()
{
    CWnd* pMainWnd = m_pMainWnd;
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible()) {
        AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
        pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
    // Floating frames are top-level windows of their own, not descendants.
    ::EnumThreadWindows(::GetCurrentThreadId(), UpdateTopLevelFrame,
                        reinterpret_cast<LPARAM>(pMainWnd));
}

// TRUE means the message is used up, and PumpMessage then neither translates nor dispatches it.
BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // Tool tips and fly-by prompts only look at the pointer's messages.
    CWnd::FilterToolTipMessage(pMsg);
    CWnd* pMainWnd = GetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr, pMsg))
        return TRUE;
    // A modeless window outside the main frame still gets the frame's keys.
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMsg->hwnd != nullptr) {
        HWND hTop = ::GetAncestor(pMsg->hwnd, GA_ROOT);
        if (hTop != pMainWnd->m_hWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

CWnd* CWinApp::GetMainWnd()
{
    return m_pMainWnd;
}

namespace {

// The icon the framework gives a box whose type names none.
UINT WithDefaultIcon(UINT nType)
{
    if ((nType & MB_ICONMASK) != 0)
        return nType;
    // MB_YESNO (4) becomes 0x24 with the question mark, and MB_OK (0) becomes 0x30 with the
    // exclamation mark. Types such as MB_RETRYCANCEL pass through without an icon.
    switch (nType & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return nType | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return nType | MB_ICONQUESTION;
    default:
        return nType;
    }
}

} // namespace

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT /*nIDPrompt*/)
{
    nType = WithDefaultIcon(nType);
    HWND hOwner = nullptr;
    if (::GetCurrentThreadId() == m_nThreadID) {
        // The last active popup is the owner, so a box raised from an open dialog lies above that
        // dialog and disables it. Without a visible main window the box has no owner.
        if (m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd->m_hWnd) &&
            ::IsWindowVisible(m_pMainWnd->m_hWnd))
            hOwner = ::GetLastActivePopup(m_pMainWnd->m_hWnd);
    } else {
        // A worker's box must not be owned by a UI-thread window: the owner's
        // thread would have to answer while it may be waiting for this worker.
        nType |= MB_TASKMODAL | MB_SETFOREGROUND;
    }
    LPCTSTR caption = m_pszAppName != nullptr ? m_pszAppName : "";
    return ::MessageBoxA(hOwner, FittingBoxText(lpszPrompt), caption, nType);
}

// The cursor is set, not left for the next mouse move to fix: a box that
// waits for OK with the pointer held still would otherwise keep the wait
// cursor up for as long as it waits.
void CWinApp::DoWaitCursor(int nCode)
{
    if (nCode > 0) {
        if (m_nWaitCursorCount++ == 0) {
            m_hcurWaitCursorRestore = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
            WatchBoxesAmidWait(TRUE);
        }
        ShowWaitOrBoxCursor();
        return;
    }
    if (nCode < 0 && m_nWaitCursorCount > 0)
        --m_nWaitCursorCount;
    if (m_nWaitCursorCount > 0) {
        ShowWaitOrBoxCursor();
        return;
    }
    // A restore request with no wait in progress changes nothing.
    if (nCode >= 0)
        return;
    WatchBoxesAmidWait(FALSE);
    ::SetCursor(m_hcurWaitCursorRestore != nullptr ? m_hcurWaitCursorRestore
                                                   : ::LoadCursorA(nullptr, IDC_ARROW));
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursorA(nullptr, lpszCursorName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // The pointer is cleared after the delete, so a call with 0 leaves no list and the recent-file
    // handlers see null.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList =
        new CRecentFileList(0, "Recent File List", "File%d", static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // Created with the first template; the document methods below treat a null manager as an
    // application without documents.
    if (m_pDocManager == nullptr)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != nullptr ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

// Needs a position from GetFirstDocTemplatePosition that is not null, which also guarantees that
// the manager exists.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager->GetNextDocTemplate(pos);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != nullptr ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::SaveAllModified()
{
    // Without a manager nothing can be unsaved, so the answer is TRUE.
    return m_pDocManager == nullptr || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != nullptr)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

// For the arguments "/p a.txt" ParseParam gets "p" as a flag, not last, then "a.txt" as plain
// text, last. Only one leading '-' or '/' is removed. Argument 0, the program itself, is skipped.
void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (int i = 1; i < __argc; ++i) {
        LPCTSTR param = __argv[i];
        const BOOL bFlag = param[0] == '-' || param[0] == '/';
        if (bFlag)
            ++param;
        rCmdInfo.ParseParam(param, bFlag, i == __argc - 1);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Sent as a command so that a handler in a derived class's message map takes precedence;
        // the direct call is for when nobody handles it.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
    case CCommandLineInfo::FilePrint:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != nullptr)
        m_pDocManager->OnFileOpen();
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    // The ids are consecutive, so 0xE112 gives index 2. The range holds 16 ids and the list may be
    // shorter, hence the size check.
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() ||
        (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A file that cannot be opened any more leaves the list.
    if (OpenDocumentFile((*m_pRecentFileList)[nIndex]) == nullptr)
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::OnAppExit()
{
    // Exit takes the same way as closing the main window, so that window's WM_CLOSE handling
    // decides whether the program ends.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp != nullptr ? g_pApp->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return g_pApp != nullptr && g_pApp->m_hInstance != nullptr ? g_pApp->m_hInstance
                                                               : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

LPCTSTR AfxGetAppName()
{
    return g_pApp != nullptr && g_pApp->m_pszAppName != nullptr ? g_pApp->m_pszAppName : "";
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    pApp->m_hInstance = hInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    // DoMessageBox compares against this id to tell the UI thread from workers.
    pApp->m_nThreadID = ::GetCurrentThreadId();
    return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    BOOL started = FALSE;
    try {
        started = pApp->InitInstance();
    } catch (...) {
        AfxReportCurrentException();
    }
    // Reached both when InitInstance returns FALSE and when it throws. A main window it had
    // already created is destroyed before ExitInstance supplies the result.
    if (!started) {
        if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
