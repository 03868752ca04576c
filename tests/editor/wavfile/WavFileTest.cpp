/*
 * Checks the curve class against bytes assembled by hand, so its reader and writer are not merely
 * compared with each other. BuildWav and BuildArchive make the two forms it handles, a WAV file
 * and the serialized form that also travels through the clipboard; tests load these, edit samples
 * and compare what comes back. The fixture collects the class's messages in g_messages and gives
 * the tests a folder to write in. The message sink and the save dialog are set for the class as a
 * whole, so whoever replaces one puts the previous one back. The clipboard tests use the system
 * clipboard, so another program that holds it open can make them fail.
 */
#include "editor/WavFile.h"

#include "framework/core/Archive.h"
#include "framework/core/MemFile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Filled by the two message sinks below. SetUp empties it, and tests that count messages in a loop
// clear it again for each round.
std::vector<std::string> g_messages;

// Stands in for the message box: it returns at once with IDOK, so no test waits for a user.
int RecordMessage(LPCTSTR text, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

// The answer the next question gets.
int g_answer = IDOK;

// Unlike RecordMessage, it lets a test choose the button, which matters where the answer decides
// what a save does. SetUp does not install it or reset g_answer; the test does both.
int AnswerMessage(LPCTSTR text, UINT)
{
    g_messages.emplace_back(text);
    return g_answer;
}

// Appends exactly four characters and no terminator, so id must point to at least four, as in the
// chunk names.
void Put(Bytes& out, const char* id)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(BYTE(id[i]));
    }
}

// Appends the low bytes of value, lowest first, as WAV files store numbers: Put(out, 0x1234, 2)
// adds 0x34, then 0x12. Higher bytes that do not fit in the count are dropped.
void Put(Bytes& out, DWORD value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(BYTE(value >> (8 * i)));
    }
}

// A WAV file built by hand: the format block (with extra bytes when given),
// then the data chunk; the RIFF size is computed unless one is forced.
struct WavLayout
{
    // The defaults describe what Reload accepts: 8 bits, one channel, format tag 1.
    // MalformedFilesAreRefusedCleanly changes one of these at a time.
    WORD bits = 8;
    WORD channels = 1;
    WORD formatTag = 1;
    // Raw bytes, not sample values: a 16-bit sample takes two entries, low byte first.
    Bytes samples;
    // Appended to the 16 fixed bytes of the format block and counted in its size field, so four
    // extra bytes give a block of 20.
    Bytes extra;
    // Inserted as it stands, so it must bring its own id, size field and any padding byte.
    Bytes chunkBeforeData;
};

// The body is built first because the RIFF size counts everything after the first eight bytes of
// the file. With no extras and four sample bytes the body is 40 bytes and the file 48; the samples
// then start at offset 44. Tests that patch or check single bytes rely on these positions.
Bytes BuildWav(const WavLayout& layout)
{
    Bytes body;
    Put(body, "WAVE");
    Put(body, "fmt ");
    Put(body, DWORD(16 + layout.extra.size()), 4);
    Put(body, layout.formatTag, 2);
    Put(body, layout.channels, 2);
    Put(body, 30, 4);
    Put(body, 30 * (layout.bits / 8), 4);
    Put(body, layout.bits / 8, 2);
    Put(body, layout.bits, 2);
    body.insert(body.end(), layout.extra.begin(), layout.extra.end());
    body.insert(body.end(), layout.chunkBeforeData.begin(), layout.chunkBeforeData.end());
    Put(body, "data");
    Put(body, DWORD(layout.samples.size()), 4);
    body.insert(body.end(), layout.samples.begin(), layout.samples.end());
    Bytes file;
    Put(file, "RIFF");
    // No padding byte follows an odd number of sample bytes, so three samples give a size of 39
    // and a file of 47 bytes.
    Put(file, DWORD(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The archive form of a curve, written field by field.
Bytes BuildArchive(WORD bits, const Bytes& samples)
{
    // Declared outside the block so that it outlives the archive, which must write out its buffer
    // before the length is read and the memory detached.
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        ar.Write("RIFF", 4);
        ar << DWORD(samples.size() + 36);
        ar.Write("WAVEfmt ", 8);
        ar << DWORD(16) << WORD(1) << WORD(1) << DWORD(30) << DWORD(30) << WORD(1) << bits;
        ar.Write("data", 4);
        ar << DWORD(samples.size());
        ar.Write(samples.data(), UINT(samples.size()));
        // The name and two one-byte marks follow the samples. The last byte is the loaded mark:
        // SaveAsMessagesAndRefusals sets it to 1 and gets a curve that reports itself as loaded.
        ar << CString("") << BYTE(0) << BYTE(0);
        ar.Close();
    }
    const UINT length = UINT(memory.GetLength());
    // Detach hands the buffer to the caller, so it is copied and then freed here.
    BYTE* buffer = memory.Detach();
    Bytes bytes(buffer, buffer + length);
    free(buffer);
    return bytes;
}

// Takes the bytes by value because CMemFile works directly on a writable buffer. The buffer and
// the file outlive the archive, which is destroyed first as the last one declared.
void LoadFromArchive(CWavFile& curve, Bytes bytes)
{
    CMemFile memory(bytes.data(), UINT(bytes.size()));
    CArchive ar(&memory, CArchive::load);
    curve.Serialize(ar);
}

Bytes Samples(const CWavFile& curve)
{
    return curve.GetSampleBytes();
}

// Shared setup for the curve tests: a recording message sink, a scratch folder, and helpers for
// files and the raw clipboard. The folder is removed after each test, so a test may count the
// files in it.
class WavFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_messages.clear();
        // The previous sink is kept so that TearDown can restore it, also after a test that
        // installed AnswerMessage instead.
        m_previousSink = CWavFile::SetMessageSink(RecordMessage);
        char base[MAX_PATH];
        ASSERT_NE(0u, ::GetTempPathA(MAX_PATH, base));
        // The process id keeps test programs that run side by side out of each other's folder.
        // GetTempPathA ends its result with a backslash, so none is added before the folder name.
        m_folder = std::string(base) + "qv-wav-" + std::to_string(::GetCurrentProcessId()) + "\\";
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        CWavFile::SetMessageSink(m_previousSink);
        std::error_code error;
        // The overload with an error code does not throw, so a file still held open does not turn
        // into an exception during teardown.
        std::filesystem::remove_all(m_folder, error);
    }

    std::string At(const char* name) const { return m_folder + name; }

    void WriteFile(const char* name, const Bytes& bytes) const
    {
        std::ofstream out(At(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A file that cannot be opened gives an empty result rather than a failure, so a comparison
    // with expected bytes is what reports it.
    Bytes ReadFile(const char* name) const
    {
        std::ifstream in(At(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A loaded curve read from a hand-built file.
    void LoadCurve(CWavFile& curve, const WavLayout& layout, const char* name = "curve.wav")
    {
        WriteFile(name, BuildWav(layout));
        // A failed ASSERT returns only from this helper, not from the test that called it; the
        // test goes on with whatever the curve then holds.
        ASSERT_TRUE(curve.Reload(At(name).c_str()));
        ASSERT_TRUE(curve.IsLoaded());
    }

    static void EmptyTheClipboard()
    {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::CloseClipboard();
    }

    // Places arbitrary bytes under a clipboard format, which lets a test offer data that
    // CopyToClipboard would not produce. Returns false if the clipboard could not be opened,
    // emptied or filled.
    static bool PutRawOnClipboard(UINT format, const Bytes& bytes)
    {
        // The clipboard requires movable memory. The extra byte keeps the size above zero even for
        // empty input. Once SetClipboardData succeeds the system owns the block, so it is not
        // freed here.
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
        memcpy(::GlobalLock(memory), bytes.data(), bytes.size());
        ::GlobalUnlock(memory);
        // EmptyClipboard makes the window that opened the clipboard its owner, and with no owner
        // SetClipboardData fails. A message-only window serves as one without showing anything.
        HWND owner = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       nullptr, nullptr);
        bool placed = ::OpenClipboard(owner) && ::EmptyClipboard() &&
                      ::SetClipboardData(format, memory) != nullptr;
        ::CloseClipboard();
        ::DestroyWindow(owner);
        return placed;
    }

    CWavFile::MessageSink m_previousSink = nullptr;
    std::string m_folder;
};

// An empty curve already reports a RIFF size of 36, the header bytes counted after the size field,
// so later sizes are 36 plus the data bytes. Registering a clipboard format by the same name
// returns the same number, which makes the comparison valid.
TEST_F(WavFileTest, NewCurveHasTheDefaultHeader)
{
    CWavFile curve;
    EXPECT_EQ(8, curve.GetBitsPerSample());
    EXPECT_EQ(0u, curve.GetDataSize());
    EXPECT_EQ(36u, curve.GetRiffSize());
    EXPECT_FALSE(curve.IsModified());
    EXPECT_FALSE(curve.IsLoaded());
    EXPECT_EQ(::RegisterClipboardFormatA("QuivaneCWavFile"), curve.GetClipboardFormat());
    EXPECT_TRUE(curve.IsKindOf(RUNTIME_CLASS(CObject)));
}

// Writing past the end extends the data with zeros up to the index: sample 10 in an empty curve
// gives 11 bytes and a RIFF size of 47. Reading outside the data, on either side, yields 0 and not
// an error.
TEST_F(WavFileTest, SettingASampleBeyondTheEndGrowsTheCurve)
{
    CWavFile curve;
    EXPECT_TRUE(curve.SetSample(10, 200, 8));
    EXPECT_EQ(11u, curve.GetDataSize());
    EXPECT_EQ(47u, curve.GetRiffSize());
    EXPECT_TRUE(curve.IsModified());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(0, curve.GetSample(i, 8));
    }
    EXPECT_EQ(200, curve.GetSample(10, 8));
    EXPECT_EQ(0, curve.GetSample(11, 8));
    EXPECT_EQ(0, curve.GetSample(-1, 8));
    // The 16-bit calls count words over the same bytes. Index 6 covers bytes 12 and 13, so the
    // size grows from 11 to 14 and the low byte 0xCD is what an 8-bit read finds at 12.
    EXPECT_TRUE(curve.SetSample16(6, 0xABCD));
    EXPECT_EQ(14u, curve.GetDataSize());
    EXPECT_EQ(0xABCD, curve.GetSample(6, 16));
    EXPECT_EQ(0xCD, curve.GetSample(12, 8));
    // The word at index 6 needs bytes 12 and 13; index 7 would need 15.
    EXPECT_EQ(0, curve.GetSample(7, 16));
    EXPECT_FALSE(curve.SetSample8(-1, 1));
    // Twice this index does not fit in a 32-bit int, so a byte offset computed without a check
    // would overflow. The call must refuse and leave the 14 bytes alone.
    EXPECT_FALSE(curve.SetSample16(0x7FFFFFFF, 1));
    EXPECT_EQ(14u, curve.GetDataSize());
}

// Both ends of the range are included and may come in either order, so 2..4 and 4..2 each remove
// three samples. A range is clipped to the curve: 6..100 removes samples 6 and 7, and -3..0 only
// sample 0. One wholly outside returns FALSE and does not mark the curve as modified.
TEST_F(WavFileTest, DeletingARangeOfSixteenBitSamples)
{
    struct Case
    {
        int a, b;
        BOOL result;
        std::vector<WORD> left;
    } const cases[] = {
        {2, 4, TRUE, {0, 1, 5, 6, 7}},           {4, 2, TRUE, {0, 1, 5, 6, 7}},
        {6, 100, TRUE, {0, 1, 2, 3, 4, 5}},      {-3, 0, TRUE, {1, 2, 3, 4, 5, 6, 7}},
        {8, 9, FALSE, {0, 1, 2, 3, 4, 5, 6, 7}}, {-5, -1, FALSE, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        WavLayout layout;
        layout.bits = 16;
        for (int i = 0; i < 8; ++i) {
            Put(layout.samples, DWORD(i), 2);
        }
        CWavFile curve;
        LoadCurve(curve, layout);
        EXPECT_EQ(c.result, curve.DeleteSamples(c.a, c.b));
        ASSERT_EQ(c.left.size() * 2, curve.GetDataSize());
        EXPECT_EQ(curve.GetDataSize() + 36, curve.GetRiffSize());
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_EQ(c.left[i], curve.GetSample(int(i)));
        }
        EXPECT_EQ(c.result, curve.IsModified());
    }
    CWavFile empty;
    EXPECT_FALSE(empty.DeleteSamples(0, 1));
}

// Copying 5..9 from a six-sample curve yields five samples: the last one, 15, and four zeros. The
// source keeps its six.
TEST_F(WavFileTest, CopyPutsTheRangeWithZerosBeyondTheEnd)
{
    CWavFile curve;
    for (int i = 0; i < 6; ++i) {
        curve.SetSample8(i, BYTE(10 + i));
    }
    ASSERT_TRUE(curve.CopyToClipboard(5, 9));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HGLOBAL memory = ::GetClipboardData(curve.GetClipboardFormat());
    ASSERT_NE(nullptr, memory);
    const BYTE* data = static_cast<const BYTE*>(::GlobalLock(memory));
    // The handle still belongs to the clipboard, so its bytes are copied and it is not freed.
    // GlobalSize may report more than was asked for; loading stops after the last field, so
    // surplus bytes do no harm.
    Bytes bytes(data, data + ::GlobalSize(memory));
    ::GlobalUnlock(memory);
    ::CloseClipboard();
    CWavFile piece;
    LoadFromArchive(piece, bytes);
    EXPECT_EQ((Bytes{15, 0, 0, 0, 0}), Samples(piece));
    EXPECT_EQ(41u, piece.GetRiffSize());
    EXPECT_STREQ("", piece.GetFileName());
    EXPECT_FALSE(piece.IsModified());
    EXPECT_EQ(6u, curve.GetDataSize());
}

// Pasting two samples at 20 into a ten-sample curve adds ten zeros first, giving 22 in all.
TEST_F(WavFileTest, PasteBeyondTheEndFillsTheGapWithZeros)
{
    CWavFile source;
    source.SetSample8(0, 7);
    source.SetSample8(1, 8);
    ASSERT_TRUE(source.CopyToClipboard(0, 1));
    CWavFile curve;
    for (int i = 0; i < 10; ++i) {
        curve.SetSample8(i, BYTE(1 + i));
    }
    curve.SetModified(FALSE);
    ASSERT_TRUE(curve.PasteFromClipboard(20, 20, TRUE));
    Bytes expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    expected.resize(20, 0);
    expected.push_back(7);
    expected.push_back(8);
    EXPECT_EQ(expected, Samples(curve));
    EXPECT_EQ(22u + 36, curve.GetRiffSize());
    EXPECT_TRUE(curve.IsModified());

    // Without keep range the range is replaced.
    ASSERT_TRUE(curve.PasteFromClipboard(0, 9, FALSE));
    EXPECT_EQ(14u, curve.GetDataSize());
    EXPECT_EQ(7, curve.GetSample(0));
    EXPECT_EQ(8, curve.GetSample(1));
}

// The removed samples must reach the clipboard before they are deleted; pasting into an empty
// curve shows that they did.
TEST_F(WavFileTest, CutCopiesThenDeletes)
{
    CWavFile curve;
    for (int i = 0; i < 5; ++i) {
        curve.SetSample8(i, BYTE(i));
    }
    ASSERT_TRUE(curve.Cut(1, 2));
    EXPECT_EQ((Bytes{0, 3, 4}), Samples(curve));
    CWavFile target;
    ASSERT_TRUE(target.PasteFromClipboard(0, 0, TRUE));
    EXPECT_EQ((Bytes{1, 2}), Samples(target));
}

// Damaged clipboard data must be rejected before the curve is touched, and without a message.
TEST_F(WavFileTest, PasteRefusesAMissingOrDamagedClipboard)
{
    CWavFile curve;
    curve.SetSample8(2, 9);
    const Bytes before = Samples(curve);
    EmptyTheClipboard();
    EXPECT_FALSE(curve.PasteFromClipboard(0, 0, TRUE));

    // Four bytes off the end removes the name, both marks and the last sample, so the data is
    // shorter than its size field says.
    Bytes truncated = BuildArchive(8, Bytes{1, 2, 3});
    truncated.resize(truncated.size() - 4);
    Bytes lyingSize = BuildArchive(8, Bytes{1, 2, 3});
    // Bytes 40 to 43 hold the data size, here set to 0x7FFFFFFF with three samples present. The
    // load must not trust it, either to read or to reserve memory.
    lyingSize[40] = 0xFF;
    lyingSize[41] = 0xFF;
    lyingSize[42] = 0xFF;
    lyingSize[43] = 0x7F;
    for (const Bytes& damaged : {truncated, lyingSize, Bytes{'R', 'I'}}) {
        ASSERT_TRUE(PutRawOnClipboard(curve.GetClipboardFormat(), damaged));
        // FALSE asks for the range to be replaced, so a paste that deleted first and checked
        // afterwards would lose a sample and fail the next comparison.
        EXPECT_FALSE(curve.PasteFromClipboard(0, 0, FALSE));
        EXPECT_EQ(before, Samples(curve));
    }
    EXPECT_TRUE(g_messages.empty());
}

// The curve comes from the archive form because Reload refuses 24-bit files.
TEST_F(WavFileTest, RangeOperationsRefuseMoreThanSixteenBits)
{
    CWavFile curve;
    LoadFromArchive(curve, BuildArchive(24, Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(24, curve.GetBitsPerSample());
    // With valid data on the clipboard, the paste can only be refused for the target's sample size
    // and not for want of something to paste.
    CWavFile source;
    source.SetSample8(0, 1);
    ASSERT_TRUE(source.CopyToClipboard(0, 0));
    EXPECT_FALSE(curve.DeleteSamples(0, 1));
    EXPECT_FALSE(curve.CopyToClipboard(0, 1));
    EXPECT_FALSE(curve.PasteFromClipboard(0, 1, FALSE));
    EXPECT_FALSE(curve.Cut(0, 1));
    EXPECT_EQ((Bytes{1, 2, 3, 4, 5, 6}), Samples(curve));
    // One message for each of the four calls: Cut reports once, although it combines a copy and a
    // delete.
    ASSERT_EQ(4u, g_messages.size());
    for (const std::string& message : g_messages) {
        EXPECT_EQ("The program currently does not support more than 16 pits per sample!", message);
    }
}

// Fixes the stored form byte by byte, since a round trip alone would not notice a change made to
// both reading and writing. The samples are set out of order to show that only their final values
// count.
TEST_F(WavFileTest, ArchiveFormLayout)
{
    CWavFile curve;
    curve.SetSample8(2, 3);
    curve.SetSample8(0, 1);
    curve.SetSample8(1, 2);
    // The modified mark is part of the stored form, and BuildArchive writes it as zero.
    curve.SetModified(FALSE);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        curve.Serialize(ar);
        ar.Close();
    }
    const UINT length = UINT(memory.GetLength());
    BYTE* buffer = memory.Detach();
    const Bytes stored(buffer, buffer + length);
    free(buffer);
    EXPECT_EQ(BuildArchive(8, Bytes{1, 2, 3}), stored);
}

// The name, the modified and loaded marks and the extra format bytes must survive serialization.
// The extra bytes have no getter here, so they are checked by saving the copy and comparing the
// file.
TEST_F(WavFileTest, ArchiveFormRoundTripsEveryField)
{
    WavLayout layout;
    layout.bits = 16;
    layout.samples = {1, 2, 3, 4};
    layout.extra = {0x02, 0x00, 0xAA, 0xBB};
    CWavFile curve;
    LoadCurve(curve, layout, "extra.wav");
    curve.SetSample16(0, 0x0504);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        curve.Serialize(ar);
        ar.Close();
    }
    // Storing left the position at the end; without this the load would find nothing to read.
    memory.SeekToBegin();
    CWavFile copy;
    {
        CArchive ar(&memory, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_EQ(Samples(curve), Samples(copy));
    EXPECT_EQ(curve.GetRiffSize(), copy.GetRiffSize());
    EXPECT_STREQ(curve.GetFileName(), copy.GetFileName());
    EXPECT_TRUE(copy.IsModified());
    EXPECT_TRUE(copy.IsLoaded());
    EXPECT_EQ(16, copy.GetBitsPerSample());
    ASSERT_TRUE(copy.SaveAs(At("copy.wav").c_str(), 0));
    // The word 0x0504 written at index 0 is stored as bytes 4 and 5; the second sample keeps 3 and
    // 4.
    layout.samples = {4, 5, 3, 4};
    EXPECT_EQ(BuildWav(layout), ReadFile("copy.wav"));
}

// Saving with a null name writes back to the file the curve was read from and clears the modified
// mark. The word 0x8001 at index 1 must appear as 0x01, 0x80 in bytes 2 and 3 of the data.
TEST_F(WavFileTest, FileRoundTripIsByteForByte)
{
    WavLayout layout;
    layout.bits = 16;
    layout.samples = {0x10, 0x00, 0xFF, 0xFF, 0x34, 0x12};
    CWavFile curve;
    LoadCurve(curve, layout);
    EXPECT_EQ(0x1234, curve.GetSample(2));
    EXPECT_FALSE(curve.IsModified());
    curve.SetSample16(1, 0x8001);
    ASSERT_TRUE(curve.SaveAs(nullptr, 0));
    EXPECT_FALSE(curve.IsModified());
    layout.samples[2] = 0x01;
    layout.samples[3] = 0x80;
    EXPECT_EQ(BuildWav(layout), ReadFile("curve.wav"));
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(WavFileTest, OtherChunksAreSkippedAndNotWrittenBack)
{
    WavLayout layout;
    layout.samples = {9, 8, 7};
    // The chunk states three bytes but takes four, because RIFF pads odd chunks to an even length.
    // A reader that skips only three would look for the data chunk one byte too early.
    layout.chunkBeforeData = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    CWavFile curve;
    LoadCurve(curve, layout);
    EXPECT_EQ((Bytes{9, 8, 7}), Samples(curve));
    ASSERT_TRUE(curve.SaveAs(nullptr, 0));
    layout.chunkBeforeData.clear();
    EXPECT_EQ(BuildWav(layout), ReadFile("curve.wav"));
}

// A refused file must leave the curve as it was, with its samples, its empty name and its unloaded
// state, and produce exactly one message.
TEST_F(WavFileTest, MalformedFilesAreRefusedCleanly)
{
    // Rewrites bytes 4 to 7, lowest first. The file is taken by value, so the base used by the
    // other cases stays intact.
    auto withRiffSize = [](Bytes file, DWORD size) {
        for (int i = 0; i < 4; ++i) {
            file[4 + i] = BYTE(size >> (8 * i));
        }
        return file;
    };
    WavLayout good;
    good.samples = {1, 2, 3, 4};
    const Bytes base = BuildWav(good);
    Bytes dataTooLong = base;
    // Byte 40 is the low byte of the data size, which now claims 200 bytes where four follow.
    dataTooLong[40] = 200;
    Bytes formatTooShort = base;
    // Byte 16 is the low byte of the format block's size; 12 is less than the 16 fixed bytes.
    formatTooShort[16] = 12;
    WavLayout wide = good;
    wide.bits = 24;
    WavLayout stereo = good;
    stereo.channels = 2;
    WavLayout floating = good;
    floating.formatTag = 3;
    Bytes notRiff = base;
    notRiff[0] = 'X';
    // The first 36 bytes end with the format block. The RIFF size is set to match, 36 - 8 = 28, so
    // the missing data chunk is the only thing wrong.
    Bytes noData(base.begin(), base.begin() + 36);
    noData = withRiffSize(noData, 28);
    struct Case
    {
        const char* what;
        Bytes file;
    } const cases[] = {
        {"empty", {}},
        {"short", {'R', 'I', 'F', 'F', 4, 0}},
        {"not RIFF", notRiff},
        {"RIFF size past the end", withRiffSize(base, DWORD(base.size()))},
        {"huge RIFF size", withRiffSize(base, 0xFFFFFFFF)},
        {"data chunk past the end", dataTooLong},
        {"format block too short", formatTooShort},
        {"no data chunk", noData},
        {"24-bit samples", BuildWav(wide)},
        {"two channels", BuildWav(stereo)},
        {"not PCM", BuildWav(floating)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("bad.wav", c.file);
        CWavFile curve;
        // Gives the curve contents of its own, bytes 0 and 5, so that a load that cleared it
        // before checking the file would be noticed.
        curve.SetSample8(1, 5);
        g_messages.clear();
        EXPECT_FALSE(curve.Reload(At("bad.wav").c_str()));
        EXPECT_FALSE(curve.IsLoaded());
        EXPECT_STREQ("", curve.GetFileName());
        EXPECT_EQ((Bytes{0, 5}), Samples(curve));
        ASSERT_EQ(1u, g_messages.size());
        EXPECT_EQ(
            0u, g_messages[0].find("Could not read File " + At("bad.wav") + ", error returned: "));
    }
}

// A missing name is reported, while a name without the WAV extension is refused silently. The
// extension matches in either case, as new.WAV shows.
TEST_F(WavFileTest, LoadResults)
{
    CWavFile curve;
    EXPECT_EQ(CWavFile::kLoadFailed, curve.Load(nullptr));
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_EQ("No file name to load as has been specified.", g_messages[0]);

    EXPECT_EQ(CWavFile::kLoadNotWav, curve.Load(At("curve.txt").c_str()));
    EXPECT_FALSE(curve.Reload(At("curve.txt").c_str()));
    EXPECT_STREQ("", curve.GetFileName());

    // A curve whose file does not exist yet is loaded empty.
    EXPECT_TRUE(curve.Reload(At("new.WAV").c_str()));
    EXPECT_TRUE(curve.IsLoaded());
    EXPECT_EQ(0u, curve.GetDataSize());
    // Load leaves a curve that is already loaded as it is; the other tests use Reload to read a
    // file.
    EXPECT_EQ(CWavFile::kLoadAlreadyLoaded, curve.Load(At("new.WAV").c_str()));
    curve.SetSample8(3, 1);
    ASSERT_TRUE(curve.SaveAs(nullptr, 0));
    // A 44-byte header and the four samples that setting index 3 created.
    EXPECT_EQ(48u, ReadFile("new.WAV").size());
    // Still only the message for the null name: a wrong extension, a file not yet there and a
    // successful save add none.
    EXPECT_EQ(1u, g_messages.size());
}

// Saving needs a loaded curve, a name and the WAV extension. Samples alone do not make a curve
// loaded, so the first save is refused and creates no file.
TEST_F(WavFileTest, SaveAsMessagesAndRefusals)
{
    CWavFile unloaded;
    unloaded.SetSample8(0, 1);
    EXPECT_FALSE(unloaded.SaveAs(At("x.wav").c_str(), 0));
    EXPECT_FALSE(std::filesystem::exists(At("x.wav")));

    // Loaded from the clipboard's form without a name.
    CWavFile nameless;
    Bytes form = BuildArchive(8, Bytes{1});
    // Sets the loaded mark, which gives a curve that may be saved but has no name to save under.
    form[form.size() - 1] = 1;
    LoadFromArchive(nameless, form);
    ASSERT_TRUE(nameless.IsLoaded());
    EXPECT_FALSE(nameless.SaveAs(nullptr, 0));
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_EQ("No file name to save as has been specified.", g_messages[0]);

    EXPECT_FALSE(nameless.SaveAs(At("x.txt").c_str(), 0));
    EXPECT_FALSE(std::filesystem::exists(At("x.txt")));

    g_messages.clear();
    const std::string missingFolder = At("missing\\x.wav");
    EXPECT_FALSE(nameless.SaveAs(missingFolder.c_str(), 0));
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_EQ(0u, g_messages[0].find("Could not open File " + missingFolder +
                                     ", for writing, error returned: "));
    EXPECT_GT(g_messages[0].size(), missingFolder.size() + 48);
}

// A save that cannot replace its target must keep the old contents, leave the curve marked as
// modified and remove whatever it wrote on the way.
TEST_F(WavFileTest, AFailedSaveKeepsTheOldFileAndTheModifiedMark)
{
    WavLayout layout;
    layout.samples = {1, 2, 3};
    CWavFile curve;
    LoadCurve(curve, layout, "locked.wav");
    curve.SetSample8(0, 99);
    const Bytes original = ReadFile("locked.wav");
    // Sharing only for reading keeps others from writing, renaming or deleting the file while this
    // handle is open, yet the test can still look at it.
    HANDLE holder = ::CreateFileA(At("locked.wav").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    const BOOL saved = curve.SaveAs(nullptr, 0);
    ::CloseHandle(holder);
    if (saved) {
        GTEST_SKIP() << "this system replaces a file that another handle holds open";
    }
    EXPECT_EQ(original, ReadFile("locked.wav"));
    EXPECT_TRUE(curve.IsModified());
    ASSERT_EQ(1u, g_messages.size());
    EXPECT_EQ(0u,
              g_messages[0].find("Error Writing File " + At("locked.wav") + ", error returned: "));
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        ++files;
    }
    EXPECT_EQ(1, files);
}

// Asking twice for a name returns the same object, so users of one curve see each other's edits.
// GetCached does not load the file, which is why the name is still empty.
TEST_F(WavFileTest, TheCacheSharesOneCurvePerName)
{
    CMapStringToOb cache;
    CWavFile* first = nullptr;
    CWavFile::GetCached(cache, "a.wav", first);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("", first->GetFileName());
    CWavFile* second = nullptr;
    CWavFile::GetCached(cache, "a.wav", second);
    EXPECT_EQ(first, second);
    CWavFile* none = nullptr;
    CWavFile::GetCached(cache, "", none);
    EXPECT_EQ(nullptr, none);
    CWavFile* found = nullptr;
    EXPECT_TRUE(CWavFile::FindCached(cache, "a.wav", found));
    EXPECT_EQ(first, found);
    EXPECT_FALSE(CWavFile::FindCached(cache, "b.wav", found));
    // Neither the empty name nor the failed search for b.wav added an entry.
    EXPECT_EQ(1, cache.GetCount());
    EXPECT_TRUE(CWavFile::GetActiveQuivaneDoc() == nullptr);
    // CMapStringToOb does not delete the objects it points to, so the one curve created here is
    // deleted by hand.
    delete first;
}

} // namespace

// The name a curve is saved under comes from the save dialog, and only from
// a confirmed one; the user is told first that the show keeps the old name.
TEST_F(WavFileTest, QuerySaveAsNameAnswersOnlyWhenConfirmed)
{
    struct DialogCase
    {
        const char* answer; // null: the dialog was cancelled
        BOOL bResult;
    };
    // The dialog lambda captures nothing, so it exchanges its answer and the offered name with the
    // test through static variables.
    static const char* s_answer = nullptr;
    static std::string s_offered;
    CWavFile::SaveAsDialog previous =
        CWavFile::SetSaveAsDialog([](const CString& name, CString& path) {
            s_offered = name.GetString();
            if (s_answer == nullptr)
                return FALSE;
            path = s_answer;
            return TRUE;
        });
    CWavFile curve;
    ASSERT_TRUE(curve.Reload(At("old.wav").c_str()));
    const DialogCase cases[] = {{nullptr, FALSE}, {"C:\\shows\\new.wav", TRUE}};
    for (const DialogCase& c : cases) {
        g_messages.clear();
        s_answer = c.answer;
        // On a cancelled dialog the caller's path must keep this value.
        CString path = "unchanged";
        EXPECT_EQ(curve.QuerySaveAsName(path), c.bResult);
        EXPECT_EQ(std::string(path.GetString()), c.answer != nullptr ? c.answer : "unchanged");
        EXPECT_EQ(s_offered, At("old.wav"));
        ASSERT_EQ(1u, g_messages.size());
        EXPECT_EQ("Note that the file is saved with the new name, but not automatically changed "
                  "in the script",
                  g_messages[0]);
    }
    EXPECT_EQ(std::string(curve.GetFileName().GetString()), At("old.wav"))
        << "asking changes no name";
    CWavFile::SetSaveAsDialog(previous);
}

// Two shows each hold their own copy of a curve file. A change the second
// never saw (the first show's saved edit, or a write by another program) is
// never undone by its save without a question: Yes writes over it, No reads
// the file again keeping it, Cancel saves nothing.
TEST_F(WavFileTest, ASaveNeverUndoesAChangeItDidNotSeeWithoutAsking)
{
    // The header length of a file without extra format bytes or other chunks, so sample n is at
    // file byte 44 + n.
    constexpr size_t kDataOffset = 44;
    const std::string changers[] = {"another show", "another program"};
    const int answers[] = {IDYES, IDNO, IDCANCEL};
    CWavFile::SetMessageSink(AnswerMessage);
    for (const std::string& changer : changers) {
        for (const int answer : answers) {
            SCOPED_TRACE(changer + ", answer " + std::to_string(answer));
            WavLayout layout;
            // The other change keeps all 60 samples, so the file's length does not give it away.
            layout.samples = Bytes(60, 0);
            CWavFile second;
            LoadCurve(second, layout, "shared.wav");
            if (changer == "another show") {
                CWavFile first;
                ASSERT_TRUE(first.Reload(At("shared.wav").c_str()));
                first.SetSample8(10, 255);
                ASSERT_TRUE(first.SaveAs(nullptr, 0));
            } else {
                layout.samples[10] = 255;
                WriteFile("shared.wav", BuildWav(layout));
            }
            // The two edits touch different samples, 10 in the file and 50 in this curve, so the
            // values afterwards tell which version was kept. Yes leaves 0 and 255 in the file, No
            // leaves 255 and 0.
            second.SetSample8(50, 255);
            g_messages.clear();
            g_answer = answer;
            const BOOL saved = second.SaveAs(nullptr, 0);
            ASSERT_EQ(g_messages.size(), 1u);
            EXPECT_EQ(
                g_messages[0].find("\"" + At("shared.wav") + "\" was changed since this show"), 0u);
            const Bytes file = ReadFile("shared.wav");
            ASSERT_EQ(file.size(), kDataOffset + 60);
            const bool overwrite = answer == IDYES;
            // No also counts as success: the curve is read again, its own edit is dropped and it
            // is no longer modified. Only Cancel returns FALSE, leaving the edit in the curve.
            EXPECT_EQ(saved, answer != IDCANCEL ? TRUE : FALSE);
            EXPECT_EQ(file[kDataOffset + 10], overwrite ? 0 : 255);
            EXPECT_EQ(file[kDataOffset + 50], overwrite ? 255 : 0);
            EXPECT_EQ(second.GetSample(10), answer == IDNO ? 255 : 0);
            EXPECT_EQ(second.GetSample(50), answer == IDNO ? 0 : 255);
            EXPECT_EQ(second.IsModified(), answer == IDCANCEL ? TRUE : FALSE);
            // After Cancel the difference is still unresolved, so a further save is not expected
            // to pass without a question.
            if (answer == IDCANCEL)
                continue;
            g_messages.clear();
            second.SetSample8(20, 7);
            EXPECT_TRUE(second.SaveAs(nullptr, 0));
            EXPECT_TRUE(g_messages.empty()) << "the curve's own save is no change of another";
        }
    }
}
