// CToolBar: a dockable bar of command buttons on the common-controls
// toolbar. Buttons come from a toolbar resource (type 241: version 1, button
// width and height, count, then the command ids with 0 for a separator) and
// its bitmap, or from SetButtons; their enabled and checked states follow the
// commands' update handlers at idle time.
#pragma once

#include "framework/bars/ControlBar.h"
#include "framework/bars/ToolBarCtrl.h"

// Button styles as SetButtonStyle and GetButtonStyle take them: the control's
// style in the low word, its state in the high word with the enabled bit
// turned round (set means disabled).
constexpr UINT TBBS_BUTTON = TBSTYLE_BUTTON;
constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;
constexpr UINT TBBS_CHECKBOX = TBSTYLE_CHECK;
constexpr UINT TBBS_GROUP = TBSTYLE_GROUP;
constexpr UINT TBBS_CHECKGROUP = TBSTYLE_CHECKGROUP;
constexpr UINT TBBS_DROPDOWN = TBSTYLE_DROPDOWN;
constexpr UINT TBBS_AUTOSIZE = TBSTYLE_AUTOSIZE;
constexpr UINT TBBS_NOPREFIX = TBSTYLE_NOPREFIX;
constexpr UINT TBBS_CHECKED = static_cast<UINT>(TBSTATE_CHECKED) << 16;
constexpr UINT TBBS_INDETERMINATE = static_cast<UINT>(TBSTATE_INDETERMINATE) << 16;
constexpr UINT TBBS_DISABLED = static_cast<UINT>(TBSTATE_ENABLED) << 16;
constexpr UINT TBBS_PRESSED = static_cast<UINT>(TBSTATE_PRESSED) << 16;
constexpr UINT TBBS_HIDDEN = static_cast<UINT>(TBSTATE_HIDDEN) << 16;
constexpr UINT TBBS_WRAPPED = static_cast<UINT>(TBSTATE_WRAP) << 16;

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                          CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);

    // Loads the buttons of toolbar resource nIDResource and the bitmap of the
    // same id; FALSE (and no change) when the resource is missing or damaged.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // The buttons in order, 0 for a separator; images are numbered in order.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // Makes the bar this high when laid out in a row: what the buttons and
    // the other borders leave goes to the bottom border.
    void SetHeight(int cyHeight);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;
    int GetCount() const;

    CToolBarCtrl& GetToolBarCtrl() const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    BOOL m_bDelayedButtonLayout = TRUE; // the buttons' wrap follows the next layout

protected:
    BOOL GetButton(int nIndex, TBBUTTON* pButton) const;
    void SetButton(int nIndex, const TBBUTTON& button);
    // Wraps every button for a vertical bar, none for a horizontal one.
    void SetWrapped(BOOL bVertical);
    CSize MeasureButtons(BOOL bHorz) const;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnNcDestroy();
    // A docked bar's gripper and borders answer as its client area, so that
    // a press there reaches the button handler, which drags the bar.

    mutable CToolBarCtrl m_ctrl; // the same window, seen as the control
    HBITMAP m_hbmImageWell = nullptr;

    DECLARE_MESSAGE_MAP()
};
