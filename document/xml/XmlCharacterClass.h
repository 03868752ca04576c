#pragma once

// Character classes of the XML reader. They work on bytes as unsigned values and follow the C
// runtime's "C" locale, so bytes 0x80 to 0xFF of the ANSI code page are neither letters nor
// white space, on every platform and whatever locale the program runs in.

namespace XmlCharacterClass {

inline bool IsSpace(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

inline bool IsDigit(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= '0' && byte <= '9';
}

inline bool IsHexDigit(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return IsDigit(c) || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}

inline bool IsUpper(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z';
}

inline bool IsLower(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z';
}

inline bool IsAlphaNumeric(char c)
{
    return IsDigit(c) || IsUpper(c) || IsLower(c);
}

// Element and attribute names are made of letters, digits, ':', '_' and '-'.
inline bool IsNameCharacter(char c)
{
    return IsAlphaNumeric(c) || c == ':' || c == '_' || c == '-';
}

inline char ToLower(char c)
{
    return IsUpper(c) ? static_cast<char>(c + ('a' - 'A')) : c;
}

inline unsigned HexValue(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    if (IsDigit(c))
        return byte - '0';
    return static_cast<unsigned>(ToLower(c) - 'a') + 10;
}

// Compares like strcmp, or like stricmp in the "C" locale when caseSensitive is false.
inline int CompareText(const char* left, const char* right, bool caseSensitive)
{
    for (;; ++left, ++right) {
        const char a = caseSensitive ? *left : ToLower(*left);
        const char b = caseSensitive ? *right : ToLower(*right);
        if (a != b || a == '\0')
            return static_cast<int>(static_cast<unsigned char>(a)) -
                   static_cast<int>(static_cast<unsigned char>(b));
    }
}

} // namespace XmlCharacterClass
