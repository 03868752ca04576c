// CToolBarCtrl: the common-controls toolbar seen as a control: buttons by
// command id or index, their state, sizes and extended style.
#pragma once

#include "framework/windows/Wnd.h"

// Wraps the toolbar control's messages in typed calls, each passing through Send to the window in
// m_hWnd and holding no state here. GetButton, GetItemRect and HitTest work with positions, while
// the state and info calls take command ids; CommandToIndex leads from an id to a position. A
// window must be attached before the calls mean anything.
class CToolBarCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolBarCtrl)
public:
    CToolBarCtrl() = default;

    int GetButtonCount() const { return static_cast<int>(Send(TB_BUTTONCOUNT)); }
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const
    {
        return static_cast<BOOL>(
            Send(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpButton)));
    }
    // Gives -1 when no button has the id.
    int CommandToIndex(UINT nID) const { return static_cast<int>(Send(TB_COMMANDTOINDEX, nID)); }
    int GetState(int nID) const
    {
        return static_cast<int>(Send(TB_GETSTATE, static_cast<WPARAM>(nID)));
    }
    // Replaces the whole state, so a value without TBSTATE_ENABLED disables the button. Start from
    // GetState to change a single bit.
    BOOL SetState(int nID, UINT nState)
    {
        return static_cast<BOOL>(
            Send(TB_SETSTATE, static_cast<WPARAM>(nID), MAKELPARAM(nState, 0)));
    }
    BOOL EnableButton(int nID, BOOL bEnable = TRUE)
    {
        return static_cast<BOOL>(
            Send(TB_ENABLEBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bEnable, 0)));
    }
    BOOL CheckButton(int nID, BOOL bCheck = TRUE)
    {
        return static_cast<BOOL>(
            Send(TB_CHECKBUTTON, static_cast<WPARAM>(nID), MAKELPARAM(bCheck, 0)));
    }
    BOOL IsButtonEnabled(int nID) const
    {
        return Send(TB_ISBUTTONENABLED, static_cast<WPARAM>(nID)) != 0;
    }
    BOOL IsButtonChecked(int nID) const
    {
        return Send(TB_ISBUTTONCHECKED, static_cast<WPARAM>(nID)) != 0;
    }
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const
    {
        return static_cast<BOOL>(
            Send(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
    }
    // The point is in client coordinates. A negative result means that no button was hit, so test
    // the sign before using it as an index.
    int HitTest(LPPOINT ppt) const
    {
        return static_cast<int>(Send(TB_HITTEST, 0, reinterpret_cast<LPARAM>(ppt)));
    }
    // The caller fills in cbSize and dwMask first. The control returns the button's index or -1,
    // hence the test for >= 0: index 0 is a success. With TBIF_BYINDEX in the mask, nID is taken
    // as an index.
    BOOL GetButtonInfo(int nID, TBBUTTONINFOA* ptbbi) const
    {
        return Send(TB_GETBUTTONINFOA, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(ptbbi)) >=
               0;
    }
    BOOL SetButtonInfo(int nID, TBBUTTONINFOA* ptbbi)
    {
        return static_cast<BOOL>(
            Send(TB_SETBUTTONINFOA, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(ptbbi)));
    }
    // Width is in the low word and height in the high word: 23 by 22 comes back as 0x00160017.
    DWORD GetButtonSize() const { return static_cast<DWORD>(Send(TB_GETBUTTONSIZE)); }
    BOOL SetButtonSize(CSize size)
    {
        return static_cast<BOOL>(Send(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    }
    BOOL SetBitmapSize(CSize size)
    {
        return static_cast<BOOL>(Send(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(Send(TB_GETEXTENDEDSTYLE)); }
    // The zero mask makes the control take dwExStyle as the complete set, so styles missing from
    // it are turned off. Returns the previous set.
    DWORD SetExtendedStyle(DWORD dwExStyle)
    {
        return static_cast<DWORD>(Send(TB_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(dwExStyle)));
    }
    int GetTextRows() const { return static_cast<int>(Send(TB_GETTEXTROWS)); }
    void AutoSize() { Send(TB_AUTOSIZE); }

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
};
