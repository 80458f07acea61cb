#pragma once

#include <QHashFunctions>
#include <QString>

#include <bit>
#include <vector>

// An index from the reference texts of a record table to positions in it: open addressing
// over the texts' hashes, one probe sequence per lookup. The first record of a reference
// wins. The table itself is not held: every call names it again, unchanged since Build.
class GED_ReferenceIndex {
public:
    template <typename Record>
    void Build(const std::vector<Record>& records)
    {
        const size_t capacity = std::bit_ceil(records.size() * 2 + 2);
        m_slots.assign(capacity, Slot());
        for (size_t k = 0; k < records.size(); ++k) {
            const QString& reference = records[k].Reference;
            const quint32 hash = HashOf(reference);
            size_t slot = hash & (capacity - 1);
            for (;; slot = (slot + 1) & (capacity - 1)) {
                if (m_slots[slot].Position < 0) {
                    m_slots[slot] = {hash, static_cast<qint32>(k)};
                    break;
                }
                if (m_slots[slot].Hash == hash && records[m_slots[slot].Position].Reference == reference)
                    break;
            }
        }
    }

    // The position of the first record with the reference, -1 when there is none.
    template <typename Record>
    int Find(const std::vector<Record>& records, QStringView reference) const
    {
        if (m_slots.empty())
            return -1;
        const size_t mask = m_slots.size() - 1;
        const quint32 hash = HashOf(reference);
        for (size_t slot = hash & mask; m_slots[slot].Position >= 0; slot = (slot + 1) & mask) {
            if (m_slots[slot].Hash == hash && records[m_slots[slot].Position].Reference == reference)
                return m_slots[slot].Position;
        }
        return -1;
    }

    void Clear() { m_slots.clear(); }

private:
    struct Slot {
        quint32 Hash = 0;
        qint32 Position = -1;
    };

    static quint32 HashOf(QStringView text) { return static_cast<quint32>(qHash(text, 0)); }

    std::vector<Slot> m_slots;
};
