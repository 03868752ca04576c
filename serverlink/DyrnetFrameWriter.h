// Writes the two frame kinds that Dyrnet carries over TCP. A binary frame is
// F1 44, the payload with the three marker bytes escaped, then F2; a text frame
// is 2F, the payload as it stands, then 0D.
#pragma once

#include <cstdint>

namespace dyrnet_frame {

constexpr std::uint8_t kEscape = 0xF0;
constexpr std::uint8_t kBinaryStart = 0xF1;
constexpr std::uint8_t kBinaryEnd = 0xF2;
constexpr std::uint8_t kBinaryTag = 0x44;
constexpr std::uint8_t kTextStart = 0x2F;
constexpr std::uint8_t kTextEnd = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;

} // namespace dyrnet_frame

class CDyrnetFrameWriter
{
public:
    // The frame's length in 'frame', or -1 (nothing written) when it would not
    // fit 'capacity'.
    static int WriteBinary(const std::uint8_t* payload, int length, std::uint8_t* frame,
                           int capacity);
    static int WriteText(const std::uint8_t* payload, int length, std::uint8_t* frame,
                         int capacity);
    static int BinaryLength(const std::uint8_t* payload, int length);
};
