// COXSkinnedSpinCtrl: the scroll arrows of a skinned tab control, painted by
// the current skin's tab part. A thread mouse hook shared by all spin
// controls takes the hover look away as soon as the pointer leaves one.
#pragma once

#include "framework/Framework.h"

class COXTabSkin;
class COXTabSkinClassic;

class COXSkinnedSpinCtrl : public CSpinButtonCtrl
{
    DECLARE_DYNCREATE(COXSkinnedSpinCtrl)
public:
    COXSkinnedSpinCtrl() = default;
    ~COXSkinnedSpinCtrl() override;

    // The current skin's tab part, else this control's own classic part.
    COXTabSkin* GetTabSkin();

    // The mouse hook of the spin controls, for tests: NULL while none is installed.
    static HHOOK GetMouseHook();
    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

protected:
    void PreSubclassWindow() override;

    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    COXTabSkinClassic* m_pClassicTabSkin = nullptr;
    // This control counts among the windows that keep the hook installed.
    BOOL m_bCountedForHook = FALSE;
};
