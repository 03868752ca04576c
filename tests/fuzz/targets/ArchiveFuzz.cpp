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

#include <iterator>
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

void ReadObjects(CArchive& archive, ObjectSweeper& sweeper)
{
    for (;;)
        sweeper.Take(archive.ReadObject(nullptr));
}

void ReadTexts(CArchive& archive, ObjectSweeper&)
{
    CString line;
    while (archive.ReadString(line))
        ;
}

void ReadCounted(CArchive& archive, ObjectSweeper&)
{
    for (;;) {
        CString text;
        archive >> text;
        archive.ReadCount();
        double number = 0;
        archive >> number;
    }
}

// The readers the first byte picks from; their order is that of the seeds'
// first bytes (MakeSeeds.cpp).
using Reader = void (*)(CArchive&, ObjectSweeper&);
constexpr Reader kReaders[] = {
    &ReadInto<CStringArray>,
    &ReadInto<CByteArray>,
    &ReadInto<CWordArray>,
    &ReadInto<CDWordArray>,
    &ReadInto<CObArray>,
    &ReadInto<CStringList>,
    &ReadInto<CObList>,
    &ReadInto<CMapStringToString>,
    &ReadInto<CMapStringToOb>,
    &ReadInto<CMapWordToOb>,
    &ReadObjects,
    &ReadTexts,
    &ReadCounted,
};

void Read(std::uint8_t choice, CArchive& archive, ObjectSweeper& sweeper)
{
    kReaders[choice % std::size(kReaders)](archive, sweeper);
}

} // namespace
