// ShowImage: the compiled show as one contiguous byte image, exactly the bytes
// of the ".qvd" file that the show server runs (see docs/show-image.md).
//
// The image is a header with a directory of three construct tables (tasks,
// operand records, names); each table is a doubly linked chain of one-record
// blocks, and every block and record is appended at the current end. Nothing
// is ever placed beyond kShowImageCapacity: an addition that does not fit
// leaves the image as it was and marks it full, and a full image is never
// written.
#pragma once

#include "compiler/ShowImageIndex.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"
#include "framework/core/ZeroedBytes.h"

#include <memory>

// The show server accepts images of at most this many bytes.
inline constexpr DWORD kShowImageCapacity = 2048000;
// Stored at offset 4 by the build; the server checks it.
inline constexpr DWORD kShowImageFormatWord = 0x00020000;
// Checksum, format word, table count, three directory entries, three first blocks.
inline constexpr DWORD kShowImageHeaderSize = 108;
inline constexpr DWORD kShowImageBlockSize = 24;
// Name and value lengths are stored in one byte each.
inline constexpr int kMaxNameEntryLength = 255;

// Table types of the directory and of every block.
enum class ConstructTable : DWORD
{
    Tasks = 1,
    OperandRecords = 2,
    Names = 3,
};

class ShowImage
{
public:
    // The outcome of an addition; the placement is filled only when Stored.
    enum class AddResult
    {
        Stored,  // added, or an equal operand record found
        Full,    // the image has no room for the block and record
        TooLong, // a name or value longer than kMaxNameEntryLength
        NotOpen,
        Damaged, // a chain of the image is not the table's (an overwritten image)
    };
    enum class WriteResult
    {
        Written,
        NotOpen,
        Full,       // the show did not fit: nothing is written
        CannotOpen, // the file (or its replacement) cannot be created
        CannotWrite,
    };
    // The outcome of looking up a command's slot.
    enum class SlotResult
    {
        Found,
        NoSuchTask,     // no task table, or the task index lies beyond its chain
        WrongTableType, // a block of the task chain belongs to another table
        NoSuchCommand,  // the task record has fewer command slots
    };
    // Where an added record went.
    struct Placement
    {
        DWORD Record = 0;
        // 0-based position of the record in its table.
        int Position = -1;
    };

    ShowImage();
    ShowImage(const ShowImage&) = delete;
    ShowImage& operator=(const ShowImage&) = delete;

    // Opens the image for fileName with the bare header (format word 0). Every
    // byte of the buffer is cleared first, so nothing of an earlier build can
    // reach the file or the checksum.
    void Begin(const CString& fileName);
    void SetFormatWord(DWORD value);

    // The byte at offset while the image is open and the offset lies inside
    // the buffer; an offset at or past the length extends the length to the
    // offset + 4 (never past the capacity). Any other offset, or any offset
    // while closed, gives the checksum field instead. Bytes written through it
    // are not in the image's index: until the next Begin, the image walks and
    // checks its chains again.
    BYTE* ByteAt(int offset);

    // A task record with commandCount empty command slots.
    AddResult AddTaskRecord(DWORD commandCount, Placement& placement);
    // An operand record equal to {opcode, words} (byteLength bytes of words,
    // a multiple of 4), found or appended.
    AddResult FindOrAddOperandRecord(DWORD opcode, const DWORD* words, DWORD byteLength,
                                     Placement& placement);
    // A name record; names are not checked for duplicates.
    AddResult AddNameRecord(const CString& name, const CString& value, Placement& placement);
    // The value length of the first name record whose name equals name byte
    // for byte, with the value copied to valueOut (no terminator); 0 and
    // kMaxNameEntryLength zero bytes when none matches; 0 and valueOut
    // untouched when the name chain is damaged.
    BYTE LookupName(const CString& name, char* valueOut) const;

    // The offset of the commandIndex-th command slot of the taskIndex-th task
    // record (both 0-based), counted along the task table's chain of blocks.
    SlotResult FindCommandSlot(int taskIndex, int commandIndex, DWORD& slot) const;

    // Fills a slot that FindCommandSlot gave: the stored time and the offset
    // of the command's operand record.
    void StoreCommandSlot(DWORD slot, DWORD time, DWORD record);

    DWORD ComputeChecksum() const;
    void UpdateChecksum();

    // Writes the first length bytes to the file through a temporary file in
    // the same folder that replaces it only when every byte is written; on
    // success the image is closed. A read-only file is never replaced. A full
    // image is closed unwritten; any other failure leaves it open and
    // unchanged, so the write may be tried again.
    WriteResult WriteToFile();
    // The same safe write for bytes of an image written before (the
    // document's compiled copy).
    static WriteResult WriteBytesToFile(const CString& path, const BYTE* data, DWORD length);

    bool IsOpen() const { return m_open != 0; }
    // True from the first addition refused for want of room until the next Begin.
    bool IsFull() const { return m_full; }
    DWORD GetLength() const { return m_length; }
    const BYTE* GetData() const { return m_data.get(); }
    const CString& GetFileName() const { return m_fileName; }

private:
    enum class WalkResult
    {
        Completed,
        Stopped,
        Damaged,
    };

    BYTE* RawByteAt(int offset);
    AddResult FindPlace(ConstructTable table, DWORD& block, int& position, bool& hasRoom) const;
    DWORD FindOperandRecord(DWORD opcode, const DWORD* words, DWORD byteLength, size_t key) const;
    DWORD Read32(DWORD offset) const;
    void Write32(DWORD offset, DWORD value);
    void WriteBlock(DWORD offset, DWORD previous, ConstructTable table, DWORD record);
    DWORD FindTable(ConstructTable table) const;
    bool IsTableBlock(DWORD block, ConstructTable table) const;
    bool FollowLink(DWORD block, DWORD& next) const;
    template <class Visit> WalkResult VisitRecords(ConstructTable table, Visit&& visit) const;
    bool IsBlockInside(DWORD block) const;
    SlotResult FindSlotInRecord(DWORD record, int commandIndex, DWORD& slot) const;
    AddResult PlaceRecord(ConstructTable table, ULONGLONG recordSize, Placement& placement);
    bool RecordFits(DWORD record, ULONGLONG size) const;
    bool OperandRecordEquals(DWORD record, DWORD opcode, const DWORD* words,
                             DWORD byteLength) const;
    bool NameMatches(DWORD record, const CString& name) const;

    CString m_fileName;
    BYTE m_open = 0;
    DWORD m_length = 0;
    bool m_full = false;
    // Every show holds an image, but only a build writes it: its pages stay
    // out of the working set until then.
    ZeroedBytes m_data;
    ShowImageIndex m_index;
};
