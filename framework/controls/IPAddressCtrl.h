// CIPAddressCtrl: the common-controls IPv4 address field ("SysIPAddress32").
#pragma once

#include "framework/windows/Wnd.h"

#include <commctrl.h>

class CIPAddressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    CIPAddressCtrl() = default;

    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL IsBlank() const { return SendMessage(IPM_ISBLANK) != 0; }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    // The address as one number, first field in the most significant byte;
    // the result is the number of fields that are not blank.
    int GetAddress(DWORD& dwAddress) const
    {
        return static_cast<int>(
            SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress)));
    }
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const;
    void SetAddress(DWORD dwAddress)
    {
        SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(dwAddress));
    }
    void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3)
    {
        SetAddress(MAKEIPADDRESS(nField0, nField1, nField2, nField3));
    }
    void SetFieldFocus(WORD nField) { SendMessage(IPM_SETFOCUS, nField); }
    void SetFieldRange(int nField, BYTE nLower, BYTE nUpper)
    {
        SendMessage(IPM_SETRANGE, static_cast<WPARAM>(nField), MAKEIPRANGE(nLower, nUpper));
    }
};
