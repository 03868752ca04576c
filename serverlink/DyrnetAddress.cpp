/*
 * Reads the address one character at a time, so a text passes only as four runs of one to three
 * digits with single dots between and nothing left over.
 */
#include "serverlink/DyrnetAddress.h"

namespace {

constexpr int kFieldCount = 4;
constexpr int kMostDigits = 3;
constexpr int kHighestField = 255;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One field at 'text'; moves 'text' past its digits.
bool ParseField(const char*& text, std::uint8_t& field)
{
    int value = 0;
    int digits = 0;
    for (; IsDigit(*text); ++text) {
        // Stopping at a fourth digit keeps value at 999 or less; 0255 fails here, 256 at the range
        // check below.
        if (++digits > kMostDigits)
            return false;
        value = value * 10 + (*text - '0');
    }
    if (digits == 0 || value > kHighestField)
        return false;
    field = static_cast<std::uint8_t>(value);
    return true;
}

} // namespace

bool CDyrnetAddress::ParseDotted(const char* text, std::uint8_t fields[4])
{
    if (text == nullptr)
        return false;
    for (int i = 0; i < kFieldCount; ++i) {
        if (i > 0 && *text++ != '.')
            return false;
        if (!ParseField(text, fields[i]))
            return false;
    }
    return *text == '\0';
}
