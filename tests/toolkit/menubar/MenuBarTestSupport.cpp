#include "tests/toolkit/menubar/MenuBarTestSupport.h"

#include <algorithm>
#include <cstdio>

namespace {

CScript* g_pScript = nullptr;

void SendKey(WORD wKey, DWORD dwFlags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = wKey;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(wKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(input));
}

void SendMouse(DWORD dwFlags, CPoint ptScreen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = ptScreen.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = ptScreen.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = dwFlags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    ::SendInput(1, &input, sizeof(input));
}

// Writes what the screen shows of a window as a 24-bit BMP file.
void SaveScreenshot(HWND hWnd, const std::string& path)
{
    RECT rect;
    if (hWnd == nullptr || !::GetWindowRect(hWnd, &rect))
        return;
    const int cx = rect.right - rect.left;
    const int cy = rect.bottom - rect.top;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hScreen, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    ::BitBlt(hMemory, 0, 0, cx, cy, hScreen, rect.left, rect.top, SRCCOPY);
    ::GdiFlush();
    const DWORD nStride = ((static_cast<DWORD>(cx) * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + nStride * static_cast<DWORD>(cy);
    if (FILE* pFile = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&file, sizeof(file), 1, pFile);
        std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, pFile);
        std::fwrite(pBits, nStride, static_cast<std::size_t>(cy), pFile);
        std::fclose(pFile);
    }
    ::SelectObject(hMemory, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
    ::ReleaseDC(nullptr, hScreen);
}

} // namespace

COXSkinnedApp& TestApp()
{
    static COXSkinnedApp app;
    return app;
}

void Pump()
{
    constexpr int kMaxMessages = 10000;
    MSG msg;
    for (int i = 0; i < kMaxMessages && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    TestApp().OnIdle(0);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs)
{
    const DWORD dwStart = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - dwStart > dwTimeoutMs)
            return condition();
        Pump();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void KeyDown(WORD wKey)
{
    SendKey(wKey, 0);
}

void KeyUp(WORD wKey)
{
    SendKey(wKey, KEYEVENTF_KEYUP);
}

void PressKey(WORD wKey)
{
    KeyDown(wKey);
    KeyUp(wKey);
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
    if ((bLoopMessage && wParam == 0) || message == WM_INITMENU || message == WM_MENUSELECT ||
        message == WM_INITMENUPOPUP || (message == WM_COMMAND && lParam == 0))
        m_messages.push_back({message, wParam, lParam});
    return COXSizeDockMenuBarFrame::WindowProc(message, wParam, lParam);
}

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
    Register(m_hWndFrame, nullptr);
    for (auto& pMenu : m_menus)
        pMenu->Detach();
}

COXBitmapMenu* CWrappingOrganizer::WrapPopup(HMENU hMenu)
{
    auto pMenu = std::make_unique<COXBitmapMenu>();
    if (!pMenu->Attach(hMenu))
        return nullptr;
    m_menus.push_back(std::move(pMenu));
    return m_menus.back().get();
}

std::vector<WPARAM> CSpyChild::s_sysCommands;

LRESULT CSpyChild::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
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
    if (static_cast<LONG>(::GetTickCount() - pScript->m_dwDeadline) > 0) {
        ::EndMenu();
        return;
    }
    if (!pScript->Done() && pScript->m_steps[pScript->m_nNext].condition()) {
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
    if (HasFailure() && m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd)) {
        const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        char szTemp[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, szTemp);
        const std::string path = std::string(szTemp) + "menubar-" + pInfo->name() + ".bmp";
        SaveScreenshot(m_pFrame->m_hWnd, path);
        std::printf("screenshot: %s\n", path.c_str());
    }
    ::EndMenu();
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    TestApp().m_pMainWnd = nullptr;
    for (HMENU hMenu : m_menus) {
        if (::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
    }
    m_menus.clear();
    Pump();
}

CSpyFrame* MenuBarTest::CreateFrame(HMENU hMenu)
{
    m_hMenu = hMenu;
    if (hMenu != nullptr)
        m_menus.push_back(hMenu);
    auto* pFrame = new CSpyFrame; // deletes itself with its window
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
    return rectWindow.CenterPoint() + rectBar.TopLeft();
}

std::vector<MenuMessage> MenuBarTest::TakeMessages()
{
    std::vector<MenuMessage> messages;
    messages.swap(m_pFrame->m_messages);
    return messages;
}
