#pragma once

#include "genealogy/SeededHash.h"

#include <QStringView>

#include <cstddef>
#include <vector>

// A hash index from the text keys of a list of records to the position of the first record
// with each key (open addressing, linear probing, seeded hash). The texts are not copied: a
// call that must compare keys is given keyAt, which answers the key of the record at a
// position. Inserting a key that is already there keeps the first position, so a look-up
// answers what a scan in list order would.
class TextIndex {
public:
    void Clear()
    {
        std::vector<Slot>().swap(m_slots);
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

    // Adds the key at the position unless it is already there; false when it was.
    template <typename KeyAt>
    bool Insert(QStringView key, int position, const KeyAt& keyAt)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
        const quint32 hash = HashOf(key);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            Slot& entry = m_slots[slot];
            if (entry.Position < 0) {
                entry = {hash, position};
                ++m_count;
                return true;
            }
            if (entry.Hash == hash && QStringView(keyAt(entry.Position)) == key)
                return false;
        }
    }

    // The position of the first record with the key, -1 when there is none.
    template <typename KeyAt>
    int Find(QStringView key, const KeyAt& keyAt) const
    {
        if (m_slots.empty())
            return -1;
        const quint32 hash = HashOf(key);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask; m_slots[slot].Position >= 0; slot = (slot + 1) & mask) {
            if (m_slots[slot].Hash == hash && QStringView(keyAt(m_slots[slot].Position)) == key)
                return m_slots[slot].Position;
        }
        return -1;
    }

private:
    struct Slot {
        quint32 Hash = 0;
        qint32 Position = -1;
    };

    quint32 HashOf(QStringView text) const { return static_cast<quint32>(m_hash(text)); }

    // The keys in the table are distinct, so moving them needs no comparison.
    void Rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        const std::size_t mask = capacity - 1;
        for (const Slot& entry : old) {
            if (entry.Position < 0)
                continue;
            std::size_t slot = entry.Hash & mask;
            while (m_slots[slot].Position >= 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = entry;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    SeededHash m_hash;
};
