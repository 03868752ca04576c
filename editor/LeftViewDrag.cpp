// Dragging tasks within the task tree: the drop lands after the target item,
// as its last child with Shift, as a copy with Ctrl. A drop on a dragged
// item, inside a dragged subtree, on the add item or outside the tree is
// refused and changes nothing.
#include "editor/LeftView.h"
#include "editor/TaskClipboard.h"

#include <cstdlib>

namespace {

void ShowCursor(LPCSTR cursor)
{
    ::SetCursor(::LoadCursorA(nullptr, cursor));
}

} // namespace

void CLeftView::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    BeginTaskDrag();
}

void CLeftView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        TrackDrag(point);
        return;
    }
    // A drag starts once the pointer has left the system's drag rectangle
    // around the press on a task.
    const BOOL beyondDragRect = std::abs(point.x - m_ptPress.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                                std::abs(point.y - m_ptPress.y) > ::GetSystemMetrics(SM_CYDRAG);
    if ((nFlags & MK_LBUTTON) != 0 && m_bPressedOnTask && beyondDragRect) {
        BeginTaskDrag();
        if (m_bDragging)
            TrackDrag(point);
        return;
    }
    Default();
}

void CLeftView::BeginTaskDrag()
{
    HTREEITEM first = GetFirstSelectedItem();
    if (m_bDragging || m_bLabelEditing || first == nullptr || first == m_hRootItem)
        return;
    m_DraggedItems.clear();
    for (HTREEITEM item = first; item != nullptr; item = GetNextSelectedItem(item))
        m_DraggedItems.push_back(item);
    m_bDragging = TRUE;
    m_bDropAllowed = FALSE;
    m_hDropTarget = nullptr;
    m_pWndUnderCursor = nullptr;
    SetCapture();
    CreateDragImage();
}

BOOL CLeftView::IsDragged(HTREEITEM item) const
{
    for (HTREEITEM dragged : m_DraggedItems) {
        if (item == dragged || IsInSubtree(dragged, item))
            return TRUE;
    }
    return FALSE;
}

void CLeftView::AllowDropOn(HTREEITEM item)
{
    m_bDropAllowed = TRUE;
    SetInsertLine(item);
    ShowCursor(IDC_ARROW);
}

void CLeftView::RefuseDrop()
{
    // A refused place never drops on the target of an earlier place.
    m_bDropAllowed = FALSE;
    SetInsertLine(nullptr);
    ShowCursor(IDC_NO);
}

// The line under the drop target is the view's own: the tree control keeps
// an insert mark it was once given where a null item does not take it away,
// so a drag that ended without rebuilding the tree (a refused drop, a
// protected task) left it drawn.
void CLeftView::SetInsertLine(HTREEITEM item)
{
    if (item == m_hDropTarget)
        return;
    InvalidateInsertLine();
    m_hDropTarget = item;
    InvalidateInsertLine();
}

// The drag image keeps what the screen showed under it and puts that back
// when it moves on: a paint made under it would be undone then, leaving a
// piece of the insert line where the line had gone. It is hidden for every
// paint of the tree, so it takes the screen as painted.
void CLeftView::OnPaint()
{
    const BOOL imageShown = m_hDragImage != nullptr && ::ImageList_DragShowNolock(FALSE);
    Default();
    if (imageShown)
        ::ImageList_DragShowNolock(TRUE);
}

void CLeftView::InvalidateInsertLine()
{
    CRect row;
    if (m_hDropTarget == nullptr || !GetTreeCtrl().GetItemRect(m_hDropTarget, &row, FALSE))
        return;
    row.top = row.bottom - kInsertLineThickness;
    row.bottom += kInsertLineThickness;
    InvalidateRect(&row, TRUE);
}

void CLeftView::TrackDrag(CPoint point)
{
    m_ptCursor = point;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_hDragImage != nullptr)
        ::ImageList_DragMove(screen.x, screen.y);
    m_pWndUnderCursor = CWnd::WindowFromPoint(screen);
    // Only this tree takes the drop: another window, or the tree of another
    // show, refuses it.
    if (m_pWndUnderCursor != this) {
        RefuseDrop();
        return;
    }
    CTreeCtrl& tree = GetTreeCtrl();
    UINT flags = 0;
    HTREEITEM hit = tree.HitTest(point, &flags);
    if (hit == nullptr) {
        // Below every item the last visible item stands in for the hit.
        HTREEITEM last = tree.GetFirstVisibleItem();
        for (HTREEITEM next = last; next != nullptr; next = tree.GetNextVisibleItem(next))
            last = next;
        CRect lastRect;
        if (last != nullptr && tree.GetItemRect(last, &lastRect, FALSE) &&
            point.y >= lastRect.bottom) {
            hit = last;
            flags = TVHT_ONITEMLABEL;
        }
    }
    if (hit == nullptr || (flags & TVHT_ONITEMLABEL) == 0 || IsAddItem(hit) || IsDragged(hit)) {
        RefuseDrop();
        return;
    }
    AllowDropOn(hit);
}

void CLeftView::EndDrag(BOOL drop, UINT nFlags)
{
    HTREEITEM target = drop && m_bDropAllowed ? m_hDropTarget : nullptr;
    const std::vector<HTREEITEM> dragged = m_DraggedItems;
    m_bDragging = FALSE;
    m_bDropAllowed = FALSE;
    SetInsertLine(nullptr);
    m_DraggedItems.clear();
    DestroyDragImage();
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    ShowCursor(IDC_ARROW);
    if (target == nullptr || dragged.empty())
        return;
    const int mode = (nFlags & MK_SHIFT) != 0 ? kPasteTasksAsLastChild : kPasteTasksAfter;
    MoveItems(dragged, target, mode, (nFlags & MK_CONTROL) != 0);
}

LRESULT CLeftView::OnCaptureChanged(WPARAM, LPARAM)
{
    // Another window took the mouse: the drag ends without a drop.
    if (m_bDragging)
        EndDrag(FALSE, 0);
    return 0;
}

void CLeftView::CreateDragImage()
{
    DestroyDragImage();
    HTREEITEM item = m_DraggedItems.empty() ? nullptr : m_DraggedItems.front();
    CRect text;
    if (item == nullptr || !GetTreeCtrl().GetItemRect(item, &text, TRUE) || text.IsRectEmpty())
        return;
    const CString label = GetTreeCtrl().GetItemText(item);
    HDC screen = ::GetDC(m_hWnd);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, text.Width(), text.Height());
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    HGDIOBJ oldFont = ::SelectObject(memory, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    CRect bounds(0, 0, text.Width(), text.Height());
    ::FillRect(memory, &bounds, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(memory, TRANSPARENT);
    ::DrawTextA(memory, label.GetString(), label.GetLength(), &bounds,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
    m_hDragImage = ::ImageList_Create(text.Width(), text.Height(), ILC_COLOR24 | ILC_MASK, 1, 1);
    if (m_hDragImage != nullptr)
        ::ImageList_AddMasked(m_hDragImage, bitmap, RGB(255, 255, 255));
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(m_hWnd, screen);
    if (m_hDragImage == nullptr)
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ::ImageList_BeginDrag(m_hDragImage, 0, 0, 0);
    ::ImageList_DragEnter(nullptr, cursor.x, cursor.y);
}

void CLeftView::DestroyDragImage()
{
    if (m_hDragImage == nullptr)
        return;
    ::ImageList_DragLeave(nullptr);
    ::ImageList_EndDrag();
    ::ImageList_Destroy(m_hDragImage);
    m_hDragImage = nullptr;
}
