// The docking MDI child frame under an ordinary MDI frame, as the editor
// runs it: its dock bars, its system menu, closing, the active view and the
// numbered titles.
#include "tests/toolkit/docking/MDITestSupport.h"
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"

#include <string>

namespace {

using MDIChildTest = MDITest;

struct ExpectedDockBar
{
    UINT nID;
    DWORD dwBarStyle;
};

constexpr ExpectedDockBar kExpectedDockBars[] = {
    {AFX_IDW_DOCKBAR_TOP, 0x2800},
    {AFX_IDW_DOCKBAR_BOTTOM, 0x8200},
    {AFX_IDW_DOCKBAR_LEFT, 0x1400},
    {AFX_IDW_DOCKBAR_RIGHT, 0x4100},
};

int CountSizeDockBars(CWnd* pFrame)
{
    int nCount = 0;
    for (HWND h = ::GetWindow(pFrame->m_hWnd, GW_CHILD); h != nullptr;
         h = ::GetWindow(h, GW_HWNDNEXT))
        nCount += dynamic_cast<COXSizeDockBar*>(CWnd::FromHandlePermanent(h)) != nullptr ? 1 : 0;
    return nCount;
}

CRect RectInParent(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    pWnd->GetParent()->ScreenToClient(&rect);
    return rect;
}

std::string MenuItemText(HMENU hMenu, int nPos)
{
    char buffer[128] = {};
    ::GetMenuStringA(hMenu, static_cast<UINT>(nPos), buffer, sizeof(buffer), MF_BYPOSITION);
    return buffer;
}

TEST_F(MDIChildTest, EachChildHasTheFourSizableDockBarsOnceInTheirOrder)
{
    COXMDIChildWndSizeDock* children[] = {NewChild("One"), NewChild("Two"), NewChild("Three")};
    for (COXMDIChildWndSizeDock* pChild : children) {
        ASSERT_NE(pChild, nullptr);
        pChild->EnableSizeDocking(CBRS_ALIGN_ANY); // a second call adds nothing
        EXPECT_EQ(CountSizeDockBars(pChild), 4);
        EXPECT_EQ(pChild->m_pFloatingFrameClass, RUNTIME_CLASS(COXSizableMiniDockFrameWnd));
        for (const ExpectedDockBar& expected : kExpectedDockBars) {
            auto* pDock = dynamic_cast<COXSizeDockBar*>(pChild->GetControlBar(expected.nID));
            ASSERT_NE(pDock, nullptr) << std::hex << expected.nID;
            EXPECT_EQ(pDock->GetBarStyle(), expected.dwBarStyle) << std::hex << expected.nID;
            const DWORD dwWanted = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
            EXPECT_EQ(pDock->GetStyle() & dwWanted, dwWanted);
        }
    }
    // Created top, bottom, left, right: the top and bottom dock bars take
    // the whole width, the side ones what lies between them.
    COXMDIChildWndSizeDock* pChild = children[0];
    pChild->DockControlBar(AddBar(pChild, "Top"), AFX_IDW_DOCKBAR_TOP);
    AddBar(pChild, "Bottom");
    pChild->DockControlBar(AddBar(pChild, "Left"), AFX_IDW_DOCKBAR_LEFT);
    pChild->RecalcLayout();
    CRect client;
    pChild->GetClientRect(&client);
    const CRect top = RectInParent(pChild->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    const CRect bottom = RectInParent(pChild->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM));
    const CRect left = RectInParent(pChild->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(top.Width(), client.Width());
    EXPECT_EQ(bottom.Width(), client.Width());
    EXPECT_GE(left.top, top.bottom);
    EXPECT_LE(left.bottom, bottom.top);
}

TEST_F(MDIChildTest, SystemMenuEndsWithDockWindowWhichLeavesThePlainFrameAlone)
{
    COXMDIChildWndSizeDock* children[] = {NewChild("One"), NewChild("Two"), NewChild("Three")};
    for (COXMDIChildWndSizeDock* pChild : children) {
        ASSERT_NE(pChild, nullptr);
        HMENU hMenu = ::GetSystemMenu(pChild->m_hWnd, FALSE);
        const int nCount = ::GetMenuItemCount(hMenu);
        ASSERT_GE(nCount, 2);
        EXPECT_EQ(::GetMenuItemID(hMenu, nCount - 1), g_nDockMdiChildMsg);
        EXPECT_EQ(MenuItemText(hMenu, nCount - 1), "Dock window");
        EXPECT_NE(
            ::GetMenuState(hMenu, static_cast<UINT>(nCount - 2), MF_BYPOSITION) & MF_SEPARATOR, 0U);
    }
    COXMDIChildWndSizeDock* pChild = children[1];
    const CRect before = RectInParent(pChild);
    pChild->PostMessage(WM_SYSCOMMAND, g_nDockMdiChildMsg);
    PumpPending();
    EXPECT_FALSE(pChild->IsDocked());
    EXPECT_FALSE(pChild->SetDocked(TRUE));
    EXPECT_EQ(pChild->m_viewBar.m_hWnd, nullptr);
    EXPECT_TRUE(pChild->IsWindowVisible());
    EXPECT_EQ(::GetParent(pChild->m_hWnd), m_pFrame->m_hWndMDIClient);
    EXPECT_EQ(RectInParent(pChild), before);
}

// Where the document stops a close, if it does.
enum class Refusal
{
    None,
    Frame,    // CanCloseFrame says no
    OnItsWay, // the frame agreed, and closing the document stops once
};

// How a child is closed and what must remain afterwards.
struct CloseCase
{
    const char* pszName;
    bool bDocument;
    bool bSecondFrame;
    Refusal refusal;
    bool bChildRemains;
    int nDocumentsLeft;
};

class MDIChildCloseTest : public MDITest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(MDIChildCloseTest, CloseTakesTheChildAndItsDockedBarTogether)
{
    const CloseCase& c = GetParam();
    CMDITestDocument::s_nLive = 0;
    auto* pDocument = c.bDocument ? new CMDITestDocument : nullptr;
    if (pDocument != nullptr)
        pDocument->SetTitle("Show");
    COXMDIChildWndSizeDock* pChild = NewChild("Closing", pDocument);
    COXMDIChildWndSizeDock* pOther = c.bSecondFrame ? NewChild("Other", pDocument) : nullptr;
    ASSERT_NE(pChild, nullptr);
    COXSizeControlBar* pBar = AddBar(pChild, "Output");
    const HWND hChild = pChild->m_hWnd;
    const HWND hBar = pBar->m_hWnd;
    if (pDocument != nullptr) {
        pDocument->m_bRefuseClose = c.refusal == Refusal::Frame;
        pDocument->m_bDeclineClose = c.refusal == Refusal::OnItsWay;
    }

    // The system menu's Close, as the user picks it.
    ::PostMessageA(hChild, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (c.bChildRemains)
        PumpPending();
    else
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hChild); }));

    EXPECT_EQ(::IsWindow(hChild) != FALSE, c.bChildRemains);
    EXPECT_EQ(::IsWindow(hBar) != FALSE, c.bChildRemains);
    EXPECT_EQ(CMDITestDocument::s_nLive, c.nDocumentsLeft);
    if (pOther != nullptr) {
        EXPECT_TRUE(::IsWindow(pOther->m_hWnd));
    }
    if (c.refusal == Refusal::OnItsWay) {
        // The close that came while it ran was turned away.
        EXPECT_EQ(pDocument->m_nCloseDocumentCalls, 1);
    }
    if (c.bChildRemains) {
        // A refusal leaves the child able to close later: its close box
        // (the system's Close) works again.
        pDocument->m_bRefuseClose = FALSE;
        ::PostMessageA(hChild, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hChild) && !::IsWindow(hBar); }));
        EXPECT_EQ(CMDITestDocument::s_nLive, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MDIChildCloseTest,
    ::testing::Values(CloseCase{"NoDocument", false, false, Refusal::None, false, 0},
                      CloseCase{"LastFrameOfDocument", true, false, Refusal::None, false, 0},
                      CloseCase{"DocumentShownElsewhere", true, true, Refusal::None, false, 1},
                      CloseCase{"DocumentRefuses", true, false, Refusal::Frame, true, 1},
                      CloseCase{"DocumentStopsTheCloseOnItsWay", true, false, Refusal::OnItsWay,
                                true, 1}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.pszName; });

TEST_F(MDIChildTest, DestroyingAViewClearsTheActiveViewOfBothFrames)
{
    auto* pDocument = new CMDITestDocument;
    pDocument->m_bAutoDelete = FALSE;
    COXMDIChildWndSizeDock* pChild = NewChild("Views", pDocument);
    ASSERT_NE(pChild, nullptr);
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(pView, nullptr);
    m_pFrame->SetActiveView(pView, FALSE);

    pView->DestroyWindow();
    EXPECT_EQ(pChild->GetActiveView(), nullptr);
    EXPECT_EQ(m_pFrame->GetActiveView(), nullptr);
    // Activation afterwards finds no view to notify.
    COXMDIChildWndSizeDock* pOther = NewChild("Other");
    pChild->MDIActivate();
    PumpPending();
    EXPECT_EQ(m_pFrame->MDIGetActive(), pChild);
    pOther->DestroyWindow();
    pChild->DestroyWindow();
    delete pDocument;
}

// A child moved out of the MDI client is still destroyed by DestroyWindow:
// the destroy goes to the client, and the child back into it first, since
// the client keeps a child destroyed elsewhere in its numbered window list.
TEST_F(MDIChildTest, AChildMovedOutOfTheClientIsDestroyedThroughIt)
{
    COXMDIChildWndSizeDock* pChild = NewChild("Moved");
    ASSERT_NE(pChild, nullptr);
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0), "Holder", WS_CHILD | WS_VISIBLE, 0, 0,
                                200, 200, m_pFrame->m_hWnd, nullptr));
    const HWND hChild = pChild->m_hWnd;
    ::SetParent(hChild, holder.m_hWnd);

    EXPECT_TRUE(pChild->DestroyWindow());
    EXPECT_FALSE(::IsWindow(hChild));
    EXPECT_TRUE(::IsWindow(holder.m_hWnd));
    holder.DestroyWindow();
}

TEST_F(MDIChildTest, WindowsOfOneDocumentAreNumbered)
{
    auto* pDocument = new CMDITestDocument;
    pDocument->SetTitle("Show");
    COXMDIChildWndSizeDock* pFirst = NewChild("Show", pDocument, FWS_ADDTOTITLE);
    CString text;
    pFirst->GetWindowText(text);
    EXPECT_STREQ(text, "Show");
    COXMDIChildWndSizeDock* pSecond = NewChild("Show", pDocument, FWS_ADDTOTITLE);
    pDocument->UpdateFrameCounts();
    pFirst->OnUpdateFrameTitle(TRUE);
    pSecond->OnUpdateFrameTitle(TRUE);
    CString first;
    CString second;
    pFirst->GetWindowText(first);
    pSecond->GetWindowText(second);
    EXPECT_STREQ(first, "Show:1");
    EXPECT_STREQ(second, "Show:2");
}

} // namespace
