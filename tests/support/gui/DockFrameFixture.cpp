/*
 * Builds and takes down the frame window that docking tests work in. Create() makes the frame,
 * sizes it, adds the optional pane and then the four dock bars, and Destroy() undoes this and
 * drains the messages left over. The other methods use the stored frame, so Create() has to come
 * first.
 */
#include "tests/support/gui/DockFrameFixture.h"

#include "tests/support/gui/GuiTestSupport.h"
#include "toolkit/docking/OXSizeDockBar.h"

namespace quivane::test {
namespace {

struct DockSide
{
    UINT nID;
    DWORD dwStyle;
};

// Each bar has its border on the edge facing the middle of the frame: the top bar at its bottom,
// the left bar at its right.
constexpr DockSide kSides[] = {
    {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM},
    {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
    {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT},
    {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT},
};

} // namespace

bool AddSizeDockBars(CFrameWnd* pFrame)
{
    for (const DockSide& side : kSides) {
        auto* pDock = new COXSizeDockBar;
        pDock->m_bAutoDelete = TRUE;
        if (!pDock->Create(pFrame, side.dwStyle | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                           side.nID))
            return false;
    }
    pFrame->m_dwDockStyle |= CBRS_ALIGN_ANY;
    return true;
}

bool DockFrameFixture::Create(CFrameWnd* pFrame, LPCTSTR lpszTitle, CWnd* pPane)
{
    // Stored before anything else because SizeClientArea() reads it.
    m_pFrame = pFrame;
    if (!m_pFrame->Create(nullptr, lpszTitle, WS_OVERLAPPEDWINDOW, CRect(20, 20, 900, 700)))
        return false;
    SizeClientArea();
    // The id AFX_IDW_PANE_FIRST marks the window as the pane that gets the room the bars leave.
    if (pPane != nullptr &&
        !pPane->CreateEx(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                         m_pFrame->m_hWnd,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST))))
        return false;
    if (!AddSizeDockBars(m_pFrame))
        return false;
    m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    if (CWinApp* pApp = AfxGetApp())
        pApp->m_pMainWnd = m_pFrame;
    return true;
}

void DockFrameFixture::Destroy()
{
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    // Cleared only if it still points to this frame, so a main window set by someone else stays.
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == m_pFrame)
        pApp->m_pMainWnd = nullptr;
    m_pFrame = nullptr;
    PumpPending();
}

COXSizeDockBar* DockFrameFixture::Dock(UINT nID) const
{
    // Null when the bar with this id is not a COXSizeDockBar.
    return dynamic_cast<COXSizeDockBar*>(m_pFrame->GetControlBar(nID));
}

void DockFrameFixture::SizeClientArea()
{
    SetClientSize(m_pFrame->m_hWnd, kClientWidth, kClientHeight);
}

} // namespace quivane::test
