// The Output bar in a real frame: its icons, its error count, the lone
// "Checking Syntax..." line, the column width, clicks that lead to a task,
// messages from a worker thread; and the context menu both bars withhold.
#include "tests/editor/bars/BarsTestSupport.h"

#include "document/Task.h"

#include <thread>

namespace {

using OutputBarTest = BarsTest;

int ImageOf(CListCtrl& list, int item)
{
    LVITEMA lvItem = {};
    lvItem.mask = LVIF_IMAGE;
    lvItem.iItem = item;
    list.GetItem(&lvItem);
    return lvItem.iImage;
}

// The colour of an image drawn on white, at a point of its disc that no
// mark covers.
COLORREF DiscColour(CImageList& images, int image, POINT point)
{
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    // Made from the screen's DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 16, 16);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    RECT all = {0, 0, 16, 16};
    ::FillRect(hMemory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(images.GetSafeHandle(), image, hMemory, 0, 0, ILD_NORMAL);
    const COLORREF colour = ::GetPixel(hMemory, point.x, point.y);
    ::SelectObject(hMemory, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
    ::ReleaseDC(nullptr, hScreen);
    return colour;
}

TEST_F(OutputBarTest, ListShowsThreeIconsGreenYellowRed)
{
    CImageList& images = m_pOutputBar->m_Images;
    ASSERT_EQ(images.GetImageCount(), 3);
    int cx = 0;
    int cy = 0;
    images.GetIconSize(&cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    // The warning image is sampled at another point than the two discs. The checks below compare
    // channels with a margin instead of exact colours: success needs green more than 60 above red,
    // error the reverse, and warning needs red and green high with blue low.
    const COLORREF success = DiscColour(images, 0, {8, 2});
    const COLORREF warning = DiscColour(images, 1, {4, 8});
    const COLORREF error = DiscColour(images, 2, {8, 2});
    EXPECT_GT(GetGValue(success), GetRValue(success) + 60);
    EXPECT_GT(GetRValue(warning), 150);
    EXPECT_GT(GetGValue(warning), 120);
    EXPECT_LT(GetBValue(warning), 100);
    EXPECT_GT(GetRValue(error), GetGValue(error) + 60);

    m_pOutputBar->AddMessage("ok", 0, 0, -1, 0, CString());
    m_pOutputBar->AddMessage("careful", 1, 0, -1, 0, CString());
    m_pOutputBar->AddMessage("wrong", 2, 0, -1, 0, CString());
    // The messages were added with images 0, 1 and 2 in that order, so item i must carry image i.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ImageOf(m_pOutputBar->m_List, i), i);
    EXPECT_EQ(OutputLines(), (std::vector<std::string>{"ok", "careful", "wrong"}));
}

// The count goes by image index alone: images 0, 1, 2 and 2 give two errors, although all four
// lines have the same text. Clearing resets the count together with the list.
TEST_F(OutputBarTest, ErrorsAreTheLinesWithTheErrorImage)
{
    EXPECT_EQ(m_pOutputBar->CountErrorMessages(), 0);
    m_pOutputBar->ClearMessages(); // on an empty list: nothing
    for (int image : {0, 1, 2, 2})
        EXPECT_EQ(m_pOutputBar->AddMessage("message", image, 0, -1, 0, CString()), 1);
    EXPECT_EQ(m_pOutputBar->CountErrorMessages(), 2);
    m_pOutputBar->ClearMessages();
    EXPECT_EQ(m_pOutputBar->CountErrorMessages(), 0);
    EXPECT_EQ(m_pOutputBar->m_List.GetItemCount(), 0);
}

struct CheckingCase
{
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

// The placeholder gives way only when it is the sole line and its text matches in full. With "x"
// above it, it stays and the list grows to three lines; a lone "Checking" stays as well.
TEST_F(OutputBarTest, TheFirstMessageReplacesALoneCheckingSyntaxLine)
{
    const CheckingCase cases[] = {
        {"alone", {"Checking Syntax..."}, {"Task 1 - error"}},
        {"not alone", {"x", "Checking Syntax..."}, {"x", "Checking Syntax...", "Task 1 - error"}},
        {"another alone", {"Checking"}, {"Checking", "Task 1 - error"}},
    };
    for (const CheckingCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_pOutputBar->ClearMessages();
        for (const std::string& line : c.before)
            m_pOutputBar->AddMessage(line.c_str(), 2, 0, -1, 0, CString());
        m_pOutputBar->AddMessage("Task 1 - error", 2, 0, -1, 0, CString());
        EXPECT_EQ(OutputLines(), c.after);
        // Every line here is added with the error image, so the count must equal the number of
        // lines left. In the "alone" case that is 1, which shows that the replaced line no longer
        // counts as an error.
        EXPECT_EQ(m_pOutputBar->CountErrorMessages(), static_cast<int>(c.after.size()));
    }
}

// The expected column width is the larger of the client width and the text's extent less 100. The
// short message checks the first bound, the row of 400 letters the second.
TEST_F(OutputBarTest, ALongMessageWidensTheColumnNeverBelowTheClientWidth)
{
    CListCtrl& list = m_pOutputBar->m_List;
    CRect client;
    list.GetClientRect(&client);
    m_pOutputBar->AddMessage("short", 0, 0, -1, 0, CString());
    EXPECT_EQ(list.GetColumnWidth(0), client.Width());

    const CString text(std::string(400, 'W').c_str());
    int measured = 0;
    {
        // No font is selected into this DC, so the extent is that of its default font; the
        // expected width holds only while the bar measures in the same way.
        CClientDC dc(&list);
        measured = dc.GetTextExtent(text).cx;
    }
    // Makes sure the text is wide enough for the second bound to apply; otherwise the last check
    // would compare against the wrong one.
    ASSERT_GT(measured - 100, client.Width());
    m_pOutputBar->AddMessage(text, 2, 0, -1, 0, CString());
    EXPECT_EQ(list.GetColumnWidth(0), measured - 100);
}

// A left click on the centre of the item, as the mouse sends it.
void ClickItem(CListCtrl& list, int item)
{
    CRect rect;
    list.GetItemRect(item, &rect, LVIR_LABEL);
    const LPARAM point = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    // The list tracks the button until it is released.
    list.PostMessage(WM_LBUTTONUP, 0, point);
    // Sent after the button-up has been posted: the list's handler tracks the mouse inside this
    // call and finds the release already in the queue. With the two the other way round, the call
    // would wait for a release that never comes.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    PumpPending();
}

TEST_F(OutputBarTest, AClickOnALineWithATaskGoesToItsCommand)
{
    CTask task;
    m_pOutputBar->AddMessage("Task 1 Command 3 - \"FOO\" - Invalid Resource", 2, task.Serial, 2, 2,
                             "FOO");
    m_pOutputBar->AddMessage("\"Show\" - no errors found in the syntax", 0, 0, -1, 0, CString());

    // The summary is clicked first, while the record of calls is still empty, so the single call
    // found later can only come from the line with the task.
    ClickItem(m_pOutputBar->m_List, 1);
    EXPECT_TRUE(m_pFrame->m_calls.empty()); // the summary names no task

    ClickItem(m_pOutputBar->m_List, 0);
    ASSERT_EQ(m_pFrame->m_calls.size(), 1u);
    const GoToCall& call = m_pFrame->m_calls[0];
    EXPECT_EQ(call.nPane, 0);
    EXPECT_EQ(call.nTaskSerial, task.Serial);
    EXPECT_EQ(call.nRow, 2);
    EXPECT_EQ(call.nColumn, 2);
    EXPECT_EQ(call.detail, "FOO");
}

// A worker's changes are split in two: the error count is right as soon as the calls return, while
// the list waits until the UI thread pumps. RunOnBlockedWorker returns only after joining the
// worker, so reading counted here does not race with it.
TEST_F(OutputBarTest, ABuildOnAWorkerCountsAtOnceAndFillsTheListOnTheUIThread)
{
    m_pOutputBar->AddMessage("Checking Syntax...", 0, 0, -1, 0, CString());
    CTask task;
    constexpr int kErrors = 250;
    int counted = -1;
    ASSERT_TRUE(RunOnBlockedWorker([&] {
        m_pOutputBar->ClearMessages();
        for (int i = 0; i < kErrors; ++i)
            m_pOutputBar->AddMessage(std::to_string(i).c_str(), 2, task.Serial, i, 2, CString());
        m_pOutputBar->AddMessage("done", 1, 0, -1, 0, CString());
        counted = m_pOutputBar->CountErrorMessages();
    }));
    // The final "done" has image 1, so the count is 250 although 251 messages were added.
    EXPECT_EQ(counted, kErrors);
    EXPECT_EQ(OutputLines(), std::vector<std::string>{"Checking Syntax..."});

    // Pumping applies the worker's clear as well as its messages, in order: the old placeholder is
    // gone and "0" is the first line.
    PumpPending();
    const std::vector<std::string> lines = OutputLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kErrors + 1));
    EXPECT_EQ(lines.front(), "0");
    EXPECT_EQ(lines.back(), "done");
    // The item data points to the message's record. Item 7 was added with row 7, so this also
    // shows that records and list items stay in step.
    const auto* pRecord =
        reinterpret_cast<const COutputMessage*>(m_pOutputBar->m_List.GetItemData(7));
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->m_nTaskSerial, task.Serial);
    EXPECT_EQ(pRecord->m_nRow, 7);
    EXPECT_EQ(pRecord->m_nImage, 2);
}

// Whether the message, sent to the window, opens a menu (closed again at once).
bool OpensAMenu(HWND hWnd, UINT message, LPARAM lParam)
{
    // Static because a lambda with a capture cannot be passed as a timer callback; it is reset on
    // each call so that an earlier result does not carry over.
    static bool opened = false;
    opened = false;
    // A menu runs its own message loop inside the SendMessageA below, and that loop dispatches
    // this timer. The callback notes the menu and ends it, which lets the send return. Without a
    // menu nothing pumps before KillTimer, so opened stays false.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        if (::GetGUIThreadInfo(::GetCurrentThreadId(), &info) &&
            (info.flags & GUI_INMENUMODE) != 0) {
            opened = true;
            ::EndMenu();
        }
    });
    ::SendMessageA(hWnd, message, reinterpret_cast<WPARAM>(hWnd), lParam);
    ::KillTimer(nullptr, timer);
    return opened;
}

TEST_F(OutputBarTest, NeitherBarShowsAContextMenu)
{
    CRect rect;
    m_pLogBar->GetWindowRect(&rect);
    const LPARAM screen = MAKELPARAM(rect.left + 20, rect.top + 20);
    // The plain sizable bar with the same style does show one: the probe works.
    COXSizeControlBar plain(OX_SIZEBAR_CONTEXTMENU);
    ASSERT_TRUE(plain.CreateBar(m_pFrame, "Plain", 4100, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                CRect(0, 0, 100, 100)));
    EXPECT_TRUE(OpensAMenu(plain.m_hWnd, WM_CONTEXTMENU, screen));
    plain.DestroyWindow();

    for (CWnd* pBar :
         {static_cast<CWnd*>(m_pLogBar.get()), static_cast<CWnd*>(m_pOutputBar.get())}) {
        // WM_CONTEXTMENU and WM_NCRBUTTONUP carry screen coordinates, WM_RBUTTONUP client ones,
        // hence the two kinds of point.
        EXPECT_FALSE(OpensAMenu(pBar->m_hWnd, WM_CONTEXTMENU, screen));
        EXPECT_FALSE(OpensAMenu(pBar->m_hWnd, WM_RBUTTONUP, MAKELPARAM(20, 20)));
        EXPECT_FALSE(OpensAMenu(pBar->m_hWnd, WM_NCRBUTTONUP, screen));
    }
}

} // namespace
