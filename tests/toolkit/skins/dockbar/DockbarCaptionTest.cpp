// The dock-bar parts' caption of a sizable bar: the layout of the caption and
// its buttons, the room reserved for it, and what each skin draws in it.
#include "tests/toolkit/skins/dockbar/DockbarTestSupport.h"

#include <functional>

namespace {

// The tests drive each skin's part through the order a sizable bar needs: set the bar's style, let
// UpdateCaptionButtons store the caption and button rectangles in the bar, then draw from them.
// Layout tests compare those rectangles, and the client rectangle, with fixed numbers. Drawing
// tests paint onto a canvas pre-filled with kFill and either sample pixels or compare with a
// canvas painted by the system or the skin. The fixture's bars carry their style, title and state
// from one step to the next, so a test must set what it depends on before each layout or drawing.
constexpr COLORREF kFill = RGB(1, 2, 3);
// Rectangles are compared as text, so a button that isn't laid out must be exactly (0,0,0,0);
// another rectangle without area would fail.
const CRect kEmpty(0, 0, 0, 0);

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// Makes a failed comparison print readable coordinates. Four 32-bit numbers of at most 11
// characters, five punctuation marks and the terminator take 50 characters, which fits the buffer.
std::string Text(const CRect& r)
{
    char text[64];
    wsprintfA(text, "(%ld,%ld,%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// ---- Layout --------------------------------------------------------------------

TEST_F(DockbarPartTest, CaptionButtonsAreLaidOutAlongTheStripOfEachSkin)
{
    struct Case
    {
        const char* name;
        std::function<COXDockbarSkin*()> part;
        // TRUE: the bar docked at the top, caption strip down its left edge.
        BOOL bTopDock;
        // Replaces the bar's whole size-bar style; 0 stands for a caption with both buttons.
        DWORD dwStyle;
        CRect caption;
        CRect close;
        CRect expand;
    };
    // Down a top-docked classic strip, close takes rows 5 to 16, expand follows 2 later at 18 to
    // 29, and the caption starts 2 after that at 31. XP's gap of 3 gives 19 to 30 and 33. On a
    // left-docked bar the buttons are placed from the right end instead: 195 back to 184, then 181
    // back to 170, with the caption ending at 167. The 2003 caption isn't shortened, and its
    // buttons lie on top of it.
    const Case cases[] = {
        // Inset by 5, an 11-pixel strip, 11 x 11 buttons 2 (classic) or 3 (XP) apart.
        {"classic, top dock",
         [this] { return Classic(); },
         TRUE,
         0,
         {5, 31, 16, 115},
         {5, 5, 16, 16},
         {5, 18, 16, 29}},
        {"XP, top dock",
         [this] { return XP(); },
         TRUE,
         0,
         {5, 33, 16, 115},
         {5, 5, 16, 16},
         {5, 19, 16, 30}},
        {"XP, left dock",
         [this] { return XP(); },
         FALSE,
         0,
         {5, 5, 167, 16},
         {184, 5, 195, 16},
         {170, 5, 181, 16}},
        // A 24-pixel strip; 11 x 11 glyph areas, the expand button 14 further on.
        {"2003, left dock",
         [this] { return Office2003(); },
         FALSE,
         0,
         {0, 2, 200, 26},
         {183, 9, 194, 20},
         {169, 9, 180, 20}},
        {"2003, top dock",
         [this] { return Office2003(); },
         TRUE,
         0,
         {2, 0, 26, 120},
         {9, 7, 20, 18},
         {9, 21, 20, 32}},
        // Without a close button the expand button takes its place.
        {"classic, no close",
         [this] { return Classic(); },
         TRUE,
         OX_SIZEBAR_NOCLOSEBUTTON,
         {5, 18, 16, 115},
         kEmpty,
         {5, 5, 16, 16}},
        {"XP, no close",
         [this] { return XP(); },
         FALSE,
         OX_SIZEBAR_NOCLOSEBUTTON,
         {5, 5, 181, 16},
         kEmpty,
         {184, 5, 195, 16}},
        {"2003, no close",
         [this] { return Office2003(); },
         FALSE,
         OX_SIZEBAR_NOCLOSEBUTTON,
         {0, 2, 200, 26},
         kEmpty,
         {183, 9, 194, 20}},
        {"XP, no expand",
         [this] { return XP(); },
         FALSE,
         OX_SIZEBAR_NOEXPANDBUTTON,
         {5, 5, 181, 16},
         {184, 5, 195, 16},
         kEmpty},
        // No caption: the caption rectangle only.
        {"classic, no caption",
         [this] { return Classic(); },
         TRUE,
         OX_SIZEBAR_NOCAPTION,
         {5, 5, 195, 115},
         kEmpty,
         kEmpty},
        {"2003, no caption",
         [this] { return Office2003(); },
         FALSE,
         OX_SIZEBAR_NOCAPTION,
         {0, 2, 200, 118},
         kEmpty,
         kEmpty},
    };
    for (const Case& c : cases) {
        CTestSizeBar& bar = c.bTopDock ? m_topBar : m_leftBar;
        // The style has to be in place before the layout reads it. The two bars are reused from
        // case to case, so a kEmpty expectation also proves that an old rectangle is cleared:
        // "classic, no close" runs on a bar that still holds the close button of "2003, top dock".
        bar.m_dwSizeBarStyle = c.dwStyle;
        c.part()->UpdateCaptionButtons(&bar);
        EXPECT_EQ(Text(bar.GetCaptionRect()), Text(c.caption)) << c.name;
        EXPECT_EQ(Text(bar.GetCloseButtonRect()), Text(c.close)) << c.name;
        EXPECT_EQ(Text(bar.GetExpandButtonRect()), Text(c.expand)) << c.name;
    }
}

TEST_F(DockbarPartTest, AFloatingBarGetsNoCaptionButtons)
{
    // Adds the floating flag to the existing style, so the bar keeps its alignment bits.
    m_leftBar.SetBarStyle(m_leftBar.GetBarStyle() | CBRS_FLOATING);
    for (COXDockbarSkin* pPart : {Classic(), XP(), Office2003()}) {
        // Plants rectangles that aren't empty, so the empty buttons below can only be the work of
        // UpdateCaptionButtons and not left-over initial values.
        m_leftBar.SetCaptionLayout(CRect(1, 1, 2, 2), CRect(1, 1, 2, 2), CRect(1, 1, 2, 2));
        pPart->UpdateCaptionButtons(&m_leftBar);
        EXPECT_TRUE(m_leftBar.GetCloseButtonRect().IsRectEmpty());
        EXPECT_TRUE(m_leftBar.GetExpandButtonRect().IsRectEmpty());
        EXPECT_FALSE(m_leftBar.GetCaptionRect().IsRectEmpty());
        // Nor anything of a caption drawn.
        CPixelCanvas canvas(200, 120, kFill);
        // The caption rectangle is still not empty here, so the drawing methods can't rely on it
        // alone to decide that a floating bar shows no caption.
        pPart->DrawCaption(canvas.GetDC(), &m_leftBar);
        pPart->DrawCloseButton(canvas.GetDC(), &m_leftBar);
        pPart->DrawExpandButton(canvas.GetDC(), &m_leftBar);
        EXPECT_EQ(CountPixels(canvas, CRect(0, 0, 200, 120), kFill), 200 * 120);
    }
}

TEST_F(DockbarPartTest, TheClientAreaLeavesRoomForTheCaptionStrip)
{
    struct Case
    {
        const char* name;
        std::function<COXDockbarSkin*()> part;
        CTestSizeBar* pBar;
        DWORD dwStyle;
        CRect window;
        CRect client;
        // Whether the bar should be marked as having room reserved. It stays TRUE even where the
        // window is too small to give the strip its full depth.
        BOOL bReserved;
    };
    // A border of 5 turns 200 x 120 into (5,5,195,115). Classic and XP then take 16 more on the
    // caption side, giving 21, and 2003 takes 24, giving 29. In a window 20 wide, 5 + 24 = 29
    // would pass the right edge at 15, so the left edge is held at 15. In an 8 x 6 window the
    // border alone would cross over (8 - 5 = 3), so right and bottom are held at 5.
    const Case cases[] = {
        {"classic, top dock",
         [this] { return Classic(); },
         &m_topBar,
         0,
         {0, 0, 200, 120},
         {21, 5, 195, 115},
         TRUE},
        {"XP, left dock",
         [this] { return XP(); },
         &m_leftBar,
         0,
         {0, 0, 200, 120},
         {5, 21, 195, 115},
         TRUE},
        {"2003, left dock",
         [this] { return Office2003(); },
         &m_leftBar,
         0,
         {0, 0, 200, 120},
         {5, 29, 195, 115},
         TRUE},
        {"2003, top dock",
         [this] { return Office2003(); },
         &m_topBar,
         0,
         {0, 0, 200, 120},
         {29, 5, 195, 115},
         TRUE},
        {"2003, no caption",
         [this] { return Office2003(); },
         &m_topBar,
         OX_SIZEBAR_NOCAPTION,
         {0, 0, 200, 120},
         {5, 5, 195, 115},
         FALSE},
        // Never past the opposite edge, and never a negative size.
        {"2003, narrow",
         [this] { return Office2003(); },
         &m_topBar,
         0,
         {0, 0, 20, 120},
         {15, 5, 15, 115},
         TRUE},
        {"classic, tiny",
         [this] { return Classic(); },
         &m_leftBar,
         0,
         {0, 0, 8, 6},
         {5, 5, 5, 5},
         TRUE},
    };
    for (const Case& c : cases) {
        c.pBar->m_dwSizeBarStyle = c.dwStyle;
        // Starts from the opposite of the expected flag, so a match shows that CalcClientRect set
        // it.
        c.pBar->SetCaptionReserved(!c.bReserved);
        // CalcClientRect changes the rectangle in place, from window to client area, so it works
        // on a copy of the case's data.
        CRect rect = c.window;
        c.part()->CalcClientRect(nullptr, rect, c.pBar);
        EXPECT_EQ(Text(rect), Text(c.client)) << c.name;
        EXPECT_EQ(c.pBar->IsCaptionReserved(), c.bReserved) << c.name;
    }
    // A floating bar reserves nothing.
    m_leftBar.m_dwSizeBarStyle = 0;
    m_leftBar.SetBarStyle(m_leftBar.GetBarStyle() | CBRS_FLOATING);
    CRect rect(0, 0, 200, 120);
    // The same bar when docked would start its client area at row 29; floating, it gets only the
    // border of 5.
    Office2003()->CalcClientRect(nullptr, rect, &m_leftBar);
    EXPECT_EQ(Text(rect), Text(CRect(5, 5, 195, 115)));
    // A control bar without the host gets the border only.
    CPlainBar plain;
    CRect plainRect(0, 0, 200, 120);
    XP()->CalcClientRect(nullptr, plainRect, &plain);
    EXPECT_EQ(Text(plainRect), Text(CRect(5, 5, 195, 115)));
    // Nothing is compared here: a bar without the host has no caption layout to read back, and the
    // call merely has to return.
    XP()->UpdateCaptionButtons(&plain);
}

TEST_F(DockbarPartTest, TheCaptionGradientOfTheButtonsFollowsTheLayout)
{
    // The gradient is read back from the bar, so the layout has to run first to store it there.
    Office2003()->UpdateCaptionButtons(&m_topBar);
    CRect rect;
    BOOL bHorizontal = FALSE;
    m_topBar.GetCaptionGradient(rect, bHorizontal);
    EXPECT_EQ(Text(rect), Text(CRect(2, 0, 26, 120)));
    // A top-docked bar has its caption strip down the left edge, so the gradient across that strip
    // runs horizontally.
    EXPECT_TRUE(bHorizontal);
    m_leftBar.GetCaptionGradient(rect, bHorizontal);
    // The variable still holds TRUE from the previous call, so FALSE shows that this call wrote
    // it.
    EXPECT_FALSE(bHorizontal);
}

// ---- Caption drawing ----------------------------------------------------------------

TEST_F(DockbarPartTest, The2003CaptionIsAGradientWithDotsAndItsTitle)
{
    // DrawCaption works from the rectangles kept in the bar, so the layout comes first.
    Office2003()->UpdateCaptionButtons(&m_leftBar);
    CPixelCanvas canvas(200, 120, kFill);
    // Black sets the title apart from the gradient and the dots, so its pixels can be counted on
    // their own.
    canvas.GetDC()->SetTextColor(RGB(0, 0, 0));
    Office2003()->DrawCaption(canvas.GetDC(), &m_leftBar);
    // Top to bottom from light to dark over the 24-pixel strip (rows 2..25).
    EXPECT_EQ(Hex(canvas.Pixel(150, 2)), Hex(m_2003.GetCaptionGradientLight()));
    EXPECT_NE(Hex(canvas.Pixel(150, 25)), Hex(m_2003.GetCaptionGradientLight()));
    // The strip is 24 pixels from row 2, so row 26 is the first one below it.
    EXPECT_EQ(Hex(canvas.Pixel(150, 26)), Hex(kFill));
    // Stacked dots in a 2-pixel column at the left, from row 8.
    EXPECT_EQ(Hex(canvas.Pixel(3, 8)), Hex(m_2003.GetGripperColor()));
    EXPECT_EQ(Hex(canvas.Pixel(4, 9)), Hex(m_2003.GetGripperColor()));
    // The light part of a dot shows just below its dark part, and the next dot begins 4 rows after
    // the first, at row 12.
    EXPECT_EQ(Hex(canvas.Pixel(4, 10)), Hex(Sys(COLOR_WINDOW)));
    EXPECT_EQ(Hex(canvas.Pixel(3, 12)), Hex(m_2003.GetGripperColor()));
    // The title from 13 pixels in, in the context's text colour.
    EXPECT_GT(CountPixels(canvas, CRect(13, 4, 80, 26), RGB(0, 0, 0)), 0);
    EXPECT_EQ(CountPixels(canvas, CRect(0, 0, 13, 26), RGB(0, 0, 0)), 0);
}

TEST_F(DockbarPartTest, The2003TitleStopsBeforeTheNearestButton)
{
    m_leftBar.SetWindowText("A caption long enough to run into the buttons at the end");
    Office2003()->UpdateCaptionButtons(&m_leftBar);
    // Expand lies further in than close, so it is the button the title meets first.
    const CRect expand = m_leftBar.GetExpandButtonRect();
    CPixelCanvas canvas(200, 120, kFill);
    canvas.GetDC()->SetTextColor(RGB(0, 0, 0));
    Office2003()->DrawCaption(canvas.GetDC(), &m_leftBar);
    EXPECT_GT(CountPixels(canvas, CRect(13, 2, expand.left - 1, 26), RGB(0, 0, 0)), 0);
    // With the expand button at column 169, nothing black may appear from column 168 on. The
    // button glyphs aren't drawn in this test, so any black pixel there would belong to the title.
    EXPECT_EQ(CountPixels(canvas, CRect(expand.left - 1, 0, 200, 26), RGB(0, 0, 0)), 0);

    // Docked at the top: the title runs up the strip, below the buttons.
    m_topBar.SetWindowText("A caption long enough to run into the buttons at the top");
    Office2003()->UpdateCaptionButtons(&m_topBar);
    // Here the buttons sit at the top of the strip with expand below close, so its bottom edge at
    // 32 is the limit and the title may only use rows from 33 down.
    const CRect lowest = m_topBar.GetExpandButtonRect();
    CPixelCanvas upright(200, 120, kFill);
    upright.GetDC()->SetTextColor(RGB(0, 0, 0));
    Office2003()->DrawCaption(upright.GetDC(), &m_topBar);
    EXPECT_GT(CountPixels(upright, CRect(6, lowest.bottom + 1, 26, 120), RGB(0, 0, 0)), 0);
    EXPECT_EQ(CountPixels(upright, CRect(0, 0, 200, lowest.bottom + 1), RGB(0, 0, 0)), 0);
    // Column 26 is the first one right of the strip, so upright text must not spill into the
    // client area.
    EXPECT_EQ(CountPixels(upright, CRect(26, 0, 200, 120), RGB(0, 0, 0)), 0);
}

TEST_F(DockbarPartTest, A2003CaptionAfterAnotherBarIsSetOffByABand)
{
    const COLORREF band = m_2003.GetDockBackgroundColor();
    // This bar follows another one in its dock bar, which is what calls for the band.
    Office2003()->UpdateCaptionButtons(&m_lowerLeftBar);
    CPixelCanvas canvas(200, 120, kFill);
    Office2003()->DrawCaption(canvas.GetDC(), &m_lowerLeftBar);
    EXPECT_EQ(Hex(canvas.Pixel(150, 2)), Hex(band));
    EXPECT_EQ(Hex(canvas.Pixel(150, 3)), Hex(band));
    // The band takes the first two rows of the caption strip, 2 and 3, and the gradient starts
    // below it at row 4.
    EXPECT_NE(Hex(canvas.Pixel(150, 4)), Hex(band));

    // The first bar of its dock bar has none.
    CPixelCanvas first(200, 120, kFill);
    Office2003()->DrawCaption(first.GetDC(), &m_leftBar);
    EXPECT_NE(Hex(first.Pixel(150, 2)), Hex(band));
}

TEST_F(DockbarPartTest, TheXPCaptionIsAGripperAfterItsTitleOrATitleBar)
{
    // An empty title makes the start of the gripper a fixed column that doesn't depend on the
    // font.
    m_leftBar.SetWindowText("");
    XP()->UpdateCaptionButtons(&m_leftBar);
    // The caption (5,5,167,16) less 4 along and 2 across: four lines from
    // row 7, from 3 past the (empty) title to 1 before the end.
    CPixelCanvas canvas(200, 120, kFill);
    XP()->DrawCaption(canvas.GetDC(), &m_leftBar);
    const COLORREF grip = m_xp.GetGripperColor();
    // The reduced caption is (9,7,163,14). The lines start at 9 + 3 = 12 and stop before 163 - 1 =
    // 162, so column 161 is the last one painted.
    for (int y : {7, 9, 11, 13}) {
        EXPECT_EQ(Hex(canvas.Pixel(12, y)), Hex(grip)) << y;
        EXPECT_EQ(Hex(canvas.Pixel(161, y)), Hex(grip)) << y;
        EXPECT_EQ(Hex(canvas.Pixel(162, y)), Hex(kFill)) << y;
    }
    // Row 8 lies between two lines and column 11 just before their start; both stay unpainted.
    EXPECT_EQ(Hex(canvas.Pixel(100, 8)), Hex(kFill));
    EXPECT_EQ(Hex(canvas.Pixel(11, 7)), Hex(kFill));

    // With a title the gripper moves past it.
    m_leftBar.SetWindowText("Log");
    // A fresh canvas keeps the first gripper from showing through. The layout isn't repeated,
    // since the new title only moves the start of the gripper within the same caption rectangle.
    CPixelCanvas titled(200, 120, kFill);
    XP()->DrawCaption(titled.GetDC(), &m_leftBar);
    EXPECT_NE(Hex(titled.Pixel(12, 7)), Hex(grip));
    EXPECT_EQ(Hex(titled.Pixel(161, 7)), Hex(grip));

    // A title bar: the caption and its buttons in the inactive caption colour.
    m_leftBar.m_dwSizeBarStyle = OX_SIZEBAR_TITLEBAR;
    XP()->UpdateCaptionButtons(&m_leftBar);
    CPixelCanvas title(200, 120, kFill);
    XP()->DrawCaption(title.GetDC(), &m_leftBar);
    const COLORREF inactive = Sys(COLOR_INACTIVECAPTION);
    EXPECT_EQ(Hex(title.Pixel(150, 10)), Hex(inactive));
    // Column 190 lies inside the close button, so DrawCaption itself has to lay the colour under
    // the buttons.
    EXPECT_EQ(Hex(title.Pixel(190, 10)), Hex(inactive));
    // Grown by 3, less 2 at the left and 1 at the right and bottom.
    EXPECT_EQ(Hex(title.Pixel(4, 2)), Hex(inactive));
    // Caption and buttons together are (5,5,195,16). Grown by 3 that is (2,2,198,19), and trimmed
    // it becomes (4,2,197,18), so column 3, column 197 and row 18 are the first ones outside.
    EXPECT_EQ(Hex(title.Pixel(3, 2)), Hex(kFill));
    EXPECT_EQ(Hex(title.Pixel(196, 17)), Hex(inactive));
    EXPECT_EQ(Hex(title.Pixel(197, 17)), Hex(kFill));
    EXPECT_EQ(Hex(title.Pixel(100, 18)), Hex(kFill));
    EXPECT_EQ(CountPixels(title, CRect(0, 0, 200, 120), grip), 0);
}

TEST_F(DockbarPartTest, TheClassicTitleBarShowsWhetherTheBarIsActive)
{
    m_leftBar.m_dwSizeBarStyle = OX_SIZEBAR_TITLEBAR;
    Classic()->UpdateCaptionButtons(&m_leftBar);
    for (BOOL bActive : {TRUE, FALSE}) {
        // Only the active state changes between the two passes, so a single layout before the loop
        // serves both.
        m_leftBar.m_bActive = bActive;
        CPixelCanvas canvas(200, 120, kFill);
        Classic()->DrawCaption(canvas.GetDC(), &m_leftBar);
        const COLORREF caption = Sys(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        EXPECT_EQ(Hex(canvas.Pixel(150, 5)), Hex(caption)) << bActive;
        EXPECT_EQ(Hex(canvas.Pixel(150, 15)), Hex(caption)) << bActive;
        // The classic title bar keeps to its 11-pixel strip, rows 5 to 15, and isn't grown as the
        // XP one is.
        EXPECT_EQ(Hex(canvas.Pixel(150, 16)), Hex(kFill)) << bActive;
    }
    // Outside title-bar mode: two raised lines after the title.
    m_leftBar.m_dwSizeBarStyle = 0;
    m_leftBar.SetWindowText("");
    // The style was changed back, so the layout is run again before drawing. Close at 184 and
    // expand at 171, each with a gap of 2, leave the caption ending at 169.
    Classic()->UpdateCaptionButtons(&m_leftBar);
    CPixelCanvas canvas(200, 120, kFill);
    Classic()->DrawCaption(canvas.GetDC(), &m_leftBar);
    // The caption (5,5,169,16) less 2: lines 3 high at rows 7 and 11.
    EXPECT_EQ(Hex(canvas.Pixel(50, 7)), Hex(Sys(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(Hex(canvas.Pixel(50, 9)), Hex(Sys(COLOR_BTNSHADOW)));
    EXPECT_EQ(Hex(canvas.Pixel(50, 11)), Hex(Sys(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(Hex(canvas.Pixel(50, 13)), Hex(Sys(COLOR_BTNSHADOW)));
    // The two lines take rows 7 to 9 and 11 to 13, which leaves row 10 as the gap between them.
    EXPECT_EQ(Hex(canvas.Pixel(50, 10)), Hex(kFill));
}

// ---- Caption buttons -------------------------------------------------------------

TEST_F(DockbarPartTest, ClassicButtonsAreSystemCaptionButtonsInTheirState)
{
    Classic()->UpdateCaptionButtons(&m_leftBar);
    // The rectangles are read once, because the loop below changes only the state of the buttons
    // and never lays them out again.
    const CRect close = m_leftBar.GetCloseButtonRect();
    const CRect expand = m_leftBar.GetExpandButtonRect();
    const struct
    {
        // The button being held down, or -1 for none. Only that button may get the pushed state.
        int nPressed;
        BOOL bExpanded;
        BOOL bCanExpand;
        UINT nCloseState;
        UINT nExpandState;
    } cases[] = {
        {-1, FALSE, TRUE, DFCS_CAPTIONCLOSE, DFCS_CAPTIONMAX},
        {OX_CAPTIONBUTTON_CLOSE, FALSE, TRUE, DFCS_CAPTIONCLOSE | DFCS_PUSHED, DFCS_CAPTIONMAX},
        {OX_CAPTIONBUTTON_EXPAND, TRUE, TRUE, DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN | DFCS_PUSHED},
        {-1, FALSE, FALSE, DFCS_CAPTIONCLOSE, DFCS_CAPTIONMAX | DFCS_INACTIVE},
    };
    for (const auto& c : cases) {
        m_leftBar.m_nPressed = c.nPressed;
        m_leftBar.m_bExpanded = c.bExpanded;
        m_leftBar.m_bCanExpand = c.bCanExpand;
        CPixelCanvas canvas(200, 120, kFill);
        Classic()->DrawCloseButton(canvas.GetDC(), &m_leftBar);
        Classic()->DrawExpandButton(canvas.GetDC(), &m_leftBar);
        CPixelCanvas expected(200, 120, kFill);
        // DrawFrameControl takes a pointer to a modifiable rectangle, so the constant one is
        // copied first.
        CRect rect = close;
        expected.GetDC()->DrawFrameControl(rect, DFC_CAPTION, c.nCloseState);
        rect = expand;
        expected.GetDC()->DrawFrameControl(rect, DFC_CAPTION, c.nExpandState);
        // The whole canvas is compared, so stray painting outside the buttons fails too.
        EXPECT_EQ(CountDifferent(canvas, expected, CRect(0, 0, 200, 120)), 0)
            << c.nPressed << " " << c.bExpanded << " " << c.bCanExpand;
    }
}

TEST_F(DockbarPartTest, FlatButtonsAreTheSkinsCaptionButtonsOnTheGrownRectangle)
{
    const struct
    {
        const char* name;
        std::function<COXDockbarSkin*()> part;
        // The 2003 skin is passed through the same pointer type, so one expected-drawing call
        // covers both skins.
        COXSkinXP* pSkin;
        DWORD dwStyle;
        BOOL bCanExpand;
        BOOL bExpanded;
        BOOL bLighten;
        // A system colour index, turned into a colour by Sys. Only XP's title bar changes the
        // background and lightens; 2003 keeps the button face with either style.
        int nBackground;
    } cases[] = {
        {"XP", [this] { return XP(); }, &m_xp, 0, TRUE, FALSE, FALSE, COLOR_BTNFACE},
        {"XP title bar, shaded", [this] { return XP(); }, &m_xp, OX_SIZEBAR_TITLEBAR, FALSE, TRUE,
         TRUE, COLOR_INACTIVECAPTION},
        {"2003", [this] { return Office2003(); }, &m_2003, 0, TRUE, TRUE, FALSE, COLOR_BTNFACE},
        {"2003 title bar, shaded", [this] { return Office2003(); }, &m_2003, OX_SIZEBAR_TITLEBAR,
         FALSE, FALSE, FALSE, COLOR_BTNFACE},
    };
    for (const auto& c : cases) {
        m_leftBar.m_dwSizeBarStyle = c.dwStyle;
        m_leftBar.m_bCanExpand = c.bCanExpand;
        m_leftBar.m_bExpanded = c.bExpanded;
        c.part()->UpdateCaptionButtons(&m_leftBar);
        CPixelCanvas canvas(200, 120, kFill);
        c.part()->DrawCloseButton(canvas.GetDC(), &m_leftBar);
        c.part()->DrawExpandButton(canvas.GetDC(), &m_leftBar);
        CPixelCanvas expected(200, 120, kFill);
        for (const CRect& button :
             {m_leftBar.GetCloseButtonRect(), m_leftBar.GetExpandButtonRect()}) {
            // The two rectangles never coincide, so comparing with the close button's is enough to
            // tell which one this is.
            const BOOL bClose = button == m_leftBar.GetCloseButtonRect();
            CRect grown = button;
            // One pixel more at the left and top and two at the right and bottom turn 11 x 11 into
            // 14 x 14: XP's close button (184,5,195,16) becomes (183,4,197,18).
            grown.InflateRect(1, 1, 2, 2);
            const UINT nGlyph = bClose        ? DFCS_CAPTIONCLOSE
                                : c.bExpanded ? DFCS_CAPTIONMIN
                                              : DFCS_CAPTIONMAX;
            // Only the expand button can be shaded; the close button is drawn normally even when
            // the bar can't expand.
            c.pSkin->DrawCaptionButton(expected.GetDC(), grown, nGlyph, !bClose && !c.bCanExpand,
                                       c.bLighten, Sys(c.nBackground), &m_leftBar);
        }
        EXPECT_EQ(CountDifferent(canvas, expected, CRect(0, 0, 200, 120)), 0) << c.name;
        // Two blank canvases would pass the comparison above, so some of the 1500 pixels around
        // the buttons must have changed.
        EXPECT_LT(CountPixels(canvas, CRect(150, 0, 200, 30), kFill), 50 * 30) << c.name;
    }
}

TEST_F(DockbarPartTest, AnExpandButtonWithoutACloseButtonIsShownInEverySkin)
{
    m_leftBar.m_dwSizeBarStyle = OX_SIZEBAR_NOCLOSEBUTTON;
    for (COXDockbarSkin* pPart : {Classic(), XP(), Office2003()}) {
        pPart->UpdateCaptionButtons(&m_leftBar);
        const CRect expand = m_leftBar.GetExpandButtonRect();
        // Without a rectangle there would be no area to look at below, so the test stops here.
        ASSERT_FALSE(expand.IsRectEmpty());
        CPixelCanvas canvas(200, 120, kFill);
        pPart->DrawCloseButton(canvas.GetDC(), &m_leftBar);
        // The close button has no rectangle, so drawing it must leave the canvas blank. That also
        // means whatever shows up next comes from DrawExpandButton.
        EXPECT_EQ(CountPixels(canvas, CRect(0, 0, 200, 120), kFill), 200 * 120);
        pPart->DrawExpandButton(canvas.GetDC(), &m_leftBar);
        // One changed pixel inside the rectangle is enough: the test asks that the button appears,
        // not how it looks.
        EXPECT_LT(CountPixels(canvas, expand, kFill), expand.Width() * expand.Height());
    }
}

} // namespace
