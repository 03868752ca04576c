// COptionsCommands: the main frame's Tools/Options and Tools/Network...
// commands. It keeps the General and Network pages for the main frame's
// lifetime, fills them from the profile and the active show, runs the
// "Quivane Options" sheet and, on kApplyOptionsMessage, writes the pages back
// to the profile and the active show.
#pragma once

#include "editor/GeneralPropertyPage.h"
#include "editor/NetworkPropertyPage.h"

class CQuivaneDoc;
class CWnd;
class OptionsHost;

// Shown when Apply or OK could not store a value in the profile.
inline constexpr char kOptionsNotSavedMessage[] =
    "Quivane could not save the options to the registry.";
// The show server on this computer, never listed among a show's recent addresses.
inline constexpr char kThisComputerEntry[] = "127.0.0.1:5501";

class COptionsCommands
{
public:
    // mainFrame owns the sheet and receives kApplyOptionsMessage.
    COptionsCommands(CWnd& mainFrame, OptionsHost& host);
    COptionsCommands(const COptionsCommands&) = delete;
    COptionsCommands& operator=(const COptionsCommands&) = delete;

    // Tools/Options: the sheet on the General page (on the Network page once
    // after OnNetworkOptions); the Log bar of the active show takes the
    // scrolling value the sheet was left with.
    void OnToolsOptions();
    // Tools/Network...: the same sheet on its Network page.
    void OnNetworkOptions();
    // Writes the pages that have a window; 0 when everything was stored,
    // 1 after telling the user that a profile value could not be (the pages
    // then stay modified).
    LRESULT OnApplyOptions();

    // "a.b.c.d" as one number, first field in the most significant byte;
    // each field is kept in 8 bits and a missing one is 0 ("10.20" gives
    // 10.0.0.0).
    static DWORD ParseDottedAddress(const CString& text);

    CGeneralPropertyPage m_GeneralPage;
    CNetworkPropertyPage m_NetworkPage;
    BOOL m_NetworkPageFirst = FALSE;

private:
    void LoadGeneralPage();
    void LoadNetworkPage(CQuivaneDoc* show);
    void LoadServerFromShow(const CQuivaneDoc& show);
    void LoadServerFromProfile();
    BOOL WriteNetworkPage();
    BOOL WriteGeneralPage();
    void WriteServerToShow(CQuivaneDoc& show);
    void ReportServerAtNextConnect(CQuivaneDoc& show, const CString& before);

    CWnd& m_mainFrame;
    OptionsHost& m_host;
};
