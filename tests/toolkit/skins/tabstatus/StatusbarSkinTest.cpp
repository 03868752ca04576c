// The status-bar part: background bands, keyboard-lock panes greyed while
// their key is off, pane frames and separators (the last pane taken 6
// pixels wider), the size grip and what a paint asks of the bar.
#include "tests/toolkit/skins/tabstatus/TabStatusFixtures.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXStatusbarSkin2003.h"
#include "toolkit/skins/OXStatusbarSkinClassic.h"

#include <gtest/gtest.h>

namespace {

// Canvases start out filled with this colour, so a pixel that still holds it afterwards was not
// drawn on.
constexpr COLORREF kSentinel = RGB(1, 2, 3);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// SetUpBar gives this id and the next two to panes 1, 2 and 3, in that order.
constexpr UINT kCaps = 0xE701;
constexpr UINT kNum = 0xE702;
constexpr UINT kScroll = 0xE703;
constexpr int kPaneWidth = 40;
constexpr int kBarWidth = 400;
// An odd height, so that the grip test sees the square rounded down from 21 to 20 pixels.
constexpr int kBarHeight = 21;

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// Sets the toggle state of the keyboard locks for the thread; restores the
// state it found when it goes.
class CKeyLocks
{
public:
    // The destructor writes this snapshot back, so the locks a test sets do not leak into the next
    // one, even when an ASSERT leaves the test early.
    CKeyLocks() { ::GetKeyboardState(m_saved); }
    ~CKeyLocks() { ::SetKeyboardState(m_saved); }
    CKeyLocks(const CKeyLocks&) = delete;
    CKeyLocks& operator=(const CKeyLocks&) = delete;

    void Set(bool bCaps, bool bNum, bool bScroll)
    {
        // Starts from the current state, so that only the three lock keys change when the array is
        // written back whole.
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        // The low bit of a key's byte is its toggle state and the high bit says it is held down,
        // so 1 means switched on but not pressed.
        keys[VK_CAPITAL] = bCaps ? 1 : 0;
        keys[VK_NUMLOCK] = bNum ? 1 : 0;
        keys[VK_SCROLL] = bScroll ? 1 : 0;
        ::SetKeyboardState(keys);
    }

private:
    BYTE m_saved[256] = {};
};

// Puts a fake bar into a real frame window. The parts are not attached to the bar: tests call them
// directly with a canvas, except the paint test, which sets m_pPart.
class StatusbarPart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(100, 100, 600, 400)));
        SetUpBar(bar, &frame);
        // Drops what the setup recorded, so that a test sees only the updates its own calls cause.
        bar.m_updates.clear();
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        frame.DestroyWindow();
    }
    // Takes the base class, so that a plain CStatusBar and a bar with another parent get the same
    // panes as the fixture's bar.
    static void SetUpBar(CStatusBar& statusBar, CWnd* pParent)
    {
        ASSERT_TRUE(statusBar.Create(pParent));
        // Pane 0 is a separator without text; the locks follow it with a fixed width of 40 each.
        const UINT ids[] = {ID_SEPARATOR, kCaps, kNum, kScroll};
        const char* texts[] = {"", "CAP", "NUM", "SCRL"};
        statusBar.SetIndicators(ids, 4);
        statusBar.SetWindowPos(nullptr, 0, 0, kBarWidth, kBarHeight, SWP_NOZORDER);
        for (int i = 1; i < 4; ++i) {
            statusBar.SetPaneInfo(i, ids[i], SBPS_NORMAL, kPaneWidth);
            statusBar.SetPaneText(i, texts[i]);
        }
        // Works out rectangles and texts at once. It comes after the sizing and the pane widths
        // because PaneRect relies on both, and no paint has run yet.
        statusBar.UpdateAllPanes(TRUE, TRUE);
    }
    CRect PaneRect(int nIndex) const
    {
        // The rectangle is in the bar's client coordinates. They serve as canvas coordinates too,
        // since the parts draw the bar from the canvas origin.
        CRect rect;
        bar.GetItemRect(nIndex, &rect);
        return rect;
    }
    void SetFrameStyle(DWORD dwAdd, DWORD dwRemove)
    {
        // Only the style bits change; the window is neither maximized nor resized. A bit given in
        // both arguments ends up removed.
        const DWORD dwStyle = frame.GetStyle();
        ::SetWindowLongA(frame.m_hWnd, GWL_STYLE, static_cast<LONG>((dwStyle | dwAdd) & ~dwRemove));
    }

    CStackFrameWnd frame;
    CFakeStatusBar bar;
    COXSkinXP skinXP;
    CTestSkin2003 skin2003;
    // The skins are declared before the parts that are handed their addresses, so they are built
    // first and destroyed last.
    COXStatusbarSkinXP partXP{&skinXP};
    COXStatusbarSkin2003 part2003{&skin2003};
    COXStatusbarSkinClassic partClassic;
    const CRect barRect{0, 0, kBarWidth, kBarHeight};
};

TEST_F(StatusbarPart, LockPanesAreGreyedWhileTheirKeyIsOff)
{
    CKeyLocks locks;
    // Caps and Scroll are on and Num is off, so panes 1 and 3 must show normal text and pane 2
    // grey text.
    locks.Set(true, false, true);
    struct Case
    {
        COXStatusbarSkin* pPart;
        COLORREF clrDisabled;
        const char* what;
    };
    for (const Case& c : {Case{&partXP, skinXP.GetDisabledTextColor(), "XP"},
                          Case{&part2003, skin2003.GetDisabledTextColor(), "2003"}}) {
        // If both colours were equal, the pixel searches below could not tell a greyed pane from a
        // normal one.
        ASSERT_NE(c.clrDisabled, Sys(COLOR_BTNTEXT));
        bar.m_drawnItems.clear();
        CPixelCanvas canvas(kBarWidth, kBarHeight, kSentinel);
        c.pPart->FillBackground(canvas.GetDC(), &bar);
        for (int nPane : {1, 3}) {
            EXPECT_TRUE(HasPixel(canvas, PaneRect(nPane), Sys(COLOR_BTNTEXT))) << c.what << nPane;
            EXPECT_FALSE(HasPixel(canvas, PaneRect(nPane), c.clrDisabled)) << c.what << nPane;
        }
        EXPECT_TRUE(HasPixel(canvas, PaneRect(2), c.clrDisabled)) << c.what;
        EXPECT_FALSE(HasPixel(canvas, PaneRect(2), Sys(COLOR_BTNTEXT))) << c.what;
        // Every other pane is the bar's own to draw.
        EXPECT_EQ(bar.m_drawnItems, std::vector<int>{0}) << c.what;
    }
}

TEST_F(StatusbarPart, BarWithoutTheSkinnedOperationsShowsItsPaneTexts)
{
    // This bar lacks what CFakeStatusBar adds, so pane 0 cannot be handed over as in the test
    // above; its text must come out of FillBackground all the same.
    CStatusBar plain;
    SetUpBar(plain, &frame);
    plain.SetPaneText(0, "Ready");
    CPixelCanvas canvas(kBarWidth, kBarHeight, kSentinel);
    partXP.FillBackground(canvas.GetDC(), &plain);
    CRect pane;
    plain.GetItemRect(0, &pane);
    EXPECT_TRUE(HasPixel(canvas, pane, Sys(COLOR_BTNTEXT)));
    // TearDown knows only the fixture's own bar, so this one is destroyed here, while its parent
    // still exists.
    plain.DestroyWindow();
}

TEST_F(StatusbarPart, LastPaneIsFramedSixPixelsBeyondItsWidth)
{
    const CRect last = PaneRect(3);
    // The expected right edge is counted from the pane's left, 40 + 6 = 46 pixels on, and not from
    // the right edge the bar reports.
    const int nRight = last.left + kPaneWidth + 6;
    const int y = last.CenterPoint().y;
    // The canvas reaches beyond the bar, where the last frame may lie.
    const int nCanvasWidth = nRight + 4;
    CPixelCanvas xp(nCanvasWidth, kBarHeight, kSentinel);
    partXP.DrawPaneBorders(xp.GetDC(), &bar);
    // The XP frame ends inside the widened pane: its last column is nRight - 1, and nRight itself
    // stays untouched.
    EXPECT_EQ(xp.Pixel(nRight - 1, y), GetLightFaceColor());
    EXPECT_EQ(xp.Pixel(nRight, y), kSentinel);
    EXPECT_EQ(xp.Pixel(last.left, y), GetLightFaceColor());

    CPixelCanvas office2003(nCanvasWidth, kBarHeight, kSentinel);
    part2003.DrawPaneBorders(office2003.GetDC(), &bar);
    // The 2003 part draws a separator at nRight, with a white line one pixel right of and below
    // it. The separator starts lower than the second row of the pane, which is why that row still
    // shows the sentinel.
    EXPECT_EQ(office2003.Pixel(nRight, y), skin2003.GetSeparatorColor());
    EXPECT_EQ(office2003.Pixel(nRight + 1, y + 1), kWhite);
    EXPECT_EQ(office2003.Pixel(nRight, last.top + 1), kSentinel);
    EXPECT_EQ(office2003.Pixel(nRight - 1, y), kSentinel);
}

TEST_F(StatusbarPart, SizeGripOnlyWhereTheFrameCanBeSized)
{
    struct Case
    {
        DWORD dwAdd;
        DWORD dwRemove;
        bool bGrip;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, true, "sizable frame"},
        {0, WS_THICKFRAME, false, "frame without sizing border"},
        {WS_MAXIMIZE, 0, false, "maximized frame"},
    };
    // Every round ends by restoring this style. The maximized case therefore has its sizing border
    // back, and the missing grip is due to WS_MAXIMIZE alone.
    const DWORD dwOriginal = frame.GetStyle();
    for (const Case& c : cases) {
        SetFrameStyle(c.dwAdd, c.dwRemove);
        CPixelCanvas xp(kBarWidth, kBarHeight, kSentinel);
        partXP.DrawSizeGrip(xp.GetDC(), &bar);
        // The XP grip fills its square, so the top right pixel is enough to show whether it was
        // drawn.
        EXPECT_EQ(xp.Pixel(kBarWidth - 1, 0) != kSentinel, c.bGrip) << c.what;
        CPixelCanvas office2003(kBarWidth, kBarHeight, kSentinel);
        part2003.DrawSizeGrip(office2003.GetDC(), &bar);
        // The 2003 grip leaves gaps between its dots, so a dot has to be hit: 400 - 20 + 16 = 396
        // at row 16 lies in the light square of the bottom right one.
        EXPECT_EQ(office2003.Pixel(kBarWidth - 20 + 16, 16) == Sys(COLOR_WINDOW), c.bGrip)
            << c.what;
        ::SetWindowLongA(frame.m_hWnd, GWL_STYLE, static_cast<LONG>(dwOriginal));
    }

    // A bar whose parent is no frame always has a grip.
    CHolderWnd holder;
    ASSERT_TRUE(holder.CreateHolder());
    CFakeStatusBar orphan;
    SetUpBar(orphan, &holder);
    CPixelCanvas canvas(kBarWidth, kBarHeight, kSentinel);
    partXP.DrawSizeGrip(canvas.GetDC(), &orphan);
    EXPECT_NE(canvas.Pixel(kBarWidth - 1, 0), kSentinel);
    // Destroying the holder also destroys the orphan bar, its child window.
    holder.DestroyWindow();
}

TEST_F(StatusbarPart, GripIsAnEvenSquareAsHighAsTheBar)
{
    // 21 pixels high: a 20-pixel square.
    CPixelCanvas xp(kBarWidth, kBarHeight, kSentinel);
    partXP.DrawSizeGrip(xp.GetDC(), &bar);
    // The square takes columns 380 to 399; column 379 is already outside it.
    EXPECT_EQ(xp.Pixel(kBarWidth - 20, 1), Sys(COLOR_BTNFACE));
    EXPECT_EQ(xp.Pixel(kBarWidth - 21, 1), kSentinel);
    // Diagonal ridges: a shadow and a white line every 4 pixels.
    EXPECT_EQ(xp.Pixel(kBarWidth - 3, kBarHeight - 1), Sys(COLOR_BTNSHADOW));
    // Leftwards along the bottom row: shadow at 397, white at 396, then shadow again at 393, 4
    // pixels from the first.
    EXPECT_EQ(xp.Pixel(kBarWidth - 4, kBarHeight - 1), kWhite);
    EXPECT_EQ(xp.Pixel(kBarWidth - 7, kBarHeight - 1), Sys(COLOR_BTNSHADOW));

    // Six dots in a triangle, each a light square with a gripper square 1
    // pixel up and left of it.
    CPixelCanvas office2003(kBarWidth, kBarHeight, kSentinel);
    part2003.DrawSizeGrip(office2003.GetDC(), &bar);
    const int left = kBarWidth - 20;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // The dots sit on a grid of 4 pixels that starts 7 pixels in: x is 387, 391 or 395 and
            // y is 7, 11 or 15.
            const int x = left + 7 + 4 * column;
            const int y = 7 + 4 * row;
            // Keeps six of the nine grid places, the triangle towards the bottom right corner; the
            // other three must stay undrawn.
            if (column + row >= 2) {
                // The two squares overlap at (x, y), so each is sampled at the corner that the
                // other does not reach.
                EXPECT_EQ(office2003.Pixel(x + 1, y + 1), Sys(COLOR_WINDOW)) << column << row;
                EXPECT_EQ(office2003.Pixel(x - 1, y - 1), skin2003.GetGripperColor())
                    << column << row;
            } else {
                EXPECT_EQ(office2003.Pixel(x, y), kSentinel) << column << row;
            }
        }
    }
}

TEST_F(StatusbarPart, Office2003BackgroundHasThreeBands)
{
    CPixelCanvas canvas(kBarWidth, kBarHeight, kSentinel);
    part2003.FillBackground(canvas.GetDC(), &bar);
    const COLORREF clrLight = skin2003.GetStatusGradientLight();
    EXPECT_EQ(canvas.Pixel(5, 0), skin2003.GetStatusSeparatorColor());
    EXPECT_EQ(canvas.Pixel(5, 3), clrLight);
    // Rows 15 and 16 are both still light; the change towards the dark colour has to show by the
    // bottom row, 20.
    EXPECT_EQ(canvas.Pixel(5, kBarHeight - 6), clrLight);
    EXPECT_EQ(canvas.Pixel(5, kBarHeight - 5), clrLight);
    // When the skin's two gradient colours are equal, the bottom row is light as well and there is
    // nothing to compare.
    if (clrLight != skin2003.GetStatusGradientDark()) {
        EXPECT_NE(canvas.Pixel(5, kBarHeight - 1), clrLight);
    }

    // A bar lower than the bands is still covered, and nothing below it.
    bar.SetWindowPos(nullptr, 0, 0, kBarWidth, 4, SWP_NOZORDER);
    // The canvas is 8 rows high for a bar of 4, so row 4 shows whether the fill runs past the bar.
    CPixelCanvas low(kBarWidth, 8, kSentinel);
    part2003.FillBackground(low.GetDC(), &bar);
    for (int y = 0; y < 4; ++y)
        EXPECT_NE(low.Pixel(5, y), kSentinel) << y;
    EXPECT_EQ(low.Pixel(5, 4), kSentinel);
}

TEST_F(StatusbarPart, PaintLaysOutTextsThenDrawsPanesAndTheirBitmaps)
{
    bar.m_nBitmapPane = 2;
    struct Case
    {
        COXStatusbarSkin* pPart;
        // The panes the part hands back to the bar to draw: pane 0 for XP and 2003, none for the
        // classic part.
        std::vector<int> items;
        const char* what;
    };
    for (const Case& c : {Case{&partXP, {0}, "XP"}, Case{&part2003, {0}, "2003"},
                          Case{&partClassic, {}, "classic"}}) {
        bar.m_pPart = c.pPart;
        bar.m_updates.clear();
        bar.m_drawnItems.clear();
        bar.m_drawnBitmaps.clear();
        // Sent directly, so the handler runs before the call returns, without a message loop.
        bar.SendMessage(WM_PAINT);
        // One update per paint, for the texts only: the pane rectangles are not to be computed
        // again.
        ASSERT_EQ(bar.m_updates.size(), 1U) << c.what;
        EXPECT_FALSE(bar.m_updates[0].bRects) << c.what;
        EXPECT_TRUE(bar.m_updates[0].bText) << c.what;
        EXPECT_EQ(bar.m_drawnItems, c.items) << c.what;
        EXPECT_EQ(bar.m_drawnBitmaps, std::vector<int>{2}) << c.what;
    }
    // A disabled pane shows no bitmap.
    bar.SetPaneInfo(2, kNum, SBPS_DISABLED, kPaneWidth);
    bar.m_drawnBitmaps.clear();
    bar.m_pPart = &part2003;
    bar.SendMessage(WM_PAINT);
    EXPECT_TRUE(bar.m_drawnBitmaps.empty());
    // The parts are declared after the bar and so are destroyed before it; the bar must not keep a
    // pointer to one.
    bar.m_pPart = nullptr;
}

} // namespace
