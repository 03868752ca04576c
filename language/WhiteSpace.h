// White space as the language trims it, and the byte rule that lets the
// tokeniser scan a line byte by byte.
#pragma once

#include "framework/core/String.h"

#include <string_view>

// Every byte the tokeniser looks for (blank, white space, comma, semicolon,
// colon, quote, parenthesis, slash) lies below 0x40, where none of the
// double-byte ANSI code pages (932, 936, 949, 950) puts a trail byte. A plain
// byte search therefore finds only whole characters, exactly as a
// character-by-character search would.
constexpr std::string_view kWhiteSpace = " \t\n\r\v\f";

inline std::string_view TrimWhiteSpace(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

inline CString TrimmedText(const CString& text)
{
    return CString(TrimWhiteSpace(text.Str()));
}
