// CMainFrame: the program's single MDI main frame.
#pragma once

#include "editor/OptionsCommands.h"
#include "editor/OptionsHost.h"
#include "framework/windows/MDIFrameWnd.h"

class CMainFrame : public CMDIFrameWnd, public OptionsHost
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame() = default;

    // Loads the frame; the first frame loaded becomes the main window.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // Tools/Options and Tools/Network... (docs/editor-options-protection.md).
    void OnToolsOptions();
    void OnNetworkOptions();
    LRESULT OnApplyOptions(WPARAM wParam, LPARAM lParam);
    static DWORD ParseDottedAddress(const CString& text)
    {
        return COptionsCommands::ParseDottedAddress(text);
    }

    // The show of the active child frame, if any.
    CQuivaneDoc* GetActiveShow() override;
    void SetLogScrolling(CQuivaneDoc& show, BOOL scrolling) override;

    // The Options sheet's pages, kept for the frame's lifetime.
    COptionsCommands m_Options{*this, *this};

protected:
    DECLARE_MESSAGE_MAP()
};
