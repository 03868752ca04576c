// The docking MDI frame: a child frame docked into a view bar and back, a
// docked child closed, and a sizable bar floated as an MDI window and back.
#include "tests/toolkit/docking/MDITestSupport.h"
#include "toolkit/docking/OXMDIFloatWnd.h"
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"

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
