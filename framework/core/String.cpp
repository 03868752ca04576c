/*
 * Implements a byte string whose searches and edits respect double-byte characters. CharEnd gives
 * the end of the character at an index, and the searching, trimming and case-changing loops step
 * with it from a character boundary. CharIn builds on it to test a whole character against a set.
 * Null text arguments are mostly turned into empty text by ViewOf, while bad indexes in GetAt and
 * SetAt and bad formats raise an exception. Edits that can change the length through a character
 * walk build a second string and swap it in at the end.
 */
#include "framework/core/String.h"

#include "framework/core/CodePage.h"
#include "framework/core/Exception.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\v\f";

// Null becomes an empty view, because constructing a std::string_view from a null pointer is
// undefined.
std::string_view ViewOf(LPCTSTR text)
{
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// Folds ASCII letters only, whatever the locale. Callers apply it to single-byte characters alone,
// since a trail byte may have the value of a letter.
char FoldLower(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

char FoldUpper(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// True when the whole character [begin, begin+length) of text is one of set's characters.
bool SetHoldsChar(std::string_view set, const char* ch, int length)
{
    const int setLength = static_cast<int>(set.size());
    for (int i = 0; i < setLength;) {
        // Steps through the set by whole characters and compares lengths first, so a single-byte
        // character cannot match half of a double-byte one.
        const int setCharLength = CodePage::CharLength(set.data(), setLength, i);
        if (setCharLength == length && std::memcmp(set.data() + i, ch, length) == 0)
            return true;
        i += setCharLength;
    }
    return false;
}

} // namespace

CString::CString(const char* text) : m_text(ViewOf(text)) {}

// Copies exactly length bytes, zeros included. Null text, or a length of zero or less, leaves the
// string empty.
CString::CString(const char* text, int length)
{
    if (text != nullptr && length > 0)
        m_text.assign(text, static_cast<std::size_t>(length));
}

CString::CString(const unsigned char* text) : CString(reinterpret_cast<const char*>(text)) {}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<std::size_t>(repeat), ch);
}

CString& CString::operator=(const char* text)
{
    m_text.assign(ViewOf(text));
    return *this;
}

CString& CString::operator=(const unsigned char* text)
{
    return *this = reinterpret_cast<const char*>(text);
}

CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

char CString::GetAt(int index) const
{
    if (index < 0 || index > GetLength())
        AfxThrowInvalidArgException();
    return m_text.c_str()[index];
}

void CString::SetAt(int index, char ch)
{
    // Stricter than GetAt: index == length is refused, so the terminating zero cannot be
    // overwritten.
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    m_text[static_cast<std::size_t>(index)] = ch;
}

// Only lengthens the text, padding it with zeros. Until ReleaseBuffer is called, GetLength counts
// that padding too. The pointer holds only until the string is next resized or reassigned.
LPTSTR CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_text.resize(static_cast<std::size_t>(minLength));
    return m_text.data();
}

LPTSTR CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_text.c_str()));
    // The cap means a newLength beyond the current length leaves the text as it is instead of
    // padding it.
    m_text.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
}

// Counts bytes, so a caller that must not split a double-byte character has to pass a boundary, as
// SpanIncluding and SpanExcluding do.
CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(std::string_view(m_text).substr(0, static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // first is clamped before count because count's upper limit depends on it. For "abcdef" with
    // first 4 and count 10, count becomes 2 and the result is "ef".
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(std::string_view(m_text).substr(static_cast<std::size_t>(first),
                                                   static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count);
}

// The loops that advance by this need CharLength to give at least 1 for an index inside the text;
// otherwise they would not end.
int CString::CharEnd(int index) const
{
    return index + CodePage::CharLength(m_text.data(), GetLength(), index);
}

bool CString::CharIn(int index, std::string_view set) const
{
    return SetHoldsChar(set, m_text.data() + index, CharEnd(index) - index);
}

// A null or empty charSet matches no character, so this returns an empty string and SpanExcluding
// returns the whole text.
CString CString::SpanIncluding(LPCTSTR charSet) const
{
    int end = 0;
    while (end < GetLength() && CharIn(end, ViewOf(charSet)))
        end = CharEnd(end);
    return Left(end);
}

CString CString::SpanExcluding(LPCTSTR charSet) const
{
    int end = 0;
    while (end < GetLength() && !CharIn(end, ViewOf(charSet)))
        end = CharEnd(end);
    return Left(end);
}

int CString::Find(char ch, int start) const
{
    return FindFrom(std::string_view(&ch, 1), start);
}

int CString::Find(LPCTSTR sub, int start) const
{
    return FindFrom(ViewOf(sub), start);
}

// The start is taken as a character boundary, as every index that a search
// returns is; walking from the beginning instead would make a loop over all
// matches quadratic.
int CString::FindFrom(std::string_view sub, int start) const
{
    start = std::max(start, 0);
    // An empty sub is found at any start before the end, but gives -1 at the end itself. Without
    // this test the plain search below would return the length there, unlike the character walk.
    if (start > GetLength() || (sub.empty() && start == GetLength()))
        return -1;
    const std::string_view text(m_text);
    // With no lead bytes in the code page each byte is a character, so a plain byte search cannot
    // hit a trail byte.
    if (!CodePage::HasLeadBytes()) {
        const std::size_t found = text.find(sub, static_cast<std::size_t>(start));
        return found == std::string_view::npos ? -1 : static_cast<int>(found);
    }
    for (int i = start; i < GetLength(); i = CharEnd(i)) {
        if (text.substr(static_cast<std::size_t>(i)).starts_with(sub))
            return i;
    }
    return -1;
}

// Walks from the front and remembers the last hit, because going backwards a trail byte cannot be
// told from a character. The whole text is therefore read each time.
int CString::ReverseFind(char ch) const
{
    int found = -1;
    for (int i = 0; i < GetLength(); i = CharEnd(i)) {
        if (CharEnd(i) == i + 1 && m_text[static_cast<std::size_t>(i)] == ch)
            found = i;
    }
    return found;
}

int CString::FindOneOf(LPCTSTR charSet) const
{
    for (int i = 0; i < GetLength(); i = CharEnd(i)) {
        if (CharIn(i, ViewOf(charSet)))
            return i;
    }
    return -1;
}

int CString::Replace(char oldChar, char newChar)
{
    int count = 0;
    for (int i = 0; i < GetLength(); i = CharEnd(i)) {
        // The length test skips double-byte characters, whose first byte could otherwise equal
        // oldChar and be overwritten alone.
        if (CharEnd(i) == i + 1 && m_text[static_cast<std::size_t>(i)] == oldChar) {
            m_text[static_cast<std::size_t>(i)] = newChar;
            ++count;
        }
    }
    return count;
}

// Matches do not overlap and inserted text is not searched again: replacing "aa" with "b" in "aaa"
// gives "ba" and returns 1. A null newText deletes the matches. The result is built aside, so both
// arguments may point into this string.
int CString::Replace(LPCTSTR oldText, LPCTSTR newText)
{
    const std::string_view from = ViewOf(oldText);
    // An empty match would add nothing to i, and the loop below would not end.
    if (from.empty())
        return 0;
    std::string result;
    int count = 0;
    for (int i = 0; i < GetLength();) {
        if (std::string_view(m_text).substr(static_cast<std::size_t>(i)).starts_with(from)) {
            result += ViewOf(newText);
            i += static_cast<int>(from.size());
            ++count;
        } else {
            const int end = CharEnd(i);
            result.append(m_text, static_cast<std::size_t>(i), static_cast<std::size_t>(end - i));
            i = end;
        }
    }
    m_text.swap(result);
    return count;
}

int CString::Remove(char ch)
{
    std::string result;
    int count = 0;
    for (int i = 0; i < GetLength();) {
        const int end = CharEnd(i);
        if (end == i + 1 && m_text[static_cast<std::size_t>(i)] == ch)
            ++count;
        else
            result.append(m_text, static_cast<std::size_t>(i), static_cast<std::size_t>(end - i));
        i = end;
    }
    m_text.swap(result);
    return count;
}

int CString::Insert(int index, char ch)
{
    return Insert(index, std::string(1, ch).c_str());
}

// Out-of-range indexes are clamped: a negative one inserts at the front, one past the end appends.
// Returns the new length, not a position.
int CString::Insert(int index, LPCTSTR text)
{
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<std::size_t>(index), ViewOf(text));
    return GetLength();
}

// A negative index becomes 0 without shortening count, so Delete(-2, 3) removes the first three
// bytes. Returns the length that remains.
int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (index < GetLength() && count > 0) {
        count = std::min(count, GetLength() - index);
        m_text.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    }
    return GetLength();
}

int CString::TrimmedStart(std::string_view targets) const
{
    int start = 0;
    while (start < GetLength() && CharIn(start, targets))
        start = CharEnd(start);
    return start;
}

// Walks forward so that a trail byte is never taken for a character of its own.
int CString::TrimmedEnd(std::string_view targets) const
{
    int end = 0;
    for (int i = 0; i < GetLength(); i = CharEnd(i)) {
        if (!CharIn(i, targets))
            end = CharEnd(i);
    }
    return end;
}

CString& CString::TrimLeft()
{
    return TrimLeft(std::string(kWhiteSpace).c_str());
}

CString& CString::TrimLeft(char target)
{
    return TrimLeft(std::string(1, target).c_str());
}

// Null or empty targets trim nothing, as no character is in an empty set.
CString& CString::TrimLeft(LPCTSTR targets)
{
    m_text.erase(0, static_cast<std::size_t>(TrimmedStart(ViewOf(targets))));
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(std::string(kWhiteSpace).c_str());
}

CString& CString::TrimRight(char target)
{
    return TrimRight(std::string(1, target).c_str());
}

CString& CString::TrimRight(LPCTSTR targets)
{
    m_text.resize(static_cast<std::size_t>(TrimmedEnd(ViewOf(targets))));
    return *this;
}

CString& CString::Trim()
{
    // The result is the same in either order; cutting the tail first leaves fewer bytes to shift
    // when the front is erased.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char target)
{
    return TrimRight(target).TrimLeft(target);
}

CString& CString::Trim(LPCTSTR targets)
{
    return TrimRight(targets).TrimLeft(targets);
}

// Changes single-byte ASCII letters in place, so the length stays the same. Double-byte characters
// are passed over whole, because changing a trail byte would turn them into different characters.
CString& CString::MakeUpper()
{
    for (int i = 0; i < GetLength(); i = CharEnd(i)) {
        if (CharEnd(i) == i + 1)
            m_text[static_cast<std::size_t>(i)] = FoldUpper(m_text[static_cast<std::size_t>(i)]);
    }
    return *this;
}

CString& CString::MakeLower()
{
    for (int i = 0; i < GetLength(); i = CharEnd(i)) {
        if (CharEnd(i) == i + 1)
            m_text[static_cast<std::size_t>(i)] = FoldLower(m_text[static_cast<std::size_t>(i)]);
    }
    return *this;
}

// Reverses the order of characters, not bytes: each one is copied with its bytes in their original
// order into a string filled from the back.
CString& CString::MakeReverse()
{
    std::string result(m_text.size(), '\0');
    std::size_t out = m_text.size();
    for (int i = 0; i < GetLength();) {
        const int end = CharEnd(i);
        out -= static_cast<std::size_t>(end - i);
        m_text.copy(result.data() + out, static_cast<std::size_t>(end - i),
                    static_cast<std::size_t>(i));
        i = end;
    }
    m_text.swap(result);
    return *this;
}

// Stops at the first zero byte and treats null as empty text. Sign reduces the result to -1, 0 or
// 1.
int CString::Compare(LPCTSTR other) const
{
    return Sign(std::strcmp(m_text.c_str(), other != nullptr ? other : ""));
}

// Both texts agree byte for byte up to the first difference, so a character
// boundary found in this string is one in the other as well.
int CString::CompareNoCase(LPCTSTR other) const
{
    const char* a = m_text.c_str();
    const char* b = other != nullptr ? other : "";
    for (int i = 0;;) {
        // At the end of this string a length of 1 makes the loop compare the terminating zero,
        // which either ends it with 0 or shows that other is longer.
        const int length = i < GetLength() ? CharEnd(i) - i : 1;
        for (int k = i; k < i + length; ++k) {
            const char ca = length == 1 ? FoldLower(a[k]) : a[k];
            const char cb = length == 1 ? FoldLower(b[k]) : b[k];
            // Compares as unsigned, so bytes above 127 sort after ASCII as they do in strcmp. A
            // shorter other differs here at its terminating zero, before anything past it is read.
            if (ca != cb)
                return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
            if (ca == '\0')
                return 0;
        }
        i += length;
    }
}

void CString::FormatRaw(LPCTSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// The old text is cleared before formatting, so format and the arguments must not point into this
// string.
void CString::FormatV(LPCTSTR format, va_list args)
{
    Empty();
    AppendFormatV(format, args);
}

void CString::AppendFormatV(LPCTSTR format, va_list args)
{
    if (format == nullptr)
        AfxThrowInvalidArgException();
    va_list measure;
    // The first vsnprintf only measures, but it uses up the list it is given; the copy keeps args
    // intact for the second call.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0)
        AfxThrowInvalidArgException();
    const std::size_t oldSize = m_text.size();
    m_text.resize(oldSize + static_cast<std::size_t>(length));
    // The extra byte is for the terminating zero, which lands on the string's own terminator just
    // past the resized text.
    std::vsnprintf(m_text.data() + oldSize, static_cast<std::size_t>(length) + 1, format, args);
}

// On failure the string is left empty, not with its former text; outside Windows that is the only
// outcome.
BOOL CString::LoadStringResource(UINT id)
{
#ifdef _WIN32
    // String resources are at most 65535 characters long; grow until it fits.
    std::vector<char> buffer(256);
    for (;;) {
        const int length = ::LoadStringA(::GetModuleHandleA(nullptr), id, buffer.data(),
                                         static_cast<int>(buffer.size()));
        if (length <= 0) {
            Empty();
            return FALSE;
        }
        // LoadStringA cuts a long text to fit, so a result that fills the buffer may be
        // incomplete. With 256 bytes, 254 characters are accepted but 255 lead to a retry with
        // 1024. Growing by four passes 0x10000 at 262144, where the loop ends in any case.
        if (static_cast<std::size_t>(length) + 1 < buffer.size() || buffer.size() > 0x10000) {
            m_text.assign(buffer.data(), static_cast<std::size_t>(length));
            return TRUE;
        }
        buffer.resize(buffer.size() * 4);
    }
#else
    (void)id;
    Empty();
    return FALSE;
#endif
}

CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(LPCTSTR text)
{
    m_text += ViewOf(text);
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_text += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString result(a);
    return result += b;
}

CString operator+(const CString& a, LPCTSTR b)
{
    CString result(a);
    return result += b;
}

CString operator+(LPCTSTR a, const CString& b)
{
    CString result(a);
    return result += b;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    return result += b;
}

CString operator+(char a, const CString& b)
{
    CString result(a);
    return result += b;
}

// Compares all bytes, including any after an embedded zero, whereas the overloads taking LPCTSTR
// go through Compare and stop at the first zero.
bool operator==(const CString& a, const CString& b)
{
    return a.Str() == b.Str();
}
bool operator==(const CString& a, LPCTSTR b)
{
    return a.Compare(b) == 0;
}
bool operator==(LPCTSTR a, const CString& b)
{
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b)
{
    return !(a == b);
}
bool operator!=(const CString& a, LPCTSTR b)
{
    return !(a == b);
}
bool operator!=(LPCTSTR a, const CString& b)
{
    return !(a == b);
}
bool operator<(const CString& a, const CString& b)
{
    return a.Str() < b.Str();
}
bool operator<(const CString& a, LPCTSTR b)
{
    return a.Compare(b) < 0;
}
// Compare runs on the CString operand, so the test is mirrored: a < b holds when b compares
// greater than a. The other overloads with LPCTSTR on the left do the same.
bool operator<(LPCTSTR a, const CString& b)
{
    return b.Compare(a) > 0;
}
bool operator>(const CString& a, const CString& b)
{
    return b < a;
}
bool operator>(const CString& a, LPCTSTR b)
{
    return a.Compare(b) > 0;
}
bool operator>(LPCTSTR a, const CString& b)
{
    return b.Compare(a) < 0;
}
bool operator<=(const CString& a, const CString& b)
{
    return !(b < a);
}
bool operator<=(const CString& a, LPCTSTR b)
{
    return a.Compare(b) <= 0;
}
bool operator<=(LPCTSTR a, const CString& b)
{
    return b.Compare(a) >= 0;
}
bool operator>=(const CString& a, const CString& b)
{
    return !(a < b);
}
bool operator>=(const CString& a, LPCTSTR b)
{
    return a.Compare(b) >= 0;
}
bool operator>=(LPCTSTR a, const CString& b)
{
    return b.Compare(a) <= 0;
}
