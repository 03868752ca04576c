// The tab part: the strip composed off screen (band, page frame and edge
// line, tabs cut at the spin control), single tabs with their edges and
// separators, the spin control's arrows and the page rectangle's margins.
#include "tests/toolkit/skins/tabstatus/TabStatusFixtures.h"
#include "toolkit/skins/OXSkinColors.h"
#include "toolkit/skins/OXTabSkinClassic.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// Start colour of the canvases. A count of 0 for it means that the whole area was painted.
constexpr COLORREF kSentinel = RGB(1, 2, 3);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Default place of the tab control. As it starts at 0, 0, it also serves as the area of a 300 x
// 120 canvas.
const CRect kTabRect(0, 0, 300, 120);

COLORREF Sys(int nIndex)
{
    return ::GetSysColor(nIndex);
}

// Expected colour of the XP part's band and of its unselected tabs: the system's face colour
// scaled by 1.2.
COLORREF LightFace()
{
    return ScaleColor(Sys(COLOR_BTNFACE), 1.2f, 1.2f, 1.2f);
}

// SetUp makes only the holder, because each test needs its own tab style. A test that loops over
// styles destroys the holder, which takes the tab control's window with it, and then creates both
// anew.
class TabPart : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(holder.CreateHolder()); }
    void TearDown() override { holder.DestroyWindow(); }

    void CreateTabs(DWORD dwStyle, std::initializer_list<const char*> names, int nSelected = 0,
                    const CRect& rect = kTabRect)
    {
        ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE | dwStyle, rect, &holder, 7));
        int i = 0;
        for (const char* name : names)
            tab.InsertItem(i++, name);
        // Selected after the inserting, since the index must name a tab that exists.
        tab.SetCurSel(nSelected);
    }
    // Asks the control for its page area, so the expected positions follow the system font and tab
    // height and are not fixed numbers.
    CRect Page()
    {
        CRect rect;
        tab.GetClientRect(&rect);
        tab.AdjustRect(FALSE, &rect);
        return rect;
    }
    CRect ItemRect(int nIndex) const
    {
        CRect rect;
        tab.GetItemRect(nIndex, &rect);
        return rect;
    }
    // A DRAWITEMSTRUCT for one tab drawn into the canvas.
    DRAWITEMSTRUCT ItemFor(CPixelCanvas& canvas, int nIndex, UINT nState) const
    {
        // The tab keeps its place in the control's coordinates, so tests find the drawn pixels in
        // the canvas through rcItem.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_TAB;
        dis.hwndItem = tab.m_hWnd;
        dis.hDC = canvas.GetDC()->GetSafeHdc();
        dis.itemID = static_cast<UINT>(nIndex);
        dis.itemState = nState;
        dis.rcItem = ItemRect(nIndex);
        return dis;
    }
    // An up-down control of our own among the tab control's children, where
    // the control would put its scroll arrows.
    HWND CreateScrollArrows(BOOL bVisible = TRUE)
    {
        // Covers x 260 to 300, the right end of the default client area, and y 0 to 20.
        return ::CreateWindowExA(0, UPDOWN_CLASSA, nullptr,
                                 WS_CHILD | (bVisible ? WS_VISIBLE : 0) | UDS_HORZ, 260, 0, 40, 20,
                                 tab.m_hWnd, nullptr, nullptr, nullptr);
    }

    CHolderWnd holder;
    CFakeSkinnedTab tab;
    COXSkinXP skinXP;
    CTestSkin2003 skin2003;
    // Each part is handed the address of a skin declared above it, so the skin is built first and
    // outlives the part.
    CExposedTabSkin<COXTabSkinXP> partXP{&skinXP};
    CExposedTabSkin<COXTabSkin2003> part2003{&skin2003};
};

// ---- The strip -------------------------------------------------------------------

TEST_F(TabPart, ControlWithoutTabsShowsOnlyItsBackground)
{
    // Nothing is composed, but what was there before must not stay (the MDI
    // tab strip with no child kept stale pixels).
    CreateTabs(0, {});
    // A generic lambda, because the two wrapped parts are different types.
    auto check = [this](auto& part) {
        CPixelCanvas canvas(300, 120, kSentinel);
        // False reports that no strip was composed; the count after it proves that the background
        // was painted anyway.
        EXPECT_FALSE(part.PaintTabControl(canvas.GetDC(), &tab));
        EXPECT_EQ(CountPixels(canvas, kTabRect, kSentinel), 0);
    };
    check(partXP);
    check(part2003);
}

TEST_F(TabPart, XPStripHasALightBandAboveThePageAndAFramedPage)
{
    CreateTabs(0, {"One", "Two"});
    CPixelCanvas canvas(300, 120, kSentinel);
    ASSERT_TRUE(partXP.PaintTabControl(canvas.GetDC(), &tab));
    const CRect page = Page();
    // Right of the tabs the band shows; the page is framed in the shadow
    // colour and filled with the face colour.
    EXPECT_EQ(canvas.Pixel(295, 0), LightFace());
    EXPECT_EQ(canvas.Pixel(295, page.top - 4), LightFace());
    EXPECT_EQ(canvas.Pixel(page.left, page.top + 10), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(page.right - 1, page.top + 10), Sys(COLOR_BTNSHADOW));
    // The lower frame line lies at page.bottom - 2, one pixel further in than the right one at
    // page.right - 1.
    EXPECT_EQ(canvas.Pixel(page.left + 10, page.bottom - 2), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(page.CenterPoint().x, page.CenterPoint().y), Sys(COLOR_BTNFACE));
    EXPECT_EQ(CountPixels(canvas, kTabRect, kSentinel), 0);
}

TEST_F(TabPart, Office2003BandRunsAlongTheToolbarGradientWithAnEdgeLineAtThePage)
{
    struct Case
    {
        DWORD dwStyle;
        const char* what;
    };
    for (const Case& c : {Case{0, "tabs on top"}, Case{TCS_BOTTOM, "tabs at the bottom"}}) {
        // Takes the tab control of the previous round with it, so that CreateTabs can use the same
        // member again with another style.
        holder.DestroyWindow();
        ASSERT_TRUE(holder.CreateHolder());
        CreateTabs(c.dwStyle, {"One", "Two"});
        CPixelCanvas canvas(300, 120, kSentinel);
        ASSERT_TRUE(part2003.PaintTabControl(canvas.GetDC(), &tab)) << c.what;
        const CRect page = Page();
        if (c.dwStyle == TCS_BOTTOM) {
            // With the tabs at the bottom, the band starts below the page: a black line at
            // page.bottom + 2, then the light end of the gradient.
            EXPECT_EQ(canvas.Pixel(295, page.bottom + 2), kBlack) << c.what;
            EXPECT_EQ(canvas.Pixel(295, page.bottom + 3), skin2003.GetToolbarGradientLight())
                << c.what;
        } else {
            // With the tabs on top, the gradient starts dark at the upper edge and a white line
            // closes the band 3 pixels above the page.
            EXPECT_EQ(canvas.Pixel(295, 0), skin2003.GetToolbarGradientDark()) << c.what;
            EXPECT_EQ(canvas.Pixel(295, page.top - 3), kWhite) << c.what;
        }
        EXPECT_EQ(canvas.Pixel(page.CenterPoint().x, page.CenterPoint().y),
                  skin2003.GetDockBackgroundColor())
            << c.what;
    }
}

TEST_F(TabPart, MultiRowControlGetsNoBandAndNoEdgeLine)
{
    // Six names in a control only 150 wide should force a second row.
    CreateTabs(TCS_MULTILINE | TCS_RAGGEDRIGHT,
               {"First tab", "Second tab", "Third tab", "Fourth tab", "Fifth tab", "Sixth"}, 0,
               CRect(0, 0, 150, 160));
    // Whether the tabs wrap depends on the system font, so a single row skips the test and does
    // not fail it.
    if (tab.GetRowCount() < 2)
        GTEST_SKIP() << "the tab control made one row";
    CPixelCanvas canvas(150, 160, kSentinel);
    ASSERT_TRUE(part2003.PaintTabControl(canvas.GetDC(), &tab));
    const CRect page = Page();
    // Wherever no tab lies between the top and the page, the background shows.
    std::vector<CRect> tabs;
    // The rectangles are collected once, as the loops below test every pixel above the page
    // against each of them.
    for (int i = 0; i < tab.GetItemCount(); ++i)
        tabs.push_back(ItemRect(i));
    int checked = 0;
    for (int y = 0; y < page.top - 1; ++y) {
        for (int x = 0; x < 150; ++x) {
            bool inTab = false;
            for (const CRect& rect : tabs)
                inTab = inTab || rect.PtInRect(CPoint(x, y));
            if (inTab)
                continue;
            EXPECT_EQ(canvas.Pixel(x, y), skin2003.GetDockBackgroundColor()) << x << "," << y;
            ++checked;
        }
    }
    // Without this, the test would pass even if the tabs covered the whole area and no pixel had
    // been compared.
    EXPECT_GT(checked, 0);
}

TEST_F(TabPart, ContainerFramesItsOwnPage)
{
    CreateTabs(TCS_BOTTOM, {"One"});
    // With this flag the part must frame m_rectContainerPage and not the page it would get from
    // the control.
    tab.m_bContainer = TRUE;
    tab.m_rectContainerPage = CRect(20, 20, 120, 60);
    CPixelCanvas canvas(300, 120, kSentinel);
    ASSERT_TRUE(partXP.PaintTabControl(canvas.GetDC(), &tab));
    // The frame lies one pixel outside the rectangle: column 19 left of 20, and column 120, which
    // a CRect with right 120 no longer includes.
    EXPECT_EQ(canvas.Pixel(19, 40), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(120, 40), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(60, 19), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.Pixel(60, 40), Sys(COLOR_BTNFACE));
}

TEST_F(TabPart, TabImageIsComposedWithItsTab)
{
    constexpr COLORREF kImageColour = RGB(200, 20, 40);
    HIMAGELIST hImages = ::ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
    ASSERT_TRUE(hImages != nullptr);
    {
        CPixelCanvas image(16, 16, kImageColour);
        // Made compatible with the canvas's DC. A fresh memory DC holds a monochrome bitmap, and
        // one compatible with that would lose the colour.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(image.GetDC()->GetSafeHdc(), 16, 16);
        HDC hDC = ::CreateCompatibleDC(nullptr);
        // The old bitmap is selected back before ImageList_Add, since a bitmap can be in only one
        // DC at a time and cannot be deleted while selected.
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        ::BitBlt(hDC, 0, 0, 16, 16, image.GetDC()->GetSafeHdc(), 0, 0, SRCCOPY);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::ImageList_Add(hImages, hBitmap, nullptr);
        ::DeleteObject(hBitmap);
    }
    CreateTabs(0, {});
    tab.SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hImages));
    // Only this tab names an image, index 0; the next has none and must show no pixel of the image
    // colour.
    tab.InsertItem(0, "Pictured", 0);
    tab.InsertItem(1, "Plain");
    CPixelCanvas canvas(300, 120, kSentinel);
    ASSERT_TRUE(partXP.PaintTabControl(canvas.GetDC(), &tab));
    // The image lies 3 pixels in from the tab's left and 2 below its top.
    const CRect rect = ItemRect(0);
    EXPECT_EQ(canvas.Pixel(rect.left + 3, rect.top + 2), kImageColour);
    // The opposite corner of the 16 x 16 image: 3 + 15 = 18 across and 2 + 15 = 17 down.
    EXPECT_EQ(canvas.Pixel(rect.left + 18, rect.top + 17), kImageColour);
    EXPECT_FALSE(HasPixel(canvas, ItemRect(1), kImageColour));
    // A tab control does not own its image list, so the list is taken away from it before being
    // destroyed.
    tab.SendMessage(TCM_SETIMAGELIST, 0, 0);
    ::ImageList_Destroy(hImages);
}

// ---- The spin control's place in the strip ----------------------------------------

TEST_F(TabPart, PaintingAttachesTheSpinMemberToTheControlsScrollArrows)
{
    CreateTabs(0, {"One"});
    const HWND hArrows = CreateScrollArrows();
    // CreateTabs adds only one short tab, so the control needs no arrows of its own and this
    // window is the one to be found.
    ASSERT_NE(hArrows, nullptr);
    CPixelCanvas canvas(300, 120, kSentinel);
    partXP.PaintTabControl(canvas.GetDC(), &tab);
    EXPECT_EQ(tab.m_spin.GetSafeHwnd(), hArrows);
    // Attached once; a second paint keeps it.
    partXP.PaintTabControl(canvas.GetDC(), &tab);
    EXPECT_EQ(tab.m_spin.GetSafeHwnd(), hArrows);
}

TEST_F(TabPart, TabsUnderTheSpinAreHiddenOrCut)
{
    CreateTabs(0, {"One"});
    ASSERT_NE(CreateScrollArrows(), nullptr);
    // IsTabVisible goes by tab.m_spin, so it has to be attached first; the painting that would do
    // so is left out here.
    partXP.AttachSpin(&tab);
    ASSERT_NE(tab.m_spin.GetSafeHwnd(), nullptr);
    // The client is 300 wide and the spin 40: tabs end at 260.
    struct Case
    {
        CRect rect;
        BOOL bVisible;
        // The right edge expected after the call, because IsTabVisible may shorten the rectangle
        // it is given.
        int nRight;
    };
    // A tab from 200 to 280 is cut to 260. One starting at 260 still counts as visible, one
    // starting at 261 is hidden and keeps its right edge of 290. On the left side, a tab ending at
    // 3 is hidden and one ending at 4 is not.
    for (const Case& c :
         {Case{CRect(10, 2, 100, 20), TRUE, 100}, Case{CRect(200, 2, 280, 20), TRUE, 260},
          Case{CRect(260, 2, 280, 20), TRUE, 260}, Case{CRect(261, 2, 290, 20), FALSE, 290},
          Case{CRect(-40, 2, 3, 20), FALSE, 3}, Case{CRect(-40, 2, 4, 20), TRUE, 4}}) {
        CRect rect = c.rect;
        EXPECT_EQ(partXP.IsTabVisible(0, rect, &tab), c.bVisible) << c.rect.left;
        EXPECT_EQ(rect.right, c.nRight) << c.rect.left;
    }
    // A hidden spin hides nothing.
    tab.m_spin.ShowWindow(SW_HIDE);
    CRect rect(261, 2, 290, 20);
    // The same rectangle was hidden above while the spin was visible.
    EXPECT_TRUE(partXP.IsTabVisible(0, rect, &tab));
}

// ---- One tab ----------------------------------------------------------------------

TEST_F(TabPart, SeparatorIsLeftOutBeforeAPressedTab)
{
    // The pressed state belongs to tab controls with the button style.
    CreateTabs(TCS_BUTTONS, {"One", "Two", "Three"}, 0);
    TCITEMA item = {};
    item.mask = TCIF_STATE;
    item.dwStateMask = TCIS_BUTTONPRESSED;
    item.dwState = TCIS_BUTTONPRESSED;
    tab.SetItem(1, &item);
    // Cleared and read back from the control, to learn whether it kept the pressed state.
    item.dwState = 0;
    tab.GetItem(1, &item);
    if ((item.dwState & TCIS_BUTTONPRESSED) == 0)
        GTEST_SKIP() << "the tab control keeps no pressed state";

    struct Case
    {
        // The 2003 part derives from the XP part, so this pointer can hold either.
        COXTabSkinXP* pPart;
        COLORREF clrSeparator;
    };
    for (const Case& c :
         {Case{&partXP, Sys(COLOR_BTNSHADOW)}, Case{&part2003, skin2003.GetFrameBorderColor()}}) {
        // Tab 0 stands before the pressed tab 1 and must have no separator; tab 1 stands before
        // the unpressed tab 2 and must have one.
        for (int nIndex : {0, 1}) {
            CPixelCanvas canvas(300, 120, kSentinel);
            DRAWITEMSTRUCT dis = ItemFor(canvas, nIndex, 0);
            c.pPart->DrawTabBorder(&dis, &tab);
            const CRect rect(dis.rcItem);
            // The separator takes the last column of a tab; half way down it is clear of the top
            // and bottom edges.
            const COLORREF clrEdge = canvas.Pixel(rect.right - 1, rect.CenterPoint().y);
            if (nIndex == 0)
                EXPECT_NE(clrEdge, c.clrSeparator) << "tab before the pressed one";
            else
                EXPECT_EQ(clrEdge, c.clrSeparator) << "tab before an unpressed one";
        }
    }
}

TEST_F(TabPart, SelectedTabIsEdgedWhiteAndBlack)
{
    for (DWORD dwStyle : {DWORD{0}, DWORD{TCS_BOTTOM}}) {
        holder.DestroyWindow();
        ASSERT_TRUE(holder.CreateHolder());
        CreateTabs(dwStyle, {"One", "Two"});
        CPixelCanvas canvas(300, 120, kSentinel);
        DRAWITEMSTRUCT dis = ItemFor(canvas, 0, ODS_SELECTED);
        partXP.DrawTabBorder(&dis, &tab);
        const CRect r(dis.rcItem);
        const int yMiddle = r.CenterPoint().y;
        // The left edge is white and the right one black in both styles. The edge away from the
        // page is the top one for tabs on top, in white, and the bottom one for tabs at the
        // bottom, in black.
        EXPECT_EQ(canvas.Pixel(r.left, yMiddle), kWhite) << dwStyle;
        EXPECT_EQ(canvas.Pixel(r.right - 1, yMiddle), kBlack) << dwStyle;
        if (dwStyle == TCS_BOTTOM)
            EXPECT_EQ(canvas.Pixel(r.CenterPoint().x, r.bottom - 1), kBlack);
        else
            EXPECT_EQ(canvas.Pixel(r.CenterPoint().x, r.top), kWhite);
    }
}

TEST_F(TabPart, TabNextToThePageGetsItsEdgeLineOnThePageSide)
{
    for (DWORD dwStyle : {DWORD{0}, DWORD{TCS_BOTTOM}}) {
        holder.DestroyWindow();
        ASSERT_TRUE(holder.CreateHolder());
        // The second tab is selected, so tab 0 is drawn as an unselected one.
        CreateTabs(dwStyle, {"One", "Two"}, 1);
        CPixelCanvas canvas(300, 120, kSentinel);
        DRAWITEMSTRUCT dis = ItemFor(canvas, 0, 0);
        partXP.DrawTabBorder(&dis, &tab);
        const CRect r(dis.rcItem);
        // Two pixels in, clear of the tab's left edge.
        const int x = r.left + 2;
        if (dwStyle == TCS_BOTTOM) {
            // For tabs at the bottom the page lies above, so the line is on the top row; for tabs
            // on top it is on the last row. The opposite row must stay undrawn.
            EXPECT_EQ(canvas.Pixel(x, r.top), kBlack);
            EXPECT_EQ(canvas.Pixel(x, r.bottom - 1), kSentinel);
        } else {
            EXPECT_EQ(canvas.Pixel(x, r.bottom - 1), kWhite);
            EXPECT_EQ(canvas.Pixel(x, r.top), kSentinel);
        }
    }
}

TEST_F(TabPart, TabFillsAndTextColoursFollowTheSelection)
{
    CreateTabs(0, {"Wide tab one", "Wide tab two"});
    struct Case
    {
        COXTabSkinXP* pPart;
        UINT nState;
        COLORREF clrTop; // the first row of the tab
        COLORREF clrText;
        const char* what;
    };
    const Case cases[] = {
        {&partXP, 0, LightFace(), skinXP.GetInactiveTabTextColor(), "XP"},
        {&partXP, ODS_SELECTED, Sys(COLOR_BTNFACE), Sys(COLOR_BTNTEXT), "XP selected"},
        {&part2003, 0, skin2003.GetToolbarGradientDark(), skin2003.GetInactiveTabTextColor(),
         "2003"},
        {&part2003, ODS_SELECTED, skin2003.GetCaptionGradientLight(), Sys(COLOR_BTNTEXT),
         "2003 selected"},
    };
    for (const Case& c : cases) {
        CPixelCanvas canvas(300, 120, kSentinel);
        DRAWITEMSTRUCT dis = ItemFor(canvas, 0, c.nState);
        c.pPart->DrawTabItem(&dis, &tab);
        const CRect r(dis.rcItem);
        // The first row is enough to tell the fills apart, also where a gradient runs down from
        // it.
        EXPECT_EQ(canvas.Pixel(r.left, r.top), c.clrTop) << c.what;
        EXPECT_TRUE(HasPixel(canvas, r, c.clrText)) << c.what;
        // DrawTabItem must cover the tab completely, whereas DrawTabBorder leaves pixels untouched
        // in the test above.
        EXPECT_EQ(CountPixels(canvas, r, kSentinel), 0) << c.what;
    }
}

TEST_F(TabPart, Office2003TabsAtTheBottomRunFromThePageDownwards)
{
    CreateTabs(TCS_BOTTOM, {"One", "Two"});
    CPixelCanvas canvas(300, 120, kSentinel);
    DRAWITEMSTRUCT dis = ItemFor(canvas, 1, 0);
    part2003.DrawTabItem(&dis, &tab);
    // The first row of a bottom tab touches the page and gets the light colour; for tabs on top
    // the first row is the outer one and dark.
    EXPECT_EQ(canvas.Pixel(dis.rcItem.left, dis.rcItem.top), skin2003.GetToolbarGradientLight());
}

// ---- The spin control ---------------------------------------------------------------

class SpinPart : public TabPart
{
protected:
    void SetUp() override
    {
        // Runs first, because it creates the holder that CreateTabs needs as parent.
        TabPart::SetUp();
        CreateTabs(0, {"One"});
        hArrows = CreateScrollArrows();
        ASSERT_NE(hArrows, nullptr);
        ::SendMessageA(hArrows, UDM_SETRANGE32, 0, 3);
        ::SetCursorPos(0, 0);
    }
    // SetUp gives a range of 0 to 3, so 0 and 3 are the ends at which one arrow cannot move on.
    void SetPos(int nPos) { ::SendMessageA(hArrows, UDM_SETPOS32, 0, nPos); }
    // The colour at the middle of the left or right arrow.
    COLORREF ArrowCentre(CPixelCanvas& canvas, BOOL bLeft) const
    {
        // 40 x 20 pixels: buttons of 18 pixels from x 2 and x 18, from y 2.
        const CRect button = bLeft ? CRect(2, 2, 19, 20) : CRect(18, 2, 35, 20);
        // Takes the arrow as 4 wide and 8 high, centred in its button. For the left one, cx = 2 +
        // 13 / 2 = 8 and cy = 2 + 10 / 2 = 7, so the pixel read is (10, 10); for the right one it
        // is (26, 10).
        const int cx = button.left + (button.Width() - 4) / 2;
        const int cy = button.top + (button.Height() - 8) / 2;
        return canvas.Pixel(cx + 2, cy + 3);
    }

    // A child of the tab control, so its window goes when TearDown destroys the holder.
    HWND hArrows = nullptr;
};

TEST_F(SpinPart, ArrowThatCannotMoveFurtherIsAnOutline)
{
    struct Case
    {
        int nPos;
        bool bLeftFilled;
        bool bRightFilled;
    };
    // May be a temporary object of MFC's handle map, so it is used within this test and not
    // stored.
    CWnd* pArrows = CWnd::FromHandle(hArrows);
    for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{3, true, false}}) {
        SetPos(c.nPos);
        auto check = [&](auto& part, COLORREF clrArrow) {
            CPixelCanvas canvas(40, 20, kSentinel);
            part.PaintSpinButton(canvas.GetDC(), pArrows);
            // An arrow that can still move is filled with the text colour; one at its end is only
            // outlined, so its middle is white.
            EXPECT_EQ(ArrowCentre(canvas, TRUE), c.bLeftFilled ? clrArrow : kWhite) << c.nPos;
            EXPECT_EQ(ArrowCentre(canvas, FALSE), c.bRightFilled ? clrArrow : kWhite) << c.nPos;
            // The outer 2-pixel margins are left to what lies beneath.
            EXPECT_EQ(canvas.Pixel(0, 10), kSentinel);
            EXPECT_EQ(canvas.Pixel(39, 10), kSentinel);
            EXPECT_EQ(canvas.Pixel(20, 0), kSentinel);
        };
        check(partXP, skinXP.GetInactiveTabTextColor());
        check(part2003, skin2003.GetInactiveTabTextColor());
    }
}

TEST_F(SpinPart, Office2003SpinSitsOnTheStripsBand)
{
    SetPos(1);
    CPixelCanvas strip(300, 120, kSentinel);
    // Paints the whole strip as the reference for the spin's background.
    ASSERT_TRUE(part2003.PaintTabControl(strip.GetDC(), &tab));
    CPixelCanvas spin(40, 20, kSentinel);
    part2003.PaintSpinButton(spin.GetDC(), CWnd::FromHandle(hArrows));
    // Away from the arrows the spin shows the strip behind it.
    for (const CPoint& pt : {CPoint(3, 3), CPoint(3, 18), CPoint(33, 4), CPoint(20, 17)})
        EXPECT_EQ(spin.Pixel(pt.x, pt.y), strip.Pixel(260 + pt.x, pt.y)) << pt.x << "," << pt.y;
}

// ---- Borders and the page rectangle ---------------------------------------------------

TEST_F(TabPart, PageRectangleWidensOnTheSidesWithoutTabs)
{
    struct Case
    {
        DWORD dwStyle;
        CRect expected;
    };
    // A margin of 4 widens 10..100 to 6..104, but not on the side of the tabs: with tabs at the
    // bottom the lower edge stays at 100, with tabs on top the upper edge stays at 10.
    for (const Case& c :
         {Case{TCS_BOTTOM, CRect(6, 6, 104, 100)}, Case{0, CRect(6, 10, 104, 104)}}) {
        holder.DestroyWindow();
        ASSERT_TRUE(holder.CreateHolder());
        CreateTabs(c.dwStyle, {"One"});
        CRect rect(10, 10, 100, 100);
        part2003.AdjustPageRect(rect, 4, &tab);
        EXPECT_EQ(rect, c.expected) << c.dwStyle;
        // The classic part leaves it alone.
        CRect classic(10, 10, 100, 100);
        COXTabSkinClassic().AdjustPageRect(classic, 4, &tab);
        EXPECT_EQ(classic, CRect(10, 10, 100, 100));
    }
    // Shrinks the control to nothing; the rectangle must then come back unchanged, although a
    // margin of 5 is asked for.
    tab.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    CRect rect(10, 10, 100, 100);
    partXP.AdjustPageRect(rect, 5, &tab);
    EXPECT_EQ(rect, CRect(10, 10, 100, 100)) << "empty client";
}

TEST_F(TabPart, WorkspaceBorderIsFlatOrSunken)
{
    const CRect rectWindow(0, 0, 50, 30);
    CPixelCanvas flat(50, 30, kSentinel);
    part2003.DrawWorkspaceNonClient(flat.GetDC(), rectWindow, nullptr);
    // One pixel of border all round: both outer corners are coloured and (1, 1) is already left
    // alone.
    EXPECT_EQ(flat.Pixel(0, 0), skin2003.GetFrameBorderColor());
    EXPECT_EQ(flat.Pixel(49, 29), skin2003.GetFrameBorderColor());
    EXPECT_EQ(flat.Pixel(1, 1), kSentinel);

    CPixelCanvas sunken(50, 30, kSentinel);
    COXTabSkinClassic().DrawWorkspaceNonClient(sunken.GetDC(), rectWindow, nullptr);
    // Sunken means dark on the left and light on the right, read at row 10 to stay clear of the
    // corners.
    EXPECT_EQ(sunken.Pixel(0, 10), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(sunken.Pixel(49, 10), Sys(COLOR_BTNHIGHLIGHT));
}

} // namespace
