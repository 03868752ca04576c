// Frames as they go on the wire and as they come off it: the transport's
// writer and the stand-in server's independent encoder against the same
// literal bytes, and received byte streams against the frames handed out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serverlink/DyrnetFrameReader.h"
#include "serverlink/DyrnetFrameWriter.h"
#include "tests/support/standin/StandinFrameParser.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Large enough that the 4 MiB frame below fits whole, since a frame stays in the ring until its
// end has arrived and it is taken.
constexpr int kRingSize = 5120000;

struct FramingCase
{
    const char* name;
    Bytes payload;
    Bytes frame;
};

// A binary frame is F1 44, the payload, then F2. Payload bytes F0 to F2 turn into F0 followed by
// the byte minus F0, so F2 goes out as F0 02, while the neighbours EF and F3 pass unchanged.
const FramingCase kBinaryCases[] = {
    {"empty payload", {}, {0xF1, 0x44, 0xF2}},
    {"plain bytes",
     {0x41, 0x00, 0xEF, 0xF3, 0xFF},
     {0xF1, 0x44, 0x41, 0x00, 0xEF, 0xF3, 0xFF, 0xF2}},
    {"markers escaped", {0xF0, 0xF1, 0xF2}, {0xF1, 0x44, 0xF0, 0x00, 0xF0, 0x01, 0xF0, 0x02, 0xF2}},
    {"text markers and tag stay",
     {0x44, 0x2F, 0x0D, 0x0A},
     {0xF1, 0x44, 0x44, 0x2F, 0x0D, 0x0A, 0xF2}},
};

TEST(FrameWriter, BinaryFramesMatchTheWireFormat)
{
    for (const FramingCase& c : kBinaryCases) {
        // Worst case: each payload byte is escaped into two, plus three bytes for start, tag and
        // end.
        Bytes frame(c.payload.size() * 2 + 3);
        const int length = CDyrnetFrameWriter::WriteBinary(c.payload.data(), int(c.payload.size()),
                                                           frame.data(), int(frame.size()));
        // A refusal returns -1; clamping it to zero gives an empty frame that fails the comparison
        // instead of a huge resize.
        frame.resize(std::size_t(std::max(length, 0)));
        EXPECT_EQ(frame, c.frame) << c.name;
        EXPECT_EQ(standin::EncodeBinaryFrame(c.payload), c.frame) << c.name << " (stand-in)";
    }
}

// Text frames are 2F, the payload, then 0D, with no escaping, so F1 goes out as it is.
TEST(FrameWriter, TextFramesCarryTheirBytesUnchanged)
{
    const Bytes payload = {'a', 0xF1, 'b'};
    Bytes frame(8);
    const int length = CDyrnetFrameWriter::WriteText(payload.data(), 3, frame.data(), 8);
    frame.resize(std::size_t(length));
    EXPECT_EQ(frame, (Bytes{0x2F, 'a', 0xF1, 'b', 0x0D}));
    EXPECT_EQ(CDyrnetFrameWriter::WriteText(nullptr, 0, frame.data(), 2), 2);
    // The empty frame overwrote just the first two bytes; the other three are left from the
    // previous write.
    EXPECT_EQ(frame, (Bytes{0x2F, 0x0D, 0xF1, 'b', 0x0D}));
}

TEST(FrameWriter, RefusesAFrameThatDoesNotFitAndWritesNothing)
{
    const Bytes payload = {1, 0xF0, 2};
    Bytes frame(8, 0x55); // the escaped frame needs 7 bytes
    EXPECT_EQ(CDyrnetFrameWriter::WriteBinary(payload.data(), 3, frame.data(), 6), -1);
    EXPECT_EQ(frame, Bytes(8, 0x55));
    EXPECT_EQ(CDyrnetFrameWriter::WriteBinary(payload.data(), 3, frame.data(), 7), 7);
    // Three payload bytes and two markers need 5 bytes, one more than offered.
    EXPECT_EQ(CDyrnetFrameWriter::WriteText(payload.data(), 3, frame.data(), 4), -1);
}

// Feeds a byte stream into a receive ring piece by piece and collects what the
// reader hands out, as "b:" or "t:" followed by the payload in hex.
class ReaderFixture
{
public:
    // The ring works on m_buffer's storage, so the vector must not be resized afterwards. A ring
    // of n bytes holds at most n - 1, which is why the 16-byte rings below are full at 15.
    explicit ReaderFixture(int ringSize = kRingSize) : m_buffer(std::size_t(ringSize))
    {
        m_ring.Attach(m_buffer.data(), ringSize);
    }

    std::vector<std::string> Feed(const Bytes& piece, int capacity = 1 << 20)
    {
        EXPECT_TRUE(m_ring.Append(piece.data(), int(piece.size())));
        return TakeAll(capacity);
    }

    // Takes frames until Scan finds no complete one. A frame larger than capacity is left out of
    // the result, and the loop still moves on because TakeFront removes it from the ring as well.
    std::vector<std::string> TakeAll(int capacity = 1 << 20)
    {
        std::vector<std::string> taken;
        Bytes destination(std::size_t(capacity) + 1);
        while (m_reader.Scan(m_ring) != CDyrnetFrameReader::Kind::None) {
            // Read before TakeFront, which moves the reader past this frame.
            const bool binary = m_reader.FrontKind() == CDyrnetFrameReader::Kind::Binary;
            int length = 0;
            if (m_reader.TakeFront(m_ring, destination.data(), capacity, length) ==
                CDyrnetFrameReader::Take::Taken)
                taken.push_back((binary ? "b:" : "t:") + Hex(destination.data(), length));
        }
        return taken;
    }

    static std::string Hex(const std::uint8_t* data, int length)
    {
        std::string text;
        // Two hex digits and the terminator.
        char digits[3];
        for (int i = 0; i < length; ++i) {
            std::snprintf(digits, sizeof digits, "%02x", data[i]);
            text += digits;
        }
        return text;
    }

    std::vector<std::uint8_t> m_buffer;
    CDyrnetRing m_ring;
    CDyrnetFrameReader m_reader;
};

struct StreamCase
{
    const char* name;
    Bytes stream;
    std::vector<std::string> frames;
    // Limit on the decoded payload, not on the bytes the frame takes on the wire.
    int capacity = 1 << 20;
};

// An escape decodes as F0 plus its operand, kept to eight bits: F0 10 gives 00 and F0 41 gives 31.
// Capacity counts what is left after decoding, so 61 F0 02 63 fits in 3, and 61 62 0A counts as 2
// once the line feed is gone. Inside a binary frame 2F and 0D are plain payload, whereas F1
// abandons an open frame of either kind.
const StreamCase kStreamCases[] = {
    {"two frames in one piece", {0xF1, 0x44, 0x61, 0xF2, 0xF1, 0x44, 0x62, 0xF2}, {"b:61", "b:62"}},
    {"empty binary frame", {0xF1, 0x44, 0xF2}, {"b:"}},
    {"escapes decode", {0xF1, 0x44, 0xF0, 0x00, 0xF0, 0x01, 0xF0, 0x02, 0xF2}, {"b:f0f1f2"}},
    {"stray bytes before a frame", {0x00, 0x41, 0xF2, 0x0D, 0xF1, 0x44, 0x61, 0xF2}, {"b:61"}},
    {"bytes between start and tag skipped", {0xF1, 0x41, 0x42, 0x44, 0x61, 0xF2}, {"b:61"}},
    {"other escape operand adds", {0xF1, 0x44, 0xF0, 0x10, 0xF0, 0x41, 0xF2}, {"b:0031"}},
    {"escape before the end drops the frame",
     {0xF1, 0x44, 0x61, 0xF0, 0xF2, 0xF1, 0x44, 0x62, 0xF2},
     {"b:62"}},
    {"end before the tag drops the frame", {0xF1, 0x41, 0xF2, 0xF1, 0x44, 0x63, 0xF2}, {"b:63"}},
    {"start inside a frame begins anew", {0xF1, 0x44, 0x61, 0xF1, 0x44, 0x62, 0xF2}, {"b:62"}},
    {"text frame leaves out line feeds", {0x2F, 0x61, 0x62, 0x0A, 0x63, 0x0D}, {"t:616263"}},
    {"text frame keeps binary markers", {0x2F, 0xF2, 0xF0, 0x0D}, {"t:f2f0"}},
    {"binary start ends an open text frame", {0x2F, 0x61, 0xF1, 0x44, 0x62, 0xF2}, {"b:62"}},
    {"text then binary", {0x2F, 0x61, 0x0D, 0xF1, 0x44, 0x2F, 0x0D, 0xF2}, {"t:61", "b:2f0d"}},
    {"oversized frame dropped, next delivered",
     {0xF1, 0x44, 0x61, 0x62, 0x63, 0xF2, 0xF1, 0x44, 0x64, 0xF2},
     {"b:64"},
     2},
    {"payload exactly the capacity", {0xF1, 0x44, 0x61, 0xF0, 0x02, 0x63, 0xF2}, {"b:61f263"}, 3},
    {"oversized text dropped", {0x2F, 0x61, 0x62, 0x0A, 0x0D, 0x2F, 0x63, 0x0D}, {"t:63"}, 1},
};

TEST(FrameReader, HandsOutTheFramesOfAStream)
{
    for (const StreamCase& c : kStreamCases) {
        ReaderFixture fixture;
        EXPECT_EQ(fixture.Feed(c.stream, c.capacity), c.frames) << c.name;
        // Stray bytes and dropped frames must leave the ring too, or they would pile up and fill
        // it.
        EXPECT_EQ(fixture.m_ring.Count(), 0) << c.name;
    }
}

// The reader is scanned after each single byte, so it must remember an open frame, a pending
// escape and a skipped start between calls.
TEST(FrameReader, SameFramesWhenTheStreamArrivesByteByByte)
{
    for (const StreamCase& c : kStreamCases) {
        ReaderFixture fixture;
        std::vector<std::string> taken;
        for (std::uint8_t byte : c.stream)
            for (const std::string& frame : fixture.Feed({byte}, c.capacity))
                taken.push_back(frame);
        EXPECT_EQ(taken, c.frames) << c.name;
    }
}

TEST(FrameReader, AFrameWithoutItsEndIsNotHandedOut)
{
    ReaderFixture fixture;
    // The piece stops right after an escape byte; its operand 01 comes with the next one and
    // completes F1.
    EXPECT_THAT(fixture.Feed({0xF1, 0x44, 0x61, 0xF0}), ::testing::IsEmpty());
    EXPECT_THAT(fixture.Feed({0x01}), ::testing::IsEmpty());
    EXPECT_THAT(fixture.Feed({0xF2, 0x2F, 0x62}), ::testing::ElementsAre("b:61f1"));
    EXPECT_THAT(fixture.Feed({0x0D}), ::testing::ElementsAre("t:62"));
}

TEST(FrameReader, LargeFrameAcrossTheRingEndDecodesWhole)
{
    ReaderFixture fixture;
    std::vector<std::uint8_t> filler(kRingSize - 1000);
    fixture.m_ring.Append(filler.data(), int(filler.size()));
    // Appending and discarding 5119000 bytes moves the ring's position to 1000 bytes before its
    // end, so the frame that follows wraps around early on.
    fixture.m_ring.Discard(int(filler.size()));
    const Bytes payload = standin::PatternBytes(3, 4 * 1024 * 1024);
    const Bytes frame = standin::EncodeBinaryFrame(payload);
    constexpr std::size_t kPiece = 64 * 1024;
    Bytes destination(payload.size());
    int length = 0;
    for (std::size_t offset = 0; offset < frame.size(); offset += kPiece) {
        const std::size_t piece = std::min(kPiece, frame.size() - offset);
        ASSERT_TRUE(fixture.m_ring.Append(frame.data() + offset, int(piece)));
        const bool last = offset + piece == frame.size();
        // The closing F2 is the frame's last byte and payload F2s are escaped, so Scan may report
        // a frame after the last piece but not before.
        ASSERT_EQ(fixture.m_reader.Scan(fixture.m_ring) == CDyrnetFrameReader::Kind::Binary, last);
    }
    ASSERT_EQ(fixture.m_reader.FrontPayloadLength(), int(payload.size()));
    ASSERT_EQ(fixture.m_reader.TakeFront(fixture.m_ring, destination.data(),
                                         int(destination.size()), length),
              CDyrnetFrameReader::Take::Taken);
    EXPECT_EQ(length, int(payload.size()));
    EXPECT_TRUE(destination == payload);
}

// When an open frame fills the ring, its end has no room to arrive, so the reader gives it up. It
// must then skip the rest of that frame as it comes in: in the binary case the leftover 2F 0D
// would otherwise be handed out as an empty text frame. Reading resumes with the next start after
// the dropped frame's end.
TEST(FrameReader, FullRingDropsOnlyAFrameThatCanNeverComplete)
{
    struct
    {
        const char* name;
        Bytes start;
        std::uint8_t filler;
        Bytes rest;
    } cases[] = {
        {"binary", {0xF1, 0x44}, 0x2F, {0x2F, 0x0D, 0xF2, 0xF1, 0x44, 0x61, 0xF2}},
        {"text", {0x2F}, 0x44, {0xF2, 0x0D, 0xF1, 0x44, 0x61, 0xF2}},
    };
    for (const auto& c : cases) {
        ReaderFixture fixture(16);
        Bytes full = c.start;
        // Pads to the 15 bytes a 16-byte ring can hold, with a filler that neither ends the open
        // frame nor starts another.
        full.resize(15, c.filler);
        EXPECT_THAT(fixture.Feed(full), ::testing::IsEmpty()) << c.name;
        ASSERT_EQ(fixture.m_ring.Free(), 0) << c.name;
        EXPECT_TRUE(fixture.m_reader.DiscardUnfinishable(fixture.m_ring)) << c.name;
        EXPECT_EQ(fixture.m_ring.Count(), 0) << c.name;
        EXPECT_THAT(fixture.Feed(c.rest), ::testing::ElementsAre("b:61")) << c.name;
    }
}

// A full ring is no reason to drop anything while a complete frame is waiting, because taking it
// makes room. Here that frees four bytes, enough for the 63 F2 that finishes the second frame.
TEST(FrameReader, FullRingWithACompleteFrameInFrontKeepsEverything)
{
    ReaderFixture fixture(16);
    Bytes bytes = {0xF1, 0x44, 0x61, 0xF2, 0xF1, 0x44};
    bytes.resize(15, 0x62);
    ASSERT_TRUE(fixture.m_ring.Append(bytes.data(), int(bytes.size())));
    // Called without a Scan before it, so the complete frame has to be found by this call itself.
    EXPECT_FALSE(fixture.m_reader.DiscardUnfinishable(fixture.m_ring));
    EXPECT_EQ(fixture.m_ring.Count(), 15);
    EXPECT_THAT(fixture.TakeAll(), ::testing::ElementsAre("b:61"));
    EXPECT_THAT(fixture.Feed({0x63, 0xF2}), ::testing::ElementsAre("b:626262626262626262"
                                                                   "63"));
}

TEST(FrameReader, RoundTripsEveryByteValue)
{
    ReaderFixture fixture;
    // The index wraps at 256, so each byte value occurs twice. Six bytes need escaping, which
    // makes the frame 512 + 6 + 3 = 521 bytes long.
    Bytes payload(512);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = std::uint8_t(i);
    Bytes frame(payload.size() * 2 + 3);
    const int length = CDyrnetFrameWriter::WriteBinary(payload.data(), int(payload.size()),
                                                       frame.data(), int(frame.size()));
    frame.resize(std::size_t(length));
    EXPECT_THAT(
        fixture.Feed(frame),
        ::testing::ElementsAre("b:" + ReaderFixture::Hex(payload.data(), int(payload.size()))));
}

} // namespace
