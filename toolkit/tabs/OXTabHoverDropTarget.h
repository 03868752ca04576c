// COXTabHoverDropTarget: while data is dragged over a tab strip, the tab under
// the cursor is brought forward once per tab it enters; nothing is ever
// dropped. The strips say what bringing a tab forward means.
#pragma once

#include "framework/controls/TabCtrl.h"
#include "framework/ole/DropTarget.h"

class COXTabHoverDropTarget : public COleDropTarget
{
public:
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                           CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                          CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

    int GetHoveredTab() const { return m_nHoveredTab; }

protected:
    // The strip the target is registered with, or nullptr for another window.
    virtual CTabCtrl* GetStrip(CWnd* pWnd) const = 0;
    // Brings tab nTab forward; FALSE when it has nothing to show.
    virtual BOOL ActivateTab(CTabCtrl* pStrip, int nTab) = 0;

private:
    int m_nHoveredTab = -1;
};
