#include "language/Literals.h"

#include "language/WhiteSpace.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

constexpr std::string_view kTimeCharacters = "0123456789:";

// Largest value of one time field; the all-ones pattern means "invalid".
constexpr std::uint64_t kLargestUnsignedField = 4294967294u;
constexpr std::size_t kMaxUnsignedDecimalLength = 10;
constexpr std::size_t kMaxUnsignedHexLength = 8;
constexpr std::size_t kMaxUnsignedBinaryLength = 32;

// Readers saturate here: larger than any value they accept, far below overflow.
constexpr std::uint64_t kSaturation = std::uint64_t{1} << 40;

constexpr int kLargestPercentage = 100;
constexpr int kFullScale = 255;

// Packed time limits, per byte from the most significant end.
constexpr int kLargestHoursByte = 0x23;
constexpr int kLargestMinutesByte = 0x59;
constexpr int kLargestSecondsByte = 0x59;
constexpr int kLargestFramesByte = 0x29;
constexpr std::size_t kNormalizedTimeLength = 11;

std::string_view ViewOf(const char* text)
{
    return text != nullptr ? std::string_view(text) : std::string_view();
}

bool OnlyHolds(std::string_view text, std::string_view characters)
{
    return text.find_first_not_of(characters) == std::string_view::npos;
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Value of a digit in the given base, or -1.
int DigitValue(char ch, int base)
{
    int value = -1;
    if (IsDigit(ch))
        value = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
        value = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
        value = ch - 'A' + 10;
    return value < base ? value : -1;
}

// A decimal number at the start of a text: leading white space, an optional
// sign, then digits up to the first other character. The value is kept both
// as its low 32 bits and saturated, for readers that must notice overflow.
struct DecimalPrefix
{
    std::uint32_t wrapped = 0;
    std::uint64_t magnitude = 0;
    bool negative = false;

    int Wrapped() const { return static_cast<int>(negative ? 0u - wrapped : wrapped); }
    std::int64_t Saturated() const
    {
        const auto value = static_cast<std::int64_t>(magnitude);
        return negative ? -value : value;
    }
};

DecimalPrefix ReadDecimalPrefix(std::string_view text)
{
    DecimalPrefix number;
    std::size_t i = text.find_first_not_of(kWhiteSpace);
    if (i == std::string_view::npos)
        return number;
    if (text[i] == '+' || text[i] == '-')
        number.negative = text[i++] == '-';
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        number.wrapped = number.wrapped * 10u + digit;
        number.magnitude = std::min(number.magnitude * 10u + digit, kSaturation);
    }
    return number;
}

// Digits in a base with 32-bit wrap-around; any other character gives 0.
int ReadDigitsOrZero(std::string_view digits, int base)
{
    std::uint32_t value = 0;
    for (const char ch : digits) {
        const int digit = DigitValue(ch, base);
        if (digit < 0)
            return 0;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    }
    return static_cast<int>(value);
}

bool IsHexMarker(char ch)
{
    return ch == 'h' || ch == 'H' || ch == '$';
}

bool StartsWithHexPrefix(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

bool IsHexNumber(std::string_view text)
{
    return !text.empty() && (text.front() == 'H' || text.front() == 'h' || text.front() == '$' ||
                             text.back() == 'H' || text.back() == 'h' || StartsWithHexPrefix(text));
}

// Removes exactly one marker, the first that applies: "$", "H" in front, "H" at
// the end, "0x".
std::string_view StripHexMarker(std::string_view text)
{
    if (text.front() == '$' || text.front() == 'H' || text.front() == 'h')
        return text.substr(1);
    if (text.back() == 'H' || text.back() == 'h')
        return text.substr(0, text.size() - 1);
    return text.substr(2);
}

bool IsBinaryNumber(std::string_view text)
{
    return !text.empty() && (text.front() == '#' || text.back() == 'b' || text.back() == 'B');
}

std::string_view StripBinaryMarker(std::string_view text)
{
    return text.front() == '#' ? text.substr(1) : text.substr(0, text.size() - 1);
}

// Digits of a time field in a base; at least one, at most maxLength.
std::uint32_t ReadUnsignedDigits(std::string_view digits, int base, std::size_t maxLength)
{
    if (digits.empty() || digits.size() > maxLength)
        return kInvalidUnsignedLiteral;
    std::uint32_t value = 0;
    for (const char ch : digits) {
        const int digit = DigitValue(ch, base);
        if (digit < 0)
            return kInvalidUnsignedLiteral;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Decimal time field: a blank ends the number.
std::uint32_t ReadUnsignedDecimal(std::string_view text)
{
    if (!IsDigit(text.front()) || text.size() > kMaxUnsignedDecimalLength)
        return kInvalidUnsignedLiteral;
    std::uint64_t value = 0;
    for (const char ch : text) {
        if (ch == ' ')
            break;
        if (!IsDigit(ch))
            return kInvalidUnsignedLiteral;
        value = value * 10u + static_cast<unsigned>(ch - '0');
    }
    return value > kLargestUnsignedField ? kInvalidUnsignedLiteral
                                         : static_cast<std::uint32_t>(value);
}

// A time text cut at its first three colons; a fourth colon ends the last field.
struct TimeFields
{
    std::string_view field[4];
};

TimeFields SplitTimeFields(std::string_view text)
{
    TimeFields fields;
    for (int i = 0; i < 4; ++i) {
        const std::size_t colon = text.find(':');
        fields.field[i] = text.substr(0, colon);
        if (colon == std::string_view::npos)
            break;
        text.remove_prefix(colon + 1);
    }
    return fields;
}

int ReadTimeField(std::string_view field)
{
    const std::int64_t value = ReadDecimalPrefix(field).Saturated();
    return static_cast<int>(std::min<std::int64_t>(value, INT_MAX));
}

} // namespace

int ParseNumberLiteral(const char* text)
{
    const std::string_view number = TrimWhiteSpace(ViewOf(text));
    if (IsHexNumber(number))
        return ReadDigitsOrZero(StripHexMarker(number), 16);
    if (IsBinaryNumber(number))
        return ReadDigitsOrZero(StripBinaryMarker(number), 2);
    return ReadDecimalPrefix(number).Wrapped();
}

// The state walk keeps every character but '-' and '.' as a digit; a '-' in
// front makes the literal negative, the first '.' starts the fraction.
std::optional<DecimalLiteral> ParseDecimalLiteral(const char* text)
{
    std::string integerPart;
    std::string fraction;
    bool negative = false;
    bool inFraction = false;
    bool atStart = true;
    for (const char ch : ViewOf(text)) {
        if (ch == '-') {
            negative = negative || atStart;
        } else if (ch == '.') {
            inFraction = true;
        } else {
            (inFraction ? fraction : integerPart) += ch;
        }
        atStart = false;
        if (integerPart.size() > kMaxDecimalPartLength || fraction.size() > kMaxDecimalPartLength)
            return std::nullopt;
    }
    const std::int64_t magnitude = ReadDecimalPrefix(integerPart + fraction).Saturated();
    const std::int64_t mantissa = negative ? -magnitude : magnitude;
    if (mantissa < INT_MIN || mantissa > INT_MAX)
        return std::nullopt;
    return DecimalLiteral{static_cast<int>(mantissa), static_cast<int>(fraction.size())};
}

std::uint32_t ParseUnsignedLiteral(const char* text)
{
    std::string_view field = ViewOf(text);
    field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
    if (field.empty())
        return kInvalidUnsignedLiteral;
    if (IsHexMarker(field.front()))
        return ReadUnsignedDigits(field.substr(1), 16, kMaxUnsignedHexLength);
    if (IsHexMarker(field.back()))
        return ReadUnsignedDigits(field.substr(0, field.size() - 1), 16, kMaxUnsignedHexLength);
    if (field.front() == '#')
        return ReadUnsignedDigits(field.substr(1), 2, kMaxUnsignedBinaryLength);
    if (field.back() == '#' || field.back() == 'b' || field.back() == 'B')
        return ReadUnsignedDigits(field.substr(0, field.size() - 1), 2, kMaxUnsignedBinaryLength);
    return ReadUnsignedDecimal(field);
}

// Fields are taken from the right: frames, seconds, minutes, then everything
// before the third colon from the right as hours.
int ParseTimeIndex(const char* text)
{
    static constexpr std::int64_t kFieldWeights[] = {1, kFramesPerSecond, kFramesPerMinute,
                                                     kFramesPerHour};
    std::string_view rest = ViewOf(text);
    std::int64_t frames = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t colon = i < 3 ? rest.rfind(':') : std::string_view::npos;
        const std::string field(colon == std::string_view::npos ? rest : rest.substr(colon + 1));
        const std::uint32_t value = ParseUnsignedLiteral(field.c_str());
        if (value == kInvalidUnsignedLiteral)
            return -1;
        frames += kFieldWeights[i] * value;
        if (colon == std::string_view::npos)
            break;
        rest = rest.substr(0, colon);
    }
    return frames > INT_MAX ? -1 : static_cast<int>(frames);
}

CString NormalizeTimeString(const CString& text)
{
    const std::string_view time = text.Str();
    if (!OnlyHolds(time, kTimeCharacters))
        return CString();
    TimeFields fields = SplitTimeFields(time);
    if (fields.field[3].empty()) {
        fields.field[3] = fields.field[2];
        fields.field[2] = fields.field[1];
        fields.field[1] = fields.field[0];
        fields.field[0] = {};
    }
    CString normalized;
    normalized.Format(kTimeIndexFormat, ReadTimeField(fields.field[0]),
                      ReadTimeField(fields.field[1]), ReadTimeField(fields.field[2]),
                      ReadTimeField(fields.field[3]));
    return normalized;
}

int ScalePercentage(const char* word)
{
    std::string number(ViewOf(word));
    for (char& ch : number) {
        if (ch == '%')
            ch = ' ';
    }
    const std::int64_t percent = ReadDecimalPrefix(TrimWhiteSpace(number)).Saturated();
    // Only a percentage in range is scaled, so the conversion to int is always defined.
    if (percent > kLargestPercentage)
        return kFullScale;
    if (percent <= 0)
        return 0;
    return static_cast<int>(static_cast<double>(percent) * 0.01 * static_cast<double>(kFullScale));
}

std::optional<int> PackTimeLiteral(const char* normalized)
{
    static constexpr std::size_t kDigitPositions[] = {0, 1, 3, 4, 6, 7, 9, 10};
    static constexpr int kLargestByte[] = {kLargestHoursByte, kLargestMinutesByte,
                                           kLargestSecondsByte, kLargestFramesByte};
    const std::string_view time = ViewOf(normalized);
    if (time.size() != kNormalizedTimeLength || time[2] != ':' || time[5] != ':' || time[8] != ':')
        return std::nullopt;
    std::uint32_t packed = 0;
    for (const std::size_t position : kDigitPositions) {
        if (!IsDigit(time[position]))
            return std::nullopt;
        packed = (packed << 4) | static_cast<std::uint32_t>(time[position] - '0');
    }
    for (int field = 0; field < 4; ++field) {
        if (static_cast<int>((packed >> (24 - 8 * field)) & 0xFF) > kLargestByte[field])
            return std::nullopt;
    }
    return static_cast<int>(packed);
}
