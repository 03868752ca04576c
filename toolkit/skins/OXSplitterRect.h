// COXSplitterRect: one splitter of a sizable dock bar, an 8-pixel strip
// between two bars of a row or between a row and the frame's client area.
// The dock bar rebuilds its splitters at every layout; the dock-bar part
// draws them.
#pragma once

#include "framework/Framework.h"

// A vertical strip between two bars side by side, dragged left and right.
constexpr BYTE OX_SPLITTER_VERT = 1;
// A horizontal strip, dragged up and down.
constexpr BYTE OX_SPLITTER_HORZ = 2;

class COXSplitterRect : public CObject
{
public:
    COXSplitterRect() = default;
    COXSplitterRect(BYTE type, const CRect& rect, UINT nPos = 0)
        : m_rect(rect), m_type(type), m_nPos(nPos)
    {
    }

    // In the dock bar's client coordinates.
    CRect m_rect{0, 0, 0, 0};
    BYTE m_type = OX_SPLITTER_VERT;
    // Index in the dock bar's bar array of the bar that the splitter precedes.
    UINT m_nPos = 0;
};
