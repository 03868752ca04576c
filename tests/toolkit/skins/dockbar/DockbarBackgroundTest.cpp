// The dock-bar parts' backgrounds: a sizable bar's non-client fill and
// border colour, the splitters between bars, and a dock bar's own background
// and non-client area.
#include "tests/toolkit/skins/dockbar/DockbarTestSupport.h"
#include "toolkit/skins/OXDockbarSkin2003.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXSplitterRect.h"

#include <functional>

namespace {

// Each test has the classic, XP or 2003 dock-bar part paint onto a canvas pre-filled with kFill,
// then counts or samples pixels, so anything still in kFill is a place the part left alone.
// Expected colours come from the system or from the same skin object the part belongs to, so the
// tests hold under different desktop colours. Where a result is a gradient, a second canvas
// painted by the skin itself serves as the reference. The bars, dock bars and skins are shared
// members of the fixture, while canvases are made afresh for each drawing.
constexpr COLORREF kFill = RGB(1, 2, 3);

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

TEST_F(DockbarPartTest, BarsAreFilledAndBorderedInTheirSkinsColours)
{
    CPixelCanvas xp(200, 120, kFill);
    // The count must reach the full 24000 pixels, so a border line in another colour would fail
    // the test as surely as an unpainted gap.
    XP()->DrawNonClientArea(xp.GetDC(), CRect(0, 0, 200, 120), &m_leftBar);
    EXPECT_EQ(CountPixels(xp, CRect(0, 0, 200, 120), Sys(COLOR_BTNFACE)), 200 * 120);

    CPixelCanvas office(200, 120, kFill);
    Office2003()->DrawNonClientArea(office.GetDC(), CRect(0, 0, 200, 120), &m_leftBar);
    EXPECT_EQ(CountPixels(office, CRect(0, 0, 200, 120), m_2003.GetDockBackgroundColor()),
              200 * 120);

    // Classic: the bar's own borders, the face inside them.
    CPixelCanvas classic(200, 120, kFill);
    Classic()->DrawNonClientArea(classic.GetDC(), CRect(0, 0, 200, 120), &m_leftBar);
    // Halfway down, column 0 can only be the left border, while (100, 60) is the middle of the
    // bar.
    EXPECT_EQ(Hex(classic.Pixel(0, 60)), Hex(Sys(COLOR_BTNSHADOW)));
    EXPECT_EQ(Hex(classic.Pixel(100, 60)), Hex(Sys(COLOR_BTNFACE)));

    EXPECT_EQ(Hex(Classic()->GetBorderColor()), Hex(Sys(COLOR_WINDOWFRAME)));
    EXPECT_EQ(Hex(XP()->GetBorderColor()), Hex(m_xp.GetFrameBorderColor()));
    EXPECT_EQ(Hex(Office2003()->GetBorderColor()), Hex(m_2003.GetFrameBorderColor()));
}

// ---- Splitters ----------------------------------------------------------------------

TEST_F(DockbarPartTest, SplittersAreRaisedBarsOrAMiddleLine)
{
    // The last case captures this skin by reference, so it has to be declared before the table and
    // outlive the loop.
    CTestSkin2003 plain;
    plain.DropUxTheme();
    const struct
    {
        const char* name;
        // Parts and colours are given as callables, so each is looked up when its case runs and
        // not while the table is built.
        std::function<COXDockbarSkin*()> part;
        BYTE type;
        // Pixels across the splitter, from its first line: (offset, colour).
        std::vector<std::pair<int, std::function<COLORREF()>>> lines;
    } cases[] = {
        // Face, highlight, ..., shadow, frame.
        {"classic vertical",
         [this] { return Classic(); },
         OX_SPLITTER_VERT,
         {{0, [] { return kFill; }},
          {1, [] { return Sys(COLOR_BTNFACE); }},
          {2, [] { return Sys(COLOR_BTNHIGHLIGHT); }},
          {3, [] { return kFill; }},
          {6, [] { return Sys(COLOR_BTNSHADOW); }},
          {7, [] { return Sys(COLOR_WINDOWFRAME); }}}},
        {"classic horizontal",
         [this] { return Classic(); },
         OX_SPLITTER_HORZ,
         {{1, [] { return Sys(COLOR_BTNFACE); }},
          {2, [] { return Sys(COLOR_BTNHIGHLIGHT); }},
          {6, [] { return Sys(COLOR_BTNSHADOW); }},
          {7, [] { return Sys(COLOR_WINDOWFRAME); }}}},
        {"XP vertical",
         [this] { return XP(); },
         OX_SPLITTER_VERT,
         {{0, [] { return Sys(COLOR_BTNFACE); }},
          {3, [] { return Sys(COLOR_BTNFACE); }},
          {4, [this] { return m_xp.GetSeparatorColor(); }},
          {5, [] { return Sys(COLOR_BTNFACE); }}}},
        {"2003 horizontal",
         [this] { return Office2003(); },
         OX_SPLITTER_HORZ,
         {{0, [this] { return m_2003.GetDockBackgroundColor(); }},
          {4, [this] { return m_2003.GetSplitterColor(); }},
          {7, [this] { return m_2003.GetDockBackgroundColor(); }}}},
        // Without visual styles the line is the shadow lightened by 38.
        {"2003 without a theme",
         [&plain] { return plain.GetDockbarSkin(); },
         OX_SPLITTER_VERT,
         {{0, [] { return Sys(COLOR_BTNFACE); }},
          {4, [] { return AdjustColor(Sys(COLOR_BTNSHADOW), 38); }}}},
    };
    for (const auto& c : cases) {
        const BOOL bVertical = c.type == OX_SPLITTER_VERT;
        // An 8-pixel strip at 10 across, 40 long.
        COXSplitterRect splitter(c.type, bVertical ? CRect(10, 0, 18, 40) : CRect(0, 10, 40, 18));
        CPixelCanvas canvas(40, 40, kFill);
        // The strip spans the whole 40 pixels of the canvas, so samples at 0, 20 and 39 are its
        // first, middle and last positions.
        c.part()->DrawSplitter(canvas.GetDC(), &splitter, &m_leftDock);
        for (const auto& line : c.lines) {
            // Offsets count from the strip's near edge at 10: offset 4 is column 14 of a vertical
            // splitter and row 14 of a horizontal one. Swapping the two coordinates lets one table
            // format serve both directions.
            const int across = 10 + line.first;
            for (int along : {0, 20, 39}) {
                const COLORREF pixel =
                    bVertical ? canvas.Pixel(across, along) : canvas.Pixel(along, across);
                EXPECT_EQ(Hex(pixel), Hex(line.second()))
                    << c.name << " line " << line.first << " at " << along;
            }
        }
    }
}

TEST_F(DockbarPartTest, ASplitterIsNeverDrawnBelow8000)
{
    // With the origin moved, logical row 8000 falls on canvas row 20, so the canvas straddles the
    // limit.
    for (COXDockbarSkin* pPart : {Classic(), XP(), Office2003()}) {
        CPixelCanvas canvas(20, 40, kFill);
        // Canvas row 0 is row 7980 of the dock bar.
        canvas.GetDC()->SetViewportOrg(0, -7980);
        // The rectangle starts 10 rows above the canvas and ends 1000 rows past the limit, so
        // without the cut-off it would also paint the lower half.
        COXSplitterRect splitter(OX_SPLITTER_VERT, CRect(0, 7970, 8, 9000));
        pPart->DrawSplitter(canvas.GetDC(), &splitter, &m_leftDock);
        // Only "fewer than 160" is asked, because the classic splitter leaves some of its own
        // lines unpainted.
        EXPECT_LT(CountPixels(canvas, CRect(0, 0, 8, 20), kFill), 8 * 20);
        EXPECT_EQ(CountPixels(canvas, CRect(0, 20, 20, 40), kFill), 20 * 20);
    }
}

// ---- Dock bars --------------------------------------------------------------------

// Reaches the dock bars' non-client painting without a window context.
class CExposedDockbar2003 : public COXDockbarSkin2003
{
public:
    using COXDockbarSkin2003::COXDockbarSkin2003;
    using COXDockbarSkin2003::PaintDockBarNonClient;
};

// The public using-declaration makes the inherited painting method callable from a test, which can
// then pass its own context and rectangle.
class CExposedDockbarXP : public COXDockbarSkinXP
{
public:
    using COXDockbarSkinXP::COXDockbarSkinXP;
    using COXDockbarSkinXP::PaintDockBarNonClient;
};

TEST_F(DockbarPartTest, A2003DockBarShowsTheDockStripUnlessItHoldsSizableBars)
{
    // The part is built on the fixture's skin, so the colours read from m_2003 below are the ones
    // it should paint with.
    CExposedDockbar2003 part(&m_2003);
    // The left dock bar holds sizable bars: the plain dock background.
    CPixelCanvas holding(220, 420, kFill);
    part.PaintDockBarNonClient(holding.GetDC(), CRect(0, 0, 204, 400), &m_leftDock);
    EXPECT_EQ(CountPixels(holding, CRect(0, 0, 204, 400), m_2003.GetDockBackgroundColor()),
              204 * 400);

    // An empty one: the strip, continuous with the bars docked on the side.
    CDockBar empty;
    // The strip is worked out from the dock bar that is passed in, so a real window is needed and
    // the test stops here if it can't be made.
    ASSERT_TRUE(
        empty.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM));
    empty.MoveWindow(0, 550, 780, 30);
    CPixelCanvas canvas(800, 30, kFill);
    part.PaintDockBarNonClient(canvas.GetDC(), CRect(0, 0, 780, 30), &empty);
    CPixelCanvas strip(800, 30, kFill);
    // The skin's own strip for the same dock bar is the reference, compared pixel by pixel over
    // the 780 x 30 area.
    m_2003.FillDockStrip(strip.GetDC(), &empty, FALSE, CPoint(0, 0));
    EXPECT_EQ(CountDifferent(canvas, strip, CRect(0, 0, 780, 30)), 0);
    // Two flat or untouched canvases would also match each other; differing ends show that a
    // gradient was really painted.
    EXPECT_NE(Hex(canvas.Pixel(0, 10)), Hex(canvas.Pixel(779, 10)));

    CExposedDockbarXP xp(&m_xp);
    CPixelCanvas flat(220, 420, kFill);
    xp.PaintDockBarNonClient(flat.GetDC(), CRect(0, 0, 204, 400), &m_leftDock);
    EXPECT_EQ(CountPixels(flat, CRect(0, 0, 204, 400), m_xp.GetDockBackgroundColor()), 204 * 400);
}

TEST_F(DockbarPartTest, DockBarBackgroundsAreTheFaceOrTheDockStrip)
{
    for (COXDockbarSkin* pPart : {Classic(), XP()}) {
        CPixelCanvas canvas(800, 130, kFill);
        // No rectangle is passed, so the part has to take the size from the dock bar. The canvas
        // is larger than the expected 780 x 124, and the pixel at column 790 shows that the fill
        // stops at the bar's edge.
        pPart->EraseDockBarBackground(canvas.GetDC(), &m_topDock);
        EXPECT_EQ(CountPixels(canvas, CRect(0, 0, 780, 124), Sys(COLOR_BTNFACE)), 780 * 124);
        EXPECT_EQ(Hex(canvas.Pixel(790, 10)), Hex(kFill));
    }
    CPixelCanvas canvas(800, 130, kFill);
    Office2003()->EraseDockBarBackground(canvas.GetDC(), &m_topDock);
    CPixelCanvas strip(800, 130, kFill);
    m_2003.FillDockStrip(strip.GetDC(), &m_topDock, FALSE, CPoint(0, 0));
    EXPECT_EQ(CountDifferent(canvas, strip, CRect(0, 0, 780, 124)), 0);
    // Column 779 is the last one of the dock bar, where the gradient has to have reached its light
    // end.
    EXPECT_EQ(Hex(canvas.Pixel(779, 10)), Hex(m_2003.GetDockGradientLight()));
}

} // namespace
