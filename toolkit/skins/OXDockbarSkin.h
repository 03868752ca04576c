// COXDockbarSkin: the part that draws the non-client area of the sizable
// docking bars and the splitters and background of their dock bars.
#pragma once

#include "framework/Framework.h"

class COXSizeControlBar;
class COXSizeDockBar;
class COXSplitterRect;

class COXDockbarSkin
{
public:
    virtual ~COXDockbarSkin() = default;
    COXDockbarSkin(const COXDockbarSkin&) = delete;
    COXDockbarSkin& operator=(const COXDockbarSkin&) = delete;

    // Drawing operations draw nothing by default; each skin's part overrides
    // what its look draws.
    virtual void DrawCaption(CDC* /*pDC*/, COXSizeControlBar* /*pBar*/) {}
    virtual void DrawCloseButton(CDC* /*pDC*/, COXSizeControlBar* /*pBar*/) {}
    virtual void DrawExpandButton(CDC* /*pDC*/, COXSizeControlBar* /*pBar*/) {}
    // The gap between caption buttons.
    virtual int* GetCaptionMetric() { return &m_nButtonGap; }
    virtual void DrawNonClientArea(CDC* /*pDC*/, const CRect& /*rectWindow*/,
                                   COXSizeControlBar* /*pBar*/)
    {
    }
    virtual void DrawSplitter(CDC* /*pDC*/, COXSplitterRect* /*pSplitter*/,
                              COXSizeDockBar* /*pDockBar*/)
    {
    }
    virtual void OnNcPaintDockBar(COXSizeDockBar* /*pDockBar*/) {}
    virtual void EraseDockBarBackground(CDC* /*pDC*/, COXSizeDockBar* /*pDockBar*/) {}
    virtual void CalcClientRect(CDC* /*pDC*/, CRect& /*rectWindow*/, COXSizeControlBar* /*pBar*/) {}
    virtual void UpdateCaptionButtons(COXSizeControlBar* /*pBar*/) {}
    virtual COLORREF GetBorderColor() { return ::GetSysColor(COLOR_WINDOWFRAME); }

protected:
    COXDockbarSkin() = default;

    int m_nButtonGap = 0;
};
