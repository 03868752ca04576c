/*
 * Records where things lie in an image as it is built: the tail and record count of each chain,
 * task offsets by position, operand records by hash and names by text. RecordPlaced is called for
 * every placed record, and AddOperandRecord or AddName then adds the lookup entry for its kind.
 * None of these functions test the valid flag; the image does that before it calls them.
 */
#include "compiler/ShowImageIndex.h"

#include "compiler/ShowImage.h"

namespace {

size_t Mix(size_t hash, DWORD value)
{
    // FNV-1a over the four bytes of the value.
    for (int i = 0; i < 4; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

void ShowImageIndex::Reset(DWORD taskBlock, DWORD operandBlock, DWORD nameBlock)
{
    m_valid = true;
    m_chains[0] = {taskBlock, 0};
    m_chains[1] = {operandBlock, 0};
    m_chains[2] = {nameBlock, 0};
    m_taskRecords.clear();
    m_operandRecords.Clear();
    m_names.clear();
}

ShowImageIndex::Chain& ShowImageIndex::ChainOf(ConstructTable table)
{
    // Table types run from 1 to 3, so subtracting Tasks gives 0 to 2. A new type needs a larger
    // m_chains and its own line in Reset.
    return m_chains[static_cast<DWORD>(table) - static_cast<DWORD>(ConstructTable::Tasks)];
}

const ShowImageIndex::Chain& ShowImageIndex::ChainOf(ConstructTable table) const
{
    return m_chains[static_cast<DWORD>(table) - static_cast<DWORD>(ConstructTable::Tasks)];
}

DWORD ShowImageIndex::GetTailBlock(ConstructTable table) const
{
    return ChainOf(table).Tail;
}

int ShowImageIndex::GetRecordCount(ConstructTable table) const
{
    return ChainOf(table).Records;
}

void ShowImageIndex::RecordPlaced(ConstructTable table, DWORD block, DWORD record)
{
    Chain& chain = ChainOf(table);
    chain.Tail = block;
    chain.Records += 1;
    // Tasks are looked up by position alone, so the order of these calls is the order of the
    // chain.
    if (table == ConstructTable::Tasks)
        m_taskRecords.push_back(record);
}

DWORD ShowImageIndex::GetTaskRecord(int position) const
{
    // 0 can mean "none" because offset 0 lies in the image header and no record starts there.
    if (position < 0 || static_cast<size_t>(position) >= m_taskRecords.size())
        return 0;
    return m_taskRecords[static_cast<size_t>(position)];
}

size_t ShowImageIndex::OperandKey(DWORD opcode, const DWORD* words, DWORD byteLength)
{
    size_t hash = Mix(14695981039346656037ull, opcode);
    hash = Mix(hash, byteLength);
    for (DWORD i = 0; i < byteLength / 4; ++i)
        hash = Mix(hash, words[i]);
    return hash;
}

// Keys may collide, but equal records are never added twice, so at most one
// record of a key is equal to what is looked for.
void ShowImageIndex::AddOperandRecord(size_t key, DWORD record)
{
    m_operandRecords.Add(key, record);
}

DWORD ShowImageIndex::FindName(const CString& name) const
{
    const auto found = m_names.find(name.Str());
    return found != m_names.end() ? found->second : 0;
}

void ShowImageIndex::AddName(const CString& name, DWORD record)
{
    // emplace keeps an existing entry, so a repeated name still finds its first record, just as a
    // walk along the chain does.
    m_names.emplace(name.Str(), record);
}
