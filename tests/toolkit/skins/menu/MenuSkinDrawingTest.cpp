// The menu parts of the three skins drawing popup-menu items into memory
// bitmaps: item layout, backgrounds and image bands by state, image frames,
// images, labels and shortcuts, separators, marks and glyphs.
#include "tests/toolkit/skins/menu/MenuSkinTestSupport.h"
#include "toolkit/skins/OXMenuSkin2003.h"
#include "toolkit/skins/OXMenuSkinClassic.h"
#include "toolkit/skins/OXSkinColors.h"

#include <gtest/gtest.h>

namespace {

// Marks pixels that nothing has drawn on; many checks below expect it where a part must leave the
// canvas alone.
constexpr COLORREF kCanvas = RGB(1, 2, 3);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Looked up at run time, since system colours depend on the user's settings and can't be
// constants.
COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// Holds the fake menu host and the three skins. The parts read column widths and flags from the
// host, so a test that changes them must do so before it calls the part.
class MenuSkinTest : public ::testing::Test
{
protected:
    COXMenuSkin* Classic() { return m_skins.classic.GetMenuSkin(); }
    // The cast gives null if the skin's part is of another class, and the tests use the result
    // without a check.
    COXMenuSkinXP* XP() { return dynamic_cast<COXMenuSkinXP*>(m_skins.xp.GetMenuSkin()); }
    COXMenuSkin2003* Office2003()
    {
        return dynamic_cast<COXMenuSkin2003*>(m_skins.office2003.GetMenuSkin());
    }
    COXSkin2003& Skin2003() { return m_skins.office2003; }

    // The 2003 image band of an item as the skin's own gradient paints it.
    COLORREF Band2003(const CRect& rectItem, CPoint point, BOOL bHidden)
    {
        // The canvas begins at (0, 0) and reaches the item's right and bottom edges, so a point
        // has the same coordinates here as on the canvas under test.
        CPixelCanvas reference(rectItem.right, rectItem.bottom, kCanvas);
        COLORREF light = Skin2003().GetMenuGradientLight();
        COLORREF dark = Skin2003().GetMenuGradientDark();
        if (bHidden) {
            // Both ends of the gradient are blended before it is drawn, so the darkening runs
            // through the whole band and not just its edges.
            light = BlendColors(light, kBlack, 0.93f, 0.07f);
            dark = BlendColors(dark, kBlack, 0.93f, 0.07f);
        }
        // For an item at x = 0 with a 16-pixel image column this is 3 + 16 + 5 = 24. The gradient
        // starts at x = -2 and is 26 wide, so pixel 0 already shows its third column; a reference
        // starting at 0 would give slightly different shades.
        const int nRight = rectItem.left + 3 + m_host.m_columns.nImageColumn + 5;
        Skin2003().GradientFill2(reference.GetDC(),
                                 CRect(rectItem.left - 2, rectItem.top, nRight, rectItem.bottom),
                                 light, dark, FALSE);
        return reference.Pixel(point.x, point.y);
    }

    CFakeMenuHost m_host;
    CMenuSkins m_skins;
};

// ---- Layout ------------------------------------------------------------------

TEST_F(MenuSkinTest, ItemRectsPlaceImageTextAndShortcutPerSkin)
{
    // Wider than the 16-pixel image, so that centring can be seen: the check mark moves right by
    // (24 - 16) / 2 = 4, from x = 3 to x = 7.
    m_host.m_columns.nImageColumn = 24;
    CSolidImages images({kRed});
    COXImageInfo image(images.GetList(), 0);
    COXImageInfo checkMark(images.GetList(), 0, TRUE);
    struct Case
    {
        const char* name;
        COXMenuSkin* pPart;
        COXImageInfo* pImage;
        CRect image, frame, text, shortcut;
    };
    // The item is 23 high, so a 16-pixel image starts at y = (23 - 16) / 2 = 3 and the 13-pixel
    // text at y = 5. Without an image the classic rectangles shrink to an empty one at the middle,
    // y = 11. The classic text starts at 2 + 24 + 8 = 34, and the flat frame is 24 + 4 = 28 wide.
    const Case cases[] = {
        // Classic: image 2 from the left, its frame 2 around it; text after
        // column + 8; shortcut 3 from the right, then half the gap to the left.
        {"classic",
         Classic(),
         &image,
         {2, 3, 18, 19},
         {0, 1, 20, 21},
         {34, 5, 94, 18},
         {131, 5, 161, 18}},
        {"classic without image",
         Classic(),
         nullptr,
         {2, 11, 2, 11},
         {2, 11, 2, 11},
         {34, 5, 94, 18},
         {131, 5, 161, 18}},
        // XP and 2003: the frame spans the column plus 4, inside the item.
        {"xp", XP(), &image, {3, 3, 19, 19}, {1, 1, 29, 22}, {42, 5, 102, 18}, {133, 5, 163, 18}},
        {"xp check mark centred",
         XP(),
         &checkMark,
         {7, 3, 23, 19},
         {1, 1, 29, 22},
         {42, 5, 102, 18},
         {133, 5, 163, 18}},
        {"2003",
         Office2003(),
         &image,
         {3, 3, 19, 19},
         {1, 1, 29, 22},
         {42, 5, 102, 18},
         {133, 5, 163, 18}},
    };
    for (const Case& c : cases) {
        CRect frame, rectImage, text, shortcut;
        // CalcItemRects hands back the frame before the image, the reverse of the order in Case.
        // Both are CRects, so the compiler would not notice a swap.
        c.pPart->CalcItemRects(nullptr, c.pImage, CRect(0, 0, 200, 23), frame, rectImage, text,
                               shortcut, CFakeMenuHost::Menu());
        EXPECT_EQ(rectImage, c.image) << c.name;
        EXPECT_EQ(frame, c.frame) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(shortcut, c.shortcut) << c.name;
    }
}

TEST_F(MenuSkinTest, ExpansionItemIsHalvedOnlyInTheFlatSkins)
{
    UINT nHeight = 20;
    // The result is one more than the integer half: 20 gives 10 + 1 = 11, and 21 gives 10 + 1 = 11
    // as well.
    XP()->MeasureExpansionItem(&nHeight, nullptr);
    EXPECT_EQ(nHeight, 11u);
    nHeight = 21;
    Office2003()->MeasureExpansionItem(&nHeight, nullptr);
    EXPECT_EQ(nHeight, 11u);
    nHeight = 20;
    Classic()->MeasureExpansionItem(&nHeight, nullptr);
    EXPECT_EQ(nHeight, 20u);
    // A null height has nothing to be checked afterwards; the call only has to return without
    // crashing.
    XP()->MeasureExpansionItem(nullptr, nullptr);
}

// ---- Backgrounds ---------------------------------------------------------------

TEST_F(MenuSkinTest, FlatBackgroundShowsHotRectangleOnlyForSelectableItems)
{
    const CRect item(0, 0, 120, 20);
    // The band ends at m1 + column + m2 = 3 + 16 + 5.
    const CPoint inBand(10, 10), inText(60, 10), corner(0, 0);
    COXSkinXP& xp = m_skins.xp;
    struct Case
    {
        const char* name;
        UINT nState;
        COLORREF band, text, corner;
    };
    // A selected item that is disabled must look just like a normal one. A rarely used item
    // changes only its band, and its text area keeps the menu background.
    const Case cases[] = {
        {"normal", 0, xp.GetToolbarBackgroundColor(), xp.GetMenuBackgroundColor(),
         xp.GetToolbarBackgroundColor()},
        {"rarely used", OXODS_HIDDEN, GetDarkFaceColor(), xp.GetMenuBackgroundColor(),
         GetDarkFaceColor()},
        {"selected", ODS_SELECTED, xp.GetHotBackgroundColor(), xp.GetHotBackgroundColor(),
         xp.GetHotBorderColor()},
        {"selected but disabled", ODS_SELECTED | ODS_DISABLED, xp.GetToolbarBackgroundColor(),
         xp.GetMenuBackgroundColor(), xp.GetToolbarBackgroundColor()},
    };
    for (const Case& c : cases) {
        CPixelCanvas canvas(120, 20, kCanvas);
        XP()->DrawBackground(canvas.GetDC(), c.nState, nullptr, item, CRect(), nullptr);
        EXPECT_EQ(Hex(canvas.Pixel(inBand.x, inBand.y)), Hex(c.band)) << c.name;
        EXPECT_EQ(Hex(canvas.Pixel(inText.x, inText.y)), Hex(c.text)) << c.name;
        EXPECT_EQ(Hex(canvas.Pixel(corner.x, corner.y)), Hex(c.corner)) << c.name;
        // x = 24 is the first column past the band, so it must already have the colour of the text
        // area. When the item is selected both lie inside the same hot rectangle.
        EXPECT_EQ(Hex(canvas.Pixel(24, 10)), Hex(canvas.Pixel(inText.x, inText.y))) << c.name;
    }
}

TEST_F(MenuSkinTest, Office2003BandIsAMenuGradientDarkerForRarelyUsedItems)
{
    const CRect item(0, 0, 120, 20);
    for (UINT nState : {0u, static_cast<UINT>(OXODS_HIDDEN)}) {
        CPixelCanvas canvas(120, 20, kCanvas);
        Office2003()->DrawBackground(canvas.GetDC(), nState, nullptr, item, CRect(), nullptr);
        // Samples the first column, the middle and the last column of the band, which catches a
        // gradient that has the right colours but the wrong width or start.
        for (int x : {0, 12, 23})
            EXPECT_EQ(Hex(canvas.Pixel(x, 10)), Hex(Band2003(item, CPoint(x, 10), nState != 0)));
        EXPECT_EQ(Hex(canvas.Pixel(24, 10)), Hex(Skin2003().GetMenuBackgroundColor()));
    }
    CPixelCanvas canvas(120, 20, kCanvas);
    Office2003()->DrawBackground(canvas.GetDC(), ODS_SELECTED, nullptr, item, CRect(), nullptr);
    EXPECT_EQ(Hex(canvas.Pixel(10, 10)), Hex(Skin2003().GetHotBackgroundColor()));
    // The selected item's border replaces the gradient even at the left edge, where the band would
    // begin.
    EXPECT_EQ(Hex(canvas.Pixel(0, 0)), Hex(Skin2003().GetHotBorderColor()));
}

TEST_F(MenuSkinTest, ClassicBackgroundFollowsCheckSelectionAndRarelyUsedRuns)
{
    CSolidImages images({kRed});
    COXImageInfo image(images.GetList(), 0);
    COXImageInfo checkMark(images.GetList(), 0, TRUE);
    const CRect item(0, 0, 120, 20);
    const CRect rectImage(2, 2, 18, 18);
    const COLORREF menu = Sys(COLOR_MENU);
    const COLORREF highlight = Sys(COLOR_HIGHLIGHT);
    struct Case
    {
        const char* name;
        UINT nState;
        COXImageInfo* pImage;
        COLORREF atImage;
        int nTextLeft; // where the text area starts: max(image right, 2 + 16 + d)
        COLORREF atText;
    };
    // The image rectangle ends at x = 18. The text area starts 1 pixel after it for a plain image,
    // 2 after it for a checked one and directly at it for a selected check mark, which is why only
    // that row has the highlight behind the image.
    const Case cases[] = {
        {"normal", 0, &image, menu, 19, menu},
        {"selected", ODS_SELECTED, &image, menu, 19, highlight},
        {"selected check mark", ODS_SELECTED, &checkMark, highlight, 18, highlight},
        {"checked", ODS_CHECKED, &image, kCanvas /* dithered */, 20, menu},
    };
    for (const Case& c : cases) {
        CPixelCanvas canvas(120, 20, kCanvas);
        Classic()->DrawBackground(canvas.GetDC(), c.nState, c.pImage, item, rectImage, nullptr);
        // In this table kCanvas stands for a dithered image area. Which of the two dither colours
        // falls on (10, 10) is not fixed, so either is accepted.
        if (c.atImage != kCanvas) {
            EXPECT_EQ(Hex(canvas.Pixel(10, 10)), Hex(c.atImage)) << c.name;
        } else {
            const COLORREF a = canvas.Pixel(10, 10);
            EXPECT_TRUE(a == menu || a == Sys(COLOR_BTNHIGHLIGHT)) << c.name << " " << Hex(a);
        }
        EXPECT_EQ(Hex(canvas.Pixel(c.nTextLeft, 10)), Hex(c.atText)) << c.name;
        // A start beyond 18 leaves a gap beside the image that must stay unpainted. At 18 there is
        // no gap, and the pixel to the left belongs to the image area.
        if (c.nTextLeft > 18) {
            EXPECT_EQ(Hex(canvas.Pixel(c.nTextLeft - 1, 10)), Hex(kCanvas)) << c.name;
        }
        // The text area stops one pixel short of the bottom.
        EXPECT_EQ(Hex(canvas.Pixel(60, 19)), Hex(kCanvas)) << c.name;
    }

    // A run of rarely used items: dithered throughout, a shadow line over the
    // first and a highlight line near the bottom of the last.
    CPixelCanvas canvas(120, 20, kCanvas);
    // The item is both first and last of its run, so one drawing shows both lines. The highlight
    // lies at y = 18, the last row but one of the 20.
    Classic()->DrawBackground(canvas.GetDC(), OXODS_HIDDEN | OXODS_HIDDENFIRST | OXODS_HIDDENLAST,
                              &image, item, rectImage, nullptr);
    EXPECT_TRUE(AllPixels(canvas, CRect(19, 0, 120, 1), Sys(COLOR_BTNSHADOW)));
    EXPECT_TRUE(AllPixels(canvas, CRect(19, 18, 120, 19), Sys(COLOR_BTNHIGHLIGHT)));
    const COLORREF a = canvas.Pixel(60, 10);
    const COLORREF b = canvas.Pixel(61, 10);
    EXPECT_TRUE(a == menu || a == Sys(COLOR_BTNHIGHLIGHT)) << Hex(a);
    // If the theme gives both system colours the same value, the dither is a plain fill and its
    // alternation can't be tested. Otherwise horizontal neighbours differ and diagonal ones match.
    if (menu != Sys(COLOR_BTNHIGHLIGHT)) {
        EXPECT_NE(a, b);
        EXPECT_EQ(a, canvas.Pixel(61, 11));
    }
}

// ---- Image frames and images -----------------------------------------------------

TEST_F(MenuSkinTest, ButtonFrameMarksCheckedItems)
{
    CSolidImages images({kRed});
    COXImageInfo image(images.GetList(), 0);
    COXImageInfo checkMark(images.GetList(), 0, TRUE);
    // The right and bottom edges are exclusive, so the last frame pixel is (20, 18), the one
    // sampled below.
    const CRect frame(1, 1, 21, 19);
    COXSkinXP& xp = m_skins.xp;
    struct Case
    {
        const char* name;
        COXMenuSkin* pPart;
        UINT nState;
        COXImageInfo* pImage;
        COLORREF topLeft, inside, bottomRight;
    };
    const COLORREF shadow = Sys(COLOR_BTNSHADOW);
    const COLORREF light = Sys(COLOR_BTNHIGHLIGHT);
    // The classic frame looks sunken when checked, with the shadow at the top left and the light
    // at the bottom right, and raised when selected, with the two swapped. Its inside stays
    // unpainted, while the flat frame is filled.
    const Case cases[] = {
        {"xp checked", XP(), ODS_CHECKED, &image, xp.GetHotBorderColor(),
         xp.GetCheckedBackgroundColor(), xp.GetHotBorderColor()},
        {"xp checked selected", XP(), ODS_CHECKED | ODS_SELECTED, &image, xp.GetHotBorderColor(),
         xp.GetPressedBackgroundColor(), xp.GetHotBorderColor()},
        {"xp not checked", XP(), ODS_SELECTED, &image, kCanvas, kCanvas, kCanvas},
        {"classic checked", Classic(), ODS_CHECKED, &image, shadow, kCanvas, light},
        {"classic selected", Classic(), ODS_SELECTED, &image, light, kCanvas, shadow},
        {"classic selected check mark", Classic(), ODS_SELECTED, &checkMark, kCanvas, kCanvas,
         kCanvas},
        {"classic selected disabled", Classic(), ODS_SELECTED | ODS_DISABLED, &image, kCanvas,
         kCanvas, kCanvas},
    };
    for (const Case& c : cases) {
        CPixelCanvas canvas(30, 30, kCanvas);
        c.pPart->DrawButtonFrame(canvas.GetDC(), c.nState, c.pImage, frame, nullptr);
        EXPECT_EQ(Hex(canvas.Pixel(1, 1)), Hex(c.topLeft)) << c.name;
        EXPECT_EQ(Hex(canvas.Pixel(10, 10)), Hex(c.inside)) << c.name;
        EXPECT_EQ(Hex(canvas.Pixel(20, 18)), Hex(c.bottomRight)) << c.name;
    }
}

TEST_F(MenuSkinTest, ImagesShowHotCheckAndDisabledLooks)
{
    CSolidImages images({kRed, kBlue});
    // The normal image is index 0, red, and the hot image is index 1, blue, so the colour found on
    // the canvas tells which of the two was drawn.
    COXImageInfo image(images.GetList(), 0, FALSE, 1);
    COXImageInfo checkMark(images.GetList(), 0, TRUE);
    const CRect rectImage(10, 10, 26, 26);
    const COLORREF shadow = Sys(COLOR_BTNSHADOW);
    struct Case
    {
        const char* name;
        COXMenuSkin* pPart;
        UINT nState;
        COXImageInfo* pImage;
        COLORREF atOrigin;        // (10, 10)
        COLORREF aboveLeft;       // (9, 9): the hot image moved up and left
        COLORREF bottomRight;     // (25, 25): the shadow's own corner
        COLORREF pastBottomRight; // (26, 26)
    };
    // The hot XP image moves by one pixel up and to the left and covers 9 to 24 both ways, which
    // leaves (25, 25) and (26, 26) to its shadow. A checked item keeps its image in place without
    // a shadow, as does the 2003 skin. An unchecked check mark draws nothing.
    const Case cases[] = {
        {"xp normal", XP(), 0, &image, kRed, kCanvas, kRed, kCanvas},
        {"xp hot", XP(), ODS_SELECTED, &image, kBlue, kBlue, shadow, shadow},
        {"xp hot checked", XP(), ODS_SELECTED | ODS_CHECKED, &image, kBlue, kCanvas, kBlue,
         kCanvas},
        {"xp disabled", XP(), ODS_DISABLED, &image, shadow, kCanvas, shadow, kCanvas},
        {"2003 hot has no shadow", Office2003(), ODS_SELECTED, &image, kBlue, kCanvas, kBlue,
         kCanvas},
        {"check mark unchecked", XP(), 0, &checkMark, kCanvas, kCanvas, kCanvas, kCanvas},
        {"check mark checked", XP(), ODS_CHECKED, &checkMark, kRed, kCanvas, kRed, kCanvas},
        {"classic normal", Classic(), 0, &image, kRed, kCanvas, kRed, kCanvas},
        {"classic hot", Classic(), ODS_SELECTED, &image, kBlue, kCanvas, kBlue, kCanvas},
        {"classic check mark unchecked", Classic(), 0, &checkMark, kCanvas, kCanvas, kCanvas,
         kCanvas},
    };
    for (const Case& c : cases) {
        CPixelCanvas canvas(40, 40, kCanvas);
        c.pPart->DrawImage(canvas.GetDC(), c.nState, c.pImage, rectImage, nullptr);
        EXPECT_EQ(Hex(canvas.Pixel(10, 10)), Hex(c.atOrigin)) << c.name;
        EXPECT_EQ(Hex(canvas.Pixel(9, 9)), Hex(c.aboveLeft)) << c.name;
        EXPECT_EQ(Hex(canvas.Pixel(25, 25)), Hex(c.bottomRight)) << c.name;
        EXPECT_EQ(Hex(canvas.Pixel(26, 26)), Hex(c.pastBottomRight)) << c.name;
    }

    // Classic disabled images are embossed: no colour of the image is left.
    CPixelCanvas canvas(40, 40, kCanvas);
    Classic()->DrawImage(canvas.GetDC(), ODS_DISABLED, &image, rectImage, nullptr);
    EXPECT_EQ(CountPixels(canvas, rectImage, kRed), 0);
    // Together the two counts show that something was drawn without covering the whole canvas; the
    // exact embossed pattern is left open.
    EXPECT_GT(CountPixels(canvas, CRect(0, 0, 40, 40), kCanvas), 0);
    EXPECT_LT(CountPixels(canvas, CRect(0, 0, 40, 40), kCanvas), 40 * 40);
}

// ---- Text ------------------------------------------------------------------------

class MenuTextTest : public MenuSkinTest
{
protected:
    // Draws an item text with the part's own layout on a plain canvas.
    void Draw(COXMenuSkin* pPart, UINT nState, const char* pszText)
    {
        // The frame and image rectangles are needed only for the call. The text and shortcut
        // rectangles stay in members, so that the checks after Draw look at the same columns
        // DrawText was given.
        CRect frame, image;
        pPart->CalcItemRects(nullptr, nullptr, m_item, frame, image, m_text, m_shortcut, nullptr);
        pPart->DrawText(m_canvas.GetDC(), nState, pszText, m_text, m_shortcut, nullptr);
    }
    int Inked(const CRect& rect) const
    {
        // Counts whatever differs from the background, so the blended edge pixels of smoothed
        // glyphs are included as well as the pure text colour.
        return rect.Width() * rect.Height() - CountPixels(m_canvas, rect, kBackground);
    }

    static constexpr COLORREF kBackground = RGB(250, 250, 250);
    const CRect m_item{0, 0, 200, 23};
    CPixelCanvas m_canvas{200, 23, kBackground};
    CRect m_text, m_shortcut;
};

TEST_F(MenuTextTest, LabelStartsLeftAndShortcutEndsRightAligned)
{
    const COLORREF ink = Sys(COLOR_MENUTEXT);
    // The tab divides the string: the label goes to the left column, the shortcut to the right
    // one.
    Draw(XP(), 0, "Open\tCtrl+O");
    const auto label = ColumnSpan(m_canvas, m_text, ink);
    const auto shortcut = ColumnSpan(m_canvas, m_shortcut, ink);
    // A span without ink would make the distances below meaningless, so the test stops here if
    // either text is missing.
    ASSERT_GE(label.first, 0);
    ASSERT_GE(shortcut.first, 0);
    // Two pixels of slack allow for the blank space a font may leave beside a glyph.
    EXPECT_LE(label.first - m_text.left, 2);
    // The right edge is exclusive, so the last column of the shortcut area is right - 1.
    EXPECT_LE(m_shortcut.right - 1 - shortcut.second, 2);
    // Nothing between the label and the shortcut.
    EXPECT_EQ(Inked(CRect(m_text.right, 0, m_shortcut.left, 23)), 0);
}

TEST_F(MenuTextTest, TextWithoutTabDrawsNoShortcut)
{
    Draw(XP(), 0, "Exit");
    EXPECT_GT(Inked(m_text), 0);
    EXPECT_EQ(Inked(m_shortcut), 0);
}

TEST_F(MenuTextTest, LongLabelIsClippedToItsColumn)
{
    // Must be set before Draw, which asks the part for its layout; m_text then is too narrow for
    // the label.
    m_host.m_columns.nLabel = 20;
    Draw(XP(), 0, "A label far wider than the label column\tF5");
    EXPECT_GT(Inked(m_text), 0);
    // Ink here would mean that the label had run out of its column towards the shortcut.
    EXPECT_EQ(Inked(CRect(m_text.right, 0, m_shortcut.left, 23)), 0);
}

TEST_F(MenuTextTest, TextColourFollowsStateAndSkin)
{
    struct Case
    {
        const char* name;
        COXMenuSkin* pPart;
        UINT nState;
        COLORREF ink;
    };
    // In the classic skin disabled wins over selected: the text turns grey and does not take the
    // highlight text colour. In XP, selection alone leaves the text colour as it was.
    const Case cases[] = {
        {"xp", XP(), 0, Sys(COLOR_MENUTEXT)},
        {"xp selected stays menu text", XP(), ODS_SELECTED, Sys(COLOR_MENUTEXT)},
        {"xp disabled", XP(), ODS_DISABLED, m_skins.xp.GetMenuDisabledTextColor()},
        {"2003 disabled", Office2003(), ODS_DISABLED, Skin2003().GetMenuDisabledTextColor()},
        {"classic selected", Classic(), ODS_SELECTED, Sys(COLOR_HIGHLIGHTTEXT)},
        {"classic selected disabled", Classic(), ODS_SELECTED | ODS_DISABLED, Sys(COLOR_GRAYTEXT)},
    };
    for (const Case& c : cases) {
        // The cases share one canvas, so it is wiped first; ink left by an earlier case could
        // otherwise satisfy the counts.
        m_canvas.GetDC()->FillSolidRect(m_item, kBackground);
        Draw(c.pPart, c.nState, "Save\tCtrl+S");
        // Looks for exact matches and asks for just one, since font smoothing may blend many glyph
        // pixels with the background.
        EXPECT_GT(CountPixels(m_canvas, m_text, c.ink), 0) << c.name;
        EXPECT_GT(CountPixels(m_canvas, m_shortcut, c.ink), 0) << c.name;
    }
    // A disabled classic item that is not selected is embossed in the 3D colours.
    m_canvas.GetDC()->FillSolidRect(m_item, kBackground);
    Draw(Classic(), ODS_DISABLED, "Save");
    EXPECT_GT(CountPixels(m_canvas, m_text, Sys(COLOR_BTNSHADOW)), 0);
    // The context's colour and mode are given back.
    EXPECT_EQ(m_canvas.GetDC()->GetBkMode(), OPAQUE);
    // Opaque mode and black text are the defaults of a new device context, so finding them again
    // shows that DrawText restored what it changed.
    EXPECT_EQ(m_canvas.GetDC()->GetTextColor(), kBlack);
}

// ---- Separators, marks, glyphs -------------------------------------------------------

TEST_F(MenuSkinTest, SeparatorsDrawTheirLineAtTheMiddle)
{
    // Classic: an etched band 2 high in the middle of an 8-pixel item, 2 in from each side.
    CPixelCanvas classic(100, 8, kCanvas);
    Classic()->DrawSeparator(classic.GetDC(), CRect(0, 0, 100, 8), nullptr);
    // The band starts at y = (8 - 2) / 2 = 3. The highlight line is the shadow line moved by one
    // pixel right and down, which gives the etched look.
    EXPECT_TRUE(AllPixels(classic, CRect(2, 3, 97, 4), Sys(COLOR_BTNSHADOW)));
    EXPECT_TRUE(AllPixels(classic, CRect(3, 4, 98, 5), Sys(COLOR_BTNHIGHLIGHT)));
    EXPECT_TRUE(AllPixels(classic, CRect(0, 0, 100, 3), kCanvas));
    EXPECT_TRUE(AllPixels(classic, CRect(0, 0, 2, 8), kCanvas));

    // XP: band, menu background, and a line from the text column on.
    COXSkinXP& xp = m_skins.xp;
    CPixelCanvas flat(100, 3, kCanvas);
    XP()->DrawSeparator(flat.GetDC(), CRect(0, 0, 100, 3), nullptr);
    EXPECT_TRUE(AllPixels(flat, CRect(0, 0, 24, 3), xp.GetToolbarBackgroundColor()));
    EXPECT_TRUE(AllPixels(flat, CRect(24, 1, 34, 2), xp.GetMenuBackgroundColor()));
    // With the 16-pixel image column the text starts at x = 34, which is 8 less than the 42 of the
    // layout test with its 24-pixel column. The line begins there, and x = 24 to 33 stays plain
    // background.
    EXPECT_TRUE(AllPixels(flat, CRect(34, 1, 100, 2), xp.GetSeparatorColor()));
    EXPECT_TRUE(AllPixels(flat, CRect(24, 0, 100, 1), xp.GetMenuBackgroundColor()));

    // 2003: the band is the menu gradient.
    CPixelCanvas office(100, 3, kCanvas);
    Office2003()->DrawSeparator(office.GetDC(), CRect(0, 0, 100, 3), nullptr);
    // The reference gets the separator's own rectangle, only 3 pixels high, so that both gradients
    // cover the same area.
    EXPECT_EQ(Hex(office.Pixel(10, 1)), Hex(Band2003(CRect(0, 0, 100, 3), CPoint(10, 1), FALSE)));
    EXPECT_TRUE(AllPixels(office, CRect(34, 1, 100, 2), Skin2003().GetSeparatorColor()));
}

TEST_F(MenuSkinTest, InsertMarkIsAnIBeamAtTheTopOrBottom)
{
    for (BOOL bBefore : {TRUE, FALSE}) {
        CPixelCanvas canvas(100, 40, kCanvas);
        XP()->DrawInsertMark(canvas.GetDC(), CRect(0, 10, 100, 30), bBefore, nullptr);
        // The mark lies across the item's edge, starting 2 pixels above it: 10 - 2 = 8 before the
        // item and 30 - 2 = 28 after it. It is 4 rows high and runs from x = 2 to x = 98.
        const int top = bBefore ? 8 : 28;
        // Outline of the I-beam in the current (black) pen.
        EXPECT_EQ(canvas.Pixel(2, top), kBlack);
        EXPECT_EQ(canvas.Pixel(50, top + 1), kBlack);
        EXPECT_EQ(canvas.Pixel(50, top + 2), kBlack);
        EXPECT_EQ(canvas.Pixel(98, top + 3), kBlack);
        // Looks at the row where the other position would put its mark, so drawing both at once
        // would fail.
        EXPECT_EQ(canvas.Pixel(50, bBefore ? 28 : 8), kCanvas);
        EXPECT_EQ(canvas.Pixel(1, top), kCanvas);
    }
}

TEST_F(MenuSkinTest, CustomizeFrameIsTwoFramesOrAnInvertedBorder)
{
    CPixelCanvas flat(60, 40, kCanvas);
    XP()->DrawCustomizeFrame(flat.GetDC(), CRect(10, 10, 50, 30), nullptr);
    // Two nested one-pixel frames: the outer one starts at 10 and the inner one at 11, so the
    // untouched inside begins at 12.
    EXPECT_TRUE(AllPixels(flat, CRect(10, 10, 50, 11), Sys(COLOR_BTNTEXT)));
    EXPECT_TRUE(AllPixels(flat, CRect(11, 11, 49, 12), Sys(COLOR_BTNTEXT)));
    EXPECT_TRUE(AllPixels(flat, CRect(12, 12, 48, 28), kCanvas));

    // Classic: a 2-pixel halftone inversion of the border, twice restores it.
    CPixelCanvas classic(60, 40, RGB(0, 0, 0));
    Classic()->DrawCustomizeFrame(classic.GetDC(), CRect(10, 10, 50, 30), nullptr);
    // The border is the 40 x 20 rectangle without its 36 x 16 inside: 800 - 576 = 224 pixels. The
    // halftone inverts half of them, so 112 turn white on the black canvas.
    const int border = 40 * 20 - 36 * 16;
    EXPECT_EQ(CountPixels(classic, CRect(10, 10, 50, 30), RGB(255, 255, 255)), border / 2);
    EXPECT_TRUE(AllPixels(classic, CRect(12, 12, 48, 28), RGB(0, 0, 0)));
    // Inverting the same pixels again gives back the old ones, so the frame is erased by drawing
    // it a second time at the same place.
    Classic()->DrawCustomizeFrame(classic.GetDC(), CRect(10, 10, 50, 30), nullptr);
    EXPECT_TRUE(AllPixels(classic, CRect(0, 0, 60, 40), RGB(0, 0, 0)));
}

TEST_F(MenuSkinTest, ExpansionAndSubmenuGlyphsUseTheStateColour)
{
    const CRect rect(0, 0, 40, 20);
    struct Case
    {
        const char* name;
        COXMenuSkin* pPart;
        UINT nState;
        COLORREF ink;
    };
    const Case cases[] = {
        {"xp", XP(), 0, Sys(COLOR_MENUTEXT)},
        {"xp disabled", XP(), ODS_DISABLED, m_skins.xp.GetSeparatorColor()},
        {"classic selected", Classic(), ODS_SELECTED, Sys(COLOR_HIGHLIGHTTEXT)},
        {"classic disabled", Classic(), ODS_DISABLED, Sys(COLOR_GRAYTEXT)},
    };
    for (const Case& c : cases) {
        CPixelCanvas canvas(40, 20, kCanvas);
        c.pPart->DrawExpansionItem(canvas.GetDC(), rect, c.nState, nullptr);
        // Only the presence of the state's colour is checked, not the shape of the glyph or its
        // position.
        EXPECT_GT(CountPixels(canvas, rect, c.ink), 0) << c.name;
    }

    // The submenu arrow: only the classic part, and only when the menu
    // draws its own arrows.
    const CRect item(0, 0, 200, 20), arrow(180, 0, 200, 20);
    for (BOOL bArrows : {FALSE, TRUE}) {
        // Set before the parts draw, because it is the only thing that differs between the two
        // rounds.
        m_host.m_bDrawsArrows = bArrows;
        CPixelCanvas classic(200, 20, kCanvas);
        Classic()->DrawSubmenuItem(classic.GetDC(), 0, item, arrow, "Recent", nullptr);
        const COLORREF menu = Sys(COLOR_MENU);
        // The classic background stops one pixel short of the bottom, so the last row is left out;
        // its unpainted pixels would otherwise count as ink. That leaves 20 * 19 = 380 pixels, and
        // those not in the menu colour belong to the arrow.
        const int inked = arrow.Width() * (arrow.Height() - 1) -
                          CountPixels(classic, CRect(180, 0, 200, 19), menu);
        EXPECT_EQ(inked > 0, bArrows != FALSE);
        CPixelCanvas flat(200, 20, kCanvas);
        XP()->DrawSubmenuItem(flat.GetDC(), 0, item, arrow, "Recent", nullptr);
        // Holds in both rounds: the flat part leaves the arrow area plain even when the host says
        // that the menu draws its own arrows. It also fills the last row, so the full height can
        // be checked.
        EXPECT_TRUE(AllPixels(flat, arrow, m_skins.xp.GetMenuBackgroundColor()));
        // The label must still appear to the left of the arrow area, so an empty arrow area can't
        // come from a call that drew no text.
        EXPECT_GT(CountPixels(flat, CRect(0, 0, 180, 20), Sys(COLOR_MENUTEXT)), 0);
    }
}

} // namespace
