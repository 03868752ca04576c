/*
 * Checks the message builders and readers on plain byte vectors, without a connection. Built
 * messages are compared as hex text, so a mismatch shows the bytes, while received ones are
 * written out by hand and passed to the readers with an explicit length. The edge cases cover
 * one-byte counts, signed and unsigned bytes, and file names whose characters may contain a
 * backslash byte.
 */
#include "serverlink/HVXMessages.h"

#include "compiler/BuildPipeline.h"
#include "framework/core/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Hex(const HVXBytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Takes ints so that hex values and character literals can be mixed without casts; each value is
// cut to its low 8 bits.
HVXBytes Bytes(std::initializer_list<int> values)
{
    HVXBytes bytes;
    for (int value : values)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

TEST(HVXMessages, EachMessageHasItsByteLayout)
{
    HVXBytes login, start, stop, execute;
    // These builders can refuse their input, so a refusal stops the test here instead of showing
    // up below as a mismatch against an empty message.
    ASSERT_TRUE(BuildLoginMessage(kHVXLoginKind, "ab", "xyz", login));
    ASSERT_TRUE(BuildStartStopTaskMessage("Go", true, start));
    ASSERT_TRUE(BuildStartStopTaskMessage("Go", false, stop));
    ASSERT_TRUE(BuildExecuteCommandMessage("T", 0, execute));
    // Numbers are little-endian. In the login, 0a000000 is the kind, then 02 6162 and 03 78797a
    // are the counted strings. Start and stop differ only in the byte after the type word, 01 or
    // 00, which precedes the name's length. The execute message is 4 + 1 + 1 + 4 = 10 bytes, with
    // the row last.
    const struct
    {
        const char* name;
        HVXBytes message;
        const char* hex;
    } cases[] = {
        {"login", login, "ecffffff0a0000000261620378797a"},
        {"A003", BuildMsgA003(),
         "03a00000020000000000000011000000"
         "01000000"},
        {"E000", BuildMsgE000(), "00e00000"},
        {"show stop", BuildShowStopMessage(), "ff0f000000000000"},
        {"utilize", BuildUtilizeMessage("Gala.qvd"),
         "0020000008000000"
         "47616c612e717664"},
        {"start", start,
         "00b00000"
         "0102"
         "476f"},
        {"stop", stop,
         "00b00000"
         "0002"
         "476f"},
        {"execute row 0 of a one-letter task: 10 bytes", execute,
         "01b00000"
         "0154"
         "00000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.message), c.hex) << c.name;
}

TEST(HVXMessages, TheUploadCarriesLengthByteSumNameAndImage)
{
    // 0x01 + 0xFF = 0x100, written as 00010000. The sum therefore has to carry past one byte and
    // treat 0xFF as 255, not as -1. The four words make a 16-byte header before the name and the
    // image.
    const HVXBytes image = Bytes({0x01, 0xFF});
    HVXBytes upload;
    ASSERT_TRUE(BuildUploadMessage("a.qvd", image.data(), image.size(), upload));
    EXPECT_EQ(Hex(upload), "00100000"
                           "02000000"
                           "00010000"
                           "05000000"
                           "612e717664"
                           "01ff");

    // The values run from 255 down to 249 and repeat; each group of seven adds 1764, and 10000
    // groups make 17640000. Neither the size nor the sum fits in 16 bits, so a narrower counter or
    // total would fail here.
    HVXBytes all(70000);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(255 - i % 7);
    std::uint32_t expected = 0;
    for (std::uint8_t byte : all)
        expected += byte;
    EXPECT_EQ(HVXByteSum(all.data(), all.size()), expected);
}

TEST(HVXMessages, WhatTheOneByteLengthsCannotCarryIsRefused)
{
    // The byte 7 is a marker: a refused build must leave the caller's message as it was, and a
    // successful one must replace it rather than append to it.
    HVXBytes message = Bytes({7});
    EXPECT_FALSE(
        BuildLoginMessage(kHVXLoginKind, std::string(64, 'u'), std::string(64, 'p'), message))
        << "128 bytes together";
    EXPECT_EQ(message, Bytes({7})) << "nothing built";
    // The limit applies to both strings together: 64 + 63 = 127 passes where 64 + 64 did not. The
    // other 10 bytes are two words and two length bytes.
    EXPECT_TRUE(
        BuildLoginMessage(kHVXLoginKind, std::string(64, 'u'), std::string(63, 'p'), message));
    EXPECT_EQ(message.size(), 10u + 127u);
    EXPECT_FALSE(BuildStartStopTaskMessage(std::string(256, 't'), true, message));
    EXPECT_FALSE(BuildExecuteCommandMessage(std::string(256, 't'), 1, message));
    // 255 is the largest value a length byte holds; the 6 bytes around the name are the type word,
    // the start flag and that length.
    EXPECT_TRUE(BuildStartStopTaskMessage(std::string(255, 't'), true, message));
    EXPECT_EQ(message.size(), 6u + 255u);
}

TEST(HVXMessages, TheCompiledShowTravelsUnderItsNameWithTheCompiledExtension)
{
    // Only the last extension is replaced, so My.Gala.qvs keeps its first dot. The bare path
    // ".qvs" becomes untitled.qvd, whereas an empty path, or .hidden inside a folder, gives just
    // ".qvd".
    const struct
    {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Shows\\Gala.qvs", "Gala.qvd"},
        {"C:\\Shows\\My.Gala.qvs", "My.Gala.qvd"},
        {"", ".qvd"},
        {"C:\\Shows\\Gala", "Gala.qvd"},
        {".qvs", "untitled.qvd"},
        {"Gala.qvs", "Gala.qvd"},
        // A '.' in a folder name is no extension.
        {"C:\\Shows.v2\\Gala", "Gala.qvd"},
        {"C:\\a.b\\c.qvs", "c.qvd"},
        {"C:\\x\\.hidden", ".qvd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HVXUploadFileName(c.path), c.name) << c.path;
}

// In code page 932 the trail byte of a double-byte character may be 0x5C, the
// backslash byte ("\x83\x5C" is one katakana letter): the file name goes on
// past it, and the show uploads under the name of the ".qvd" written for it.
TEST(HVXMessages, ADoubleByteFileNameUploadsUnderTheNameOfItsCompiledFile)
{
    // The destructor resets the selection however the test body ends, so code page 932 does not
    // reach later tests.
    struct CodePage932
    {
        CodePage932() { CodePage::SelectForTesting(932); }
        ~CodePage932() { CodePage::SelectForTesting(0); }
    } codePage;
    // A plain byte search for the last backslash would stop inside the character: "Gala\x83\x5C"
    // would leave an empty name and upload as ".qvd". The third case has the same byte in a folder
    // name as well.
    const struct
    {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Shows\\\x83\x5C.qvs", "\x83\x5C.qvd"},
        {"C:\\Shows\\Gala\x83\x5C", "Gala\x83\x5C.qvd"},
        {"C:\\\x83\x5C.v2\\Gala\x83\x5C.qvs", "Gala\x83\x5C.qvd"},
        {"\x83\x5C.qvs", "\x83\x5C.qvd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HVXUploadFileName(c.path), c.name) << c.path;
        const std::string compiled = CompiledShowFileName(c.path).Str();
        // Compares only as many trailing bytes as the expected name has, so a folder in front of
        // the compiled file's name does not matter.
        EXPECT_EQ(compiled.substr(compiled.size() - std::string(c.name).size()), c.name) << c.path;
    }
}

TEST(HVXMessages, ReceivedMessagesAreReadWithinTheirLength)
{
    // The X lies beyond the count of 3 and must not be read, although it is within the length
    // passed.
    const HVXBytes log = Bytes({1, 0, 0, 0, 3, 'a', 'b', 'c', 'X'});
    const HVXBytes overlong = Bytes({1, 0, 0, 0, 200, 'a', 'b'});
    const HVXBytes empty = Bytes({1, 0, 0, 0, 0});
    std::string text = "old";
    EXPECT_TRUE(ReadLogText(log.data(), log.size(), text));
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(ReadLogText(overlong.data(), overlong.size(), text));
    EXPECT_EQ(text, "ab") << "a count past the end is cut at the end";
    // A count of zero succeeds and empties the text, so what the previous read left there does not
    // remain.
    EXPECT_TRUE(ReadLogText(empty.data(), empty.size(), text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(ReadLogText(log.data(), 4, text)) << "no count byte";

    // The id is a position 0 to 255; the state keeps its sign.
    const struct
    {
        std::uint8_t idByte;
        std::uint8_t stateByte;
        int id;
        int state;
    } states[] = {{0x00, 0x05, 0, 5},   {0x7F, 0x01, 127, 1},  {0x80, 0x01, 128, 1},
                  {0xC7, 0x02, 199, 2}, {0xFE, 0xFF, 254, -1}, {0xFF, 0x80, 255, -128}};
    for (const auto& c : states) {
        const HVXBytes state = Bytes({0x02, 0xA0, 0, 0, c.idByte, 0, 0, 0, c.stateByte});
        // No row expects -9, so an output that the reader leaves unset fails the comparison.
        int id = -9, value = -9;
        EXPECT_TRUE(ReadTaskState(state.data(), state.size(), id, value));
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(value, c.state);
    }
    // The buffer does hold the state byte at index 8; only the length of 8 passed in excludes it,
    // so the reader has to go by that length.
    const HVXBytes state = Bytes({0x02, 0xA0, 0, 0, 0xFE, 0, 0, 0, 0xFF});
    int id = 0, value = 0;
    EXPECT_FALSE(ReadTaskState(state.data(), 8, id, value)) << "the state byte is missing";
}

} // namespace
