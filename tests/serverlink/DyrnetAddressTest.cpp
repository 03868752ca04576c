// The address and port checks that Dyrnet::Init makes before any socket call.
#include <gtest/gtest.h>

#include <cstring>

#include "serverlink/DyrnetAddress.h"

namespace {

// Table-driven checks of two static functions, one parsing dotted text into four bytes and one
// judging a port number. Fields are read as decimal, so 010 gives 10 and not octal 8, and a field
// of four digits is refused even when its value is small, as in 0004. A null text is refused like
// an empty one.
TEST(DyrnetAddress, AcceptsOnlyFourDottedFieldsFrom0To255)
{
    const struct
    {
        const char* text;
        bool valid;
        std::uint8_t fields[4];
    } cases[] = {
        {"127.0.0.1", true, {127, 0, 0, 1}},
        {"0.0.0.0", true, {0, 0, 0, 0}},
        {"255.255.255.255", true, {255, 255, 255, 255}},
        {"10.010.1.1", true, {10, 10, 1, 1}},
        {"", false, {}},
        {"localhost", false, {}},
        {"1.2.3", false, {}},
        {"1.2.3.4.5", false, {}},
        {"1.2.3.256", false, {}},
        {"1..3.4", false, {}},
        {"1.2.3.4.", false, {}},
        {" 1.2.3.4", false, {}},
        {"1.2.3.4 ", false, {}},
        {"1.2.3.-4", false, {}},
        {"1.2.3.0004", false, {}},
        {"0x7f.0.0.1", false, {}},
        {"1.2.3.4:5501", false, {}},
        {"127.1", false, {}},
    };
    for (const auto& c : cases) {
        // Preset to 9, a value no valid row expects, so a parser that reports success without
        // storing the fields fails the comparison.
        std::uint8_t fields[4] = {9, 9, 9, 9};
        EXPECT_EQ(CDyrnetAddress::ParseDotted(c.text, fields), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(0, std::memcmp(fields, c.fields, 4)) << c.text;
        }
    }
    std::uint8_t fields[4];
    EXPECT_FALSE(CDyrnetAddress::ParseDotted(nullptr, fields));
}

TEST(DyrnetAddress, PortsFrom1To65535)
{
    // The last row is 71037, which cut to 16 bits would become the valid 5501, so the range has to
    // be checked on the full int.
    const struct
    {
        int port;
        bool valid;
    } cases[] = {{0, false},     {1, true},   {5501, true},           {65535, true},
                 {65536, false}, {-1, false}, {0x10000 + 5501, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CDyrnetAddress::IsValidPort(c.port), c.valid) << c.port;
}

} // namespace
