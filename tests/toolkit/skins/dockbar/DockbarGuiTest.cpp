// A dock bar's own non-client area painted on screen: the flat parts paint
// the frame around the client area and leave the client area alone; the
// classic part gives the frame back to the system.
#include "tests/toolkit/skins/dockbar/DockbarTestSupport.h"

namespace {

constexpr COLORREF kClientMark = RGB(1, 2, 3);

class DockbarScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "Docking", WS_OVERLAPPEDWINDOW, CRect(20, 20, 500, 300)));
        ASSERT_TRUE(m_dock.Create(m_pFrame, WS_CHILD | WS_VISIBLE | WS_BORDER | CBRS_ALIGN_BOTTOM,
                                  AFX_IDW_DOCKBAR_BOTTOM));
        m_pFrame->ShowWindow(SW_SHOWNA);
        m_pFrame->UpdateWindow();
        // Placed after the frame's layout, which gives an empty dock bar no room.
        m_dock.MoveWindow(10, 10, 300, 60);
        m_dock.UpdateWindow();
        CClientDC dc(&m_dock);
        dc.FillSolidRect(0, 0, 298, 58, kClientMark);
    }
    void TearDown() override
    {
        if (::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
    }
    COLORREF FramePixel(int x, int y)
    {
        CWindowDC dc(&m_dock);
        return dc.GetPixel(x, y);
    }
    COLORREF ClientPixel(int x, int y)
    {
        CClientDC dc(&m_dock);
        return dc.GetPixel(x, y);
    }

    CFrameWnd* m_pFrame = nullptr;
    CDockBar m_dock;
    COXSkinClassic m_classic;
    COXSkinXP m_xp;
    CTestSkin2003 m_2003;
};

TEST_F(DockbarScreenTest, FlatPartsPaintOnlyTheFrame)
{
    m_xp.GetDockbarSkin()->OnNcPaintDockBar(&m_dock);
    EXPECT_EQ(Hex(FramePixel(0, 0)), Hex(m_xp.GetDockBackgroundColor()));
    EXPECT_EQ(Hex(FramePixel(299, 59)), Hex(m_xp.GetDockBackgroundColor()));
    EXPECT_EQ(Hex(ClientPixel(0, 0)), Hex(kClientMark));
    EXPECT_EQ(Hex(ClientPixel(297, 57)), Hex(kClientMark));

    // An empty 2003 dock bar: the dock strip, as the bars docked there show it.
    m_2003.GetDockbarSkin()->OnNcPaintDockBar(&m_dock);
    CPixelCanvas strip(300, 60, kClientMark);
    m_2003.FillDockStrip(strip.GetDC(), &m_dock, FALSE, CPoint(0, 0));
    EXPECT_EQ(Hex(FramePixel(0, 30)), Hex(strip.Pixel(0, 30)));
    EXPECT_EQ(Hex(FramePixel(299, 30)), Hex(strip.Pixel(299, 30)));
    EXPECT_EQ(Hex(ClientPixel(150, 20)), Hex(kClientMark));
}

TEST_F(DockbarScreenTest, TheClassicPartLeavesTheFrameToTheSystem)
{
    const COLORREF original = FramePixel(0, 0);
    m_xp.GetDockbarSkin()->OnNcPaintDockBar(&m_dock);
    ASSERT_NE(Hex(FramePixel(0, 0)), Hex(original)) << "the XP frame looks like the system's";
    m_classic.GetDockbarSkin()->OnNcPaintDockBar(&m_dock);
    EXPECT_EQ(Hex(FramePixel(0, 0)), Hex(original));
    EXPECT_EQ(Hex(ClientPixel(0, 0)), Hex(kClientMark));
}

} // namespace
