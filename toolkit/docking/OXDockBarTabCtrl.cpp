#include "toolkit/docking/OXDockBarTabCtrl.h"

int COXDockBarTabCtrl::IndexOfBar(CControlBar* pBar) const
{
    if (m_hWnd == nullptr)
        return -1;
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_PARAM;
        if (GetItem(i, &item) && reinterpret_cast<CControlBar*>(item.lParam) == pBar)
            return i;
    }
    return -1;
}
