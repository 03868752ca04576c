/*
 * Creates the tool tip window and registers, changes and removes its tools. The control finds a
 * tool by window handle and ID together, so MakeToolInfo fills in that pair for each tool call,
 * and later calls have to use the same pair as AddTool.
 */
#include "framework/controls/ToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    const HWND hWndOwner = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    // The parent becomes the owner of a popup, not a parent that would clip the tip to its client
    // area.
    return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hWndOwner,
                          nullptr);
}

TTTOOLINFOA CToolTipCtrl::MakeToolInfo(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA info{};
    // The control uses cbSize to recognise the structure's version; members not set here stay
    // zero.
    info.cbSize = sizeof(info);
    info.hwnd = pWnd->m_hWnd;
    info.uId = nIDTool;
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TTTOOLINFOA info = MakeToolInfo(pWnd, nIDTool);
    // Lets the control watch pWnd's mouse messages itself, so this tool needs no RelayEvent calls.
    info.uFlags = TTF_SUBCLASS;
    info.lpszText = const_cast<LPSTR>(lpszText);
    // The client area is measured once, now. After pWnd is resized, SetToolRect has to supply the
    // new rectangle.
    if (lpRectTool != nullptr)
        info.rect = *lpRectTool;
    else
        ::GetClientRect(pWnd->m_hWnd, &info.rect);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA info = MakeToolInfo(pWnd, nIDTool);
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA info = MakeToolInfo(pWnd, nIDTool);
    info.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TTTOOLINFOA info = MakeToolInfo(pWnd, nIDTool);
    // Unlike in AddTool, the rectangle is required; null is not accepted.
    info.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
}

BOOL CToolTipCtrl::GetToolInfo(TTTOOLINFOA& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // The text is not asked for: the control would copy it into a buffer of
    // unknown size.
    toolInfo = MakeToolInfo(pWnd, nIDTool);
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&toolInfo)));
}
