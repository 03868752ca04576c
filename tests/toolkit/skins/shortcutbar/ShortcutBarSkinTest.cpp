// The shortcut-bar part: default colours, the frames of hot and pressed
// items, and the fills behind items, which the 2003 part makes one gradient
// across the whole bar.
#include "tests/toolkit/skins/SkinTestSupport.h"
#include "toolkit/skins/OXShortcutBarSkin2003.h"
#include "toolkit/skins/OXShortcutBarSkinClassic.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Stands for the shortcut bar's group list; the skins know it by its name.
class COXSHBListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(COXSHBListCtrl)
};
IMPLEMENT_DYNAMIC(COXSHBListCtrl, CListCtrl)

namespace {

// Canvases start out in this colour, so a pixel that still has it was not painted.
constexpr COLORREF kSentinel = RGB(1, 2, 3);
constexpr COLORREF kGroupBackground = RGB(100, 150, 200);
const CRect kItem(10, 10, 30, 30);
// The bar's client area and the list's place in it.
constexpr int kBarWidth = 200;
constexpr int kBarHeight = 300;
// In client coordinates of the bar: 190 wide and 250 high, set in from the bar's left edge by 5
// and from its top by 30.
const CRect kListRect(5, 30, 195, 280);

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// Gives each test a real bar window with a child list, plus one part for each skin. The windows
// are needed because the parts take a window argument and the 2003 fill depends on where the list
// lies in the bar.
class ShortcutBarPart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(bar.CreateEx(0, nullptr, "bar", WS_POPUP, 100, 100, kBarWidth, kBarHeight,
                                 nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, kListRect, &bar, 1));
        // A known background gives the classic frame shades fixed expected values, independent of
        // the system colours.
        list.SendMessage(LVM_SETBKCOLOR, 0, kGroupBackground);
    }
    // Destroying the bar also destroys the list, which is its child window.
    void TearDown() override { bar.DestroyWindow(); }

    CWnd bar;
    COXSHBListCtrl list;
    // The skins are declared before the parts that keep company with them: members are built in
    // this order and destroyed in reverse, so a part never outlives its skin.
    COXSkinXP skinXP;
    CTestSkin2003 skin2003;
    COXShortcutBarSkinClassic classic;
    COXShortcutBarSkinXP partXP{&skinXP};
    COXShortcutBarSkin2003 part2003{&skin2003};
};

TEST_F(ShortcutBarPart, DefaultColoursPerSkin)
{
    EXPECT_EQ(classic.GetBackgroundColor(&bar), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(classic.GetTextColor(&bar), Sys(COLOR_CAPTIONTEXT));
    EXPECT_EQ(partXP.GetBackgroundColor(&bar), skinXP.GetToolbarBackgroundColor());
    EXPECT_EQ(partXP.GetTextColor(&bar), Sys(COLOR_WINDOWTEXT));
    EXPECT_EQ(part2003.GetBackgroundColor(&bar), skin2003.GetToolbarBackgroundColor());
    EXPECT_EQ(part2003.GetTextColor(&bar), Sys(COLOR_WINDOWTEXT));
}

TEST_F(ShortcutBarPart, ClassicItemFrameIsShadedFromTheGroupBackground)
{
    // Light is the group background plus 64 per channel, capped at 255: 100, 150, 200 become 164,
    // 214, 255. Dark is the background minus 128, stopped at 0, which gives 0, 22, 72.
    constexpr COLORREF kLight = RGB(164, 214, 255);
    constexpr COLORREF kDark = RGB(0, 22, 72);
    struct Case
    {
        BOOL bHot;
        BOOL bPressed;
        COLORREF clrTopLeft;
        COLORREF clrBottomRight;
    };
    // Pressed decides the direction of the shading whether or not the item is hot. With neither
    // state set, the edges keep the sentinel.
    for (const Case& c :
         {Case{TRUE, FALSE, kLight, kDark}, Case{TRUE, TRUE, kDark, kLight},
          Case{FALSE, TRUE, kDark, kLight}, Case{FALSE, FALSE, kSentinel, kSentinel}}) {
        CPixelCanvas canvas(50, 50, kSentinel);
        classic.DrawItemBorder(canvas.GetDC(), kItem, c.bHot, c.bPressed, &list);
        // Both samples lie five rows below the top, away from the corners where the light and dark
        // edges meet.
        EXPECT_EQ(canvas.Pixel(kItem.left, kItem.top + 5), c.clrTopLeft) << c.bHot << c.bPressed;
        EXPECT_EQ(canvas.Pixel(kItem.right - 1, kItem.top + 5), c.clrBottomRight)
            << c.bHot << c.bPressed;
        // The classic part draws only the frame and leaves the inside of the item as it was.
        EXPECT_EQ(canvas.Pixel(kItem.left + 5, kItem.top + 5), kSentinel);
    }
}

TEST_F(ShortcutBarPart, FlatItemFrameIsFilledByState)
{
    struct Case
    {
        BOOL bHot;
        BOOL bPressed;
        // A pointer to the getter lets one table row serve both skins; the expected colour is read
        // from the skin that belongs to the part under test.
        COLORREF (COXSkinXP::*pfnFill)();
    };
    const Case cases[] = {
        {TRUE, TRUE, &COXSkinXP::GetPressedBackgroundColor},
        {TRUE, FALSE, &COXSkinXP::GetHotBackgroundColor},
        {FALSE, TRUE, &COXSkinXP::GetCheckedBackgroundColor},
    };
    // The border colour is the same in all three states, and only the fill tells them apart.
    for (const Case& c : cases) {
        for (auto [pPart, pSkin] :
             {std::pair<COXShortcutBarSkin*, COXSkinXP*>{&partXP, &skinXP},
              std::pair<COXShortcutBarSkin*, COXSkinXP*>{&part2003, &skin2003}}) {
            CPixelCanvas canvas(50, 50, kSentinel);
            pPart->DrawItemBorder(canvas.GetDC(), kItem, c.bHot, c.bPressed, &list);
            EXPECT_EQ(canvas.Pixel(kItem.left, kItem.top), pSkin->GetHotBorderColor());
            EXPECT_EQ(canvas.Pixel(kItem.right - 1, kItem.bottom - 1), pSkin->GetHotBorderColor());
            EXPECT_EQ(canvas.Pixel(kItem.left + 5, kItem.top + 5), (pSkin->*c.pfnFill)())
                << c.bHot << c.bPressed;
        }
    }
    // An item that is neither hot nor pressed gets no frame, so even its corner pixel stays
    // untouched.
    CPixelCanvas canvas(50, 50, kSentinel);
    partXP.DrawItemBorder(canvas.GetDC(), kItem, FALSE, FALSE, &list);
    EXPECT_EQ(canvas.Pixel(kItem.left, kItem.top), kSentinel);
}

TEST_F(ShortcutBarPart, SolidFillOfAListItemStartsAtTheItemBitmapsOrigin)
{
    for (COXShortcutBarSkin* pPart :
         {static_cast<COXShortcutBarSkin*>(&classic), static_cast<COXShortcutBarSkin*>(&partXP)}) {
        const COLORREF clrFill = pPart->GetBackgroundColor(&list);
        CPixelCanvas item(50, 50, kSentinel);
        pPart->FillItemBackground(item.GetDC(), kItem, &list);
        EXPECT_EQ(item.Pixel(0, 0), clrFill);
        // kItem is 20 by 20 at (10, 10), but for the list the fill covers 0 to 19 both ways. Pixel
        // (19, 19) is therefore the last one filled and (20, 20) lies just outside.
        EXPECT_EQ(item.Pixel(19, 19), clrFill);
        EXPECT_EQ(item.Pixel(20, 20), kSentinel);
        // The bar's own background is filled where it is.
        CPixelCanvas background(50, 50, kSentinel);
        pPart->FillItemBackground(background.GetDC(), kItem, &bar);
        // With the bar as the window the same rectangle is not shifted: (0, 0) stays untouched and
        // the fill begins at (10, 10).
        EXPECT_EQ(background.Pixel(0, 0), kSentinel);
        EXPECT_EQ(background.Pixel(kItem.left, kItem.top), clrFill);
    }
}

// The 2003 fill of a list item shows the slice of the bar's gradient that
// lies under it, with and without the system gradient.
TEST_F(ShortcutBarPart, Office2003ItemsShowSlicesOfOneGradientAcrossTheBar)
{
    // The pass with the library has to come first, because both passes share skin2003 and nothing
    // in the loop undoes the drop.
    for (bool bDropGradientLibrary : {false, true}) {
        if (bDropGradientLibrary)
            skin2003.DropMsimg32();
        CPixelCanvas whole(kBarWidth, kBarHeight, kSentinel);
        // This reference picture is drawn anew in each pass, so items are compared with a gradient
        // made by the same drawing method.
        part2003.FillItemBackground(whole.GetDC(), CRect(0, 0, kBarWidth, kBarHeight), &bar);
        EXPECT_EQ(whole.Pixel(0, 0), skin2003.GetMenuGradientLight());

        const int width = kListRect.Width();
        // Two items, one directly below the other, show that the vertical position of an item
        // counts as well as that of the list.
        for (int top : {0, 20}) {
            const CRect item(0, top, width, top + 20);
            // The canvas is only as large as one item, since list items are painted from the
            // origin of their own bitmap.
            CPixelCanvas canvas(width, 20, kSentinel);
            part2003.FillItemBackground(canvas.GetDC(), item, &list);
            for (const CPoint& pt :
                 {CPoint(0, 0), CPoint(width - 1, 19), CPoint(width / 2, 10), CPoint(7, 19)}) {
                // A point in the item is moved by the item's top and the list's corner to find its
                // place in the bar. For the item at 20, point (7, 19) must match (5 + 7, 30 + 20 +
                // 19), which is (12, 69).
                EXPECT_EQ(canvas.Pixel(pt.x, pt.y),
                          whole.Pixel(kListRect.left + pt.x, kListRect.top + top + pt.y))
                    << bDropGradientLibrary << " item at " << top << ": " << pt.x << "," << pt.y;
            }
        }
    }
}

} // namespace
