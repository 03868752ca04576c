// COXMDIClientTabHost: takes over an MDI frame's client window, owns the
// COXTabWorkspace strip and places both: the frame's layout asks the host for
// the client's rectangle, the strip takes that area and the client goes into
// the strip's display area. One call attaches it to a frame.
#pragma once

#include "toolkit/tabs/OXTabWorkspace.h"

class COXTabSkinClassic;

class COXMDIClientTabHost : public CWnd
{
public:
    COXMDIClientTabHost();
    ~COXMDIClientTabHost() override;
    COXMDIClientTabHost(const COXMDIClientTabHost&) = delete;
    COXMDIClientTabHost& operator=(const COXMDIClientTabHost&) = delete;

    // Subclasses pFrame's MDI client and creates the strip with dwTabStyle
    // (TCS_*); FALSE when already attached, when pFrame is no MDI frame or
    // its client already has a window object.
    BOOL Attach(CMDIFrameWnd* pFrame, DWORD dwTabStyle = TCS_HOTTRACK);
    BOOL Detach();
    BOOL IsAttached() const { return m_pFrame != nullptr; }

    COXTabWorkspace& GetTabWorkspace() { return m_tab; }
    CMDIFrameWnd* GetFrame() const { return m_pFrame; }
    // The current skin's tab part, else the host's own classic part.
    COXTabSkin* GetTabSkin();

    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

    COXTabWorkspace m_tab;
    CMDIFrameWnd* m_pFrame = nullptr;
    BOOL m_bForceToRecalc = FALSE;
    BOOL m_bFillerTab = FALSE;
    COXTabSkinClassic* m_pDefaultTabSkin = nullptr;

protected:
    LRESULT OnMDICreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnNcPaint();
    void OnDestroy();

    // Lets the strip refresh once the client has finished this message.
    void PostRefresh();
    // The display area of the strip for the area given (strip client
    // coordinates in, frame coordinates out), with the filler tab rules.
    void PlaceStrip(HDWP& hDWP, CRect& rect);
    void AdjustDisplayArea(CRect& rect);

    DECLARE_MESSAGE_MAP()
};
