/*
 * A template that can have many documents open at once, kept in a list, with one menu and one
 * accelerator table for the resource id. OpenDocumentFile creates the document, then its frame and
 * view, then fills the document, and lets the views do their first update last, when the data is
 * there. If filling fails, it destroys the frame and relies on the document's auto-delete to
 * remove the document along with its last view. Documents join the list through AddDocument and
 * leave it from their destructor through RemoveDocument.
 */
#include "framework/docview/MultiDocTemplate.h"

#include "framework/app/MessageBox.h"
#include "framework/app/WaitCursor.h"
#include "framework/app/WinApp.h"
#include "framework/docview/Document.h"
#include "framework/windows/FrameWnd.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {

constexpr char kFailedToCreate[] = "Failed to create empty document.";
constexpr char kUntitled[] = "Untitled";

} // namespace

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                     CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open no longer have a template to go back to.
    for (POSITION pos = m_docList.GetHeadPosition(); pos != nullptr;)
        static_cast<CDocument*>(m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
    if (m_hMenuShared != nullptr)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    HINSTANCE hInstance = AfxGetResourceHandle();
    // The null tests let LoadTemplate run again without loading a second handle and losing the
    // first.
    if (m_hMenuShared == nullptr)
        m_hMenuShared = ::LoadMenuA(hInstance, MAKEINTRESOURCEA(m_nIDResource));
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(m_nIDResource));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // A document that is not in the list is ignored.
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr) {
        AfxMessageBox(kFailedToCreate);
        return nullptr;
    }
    // The document must survive a frame that fails half-way.
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    // If frame creation fails after a view was added, the view's removal would otherwise delete
    // the document, and the delete below would hit it a second time.
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        AfxMessageBox(kFailedToCreate);
        // The destructor also takes the document off this template's list.
        delete pDocument;
        return nullptr;
    }
    if (lpszPathName == nullptr) {
        // Set before OnNewDocument, so an override can still replace the title.
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument()) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        // Counted once the new document has succeeded, so a failed attempt uses up no number.
        ++m_nUntitledCount;
        InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
        return pDocument;
    }
    // The views' first update of a big show takes as long as its read.
    CWaitCursor wait;
    if (!pDocument->OnOpenDocument(lpszPathName)) {
        pFrame->DestroyWindow();
        return nullptr;
    }
    // The path is set after a successful read, so a file that fails to load is not added to the
    // recent files here.
    pDocument->SetPathName(lpszPathName);
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (GetDocString(title, docName) && !title.IsEmpty()) {
        CString number;
        // With a docName of "Sheet" and a count of 0 the title is "Sheet1"; after two successful
        // new documents it is "Sheet3". The fallback title below carries no number.
        number.Format("%u", m_nUntitledCount + 1);
        title += number;
    } else {
        title = kUntitled;
    }
    pDocument->SetTitle(title);
}
