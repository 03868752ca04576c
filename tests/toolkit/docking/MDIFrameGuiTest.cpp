// The docking MDI frame: a child frame docked into a view bar and back, a
// docked child closed, and a sizable bar floated as an MDI window and back.
#include "tests/toolkit/docking/MDITestSupport.h"
#include "toolkit/docking/OXMDIFloatWnd.h"
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/OXSizeViewBar.h"

namespace {

class MDIFrameTest : public MDITest
{
protected:
    void SetUp() override
    {
        CreateFrame(new COXMDIFrameWndSizeDock);
        AddFrameDockBars();
    }
    COXMDIFrameWndSizeDock* Frame() const { return static_cast<COXMDIFrameWndSizeDock*>(m_pFrame); }
    static bool IsDockItemChecked(CWnd* pChild)
    {
        HMENU hMenu = ::GetSystemMenu(pChild->m_hWnd, FALSE);
        return (::GetMenuState(hMenu, g_nDockMdiChildMsg, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    // A docked child whose view bar floats in its own frame.
    COXSizableMiniDockFrameWnd* FloatDockedChild(COXMDIChildWndSizeDock* pChild)
    {
        if (pChild == nullptr || !pChild->SetDocked(TRUE))
            return nullptr;
        COXSizeViewBar& bar = pChild->m_viewBar;
        CRect client;
        m_pFrame->GetWindowRect(&client);
        m_pFrame->FloatControlBar(&bar, client.TopLeft() + CPoint(200, 200), CBRS_ALIGN_TOP);
        PumpPending();
        auto* pMiniFrame = dynamic_cast<COXSizableMiniDockFrameWnd*>(bar.GetParentFrame());
        return pMiniFrame != nullptr && pMiniFrame->IsWindowVisible() ? pMiniFrame : nullptr;
    }
    static CSize ClientSize(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetClientRect(&rect);
        return rect.Size();
    }
};

TEST_F(MDIFrameTest, DockWindowMovesTheChildIntoAViewBarAndBack)
{
    auto* pDocument = new CMDITestDocument;
    pDocument->SetTitle("Show");
    COXMDIChildWndSizeDock* pChild = NewChild("Show", pDocument);
    COXMDIChildWndSizeDock* pOther = NewChild("Other");
    ASSERT_NE(pChild, nullptr);
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(pView, nullptr);

    pChild->PostMessage(WM_SYSCOMMAND, g_nDockMdiChildMsg);
    ASSERT_TRUE(WaitFor([&] { return pChild->IsDocked() != FALSE; }));
    COXSizeViewBar& bar = pChild->m_viewBar;
    ASSERT_NE(bar.m_hWnd, nullptr);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_FALSE(pChild->IsWindowVisible());
    EXPECT_EQ(pView->GetParent(), &bar.m_wndWrapper);
    EXPECT_TRUE(IsDockItemChecked(pChild));
    CString barTitle;
    bar.GetWindowText(barTitle);
    EXPECT_STREQ(barTitle, "Show");
    // The docked child is the active one, and the view fills the bar.
    EXPECT_EQ(Frame()->GetActiveChild(), pChild);
    EXPECT_EQ(pChild->GetActiveMDIChild(), pChild);
    EXPECT_EQ(Frame()->GetActiveView(), pView);
    CRect viewRect;
    pView->GetWindowRect(&viewRect);
    EXPECT_EQ(viewRect.Size(), ClientSize(&bar));
    // Its new title reaches the bar.
    pChild->SetWindowText("Renamed");
    bar.GetWindowText(barTitle);
    EXPECT_STREQ(barTitle, "Renamed");

    pChild->PostMessage(WM_SYSCOMMAND, g_nDockMdiChildMsg);
    ASSERT_TRUE(WaitFor([&] { return !pChild->IsDocked(); }));
    EXPECT_EQ(pView->GetParent(), pChild);
    EXPECT_TRUE(pChild->IsWindowVisible());
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_FALSE(IsDockItemChecked(pChild));
    EXPECT_EQ(Frame()->MDIGetActive(), pChild);
    EXPECT_TRUE(::IsWindow(pOther->m_hWnd));
}

TEST_F(MDIFrameTest, ClosingADockedChildTakesItsViewBar)
{
    COXMDIChildWndSizeDock* pChild = NewChild("Docked", new CMDITestDocument);
    ASSERT_NE(pChild, nullptr);
    ASSERT_TRUE(pChild->SetDocked(TRUE));
    const HWND hChild = pChild->m_hWnd;
    const HWND hBar = pChild->m_viewBar.m_hWnd;
    ASSERT_NE(hBar, nullptr);

    ::PostMessageA(hChild, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hChild) && !::IsWindow(hBar); }));
    EXPECT_EQ(Frame()->GetActiveChild(), nullptr);
    EXPECT_EQ(Frame()->GetActiveView(), nullptr);
}

// Refuses to close its frame from the given question on (0: never refuses).
class CLateRefusingDocument : public CMDITestDocument
{
public:
    explicit CLateRefusingDocument(int nRefuseFrom) : m_nRefuseFrom(nRefuseFrom) {}
    BOOL CanCloseFrame(CFrameWnd* pFrame) override
    {
        ++m_nAsked;
        if (m_nRefuseFrom != 0 && m_nAsked >= m_nRefuseFrom)
            return FALSE;
        return CMDITestDocument::CanCloseFrame(pFrame);
    }
    int m_nRefuseFrom;
    int m_nAsked = 0;
};

struct FloatingCloseCase
{
    const char* name;
    int nRefuseFrom;
    bool bChildCloses;
    bool bStaysFloating;
};

class MDIFloatingChildCloseTest : public MDIFrameTest,
                                  public ::testing::WithParamInterface<FloatingCloseCase>
{
};

TEST_P(MDIFloatingChildCloseTest, ClosingTheFloatingFrameClosesTheChildOrLeavesItReachable)
{
    const FloatingCloseCase& c = GetParam();
    const int nLiveBefore = CMDITestDocument::s_nLive;
    COXMDIChildWndSizeDock* pChild = NewChild("Floating", new CLateRefusingDocument(c.nRefuseFrom));
    COXSizableMiniDockFrameWnd* pMiniFrame = FloatDockedChild(pChild);
    ASSERT_NE(pMiniFrame, nullptr);
    const HWND hChild = pChild->m_hWnd;
    const HWND hMiniFrame = pMiniFrame->m_hWnd;
    COXSizeViewBar& bar = pChild->m_viewBar;

    // What the frame's close button sends.
    ::PostMessageA(hMiniFrame, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (c.bChildCloses) {
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hChild) && !::IsWindow(hMiniFrame); }));
        EXPECT_EQ(CMDITestDocument::s_nLive, nLiveBefore);
        EXPECT_EQ(Frame()->GetActiveChild(), nullptr);
        return;
    }
    PumpPending();
    ASSERT_TRUE(::IsWindow(hChild));
    EXPECT_TRUE(pChild->IsDocked());
    EXPECT_EQ(pChild->GetActiveView()->GetParent(), &bar.m_wndWrapper);
    // The child is still on screen in its bar: floating, or docked back.
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(bar.IsFloating() != FALSE, c.bStaysFloating);
    EXPECT_EQ(::IsWindow(hMiniFrame) && ::IsWindowVisible(hMiniFrame), c.bStaysFloating);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MDIFloatingChildCloseTest,
    ::testing::Values(FloatingCloseCase{"DocumentAgrees", 0, true, false},
                      FloatingCloseCase{"DocumentRefusesAtOnce", 1, false, true},
                      FloatingCloseCase{"DocumentRefusesWhenTheChildCloses", 2, false, false}),
    [](const ::testing::TestParamInfo<FloatingCloseCase>& info) { return info.param.name; });

TEST_F(MDIFrameTest, FloatingFrameOfADockedChildOffersDockWindowChecked)
{
    COXMDIChildWndSizeDock* pChild = NewChild("Floating", new CMDITestDocument);
    COXMDIChildWndSizeDock* pOther = NewChild("Other", new CMDITestDocument);
    COXSizableMiniDockFrameWnd* pMiniFrame = FloatDockedChild(pChild);
    ASSERT_NE(pMiniFrame, nullptr);
    ASSERT_NE(pOther, nullptr);

    // A press in the floating child's view makes it the active child again.
    Frame()->ActivateChild(pOther);
    ASSERT_EQ(Frame()->GetActiveChild(), pOther);
    quivane::test::ClickAt(pChild->GetActiveView()->m_hWnd, CPoint(20, 20));
    EXPECT_TRUE(WaitFor([&] { return Frame()->GetActiveChild() == pChild; }));

    // The system menu as it opens, on the caption's right button.
    HMENU hSysMenu = ::GetSystemMenu(pMiniFrame->m_hWnd, FALSE);
    ASSERT_NE(hSysMenu, nullptr);
    pMiniFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSysMenu), 0);
    pMiniFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSysMenu), 0);
    const int nCount = ::GetMenuItemCount(hSysMenu);
    ASSERT_GE(nCount, 2);
    EXPECT_EQ(::GetMenuItemID(hSysMenu, nCount - 1), g_nDockMdiChildMsg);
    EXPECT_NE(::GetMenuState(hSysMenu, static_cast<UINT>(nCount - 2), MF_BYPOSITION) & MF_SEPARATOR,
              0u);
    EXPECT_NE(::GetMenuState(hSysMenu, g_nDockMdiChildMsg, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_NE(::GetMenuItemID(hSysMenu, nCount - 3), g_nDockMdiChildMsg) << "appended twice";

    // Choosing it gives the child back to the MDI client.
    pMiniFrame->PostMessage(WM_SYSCOMMAND, g_nDockMdiChildMsg);
    ASSERT_TRUE(WaitFor([&] { return !pChild->IsDocked(); }));
    EXPECT_TRUE(pChild->IsWindowVisible());
    EXPECT_EQ(pChild->GetActiveView()->GetParent(), pChild);
    EXPECT_EQ(Frame()->MDIGetActive(), pChild);
    EXPECT_FALSE(IsDockItemChecked(pChild));
}

TEST_F(MDIFrameTest, BarFloatedAsMDIWindowAndBackKeepsItsSizeAndContents)
{
    COXSizeControlBar* pBar =
        AddBar(m_pFrame, "Log", OX_SIZEBAR_CONTEXTMENU | OX_SIZEBAR_FLOATASMDI);
    CWnd edit;
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", "kept text", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                              pBar->m_hWnd, nullptr));
    pBar->m_FloatSize = CSize(304, 204);
    CPoint ptFloat;
    {
        CRect client;
        ::GetClientRect(m_pFrame->m_hWndMDIClient, &client);
        ::MapWindowPoints(m_pFrame->m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&client), 2);
        ptFloat = client.TopLeft() + CPoint(40, 30);
    }
    pBar->m_pDockContext->m_ptMRUFloatPos = ptFloat;

    // The context menu's command, as the bar receives it.
    pBar->PostMessage(WM_COMMAND, ID_OXSIZEBAR_FLOATASMDI);
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<COXMDIFloatWnd*>(pBar->GetParentFrame()); }));
    auto* pFloat = static_cast<COXMDIFloatWnd*>(pBar->GetParentFrame());
    EXPECT_EQ(::GetParent(pFloat->m_hWnd), m_pFrame->m_hWndMDIClient);
    EXPECT_TRUE(pFloat->IsWindowVisible());
    EXPECT_EQ(pBar->m_FloatSize, CSize(304, 204));
    // The client is the float size less the bar's borders: a bar docked at
    // the bottom has only its top one, 2 pixels.
    EXPECT_EQ(ClientSize(pFloat), CSize(304, 202));
    CString title;
    pFloat->GetWindowText(title);
    EXPECT_STREQ(title, "Log");

    // The user makes the float window larger: the bar keeps that size.
    CRect window;
    pFloat->GetWindowRect(&window);
    pFloat->SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 50,
                         SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(pBar->m_FloatSize, CSize(404, 254));
    const HWND hFloat = pFloat->m_hWnd;

    pBar->PostMessage(WM_COMMAND, ID_OXSIZEBAR_FLOATASMDI);
    ASSERT_TRUE(WaitFor([&] {
        return dynamic_cast<COXSizableMiniDockFrameWnd*>(pBar->GetParentFrame()) != nullptr &&
               !::IsWindow(hFloat);
    }));
    auto* pMiniFrame = static_cast<COXSizableMiniDockFrameWnd*>(pBar->GetParentFrame());
    EXPECT_EQ(pBar->m_FloatSize, CSize(404, 254));
    EXPECT_EQ(ClientSize(pMiniFrame), CSize(404, 252));
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "kept text");
    EXPECT_TRUE(::IsChild(pBar->m_hWnd, edit.m_hWnd));
    edit.DestroyWindow();
}

} // namespace
