// The dragged item's block: what is written reads back, and a block whose
// lengths point outside it is refused whole.
#include "toolkit/shortcutbar/OXSHBItemBlock.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

SHBItemBlock SampleBlock()
{
    SHBItemBlock block;
    block.label = "Cue";
    block.nData = 0x11223344;
    block.images.push_back({0, Bytes{1, 2, 3}});
    block.images.push_back({1, Bytes{4, 5}});
    block.extra = Bytes{9, 8, 7, 6};
    return block;
}

void PutUint32At(Bytes& bytes, std::size_t nOffset, std::uint32_t nValue)
{
    for (int i = 0; i < 4; i++)
        bytes[nOffset + i] = static_cast<std::uint8_t>(nValue >> (8 * i));
}

TEST(SHBItemBlock, WrittenBlocksReadBack)
{
    const SHBItemBlock block = SampleBlock();
    const Bytes bytes = block.Write();
    // label + NUL, data, count, two entries of 12 + size, extra length, extra
    EXPECT_EQ(bytes.size(), 4u + 4 + 4 + (12 + 3) + (12 + 2) + 4 + 4);
    const auto read = SHBItemBlock::Read(bytes.data(), bytes.size());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->label, "Cue");
    EXPECT_EQ(read->nData, 0x11223344u);
    ASSERT_EQ(read->images.size(), 2u);
    EXPECT_EQ(read->images[1].nKind, 1u);
    EXPECT_EQ(read->images[1].bytes, (Bytes{4, 5}));
    EXPECT_EQ(read->extra, (Bytes{9, 8, 7, 6}));

    // An empty label and no images still make a block of 13 bytes.
    const Bytes empty = SHBItemBlock{}.Write();
    EXPECT_EQ(empty.size(), 13u);
    const auto emptyRead = SHBItemBlock::Read(empty.data(), empty.size());
    ASSERT_TRUE(emptyRead.has_value());
    EXPECT_TRUE(emptyRead->label.empty());
    EXPECT_TRUE(emptyRead->images.empty());
}

TEST(SHBItemBlock, MalformedBlocksAreRefused)
{
    const Bytes good = SampleBlock().Write();
    // Offsets in the sample: label 0..3, data 4, count 8, first entry 12
    // (marker, kind 16, size 20, bytes 24..26), second entry 27 (size 35),
    // extra length 41, extra 45..48.
    struct Case
    {
        const char* pszName;
        std::size_t nSize;    // bytes of the block handed to the reader
        std::size_t nPatchAt; // where a 32-bit value is patched (0: none)
        std::uint32_t nPatch;
    };
    const Case cases[] = {
        {"no terminator in the block", 3, 0, 0},
        {"cut inside the data value", 6, 0, 0},
        {"image count 3", good.size(), 8, 3},
        {"image count far too large", good.size(), 8, 0xFFFFFFFF},
        {"image size past the end", good.size(), 20, 1000},
        {"image size wrapping around", good.size(), 20, 0xFFFFFFF0},
        {"unknown image-list kind", good.size(), 16, 2},
        {"truncated image list", 26, 0, 0},
        {"extra length past the end", good.size(), 41, 5},
        {"no extra length", 41, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pszName);
        Bytes bytes = good;
        if (test.nPatchAt != 0)
            PutUint32At(bytes, test.nPatchAt, test.nPatch);
        EXPECT_FALSE(SHBItemBlock::Read(bytes.data(), test.nSize).has_value());
    }
    EXPECT_FALSE(SHBItemBlock::Read(nullptr, 0).has_value());
}

} // namespace
