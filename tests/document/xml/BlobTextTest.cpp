/*
 * Checks EncodeBlobText and DecodeBlobText, which turn bytes into printable text and back, three
 * bytes to four characters. The helpers Encode and Decode allocate what the matching size function
 * asks for, run the conversion, expect 0 for success and return the result. The tests use them on
 * fixed and generated inputs, and call the functions directly where a buffer or argument is at
 * fault. Both size functions count one place more for the closing 0.
 */
#include "document/xml/BlobText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// An empty input still gets a buffer of one character, whose terminator makes the result an empty
// string.
std::string Encode(const Bytes& bytes)
{
    std::vector<char> text(static_cast<std::size_t>(EncodedBlobTextSize(bytes.size())));
    EXPECT_EQ(EncodeBlobText(bytes.data(), static_cast<std::int32_t>(bytes.size()), text.data(),
                             static_cast<std::int32_t>(text.size())),
              0);
    return text.data();
}

// The decoded bytes, without the 0 byte that follows them.
Bytes Decode(std::string text)
{
    // The fill value differs from 0, so the check of the last byte shows that the decoder wrote
    // the terminator itself.
    Bytes bytes(static_cast<std::size_t>(DecodedBlobTextSize(text.size())), 0xEE);
    EXPECT_EQ(DecodeBlobText(bytes.data(), static_cast<std::int32_t>(bytes.size()), text.data(),
                             static_cast<std::int32_t>(text.size())),
              0);
    EXPECT_EQ(bytes.back(), 0);
    bytes.pop_back();
    return bytes;
}

// The first three characters of a group are 0x20 plus the low six bits of a byte, with '~' for
// zero bits. The last one collects the top bit pairs, first byte highest. For 0x61, 0x62, 0x63 the
// pairs 01 01 01 give 0x15 + 0x20 = '5'. A lone 0x61 has the pairs 01 00 00, hence "A0".
TEST(BlobText, EncodeExamples)
{
    const struct
    {
        Bytes Input;
        std::string Text;
    } cases[] = {
        {{0x61, 0x62, 0x63}, "ABC5"},
        {{0x41, 0x42, 0x43}, "\x21\x22\x23\x35"},
        {{0, 0, 0}, "~~~~"},
        {{0x61}, "A0"},
        {{0x61, 0x62}, "AB4"},
        {{}, ""},
        {{0xFF, 0xFF, 0xFF, 0xFF}, "_____P"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.Input), c.Text);
        EXPECT_EQ(Decode(c.Text), c.Input) << c.Text;
    }
}

TEST(BlobText, DecodeExamples)
{
    // Lower-case letters decode as upper-case ones; a fifth character alone carries nothing.
    EXPECT_EQ(Decode("abc5"), Decode("ABC5"));
    EXPECT_EQ(Decode("ABC5"), (Bytes{0x61, 0x62, 0x63}));
    EXPECT_EQ(Decode("ABC5ABC5").size(), 6u);
    EXPECT_EQ(Decode("ABC5X"), (Bytes{0x61, 0x62, 0x63}));
    EXPECT_EQ(Decode("A"), Bytes{});
    EXPECT_EQ(Decode(""), Bytes{});
}

TEST(BlobText, DecodeFoldsInputInPlace)
{
    // The decoder rewrites its input, '~' to a space included, so callers must pass writable text.
    char text[] = "ab~5";
    unsigned char bytes[4];
    ASSERT_EQ(DecodeBlobText(bytes, 4, text, 4), 0);
    EXPECT_STREQ(text, "AB 5");
}

TEST(BlobText, RoundTripOfEveryLengthAndByteValue)
{
    for (int length = 0; length <= 64; ++length) {
        for (int seed = 0; seed < 256; seed += 17) {
            Bytes input(static_cast<std::size_t>(length));
            for (int i = 0; i < length; ++i)
                input[static_cast<std::size_t>(i)] = static_cast<unsigned char>(seed + i * 73);
            const std::string text = Encode(input);
            EXPECT_EQ(static_cast<std::int64_t>(text.size()) + 1, EncodedBlobTextSize(length));
            for (const char c : text)
                ASSERT_TRUE((c >= 0x21 && c <= 0x5F) || c == '~') << length << " " << int(c);
            ASSERT_EQ(Decode(text), input) << "length " << length << " seed " << seed;
        }
    }
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    EXPECT_EQ(Decode(Encode(all)), all);
}

// A begun group of three costs one extra character: 44 + 15 = 59 and 512 + 171 = 683.
TEST(BlobText, SizesOfStoredValues)
{
    // A window placement record and the largest dock state.
    EXPECT_EQ(Encode(Bytes(44, 0x11)).size(), 59u);
    EXPECT_EQ(Encode(Bytes(512, 0x11)).size(), 683u);
}

TEST(BlobText, EncodeRefusesTooSmallOutput)
{
    const Bytes input(44, 0x5A);
    // The '#' fill shows that a refused call writes nothing. The 59 characters need a 60th place
    // for the terminator.
    std::vector<char> text(60, '#');
    EXPECT_EQ(EncodeBlobText(input.data(), 44, text.data(), 59), -1);
    EXPECT_EQ(std::string(text.begin(), text.end()), std::string(60, '#'));
    EXPECT_EQ(EncodeBlobText(input.data(), 44, text.data(), 60), 0);
    EXPECT_EQ(std::string(text.data()).size(), 59u);
}

TEST(BlobText, DecodeRefusesTooSmallOutput)
{
    // Needed is the length, less one for each begun group of four, plus one for the terminator: 6
    // - 2 + 1 = 5 for "ABC5A0".
    const struct
    {
        const char* Text;
        std::int32_t Needed;
    } cases[] = {
        {"", 1}, {"A", 1}, {"A0", 2}, {"AB4", 3}, {"ABC5", 4}, {"ABC5A", 4}, {"ABC5A0", 5},
    };
    for (const auto& c : cases) {
        std::string text = c.Text;
        const auto length = static_cast<std::int32_t>(text.size());
        unsigned char bytes[8];
        EXPECT_EQ(DecodedBlobTextSize(length), c.Needed) << c.Text;
        EXPECT_EQ(DecodeBlobText(bytes, c.Needed - 1, text.data(), length), -1) << c.Text;
        EXPECT_EQ(DecodeBlobText(bytes, c.Needed, text.data(), length), 0) << c.Text;
    }
}

TEST(BlobText, InvalidArgumentsAreRefused)
{
    unsigned char bytes[8] = {};
    char text[16] = "ABC5";
    EXPECT_EQ(EncodeBlobText(bytes, -1, text, 16), -1);
    EXPECT_EQ(EncodeBlobText(nullptr, 3, text, 16), -1);
    EXPECT_EQ(EncodeBlobText(bytes, 3, nullptr, 16), -1);
    // A null input is accepted when its size is 0.
    EXPECT_EQ(EncodeBlobText(nullptr, 0, text, 16), 0);
    EXPECT_EQ(DecodeBlobText(bytes, 8, text, -4), -1);
    EXPECT_EQ(DecodeBlobText(bytes, 8, nullptr, 4), -1);
    EXPECT_EQ(DecodeBlobText(nullptr, 8, text, 4), -1);
    // Sizes that do not fit in 32 bits are refused, not wrapped.
    EXPECT_EQ(EncodeBlobText(bytes, 0x7FFFFFFF, text, 0x7FFFFFFF), -1);
}

} // namespace
