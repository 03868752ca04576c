#include "editor/NetworkPropertyPage.h"

#include "editor/res/Resource.h"
#include "framework/app/MessageBox.h"
#include "framework/dialogs/DataExchange.h"

#include <cctype>
#include <cstdint>

namespace {

// How much of a recent connection's text is parsed, and of each part.
constexpr int kConnectionTextLimit = 30;
constexpr size_t kConnectionPartLimit = 5;
constexpr int kAddressFieldCount = 4;
constexpr int kConnectionPortPart = 4;

// The parts of a connection text up to its first '(' and kConnectionTextLimit
// characters, split at '.' and ':'. A part longer than kConnectionPartLimit
// ends the split and counts as empty.
std::vector<std::string_view> ConnectionParts(std::string_view text)
{
    text = text.substr(0, text.find('('));
    text = text.substr(0, kConnectionTextLimit);
    std::vector<std::string_view> parts;
    while (true) {
        const size_t end = text.find_first_of(".:");
        const std::string_view part = text.substr(0, end);
        if (part.size() > kConnectionPartLimit) {
            parts.emplace_back();
            break;
        }
        parts.push_back(part);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return parts;
}

// 0.0.0.0, which empty fields also give, would reach the local machine
// instead of a show server; a blank field leaves the address unfinished.
bool NamesAServer(const CIPAddressCtrl& control, DWORD address)
{
    DWORD read = 0;
    return address != 0 && control.GetAddress(read) == kAddressFieldCount;
}

} // namespace

int DecimalValueOf(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    uint32_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = value * 10u + static_cast<uint32_t>(text[at] - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

void CNetworkPropertyPage::ParseConnection(const CString& entry, DWORD& address, int& port)
{
    const std::vector<std::string_view> parts = ConnectionParts(entry.Str());
    address = 0;
    for (int field = 0; field < kAddressFieldCount; ++field) {
        const size_t index = static_cast<size_t>(field);
        const int value = index < parts.size() ? DecimalValueOf(parts[index]) : 0;
        address = (address << 8) | static_cast<BYTE>(value);
    }
    const size_t portIndex = static_cast<size_t>(kConnectionPortPart);
    if (portIndex < parts.size() && !parts[portIndex].empty())
        port = DecimalValueOf(parts[portIndex]);
}

BEGIN_MESSAGE_MAP(CNetworkPropertyPage, CPropertyPage)
ON_BN_CLICKED(IDC_MONITOR_TASKS, OnChange)
ON_BN_CLICKED(IDC_LOG_DATE_TIME, OnChange)
ON_BN_CLICKED(IDC_LOG_HEARTBEATS, OnChange)
ON_BN_CLICKED(IDC_CONTINUOUS_LOG, OnChange)
ON_BN_CLICKED(IDC_VERBOSE_NETWORK, OnChange)
ON_BN_CLICKED(IDC_LOG_SCROLLING, OnChange)
ON_NOTIFY(IPN_FIELDCHANGED, IDC_SERVER_ADDRESS, OnIpFieldChanged)
ON_CBN_CLOSEUP(IDC_RECENT_CONNECTIONS, OnRecentConnectionCloseUp)
END_MESSAGE_MAP()

CNetworkPropertyPage::CNetworkPropertyPage() : CPropertyPage(IDD_NETWORK_PAGE) {}

void CNetworkPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_SERVER_ADDRESS, m_AddressCtrl);
    DDX_Control(pDX, IDC_RECENT_CONNECTIONS, m_RecentCombo);
    if (pDX->m_bSaveAndValidate)
        m_AddressCtrl.GetAddress(m_Address);
    else
        m_AddressCtrl.SetAddress(m_Address);
    DDX_Check(pDX, IDC_MONITOR_TASKS, m_Monitor);
    DDX_Check(pDX, IDC_LOG_DATE_TIME, m_LogDateTime);
    DDX_Check(pDX, IDC_LOG_HEARTBEATS, m_LogHeartbeats);
    DDX_Check(pDX, IDC_CONTINUOUS_LOG, m_ContinuouslySave);
    DDX_Check(pDX, IDC_VERBOSE_NETWORK, m_VerboseNetwork);
    DDX_Check(pDX, IDC_LOG_SCROLLING, m_Scrolling);
    // Fields that cannot be edited hold nothing to take or refuse.
    if (pDX->m_bSaveAndValidate && !m_ServerEditable)
        return;
    // Last, so that a port refused still leaves every other value taken.
    DDX_Text(pDX, IDC_SERVER_PORT, m_Port);
    DDV_MinMaxInt(pDX, m_Port, kLowestServerPort, kHighestServerPort);
    if (pDX->m_bSaveAndValidate && !NamesAServer(m_AddressCtrl, m_Address)) {
        pDX->PrepareCtrl(IDC_SERVER_ADDRESS);
        AfxMessageBox(kNoServerAddressPrompt, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

BOOL CNetworkPropertyPage::OnInitDialog()
{
    UpdateData(FALSE);
    m_RecentCombo.ResetContent();
    m_RecentCombo.AddString(kThisComputerConnection);
    for (const CString& entry : m_RecentAddresses)
        m_RecentCombo.AddString(entry);
    ShowServerEditable();
    return TRUE;
}

// Fields that took a value only to drop it would tell the user it was kept.
// The address and port are made read-only rather than disabled: the dialog
// manager looks for the default button by its id through the whole sheet,
// and a disabled address field that shares the id of OK keeps Enter from
// pressing OK.
void CNetworkPropertyPage::ShowServerEditable()
{
    const WPARAM readOnly = m_ServerEditable ? FALSE : TRUE;
    for (HWND field = ::GetWindow(m_AddressCtrl.m_hWnd, GW_CHILD); field != nullptr;
         field = ::GetWindow(field, GW_HWNDNEXT))
        ::SendMessageA(field, EM_SETREADONLY, readOnly, 0);
    if (HWND port = ::GetDlgItem(m_hWnd, IDC_SERVER_PORT))
        ::SendMessageA(port, EM_SETREADONLY, readOnly, 0);
    m_RecentCombo.EnableWindow(m_ServerEditable);
    if (CWnd* note = GetDlgItem(IDC_SERVER_NOTE))
        note->SetWindowText(!m_ServerEditable ? kServerKeptWithShowNote
                            : m_SessionOpen   ? kServerAtNextConnectNote
                                              : "");
}

void CNetworkPropertyPage::OnChange()
{
    SetModified(TRUE);
}

void CNetworkPropertyPage::OnIpFieldChanged(NMHDR*, LRESULT* pResult)
{
    SetModified(TRUE);
    *pResult = 0;
}

void CNetworkPropertyPage::OnRecentConnectionCloseUp()
{
    UpdateData(TRUE);
    const int selected = m_RecentCombo.GetCurSel();
    // Closing the list without choosing leaves the address and port alone.
    if (selected == CB_ERR)
        return;
    CString entry;
    m_RecentCombo.GetLBText(selected, entry);
    m_RecentCombo.SetCurSel(-1);
    ParseConnection(entry, m_Address, m_Port);
    UpdateData(FALSE);
    SetModified(TRUE);
}
