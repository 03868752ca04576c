/*
 * Keeps the list of document templates and runs the commands that work across them. Opening a path
 * asks the templates in list order how well they suit it, then either brings the already open
 * document forward or hands the path to the best match. New uses the template at the head, so the
 * order of AddDocTemplate calls decides what New creates. Open asks for a name with
 * DoPromptFileName and passes it to the application object, not straight to OpenDocumentFile here.
 * A template belongs to the list once added and is deleted with it.
 */
#include "framework/docview/DocManager.h"

#include "framework/app/MessageBox.h"
#include "framework/app/WinApp.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/docview/DocTemplate.h"
#include "framework/docview/Document.h"
#include "framework/docview/View.h"
#include "framework/windows/FrameWnd.h"

namespace {

constexpr char kNoTemplate[] = "Failed to create empty document.";
constexpr char kFailedToOpen[] = "Failed to open document.";
constexpr char kOpenTitle[] = "Open";
constexpr char kAllFilesFilter[] = "All Files (*.*)|*.*|";

CString FullPath(LPCTSTR lpszFileName)
{
    char full[MAX_PATH] = {};
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more means no usable path was written. The name is then used as it was given, as it is when
    // the call returns 0.
    const DWORD length = ::GetFullPathNameA(lpszFileName, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? CString(full) : CString(lpszFileName);
}

// "Name (*.ext)|*.ext|" for a template with both parts.
CString FilterOf(const CDocTemplate* pTemplate)
{
    CString name;
    CString ext;
    if (!pTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
        !pTemplate->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty())
        return CString();
    return name + "|*" + ext + "|";
}

// The first frame showing the document comes forward, with the main window.
void ActivateDocumentFrame(CDocument* pDocument)
{
    POSITION pos = pDocument->GetFirstViewPosition();
    if (pos == nullptr)
        return;
    // The frame that shows the view, not one that only lends it room.
    CFrameWnd* pFrame = pDocument->GetNextView(pos)->GetDocumentFrame();
    if (pFrame == nullptr)
        return;
    pFrame->ActivateFrame();
    CWnd* pMainWnd = AfxGetMainWnd();
    // A frame with a parent sits inside another window, so the main frame has to come forward too.
    // A frame without a parent has already been activated in its own right.
    if (pFrame->GetParent() != nullptr && pMainWnd != nullptr && pMainWnd != pFrame &&
        pMainWnd->IsFrameWnd())
        static_cast<CFrameWnd*>(pMainWnd)->ActivateFrame();
}

} // namespace

CDocManager::~CDocManager()
{
    // GetNext moves pos on before the template is deleted.
    for (POSITION pos = m_templateList.GetHeadPosition(); pos != nullptr;)
        delete static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The strings are loaded before the template joins the list, so matching and filters can read
    // its extension from then on.
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetOpenDocumentCount() const
{
    int count = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION docPos = pTemplate->GetFirstDocPosition(); docPos != nullptr;) {
            // Called to move docPos on; the document itself is not needed for the count.
            pTemplate->GetNextDoc(docPos);
            ++count;
        }
    }
    return count;
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    const CString path = FullPath(lpszFileName);
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(path, pMatch);
        // The comparison is strict, so on a tie the earlier template wins. If the first template
        // answers yesAttemptForeign (3) and the second yesAttemptNative (4), the second takes
        // over; a third that also answers 4 changes nothing. An answer of noAttempt never beats
        // the starting value, so pBestTemplate stays null if no template does better.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
            pOpenDocument = pMatch;
        }
        if (match == CDocTemplate::yesAlreadyOpen)
            break;
    }
    if (pOpenDocument != nullptr) {
        ActivateDocumentFrame(pOpenDocument);
        return pOpenDocument;
    }
    if (pBestTemplate == nullptr) {
        AfxMessageBox(kFailedToOpen);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(path);
}

BOOL CDocManager::SaveAllModified()
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        // Stops at the first template that reports FALSE. Documents saved before that point stay
        // saved.
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, LPCTSTR lpszTitle, DWORD lFlags,
                                   BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    CString filter;
    CString defaultExt;
    if (pTemplate != nullptr) {
        // A template without a filter name or extension adds an empty string, which leaves just
        // "All Files" in the list.
        filter = FilterOf(pTemplate);
        pTemplate->GetDocString(defaultExt, CDocTemplate::filterExt);
    } else {
        for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
            filter += FilterOf(GetNextDocTemplate(pos));
    }
    filter += kAllFilesFilter;
    // The file dialog expects the default extension without its dot, so ".txt" becomes "txt". With
    // no template the extension stays empty and null is passed instead.
    if (defaultExt.Left(1) == ".")
        defaultExt = defaultExt.Mid(1);
    CFileDialog dialog(bOpenFileDialog, defaultExt.IsEmpty() ? nullptr : defaultExt.GetString(),
                       fileName.IsEmpty() ? nullptr : fileName.GetString(),
                       lFlags | OFN_OVERWRITEPROMPT, filter, AfxGetMainWnd());
    dialog.m_ofn.lpstrTitle = lpszTitle;
    // fileName is both the suggested name and the result; on cancel it keeps the value the caller
    // gave it.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty()) {
        AfxMessageBox(kNoTemplate);
        return;
    }
    // A null path asks the template for a new, empty document.
    static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString fileName;
    if (!DoPromptFileName(fileName, kOpenTitle, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE,
                          nullptr))
        return;
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(fileName);
}
