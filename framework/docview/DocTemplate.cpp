/*
 * Holds what document templates have in common: reading parts of a string resource, creating
 * documents and frames from their runtime classes, and walking the open documents to save, close
 * or match them. The walk goes through GetFirstDocPosition and GetNextDoc, which a derived class
 * supplies along with the storage. CreateNewDocument ties the document to the template, and
 * CreateNewFrame hands that document and the view class to the frame in a CCreateContext.
 * LoadTemplate has to run before GetDocString can find anything.
 */
#include "framework/docview/DocTemplate.h"

#include "framework/app/WinApp.h"
#include "framework/docview/CreateContext.h"
#include "framework/docview/Document.h"
#include "framework/docview/View.h"
#include "framework/windows/FrameWnd.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass)
{
}

// With the text "A\nB\nC", index 2 skips the breaks at 1 and 3 and returns "C" from position 4;
// index 3 finds no further break, so it empties rString and returns FALSE. An empty part between
// two breaks still returns TRUE, which is why callers test IsEmpty as well.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    // Substring number `index` of the '\n'-separated resource text.
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int next = m_strDocStrings.Find('\n', start);
        if (next < 0) {
            rString.Empty();
            return FALSE;
        }
        start = next + 1;
    }
    const int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    auto* pDocument = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDocument != nullptr)
        AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    // The context is a local, so its pointer is good just while LoadFrame runs.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* pFrame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (pFrame == nullptr)
        return nullptr;
    // A frame that fails to load deletes itself when its window goes.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;) {
        // FALSE means the user cancelled or a save did not succeed; the remaining documents are
        // then not asked.
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        // Closing removes the document from the list: fetch the next first.
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;) {
        CDocument* pDoc = GetNextDoc(pos);
        // Compares path text without regard to case, so the caller should pass a full path like
        // the one SetPathName stores.
        if (pDoc->GetPathName().CompareNoCase(lpszPathName) == 0) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    if (GetDocString(ext, filterExt) && !ext.IsEmpty()) {
        const CString path(lpszPathName);
        const int dot = path.ReverseFind('.');
        // The dot must come after the last backslash. In "C:\a.b\file" the dot is at 4 and the
        // backslash at 6, so the file has no extension and the answer is yesAttemptForeign.
        // Mid(dot) keeps the dot, so the template's extension must include it too.
        if (dot >= 0 && dot > path.ReverseFind('\\') && path.Mid(dot).CompareNoCase(ext) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}
