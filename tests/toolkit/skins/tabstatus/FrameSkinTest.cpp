// The mini-frame part (border with rounded inner corners, caption band,
// title and close button, the classic activation rule) and the frame part.
#include "tests/toolkit/skins/tabstatus/TabStatusFixtures.h"
#include "toolkit/skins/OXFrameSkin2003.h"
#include "toolkit/skins/OXFrameSkinClassic.h"
#include "toolkit/skins/OXMiniFrameSkinClassic.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kSentinel = RGB(1, 2, 3);
// Screen coordinates of a frame 200 wide and 120 high. The canvases use window coordinates, where
// the same frame runs from (0, 0) to (199, 119).
const CRect kFrameRect(100, 100, 300, 220);

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// Creates a real mini-frame and measures its caption once, so that the tests can place their
// samples relative to the caption and button whatever the system's metrics are.
class MiniFramePart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame("Tools", kFrameRect));
        caption = COXMiniFrameSkinXP::GetFrameCaptionRect(&frame);
        // The samples taken at offsets of 4 and 5 pixels inside the button need a caption taller
        // than this.
        ASSERT_GT(caption.Height(), 8);
        h = caption.Height();
        // The close button is a square at the right end of the caption, with the caption height as
        // its side.
        button = CRect(caption.right - h, caption.top, caption.right, caption.bottom);
        ::SetCursorPos(0, 0);
    }
    void TearDown() override { frame.DestroyWindow(); }

    // Converts the client area to screen coordinates and then subtracts the frame's corner. The
    // result is right only while the window stays at kFrameRect.
    CRect ClientInWindow() const
    {
        CRect client;
        frame.GetClientRect(&client);
        frame.ClientToScreen(&client);
        client.OffsetRect(-kFrameRect.left, -kFrameRect.top);
        return client;
    }

    CFakeMiniFrame frame;
    COXSkinXP skinXP;
    CTestSkin2003 skin2003;
    CExposedMiniFrameSkin partXP{&skinXP};
    CExposedMiniFrameSkin part2003{&skin2003};
    COXMiniFrameSkinClassic partClassic;
    CRect caption;
    CRect button;
    int h = 0;
};

TEST_F(MiniFramePart, CaptionLiesInsideTheBorderAboveTheClientArea)
{
    const CRect client = ClientInWindow();
    // For the 200 pixel wide frame the caption runs from x = 3 up to, but not including, 197. Two
    // rows separate its bottom from the client area.
    EXPECT_EQ(caption, CRect(3, 3, kFrameRect.Width() - 3, client.top - 2));
}

TEST_F(MiniFramePart, BorderHasRoundedInnerCornersAndLeavesTheClientAlone)
{
    struct Case
    {
        CExposedMiniFrameSkin* pPart;
        COXSkinXP* pSkin;
        const char* what;
    };
    for (const Case& c : {Case{&partXP, &skinXP, "XP"}, Case{&part2003, &skin2003, "2003"}}) {
        // The canvas is as large as the whole window, so window coordinates can be used as pixel
        // positions.
        CPixelCanvas canvas(kFrameRect.Width(), kFrameRect.Height(), kSentinel);
        c.pPart->PaintNonClient(canvas.GetDC(), &frame);
        const COLORREF clrBorder = c.pSkin->GetFloatingBorderColor();
        const COLORREF clrFrame = c.pSkin->GetFloatingFrameColor();
        const int right = kFrameRect.Width() - 1;
        const int bottom = kFrameRect.Height() - 1;
        EXPECT_EQ(canvas.Pixel(0, 0), clrBorder) << c.what;
        EXPECT_EQ(canvas.Pixel(1, 60), clrBorder) << c.what;
        EXPECT_EQ(canvas.Pixel(right, bottom), clrBorder) << c.what;
        // These are the pixels (2, 2), (197, 2), (2, 117) and (197, 117). Having the border colour
        // there, inside the outer edge, is what makes the inner corners look round.
        for (const CPoint& corner : {CPoint(2, 2), CPoint(right - 2, 2), CPoint(2, bottom - 2),
                                     CPoint(right - 2, bottom - 2)})
            EXPECT_EQ(canvas.Pixel(corner.x, corner.y), clrBorder) << c.what << corner.x;
        // The direct neighbours of two corner pixels already have the frame colour, so the
        // rounding is a single pixel.
        EXPECT_EQ(canvas.Pixel(3, 2), clrFrame) << c.what;
        EXPECT_EQ(canvas.Pixel(2, bottom - 3), clrFrame) << c.what;
        const CRect client = ClientInWindow();
        // Non-client painting must not reach the client area, so its centre keeps the sentinel.
        EXPECT_EQ(canvas.Pixel(client.CenterPoint().x, client.CenterPoint().y), kSentinel)
            << c.what;
        EXPECT_EQ(canvas.Pixel(button.left - 1, caption.top), c.pSkin->GetFloatingCaptionColor())
            << c.what;
    }
}

TEST_F(MiniFramePart, CaptionShowsTheTitleAndAnIdleCloseButton)
{
    CPixelCanvas canvas(kFrameRect.Width(), kFrameRect.Height(), kSentinel);
    partXP.PaintFrameCaption(canvas.GetDC(), &frame);
    const COLORREF clrText = skinXP.GetCaptionTextColor();
    const CRect title(caption.left, caption.top, button.left, caption.bottom);
    // One pixel in the exact text colour is enough, which keeps the check independent of the font
    // and the letter shapes.
    EXPECT_TRUE(HasPixel(canvas, title, clrText));
    // An X from 4 pixels inside the button, two pixels thick, on the caption.
    EXPECT_EQ(canvas.Pixel(button.left, button.top), skinXP.GetFloatingCaptionColor());
    EXPECT_EQ(canvas.Pixel(button.left + 4, button.top + 4), clrText);
    EXPECT_EQ(canvas.Pixel(button.left + 5, button.top + 4), clrText);
    // Mirrors the left arm of the X: the last column of the button is right - 1, and four pixels
    // further in is right - 5.
    EXPECT_EQ(canvas.Pixel(button.right - 5, button.top + 4), clrText);
    EXPECT_EQ(canvas.Pixel(button.left + 4, button.bottom - 2), skinXP.GetFloatingCaptionColor());
}

TEST_F(MiniFramePart, EmptySystemMenuShowsNoCloseButton)
{
    // With FALSE the call returns a copy of the system menu that belongs to this window, so
    // emptying it does not touch other windows.
    HMENU hMenu = ::GetSystemMenu(frame.m_hWnd, FALSE);
    ASSERT_NE(hMenu, nullptr);
    // The remaining items move up after each deletion, so position 0 is removed until none is
    // left.
    while (::GetMenuItemCount(hMenu) > 0)
        ::DeleteMenu(hMenu, 0, MF_BYPOSITION);
    CPixelCanvas canvas(kFrameRect.Width(), kFrameRect.Height(), kSentinel);
    partXP.PaintFrameCaption(canvas.GetDC(), &frame);
    // This is where the X would start; it shows the plain caption colour instead.
    EXPECT_EQ(canvas.Pixel(button.left + 4, button.top + 4), skinXP.GetFloatingCaptionColor());
    // The part still answers that it looks after the button.
    CPixelCanvas button(kFrameRect.Width(), kFrameRect.Height(), kSentinel);
    EXPECT_TRUE(partXP.PaintCloseButton(button.GetDC(), &frame));
    // All 24000 pixels, 200 by 120, still have the sentinel, so the call returned TRUE without
    // painting anything.
    EXPECT_EQ(CountPixels(button, CRect(0, 0, kFrameRect.Width(), kFrameRect.Height()), kSentinel),
              kFrameRect.Width() * kFrameRect.Height());
}

TEST_F(MiniFramePart, ClassicFrameKeepsTheSystemsCaptionAndButton)
{
    EXPECT_FALSE(partClassic.UpdateCloseButton(&frame));
    // The XP part accepts activation and deactivation alike, whereas the classic part's answer can
    // depend on the docked child.
    EXPECT_TRUE(partXP.OnNcActivate(TRUE, &frame));
    EXPECT_TRUE(partXP.OnNcActivate(FALSE, &frame));
}

TEST_F(MiniFramePart, ClassicFrameOfAnInactiveDockedChildRefusesToLookActive)
{
    CHolderWnd docked;
    CHolderWnd other;
    ASSERT_TRUE(docked.CreateHolder());
    ASSERT_TRUE(other.CreateHolder());
    // The rule is tested through the window's own WM_NCACTIVATE handling, so the frame is given
    // the classic part first.
    frame.m_pPart = &partClassic;
    struct Case
    {
        CWnd* pViewBarChild;
        CWnd* pActive;
        BOOL bActivate;
        LRESULT expected;
        const char* what;
    };
    // Activation is refused only when three things hold together: the frame has a view bar child,
    // it is being activated, and the active child is a different window or none. The last three
    // rows each break one of these conditions and expect TRUE.
    const Case cases[] = {
        {&docked, &other, TRUE, FALSE, "docked child not active"},
        {&docked, nullptr, TRUE, FALSE, "no active child"},
        {&docked, &docked, TRUE, TRUE, "docked child active"},
        {&docked, &other, FALSE, TRUE, "deactivation"},
        {nullptr, &other, TRUE, TRUE, "no view bar"},
    };
    for (const Case& c : cases) {
        frame.m_pViewBarChild = c.pViewBarChild;
        frame.m_pActiveChild = c.pActive;
        EXPECT_EQ(frame.SendMessage(WM_NCACTIVATE, static_cast<WPARAM>(c.bActivate)), c.expected)
            << c.what;
    }
    // From here on, including its destruction in TearDown, the frame no longer has the classic
    // part attached.
    frame.m_pPart = nullptr;
    docked.DestroyWindow();
    other.DestroyWindow();
}

// ---- The frame part ------------------------------------------------------------------

TEST(FramePart, FrameIsOnePixelInTheFrameBorderColour)
{
    CHolderWnd window;
    ASSERT_TRUE(window.CreateHolder());
    CTestSkin2003 skin;
    CExposedFrameSkin part(&skin);
    CPixelCanvas canvas(400, 300, kSentinel);
    part.PaintFrame(canvas.GetDC(), &window);
    EXPECT_EQ(canvas.Pixel(0, 0), skin.GetFrameBorderColor());
    // The samples treat the window as 400 by 300, so x = 399 is its last column and y = 299 its
    // last row. Pixel (1, 1) below shows that the frame is just one pixel thick.
    EXPECT_EQ(canvas.Pixel(399, 150), skin.GetFrameBorderColor());
    EXPECT_EQ(canvas.Pixel(200, 299), skin.GetFrameBorderColor());
    EXPECT_EQ(canvas.Pixel(1, 1), kSentinel);

    CRect rect(10, 10, 20, 20);
    // The rectangle is changed in place and the same pointer is returned. Each side moves out by
    // one pixel, the width of the frame: 10 becomes 9 and 20 becomes 21.
    EXPECT_EQ(part.InflateFrameRect(&rect, &window), static_cast<LPRECT>(&rect));
    EXPECT_EQ(rect, CRect(9, 9, 21, 21));
    COXFrameSkinClassic classic;
    // The classic part leaves the rectangle alone, so the values from the call before must still
    // stand.
    classic.InflateFrameRect(&rect, &window);
    EXPECT_EQ(rect, CRect(9, 9, 21, 21));
    window.DestroyWindow();
}

TEST(FramePart, FaceAndBorderColoursPerSkin)
{
    COXSkinXP skinXP;
    CTestSkin2003 skin2003;
    COXFrameSkinClassic classic;
    COXFrameSkinXP xp(&skinXP);
    COXFrameSkin2003 office2003(&skin2003);
    // Classic and XP both follow the system colours, while the 2003 part takes its face and border
    // from its skin.
    EXPECT_EQ(classic.GetFaceColor(), Sys(COLOR_BTNFACE));
    EXPECT_EQ(classic.GetBorderColor(), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(xp.GetFaceColor(), Sys(COLOR_BTNFACE));
    EXPECT_EQ(xp.GetBorderColor(), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(office2003.GetFaceColor(), skin2003.GetDockBackgroundColor());
    EXPECT_EQ(office2003.GetBorderColor(), skin2003.GetFrameBorderColor());
}

} // namespace
