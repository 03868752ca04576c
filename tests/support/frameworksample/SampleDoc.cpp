/*
 * Holds the sample's text, passes changes on to the views, stores and loads the text through an
 * archive, and answers routed commands as "document".
 */
#include "tests/support/frameworksample/SampleDoc.h"

#include "framework/core/Archive.h"
#include "framework/core/Exception.h"
#include "tests/support/frameworksample/RoutingLog.h"
#include "tests/support/frameworksample/SampleIds.h"

IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)

BEGIN_MESSAGE_MAP(CSampleDoc, CDocument)
ON_COMMAND_EX(ID_SAMPLE_ROUTE, OnRoute)
ON_UPDATE_COMMAND_UI(ID_SAMPLE_ROUTE, OnUpdateRoute)
END_MESSAGE_MAP()

void CSampleDoc::SetText(LPCTSTR lpszText, LPARAM lHint, CObject* pHint)
{
    m_strText = lpszText;
    SetModifiedFlag(TRUE);
    // The null sender means no view is skipped.
    UpdateAllViews(nullptr, lHint, pHint);
}

void CSampleDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strText;
        // Thrown after the text went into the archive, so a test meets a save that fails with data
        // already written.
        if (m_bFailWhileStoring)
            AfxThrowFileException(CFileException::diskFull);
    } else {
        ar >> m_strText;
    }
}

void CSampleDoc::DeleteContents()
{
    m_strText.Empty();
}

BOOL CSampleDoc::OnRoute(UINT)
{
    return TheRoutingLog().Command("document");
}

void CSampleDoc::OnUpdateRoute(CCmdUI* pCmdUI)
{
    TheRoutingLog().Update("document", pCmdUI);
}
