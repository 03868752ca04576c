// COXSHBListCtrl: the list of one shortcut-bar group's items, a list view
// that lays out, draws and hit-tests its single column of items itself, with
// hot, pressed and selected items and scroll buttons instead of scroll bars.
#pragma once

#include "toolkit/menus/OXDragDropSource.h"
#include "toolkit/menus/OXDragDropTarget.h"
#include "toolkit/shortcutbar/OXSHBEdit.h"
#include "toolkit/shortcutbar/OXShortcutBarDefs.h"

#include <map>

class COXShortcutBar;
class COXShortcutBarSkin;

class COXSHBListCtrl : public CListCtrl
{
    DECLARE_DYNCREATE(COXSHBListCtrl)
public:
    // Hit-test answers of the scroll buttons and of the spaces in an item.
    static constexpr int kHitScrollUp = -3;
    static constexpr int kHitScrollDown = -4;
    static constexpr int kHitInItemUnion = -2;
    static constexpr int kHitInItem = -1;
    static constexpr UINT_PTR kScrollTimer = 1;
    static constexpr UINT_PTR kTrackTimer = 275;
    static constexpr UINT kTrackDelay = 200;
    static constexpr int kItemGap = 6;
    static constexpr int kIconMargin = 3;
    static constexpr int kViewMargin = 2;
    static constexpr int kLabelGrowth = 4;
    // A drag starts after the mouse moved this far (horizontal plus vertical).
    static constexpr int kDragDistance = 8;
    // Rows of the insert mark's arrowheads: either side of a gap between two
    // items, one side at the first and the last position.
    static constexpr int kMarkArrowRows = 7;
    static constexpr int kMarkEdgeArrowRows = 10;

    COXSHBListCtrl();
    ~COXSHBListCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    void PreSubclassWindow() override;

    COXShortcutBar* GetShortcutBar() const { return m_pShortcutBar; }
    HSHBGROUP GetShortcutBarGroup() const { return m_hGroup; }
    DWORD GetBarStyle() const;
    int GetView() const;
    COLORREF GetGroupBkColor();
    COLORREF GetGroupTextColor();

    int GetPressedItem() const { return m_nPressedItem; }
    int GetSelectedItem() const { return m_nSelectedItem; }
    int GetHotItem() const { return m_nHotItem; }
    int GetLastHotItem() const { return m_nLastHotItem; }
    virtual int SetPressedItem(int nItem);
    int SetSelectedItem(int nItem);
    int SetHotItem(int nItem);

    int HitTest(CPoint point, UINT* pFlags, BOOL bIgnoreScrollButtons = FALSE) const;
    BOOL GetItemRect(int nItem, LPRECT pRect, UINT nCode) const;
    CRect GetViewRect() const;
    int GetCountPerPage() const;
    BOOL Scroll(CSize size);
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    int GetTopIndex() const;
    int FindNearestItem(int nStart, CPoint point, UINT nDirection, BOOL bWrap) const;
    BOOL RedrawItem(int nItem);
    CPoint GetScrollOffset() const { return m_ptOrigin; }
    CRect GetScrollUpRect() const { return m_rectScrollUp; }
    CRect GetScrollDownRect() const { return m_rectScrollDown; }
    BOOL IsScrolling() const { return m_bScrollingUp || m_bScrollingDown; }

    // Hands a notification to the bar, or sends it to the owner when alone.
    LRESULT SendSHBNotification(UINT nCode, int nItem, LPARAM lParam = 0);

    // With style 0x0010 each item is a tool whose id is its index plus one.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The text of an item's tooltip, from the owner (0x80E0).
    CString GetItemTipText(int nItem);

    // Starts editing an item's label in place (style 0x0008); the editor, or
    // null when no editing started.
    COXSHBEdit* EditLabel(int nItem);
    int GetEditedItem() const { return m_nEditedItem; }
    COXSHBEdit* GetEditControl() { return &m_edit; }
    virtual BOOL CreateEditControl();

    // Item drag and drop. SetDragItem builds the item's data and posts the
    // drag (-1 ends it); DoItemDrag runs it.
    void SetDragItem(int nItem);
    int GetDragItem() const { return m_nDragItem; }
    virtual void DoItemDrag(int nItem, COleDataSource* pDataSource);
    // A new image list holding the item as drawn (the caller owns it).
    virtual CImageList* CreateDragImage(int nItem);
    virtual COXDragDropSource* GetDropSource();
    virtual COXDragDropTarget* GetDropTarget();
    // Each answers non-zero when it wrote its answer into the record.
    virtual LRESULT OnDragEnter(COXDragDropTargetRecord* pRecord);
    virtual LRESULT OnDragOver(COXDragDropTargetRecord* pRecord);
    virtual LRESULT OnDragLeave(COXDragDropTargetRecord* pRecord);
    virtual LRESULT OnDrop(COXDragDropTargetRecord* pRecord);
    // The index a drop would insert before, -1 when none.
    int GetInsertPosition() const { return m_nInsertPosition; }
    // The insert mark's rectangle in client coordinates (empty without one).
    CRect GetInsertMarkRect() const;
    virtual void DrawInsertMark(CDC* pDC);
    // The registered clipboard format of a dragged item.
    static CLIPFORMAT GetItemClipFormat();

    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    virtual void DrawScrollButtons(CDC* pDC);
    virtual void CalculateBoundRects();
    virtual void CalculateScrollRects();

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
    LRESULT OnSetShortcutBarGroup(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupInfoChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnShortcutBarInfoChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnCheckMousePos(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopulateContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnDoItemDrag(WPARAM wParam, LPARAM lParam);
    LRESULT OnOXDragEnter(WPARAM wParam, LPARAM lParam);
    LRESULT OnOXDragOver(WPARAM wParam, LPARAM lParam);
    LRESULT OnOXDragLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnOXDrop(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL AnswerListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL AnswerItemChange(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void OnItemInserted(int nItem);
    void OnItemDeleted(int nItem);
    void Relayout();
    // After an insertion or deletion; no repaint while something is dragged over.
    void RelayoutItems();
    CRect GetUsableRect() const;
    CRect GetScrollRange(int nReference) const;
    int GetDefaultReference() const;
    CImageList* GetViewImageList() const;
    CFont* MakeItemFont(CFont& font, BOOL bUnderline);
    void MeasureItem(CDC* pDC, int nItem, int nTop, int nWidth);
    // Places a label of the text beside or under the icon (both relative to
    // the item's top-left) and answers the item's height.
    int PlaceLabel(CDC* pDC, const CString& strText, int nWidth, CRect& rectIcon,
                   CRect& rectLabel) const;
    CRect MeasureBlankLabel(int nItem);
    SHBEditInfo MakeLabelEditInfo(const CRect& rectLabel, const CString& strText, CFont* pFont);
    void OnLabelEditEnded(BOOL bOK);
    void FillListBackground(CDC* pDC, const CRect& rect);
    void DrawItemFrame(CDC* pDC, int nItem, const CRect& rectIcon);
    void StartScrolling(BOOL bUp, BOOL bByHover = FALSE);
    void AutoScrollAt(CPoint point);
    void StopScrolling();
    void ScrollStep();
    void CheckMousePos();
    void RegisterDropTarget();
    void TrackDragCandidate(UINT nFlags, CPoint point);
    COleDataSource* BuildDragData(int nItem);
    int FindInsertPosition(CPoint point) const;
    void SetInsertPosition(int nPosition);
    BOOL InsertDroppedItem(COleDataObject* pDataObject);
    CImageList* GetDropImageList(UINT nKind);

    COXShortcutBar* m_pShortcutBar = nullptr;
    HSHBGROUP m_hGroup = 0;
    int m_nPressedItem = -1;
    int m_nHotItem = -1;
    int m_nLastHotItem = -1;
    int m_nSelectedItem = -1;
    std::map<int, CRect> m_itemRects;
    std::map<int, CRect> m_iconRects;
    std::map<int, CRect> m_labelRects;
    CRect m_rectScrollUp;
    CRect m_rectScrollDown;
    CPoint m_ptOrigin{0, 0};
    BOOL m_bMouseInside = FALSE;
    BOOL m_bScrollingUp = FALSE;
    BOOL m_bScrollingDown = FALSE;
    BOOL m_bAutoScroll = FALSE;
    BOOL m_bTrackTimerRunning = FALSE;
    BOOL m_bCreating = FALSE;
    COXSHBEdit m_edit;
    int m_nEditedItem = -1;

    COXDragDropSource m_dropSource;
    COXDragDropTarget m_dropTarget;
    COXDragDropTarget* m_pRegisteredTarget = nullptr;
    // Hold icons received by a drop when the list has no image list of its own.
    CImageList m_ilNormal;
    CImageList m_ilSmall;
    CImageList* m_pDragImage = nullptr;
    CPoint m_ptDragHotSpot{0, 0};
    CPoint m_ptButtonDown{0, 0};
    int m_nDragCandidate = -1;
    int m_nDragItem = -1;
    int m_nInsertPosition = -1;
    // Where a drop from this list's own drag inserted, -1 when elsewhere.
    int m_nDroppedAt = -1;
    BOOL m_bItemDrag = FALSE;
    BOOL m_bDragOver = FALSE;
    BOOL m_bDrawingDragImage = FALSE;
};
