#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Keys (folded texts in UTF-8) to numbers in one flat table, the keys' bytes
// in one block: the search memory joins a million rows by such keys while it
// is read, and a table without a node or a string per key keeps that small
// and close together.
class KeyMap
{
public:
    // Makes room for about n keys.
    void reserve(size_t n)
    {
        size_t cap = 16;
        while (cap * 3 < n * 4)
            cap *= 2;
        m_slots.assign(cap, Slot{});
        m_ends.reserve(n);
        m_values.reserve(n);
    }
    size_t size() const { return m_values.size(); }

    // The number of key, or -1.
    int find(std::string_view key) const
    {
        if (m_slots.empty())
            return -1;
        const uint64_t h = hash(key);
        for (size_t i = h & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot &s = m_slots[i];
            if (s.key < 0)
                return -1;
            if (s.hash == uint32_t(h) && keyAt(s.key) == key)
                return m_values[size_t(s.key)];
        }
    }
    // Adds key (not yet in the map) with its number.
    void insert(std::string_view key, int value)
    {
        if ((m_values.size() + 1) * 4 > m_slots.size() * 3)
            grow();
        place(uint32_t(hash(key)), int(m_values.size()));
        m_bytes.append(key);
        m_ends.push_back(uint32_t(m_bytes.size()));
        m_values.push_back(value);
    }

private:
    struct Slot
    {
        uint32_t hash = 0;
        int key = -1; // index of the key, -1 for an empty slot
    };
    static uint64_t hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    std::string_view keyAt(int k) const
    {
        const uint32_t begin = k == 0 ? 0 : m_ends[size_t(k) - 1];
        return std::string_view(m_bytes).substr(begin, m_ends[size_t(k)] - begin);
    }
    void place(uint32_t h, int key)
    {
        size_t i = h & (m_slots.size() - 1);
        while (m_slots[i].key >= 0)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = {h, key};
    }
    void grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(std::max<size_t>(16, old.size() * 2), Slot{});
        for (const Slot &s : old)
            if (s.key >= 0)
                place(s.hash, s.key);
    }
    std::vector<Slot> m_slots;
    std::string m_bytes;          // the keys, one after another
    std::vector<uint32_t> m_ends; // where each key ends in m_bytes
    std::vector<int> m_values;
};
