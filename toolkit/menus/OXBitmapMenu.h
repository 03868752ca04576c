// COXBitmapMenu: a popup menu whose items are owner-drawn through the current
// skin's menu part, with an image column, a label column and a shortcut
// column, the rarely used items of the personalized menus drawn as a group,
// and the expansion entry that reveals them. It wraps an existing popup; the
// menu organizer makes the item records, marks the items owner-drawn and
// computes the columns before the popup opens.
//
// In customize mode an open popup can be rearranged (OXBitmapMenuCustomize.cpp):
// a window that shows the customized popup (COXBitmapMenuCustomizeView)
// drives selection, the context menu, dragging and dropping.
#pragma once

#include "framework/Framework.h"
#include "toolkit/menus/OXCommandDragData.h"
#include "toolkit/menus/OXItemInfo.h"
#include "toolkit/menus/OXToolTipWnd.h"
#include "toolkit/skins/OXMenuSkin.h"
#include "toolkit/skins/OXMenuSkinHost.h"

#include <list>
#include <map>
#include <memory>

// The window that shows a bitmap menu while it is customized: one rectangle
// per item position (popup client coordinates) and a refresh after the menu's
// items changed. Nothing in the editor attaches one; a customizing builder does.
class COXBitmapMenuCustomizeView
{
public:
    virtual ~COXBitmapMenuCustomizeView() = default;
    virtual HWND GetViewWindow() const = 0;
    // FALSE for a position the view has no rectangle for.
    virtual BOOL GetItemRect(int nPosition, CRect& rect) const = 0;
    virtual void RefreshView() = 0;
};

// A bar whose drop-down buttons open bitmap menus. Its drop-down arrow opens
// the popup without pressing the button, so the bar names the button whose
// drop-down notification came last for the popup to drop from.
class COXMenuDropDownBar
{
public:
    // The command id of that button, OX_NO_DROPDOWN_ID when there was none.
    virtual UINT GetLastDropDownIDForMenu() const = 0;

protected:
    COXMenuDropDownBar() = default;
    ~COXMenuDropDownBar() = default;
};

class COXBitmapMenu : public CMenu
{
    DECLARE_DYNAMIC(COXBitmapMenu)
public:
    // Command id of the organizer's expansion entry (shows every item).
    static constexpr UINT kExpansionId = 0xFF56;
    // Ids that stand for a separator item.
    static constexpr UINT kSeparatorId = 0;
    static constexpr UINT kSeparatorIdAlt = 0xFFFF;
    // Notification code of the customize events, sent with WM_NOTIFY.
    static constexpr UINT kNotifyCode = 0x8072;
    // Customize events (also the ids of the context menu's commands).
    static constexpr UINT kEventSelectionSet = 0x8069;
    static constexpr UINT kEventRemoveDragged = 0x806A;
    static constexpr UINT kEventInsertDropped = 0x806B;
    static constexpr UINT kEventInsertMarkMoved = 0x806C;
    static constexpr UINT kEventDelete = 0x806D;
    static constexpr UINT kEventAppearance = 0x806E;
    static constexpr UINT kEventSeparatorBefore = 0x806F;
    static constexpr UINT kEventSeparatorAfter = 0x8070;
    static constexpr UINT kEventRecentlyUsed = 0x8071;
    // Height of an unmeasured item of a plain menu, and of its separators.
    static constexpr int kPlainItemHeight = 17;
    static constexpr int kPlainSeparatorHeight = 8;
    // Room a popup window adds around its items.
    static constexpr int kPopupExtraWidth = 18;
    static constexpr int kPopupExtraHeight = 6;

    COXBitmapMenu();
    ~COXBitmapMenu() override;

    // The current skin's menu part, else the classic part shared by all
    // bitmap menus (made on first use, deleted with the last bitmap menu).
    static COXMenuSkin* GetMenuSkin();

    // Takes ownership of an item record; the organizer makes the record the
    // data of an owner-drawn item of this menu.
    COXItemInfo* AddItemData(std::unique_ptr<COXItemInfo> pItemInfo);
    // The record behind an item's data, or null when the data is not one of
    // this menu's records.
    COXItemInfo* FindItemData(ULONG_PTR nItemData) const;
    int GetItemDataCount() const { return static_cast<int>(m_listItemData.size()); }
    // The record of the item at a position, or null.
    COXItemInfo* GetItemInfo(int nPosition) const;

    // Owner-drawn items.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void CalcColumnWidths();
    COXMenuColumns GetColumns() const;

    // Size and placement of a popup dropped from a bar button.
    static void CalcPopupSize(SIZE* pSize, CMenu* pMenu);
    static void CalcPopupPlacement(CMenu* pMenu, const CRect& rectButton, DWORD dwBarStyle,
                                   POINT* pPoint, UINT* pnAlignFlags, UINT* pnSide);
    UINT TrackPopup(CToolBar* pBar, CWnd* pOwner, LPCRECT lpRectExclude);

    int ItemFromPoint(CPoint point, BOOL* pbBefore = nullptr);
    BOOL IsPopupItem(UINT nCommandId) const;
    void UpdateCmdUI(CWnd* pOwner, UINT nIndex, BOOL bSystemMenu);
    LRESULT NotifyOwner(UINT nEvent);
    void Refresh();
    void RedrawItem(int nPosition);

    static BOOL RegisterMenuClass(HINSTANCE hInstance);
    static LRESULT CALLBACK MenuWindowProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    static HBRUSH CreateDitherBrush(COLORREF clrFirst, COLORREF clrSecond);

    // The bitmap menu the calling thread is tracking, or null; the organizer
    // sets it while the frame's own popups are open.
    static COXBitmapMenu* GetCurrentMenu();
    static void SetCurrentMenu(COXBitmapMenu* pMenu);

    CRect GetExcludeRect() const { return m_rectExclude; }
    COXMenuPopupRecords& GetPopupRecords() { return m_listPopupRecords; }
    // Upper-cased mnemonic character to item position (kept by the organizer).
    std::map<TCHAR, int>& GetMnemonics() { return m_mapMnemonics; }

    // Customize mode (set by the organizer).
    virtual BOOL IsCustomizable() const { return m_bCustomizable; }
    void SetCustomizable(BOOL bCustomizable, HWND hOwnerWnd);
    void SetOrganizerCustomizing(BOOL bCustomizing) { m_bOrganizerCustomizing = bCustomizing; }
    virtual COXDragDropSource* GetDropSource(CWnd* pOwner);
    virtual COXDragDropTarget* GetDropTarget();
    virtual COXBitmapMenuCustomizeView* GetPopupWnd() const { return m_pPopupWnd; }
    void SetPopupWnd(COXBitmapMenuCustomizeView* pPopupWnd) { m_pPopupWnd = pPopupWnd; }
    CWnd* GetDropSourceOwner() const { return m_pDropSourceOwner; }

    int GetCustomizeSelection() const { return m_nCustomizeSelection; }
    int SetCustomizeSelection(int nPosition);
    int GetInsertMark() const { return m_nInsertMark; }
    int SetInsertMark(int nPosition);
    BOOL IsDragOver() const { return m_bDragOver; }

    // The context menu of an item: FALSE (and no menu) for a recent-file or
    // MDI window entry, or a position outside the menu.
    BOOL BuildCustomizeMenu(int nPosition, CMenu& menu);
    virtual BOOL ShowCustomizeMenu(int nPosition, int x, int y);
    // Runs the operation of a context menu command (an event code).
    void OnCustomizeCommand(UINT nCommand);
    virtual void BeginDragItem(int nPosition);
    // The first half of a drag from this menu: notes the dragged item and
    // returns its "UTB_Command_Button" data; empty (and no drag) for an item
    // that cannot be dragged.
    std::vector<BYTE> PrepareDragItem(int nPosition);
    // What follows a drag from this menu: the effect the drop chose and
    // whether the left button was up when it ended.
    void EndDragItem(DROPEFFECT dropEffect, BOOL bLeftButtonUp);

    // Thin drawing operations: each hands its arguments and this menu to the
    // menu part's operation of the same name.
    virtual void CalcItemRects(COXItemInfo* pItemInfo, const CRect& rectItem, CRect& rectImageFrame,
                               CRect& rectImage, CRect& rectText, CRect& rectShortcut);
    virtual void DrawBackground(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                                const CRect& rectItem, const CRect& rectImage);
    virtual void DrawButtonFrame(CDC* pDC, UINT nState, COXImageInfo* pImageInfo,
                                 const CRect& rectImageFrame);
    virtual void DrawImage(CDC* pDC, UINT nState, COXImageInfo* pImageInfo, const CRect& rectImage);
    virtual void DrawText(CDC* pDC, UINT nState, const CString& strText, const CRect& rectText,
                          const CRect& rectShortcut);
    virtual void DrawSeparator(CDC* pDC, const CRect& rectItem);
    virtual void DrawCustomizeFrame(CDC* pDC, const CRect& rect);
    virtual void DrawInsertMark(CDC* pDC, const CRect& rect, BOOL bBefore);
    virtual void DrawSubmenuItem(CDC* pDC, UINT nState, const CRect& rectItem,
                                 const CRect& rectArrow, const CString& strText);
    virtual void DrawExpansionItem(CDC* pDC, const CRect& rect, UINT nState);

    // The whole text of the item at a position, from its record when it has one.
    CString ItemText(int nPosition) const;

    // Drop-target callbacks (target record in lParam); each returns 1.
    virtual LRESULT OnDragEnter(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDragOver(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDragLeave(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDrop(WPARAM wParam, LPARAM lParam);
    // Inserts the command records of "UTB_Command_Button" data into a menu at
    // a position; FALSE when the data is malformed (nothing is inserted then).
    virtual BOOL InsertDroppedCommands(const std::vector<BYTE>& data, HMENU hMenu, int nPosition);

    // Context menu commands, on the customize selection.
    virtual void OnDeleteItem();
    virtual void OnItemAppearance();
    virtual void OnSeparatorBefore();
    virtual void OnSeparatorAfter();
    virtual void OnToggleRecentlyUsed();

private:
    UINT PersonalizedState(int nPosition);
    int FindItemPosition(const DRAWITEMSTRUCT& draw);
    void DrawItemDecorations(CDC* pDC, int nPosition, UINT nItemId, const CRect& rectItem);
    UINT ItemHeight(int nPosition);
    void RedrawAroundMark(int nMark);
    BOOL IsProtectedItem(UINT nId, HMENU hSubMenu) const;
    std::vector<BYTE> PackItem(int nPosition) const;

    std::map<TCHAR, int> m_mapMnemonics;
    int m_nImageColumnWidth = 0;
    int m_nTextHeight = 0;
    int m_nShortcutColumnWidth = 0;
    int m_nLabelColumnWidth = 0;
    std::list<std::unique_ptr<COXItemInfo>> m_listItemData;
    BOOL m_bCustomizable = FALSE;
    int m_nCustomizeSelection = -1;
    BOOL m_bOrganizerCustomizing = FALSE;
    HWND m_hOwnerWnd = nullptr;
    COXDragDropSource m_dropSource;
    CWnd* m_pDropSourceOwner = nullptr;
    COXDragDropTarget m_dropTarget;
    BOOL m_bDraggingFromThis = FALSE;
    BOOL m_bDragOver = FALSE;
    COXBitmapMenuCustomizeView* m_pPopupWnd = nullptr;
    int m_nInsertMark = -1;
    int m_nDraggedItem = -1;
    CRect m_rectExclude{0, 0, 0, 0};
    COXMenuPopupRecords m_listPopupRecords;
    COXToolTipWnd m_toolTip;
    // Expires with the object: the messages that a tracking dispatches may
    // have the organizer delete this wrapper.
    std::shared_ptr<int> m_pLifeToken = std::make_shared<int>(0);
};

// Command UI of a bitmap menu's items: the text of an owner-drawn item goes
// into its record, so that the drawn label changes with it.
class COXBitmapMenuCmdUI : public CCmdUI
{
public:
    void SetText(LPCTSTR lpszText) override;
};
