// COXDragDropTarget: a drop target that hands every OLE callback to the window
// it is registered for, as a private message carrying a COXDragDropTargetRecord
// by address in lParam (wParam 0). A window that answers a message non-zero has
// written its answer into the record; a window that ignores the messages gets
// DROPEFFECT_NONE for enter, over and scroll, FALSE for a drop and the
// framework's default for leave and drop-ex. Toolbars, menus and the shortcut
// bar use it while their commands are customized.
#pragma once

#include "framework/Framework.h"

// Messages of the drop target to its window.
constexpr UINT WM_OXDRAGENTER = 0x80AD;
constexpr UINT WM_OXDRAGLEAVE = 0x80AE;
constexpr UINT WM_OXDRAGOVER = 0x80AF;
constexpr UINT WM_OXDRAGSCROLL = 0x80B0;
constexpr UINT WM_OXDROP = 0x80B1;
constexpr UINT WM_OXDROPEX = 0x80B2;

// What a drop target passes, by address in lParam, to its window's handler.
struct COXDragDropTargetRecord
{
    CWnd* pWnd = nullptr;                    // window the target is registered for
    COleDataObject* pDataObject = nullptr;   // the drag's data (null for leave and scroll)
    DWORD dwKeyState = 0;                    // MK_ flags (0 for drop, drop-ex and leave)
    CPoint point{0, 0};                      // cursor in client coordinates (0 for leave)
    DROPEFFECT dropEffect = DROPEFFECT_NONE; // OLE's effect for a drop, the default for drop-ex
    DROPEFFECT dropList = DROPEFFECT_NONE;   // allowed effects, for drop-ex
    LRESULT result = 0;                      // the window's answer
};

class COXDragDropTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                           CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                          CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    // The window's answer; only DROPEFFECT_SCROLL from it starts the default
    // auto-scroll: a view's through the framework, any other window's by its
    // own scroll bars (WM_VSCROLL, WM_HSCROLL) within their ranges.
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                        DROPEFFECT dropList, CPoint point) override;

protected:
    // Sends the message with the record; the window's reply.
    static LRESULT SendRecord(CWnd* pWnd, UINT nMessage, COXDragDropTargetRecord& record);
    // Sends an enter or over record; the effect the window answered, none when silent.
    static DROPEFFECT AskEffect(CWnd* pWnd, UINT nMessage, COleDataObject* pDataObject,
                                DWORD dwKeyState, CPoint point);
    // One auto-scroll step of a window that is no view: each direction
    // through the window's scroll bar, where it has one (its style) and the
    // bar is not yet at that end of its range.
    static BOOL ScrollByBars(CWnd* pWnd, UINT nScrollCode, BOOL bDoScroll);
};
