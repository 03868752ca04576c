/*
 * Encodes frames, makes repeatable test payloads and hashes, and cuts a received byte stream back
 * into frames. The parser is a state machine that keeps its state and partial payload between
 * calls to Feed, so a frame may be split anywhere across reads. Feed copies runs of plain payload
 * bytes in one go and sends other bytes to the handler for the current state, which ends a frame
 * through Complete or drops it through Malformed. Restart belongs between connections, or a
 * half-read frame would run on into the next one.
 */
#include "tests/support/standin/StandinFrameParser.h"

#include <algorithm>

namespace standin {

// The payload 05 F1 becomes F1 44 05 F0 01 F2.
Bytes EncodeBinaryFrame(const std::uint8_t* payload, std::size_t length)
{
    Bytes frame;
    // Three bytes are for the markers. Evenly spread data needs an escape for 3 bytes in 256,
    // which length / 64 covers; a payload with more escapes just makes the vector grow.
    frame.reserve(length + length / 64 + 3);
    frame.push_back(kBinaryStartByte);
    frame.push_back(kBinaryTagByte);
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t byte = payload[i];
        // The three marker values are consecutive, so one range test finds them all.
        if (byte >= kEscapeByte && byte <= kBinaryEndByte) {
            frame.push_back(kEscapeByte);
            frame.push_back(static_cast<std::uint8_t>(byte - kEscapeByte));
        } else {
            frame.push_back(byte);
        }
    }
    frame.push_back(kBinaryEndByte);
    return frame;
}

// Nothing is escaped here, so the text must not contain 0D, which would end the frame early. Empty
// text gives 2F 0D.
Bytes EncodeTextFrame(const std::string& text)
{
    Bytes frame(text.size() + 2);
    frame.front() = kTextStartByte;
    std::copy(text.begin(), text.end(), frame.begin() + 1);
    frame.back() = kTextEndByte;
    return frame;
}

std::uint8_t PatternByte(std::uint32_t seed, std::size_t index)
{
    // Widened to 64 bits first, so the product is the same where size_t has 32 bits. Seed 1 at
    // index 0 gives 97.
    const std::uint64_t mixed = (static_cast<std::uint64_t>(index) * 2654435761u) ^ (index >> 7);
    return static_cast<std::uint8_t>((mixed >> 13) + seed * 97u + index);
}

Bytes PatternBytes(std::uint32_t seed, std::size_t length)
{
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = PatternByte(seed, i);
    return bytes;
}

std::uint64_t Fnv1a64(const std::uint8_t* data, std::size_t length)
{
    // Empty input returns this starting value. The multiplication below wraps at 64 bits, as
    // FNV-1a requires.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < length; ++i) {
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

CStandinFrameParser::CStandinFrameParser(std::size_t maximumPayload)
    : m_maximumPayload(maximumPayload)
{
}

// An unfinished frame is dropped without being counted as malformed.
void CStandinFrameParser::Restart()
{
    m_state = State::Seek;
    m_payload.clear();
}

void CStandinFrameParser::ClearCounts()
{
    m_malformed = 0;
    m_stray = 0;
}

// Finished frames are appended; the caller's vector is not cleared.
void CStandinFrameParser::Feed(const std::uint8_t* data, std::size_t length,
                               std::vector<ReceivedFrame>& frames)
{
    std::size_t i = 0;
    while (i < length) {
        if (m_state == State::Payload) {
            // Plain payload bytes go over in one piece, up to the next marker.
            std::size_t plain = i;
            while (plain < length && data[plain] < kEscapeByte)
                ++plain;
            // When the run is too long, StoreRun has moved to SkipToEnd, so going round again
            // passes the same bytes through SkipByte instead of storing them.
            if (plain > i && !StoreRun(data + i, plain - i))
                continue;
            i = plain;
            if (i == length)
                break;
        }
        // After a run, this byte is F0 or above: a marker, or one of F3 to FF, which PayloadByte
        // stores as data.
        FeedByte(data[i++], frames);
    }
}

bool CStandinFrameParser::StoreRun(const std::uint8_t* data, std::size_t length)
{
    // A run is stored whole or not at all. With a limit of 100 and 90 bytes held, a run of 10 fits
    // and one of 11 drops the frame.
    if (m_payload.size() + length > m_maximumPayload) {
        Malformed(State::SkipToEnd);
        return false;
    }
    m_payload.insert(m_payload.end(), data, data + length);
    return true;
}

void CStandinFrameParser::FeedByte(std::uint8_t byte, std::vector<ReceivedFrame>& frames)
{
    switch (m_state) {
    case State::Seek:
        SeekByte(byte);
        break;
    case State::Tag:
        TagByte(byte);
        break;
    case State::Payload:
        PayloadByte(byte, frames);
        break;
    case State::Escape:
        EscapeByte(byte);
        break;
    case State::Text:
        TextByte(byte, frames);
        break;
    case State::SkipToEnd:
        SkipByte(byte);
        break;
    }
}

void CStandinFrameParser::SeekByte(std::uint8_t byte)
{
    if (byte == kBinaryStartByte)
        StartFrame(State::Tag);
    else if (byte == kTextStartByte)
        StartFrame(State::Text);
    else
        ++m_stray;
}

void CStandinFrameParser::TagByte(std::uint8_t byte)
{
    if (byte == kBinaryTagByte)
        m_state = State::Payload;
    else if (byte == kBinaryStartByte)
        Malformed(State::Tag);
    else
        Malformed(byte == kBinaryEndByte ? State::Seek : State::SkipToEnd);
}

void CStandinFrameParser::PayloadByte(std::uint8_t byte, std::vector<ReceivedFrame>& frames)
{
    if (byte == kBinaryEndByte)
        Complete(FrameKind::Binary, frames);
    else if (byte == kEscapeByte)
        m_state = State::Escape;
    else if (byte == kBinaryStartByte)
        Malformed(State::Tag);
    else
        Store(byte);
}

void CStandinFrameParser::EscapeByte(std::uint8_t byte)
{
    if (byte <= kBinaryEndByte - kEscapeByte) {
        // The state changes before Store because Store may move on to SkipToEnd at the payload
        // limit, and setting it afterwards would undo that.
        m_state = State::Payload;
        Store(static_cast<std::uint8_t>(kEscapeByte + byte));
    } else if (byte == kBinaryStartByte) {
        Malformed(State::Tag);
    } else {
        // An end byte already closes the bad frame, so the search restarts at once; after other
        // bytes the rest must be skipped up to F2.
        Malformed(byte == kBinaryEndByte ? State::Seek : State::SkipToEnd);
    }
}

void CStandinFrameParser::TextByte(std::uint8_t byte, std::vector<ReceivedFrame>& frames)
{
    if (byte == kTextEndByte)
        Complete(FrameKind::Text, frames);
    else if (byte != kLineFeedByte)
        Store(byte);
}

// Skipped bytes are not counted as stray, since their frame was already counted as malformed.
void CStandinFrameParser::SkipByte(std::uint8_t byte)
{
    if (byte == kBinaryEndByte)
        m_state = State::Seek;
    else if (byte == kBinaryStartByte)
        StartFrame(State::Tag);
}

void CStandinFrameParser::Store(std::uint8_t byte)
{
    if (m_payload.size() >= m_maximumPayload) {
        // SkipToEnd waits for binary markers, which do not end a text frame, so an overlong text
        // goes back to Seek.
        Malformed(m_state == State::Text ? State::Seek : State::SkipToEnd);
        return;
    }
    m_payload.push_back(byte);
}

void CStandinFrameParser::StartFrame(State state)
{
    m_payload.clear();
    m_state = state;
}

void CStandinFrameParser::Malformed(State next)
{
    ++m_malformed;
    StartFrame(next);
}

void CStandinFrameParser::Complete(FrameKind kind, std::vector<ReceivedFrame>& frames)
{
    ReceivedFrame frame;
    frame.kind = kind;
    // Swapping hands over the bytes without a copy and leaves m_payload empty.
    frame.payload.swap(m_payload);
    frames.push_back(std::move(frame));
    m_state = State::Seek;
}

} // namespace standin
