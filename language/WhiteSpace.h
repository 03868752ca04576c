// White space as the language trims it, and the byte rule that lets the
// tokeniser scan a line byte by byte.
#pragma once

#include "framework/core/CodePage.h"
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

// The lowest byte that any of those code pages takes as a trail byte.
constexpr unsigned char kLowestTrailByte = 0x40;

// Byte length of the character at text[index]. A lead byte followed by a byte
// below kLowestTrailByte stands alone, just as the byte searches take it, so a
// walk by character and a byte search always agree on where a quote is.
inline std::size_t CharacterLength(std::string_view text, std::size_t index)
{
    if (index + 1 < text.size() && static_cast<unsigned char>(text[index + 1]) >= kLowestTrailByte &&
        CodePage::IsLeadByte(static_cast<BYTE>(text[index])))
        return 2;
    return 1;
}
