// The reader of show sources in the outdated binary layout on a whole file.
#include "document/BinarySourceReader.h"
#include "document/Task.h"
#include "tests/fuzz/FuzzTarget.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<BYTE> file(data, data + size);
    CBinarySourceReader reader(file.data(), file.size());
    CTask* first = nullptr;
    if (reader.Read(first) == FALSE) {
        fuzz::Check(first == nullptr, "a failed read hands out no tree");
        fuzz::Check(!reader.GetError().IsEmpty(), "a failed read says why");
    }
    DeleteTaskChain(first);
    return 0;
}
