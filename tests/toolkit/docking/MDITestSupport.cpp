/*
 * Sets up and takes down the windows that MDI docking tests work on. CreateFrame puts an MDI frame
 * in place as the application's main window, and the other helpers hang dock bars, child frames
 * and bars on it, so it has to run first. Bars stay owned by m_bars until TearDown, while frames
 * delete themselves with their windows. Pending messages are pumped after creation and
 * destruction, so a test does not start on half-settled windows.
 */
#include "tests/toolkit/docking/MDITestSupport.h"

#include "tests/support/gui/DockFrameFixture.h"
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"

IMPLEMENT_DYNCREATE(CMDITestView, CView)

int CMDITestDocument::s_nLive = 0;

namespace {

constexpr DWORD kWaitMs = 2000;

} // namespace

void MDITest::CreateFrame(CMDIFrameWnd* pFrame)
{
    TestApp();
    m_pFrame = pFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Workspace", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                                 CRect(10, 10, 1010, 710)));
    m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(COXSizableMiniDockFrameWnd);
    TestApp().m_pMainWnd = m_pFrame;
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->RecalcLayout();
    PumpPending();
}

void MDITest::AddFrameDockBars()
{
    ASSERT_TRUE(quivane::test::AddSizeDockBars(m_pFrame));
    m_pFrame->RecalcLayout();
}

void MDITest::TearDown()
{
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    TestApp().m_pMainWnd = nullptr;
    PumpPending();
    // The bar objects go last: destroying the frame takes its child windows down while the C++
    // objects behind them still exist.
    m_bars.clear();
}

COXMDIChildWndSizeDock* MDITest::NewChild(LPCTSTR lpszTitle, CDocument* pDocument,
                                          DWORD dwExtraStyle)
{
    auto* pChild = new COXMDIChildWndSizeDock; // deletes itself with its window
    CCreateContext context;
    context.m_pCurrentDoc = pDocument;
    context.m_pNewViewClass = pDocument != nullptr ? RUNTIME_CLASS(CMDITestView) : nullptr;
    if (!pChild->Create(nullptr, lpszTitle,
                        WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | dwExtraStyle,
                        CFrameWnd::rectDefault, m_pFrame, &context))
        return nullptr;
    pChild->EnableSizeDocking(CBRS_ALIGN_ANY);
    // Creating the frame only attaches the view to the document; the view's OnInitialUpdate runs
    // from this call.
    if (pDocument != nullptr)
        pChild->InitialUpdateFrame(pDocument, TRUE);
    pChild->RecalcLayout();
    PumpPending();
    return pChild;
}

COXSizeControlBar* MDITest::AddBar(CFrameWnd* pFrame, LPCTSTR lpszTitle, UINT nToolkitStyle)
{
    auto pBar = std::make_unique<COXSizeControlBar>(nToolkitStyle);
    COXSizeControlBar* p = pBar.get();
    // The running ID keeps the bars of one test apart, as MFC looks control bars up by ID.
    EXPECT_TRUE(p->CreateBar(pFrame, lpszTitle, m_nNextBarID++, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                             CRect(0, 0, 200, 120)));
    p->EnableDocking(CBRS_ALIGN_ANY);
    p->m_HorzDockSize = CSize(200, 120);
    p->m_VertDockSize = CSize(200, 120);
    m_bars.push_back(std::move(pBar));
    pFrame->DockControlBar(p, AFX_IDW_DOCKBAR_BOTTOM);
    pFrame->RecalcLayout();
    return p;
}

bool MDITest::WaitFor(const std::function<bool()>& condition)
{
    return quivane::test::PumpUntil(condition, kWaitMs);
}
