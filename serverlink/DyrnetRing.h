// One byte ring of a Dyrnet connection (send or receive side). The buffer is
// owned by the Dyrnet object; the ring only does the index arithmetic, and
// keeps one byte free so that head == tail always means empty.
#pragma once

#include <cstdint>

class CDyrnetRing
{
public:
    CDyrnetRing() = default;

    void Attach(std::uint8_t* buffer, int size);
    std::uint8_t* Detach();
    bool IsAttached() const { return m_buffer != nullptr; }
    void Clear();

    int Size() const { return m_size; }
    int Count() const;
    int Free() const { return m_size > 0 ? m_size - 1 - Count() : 0; }
    int Head() const { return m_head; }
    int Tail() const { return m_tail; }

    // Appends one byte; false when the ring is full.
    bool Put(std::uint8_t byte);
    // Appends all n bytes, or nothing when they do not fit.
    bool Append(const std::uint8_t* data, int n);
    // Copies the first n bytes without taking them; false when fewer are held.
    bool Peek(std::uint8_t* destination, int n) const;
    // Takes n bytes; the first of them (0 to 255), or -1 when fewer are held.
    int Get(int n);
    // Takes n bytes, n <= Count().
    void Discard(int n);
    // The byte 'offset' places after the tail, offset < Count().
    std::uint8_t At(int offset) const;
    // Held bytes from 'offset' on that lie in one piece of the buffer.
    int ReadableSpan(int offset, const std::uint8_t*& start) const;
    // Free bytes from the head on that lie in one piece; Commit(n) appends them.
    int WritableSpan(std::uint8_t*& start);
    void Commit(int n);

private:
    int Wrap(int index) const { return index >= m_size ? index - m_size : index; }

    std::uint8_t* m_buffer = nullptr;
    int m_size = 0;
    int m_head = 0;
    int m_tail = 0;
};
