// Fixtures of the docking tests: a frame of 1000 x 600 client pixels with a
// sizable dock bar on each side, sizable bars that record their size
// reports, and a skin whose dock-bar part records the calls it gets.
#pragma once

#include "tests/support/gui/DockFrameFixture.h"
#include "tests/support/gui/GuiTestSupport.h"
#include "toolkit/docking/OXSizeControlBar.h"
#include "toolkit/docking/OXSizeDockBar.h"
#include "toolkit/skins/OXSkin.h"
#include "toolkit/skins/OXSkinnedApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using quivane::test::PumpPending;
// Real mouse input at a screen point: a move, plus the button flags given.
void SendMouse(DWORD dwButtonFlags, CPoint ptScreen);
// Pumps until the screen shows hWnd at the screen point (FALSE if it never does).
BOOL WaitUntilShownAt(HWND hWnd, CPoint ptScreen);

struct SizeReport
{
    int cx;
    int cy;
    BOOL bFloating;
    UINT nChanges;
};

class CRecordingSizeBar : public COXSizeControlBar
{
public:
    explicit CRecordingSizeBar(UINT nStyle = 0) : COXSizeControlBar(nStyle) {}
    void OnBarSizeChanged(int cx, int cy, BOOL bFloating, UINT nChanges) override
    {
        m_reports.push_back({cx, cy, bFloating, nChanges});
        COXSizeControlBar::OnBarSizeChanged(cx, cy, bFloating, nChanges);
    }
    void DrawCloseButton(CDC* pDC) override
    {
        ++m_nCloseButtonDraws;
        COXSizeControlBar::DrawCloseButton(pDC);
    }
    std::vector<SizeReport> m_reports;
    int m_nCloseButtonDraws = 0;
};

// A plain bar (a stand-in for a toolbar) of a fixed size.
class CFixedBar : public CControlBar
{
public:
    explicit CFixedBar(CSize size) : m_size(size) {}
    CSize CalcFixedLayout(BOOL, BOOL) override { return m_size; }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    CSize m_size;
};

// The dock-bar part that writes down what it is asked to do.
class CRecordingDockbarSkin : public COXDockbarSkin
{
public:
    void DrawCaption(CDC*, CControlBar*) override { Note("DrawCaption"); }
    void DrawCloseButton(CDC*, CControlBar*) override { Note("DrawCloseButton"); }
    void DrawExpandButton(CDC*, CControlBar*) override { Note("DrawExpandButton"); }
    void DrawNonClientArea(CDC*, const CRect&, CControlBar*) override { Note("DrawNonClientArea"); }
    void DrawSplitter(CDC*, COXSplitterRect*, CDockBar*) override { Note("DrawSplitter"); }
    void OnNcPaintDockBar(CDockBar*) override { Note("OnNcPaintDockBar"); }
    void EraseDockBarBackground(CDC*, CDockBar*) override { Note("EraseDockBarBackground"); }
    void CalcClientRect(CDC*, CRect& rect, CControlBar*) override
    {
        Note("CalcClientRect");
        rect.DeflateRect(5, 5);
    }
    void UpdateCaptionButtons(CControlBar*) override { Note("UpdateCaptionButtons"); }

    int Count(const std::string& name) const;
    void Note(const std::string& name) { m_calls.push_back(name); }
    std::vector<std::string> m_calls;
};

class CRecordingSkin : public COXSkin
{
public:
    CRecordingSkin();
    CRecordingDockbarSkin* Part() { return static_cast<CRecordingDockbarSkin*>(m_pDockbarSkin); }
};

// The application of the test program (a skinned one, "Office XP" current).
COXSkinnedApp& TestApp();

class DockingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The frame the test runs in (it deletes itself with its window).
    virtual CFrameWnd* NewFrame() { return new CFrameWnd; }

    COXSizeDockBar* Dock(UINT nID) const;
    COXSizeDockBar* Top() const { return Dock(AFX_IDW_DOCKBAR_TOP); }
    COXSizeDockBar* Bottom() const { return Dock(AFX_IDW_DOCKBAR_BOTTOM); }
    COXSizeDockBar* Left() const { return Dock(AFX_IDW_DOCKBAR_LEFT); }
    COXSizeDockBar* Right() const { return Dock(AFX_IDW_DOCKBAR_RIGHT); }

    // A sizable bar of the given size, docked in a new row of the dock bar,
    // or at the end of its last row with bSameRow.
    CRecordingSizeBar* AddBar(UINT nDockID, CSize size, BOOL bSameRow = FALSE, UINT nStyle = 0);
    CFixedBar* AddFixedBar(UINT nDockID, CSize size, BOOL bSameRow = FALSE);
    void Layout() { m_pFrame->RecalcLayout(); }
    // The window rectangle in the coordinates of its parent.
    static CRect RectInParent(CWnd* pWnd);
    // The centre of a rectangle in window coordinates, as a client point.
    static CPoint WindowToClient(CWnd* pWnd, const CRect& rectWindow);
    // The bar's length along its dock bar's rows.
    static int Length(COXSizeDockBar* pDock, CWnd* pBar);
    int SplitterCount(COXSizeDockBar* pDock, BYTE type) const;

    quivane::test::DockFrameFixture m_frame;
    CFrameWnd* m_pFrame = nullptr;
    CWnd m_pane;
    std::vector<std::unique_ptr<CControlBar>> m_bars;
    UINT m_nNextID = AFX_IDW_CONTROLBAR_FIRST + 32;
};
