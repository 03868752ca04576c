/*
 * Keeps one application object for the whole test process and a recording tab part that logs each
 * request it gets in m_calls. CSkinSelection makes a skin current and empties that log, the
 * controls under test fill it, and Count reads it back. The TabsTest fixture builds a shown frame
 * first, hands out child windows as pages, and frees the page objects only after the frame's
 * window is gone.
 */
#include "tests/toolkit/tabs/TabsTestSupport.h"
#include "tests/support/gui/GuiTestSupport.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr int kClientWidth = 600;
constexpr int kClientHeight = 400;
constexpr char kRecordingSkinName[] = "Recording";
constexpr char kDefaultSkinName[] = "Office XP";

} // namespace

void Pump()
{
    // Bounded, so that a window posting to itself cannot hang a test.
    constexpr int kMaxMessages = 10000;
    MSG msg;
    for (int i = 0; i < kMaxMessages && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        // WM_QUIT is taken off the queue and dropped, so a quit posted while windows close cannot
        // end a later message loop.
        if (msg.message == WM_QUIT)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

COXSkinnedApp& TestApp()
{
    static COXSkinnedApp app;
    // The initializer of a function static runs once, so the skin is added on the first call only,
    // however many fixtures call this.
    static const bool bRegistered = [] {
        app.AddSkin(new CRecordingSkin);
        return true;
    }();
    (void)bRegistered;
    return app;
}

void CRecordingTabSkin::DrawTabControl(CWnd* pTabCtrl)
{
    m_calls.push_back({"DrawTabControl", pTabCtrl, 0});
    // Default() passes on the message the control is handling at the moment, so this works only
    // when called from inside that handler.
    pTabCtrl->Default();
}

void CRecordingTabSkin::DrawSpinButton(CWnd* pSpinCtrl)
{
    m_calls.push_back({"DrawSpinButton", pSpinCtrl, 0});
    pSpinCtrl->Default();
}

void CRecordingTabSkin::AdjustPageRect(CRect&, int nMargin, CWnd* pTabCtrl)
{
    // The rectangle stays as it came; only the margin is logged.
    m_calls.push_back({"AdjustPageRect", pTabCtrl, nMargin});
}

int CRecordingTabSkin::Count(const std::string& strName, CWnd* pWnd) const
{
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const PartCall& c) {
        return c.strName == strName && c.pWnd == pWnd;
    }));
}

CRecordingSkin::CRecordingSkin()
{
    m_strName = kRecordingSkinName;
    m_pTabSkin = new CRecordingTabSkin;
}

CRecordingTabSkin* RecordingPart()
{
    COXSkin* pSkin = OXGetCurrentSkin();
    // A cast of null gives null, so no current skin and a different current skin both end in a
    // null part.
    auto* pRecording = dynamic_cast<CRecordingSkin*>(pSkin);
    return pRecording != nullptr ? pRecording->Part() : nullptr;
}

CSkinSelection::CSkinSelection(LPCTSTR lpszName)
{
    // The switch comes before the clearing, so requests made during the switch itself are not
    // counted.
    TestApp().SetCurrentSkin(lpszName);
    if (CRecordingTabSkin* pPart = RecordingPart())
        pPart->m_calls.clear();
}

CSkinSelection::~CSkinSelection()
{
    // Goes back to the default by name, not to the skin that was current before, so selections do
    // not nest.
    TestApp().SetCurrentSkin(kDefaultSkinName);
}

IMPLEMENT_DYNCREATE(CTestView, CView)

void TabsTest::SetUp()
{
    TestApp();
    m_pFrame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Tabs", WS_OVERLAPPEDWINDOW, CRect(20, 20, 700, 520)));
    quivane::test::SetClientSize(m_pFrame->m_hWnd, kClientWidth, kClientHeight);
    m_pFrame->ShowWindow(SW_SHOW);
    Pump();
}

void TabsTest::TearDown()
{
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    // The page windows died with the frame, their parent, so these destructors find no window left
    // to destroy.
    for (CWnd* pPage : m_pages)
        delete pPage;
    m_pages.clear();
    Pump();
}

CWnd* TabsTest::NewStaticPage(LPCTSTR lpszText)
{
    auto* pPage = new CWnd;
    // Listed before the window is created, so a page whose creation fails is still freed in
    // TearDown.
    m_pages.push_back(pPage);
    EXPECT_TRUE(pPage->CreateEx(0, "STATIC", lpszText, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                m_pFrame->m_hWnd, nullptr));
    return pPage;
}

CWnd* TabsTest::NewEditPage()
{
    auto* pPage = new CWnd;
    m_pages.push_back(pPage);
    EXPECT_TRUE(pPage->CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                m_pFrame->m_hWnd, nullptr));
    return pPage;
}

CRect RectInParent(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    // The window must have a parent. A left edge at screen x 130 becomes 30 when the parent's
    // client area starts at 100.
    pWnd->GetParent()->ScreenToClient(&rect);
    return rect;
}

void PrintTo(const CRect& rect, std::ostream* pStream)
{
    *pStream << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
             << "}";
}
