// Fixtures of the toolbar part tests: a toolbar that answers the part's
// questions as a cool toolbar would, a stand-in for the menu bar, and a
// hidden frame that holds them and can answer the parts' notification.
#pragma once

#include "tests/toolkit/skins/SkinTestSupport.h"
#include "toolkit/skins/OXSkinClassic.h"
#include "toolkit/skins/OXSkinXP.h"
#include "toolkit/skins/OXToolbarSkin.h"

#include <gtest/gtest.h>

#include <string>

std::string Hex(COLORREF c);

class CTestToolBar : public CToolBar, public COXToolbarSkinHost
{
public:
    BOOL IsCool() const override { return m_bCool; }
    BOOL IsSeparatorDrawn() const override { return m_bSeparators; }
    COLORREF GetButtonColor(OXToolbarColor nColor) const override { return m_colors[nColor]; }
    int GetCustomizeSelection() const override { return m_nCustomizeSelection; }
    BOOL IsCustomButton(int nIndex) const override { return nIndex == m_nCustomButton; }
    UINT GetLastDropDownID() const override { return m_nLastDropDownID; }
    void ResetLastDropDownID() override { m_nLastDropDownID = OX_NO_DROPDOWN_ID; }
    BOOL IsDropDownArrow() const override { return m_bDropDownArrow; }
    int GetDropDownArrowWidth() override { return m_nArrowWidth; }
    BOOL GetSkinButtonText(int nIndex, CString& strText) const override;
    HWND GetMaximizedMDIChild() const override { return m_hMaximizedChild; }
    void GetMDIButtonRects(CRect& rectClose, CRect& rectRestore,
                           CRect& rectMinimize) const override;
    int GetPressedMDIButton() const override { return m_nPressedMDIButton; }

    BOOL m_bCool = FALSE;
    BOOL m_bSeparators = TRUE;
    COLORREF m_colors[12] = {CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT,
                             CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT,
                             CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT, CLR_DEFAULT};
    int m_nCustomizeSelection = -1;
    int m_nCustomButton = -1;
    UINT m_nLastDropDownID = OX_NO_DROPDOWN_ID;
    BOOL m_bDropDownArrow = FALSE;
    int m_nArrowWidth = 12;
    // Texts the bar shows in place of the toolbar's own, by index.
    CString m_strItemText;
    int m_nItemTextIndex = -1;
    HWND m_hMaximizedChild = nullptr;
    CRect m_rectClose{0, 0, 0, 0};
    CRect m_rectRestore{0, 0, 0, 0};
    CRect m_rectMinimize{0, 0, 0, 0};
    int m_nPressedMDIButton = -1;
};

// Stands for the menu bar: the parts know it by its class name.
class COXMenuBar : public CTestToolBar
{
    DECLARE_DYNAMIC(COXMenuBar)
};

// The frame that holds the bars; it can answer the parts' custom-draw
// notification itself.
class CToolbarFrame : public CFrameWnd
{
public:
    int m_nNotifications = 0;
    UINT m_nLastNotifyCode = 0;
    HWND m_hLastNotifyFrom = nullptr;
    BOOL m_bAnswer = FALSE;
    LRESULT m_lAnswer = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Command ids of the test bar's buttons; 0 is a separator.
constexpr UINT kFirstCommand = 40001;

// A hidden frame with one flat toolbar of four buttons (images 0..3 in solid
// colours), a separator after the second, and the three skins.
class ToolbarPartTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates a bar of this class with the standard buttons.
    void CreateBar(CTestToolBar& bar, DWORD dwBarStyle, DWORD dwCtrlStyle = TBSTYLE_FLAT);
    // The parts of the three skins.
    COXToolbarSkin* Classic() { return m_classic.GetToolbarSkin(); }
    COXToolbarSkin* XP() { return m_xp.GetToolbarSkin(); }
    COXToolbarSkin* Office2003() { return m_2003.GetToolbarSkin(); }
    CRect ItemRect(CTestToolBar& bar, int nIndex);
    void SetButtonState(CTestToolBar& bar, int nIndex, BYTE fsState);
    // Runs a custom-draw stage of the bar through the part into the canvas.
    LRESULT CustomDraw(COXToolbarSkin* pPart, CTestToolBar& bar, CPixelCanvas& canvas,
                       DWORD dwStage, NMTBCUSTOMDRAW* pDraw = nullptr);

    // The colour of the images of buttons 0..3.
    static COLORREF ImageColor(int nImage);

    CToolbarFrame* m_pFrame = nullptr;
    CTestToolBar m_bar;
    HIMAGELIST m_hImages = nullptr;
    COXSkinClassic m_classic;
    COXSkinXP m_xp;
    CTestSkin2003 m_2003;
};
