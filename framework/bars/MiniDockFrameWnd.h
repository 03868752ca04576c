// CMiniDockFrameWnd: the small floating frame that holds floating control
// bars in its own dock bar. Closing it hides its bars; it goes away by itself
// once its last bar has been docked elsewhere.
#pragma once

#include "framework/bars/DockBar.h"
#include "framework/windows/FrameWnd.h"

class CMiniDockFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();

    // Creates the frame owned by pParent with a dock bar of dwBarStyle.
    virtual BOOL Create(CWnd* pParent, DWORD dwBarStyle);
    // Sizes the frame around its dock bar.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CDockBar m_wndDockBar;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnClose();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
