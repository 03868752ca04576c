// CBinarySourceReader: rebuilds a task tree from a show source in the
// outdated binary layout (docs/binary-source-and-print.md). It reads a byte
// image of the whole file into a tree of its own; the caller links the tree
// into a document only when the read succeeded, so a bad file never touches
// the document. Every offset, length and count is checked against the file.
#pragma once

#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <cstdint>

class CTask;

// Layout of the outdated format: a header, a chain of blocks, task records.
inline constexpr std::uint32_t kBinaryPassCountOffset = 8;
inline constexpr std::uint32_t kBinaryFirstBlockOffset = 16;
inline constexpr std::uint32_t kBinaryHeaderSize = 20;
inline constexpr std::uint32_t kBinaryBlockNextOffset = 4;
inline constexpr std::uint32_t kBinaryBlockTypeOffset = 8;
inline constexpr std::uint32_t kBinaryBlockCountOffset = 16;
inline constexpr std::uint32_t kBinaryBlockHeaderSize = 20;
inline constexpr std::uint32_t kBinaryTaskTableType = 0;
inline constexpr std::uint32_t kBinaryRecordLengthOffset = 4;
inline constexpr std::uint32_t kBinaryRecordNextOffset = 8;
inline constexpr std::uint32_t kBinaryRecordChildOffset = 12;
inline constexpr std::uint32_t kBinaryRecordNameOffset = 16;
// A record holds at least its link words, a name length and a command count.
inline constexpr std::uint32_t kBinaryMinimumRecordSize = 21;
// A command entry holds at least its two lengths.
inline constexpr std::uint32_t kBinaryMinimumCommandSize = 5;

class CBinarySourceReader
{
public:
    CBinarySourceReader(const BYTE* data, std::uint64_t size) : m_data(data), m_size(size) {}

    // Reads the whole file. TRUE with the first top-level task of the new tree
    // in firstTask (null for a file without tasks; the caller owns the
    // top-level chain). FALSE when the file is not a well-formed source:
    // everything read is deleted, firstTask is null and GetError says why.
    BOOL Read(CTask*& firstTask);
    const CString& GetError() const { return m_error; }

private:
    class Build;
    BOOL ReadTable(Build& build, std::uint64_t block);
    BOOL ReadRecord(Build& build, std::uint32_t record);
    BOOL ReadRecordBody(CTask& task, std::uint64_t record);
    BOOL ReadCommand(CTask& task, std::uint64_t& position);
    BOOL ReadFlags(CTask& task, std::uint64_t position);
    BOOL ReadWord(std::uint64_t offset, std::uint32_t& value);
    BOOL ReadText(std::uint64_t offset, std::uint64_t length, CString& text);
    BOOL Fail(const char* what, std::uint64_t offset);

    const BYTE* m_data;
    std::uint64_t m_size;
    CString m_error;
};
