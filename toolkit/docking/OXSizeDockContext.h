// COXSizeDockContext: the dock context of every sizable bar. Its drag shows
// a thin rectangle over a dock site, sized as the bar would dock there
// (sharing the row with the bars already in it), or the thick hatched frame
// where the bar would float; on release it docks the bar into the dock bar
// with the docked size shown, or floats it. Ctrl held prevents docking.
#pragma once

#include "framework/Framework.h"

// Status text shown while a bar that may dock on every side is dragged.
constexpr UINT ID_OXSIZEDOCK_PRESSCTRL = 26430;

class COXSizeDockContext : public CDockContext
{
public:
    explicit COXSizeDockContext(CControlBar* pBar);

    void StartDrag(CPoint pt) override;
    void ToggleDocking() override;

    // Steps of the drag; they replace the framework context's.
    void Move(CPoint pt);
    void OnKey(int nChar, BOOL bDown);
    DWORD CanDock();
    CDockBar* GetTargetDockBar();
    void DrawFocusRect(BOOL bRemove = FALSE);
    BOOL Track();
    void EndDrag();
    void CancelLoop();

    // Rectangle drawn while over a dock site (screen).
    CRect m_rectDock;
    // Spans the frame's inner width at the bar's place, as thick as the bar
    // docks horizontally.
    CRect m_rectHorzCandidate;
    // Spans the frame's inner height, as wide as the bar docks vertically.
    CRect m_rectVertCandidate;
    CDockBar* m_pTargetDockBar = nullptr;

protected:
    // The frame's client area left by its bars, widened over the left and
    // right dock bars (screen).
    CRect GetInnerArea() const;
    // The drag and floating-frame rectangles from the bar's window rectangle.
    BOOL InitDragRects(CPoint pt);
    // The frame's own docking test of rect against the sides in dwSides.
    DWORD TestSides(const CRect& rect, DWORD dwSides, CDockBar** ppDockBar) const;
    DWORD DockHorizontally();
    DWORD DockVertically();
    void DockBar();
    void FloatBar();
    BOOL IsInMDIFloatWnd() const;
    void SetStatusText(UINT nID) const;

    BOOL m_bLocked = FALSE;
};
