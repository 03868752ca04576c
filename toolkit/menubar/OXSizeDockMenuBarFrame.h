// COXSizeDockMenuBarFrame: the menu-bar frame with sizable docking. Its dock
// bars are COXMenuDockBar objects, it docks the menu bar first in the top
// dock bar when the frame is created, and it subclasses the MDI client so
// that the MDI window list lives in the bar's Window popup and a frame menu
// set through the client goes to the bar. In context help mode the menu bar
// stays usable: a press on it opens its popups, and help mode goes on.
#pragma once

#include "toolkit/docking/OXSizableMiniDockFrameWnd.h"
#include "toolkit/menubar/OXMenuBarFrame.h"

class COXSizeDockMenuBarFrame : public COXMenuBarFrame
{
public:
    explicit COXSizeDockMenuBarFrame(
        DWORD dwDockStyle = CBRS_ALIGN_ANY,
        CRuntimeClass* pFloatingFrameClass = RUNTIME_CLASS(COXSizableMiniDockFrameWnd));
    ~COXSizeDockMenuBarFrame() override;

    // The framework's docking, with a COXMenuDockBar on each side asked for.
    virtual void EnableDocking(DWORD dwDockStyle);
    virtual LRESULT MDIClientWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    // Context help: the framework's help loop, run with this frame's
    // ProcessHelpMsg, which lets the menu bar have its presses and popups.
    void OnContextHelp();
    BOOL ProcessHelpMsg(MSG& msg, DWORD* pContext) override;

    WNDPROC GetOldMDIClientProc() const { return m_pfnOldMDIClientProc; }
    // The MDI client's window procedure of this frame's subclass.
    static WNDPROC GetMDIClientSubclassProc() { return MDIClientSubclassProc; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SubclassMDIClient();
    // Lets the menu bar have a queued message while help mode runs (the help
    // capture released, the message dispatched), then takes the capture back.
    void DispatchToMenuBar(MSG& msg);
    // Subclasses the MDI client again when another procedure took its place
    // without passing messages on to this frame.
    void CheckMDIClientSubclass();

    static LRESULT CALLBACK MDIClientSubclassProc(HWND hWnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam);
    LRESULT CallOldMDIClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Every change of the active MDI child (Ctrl+F6 and Ctrl+Shift+F6, the
    // child's Next item, the Window popup's list, a child hidden or made):
    // a maximized child hands its state to the next one, and the client is
    // drawn again whole.
    LRESULT ActivateMDIChild(HWND hClient, HWND hChild);
    // The child after (or before) hFrom in the client's order, NULL when
    // there is no other.
    static HWND NextMDIChild(HWND hClient, HWND hFrom, BOOL bPrevious);

    int m_nFrameQueryValue = 0;
    DWORD m_dwDockStyle = 0; // the dock style given to the constructor
    WNDPROC m_pfnOldMDIClientProc = nullptr;
    BOOL m_bMDIClientAnswered = FALSE;
};
