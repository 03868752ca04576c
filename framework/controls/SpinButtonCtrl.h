// CSpinButtonCtrl: the common-controls up-down control ("msctls_updown32").
#pragma once

#include "framework/windows/Wnd.h"

#include <commctrl.h>

// Wraps an up-down control in calls that send it UDM_ messages. The control holds the range,
// position, base and buddy, so its window has to exist first.
class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper)
    {
        // This message wants the upper limit in the low word: for 0 to 100, the low word is 100
        // and the high word 0. PBM_SETRANGE has the opposite order.
        SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
    }
    void SetRange32(int nLower, int nUpper)
    {
        SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
    }
    void GetRange32(int& nLower, int& nUpper) const
    {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower),
                    reinterpret_cast<LPARAM>(&nUpper));
    }
    // Uses the 32-bit message, so positions beyond 16 bits are kept; returns the previous
    // position.
    int SetPos(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
    // The position; an error (no buddy value in range) gives the nearest end
    // the control reports.
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
    int SetBase(int nBase)
    {
        return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase)));
    }
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const
    {
        return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
    }
};
