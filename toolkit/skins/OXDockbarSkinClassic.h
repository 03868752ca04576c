// COXDockbarSkinClassic: the system 3D look of the dock-bar part; the fallback part
// a control makes for itself when no skin is current.
#pragma once

#include "toolkit/skins/OXDockbarSkin.h"

class COXDockbarSkinClassic : public COXDockbarSkin
{
public:
    COXDockbarSkinClassic();

    void DrawCaption(CDC* pDC, CControlBar* pBar) override;
    void DrawCloseButton(CDC* pDC, CControlBar* pBar) override;
    void DrawExpandButton(CDC* pDC, CControlBar* pBar) override;
    void DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CControlBar* pBar) override;
    void DrawSplitter(CDC* pDC, COXSplitterRect* pSplitter, CDockBar* pDockBar) override;
    void OnNcPaintDockBar(CDockBar* pDockBar) override;
    void EraseDockBarBackground(CDC* pDC, CDockBar* pDockBar) override;
    void CalcClientRect(CDC* pDC, CRect& rectWindow, CControlBar* pBar) override;
    void UpdateCaptionButtons(CControlBar* pBar) override;
    COLORREF GetBorderColor() override { return ::GetSysColor(COLOR_WINDOWFRAME); }

protected:
    CFont m_fontCaption;
    CFont m_fontSmallCaption;

private:
    // A system caption button, drawn off screen and copied to its place.
    static void DrawFrameButton(CDC* pDC, const CRect& rectButton, UINT nState);
};
