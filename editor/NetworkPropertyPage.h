// CNetworkPropertyPage: the "Network" page of the Options sheet: the show
// server's address and port (the active show's, or the profile's while no
// show is open), the show's recent connections, and the Log bar's and task
// monitoring options kept in the profile.
#pragma once

#include "framework/controls/ComboBox.h"
#include "framework/controls/IPAddressCtrl.h"
#include "framework/core/String.h"
#include "framework/dialogs/PropertyPage.h"

#include <string_view>
#include <vector>

// The first entry of the recent connections, always there.
inline constexpr char kThisComputerConnection[] = "127.0.0.1:5501 (This computer)";
// The ports a show server can listen on; the page refuses any other.
inline constexpr int kLowestServerPort = 1;
inline constexpr int kHighestServerPort = 65535;
// The page's refusal of an address that names no show server.
inline constexpr char kNoServerAddressPrompt[] =
    "Please enter the show server's address: all four fields, not 0.0.0.0.";
// Why the server fields cannot be edited while no show is open.
inline constexpr char kServerKeptWithShowNote[] =
    "Kept with each show: open a show to change its server and port.";
// Why a server changed while the show is connected is not yet the one in use.
inline constexpr char kServerAtNextConnectNote[] =
    "A changed address or port takes effect at the next Connect.";
// The active show's Log bar line after such a change: the server of the next Connect.
inline constexpr char kServerAtNextConnectFormat[] =
    "The show stays connected to %s; %s takes effect at the next Connect.";

// The number at the start of text as the C library's atoi reads it (blanks, a
// sign, the digits up to the first other character), but wrapping modulo 2^32
// where atoi's result would be undefined; 0 when there is no number.
int DecimalValueOf(std::string_view text);

class CNetworkPropertyPage : public CPropertyPage
{
public:
    CNetworkPropertyPage();

    // Shows the address and fills the recent connections.
    BOOL OnInitDialog() override;

    // The address, port and recent connections belong to the active show;
    // without one they are shown, not editable, with the note that says why.
    BOOL m_ServerEditable = TRUE;
    // The show holds a session: the note says a change waits for the next Connect.
    BOOL m_SessionOpen = FALSE;
    CIPAddressCtrl m_AddressCtrl;
    // First field in the most significant byte.
    DWORD m_Address = 0;
    int m_Port = 0;
    CComboBox m_RecentCombo;
    // "a.b.c.d:port" entries shown after kThisComputerConnection.
    std::vector<CString> m_RecentAddresses;
    int m_Monitor = 0;
    int m_LogDateTime = 0;
    int m_LogHeartbeats = 0;
    int m_ContinuouslySave = 0;
    int m_VerboseNetwork = 0;
    int m_Scrolling = 0;

    // An entry of the recent connections as address and port: the text up to
    // the first '(' (at most 30 characters) split at '.' and ':' into parts
    // of at most 5 characters; a longer part ends the split. Parts 1 to 4 are
    // the fields (8 bits each, missing ones 0); a non-empty fifth part is the
    // port, else port keeps its value.
    static void ParseConnection(const CString& entry, DWORD& address, int& port);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A check box clicked: Apply becomes enabled.
    void OnChange();
    void OnIpFieldChanged(NMHDR* pNMHDR, LRESULT* pResult);
    // The chosen recent connection becomes the address and port.
    void OnRecentConnectionCloseUp();
    void ShowServerEditable();

    DECLARE_MESSAGE_MAP()
};
