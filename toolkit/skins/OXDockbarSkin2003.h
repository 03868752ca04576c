// COXDockbarSkin2003: the "Office 2003" look of the dock-bar part, the XP part with
// the 2003 skin's gradients and theme colours: a 24-pixel gradient caption
// with a dotted gripper, and dock bars over the dock strip.
#pragma once

#include "toolkit/skins/OXDockbarSkinXP.h"

class COXSkin2003;

class COXDockbarSkin2003 : public COXDockbarSkinXP
{
public:
    explicit COXDockbarSkin2003(COXSkin2003* pSkin);

    void DrawCaption(CDC* pDC, CControlBar* pBar) override;
    void DrawCloseButton(CDC* pDC, CControlBar* pBar) override;
    void DrawExpandButton(CDC* pDC, CControlBar* pBar) override;
    void DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CControlBar* pBar) override;
    void DrawSplitter(CDC* pDC, COXSplitterRect* pSplitter, CDockBar* pDockBar) override;
    void EraseDockBarBackground(CDC* pDC, CDockBar* pDockBar) override;
    void CalcClientRect(CDC* pDC, CRect& rectWindow, CControlBar* pBar) override;
    void UpdateCaptionButtons(CControlBar* pBar) override;

protected:
    // The 2003 skin behind m_pSkin, for its gradient operations.
    COXSkin2003* GetSkin2003() const { return m_pSkin2003; }

    void PaintDockBarNonClient(CDC* pDC, const CRect& rectWindow, CDockBar* pDockBar) override;
    // TRUE where the system gradient is not to be trusted (Windows 95, 98
    // and Me): the caption gradient is then drawn line by line.
    virtual BOOL DrawsGradientsLineByLine() const;

private:
    // The bar is the first of its dock bar along the caption's side.
    static BOOL IsAtDockBarStart(CControlBar* pBar);
    void DrawCaptionText(CDC* pDC, CControlBar* pBar, const CRect& rectCaption);

    COXSkin2003* m_pSkin2003;
};
