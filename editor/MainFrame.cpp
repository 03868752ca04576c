#include "editor/MainFrame.h"

#include "document/QuivaneDoc.h"
#include "editor/OptionsPropertySheet.h"
#include "editor/RemoteLogBar.h"
#include "editor/res/Resource.h"
#include "framework/app/WinApp.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_COMMAND(ID_TOOLS_OPTIONS, OnToolsOptions)
ON_COMMAND(ID_NETWORK_OPTIONS, OnNetworkOptions)
ON_MESSAGE(kApplyOptionsMessage, OnApplyOptions)
END_MESSAGE_MAP()

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                           CCreateContext* pContext)
{
    if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == nullptr)
        pApp->m_pMainWnd = this;
    return TRUE;
}

void CMainFrame::OnToolsOptions()
{
    m_Options.OnToolsOptions();
}

void CMainFrame::OnNetworkOptions()
{
    m_Options.OnNetworkOptions();
}

LRESULT CMainFrame::OnApplyOptions(WPARAM, LPARAM)
{
    return m_Options.OnApplyOptions();
}

CQuivaneDoc* CMainFrame::GetActiveShow()
{
    CFrameWnd* pFrame = GetActiveFrame();
    if (pFrame == nullptr || pFrame == this)
        return nullptr;
    CDocument* pDocument = pFrame->GetActiveDocument();
    if (pDocument == nullptr || !pDocument->IsKindOf(RUNTIME_CLASS(CQuivaneDoc)))
        return nullptr;
    return static_cast<CQuivaneDoc*>(pDocument);
}

void CMainFrame::SetLogScrolling(CQuivaneDoc& show, BOOL scrolling)
{
    // The show is the active one; its frame holds the Log bar.
    CFrameWnd* pFrame = GetActiveFrame();
    if (pFrame == nullptr || pFrame == this || pFrame->GetActiveDocument() != &show)
        return;
    if (CRemoteLogBar* pLogBar = CRemoteLogBar::FromFrame(pFrame))
        pLogBar->SetScrolling(scrolling);
}
