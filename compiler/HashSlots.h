// HashSlots: values kept by a hash of their key in one open-addressed table
// (linear probing, a power of two in size, never more than half full), so a
// lookup compares hashes before it looks at a value. The value-initialised
// Value marks a free slot and is never stored; several values may share a
// hash, and the caller tells which one it wants.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename Value, std::size_t FirstSize> class HashSlots
{
public:
    void Clear()
    {
        m_slots.clear();
        m_count = 0;
    }
    // The first value of this hash for which wanted(value) holds; the free
    // value when there is none.
    template <typename Wanted> Value Find(std::size_t hash, Wanted&& wanted) const
    {
        if (m_slots.empty())
            return Value{};
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask; m_slots[slot].value != Value{};
             slot = (slot + 1) & mask) {
            if (m_slots[slot].hash == hash && wanted(m_slots[slot].value))
                return m_slots[slot].value;
        }
        return Value{};
    }
    void Add(std::size_t hash, Value value)
    {
        if ((m_count + 1) * 2 > m_slots.size()) {
            std::vector<Slot> old(std::max(FirstSize, m_slots.size() * 2));
            old.swap(m_slots);
            for (const Slot& slot : old) {
                if (slot.value != Value{})
                    Place(slot.hash, slot.value);
            }
        }
        Place(hash, value);
        m_count += 1;
    }

private:
    struct Slot
    {
        std::size_t hash = 0;
        Value value{};
    };
    void Place(std::size_t hash, Value value)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = hash & mask;
        while (m_slots[slot].value != Value{})
            slot = (slot + 1) & mask;
        m_slots[slot] = {hash, value};
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};
