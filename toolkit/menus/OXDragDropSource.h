// COXDragDropSource: a drop source that asks its owner window, by private
// messages carrying a COXDragDropSourceRecord by address in lParam (wParam 0),
// how a drag goes on. An owner that answers non-zero has written its answer
// into the record; without an owner, or with a zero reply, the framework's
// default behaviour holds. A control sets itself as owner before each drag.
#pragma once

#include "framework/Framework.h"

// Messages of the drop source to its owner.
constexpr UINT WM_OXGIVEFEEDBACK = 0x80B3;
constexpr UINT WM_OXBEGINDRAG = 0x80B4;
constexpr UINT WM_OXQUERYCONTINUEDRAG = 0x80B5;

struct COXDragDropSourceRecord
{
    CWnd* pWnd = nullptr;                    // the window of a begin-drag
    DWORD dwKeyState = 0;                    // MK_ flags, for query-continue
    BOOL bEscapePressed = FALSE;             // for query-continue
    DROPEFFECT dropEffect = DROPEFFECT_NONE; // for give-feedback
    LRESULT result = 0;                      // the owner's answer
};

class COXDragDropSource : public COleDropSource
{
public:
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    BOOL OnBeginDrag(CWnd* pWnd) override;

    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() const { return m_pOwner; }

private:
    // The owner's reply to the message (0 without an owner window).
    LRESULT SendRecord(UINT nMessage, COXDragDropSourceRecord& record) const;

    CWnd* m_pOwner = nullptr;
};
