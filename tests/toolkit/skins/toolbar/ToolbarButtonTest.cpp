// The XP and 2003 parts' buttons: the face, image and text colour of every
// state, the dropped-down button drawn once, drop-down arrows and the menu
// bar's short frame.
#include "tests/toolkit/skins/toolbar/ToolbarTestSupport.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXToolbarSkinXP.h"

#include <functional>
#include <vector>

namespace {

constexpr COLORREF kFill = RGB(1, 2, 3);
// Buttons are drawn into this rectangle of the canvas. An image of 16 is
// centred at (32, 16), its opaque square at (34..45, 18..29).
const CRect kButton(10, 4, 70, 44);
constexpr int kImageLeft = 32;
constexpr int kImageTop = 16;
// With a text the image moves to the top (y 7) and the text lies below it.
const CRect kTextArea(13, 24, 67, 41);

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

int CountPixels(const CPixelCanvas& canvas, const CRect& area, COLORREF clr)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            count += canvas.Pixel(x, y) == clr ? 1 : 0;
    return count;
}

class ToolbarButtonTest : public ToolbarPartTest
{
protected:
    void SetUp() override
    {
        ToolbarPartTest::SetUp();
        m_plain2003.DropUxTheme();
    }

    TBBUTTON Button(int nIndex)
    {
        TBBUTTON button = {};
        m_bar.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex),
                          reinterpret_cast<LPARAM>(&button));
        return button;
    }
    void SetHot(int nIndex)
    {
        m_bar.SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(nIndex));
        ASSERT_EQ(static_cast<int>(m_bar.SendMessage(TB_GETHOTITEM)), nIndex);
    }
    void Draw(COXToolbarSkin* pPart, CPixelCanvas& canvas, int nIndex = 0,
              const CRect& rect = kButton)
    {
        auto* pFlat = dynamic_cast<COXToolbarSkinXP*>(pPart);
        ASSERT_NE(pFlat, nullptr);
        pFlat->DrawButton(canvas.GetDC(), Button(nIndex), rect, &m_bar, TRUE);
    }

    CTestSkin2003 m_plain2003;
};

// What a state looks like: the frame, the face's first and last inner row
// (no last row for a gradient, which only has to leave its start colour),
// and one pixel of the image.
struct LookCase
{
    const char* name;
    BYTE fsState;
    BOOL bHot;
    std::function<COLORREF()> corner;
    std::function<COLORREF()> faceTop;
    std::function<COLORREF()> faceBottom;
    POINT imagePixel;
    std::function<COLORREF()> imageColor;
};

void CheckLook(const CPixelCanvas& canvas, const char* skin, const LookCase& c)
{
    const std::string where = std::string(skin) + " " + c.name;
    EXPECT_EQ(Hex(canvas.Pixel(kButton.left, kButton.top)), Hex(c.corner())) << where;
    const COLORREF top = canvas.Pixel(kButton.left + 1, kButton.top + 1);
    const COLORREF bottom = canvas.Pixel(kButton.left + 1, kButton.bottom - 2);
    EXPECT_EQ(Hex(top), Hex(c.faceTop())) << where;
    if (c.faceBottom)
        EXPECT_EQ(Hex(bottom), Hex(c.faceBottom())) << where;
    else
        EXPECT_NE(Hex(bottom), Hex(top)) << where;
    EXPECT_EQ(Hex(canvas.Pixel(c.imagePixel.x, c.imagePixel.y)), Hex(c.imageColor())) << where;
}

TEST_F(ToolbarButtonTest, EachStateHasItsFaceAndImageInXP)
{
    auto fill = [] { return kFill; };
    auto border = [this] { return m_xp.GetHotBorderColor(); };
    auto hot = [this] { return m_xp.GetHotBackgroundColor(); };
    auto pressed = [this] { return m_xp.GetPressedBackgroundColor(); };
    auto checked = [this] { return m_xp.GetCheckedBackgroundColor(); };
    auto bar = [this] { return m_xp.GetToolbarBackgroundColor(); };
    auto image = [] { return ImageColor(0); };
    auto shadow = [] { return Sys(COLOR_BTNSHADOW); };
    auto grey = [this] { return m_xp.GetDisabledTextColor(); };
    // The hot image is lifted by one pixel and shadowed one pixel below-right.
    const POINT shadowPixel = {kImageLeft + 14, kImageTop + 14};
    const POINT imagePixel = {kImageLeft + 8, kImageTop + 8};
    const BYTE on = TBSTATE_ENABLED;
    const LookCase cases[] = {
        {"normal", on, FALSE, fill, fill, fill, imagePixel, image},
        {"hot", on, TRUE, border, hot, hot, shadowPixel, shadow},
        {"pressed hot",
         on | TBSTATE_PRESSED,
         TRUE,
         border,
         pressed,
         pressed,
         {kImageLeft + 14, kImageTop + 14},
         pressed},
        {"checked hot", on | TBSTATE_CHECKED, TRUE, border, pressed, pressed, imagePixel, image},
        {"checked", on | TBSTATE_CHECKED, FALSE, border, checked, checked, imagePixel, image},
        // Pressed off the button: the bar's background less the top and bottom line.
        {"pressed", on | TBSTATE_PRESSED, FALSE, fill, bar, bar, shadowPixel, shadow},
        {"disabled", 0, FALSE, fill, fill, fill, imagePixel, grey},
    };
    for (const LookCase& c : cases) {
        SetButtonState(m_bar, 0, c.fsState);
        SetHot(c.bHot ? 0 : -1);
        CPixelCanvas canvas(80, 50, kFill);
        Draw(XP(), canvas);
        CheckLook(canvas, "XP", c);
    }
}

TEST_F(ToolbarButtonTest, EachStateHasItsGradientAndImageIn2003)
{
    auto fill = [] { return kFill; };
    auto border = [this] { return m_2003.GetHotBorderColor(); };
    auto hotTop = [this] { return m_2003.GetHotGradientLight(); };
    auto pressedTop = [this] { return m_2003.GetPressedGradientDark(); };
    auto checkedTop = [this] { return m_2003.GetCheckedGradientLight(); };
    auto image = [] { return ImageColor(0); };
    auto grey = [this] { return m_2003.GetDisabledTextColor(); };
    const POINT imagePixel = {kImageLeft + 13, kImageTop + 13};
    const BYTE on = TBSTATE_ENABLED;
    const LookCase cases[] = {
        {"normal", on, FALSE, fill, fill, fill, imagePixel, image},
        // No shadow in 2003: the image stays where it is.
        {"hot", on, TRUE, border, hotTop, nullptr, imagePixel, image},
        {"pressed hot", on | TBSTATE_PRESSED, TRUE, border, pressedTop, nullptr, imagePixel, image},
        {"checked hot", on | TBSTATE_CHECKED, TRUE, border, pressedTop, nullptr, imagePixel, image},
        {"checked", on | TBSTATE_CHECKED, FALSE, border, checkedTop, nullptr, imagePixel, image},
        // Pressed off the button: the bar's gradient shows through.
        {"pressed", on | TBSTATE_PRESSED, FALSE, fill, fill, fill, imagePixel, image},
        {"disabled", 0, FALSE, fill, fill, fill, {kImageLeft + 8, kImageTop + 8}, grey},
    };
    for (const LookCase& c : cases) {
        SetButtonState(m_bar, 0, c.fsState);
        SetHot(c.bHot ? 0 : -1);
        CPixelCanvas canvas(80, 50, kFill);
        Draw(Office2003(), canvas);
        CheckLook(canvas, "2003", c);
    }
}

TEST_F(ToolbarButtonTest, WithoutVisualStylesThe2003HotButtonIsFlatInTheHighlightFrame)
{
    SetHot(0);
    CPixelCanvas canvas(80, 50, kFill);
    Draw(m_plain2003.GetToolbarSkin(), canvas);
    const COLORREF face = BlendColors(Sys(COLOR_WINDOW), Sys(COLOR_HIGHLIGHT), 0.7f, 0.3f);
    EXPECT_EQ(Hex(canvas.Pixel(kButton.left, kButton.top)), Hex(Sys(COLOR_HIGHLIGHT)));
    EXPECT_EQ(Hex(canvas.Pixel(kButton.left + 1, kButton.top + 1)), Hex(face));
    EXPECT_EQ(Hex(canvas.Pixel(kButton.left + 1, kButton.bottom - 2)), Hex(face));
}

TEST_F(ToolbarButtonTest, TextTakesTheColourOfTheState)
{
    m_bar.m_nItemTextIndex = 0;
    m_bar.m_strItemText = "Wm";
    const struct
    {
        const char* name;
        BYTE fsState;
        BOOL bHot;
        std::function<COXToolbarSkin*()> part;
        std::function<COLORREF()> text;
    } cases[] = {
        {"XP normal", TBSTATE_ENABLED, FALSE, [this] { return XP(); },
         [] { return Sys(COLOR_BTNTEXT); }},
        {"XP pressed hot", TBSTATE_ENABLED | TBSTATE_PRESSED, TRUE, [this] { return XP(); },
         [] { return Sys(COLOR_HIGHLIGHTTEXT); }},
        {"XP disabled", 0, FALSE, [this] { return XP(); }, [] { return Sys(COLOR_GRAYTEXT); }},
        {"2003 checked hot", TBSTATE_ENABLED | TBSTATE_CHECKED, TRUE,
         [this] { return Office2003(); }, [] { return Sys(COLOR_HIGHLIGHTTEXT); }},
        {"2003 disabled", 0, FALSE, [this] { return Office2003(); },
         [this] { return m_2003.GetDisabledTextColor(); }},
    };
    for (const auto& c : cases) {
        SetButtonState(m_bar, 0, c.fsState);
        SetHot(c.bHot ? 0 : -1);
        CPixelCanvas canvas(80, 50, kFill);
        Draw(c.part(), canvas);
        EXPECT_GT(CountPixels(canvas, kTextArea, c.text()), 0) << c.name;
        // With a text the image moves up to 3 pixels below the top.
        EXPECT_NE(Hex(canvas.Pixel(kImageLeft + 8, kButton.top + 3 + 8)), Hex(kFill)) << c.name;
    }
}

TEST_F(ToolbarButtonTest, TheDroppedDownButtonIsDrawnOnceInItsOwnLook)
{
    SetHot(-1);
    const struct
    {
        std::function<COXToolbarSkin*()> part;
        std::function<COLORREF()> corner;
    } cases[] = {
        {[this] { return XP(); }, [this] { return m_xp.GetToolbarBackgroundColor(); }},
        {[this] { return Office2003(); }, [] { return kFill; }},
    };
    for (const auto& c : cases) {
        m_bar.m_nLastDropDownID = kFirstCommand;
        CPixelCanvas canvas(80, 50, kFill);
        Draw(c.part(), canvas);
        EXPECT_EQ(Hex(canvas.Pixel(kButton.left, kButton.top)), Hex(c.corner()));
        EXPECT_EQ(m_bar.m_nLastDropDownID, OX_NO_DROPDOWN_ID);
        // The next paint shows the button as it is.
        CPixelCanvas next(80, 50, kFill);
        Draw(c.part(), next);
        EXPECT_EQ(Hex(next.Pixel(kButton.left, kButton.top)), Hex(kFill));
    }
    // Another button's paint leaves the id alone.
    m_bar.m_nLastDropDownID = kFirstCommand + 1;
    CPixelCanvas canvas(80, 50, kFill);
    Draw(XP(), canvas, 0);
    EXPECT_EQ(m_bar.m_nLastDropDownID, kFirstCommand + 1);
}

TEST_F(ToolbarButtonTest, DropDownArrowsGetTheirOwnFramedPart)
{
    m_bar.SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    m_bar.SetButtonStyle(0, TBBS_DROPDOWN);
    SetHot(0);
    for (COXToolbarSkin* pPart : {XP(), Office2003()}) {
        const COLORREF border =
            pPart == XP() ? m_xp.GetHotBorderColor() : m_2003.GetHotBorderColor();
        CPixelCanvas canvas(80, 50, kFill);
        Draw(pPart, canvas);
        // A border line inside the button: the arrow part's left edge.
        const int yMiddle = (kButton.top + kButton.bottom) / 2;
        EXPECT_GT(CountPixels(canvas,
                              CRect(kButton.left + 20, yMiddle, kButton.right - 1, yMiddle + 1),
                              border),
                  0);
        // The image is centred in what the arrow leaves.
        EXPECT_EQ(
            CountPixels(canvas,
                        CRect(kImageLeft + 12, kImageTop + 2, kImageLeft + 14, kImageTop + 14),
                        ImageColor(0)),
            0);
    }
}

TEST_F(ToolbarButtonTest, AMenuBarItemsFrameKeepsItsBottomLineFree)
{
    // A drop-down without image and without arrows, as the menu bar's items.
    m_bar.SetButtonInfo(0, kFirstCommand, TBBS_DROPDOWN, -1);
    SetHot(0);
    for (COXToolbarSkin* pPart : {XP(), Office2003()}) {
        const COLORREF border =
            pPart == XP() ? m_xp.GetHotBorderColor() : m_2003.GetHotBorderColor();
        CPixelCanvas canvas(80, 50, kFill);
        Draw(pPart, canvas);
        EXPECT_EQ(Hex(canvas.Pixel(30, kButton.bottom - 2)), Hex(border));
        EXPECT_EQ(Hex(canvas.Pixel(30, kButton.bottom - 1)), Hex(kFill));
    }
}

} // namespace
