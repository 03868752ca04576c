/*
 * Moves option values between the registry, the active show and two page objects that outlive each
 * run of the sheet. OnToolsOptions loads both pages, then blocks in DoModal; OnApplyOptions is
 * meant to run inside that call, after the sheet has pulled the controls' values into the pages.
 * Log, monitoring and editing options go to the registry, while the server address and port go to
 * the active show. A page's window handle decides whether it is written, because a page that was
 * not opened has no controls to read.
 */
#include "editor/OptionsCommands.h"

#include "document/QuivaneDoc.h"
#include "editor/OptionsHost.h"
#include "editor/OptionsPropertySheet.h"
#include "editor/RegistrySettings.h"
#include "framework/app/MessageBox.h"
#include "framework/app/WaitCursor.h"

#include <commctrl.h>

#include <string_view>

namespace {

constexpr int kGeneralPageIndex = 0;
constexpr int kNetworkPageIndex = 1;
constexpr int kDottedFieldCount = 4;

// Reads a port text; FALSE for an empty text or a port no server listens on.
BOOL ReadPort(const CString& text, int& port)
{
    // On every FALSE return port keeps its old value, which LoadServerFromShow relies on. "5501"
    // is taken; "0", "70000" and "abc" (read as 0) are refused.
    if (text.IsEmpty())
        return FALSE;
    const int value = DecimalValueOf(text.Str());
    if (value < kLowestServerPort || value > kHighestServerPort)
        return FALSE;
    port = value;
    return TRUE;
}

// The bytes are printed without leading zeros, so one address has one text, as the exact
// comparison in ContainsExactly needs.
CString FormatAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3)
{
    CString text;
    text.Format("%d.%d.%d.%d", f0, f1, f2, f3);
    return text;
}

BOOL ContainsExactly(const CStringList& list, const CString& entry)
{
    // GetNext returns the entry at pos and moves pos on; it becomes null after the last entry,
    // which ends the loop, and an empty list skips it.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (list.GetNext(pos).Str() == entry.Str())
            return TRUE;
    }
    return FALSE;
}

} // namespace

COptionsCommands::COptionsCommands(CWnd& mainFrame, OptionsHost& host)
    : m_mainFrame(mainFrame), m_host(host)
{
}

DWORD COptionsCommands::ParseDottedAddress(const CString& text)
{
    const std::string_view whole = text.Str();
    size_t at = 0;
    DWORD address = 0;
    for (int field = 0; field < kDottedFieldCount; ++field) {
        // The last field is the rest of the text; a field with no '.' after
        // it is empty, and the position still moves one character on.
        const std::string_view rest = whole.substr(std::min(at, whole.size()));
        const size_t dot = rest.find('.');
        std::string_view value = rest;
        if (field < kDottedFieldCount - 1)
            value = dot == std::string_view::npos ? std::string_view() : rest.substr(0, dot);
        // Steps over the field and its '.'. The offset can pass the end of a short text, where
        // substr would throw, hence the std::min above.
        at += value.size() + 1;
        // Earlier fields move up by 8 bits for each later one. The cast keeps the low byte, so a
        // field of 300 becomes 44.
        address = (address << 8) | static_cast<BYTE>(DecimalValueOf(value));
    }
    return address;
}

void COptionsCommands::OnNetworkOptions()
{
    // A request for one run only: OnToolsOptions reads the flag to pick the first page and clears
    // it before the sheet opens.
    m_NetworkPageFirst = TRUE;
    OnToolsOptions();
}

void COptionsCommands::OnToolsOptions()
{
    // The address field is a common control of its own class.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_INTERNET_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The sheet lives for this call, but the pages are members, so their values can still be read
    // after DoModal returns.
    COptionsPropertySheet sheet(&m_mainFrame);
    sheet.AddPage(&m_GeneralPage);
    sheet.AddPage(&m_NetworkPage);
    sheet.SetActivePage(m_NetworkPageFirst ? kNetworkPageIndex : kGeneralPageIndex);
    m_NetworkPageFirst = FALSE;
    CQuivaneDoc* show = m_host.GetActiveShow();
    // Both pages must be loaded before DoModal, since a page copies its members into its controls
    // when its dialog is initialised.
    LoadGeneralPage();
    LoadNetworkPage(show);
    sheet.DoModal();
    // By OK or Cancel, the Log bar keeps the scrolling value last stored.
    show = m_host.GetActiveShow();
    // The show is asked for again because messages handled while the sheet was open may have
    // changed or closed the active one.
    if (show != nullptr)
        m_host.SetLogScrolling(*show, m_NetworkPage.m_Scrolling);
}

void COptionsCommands::LoadGeneralPage()
{
    m_GeneralPage.m_CreateBlankShow = registry::ReadFlag(registry::kCreateBlankShowAtStartup);
    m_GeneralPage.m_SyntaxDetail = registry::ReadFlag(registry::kSyntaxCheckDetailLevel);
    m_GeneralPage.m_InsertAfterEdit = registry::ReadFlag(registry::kInsertCommandAfterEdit);
    m_GeneralPage.m_PasteTasks = registry::Read(registry::kPasteTasks);
    m_GeneralPage.m_PasteCommands = registry::Read(registry::kPasteCommands);
}

void COptionsCommands::LoadNetworkPage(CQuivaneDoc* show)
{
    // The page outlives the sheet, so entries of the show loaded last time must go first; the
    // profile path adds none of its own.
    m_NetworkPage.m_RecentAddresses.clear();
    m_NetworkPage.m_ServerEditable = show != nullptr;
    m_NetworkPage.m_SessionOpen = show != nullptr && show->HasSession();
    if (show != nullptr)
        LoadServerFromShow(*show);
    else
        LoadServerFromProfile();
    m_NetworkPage.m_ContinuouslySave = registry::ReadFlag(registry::kContinuouslyLogToDisk);
    m_NetworkPage.m_LogDateTime = registry::ReadFlag(registry::kLogDateTime);
    m_NetworkPage.m_LogHeartbeats = registry::ReadFlag(registry::kLogHeartbeats);
    m_NetworkPage.m_VerboseNetwork = registry::ReadFlag(registry::kLogVerboseNetwork);
    m_NetworkPage.m_Scrolling = registry::ReadFlag(registry::kLogScrolling);
    m_NetworkPage.m_Monitor = registry::ReadFlag(registry::kMonitorSelectedTasksWhenOnline);
}

void COptionsCommands::LoadServerFromShow(const CQuivaneDoc& show)
{
    // An empty address selects the default server. Other text is parsed as it stands, with
    // unreadable fields giving 0.
    const CString& address = show.DyrnetIPAddress;
    m_NetworkPage.m_Address =
        ParseDottedAddress(address.IsEmpty() ? CString(kDefaultServerAddress) : address);
    // A show without a usable port keeps the page's last one, or the default.
    if (!ReadPort(show.DyrnetPort, m_NetworkPage.m_Port) &&
        (m_NetworkPage.m_Port < kLowestServerPort || m_NetworkPage.m_Port > kHighestServerPort))
        m_NetworkPage.m_Port = registry::kDyrnetPort.Default;
    // The page puts its own "(This computer)" line first, so the same server in the show's list
    // would appear twice.
    for (POSITION pos = show.DyrnetIPAddressMRU.GetHeadPosition(); pos != nullptr;) {
        const CString& entry = show.DyrnetIPAddressMRU.GetNext(pos);
        if (entry.Str() != kThisComputerEntry)
            m_NetworkPage.m_RecentAddresses.push_back(entry);
    }
}

void COptionsCommands::LoadServerFromProfile()
{
    m_NetworkPage.m_Address = static_cast<DWORD>(registry::Read(registry::kHVXIPAddress));
    const int port = registry::Read(registry::kDyrnetPort);
    // A stored port outside 1 to 65535 gives way to the default, so the page does not open with a
    // value its own validation would refuse.
    const bool usable = port >= kLowestServerPort && port <= kHighestServerPort;
    m_NetworkPage.m_Port = usable ? port : registry::kDyrnetPort.Default;
}

// The result answers the sheet: 0 lets OK close it, and 1 keeps it open. The show receives its
// server even when a registry write failed, as the two stores are independent.
LRESULT COptionsCommands::OnApplyOptions()
{
    CWaitCursor wait;
    BOOL stored = TRUE;
    if (m_NetworkPage.m_hWnd != nullptr)
        stored = WriteNetworkPage() && stored;
    if (m_GeneralPage.m_hWnd != nullptr)
        stored = WriteGeneralPage() && stored;
    CQuivaneDoc* show = m_host.GetActiveShow();
    if (show != nullptr && m_NetworkPage.m_hWnd != nullptr)
        WriteServerToShow(*show);
    if (stored)
        return 0;
    AfxMessageBox(kOptionsNotSavedMessage, MB_ICONEXCLAMATION);
    return 1;
}

BOOL COptionsCommands::WriteNetworkPage()
{
    const CNetworkPropertyPage& page = m_NetworkPage;
    // The write stands to the left of && in the statements that follow, so each one runs even
    // after an earlier one failed, and a single failure still makes the result FALSE.
    BOOL stored = registry::WriteFlag(registry::kContinuouslyLogToDisk, page.m_ContinuouslySave);
    stored = registry::WriteFlag(registry::kLogDateTime, page.m_LogDateTime) && stored;
    stored = registry::WriteFlag(registry::kLogVerboseNetwork, page.m_VerboseNetwork) && stored;
    stored = registry::WriteFlag(registry::kLogScrolling, page.m_Scrolling) && stored;
    stored = registry::WriteFlag(registry::kLogHeartbeats, page.m_LogHeartbeats) && stored;
    stored =
        registry::WriteFlag(registry::kMonitorSelectedTasksWhenOnline, page.m_Monitor) && stored;
    // What could not be stored stays to be applied again.
    m_NetworkPage.SetModified(!stored);
    return stored;
}

BOOL COptionsCommands::WriteGeneralPage()
{
    // Works as WriteNetworkPage does: one failed value does not stop the rest, and the page stays
    // modified if a write failed.
    const CGeneralPropertyPage& page = m_GeneralPage;
    BOOL stored = registry::WriteFlag(registry::kSyntaxCheckDetailLevel, page.m_SyntaxDetail);
    stored =
        registry::WriteFlag(registry::kInsertCommandAfterEdit, page.m_InsertAfterEdit) && stored;
    stored =
        registry::WriteFlag(registry::kCreateBlankShowAtStartup, page.m_CreateBlankShow) && stored;
    stored = registry::Write(registry::kPasteTasks, page.m_PasteTasks) && stored;
    stored = registry::Write(registry::kPasteCommands, page.m_PasteCommands) && stored;
    m_GeneralPage.SetModified(!stored);
    return stored;
}

// A server changed while the show has a session is not the one in use: the
// Log bar says so, as the panes go on naming the session's server.
void COptionsCommands::ReportServerAtNextConnect(CQuivaneDoc& show, const CString& before)
{
    // Must be read after the show's fields were assigned; before holds the same text from ahead of
    // the change. Equal texts mean the user applied without touching the server, and no line is
    // logged.
    const CString after = show.ConfiguredServerAddress();
    if (after == before || !show.HasSession())
        return;
    CString line;
    line.Format(kServerAtNextConnectFormat, show.SessionAddress.GetString(), after.GetString());
    show.AddLogLine(kEditorLogSource, line);
}

void COptionsCommands::WriteServerToShow(CQuivaneDoc& show)
{
    // The address is read from the control itself, so the page must have a window; OnApplyOptions
    // checks that first.
    BYTE fields[kDottedFieldCount] = {};
    m_NetworkPage.m_AddressCtrl.GetAddress(fields[0], fields[1], fields[2], fields[3]);
    const CString address = FormatAddress(fields[0], fields[1], fields[2], fields[3]);
    CString entry;
    entry.Format("%s:%d", address.GetString(), m_NetworkPage.m_Port);
    // Taken before the two assignments below, or ReportServerAtNextConnect would compare the new
    // server with itself.
    const CString before = show.ConfiguredServerAddress();
    show.DyrnetIPAddress = address;
    show.DyrnetPort.Format("%d", m_NetworkPage.m_Port);
    ReportServerAtNextConnect(show, before);
    if (!ContainsExactly(show.DyrnetIPAddressMRU, entry))
        show.DyrnetIPAddressMRU.AddTail(entry);
    // The server settings do not change what the show compiles to.
    show.MarkModified(TRUE, FALSE);
}
