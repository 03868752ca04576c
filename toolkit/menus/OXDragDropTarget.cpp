#include "toolkit/menus/OXDragDropTarget.h"

LRESULT COXDragDropTarget::SendRecord(CWnd* pWnd, UINT nMessage, COXDragDropTargetRecord& record)
{
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return 0;
    record.pWnd = pWnd;
    record.result = 0;
    return pWnd->SendMessage(nMessage, 0, reinterpret_cast<LPARAM>(&record));
}

// Enter and over ask the window the same way: a silent window takes nothing.
DROPEFFECT COXDragDropTarget::AskEffect(CWnd* pWnd, UINT nMessage, COleDataObject* pDataObject,
                                        DWORD dwKeyState, CPoint point)
{
    COXDragDropTargetRecord record;
    record.pDataObject = pDataObject;
    record.dwKeyState = dwKeyState;
    record.point = point;
    if (SendRecord(pWnd, nMessage, record) == 0)
        return DROPEFFECT_NONE;
    return static_cast<DROPEFFECT>(record.result);
}

DROPEFFECT COXDragDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                          CPoint point)
{
    return AskEffect(pWnd, WM_OXDRAGENTER, pDataObject, dwKeyState, point);
}

DROPEFFECT COXDragDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                         CPoint point)
{
    return AskEffect(pWnd, WM_OXDRAGOVER, pDataObject, dwKeyState, point);
}

void COXDragDropTarget::OnDragLeave(CWnd* pWnd)
{
    COXDragDropTargetRecord record;
    if (SendRecord(pWnd, WM_OXDRAGLEAVE, record) == 0)
        COleDropTarget::OnDragLeave(pWnd);
}

DROPEFFECT COXDragDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    COXDragDropTargetRecord record;
    record.dwKeyState = dwKeyState;
    record.point = point;
    SendRecord(pWnd, WM_OXDRAGSCROLL, record);
    const auto effect = static_cast<DROPEFFECT>(record.result);
    if ((effect & DROPEFFECT_SCROLL) == 0)
        return effect;
    if (pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        return COleDropTarget::OnDragScroll(pWnd, dwKeyState, point);
    return AutoScroll(pWnd, dwKeyState, point);
}

DROPEFFECT COXDragDropTarget::AutoScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    CRect rectClient;
    pWnd->GetClientRect(&rectClient);
    CRect rectInside = rectClient;
    rectInside.DeflateRect(kScrollInset, kScrollInset);
    if (!rectClient.PtInRect(point) || rectInside.PtInRect(point))
        return DROPEFFECT_NONE;
    const DWORD dwStyle = pWnd->GetStyle();
    BOOL bScrolled = FALSE;
    if ((dwStyle & WS_VSCROLL) != 0 && (point.y < rectInside.top || point.y >= rectInside.bottom)) {
        const WPARAM nCode = point.y < rectInside.top ? SB_LINEUP : SB_LINEDOWN;
        pWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), 0);
        bScrolled = TRUE;
    }
    if ((dwStyle & WS_HSCROLL) != 0 && (point.x < rectInside.left || point.x >= rectInside.right)) {
        const WPARAM nCode = point.x < rectInside.left ? SB_LINELEFT : SB_LINERIGHT;
        pWnd->SendMessage(WM_HSCROLL, MAKEWPARAM(nCode, 0), 0);
        bScrolled = TRUE;
    }
    if (!bScrolled)
        return DROPEFFECT_NONE;
    // As during any drag: Ctrl copies, otherwise the drag moves.
    const DROPEFFECT effect = (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return DROPEFFECT_SCROLL | effect;
}

BOOL COXDragDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                               CPoint point)
{
    COXDragDropTargetRecord record;
    record.pDataObject = pDataObject;
    record.dropEffect = dropEffect;
    record.point = point;
    if (SendRecord(pWnd, WM_OXDROP, record) == 0)
        return FALSE;
    return record.result != 0 ? TRUE : FALSE;
}

DROPEFFECT COXDragDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject,
                                       DROPEFFECT dropDefault, DROPEFFECT dropList, CPoint point)
{
    COXDragDropTargetRecord record;
    record.pDataObject = pDataObject;
    record.dropEffect = dropDefault;
    record.dropList = dropList;
    record.point = point;
    if (SendRecord(pWnd, WM_OXDROPEX, record) == 0)
        return COleDropTarget::OnDropEx(pWnd, pDataObject, dropDefault, dropList, point);
    return static_cast<DROPEFFECT>(record.result);
}
