/*
 * Keeps bytes between a tail, where they are taken, and a head, where they are added, both
 * wrapping at the buffer's end. Bulk copies go through spans, the contiguous pieces up to that
 * end. Nothing here locks, so callers must serialise access.
 */
#include "serverlink/DyrnetRing.h"

#include <algorithm>
#include <cstring>

void CDyrnetRing::Attach(std::uint8_t* buffer, int size)
{
    m_buffer = buffer;
    // A null buffer gets size 0, which makes Free and Count 0 and Put refuse.
    m_size = buffer ? size : 0;
    Clear();
}

std::uint8_t* CDyrnetRing::Detach()
{
    std::uint8_t* buffer = m_buffer;
    m_buffer = nullptr;
    m_size = 0;
    Clear();
    return buffer;
}

void CDyrnetRing::Clear()
{
    m_head = 0;
    m_tail = 0;
}

int CDyrnetRing::Count() const
{
    // With size 10, head 2 and tail 7, the ring holds 2 + 10 - 7 = 5 bytes.
    return m_head >= m_tail ? m_head - m_tail : m_head + m_size - m_tail;
}

bool CDyrnetRing::Put(std::uint8_t byte)
{
    if (m_size == 0)
        return false;
    const int next = Wrap(m_head + 1);
    if (next == m_tail)
        return false;
    m_buffer[m_head] = byte;
    m_head = next;
    return true;
}

bool CDyrnetRing::Append(const std::uint8_t* data, int n)
{
    if (n < 0 || n > Free())
        return false;
    // Takes at most two passes: up to the buffer's end, then from its start.
    while (n > 0) {
        std::uint8_t* start = nullptr;
        const int piece = std::min(n, WritableSpan(start));
        std::memcpy(start, data, std::size_t(piece));
        Commit(piece);
        data += piece;
        n -= piece;
    }
    return true;
}

bool CDyrnetRing::Peek(std::uint8_t* destination, int n) const
{
    if (n < 0 || n > Count())
        return false;
    int copied = 0;
    while (copied < n) {
        const std::uint8_t* start = nullptr;
        const int piece = std::min(n - copied, ReadableSpan(copied, start));
        std::memcpy(destination + copied, start, std::size_t(piece));
        copied += piece;
    }
    return true;
}

int CDyrnetRing::Get(int n)
{
    if (n < 0 || n > Count() || m_size == 0)
        return -1;
    const int first = m_buffer[m_tail];
    Discard(n);
    return first;
}

void CDyrnetRing::Discard(int n)
{
    // Wrap subtracts the size only once, so n must not exceed what is held.
    m_tail = Wrap(m_tail + n);
}

std::uint8_t CDyrnetRing::At(int offset) const
{
    return m_buffer[Wrap(m_tail + offset)];
}

int CDyrnetRing::ReadableSpan(int offset, const std::uint8_t*& start) const
{
    const int count = Count();
    if (offset >= count) {
        start = nullptr;
        return 0;
    }
    const int index = Wrap(m_tail + offset);
    start = m_buffer + index;
    return std::min(count - offset, m_size - index);
}

int CDyrnetRing::WritableSpan(std::uint8_t*& start)
{
    start = m_buffer + m_head;
    // With size 10, tail 3 and head 8, 4 bytes are free but only 2 lie before the end.
    return std::min(Free(), m_size - m_head);
}

void CDyrnetRing::Commit(int n)
{
    m_head = Wrap(m_head + n);
}
