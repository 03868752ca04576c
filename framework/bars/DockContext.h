// CDockContext: the mouse drag of a dockable bar. While the user drags it
// shows where the bar would land (a thin rectangle over a dock bar, a thick
// one where it would float); on release it docks or floats the bar there.
// It remembers the most recent docked and floating places for ToggleDocking.
#pragma once

#include "framework/gdi/Point.h"
#include "framework/gdi/Rect.h"
#include "framework/gdi/Size.h"

class CControlBar;
class CDC;
class CDockBar;
class CFrameWnd;

class CDockContext
{
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // Runs the drag that starts at screen point pt until release or cancel.
    virtual void StartDrag(CPoint pt);
    // Floating frames are resized by the system; nothing to track here.
    virtual void StartResize(int nHitTest, CPoint pt);
    // A floating bar docks at its most recent dock place, a docked one floats.
    virtual void ToggleDocking();

    // Steps of the drag, usable by derived contexts.
    void InitLoop();
    void CancelLoop();
    BOOL Track();
    void Move(CPoint pt);
    void OnKey(int nChar, BOOL bDown);
    void EndDrag();
    DWORD CanDock();
    CDockBar* GetDockBar(DWORD dwOverDockStyle);
    void DrawFocusRect(BOOL bRemoveRect = FALSE);

    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;
    DWORD m_dwDockStyle = 0;     // the sides the bar may dock to
    DWORD m_dwOverDockStyle = 0; // the side the drag is over now, 0 to float
    DWORD m_dwStyle = 0;         // the bar's style when the drag began
    CPoint m_ptLast;
    CPoint m_ptStart; // where the drag began
    CRect m_rectLast;
    CSize m_sizeLast;
    BOOL m_bDitherLast = FALSE;
    CDC* m_pDC = nullptr;
    BOOL m_bFlip = FALSE;
    BOOL m_bForceFrame = FALSE; // Ctrl held: never dock
    BOOL m_bDragging = FALSE;
    CRect m_rectDragHorz;      // the bar's docked shape along a top or bottom side
    CRect m_rectDragVert;      // ... along a left or right side
    CRect m_rectFrameDragHorz; // its floating shape, laid out horizontally
    CRect m_rectFrameDragVert; // ... vertically
    UINT m_uMRUDockID = 0;     // the dock bar it was last docked to
    CRect m_rectMRUDockPos;    // where it lay there (screen)
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos; // where its floating frame last stood
    BOOL m_bHasMRUFloatPos = FALSE;

    // Records the bar's current place (docked or floating) as its most recent one.
    void RememberPlace();

protected:
    CRect CurrentRect() const;
    // The bar's docked and floating shapes where the drag from pt begins.
    void PlaceDragRects(CPoint pt);
};
