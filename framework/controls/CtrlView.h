// CCtrlView: a view that is a control: the control's own window class serves
// as the view's window, and the control paints itself.
#pragma once

#include "framework/docview/View.h"

// The style of a view that is a control: a bordered visible child.
constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;

class CCtrlView : public CView
{
    DECLARE_DYNAMIC(CCtrlView)
public:
    CCtrlView(LPCTSTR lpszClass, DWORD dwStyle);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;

protected:
    void OnPaint() { Default(); }

    LPCTSTR m_strClass;
    DWORD m_dwDefaultStyle;

    DECLARE_MESSAGE_MAP()
};
