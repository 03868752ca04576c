// COXSkinnedApp: the application base class that owns the skins by name and
// knows the current one. Selecting another skin restyles every open window.
#pragma once

#include "framework/Framework.h"
#include "toolkit/skins/OXSkin.h"

class COXSkinnedApp : public CWinApp
{
    DECLARE_DYNCREATE(COXSkinnedApp)
public:
    // Registers "Classic", "Office XP" and "Office 2003" and selects "Office XP".
    COXSkinnedApp();
    ~COXSkinnedApp() override;

    // Takes ownership of the skin and files it under its name. A skin of a
    // name already registered takes the entry's place; the skin it displaces
    // is deleted, unless it is the current skin, which then stays current
    // until another is selected and is deleted with the application.
    void AddSkin(COXSkin* pSkin);
    // The skin registered under the name (case-sensitive), or NULL.
    COXSkin* FindSkin(LPCTSTR lpszName) const;
    COXSkin* GetCurrentSkin() const { return m_pCurrentSkin; }
    // Makes the named skin current and refreshes the open windows; an unknown
    // name leaves no skin current (every control draws its classic part) and
    // gives FALSE.
    BOOL SetCurrentSkin(LPCTSTR lpszName);

protected:
    CMapStringToPtr m_mapSkins{10};
    COXSkin* m_pCurrentSkin = nullptr;

private:
    // Skins displaced from the map while current, deleted with the application.
    CPtrList m_listDisplacedSkins;
};

// The current skin when the application object is a COXSkinnedApp with one.
COXSkin* OXGetCurrentSkin();

// The accessor rule of every skinned control: the current skin's part of a
// slot, else the control's own classic part, made on first use. The control
// owns that fallback and deletes it in its destructor; it never keeps the
// skin's part between paints.
template <class TPart, class TClassicPart>
TPart* OXGetSkinPart(TPart* (COXSkin::*pfnSlot)() const, TClassicPart*& pFallback)
{
    if (COXSkin* pSkin = OXGetCurrentSkin()) {
        if (TPart* pPart = (pSkin->*pfnSlot)())
            return pPart;
    }
    if (pFallback == nullptr)
        pFallback = new TClassicPart;
    return pFallback;
}

// Resizes (unless maximized), reframes and redraws a window and all its
// descendants, so that they lay out and paint with the current skin's parts.
void OXRefreshWindowTree(HWND hWnd);
// Refreshes each floating bar frame that the main window owns.
void OXRefreshFloatingFrames(CWnd* pMainWnd);
