// CEditPointToolTip: the small window beside the pointer that shows the
// value of the curve point being edited in the timeline view.
#pragma once

#include "framework/Framework.h"

class CEditPointToolTip : public CWnd
{
public:
    CEditPointToolTip();

    // A popup of the window class "Edit Tool Tip" at rect, owned by pParent.
    BOOL Create(CWnd* pParent, const RECT& rect);
    // Shows nValue at point (screen coordinates), keeping the window's size;
    // bShow shows the window and repaints it.
    void SetValueAt(int nValue, POINT point, BOOL bShow);
    void Hide();

    int GetValue() const { return m_nValue; }
    const CString& GetValueText() const { return m_strValue; }

    static constexpr LPCTSTR kClassName = "Edit Tool Tip";

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    int m_nValue = 0;
    CString m_strValue;
    CFont m_font;
    CRect m_rectWindow;
};
