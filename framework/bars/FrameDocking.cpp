// The docking members of CFrameWnd and its commands that show and hide
// bars. They live with the bars, whose classes they work on.
#include "framework/app/CmdUI.h"
#include "framework/app/StandardIds.h"
#include "framework/bars/DockBar.h"
#include "framework/bars/DockContext.h"
#include "framework/bars/DockState.h"
#include "framework/bars/MiniDockFrameWnd.h"
#include "framework/bars/ResourceException.h"
#include "framework/windows/FrameWnd.h"

#include <algorithm>

namespace {

// barStyle puts the border on the edge that faces the client area, so the top bar has its border
// at the bottom.
struct DockSide
{
    DWORD align;
    DWORD barStyle;
    UINT id;
};

// The sides in the order they are created and searched.
constexpr DockSide kDockSides[] = {
    {CBRS_ALIGN_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, AFX_IDW_DOCKBAR_RIGHT},
};

BOOL IsSideDockBarId(UINT id)
{
    for (const DockSide& side : kDockSides)
        if (side.id == id)
            return TRUE;
    return FALSE;
}

// A floating frame restored from a stored layout may have been placed on a
// larger screen: it is moved wholly onto the work area of the screen nearest
// to it, or to its top left when larger, so that its caption can be reached.
void KeepFloatingFrameOnScreen(CWnd& frame)
{
    CRect rect;
    frame.GetWindowRect(&rect);
    const POINT origin = AfxOriginOnWorkArea(rect.TopLeft(), rect.Size(), rect);
    if (origin.x != rect.left || origin.y != rect.top)
        frame.SetWindowPos(nullptr, origin.x, origin.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

// May be called more than once: the allowed sides add up, and a side whose dock bar already exists
// is skipped. A floating frame class set earlier is kept.
void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle |= dwDockStyle & CBRS_ALIGN_ANY;
    if (m_pFloatingFrameClass == nullptr)
        m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    for (const DockSide& side : kDockSides) {
        if ((dwDockStyle & side.align) == 0 || GetControlBar(side.id) != nullptr)
            continue;
        auto* pDock = new CDockBar;
        pDock->m_bAutoDelete = TRUE;
        if (!pDock->Create(this, side.barStyle | WS_VISIBLE | WS_CLIPSIBLINGS, side.id)) {
            delete pDock;
            AfxThrowResourceException();
        }
    }
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return nullptr;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        // GetDlgCtrlID needs a window, so bars without one are passed over. With duplicate ids the
        // first in the list wins. Dock bars are found here too, so callers that need one kind
        // check IsDockBar.
        if (pBar->m_hWnd != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    // A given id picks that bar; 0 picks the first side in table order that the bar allows and
    // that has a dock bar. A bar allowing bottom and left lands at the bottom if that dock bar
    // exists.
    CDockBar* pDockBar = nullptr;
    if (nDockBarID != 0) {
        pDockBar = static_cast<CDockBar*>(GetControlBar(nDockBarID));
    } else {
        for (const DockSide& side : kDockSides)
            if ((pBar->m_dwDockStyle & side.align) != 0 &&
                (pDockBar = static_cast<CDockBar*>(GetControlBar(side.id))) != nullptr)
                break;
    }
    // The id may belong to an ordinary bar, so the cast above is confirmed here before the pointer
    // is used as a dock bar.
    if (pDockBar == nullptr || !pDockBar->IsDockBar())
        return;
    DockControlBar(pBar, pDockBar, lpRect);
}

// A side the bar does not allow changes nothing: a bar allowing left and right against a top dock
// bar gives 0 in the AND and returns. Floating dock bars skip that test. After docking, this
// frame's layout is delayed, while a floating frame around the dock bar is laid out at once.
void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    // A bar may only dock to a side it allows.
    if (!pDockBar->m_bFloating &&
        (pBar->m_dwDockStyle & pDockBar->GetBarStyle() & CBRS_ALIGN_ANY) == 0)
        return;
    if (pBar->m_pDockSite == nullptr)
        pBar->m_pDockSite = this;
    pDockBar->DockControlBar(pBar, lpRect);
    pBar->ShowWindow(SW_SHOWNA);
    DelayRecalcLayout();
    if (pDockBar->m_bFloating)
        if (CWnd* pFrame = pDockBar->GetParent(); pFrame != nullptr && pFrame->IsFrameWnd())
            static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    CRuntimeClass* pClass =
        m_pFloatingFrameClass != nullptr ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CObject* pObject = pClass->CreateObject();
    // The class is chosen at run time, so dynamic_cast checks that it really is a floating dock
    // frame. It also yields null if no object was created, and delete accepts that.
    auto* pFrame = dynamic_cast<CMiniDockFrameWnd*>(pObject);
    if (pFrame == nullptr) {
        delete pObject;
        AfxThrowResourceException();
    }
    if (!pFrame->Create(this, dwStyle))
        AfxThrowResourceException(); // the frame deleted itself when its window went
    return pFrame;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    const DWORD align =
        (dwStyle & CBRS_ALIGN_ANY) != 0 ? (dwStyle & CBRS_ALIGN_ANY) : CBRS_ALIGN_TOP;
    CMiniDockFrameWnd* pFrame = nullptr;
    CWnd* pOldFrame = pBar->IsFloating() ? pBar->m_pDockBar->GetParent() : nullptr;
    if (pOldFrame != nullptr && pOldFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)) &&
        pBar->m_pDockBar->GetDockedCount() == 1) {
        // A bar alone in its floating frame moves with the frame it has;
        // one floating in another kind of frame gets a floating frame.
        pFrame = static_cast<CMiniDockFrameWnd*>(pOldFrame);
    } else {
        // Docking into the new frame also takes the bar out of the dock bar it was in.
        // CBRS_FLOAT_MULTI carries over from the bar's dock style.
        pFrame = CreateFloatingFrame(align | (pBar->m_dwDockStyle & CBRS_FLOAT_MULTI));
        if (pBar->m_pDockSite == nullptr)
            pBar->m_pDockSite = this;
        pFrame->m_wndDockBar.DockControlBar(pBar);
    }
    // Clears the old alignment before setting the new one, on dock bar and bar alike; or-ing alone
    // could leave two sides set, such as top and left.
    pFrame->m_wndDockBar.SetBarStyle((pFrame->m_wndDockBar.GetBarStyle() & ~CBRS_ALIGN_ANY) |
                                     align);
    pBar->SetBarStyle((pBar->GetBarStyle() & ~CBRS_ALIGN_ANY) | align | CBRS_FLOATING);
    pBar->ShowWindow(SW_SHOWNA);
    // Position and layout come before showing, so a new frame first appears at its final place and
    // size.
    pFrame->SetWindowPos(nullptr, point.x, point.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pFrame->RecalcLayout();
    pFrame->ShowWindow(SW_SHOWNA);
    DelayRecalcLayout();
    RecalcLayout();
}

// With bDelay the change is handed to DelayShow and this frame's layout is left to the caller, as
// SetDockState does with its RecalcLayout at the end.
void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (bDelay) {
        pBar->DelayShow(bShow);
    } else {
        pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
        RecalcLayout();
    }
    // A floating frame follows its bars.
    if (pBar->IsFloating()) {
        CWnd* pFrame = pBar->m_pDockBar->GetParent();
        // Hiding one of two floating bars leaves a visible count of 1 and the frame stays; hiding
        // the second gives 0 and the frame goes too.
        if (bShow) {
            static_cast<CFrameWnd*>(pFrame)->RecalcLayout();
            pFrame->ShowWindow(SW_SHOWNA);
        } else if (pBar->m_pDockBar->GetDockedVisibleCount() == 0) {
            pFrame->ShowWindow(SW_HIDE);
        }
    }
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    // Toggles on the window's own WS_VISIBLE bit, which stays set even while a parent is hidden.
    // OnUpdateControlBarMenu reads the same bit, so the check mark and the toggle agree.
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

void CFrameWnd::GetDockState(CDockState& state) const
{
    state.Clear();
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        // Id 0 would read back as a row end and be refused as a bar id, so such bars are left out.
        if (pBar->m_hWnd == nullptr || pBar->GetDlgCtrlID() == 0)
            continue;
        CControlBarInfo* pInfo = state.Add();
        pInfo->m_nBarID = static_cast<UINT>(pBar->GetDlgCtrlID());
        pInfo->m_bVisible = pBar->IsVisible();
        pInfo->m_bDockBar = pBar->IsDockBar();
        pInfo->m_bHorz = (pBar->GetBarStyle() & CBRS_ORIENT_VERT) == 0;
        pInfo->m_nMRUWidth = pBar->m_nMRUWidth;
        if (pBar->IsFloating()) {
            CRect frame;
            pBar->m_pDockBar->GetParent()->GetWindowRect(&frame);
            pInfo->m_bFloating = TRUE;
            // A shown bar inside a hidden floating frame is stored as hidden.
            pInfo->m_bVisible =
                pBar->IsVisible() && pBar->m_pDockBar->GetParent()->IsWindowVisible();
            pInfo->m_pointPos = frame.TopLeft();
        }
        if (const CDockContext* pContext = pBar->m_pDockContext) {
            pInfo->m_uMRUDockID = pContext->m_uMRUDockID;
            pInfo->m_rectMRUDockPos = pContext->m_rectMRUDockPos;
            pInfo->m_dwMRUFloatStyle = pContext->m_dwMRUFloatStyle;
            pInfo->m_ptMRUFloatPos = pContext->m_ptMRUFloatPos;
        }
        if (!pBar->IsDockBar())
            continue;
        auto* pDock = static_cast<CDockBar*>(pBar);
        // Row ends are 0; the list's leading empty row marker is left out.
        for (int i = 1; i < static_cast<int>(pDock->m_arrBars.GetSize()); ++i) {
            CControlBar* pDocked = pDock->GetDockedControlBar(i);
            // A placeholder gives null here but its entry is not null, so neither branch stores
            // it. Entries null, A, placeholder, B, null, C, null become A, B, 0, C, 0.
            if (pDocked != nullptr)
                pInfo->m_arrBarID.Add(static_cast<DWORD>(pDocked->GetDlgCtrlID()));
            else if (pDock->m_arrBars[i] == nullptr)
                pInfo->m_arrBarID.Add(0);
        }
    }
}

void CFrameWnd::SetDockState(const CDockState& state)
{
    // Docked bars first, row by row, in the order the state lists them.
    for (int i = 0; i < state.GetCount(); ++i) {
        const CControlBarInfo* pInfo = state.GetInfo(i);
        if (!pInfo->m_bDockBar || !IsSideDockBarId(pInfo->m_nBarID))
            continue;
        auto* pDock = static_cast<CDockBar*>(GetControlBar(pInfo->m_nBarID));
        if (pDock == nullptr || !pDock->IsDockBar())
            continue;
        BOOL bNewRow = TRUE;
        // The list A, B, 0, C becomes AppendBar(A, TRUE), AppendBar(B, FALSE), AppendBar(C, TRUE).
        // An id without a bar is skipped with bNewRow unchanged, so the next bar found still
        // starts the row.
        for (int j = 0; j < static_cast<int>(pInfo->m_arrBarID.GetSize()); ++j) {
            const UINT id = pInfo->m_arrBarID[j];
            if (id == 0) {
                bNewRow = TRUE;
                continue;
            }
            CControlBar* pBar = GetControlBar(id);
            if (pBar == nullptr || pBar->IsDockBar())
                continue;
            // Taken out first, so that the bar is not listed twice, even when it was in this same
            // dock bar.
            if (pBar->m_pDockBar != nullptr)
                pBar->m_pDockBar->RemoveControlBar(pBar);
            pDock->AppendBar(pBar, bNewRow);
            bNewRow = FALSE;
        }
    }
    // Then the floating bars, the visibility and the remembered places.
    for (int i = 0; i < state.GetCount(); ++i) {
        const CControlBarInfo* pInfo = state.GetInfo(i);
        CControlBar* pBar = GetControlBar(pInfo->m_nBarID);
        // The id may by now belong to the other kind of bar; its record is then ignored.
        if (pBar == nullptr || pBar->IsDockBar() != pInfo->m_bDockBar)
            continue;
        if (pInfo->m_bFloating) {
            FloatControlBar(pBar, pInfo->m_pointPos,
                            pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
            KeepFloatingFrameOnScreen(*pBar->m_pDockBar->GetParent());
        }
        pBar->m_nMRUWidth = pInfo->m_nMRUWidth;
        if (CDockContext* pContext = pBar->m_pDockContext) {
            pContext->m_uMRUDockID = pInfo->m_uMRUDockID;
            pContext->m_rectMRUDockPos = pInfo->m_rectMRUDockPos;
            pContext->m_dwMRUFloatStyle = pInfo->m_dwMRUFloatStyle;
            pContext->m_ptMRUFloatPos = pInfo->m_ptMRUFloatPos;
        }
        // Must follow FloatControlBar, which shows the bar and its frame; a bar stored as hidden
        // is hidden again here.
        if (!pBar->IsDockBar())
            ShowControlBar(pBar, pInfo->m_bVisible, TRUE);
    }
    RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CDockState state;
    // If nothing usable is stored the bars stay as they are.
    if (state.LoadState(lpszProfileName))
        SetDockState(state);
}
