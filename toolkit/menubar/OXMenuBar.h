// COXMenuBar: a frame's menu shown as a row of text buttons on the cool
// toolbar and run like the system menu bar. A click or Alt plus a mnemonic
// opens a top-level popup under its button, the arrow keys walk between
// popups, moving the mouse over another button while a popup is open switches
// popups, and Alt alone enters a keyboard mode that walks the buttons. When
// the active MDI child is maximized the bar shows the child's icon at its
// start and minimize, restore and close buttons at its end.
//
// Saving and loading a layout per menu and the customize mode come with the
// bar's customization; until then COXMenuBarCustomization is the seam the bar
// calls at those points.
#pragma once

#include "framework/Framework.h"
#include "toolkit/menus/OXMenuLayoutStream.h"
#include "toolkit/toolbars/OXCoolToolBar.h"

#include <map>
#include <vector>

class COXBitmapMenu;
class COXMenuSkin;
class COXMenuSkinClassic;
class CDocTemplate;

// The menu bar's control id and its floating caption's string id.
constexpr UINT OX_MENUBAR_ID = 0xE810;
constexpr UINT OX_IDS_MENUBAR_CAPTION = 26966;

// Private messages of the menu bar and its frame.
constexpr UINT WM_OXMENUBAR_TRACKPOPUP = 0x808D; // posted to the bar, wParam = button index
// The button index that asks for the system menu of an active MDI child that
// is not maximized (it opens at the child's own caption).
constexpr WPARAM OX_MENUBAR_RESTORED_CHILD_MENU = static_cast<WPARAM>(-2);
constexpr UINT WM_OXMENUCHANGED = 0x8075;      // sent to the frame after the menu changed
constexpr UINT WM_OXMENULAYOUTSAVED = 0x8073;  // the bar saved a menu layout
constexpr UINT WM_OXMENULAYOUTLOADED = 0x8074; // the bar loaded a menu layout

// Codes of the MDI icon and buttons in HitTestMDIButtons (the buttons' codes
// are OX_MDIBUTTON_* of the toolbar part).
constexpr int OX_MDIBUTTON_ICON = -5;

// Customize events of the menu bar, sent through the cool toolbar's notification.
constexpr DWORD OXMBE_DELETE = 0x807D;          // before a Delete; non-zero vetoes
constexpr DWORD OXMBE_SHOWPOPUP = 0x808E;       // show a popup in customize mode
constexpr DWORD OXMBE_BEGINDRAGBUTTON = 0x808F; // a button drag begins
// The context menu of a button in customize mode: its commands and texts.
constexpr UINT OX_ID_MENUBAR_DELETE = 32893;
constexpr UINT OX_ID_MENUBAR_APPEARANCE = 32894;
constexpr UINT OX_IDS_MENUBAR_DELETE = 26585;
constexpr UINT OX_IDS_MENUBAR_APPEARANCE = 26586;

// Where the owner shows a popup of the bar in customize mode (event 0x808E).
struct OXMENUBARPOPUP
{
    HMENU hPopup;
    UINT nFlags; // TPM_ alignment flags
    int x;
    int y;
};
// The notification of event 0x808E: the value field of the cool toolbar's
// notification holds 32 bits, so the popup's place follows it by address.
struct NMOXMENUBARPOPUP
{
    NMCOOLTOOLBAR notify;
    OXMENUBARPOPUP* pPopup;
};

// The bar's customize mode. The bar holds one; it can be replaced by one
// that follows another customization (a customize dialog, a toolbar's mode).
class COXMenuBarCustomization
{
public:
    virtual ~COXMenuBarCustomization() = default;
    virtual BOOL IsInCustomizeMode() const { return m_bCustomizeMode; }
    virtual void SetCustomizeMode(BOOL bOn) { m_bCustomizeMode = bOn; }

private:
    BOOL m_bCustomizeMode = FALSE;
};

class COXMenuBar : public COXCoolToolBar
{
    DECLARE_DYNAMIC(COXMenuBar)
public:
    // Height and width of an MDI button when the bar is thick enough.
    static constexpr int kMDIButtonSize = 18;

    COXMenuBar();
    ~COXMenuBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                UINT nID = OX_MENUBAR_ID) override;

    // The menu shown; the bar does not own it.
    BOOL SetMenu(HMENU hMenu);
    HMENU GetMenu() const { return m_hMenu; }
    int RebuildButtons(BOOL bRedraw = TRUE);
    CString GetItemText(int nIndex) const;
    int GetItemCount() const;

    // Popups and keyboard.
    void TrackPopup(int nIndex);
    void EndTracking();
    BOOL HandleMenuKey(UINT nChar);
    BOOL SetKeyboardMode(BOOL bOn, int nIndex = -1);
    BOOL IsInKeyboardMode() const { return m_bKeyboardMode; }
    int GetActiveItem() const { return m_nActiveItem; }
    int GetNextItemToOpen() const { return m_nNextItem; }
    void SetNextItemToOpen(int nIndex) { m_nNextItem = nIndex; }
    void SetClosedByClick(int nIndex) { m_nClosedByClick = nIndex; }
    int GetHotItem() const;
    const std::map<TCHAR, int>& GetMnemonics() const { return m_mapMnemonics; }
    // TRUE while a popup of the bar (a button's or the system menu) is open.
    BOOL IsPopupOpen() const { return m_nActiveItem >= 0 && m_nActiveItem <= GetItemCount(); }

    // MDI child icon and buttons.
    void UpdateMDIIcon(BOOL bRedraw);
    int CalcMDIButtonRects();
    int HitTestMDIButtons(CPoint point, int nMode) const;
    virtual void GetButtonRect(int nIndex, LPRECT lpRect) const;
    virtual void DrawMDIButtons(CDC* pDC);
    BOOL IsMDIIconShown() const { return GetBarIcon() != nullptr; }
    CRect GetCloseButtonRect() const { return m_rectCloseButton; }
    CRect GetRestoreButtonRect() const { return m_rectRestoreButton; }
    CRect GetMinimizeButtonRect() const { return m_rectMinimizeButton; }

    COXMenuSkin* GetMenuSkin();
    void UpdateMenuFont(BOOL bRedraw);
    CFont& GetMenuFont() { return m_font; }
    HMENU GetWindowMenu() const { return m_hWindowMenu; }
    void SetWindowMenu(HMENU hMenu) { m_hWindowMenu = hMenu; }
    CWnd* GetFrameWnd() const { return m_pFrameWnd; }
    void SetInMenuDockLayout(BOOL bIn) { m_bInMenuDockLayout = bIn; }
    BOOL IsWholeRow() const { return m_bWholeRow; }
    void MarkMenuModified(HMENU hMenu) { m_mapModifiedMenus[hMenu] = TRUE; }
    // The current menu is to be written.
    void MarkMenuModified();
    BOOL IsMenuModified(HMENU hMenu) const { return m_mapModifiedMenus.count(hMenu) != 0; }

    // The customization seam; the bar owns it. Null restores the default.
    void SetCustomization(COXMenuBarCustomization* pCustomization);
    COXMenuBarCustomization* GetCustomization() const { return m_pCustomization; }
    // The cool toolbar's customize mode, or the one a replaced customization follows.
    BOOL IsInCustomizeMode() const
    {
        return COXCoolToolBar::IsInCustomizeMode() || m_pCustomization->IsInCustomizeMode();
    }

    virtual BOOL IsCustomizable(BOOL bAdvanced) { return bAdvanced; }
    virtual BOOL LoadBarState(LPCTSTR, LPCTSTR, BOOL) { return TRUE; }

    // Layout persistence: the menu's items, ids, texts and submenus under
    // "Menu_" and the document class (or "Menu_Default~!@#$#$%^").
    static CString GetMenuSection(LPCTSTR lpszDocClass);
    BOOL SaveMenuState(HMENU hMenu, LPCTSTR lpszDocClass);
    // Reads a saved layout and replaces the menu's items with it only when the
    // whole value is sound; the frame hears of it (0x8074) in every case.
    BOOL LoadMenuState(HMENU hMenu, LPCTSTR lpszDocClass);
    BOOL WriteMenuTree(HMENU hMenu, COXMenuLayoutWriter& writer);
    BOOL ReadMenuTree(HMENU hMenu, const std::vector<COXMenuLayoutItem>& items);
    BOOL SaveChangedMenu();
    BOOL SaveBarState(LPCTSTR lpszSection, LPCTSTR lpszEntry, BOOL bProperties);

    // Customize mode: deleting a button, its context menu, dragging it away.
    void DeleteButton(int nIndex) override;
    BOOL ShowCustomizeMenu(UINT nFlags, int x, int y);

    // "UTB_Command_Button" data dragged over and dropped onto the bar.
    LRESULT OnDragOver(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDrop(WPARAM wParam, LPARAM lParam) override;
    // Inserts the dropped command (and its submenu tree) at the position.
    void BuildMenuFromDropData(const COXCommandItem& command, HMENU hMenu, int nPosition);
    int GetPressedButton() const { return m_nPressedButton; }
    BOOL IsCustomizeTimerRunning() const { return m_nCustomizeTimer != 0; }

    // Layout of the cool toolbar.
    CSize CalcLayout(DWORD dwMode, int nLength = -1) override;
    CSize CalcSize(TBBUTTON* pData, int nCount) override;
    void CalcLeadingArea(CRect* pRect, DWORD dwMode) override;
    void DrawTrailingArea(CDC* pDC, CRect* pRect) override;
    void OnPositionChanged(BOOL bFloating) override;
    void OnSizeChanged(DWORD dwDockSide) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The length a docked bar takes: its frame's whole side.
    int CalcAvailableLength(BOOL bHorz);
    // Sets the button widths from their texts in the bar's font.
    void UpdateButtonWidths();

    // COXToolbarSkinHost
    BOOL GetSkinButtonText(int nIndex, CString& strText) const override;
    HWND GetMaximizedMDIChild() const override;
    void GetMDIButtonRects(CRect& rectClose, CRect& rectRestore,
                           CRect& rectMinimize) const override;
    int GetPressedMDIButton() const override { return m_nMDIButtonState; }

    // Steps through the buttons (and the system-menu stop) with wrap-around.
    int GetPrevItem(int nIndex) const;
    int GetNextItem(int nIndex) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnMenuDropDown(NMHDR* pNotify, LRESULT* pResult);
    void OnTrackPopupMessage(int nIndex);
    BOOL OnBarNcLButtonDown(CPoint ptScreen);
    BOOL OnBarNcLButtonDblClk(CPoint ptScreen);
    BOOL OnBarLButtonDown(CPoint point);
    BOOL OnBarLButtonUp(CPoint point);
    // A pressed MDI button is let go without its command.
    void CancelMDIButtonPress();
    void OnBarMouseMove(CPoint point);
    void RedrawMDIButtons();
    // Shows the bar when it has a menu and hides it without one.
    void ShowForMenu(BOOL bRedraw);
    // The window whose side a docked bar fills.
    CWnd* GetLayoutSite() const;
    // The frame window that the menu-loop messages go to.
    HWND FrameHwnd() const;
    void SendToFrame(UINT message, WPARAM wParam, LPARAM lParam) const;
    void SendMenuSelect(int nIndex) const;
    BOOL IsCommandItem(int nIndex) const;
    BOOL IsItemDisabled(int nIndex) const;
    HMENU GetPopupFor(int nIndex) const;
    void OpenPopup(int nIndex, HMENU hPopup);
    COXBitmapMenu* PrepareBitmapMenu(int nIndex, HMENU hPopup);
    // The system menu of the maximized child, tracked for the child.
    void ShowChildSystemMenu(HMENU hPopup, CPoint point, UINT nFlags);
    // Alt+-: the active MDI child's system menu, on the bar while the child
    // is maximized, else at its caption.
    BOOL OpenActiveChildSystemMenu();
    void ShowRestoredChildSystemMenu();
    // Shows the popup and returns when it has closed.
    void ShowPopup(int nIndex, HMENU hPopup, COXBitmapMenu* pBitmapMenu, CPoint point, UINT nFlags,
                   const CRect& rectButton);
    // TRUE when a mouse press on the button closed its popup.
    BOOL IsClosedByPressOn(const CRect& rectButton) const;
    void SwitchPopup(int nTarget);
    void PressButton(int nIndex, BOOL bPress);
    void LeaveKeyboardMode(BOOL bRestoreFocus);
    BOOL OpenHot();
    BOOL HandleArrowKey(UINT nChar);
    BOOL HandleMnemonicKey(UINT nChar);
    BOOL IsSystemMenuStop() const;
    int VisibleStop(int nIndex) const;
    int ItemCountOrZero() const { return m_hMenu != nullptr ? GetItemCount() : 0; }
    CDocTemplate* FindMenuTemplate(CString& strDocClass) const;
    // The document class of the first document of the menu's template, if any.
    CString MenuDocClass(HMENU hMenu) const;
    BOOL ApplyMenuItems(HMENU hMenu, const std::vector<COXMenuLayoutItem>& items, BOOL bMDIFrame);
    void ShowCustomizePopup(HMENU hPopup, UINT nFlags, CPoint point);
    BOOL OnCustomizeLButtonDown(CPoint point);
    BOOL OnCustomizeRButtonUp(CPoint point);
    void OnCustomizeDelete();
    void OnCustomizeTimer();
    BOOL OnBeginDragReflected(NMHDR* pNotify, LRESULT* pResult);
    LRESULT AskParent(UINT nCode, int iItem);
    void RemoveInsertMark();
    // The drop's place from the insert mark; -1 when the drop is refused.
    int DropPosition(DROPEFFECT dropEffect);
    // Drags the button away; TRUE when it is to be deleted here.
    virtual BOOL DoDragButton(int nIndex);

    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

    HMENU m_hWindowMenu = nullptr;
    HMENU m_hMenu = nullptr;
    int m_nActiveItem = -1;
    int m_nNextItem = -1;
    int m_nClosedByClick = -1;
    BOOL m_bInMenuDockLayout = FALSE;
    BOOL m_bReturnToKeyboardMode = FALSE;
    BOOL m_bWholeRow = TRUE;
    CWnd* m_pFrameWnd = nullptr;
    std::map<TCHAR, int> m_mapMnemonics;
    CRect m_rectCloseButton{0, 0, 0, 0};
    CRect m_rectRestoreButton{0, 0, 0, 0};
    CRect m_rectMinimizeButton{0, 0, 0, 0};
    int m_nMDIButtonState = -1;
    int m_nMDIButtonPressed = -1; // the MDI button the mouse went down on
    BOOL m_bKeyboardMode = FALSE;
    CFont m_font;
    BOOL m_bFontCreated = FALSE;
    std::map<HMENU, CDocTemplate*> m_mapMenuTemplates;
    std::map<HMENU, BOOL> m_mapModifiedMenus;
    std::vector<HMENU> m_arrCreatedPopups;
    COXMenuSkinClassic* m_pDefaultMenuSkin = nullptr;
    COXMenuBarCustomization* m_pCustomization = nullptr;
    BOOL m_bRebuilding = FALSE;
    UINT_PTR m_nCustomizeTimer = 0;
    int m_nPressedButton = -1;

    static HHOOK s_hMouseHook;
    static HWND s_hLastHookWnd;
    static HWND s_hWndOldFocus;

    friend class COXMenuBarFrame;

    DECLARE_MESSAGE_MAP()
};
