/*
 * Manages one document from creation to deletion: loading and saving through Serialize, the list
 * of views, the numbers on its frames, and closing. AddView and RemoveView both end in
 * OnChangedViewList, which renumbers the frames or, once the list is empty and m_bAutoDelete is
 * set, closes the document. Save and Save As meet in DoSave, which settles the name before
 * OnSaveDocument writes the file. OnCloseDocument may delete the object, so a caller of it, or of
 * RemoveView, must not count on the document afterwards.
 */
#include "framework/docview/Document.h"

#include "framework/app/MessageBox.h"
#include "framework/app/WaitCursor.h"
#include "framework/app/WinApp.h"
#include "framework/core/Archive.h"
#include "framework/core/Exception.h"
#include "framework/core/File.h"
#include "framework/docview/DocManager.h"
#include "framework/docview/DocTemplate.h"
#include "framework/docview/View.h"
#include "framework/windows/ModalState.h"
#include "framework/windows/FrameWnd.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

constexpr char kUntitled[] = "Untitled";
constexpr char kAskToSaveFormat[] = "Save changes to %s?";
constexpr char kFailedToOpen[] = "Failed to open document.";
constexpr char kFailedToSave[] = "Failed to save document.";
constexpr char kTempPrefix[] = "qvs";

CString FileNameOf(const CString& path)
{
    // Without a backslash ReverseFind gives -1, so Mid(0) returns the whole name. For
    // "C:\docs\a.txt" the last backslash is at 7 and Mid(8) gives "a.txt".
    return path.Mid(path.ReverseFind('\\') + 1);
}

CString FolderOf(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    return slash >= 0 ? path.Left(slash + 1) : CString(".\\");
}

} // namespace

CDocument::~CDocument()
{
    // Views that outlive their document must not point back at it.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos != nullptr;)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    // The template drops its pointer to this document here, before the object is gone.
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    char full[MAX_PATH] = {};
    const DWORD length = ::GetFullPathNameA(lpszPathName, MAX_PATH, full, nullptr);
    m_strPathName = length > 0 && length < MAX_PATH ? CString(full) : CString(lpszPathName);
    // SetTitle also refreshes the frame titles, so the new name shows at once.
    SetTitle(FileNameOf(m_strPathName));
    if (bAddToMRU)
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    m_bModified = bModified;
}

void CDocument::AddView(CView* pView)
{
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    // A view that is not in the list is ignored, so removing it twice does no harm.
    POSITION pos = m_viewList.Find(pView);
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // This can close and delete the document when the last view has gone, so nothing here may use
    // a member after it.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* pView = GetNextView(pos);
        // The sender is passed over; with a null sender every view is updated.
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::UpdateFrameCounts()
{
    // Number the visible frames in view order; a lone frame gets no number.
    // A view is counted for the frame that shows it, which is not the frame
    // around it when it only lends the view room (a docked child's view bar).
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        // -1 marks a frame as not yet numbered. Clearing all of them first lets the next pass tell
        // a new frame from one already counted through another view.
        if (CFrameWnd* pFrame = GetNextView(pos)->GetDocumentFrame())
            pFrame->m_nWindow = -1;
    }
    int nFrames = 0;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetDocumentFrame();
        // If the visible views belong to frames A, A and B, A gets 1, its second view is skipped
        // because the mark is gone, and B gets 2.
        if (pFrame != nullptr && pView->IsWindowVisible() && pFrame->m_nWindow == -1)
            pFrame->m_nWindow = ++nFrames;
    }
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetDocumentFrame();
        // A frame with no visible view still holds -1 and its title is left alone.
        if (pFrame == nullptr || pFrame->m_nWindow < 0)
            continue;
        if (nFrames == 1)
            pFrame->m_nWindow = 0;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // With no path, a later save has to ask for a name. The title is left as the caller set it.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    // Declared outside the try block so the handler can still abort the file.
    CFile file;
    CFileException error;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportSaveLoadException(lpszPathName, &error, FALSE, kFailedToOpen);
        return FALSE;
    }
    // Reached once the file is open, so a path that cannot be opened leaves the present contents
    // untouched.
    DeleteContents();
    SetModifiedFlag(TRUE); // dirty while it is being read
    try {
        CWaitCursor wait;
        CArchive archive(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        archive.m_pDocument = this;
        // An empty file holds nothing to read, so Serialize is skipped and the document stays as
        // DeleteContents left it.
        if (file.GetLength() != 0)
            Serialize(archive);
        archive.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        // Drops whatever was read before the failure, so no half-loaded data remains.
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, kFailedToOpen);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    const CString target(lpszPathName);
    char temp[MAX_PATH] = {};
    // With 0 as its number, the call picks an unused name and creates the file, so each failure
    // after this point has to delete it. Using the target's own folder keeps both files on one
    // volume, which the move below needs because it does not allow copying.
    if (::GetTempFileNameA(FolderOf(target), kTempPrefix, 0, temp) == 0) {
        CFileException error(CFileException::accessDenied, static_cast<LONG>(::GetLastError()),
                             lpszPathName);
        ReportSaveLoadException(lpszPathName, &error, TRUE, kFailedToSave);
        return FALSE;
    }
    CFile file;
    try {
        CWaitCursor wait;
        CFileException error;
        if (!file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error))
            throw new CFileException(error.m_cause, error.m_lOsError, lpszPathName);
        CArchive archive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        archive.m_pDocument = this;
        Serialize(archive);
        // The order matters: the archive empties its buffer into the file, the file is flushed and
        // closed, and then it is moved. The file is opened for exclusive use and could not be
        // moved while still open. Closing inside the try block also sends a late write error to
        // the handler, before the old file is replaced.
        archive.Close();
        file.Flush();
        file.Close();
        if (!::MoveFileExA(temp, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszPathName);
    } catch (CException* e) {
        file.Abort();
        ::DeleteFileA(temp);
        ReportSaveLoadException(lpszPathName, e, TRUE, kFailedToSave);
        e->Delete();
        return FALSE;
    }
    // Cleared after the move has succeeded; a failed save leaves the document marked as it was.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The document stays alive while its frames go, and is deleted at the end.
    const BOOL bAutoDelete = m_bAutoDelete;
    // With the flag off, the removal of the last view does not make OnChangedViewList call this
    // method again from inside the loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        // The head is fetched afresh each round because destroying one frame can take several
        // views off the list.
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        // The frame that shows the view goes, not a frame that only lends
        // it room (a docked child's view sits in a bar of the main frame).
        CFrameWnd* pFrame = pView->GetDocumentFrame();
        if (pFrame != nullptr) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else {
            pView->DestroyWindow();
        }
        // A view that survived its window's end is let go of here.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // The saved flag decides: a document whose owner had switched auto-delete off is emptied but
    // stays alive.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::OnChangedViewList()
{
    // While m_bAutoDelete is off the document outlives its last view, which both OnCloseDocument
    // and the opening of a new document rely on.
    if (m_bAutoDelete && m_viewList.IsEmpty()) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : FileNameOf(m_strPathName);
    if (name.IsEmpty())
        name = kUntitled;
    CString prompt;
    prompt.Format(kAskToSaveFormat, name.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // Passes on the result of the save, so a cancelled Save As dialog or a failed write also
        // stops the close.
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::IsShownByAnotherFrame(CFrameWnd* pFrame) const
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        if (GetNextView(pos)->GetDocumentFrame() != pFrame)
            return TRUE;
    }
    return FALSE;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    // Another frame still shows the document: this one may go without asking.
    return IsShownByAnotherFrame(pFrame) || SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // A null or empty path leads to the dialog, which starts from the current path. With bReplace
    // FALSE the file is written but the document keeps its own path and title.
    CString newName(lpszPathName != nullptr ? lpszPathName : "");
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            newName = m_strTitle;
            // A title may hold characters a file name cannot, so it is cut at the first one.
            // "Report: May" has its colon at 6 and becomes "Report", then "Report.txt" if the
            // template's extension is ".txt".
            const int bad = newName.FindOneOf(":/\\");
            if (bad >= 0)
                newName = newName.Left(bad);
            CString ext;
            if (m_pDocTemplate != nullptr &&
                m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
                newName += ext;
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == nullptr || pApp->m_pDocManager == nullptr ||
            !pApp->m_pDocManager->DoPromptFileName(
                newName, "Save As", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // The document takes the new name after the write has succeeded, so a failed Save As keeps the
    // old one.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A missing or read-only file is saved under a new name instead.
    const DWORD attributes = ::GetFileAttributesA(m_strPathName);
    // An empty path means the document has never had a file, so it goes to the dialog as well.
    if (m_strPathName.IsEmpty() || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::ReportSaveLoadException(LPCTSTR, CException* e, BOOL, LPCTSTR lpszDefault)
{
    // The exception's own message is preferred; the caller's default text stands in when there is
    // no exception or it has nothing to say.
    CString prompt = e != nullptr ? e->GetErrorMessage() : CString();
    if (prompt.IsEmpty())
        prompt = lpszDefault;
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
}

HMENU CDocument::GetDefaultMenu()
{
    return nullptr;
}

HACCEL CDocument::GetDefaultAccelerator()
{
    return nullptr;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers and those of its base get the command first; without a template
    // the route ends here.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    // The command is ignored while the main window is behind a modal window, so the document is
    // not closed underneath it.
    if (pMainWnd != nullptr && AfxIsBehindModalWindow(pMainWnd->GetSafeHwnd()))
        return;
    // Closing may delete the document, so it is the last thing done.
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}
