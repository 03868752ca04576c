/*
 * Offers each step of a drag to the owner window before falling back on the framework's default.
 * The three overrides work alike: they fill a local record, send it through SendRecord and use
 * record.result only when the reply is not zero.
 */
#include "toolkit/menus/OXDragDropSource.h"

LRESULT COXDragDropSource::SendRecord(UINT nMessage, COXDragDropSourceRecord& record) const
{
    if (m_pOwner == nullptr || !::IsWindow(m_pOwner->GetSafeHwnd()))
        return 0;
    // SendMessage returns only after the owner has handled the message, so the address of the
    // caller's local record stays valid throughout.
    return m_pOwner->SendMessage(nMessage, 0, reinterpret_cast<LPARAM>(&record));
}

SCODE COXDragDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    COXDragDropSourceRecord record;
    record.dwKeyState = dwKeyState;
    record.bEscapePressed = bEscapePressed;
    if (SendRecord(WM_OXQUERYCONTINUEDRAG, record) == 0)
        return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
    return static_cast<SCODE>(record.result);
}

SCODE COXDragDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    COXDragDropSourceRecord record;
    record.dropEffect = dropEffect;
    if (SendRecord(WM_OXGIVEFEEDBACK, record) == 0)
        return COleDropSource::GiveFeedback(dropEffect);
    return static_cast<SCODE>(record.result);
}

BOOL COXDragDropSource::OnBeginDrag(CWnd* pWnd)
{
    COXDragDropSourceRecord record;
    record.pWnd = pWnd;
    if (SendRecord(WM_OXBEGINDRAG, record) == 0)
        return COleDropSource::OnBeginDrag(pWnd);
    return static_cast<BOOL>(record.result);
}
