#include "document/BinarySourceReader.h"

#include "document/Command.h"
#include "document/Task.h"

#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

// The tasks of one read and the linking state. Until Release, the tasks are
// owned here and deleted one by one with their links cut, so a half-linked
// or inconsistent tree is freed without following a single link.
class CBinarySourceReader::Build
{
public:
    Build() = default;
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;
    ~Build()
    {
        for (CTask* task : Tasks) {
            task->Parent = task->PrevSibling = task->NextSibling = task->FirstChild = nullptr;
            delete task;
        }
    }

    CTask* Release()
    {
        Tasks.clear();
        return Previous;
    }

    std::vector<CTask*> Tasks;
    CTask* Previous = nullptr;
    std::uint32_t PreviousRecord = 0;
    // Tasks whose previous sibling comes later in the file, with their records.
    std::vector<std::pair<std::uint32_t, CTask*>> Pending;
    // Parent assignments made so far; a well-formed file needs one per task.
    std::uint64_t ParentSteps = 0;
};

namespace {

// Empty when the tree below first holds every task exactly once with
// consistent links; otherwise what is wrong.
const char* CheckTree(const CTask* first, std::size_t taskCount)
{
    std::unordered_set<const CTask*> seen;
    // Chains still to walk, each with the parent its tasks must name.
    std::vector<std::pair<const CTask*, const CTask*>> chains{{first, nullptr}};
    while (!chains.empty()) {
        auto [task, parent] = chains.back();
        chains.pop_back();
        for (const CTask* previous = nullptr; task != nullptr; task = task->NextSibling) {
            if (!seen.insert(task).second)
                return "a task is linked twice";
            if (task->Parent != parent || task->PrevSibling != previous)
                return "the tree links do not match";
            if (task->FirstChild != nullptr)
                chains.emplace_back(task->FirstChild, task);
            previous = task;
        }
    }
    return seen.size() == taskCount ? "" : "some tasks are linked to no other task";
}

} // namespace

BOOL CBinarySourceReader::Fail(const char* what, std::uint64_t offset)
{
    m_error.Format("%s (offset %llu)", what, static_cast<unsigned long long>(offset));
    return FALSE;
}

BOOL CBinarySourceReader::ReadWord(std::uint64_t offset, std::uint32_t& value)
{
    if (offset > m_size || m_size - offset < 4)
        return Fail("A word lies outside the file", offset);
    const BYTE* bytes = m_data + offset;
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return TRUE;
}

BOOL CBinarySourceReader::ReadText(std::uint64_t offset, std::uint64_t length, CString& text)
{
    if (offset > m_size || m_size - offset < length)
        return Fail("A text lies outside the file", offset);
    text = CString(reinterpret_cast<const char*>(m_data + offset), static_cast<int>(length));
    return TRUE;
}

BOOL CBinarySourceReader::Read(CTask*& firstTask)
{
    firstTask = nullptr;
    m_error.Empty();
    Build build;
    std::uint32_t passCount = 0;
    if (!ReadWord(kBinaryPassCountOffset, passCount))
        return FALSE;
    // Every further pass re-reads the same records into copies that the
    // format's linking leaves unreachable: one pass gives the whole show.
    if (passCount == 0)
        return TRUE;
    std::uint32_t block = 0;
    if (!ReadWord(kBinaryFirstBlockOffset, block))
        return FALSE;
    std::unordered_set<std::uint32_t> visited;
    for (; block != 0;) {
        if (!visited.insert(block).second)
            return Fail("The block chain loops", block);
        std::uint32_t type = 0;
        std::uint32_t next = 0;
        if (!ReadWord(std::uint64_t{block} + kBinaryBlockTypeOffset, type) ||
            !ReadWord(std::uint64_t{block} + kBinaryBlockNextOffset, next))
            return FALSE;
        if (type == kBinaryTaskTableType && !ReadTable(build, block))
            return FALSE;
        block = next;
    }
    if (!build.Pending.empty())
        return Fail("A task's previous sibling is missing", build.Pending.back().first);
    if (const char* fault = CheckTree(build.Previous, build.Tasks.size()); *fault != '\0')
        return Fail(fault, build.PreviousRecord);
    firstTask = build.Release();
    return TRUE;
}

// step: a task table, N record offsets in reverse pre-order of the tree
BOOL CBinarySourceReader::ReadTable(Build& build, std::uint64_t block)
{
    std::uint32_t count = 0;
    if (!ReadWord(block + kBinaryBlockCountOffset, count))
        return FALSE;
    const std::uint64_t entries = block + kBinaryBlockHeaderSize;
    if (entries > m_size || (m_size - entries) / 4 < count)
        return Fail("The task table is longer than the file", block);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t record = 0;
        if (!ReadWord(entries + std::uint64_t{i} * 4, record) || !ReadRecord(build, record))
            return FALSE;
    }
    return TRUE;
}

// step: create the task of one record and link it to the tasks read before
BOOL CBinarySourceReader::ReadRecord(Build& build, std::uint32_t record)
{
    std::uint32_t next = 0;
    std::uint32_t child = 0;
    if (record < kBinaryHeaderSize)
        return Fail("A task record overlaps the header", record);
    if (build.Tasks.size() >= m_size / kBinaryMinimumRecordSize)
        return Fail("The file names more task records than it can hold", record);
    if (!ReadWord(std::uint64_t{record} + kBinaryRecordNextOffset, next) ||
        !ReadWord(std::uint64_t{record} + kBinaryRecordChildOffset, child))
        return FALSE;
    build.Tasks.push_back(new CTask);
    CTask* task = build.Tasks.back();
    CTask* previous = build.Previous;
    // The first record is the last task in pre-order: no sibling, no child.
    if (previous == nullptr && (next != 0 || child != 0))
        return Fail("The first task names a sibling or child that does not exist", record);
    if (next == build.PreviousRecord) {
        if (previous != nullptr) {
            task->Parent = previous->Parent;
            task->NextSibling = previous;
            previous->PrevSibling = task;
        }
    } else if (child == build.PreviousRecord) {
        task->FirstChild = previous;
        for (CTask* sibling = previous; sibling != nullptr; sibling = sibling->NextSibling) {
            if (++build.ParentSteps > build.Tasks.size())
                return Fail("A task is given a parent twice", record);
            sibling->Parent = task;
        }
    } else {
        build.Pending.emplace_back(build.PreviousRecord, previous);
    }
    if (!build.Pending.empty() && next == build.Pending.back().first) {
        CTask* sibling = build.Pending.back().second;
        if (task->NextSibling != nullptr)
            return Fail("A task has two next siblings", record);
        task->NextSibling = sibling;
        sibling->PrevSibling = task;
        task->Parent = sibling->Parent;
        build.Pending.pop_back();
    }
    build.Previous = task;
    build.PreviousRecord = record;
    return ReadRecordBody(*task, record);
}

// step: the name, the commands and, when the record is longer, the flags
BOOL CBinarySourceReader::ReadRecordBody(CTask& task, std::uint64_t record)
{
    std::uint32_t length = 0;
    if (!ReadWord(record + kBinaryRecordLengthOffset, length))
        return FALSE;
    std::uint64_t position = record + kBinaryRecordNameOffset;
    if (position >= m_size)
        return Fail("A task name lies outside the file", position);
    const std::uint64_t nameLength = m_data[position];
    if (!ReadText(position + 1, nameLength, task.Name))
        return FALSE;
    position += 1 + nameLength;
    std::uint32_t commandCount = 0;
    if (!ReadWord(position, commandCount))
        return FALSE;
    position += 4;
    if ((m_size - position) / kBinaryMinimumCommandSize < commandCount)
        return Fail("The task names more commands than the file holds", record);
    for (std::uint32_t i = 0; i < commandCount; ++i) {
        if (!ReadCommand(task, position))
            return FALSE;
    }
    if (position - record < length)
        return ReadFlags(task, position);
    return TRUE;
}

// step: one command entry, a byte-long time text and a word-long command text
BOOL CBinarySourceReader::ReadCommand(CTask& task, std::uint64_t& position)
{
    if (position >= m_size)
        return Fail("A command lies outside the file", position);
    const std::uint64_t timeLength = m_data[position];
    CString time;
    CString text;
    std::uint32_t textLength = 0;
    if (!ReadText(position + 1, timeLength, time) ||
        !ReadWord(position + 1 + timeLength, textLength) ||
        !ReadText(position + 5 + timeLength, textLength, text))
        return FALSE;
    position += 5 + timeLength + textLength;
    CCommand* command = task.AppendCommand();
    command->Time.SetText(time);
    command->Command.SetText(text);
    return TRUE;
}

// step: the expanded word, then one remark word per command; bit 0 counts
BOOL CBinarySourceReader::ReadFlags(CTask& task, std::uint64_t position)
{
    std::uint32_t word = 0;
    if (!ReadWord(position, word))
        return FALSE;
    task.Expanded = (word & 1) != 0;
    for (int i = 0; i < task.GetCommandCount(); ++i) {
        position += 4;
        if (!ReadWord(position, word))
            return FALSE;
        task.GetCommandAt(i)->Remarked = (word & 1) != 0;
    }
    return TRUE;
}
