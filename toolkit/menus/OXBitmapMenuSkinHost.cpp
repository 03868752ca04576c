/*
 * Translates an item record into a plain image description; a null record leaves all defaults
 * standing, an empty image list only that of the handle.
 */
#include "toolkit/menus/OXBitmapMenuSkinHost.h"

#include "toolkit/menus/OXImageInfo.h"

COXMenuItemImage COXBitmapMenuSkinHost::GetItemImage(COXImageInfo* pImageInfo)
{
    COXMenuItemImage image;
    if (pImageInfo == nullptr)
        return image;
    if (pImageInfo->HasImage())
        image.hImageList = pImageInfo->GetImageList()->GetSafeHandle();
    image.nIndex = pImageInfo->GetIndex();
    image.bCheckMark = pImageInfo->IsCheckMark();
    image.nHotIndex = pImageInfo->GetHotIndex();
    return image;
}
