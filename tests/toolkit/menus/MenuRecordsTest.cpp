// What the menu part reads of the item records through the menus library's
// host: image list, index, check-mark flag and hot image.
#include "toolkit/menus/OXBitmapMenuSkinHost.h"
#include "toolkit/menus/OXItemInfo.h"

#include <gtest/gtest.h>

namespace {

// Hands COXBitmapMenuSkinHost hand-made image records and checks the COXMenuItemImage it makes of
// them, including a null record and one whose list was never created. The last test installs the
// host globally and removes it again.
TEST(BitmapMenuSkinHost, ReadsTheImageRecordOfAnItem)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 15, ILC_COLOR24 | ILC_MASK, 2, 0));
    // The list has no images yet, 2 being only its initial capacity, so indexes 3 and 7 must pass
    // through unchecked.
    COXImageInfo record(&images, 3, TRUE, 7);
    COXItemInfo item(&record, "Open\tCtrl+O");
    COXBitmapMenuSkinHost host;

    const COXMenuItemImage image = host.GetItemImage(item.GetImageInfo());
    EXPECT_TRUE(image.hImageList == images.GetSafeHandle());
    EXPECT_EQ(image.nIndex, 3);
    EXPECT_TRUE(image.bCheckMark);
    EXPECT_EQ(image.nHotIndex, 7);
    EXPECT_EQ(image.GetSize(), CSize(16, 15));
    EXPECT_EQ(item.GetText(), "Open\tCtrl+O");
}

TEST(BitmapMenuSkinHost, RecordWithoutListOrNoRecordGivesNoImage)
{
    COXBitmapMenuSkinHost host;
    EXPECT_FALSE(host.GetItemImage(nullptr).HasImage());
    EXPECT_EQ(host.GetItemImage(nullptr).nHotIndex, COXMenuItemImage::kNoHotImage);

    // Never created, so its handle is null.
    CImageList empty;
    COXImageInfo record(&empty, 0, TRUE);
    const COXMenuItemImage image = host.GetItemImage(&record);
    EXPECT_FALSE(image.HasImage());
    EXPECT_EQ(image.GetSize(), CSize(0, 0));
    // The check-mark flag still tells the classic part how the check shows.
    EXPECT_TRUE(image.bCheckMark);
}

TEST(BitmapMenuSkinHost, InstalledHostAnswersThePartAndDefaultsComeBackWhenRemoved)
{
    COXBitmapMenuSkinHost host;
    OXSetMenuSkinHost(&host);
    EXPECT_EQ(OXGetMenuSkinHost(), &host);
    // The host lives on the stack, so it must be uninstalled before the test ends.
    OXSetMenuSkinHost(nullptr);
    COXMenuSkinHost* pDefault = OXGetMenuSkinHost();
    // Null selects a default host, which answers with empty values.
    ASSERT_NE(pDefault, nullptr);
    EXPECT_NE(pDefault, &host);
    EXPECT_TRUE(pDefault->GetCurrentMenu() == nullptr);
    EXPECT_EQ(pDefault->GetColumns(nullptr).nImageColumn, 0);
    EXPECT_EQ(pDefault->GetPopupRecords(nullptr), nullptr);
    EXPECT_TRUE(pDefault->GetExcludeRect(nullptr).IsRectEmpty());
}

} // namespace
