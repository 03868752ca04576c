// The parts on real windows: a tab control, a status bar and a floating
// frame painted through their paint messages, the MDI client's border, and
// the hover and pressed looks of the spin arrows and the close button, which
// follow the cursor and the left mouse button.
#include "tests/toolkit/skins/tabstatus/TabStatusFixtures.h"
#include "toolkit/skins/OXStatusbarSkin2003.h"
#include "toolkit/skins/OXTabSkinClassic.h"

#include <gtest/gtest.h>

namespace {

// Near black but not equal to it, so a canvas pixel that no drawing reached cannot pass for kBlack
// in the frame checks.
constexpr COLORREF kSentinel = RGB(1, 2, 3);
constexpr COLORREF kBlack = RGB(0, 0, 0);

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// What the window shows, its frame included, read back from its window DC.
void CaptureWindow(CWnd* pWnd, CPixelCanvas& canvas)
{
    // Only the size of the screen rectangle is used: a window DC has its origin at the window's
    // outer corner, so canvas pixel (0, 0) is the corner of the frame. Nothing is repainted here,
    // so call Flush first when the picture must be current.
    CRect rect;
    pWnd->GetWindowRect(&rect);
    HDC hDC = ::GetWindowDC(pWnd->m_hWnd);
    ::BitBlt(canvas.GetDC()->GetSafeHdc(), 0, 0, rect.Width(), rect.Height(), hDC, 0, 0, SRCCOPY);
    ::ReleaseDC(pWnd->m_hWnd, hDC);
}

// Puts the cursor at a screen point; false when it cannot be moved here.
bool MoveCursor(CPoint pt)
{
    ::SetCursorPos(pt.x, pt.y);
    // Reading the position back also catches a move that was accepted but clipped, for instance at
    // the edge of the screen.
    POINT now = {};
    ::GetCursorPos(&now);
    return now.x == pt.x && now.y == pt.y;
}

// Holds the left mouse button down in the thread's key state while it lives.
class CLeftButtonDown
{
public:
    CLeftButtonDown()
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        // 0x80 is the bit that marks a key as down. SetKeyboardState changes the calling thread's
        // own table and sends no mouse message, so the drawing has to run on this thread, inside
        // the object's lifetime, to see the button.
        keys[VK_LBUTTON] = 0x80;
        ::SetKeyboardState(keys);
    }
    ~CLeftButtonDown() { ::SetKeyboardState(m_saved); }
    // A copy would write the saved state back a second time, at the end of its own life.
    CLeftButtonDown(const CLeftButtonDown&) = delete;
    CLeftButtonDown& operator=(const CLeftButtonDown&) = delete;

private:
    BYTE m_saved[256] = {};
};

void Flush(CWnd* pWnd)
{
    // RDW_UPDATENOW has the paint messages handled before the call returns, and RDW_FRAME adds
    // WM_NCPAINT, which the border and mini-frame tests need. GdiFlush then finishes the batched
    // drawing before a capture reads it.
    pWnd->RedrawWindow(nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::GdiFlush();
}

class GuiParts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The holder covers 200..600 by 200..500 on the screen, so at (5, 5) the cursor cannot
        // give a control in it a hover look.
        MoveCursor(CPoint(5, 5));
        ASSERT_TRUE(holder.CreateEx(0, nullptr, "holder", WS_POPUP | WS_VISIBLE, 200, 200, 400, 300,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        MoveCursor(CPoint(5, 5));
        holder.DestroyWindow();
    }

    CWnd holder;
    COXSkinXP skinXP;
    CTestSkin2003 skin2003;
};

// ---- The tab control and its spin ------------------------------------------------------

TEST_F(GuiParts, TabControlPaintsItsStripThroughThePart)
{
    // The part is handed over after the items exist, and Flush then forces a WM_PAINT that the
    // fake tab passes to it. The checked pixels lie near the right end of the strip and low in the
    // page.
    CExposedTabSkin<COXTabSkin2003> part(&skin2003);
    CFakeSkinnedTab tab;
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 120), &holder, 7));
    tab.InsertItem(0, "One");
    tab.InsertItem(1, "Two");
    tab.m_pPart = &part;
    Flush(&tab);
    CPixelCanvas canvas(300, 120, kSentinel);
    CaptureWindow(&tab, canvas);
    EXPECT_EQ(canvas.Pixel(295, 0), skin2003.GetToolbarGradientDark());
    EXPECT_EQ(canvas.Pixel(150, 100), skin2003.GetDockBackgroundColor());
    // From here on a WM_PAINT goes to the common control again.
    tab.m_pPart = nullptr;
}

class SpinHover : public GuiParts
{
protected:
    void SetUp() override
    {
        GuiParts::SetUp();
        ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 120), &holder, 7));
        tab.InsertItem(0, "One");
        // The arrows are a real up-down control, 40 by 20 pixels, inside the tab. Its range of
        // 0..3 and the position each test sets decide whether an arrow can still move.
        hArrows = ::CreateWindowExA(0, UPDOWN_CLASSA, nullptr, WS_CHILD | WS_VISIBLE | UDS_HORZ,
                                    260, 0, 40, 20, tab.m_hWnd, nullptr, nullptr, nullptr);
        ASSERT_NE(hArrows, nullptr);
        ::SendMessageA(hArrows, UDM_SETRANGE32, 0, 3);
    }
    // The screen point in the middle of the left or right arrow button.
    CPoint ButtonCentre(BOOL bLeft) const
    {
        // 26 is the middle of the right button, (18 + 34) / 2, and the left button's 10 lies 16
        // pixels before it. The point starts in the control's client coordinates and has to become
        // a screen point for MoveCursor.
        CPoint pt(bLeft ? 10 : 26, 11);
        ::ClientToScreen(hArrows, &pt);
        return pt;
    }
    CFakeSkinnedTab tab;
    HWND hArrows = nullptr;
    CExposedTabSkin<COXTabSkin2003> part{&skin2003};
};

// Position 1 of 0..3 leaves room in both directions, so neither arrow is at its end. The part
// draws straight into a canvas, and the two looks differ in which side of the frame is dark.
TEST_F(SpinHover, ArrowUnderTheCursorIsRaisedAndSunkenWhilePressed)
{
    ::SendMessageA(hArrows, UDM_SETPOS32, 0, 1);
    if (!MoveCursor(ButtonCentre(FALSE)))
        GTEST_SKIP() << "the cursor cannot be moved here";
    // The right button spans x 18..34 and y 2..19; its frame lies 1 inside.
    {
        CPixelCanvas canvas(40, 20, kSentinel);
        part.PaintSpinButton(canvas.GetDC(), CWnd::FromHandle(hArrows));
        EXPECT_EQ(canvas.Pixel(33, 10), kBlack) << "raised: dark right edge";
        EXPECT_NE(canvas.Pixel(19, 10), kBlack);
    }
    {
        // Lives to the end of this block, so the key state is restored before the test ends.
        CLeftButtonDown down;
        CPixelCanvas canvas(40, 20, kSentinel);
        part.PaintSpinButton(canvas.GetDC(), CWnd::FromHandle(hArrows));
        EXPECT_EQ(canvas.Pixel(19, 10), kBlack) << "sunken: dark left edge";
        EXPECT_NE(canvas.Pixel(33, 10), kBlack);
    }
}

// Position 0 is the lower end, so the left arrow has nowhere to go. Columns 3 and 17 are where its
// frame would stand: the right button's 19 and 33, less 16.
TEST_F(SpinHover, ArrowAtItsEndShowsNoHoverFrame)
{
    ::SendMessageA(hArrows, UDM_SETPOS32, 0, 0);
    if (!MoveCursor(ButtonCentre(TRUE)))
        GTEST_SKIP() << "the cursor cannot be moved here";
    CPixelCanvas canvas(40, 20, kSentinel);
    part.PaintSpinButton(canvas.GetDC(), CWnd::FromHandle(hArrows));
    for (int y = 4; y < 18; ++y) {
        EXPECT_NE(canvas.Pixel(3, y), kBlack) << y;
        EXPECT_NE(canvas.Pixel(17, y), kBlack) << y;
    }
}

// ---- The MDI client's border ---------------------------------------------------------------

class CFakeClientHost : public CWnd
{
public:
    COXTabSkin* m_pPart = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The base class is skipped for this message, so the border on the window is what the part
        // draws. Without a part the system draws the normal client edge.
        if (message == WM_NCPAINT && m_pPart != nullptr) {
            m_pPart->DrawMDIClientNonClient(this);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(GuiParts, MDIClientBorderIsRedrawnFlat)
{
    CFakeClientHost host;
    ASSERT_TRUE(host.CreateEx(WS_EX_CLIENTEDGE, nullptr, "client", WS_CHILD | WS_VISIBLE,
                              CRect(10, 10, 210, 160), &holder, 3));
    COXTabSkinXP part(&skinXP);
    host.m_pPart = &part;
    Flush(&host);
    CPixelCanvas canvas(200, 150, kSentinel);
    CaptureWindow(&host, canvas);
    EXPECT_EQ(canvas.Pixel(0, 50), Sys(COLOR_BTNFACE));
    EXPECT_EQ(canvas.Pixel(1, 50), Sys(COLOR_3DDKSHADOW));
    // A sunken edge is dark on the left but light on the right. Finding the dark colour at x 1 and
    // also at x 198 of the 200 columns shows that the edge is flat.
    EXPECT_EQ(canvas.Pixel(198, 50), Sys(COLOR_3DDKSHADOW));

    // The classic part keeps the sunken client edge.
    COXTabSkinClassic classic;
    host.m_pPart = &classic;
    Flush(&host);
    // The capture overwrites the whole 200 by 150 canvas, so nothing of the first part's picture
    // is left in it.
    CaptureWindow(&host, canvas);
    EXPECT_EQ(canvas.Pixel(0, 50), Sys(COLOR_BTNSHADOW));
    host.m_pPart = nullptr;
}

// ---- The status bar -------------------------------------------------------------------------

TEST_F(GuiParts, StatusBarPaintsThroughThePart)
{
    CStackFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             CRect(150, 150, 650, 450)));
    CFakeStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    const UINT ids[] = {ID_SEPARATOR};
    bar.SetIndicators(ids, 1);
    // Fixes the bar at 400 by 22, whatever the frame's layout gave it, so that it matches the
    // canvas and the grip numbers below hold.
    bar.SetWindowPos(nullptr, 0, 100, 400, 22, SWP_NOZORDER);
    COXStatusbarSkin2003 part(&skin2003);
    bar.m_pPart = &part;
    Flush(&bar);
    CPixelCanvas canvas(400, 22, kSentinel);
    CaptureWindow(&bar, canvas);
    EXPECT_EQ(canvas.Pixel(5, 0), skin2003.GetStatusSeparatorColor());
    EXPECT_EQ(canvas.Pixel(5, 10), skin2003.GetStatusGradientLight());
    // The lowest right dot of the 22-pixel grip: a gripper square at 7 + 8
    // pixels into the grip, moved 1 pixel up and left.
    EXPECT_EQ(canvas.Pixel(400 - 22 + 15 - 1, 15 - 1), skin2003.GetGripperColor());
    // The grip starts at x 400 - 22 = 378. The dark dot is checked at (392, 14) and its light copy
    // at (394, 16), 2 pixels further right and down.
    EXPECT_EQ(canvas.Pixel(400 - 22 + 15 + 1, 15 + 1), Sys(COLOR_WINDOW));
    bar.m_pPart = nullptr;
    bar.DestroyWindow();
    frame.DestroyWindow();
}

// ---- The floating frame ---------------------------------------------------------------------

class FloatingFrame : public GuiParts
{
protected:
    void SetUp() override
    {
        GuiParts::SetUp();
        ASSERT_TRUE(frame.CreateFrame("Tools", CRect(300, 300, 500, 420)));
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        // The rectangle is relative to the window's corner, so it can index a captured canvas
        // directly. The close button is taken as the square at its right end, as wide as the
        // caption is high.
        caption = COXMiniFrameSkinXP::GetFrameCaptionRect(&frame);
        const int h = caption.Height();
        button = CRect(caption.right - h, caption.top, caption.right, caption.bottom);
    }
    void TearDown() override
    {
        // Cleared first so that no message sent while the window is destroyed reaches the part.
        frame.m_pPart = nullptr;
        frame.DestroyWindow();
        GuiParts::TearDown();
    }
    CPoint ButtonOnScreen() const
    {
        // The frame stands at (300, 300), which turns window coordinates into screen coordinates.
        return CPoint(300 + button.CenterPoint().x, 300 + button.top + 3);
    }

    CFakeMiniFrame frame;
    CExposedMiniFrameSkin part{&skin2003};
    CRect caption;
    CRect button;
};

TEST_F(FloatingFrame, NonClientAreaIsPaintedByThePart)
{
    frame.m_pPart = &part;
    Flush(&frame);
    CPixelCanvas canvas(200, 120, kSentinel);
    CaptureWindow(&frame, canvas);
    EXPECT_EQ(canvas.Pixel(0, 0), skin2003.GetFloatingBorderColor());
    EXPECT_EQ(canvas.Pixel(2, 2), skin2003.GetFloatingBorderColor());
    // The border colour is expected at (2, 2) but the frame colour right beside it, so the border
    // has an extra pixel inside its corner.
    EXPECT_EQ(canvas.Pixel(3, 2), skin2003.GetFloatingFrameColor());
    EXPECT_EQ(canvas.Pixel(button.left - 1, caption.top), skin2003.GetFloatingCaptionColor());
}

// frame.m_pPart stays null here: UpdateCloseButton is called directly, and each capture shows what
// that call left on the window. It runs again after every change of cursor or key state, because
// neither change repaints the button by itself in this test.
TEST_F(FloatingFrame, CloseButtonFollowsTheCursorAndTheLeftButton)
{
    if (!MoveCursor(ButtonOnScreen()))
        GTEST_SKIP() << "the cursor cannot be moved here";
    const CPoint face(button.left + 2, button.top + 2);
    const CPoint glyph(button.left + 4, button.top + 4);
    CPixelCanvas canvas(200, 120, kSentinel);
    ASSERT_TRUE(part.UpdateCloseButton(&frame));
    CaptureWindow(&frame, canvas);
    EXPECT_EQ(canvas.Pixel(button.left, button.top), skin2003.GetHotBorderColor());
    EXPECT_EQ(canvas.Pixel(face.x, face.y), skin2003.GetHotBackgroundColor());
    EXPECT_EQ(canvas.Pixel(glyph.x, glyph.y), Sys(COLOR_BTNTEXT));
    {
        CLeftButtonDown down;
        part.UpdateCloseButton(&frame);
        CaptureWindow(&frame, canvas);
        EXPECT_EQ(canvas.Pixel(face.x, face.y), skin2003.GetPressedBackgroundColor());
        EXPECT_EQ(canvas.Pixel(glyph.x, glyph.y), Sys(COLOR_HIGHLIGHTTEXT));
    }
    // Once the cursor has left, the button is idle again.
    MoveCursor(CPoint(5, 5));
    part.UpdateCloseButton(&frame);
    CaptureWindow(&frame, canvas);
    EXPECT_EQ(canvas.Pixel(face.x, face.y), skin2003.GetFloatingCaptionColor());
    EXPECT_EQ(canvas.Pixel(glyph.x, glyph.y), skin2003.GetCaptionTextColor());
}

// ---- The frame part ------------------------------------------------------------------------

TEST_F(GuiParts, FrameIsDrawnOnTheWindow)
{
    COXFrameSkinXP part(&skin2003);
    // Draws on the live window with no Flush afterwards, since a repaint could cover the frame
    // before it is captured.
    part.DrawFrame(&holder);
    CPixelCanvas canvas(400, 300, kSentinel);
    CaptureWindow(&holder, canvas);
    EXPECT_EQ(canvas.Pixel(0, 0), skin2003.GetFrameBorderColor());
    EXPECT_EQ(canvas.Pixel(399, 299), skin2003.GetFrameBorderColor());
}

} // namespace
