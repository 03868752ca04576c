/*
 * Relays OLE drag and drop to the registered window. The callbacks fill a record on the stack,
 * SendRecord sends it synchronously, and the answer is read back from the same record, so a
 * handler must not keep its address. OnDragScroll alone acts on the answer itself: it starts or
 * stops auto-scrolling, with ScrollByBars as the step for windows that are no views.
 */
#include "toolkit/menus/OXDragDropTarget.h"

namespace {

// Stands in one byte of the scroll code for a direction that is not to scroll.
constexpr UINT kNoBarCode = 0xFF;

// Whether the window has the bar and its position can still move that way.
BOOL CanScrollBar(CWnd* pWnd, int nBar, DWORD dwStyle, UINT nCode)
{
    if (nCode == kNoBarCode || (pWnd->GetStyle() & dwStyle) == 0)
        return FALSE;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(pWnd->m_hWnd, nBar, &info))
        return FALSE;
    // SB_LINEUP and SB_LINELEFT have the same value, so one test serves both bars. Any other code
    // is taken as forward.
    if (nCode == SB_LINEUP)
        return info.nPos > info.nMin;
    // The last reachable position is one page less one before nMax. With nMax 99 and a page of 10
    // it is 90, so 89 can still move and 90 cannot; without a page it is nMax.
    const int nPage = static_cast<int>(info.nPage);
    return info.nPos < info.nMax - (nPage > 0 ? nPage - 1 : 0);
}

} // namespace

LRESULT COXDragDropTarget::SendRecord(CWnd* pWnd, UINT nMessage, COXDragDropTargetRecord& record)
{
    if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
        return 0;
    record.pWnd = pWnd;
    // Cleared here so that a window which writes no answer reads as 0.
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
    // The reply needs no check: an unanswered message leaves result at 0, which lacks
    // DROPEFFECT_SCROLL and so stops the scrolling.
    SendRecord(pWnd, WM_OXDRAGSCROLL, record);
    const auto effect = static_cast<DROPEFFECT>(record.result);
    if ((effect & DROPEFFECT_SCROLL) == 0) {
        StopAutoScroll(pWnd, dwKeyState, point);
        return effect;
    }
    if (pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        return COleDropTarget::OnDragScroll(pWnd, dwKeyState, point);
    return AutoScroll(pWnd, dwKeyState, point, ScrollByBars);
}

BOOL COXDragDropTarget::ScrollByBars(CWnd* pWnd, UINT nScrollCode, BOOL bDoScroll)
{
    const UINT nHorz = LOBYTE(nScrollCode);
    const UINT nVert = HIBYTE(nScrollCode);
    const BOOL bVert = CanScrollBar(pWnd, SB_VERT, WS_VSCROLL, nVert);
    const BOOL bHorz = CanScrollBar(pWnd, SB_HORZ, WS_HSCROLL, nHorz);
    // With bDoScroll FALSE this only asks whether a step is possible. Both answers were taken
    // before the first bar moves.
    if (bDoScroll && bVert)
        pWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(nVert, 0), 0);
    if (bDoScroll && bHorz)
        pWnd->SendMessage(WM_HSCROLL, MAKEWPARAM(nHorz, 0), 0);
    return bVert || bHorz;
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
    // The base class's default makes the framework go on to OnDrop, so a window that leaves
    // WM_OXDROPEX unanswered still gets WM_OXDROP.
    if (SendRecord(pWnd, WM_OXDROPEX, record) == 0)
        return COleDropTarget::OnDropEx(pWnd, pDataObject, dropDefault, dropList, point);
    return static_cast<DROPEFFECT>(record.result);
}
