#include "toolkit/menubar/OXMenuDockBar.h"

#include "toolkit/menubar/OXMenuBar.h"

IMPLEMENT_DYNAMIC(COXMenuDockBar, COXSizeDockBar)

std::vector<COXMenuBar*> COXMenuDockBar::IsolateMenuBars()
{
    std::vector<COXMenuBar*> menuBars;
    for (int i = 1; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        auto* pMenuBar = dynamic_cast<COXMenuBar*>(GetDockedControlBar(i));
        if (pMenuBar == nullptr || !pMenuBar->IsWholeRow() || !pMenuBar->IsVisible())
            continue;
        if (m_arrBars[i - 1] != nullptr) {
            m_arrBars.InsertAt(i, static_cast<void*>(nullptr));
            ++i;
        }
        if (i + 1 < static_cast<int>(m_arrBars.GetSize()) && m_arrBars[i + 1] != nullptr)
            m_arrBars.InsertAt(i + 1, static_cast<void*>(nullptr));
        menuBars.push_back(pMenuBar);
    }
    return menuBars;
}

CSize COXMenuDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The menu bar reports the whole side as its length while its dock bar
    // lays out, so the row it has to itself spans the frame.
    const std::vector<COXMenuBar*> menuBars = IsolateMenuBars();
    for (COXMenuBar* pMenuBar : menuBars)
        pMenuBar->SetInMenuDockLayout(TRUE);
    const CSize size = COXSizeDockBar::CalcFixedLayout(bStretch, bHorz);
    for (COXMenuBar* pMenuBar : menuBars)
        pMenuBar->SetInMenuDockLayout(FALSE);
    return size;
}

void COXMenuDockBar::MoveToFirstRow(CControlBar* pBar)
{
    const int nPos = FindBar(pBar);
    if (nPos <= 0)
        return;
    RemoveEntry(nPos);
    m_arrBars.InsertAt(1, pBar);
    m_arrBars.InsertAt(2, static_cast<void*>(nullptr));
    // A row left with nothing but its end marker goes.
    for (int i = 3; i < static_cast<int>(m_arrBars.GetSize()); ++i) {
        if (m_arrBars[i] == nullptr && m_arrBars[i - 1] == nullptr)
            m_arrBars.RemoveAt(i--);
    }
}
