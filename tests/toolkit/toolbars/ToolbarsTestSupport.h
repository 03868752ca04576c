// Fixtures of the toolbar tests: the skinned application, a visible frame
// with dock bars on every side, skins whose toolbar and status-bar parts
// write down what they are asked, and reading pixels back from a window.
#pragma once

#include "tests/support/gui/GuiTestSupport.h"
#include "toolkit/skins/OXSkin.h"
#include "toolkit/skins/OXSkinnedApp.h"
#include "toolkit/skins/OXStatusbarSkinClassic.h"
#include "toolkit/skins/OXToolbarSkinClassic.h"
#include "toolkit/toolbars/OXCoolToolBar.h"
#include "toolkit/toolbars/OXStatusBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The application of the test program (a skinned one).
COXSkinnedApp& TestApp();

// A classic toolbar part that notes its calls and the bar it was given.
class CRecordingToolbarSkin : public COXToolbarSkinClassic
{
public:
    void DrawGripper(CDC* pDC, const CRect& rect, CToolBar* pBar) override;
    void DrawNonClientArea(CDC* pDC, const CRect& rect, CToolBar* pBar) override;
    void OnCustomDraw(NMHDR*& pNotify, LRESULT*& pResult, CToolBar* pBar) override;
    BOOL CanEraseBackground() override;

    int Count(const std::string& name) const;
    std::vector<std::string> m_calls;
    CToolBar* m_pLastBar = nullptr;
    BOOL m_bCanErase = TRUE;
};

class CRecordingStatusbarSkin : public COXStatusbarSkinClassic
{
public:
    void OnPaint(CStatusBar* pBar) override;
    int m_nPaints = 0;
    CStatusBar* m_pLastBar = nullptr;
};

// "Recording": a skin made of the two recording parts.
class CRecordingSkin : public COXSkin
{
public:
    CRecordingSkin();
    CRecordingToolbarSkin* Toolbar() { return static_cast<CRecordingToolbarSkin*>(m_pToolbarSkin); }
    CRecordingStatusbarSkin* Statusbar()
    {
        return static_cast<CRecordingStatusbarSkin*>(m_pStatusbarSkin);
    }
};

// The frame notes the notifications and messages its bars send it. The
// commands of the first two buttons have handlers, so they stay enabled.
class CRecordingFrame : public CFrameWnd
{
public:
    std::vector<DWORD> m_events; // OXCTBN_NOTIFY events
    LRESULT m_lEventReply = 0;
    std::vector<UINT> m_doubleClicks;      // pane ids of WM_OXSTATUSBARDBLCLK
    std::vector<int> m_dropDowns;          // TBN_DROPDOWN items that reached the frame
    std::function<void(int)> m_onDropDown; // what the frame does for one, if anything
    LRESULT m_lTabDocking = 0;             // the answer to WM_OXQUERYTABDOCKING
    int m_nFirstButtonCheck = 0;           // what the first button's update handler sets

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnBarDropDown(NMHDR* pNotify, LRESULT* pResult);
    void OnUpdateFirstButton(CCmdUI* pCmdUI);
    void OnFirstButton() {}

    DECLARE_MESSAGE_MAP()
};

// A cool toolbar that can stand for older common controls and notes its
// position and side changes and the button-state writes it receives.
class CTestCoolBar : public COXCoolToolBar
{
public:
    using COXCoolToolBar::GetButtonWidth;
    using COXCoolToolBar::ReadTemplates;
    void OnPositionChanged(BOOL bFloating) override { m_positionChanges.push_back(bFloating); }
    void OnSizeChanged(DWORD dwSide) override { m_sideChanges.push_back(dwSide); }

    // A drag started from this bar follows these screen points, one per
    // question of the drop source, and then drops.
    std::vector<CPoint> m_dragPath;
    size_t m_nDragStep = 0;

    DWORD m_dwComCtlVersion = 0; // 0: the system's
    std::vector<BOOL> m_positionChanges;
    std::vector<DWORD> m_sideChanges;
    int m_nStateWrites = 0;

protected:
    DWORD GetComCtlVersion() const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Buttons from a picture, one character each: 'B' button, '|' separator (8
// wide), 'H' hidden button, 'C' separator holding a control (40 wide), 'D'
// drop-down button, 'A' autosize button. Command ids count from kFirstButton
// by position.
std::vector<TBBUTTON> MakeButtons(const char* pszPicture);
// The indices of the buttons that end a row.
std::vector<int> Wraps(const std::vector<TBBUTTON>& buttons);

constexpr UINT kFirstButton = 41001;
constexpr UINT kBarID = AFX_IDW_CONTROLBAR_FIRST + 40;

class ToolbarsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Selects a skin by name; an unknown name leaves the classic parts.
    static void UseSkin(LPCTSTR lpszName);
    static CRecordingSkin& Recording();
    // Repaints the window, frame included, at once.
    static void Repaint(CWnd* pWnd);
    // A pixel of the window's client area as the screen shows it.
    static COLORREF ClientPixel(CWnd* pWnd, CPoint point);

    // A flat cool toolbar on the frame with the pictured buttons, docked at
    // nDockID (0: left where it was created, at the top of the frame).
    CTestCoolBar* AddBar(const char* pszPicture, UINT nDockID = AFX_IDW_DOCKBAR_TOP,
                         DWORD dwBarStyle = CBRS_ALIGN_TOP);
    static CSize WindowSize(CWnd* pWnd);

    CRecordingFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CTestCoolBar>> m_bars;
};
