/*
 * Runs a state machine over the receive ring to find one complete frame, then decodes it. Scan
 * throws stray and broken bytes out of the ring as it goes and halts at the first complete frame;
 * TakeFront copies that frame out and clears the state, so the next one is found only by another
 * Scan. Positions count from the ring's tail, so between a Scan and a Reset bytes may leave the
 * ring only through the reader, or m_scanned would point at the wrong byte.
 */
#include "serverlink/DyrnetFrameReader.h"

#include <algorithm>
#include <cstring>

#include "serverlink/DyrnetFrameWriter.h"

using namespace dyrnet_frame;

void CDyrnetFrameReader::Reset()
{
    Forget();
}

void CDyrnetFrameReader::Forget()
{
    // m_dropped is left alone, so the count of dropped frames runs on across frames and resets.
    m_state = State::Seek;
    m_complete = Kind::None;
    m_scanned = 0;
    m_payloadLength = 0;
}

CDyrnetFrameReader::Kind CDyrnetFrameReader::Scan(CDyrnetRing& ring)
{
    // A complete frame halts the loop, and bytes behind it stay unjudged until it is taken. Count
    // is read again on each pass because a step may discard bytes.
    while (m_complete == Kind::None && m_scanned < ring.Count()) {
        if (m_state == State::Payload) {
            ScanPlainPayload(ring);
            if (m_scanned >= ring.Count())
                break;
        }
        Step(ring, ring.At(m_scanned));
    }
    return m_complete;
}

// Most payload bytes are no marker: count them a piece of the ring at a time.
void CDyrnetFrameReader::ScanPlainPayload(const CDyrnetRing& ring)
{
    const std::uint8_t* start = nullptr;
    const int available = ring.ReadableSpan(m_scanned, start);
    int plain = 0;
    // Bytes F3 to FF also stop this run although they are plain payload; StepPayload counts them
    // singly. The run ends at the buffer's wrap too, and Scan's loop carries on from there.
    while (plain < available && start[plain] < kEscape)
        ++plain;
    m_scanned += plain;
    m_payloadLength += plain;
}

void CDyrnetFrameReader::Step(CDyrnetRing& ring, std::uint8_t byte)
{
    switch (m_state) {
    case State::Seek:
    case State::SkipBinary:
    case State::SkipText:
        StepOutside(ring, byte);
        break;
    case State::Tag:
        StepTag(ring, byte);
        break;
    case State::Payload:
        StepPayload(ring, byte);
        break;
    case State::Escape:
        StepEscape(ring, byte);
        break;
    case State::Text:
        StepText(ring, byte);
        break;
    }
}

// Outside a frame nothing is kept: the byte is either a frame start or goes.
void CDyrnetFrameReader::StepOutside(CDyrnetRing& ring, std::uint8_t byte)
{
    if (byte == kBinaryStart) {
        Begin(State::Tag);
        return;
    }
    // While a dropped frame is being skipped, 2F may be part of its data, so only F1 or the
    // matching end byte leaves a skip state.
    if (byte == kTextStart && m_state == State::Seek) {
        Begin(State::Text);
        return;
    }
    const bool endOfSkipped = (byte == kBinaryEnd && m_state == State::SkipBinary) ||
                              (byte == kTextEnd && m_state == State::SkipText);
    ring.Discard(1);
    if (endOfSkipped)
        m_state = State::Seek;
}

void CDyrnetFrameReader::StepTag(CDyrnetRing& ring, std::uint8_t byte)
{
    if (byte == kBinaryStart) {
        Restart(ring);
    } else if (byte == kBinaryEnd) {
        DropThroughCurrent(ring);
    } else {
        ++m_scanned;
        if (byte == kBinaryTag)
            m_state = State::Payload;
    }
}

void CDyrnetFrameReader::StepPayload(CDyrnetRing& ring, std::uint8_t byte)
{
    if (byte == kBinaryStart) {
        Restart(ring);
        return;
    }
    ++m_scanned;
    if (byte == kBinaryEnd)
        Complete(Kind::Binary);
    else if (byte == kEscape)
        m_state = State::Escape;
    else
        ++m_payloadLength;
}

void CDyrnetFrameReader::StepEscape(CDyrnetRing& ring, std::uint8_t byte)
{
    if (byte == kBinaryStart) {
        Restart(ring);
    } else if (byte == kBinaryEnd) {
        DropThroughCurrent(ring);
    } else {
        ++m_scanned;
        ++m_payloadLength;
        m_state = State::Payload;
    }
}

void CDyrnetFrameReader::StepText(CDyrnetRing& ring, std::uint8_t byte)
{
    if (byte == kBinaryStart) {
        Restart(ring);
        return;
    }
    ++m_scanned;
    // Line feeds are scanned but not counted, so m_payloadLength equals the number of bytes
    // DecodeText writes.
    if (byte == kTextEnd)
        Complete(Kind::Text);
    else if (byte != kLineFeed)
        ++m_payloadLength;
}

void CDyrnetFrameReader::Begin(State state)
{
    m_state = state;
    m_scanned = 1;
    m_payloadLength = 0;
}

// A start byte inside a frame: the interrupted frame goes, the new one begins.
void CDyrnetFrameReader::Restart(CDyrnetRing& ring)
{
    // The bytes before the current F1 go and the F1 itself moves to the front, which is why Begin
    // starts with one byte scanned.
    ring.Discard(m_scanned);
    ++m_dropped;
    Begin(State::Tag);
}

void CDyrnetFrameReader::DropThroughCurrent(CDyrnetRing& ring)
{
    // The current F2 is not yet in m_scanned, hence the extra one.
    ring.Discard(m_scanned + 1);
    ++m_dropped;
    Forget();
}

void CDyrnetFrameReader::Complete(Kind kind)
{
    m_complete = kind;
}

CDyrnetFrameReader::Take CDyrnetFrameReader::TakeFront(CDyrnetRing& ring, std::uint8_t* destination,
                                                       int capacity, int& length)
{
    if (m_complete == Kind::None)
        return Take::Nothing;
    // The decoded length is compared, not the longer framed one, so the check comes before a byte
    // is written. On a drop, destination and length keep their values.
    if (m_payloadLength > capacity) {
        ring.Discard(m_scanned);
        ++m_dropped;
        Forget();
        return Take::Dropped;
    }
    length = m_complete == Kind::Binary ? DecodeBinary(ring, destination)
                                        : DecodeText(ring, destination);
    ring.Discard(m_scanned);
    Forget();
    return Take::Taken;
}

// The scan has vouched for the frame: a tag follows the start, every escape
// has its operand, and the last byte is the end marker.
int CDyrnetFrameReader::DecodeBinary(const CDyrnetRing& ring, std::uint8_t* destination) const
{
    int offset = 1;
    while (ring.At(offset) != kBinaryTag)
        ++offset;
    ++offset;
    // For F1 44 41 F0 01 F2, m_scanned is 6, end is 5 and decoding starts at offset 2; it writes
    // 41 F1, two bytes, as the scan counted.
    const int end = m_scanned - 1;
    int count = 0;
    while (offset < end) {
        const std::uint8_t* start = nullptr;
        const int available = std::min(ring.ReadableSpan(offset, start), end - offset);
        const std::uint8_t* escape =
            static_cast<const std::uint8_t*>(std::memchr(start, kEscape, std::size_t(available)));
        const int plain = escape ? int(escape - start) : available;
        std::memcpy(destination + count, start, std::size_t(plain));
        count += plain;
        offset += plain;
        if (escape) {
            // The operand is read through At because it may lie beyond the wrap, outside the
            // current piece.
            destination[count++] = static_cast<std::uint8_t>(kEscape + ring.At(offset + 1));
            offset += 2;
        }
    }
    return count;
}

int CDyrnetFrameReader::DecodeText(const CDyrnetRing& ring, std::uint8_t* destination) const
{
    int count = 0;
    for (int offset = 1; offset < m_scanned - 1; ++offset) {
        const std::uint8_t byte = ring.At(offset);
        if (byte != kLineFeed)
            destination[count++] = byte;
    }
    return count;
}

bool CDyrnetFrameReader::DiscardUnfinishable(CDyrnetRing& ring)
{
    if (Scan(ring) != Kind::None || ring.Free() > 0 || ring.Count() == 0)
        return false;
    // In Seek the scan would have emptied the ring, so a full ring means an open frame: Text is
    // skipped up to 0D, Tag, Payload and Escape up to F2.
    const State skip = m_state == State::Text ? State::SkipText : State::SkipBinary;
    ring.Discard(ring.Count());
    ++m_dropped;
    Forget();
    m_state = skip;
    return true;
}
