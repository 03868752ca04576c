#pragma once

#include <cstdint>

// A growable, zero-terminated character string: the names and texts of the XML tree. A string
// without a buffer is the empty string.
class COXXmlString
{
public:
    static constexpr std::int32_t kDefaultGrowStep = 10;

    COXXmlString() = default;
    explicit COXXmlString(const char* text);
    COXXmlString(const COXXmlString& other);
    COXXmlString(COXXmlString&& other) noexcept;
    COXXmlString& operator=(const COXXmlString& other);
    COXXmlString& operator=(COXXmlString&& other) noexcept;
    virtual ~COXXmlString();

    void Assign(const char* text);
    void Assign(const char* text, std::int32_t count);
    void Append(char c);
    void Append(const char* text);
    void Append(const char* text, std::int32_t count);
    void Append(const COXXmlString& other);
    // 0 frees the buffer; a capacity below the length cuts the text.
    void SetCapacity(std::int32_t capacity);
    void Empty() { SetCapacity(0); }
    // Empties the text but keeps the buffer for the next one.
    void Clear();
    // Refers to length characters of text, zero-terminated, that outlive the string and are
    // never written through it; the first change copies them into a buffer of its own. The
    // parser's tree holds its names and texts this way, in storage the tree owns.
    void Borrow(const char* text, std::int32_t length);

    void TrimRight();
    void TrimLeft();
    void Trim();

    bool IsEmpty() const { return Length == 0; }
    // 0 when the texts are equal; a null name or an empty string never equals anything.
    int Compare(const char* name, bool caseSensitive) const;
    // Field number index (from 0) of the text split at separator; empty when there is none.
    COXXmlString GetField(std::int32_t index, char separator) const;
    const char* GetString() const { return Buffer != nullptr ? Buffer : ""; }
    std::int32_t GetLength() const { return Length; }
    std::int32_t GetCapacity() const { return Capacity; }

    // The least number of characters the buffer grows by when it is full.
    std::int32_t GrowStep = kDefaultGrowStep;

private:
    void Reserve(std::int64_t needed);
    void Reallocate(std::int32_t capacity);
    // Gives a borrowed text a buffer of its own before it is written.
    void MakeOwn();
    void FreeBuffer();

    char* Buffer = nullptr;
    std::int32_t Capacity = 0;
    std::int32_t Length = 0;
    bool Borrowed = false;
};
