// Fixtures of the dock-bar part tests: a sizable bar that answers the
// part's questions as the toolkit's sizable bar would, docked in real
// (hidden) dock bars of a frame, and the three skins.
#pragma once

#include "tests/toolkit/skins/SkinTestSupport.h"
#include "toolkit/skins/OXDockbarSkin.h"
#include "toolkit/skins/OXSkinClassic.h"
#include "toolkit/skins/OXSkinXP.h"

#include <gtest/gtest.h>

#include <string>

std::string Hex(COLORREF c);
int CountPixels(const CPixelCanvas& canvas, const CRect& area, COLORREF clr);
// Pixels of the area that differ between two canvases.
int CountDifferent(const CPixelCanvas& a, const CPixelCanvas& b, const CRect& area);

class CTestSizeBar : public CControlBar, public COXDockbarSkinHost
{
public:
    // A child of the dock bar at rect (dock-bar client coordinates), docked
    // on the dock bar's side.
    BOOL CreateIn(CDockBar* pDockBar, const CRect& rect, LPCTSTR lpszTitle);

    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    DWORD GetSizeBarStyle() const override { return m_dwSizeBarStyle; }
    int GetPressedCaptionButton() const override { return m_nPressed; }
    BOOL IsExpanded() const override { return m_bExpanded; }
    BOOL IsActive() const override { return m_bActive; }
    BOOL CanExpand() override { return m_bCanExpand; }

    DWORD m_dwSizeBarStyle = 0;
    int m_nPressed = -1;
    BOOL m_bExpanded = FALSE;
    BOOL m_bActive = FALSE;
    BOOL m_bCanExpand = TRUE;
};

// A plain control bar: no host, so no caption.
class CPlainBar : public CControlBar
{
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

// A hidden frame with a top and a left dock bar; in each, one sizable bar at
// the start of the dock bar (200 x 120) and, in the left one, a second bar
// below the first.
class DockbarPartTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    COXDockbarSkin* Classic() { return m_classic.GetDockbarSkin(); }
    COXDockbarSkin* XP() { return m_xp.GetDockbarSkin(); }
    COXDockbarSkin* Office2003() { return m_2003.GetDockbarSkin(); }

    CFrameWnd* m_pFrame = nullptr;
    CDockBar m_topDock;
    CDockBar m_leftDock;
    // Docked at the top: the caption strip runs down its left edge.
    CTestSizeBar m_topBar;
    // Docked at the left: the caption strip runs along its top.
    CTestSizeBar m_leftBar;
    CTestSizeBar m_lowerLeftBar;
    COXSkinClassic m_classic;
    COXSkinXP m_xp;
    CTestSkin2003 m_2003;
};
