// Fixtures of the menu-bar tests: the skinned application, a menu built from
// a table, a visible MDI frame on the menu-bar frame layers that writes down
// the menu-loop messages it receives, MDI children that note their system
// commands, real keyboard and mouse input, condition waits, a ticker that
// runs scripted steps inside the popups' modal loops, and a screenshot of the
// frame when a test fails.
#pragma once

#include "toolkit/menubar/OXMenuBar.h"
#include "toolkit/menubar/OXSizeDockMenuBarFrame.h"
#include "toolkit/menus/OXBitmapMenu.h"
#include "toolkit/menus/OXMenuOrganizerLink.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The application of the tests: the skinned one with HTML Help selected, as
// the program's, writing down the HTML Help it is asked to show.
class CTestApp : public COXSkinnedApp
{
public:
    CTestApp() { EnableHtmlHelp(); }
    struct HelpCall
    {
        DWORD_PTR dwData;
        UINT nCmd;
    };
    void HtmlHelp(DWORD_PTR dwData, UINT nCmd) override { m_helpCalls.push_back({dwData, nCmd}); }
    std::vector<HelpCall> m_helpCalls;
};

CTestApp& TestApp();

// Dispatches what is waiting (bounded), then runs the idle updates once.
void Pump();
// Pumps until the condition holds or the time is up; the condition's last answer.
bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs = 3000);

// Real input.
void KeyDown(WORD wKey);
void KeyUp(WORD wKey);
void PressKey(WORD wKey);
void MoveMouse(CPoint ptScreen);
// Mouse input with MOUSEEVENTF_ flags at a point of the screen.
void SendMouse(DWORD dwFlags, CPoint ptScreen);
void ClickAt(CPoint ptScreen);

// Commands of the test menu.
constexpr UINT kCmdExit = 100;
constexpr UINT kCmdOpen = 101;
constexpr UINT kCmdCopy = 110;
constexpr UINT kCmdMore = 111;
constexpr UINT kCmdGo = 120;
constexpr UINT kCmdTools = 130;

// "&File" (E&xit, &Open), "&Edit" (&Copy, "&More" submenu), "&Go" (a
// command), "&Tools" (grayed popup), "&Window" (Cascade, Tile).
HMENU BuildFrameMenu();
// A document menu: "&Doc" (&Open), "&Window" (Cascade).
HMENU BuildDocumentMenu();

struct MenuMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CSpyFrame : public COXSizeDockMenuBarFrame
{
public:
    using COXMenuBarFrame::s_bAltAlone;

    // The menu-loop messages, without the ones the system's own popup
    // tracking sends (wParam TRUE).
    std::vector<MenuMessage> m_messages;
    std::vector<UINT> MessageIds() const;
    int Count(UINT message) const;

    // The commands of the test menu that reached the frame's command
    // handlers, and the state the frame's command UI gives "&Open".
    std::vector<UINT> m_handled;
    BOOL m_bOpenEnabled = TRUE;

    // The bar's layout messages (written 0x8073, read 0x8074): menu and section.
    struct LayoutMessage
    {
        UINT message;
        HMENU hMenu;
        std::string strSection;
    };
    std::vector<LayoutMessage> m_layoutMessages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMenuCommand(UINT nID);
    void OnUpdateOpen(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

// A menu organizer that wraps the bar's popups into bitmap menus as they
// are, registered for a frame as long as it lives.
class CWrappingOrganizer : public COXMenuOrganizerLink
{
public:
    explicit CWrappingOrganizer(HWND hWndFrame);
    ~CWrappingOrganizer() override;
    CWrappingOrganizer(const CWrappingOrganizer&) = delete;
    CWrappingOrganizer& operator=(const CWrappingOrganizer&) = delete;

    BOOL IsShowingAllItems() const override { return TRUE; }
    BOOL IsShortMenuMode() const override { return FALSE; }
    BOOL IsItemShown(COXBitmapMenu*, int) override { return TRUE; }
    void SetItemShown(COXBitmapMenu*, int, BOOL) override {}
    void PrepareMenu(COXBitmapMenu*, BOOL) override {}
    COXBitmapMenu* WrapPopup(HMENU hMenu) override;
    void KeepCreatedPopup(HMENU) override {}
    int Wrapped() const { return static_cast<int>(m_menus.size()); }
    // Drops every wrapper, as restoring the original menus does.
    void Forget();

private:
    HWND m_hWndFrame;
    std::vector<std::unique_ptr<COXBitmapMenu>> m_menus;
};

// An MDI child that notes the system commands it receives.
class CSpyChild : public CMDIChildWnd
{
public:
    // Every child's system commands, in order (a closed child deletes itself).
    static std::vector<WPARAM> s_sysCommands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Runs scripted steps from a thread timer, so that they also run inside the
// modal loop of an open popup or of help mode: each step waits for its
// condition, then acts. Once the time is up it closes any popup and takes
// the mouse capture away (which ends help mode), so that a test cannot hang.
class CScript
{
public:
    struct Step
    {
        std::function<bool()> condition;
        std::function<void()> action;
    };
    explicit CScript(std::vector<Step> steps, DWORD dwTimeoutMs = 5000);
    ~CScript();
    bool Done() const { return m_nNext >= m_steps.size(); }
    size_t StepsDone() const { return m_nNext; }
    // Pumps until every step ran (or the time is up).
    bool Run();

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    DWORD m_dwDeadline;
    UINT_PTR m_nTimer = 0;
};

class MenuBarTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A frame of the menu-bar layers with the menu (none: no menu), shown
    // and active; pFrame, when given, is the frame object to create.
    CSpyFrame* CreateFrame(HMENU hMenu, CSpyFrame* pFrame = nullptr);
    CSpyChild* AddChild(LPCTSTR lpszTitle,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    COXMenuBar& Bar() { return *m_pFrame->GetMenuBar(); }
    // The centre of button nIndex in screen coordinates.
    CPoint ButtonCentre(int nIndex);
    // The centre of a rectangle in the bar's window coordinates, on screen.
    CPoint WindowRectCentre(const CRect& rectWindow);
    // The bar's menu-loop messages since the last call.
    std::vector<MenuMessage> TakeMessages();
    void Activate();

    CSpyFrame* m_pFrame = nullptr;
    HMENU m_hMenu = nullptr;
    std::vector<HMENU> m_menus;
};
