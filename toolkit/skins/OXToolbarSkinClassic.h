// COXToolbarSkinClassic: the system 3D look of the toolbar part; the fallback part
// a control makes for itself when no skin is current. The control draws its
// buttons; the part colours them with the bar's own colour settings.
#pragma once

#include "toolkit/skins/OXToolbarSkin.h"

class COXToolbarSkinClassic : public COXToolbarSkin
{
public:
    COXToolbarSkinClassic();

    void DrawGripper(CDC* pDC, const CRect& rectGripper, CToolBar* pBar) override;
    void DrawNonClientArea(CDC* pDC, const CRect& rectWindow, CToolBar* pBar) override;
    void DrawSeparator(CDC* pDC, const CRect& rectSeparator, CToolBar* pBar) override;
    void DrawCustomizeFrame(CDC* pDC, const CRect& rectButton, CToolBar* pBar) override;
    void OnCustomDraw(NMHDR*& pNotify, LRESULT*& pResult, CToolBar* pBar) override;
    void OnPaintHostedControl(CWnd* pHostedControl) override;
    void DrawMDIButtons(CDC* pDC, CToolBar* pMenuBar) override;
    BOOL CanEraseBackground() override { return TRUE; }

protected:
    // The common-controls version that chooses the part's older paths.
    virtual DWORD GetComCtlVersion() const;

private:
    LRESULT OnPrePaint(NMTBCUSTOMDRAW& draw, CToolBar* pBar);
    LRESULT OnItemPrePaint(NMTBCUSTOMDRAW& draw, CToolBar* pBar);
    LRESULT OnItemPostPaint(NMTBCUSTOMDRAW& draw, CToolBar* pBar);
    // Separators of a flat bar that older common controls do not draw.
    void DrawFlatSeparators(CDC* pDC, CToolBar* pBar);
};
