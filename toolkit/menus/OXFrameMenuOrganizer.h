// COXFrameMenuOrganizer: turns the popups of one frame window into bitmap
// menus. It subclasses the frame, wraps each popup as it opens, makes its
// items owner-drawn with the images of the frame's toolbar buttons of the
// same command, measures them and answers the mnemonics. In short-menu mode
// items hidden from a popup are taken out of it, and an expansion entry at
// its end shows them all again.
#pragma once

#include "framework/Framework.h"
#include "toolkit/menus/OXBitmapMenu.h"
#include "toolkit/menus/OXImageInfo.h"
#include "toolkit/menus/OXMenuLayoutStream.h"
#include "toolkit/menus/OXMenuOrganizerLink.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class COXFrameMenuOrganizer : public CObject, public COXMenuOrganizerLink
{
public:
    // Longest item text the organizer keeps.
    static constexpr int kMaxItemText = 300;
    // Image positions in the check-mark list.
    static constexpr int kCheckImage = 0;
    static constexpr int kBulletImage = 1;

    COXFrameMenuOrganizer();
    ~COXFrameMenuOrganizer() override;
    COXFrameMenuOrganizer(const COXFrameMenuOrganizer&) = delete;
    COXFrameMenuOrganizer& operator=(const COXFrameMenuOrganizer&) = delete;

    BOOL AttachFrameWnd(CWnd* pFrameWnd);
    CWnd* DetachFrameWnd();
    CWnd* GetFrameWnd() const { return m_pFrameWnd; }
    static COXFrameMenuOrganizer* FindOrganizer(HWND hWndFrame);

    // Images of the menu items from the frame's toolbars (hot images
    // appended; a command on several toolbars keeps the last one's image).
    BOOL AutoSetMenuImages();
    // The check mark and bullet images: 0 sizes take the system's check
    // size, 0 ids draw the system's frame controls.
    BOOL SetCheckImages(int cx = 0, int cy = 0, UINT nCheckBitmapID = 0, UINT nBulletBitmapID = 0);
    COXImageInfo* GetCommandImage(UINT nCommandID) const;
    CImageList* GetCheckImageList() { return &m_imageListCheck; }

    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    virtual LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    virtual BOOL OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void PreparePopup(COXBitmapMenu* pMenu, BOOL bNewWrapper);
    virtual void RestorePopup(COXBitmapMenu* pMenu, BOOL bRestoreTexts);
    virtual BOOL SetMode(BOOL bShortMenus);
    virtual BOOL AddCommand(UINT nCommandID);
    virtual BOOL AddSubmenu(HMENU hSubmenu);
    virtual BOOL RemoveCommand(UINT nCommandID);
    virtual BOOL RemoveSubmenu(HMENU hSubmenu);
    // The hidden commands as a count and their ids (nothing calls these two).
    virtual void SaveCommands(COXMenuLayoutWriter& writer) const;
    virtual BOOL LoadCommands(COXMenuLayoutReader& reader);
    // The hidden submenus as paths of positions from the root menu, each
    // closed by 0xFFFFFFFF; loading replaces the set only after the whole
    // value was read, and with nothing on failure.
    virtual void SaveSubmenus(HMENU hRootMenu, COXMenuLayoutWriter& writer) const;
    virtual BOOL LoadSubmenus(HMENU hRootMenu, COXMenuLayoutReader& reader);
    // "RUContents" and "RUItemsDataSize" under the section ("RecentlyUsedSubmenuItems"
    // when it is empty) of the application's profile.
    BOOL SaveRecentlyUsed(HMENU hRootMenu, LPCTSTR lpszSection) const;
    BOOL LoadRecentlyUsed(HMENU hRootMenu, LPCTSTR lpszSection);
    BOOL IsSubmenuHidden(HMENU hSubmenu) const { return m_mapHiddenSubmenus.count(hSubmenu) != 0; }
    BOOL IsCommandHidden(UINT nCommandID) const
    {
        return m_mapHiddenCommands.count(nCommandID) != 0;
    }
    // How many recorded popups are open now.
    int GetOpenDepth() const { return m_nOpenDepth; }
    // The menu of the open popup at a level (0: outermost); null past the depth.
    HMENU GetOpenPopup(int nLevel) const
    {
        return nLevel >= 0 && nLevel < m_nOpenDepth &&
                       nLevel < static_cast<int>(m_arrOpenPopups.size())
                   ? m_arrOpenPopups[static_cast<size_t>(nLevel)].hMenu
                   : nullptr;
    }
    static BOOL AreHooksInstalled()
    {
        return s_hMouseHook != nullptr && s_hKeyboardHook != nullptr;
    }

    BOOL IsItemShown(COXBitmapMenu* pMenu, int nPosition) override;
    void HideItem(COXBitmapMenu* pMenu, int nPosition);
    void ShowItem(COXBitmapMenu* pMenu, int nPosition);
    // Deletes the image lists and records (not the check list) and restores
    // every bitmap menu.
    void ClearState(BOOL bRestoreTexts = TRUE);

    // The bitmap menus the organizer made, in the order it made them.
    std::vector<COXBitmapMenu*> GetBitmapMenus() const;

    // COXMenuOrganizerLink
    BOOL IsShowingAllItems() const override { return m_bExpanding; }
    BOOL IsShortMenuMode() const override { return m_bShortMenus; }
    void SetItemShown(COXBitmapMenu* pMenu, int nPosition, BOOL bShown) override;
    void PrepareMenu(COXBitmapMenu* pMenu, BOOL bNewWrapper) override;
    COXBitmapMenu* WrapPopup(HMENU hMenu) override;
    void KeepCreatedPopup(HMENU hMenu) override { m_arrCreatedPopups.push_back(hMenu); }

protected:
    // An item taken out of a short popup.
    struct RemovedItem
    {
        int nPosition;
        MENUITEMINFOA info;
        CString strText;
    };

    // A popup open now and the window that shows it.
    struct OpenPopup
    {
        HMENU hMenu;
        HWND hWnd;
        CPoint point;
    };

    virtual LRESULT FrameWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    void OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    BOOL HandleHookMouse(WPARAM wParam, const MOUSEHOOKSTRUCT& mouse);
    BOOL HandleHookKey(WPARAM wParam, LPARAM lParam);
    void InstallHooks();
    static void RemoveHooks();

    // Open popups: the depth shrinks to the leading ones whose windows still show.
    void RefreshOpenDepth();
    void OnInitPopupOpened(HMENU hMenu);
    void OnPopupSelected(HMENU hMenu);
    int FindOpenPopup(HWND hWnd) const;
    // Closes the deeper popups of the one at nLevel and cuts the depth to it.
    void CloseDeeperPopups(int nLevel);
    // The expansion entry was chosen: the last open popup shows all its items.
    void OnExpand();
    void ReopenExpanded(HMENU hMenu, int nLevel);
    void DeliverKey(HWND hWnd, WPARAM nKey, LPARAM lFlags, BOOL bSend) const;
    void OnLayoutMessage(UINT message, WPARAM wParam, LPARAM lParam);

    COXBitmapMenu* FindBitmapMenu(HMENU hMenu) const;
    COXImageInfo* ImageFor(UINT nImageID);
    void PrepareItem(COXBitmapMenu* pMenu, int nPosition, BOOL bNewWrapper, UINT nImageID);
    BOOL IsHidden(const MENUITEMINFOA& info) const;
    // Takes the hidden items out of a new wrapper and ends it with the expansion entry.
    void RemoveHiddenItems(COXBitmapMenu* pMenu, std::vector<RemovedItem>& removed);
    void ShowUsedCommand(UINT nCommandID);
    void DropDeadWrappers();

    std::map<CString, CImageList*> m_mapImageLists;
    std::vector<std::unique_ptr<CImageList>> m_arrOwnedImageLists;
    std::map<UINT, std::unique_ptr<COXImageInfo>> m_mapCommandImages;
    CWnd* m_pFrameWnd = nullptr;
    HWND m_hWndFrame = nullptr;
    WNDPROC m_pfnOldFrameProc = nullptr;
    CImageList m_imageListCheck;
    BOOL m_bCustomizing = FALSE;
    HWND m_hCustomizeNotifyWnd = nullptr;
    std::vector<std::unique_ptr<COXBitmapMenu>> m_listBitmapMenus;
    BOOL m_bShortMenus = TRUE;
    std::set<UINT> m_mapHiddenCommands;
    std::set<HMENU> m_mapHiddenSubmenus;
    std::map<COXBitmapMenu*, std::vector<RemovedItem>> m_mapRemovedItems;
    std::vector<OpenPopup> m_arrOpenPopups;
    BOOL m_bInMenuLoop = FALSE;
    int m_nOpenDepth = 0;
    std::vector<HMENU> m_arrCreatedPopups;
    BOOL m_bExpanding = FALSE;

    static HHOOK s_hMouseHook;
    static HHOOK s_hKeyboardHook;
    static COXFrameMenuOrganizer* s_pHookOrganizer;
};
