// The frame's own bars keep their window ids through everything that the
// MDI client numbers its children for: children opened, maximized, chosen
// on the tab strip, docked into a view bar and floated, a bar floated as an
// MDI window, children hidden and closed, and the menus switched. The frame
// finds its bars by those ids.
#include "tests/toolkit/docking/MDITestSupport.h"
#include "toolkit/docking/OXMDIFloatWnd.h"
#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"
#include "toolkit/docking/OXSizeViewBar.h"
#include "toolkit/tabs/OXMDIClientTabHost.h"

#include <string>

namespace {

// Runs one frame through a list of named steps and, after each, compares the toolbar's and status
// bar's window ids, and the frame's lookup by those ids, with what SetUp gave them. SetUp builds
// the frame, its menus, both bars and the tab strip; the helpers pick children, close them, click
// their tabs and float a bar. The steps share that one frame and its children, so each starts from
// what the one before left, and their order matters.
constexpr int kChildren = 8;
constexpr UINT kFirstCommand = 100;

class MDIBarIdsTest : public MDITest
{
protected:
    void SetUp() override
    {
        CreateFrame(new COXMDIFrameWndSizeDock);
        AddFrameDockBars();
        CreateMenus();
        const UINT nStatusIds[] = {ID_SEPARATOR, ID_SEPARATOR};
        // The id given here is the one the test expects to read back after every step.
        ASSERT_TRUE(m_toolBar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
        const UINT nButtons[] = {kFirstCommand, kFirstCommand + 1};
        ASSERT_TRUE(m_toolBar.SetButtons(nButtons, 2));
        ASSERT_TRUE(
            m_statusBar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
        ASSERT_TRUE(m_statusBar.SetIndicators(nStatusIds, 2));
        ASSERT_TRUE(m_tabHost.Attach(m_pFrame));
        m_pFrame->RecalcLayout();
        PumpPending();
    }
    void TearDown() override
    {
        // The base goes first: a menu still set on a window is destroyed with that window, so
        // IsMenu then tells which handles are left to destroy. The popups aren't listed because
        // each belongs to its menu and goes with it.
        MDITest::TearDown();
        for (HMENU hMenu : {m_hFrameMenu, m_hDocumentMenu})
            if (::IsMenu(hMenu))
                ::DestroyMenu(hMenu);
    }
    // A frame menu and a document menu, each with a Window popup that the
    // client fills with its numbered children.
    void CreateMenus()
    {
        m_hFrameMenu = MenuWithWindowPopup(&m_hFrameWindowPopup);
        m_hDocumentMenu = MenuWithWindowPopup(&m_hDocumentWindowPopup);
        m_pFrame->m_hMenuDefault = m_hFrameMenu;
        ::SetMenu(m_pFrame->m_hWnd, m_hFrameMenu);
        // SetMenu alone doesn't tell the client which popup receives its list of children; this
        // call does.
        SwitchMenu(m_hFrameMenu, m_hFrameWindowPopup);
    }
    // Returns the menu bar and hands its Window popup back through the pointer, because the client
    // must be given both handles.
    static HMENU MenuWithWindowPopup(HMENU* phWindowPopup)
    {
        HMENU hMenu = ::CreateMenu();
        *phWindowPopup = ::CreatePopupMenu();
        ::AppendMenuA(*phWindowPopup, MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
        ::AppendMenuA(hMenu, MF_STRING, kFirstCommand, "&Go");
        ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(*phWindowPopup), "&Window");
        return hMenu;
    }
    void SwitchMenu(HMENU hMenu, HMENU hWindowPopup)
    {
        ::SendMessageA(m_pFrame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu),
                       reinterpret_cast<LPARAM>(hWindowPopup));
        ::SendMessageA(m_pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
        // Changing the menu through the client doesn't redraw the menu bar, so the frame is asked
        // to.
        m_pFrame->DrawMenuBar();
    }
    COXMDIFrameWndSizeDock* Frame() const { return static_cast<COXMDIFrameWndSizeDock*>(m_pFrame); }

    // The document children the client holds in its z-order, docked ones
    // included, float windows not.
    std::vector<COXMDIChildWndSizeDock*> Children() const
    {
        // The result is a copy of the list, so a caller may close children while it loops over it.
        std::vector<COXMDIChildWndSizeDock*> children;
        for (HWND h = ::GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD); h != nullptr;
             h = ::GetWindow(h, GW_HWNDNEXT)) {
            // Yields null for a window that has no permanent object of its own, and such a window
            // is skipped.
            CWnd* pWnd = CWnd::FromHandlePermanent(h);
            if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(COXMDIChildWndSizeDock)) &&
                !pWnd->IsKindOf(RUNTIME_CLASS(COXMDIFloatWnd)))
                children.push_back(static_cast<COXMDIChildWndSizeDock*>(pWnd));
        }
        return children;
    }
    // The nth child that is not docked.
    COXMDIChildWndSizeDock* ChildAt(size_t nIndex) const
    {
        // The index is counted down only for undocked children, from the top of the z-order. With
        // A docked above B and C, ChildAt(1) is C. Activating a child moves it to the top, so the
        // same index can mean another child afterwards. Too few children give null.
        for (COXMDIChildWndSizeDock* pChild : Children())
            if (!pChild->IsDocked() && nIndex-- == 0)
                return pChild;
        return nullptr;
    }
    // Posts WM_CLOSE as the child's close button does and waits until it is gone.
    bool Close(CWnd* pChild)
    {
        if (pChild == nullptr)
            return false;
        // The handle is copied because the frame object may delete itself with its window, and
        // pChild must not be read after that.
        const HWND hChild = pChild->m_hWnd;
        ::PostMessageA(hChild, WM_CLOSE, 0, 0);
        return WaitFor([&] { return !::IsWindow(hChild); });
    }
    // Clicks the tab of the child in the tab strip.
    bool ClickTabOf(CWnd* pChild)
    {
        COXTabWorkspace& strip = m_tabHost.GetTabWorkspace();
        // The tab may appear only after pending messages run, so the click waits for it; a
        // negative index means no tab yet.
        if (pChild == nullptr ||
            !WaitFor([&] { return strip.FindTabByWindow(pChild->m_hWnd) >= 0; }))
            return false;
        CRect rect;
        strip.GetItemRect(strip.FindTabByWindow(pChild->m_hWnd), &rect);
        quivane::test::ClickAt(strip.m_hWnd, rect.CenterPoint());
        return WaitFor([&] { return m_pFrame->MDIGetActive() == pChild; });
    }
    // The same command switches both ways, so bIntoMDI says which result to wait for: a parent
    // frame that is an MDI float window, or one that isn't.
    bool FloatAsMDIWindow(COXSizeControlBar* pBar, bool bIntoMDI)
    {
        pBar->PostMessage(WM_COMMAND, ID_OXSIZEBAR_FLOATASMDI);
        return WaitFor([&] {
            return (dynamic_cast<COXMDIFloatWnd*>(pBar->GetParentFrame()) != nullptr) == bIntoMDI;
        });
    }

    // The bars are members, so the addresses the test compares stay the same throughout.
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    COXMDIClientTabHost m_tabHost;
    HMENU m_hFrameMenu = nullptr;
    HMENU m_hFrameWindowPopup = nullptr;
    HMENU m_hDocumentMenu = nullptr;
    HMENU m_hDocumentWindowPopup = nullptr;
};

TEST_F(MDIBarIdsTest, TheFramesBarsKeepTheirIdsWhateverTheClientNumbers)
{
    COXSizeControlBar* pLogBar =
        AddBar(m_pFrame, "Log", OX_SIZEBAR_CONTEXTMENU | OX_SIZEBAR_FLOATASMDI);
    pLogBar->m_FloatSize = CSize(300, 200);
    {
        CRect client;
        ::GetWindowRect(m_pFrame->m_hWndMDIClient, &client);
        // The position is in screen coordinates, 40 right of and 30 below the client window's
        // corner.
        pLogBar->m_pDockContext->m_ptMRUFloatPos = client.TopLeft() + CPoint(40, 30);
    }
    // The steps build on each other: eight children are opened, one is docked, two undocked ones
    // are closed, then the docked one, which leaves five for the last steps.
    const struct Step
    {
        const char* name;
        std::function<bool()> act;
    } steps[] = {
        {"children opened",
         [&] {
             // Each child gets a document of its own, so closing one leaves the others open. The
             // tab strip step asks for ChildAt(5), so at least six are needed.
             for (int i = 0; i < kChildren; ++i)
                 if (NewChild(("Show " + std::to_string(i)).c_str(), new CMDITestDocument) ==
                     nullptr)
                     return false;
             return true;
         }},
        {"a child maximized and restored",
         [&] {
             m_pFrame->MDIMaximize(ChildAt(2));
             PumpPending();
             m_pFrame->MDIRestore(ChildAt(2));
             return true;
         }},
        {"children chosen on the tab strip",
         [&] { return ClickTabOf(ChildAt(5)) && ClickTabOf(ChildAt(1)); }},
        {"a child chosen in the Window menu",
         [&] {
             // The second numbered item, as the menu shows it ("&2 Show n").
             char szItem[64] = {};
             ::GetMenuStringA(m_hFrameWindowPopup, AFX_IDM_FIRST_MDICHILD + 1, szItem,
                              sizeof(szItem), MF_BYCOMMAND);
             // Drops the three characters of the number prefix, so "&2 Show 4" gives "Show 4". It
             // is read before the command is posted, since activation can change the list. An
             // empty title fails the step.
             const CString strTitle = CString(szItem).Mid(3);
             m_pFrame->PostMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD + 1);
             return !strTitle.IsEmpty() && WaitFor([&] {
                 CMDIChildWnd* pActive = m_pFrame->MDIGetActive();
                 return pActive != nullptr && pActive->GetTitle() == strTitle;
             });
         }},
        {"a child docked into a view bar",
         [&] {
             // The pointer is kept because ChildAt skips the child once it is docked.
             COXMDIChildWndSizeDock* pChild = ChildAt(3);
             pChild->PostMessage(WM_SYSCOMMAND, g_nDockMdiChildMsg);
             return WaitFor([&] { return pChild->IsDocked() != FALSE; });
         }},
        {"its view bar floated",
         [&] {
             // Only the child from the step before is docked here, so the loop finds a single bar.
             COXSizeViewBar* pBar = nullptr;
             for (COXMDIChildWndSizeDock* pChild : Children())
                 if (pChild->IsDocked())
                     pBar = &pChild->m_viewBar;
             if (pBar == nullptr)
                 return false;
             CRect rect;
             m_pFrame->GetWindowRect(&rect);
             m_pFrame->FloatControlBar(pBar, rect.TopLeft() + CPoint(200, 200), CBRS_ALIGN_TOP);
             return WaitFor([&] { return pBar->IsFloating() != FALSE; });
         }},
        {"a bar floated as an MDI window", [&] { return FloatAsMDIWindow(pLogBar, true); }},
        {"a middle child closed", [&] { return Close(ChildAt(4)); }},
        {"the active child closed",
         [&] { return ClickTabOf(ChildAt(2)) && Close(m_pFrame->MDIGetActive()); }},
        {"a child hidden and shown again",
         [&] {
             COXMDIChildWndSizeDock* pChild = ChildAt(0);
             // The menu is refreshed while the child is hidden and again once it shows, so the
             // client rebuilds its list in both states.
             pChild->ShowWindow(SW_HIDE);
             ::SendMessageA(m_pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
             pChild->ShowWindow(SW_SHOW);
             ::SendMessageA(m_pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
             return true;
         }},
        {"the document menu and back",
         [&] {
             SwitchMenu(m_hDocumentMenu, m_hDocumentWindowPopup);
             // Lets the document menu's pending messages run before the frame menu returns.
             PumpPending();
             SwitchMenu(m_hFrameMenu, m_hFrameWindowPopup);
             return true;
         }},
        {"the MDI float window's bar docked back",
         [&] { return FloatAsMDIWindow(pLogBar, false); }},
        {"the docked child closed",
         [&] {
             for (COXMDIChildWndSizeDock* pChild : Children())
                 if (pChild->IsDocked())
                     return Close(pChild);
             return false;
         }},
        {"a child docked and given back",
         [&] {
             COXMDIChildWndSizeDock* pChild = ChildAt(1);
             // Both calls use one pointer, as the child can't be found by ChildAt between them.
             return pChild->SetDocked(TRUE) && pChild->SetDocked(FALSE);
         }},
        {"every child closed",
         [&] {
             for (COXMDIChildWndSizeDock* pChild : Children())
                 if (!Close(pChild))
                     return false;
             return true;
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A failed step ends the test, since later ones rely on its result, while a wrong id is
        // reported and the run goes on.
        ASSERT_TRUE(step.act());
        PumpPending();
        EXPECT_EQ(m_toolBar.GetDlgCtrlID(), AFX_IDW_TOOLBAR);
        EXPECT_EQ(m_statusBar.GetDlgCtrlID(), AFX_IDW_STATUS_BAR);
        // The lookup must return these very objects, so another bar answering to the same id would
        // also show.
        EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), &m_toolBar);
        EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_STATUS_BAR), &m_statusBar);
    }
}

} // namespace
