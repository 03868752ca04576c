// The byte layout of the saved menus: the three length prefixes of a text,
// written and read back, and the reader's refusal of values that end early
// or announce more than they hold.
#include "toolkit/menus/OXMenuLayoutStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(MenuLayoutStreamTest, TextsCarryTheShortestLengthPrefix)
{
    const struct
    {
        size_t nLength;
        std::vector<BYTE> prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.nLength);
        const std::string text(test.nLength, 'm');
        COXMenuLayoutWriter writer;
        writer.WriteString(text.c_str());
        const std::vector<BYTE>& bytes = writer.GetBytes();
        ASSERT_EQ(bytes.size(), test.prefix.size() + test.nLength);
        EXPECT_TRUE(std::equal(test.prefix.begin(), test.prefix.end(), bytes.begin()));
        COXMenuLayoutReader reader(bytes.data(), bytes.size());
        CString strRead;
        ASSERT_TRUE(reader.ReadString(strRead));
        EXPECT_EQ(static_cast<size_t>(strRead.GetLength()), test.nLength);
        EXPECT_TRUE(reader.AtEnd());
        // One byte short, the text is refused.
        COXMenuLayoutReader shortReader(bytes.data(), bytes.size() - 1);
        EXPECT_FALSE(shortReader.ReadString(strRead));
    }
}

TEST(MenuLayoutStreamTest, TheReaderRefusesWhatItCannotHold)
{
    const struct
    {
        const char* pszName;
        std::vector<BYTE> bytes;
        bool bText; // also refused as a text
    } cases[] = {
        {"a count of three bytes", {1, 0, 0}, false},
        {"a wide text", {0xFF, 0xFE, 0xFF, 1, 'a', 0}, true},
        {"a DWORD length beyond the value", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, true},
        {"a word length without its word", {0xFF, 0x01}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszName);
        COXMenuLayoutReader reader(test.bytes.data(), test.bytes.size());
        std::vector<COXMenuLayoutItem> items;
        EXPECT_FALSE(OXReadMenuLayout(reader, items));
        COXMenuLayoutReader textReader(test.bytes.data(), test.bytes.size());
        CString strText;
        if (test.bText) {
            EXPECT_FALSE(textReader.ReadString(strText));
        }
    }
}
