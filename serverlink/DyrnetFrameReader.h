// Finds and takes the frames in one receive ring of a Dyrnet connection.
//
// The reader judges each received byte once: it remembers how far it has
// scanned, so a large frame arriving in many pieces costs no rescans. Stray
// bytes before a frame start and malformed frames are discarded from the ring
// as soon as they are recognised, so a complete frame, when there is one,
// always stands at the front of the ring. The rules, shared by the scan and
// the decoding so that both agree on where a frame ends:
// - a binary frame starts at F1; bytes between F1 and its tag 44 are skipped;
//   it ends at the first F2, always; F0 x decodes to F0 + x (mod 256);
// - an escape followed by F2 (the frame ends inside an escape) or F2 before
//   the tag makes the frame malformed: it is dropped whole;
// - F1 inside any frame starts a new binary frame: the interrupted frame can
//   never be well-formed and is dropped;
// - a text frame runs from 2F to the first 0D; 0A bytes are left out.
#pragma once

#include <cstdint>

#include "serverlink/DyrnetRing.h"

class CDyrnetFrameReader
{
public:
    enum class Kind
    {
        None,
        Binary,
        Text
    };
    enum class Take
    {
        Nothing,
        Taken,
        Dropped
    };

    // Forgets every scanned byte; the ring is emptied at the same time.
    void Reset();

    // Scans what arrived since the last call; the kind of the complete frame
    // at the ring's front, or None.
    Kind Scan(CDyrnetRing& ring);
    Kind FrontKind() const { return m_complete; }
    int FrontPayloadLength() const { return m_payloadLength; }

    // Takes the complete front frame out of the ring. Taken: decoded into
    // 'destination' with its length. Dropped: its payload exceeded 'capacity'
    // and it was discarded whole. Nothing: no complete frame stands in front.
    Take TakeFront(CDyrnetRing& ring, std::uint8_t* destination, int capacity, int& length);

    // The ring is full and its front frame is still open: it can never
    // complete, so it is discarded and its remaining bytes are skipped as
    // they arrive. True when something was discarded.
    bool DiscardUnfinishable(CDyrnetRing& ring);

    // Frames dropped as malformed, oversized or unfinishable.
    int DroppedFrames() const { return m_dropped; }

private:
    enum class State
    {
        Seek,
        Tag,
        Payload,
        Escape,
        Text,
        SkipBinary,
        SkipText
    };

    void Step(CDyrnetRing& ring, std::uint8_t byte);
    void StepOutside(CDyrnetRing& ring, std::uint8_t byte);
    void StepTag(CDyrnetRing& ring, std::uint8_t byte);
    void StepPayload(CDyrnetRing& ring, std::uint8_t byte);
    void StepEscape(CDyrnetRing& ring, std::uint8_t byte);
    void StepText(CDyrnetRing& ring, std::uint8_t byte);
    void ScanPlainPayload(const CDyrnetRing& ring);
    void Begin(State state);
    void Restart(CDyrnetRing& ring);
    void DropThroughCurrent(CDyrnetRing& ring);
    void Complete(Kind kind);
    void Forget();
    int DecodeBinary(const CDyrnetRing& ring, std::uint8_t* destination) const;
    int DecodeText(const CDyrnetRing& ring, std::uint8_t* destination) const;

    State m_state = State::Seek;
    Kind m_complete = Kind::None;
    int m_scanned = 0; // bytes of the front frame judged so far
    int m_payloadLength = 0;
    int m_dropped = 0;
};
