// The send and receive rings: capacity, all-or-nothing appends, peeking and
// taking across the end of the buffer.
#include <gtest/gtest.h>

#include <vector>

#include "serverlink/DyrnetRing.h"

namespace {

// One slot stays unused, so the ring holds at most 5,119,999 bytes; the expected counts below are
// worked out from that limit.
constexpr int kRingSize = 5120000;

class RingTest : public ::testing::Test
{
protected:
    RingTest() : m_buffer(std::size_t(kRingSize)) { m_ring.Attach(m_buffer.data(), kRingSize); }

    // Moves head and tail to 'index' so that later data wraps.
    void StartAt(int index)
    {
        // The filler has to fit, so index can be at most kRingSize - 1. Discarding it all leaves
        // the ring empty, with both ends at index.
        const std::vector<std::uint8_t> filler(static_cast<std::size_t>(index));
        ASSERT_TRUE(m_ring.Append(filler.data(), index));
        m_ring.Discard(index);
    }

    // Declared before m_ring, so the storage exists before the ring and is destroyed after it.
    // Attach gets a raw pointer, so the vector must not be resized.
    std::vector<std::uint8_t> m_buffer;
    CDyrnetRing m_ring;
};

TEST_F(RingTest, HoldsOneByteLessThanItsSize)
{
    for (int i = 0; i < kRingSize - 1; ++i)
        ASSERT_TRUE(m_ring.Put(std::uint8_t(i)));
    EXPECT_EQ(m_ring.Count(), kRingSize - 1);
    EXPECT_FALSE(m_ring.Put(0));
    EXPECT_EQ(m_ring.Free(), 0);
    // The oldest byte is the 0 put in at i = 0. Taking it frees the one slot that the next Put
    // needs.
    EXPECT_EQ(m_ring.Get(1), 0);
    EXPECT_TRUE(m_ring.Put(0));
}

TEST_F(RingTest, PeekAndGetTakeExactlyWhatIsHeld)
{
    const std::uint8_t data[] = {7, 8, 9};
    ASSERT_TRUE(m_ring.Append(data, 3));
    std::uint8_t copy[4] = {};
    // Asking for 4 bytes while 3 are held fails as a whole: nothing is taken, and -1 cannot be
    // mistaken for a byte value.
    EXPECT_FALSE(m_ring.Peek(copy, 4));
    EXPECT_EQ(m_ring.Get(4), -1);
    EXPECT_EQ(m_ring.Count(), 3);
    ASSERT_TRUE(m_ring.Peek(copy, 3));
    EXPECT_EQ(std::vector<std::uint8_t>(copy, copy + 3), std::vector<std::uint8_t>(data, data + 3));
    EXPECT_EQ(m_ring.Count(), 3);
    // Get returns the first of the bytes it takes, here 7, and removes all three.
    EXPECT_EQ(m_ring.Get(3), 7);
    EXPECT_EQ(m_ring.Count(), 0);
}

TEST_F(RingTest, DataRunningPastTheEndComesOutInOrder)
{
    // Five of the 12 bytes fit before the end and seven go to the start, so the head ends at 7,
    // below the tail.
    StartAt(kRingSize - 5);
    std::vector<std::uint8_t> data(12);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(100 + i);
    ASSERT_TRUE(m_ring.Append(data.data(), int(data.size())));
    EXPECT_LT(m_ring.Head(), m_ring.Tail());
    std::vector<std::uint8_t> copy(data.size());
    ASSERT_TRUE(m_ring.Peek(copy.data(), int(copy.size())));
    EXPECT_EQ(copy, data);
    for (int i = 0; i < int(data.size()); ++i)
        EXPECT_EQ(m_ring.At(i), data[std::size_t(i)]);
    const std::uint8_t* piece = nullptr;
    EXPECT_EQ(m_ring.ReadableSpan(0, piece), 5);
    // Offset 5 is the first byte after the wrap, which was filled with 100 + 5.
    EXPECT_EQ(m_ring.ReadableSpan(5, piece), 7);
    EXPECT_EQ(*piece, 105);
}

TEST_F(RingTest, AppendThatDoesNotFitLeavesTheRingAsItWas)
{
    // This leaves 9 bytes free, not 10, because of the unused slot.
    std::vector<std::uint8_t> data(std::size_t(kRingSize - 10), 1);
    ASSERT_TRUE(m_ring.Append(data.data(), int(data.size())));
    const std::uint8_t more[10] = {};
    EXPECT_FALSE(m_ring.Append(more, 10));
    EXPECT_EQ(m_ring.Count(), kRingSize - 10);
    EXPECT_TRUE(m_ring.Append(more, 9));
}

TEST_F(RingTest, WritableSpanStopsAtTheEndOfTheBuffer)
{
    StartAt(kRingSize - 100);
    std::uint8_t* start = nullptr;
    ASSERT_EQ(m_ring.WritableSpan(start), 100);
    start[0] = 42;
    m_ring.Commit(100);
    EXPECT_EQ(m_ring.Head(), 0);
    // The commit wrapped the head to 0 and the tail is still at kRingSize - 100. The slot just
    // before the tail must stay empty, which gives kRingSize - 101.
    EXPECT_EQ(m_ring.WritableSpan(start), kRingSize - 101);
    EXPECT_EQ(m_ring.Get(1), 42);
}

} // namespace
