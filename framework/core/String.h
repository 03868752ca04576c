// CString: narrow text in the ANSI code page, a plain value over std::string.
//
// A copy owns its own characters, so strings may be handed from one thread to
// another freely. Searches, trimming and case folding step over double-byte
// characters as a whole (see CodePage.h); indexes and lengths count bytes.
#pragma once

#include "framework/core/Types.h"

#include <concepts>
#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

class CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const char* text);
    CString(const char* text, int length);
    CString(const unsigned char* text);
    explicit CString(char ch, int repeat = 1);
    explicit CString(std::string_view text) : m_text(text) {}
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* text);
    CString& operator=(const unsigned char* text);
    CString& operator=(char ch);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    // Index == length reads the terminating zero; beyond it raises CInvalidArgException.
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    template <std::integral Index> char operator[](Index index) const
    {
        return GetAt(CheckedIndex(index));
    }

    operator LPCTSTR() const { return m_text.c_str(); }
    LPCTSTR GetString() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }

    // Direct access for APIs that fill a character buffer: GetBuffer makes room
    // for at least minLength characters; ReleaseBuffer(-1) keeps the text up to
    // the first zero, ReleaseBuffer(n) keeps n characters.
    LPTSTR GetBuffer(int minLength = 0);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCTSTR charSet) const;
    CString SpanExcluding(LPCTSTR charSet) const;

    // Searches return a byte index, or -1. They never match inside a
    // double-byte character; a start must be a character boundary (0, or an
    // index that an earlier search or a whole character's length gave).
    int Find(char ch, int start = 0) const;
    int Find(LPCTSTR sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCTSTR charSet) const;

    int Replace(char oldChar, char newChar);
    int Replace(LPCTSTR oldText, LPCTSTR newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, LPCTSTR text);
    int Delete(int index, int count = 1);

    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(LPCTSTR targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(LPCTSTR targets);
    CString& Trim();
    CString& Trim(char target);
    CString& Trim(LPCTSTR targets);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Byte order like strcmp: negative, zero or positive.
    int Compare(LPCTSTR other) const;
    // Compare with ASCII letters folded; double-byte characters compare exactly.
    int CompareNoCase(LPCTSTR other) const;
    int Collate(LPCTSTR other) const { return Compare(other); }
    int CollateNoCase(LPCTSTR other) const { return CompareNoCase(other); }

    // printf formatting. CString arguments may be passed as they are: they are
    // handed to the formatter as their text.
    template <typename... Args> void Format(LPCTSTR format, const Args&... args)
    {
        static_assert((IsFormattable<decltype(FormatArgument(args))> && ...),
                      "Format takes numbers, pointers, texts and CStrings only");
        FormatRaw(format, FormatArgument(args)...);
    }
    template <typename... Args> void AppendFormat(LPCTSTR format, const Args&... args)
    {
        CString more;
        more.Format(format, args...);
        *this += more;
    }
    void FormatV(LPCTSTR format, va_list args);
    void AppendFormatV(LPCTSTR format, va_list args);

    // Loads a string resource of the running program; false when it has none.
    // <windows.h> turns LoadString into LoadStringA wherever it is included
    // first, so both spellings exist.
    BOOL LoadStringResource(UINT id);
#pragma push_macro("LoadString")
#undef LoadString
    BOOL LoadString(UINT id)
    {
        return LoadStringResource(id);
    }
    BOOL LoadStringA(UINT id)
    {
        return LoadStringResource(id);
    }
#pragma pop_macro("LoadString")

    CString& operator+=(const CString& text);
    CString& operator+=(LPCTSTR text);
    CString& operator+=(char ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCTSTR b);
    friend CString operator+(LPCTSTR a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

private:
    template <typename T> static const T& FormatArgument(const T& value)
    {
        return value;
    }
    static LPCTSTR FormatArgument(const CString& value)
    {
        return value.GetString();
    }
    template <typename T>
    static constexpr bool IsFormattable =
        std::is_arithmetic_v<std::decay_t<T>> || std::is_pointer_v<std::decay_t<T>> ||
        std::is_enum_v<std::decay_t<T>> || std::is_null_pointer_v<std::decay_t<T>> ||
        std::is_array_v<std::remove_reference_t<T>>;
    template <std::integral Index> static int CheckedIndex(Index index)
    {
        if constexpr (std::is_signed_v<Index>) {
            if (index < 0)
                return -1;
        }
        if (static_cast<unsigned long long>(index) > 0x7FFFFFFFull)
            return -1;
        return static_cast<int>(index);
    }
    void FormatRaw(LPCTSTR format, ...);
    int CharEnd(int index) const;
    int FindFrom(std::string_view sub, int start) const;
    int TrimmedEnd(std::string_view targets) const;
    int TrimmedStart(std::string_view targets) const;
    bool CharIn(int index, std::string_view set) const;

    std::string m_text;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCTSTR b);
bool operator==(LPCTSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCTSTR b);
bool operator!=(LPCTSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCTSTR b);
bool operator<(LPCTSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCTSTR b);
bool operator>(LPCTSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCTSTR b);
bool operator<=(LPCTSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCTSTR b);
bool operator>=(LPCTSTR a, const CString& b);

// Hash for std::unordered_map and friends.
template <> struct std::hash<CString>
{
    std::size_t operator()(const CString& text) const noexcept
    {
        return std::hash<std::string>()(text.Str());
    }
};
