// ShowImageIndex: where the blocks and records of a show image lie, noted as
// the image is built, so that appending to a table, finding an equal operand
// record, a task's command slot or a name costs one probe instead of a walk
// along a chain. A whole show is tens of thousands of records: walking the
// chains for each would grow with the square of the show.
//
// The index only describes an image that its own ShowImage has built. Once
// the image's bytes are handed out for writing (ShowImage::ByteAt) it may no
// longer describe them, and the image goes back to walking its chains, which
// check every block, until the next image is begun.
#pragma once

#include "compiler/HashSlots.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"

#include <string>
#include <unordered_map>
#include <vector>

enum class ConstructTable : DWORD;

class ShowImageIndex
{
public:
    // A fresh image whose three tables have only their empty first blocks.
    void Reset(DWORD taskBlock, DWORD operandBlock, DWORD nameBlock);
    void Invalidate() { m_valid = false; }
    bool IsValid() const { return m_valid; }

    // The last block of a table's chain and the number of records it holds.
    DWORD GetTailBlock(ConstructTable table) const;
    int GetRecordCount(ConstructTable table) const;
    // A record was placed in block (the tail, or a new block appended).
    void RecordPlaced(ConstructTable table, DWORD block, DWORD record);

    // The task record at a 0-based position; 0 when there is none.
    DWORD GetTaskRecord(int position) const;

    // The operand records with this opcode and words may be among these
    // (records whose key collides are listed too: the caller compares).
    static size_t OperandKey(DWORD opcode, const DWORD* words, DWORD byteLength);
    // The first record listed under key for which equal(record) holds; 0 when none.
    template <typename Equal> DWORD FindOperandRecord(size_t key, Equal&& equal) const
    {
        return m_operandRecords.Find(key, equal);
    }
    void AddOperandRecord(size_t key, DWORD record);

    // The first name record of exactly this name; 0 when there is none.
    DWORD FindName(const CString& name) const;
    void AddName(const CString& name, DWORD record);

private:
    struct Chain
    {
        DWORD Tail = 0;
        int Records = 0;
    };
    Chain& ChainOf(ConstructTable table);
    const Chain& ChainOf(ConstructTable table) const;

    bool m_valid = false;
    Chain m_chains[3];
    std::vector<DWORD> m_taskRecords;
    // The operand records by key (a record is never at offset 0, which
    // marks a free slot); the first table holds a small show's records.
    HashSlots<DWORD, 1024> m_operandRecords;
    std::unordered_map<std::string, DWORD> m_names;
};
