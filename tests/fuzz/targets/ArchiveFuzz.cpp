// The archive readers of the framework's core on a damaged file: the first
// byte picks what is read, the rest is the archive. A reader may only end
// with an archive or file exception, never read past the data.
#include "framework/core/Archive.h"
#include "framework/core/Array.h"
#include "framework/core/Exception.h"
#include "framework/core/List.h"
#include "framework/core/Map.h"
#include "framework/core/MemFile.h"
#include "tests/fuzz/FuzzTarget.h"

#include <set>
#include <vector>

namespace {

// Objects read from an archive belong to the caller, the contents of a
// collection of objects included; one object may stand in several places.
class ObjectSweeper
{
public:
    ~ObjectSweeper()
    {
        for (CObject* object : m_seen)
            delete object;
    }
    void Take(CObject* object)
    {
        if (object == nullptr || !m_seen.insert(object).second)
            return;
        if (auto* array = dynamic_cast<CObArray*>(object))
            for (INT_PTR i = 0; i < array->GetSize(); ++i)
                Take(array->GetAt(i));
        if (auto* list = dynamic_cast<CObList*>(object))
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
                Take(list->GetNext(pos));
        if (auto* map = dynamic_cast<CMapStringToOb*>(object))
            TakeValues<CString>(*map);
        if (auto* map = dynamic_cast<CMapWordToOb*>(object))
            TakeValues<WORD>(*map);
    }

private:
    template <class KEY, class MAP> void TakeValues(MAP& map)
    {
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            KEY key{};
            CObject* value = nullptr;
            map.GetNextAssoc(pos, key, value);
            Take(value);
        }
    }

    std::set<CObject*> m_seen;
};

void ReadTexts(CArchive& archive)
{
    CString line;
    while (archive.ReadString(line))
        ;
}

void ReadCounted(CArchive& archive)
{
    for (;;) {
        CString text;
        archive >> text;
        const DWORD_PTR count = archive.ReadCount();
        (void)count;
        double number = 0;
        archive >> number;
    }
}

void Read(std::uint8_t choice, CArchive& archive, ObjectSweeper& sweeper);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t choice = input.Byte();
    std::vector<BYTE> bytes(input.Data(), input.Data() + input.Size());
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    ObjectSweeper sweeper;
    try {
        CArchive archive(&file, CArchive::load);
        Read(choice, archive, sweeper);
    } catch (CException* e) {
        fuzz::Check(dynamic_cast<CArchiveException*>(e) != nullptr ||
                        dynamic_cast<CFileException*>(e) != nullptr,
                    "a damaged archive ends with an archive or file exception");
        e->Delete();
    }
    return 0;
}

namespace {

template <class COLLECTION> void ReadInto(CArchive& archive, ObjectSweeper& sweeper)
{
    COLLECTION* collection = new COLLECTION;
    struct Hand
    {
        COLLECTION* collection;
        ObjectSweeper& sweeper;
        ~Hand() { sweeper.Take(collection); }
    } hand{collection, sweeper};
    collection->Serialize(archive);
}

void Read(std::uint8_t choice, CArchive& archive, ObjectSweeper& sweeper)
{
    switch (choice % 13) {
    case 0: return ReadInto<CStringArray>(archive, sweeper);
    case 1: return ReadInto<CByteArray>(archive, sweeper);
    case 2: return ReadInto<CWordArray>(archive, sweeper);
    case 3: return ReadInto<CDWordArray>(archive, sweeper);
    case 4: return ReadInto<CObArray>(archive, sweeper);
    case 5: return ReadInto<CStringList>(archive, sweeper);
    case 6: return ReadInto<CObList>(archive, sweeper);
    case 7: return ReadInto<CMapStringToString>(archive, sweeper);
    case 8: return ReadInto<CMapStringToOb>(archive, sweeper);
    case 9: return ReadInto<CMapWordToOb>(archive, sweeper);
    case 10: {
        for (;;)
            sweeper.Take(archive.ReadObject(nullptr));
    }
    case 11: return ReadTexts(archive);
    default: return ReadCounted(archive);
    }
}

} // namespace
