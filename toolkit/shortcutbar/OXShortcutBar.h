// COXShortcutBar: a stack of group headers of which one is expanded and shows
// its group's child window (by default a list of the group's items) between
// its header and the headers below it.
#pragma once

#include "toolkit/menus/OXDragDropTarget.h"
#include "toolkit/shortcutbar/OXSHBEdit.h"
#include "toolkit/shortcutbar/OXShortcutBarDefs.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class COXSHBListCtrl;
class COXShortcutBarSkin;
class COXShortcutBarSkinClassic;

class COXShortcutBar : public CWnd
{
    DECLARE_DYNCREATE(COXShortcutBar)
public:
    // Bar timers.
    static constexpr UINT_PTR kPressTimer = 2;
    static constexpr UINT_PTR kHoverTimer = 3;
    static constexpr UINT kDragHoverDivisor = 4;
    static constexpr UINT_PTR kTrackTimer = 4;
    static constexpr UINT kPressDelay = 100;
    static constexpr UINT kTrackDelay = 500;

    COXShortcutBar();
    ~COXShortcutBar() override;

    // Creates the bar window with the given bar style and initializes it.
    BOOL Create(CWnd* pParentWnd, const RECT& rect, DWORD dwBarStyle, UINT nID,
                DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE);
    BOOL Initialize();

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwBarStyle);
    CImageList* GetImageList() const { return m_pImageList; }
    void SetImageList(CImageList* pImageList) { m_pImageList = pImageList; }

    // Groups.
    HSHBGROUP InsertGroup(const SHBGroupInfo* pInfo);
    BOOL DeleteGroup(HSHBGROUP hGroup);
    BOOL DeleteAllGroups();
    BOOL SetGroupInfo(HSHBGROUP hGroup, const SHBGroupInfo* pInfo, BOOL bReplace = FALSE);
    BOOL SetGroupText(HSHBGROUP hGroup, LPCTSTR pszText);
    BOOL SetGroupOrder(HSHBGROUP hGroup, int nOrder);
    BOOL SetGroupView(HSHBGROUP hGroup, int nView);
    BOOL SetGroupLook(HSHBGROUP hGroup, const SHBGroupLook* pLook);
    BOOL SetGroupBkColor(HSHBGROUP hGroup, COLORREF clr);
    BOOL SetGroupTextColor(HSHBGROUP hGroup, COLORREF clr);
    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    BOOL IsGroup(HSHBGROUP hGroup) const { return m_groups.count(hGroup) != 0; }

    CString GetGroupText(HSHBGROUP hGroup) const;
    int GetGroupImage(HSHBGROUP hGroup) const;
    int GetGroupExpandedImage(HSHBGROUP hGroup) const;
    int GetGroupOrder(HSHBGROUP hGroup) const;
    int GetGroupView(HSHBGROUP hGroup) const;
    LPARAM GetGroupData(HSHBGROUP hGroup) const;
    CWnd* GetGroupChildWnd(HSHBGROUP hGroup) const;
    COXSHBListCtrl* GetGroupListCtrl(HSHBGROUP hGroup) const;
    BOOL GetGroupHeaderRect(HSHBGROUP hGroup, LPRECT pRect) const;
    COLORREF GetGroupBkColor(HSHBGROUP hGroup);
    COLORREF GetGroupTextColor(HSHBGROUP hGroup);
    COLORREF GetGroupHeaderBkColor(HSHBGROUP hGroup) const;
    COLORREF GetGroupHeaderTextColor(HSHBGROUP hGroup) const;
    UINT GetGroupHeaderTextFormat(HSHBGROUP hGroup) const;
    LPLOGFONT GetGroupTextFont(HSHBGROUP hGroup) const;
    LPLOGFONT GetGroupHeaderTextFont(HSHBGROUP hGroup) const;
    int GetGroupHeaderHeight(HSHBGROUP hGroup) const;

    HSHBGROUP FindGroup(const SHBGroupInfo* pPattern) const;
    HSHBGROUP FindGroupByOrder(int nOrder) const;
    HSHBGROUP GetExpandedGroup() const { return m_hExpandedGroup; }
    HSHBGROUP GetHotGroup() const { return m_hHotGroup; }
    HSHBGROUP GetPressedGroup() const { return m_hPressedGroup; }
    HSHBGROUP GetDraggedGroup() const { return m_hDraggedGroup; }
    HSHBGROUP GetDropTargetGroup() const { return m_hDropTargetGroup; }
    HSHBGROUP ExpandGroup(HSHBGROUP hGroup);
    // A positive result of the comparison times the direction swaps two
    // neighbouring groups.
    using CompareGroupsFunc = int (*)(HSHBGROUP, HSHBGROUP, LPARAM);
    BOOL SortGroups(CompareGroupsFunc pfnCompare, LPARAM lParamSort, int nDirection);
    HSHBGROUP HitTest(CPoint point, int* pnPlace) const;
    // In-place editing of a header's caption (style 0x0004) and of an item's
    // label in a group list (style 0x0008).
    BOOL EditGroupHeader(HSHBGROUP hGroup);
    BOOL EditGroupItem(HSHBGROUP hGroup, int nItem);
    HSHBGROUP GetEditedGroup() const { return m_hEditedGroup; }
    COXSHBEdit* GetEditControl() { return &m_edit; }
    CRect GetChildWndRect() const { return m_rectChildWnd; }
    // What the group lists take from their bar.
    CSize GetScrollButtonSize() const { return m_sizeScrollButton; }
    UINT GetScrollDelay() const { return m_nScrollDelay; }
    UINT GetAutoScrollDelay() const { return m_nAutoScrollDelay; }

    COXShortcutBarSkin* GetShortcutBarSkin();
    // Sends a notification to the owner (or parent); the answer is its result.
    LRESULT SendSHBNotification(UINT nCode, HSHBGROUP hGroup, int nItem = -1, LPARAM lParam = 0);
    LRESULT ForwardNotification(NMSHORTCUTBAR* pRecord);

    // A new image list holding the header as drawn (the caller owns it).
    virtual CImageList* CreateGroupDragImage(HSHBGROUP hGroup);
    virtual void DrawGroupHeader(LPDRAWITEMSTRUCT pDrawItem);
    virtual void FillBackground(CDC* pDC);
    virtual BOOL CreateEditControl();
    virtual BOOL CreateGroupListWindow(HSHBGROUP hGroup);
    virtual COXSHBListCtrl* CreateGroupList();
    virtual void CalculateBoundRects();
    virtual HSHBGROUP GetUniqueGroupHandle();
    virtual BOOL CompareGroupInfo(const SHBGroupInfo* pPattern, const SHBGroupInfo* pInfo) const;
    virtual COXDragDropTarget* GetDropTarget();
    // Something dragged from outside moves over the bar or leaves it; resting
    // on a collapsed header expands it after a quarter of the hover delay.
    virtual LRESULT OnDragOver(COXDragDropTargetRecord* pRecord);
    virtual LRESULT OnDragLeave(COXDragDropTargetRecord* pRecord);
    HSHBGROUP GetHoverCandidate() const { return m_hHoverCandidate; }

    void PreSubclassWindow() override;
    // Commands go to the parent first, then the bar, then the expanded
    // group's child window, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // With style 0x0010 each header is a tool whose id is its group.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The text of a header's tooltip, from the owner (0x80D4).
    CString GetHeaderTipText(HSHBGROUP hGroup);

    // Fills the context menu for a click at a point in client coordinates
    // and makes the clicked (or expanded) group the context group.
    BOOL BuildContextMenu(CMenu& menu, CPoint point);
    HSHBGROUP GetContextGroup() const { return m_hContextGroup; }

    // Animation bounds, for callers that want to know what an expansion costs.
    static constexpr int kAnimationStep = 20;
    static constexpr int kAnimationFastStep = 40;
    static constexpr int kAnimationTotalMilliseconds = 100;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    void OnViewCommand(UINT nID);
    void OnUpdateViewCommand(CCmdUI* pCmdUI);
    void OnAddNewGroup();
    void OnRemoveGroup();
    void OnRemoveItem();
    void OnRenameItem();
    void OnRenameGroup();
    LRESULT OnNcHitTest(CPoint) { return HTCLIENT; }
    LRESULT OnOXDragOver(WPARAM wParam, LPARAM lParam);
    LRESULT OnOXDragLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Group
    {
        SHBGroupInfo info;
        std::string text;
    };

    Group* FindGroupRecord(HSHBGROUP hGroup) const;
    // The group's look when it sets the given SHBLOOK_ bit; null otherwise.
    const SHBGroupLook* FindGroupLook(HSHBGROUP hGroup, UINT nLookBit) const;
    BOOL IsValidInfo(const SHBGroupInfo* pInfo, BOOL bForInsert) const;
    BOOL IsValidImage(int nImage) const;
    void PlaceNewGroupOrder(Group& group, int nOrder);
    BOOL AttachChild(HSHBGROUP hGroup, Group& group);
    void SetOrderSwapping(HSHBGROUP hGroup, int nOrder);
    void ApplyLook(Group& group, const SHBGroupLook* pLook);
    void ReleaseLook(Group& group);
    SHBGroupLook GetLookCopy(HSHBGROUP hGroup) const;
    BOOL IsLookShared(const SHBGroupLook* pLook) const;
    void ForgetGroupState(HSHBGROUP hGroup);
    void PlaceExpandedChild();
    void AnimateExpansion(HSHBGROUP hOld, HSHBGROUP hNew);
    void DrawHeaderFrames(CDC* pDC, CRect& rect, HSHBGROUP hGroup, COLORREF clrFace);
    void DrawHeaderContent(CDC* pDC, CRect rect, HSHBGROUP hGroup);
    void PaintHeader(CDC* pDC, HSHBGROUP hGroup);
    void RedrawHeader(HSHBGROUP hGroup);
    void SetHotGroup(HSHBGROUP hGroup);
    void BeginHeaderDrag(CPoint point);
    void DragHeaderTo(CPoint point);
    void EndHeaderDrag(BOOL bDrop);
    HSHBGROUP FindDropTarget(CPoint point) const;
    void DrawDropMarker(CDC* pDC, CRect rect, HSHBGROUP hGroup, COLORREF clrFace);
    void ReleasePressedGroup();
    void OnHeaderEditEnded(BOOL bOK);
    void DestroyGroupList(HSHBGROUP hGroup);
    static int CompareCaptions(HSHBGROUP hFirst, HSHBGROUP hSecond, LPARAM lParam);

    CImageList* m_pImageList = nullptr;
    HSHBGROUP m_hExpandedGroup = 0;
    HSHBGROUP m_hPressedGroup = 0;
    DWORD m_dwBarStyle = 0;
    std::map<HSHBGROUP, std::unique_ptr<Group>> m_groups;
    std::set<SHBGroupLook*> m_looks;
    std::map<HSHBGROUP, COXSHBListCtrl*> m_lists;
    std::map<HSHBGROUP, CRect> m_headerRects;
    CRect m_rectChildWnd;
    int m_nHeaderSpacing = 0;
    CRect m_rectChildMargins{5, 5, 5, 5};
    CSize m_sizeScrollButton{16, 16};
    UINT m_nScrollDelay = 200;
    UINT m_nAutoScrollDelay = 400;
    UINT m_nHoverDelay = 800;
    HSHBGROUP m_hLastGroup = 0;
    CFont m_fontHeader;
    BOOL m_bCreating = FALSE;
    BOOL m_bPressTimerExpired = FALSE;
    HSHBGROUP m_hHoverCandidate = 0;
    HSHBGROUP m_hHotGroup = 0;
    HSHBGROUP m_hContextGroup = 0;
    HSHBGROUP m_hDraggedGroup = 0;
    HSHBGROUP m_hDropTargetGroup = 0;
    HSHBGROUP m_hDragCandidate = 0;
    CPoint m_ptDragHotSpot;
    CImageList* m_pDragImage = nullptr;
    BOOL m_bDrawingDragImage = FALSE;
    COXShortcutBarSkinClassic* m_pClassicSkin = nullptr;
    COXSHBEdit m_edit;
    HSHBGROUP m_hEditedGroup = 0;
    COXDragDropTarget m_dropTarget;
    COXDragDropTarget* m_pRegisteredTarget = nullptr;
};
