// COXSkinnedTabCtrl: the common tab control painted by the current skin's
// tab part. Its spin member is attached by the part to the control's own
// scroll arrows, so they are painted by the skin as well.
#pragma once

#include "framework/Framework.h"
#include "toolkit/skins/OXTabSkin.h"
#include "toolkit/tabs/OXSkinnedSpinCtrl.h"

class COXTabSkinClassic;

class COXSkinnedTabCtrl : public CTabCtrl, public COXSkinnedTabHost
{
    DECLARE_DYNAMIC(COXSkinnedTabCtrl)
public:
    COXSkinnedTabCtrl() = default;
    ~COXSkinnedTabCtrl() override;

    // The current skin's tab part, else this control's own classic part.
    COXTabSkin* GetTabSkin();
    COXSkinnedSpinCtrl* GetSpinCtrl() { return &m_spin; }

    CWnd* GetSkinnedSpin() override { return &m_spin; }

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    COXTabSkinClassic* m_pClassicTabSkin = nullptr;
    COXSkinnedSpinCtrl m_spin;
};
