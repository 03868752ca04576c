/*
 * Puts a real MDI frame with a menu bar on screen, sends it keyboard and mouse input, and logs the
 * messages and commands that arrive. CreateFrame has to come before calls that use the bar or the
 * frame, since they go through the frame pointer it stores. Mouse input is just sent, so a test
 * pumps afterwards to see its effect. While a popup runs its own modal loop the test's code is
 * blocked, and a CScript carries on from a thread timer instead. TearDown destroys the window
 * before the menus and then pumps what is left.
 */
#include "tests/toolkit/menubar/MenuBarTestSupport.h"

#include "tests/support/gui/GuiTestSupport.h"

#include <algorithm>

namespace {

// A timer callback without a window gets no pointer of its own, so Tick finds the running script
// here. One script may exist at a time: a second would take the pointer over and clear it when it
// goes.
CScript* g_pScript = nullptr;

} // namespace

CTestApp& TestApp()
{
    static CTestApp app;
    return app;
}

namespace {

// A frame that was the main window posts a quit when it goes; the tests run
// no loop that ends on it, and a waiting quit would keep input and timers
// from ever being retrieved.
void DropQuit()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

} // namespace

// The folder's waits are the shared GUI test support's.
void Pump()
{
    // A quit left from before would block the pump, and messages dispatched by the pump can
    // destroy a main frame and post another, hence the second call.
    DropQuit();
    quivane::test::PumpPending();
    DropQuit();
}

bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs)
{
    DropQuit();
    return quivane::test::PumpUntil(
        [&condition] {
            // Dropped again at each check, because a frame may close while the wait is running.
            DropQuit();
            return condition();
        },
        dwTimeoutMs);
}

void KeyDown(WORD wKey)
{
    quivane::test::SendKey(wKey, true);
}

void KeyUp(WORD wKey)
{
    quivane::test::SendKey(wKey, false);
}

void PressKey(WORD wKey)
{
    KeyDown(wKey);
    KeyUp(wKey);
}

// The pointer's input does not pump, unlike the shared support's: it also
// runs from a script step inside a popup's modal loop.
void SendMouse(DWORD dwFlags, CPoint ptScreen)
{
    // The shared function takes the point first and the flags second, the reverse of this one.
    quivane::test::SendMouseAt(ptScreen, dwFlags);
}

void MoveMouse(CPoint ptScreen)
{
    SendMouse(0, ptScreen);
}

void ClickAt(CPoint ptScreen)
{
    SendMouse(0, ptScreen);
    SendMouse(MOUSEEVENTF_LEFTDOWN, ptScreen);
    SendMouse(MOUSEEVENTF_LEFTUP, ptScreen);
}

namespace {

struct MenuItem
{
    const char* pszText;
    UINT nID; // 0: a popup follows in the table's next row
};

// Items keep the order of the rows, so a row's index is its menu position. The caller owns the
// popup until it is appended to a parent with MF_POPUP; from then on destroying the parent
// destroys it too.
HMENU BuildPopup(std::initializer_list<MenuItem> items)
{
    HMENU hPopup = ::CreatePopupMenu();
    for (const MenuItem& item : items)
        ::AppendMenuA(hPopup, MF_STRING, item.nID, item.pszText);
    return hPopup;
}

} // namespace

HMENU BuildFrameMenu()
{
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuA(
        hMenu, MF_POPUP,
        reinterpret_cast<UINT_PTR>(BuildPopup({{"E&xit", kCmdExit}, {"&Open", kCmdOpen}})),
        "&File");
    // Kept in a variable because the "&More" submenu is appended after the table's rows, which
    // puts it at position 1, below "&Copy".
    HMENU hEdit = BuildPopup({{"&Copy", kCmdCopy}});
    ::AppendMenuA(hEdit, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildPopup({{"&All", kCmdMore}})),
                  "&More");
    ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), "&Edit");
    ::AppendMenuA(hMenu, MF_STRING, kCmdGo, "&Go");
    ::AppendMenuA(hMenu, MF_POPUP | MF_GRAYED,
                  reinterpret_cast<UINT_PTR>(BuildPopup({{"&T", kCmdTools}})), "&Tools");
    ::AppendMenuA(hMenu, MF_POPUP,
                  reinterpret_cast<UINT_PTR>(BuildPopup(
                      {{"&Cascade", ID_WINDOW_CASCADE}, {"&Tile", ID_WINDOW_TILE_HORZ}})),
                  "&Window");
    return hMenu;
}

HMENU BuildDocumentMenu()
{
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildPopup({{"&Open", kCmdOpen}})),
                  "&Doc");
    ::AppendMenuA(hMenu, MF_POPUP,
                  reinterpret_cast<UINT_PTR>(BuildPopup({{"&Cascade", ID_WINDOW_CASCADE}})),
                  "&Window");
    return hMenu;
}

// ---- Spies -------------------------------------------------------------------------

LRESULT CSpyFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool bLoopMessage = message == WM_ENTERMENULOOP || message == WM_EXITMENULOOP;
    // WM_COMMAND with a zero lParam comes from a menu or an accelerator; notifications from
    // controls carry a window handle there and are left out. Recording happens before the base
    // class acts, so messages sent during its handling follow in the log.
    if ((bLoopMessage && wParam == 0) || message == WM_INITMENU || message == WM_MENUSELECT ||
        message == WM_INITMENUPOPUP || (message == WM_COMMAND && lParam == 0))
        m_messages.push_back({message, wParam, lParam});
    // The section name is copied into a string, so that the record does not depend on the sender's
    // buffer; a null pointer is logged as an empty name.
    if (message == WM_OXMENULAYOUTSAVED || message == WM_OXMENULAYOUTLOADED)
        m_layoutMessages.push_back({message, reinterpret_cast<HMENU>(wParam),
                                    lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : ""});
    return COXSizeDockMenuBarFrame::WindowProc(message, wParam, lParam);
}

// The range covers ids 100 to 130, all the test menu's own commands. The handlers also matter for
// the display: MFC grays a menu command that has neither a handler nor an update handler.
BEGIN_MESSAGE_MAP(CSpyFrame, COXSizeDockMenuBarFrame)
ON_COMMAND_RANGE(kCmdExit, kCmdTools, OnMenuCommand)
ON_UPDATE_COMMAND_UI(kCmdOpen, OnUpdateOpen)
END_MESSAGE_MAP()

void CSpyFrame::OnMenuCommand(UINT nID)
{
    m_handled.push_back(nID);
}

void CSpyFrame::OnUpdateOpen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bOpenEnabled);
}

std::vector<UINT> CSpyFrame::MessageIds() const
{
    std::vector<UINT> ids;
    for (const MenuMessage& record : m_messages)
        ids.push_back(record.message);
    return ids;
}

int CSpyFrame::Count(UINT message) const
{
    return static_cast<int>(
        std::count_if(m_messages.begin(), m_messages.end(),
                      [message](const MenuMessage& record) { return record.message == message; }));
}

CWrappingOrganizer::CWrappingOrganizer(HWND hWndFrame) : m_hWndFrame(hWndFrame)
{
    Register(hWndFrame, this);
}

CWrappingOrganizer::~CWrappingOrganizer()
{
    // Unregistered first, so that the frame no longer finds the organizer while its wrappers go.
    // Detaching then hands back the popups, which belong to the frame's menu and must not be
    // destroyed with the wrappers.
    Register(m_hWndFrame, nullptr);
    for (auto& pMenu : m_menus)
        pMenu->Detach();
}

void CWrappingOrganizer::Forget()
{
    for (auto& pMenu : m_menus)
        pMenu->Detach();
    m_menus.clear();
}

COXBitmapMenu* CWrappingOrganizer::WrapPopup(HMENU hMenu)
{
    auto pMenu = std::make_unique<COXBitmapMenu>();
    if (!pMenu->Attach(hMenu))
        return nullptr;
    m_menus.push_back(std::move(pMenu));
    // The vector holds owning pointers, so the returned address stays valid when the vector grows,
    // until Forget or the destructor runs.
    return m_menus.back().get();
}

std::vector<WPARAM> CSpyChild::s_sysCommands;

LRESULT CSpyChild::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system uses the low four bits of wParam itself, so they are masked off: 0xF012 is noted
    // as 0xF010.
    if (message == WM_SYSCOMMAND)
        s_sysCommands.push_back(wParam & 0xFFF0);
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

// ---- Script ----------------------------------------------------------------------------

CScript::CScript(std::vector<Step> steps, DWORD dwTimeoutMs)
    : m_steps(std::move(steps)), m_dwDeadline(::GetTickCount() + dwTimeoutMs)
{
    g_pScript = this;
    constexpr UINT kTickMs = 20;
    // Without a window SetTimer chooses the id itself, and the destructor needs that id to stop
    // the timer. The deadline already runs from construction, not from Run.
    m_nTimer = ::SetTimer(nullptr, 0, kTickMs, Tick);
}

CScript::~CScript()
{
    ::KillTimer(nullptr, m_nTimer);
    g_pScript = nullptr;
}

void CALLBACK CScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    CScript* pScript = g_pScript;
    if (pScript == nullptr)
        return;
    // The signed difference stays right when the tick count wraps: at 0xFFFFFFF0 with a deadline
    // of 0x10 it is -32, so time is left.
    if (static_cast<LONG>(::GetTickCount() - pScript->m_dwDeadline) > 0) {
        ::EndMenu();
        if (HWND hCapture = ::GetCapture())
            ::SendMessageA(hCapture, WM_CANCELMODE, 0, 0);
        return;
    }
    if (!pScript->Done() && pScript->m_steps[pScript->m_nNext].condition()) {
        // The step counts as done before its action starts. An action may open a popup whose modal
        // loop ticks this timer again, and that nested tick must go on to the next step instead of
        // repeating this one.
        Step& step = pScript->m_steps[pScript->m_nNext++];
        step.action();
    }
}

bool CScript::Run()
{
    const DWORD dwLeft = m_dwDeadline - ::GetTickCount();
    return PumpUntil([this] { return Done(); }, static_cast<LONG>(dwLeft) > 0 ? dwLeft : 0);
}

// ---- Fixture -----------------------------------------------------------------------------

void MenuBarTest::SetUp()
{
    TestApp();
    CSpyChild::s_sysCommands.clear();
    // A key left down by a failed test must not reach the next one.
    for (WORD wKey : {VK_MENU, VK_CONTROL, VK_SHIFT})
        KeyUp(wKey);
    Pump();
}

void MenuBarTest::TearDown()
{
    // A failing test leaves a screenshot through the shared support.
    ::EndMenu();
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    TestApp().m_pMainWnd = nullptr;
    for (HMENU hMenu : m_menus) {
        // A menu still set on the frame was destroyed with its window, so the handle is tested
        // first.
        if (::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
    }
    m_menus.clear();
    Pump();
}

CSpyFrame* MenuBarTest::CreateFrame(HMENU hMenu, CSpyFrame* pFrame)
{
    m_hMenu = hMenu;
    // Listed before the window is created, so that TearDown also destroys the menu when creation
    // fails.
    if (hMenu != nullptr)
        m_menus.push_back(hMenu);
    if (pFrame == nullptr)
        pFrame = new CSpyFrame; // deletes itself with its window
    if (!pFrame->CreateEx(0, nullptr, "Menu bar", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                          800, 500, nullptr, hMenu, nullptr))
        return nullptr;
    m_pFrame = pFrame;
    TestApp().m_pMainWnd = pFrame;
    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    Activate();
    // The pointer rests far from the bar, so that it switches no popup.
    CRect rectClient;
    pFrame->GetClientRect(&rectClient);
    pFrame->ClientToScreen(&rectClient);
    MoveMouse(CPoint(rectClient.right - 20, rectClient.bottom - 20));
    Pump();
    return pFrame;
}

void MenuBarTest::Activate()
{
    m_pFrame->SetForegroundWindow();
    m_pFrame->SetActiveWindow();
    m_pFrame->SetFocus();
    PumpUntil([this] { return ::GetActiveWindow() == m_pFrame->m_hWnd; });
}

CSpyChild* MenuBarTest::AddChild(LPCTSTR lpszTitle, DWORD dwStyle)
{
    auto* pChild = new CSpyChild; // deletes itself with its window
    if (!pChild->Create(nullptr, lpszTitle, dwStyle, CFrameWnd::rectDefault, m_pFrame))
        return nullptr;
    Pump();
    return pChild;
}

CPoint MenuBarTest::ButtonCentre(int nIndex)
{
    CRect rect;
    Bar().GetItemRect(nIndex, rect);
    Bar().ClientToScreen(rect);
    return rect.CenterPoint();
}

CPoint MenuBarTest::WindowRectCentre(const CRect& rectWindow)
{
    CRect rectBar;
    Bar().GetWindowRect(&rectBar);
    // Window coordinates start at the bar's outer corner, not at its client area, so adding that
    // corner is enough: centre (20,10) on a bar at (100,50) gives (120,60).
    return rectWindow.CenterPoint() + rectBar.TopLeft();
}

std::vector<MenuMessage> MenuBarTest::TakeMessages()
{
    std::vector<MenuMessage> messages;
    // The swap empties the frame's log, so the next call returns just what arrived in between.
    messages.swap(m_pFrame->m_messages);
    return messages;
}
