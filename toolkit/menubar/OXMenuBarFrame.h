// COXMenuBarFrame: the MDI frame layer that shows the frame's menu in a
// COXMenuBar instead of the Windows menu. It takes the menu away from the
// window when the window is created and hands it to the bar, redirects every
// request to get, set or redraw the frame's menu to the bar, and keeps one
// thread-wide mouse hook and one keyboard hook for all such frames, through
// which the bar gets Alt, the arrow keys, mnemonics and the mouse moves that
// switch between open popups.
#pragma once

#include "framework/Framework.h"
#include "toolkit/menubar/OXMenuBar.h"

#include <map>
#include <vector>

class COXMenuBarFrame : public CMDIFrameWnd
{
public:
    // The style the frame creates its bar with.
    static constexpr DWORD kMenuBarStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP |
                                           CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC;

    COXMenuBarFrame();
    ~COXMenuBarFrame() override;

    virtual BOOL CreateMenuBar(HMENU hMenu, CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    virtual BOOL HandleMenuBarMouse(int nCode, WPARAM wParam, MOUSEHOOKSTRUCT* pMouse);
    virtual BOOL HandleMenuBarKey(int nCode, WPARAM wParam, LPARAM lParam);
    virtual COXMenuBar* GetMenuBar() { return &m_menuBar; }
    virtual void DrawMenuBar();
    virtual CMenu* GetMenu() const;
    virtual BOOL SetMenu(CMenu* pMenu);

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;

    HMENU GetOriginalMenu() const { return m_hMenuOriginal; }
    // The popups open now, the outermost first.
    const std::vector<HMENU>& GetOpenPopups() const { return m_arrOpenPopups; }

    // The registered frame of a window, or null.
    static COXMenuBarFrame* FindFrame(HWND hWnd);
    static int GetFrameCount() { return static_cast<int>(s_mapFrames.size()); }
    static BOOL AreHooksInstalled()
    {
        return s_hMouseHook != nullptr && s_hKeyboardHook != nullptr;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreateMenuBarFrame(WPARAM wParam, LPARAM lParam);
    void OnDestroyMenuBarFrame();
    void OnMenuSelectTracked(WPARAM wParam, LPARAM lParam);
    BOOL HandleKeyWithoutPopup(UINT nKey, LPARAM lParam);
    // The thread is in a menu loop. With none of the bar's popups open, it
    // tracks a menu whose popups the frame does not see (a view's context
    // menu).
    static BOOL IsOtherMenuOpen();
    BOOL HandleKeyInPopup(UINT nKey);
    void CheckMenuBarLength();
    void Register() { s_mapFrames[m_hWnd] = this; }

    static LRESULT CALLBACK MenuBarMouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MenuBarKeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);

    BOOL m_bIsFrameWnd = FALSE;
    BOOL m_bIsMDIFrameWnd = FALSE;
    COXMenuBar m_menuBar;
    HMENU m_hMenuOriginal = nullptr;
    BOOL m_bSelectedItemHasSubmenu = FALSE;
    std::vector<HMENU> m_arrOpenPopups;

    static std::map<HWND, COXMenuBarFrame*> s_mapFrames;
    static HHOOK s_hMouseHook;
    static HHOOK s_hKeyboardHook;
    static BOOL s_bAltAlone;
    static CPoint s_ptLastHookMouse;
};
