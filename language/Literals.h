// Number and time readers of the show language: integer, decimal, unsigned and
// percentage literals, time literals and the time index of a command.
#pragma once

#include "framework/core/String.h"

#include <cstdint>
#include <optional>

// Time runs at a fixed 30 frames per second.
constexpr int kFramesPerSecond = 30;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kFramesPerHour = 60 * kFramesPerMinute;

// Hours, minutes, seconds and frames, two digits at least each.
constexpr const char* kTimeIndexFormat = "%2.2d:%2.2d:%2.2d:%2.2d";

// What ParseUnsignedLiteral gives for a text that is no number.
constexpr std::uint32_t kInvalidUnsignedLiteral = 0xFFFFFFFF;

// Longest run of digits before or after the point of a decimal literal.
constexpr int kMaxDecimalPartLength = 63;

// Value of a decimal literal: Mantissa / 10^Digits.
struct DecimalLiteral
{
    int Mantissa = 0;
    int Digits = 0;
};

// Integer literal: decimal ("12", "-3"), hexadecimal ("FFh", "$ff", "H1F",
// "0x1F") or binary ("101b", "#101"). Invalid digits give 0; a number too large
// for 32 bits keeps its low 32 bits, which is how shows write bit patterns.
int ParseNumberLiteral(const char* text);

// Decimal literal ("1.50", "-1.5", ".5"). Empty when a part holds more than
// kMaxDecimalPartLength characters or the mantissa does not fit in 32 bits.
std::optional<DecimalLiteral> ParseDecimalLiteral(const char* text);

// One field of a time text: decimal, hexadecimal ("1FH", "h1F", "$1F") or
// binary ("#101", "101b"); kInvalidUnsignedLiteral when it is not a number.
std::uint32_t ParseUnsignedLiteral(const char* text);

// Frame count of a time text (hh:mm:ss:ff, mm:ss:ff, ss:ff or ff; fields are
// not range-checked); -1 when a field is invalid or the count passes INT_MAX.
int ParseTimeIndex(const char* text);

// The text as hh:mm:ss:ff without carrying between fields ("1:2" gives
// "00:01:02:00"); empty when the text holds anything but digits and colons.
CString NormalizeTimeString(const CString& text);

// A percentage word ("50%") scaled to a byte: 0 to 255.
int ScalePercentage(const char* word);

// Packs a normalised time literal, one decimal digit per 4 bits
// (01:02:03:04 gives 0x01020304); empty when it is not exactly hh:mm:ss:ff
// or a field is out of range.
std::optional<int> PackTimeLiteral(const char* normalized);
