// The toolbar parts' bar drawing: grippers, the non-client area, separators,
// the customize frame, the menu bar's MDI buttons, and the custom draw that
// paints a whole bar (XP and 2003) or colours the control's own buttons
// (classic).
#include "tests/toolkit/skins/toolbar/ToolbarTestSupport.h"
#include "toolkit/skins/OXToolbarSkin2003.h"
#include "toolkit/skins/OXToolbarSkinClassic.h"

#include <functional>
#include <vector>

namespace {

// The starting colour of the canvases. A pixel that still has it counts as untouched, so a part
// that painted exactly this colour would go unnoticed.
constexpr COLORREF kFill = RGB(1, 2, 3);

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// The right and bottom edges are exclusive, and an empty area gives 0.
int CountPixels(const CPixelCanvas& canvas, const CRect& area, COLORREF clr)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += canvas.Pixel(x, y) == clr ? 1 : 0;
    return count;
}

// Counts whatever no longer has the starting colour, so the canvas must have been created with
// kFill. An untouched 40 by 30 area gives 1200 - 1200 = 0.
int CountChanged(const CPixelCanvas& canvas, const CRect& area)
{
    return area.Width() * area.Height() - CountPixels(canvas, area, kFill);
}

// ---- Grippers --------------------------------------------------------------

struct PixelExpectation
{
    int x;
    int y;
    // A function, so the colour is looked up when the pixel is compared and not when the table is
    // built.
    std::function<COLORREF()> color;
};

// The gripper rectangle is a normal one that gives a docked bar its gripper in the next test, so
// the floating style alone must stop the drawing. The whole canvas is checked, not just that
// rectangle.
TEST_F(ToolbarPartTest, AFloatingBarGetsNoGripperInAnySkin)
{
    m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_FLOATING);
    for (COXToolbarSkin* pPart : {Classic(), XP(), Office2003()}) {
        CPixelCanvas canvas(40, 30, kFill);
        pPart->DrawGripper(canvas.GetDC(), CRect(0, 0, 10, 26), &m_bar);
        EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 40, 30)), 0);
    }
}

TEST_F(ToolbarPartTest, GrippersSitWhereTheirSkinPutsThem)
{
    auto fill = [] { return kFill; };
    auto light = [] { return Sys(COLOR_BTNHIGHLIGHT); };
    auto shadow = [] { return Sys(COLOR_BTNSHADOW); };
    auto window = [] { return Sys(COLOR_WINDOW); };
    auto xpGrip = [this] { return m_xp.GetGripperColor(); };
    auto grip2003 = [this] { return m_2003.GetGripperColor(); };
    struct Case
    {
        const char* name;
        std::function<COXToolbarSkin*()> part;
        DWORD dwStyle;
        // When set, the bar is made dockable before drawing, which gives it a dock context.
        BOOL bDockContext;
        CRect rectGripper;
        std::vector<PixelExpectation> pixels;
    };
    // Each row pairs pixels that must be painted with neighbours that must stay kFill, so a
    // gripper that is shifted by one pixel or runs too long fails as well as a missing one.
    const Case cases[] = {
        // Two raised 3-pixel bars; CBRS_TOP's bottom border pulls them up by 2.
        {"classic horizontal",
         [this] { return Classic(); },
         CBRS_TOP,
         FALSE,
         {0, 0, 10, 26},
         {{1, 5, light},
          {3, 5, shadow},
          {2, 5, fill},
          {4, 5, light},
          {6, 5, shadow},
          {1, 23, shadow},
          {1, 24, fill}}},
        // Lines every 2 pixels, columns 2..4, from row 6 to row 21 less the
        // 2 rows that the bottom border of CBRS_TOP takes.
        {"XP horizontal",
         [this] { return XP(); },
         CBRS_TOP,
         FALSE,
         {0, 0, 10, 26},
         {{2, 4, xpGrip}, {4, 18, xpGrip}, {3, 5, fill}, {5, 4, fill}, {2, 20, fill}}},
        // A dock context moves them 2 right and ends them 2 higher.
        {"XP horizontal, draggable",
         [this] { return XP(); },
         CBRS_TOP,
         TRUE,
         {0, 0, 10, 26},
         {{4, 6, xpGrip}, {4, 18, xpGrip}, {4, 20, fill}, {2, 6, fill}}},
        {"XP vertical",
         [this] { return XP(); },
         CBRS_LEFT,
         FALSE,
         {0, 0, 26, 10},
         {{3, 4, xpGrip}, {21, 6, xpGrip}, {4, 4, fill}, {3, 7, fill}, {23, 4, fill}}},
        // Dark 2 x 2 dots every 4 rows with a light edge below and right.
        {"2003 horizontal",
         [this] { return Office2003(); },
         CBRS_TOP,
         FALSE,
         {0, 0, 10, 26},
         {{3, 4, grip2003},
          {4, 5, grip2003},
          {4, 6, window},
          {5, 6, window},
          {3, 6, fill},
          {3, 8, grip2003},
          {3, 16, grip2003},
          {3, 20, fill}}},
        {"2003 vertical",
         [this] { return Office2003(); },
         CBRS_LEFT,
         FALSE,
         {0, 0, 26, 10},
         {{3, 5, grip2003},
          {4, 6, grip2003},
          {5, 7, window},
          {3, 7, fill},
          {7, 5, grip2003},
          {19, 5, grip2003},
          {23, 5, fill}}},
    };
    for (const Case& c : cases) {
        CTestToolBar bar;
        // A new bar for each case, because the style sets its orientation and borders, and a dock
        // context from one case must not carry over to the next.
        CreateBar(bar, c.dwStyle);
        // MFC creates the bar's dock context in EnableDocking, and the draggable XP case depends
        // on it.
        if (c.bDockContext)
            bar.EnableDocking(CBRS_ALIGN_ANY);
        CPixelCanvas canvas(40, 30, kFill);
        c.part()->DrawGripper(canvas.GetDC(), c.rectGripper, &bar);
        for (const PixelExpectation& p : c.pixels) {
            // An expectation that fails does not leave the loop, so the bar is still destroyed and
            // the remaining cases still run.
            EXPECT_EQ(Hex(canvas.Pixel(p.x, p.y)), Hex(p.color()))
                << c.name << " at " << p.x << "," << p.y;
        }
        bar.DestroyWindow();
    }
}

// ---- Non-client area ----------------------------------------------------------

TEST_F(ToolbarPartTest, XPFramesTheBarInTheFaceColourWithRoundedCorners)
{
    CPixelCanvas canvas(60, 26, kFill);
    XP()->DrawNonClientArea(canvas.GetDC(), CRect(0, 0, 60, 26), &m_bar);
    const COLORREF face = Sys(COLOR_BTNFACE);
    const COLORREF background = m_xp.GetToolbarBackgroundColor();
    // The frame is 2 pixels wide on a 60 by 26 bar, which leaves 2..57 by 2..23 inside. The corner
    // pixels of that inner area, such as (2, 2) and (57, 23), also take the face colour, and this
    // rounds the corners.
    for (POINT p : {POINT{0, 0}, POINT{59, 25}, POINT{1, 1}, POINT{58, 24}, POINT{2, 2},
                    POINT{57, 2}, POINT{2, 23}, POINT{57, 23}})
        EXPECT_EQ(Hex(canvas.Pixel(p.x, p.y)), Hex(face)) << p.x << "," << p.y;
    // (3, 2) and (2, 3) are the direct neighbours of a corner pixel, so the rounding takes one
    // pixel and no more.
    for (POINT p : {POINT{3, 2}, POINT{2, 3}, POINT{56, 23}, POINT{30, 12}})
        EXPECT_EQ(Hex(canvas.Pixel(p.x, p.y)), Hex(background)) << p.x << "," << p.y;

    // The same call with a menu bar must leave the face colour in the middle, where the toolbar
    // had its own background.
    COXMenuBar menuBar;
    CreateBar(menuBar, CBRS_TOP);
    CPixelCanvas menuCanvas(60, 26, kFill);
    XP()->DrawNonClientArea(menuCanvas.GetDC(), CRect(0, 0, 60, 26), &menuBar);
    EXPECT_EQ(Hex(menuCanvas.Pixel(30, 12)), Hex(face));
}

TEST_F(ToolbarPartTest, Office2003FillsTheBarWithItsGradientInsideTheBackground)
{
    CPixelCanvas canvas(60, 26, kFill);
    Office2003()->DrawNonClientArea(canvas.GetDC(), CRect(0, 0, 60, 26), &m_bar);
    // Not in a dock bar: the dock background around and at the corners.
    const COLORREF dock = m_2003.GetDockBackgroundColor();
    for (POINT p : {POINT{0, 0}, POINT{1, 12}, POINT{2, 2}, POINT{57, 23}, POINT{59, 25}})
        EXPECT_EQ(Hex(canvas.Pixel(p.x, p.y)), Hex(dock)) << p.x << "," << p.y;
    // A horizontal bar's gradient runs from light at the top downwards.
    const COLORREF light = m_2003.GetToolbarGradientLight();
    // x 3 is the first column after the rounded corner at (2, 2). Row 2 is the first row inside
    // the border, where the gradient starts.
    EXPECT_EQ(Hex(canvas.Pixel(3, 2)), Hex(light));
    EXPECT_EQ(Hex(canvas.Pixel(30, 2)), Hex(light));
    EXPECT_NE(Hex(canvas.Pixel(30, 23)), Hex(light));

    // The menu bar shows only the background.
    COXMenuBar menuBar;
    CreateBar(menuBar, CBRS_TOP);
    CPixelCanvas menuCanvas(60, 26, kFill);
    Office2003()->DrawNonClientArea(menuCanvas.GetDC(), CRect(0, 0, 60, 26), &menuBar);
    // All 60 * 26 = 1560 pixels must match, so neither a gradient nor a border line may show
    // anywhere.
    EXPECT_EQ(CountPixels(menuCanvas, CRect(0, 0, 60, 26), dock), 60 * 26);
}

TEST_F(ToolbarPartTest, Office2003BarInADockBarKeepsTheDockStripAtItsCorners)
{
    CDockBar dockBar;
    ASSERT_TRUE(dockBar.Create(m_pFrame, WS_CHILD | CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP));
    // The link is set by hand instead of docking the bar, so no layout runs and the bar keeps its
    // place.
    m_bar.m_pDockBar = &dockBar;
    CPixelCanvas canvas(200, 26, kFill);
    Office2003()->DrawNonClientArea(canvas.GetDC(), CRect(0, 0, 200, 26), &m_bar);
    CPixelCanvas strip(200, 26, kFill);
    // Draws the dock strip alone on a second canvas as the reference. The border and corner pixels
    // of the bar must equal it at the same coordinates.
    m_2003.FillDockStrip(strip.GetDC(), &m_bar, FALSE, CPoint(0, 0));
    // dockBar is a local object and dies before the fixture's bar, which must not keep a pointer
    // to it.
    m_bar.m_pDockBar = nullptr;
    for (POINT p : {POINT{0, 0}, POINT{1, 20}, POINT{2, 2}, POINT{197, 23}, POINT{199, 25}})
        EXPECT_EQ(Hex(canvas.Pixel(p.x, p.y)), Hex(strip.Pixel(p.x, p.y))) << p.x << "," << p.y;
    EXPECT_EQ(Hex(canvas.Pixel(100, 2)), Hex(m_2003.GetToolbarGradientLight()));
}

// The 2003 part with the gradients of Windows 95, 98 and Me.
class CLineByLineToolbar2003 : public COXToolbarSkin2003
{
public:
    using COXToolbarSkin2003::COXToolbarSkin2003;

protected:
    // Forces the fallback on a system that would not choose it by itself.
    BOOL DrawsGradientsLineByLine() const override { return TRUE; }
};

TEST_F(ToolbarPartTest, OnWindows9xTheBarGradientIsDrawnLineByLine)
{
    // Gradient filling has to be available here, so that the line-by-line drawing comes from the
    // override and not from a system without it.
    ASSERT_TRUE(m_2003.HasGradientFill());
    CLineByLineToolbar2003 part(&m_2003);
    CPixelCanvas canvas(60, 26, kFill);
    part.DrawNonClientArea(canvas.GetDC(), CRect(0, 0, 60, 26), &m_bar);
    CPixelCanvas expected(60, 26, kFill);
    // (2, 2, 58, 24) is the 60 by 26 bar less its 2-pixel border. The gradient must span exactly
    // this rectangle, because another height would give the rows other colours.
    COXSkin2003::DrawGradientLines(expected.GetDC(), CRect(2, 2, 58, 24),
                                   m_2003.GetToolbarGradientLight(),
                                   m_2003.GetToolbarGradientDark(), TRUE);
    // Compares rows 3 to 22, leaving out the first and last gradient rows, 2 and 23.
    for (int y = 3; y < 23; ++y)
        EXPECT_EQ(Hex(canvas.Pixel(30, y)), Hex(expected.Pixel(30, y))) << "row " << y;
}

TEST_F(ToolbarPartTest, ClassicBorderLinesStayUnlessTheBarIsCool)
{
    CPixelCanvas canvas(60, 26, kFill);
    Classic()->DrawNonClientArea(canvas.GetDC(), CRect(0, 0, 60, 26), &m_bar);
    // CBRS_TOP carries a bottom border: its shadow line survives the fill.
    EXPECT_EQ(Hex(canvas.Pixel(30, 25)), Hex(Sys(COLOR_BTNSHADOW)));
    // Row 10 shows that the fill did run, so the shadow line in row 25 was spared by it and is not
    // just left from a bar that was never filled.
    EXPECT_EQ(Hex(canvas.Pixel(30, 10)), Hex(Sys(COLOR_BTNFACE)));
    // The context's clipping is given back.
    CRect rectClip;
    canvas.GetDC()->GetClipBox(&rectClip);
    // A clip region left behind would cut off whatever the caller draws next in the same context,
    // so the clip box must be the whole canvas again.
    EXPECT_EQ(rectClip, CRect(0, 0, 60, 26));

    m_bar.m_bCool = TRUE;
    CPixelCanvas cool(60, 26, kFill);
    Classic()->DrawNonClientArea(cool.GetDC(), CRect(0, 0, 60, 26), &m_bar);
    // With m_bCool set, the fill covers the bottom line too, so the count must reach every pixel.
    EXPECT_EQ(CountPixels(cool, CRect(0, 0, 60, 26), Sys(COLOR_BTNFACE)), 60 * 26);
}

// ---- Separators and the customize frame ---------------------------------------

TEST_F(ToolbarPartTest, SeparatorLinesFollowTheirRectangleAndSkin)
{
    auto sep = [this] { return m_xp.GetSeparatorColor(); };
    auto sep2003 = [this] { return m_2003.GetSeparatorColor(); };
    auto fill = [] { return kFill; };
    auto white = [] { return RGB(255, 255, 255); };
    auto shadow = [] { return Sys(COLOR_BTNSHADOW); };
    auto light = [] { return Sys(COLOR_BTNHIGHLIGHT); };
    struct Case
    {
        const char* name;
        std::function<COXToolbarSkin*()> part;
        // The classic cases turn on this style. The two XP cases keep it the same and change only
        // the shape of the rectangle, which decides the direction of their line.
        DWORD dwBarStyle;
        CRect rect;
        // In the tall 2003 case the rows 0..30 shrink by 4 at each end to 4..26, so the last dark
        // row is 25. The white copy, moved by 1, covers rows 5 to 26 of column 13.
        std::vector<PixelExpectation> pixels;
    };
    const Case cases[] = {
        // Wider than high: a horizontal line at (top + bottom) / 2 - 1.
        {"XP wide",
         [this] { return XP(); },
         CBRS_TOP,
         {0, 10, 30, 16},
         {{0, 12, sep}, {29, 12, sep}, {5, 11, fill}, {5, 13, fill}}},
        {"XP tall",
         [this] { return XP(); },
         CBRS_TOP,
         {10, 0, 16, 30},
         {{12, 0, sep}, {12, 29, sep}, {11, 5, fill}, {13, 5, fill}}},
        // 4 pixels shorter at each end, with a white copy down and right.
        {"2003 tall",
         [this] { return Office2003(); },
         CBRS_TOP,
         {10, 0, 16, 30},
         {{12, 4, sep2003},
          {12, 25, sep2003},
          {12, 3, fill},
          {12, 26, fill},
          {13, 5, white},
          {13, 26, white},
          {13, 4, fill}}},
        // Horizontal bar: an etched band 2 wide in the middle.
        {"classic horizontal",
         [this] { return Classic(); },
         CBRS_TOP,
         {10, 0, 16, 22},
         {{12, 5, shadow}, {13, 5, light}, {11, 5, fill}, {14, 5, fill}}},
        // Vertical bar: a band 2 high under the separator, a button wide.
        {"classic vertical",
         [this] { return Classic(); },
         CBRS_LEFT,
         {30, 10, 36, 16},
         {{10, 17, shadow}, {10, 18, light}, {10, 16, fill}, {31, 17, fill}}},
    };
    for (const Case& c : cases) {
        CTestToolBar bar;
        CreateBar(bar, c.dwBarStyle);
        CPixelCanvas canvas(40, 32, kFill);
        c.part()->DrawSeparator(canvas.GetDC(), c.rect, &bar);
        // The unchanged neighbours matter as much as the line: they fix its width and both of its
        // ends.
        for (const PixelExpectation& p : c.pixels) {
            EXPECT_EQ(Hex(canvas.Pixel(p.x, p.y)), Hex(p.color()))
                << c.name << " at " << p.x << "," << p.y;
        }
        bar.DestroyWindow();
    }
}

TEST_F(ToolbarPartTest, SeparatorsTooSmallForTheirSkinDrawNothing)
{
    // The 2003 insets leave nothing of a 6-pixel line; classic draws no
    // separator wider than 8.
    const struct
    {
        std::function<COXToolbarSkin*()> part;
        // The 2003 line would be 6 - 2 * 4 = -2 pixels long. The classic separator is 19 - 10 = 9
        // wide, one above its limit. The two empty rectangles must not leave a stray pixel either.
        CRect rect;
    } cases[] = {{[this] { return Office2003(); }, {10, 0, 16, 6}},
                 {[this] { return Office2003(); }, {0, 0, 0, 0}},
                 {[this] { return XP(); }, {5, 5, 5, 5}},
                 {[this] { return Classic(); }, {10, 0, 19, 22}}};
    for (const auto& c : cases) {
        CPixelCanvas canvas(40, 32, kFill);
        c.part()->DrawSeparator(canvas.GetDC(), c.rect, &m_bar);
        EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 40, 32)), 0);
    }
}

TEST_F(ToolbarPartTest, CustomizeFramesAreTwoTextLinesOrAnInvertedDragFrame)
{
    const COLORREF text = Sys(COLOR_BTNTEXT);
    for (COXToolbarSkin* pPart : {XP(), Office2003()}) {
        CPixelCanvas canvas(30, 30, kFill);
        pPart->DrawCustomizeFrame(canvas.GetDC(), CRect(5, 5, 25, 25), &m_bar);
        // Right and bottom are exclusive, so (24, 24) is the outer line's last pixel. (6, 6) and
        // (23, 15) lie on the inner line, and (7, 7) below is the first pixel that must stay free.
        for (POINT p : {POINT{5, 5}, POINT{24, 24}, POINT{6, 6}, POINT{23, 15}})
            EXPECT_EQ(Hex(canvas.Pixel(p.x, p.y)), Hex(text));
        EXPECT_EQ(Hex(canvas.Pixel(7, 7)), Hex(kFill));
    }
    // The classic frame inverts a halftone 2 pixels wide: drawn twice it is gone.
    CPixelCanvas canvas(30, 30, kFill);
    Classic()->DrawCustomizeFrame(canvas.GetDC(), CRect(5, 5, 25, 25), &m_bar);
    // Only some pixels of the 2-pixel band change, because a halftone leaves the others alone. The
    // test therefore asks for more than 0 and not for a full count.
    EXPECT_GT(CountChanged(canvas, CRect(5, 5, 25, 7)), 0);
    EXPECT_EQ(CountChanged(canvas, CRect(7, 7, 23, 23)), 0);
    EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 30, 5)), 0);
    Classic()->DrawCustomizeFrame(canvas.GetDC(), CRect(5, 5, 25, 25), &m_bar);
    // Inverting the same pixels again restores them, so the frame can be removed without a repaint
    // as long as both calls get the same rectangle.
    EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 30, 30)), 0);
}

// ---- MDI buttons -----------------------------------------------------------------

class MDIButtonsTest : public ToolbarPartTest
{
protected:
    void SetUp() override
    {
        ToolbarPartTest::SetUp();
        // Three adjoining 16 by 14 buttons, from the right: close, restore and minimize. They fit
        // the 90 by 24 canvases, and the tests read them back from the bar to know where to look.
        m_menuBar.m_rectClose.SetRect(60, 3, 76, 17);
        m_menuBar.m_rectRestore.SetRect(44, 3, 60, 17);
        m_menuBar.m_rectMinimize.SetRect(28, 3, 44, 17);
        CreateBar(m_menuBar, CBRS_TOP);
    }
    void TearDown() override
    {
        // One test creates no child, so there may be no window to destroy.
        if (m_child.GetSafeHwnd() != nullptr)
            m_child.DestroyWindow();
        ToolbarPartTest::TearDown();
    }
    void CreateChild(DWORD dwStyle)
    {
        ASSERT_TRUE(
            m_child.CreateEx(0, nullptr, "child", dwStyle, 300, 300, 100, 100, nullptr, nullptr));
        // The child is an ordinary hidden popup. The bar is simply given its handle, so no MDI
        // client is needed.
        m_menuBar.m_hMaximizedChild = m_child.m_hWnd;
    }
    // The same button drawn straight with the system's caption control.
    static void ExpectFrameControl(const CPixelCanvas& canvas, const CRect& rect, UINT nState)
    {
        CPixelCanvas expected(90, 24, kFill);
        // DrawFrameControl takes a rectangle it may write to, and rect is const.
        CRect rectDraw = rect;
        expected.GetDC()->DrawFrameControl(rectDraw, DFC_CAPTION, nState);
        int nDifferent = 0;
        // Looks inside this one button only, so each button can be compared with its own expected
        // state. The differences are counted first, which gives one message instead of one for
        // each pixel.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                nDifferent += canvas.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(nDifferent, 0) << "state " << std::hex << nState;
    }

    COXMenuBar m_menuBar;
    CWnd m_child;
};

TEST_F(MDIButtonsTest, NothingIsDrawnWithoutAMaximizedChild)
{
    // The button rectangles are set by the fixture, so it is the missing child alone that must
    // keep the parts from drawing.
    for (COXToolbarSkin* pPart : {Classic(), XP(), Office2003()}) {
        CPixelCanvas canvas(90, 24, kFill);
        pPart->DrawMDIButtons(canvas.GetDC(), &m_menuBar);
        EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 90, 24)), 0);
    }
}

TEST_F(MDIButtonsTest, ClassicButtonsShowThePressedButtonAndTheMissingBoxes)
{
    // A child without minimize and maximize boxes: restore and minimize inactive.
    CreateChild(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // With close pressed and the other two inactive, one picture covers both kinds of state.
    m_menuBar.m_nPressedMDIButton = OX_MDIBUTTON_CLOSE;
    CPixelCanvas canvas(90, 24, kFill);
    Classic()->DrawMDIButtons(canvas.GetDC(), &m_menuBar);
    ExpectFrameControl(canvas, m_menuBar.m_rectClose, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
    ExpectFrameControl(canvas, m_menuBar.m_rectRestore, DFCS_CAPTIONRESTORE | DFCS_INACTIVE);
    ExpectFrameControl(canvas, m_menuBar.m_rectMinimize, DFCS_CAPTIONMIN | DFCS_INACTIVE);

    // The pressed button moves to minimize, and the style of the living child is changed. The
    // second drawing must therefore read the child's style afresh to show restore and minimize
    // active.
    m_menuBar.m_nPressedMDIButton = OX_MDIBUTTON_MINIMIZE;
    ::SetWindowLongA(m_child.m_hWnd, GWL_STYLE,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    CPixelCanvas active(90, 24, kFill);
    Classic()->DrawMDIButtons(active.GetDC(), &m_menuBar);
    ExpectFrameControl(active, m_menuBar.m_rectClose, DFCS_CAPTIONCLOSE);
    ExpectFrameControl(active, m_menuBar.m_rectRestore, DFCS_CAPTIONRESTORE);
    ExpectFrameControl(active, m_menuBar.m_rectMinimize, DFCS_CAPTIONMIN | DFCS_PUSHED);
}

TEST_F(MDIButtonsTest, FlatButtonsAreTheSkinsCaptionButtonsAndOnlyThoseShown)
{
    CreateChild(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // An empty rectangle stands for a button that is not shown.
    m_menuBar.m_rectRestore.SetRectEmpty();
    m_menuBar.m_rectMinimize.SetRectEmpty();
    // The casts give both entries the same pointer type, which the list needs.
    for (COXSkinXP* pSkin : {static_cast<COXSkinXP*>(&m_xp), static_cast<COXSkinXP*>(&m_2003)}) {
        CPixelCanvas canvas(90, 24, kFill);
        pSkin->GetToolbarSkin()->DrawMDIButtons(canvas.GetDC(), &m_menuBar);
        CPixelCanvas expected(90, 24, kFill);
        // The reference is the skin's own caption button on the face colour. Since the whole
        // canvas is compared, a pixel drawn outside the close button would count as a difference
        // too.
        pSkin->DrawCaptionButton(expected.GetDC(), m_menuBar.m_rectClose, DFCS_CAPTIONCLOSE, FALSE,
                                 FALSE, Sys(COLOR_BTNFACE), &m_menuBar);
        int nDifferent = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 90; ++x)
                nDifferent += canvas.Pixel(x, y) != expected.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(nDifferent, 0) << pSkin->GetName().GetString();
        // Only the close button was shown.
        EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 59, 24)), 0);
    }
}

// ---- Custom draw ---------------------------------------------------------------

TEST_F(ToolbarPartTest, AFrameThatAnswersTheNotificationPaintsTheBarItself)
{
    // The frame is told to answer the notification, with a value unlike the custom draw results
    // expected elsewhere here. The part must return it unchanged and draw nothing.
    m_pFrame->m_bAnswer = TRUE;
    m_pFrame->m_lAnswer = 0x1234;
    for (COXToolbarSkin* pPart : {Classic(), XP(), Office2003()}) {
        // Set back for each part, so the count of 1 below belongs to this call alone.
        m_pFrame->m_nNotifications = 0;
        CPixelCanvas canvas(200, 26, kFill);
        EXPECT_EQ(CustomDraw(pPart, m_bar, canvas, CDDS_PREPAINT), 0x1234);
        EXPECT_EQ(m_pFrame->m_nNotifications, 1);
        EXPECT_EQ(m_pFrame->m_nLastNotifyCode, OXTBN_SKINCUSTOMDRAW);
        EXPECT_EQ(m_pFrame->m_hLastNotifyFrom, m_bar.m_hWnd);
        EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 200, 26)), 0);
    }
}

TEST_F(ToolbarPartTest, FlatPartsPaintTheWholeBarAtPrepaintAndSkipTheControl)
{
    CRect rectClient;
    m_bar.GetClientRect(&rectClient);
    const CRect rectSeparator = ItemRect(m_bar, 2);
    // The same formula as for a tall separator: the middle of the item, less 1. An item from 46 to
    // 54 would have its line at x 49.
    const int xSeparator = (rectSeparator.left + rectSeparator.right) / 2 - 1;
    const int ySeparator = (rectSeparator.top + rectSeparator.bottom) / 2;
    const struct
    {
        COXToolbarSkin* pPart;
        COLORREF background;
        COLORREF separator;
    } cases[] = {
        {XP(), m_xp.GetToolbarBackgroundColor(), m_xp.GetSeparatorColor()},
        {Office2003(), m_2003.GetToolbarGradientLight(), m_2003.GetSeparatorColor()},
    };
    for (const auto& c : cases) {
        CPixelCanvas canvas(200, 26, kFill);
        // CDRF_SKIPDEFAULT keeps the control from painting its own buttons over what the part has
        // drawn.
        EXPECT_EQ(CustomDraw(c.pPart, m_bar, canvas, CDDS_PREPAINT), CDRF_SKIPDEFAULT);
        // Past the buttons, on the first row: the bar's background.
        EXPECT_EQ(Hex(canvas.Pixel(rectClient.right - 2, 0)), Hex(c.background));
        EXPECT_EQ(Hex(canvas.Pixel(xSeparator, ySeparator)), Hex(c.separator));
        // A coloured pixel of each of the four images is enough here. Where the images lie in
        // their buttons is not checked.
        for (int i = 0; i < 4; ++i)
            EXPECT_GT(CountPixels(canvas, rectClient, ImageColor(i)), 0) << "image " << i;
        // Other stages draw nothing.
        CPixelCanvas later(200, 26, kFill);
        EXPECT_EQ(CustomDraw(c.pPart, m_bar, later, CDDS_ITEMPREPAINT), CDRF_DODEFAULT);
        EXPECT_EQ(CountChanged(later, CRect(0, 0, 200, 26)), 0);
    }
}

TEST_F(ToolbarPartTest, HiddenButtonsAreLeftOutOfTheFlatPainting)
{
    // Hiding button 0 must remove its image and nothing else, so the image of button 1 is checked
    // to be there still.
    SetButtonState(m_bar, 0, TBSTATE_ENABLED | TBSTATE_HIDDEN);
    CPixelCanvas canvas(200, 26, kFill);
    CustomDraw(XP(), m_bar, canvas, CDDS_PREPAINT);
    EXPECT_EQ(CountPixels(canvas, CRect(0, 0, 200, 26), ImageColor(0)), 0);
    EXPECT_GT(CountPixels(canvas, CRect(0, 0, 200, 26), ImageColor(1)), 0);
}

TEST_F(ToolbarPartTest, ARowEndingSeparatorLiesAcrossTheWholeBar)
{
    // Makes the bar 60 high, so that there is room for a second row after the wrap.
    m_bar.SetWindowPos(nullptr, 0, 0, 200, 60, SWP_NOZORDER | SWP_NOMOVE);
    SetButtonState(m_bar, 2, TBSTATE_ENABLED | TBSTATE_WRAP);
    // Read after the state change, because the wrap makes the control lay out its items anew.
    const CRect rect = ItemRect(m_bar, 2);
    // The line lies in the lowest part of the item, as high as the item is wide. With a width of 8
    // and a bottom of 30 this part is 22..30, and the line is at (22 + 30) / 2 - 1 = 25.
    const int y = (rect.bottom - rect.Width() + rect.bottom) / 2 - 1;
    CPixelCanvas canvas(200, 60, kFill);
    CustomDraw(XP(), m_bar, canvas, CDDS_PREPAINT);
    // Both ends of the bar are checked, far outside the separator's own rectangle.
    EXPECT_EQ(Hex(canvas.Pixel(198, y)), Hex(m_xp.GetSeparatorColor()));
    EXPECT_EQ(Hex(canvas.Pixel(0, y)), Hex(m_xp.GetSeparatorColor()));
}

TEST_F(ToolbarPartTest, ASeparatorWiderThanHighInARowIsNotDrawn)
{
    // Make the separator wider than the bar is high.
    TBBUTTONINFOA info = {};
    info.cbSize = sizeof(info);
    // TBIF_BYINDEX makes the 2 in the message a position. Without it the control would look for a
    // command with that number.
    info.dwMask = TBIF_BYINDEX | TBIF_SIZE;
    info.cx = 40;
    m_bar.SendMessage(TB_SETBUTTONINFOA, 2, reinterpret_cast<LPARAM>(&info));
    const CRect rect = ItemRect(m_bar, 2);
    // Without this shape the test would prove nothing, so it stops here if the control did not
    // take the new width.
    ASSERT_GT(rect.Width(), rect.Height());
    CPixelCanvas canvas(200, 26, kFill);
    CustomDraw(XP(), m_bar, canvas, CDDS_PREPAINT);
    EXPECT_EQ(CountPixels(canvas, rect, m_xp.GetSeparatorColor()), 0);
}

TEST_F(ToolbarPartTest, TheCustomizeSelectionIsFramedUnlessItHostsAWindow)
{
    const CRect rect = ItemRect(m_bar, 1);
    const COLORREF text = Sys(COLOR_BTNTEXT);
    m_bar.m_nCustomizeSelection = 1;
    CPixelCanvas canvas(200, 26, kFill);
    CustomDraw(XP(), m_bar, canvas, CDDS_PREPAINT);
    EXPECT_EQ(Hex(canvas.Pixel(rect.left, rect.top)), Hex(text));
    // 2 pixels in from the exclusive edges is the inner of the frame's two lines, so this also
    // checks the frame's width.
    EXPECT_EQ(Hex(canvas.Pixel(rect.right - 2, rect.bottom - 2)), Hex(text));

    // Item 1 stays selected but now also counts as the one that hosts a window, so the frame must
    // be gone from the new picture.
    m_bar.m_nCustomButton = 1;
    CPixelCanvas hosted(200, 26, kFill);
    CustomDraw(XP(), m_bar, hosted, CDDS_PREPAINT);
    EXPECT_NE(Hex(hosted.Pixel(rect.left, rect.top)), Hex(text));
}

TEST_F(ToolbarPartTest, TheInsertMarkIsABarAtTheMarkedEdge)
{
    const CRect rect = ItemRect(m_bar, 1);
    const COLORREF text = Sys(COLOR_BTNTEXT);
    const int yMiddle = (rect.top + rect.bottom) / 2;
    const struct
    {
        DWORD dwFlags;
        int xMarked;
        // The column at the opposite edge, which must not have the mark's colour. Without it, a
        // mark drawn at both edges would pass.
        int xClear;
    } cases[] = {{0, rect.left + 2, rect.right - 1}, {TBIMHT_AFTER, rect.right - 3, rect.left}};
    for (const auto& c : cases) {
        TBINSERTMARK mark = {1, c.dwFlags};
        // The mark is set in the control itself by its own message, not through a member of the
        // bar.
        m_bar.SendMessage(TB_SETINSERTMARK, 0, reinterpret_cast<LPARAM>(&mark));
        CPixelCanvas canvas(200, 26, kFill);
        CustomDraw(XP(), m_bar, canvas, CDDS_PREPAINT);
        EXPECT_EQ(Hex(canvas.Pixel(c.xMarked, yMiddle)), Hex(text)) << c.dwFlags;
        EXPECT_NE(Hex(canvas.Pixel(c.xClear, yMiddle)), Hex(text)) << c.dwFlags;
    }
}

// ---- Hosted controls -------------------------------------------------------------

TEST_F(ToolbarPartTest, AHostedComboBoxIsFramedFlatInTheBarsColours)
{
    CWnd combo;
    ASSERT_TRUE(combo.CreateEx(0, "COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                               CRect(300, 300, 420, 400), m_pFrame, 77));
    // Keep the cursor and the focus away from it.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rectCombo;
    combo.GetWindowRect(&rectCombo);
    // Both are in screen coordinates. A cursor over the combo box could give it a hover look, and
    // the ring colours below would not hold.
    if (rectCombo.PtInRect(ptCursor))
        GTEST_SKIP() << "the cursor rests on the combo box";
    CRect rectClient;
    // The canvas gets the size of the client area, so its pixel (0, 0) is the corner of the
    // control's client area.
    combo.GetClientRect(&rectClient);
    const struct
    {
        COXToolbarSkin* pPart;
        COLORREF ring;
    } cases[] = {{XP(), m_xp.GetToolbarBackgroundColor()},
                 {Office2003(), m_2003.GetToolbarGradientDark()}};
    for (const auto& c : cases) {
        CPixelCanvas canvas(rectClient.Width(), rectClient.Height(), kFill);
        // Two rings are expected, the outer in the bar's colour and the inner in the window
        // colour. The field inside must keep kFill, so the part does not paint over the control's
        // text.
        c.pPart->DrawHostedControl(canvas.GetDC(), &combo);
        EXPECT_EQ(Hex(canvas.Pixel(0, 0)), Hex(c.ring));
        EXPECT_EQ(Hex(canvas.Pixel(1, 1)), Hex(Sys(COLOR_WINDOW)));
        // The field itself is the control's.
        EXPECT_EQ(Hex(canvas.Pixel(10, rectClient.Height() / 2)), Hex(kFill));
    }
    combo.DestroyWindow();
}

// ---- Classic custom draw -------------------------------------------------------

// The classic part on common controls older than 4.71.
class COldControlsClassic : public COXToolbarSkinClassic
{
protected:
    // The major version is in the high word, so this is 4.0. Version 4.71 would be 0x40047.
    DWORD GetComCtlVersion() const override { return 0x40000; }
};

TEST_F(ToolbarPartTest, ClassicPrepaintFillsTheFaceAndAsksForItemStages)
{
    CPixelCanvas canvas(200, 26, kFill);
    // The part fills the background and leaves the buttons to the control, so it needs the later
    // stages to colour and frame them.
    EXPECT_EQ(CustomDraw(Classic(), m_bar, canvas, CDDS_PREPAINT),
              CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT);
    EXPECT_EQ(CountPixels(canvas, CRect(0, 0, 200, 26), Sys(COLOR_BTNFACE)), 200 * 26);
}

TEST_F(ToolbarPartTest, OlderControlsGetTheirSeparatorsFromTheClassicPart)
{
    const CRect rect = ItemRect(m_bar, 2);
    // The etched line is two columns wide, with the shadow at the middle less 1 and the highlight
    // right after it.
    const int xLine = (rect.left + rect.right) / 2 - 1;
    const int yMiddle = (rect.top + rect.bottom) / 2;
    COldControlsClassic part;
    CPixelCanvas canvas(200, 26, kFill);
    CustomDraw(&part, m_bar, canvas, CDDS_PREPAINT);
    EXPECT_EQ(Hex(canvas.Pixel(xLine, yMiddle)), Hex(Sys(COLOR_BTNSHADOW)));
    EXPECT_EQ(Hex(canvas.Pixel(xLine + 1, yMiddle)), Hex(Sys(COLOR_BTNHIGHLIGHT)));

    // Not with the bar's separators switched off, nor with newer controls.
    m_bar.m_bSeparators = FALSE;
    CPixelCanvas off(200, 26, kFill);
    CustomDraw(&part, m_bar, off, CDDS_PREPAINT);
    EXPECT_EQ(Hex(off.Pixel(xLine, yMiddle)), Hex(Sys(COLOR_BTNFACE)));
    // Switched on again, so that in the last drawing only the version of the controls can keep the
    // separator away.
    m_bar.m_bSeparators = TRUE;
    CPixelCanvas newer(200, 26, kFill);
    CustomDraw(Classic(), m_bar, newer, CDDS_PREPAINT);
    EXPECT_EQ(Hex(newer.Pixel(xLine, yMiddle)), Hex(Sys(COLOR_BTNFACE)));
}

TEST_F(ToolbarPartTest, ClassicItemsTakeTheColourSetOfTheirState)
{
    // Distinct colours for the twelve settings: text 10+i, background 40+i,
    // border 70+i, i = default, hot, selected, checked.
    for (int i = 0; i < 12; ++i)
        m_bar.m_colors[i] = RGB(10 + 30 * (i / 4) + (i % 4), 0, 0);
    // Selected wins over hot, and checked together with either of them takes the selected set as
    // well. Checked has a set of its own only when it stands alone.
    const struct
    {
        UINT uItemState;
        // The place within each group of four colours: text at nSet, background at 4 + nSet,
        // border at 8 + nSet. A hot item has nSet 1 and so gets red values of 11, 41 and 71.
        int nSet;
        BOOL bChecked;
    } cases[] = {
        {0, 0, FALSE},
        {CDIS_HOT, 1, FALSE},
        {CDIS_SELECTED, 2, FALSE},
        {CDIS_SELECTED | CDIS_HOT, 2, FALSE},
        {CDIS_CHECKED | CDIS_HOT, 2, TRUE},
        {CDIS_CHECKED | CDIS_SELECTED, 2, TRUE},
        {CDIS_CHECKED, 3, TRUE},
    };
    for (const auto& c : cases) {
        CPixelCanvas canvas(200, 26, kFill);
        NMTBCUSTOMDRAW draw = {};
        draw.nmcd.dwItemSpec = kFirstCommand;
        draw.nmcd.uItemState = c.uItemState;
        draw.nmcd.rc = ItemRect(m_bar, 0);
        // Starts with a colour that is in none of the sets, so the check shows that the part wrote
        // the text colour.
        draw.clrText = kFill;
        const LRESULT result = CustomDraw(Classic(), m_bar, canvas, CDDS_ITEMPREPAINT, &draw);
        // The part draws the border itself, so the control is told to leave out its own edges.
        // Checked items also switch off the etched effect.
        LRESULT expected = CDRF_NOTIFYPOSTPAINT | TBCDRF_NOEDGES;
        if (c.bChecked)
            expected |= TBCDRF_NOETCHEDEFFECT;
        EXPECT_EQ(result, expected) << c.uItemState;
        EXPECT_EQ(Hex(draw.clrText), Hex(m_bar.m_colors[c.nSet])) << c.uItemState;
        const CRect& rc = draw.nmcd.rc;
        // The corner belongs to the border and the pixel one inside it to the background, so this
        // also shows that the border is one pixel wide.
        EXPECT_EQ(Hex(canvas.Pixel(rc.left, rc.top)), Hex(m_bar.m_colors[8 + c.nSet]));
        EXPECT_EQ(Hex(canvas.Pixel(rc.left + 1, rc.top + 1)), Hex(m_bar.m_colors[4 + c.nSet]));
    }
}

TEST_F(ToolbarPartTest, ClassicItemsWithoutSettingsOrHiddenAreLeftToTheControl)
{
    CPixelCanvas canvas(200, 26, kFill);
    // The item is hot, but this test has set no colours yet. The part must then leave both the
    // text colour and the canvas alone and ask only for the postpaint stage.
    NMTBCUSTOMDRAW draw = {};
    draw.nmcd.dwItemSpec = kFirstCommand;
    draw.nmcd.uItemState = CDIS_HOT;
    draw.nmcd.rc = ItemRect(m_bar, 0);
    draw.clrText = kFill;
    EXPECT_EQ(CustomDraw(Classic(), m_bar, canvas, CDDS_ITEMPREPAINT, &draw), CDRF_NOTIFYPOSTPAINT);
    EXPECT_EQ(Hex(draw.clrText), Hex(kFill));
    EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 200, 26)), 0);

    for (int i = 0; i < 12; ++i)
        m_bar.m_colors[i] = RGB(90, 90, 90);
    SetButtonState(m_bar, 0, TBSTATE_ENABLED | TBSTATE_HIDDEN);
    // Now colours are set, so only the hidden state can hold the part back. The canvas is used
    // again because the first call must have left it untouched.
    EXPECT_EQ(CustomDraw(Classic(), m_bar, canvas, CDDS_ITEMPREPAINT, &draw), CDRF_NOTIFYPOSTPAINT);
    EXPECT_EQ(CountChanged(canvas, CRect(0, 0, 200, 26)), 0);
}

TEST_F(ToolbarPartTest, OlderControlsTakeTheTextColourInTheContext)
{
    m_bar.m_colors[OXTBC_HOT_TEXT] = RGB(0, 99, 0);
    m_bar.m_colors[OXTBC_HOT_BORDER] = RGB(0, 0, 99);
    COldControlsClassic part;
    CPixelCanvas canvas(200, 26, kFill);
    NMTBCUSTOMDRAW draw = {};
    draw.nmcd.dwItemSpec = kFirstCommand;
    draw.nmcd.uItemState = CDIS_HOT;
    draw.nmcd.rc = ItemRect(m_bar, 0);
    draw.clrText = kFill;
    // With these controls the result carries no TBCDRF flags and clrText stays as it was. The text
    // colour has to reach the control through the device context instead.
    EXPECT_EQ(CustomDraw(&part, m_bar, canvas, CDDS_ITEMPREPAINT, &draw), CDRF_NOTIFYPOSTPAINT);
    EXPECT_EQ(Hex(draw.clrText), Hex(kFill));
    EXPECT_EQ(Hex(canvas.GetDC()->GetTextColor()), Hex(RGB(0, 99, 0)));
}

TEST_F(ToolbarPartTest, ClassicPostpaintFramesTheArrowAndTheCustomizeSelection)
{
    m_bar.SetButtonStyle(1, TBBS_DROPDOWN);
    m_bar.m_bDropDownArrow = TRUE;
    m_bar.m_nArrowWidth = 10;
    m_bar.m_colors[OXTBC_HOT_BORDER] = RGB(0, 0, 99);
    // A fixed rectangle instead of the item's real one. With an arrow width of 10 the arrow part
    // starts at 80 - 10 = 70 and ends at 79, the two columns checked below.
    const CRect rect(40, 2, 80, 24);
    CPixelCanvas canvas(200, 26, kFill);
    NMTBCUSTOMDRAW draw = {};
    draw.nmcd.dwItemSpec = kFirstCommand + 1;
    draw.nmcd.uItemState = CDIS_HOT;
    draw.nmcd.rc = rect;
    EXPECT_EQ(CustomDraw(Classic(), m_bar, canvas, CDDS_ITEMPOSTPAINT, &draw), CDRF_DODEFAULT);
    EXPECT_EQ(Hex(canvas.Pixel(70, 10)), Hex(RGB(0, 0, 99)));
    EXPECT_EQ(Hex(canvas.Pixel(79, 10)), Hex(RGB(0, 0, 99)));
    // x 60 lies in the button's main part, which this stage must not touch.
    EXPECT_EQ(Hex(canvas.Pixel(60, 10)), Hex(kFill));

    // The customize selection gets the inverted drag frame.
    m_bar.m_colors[OXTBC_HOT_BORDER] = CLR_DEFAULT;
    // The hot border has just gone back to its default, so whatever changes in the new canvas
    // comes from the selection's frame.
    m_bar.m_nCustomizeSelection = 1;
    CPixelCanvas selected(200, 26, kFill);
    CustomDraw(Classic(), m_bar, selected, CDDS_ITEMPOSTPAINT, &draw);
    EXPECT_GT(CountChanged(selected, CRect(40, 2, 80, 4)), 0);
    // The area starts 3 pixels inside the item, clear of the 2-pixel frame, and shows that the
    // inside is not inverted.
    EXPECT_EQ(CountChanged(selected, CRect(43, 5, 77, 21)), 0);
}

} // namespace
