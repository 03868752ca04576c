// The 4-pixel drop shadow of popups and of the button frame window, the
// halftone brush of rarely used items, and the popup records of a menu.
#include "tests/toolkit/skins/menu/MenuSkinTestSupport.h"
#include "toolkit/skins/OXMenuSkinShadow.h"

#include <gtest/gtest.h>

namespace {

using namespace OXMenuShadow;

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Its three channels differ from every grey, so a pixel the shadow code left alone can't pass for
// a drawn one.
constexpr COLORREF kCanvas = RGB(1, 2, 3);

// On a white screen a factor turns each channel into 255 * factor / 255, so the drawing tests
// expect Grey(240) where Factor gives 240.
COLORREF Grey(int level)
{
    return RGB(level, level, level);
}

TEST(MenuShadow, FactorsFadeInAtTheStartAndDeepenInward)
{
    // A window of 40 x 30 at the origin: right strip x 36..39, bottom strip y 26..29.
    const CRect window(0, 0, 40, 30);
    struct Case
    {
        const char* name;
        int nSide, x, y, factor;
    };
    // The numeric factors fit 255 - 3 * d * s. Here d counts 1 to 4 from the outer edge inward,
    // and s counts 1 to 4 along the fade and is 5 beyond it. At (39, 4) that is 255 - 3 * 1 * 1 =
    // 252, at (36, 15) it is 255 - 3 * 4 * 5 = 195, and at the inner corner pixel (36, 26) it is
    // 255 - 3 * 4 * 4 = 207.
    const Case cases[] = {
        {"right strip, outermost", kSideNone, 39, 15, 240},
        {"right strip, innermost", kSideNone, 36, 15, 195},
        {"right strip, first rows untouched", kSideNone, 39, 3, kUnshadowed},
        {"right strip fades in", kSideNone, 39, 4, 252},
        {"right strip fades in, inner", kSideNone, 36, 4, 243},
        {"right strip faded in", kSideNone, 39, 7, 243},
        {"corner, outermost pixel", kSideNone, 39, 29, 252},
        {"corner, inner pixel", kSideNone, 36, 26, 207},
        {"bottom strip, first columns untouched", kSideNone, 3, 29, kUnshadowed},
        {"bottom strip fades in", kSideNone, 4, 29, 252},
        {"bottom strip, outermost", kSideNone, 20, 29, 240},
        {"bottom strip, innermost", kSideNone, 20, 26, 195},
        {"bottom strip ends at the corner", kSideNone, 35, 29, 240},
        {"inside the window", kSideNone, 20, 15, kNotShadow},
        {"outside the window", kSideNone, 40, 15, kNotShadow},
        // Popup below: no bottom strip and no corner.
        {"below: no bottom strip", kSideBelow, 20, 29, kNotShadow},
        {"below: no corner", kSideBelow, 39, 29, kNotShadow},
        {"below: right strip", kSideBelow, 39, 15, 240},
        // Popup to the right: no right strip.
        {"right: no right strip", kSideRight, 39, 15, kNotShadow},
        {"right: bottom strip", kSideRight, 20, 29, 240},
        // Popup to the left: the bottom strip is dark from the left edge.
        {"left: bottom from the edge", kSideLeft, 0, 29, 240},
        {"left: no fade", kSideLeft, 5, 26, 195},
        // Popup above: the right strip is dark from the top.
        {"above: right from the top", kSideAbove, 39, 0, 240},
        {"above: corner kept", kSideAbove, 39, 29, 252},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Factor(window, c.nSide, c.x, c.y), c.factor) << c.name;
    // Too small for strips: nothing is shadow.
    EXPECT_EQ(Factor(CRect(0, 0, 3, 30), kSideNone, 2, 15), kNotShadow);
}

// Keeps the screen and the drawing target in separate canvases, so a test can tell screen pixels
// that were written back from target pixels that were not touched.
class MenuShadowDrawTest : public ::testing::Test
{
protected:
    // The screen is a 60 x 50 canvas; the window stands at (10, 10) - (50, 40).
    void Draw(int nSide, COLORREF clrScreen, const CRect& rectUndarkened = CRect())
    {
        m_screen.GetDC()->FillSolidRect(CRect(0, 0, 60, 50), clrScreen);
        std::vector<COLORREF> pixels;
        Capture(m_screen.GetDC(), m_window, pixels);
        // The right strip takes 4 columns over the full height of 30, the bottom strip 4 rows over
        // the remaining 36 columns, so the corner is stored once: 120 + 144 = 264 pixels.
        ASSERT_EQ(pixels.size(), static_cast<size_t>(4 * 30 + 36 * 4));
        // The target's origin is the window's top left corner, while m_window and rectUndarkened
        // are in screen coordinates.
        OXMenuShadow::Draw(m_target.GetDC(), m_window, nSide, pixels, rectUndarkened);
    }

    const CRect m_window{10, 10, 50, 40};
    CPixelCanvas m_screen{60, 50, kWhite};
    CPixelCanvas m_target{40, 30, kCanvas};
};

TEST_F(MenuShadowDrawTest, WhiteScreenGivesOuterAndInnerGreysWithClearCorners)
{
    Draw(kSideNone, kWhite);
    // Full strength starts at y = 8, after 4 untouched and 4 fading rows, and ends at y = 26,
    // where the corner fades out again.
    EXPECT_TRUE(AllPixels(m_target, CRect(39, 8, 40, 26), Grey(240)));
    EXPECT_TRUE(AllPixels(m_target, CRect(36, 8, 37, 26), Grey(195)));
    EXPECT_TRUE(AllPixels(m_target, CRect(8, 29, 36, 30), Grey(240)));
    EXPECT_TRUE(AllPixels(m_target, CRect(8, 26, 36, 27), Grey(195)));
    // Unshadowed strip pixels turn white, not kCanvas: the captured screen is copied back there
    // without darkening.
    EXPECT_TRUE(AllPixels(m_target, CRect(36, 0, 40, 4), kWhite));
    EXPECT_TRUE(AllPixels(m_target, CRect(0, 26, 4, 30), kWhite));
    EXPECT_TRUE(AllPixels(m_target, CRect(0, 0, 36, 26), kCanvas));
}

TEST_F(MenuShadowDrawTest, DarkeningRoundsEachChannel)
{
    // 3 * 240 / 255 = 2.8 rounds to 3; 200 * 195 / 255 = 152.9 rounds to 153 (MulDiv).
    Draw(kSideNone, RGB(3, 100, 200));
    // 100 * 240 / 255 = 94.1 gives 94 and 200 * 240 / 255 = 188.2 gives 188. At the inner factor,
    // 3 * 195 / 255 = 2.3 gives 2 and 100 * 195 / 255 = 76.5 gives 76.
    EXPECT_EQ(Hex(m_target.Pixel(39, 15)), Hex(RGB(3, 94, 188)));
    EXPECT_EQ(Hex(m_target.Pixel(36, 15)), Hex(RGB(2, 76, 153)));
}

TEST_F(MenuShadowDrawTest, SidesLeaveTheirStripsAndUndarkenedPixelsAlone)
{
    Draw(kSideBelow, kWhite);
    EXPECT_TRUE(AllPixels(m_target, CRect(0, 26, 36, 30), kCanvas));
    EXPECT_TRUE(AllPixels(m_target, CRect(36, 26, 40, 30), kCanvas));
    EXPECT_EQ(m_target.Pixel(39, 15), Grey(240));

    // Draw refills only the screen canvas, so the target must be reset here or the strips of the
    // previous side would still show.
    m_target.GetDC()->FillSolidRect(CRect(0, 0, 40, 30), kCanvas);
    Draw(kSideRight, kWhite);
    EXPECT_TRUE(AllPixels(m_target, CRect(36, 0, 40, 26), kCanvas));
    EXPECT_EQ(m_target.Pixel(20, 29), Grey(240));

    // The menu-bar button under the bottom strip keeps the screen as it was.
    m_target.GetDC()->FillSolidRect(CRect(0, 0, 40, 30), kCanvas);
    Draw(kSideNone, kWhite, CRect(20, 30, 35, 50));
    // Screen columns 20 to 34 are target columns 10 to 24 once the window's left edge of 10 is
    // taken off. Columns 9 and 25 are the nearest ones that must still be darkened.
    EXPECT_TRUE(AllPixels(m_target, CRect(10, 26, 25, 30), kWhite));
    EXPECT_EQ(m_target.Pixel(9, 29), Grey(240));
    EXPECT_EQ(m_target.Pixel(25, 29), Grey(240));
}

TEST_F(MenuShadowDrawTest, PixelsOfAnotherSizeDrawNothing)
{
    std::vector<COLORREF> pixels(10, kWhite);
    // The window needs 264 saved pixels; with 10 the call must leave the target as it is.
    OXMenuShadow::Draw(m_target.GetDC(), m_window, kSideNone, pixels, CRect());
    EXPECT_TRUE(AllPixels(m_target, CRect(0, 0, 40, 30), kCanvas));
    pixels.clear();
    // A 3 x 3 window is narrower than the 4-pixel strip, so there is nothing to save.
    Capture(m_screen.GetDC(), CRect(0, 0, 3, 3), pixels);
    EXPECT_TRUE(pixels.empty());
}

TEST(MenuDitherBrush, AlternatesTheTwoColoursPixelByPixel)
{
    const COLORREF first = RGB(10, 20, 30);
    const COLORREF second = RGB(200, 210, 220);
    HBRUSH hBrush = OXCreateDitherBrush(first, second);
    ASSERT_NE(hBrush, nullptr);
    CPixelCanvas canvas(16, 16, kCanvas);
    RECT rect = {0, 0, 16, 16};
    ::FillRect(canvas.GetDC()->GetSafeHdc(), &rect, hBrush);
    ::DeleteObject(hBrush);
    // A 16 x 16 canvas has 256 pixels, and an even dither gives each colour half of them.
    EXPECT_EQ(CountPixels(canvas, CRect(0, 0, 16, 16), first), 128);
    EXPECT_EQ(CountPixels(canvas, CRect(0, 0, 16, 16), second), 128);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x + 1 < 16; ++x)
            ASSERT_NE(canvas.Pixel(x, y), canvas.Pixel(x + 1, y)) << x << ", " << y;
    }
    // The row checks alone would also accept vertical stripes; equal diagonal neighbours show that
    // the pattern shifts from row to row. Which colour lands on (0, 0) is left open.
    EXPECT_EQ(canvas.Pixel(0, 0), canvas.Pixel(1, 1));
}

TEST(MenuPopupRecords, NewestFirstFoundByWindowAndRemoved)
{
    COXMenuPopupRecords records;
    // Invented handles are enough, because this test uses them only as keys to look records up.
    const HWND first = reinterpret_cast<HWND>(0x100);
    const HWND second = reinterpret_cast<HWND>(0x200);
    EXPECT_EQ(records.GetFirst(), nullptr);
    // Add hands back the new record, which is filled before the next Add. The size check below
    // shows that adding a second record keeps the first one's pixels.
    records.Add(first).savedPixels.assign(3, kWhite);
    records.Add(second);
    EXPECT_EQ(records.GetFirst()->hWnd, second);
    ASSERT_NE(records.Find(first), nullptr);
    EXPECT_EQ(records.Find(first)->savedPixels.size(), 3u);
    EXPECT_TRUE(records.Remove(second));
    // A window that is no longer recorded is reported as FALSE, and the other record stays.
    EXPECT_FALSE(records.Remove(second));
    EXPECT_EQ(records.GetFirst()->hWnd, first);
    EXPECT_EQ(records.Find(second), nullptr);
    EXPECT_EQ(records.GetCount(), 1);
}

} // namespace
