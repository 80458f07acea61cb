#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <cstddef>

// The hash of the maps and indexes keyed by data from a file: Qt's qHash with the run's
// random seed, as Qt's own containers use it. A fixed hash (std::hash<int> is the identity)
// lets a file choose keys that all land in one bucket and turn every look-up into a scan.
struct SeededHash {
    std::size_t Seed = QHashSeed::globalSeed();

    template <typename Key>
    std::size_t operator()(const Key& key) const noexcept
    {
        return qHash(key, Seed);
    }

    // Texts: Qt's fixed-key hash, then the seed mixed into its 64 bits, so that keys sharing a
    // slot must collide in all 64. Qt 6.4's seeded text hash (its AES path) slows the code
    // that runs after it: a GEDCOM load took half as long again.
    std::size_t operator()(QStringView text) const noexcept { return qHash(qHash(text, 0), Seed); }
    std::size_t operator()(const QString& text) const noexcept { return (*this)(QStringView(text)); }
};
