// The stand-in show server's own reading and writing of the wire framing.
// It is written apart from the editor's transport on purpose: the tests check
// one against the other, so a shared mistake cannot hide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kEscapeByte = 0xF0;
constexpr std::uint8_t kBinaryStartByte = 0xF1;
constexpr std::uint8_t kBinaryEndByte = 0xF2;
constexpr std::uint8_t kBinaryTagByte = 0x44;
constexpr std::uint8_t kTextStartByte = 0x2F;
constexpr std::uint8_t kTextEndByte = 0x0D;
constexpr std::uint8_t kLineFeedByte = 0x0A;

// F1 44, the payload with F0, F1 and F2 written as F0 00, F0 01, F0 02, then F2.
Bytes EncodeBinaryFrame(const std::uint8_t* payload, std::size_t length);
inline Bytes EncodeBinaryFrame(const Bytes& payload)
{
    return EncodeBinaryFrame(payload.data(), payload.size());
}

// 2F, the text as it stands, then 0D.
Bytes EncodeTextFrame(const std::string& text);

// Byte number 'index' of the test pattern 'seed': every value 0 to 255 occurs,
// the marker bytes included, so patterned payloads exercise the escapes.
std::uint8_t PatternByte(std::uint32_t seed, std::size_t index);
Bytes PatternBytes(std::uint32_t seed, std::size_t length);

// 64-bit FNV-1a: how the stand-in reports a payload without sending it back.
std::uint64_t Fnv1a64(const std::uint8_t* data, std::size_t length);

enum class FrameKind
{
    Binary,
    Text
};

struct ReceivedFrame
{
    FrameKind kind = FrameKind::Binary;
    Bytes payload;
};

// Cuts a received byte stream into frames. It is strict where the editor must
// be exact (a start byte must be followed by its tag, an escape only by 00, 01
// or 02, no start byte inside a frame, no payload above the limit): such a
// frame is counted as malformed and dropped, and reading goes on at the next
// frame start. Bytes outside frames are counted as stray.
class CStandinFrameParser
{
public:
    explicit CStandinFrameParser(std::size_t maximumPayload);

    void Feed(const std::uint8_t* data, std::size_t length, std::vector<ReceivedFrame>& frames);
    // A new connection starts outside any frame; the counts go on.
    void Restart();
    void ClearCounts();

    std::size_t MalformedCount() const { return m_malformed; }
    std::size_t StrayByteCount() const { return m_stray; }

private:
    enum class State
    {
        Seek,
        Tag,
        Payload,
        Escape,
        Text,
        SkipToEnd
    };

    void FeedByte(std::uint8_t byte, std::vector<ReceivedFrame>& frames);
    void SeekByte(std::uint8_t byte);
    void TagByte(std::uint8_t byte);
    void PayloadByte(std::uint8_t byte, std::vector<ReceivedFrame>& frames);
    void EscapeByte(std::uint8_t byte);
    void TextByte(std::uint8_t byte, std::vector<ReceivedFrame>& frames);
    void SkipByte(std::uint8_t byte);
    void Store(std::uint8_t byte);
    bool StoreRun(const std::uint8_t* data, std::size_t length);
    void StartFrame(State state);
    void Malformed(State next);
    void Complete(FrameKind kind, std::vector<ReceivedFrame>& frames);

    std::size_t m_maximumPayload;
    State m_state = State::Seek;
    Bytes m_payload;
    std::size_t m_malformed = 0;
    std::size_t m_stray = 0;
};

} // namespace standin
