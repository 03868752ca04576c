// COXMDIFloatWnd: an MDI child window that holds a floating sizable bar in
// its own floating dock bar, so that the bar floats among the documents
// ("Float as MDI Window").
#pragma once

#include "toolkit/docking/OXMDIChildWndSizeDock.h"

class COXMDIFloatWnd : public COXMDIChildWndSizeDock
{
    DECLARE_DYNCREATE(COXMDIFloatWnd)
public:
    COXMDIFloatWnd();

    // Creates the window as a hidden MDI child of pFrame, with a floating
    // dock bar laid out for dwStyle (CBRS_ALIGN_*, CBRS_FLOAT_MULTI).
    BOOL CreateForBar(CMDIFrameWnd* pFrame, DWORD dwStyle);
    // The single bar of the floating dock bar, NULL when it holds none or several.
    CControlBar* GetSingleBar() const;
    // Sizes the window so that its client area fits the single sizable bar's
    // float size.
    void FitToBar();

    void RecalcLayout(BOOL bNotify = TRUE) override;

    CDockBar m_wndDockBar;
    BOOL m_bInCreate = FALSE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void OnSize(UINT nType, int cx, int cy);
    void OnWindowPosChanged(WINDOWPOS* pPos);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnClose();

    DECLARE_MESSAGE_MAP()
};
