/*
 * Leaves painting and activation of a floating frame to the window's default handling, stepping in
 * only to keep a frame with an inactive docked child from being drawn as active.
 */
#include "toolkit/skins/OXMiniFrameSkinClassic.h"

COXMiniFrameSkinClassic::COXMiniFrameSkinClassic() {}

void COXMiniFrameSkinClassic::OnNcPaint(CMiniDockFrameWnd* pFrame)
{
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->Default();
}

BOOL COXMiniFrameSkinClassic::OnNcActivate(BOOL bActive, CMiniDockFrameWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return TRUE;
    const auto* pHost = dynamic_cast<const COXMiniFrameSkinHost*>(pFrame);
    CWnd* pChildFrame = pHost != nullptr ? pHost->GetViewBarChildFrame() : nullptr;
    if (pChildFrame != nullptr && bActive) {
        CWnd* pActive = pHost->GetActiveMDIChild();
        // Returning before Default() skips the redraw of the caption as active.
        if (pActive == nullptr || pActive->GetSafeHwnd() != pChildFrame->GetSafeHwnd())
            return FALSE;
    }
    return static_cast<BOOL>(pFrame->Default());
}
