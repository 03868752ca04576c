// COXMenuOrganizerLink: what a bitmap menu asks of the menu organizer of the
// frame it belongs to. The organizer lives above the bitmap menu; it
// implements this interface and registers itself for its frame window, so
// that a bitmap menu finds "the main window's organizer" without knowing it.
// With no organizer registered every menu shows all its items as normal ones.
#pragma once

#include "framework/Framework.h"

class COXBitmapMenu;

class COXMenuOrganizerLink
{
public:
    virtual ~COXMenuOrganizerLink() = default;

    // The organizer shows every item of its popups now (the expansion entry
    // was chosen), so items hidden from the short menu show as rarely used.
    virtual BOOL IsShowingAllItems() const = 0;
    // Short-menu mode: rarely used items may be hidden from the popups.
    virtual BOOL IsShortMenuMode() const = 0;
    // Whether the item at a position is shown in the short menu.
    virtual BOOL IsItemShown(COXBitmapMenu* pMenu, int nPosition) = 0;
    // Shows the item in the short menu again, or hides it from it.
    virtual void SetItemShown(COXBitmapMenu* pMenu, int nPosition, BOOL bShown) = 0;
    // Prepares a bitmap menu's items again (bNewWrapper FALSE: a menu it
    // already wraps, after its items changed).
    virtual void PrepareMenu(COXBitmapMenu* pMenu, BOOL bNewWrapper) = 0;
    // Wraps a popup that is not a bitmap menu yet and prepares it; the
    // organizer keeps the wrapper. Null when it cannot.
    virtual COXBitmapMenu* WrapPopup(HMENU hMenu) = 0;
    // Takes over a popup created for dropped commands, to destroy it with itself.
    virtual void KeepCreatedPopup(HMENU hMenu) = 0;

    // The organizer registered for a frame window, or null.
    static COXMenuOrganizerLink* Find(HWND hWndFrame);
    // The organizer of the application's main window, or null.
    static COXMenuOrganizerLink* FindForMainWindow();
    // Registers (or, with null, removes) the organizer of a frame window.
    // UI thread only; the organizer removes itself before it is destroyed.
    static void Register(HWND hWndFrame, COXMenuOrganizerLink* pLink);
};
