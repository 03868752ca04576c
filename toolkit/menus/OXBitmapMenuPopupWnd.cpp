/*
 * Lays a topmost popup window over a menu-bar button and passes its painting to the current skin's
 * menu part, which receives the window and can ask it for the bar, the button and the popup side.
 */
#include "toolkit/menus/OXBitmapMenuPopupWnd.h"

#include "toolkit/skins/OXSkin.h"
#include "toolkit/skins/OXSkinnedApp.h"

BEGIN_MESSAGE_MAP(COXBitmapMenuPopupWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

COXBitmapMenuPopupWnd::COXBitmapMenuPopupWnd(CToolBar* pBar, int nButton, UINT nPopupSide)
    : m_hBar(pBar != nullptr ? pBar->GetSafeHwnd() : nullptr), m_nButton(nButton),
      m_nPopupSide(nPopupSide)
{
}

COXBitmapMenuPopupWnd::~COXBitmapMenuPopupWnd()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL COXBitmapMenuPopupWnd::Create(const CRect& rectButton)
{
    CRect rect(rectButton);
    // A button at (10,20)-(60,40) becomes (10,21)-(60,39) here and (10,21)-(64,43) once the shadow
    // is added.
    rect.DeflateRect(0, 1);
    rect.InflateRect(0, 0, kShadowSize, kShadowSize);
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW));
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE, lpszClass, "",
                    WS_POPUP, rect.left, rect.top, rect.Width(), rect.Height(), nullptr, nullptr) &&
           SetWindowPos(&wndTop, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

CToolBar* COXBitmapMenuPopupWnd::GetFramedBar() const
{
    if (m_hBar == nullptr || !::IsWindow(m_hBar))
        return nullptr;
    // The cast gives null if the handle now belongs to another kind of window.
    return dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(m_hBar));
}

void COXBitmapMenuPopupWnd::OnPaint()
{
    // The classic look has no button frame: without a skin, or with a skin
    // that has no menu part, the window only validates itself.
    COXSkin* pSkin = OXGetCurrentSkin();
    COXMenuSkin* pPart = pSkin != nullptr ? pSkin->GetMenuSkin() : nullptr;
    if (pPart != nullptr)
        pPart->OnPaintPopupWnd(this);
    // Needed with and without a skin: an area left invalid would bring WM_PAINT back without end.
    ValidateRect(nullptr);
}
