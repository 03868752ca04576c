/*
 * Lets the control process the current message first, then adds the part's own drawing steps over
 * it through a client context.
 */
#include "toolkit/skins/OXStatusbarSkinClassic.h"

COXStatusbarSkinClassic::COXStatusbarSkinClassic() {}

void COXStatusbarSkinClassic::OnPaint(CStatusBar* pBar)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    pBar->Default();
    CClientDC dc(pBar);
    UpdateAllPanes(pBar, FALSE, TRUE);
    FillBackground(&dc, pBar);
    DrawPaneBorders(&dc, pBar);
    DrawPaneBitmaps(&dc, pBar);
}
