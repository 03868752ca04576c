// The menu-bar frame: creation takes the window's menu into the bar, docks
// it alone in the first row of the top dock bar, installs the hooks for as
// long as a frame lives; the bar's buttons, mnemonics and widths; the MDI
// client subclass and its recovery.
#include "tests/toolkit/menubar/MenuBarTestSupport.h"

#include "toolkit/menubar/OXMenuDockBar.h"
#include "toolkit/skins/OXMenuSkin.h"

#include <algorithm>
#include <new>

namespace {

CDockBar* TopDockBar(CFrameWnd* pFrame)
{
    return static_cast<CDockBar*>(pFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
}

// A plain bar standing for a toolbar.
class CFixedBar : public CControlBar
{
public:
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(120, 24); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

} // namespace

TEST_F(MenuBarTest, CreationMovesTheMenuIntoABarAloneInTheFirstTopRow)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);
    EXPECT_EQ(m_pFrame->GetOriginalMenu(), m_hMenu);
    EXPECT_EQ(Bar().GetMenu(), m_hMenu);
    EXPECT_EQ(m_pFrame->GetMenu()->m_hMenu, m_hMenu);
    ASSERT_NE(m_pFrame->GetControlBar(OX_MENUBAR_ID), nullptr);
    EXPECT_EQ(m_pFrame->GetControlBar(OX_MENUBAR_ID), &Bar());
    EXPECT_TRUE(Bar().IsWindowVisible());
    CDockBar* pTop = TopDockBar(m_pFrame);
    ASSERT_NE(dynamic_cast<COXMenuDockBar*>(pTop), nullptr);
    ASSERT_GE(pTop->m_arrBars.GetSize(), 3);
    EXPECT_EQ(pTop->m_arrBars[1], &Bar());
    EXPECT_EQ(pTop->m_arrBars[2], nullptr);
    for (UINT nID : {AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT})
        EXPECT_NE(dynamic_cast<COXMenuDockBar*>(m_pFrame->GetControlBar(nID)), nullptr) << nID;
    // The bar spans the frame's width.
    CRect rectBar;
    CRect rectClient;
    Bar().GetWindowRect(&rectBar);
    m_pFrame->GetClientRect(&rectClient);
    EXPECT_GE(rectBar.Width(), rectClient.Width());
    const char* texts[] = {"&File", "&Edit", "&Go", "&Tools", "&Window"};
    ASSERT_EQ(Bar().GetItemCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(Bar().GetItemText(i), texts[i]);
}

TEST_F(MenuBarTest, HooksLiveAsLongAsAnyFrame)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    EXPECT_TRUE(COXMenuBarFrame::AreHooksInstalled());
    auto* pSecond = new CSpyFrame;
    ASSERT_TRUE(pSecond->CreateEx(0, nullptr, "Second", WS_OVERLAPPEDWINDOW, 60, 60, 400, 300,
                                  nullptr, nullptr, nullptr));
    EXPECT_EQ(COXMenuBarFrame::GetFrameCount(), 2);
    pSecond->DestroyWindow();
    EXPECT_TRUE(COXMenuBarFrame::AreHooksInstalled());
    m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    EXPECT_EQ(COXMenuBarFrame::GetFrameCount(), 0);
    EXPECT_FALSE(COXMenuBarFrame::AreHooksInstalled());
}

TEST_F(MenuBarTest, TheMenuBarKeepsItsOwnRowWhenABarIsDockedBesideIt)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    auto* pToolBar = new CFixedBar;
    pToolBar->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pToolBar->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                   m_pFrame->m_hWnd, nullptr, nullptr));
    pToolBar->SetBarStyle(CBRS_ALIGN_TOP);
    pToolBar->EnableDocking(CBRS_ALIGN_ANY);
    CDockBar* pTop = TopDockBar(m_pFrame);
    m_pFrame->DockControlBar(pToolBar, pTop);
    // Put the toolbar into the menu bar's row, right after it.
    pTop->RemoveControlBar(pToolBar);
    pTop->m_arrBars.InsertAt(2, pToolBar);
    pToolBar->m_pDockBar = pTop;
    m_pFrame->RecalcLayout();
    EXPECT_EQ(pTop->m_arrBars[1], &Bar());
    EXPECT_EQ(pTop->m_arrBars[2], nullptr);
    CRect rectMenu;
    CRect rectTool;
    Bar().GetWindowRect(&rectMenu);
    pToolBar->GetWindowRect(&rectTool);
    EXPECT_GE(rectTool.top, rectMenu.bottom - 2);
}

TEST_F(MenuBarTest, AFrameWithoutMenuHidesItsBarUntilAMenuComes)
{
    ASSERT_NE(CreateFrame(nullptr), nullptr);
    EXPECT_FALSE(Bar().IsWindowVisible());
    HMENU hMenu = BuildFrameMenu();
    m_menus.push_back(hMenu);
    EXPECT_TRUE(m_pFrame->SetMenu(CMenu::FromHandle(hMenu)));
    Pump();
    EXPECT_TRUE(Bar().IsWindowVisible());
    EXPECT_EQ(Bar().GetItemCount(), 5);
    EXPECT_TRUE(m_pFrame->SetMenu(nullptr));
    Pump();
    EXPECT_FALSE(Bar().IsWindowVisible());
}

TEST_F(MenuBarTest, MnemonicsAreTheUpperCasedCharacterAfterTheFirstAmpersand)
{
    ASSERT_NE(CreateFrame(nullptr), nullptr);
    struct Case
    {
        const char* pszText;
        TCHAR chMnemonic; // 0: none
    } cases[] = {{"&File", 'F'}, {"e&xit", 'X'}, {"A&&B", '&'},
                 {"Plain", 0},   {"End&", 0},    {"&9 Recent", '9'}};
    HMENU hMenu = ::CreateMenu();
    m_menus.push_back(hMenu);
    for (const Case& test : cases)
        ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()),
                      test.pszText);
    Bar().SetMenu(hMenu);
    const auto& mnemonics = Bar().GetMnemonics();
    int nExpected = 0;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        if (cases[i].chMnemonic == 0)
            continue;
        ++nExpected;
        const auto it = mnemonics.find(cases[i].chMnemonic);
        ASSERT_NE(it, mnemonics.end()) << cases[i].pszText;
        EXPECT_EQ(it->second, i) << cases[i].pszText;
    }
    EXPECT_EQ(static_cast<int>(mnemonics.size()), nExpected);
}

TEST_F(MenuBarTest, ButtonWidthsAreTheTextPlusTheMarginWithoutWrappingAt256)
{
    ASSERT_NE(CreateFrame(nullptr), nullptr);
    const CString strLong = "&" + CString('W', 40);
    HMENU hMenu = ::CreateMenu();
    m_menus.push_back(hMenu);
    ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), "&File");
    ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), strLong);
    Bar().SetMenu(hMenu);
    Pump();
    CClientDC dc(&Bar());
    CFont* pOld = dc.SelectObject(&Bar().GetMenuFont());
    const int nMargin =
        Bar().GetMenuSkin()->GetDimensionConstants()[COXMenuSkin::kMenuBarButtonMargin];
    for (int i = 0; i < 2; ++i) {
        CRect rectText(0, 0, 0, 0);
        dc.DrawText(Bar().GetItemText(i), rectText, DT_CALCRECT | DT_SINGLELINE);
        CRect rectButton;
        Bar().GetItemRect(i, rectButton);
        EXPECT_EQ(rectButton.Width(), rectText.Width() + nMargin) << i;
    }
    dc.SelectObject(pOld);
    CRect rectLong;
    Bar().GetItemRect(1, rectLong);
    EXPECT_GT(rectLong.Width(), 256);
}

TEST_F(MenuBarTest, ButtonsFollowTheStateOfTheirMenuItems)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    Pump();
    auto enabled = [this](int nIndex) {
        return (Bar().SendMessage(TB_GETSTATE, nIndex + 1) & TBSTATE_ENABLED) != 0;
    };
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(3)); // "&Tools" is grayed
    ::EnableMenuItem(m_hMenu, 0, MF_BYPOSITION | MF_GRAYED);
    ::EnableMenuItem(m_hMenu, 3, MF_BYPOSITION | MF_ENABLED);
    Pump();
    EXPECT_FALSE(enabled(0));
    EXPECT_TRUE(enabled(3));
}

TEST_F(MenuBarTest, TheFrameAnswersTheDockingQueryWithZero)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    EXPECT_EQ(m_pFrame->SendMessage(0x45C), 0);
    CString strCaption;
    Bar().GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Menu");
}

// ---- The MDI client subclass ------------------------------------------------------------

namespace {

WNDPROC g_pfnClientClassProc = nullptr;
std::vector<UINT> g_clientMessages;

// Stands for another component that replaced the client's procedure without
// passing messages on to the frame's subclass.
LRESULT CALLBACK ForeignClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_clientMessages.push_back(message);
    return ::CallWindowProcA(g_pfnClientClassProc, hWnd, message, wParam, lParam);
}

} // namespace

TEST_F(MenuBarTest, TheMDIClientIsSubclassedAgainAndKeepsItsProcedureToTheEnd)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    HWND hClient = m_pFrame->m_hWndMDIClient;
    ASSERT_NE(hClient, nullptr);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hClient, GWLP_WNDPROC)),
              COXSizeDockMenuBarFrame::GetMDIClientSubclassProc());
    WNDCLASSA wndClass = {};
    ASSERT_TRUE(::GetClassInfoA(nullptr, "MDICLIENT", &wndClass));
    g_pfnClientClassProc = wndClass.lpfnWndProc;
    g_clientMessages.clear();
    ::SetWindowLongPtrA(hClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForeignClientProc));
    // The next idle pass finds the probe unanswered and subclasses again.
    Pump();
    EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hClient, GWLP_WNDPROC)),
              COXSizeDockMenuBarFrame::GetMDIClientSubclassProc());
    EXPECT_EQ(m_pFrame->GetOldMDIClientProc(), ForeignClientProc);
    // A frame menu set through the client still reaches the bar.
    HMENU hDocument = BuildDocumentMenu();
    m_menus.push_back(hDocument);
    ::SendMessageA(hClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hDocument), 0);
    EXPECT_EQ(Bar().GetMenu(), hDocument);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), nullptr);
    // The client's own destruction messages come after the frame has left
    // the frame map; they still reach the procedure it had.
    g_clientMessages.clear();
    m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    EXPECT_NE(std::find(g_clientMessages.begin(), g_clientMessages.end(), WM_DESTROY),
              g_clientMessages.end());
    EXPECT_NE(std::find(g_clientMessages.begin(), g_clientMessages.end(), WM_NCDESTROY),
              g_clientMessages.end());
}

namespace {

// Runs an action from inside the next message pump after the bar takes its
// request to open a popup: a thread message is queued as the request is
// read, and the action runs when that message is read in turn.
constexpr UINT kActNowMessage = WM_APP + 0x31;
std::function<void()> g_actInPump;
HHOOK g_hActHook = nullptr;

LRESULT CALLBACK ActInPumpHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && g_actInPump) {
        if (pMsg->message == WM_OXMENUBAR_TRACKPOPUP) {
            ::PostThreadMessageA(::GetCurrentThreadId(), kActNowMessage, 0, 0);
        } else if (pMsg->message == kActNowMessage && pMsg->hwnd == nullptr) {
            std::function<void()> act = std::move(g_actInPump);
            g_actInPump = nullptr;
            act();
        }
    }
    return ::CallNextHookEx(g_hActHook, nCode, wParam, lParam);
}

// Blocks of one size filled with a pattern, to tell whether anything wrote
// into them after they were handed out.
class CReusedBlocks
{
public:
    void Take(size_t nSize)
    {
        for (int i = 0; i < kBlocks; ++i) {
            m_blocks.push_back(std::make_unique<BYTE[]>(nSize));
            std::fill_n(m_blocks.back().get(), nSize, kPattern);
        }
        m_nSize = nSize;
    }
    bool Untouched() const
    {
        for (const auto& pBlock : m_blocks) {
            if (std::any_of(pBlock.get(), pBlock.get() + m_nSize,
                            [](BYTE b) { return b != kPattern; }))
                return false;
        }
        return true;
    }

private:
    static constexpr int kBlocks = 16;
    static constexpr BYTE kPattern = 0xA5;
    std::vector<std::unique_ptr<BYTE[]>> m_blocks;
    size_t m_nSize = 0;
};

bool AnyMenuPopupVisible()
{
    HWND hWnd = nullptr;
    while ((hWnd = ::FindWindowExA(nullptr, hWnd, "#32768", nullptr)) != nullptr) {
        if (::IsWindowVisible(hWnd))
            return true;
    }
    return false;
}

} // namespace

// A message waiting as a wrapped popup is about to open may close the frame
// or have the organizer drop its wrappers: the popup then stays shut, nothing
// freed is used, and a frame that lives on opens the popup at the next click.
TEST_F(MenuBarTest, AMessageThatEndsTheFrameOrTheWrappersBeforeThePopupIsHarmless)
{
    enum class Act
    {
        DropWrappers,
        CloseFrame
    };
    for (Act act : {Act::DropWrappers, Act::CloseFrame}) {
        SCOPED_TRACE(act == Act::DropWrappers ? "wrappers dropped" : "frame closed");
        ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
        auto pOrganizer = std::make_unique<CWrappingOrganizer>(m_pFrame->m_hWnd);
        HWND hFrame = m_pFrame->m_hWnd;
        bool bActed = false;
        CReusedBlocks reused;
        g_actInPump = [&] {
            bActed = true;
            if (act == Act::DropWrappers)
                pOrganizer->Forget();
            else
                ::DestroyWindow(hFrame);
            // The freed objects' memory is taken again at once, so that any
            // later use of them shows in these blocks.
            reused.Take(act == Act::DropWrappers ? sizeof(COXBitmapMenu) : sizeof(CSpyFrame));
        };
        g_hActHook =
            ::SetWindowsHookExA(WH_GETMESSAGE, ActInPumpHook, nullptr, ::GetCurrentThreadId());
        // Any popup that opens all the same is closed again.
        CScript watchdog({{[] { return AnyMenuPopupVisible(); }, [] { ::EndMenu(); }}}, 1500);
        ClickAt(ButtonCentre(0));
        EXPECT_TRUE(PumpUntil([&] { return bActed; }));
        const bool bFrameLives = ::IsWindow(hFrame) != FALSE;
        EXPECT_TRUE(PumpUntil([&] { return !bFrameLives || !Bar().IsPopupOpen(); }));
        EXPECT_FALSE(watchdog.Done()) << "a popup opened from a dropped wrapper";
        EXPECT_TRUE(reused.Untouched()) << "freed memory was written";
        ::UnhookWindowsHookEx(g_hActHook);
        g_hActHook = nullptr;
        g_actInPump = nullptr;
        if (bFrameLives) {
            CScript script({{[this] { return Bar().IsPopupOpen() && AnyMenuPopupVisible(); },
                             [] { PressKey(VK_ESCAPE); }},
                            {[this] { return !Bar().IsPopupOpen(); }, [] {}}});
            ClickAt(ButtonCentre(0));
            EXPECT_TRUE(script.Run()) << "steps done: " << script.StepsDone();
            EXPECT_GT(pOrganizer->Wrapped(), 0);
        } else {
            m_pFrame = nullptr;
            TestApp().m_pMainWnd = nullptr;
        }
        pOrganizer.reset();
        TearDown();
    }
}

namespace {

// The memory of one frame, in pages of its own that are never handed out
// again: deleting the frame fills them with a pattern and takes all access
// away. The first touch afterwards is noted (where it fell) and then let
// through on the pattern, so that a use of freed memory fails an
// expectation instead of passing unseen or ending the program.
struct FreedFrameGuard
{
    BYTE* pBase = nullptr;
    size_t nSize = 0;
    bool bRetired = false;
    ptrdiff_t nFirstTouch = -1;
    PVOID hHandler = nullptr;
};
FreedFrameGuard g_freedFrame;

LONG CALLBACK NoteTouchOfFreedFrame(EXCEPTION_POINTERS* pInfo)
{
    const EXCEPTION_RECORD* pRecord = pInfo->ExceptionRecord;
    if (pRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || pRecord->NumberParameters < 2 ||
        !g_freedFrame.bRetired)
        return EXCEPTION_CONTINUE_SEARCH;
    auto* pAddress = reinterpret_cast<BYTE*>(pRecord->ExceptionInformation[1]);
    if (pAddress < g_freedFrame.pBase || pAddress >= g_freedFrame.pBase + g_freedFrame.nSize)
        return EXCEPTION_CONTINUE_SEARCH;
    g_freedFrame.nFirstTouch = pAddress - g_freedFrame.pBase;
    DWORD dwOld = 0;
    ::VirtualProtect(g_freedFrame.pBase, g_freedFrame.nSize, PAGE_READWRITE, &dwOld);
    return EXCEPTION_CONTINUE_EXECUTION;
}

constexpr BYTE kFreedPattern = 0xDD;

// A spy frame allocated in the guarded pages (one at a time).
class CGuardedFrame : public CSpyFrame
{
public:
    static void* operator new(size_t nSize)
    {
        void* p = ::VirtualAlloc(nullptr, nSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (p == nullptr)
            throw std::bad_alloc();
        g_freedFrame = FreedFrameGuard{static_cast<BYTE*>(p), nSize, false, -1,
                                       ::AddVectoredExceptionHandler(1, NoteTouchOfFreedFrame)};
        return p;
    }
    static void operator delete(void* p)
    {
        if (p != g_freedFrame.pBase)
            return;
        std::fill_n(g_freedFrame.pBase, g_freedFrame.nSize, kFreedPattern);
        DWORD dwOld = 0;
        ::VirtualProtect(g_freedFrame.pBase, g_freedFrame.nSize, PAGE_NOACCESS, &dwOld);
        g_freedFrame.bRetired = true;
    }
    // Gives the pages back once nothing can reach them any more.
    static void ReleaseGuard()
    {
        if (g_freedFrame.hHandler != nullptr)
            ::RemoveVectoredExceptionHandler(g_freedFrame.hHandler);
        if (g_freedFrame.pBase != nullptr)
            ::VirtualFree(g_freedFrame.pBase, 0, MEM_RELEASE);
        g_freedFrame = FreedFrameGuard{};
    }
};

// What "the server closed the show" stands for: a message that arrives
// while a popup is open and closes the frame; the screen then repaints.
class CCloserWindow : public CWnd
{
public:
    static constexpr UINT kCloseFrame = WM_APP + 0x32;
    HWND m_hFrame = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kCloseFrame)
            return CWnd::WindowProc(message, wParam, lParam);
        ::SendMessageA(m_hFrame, WM_CLOSE, 0, 0);
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hWnd, LPARAM) {
                if (::IsWindowVisible(hWnd))
                    ::RedrawWindow(hWnd, nullptr, nullptr,
                                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
                return TRUE;
            },
            0);
        return 0;
    }
};

} // namespace

// The Office 2003 look paints the frame laid over the menu-bar button from
// the bar at every repaint; a posted message that closes the frame while the
// popup is open leaves that window repainting after the bar was freed.
TEST_F(MenuBarTest, APopupOutlivingItsFrameNeverReadsTheFreedBar)
{
    const CString strSkinBefore =
        TestApp().GetCurrentSkin() != nullptr ? TestApp().GetCurrentSkin()->GetName() : CString();
    ASSERT_TRUE(TestApp().SetCurrentSkin("Office 2003"));
    ASSERT_NE(CreateFrame(BuildFrameMenu(), new CGuardedFrame), nullptr);
    const HWND hFrame = m_pFrame->m_hWnd;
    const ptrdiff_t nBarStart =
        reinterpret_cast<BYTE*>(m_pFrame->GetMenuBar()) - g_freedFrame.pBase;
    auto pOrganizer = std::make_unique<CWrappingOrganizer>(hFrame);
    CCloserWindow closer;
    ASSERT_TRUE(closer.CreateEx(0, AfxRegisterWndClass(0), "closer", WS_POPUP, 0, 0, 10, 10,
                                nullptr, nullptr));
    closer.m_hFrame = hFrame;

    CScript script({{[] { return AnyMenuPopupVisible(); },
                     [&] { closer.PostMessage(CCloserWindow::kCloseFrame); }},
                    {[hFrame] { return !::IsWindow(hFrame); }, [] {}}});
    ClickAt(ButtonCentre(0));
    EXPECT_TRUE(script.Run()) << "steps done: " << script.StepsDone();
    EXPECT_TRUE(PumpUntil([] { return !AnyMenuPopupVisible(); }));
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_TRUE(g_freedFrame.bRetired) << "the frame was not deleted";
    EXPECT_EQ(g_freedFrame.nFirstTouch, -1)
        << "the freed frame was used at offset " << g_freedFrame.nFirstTouch << " (its menu bar "
        << "starts at " << nBarStart << ", " << sizeof(COXMenuBar) << " bytes)";
    m_pFrame = nullptr;
    TestApp().m_pMainWnd = nullptr;
    pOrganizer.reset();
    closer.DestroyWindow();
    Pump();
    CGuardedFrame::ReleaseGuard();
    TestApp().SetCurrentSkin(strSkinBefore);
}

// The bar is as high as its first button and 3 pixels more, also after the
// system's settings change and the menu font is taken again.
TEST_F(MenuBarTest, TheBarIsItsFirstButtonHighAndThreePixels)
{
    ASSERT_NE(CreateFrame(BuildFrameMenu()), nullptr);
    for (const char* when : {"created", "settings changed"}) {
        SCOPED_TRACE(when);
        CRect rectFirst;
        Bar().GetItemRect(0, &rectFirst);
        CRect rectBar;
        Bar().GetWindowRect(&rectBar);
        EXPECT_EQ(rectBar.Height(), rectFirst.Height() + 3);
        Bar().SendMessage(WM_SETTINGCHANGE, 0, 0);
        Pump();
    }
}
