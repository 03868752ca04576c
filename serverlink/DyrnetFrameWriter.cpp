/*
 * Builds a whole frame in the caller's buffer in one pass, after checking that it fits, so a
 * refused payload leaves the buffer untouched.
 */
#include "serverlink/DyrnetFrameWriter.h"

#include <cstring>

using namespace dyrnet_frame;

namespace {

bool IsMarker(std::uint8_t byte)
{
    return byte >= kEscape && byte <= kBinaryEnd;
}

} // namespace

int CDyrnetFrameWriter::BinaryLength(const std::uint8_t* payload, int length)
{
    int frameLength = length + 3;
    for (int i = 0; i < length; ++i)
        frameLength += IsMarker(payload[i]) ? 1 : 0;
    return frameLength;
}

int CDyrnetFrameWriter::WriteBinary(const std::uint8_t* payload, int length, std::uint8_t* frame,
                                    int capacity)
{
    // The cheap bound comes first: a payload that cannot fit even without escapes is refused
    // before its bytes are read.
    if (length < 0 || length > capacity - 3 || BinaryLength(payload, length) > capacity)
        return -1;
    int out = 0;
    frame[out++] = kBinaryStart;
    frame[out++] = kBinaryTag;
    for (int i = 0; i < length; ++i) {
        const std::uint8_t byte = payload[i];
        if (IsMarker(byte)) {
            frame[out++] = kEscape;
            // F0, F1 and F2 become F0 00, F0 01 and F0 02, so a raw F1 or F2 on the wire is always
            // a frame boundary.
            frame[out++] = static_cast<std::uint8_t>(byte - kEscape);
        } else {
            frame[out++] = byte;
        }
    }
    frame[out++] = kBinaryEnd;
    return out;
}

int CDyrnetFrameWriter::WriteText(const std::uint8_t* payload, int length, std::uint8_t* frame,
                                  int capacity)
{
    if (length < 0 || length > capacity - 2)
        return -1;
    frame[0] = kTextStart;
    if (length > 0)
        std::memcpy(frame + 1, payload, std::size_t(length));
    frame[length + 1] = kTextEnd;
    return length + 2;
}
