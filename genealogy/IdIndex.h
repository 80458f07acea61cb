#pragma once

#include "genealogy/SeededHash.h"

#include <cstddef>
#include <utility>
#include <vector>

// A hash index from an int key to the position of its first record (open addressing, linear
// probing, seeded hash). Inserting a key that is already there keeps the first position, so a
// look-up answers what a scan in list order would.
class IdIndex {
public:
    void Clear()
    {
        std::vector<std::pair<int, int>>().swap(m_slots);
        m_count = 0;
    }

    void Reserve(std::size_t count)
    {
        std::size_t capacity = 16;
        while (capacity < count * 2)
            capacity *= 2;
        if (capacity > m_slots.size())
            Rehash(capacity);
    }

    // Adds the key at the position unless it is already there.
    void Insert(int key, int position)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
        std::size_t i = Slot(key);
        while (m_slots[i].second >= 0) {
            if (m_slots[i].first == key)
                return;
            i = (i + 1) & (m_slots.size() - 1);
        }
        m_slots[i] = {key, position};
        ++m_count;
    }

    // The position of the key's first record, or -1.
    int Find(int key) const
    {
        if (m_slots.empty())
            return -1;
        for (std::size_t i = Slot(key);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i].second < 0)
                return -1;
            if (m_slots[i].first == key)
                return m_slots[i].second;
        }
    }

private:
    std::size_t Slot(int key) const { return m_hash(key) & (m_slots.size() - 1); }

    void Rehash(std::size_t capacity)
    {
        std::vector<std::pair<int, int>> old(capacity, {0, -1});
        old.swap(m_slots);
        m_count = 0;
        for (const auto& [key, position] : old) {
            if (position >= 0)
                Insert(key, position);
        }
    }

    std::vector<std::pair<int, int>> m_slots; // position -1: empty
    std::size_t m_count = 0;
    SeededHash m_hash;
};
