// COXBitmapMenuSkinHost: the menus library's side of the menu part's host.
// It answers what the part asks of the item records (COXImageInfo) and, for
// everything that concerns a bitmap menu itself, keeps the plain defaults of
// COXMenuSkinHost: the bitmap menu derives from it, answers those questions
// for its own class and installs one instance with OXSetMenuSkinHost.
#pragma once

#include "toolkit/skins/OXMenuSkinHost.h"

class COXBitmapMenuSkinHost : public COXMenuSkinHost
{
public:
    // The record's image list (none when the list holds no images), index,
    // check-mark flag and hot index; nothing for a null record.
    COXMenuItemImage GetItemImage(COXImageInfo* pImageInfo) override;
};
