// The two address readers of the Options sheet: the show's dotted address
// and an entry of the recent connections.
#include "editor/MainFrame.h"
#include "editor/NetworkPropertyPage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DWORD Address(BYTE a, BYTE b, BYTE c, BYTE d)
{
    return static_cast<DWORD>(a) << 24 | static_cast<DWORD>(b) << 16 | static_cast<DWORD>(c) << 8 |
           d;
}

TEST(ParseDottedAddressTest, FieldsAreKeptInEightBitsAndMissingOnesAreZero)
{
    const struct
    {
        const char* text;
        DWORD address;
    } cases[] = {
        {"127.0.0.1", Address(127, 0, 0, 1)},
        {"192.168.10.200", Address(192, 168, 10, 200)},
        {"300.1.2.3", Address(44, 1, 2, 3)},
        {"10.20", Address(10, 0, 0, 0)},
        {"10.20.30", Address(10, 20, 0, 0)},
        {"1", Address(0, 0, 0, 0)},
        {"", Address(0, 0, 0, 0)},
        // The last field is the rest of the text, read up to its first non-digit.
        {"1.2.3.4:5501", Address(1, 2, 3, 4)},
        {"1.2.3.4.5", Address(1, 2, 3, 4)},
        {"-1.2.3.4", Address(255, 2, 3, 4)},
        // Far beyond any integer: wraps instead of overflowing.
        {"99999999999999999999.2.3.4", Address(255, 2, 3, 4)},
        {"a.b.c.d", Address(0, 0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.address, CMainFrame::ParseDottedAddress(c.text)) << '"' << c.text << '"';
}

TEST(ParseConnectionTest, AnEntryGivesTheFieldsAndAPortWhenItHasOne)
{
    const struct
    {
        const char* entry;
        DWORD address;
        int port; // the port before is 4242
    } cases[] = {
        {"127.0.0.1:5501 (This computer)", Address(127, 0, 0, 1), 5501},
        {"10.0.0.5:6000", Address(10, 0, 0, 5), 6000},
        {"10.0.0.5", Address(10, 0, 0, 5), 4242},
        {"10.0.0.5:", Address(10, 0, 0, 5), 4242},
        {"1.2.3.4:99999", Address(1, 2, 3, 4), 99999},
        {"256.2.3.4:80", Address(0, 2, 3, 4), 80},
        // A part longer than five characters ends the split.
        {"1.2.123456.4:80", Address(1, 2, 0, 0), 4242},
        {"1.2.3.4:123456", Address(1, 2, 3, 4), 4242},
        {"1.2.3.4:80 spare", Address(1, 2, 3, 4), 4242},
        {"(1.2.3.4:80)", Address(0, 0, 0, 0), 4242},
        {"", Address(0, 0, 0, 0), 4242},
    };
    for (const auto& c : cases) {
        DWORD address = 0xFFFFFFFF;
        int port = 4242;
        CNetworkPropertyPage::ParseConnection(c.entry, address, port);
        EXPECT_EQ(c.address, address) << '"' << c.entry << '"';
        EXPECT_EQ(c.port, port) << '"' << c.entry << '"';
    }
}

} // namespace
