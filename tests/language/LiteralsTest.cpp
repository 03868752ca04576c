// Integer, decimal, unsigned, percentage and time readers.
#include "language/Literals.h"
#include "language/ParsedCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Tables pair a text with the result one reader must give, and a loop names the text when a row
// fails. The readers report bad input in different ways: the number reader falls back to 0 or the
// digits it could read, the decimal reader and the packer return an empty optional, the unsigned
// reader a reserved value, the time index -1 and the normaliser an empty string.
struct NumberCase
{
    const char* text;
    int value;
};

TEST(Literals, NumberLiteralsInEveryNotation)
{
    // A prefix or suffix picks the base; $12h, with both, gives 0. Values keep their low 32 bits,
    // read as signed: 4294967296 is 2^32 and gives 0, FFFFFFFFh gives -1.
    const NumberCase cases[] = {
        {"FFh", 255},
        {"$ff", 255},
        {"0x1F", 31},
        {"0X1f", 31},
        {"H1F", 31},
        {"h1f", 31},
        {"1FH", 31},
        {"101b", 5},
        {"#101", 5},
        {"101B", 5},
        {"1B", 1},
        {"AB", 0},
        {"1A", 1},
        {"12", 12},
        {"", 0},
        {"  42  ", 42},
        {"-7", -7},
        {"+7", 7},
        {"12abc", 12},
        {"0x", 0},
        {"$", 0},
        {"#", 0},
        {"0xZZ", 0},
        {"$12h", 0},
        {"FFFFFFFFh", -1},
        {"1FFFFFFFFh", -1},
        {"4294967295", -1},
        {"4294967296", 0},
        {"#11111111111111111111111111111111", -1},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(ParseNumberLiteral(c.text), c.value) << c.text;
        EXPECT_EQ(CParsedCommand::ParseNumberLiteral(c.text), c.value) << c.text;
    }
}

struct DecimalCase
{
    const char* text;
    // The digits of both parts joined into one signed integer, the point left out: 1.50 gives 150.
    int mantissa;
    int digits;
};

TEST(Literals, DecimalLiteralsJoinTheirDigits)
{
    // A dash in front makes the value negative and a later one is skipped: --5 gives -5, 1-2.3
    // gives 123.
    const DecimalCase cases[] = {
        {"1.50", 150, 2},
        {"-1.5", -15, 1},
        {".5", 5, 1},
        {"5.", 5, 0},
        {"1-2.3", 123, 1},
        {"1.2.3", 123, 2},
        {"-", 0, 0},
        {"", 0, 0},
        {"--5", -5, 0},
        {"5-", 5, 0},
        {"0.001", 1, 3},
        {"-2147483648", INT_MIN, 0},
        {"2147483.647", INT_MAX, 3},
    };
    for (const DecimalCase& c : cases) {
        const std::optional<DecimalLiteral> decimal = ParseDecimalLiteral(c.text);
        ASSERT_TRUE(decimal.has_value()) << c.text;
        EXPECT_EQ(decimal->Mantissa, c.mantissa) << c.text;
        EXPECT_EQ(decimal->Digits, c.digits) << c.text;
    }
}

// A part of more than 63 characters, or a mantissa beyond 32 bits, would be a
// different number on the server: such a word is no decimal literal.
TEST(Literals, DecimalLiteralsOutsideTheirBoundsAreRefused)
{
    const std::string digits63(63, '1');
    const std::string zeros63(63, '0');
    // 63 digits on each side is the longest part accepted; the next two lines add a 64th before
    // and after the point.
    EXPECT_TRUE(ParseDecimalLiteral((zeros63 + "." + zeros63).c_str()).has_value());
    EXPECT_FALSE(ParseDecimalLiteral((zeros63 + "0.5").c_str()).has_value());
    EXPECT_FALSE(ParseDecimalLiteral(("1." + zeros63 + "0").c_str()).has_value());
    EXPECT_FALSE(ParseDecimalLiteral(digits63.c_str()).has_value());
    EXPECT_FALSE(ParseDecimalLiteral("2147483648").has_value());
    EXPECT_FALSE(ParseDecimalLiteral("-2147483649").has_value());
    // With the point dropped this is 10000000000, too large for the mantissa although the number
    // is only 1.
    EXPECT_FALSE(ParseDecimalLiteral("1.0000000000").has_value());
    // Dashes and points are no digits: they never count towards a part.
    EXPECT_TRUE(ParseDecimalLiteral(("1" + std::string(200, '-') + ".5").c_str()).has_value());
}

struct PercentageCase
{
    const char* word;
    int value;
};

TEST(Literals, PercentagesScaleToAByte)
{
    // The result is percent * 255 / 100 cut to a whole number and held at 255: 3% is 7.65 and
    // gives 7. 4294967297% would read as 1% if it wrapped in 32 bits.
    const PercentageCase cases[] = {
        {"0%", 0},
        {"1%", 2},
        {"3%", 7},
        {"50%", 127},
        {"99%", 252},
        {"100%", 255},
        {"101%", 255},
        {"150%", 255},
        {"%", 0},
        {"%50", 127},
        {"5%0", 12},
        {"050%", 127},
        {"4294967297%", 255},
        {"99999999999999999999%", 255},
    };
    for (const PercentageCase& c : cases)
        EXPECT_EQ(ScalePercentage(c.word), c.value) << c.word;
}

struct UnsignedCase
{
    const char* text;
    std::uint32_t value;
};

TEST(Literals, UnsignedFieldsAcceptedAndRefused)
{
    const std::uint32_t invalid = kInvalidUnsignedLiteral;
    // Trailing junk refuses the text, unlike in ParseNumberLiteral: 1x is invalid here, while
    // 12abc gives 12 there. A blank ends the number, so "1 2" gives 1.
    const UnsignedCase cases[] = {
        {"12", 12},
        {"12 ", 12},
        {"  12", 12},
        {"1 2", 1},
        {"1FH", 31},
        {"h1F", 31},
        {"$1f", 31},
        {"#101", 5},
        {"101b", 5},
        {"101B", 5},
        {"101#", 5},
        {"4294967294", 4294967294u},
        {"0", 0},
        {"4294967295", invalid},
        {"12345678901", invalid},
        {"1x", invalid},
        {"", invalid},
        {"   ", invalid},
        {"-1", invalid},
        {"$123456789", invalid},
        {"#102", invalid},
        {"x1", invalid},
        {"$", invalid},
        {"h", invalid},
        {"#", invalid},
        {"b", invalid},
    };
    for (const UnsignedCase& c : cases)
        EXPECT_EQ(ParseUnsignedLiteral(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ParseUnsignedLiteral(("#" + std::string(32, '1')).c_str()), invalid);
    EXPECT_EQ(ParseUnsignedLiteral(("#" + std::string(31, '1')).c_str()), 0x7FFFFFFFu);
    // 33 zeros still have the value 0, so it is the count of digits that refuses them.
    EXPECT_EQ(ParseUnsignedLiteral(("#" + std::string(33, '0')).c_str()), invalid);
    EXPECT_EQ(ParseUnsignedLiteral(nullptr), invalid);
}

struct TimeIndexCase
{
    const char* text;
    int frames;
};

TEST(Literals, TimeIndexCountsFrames)
{
    // Fields are counted from the right, starting with frames, at 30 frames a second: 2:3 is 2 *
    // 30 + 3 = 63. A field may exceed its clock range, so 75 seconds give 2250.
    const TimeIndexCase cases[] = {
        {"00:00:01:00", 30},
        {"01:00:00:00", 108000},
        {"5", 5},
        {"00:00:75:00", 2250},
        {"00:00:00:01", 1},
        {"00:00:00:00", 0},
        {"1:2:3:4", 108000 + 2 * 1800 + 3 * 30 + 4},
        {"2:3", 63},
        {"1:0:0", 1800},
        {"00:00:xx:00", -1},
        {"1:2:3:4:5", -1},
        {"", -1},
        {"1::3", -1},
        {":", -1},
        {"$A:#1", 301},
        {"19884:00:00:00", 19884 * 108000},
        {"19884:06:00:00", 19884 * 108000 + 6 * 1800},
    };
    for (const TimeIndexCase& c : cases)
        EXPECT_EQ(ParseTimeIndex(c.text), c.frames) << c.text;
    EXPECT_EQ(ParseTimeIndex(nullptr), -1);
}

// The count used to wrap in 32 bits, so a huge time read as a plausible one.
TEST(Literals, TimeIndexBeyondIntMaxIsInvalid)
{
    // 19884 * 108000 + 6 * 1800 + 28 * 30 + 7 is exactly 2147483647, so one frame more must be
    // refused.
    EXPECT_EQ(ParseTimeIndex("19884:06:28:07"), INT_MAX);
    EXPECT_EQ(ParseTimeIndex("19884:06:28:08"), -1);
    EXPECT_EQ(ParseTimeIndex("40000:00:00:00"), -1);
    EXPECT_EQ(ParseTimeIndex("4294967294"), -1);
    EXPECT_EQ(ParseTimeIndex("4294967294:4294967294:4294967294:4294967294"), -1);
    EXPECT_EQ(ParseTimeIndex("00:00:00:2147483647"), INT_MAX);
}

struct NormalizeCase
{
    const char* text;
    const char* normalized;
};

TEST(Literals, NormalizeTimeStringWithoutCarrying)
{
    // Up to three fields start at the minutes, so 5 is five minutes here but five frames to
    // ParseTimeIndex. Four start at the hours, and a fifth is dropped. Fields are padded to two
    // digits and not carried; 99999999999 is held at INT_MAX.
    const NormalizeCase cases[] = {
        {"5", "00:05:00:00"},
        {"1:2", "00:01:02:00"},
        {"1:2:3", "00:01:02:03"},
        {"1:2:3:4", "01:02:03:04"},
        {"1:2:3:4:5", "01:02:03:04"},
        {"1::3", "00:01:00:03"},
        {"0:0:0:123", "00:00:00:123"},
        {"", "00:00:00:00"},
        {":", "00:00:00:00"},
        {"1:2:3:", "00:01:02:03"},
        {"0:99:99:99", "00:99:99:99"},
        {"007:0000000000001", "00:07:01:00"},
        {"1.5", ""},
        {"1:2 ", ""},
        {"-1", ""},
        {"0:0:0:99999999999", "00:00:00:2147483647"},
    };
    for (const NormalizeCase& c : cases)
        EXPECT_EQ(NormalizeTimeString(c.text), CString(c.normalized)) << c.text;
}

struct PackCase
{
    const char* normalized;
    int packed; // -1: not a time literal
};

TEST(Literals, TimeLiteralsPackOneDigitPerNibble)
{
    // Each decimal digit takes four bits, so 23:59:59:29 becomes 0x23595929. That is the largest
    // packed time and still positive, which leaves -1 free to mark a refusal.
    const PackCase cases[] = {
        {"01:02:03:04", 0x01020304},
        {"23:59:59:29", 0x23595929},
        {"00:00:00:00", 0},
        {"24:00:00:00", -1},
        {"00:60:00:00", -1},
        {"00:00:60:00", -1},
        {"00:00:00:30", -1},
        // Three frame digits used to be cut to two: 100 frames packed as 10.
        {"00:00:00:100", -1},
        {"00:00:00:123", -1},
        {"1:02:03:04", -1},
        {"", -1},
    };
    for (const PackCase& c : cases) {
        const std::optional<int> packed = PackTimeLiteral(c.normalized);
        EXPECT_EQ(packed.value_or(-1), c.packed) << c.normalized;
    }
    EXPECT_EQ(PackTimeLiteral(NormalizeTimeString("1:2:3:4")), 0x01020304);
    EXPECT_FALSE(PackTimeLiteral(NormalizeTimeString("0:0:0:100")).has_value());
    // 4294967301 is 2^32 + 5: wrapped, it would pass as 5 frames, but the normaliser holds it at
    // 2147483647, which has too many digits to pack.
    EXPECT_FALSE(PackTimeLiteral(NormalizeTimeString("0:0:0:4294967301")).has_value());
}

} // namespace
