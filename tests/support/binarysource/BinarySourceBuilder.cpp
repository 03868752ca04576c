/*
 * Turns a task tree into the bytes of a binary show source, together with the offsets a test needs
 * to inspect or alter them. The tree is flattened in pre-order and walked twice in reverse: first
 * to assign each record its offset, then to write the records with their links resolved. The table
 * blocks follow the records, and the header and block links are patched last, once the block
 * offsets are known.
 */
#include "tests/support/binarysource/BinarySourceBuilder.h"

#include <map>

namespace {

constexpr std::uint32_t kHeaderSize = 20;

// Both pointers reach into the caller's task vectors, which must stay unchanged while the list is
// in use.
struct Flat
{
    const FixtureTask* Task;
    const FixtureTask* NextSibling;
};

void Flatten(const std::vector<FixtureTask>& tasks, std::vector<Flat>& out)
{
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        out.push_back({&tasks[i], i + 1 < tasks.size() ? &tasks[i + 1] : nullptr});
        Flatten(tasks[i].Children, out);
    }
}

// Least significant byte first: 0x51565331 is stored as 31 53 56 51.
void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Must agree byte for byte with PutRecord, since link offsets are computed from it before anything
// is written. The fixed 21 bytes are four words, the name length byte and the command count; each
// command adds a length byte and a length word. Name "AB" with one command "GO" at time "1" gives
// 21 + 2 + 5 + 1 + 2 = 31, or 39 with flags.
std::uint32_t RecordSize(const FixtureTask& task, bool flags)
{
    std::uint32_t size = 21 + static_cast<std::uint32_t>(task.Name.size());
    for (const FixtureCommand& command : task.Commands)
        size += 5 + static_cast<std::uint32_t>(command.Time.size() + command.Command.size());
    return flags ? size + 4 + 4 * static_cast<std::uint32_t>(task.Commands.size()) : size;
}

void PutRecord(std::vector<std::uint8_t>& bytes, const FixtureTask& task, std::uint32_t next,
               std::uint32_t child, bool flags)
{
    PutWord(bytes, 0x5441534B);
    PutWord(bytes, RecordSize(task, flags));
    PutWord(bytes, next);
    PutWord(bytes, child);
    // The length is a single byte, so a name can have at most 255 characters; the same holds for a
    // command's time below.
    bytes.push_back(static_cast<std::uint8_t>(task.Name.size()));
    PutText(bytes, task.Name);
    PutWord(bytes, static_cast<std::uint32_t>(task.Commands.size()));
    for (const FixtureCommand& command : task.Commands) {
        bytes.push_back(static_cast<std::uint8_t>(command.Time.size()));
        PutText(bytes, command.Time);
        PutWord(bytes, static_cast<std::uint32_t>(command.Command.size()));
        PutText(bytes, command.Command);
    }
    if (!flags)
        return;
    // Bit 1 is set too: only bit 0 may count.
    PutWord(bytes, task.Expanded ? 3u : 2u);
    for (const FixtureCommand& command : task.Commands)
        PutWord(bytes, command.Remarked ? 1u : 2u);
}

// Splits count records into tables of the layout's sizes.
std::vector<std::uint32_t> TableSizes(const BinarySourceLayout& layout, std::uint32_t count)
{
    std::vector<std::uint32_t> sizes;
    std::uint32_t used = 0;
    for (std::uint32_t size : layout.TableSizes) {
        sizes.push_back(size);
        used += size;
    }
    // The remainder is added even when it is zero, so there is always at least one table. Five
    // records with sizes {2, 1} give {2, 1, 2}.
    sizes.push_back(count - used);
    return sizes;
}

} // namespace

// Reads from the highest byte down to undo the little-endian order; at() throws when the word runs
// past the end.
std::uint32_t BinarySourceImage::Word(std::uint32_t offset) const
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | Bytes.at(offset + i);
    return value;
}

void BinarySourceImage::SetWord(std::uint32_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        Bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

BinarySourceImage BuildBinarySource(const std::vector<FixtureTask>& topLevel,
                                    const BinarySourceLayout& layout)
{
    std::vector<Flat> preOrder;
    Flatten(topLevel, preOrder);
    std::map<const FixtureTask*, std::uint32_t> offsets;
    std::uint32_t position = kHeaderSize;
    // The last task in pre-order lands at offset 20, right after the header. The writing loop
    // below must use this same order, or the links would miss their records.
    for (auto it = preOrder.rbegin(); it != preOrder.rend(); ++it) {
        offsets[it->Task] = position;
        position += RecordSize(*it->Task, layout.WriteFlags);
    }
    BinarySourceImage image;
    std::vector<std::uint8_t>& bytes = image.Bytes;
    PutWord(bytes, 0x51565331);
    PutWord(bytes, 1);
    PutWord(bytes, layout.PassCount);
    PutWord(bytes, 0);
    PutWord(bytes, 0); // first block, set below
    for (auto it = preOrder.rbegin(); it != preOrder.rend(); ++it) {
        const FixtureTask& task = *it->Task;
        image.Records.push_back(static_cast<std::uint32_t>(bytes.size()));
        // Zero means no sibling or no child; no record can start there because the header does.
        PutRecord(bytes, task, it->NextSibling ? offsets[it->NextSibling] : 0,
                  task.Children.empty() ? 0 : offsets[&task.Children.front()], layout.WriteFlags);
    }
    // Runs on across the tables, so each one continues where the previous stopped.
    std::size_t nextRecord = 0;
    const std::vector<std::uint32_t> sizes =
        TableSizes(layout, static_cast<std::uint32_t>(preOrder.size()));
    for (std::size_t table = 0; table < sizes.size(); ++table) {
        if (table > 0 && layout.ForeignBlocks) {
            image.Blocks.push_back(static_cast<std::uint32_t>(bytes.size()));
            // The third word is 7 where a task table has 0, which marks the block as another type.
            for (std::uint32_t word : {0u, 0u, 7u, 0u, 1u, 0xFFFFFFFFu})
                PutWord(bytes, word);
        }
        image.Blocks.push_back(static_cast<std::uint32_t>(bytes.size()));
        for (std::uint32_t word : {0u, 0u, 0u, 0u, sizes[table]})
            PutWord(bytes, word);
        for (std::uint32_t i = 0; i < sizes[table]; ++i)
            PutWord(bytes, image.Records[nextRecord++]);
    }
    image.SetWord(16, image.Blocks.front());
    // The second word of a block holds the offset of the next; the last block keeps its 0 and ends
    // the chain.
    for (std::size_t i = 0; i + 1 < image.Blocks.size(); ++i)
        image.SetWord(image.Blocks[i] + 4, image.Blocks[i + 1]);
    return image;
}
