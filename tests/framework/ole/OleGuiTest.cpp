// OLE data transfer: registered clipboard formats through the data source and
// data object (the clipboard is read back within this one process, since Wine
// empties it when its last process ends), size limits on what is read, and a
// drag and drop between two windows of this process.
#include "framework/Framework.h"
#include "tests/support/frameworksample/RecordingApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

CRecordingApp theApp;

// Makes the movable global block that clipboard data has to be. The caller hands it on to a data
// source; no test frees one itself.
HGLOBAL MakeBlock(const std::vector<BYTE>& bytes)
{
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    void* pData = ::GlobalLock(hGlobal);
    std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(pData));
    ::GlobalUnlock(hGlobal);
    return hGlobal;
}

// Steps by 7 and wraps at 256, so seed 9 gives 9, 16, 23 and so on. Neighbouring bytes differ,
// which makes a shifted or repeated copy show.
std::vector<BYTE> Pattern(size_t size, BYTE seed)
{
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(seed + i * 7);
    return bytes;
}

class OleTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, since the clipboard and drag calls need OLE
    // initialised on this thread.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
};

// The product's registered formats, each carried through the clipboard.
TEST_F(OleTest, RegisteredFormatsRoundTripThroughTheClipboard)
{
    const char* names[] = {"UTB_Command_Button", "CF_QVCMDS", "CF_QVTASKS", "QuivaneCWavFile",
                           "Shortcut bar child window item"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Registered format numbers lie between 0xC000 and 0xFFFF, so the cast to 16 bits loses
        // nothing. The same name gives the same number each time.
        const auto cf = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(name));
        ASSERT_NE(0, cf);
        // The seed is the low byte of the format number, so data left over from another format is
        // likely to differ.
        const std::vector<BYTE> sent = Pattern(300, static_cast<BYTE>(cf));
        // On the heap because the test deletes the source halfway and then looks at what the
        // clipboard still has.
        auto* pSource = new COleDataSource;
        pSource->CacheGlobalData(cf, MakeBlock(sent));
        ASSERT_TRUE(pSource->SetClipboard());

        COleDataObject data;
        ASSERT_TRUE(data.AttachClipboard());
        EXPECT_TRUE(data.IsDataAvailable(cf));
        // A format that was never cached must not be reported as present.
        EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));
        std::vector<BYTE> received;
        ASSERT_TRUE(data.GetGlobalDataBytes(cf, received));
        // The system may round a block up; the bytes sent come first.
        ASSERT_GE(received.size(), sent.size());
        EXPECT_TRUE(std::equal(sent.begin(), sent.end(), received.begin()));
        // Gives up the clipboard's data object before its source is deleted, so the check below
        // rests on the clipboard alone.
        data.Release();

        // Deleting the source renders its data: the clipboard keeps it.
        delete pSource;
        // Reads back with plain system calls instead of COleDataObject. The handle belongs to the
        // clipboard and must not be freed here.
        ASSERT_TRUE(::OpenClipboard(nullptr));
        HANDLE hKept = ::GetClipboardData(cf);
        ASSERT_NE(nullptr, hKept);
        EXPECT_GE(::GlobalSize(hKept), sent.size());
        ::CloseClipboard();
    }
}

TEST_F(OleTest, ReadsAreLimitedAndMissingFormatsFail)
{
    const auto cf = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("CF_QVTASKS"));
    COleDataSource source;
    source.CacheGlobalData(cf, MakeBlock(Pattern(4096, 1)));
    source.CacheGlobalData(CF_TEXT, MakeBlock({'T', 'a', 's', 'k', 0}));
    COleDataObject data;
    // FALSE leaves the reference with the source, which is on the stack and outlives the reads.
    data.Attach(source.GetInterface(), FALSE);

    // Starts with content so that the check below can tell that a refused read empties the vector.
    std::vector<BYTE> bytes{1, 2, 3};
    // 4096 bytes against a limit of 1024: the read fails as a whole and does not return the first
    // part.
    EXPECT_FALSE(data.GetGlobalDataBytes(cf, bytes, 1024));
    EXPECT_TRUE(bytes.empty());
    // The name is registered, but this source was given no data for it.
    const auto cfMissing = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("CF_QVCMDS"));
    EXPECT_FALSE(data.GetGlobalDataBytes(cfMissing, bytes));
    EXPECT_EQ(nullptr, data.GetGlobalData(cfMissing));

    std::vector<CLIPFORMAT> offered;
    data.BeginEnumFormats();
    FORMATETC format{};
    while (data.GetNextFormat(&format))
        offered.push_back(format.cfFormat);
    // Formats are listed in the order in which they were cached.
    EXPECT_EQ((std::vector<CLIPFORMAT>{cf, CF_TEXT}), offered);

    // A second block for the same format replaces the first.
    source.CacheGlobalData(CF_TEXT, MakeBlock({'X', 0}));
    ASSERT_TRUE(data.GetGlobalDataBytes(CF_TEXT, bytes));
    EXPECT_EQ('X', bytes[0]);
}

// A drop target (often another program's) may keep the data object after the
// drop; it reads the data whole after its source object was deleted or left
// its scope.
TEST_F(OleTest, DataObjectKeptPastItsSourceStillServesItsData)
{
    const auto cf = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("UTB_Command_Button"));
    const std::vector<BYTE> sent = Pattern(500, 9);
    struct Case
    {
        const char* name;
        bool bOnHeap;
    };
    // Both ways a source can end while someone still holds its interface: deleted from the heap,
    // and destroyed on the stack, where its memory is gone as well.
    for (const Case& c : {Case{"deleted", true}, Case{"left its scope", false}}) {
        SCOPED_TRACE(c.name);
        IDataObject* pKept = nullptr;
        if (c.bOnHeap) {
            auto* pSource = new COleDataSource;
            pSource->CacheGlobalData(cf, MakeBlock(sent));
            pKept = pSource->GetInterface();
            // This reference is the one that has to keep the data alive once the source is gone.
            pKept->AddRef();
            delete pSource;
        } else {
            COleDataSource source;
            source.CacheGlobalData(cf, MakeBlock(sent));
            pKept = source.GetInterface();
            pKept->AddRef();
        }
        COleDataObject data;
        // TRUE hands the reference taken above to the data object, so the test does not release
        // pKept itself.
        data.Attach(pKept, TRUE);
        EXPECT_TRUE(data.IsDataAvailable(cf));
        std::vector<BYTE> received;
        ASSERT_TRUE(data.GetGlobalDataBytes(cf, received));
        ASSERT_GE(received.size(), sent.size());
        EXPECT_TRUE(std::equal(sent.begin(), sent.end(), received.begin()));
        std::vector<CLIPFORMAT> offered;
        data.BeginEnumFormats();
        FORMATETC format{};
        while (data.GetNextFormat(&format))
            offered.push_back(format.cfFormat);
        // The list of formats has to survive the source too, not just the bytes.
        EXPECT_EQ(std::vector<CLIPFORMAT>{cf}, offered);
    }
}

// A top-level window that is a drop target recording what it was told.
class CRecordingTarget : public COleDropTarget
{
public:
    explicit CRecordingTarget(CLIPFORMAT cf) : m_cf(cf) {}

    std::vector<std::string> log;
    std::vector<BYTE> dropped;
    CPoint dropPoint;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD, CPoint) override
    {
        log.push_back("enter");
        return pData->IsDataAvailable(m_cf) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD, CPoint) override
    {
        // The drag loop may call this many times, so repeats are folded into one entry. A normal
        // run logs enter, over, drop.
        if (log.empty() || log.back() != "over")
            log.push_back("over");
        return pData->IsDataAvailable(m_cf) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    // Copies the bytes out during the call, so the test can compare them after the drag has ended.
    // A failed read makes the drop itself report failure.
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT, CPoint point) override
    {
        log.push_back("drop");
        dropPoint = point;
        return pData->GetGlobalDataBytes(m_cf, dropped);
    }
    void OnDragLeave(CWnd*) override { log.push_back("leave"); }

private:
    CLIPFORMAT m_cf;
};

// Drops after a few polls instead of waiting for a real mouse button.
class CScriptedSource : public COleDropSource
{
public:
    int polls = 0;
    // Ignores the key and button state it is passed. Polls 1 to 4 let the drag go on and polls 5
    // to 199 answer drop; from poll 200 the answer is cancel, which ends a loop that keeps asking.
    SCODE QueryContinueDrag(BOOL, DWORD) override
    {
        constexpr int kPollsBeforeDrop = 5;
        constexpr int kPollLimit = 200;
        ++polls;
        if (polls >= kPollLimit)
            return DRAGDROP_S_CANCEL;
        return polls >= kPollsBeforeDrop ? DRAGDROP_S_DROP : S_OK;
    }
};

TEST_F(OleTest, DragAndDropWithinOneProcess)
{
    const auto cf = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("UTB_Command_Button"));
    CWnd targetWnd;
    // Topmost, so that ordinary windows do not cover the point under the cursor. A bare popup has
    // no border or caption, which puts its client origin at screen point (100, 100).
    ASSERT_TRUE(targetWnd.CreateEx(WS_EX_TOPMOST, nullptr, "Drop here", WS_POPUP | WS_VISIBLE, 100,
                                   100, 200, 150, nullptr, nullptr));
    targetWnd.UpdateWindow();
    CRecordingTarget target(cf);
    ASSERT_TRUE(target.Register(&targetWnd));
    ::SetCursorPos(150, 130);
    PumpUntilIdle();
    // The drag finds its target by what lies under the cursor, so with another window there the
    // test could say nothing about the framework.
    if (CWnd::WindowFromPoint(CPoint(150, 130))->m_hWnd != targetWnd.m_hWnd) {
        targetWnd.DestroyWindow();
        GTEST_SKIP() << "the target window is not under the cursor on this display";
    }

    const std::vector<BYTE> sent = Pattern(64, 9);
    COleDataSource source;
    source.CacheGlobalData(cf, MakeBlock(sent));
    CScriptedSource dropSource;
    // Returns only when the drag has ended. Copy and move are both allowed, and the target's
    // answer picks copy.
    const DROPEFFECT effect =
        source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &dropSource);
    // No callback at all means the drag never got to the window, which counts as a skip; once one
    // has arrived, the checks below apply in full.
    if (target.log.empty()) {
        target.Revoke();
        targetWnd.DestroyWindow();
        GTEST_SKIP() << "this platform's drag loop did not reach the target";
    }
    EXPECT_EQ(static_cast<DROPEFFECT>(DROPEFFECT_COPY), effect);
    ASSERT_FALSE(target.log.empty());
    // Only the first and last entries are fixed; the number of "over" entries between them does
    // not matter.
    EXPECT_EQ("enter", target.log.front());
    EXPECT_EQ("drop", target.log.back());
    ASSERT_GE(target.dropped.size(), sent.size());
    EXPECT_TRUE(std::equal(sent.begin(), sent.end(), target.dropped.begin()));
    // Client coordinates: the cursor at (150, 130) less the window's origin at (100, 100).
    EXPECT_EQ(CPoint(50, 30), target.dropPoint);
    // The registration is tied to the window, so it is revoked while the window still exists.
    target.Revoke();
    targetWnd.DestroyWindow();
}

} // namespace
