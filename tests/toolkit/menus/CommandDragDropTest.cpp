// The pieces every customizable control shares for command drag and drop:
// the "UTB_Command_Button" packer (exact bytes, block size), the bounded
// reader (malformed blocks refused, never a read past the block, even at the
// end of a page), and the drop target and source that turn OLE's callbacks
// into the private messages with their default answers.
#include "toolkit/menus/OXCommandDragData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- Building blocks ------------------------------------------------------------

void PutDword(std::vector<BYTE>& data, UINT nValue)
{
    for (int i = 0; i < 4; ++i)
        data.push_back(static_cast<BYTE>(nValue >> (8 * i)));
}

// One record as the format lays it out.
std::vector<BYTE> Record(UINT nId, const std::string& text, UINT nImage, BYTE nStyle,
                         UINT nContinuation)
{
    std::vector<BYTE> data;
    PutDword(data, nId);
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
    PutDword(data, nImage);
    data.push_back(nStyle);
    PutDword(data, nContinuation);
    return data;
}

std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> records)
{
    std::vector<BYTE> data;
    for (const auto& record : records)
        data.insert(data.end(), record.begin(), record.end());
    return data;
}

constexpr UINT kNone = COXCommandRecord::kNoImage;
constexpr UINT kPopup = COXCommandRecord::kPopupId;

// The popup P of the format's example: A (100), a separator, S holding B (101).
class NestedPopup
{
public:
    NestedPopup()
    {
        HMENU hInner = ::CreatePopupMenu();
        ::AppendMenuA(hInner, MF_STRING, 101, "B");
        m_hMenu = ::CreatePopupMenu();
        ::AppendMenuA(m_hMenu, MF_STRING, 100, "A\tCtrl+A");
        ::AppendMenuA(m_hMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hInner), "S");
    }
    ~NestedPopup() { ::DestroyMenu(m_hMenu); }
    HMENU Get() const { return m_hMenu; }

    static std::vector<BYTE> Expected()
    {
        return Join({Record(kPopup, "P", 7, 0, 2), Record(100, "A\tCtrl+A", kNone, 0, 1),
                     Record(0, "", kNone, 0, 1), Record(kPopup, "S", kNone, 0, 2),
                     Record(101, "B", kNone, 0, 0)});
    }

private:
    HMENU m_hMenu;
};

std::vector<BYTE> GlobalBytes(COleDataSource* pSource, SIZE_T* pGlobalSize)
{
    FORMATETC format{OXGetCommandDragFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(pSource->GetInterface()->GetData(&format, &medium)))
        return {};
    *pGlobalSize = ::GlobalSize(medium.hGlobal);
    const auto* pData = static_cast<const BYTE*>(::GlobalLock(medium.hGlobal));
    std::vector<BYTE> bytes(pData, pData + *pGlobalSize);
    ::GlobalUnlock(medium.hGlobal);
    ::ReleaseStgMedium(&medium);
    return bytes;
}

// ---- Packing --------------------------------------------------------------------

TEST(CommandDragData, FormatIsRegisteredAtStartUp)
{
    char name[64] = {};
    ASSERT_GT(::GetClipboardFormatNameA(OXGetCommandDragFormat(), name, sizeof(name)), 0);
    EXPECT_STREQ(name, "UTB_Command_Button");
}

TEST(CommandDragData, NestedPopupPacksTheContinuationSequenceAndExactBytes)
{
    NestedPopup popup;
    const std::vector<BYTE> expected = NestedPopup::Expected();
    EXPECT_EQ(GetSubmenuDataSize(popup.Get()), static_cast<int>(expected.size() - 15));

    COleDataSource* pSource = PackCommandData("P", 7, kPopup, 0, popup.Get());
    ASSERT_NE(pSource, nullptr);
    SIZE_T nGlobalSize = 0;
    const std::vector<BYTE> bytes = GlobalBytes(pSource, &nGlobalSize);
    delete pSource;
    EXPECT_EQ(nGlobalSize, expected.size());
    EXPECT_EQ(bytes, expected);

    COXCommandItem command;
    ASSERT_TRUE(OXReadCommandData(bytes.data(), bytes.size(), command));
    EXPECT_EQ(command.record.strText, "P");
    ASSERT_EQ(command.children.size(), 3u);
    EXPECT_EQ(command.children[0].record.strText, "A\tCtrl+A");
    ASSERT_EQ(command.children[2].children.size(), 1u);
    EXPECT_EQ(command.children[2].children[0].record.nId, 101u);
}

TEST(CommandDragData, SingleButtonIsOneRecordEndingTheData)
{
    COleDataSource* pSource = PackCommandData("Open", 3, 200, TBSTYLE_CHECK, nullptr);
    ASSERT_NE(pSource, nullptr);
    SIZE_T nGlobalSize = 0;
    const std::vector<BYTE> bytes = GlobalBytes(pSource, &nGlobalSize);
    delete pSource;
    EXPECT_EQ(nGlobalSize, 14u + 4u);
    EXPECT_EQ(bytes, Record(200, "Open", 3, TBSTYLE_CHECK, 0));
}

// A text longer than any fixed buffer is measured and written from the same
// source, so the block still holds exactly the records.
TEST(CommandDragData, LongItemTextsFitTheirBlock)
{
    const std::string longText(1000, 'x');
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, 100, longText.c_str());
    COleDataSource* pSource = PackCommandData("P", 0, kPopup, 0, hMenu);
    ::DestroyMenu(hMenu);
    SIZE_T nGlobalSize = 0;
    const std::vector<BYTE> bytes = GlobalBytes(pSource, &nGlobalSize);
    delete pSource;
    EXPECT_EQ(bytes, Join({Record(kPopup, "P", 0, 0, 2), Record(100, longText, kNone, 0, 0)}));
}

// ---- Reading --------------------------------------------------------------------

TEST(CommandDragData, MalformedBlocksAreRefused)
{
    const std::vector<BYTE> good = NestedPopup::Expected();
    std::vector<BYTE> noNul = Record(100, "Open", kNone, 0, 0);
    noNul.resize(8); // id and the text, cut before its zero
    std::vector<BYTE> deep;
    for (int i = 0; i <= kMaxCommandDataDepth + 1; ++i) {
        const auto record = Record(kPopup, "P", kNone, 0, 2);
        deep.insert(deep.end(), record.begin(), record.end());
    }
    const auto leaf = Record(1, "L", kNone, 0, 0);
    deep.insert(deep.end(), leaf.begin(), leaf.end());
    struct Case
    {
        const char* name;
        std::vector<BYTE> data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"no NUL", noNul},
        {"continuation 1 to the end",
         Join({Record(kPopup, "P", kNone, 0, 2), Record(1, "A", kNone, 0, 1),
               Record(2, "B", kNone, 0, 1)})},
        {"first record continues its level", Record(1, "A", kNone, 0, 1)},
        {"unknown continuation", Join({Record(kPopup, "P", kNone, 0, 2), Record(1, "A", 0, 0, 9)})},
        {"submenu never ends the data",
         Join({Record(kPopup, "P", kNone, 0, 2), Record(1, "A", kNone, 0, 2)})},
        {"nesting too deep", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COXCommandItem command;
        EXPECT_FALSE(OXReadCommandData(c.data.data(), c.data.size(), command));
        EXPECT_TRUE(command.children.empty());
    }
    // Every cut of a good block is a short block.
    for (size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        COXCommandItem command;
        EXPECT_FALSE(OXReadCommandData(good.data(), size, command));
    }
}

// A block that ends where readable memory ends: a reader that looked one
// byte past it would fault.
class PageEnd
{
public:
    PageEnd()
    {
        SYSTEM_INFO info{};
        ::GetSystemInfo(&info);
        m_nPage = info.dwPageSize;
        m_pBase = static_cast<BYTE*>(
            ::VirtualAlloc(nullptr, 2 * m_nPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD dwOld = 0;
        ::VirtualProtect(m_pBase + m_nPage, m_nPage, PAGE_NOACCESS, &dwOld);
    }
    ~PageEnd() { ::VirtualFree(m_pBase, 0, MEM_RELEASE); }
    const BYTE* Place(const std::vector<BYTE>& data)
    {
        BYTE* pAt = m_pBase + m_nPage - data.size();
        std::memcpy(pAt, data.data(), data.size());
        return pAt;
    }

private:
    SIZE_T m_nPage = 0;
    BYTE* m_pBase = nullptr;
};

TEST(CommandDragData, BlockAtTheEndOfAPageIsReadWithinItself)
{
    PageEnd page;
    const std::vector<BYTE> good = NestedPopup::Expected();
    COXCommandItem command;
    EXPECT_TRUE(OXReadCommandData(page.Place(good), good.size(), command));
    std::vector<BYTE> noNul = {1, 0, 0, 0, 'A', 'B', 'C'};
    EXPECT_FALSE(OXReadCommandData(page.Place(noNul), noNul.size(), command));
    for (size_t size = 1; size < good.size(); ++size) {
        const std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<long>(size));
        EXPECT_FALSE(OXReadCommandData(page.Place(cut), cut.size(), command)) << size;
    }
}

// ---- Drop target and source -------------------------------------------------------

// A window that notes the drag-and-drop messages and answers them as told.
class CAnsweringWnd : public CWnd
{
public:
    BOOL CreateHidden(DWORD dwScrollStyle = 0)
    {
        return CreateEx(0, AfxRegisterWndClass(0), "drop", WS_POPUP | dwScrollStyle, 0, 0, 100, 100,
                        nullptr, nullptr);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_OXDRAGENTER && message <= WM_OXQUERYCONTINUEDRAG) {
            m_messages.push_back(message);
            if (!m_bAnswer)
                return 0;
            if (message <= WM_OXDROPEX) {
                auto* pRecord = reinterpret_cast<COXDragDropTargetRecord*>(lParam);
                m_lastTarget = *pRecord;
                COXCommandItem command;
                if (OXReadCommandData(pRecord->pDataObject, command))
                    m_nSeenCommand = command.record.nId;
                pRecord->result = m_lResult;
                if (message == WM_OXDRAGSCROLL && m_bAsksToScroll)
                    pRecord->result = static_cast<LRESULT>(DROPEFFECT_SCROLL);
            } else {
                auto* pRecord = reinterpret_cast<COXDragDropSourceRecord*>(lParam);
                m_lastSource = *pRecord;
                pRecord->result = m_lResult;
            }
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    BOOL m_bAnswer = FALSE;
    BOOL m_bAsksToScroll = FALSE; // answers the scroll message with DROPEFFECT_SCROLL
    LRESULT m_lResult = 0;
    UINT m_nSeenCommand = 0;
    std::vector<UINT> m_messages;
    COXDragDropTargetRecord m_lastTarget;
    COXDragDropSourceRecord m_lastSource;
};

class DragDropTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateHidden());
        ASSERT_TRUE(m_target.Register(&m_wnd));
        m_pData = PackCommandData("Open", 1, 100, 0, nullptr);
    }
    void TearDown() override
    {
        m_target.Revoke();
        m_wnd.DestroyWindow();
        delete m_pData;
    }

    IDropTarget* Target() { return m_target.GetInterface(); }

    CAnsweringWnd m_wnd;
    COXDragDropTarget m_target;
    COleDataSource* m_pData = nullptr;
};

TEST_F(DragDropTest, SilentWindowGetsTheDefaultAnswers)
{
    const POINTL pt{10, 10};
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Target()->DragEnter(m_pData->GetInterface(), MK_LBUTTON, pt, &dwEffect);
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_NONE));
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Target()->DragOver(MK_LBUTTON, pt, &dwEffect);
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_NONE));
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Target()->Drop(m_pData->GetInterface(), 0, pt, &dwEffect);
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_NONE));
    // Scroll is asked before enter and over, over and drop-ex at the drop;
    // a drop nobody accepted is never offered.
    const std::vector<UINT> expected = {WM_OXDRAGSCROLL, WM_OXDRAGENTER, WM_OXDRAGSCROLL,
                                        WM_OXDRAGOVER,   WM_OXDRAGOVER,  WM_OXDROPEX};
    EXPECT_EQ(m_wnd.m_messages, expected);
}

TEST_F(DragDropTest, AnsweringWindowDecidesWithItsRecord)
{
    m_wnd.m_bAnswer = TRUE;
    m_wnd.m_lResult = DROPEFFECT_COPY;
    POINT screen{0, 0};
    ::ClientToScreen(m_wnd.m_hWnd, &screen);
    const POINTL pt{screen.x + 12, screen.y + 34};
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Target()->DragEnter(m_pData->GetInterface(), MK_LBUTTON | MK_CONTROL, pt, &dwEffect);
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(m_wnd.m_lastTarget.pWnd, &m_wnd);
    EXPECT_EQ(m_wnd.m_lastTarget.point, CPoint(12, 34));
    EXPECT_EQ(m_wnd.m_lastTarget.dwKeyState, static_cast<DWORD>(MK_LBUTTON | MK_CONTROL));
    EXPECT_EQ(m_wnd.m_nSeenCommand, 100u); // the drag's data reached the window
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Target()->Drop(m_pData->GetInterface(), 0, pt, &dwEffect);
    // Drop-ex answered with the window's effect, so no drop message follows.
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(m_wnd.m_messages.back(), WM_OXDROPEX);
    EXPECT_EQ(m_wnd.m_lastTarget.dropList, static_cast<DWORD>(DROPEFFECT_COPY | DROPEFFECT_MOVE));
}

// A window that asks to be scrolled, with a vertical range of 0 to 10 (page 1).
class DragScrollTest : public ::testing::Test
{
protected:
    static constexpr int kLast = 10;

    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
    void SetUp() override
    {
        ASSERT_TRUE(m_scrolling.CreateHidden(WS_VSCROLL));
        ASSERT_TRUE(m_scrollTarget.Register(&m_scrolling));
        m_scrolling.m_bAnswer = TRUE;
        m_scrolling.m_bAsksToScroll = TRUE;
        m_scrolling.m_lResult = DROPEFFECT_COPY;
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, kLast, 1, 0, 0};
        m_scrolling.SetScrollInfo(SB_VERT, &info);
        m_pData = PackCommandData("Open", 1, 100, 0, nullptr);
        // No step is taken within a test: only the answers are looked at.
        m_nDelay = COleDropTarget::nScrollDelay;
        COleDropTarget::nScrollDelay = 60000;
    }
    void TearDown() override
    {
        COleDropTarget::nScrollDelay = m_nDelay;
        m_scrollTarget.Revoke();
        m_scrolling.DestroyWindow();
        delete m_pData;
    }
    // A client point of the window in screen coordinates.
    POINTL At(int x, int y)
    {
        POINT point{x, y};
        ::ClientToScreen(m_scrolling.m_hWnd, &point);
        return POINTL{point.x, point.y};
    }
    CRect Client()
    {
        CRect rect;
        m_scrolling.GetClientRect(&rect);
        return rect;
    }
    POINTL NearBottom() { return At(Client().CenterPoint().x, Client().bottom - 2); }
    POINTL Middle() { return At(Client().CenterPoint().x, Client().CenterPoint().y); }
    IDropTarget* Target() { return m_scrollTarget.GetInterface(); }

    CAnsweringWnd m_scrolling;
    COXDragDropTarget m_scrollTarget;
    COleDataSource* m_pData = nullptr;
    UINT m_nDelay = 0;
};

// Over the scroll inset the answer is the scroll effect of the keys held,
// limited to what the source allows; the scroll bit always stays.
TEST_F(DragScrollTest, KeysChooseTheScrollEffect)
{
    struct Case
    {
        DWORD dwKeys;
        DWORD dwAllowed;
        DWORD dwExpected;
    };
    constexpr DWORD kCopyMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    constexpr DWORD kAll = kCopyMove | DROPEFFECT_LINK;
    const Case cases[] = {
        {MK_LBUTTON, kCopyMove, DROPEFFECT_SCROLL | DROPEFFECT_MOVE},
        {MK_LBUTTON | MK_CONTROL, kCopyMove, DROPEFFECT_SCROLL | DROPEFFECT_COPY},
        {MK_LBUTTON | MK_SHIFT, kCopyMove, DROPEFFECT_SCROLL | DROPEFFECT_MOVE},
        {MK_LBUTTON | MK_ALT, kCopyMove, DROPEFFECT_SCROLL | DROPEFFECT_MOVE},
        {MK_LBUTTON | MK_CONTROL | MK_SHIFT, kAll, DROPEFFECT_SCROLL | DROPEFFECT_LINK},
        {MK_LBUTTON | MK_CONTROL | MK_SHIFT, kCopyMove, DROPEFFECT_SCROLL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys " << c.dwKeys << " allowed " << c.dwAllowed);
        DWORD dwEffect = c.dwAllowed;
        Target()->DragEnter(m_pData->GetInterface(), c.dwKeys, NearBottom(), &dwEffect);
        EXPECT_EQ(dwEffect, c.dwExpected);
        dwEffect = c.dwAllowed;
        Target()->DragOver(c.dwKeys, NearBottom(), &dwEffect);
        EXPECT_EQ(dwEffect, c.dwExpected);
        Target()->DragLeave();
    }
}

// Scrolling begins with a leave and ends with an enter, so the window drops
// its feedback while its contents move and shows it again afterwards; a point
// the window cannot scroll towards is an ordinary drag over.
TEST_F(DragScrollTest, LeaveAndEnterFrameTheScrolling)
{
    DWORD dwEffect = DROPEFFECT_COPY;
    Target()->DragEnter(m_pData->GetInterface(), MK_LBUTTON, Middle(), &dwEffect);
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    const auto over = [&](POINTL pt) {
        DWORD dwOver = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        Target()->DragOver(MK_LBUTTON, pt, &dwOver);
        return dwOver;
    };
    EXPECT_EQ(over(NearBottom()), static_cast<DWORD>(DROPEFFECT_SCROLL | DROPEFFECT_MOVE));
    EXPECT_EQ(over(NearBottom()), static_cast<DWORD>(DROPEFFECT_SCROLL | DROPEFFECT_MOVE));
    EXPECT_EQ(over(Middle()), static_cast<DWORD>(DROPEFFECT_COPY));
    // At the end of the range the bottom edge no longer scrolls.
    m_scrolling.SetScrollPos(SB_VERT, kLast);
    EXPECT_EQ(over(NearBottom()), static_cast<DWORD>(DROPEFFECT_COPY));
    // The top edge does; leaving the window ends it without an enter.
    EXPECT_EQ(over(At(Client().CenterPoint().x, 1)),
              static_cast<DWORD>(DROPEFFECT_SCROLL | DROPEFFECT_MOVE));
    Target()->DragLeave();
    const std::vector<UINT> expected = {
        WM_OXDRAGSCROLL, WM_OXDRAGENTER,                // enter in the middle
        WM_OXDRAGSCROLL, WM_OXDRAGLEAVE,                // into the inset: scrolling begins
        WM_OXDRAGSCROLL,                                // still scrolling
        WM_OXDRAGSCROLL, WM_OXDRAGENTER, WM_OXDRAGOVER, // back in the middle
        WM_OXDRAGSCROLL, WM_OXDRAGOVER,                 // bottom edge at the range's end
        WM_OXDRAGSCROLL, WM_OXDRAGLEAVE,                // top edge
        WM_OXDRAGLEAVE};                                // the drag left the window
    EXPECT_EQ(m_scrolling.m_messages, expected);
}

// Only a window with that scroll bar, and a window that asks, is scrolled.
TEST_F(DragScrollTest, NoScrollWithoutTheBarOrTheRequest)
{
    m_scrolling.ModifyStyle(WS_VSCROLL, 0);
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Target()->DragEnter(m_pData->GetInterface(), MK_LBUTTON, NearBottom(), &dwEffect);
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    Target()->DragLeave();
    m_scrolling.ModifyStyle(0, WS_VSCROLL);
    m_scrolling.m_bAsksToScroll = FALSE;
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Target()->DragEnter(m_pData->GetInterface(), MK_LBUTTON, NearBottom(), &dwEffect);
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    Target()->DragLeave();
}

// The scroll settings are the profile's at the first drag scroll, not at
// start-up: an inset written to the profile until then is the one used,
// and a value the program set is kept.
TEST_F(DragScrollTest, SettingsAreTheProfilesAtTheFirstDragScroll)
{
    constexpr int kInset = 30;
    struct Restore
    {
        int nInset = COleDropTarget::nScrollInset;
        ~Restore()
        {
            ::WriteProfileStringA("windows", "DragScrollInset", nullptr);
            COleDropTarget::nScrollInset = nInset;
        }
    } restore;
    COleDropTarget::nScrollInset = COleDropTarget::kScrollInsetUnread;
    ASSERT_TRUE(
        ::WriteProfileStringA("windows", "DragScrollInset", std::to_string(kInset).c_str()));

    // Outside the default inset of 11 pixels, inside the profile's.
    const POINTL point = At(Client().CenterPoint().x, Client().bottom - 20);
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    Target()->DragEnter(m_pData->GetInterface(), MK_LBUTTON, point, &dwEffect);
    Target()->DragLeave();
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_SCROLL | DROPEFFECT_MOVE));
    EXPECT_EQ(COleDropTarget::nScrollInset, kInset);
    EXPECT_EQ(COleDropTarget::nScrollDelay, 60000u);
}

TEST_F(DragDropTest, DropSourceAsksItsOwner)
{
    COXDragDropSource source;
    // No owner: the framework's answers.
    EXPECT_EQ(source.QueryContinueDrag(TRUE, 0), DRAGDROP_S_CANCEL);
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_MOVE), DRAGDROP_S_USEDEFAULTCURSORS);

    source.SetOwner(&m_wnd);
    EXPECT_EQ(source.QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP); // a silent owner
    m_wnd.m_bAnswer = TRUE;
    m_wnd.m_lResult = S_OK;
    EXPECT_EQ(source.QueryContinueDrag(TRUE, MK_SHIFT), S_OK);
    EXPECT_TRUE(m_wnd.m_lastSource.bEscapePressed);
    EXPECT_EQ(m_wnd.m_lastSource.dwKeyState, static_cast<DWORD>(MK_SHIFT));
    m_wnd.m_lResult = DRAGDROP_S_USEDEFAULTCURSORS + 1;
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS + 1);
    EXPECT_EQ(m_wnd.m_lastSource.dropEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    m_wnd.m_lResult = TRUE;
    EXPECT_TRUE(source.OnBeginDrag(&m_wnd));
    EXPECT_EQ(m_wnd.m_lastSource.pWnd, &m_wnd);
}

} // namespace
