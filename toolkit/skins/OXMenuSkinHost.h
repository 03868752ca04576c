// COXMenuSkinHost: what the menu part asks of the bitmap menus it draws for.
// The bitmap menu and its item records belong to the menus library, a higher
// layer; that library implements this interface and installs it with
// OXSetMenuSkinHost. Every answer has a plain default, which is also what the
// part gets while no host is installed.
#pragma once

#include "framework/Framework.h"

#include <list>
#include <vector>

class COXBitmapMenu;
class COXImageInfo;

// The image of a menu item as the part draws it.
struct COXMenuItemImage
{
    static constexpr int kNoHotImage = -1;

    HIMAGELIST hImageList = nullptr;
    int nIndex = 0;
    // The image stands for the check mark: it shows only while the item is checked.
    BOOL bCheckMark = FALSE;
    // Image shown while the item is selected; kNoHotImage keeps the normal one.
    int nHotIndex = kNoHotImage;

    BOOL HasImage() const { return hImageList != nullptr; }
    // The image's size from its list; zero when there is none.
    CSize GetSize() const;
};

// The measures of a bitmap menu, taken over all its items before it opens.
struct COXMenuColumns
{
    int nImageColumn = 0; // widest item image, at least the part's minimum
    int nLabel = 0;       // widest text before the tab
    int nShortcut = 0;    // widest text after the tab, 0 when no item has one
    int nTextHeight = 0;  // height of the text "A" in the menu font
};

// One popup window of a bitmap menu and the screen pixels saved under its
// drop shadow, which stay empty until the window's first paint; the shadow is
// drawn from them afterwards so that it does not darken itself.
struct COXMenuPopupRecord
{
    HWND hWnd = nullptr;
    std::vector<COLORREF> savedPixels;
};

// The popup records of one bitmap menu: one for each of its popup windows
// that exists, newest first.
class COXMenuPopupRecords
{
public:
    // A record for a new popup window, at the head of the list.
    COXMenuPopupRecord& Add(HWND hWnd);
    // The record of a window, or null.
    COXMenuPopupRecord* Find(HWND hWnd);
    // Drops the record of a window; FALSE when it had none.
    BOOL Remove(HWND hWnd);
    // The first record (the newest popup), or null when there is none.
    COXMenuPopupRecord* GetFirst();
    int GetCount() const { return static_cast<int>(m_records.size()); }

private:
    // A list, so that a record keeps its address while others come and go.
    std::list<COXMenuPopupRecord> m_records;
};

class COXMenuSkinHost
{
public:
    virtual ~COXMenuSkinHost() = default;

    // The bitmap menu that the calling thread is tracking now, or null. The
    // skinned popup-menu windows are painted by the part only while there is one.
    virtual COXBitmapMenu* GetCurrentMenu() { return nullptr; }
    // The menu's column widths and text height.
    virtual COXMenuColumns GetColumns(COXBitmapMenu* /*pMenu*/) { return {}; }
    // The image an item record stands for; none for a null record.
    virtual COXMenuItemImage GetItemImage(COXImageInfo* /*pImageInfo*/) { return {}; }
    // The menu-bar button the menu dropped from, in screen coordinates; empty
    // when the menu is not tracked from a bar.
    virtual CRect GetExcludeRect(COXBitmapMenu* /*pMenu*/) { return CRect(0, 0, 0, 0); }
    // The menu's popup records, or null when it keeps none.
    virtual COXMenuPopupRecords* GetPopupRecords(COXBitmapMenu* /*pMenu*/) { return nullptr; }
    // TRUE when the menu draws the arrows of its submenu items itself rather
    // than leaving them to the system (the classic part then draws them).
    virtual BOOL DrawsSubmenuArrows(COXBitmapMenu* /*pMenu*/) { return FALSE; }
};

// The installed host, or a host with the plain defaults when none is.
COXMenuSkinHost* OXGetMenuSkinHost();
// Installs a host (null removes it); the caller keeps ownership and removes
// it before destroying it. UI thread only.
void OXSetMenuSkinHost(COXMenuSkinHost* pHost);

// An 8x8 pattern brush alternating the two colours pixel by pixel (the
// halftone of rarely used menu items); NULL when the bitmap cannot be made.
// The caller deletes it.
HBRUSH OXCreateDitherBrush(COLORREF clrFirst, COLORREF clrSecond);
