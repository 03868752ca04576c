// Colour arithmetic, the XP and 2003 colour tables with and without a theme,
// and the gradients drawn into memory bitmaps.
#include "tests/toolkit/skins/SkinTestSupport.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXSkinXP.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// Formats the raw COLORREF, whose low byte is red, so the text reads blue, green, red: RGB(255, 0,
// 0) becomes "0000FF". Comparing these strings makes a failed check show both colours in
// hexadecimal.
std::string Hex(COLORREF c)
{
    char text[16];
    wsprintfA(text, "%06lX", static_cast<unsigned long>(c));
    return text;
}

// ---- Free colour functions -------------------------------------------------

TEST(SkinColors, BlendTruncatesEachChannelAndLimitsItTo255)
{
    struct Case
    {
        COLORREF c0, c1, c2;
        float w0, w1, w2;
        COLORREF expected;
    };
    // Each channel is the weighted sum of the three inputs with the fraction dropped. In the
    // second row green is 201 * 0.7 = 140.7, giving 140, and blue is 255 * 0.7 = 178.5, giving
    // 178. In the fourth row red is 2.5 + 10 + 35 = 47.5, giving 47.
    const Case cases[] = {
        // Weights above 1 in total saturate instead of wrapping.
        {kWhite, kWhite, kWhite, 0.5f, 0.5f, 0.5f, kWhite},
        // Black with a weight leaves that share dark: 70 percent, truncated.
        {RGB(100, 201, 255), kBlack, kBlack, 0.7f, 0.3f, 0.0f, RGB(70, 140, 178)},
        {RGB(200, 100, 0), RGB(0, 100, 200), kBlack, 0.5f, 0.5f, 0.0f, RGB(100, 100, 100)},
        {RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90), 0.25f, 0.25f, 0.5f, RGB(47, 57, 67)},
        // 255 * 0.3 = 76.5 is truncated, not rounded.
        {kWhite, kBlack, kBlack, 0.3f, 0.0f, 0.0f, RGB(76, 76, 76)},
        {RGB(1, 2, 3), RGB(4, 5, 6), kBlack, 0.0f, 0.0f, 1.0f, kBlack},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(BlendColors(c.c0, c.c1, c.c2, c.w0, c.w1, c.w2)), Hex(c.expected))
            << Hex(c.c0) << " " << Hex(c.c1) << " " << Hex(c.c2);
    }
    // The form with two colours truncates in the same way: 100 + 127.5 = 227.5 gives 227, 50 +
    // 127.5 gives 177 and 25 + 127.5 gives 152.
    EXPECT_EQ(BlendColors(RGB(200, 100, 50), kWhite, 0.5f, 0.5f), RGB(227, 177, 152));
}

TEST(SkinColors, AdjustAndScaleClampEveryChannel)
{
    struct AdjustCase
    {
        COLORREF c;
        int dr, dg, db;
        COLORREF expected;
    };
    // Offsets are added per channel and the sum is held within 0 to 255. The second row meets both
    // limits and lands exactly on one: 250 + 38 = 288 becomes 255, 5 - 9 = -4 becomes 0, and 128 +
    // 127 is 255 without clamping.
    const AdjustCase adjusts[] = {
        {RGB(10, 20, 30), 5, -5, 0, RGB(15, 15, 30)},
        {RGB(250, 5, 128), 38, -9, 127, RGB(255, 0, 255)},
        {kBlack, -9, -9, -9, kBlack},
        {kWhite, 38, 38, 38, kWhite},
        {RGB(100, 150, 200), 0, -84, -99, RGB(100, 66, 101)},
        {RGB(10, 10, 10), 0, -84, -99, RGB(10, 0, 0)},
    };
    for (const AdjustCase& c : adjusts)
        EXPECT_EQ(Hex(AdjustColor(c.c, c.dr, c.dg, c.db)), Hex(c.expected)) << Hex(c.c);

    struct ScaleCase
    {
        COLORREF c;
        float f;
        COLORREF expected;
    };
    // Factors truncate as blending does and stop at 255: 213 * 1.2 = 255.6 gives 255, 245 * 1.2 =
    // 294 also gives 255, and 3, 7 and 11 halved give 1, 3 and 5.
    const ScaleCase scales[] = {
        {RGB(100, 200, 213), 1.2f, RGB(120, 240, 255)},
        {RGB(245, 245, 245), 1.2f, kWhite},
        {RGB(3, 7, 11), 0.5f, RGB(1, 3, 5)},
    };
    for (const ScaleCase& c : scales)
        EXPECT_EQ(Hex(ScaleColor(c.c, c.f, c.f, c.f)), Hex(c.expected)) << Hex(c.c);
}

TEST(SkinColors, FaceShadesFollowTheButtonFace)
{
    // The expected shades are computed from the current button face, so the check holds under
    // whatever colour scheme the machine uses.
    EXPECT_EQ(GetDarkFaceColor(), AdjustColor(Sys(COLOR_BTNFACE), -8, -8, -8));
    EXPECT_EQ(GetLightFaceColor(), AdjustColor(Sys(COLOR_BTNFACE), 17, 12, 16));
}

// ---- The XP table ----------------------------------------------------------

struct ColorRow
{
    const char* name;
    // Filled with pointers to member functions; std::function calls them on the skin passed as the
    // argument.
    std::function<COLORREF(COXSkinXP&)> actual;
    // A callable rather than a stored colour, so the system colours are read when the row is
    // checked, not when the table is built.
    std::function<COLORREF()> expected;
};

// Pairs each getter with the formula it must follow. Weights are part of the expectation: a
// changed weight in the skin has to be changed here as well, or the row named in the failure
// message breaks.
std::vector<ColorRow> XPRows()
{
    return {
        {"Hot", &COXSkinXP::GetHotBackgroundColor,
         [] { return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_HIGHLIGHT), 0.7f, 0.3f); }},
        {"Checked", &COXSkinXP::GetCheckedBackgroundColor,
         [] {
             // The only blend of three colours in this table. The weights 0.42, 0.48 and 0.1 add
             // up to 1, so the result is not brightened or darkened as a whole.
             return BlendColors(Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW), Sys(COLOR_HIGHLIGHT), 0.42f,
                                0.48f, 0.1f);
         }},
        {"Pressed", &COXSkinXP::GetPressedBackgroundColor,
         [] { return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_HIGHLIGHT), 0.5f, 0.5f); }},
        {"HotBorder", &COXSkinXP::GetHotBorderColor, [] { return Sys(COLOR_HIGHLIGHT); }},
        {"MenuBackground", &COXSkinXP::GetMenuBackgroundColor,
         [] { return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.86f, 0.14f); }},
        {"MenuBorder", &COXSkinXP::GetMenuBorderColor, [] { return Sys(COLOR_BTNSHADOW); }},
        {"ToolbarBackground", &COXSkinXP::GetToolbarBackgroundColor,
         [] { return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.16f, 0.84f); }},
        {"DockBackground", &COXSkinXP::GetDockBackgroundColor, [] { return Sys(COLOR_BTNFACE); }},
        {"InactiveTabText", &COXSkinXP::GetInactiveTabTextColor,
         [] { return AdjustColor(Sys(COLOR_GRAYTEXT), -8, -12, -22); }},
        {"Separator", &COXSkinXP::GetSeparatorColor,
         [] { return AdjustColor(Sys(COLOR_BTNSHADOW), 38, 38, 38); }},
        {"FrameBorder", &COXSkinXP::GetFrameBorderColor, [] { return Sys(COLOR_BTNSHADOW); }},
        {"Gripper", &COXSkinXP::GetGripperColor,
         [] { return AdjustColor(Sys(COLOR_BTNSHADOW), 32, 32, 32); }},
        {"FloatingCaption", &COXSkinXP::GetFloatingCaptionColor,
         [] { return Sys(COLOR_BTNSHADOW); }},
        {"CaptionText", &COXSkinXP::GetCaptionTextColor, [] { return Sys(COLOR_CAPTIONTEXT); }},
        {"FloatingBorder", &COXSkinXP::GetFloatingBorderColor,
         [] { return AdjustColor(Sys(COLOR_BTNSHADOW), -9, -9, -9); }},
        {"FloatingFrame", &COXSkinXP::GetFloatingFrameColor,
         [] { return BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNFACE), 0.16f, 0.84f); }},
        {"DisabledText", &COXSkinXP::GetDisabledTextColor, [] { return Sys(COLOR_GRAYTEXT); }},
        {"MenuDisabledText", &COXSkinXP::GetMenuDisabledTextColor,
         [] { return AdjustColor(Sys(COLOR_BTNSHADOW), 38, 38, 38); }},
    };
}

TEST(SkinXP, EveryColourIsItsBlendOfSystemColours)
{
    COXSkinXP skin;
    for (const ColorRow& row : XPRows())
        EXPECT_EQ(Hex(row.actual(skin)), Hex(row.expected())) << row.name;
}

// Changes one system colour for the life of the object.
class CSysColorOverride
{
public:
    // The old colour is read in the initializer list, before the body overwrites it. SetSysColors
    // changes the colour for the whole desktop session, not just for this process, so the
    // destructor has to put it back on every way out of the scope.
    CSysColorOverride(int nIndex, COLORREF clr) : m_nIndex(nIndex), m_clrOld(::GetSysColor(nIndex))
    {
        ::SetSysColors(1, &m_nIndex, &clr);
    }
    ~CSysColorOverride() { ::SetSysColors(1, &m_nIndex, &m_clrOld); }
    // A copy would restore the colour a second time, possibly after another override had been set,
    // so copying is ruled out.
    CSysColorOverride(const CSysColorOverride&) = delete;
    CSysColorOverride& operator=(const CSysColorOverride&) = delete;

private:
    int m_nIndex;
    COLORREF m_clrOld;
};

TEST(SkinXP, ExtremeShadowColoursStayInRange)
{
    // The skin is created before the colours change, so the checks below rely on its getters
    // reading the system colour at the time of the call.
    COXSkinXP skin;
    {
        // The inner scope ends this override before the next begins, so each one saves the user's
        // real colour and not the other's test value.
        CSysColorOverride shadow(COLOR_BTNSHADOW, kBlack);
        // Reading the colour back shows whether the change took effect. GTEST_SKIP returns from
        // the test, and the destructor of the override still runs on that path.
        if (::GetSysColor(COLOR_BTNSHADOW) != kBlack)
            GTEST_SKIP() << "system colours cannot be changed here";
        // Darkening black stays black rather than wrapping to a light colour.
        EXPECT_EQ(Hex(skin.GetFloatingBorderColor()), Hex(kBlack));
    }
    {
        CSysColorOverride shadow(COLOR_BTNSHADOW, kWhite);
        // Both getters lighten the shadow colour, by 38 and by 32 per channel, so from 255 each
        // sum must be held at 255.
        EXPECT_EQ(Hex(skin.GetSeparatorColor()), Hex(kWhite));
        EXPECT_EQ(Hex(skin.GetGripperColor()), Hex(kWhite));
    }
}

// ---- The 2003 table --------------------------------------------------------

using Skin2003Op = COLORREF (COXSkin2003::*)();

struct Row2003
{
    const char* name;
    Skin2003Op op;
    // Expected colour when a theme is active. The two arguments are the theme's own active caption
    // and highlight, which may differ from what GetSysColor returns.
    std::function<COLORREF(COLORREF activeCaption, COLORREF highlight)> themed;
    // Expected colour without a theme, built from system colours alone or taken from the XP skin.
    std::function<COLORREF()> plain;
};

COLORREF Blend(COLORREF a, COLORREF b, float wa, float wb)
{
    return BlendColors(a, b, wa, wb);
}

// Builds one row per getter with both expectations, so the themed and the unthemed test walk the
// same table and a new getter needs only one entry. The small lambdas below are factories: each
// returns a callable that computes its colour later, when the row is checked.
std::vector<Row2003> Rows2003()
{
    // Turns an XP getter into a callable without arguments that creates a fresh COXSkinXP on each
    // call, so no skin object has to outlive this function.
    const auto xp = [](auto op) {
        return [op] {
            COXSkinXP skin;
            return (skin.*op)();
        };
    };
    // For colours that a theme does not influence: both theme arguments are ignored and the
    // constant is returned.
    const auto fixed = [](COLORREF c) { return [c](COLORREF, COLORREF) { return c; }; };
    const auto window = [] { return Sys(COLOR_WINDOW); };
    const auto face = [] { return Sys(COLOR_BTNFACE); };
    // Mixes the system window colour with the theme's highlight. With a white window and a black
    // highlight, weights of 0.7 and 0.3 give 178 per channel. The inner lambda captures by value
    // because it is called after this one has returned.
    const auto highlightBlend = [window](float ww, float wh) {
        return [=](COLORREF, COLORREF hl) { return Blend(window(), hl, ww, wh); };
    };
    // The unthemed counterpart: window and button face, both from the system. It takes no
    // arguments, as the plain column requires.
    const auto faceBlend = [=](float ww, float wf) {
        return [=] { return Blend(window(), face(), ww, wf); };
    };
    // Each of these three serves a flat colour and both ends of its gradient, so without a theme
    // the hot, checked and pressed gradients have equal ends and come out as a single colour.
    const auto hotXP = xp(&COXSkinXP::GetHotBackgroundColor);
    const auto checkedXP = xp(&COXSkinXP::GetCheckedBackgroundColor);
    const auto pressedXP = xp(&COXSkinXP::GetPressedBackgroundColor);
    // Some rows expect the same colour in both columns, for example ToolbarBackground,
    // InactiveTabText and CaptionText: a theme must leave these alone.
    return {
        {"Hot", &COXSkin2003::GetHotBackgroundColor, fixed(RGB(255, 238, 194)), hotXP},
        {"Checked", &COXSkin2003::GetCheckedBackgroundColor, fixed(RGB(255, 192, 111)), checkedXP},
        {"Pressed", &COXSkin2003::GetPressedBackgroundColor, fixed(RGB(254, 128, 62)), pressedXP},
        {"HotBorder", &COXSkin2003::GetHotBorderColor,
         [](COLORREF ac, COLORREF) { return AdjustColor(ac, 0, -84, -99); },
         [] { return Sys(COLOR_HIGHLIGHT); }},
        {"MenuBackground", &COXSkin2003::GetMenuBackgroundColor, fixed(RGB(246, 246, 246)),
         xp(&COXSkinXP::GetMenuBackgroundColor)},
        {"MenuBorder", &COXSkin2003::GetMenuBorderColor,
         [](COLORREF ac, COLORREF) { return Blend(ac, kBlack, 0.55f, 0.45f); },
         [] { return Sys(COLOR_BTNSHADOW); }},
        {"ToolbarBackground", &COXSkin2003::GetToolbarBackgroundColor,
         [=](COLORREF, COLORREF) { return xp(&COXSkinXP::GetToolbarBackgroundColor)(); },
         xp(&COXSkinXP::GetToolbarBackgroundColor)},
        {"DockBackground", &COXSkin2003::GetDockBackgroundColor, highlightBlend(0.7f, 0.3f), face},
        {"InactiveTabText", &COXSkin2003::GetInactiveTabTextColor,
         [](COLORREF, COLORREF) { return Sys(COLOR_BTNTEXT); }, [] { return Sys(COLOR_BTNTEXT); }},
        {"Separator", &COXSkin2003::GetSeparatorColor, highlightBlend(0.2f, 0.8f),
         xp(&COXSkinXP::GetSeparatorColor)},
        {"FrameBorder", &COXSkin2003::GetFrameBorderColor,
         [](COLORREF, COLORREF hl) { return Blend(hl, kBlack, 0.5f, 0.5f); },
         [] { return AdjustColor(Sys(COLOR_BTNSHADOW), 38, 38, 38); }},
        {"Gripper", &COXSkin2003::GetGripperColor,
         [](COLORREF, COLORREF hl) { return Blend(hl, kBlack, 0.7f, 0.3f); },
         xp(&COXSkinXP::GetGripperColor)},
        {"FloatingCaption", &COXSkin2003::GetFloatingCaptionColor,
         [](COLORREF, COLORREF hl) { return hl; }, [] { return Sys(COLOR_BTNSHADOW); }},
        {"CaptionText", &COXSkin2003::GetCaptionTextColor,
         [](COLORREF, COLORREF) { return Sys(COLOR_CAPTIONTEXT); },
         [] { return Sys(COLOR_CAPTIONTEXT); }},
        {"FloatingBorder", &COXSkin2003::GetFloatingBorderColor,
         [](COLORREF, COLORREF hl) { return hl; }, xp(&COXSkinXP::GetFloatingBorderColor)},
        // The 2003 skin's own dock background, not the XP toolbar background.
        {"FloatingFrame", &COXSkin2003::GetFloatingFrameColor, highlightBlend(0.7f, 0.3f), face},
        {"DisabledText", &COXSkin2003::GetDisabledTextColor, fixed(RGB(141, 141, 141)),
         [] { return Sys(COLOR_GRAYTEXT); }},
        {"MenuDisabledText", &COXSkin2003::GetMenuDisabledTextColor, fixed(RGB(141, 141, 141)),
         xp(&COXSkinXP::GetSeparatorColor)},
        {"ToolbarGradientLight", &COXSkin2003::GetToolbarGradientLight,
         highlightBlend(0.95f, 0.05f), faceBlend(0.78f, 0.22f)},
        {"ToolbarGradientDark", &COXSkin2003::GetToolbarGradientDark, highlightBlend(0.2f, 0.8f),
         faceBlend(0.04f, 0.96f)},
        {"DockGradientLight", &COXSkin2003::GetDockGradientLight, highlightBlend(0.7f, 0.3f),
         faceBlend(0.8f, 0.2f)},
        {"DockGradientDark", &COXSkin2003::GetDockGradientDark, highlightBlend(0.5f, 0.5f), face},
        {"CaptionGradientLight", &COXSkin2003::GetCaptionGradientLight,
         highlightBlend(0.95f, 0.05f), faceBlend(0.73f, 0.27f)},
        {"CaptionGradientDark", &COXSkin2003::GetCaptionGradientDark, highlightBlend(0.2f, 0.8f),
         face},
        {"MenuGradientLight", &COXSkin2003::GetMenuGradientLight, highlightBlend(0.95f, 0.05f),
         faceBlend(0.86f, 0.14f)},
        {"MenuGradientDark", &COXSkin2003::GetMenuGradientDark, highlightBlend(0.2f, 0.8f),
         faceBlend(0.08f, 0.92f)},
        {"ExpansionGradientDark", &COXSkin2003::GetExpansionGradientDark,
         highlightBlend(0.2f, 0.8f), faceBlend(0.58f, 0.42f)},
        {"Splitter", &COXSkin2003::GetSplitterColor, highlightBlend(0.5f, 0.5f),
         xp(&COXSkinXP::GetToolbarBackgroundColor)},
        {"StatusSeparator", &COXSkin2003::GetStatusSeparatorColor,
         [=](COLORREF, COLORREF hl) { return BlendColors(window(), hl, kBlack, 0.3f, 0.3f, 0.4f); },
         [] { return Sys(COLOR_BTNSHADOW); }},
        {"StatusGradientLight", &COXSkin2003::GetStatusGradientLight, highlightBlend(0.6f, 0.4f),
         faceBlend(0.5f, 0.5f)},
        {"StatusGradientDark", &COXSkin2003::GetStatusGradientDark, highlightBlend(0.3f, 0.7f),
         faceBlend(0.2f, 0.8f)},
        {"HotGradientLight", &COXSkin2003::GetHotGradientLight, fixed(RGB(255, 244, 204)), hotXP},
        {"HotGradientDark", &COXSkin2003::GetHotGradientDark, fixed(RGB(255, 208, 145)), hotXP},
        {"CheckedGradientLight", &COXSkin2003::GetCheckedGradientLight, fixed(RGB(255, 213, 140)),
         checkedXP},
        {"CheckedGradientDark", &COXSkin2003::GetCheckedGradientDark, fixed(RGB(255, 173, 85)),
         checkedXP},
        {"PressedGradientDark", &COXSkin2003::GetPressedGradientDark, fixed(RGB(254, 145, 78)),
         pressedXP},
        {"PressedGradientLight", &COXSkin2003::GetPressedGradientLight, fixed(RGB(255, 211, 142)),
         pressedXP},
    };
}

TEST(Skin2003, WithAThemeColoursComeFromTheThemeOrAreFixed)
{
    COLORREF activeCaption = 0;
    COLORREF highlight = 0;
    // The expectations need both theme colours, so the test is skipped if either cannot be read.
    if (!ReadThemeSysColor(COLOR_ACTIVECAPTION, &activeCaption) ||
        !ReadThemeSysColor(COLOR_HIGHLIGHT, &highlight))
        GTEST_SKIP() << "no visual-styles theme is active";
    COXSkin2003 skin;
    // Fatal on purpose: a skin that sees no theme would use its other set of colours, and nearly
    // every row below would fail without telling why.
    ASSERT_TRUE(skin.HasTheme());
    for (const Row2003& row : Rows2003()) {
        EXPECT_EQ(Hex((skin.*row.op)()), Hex(row.themed(activeCaption, highlight))) << row.name;
    }
}

TEST(Skin2003, WithoutVisualStylesColoursFallBackToSystemBlends)
{
    CTestSkin2003 skin;
    // Has to come before the getters are called, so that they take the branch without a theme even
    // on a machine where one is active.
    skin.DropUxTheme();
    EXPECT_FALSE(skin.HasTheme());
    for (const Row2003& row : Rows2003())
        EXPECT_EQ(Hex((skin.*row.op)()), Hex(row.plain())) << row.name;
    // The spelled-out cases: the hot face equals the XP one, the floating
    // frame is the plain button face.
    COXSkinXP xp;
    EXPECT_EQ(skin.GetHotBackgroundColor(), xp.GetHotBackgroundColor());
    EXPECT_EQ(skin.GetFloatingFrameColor(), Sys(COLOR_BTNFACE));
}

// ---- Gradients ---------------------------------------------------------------

constexpr COLORREF kCanvas = RGB(1, 2, 3);

TEST(Skin2003Gradient, LineFallbackInterpolatesWithIntegerSteps)
{
    CTestSkin2003 skin;
    // Without the library the skin must draw the gradient itself, line by line, which makes exact
    // pixel values predictable.
    skin.DropMsimg32();
    {
        CPixelCanvas canvas(4, 5, kCanvas);
        // The rectangle spans rows 1 to 3, as its bottom edge is exclusive, so rows 0 and 4 must
        // keep the canvas colour. TRUE runs the gradient from top to bottom.
        skin.GradientFill2(canvas.GetDC(), CRect(0, 1, 4, 4), kBlack, kWhite, TRUE);
        // Line i of 3 has the value 255 * i / 3, that is 0, 85 and 170. Because the divisor is the
        // number of lines and not one less, the end colour itself is never drawn.
        const COLORREF rows[] = {kCanvas, RGB(0, 0, 0), RGB(85, 85, 85), RGB(170, 170, 170),
                                 kCanvas};
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(Hex(canvas.Pixel(x, y)), Hex(rows[y])) << x << "," << y;
        }
    }
    {
        // Left to right, channels falling: 200 + (0 - 200) * i / 4.
        CPixelCanvas canvas(4, 2, kCanvas);
        skin.GradientFill2(canvas.GetDC(), CRect(0, 0, 4, 2), RGB(200, 100, 0), RGB(0, 0, 200),
                           FALSE);
        // Column 1 shows the steps for falling and rising channels: 200 - 200 / 4 = 150, 100 - 100
        // / 4 = 75 and 0 + 200 / 4 = 50.
        const COLORREF columns[] = {RGB(200, 100, 0), RGB(150, 75, 50), RGB(100, 50, 100),
                                    RGB(50, 25, 150)};
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(Hex(canvas.Pixel(x, 0)), Hex(columns[x])) << x;
            EXPECT_EQ(Hex(canvas.Pixel(x, 1)), Hex(columns[x])) << x;
        }
    }
}

TEST(Skin2003Gradient, EmptyRectanglesDrawNothing)
{
    CTestSkin2003 withLibrary;
    CTestSkin2003 withoutLibrary;
    withoutLibrary.DropMsimg32();
    // Both drawing paths must ignore an empty rectangle. It matters for the line fallback in
    // particular, since its step formula divides by the extent, which is zero here.
    for (CTestSkin2003* pSkin : {&withLibrary, &withoutLibrary}) {
        CPixelCanvas canvas(4, 4, kCanvas);
        // The three calls cover zero height and zero width with two colours, then zero height with
        // four corners.
        pSkin->GradientFill2(canvas.GetDC(), CRect(0, 2, 4, 2), kBlack, kWhite, TRUE);
        pSkin->GradientFill2(canvas.GetDC(), CRect(2, 0, 2, 4), kBlack, kWhite, FALSE);
        pSkin->GradientFill4(canvas.GetDC(), CRect(0, 1, 4, 1), kBlack, kWhite, kBlack, kWhite);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(Hex(canvas.Pixel(x, y)), Hex(kCanvas)) << x << "," << y;
        }
    }
}

TEST(Skin2003Gradient, SystemGradientStartsExactlyAtTheStartColour)
{
    CTestSkin2003 skin;
    if (!skin.HasGradientFill())
        GTEST_SKIP() << "Msimg32.dll is not available";
    // Each channel of the end colour is lower than that of the start, so a correct gradient can
    // only fall from row to row.
    const COLORREF start = RGB(255, 238, 194);
    const COLORREF end = RGB(20, 40, 60);
    CPixelCanvas canvas(6, 10, kCanvas);
    skin.GradientFill2(canvas.GetDC(), CRect(0, 0, 6, 10), start, end, TRUE);
    EXPECT_EQ(Hex(canvas.Pixel(0, 0)), Hex(start));
    EXPECT_EQ(Hex(canvas.Pixel(5, 0)), Hex(start));
    // One more than the largest channel value, so the first row passes the comparison whatever its
    // colour.
    int previous = 256;
    for (int y = 0; y < 10; ++y) {
        // Every row is one colour, and the red channel only falls.
        EXPECT_EQ(canvas.Pixel(0, y), canvas.Pixel(5, y)) << y;
        EXPECT_LE(GetRValue(canvas.Pixel(0, y)), previous) << y;
        previous = GetRValue(canvas.Pixel(0, y));
    }
    // The last row lies one step short of the end colour. With 10 rows a step in red is 235 / 10 =
    // 23.5, so a value near 43 or 44 is expected against an end of 20, and 24 is the smallest
    // whole tolerance that allows it.
    EXPECT_LE(std::abs(GetRValue(canvas.Pixel(0, 9)) - GetRValue(end)), 24);

    // Equal ends must give a flat fill; the far corner is read because interpolation errors would
    // have added up there.
    CPixelCanvas white(4, 4, kCanvas);
    skin.GradientFill2(white.GetDC(), CRect(0, 0, 4, 4), kWhite, kWhite, FALSE);
    EXPECT_EQ(Hex(white.Pixel(3, 3)), Hex(kWhite));
}

TEST(Skin2003Gradient, FourCornerFallbackUsesThreeCorners)
{
    CTestSkin2003 skin;
    skin.DropMsimg32();
    const COLORREF topLeft = RGB(0, 0, 0);
    const COLORREF topRight = RGB(40, 80, 120);
    const COLORREF bottomLeft = RGB(200, 100, 0);
    // Unlike the other corners, this colour appears in no expected value below: the fallback
    // accepts it but its result does not depend on it.
    const COLORREF bottomRight = RGB(9, 9, 9);
    {
        // Wider than high: top to bottom, from the top-left to the bottom-left colour.
        CPixelCanvas canvas(8, 4, kCanvas);
        skin.GradientFill4(canvas.GetDC(), CRect(0, 0, 8, 4), topLeft, topRight, bottomLeft,
                           bottomRight);
        EXPECT_EQ(Hex(canvas.Pixel(7, 0)), Hex(topLeft));
        // Row 2 of 4 is halfway: 200 * 2 / 4 = 100 and 100 * 2 / 4 = 50. Row 3 is at three
        // quarters, 150 and 75, so the bottom-left colour is approached but not reached.
        EXPECT_EQ(Hex(canvas.Pixel(0, 2)), Hex(RGB(100, 50, 0)));
        EXPECT_EQ(Hex(canvas.Pixel(7, 3)), Hex(RGB(150, 75, 0)));
    }
    {
        // Higher than wide: left to right, from the top-left to the top-right colour.
        CPixelCanvas canvas(4, 8, kCanvas);
        skin.GradientFill4(canvas.GetDC(), CRect(0, 0, 4, 8), topLeft, topRight, bottomLeft,
                           bottomRight);
        EXPECT_EQ(Hex(canvas.Pixel(0, 7)), Hex(topLeft));
        // Here the width is the divisor: column 2 of 4 gives 20, 40 and 60, and column 3 gives 30,
        // 60 and 90. Reading rows 0 and 7 shows that the columns run over the full height.
        EXPECT_EQ(Hex(canvas.Pixel(2, 7)), Hex(RGB(20, 40, 60)));
        EXPECT_EQ(Hex(canvas.Pixel(3, 0)), Hex(RGB(30, 60, 90)));
    }
}

TEST(Skin2003Gradient, SystemFourCornerGradientHitsItsCorners)
{
    CTestSkin2003 skin;
    if (!skin.HasGradientFill())
        GTEST_SKIP() << "Msimg32.dll is not available";
    CPixelCanvas canvas(32, 32, kCanvas);
    skin.GradientFill4(canvas.GetDC(), CRect(0, 0, 32, 32), RGB(250, 0, 0), RGB(0, 250, 0),
                       RGB(0, 0, 250), RGB(250, 250, 250));
    EXPECT_EQ(Hex(canvas.Pixel(0, 0)), Hex(RGB(250, 0, 0)));
    // The whole rectangle is covered by the two triangles.
    for (int y = 0; y < 32; y += 7) {
        // Samples a grid of 5 by 5 points on both sides of either diagonal. A painted pixel cannot
        // be mistaken for the canvas: the channels of any mix of these corners add up to roughly
        // 250 or more, those of kCanvas to 6.
        for (int x = 0; x < 32; x += 7)
            EXPECT_NE(canvas.Pixel(x, y), kCanvas) << x << "," << y;
    }
    // The last pixel is a step short of its corner, about 250 * 31 / 32 = 242, so the limit of 200
    // leaves room for rounding by the system.
    EXPECT_GT(GetGValue(canvas.Pixel(31, 0)), 200);
    EXPECT_GT(GetBValue(canvas.Pixel(0, 31)), 200);
}

// ---- The visual-styles loader ----------------------------------------------

TEST(UxTheme, MissingLibraryMeansNoTheme)
{
    COXUxTheme theme;
    COLORREF highlight = 0;
    // Serves as an independent answer to whether a theme is active; opening the theme data
    // directly must agree with it, so the test is meaningful with and without visual styles.
    const bool themed = ReadThemeSysColor(COLOR_HIGHLIGHT, &highlight);
    HANDLE hTheme = theme.OpenThemeData(nullptr, "button");
    EXPECT_EQ(hTheme != nullptr, themed);
    if (hTheme != nullptr) {
        EXPECT_EQ(theme.GetThemeSysColor(hTheme, COLOR_HIGHLIGHT), highlight);
        // Closed while the library is still loaded, because the handle belongs to it.
        theme.CloseThemeData(hTheme);
    }
    // Releases the module first, since clearing the member below discards the handle needed to do
    // so.
    if (theme.m_hModule != nullptr)
        ::FreeLibrary(theme.m_hModule);
    theme.m_hModule = nullptr;
    // With no module the loader must report a null theme handle instead of calling into the
    // library that was just released.
    EXPECT_EQ(theme.OpenThemeData(nullptr, "button"), nullptr);
}

} // namespace
