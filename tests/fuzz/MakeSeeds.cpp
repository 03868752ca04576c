// Writes the seed corpora that are binary files built by our own writers:
// framework archives (one byte choosing the reader, then the archive) and
// show sources in the outdated binary layout. Run once by hand when a
// writer's layout changes: make_fuzz_seeds <tests/data/fuzz>.
#include "framework/core/Archive.h"
#include "framework/core/Array.h"
#include "framework/core/List.h"
#include "framework/core/Map.h"
#include "framework/core/MemFile.h"
#include "tests/support/binarysource/BinarySourceBuilder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <vector>

namespace {

// The archive fuzz target's first byte: which reader it runs.
enum ArchiveReader : std::uint8_t
{
    // The number is stored as the first byte of each seed file, so renumbering a reader makes
    // files written earlier run a different one.
    kStringArray = 0,
    kByteArray = 1,
    kObArray = 4,
    kStringList = 5,
    kObList = 6,
    kStringMap = 7,
    kStringToObMap = 8,
    kObject = 10,
    kTexts = 11,
    kCounted = 12,
};

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    // Opening for output empties an existing file, so a new run replaces the old seed instead of
    // adding to it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Runs store on an archive in memory, then writes the reader's byte followed by what was stored.
// The file for kStringArray therefore starts with a 0 byte, and the archive begins at offset 1.
void WriteArchive(const std::filesystem::path& file, std::uint8_t reader,
                  const std::function<void(CArchive&)>& store)
{
    CMemFile memory;
    {
        // The archive buffers its output, so it is closed and gone before the length is taken and
        // the memory file gives up its block.
        CArchive archive(&memory, CArchive::store);
        store(archive);
        archive.Close();
    }
    std::vector<std::uint8_t> bytes{reader};
    // The length has to be read before Detach, which leaves the memory file empty. The block
    // itself may be larger than its contents, so only this many bytes are copied.
    const auto length = static_cast<std::size_t>(memory.GetLength());
    // Detach hands the block over to the caller, hence the free below once the bytes are copied.
    BYTE* data = memory.Detach();
    bytes.insert(bytes.end(), data, data + length);
    std::free(data);
    Write(file, bytes);
}

void WriteArchives(const std::filesystem::path& dir)
{
    WriteArchive(dir / "string-array.bin", kStringArray, [](CArchive& ar) {
        CStringArray texts;
        texts.Add("Front");
        // A length of 300 does not fit in one byte, unlike the 5 of "Front", so the seed holds
        // both a short and a long length.
        texts.Add(CString('x', 300));
        texts.Serialize(ar);
    });
    WriteArchive(dir / "byte-array.bin", kByteArray, [](CArchive& ar) {
        CByteArray bytes;
        // The values run from 0 to 19 * 13 = 247, so the cast to BYTE loses nothing.
        for (int i = 0; i < 20; ++i)
            bytes.Add(static_cast<BYTE>(i * 13));
        bytes.Serialize(ar);
    });
    WriteArchive(dir / "object-array.bin", kObArray, [](CArchive& ar) {
        // The array holds only pointers, so the inner list is declared first and outlives it.
        // Adding it twice makes the second entry a reference to an object already stored, and the
        // null adds an empty entry.
        CStringList inner;
        inner.AddTail("a");
        CObArray objects;
        objects.Add(&inner);
        objects.Add(&inner);
        objects.Add(nullptr);
        objects.Serialize(ar);
    });
    WriteArchive(dir / "string-list.bin", kStringList, [](CArchive& ar) {
        CStringList texts;
        texts.AddTail("one");
        texts.AddTail("two");
        texts.Serialize(ar);
    });
    WriteArchive(dir / "object-list.bin", kObList, [](CArchive& ar) {
        CStringArray texts;
        texts.Add("t");
        CObList objects;
        objects.AddTail(&texts);
        objects.Serialize(ar);
    });
    WriteArchive(dir / "string-map.bin", kStringMap, [](CArchive& ar) {
        CMapStringToString map;
        map.SetAt("key", "value");
        map.SetAt("other", "");
        map.Serialize(ar);
    });
    WriteArchive(dir / "object-map.bin", kStringToObMap, [](CArchive& ar) {
        CByteArray bytes;
        bytes.Add(1);
        CMapStringToOb map;
        map.SetAt("bytes", &bytes);
        map.Serialize(ar);
    });
    WriteArchive(dir / "object.bin", kObject, [](CArchive& ar) {
        CMapStringToString map;
        map.SetAt("k", "v");
        // The same map twice and then null: a full object, a reference back to it, and no object
        // at all.
        ar.WriteObject(&map);
        ar.WriteObject(&map);
        ar.WriteObject(nullptr);
    });
    // The text mixes a CRLF ending, a bare LF and a last line without an ending.
    WriteArchive(dir / "texts.bin", kTexts,
                 [](CArchive& ar) { ar.WriteString("first line\r\nsecond line\nlast"); });
    WriteArchive(dir / "counted.bin", kCounted, [](CArchive& ar) {
        ar << CString("text");
        // 70000 is above 65535, the most 16 bits can hold, so the count has to take its wide form.
        ar.WriteCount(70000);
        ar << 2.5;
    });
}

void WriteBinarySources(const std::filesystem::path& dir)
{
    // Three tasks: Intro with two commands and a nested child, and Empty with neither commands nor
    // children.
    const std::vector<FixtureTask> show = {
        {"Intro",
         {{"00:00:00:01", "SET var:1 5"}, {"00:00:01:00", "WAIT 30", true}},
         {{"Child", {{"00:00:00:01", "START task:1"}}, {}, false}},
         true},
        {"Empty", {}, {}, false},
    };
    Write(dir / "show.bin", BuildBinarySource(show).Bytes);
    // The second file is built from the same tasks with another layout, so the pair differs in how
    // the show is stored.
    BinarySourceLayout split;
    split.TableSizes = {1, 1};
    split.ForeignBlocks = true;
    split.WriteFlags = false;
    Write(dir / "show-split-tables.bin", BuildBinarySource(show, split).Bytes);
    Write(dir / "empty.bin", BuildBinarySource({}).Bytes);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds <tests/data/fuzz>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    WriteArchives(root / "archive");
    // The mutation test takes its seeds for outdated shows from this folder, so the name must
    // match its row in kReaders.
    WriteBinarySources(root / "binarysource");
    return 0;
}
