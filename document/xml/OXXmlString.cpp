/*
 * Holds text in a growing character buffer that is either owned by the string or borrowed from
 * storage elsewhere. Edits funnel through Append, Reserve and Reallocate, and Reallocate is where
 * a borrowed text turns into an owned copy. Borrowed text is never written to or deleted here, so
 * it has to outlive the strings that point at it. An owned buffer has one byte more than Capacity,
 * which keeps room for the terminator at Length.
 */
#include "document/xml/OXXmlString.h"

#include "document/xml/XmlCharacterClass.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

// One below the largest 32-bit value, so that a capacity plus its terminator still fits that
// range.
constexpr std::int64_t kMaxLength = std::numeric_limits<std::int32_t>::max() - 1;

std::int32_t LengthOf(const char* text)
{
    if (text == nullptr)
        return 0;
    const std::size_t length = std::strlen(text);
    if (length > static_cast<std::size_t>(kMaxLength))
        throw std::bad_alloc();
    return static_cast<std::int32_t>(length);
}

// The length of at most count characters of text, stopping at its terminator.
std::int32_t BoundedLengthOf(const char* text, std::int32_t count)
{
    if (text == nullptr || count <= 0)
        return 0;
    const void* end = std::memchr(text, '\0', static_cast<std::size_t>(count));
    return end != nullptr ? static_cast<std::int32_t>(static_cast<const char*>(end) - text) : count;
}

} // namespace

COXXmlString::COXXmlString(const char* text)
{
    Assign(text);
}

COXXmlString::COXXmlString(const COXXmlString& other) : GrowStep(other.GrowStep)
{
    Append(other);
}

// Borrowed moves along with the pointer, so a borrowed text stays borrowed and is not deleted by
// its new holder. The source is left empty and can be used again.
COXXmlString::COXXmlString(COXXmlString&& other) noexcept
    : GrowStep(other.GrowStep), Buffer(std::exchange(other.Buffer, nullptr)),
      Capacity(std::exchange(other.Capacity, 0)), Length(std::exchange(other.Length, 0)),
      Borrowed(std::exchange(other.Borrowed, false))
{
}

COXXmlString& COXXmlString::operator=(const COXXmlString& other)
{
    if (this != &other)
        Assign(other.GetString(), other.Length);
    return *this;
}

COXXmlString& COXXmlString::operator=(COXXmlString&& other) noexcept
{
    if (this != &other) {
        FreeBuffer();
        Buffer = std::exchange(other.Buffer, nullptr);
        Capacity = std::exchange(other.Capacity, 0);
        Length = std::exchange(other.Length, 0);
        Borrowed = std::exchange(other.Borrowed, false);
    }
    return *this;
}

COXXmlString::~COXXmlString()
{
    FreeBuffer();
}

void COXXmlString::FreeBuffer()
{
    if (!Borrowed)
        delete[] Buffer;
    Buffer = nullptr;
    Capacity = 0;
    Length = 0;
    Borrowed = false;
}

// Capacity is set to exactly length, so the next non-empty Append finds no room and goes through
// Reallocate, which copies the text before anything is written. Compare passes on no length, so
// text needs its terminator right at length.
void COXXmlString::Borrow(const char* text, std::int32_t length)
{
    FreeBuffer();
    if (text == nullptr || length <= 0)
        return;
    Buffer = const_cast<char*>(text);
    Capacity = length;
    Length = length;
    Borrowed = true;
}

void COXXmlString::MakeOwn()
{
    if (Borrowed)
        Reallocate(Capacity);
}

void COXXmlString::Assign(const char* text)
{
    Assign(text, LengthOf(text));
}

void COXXmlString::Assign(const char* text, std::int32_t count)
{
    const std::int32_t length = BoundedLengthOf(text, count);
    // Dropping the pointer without a delete leaves Append to start from an empty string and
    // allocate a fresh buffer.
    if (Borrowed) {
        // The borrowed text stays valid, so text may well be a part of it.
        Buffer = nullptr;
        Capacity = 0;
        Length = 0;
        Borrowed = false;
        Append(text, length);
        return;
    }
    if (Buffer != nullptr && text >= Buffer && text <= Buffer + Length) {
        // Assigning a part of this very string: move it to the front.
        std::memmove(Buffer, text, static_cast<std::size_t>(length));
        Length = length;
        Buffer[Length] = '\0';
        return;
    }
    // The owned buffer is kept for reuse. The terminator is written here because Append returns
    // early when there is nothing to add.
    Length = 0;
    if (Buffer != nullptr)
        Buffer[0] = '\0';
    Append(text, length);
}

void COXXmlString::Append(char c)
{
    if (Length >= Capacity)
        Reserve(static_cast<std::int64_t>(Length) + 1);
    Buffer[Length++] = c;
    Buffer[Length] = '\0';
}

void COXXmlString::Append(const char* text)
{
    Append(text, LengthOf(text));
}

void COXXmlString::Append(const char* text, std::int32_t count)
{
    const std::int32_t length = BoundedLengthOf(text, count);
    if (length == 0)
        return;
    // The text may lie inside this string's own buffer, which Reserve can move.
    const std::ptrdiff_t ownOffset =
        (Buffer != nullptr && text >= Buffer && text < Buffer + Length) ? text - Buffer : -1;
    // After a move the old text pointer would dangle; the offset finds the same characters in the
    // new buffer, since Reallocate copies them to the same positions.
    Reserve(static_cast<std::int64_t>(Length) + length);
    const char* source = ownOffset >= 0 ? Buffer + ownOffset : text;
    std::memmove(Buffer + Length, source, static_cast<std::size_t>(length));
    Length += length;
    Buffer[Length] = '\0';
}

void COXXmlString::Append(const COXXmlString& other)
{
    Append(other.GetString(), other.Length);
}

// A capacity below Length cuts the text to fit; zero or less releases the buffer.
void COXXmlString::SetCapacity(std::int32_t capacity)
{
    if (capacity <= 0) {
        FreeBuffer();
        return;
    }
    Reallocate(capacity);
}

void COXXmlString::Clear()
{
    // A terminator must not be written into borrowed text, so the string lets go of it instead.
    if (Borrowed) {
        FreeBuffer();
        return;
    }
    Length = 0;
    if (Buffer != nullptr)
        Buffer[0] = '\0';
}

void COXXmlString::TrimRight()
{
    MakeOwn();
    while (Length > 0 && XmlCharacterClass::IsSpace(Buffer[Length - 1]))
        --Length;
    if (Buffer != nullptr)
        Buffer[Length] = '\0';
}

void COXXmlString::TrimLeft()
{
    MakeOwn();
    std::int32_t start = 0;
    while (start < Length && XmlCharacterClass::IsSpace(Buffer[start]))
        ++start;
    if (start == 0)
        return;
    Length -= start;
    // The extra byte carries the terminator along.
    std::memmove(Buffer, Buffer + start, static_cast<std::size_t>(Length) + 1);
}

void COXXmlString::Trim()
{
    // Trimming the right end first leaves TrimLeft fewer characters to move.
    TrimRight();
    TrimLeft();
}

int COXXmlString::Compare(const char* name, bool caseSensitive) const
{
    // An empty string counts as different from every name, even an empty one.
    if (name == nullptr || Length == 0)
        return 1;
    return XmlCharacterClass::CompareText(Buffer, name, caseSensitive);
}

// Fields count from 0: in "a,b,c" index 1 skips past the first comma and copies "b". A missing
// field and an empty one both come back as an empty string.
COXXmlString COXXmlString::GetField(std::int32_t index, char separator) const
{
    COXXmlString field;
    if (index < 0)
        return field;
    const char* start = GetString();
    const char* end = start + Length;
    for (std::int32_t i = 0; i < index; ++i) {
        const void* next = std::memchr(start, separator, static_cast<std::size_t>(end - start));
        if (next == nullptr)
            return field;
        start = static_cast<const char*>(next) + 1;
    }
    const void* stop = std::memchr(start, separator, static_cast<std::size_t>(end - start));
    const char* fieldEnd = stop != nullptr ? static_cast<const char*>(stop) : end;
    field.Append(start, static_cast<std::int32_t>(fieldEnd - start));
    return field;
}

// Grows geometrically, by at least GrowStep, so that building a long text one character at a
// time stays linear.
void COXXmlString::Reserve(std::int64_t needed)
{
    if (needed <= Capacity)
        return;
    if (needed > kMaxLength)
        throw std::bad_alloc();
    // With Capacity 100 and GrowStep 16 the step is 50, so a need of 101 grows to 150, while a
    // need of 400 gets exactly 400.
    const std::int64_t step = std::max<std::int64_t>({GrowStep, Capacity / 2, 1});
    const std::int64_t grown = std::min(kMaxLength, std::max(needed, Capacity + step));
    Reallocate(static_cast<std::int32_t>(grown));
}

void COXXmlString::Reallocate(std::int32_t capacity)
{
    // Allocating before any member changes leaves the string intact if new throws.
    char* buffer = new char[static_cast<std::size_t>(capacity) + 1];
    Length = std::min(Length, capacity);
    if (Buffer != nullptr)
        std::memcpy(buffer, Buffer, static_cast<std::size_t>(Length));
    buffer[Length] = '\0';
    if (!Borrowed)
        delete[] Buffer;
    Buffer = buffer;
    Capacity = capacity;
    Borrowed = false;
}
