// The transport's frame scanner on a byte stream as it arrives: the input's
// first bytes choose the ring size, the size of the pieces the stream comes
// in and the room of the consumer's buffer; the rest is the stream. The loop
// is the transport's: read while the ring has room, take every complete
// frame, discard a front frame that fills the whole ring.
#include "serverlink/DyrnetFrameReader.h"
#include "serverlink/DyrnetRing.h"
#include "tests/fuzz/FuzzTarget.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kSmallestRing = 8;

void TakeEveryFrame(CDyrnetFrameReader& reader, CDyrnetRing& ring, std::vector<std::uint8_t>& out)
{
    const int capacity = static_cast<int>(out.size());
    while (reader.Scan(ring) != CDyrnetFrameReader::Kind::None) {
        const int before = ring.Count();
        int length = -1;
        const auto take = reader.TakeFront(ring, out.data(), capacity, length);
        fuzz::Check(take != CDyrnetFrameReader::Take::Nothing, "a complete frame can be taken");
        fuzz::Check(ring.Count() < before, "taking a frame frees its bytes");
        if (take == CDyrnetFrameReader::Take::Taken)
            fuzz::Check(length >= 0 && length <= capacity,
                        "a frame fits the buffer it was taken into");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const int ringSize = kSmallestRing + input.Byte();
    const int piece = 1 + input.Byte() % 64;
    std::vector<std::uint8_t> out(input.Byte() % 96);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(ringSize));
    CDyrnetRing ring;
    ring.Attach(buffer.data(), ringSize);
    CDyrnetFrameReader reader;
    const std::uint8_t* stream = input.Data();
    std::size_t left = input.Size();
    while (left > 0) {
        if (ring.Free() == 0 && !reader.DiscardUnfinishable(ring)) {
            TakeEveryFrame(reader, ring, out);
            fuzz::Check(ring.Free() > 0, "a full ring always makes room");
            continue;
        }
        std::uint8_t* start = nullptr;
        const int room = std::min(ring.WritableSpan(start), piece);
        fuzz::Check(room > 0, "a ring with free bytes can be written");
        const int count =
            static_cast<int>(std::min<std::size_t>(left, static_cast<std::size_t>(room)));
        std::copy(stream, stream + count, start);
        ring.Commit(count);
        stream += count;
        left -= static_cast<std::size_t>(count);
        TakeEveryFrame(reader, ring, out);
    }
    TakeEveryFrame(reader, ring, out);
    ring.Detach();
    return 0;
}
