/*
 * Builds a compiled show inside one fixed, zeroed buffer and saves it to disk. Begin lays down the
 * header and three empty first blocks; each addition then goes through PlaceRecord, which finds
 * the end of the table's chain and reserves space at m_length. While the index is valid it answers
 * lookups and finds chain ends; once ByteAt has invalidated it, the same questions are answered by
 * walking the chains with checks on each block. Saving writes the bytes as they stand, so
 * UpdateChecksum has to run after the last change and before WriteToFile.
 */
#include "compiler/ShowImage.h"

#include "framework/core/HeldFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Header layout: checksum, format word, table count, directory, first blocks.
constexpr DWORD kChecksumOffset = 0;
constexpr DWORD kFormatWordOffset = 4;
constexpr DWORD kTableCountOffset = 8;
constexpr DWORD kDirectoryOffset = 12;
constexpr DWORD kDirectoryEntrySize = 8;
// The directory takes 3 entries of 8 bytes from offset 12, so the blocks start at 36; three blocks
// of 24 bytes then end at 108, which is kShowImageHeaderSize.
constexpr DWORD kFirstBlocksOffset = 36;

// Block fields.
constexpr DWORD kBlockPrevious = 0;
constexpr DWORD kBlockNext = 4;
constexpr DWORD kBlockType = 8;
constexpr DWORD kBlockCapacity = 12;
constexpr DWORD kBlockCount = 16;
constexpr DWORD kBlockRecord = 20;
// Every block is made with room for exactly one record.
constexpr DWORD kRecordsPerBlock = 1;

// Record fields: every record starts with the offset of its block.
constexpr DWORD kRecordOwner = 0;
constexpr DWORD kTaskSlotCount = 4;
// AddTaskRecord stores the same count in both fields; FindSlotInRecord reads only the first.
constexpr DWORD kTaskSlotCountAgain = 8;
constexpr DWORD kTaskRecordHeaderSize = 12;
constexpr DWORD kCommandSlotSize = 8;
constexpr DWORD kOperandOpcode = 4;
constexpr DWORD kOperandLength = 8;
constexpr DWORD kOperandRecordHeaderSize = 12;
constexpr DWORD kNameLength = 4;
constexpr DWORD kNameText = 5;
// Owner, name length and value length.
constexpr DWORD kNameRecordFixedSize = 6;

// The order fixes both the directory entry and the first block of each table: tasks at 36, operand
// records at 60, names at 84. Begin passes the blocks to the index in this same order.
constexpr ConstructTable kTables[] = {ConstructTable::Tasks, ConstructTable::OperandRecords,
                                      ConstructTable::Names};
constexpr DWORD kTableCount = sizeof(kTables) / sizeof(kTables[0]);

// Works in 64 bits so that a size near the DWORD limit cannot wrap to a small one. 13 becomes 16,
// while 12 stays 12.
ULONGLONG RoundUpToWord(ULONGLONG size)
{
    return (size + 3) & ~ULONGLONG(3);
}

// Stores the low byte first whatever the host's byte order, matching Read32: 0x00020000 becomes
// the bytes 00 00 02 00.
void StoreWord(BYTE* target, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        target[i] = static_cast<BYTE>(value >> (8 * i));
}

// The platform half of a safe write: a read-only target is never replaced,
// the written file reaches the disk before it replaces the target, and the
// replacement is one step.
#ifdef _WIN32
bool IsReadOnlyFile(const char* path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a file that does not
    // exist yet would count as read-only and could never be created.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool CommitToDisk(std::FILE* file)
{
    return ::_commit(::_fileno(file)) == 0;
}

bool ReplaceTarget(const char* from, const char* to)
{
    return ReplaceFileWhenReleased(from, to) != FALSE;
}

// The temporary file is opened the way every save opens its files: a
// leftover one that a scanner still reads is waited for.
std::FILE* CreateTemporary(const char* path)
{
    HANDLE handle =
        OpenFileWhenReleased(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    // Ownership moves up one level at each step: on success the descriptor owns the handle, and
    // later the stream owns the descriptor. Each failure path therefore closes only the outermost
    // object it still holds.
    const int descriptor =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (descriptor < 0) {
        ::CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = ::_fdopen(descriptor, "wb");
    if (file == nullptr)
        ::_close(descriptor);
    return file;
}
#else
bool IsReadOnlyFile(const char* path)
{
    struct stat status;
    // A file counts as read-only when no write bit is set for anyone, such as mode 0444. The check
    // is needed because rename asks for write permission on the folder, not on the file it
    // replaces.
    return ::stat(path, &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool CommitToDisk(std::FILE* file)
{
    return ::fsync(::fileno(file)) == 0;
}

bool ReplaceTarget(const char* from, const char* to)
{
    // POSIX rename replaces an existing target atomically, so a reader finds either the old file
    // or the new one.
    return std::rename(from, to) == 0;
}

std::FILE* CreateTemporary(const char* path)
{
    return std::fopen(path, "wb");
}
#endif

bool WriteAll(std::FILE* file, const BYTE* data, DWORD length)
{
    if (length != 0 && std::fwrite(data, 1, length, file) != length)
        return false;
    // The stream's buffer must be flushed first, since the disk commit covers only what has
    // already been handed to the system.
    return std::fflush(file) == 0 && CommitToDisk(file);
}

ShowImage::WriteResult WriteReplacing(const CString& path, const BYTE* data, DWORD length)
{
    using Result = ShowImage::WriteResult;
    // Both refusals come before the temporary file is created, so they leave nothing behind.
    if (path.IsEmpty() || IsReadOnlyFile(path))
        return Result::CannotOpen;
    const CString temporary = path + ".tmp";
    std::FILE* file = CreateTemporary(temporary);
    if (file == nullptr)
        return Result::CannotOpen;
    const bool written = WriteAll(file, data, length);
    // The file is closed first, even after a failed write, because the order of the test runs
    // fclose regardless. Closing can itself report a write error, and Windows will not normally
    // delete or replace a file that is still open.
    if (std::fclose(file) != 0 || !written) {
        std::remove(temporary);
        return Result::CannotWrite;
    }
    // At this point the target still has its old content, so dropping the temporary file is all
    // the cleanup a failed replacement needs.
    if (!ReplaceTarget(temporary, path)) {
        std::remove(temporary);
        return Result::CannotOpen;
    }
    return Result::Written;
}

} // namespace

ShowImage::ShowImage() : m_data(AllocateZeroedBytes(kShowImageCapacity)) {}

void ShowImage::Begin(const CString& fileName)
{
    m_fileName = fileName;
    std::memset(m_data.get(), 0, kShowImageCapacity);
    m_open = 1;
    m_full = false;
    // The length covers the three first blocks from the start, so the first record of a new image
    // lands at offset 108. Write32 does not move the length itself.
    m_length = kShowImageHeaderSize;
    Write32(kTableCountOffset, kTableCount);
    for (DWORD i = 0; i < kTableCount; ++i) {
        const DWORD firstBlock = kFirstBlocksOffset + i * kShowImageBlockSize;
        Write32(kDirectoryOffset + i * kDirectoryEntrySize, static_cast<DWORD>(kTables[i]));
        Write32(kDirectoryOffset + i * kDirectoryEntrySize + 4, firstBlock);
        // For i = 1 this writes the operand table's empty block at 60, with its directory entry at
        // 20. Previous link and record are both 0.
        WriteBlock(firstBlock, 0, kTables[i], 0);
    }
    m_index.Reset(kFirstBlocksOffset, kFirstBlocksOffset + kShowImageBlockSize,
                  kFirstBlocksOffset + 2 * kShowImageBlockSize);
}

void ShowImage::SetFormatWord(DWORD value)
{
    // Goes through RawByteAt rather than ByteAt, because the format word belongs to no chain and
    // the index can stay valid.
    StoreWord(RawByteAt(kFormatWordOffset), value);
}

BYTE* ShowImage::ByteAt(int offset)
{
    // The caller may write through the pointer at any later time, unseen by this class, so the
    // index is given up here, even when the offset turns out to be refused.
    m_index.Invalidate();
    return RawByteAt(offset);
}

BYTE* ShowImage::RawByteAt(int offset)
{
    if (!IsOpen() || offset < 0 || static_cast<DWORD>(offset) >= kShowImageCapacity)
        return m_data.get() + kChecksumOffset;
    const DWORD at = static_cast<DWORD>(offset);
    // With a length of 108, offset 200 extends it to 204. Offset 2047998 would give 2048002 and is
    // held at the capacity of 2048000.
    if (at >= m_length)
        m_length = std::min(at + 4, kShowImageCapacity);
    return m_data.get() + at;
}

DWORD ShowImage::Read32(DWORD offset) const
{
    // Compared this way round because offset + 4 could wrap for a huge offset taken from an
    // overwritten image. The 0 returned reads as "no block" when it is used as a link.
    if (offset > kShowImageCapacity - 4)
        return 0;
    const BYTE* p = m_data.get() + offset;
    return p[0] | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

void ShowImage::Write32(DWORD offset, DWORD value)
{
    // A word that would cross the end of the buffer is dropped without a report, so callers check
    // the fit beforehand.
    if (offset <= kShowImageCapacity - 4)
        StoreWord(m_data.get() + offset, value);
}

// A block that holds one record at record; a first block starts empty (record 0).
void ShowImage::WriteBlock(DWORD offset, DWORD previous, ConstructTable table, DWORD record)
{
    Write32(offset + kBlockPrevious, previous);
    // 0 can mark the end of a chain because offset 0 holds the checksum and never a block.
    Write32(offset + kBlockNext, 0);
    Write32(offset + kBlockType, static_cast<DWORD>(table));
    Write32(offset + kBlockCapacity, kRecordsPerBlock);
    Write32(offset + kBlockCount, record != 0 ? 1 : 0);
    Write32(offset + kBlockRecord, record);
}

// The first block of the table named by the first directory entry of its type; 0 when none.
DWORD ShowImage::FindTable(ConstructTable table) const
{
    // The count is read from the image and may have been overwritten, so it is capped at the three
    // entries the directory has room for.
    const DWORD entries = std::min(Read32(kTableCountOffset), kTableCount);
    for (DWORD i = 0; i < entries; ++i) {
        const DWORD entry = kDirectoryOffset + i * kDirectoryEntrySize;
        if (Read32(entry) == static_cast<DWORD>(table))
            return Read32(entry + 4);
    }
    return 0;
}

// A well-formed block of the table, inside the image, holding at most its one record.
bool ShowImage::IsTableBlock(DWORD block, ConstructTable table) const
{
    if (block % 4 != 0 || block < kFirstBlocksOffset || block + kShowImageBlockSize > m_length)
        return false;
    if (Read32(block + kBlockType) != static_cast<DWORD>(table) ||
        Read32(block + kBlockCapacity) != kRecordsPerBlock)
        return false;
    const DWORD count = Read32(block + kBlockCount);
    const DWORD record = Read32(block + kBlockRecord);
    // An empty block's record field is ignored. For a filled one only the start of the record is
    // checked here; whether its whole length fits is left to RecordFits.
    return count == 0 ||
           (count == 1 && record % 4 == 0 && record >= kShowImageHeaderSize && record < m_length);
}

// Blocks are appended in chain order, so a sound link always points forward;
// a link backwards could only come from an overwritten image, and would loop.
bool ShowImage::FollowLink(DWORD block, DWORD& next) const
{
    next = Read32(block + kBlockNext);
    return next == 0 || next > block;
}

// Calls visit with the offset of each record in chain order until it returns true, which gives
// Stopped. Blocks are checked as they are reached, so damage behind a match goes unnoticed. A
// table missing from the directory gives Completed without a visit.
template <class Visit>
ShowImage::WalkResult ShowImage::VisitRecords(ConstructTable table, Visit&& visit) const
{
    DWORD block = FindTable(table);
    while (block != 0) {
        if (!IsTableBlock(block, table))
            return WalkResult::Damaged;
        if (Read32(block + kBlockCount) != 0 && visit(Read32(block + kBlockRecord)))
            return WalkResult::Stopped;
        // Passing block twice is fine: the first parameter is a copy, so the new link is still
        // compared with the old offset. Offsets strictly rise, which is why the walk must end.
        if (!FollowLink(block, block))
            return WalkResult::Damaged;
    }
    return WalkResult::Completed;
}

// Weaker than IsTableBlock on purpose of use: FindCommandSlot tests the type itself, so that it
// can tell WrongTableType from NoSuchTask.
bool ShowImage::IsBlockInside(DWORD block) const
{
    return block % 4 == 0 && block >= kFirstBlocksOffset && block + kShowImageBlockSize <= m_length;
}

// A slot is only handed out when the whole slot lies inside the record and
// the image, so a stale command index cannot write over a neighbour.
ShowImage::SlotResult ShowImage::FindSlotInRecord(DWORD record, int commandIndex, DWORD& slot) const
{
    if (record % 4 != 0 || !RecordFits(record, kTaskRecordHeaderSize))
        return SlotResult::NoSuchTask;
    const DWORD slots = Read32(record + kTaskSlotCount);
    // The end of the wanted slot, relative to the record. Command 2 gives 12 + 8 * 3 = 36, and its
    // slot is the 8 bytes from 28 to 35. The caller has already refused negative indexes, so the
    // conversions keep the value.
    const ULONGLONG end =
        kTaskRecordHeaderSize + ULONGLONG(kCommandSlotSize) * (ULONGLONG(commandIndex) + 1);
    if (DWORD(commandIndex) >= slots || !RecordFits(record, end))
        return SlotResult::NoSuchCommand;
    slot = record + kTaskRecordHeaderSize + kCommandSlotSize * DWORD(commandIndex);
    return SlotResult::Found;
}

ShowImage::SlotResult ShowImage::FindCommandSlot(int taskIndex, int commandIndex, DWORD& slot) const
{
    if (!IsOpen() || taskIndex < 0)
        return SlotResult::NoSuchTask;
    if (commandIndex < 0)
        return SlotResult::NoSuchCommand;
    // The index goes straight to the record by position. The walk below is used only after ByteAt
    // has handed out the bytes, and it alone can report WrongTableType.
    if (m_index.IsValid()) {
        const DWORD record = m_index.GetTaskRecord(taskIndex);
        return record != 0 ? FindSlotInRecord(record, commandIndex, slot) : SlotResult::NoSuchTask;
    }
    DWORD block = FindTable(ConstructTable::Tasks);
    ULONGLONG base = 0;
    while (block != 0) {
        if (!IsBlockInside(block))
            return SlotResult::NoSuchTask;
        if (Read32(block + kBlockType) != static_cast<DWORD>(ConstructTable::Tasks))
            return SlotResult::WrongTableType;
        // base counts the records in the blocks already passed. For task 2 in three filled blocks
        // it is 0, 1, then 2, and 2 < 2 + 1 matches at the third. An empty block adds nothing, and
        // the cap keeps an overwritten count from covering several tasks.
        const DWORD count = std::min(Read32(block + kBlockCount), kRecordsPerBlock);
        if (ULONGLONG(taskIndex) < base + count)
            return FindSlotInRecord(Read32(block + kBlockRecord), commandIndex, slot);
        base += count;
        if (!FollowLink(block, block))
            return SlotResult::NoSuchTask;
    }
    return SlotResult::NoSuchTask;
}

void ShowImage::StoreCommandSlot(DWORD slot, DWORD time, DWORD record)
{
    Write32(slot, time);
    Write32(slot + 4, record);
}

// Finds the first block of the table with room, or appends a block, and
// reserves recordSize bytes (rounded up to a word, cleared) at the end for
// the record, whose owner field it fills. Nothing changes unless everything fits.
ShowImage::AddResult ShowImage::PlaceRecord(ConstructTable table, ULONGLONG recordSize,
                                            Placement& placement)
{
    if (!IsOpen())
        return AddResult::NotOpen;
    // Once one addition has been refused, smaller ones that would still fit are refused too, so
    // the image cannot go on with a gap in its content.
    if (m_full)
        return AddResult::Full;
    DWORD block = 0;
    int position = 0;
    bool hasRoom = false;
    const AddResult place = FindPlace(table, block, position, hasRoom);
    if (place != AddResult::Stored)
        return place;
    const DWORD end = m_length;
    // An operand record with 8 bytes of words needs 20 bytes in an empty first block, or 44 when a
    // 24-byte block has to go in front of it.
    const ULONGLONG needed = RoundUpToWord(recordSize) + (hasRoom ? 0 : kShowImageBlockSize);
    if (end + needed > kShowImageCapacity) {
        m_full = true;
        return AddResult::Full;
    }
    m_length = static_cast<DWORD>(end + needed);
    // Clearing makes the padding after the record zero, and also the fields a caller leaves unset,
    // such as the command slots of a new task.
    std::memset(m_data.get() + end, 0, static_cast<size_t>(needed));
    DWORD owner = block;
    DWORD record = end;
    // Say the first task has one command. Its record takes 108 to 127 and block 36 is filled in
    // place. The second task gets a new block at 128 and its record at 152; block 128 points back
    // to 36, and the next link of 36 becomes 128.
    if (hasRoom) {
        Write32(block + kBlockCount, 1);
        Write32(block + kBlockRecord, record);
    } else {
        owner = end;
        record = end + kShowImageBlockSize;
        WriteBlock(owner, block, table, record);
        Write32(block + kBlockNext, owner);
    }
    Write32(record + kRecordOwner, owner);
    // Keeps the index in step with the chain; after an invalidation it is left alone until Begin
    // resets it.
    if (m_index.IsValid())
        m_index.RecordPlaced(table, owner, record);
    placement.Record = record;
    placement.Position = position;
    return AddResult::Stored;
}

// The block a new record of the table goes into (the chain's last block, or
// the first while it is empty) and the record's position in the table.
ShowImage::AddResult ShowImage::FindPlace(ConstructTable table, DWORD& block, int& position,
                                          bool& hasRoom) const
{
    if (m_index.IsValid()) {
        block = m_index.GetTailBlock(table);
        position = m_index.GetRecordCount(table);
        // Only a table's first block is ever created empty; later blocks arrive together with
        // their record. So there is room exactly when the table has no records.
        hasRoom = position == 0;
        return AddResult::Stored;
    }
    block = FindTable(table);
    position = 0;
    hasRoom = false;
    // Each filled block passed adds 1 to position, and the break at an empty block skips that
    // step. Two filled blocks end with block at the second and position 2.
    for (DWORD next = block; next != 0; position += 1) {
        block = next;
        if (!IsTableBlock(block, table) || !FollowLink(block, next))
            return AddResult::Damaged;
        hasRoom = Read32(block + kBlockCount) == 0;
        if (hasRoom)
            break;
    }
    // Unlike VisitRecords, a table missing from the directory counts as damage here, since there
    // is no chain to append to.
    return block != 0 ? AddResult::Stored : AddResult::Damaged;
}

ShowImage::AddResult ShowImage::AddTaskRecord(DWORD commandCount, Placement& placement)
{
    // Three commands need 12 + 8 * 3 = 36 bytes. The 64-bit product keeps a huge commandCount from
    // wrapping to a size that would seem to fit.
    const ULONGLONG size = kTaskRecordHeaderSize + ULONGLONG(kCommandSlotSize) * commandCount;
    const AddResult result = PlaceRecord(ConstructTable::Tasks, size, placement);
    if (result == AddResult::Stored) {
        Write32(placement.Record + kTaskSlotCount, commandCount);
        Write32(placement.Record + kTaskSlotCountAgain, commandCount);
    }
    return result;
}

bool ShowImage::RecordFits(DWORD record, ULONGLONG size) const
{
    // The sum is made in 64 bits, so a large record offset or size cannot wrap below the length.
    return record + size <= m_length;
}

bool ShowImage::OperandRecordEquals(DWORD record, DWORD opcode, const DWORD* words,
                                    DWORD byteLength) const
{
    // The order matters: the header must fit before its fields are read, and the words are
    // compared only once the stored length is known to match and to lie inside the image.
    if (!RecordFits(record, kOperandRecordHeaderSize) ||
        Read32(record + kOperandOpcode) != opcode ||
        Read32(record + kOperandLength) != byteLength ||
        !RecordFits(record, ULONGLONG(kOperandRecordHeaderSize) + byteLength))
        return false;
    for (DWORD i = 0; i < byteLength / 4; ++i) {
        if (Read32(record + kOperandRecordHeaderSize + 4 * i) != words[i])
            return false;
    }
    return true;
}

// Equal operands share one record. When one is found only placement.Record is set; Position keeps
// whatever the caller had in it, because no place in the table was taken.
ShowImage::AddResult ShowImage::FindOrAddOperandRecord(DWORD opcode, const DWORD* words,
                                                       DWORD byteLength, Placement& placement)
{
    if (!IsOpen())
        return AddResult::NotOpen;
    const size_t key = ShowImageIndex::OperandKey(opcode, words, byteLength);
    DWORD found = 0;
    if (m_index.IsValid()) {
        found = FindOperandRecord(opcode, words, byteLength, key);
    } else {
        const WalkResult walk = VisitRecords(ConstructTable::OperandRecords, [&](DWORD record) {
            if (!OperandRecordEquals(record, opcode, words, byteLength))
                return false;
            found = record;
            return true;
        });
        // Appending to a chain that cannot be followed is refused before anything in the image
        // changes.
        if (walk == WalkResult::Damaged)
            return AddResult::Damaged;
    }
    if (found != 0) {
        placement.Record = found;
        return AddResult::Stored;
    }
    const AddResult result =
        PlaceRecord(ConstructTable::OperandRecords,
                    ULONGLONG(kOperandRecordHeaderSize) + byteLength, placement);
    if (result != AddResult::Stored)
        return result;
    if (m_index.IsValid())
        m_index.AddOperandRecord(key, placement.Record);
    Write32(placement.Record + kOperandOpcode, opcode);
    Write32(placement.Record + kOperandLength, byteLength);
    for (DWORD i = 0; i < byteLength / 4; ++i)
        Write32(placement.Record + kOperandRecordHeaderSize + 4 * i, words[i]);
    return result;
}

// Equal records are never added twice while the index holds, so the one
// equal record it lists is the first in chain order.
DWORD ShowImage::FindOperandRecord(DWORD opcode, const DWORD* words, DWORD byteLength,
                                   size_t key) const
{
    return m_index.FindOperandRecord(
        key, [&](DWORD record) { return OperandRecordEquals(record, opcode, words, byteLength); });
}

ShowImage::AddResult ShowImage::AddNameRecord(const CString& name, const CString& value,
                                              Placement& placement)
{
    const int nameLength = name.GetLength();
    const int valueLength = value.GetLength();
    // A length above 255 would be cut when stored in its single byte. The refusal does not mark
    // the image full, so later additions still work.
    if (nameLength > kMaxNameEntryLength || valueLength > kMaxNameEntryLength)
        return AddResult::TooLong;
    const AddResult result = PlaceRecord(
        ConstructTable::Names, kNameRecordFixedSize + nameLength + valueLength, placement);
    if (result != AddResult::Stored)
        return result;
    // Name "Go" with value "On" gives length 2 at byte 4, the name at 5 and 6, length 2 at byte 7
    // and the value at 8 and 9. These 10 bytes are padded to 12.
    BYTE* text = m_data.get() + placement.Record + kNameLength;
    *text++ = static_cast<BYTE>(nameLength);
    std::memcpy(text, name.GetString(), nameLength);
    text += nameLength;
    *text++ = static_cast<BYTE>(valueLength);
    std::memcpy(text, value.GetString(), valueLength);
    if (m_index.IsValid())
        m_index.AddName(name, placement.Record);
    return result;
}

// The record's name equals name byte for byte, and the whole record lies inside the image.
bool ShowImage::NameMatches(DWORD record, const CString& name) const
{
    // Each length byte is read only after the part of the record that holds it is known to fit:
    // first the fixed size, then the name, then the value.
    if (!RecordFits(record, kNameRecordFixedSize))
        return false;
    const BYTE* data = m_data.get();
    const DWORD nameLength = data[record + kNameLength];
    if (nameLength != static_cast<DWORD>(name.GetLength()) ||
        !RecordFits(record, kNameRecordFixedSize + nameLength))
        return false;
    const DWORD valueLength = data[record + kNameText + nameLength];
    return RecordFits(record, kNameRecordFixedSize + nameLength + valueLength) &&
           std::memcmp(data + record + kNameText, name.GetString(), nameLength) == 0;
}

// valueOut must have room for kMaxNameEntryLength bytes, as a miss clears that many. A matching
// record with an empty value also returns 0 but writes nothing to valueOut.
BYTE ShowImage::LookupName(const CString& name, char* valueOut) const
{
    DWORD found = 0;
    if (m_index.IsValid()) {
        found = m_index.FindName(name);
    } else {
        const WalkResult walk = VisitRecords(ConstructTable::Names, [&](DWORD record) {
            if (!NameMatches(record, name))
                return false;
            found = record;
            return true;
        });
        if (walk == WalkResult::Damaged)
            return 0;
    }
    if (found == 0) {
        std::memset(valueOut, 0, kMaxNameEntryLength);
        return 0;
    }
    // Points at the value's length byte, which directly follows the name text; the value starts
    // one byte later.
    const BYTE* value = m_data.get() + found + kNameText + name.GetLength();
    const BYTE valueLength = *value;
    std::memcpy(valueOut, value + 1, valueLength);
    return valueLength;
}

DWORD ShowImage::ComputeChecksum() const
{
    DWORD sum = 0;
    // The sum starts behind the checksum field, so storing the result does not change it. Even a
    // full image of 255s stays below 522240000, so the sum cannot overflow.
    for (DWORD i = kFormatWordOffset; i < m_length; ++i)
        sum += m_data[i];
    return sum;
}

void ShowImage::UpdateChecksum()
{
    Write32(kChecksumOffset, ComputeChecksum());
}

ShowImage::WriteResult ShowImage::WriteBytesToFile(const CString& path, const BYTE* data,
                                                   DWORD length)
{
    // Needs no open image and leaves the checksum in the given bytes as it is.
    return WriteReplacing(path, data, length);
}

ShowImage::WriteResult ShowImage::WriteToFile()
{
    if (!IsOpen())
        return WriteResult::NotOpen;
    if (m_full) {
        // A show that did not fit can never be completed; its image is dropped unwritten.
        m_open = 0;
        return WriteResult::Full;
    }
    // The image is closed only on success, which keeps the bytes and the file name available for
    // another try.
    const WriteResult result = WriteReplacing(m_fileName, m_data.get(), m_length);
    if (result == WriteResult::Written)
        m_open = 0;
    return result;
}
