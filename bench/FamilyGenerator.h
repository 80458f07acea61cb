#pragma once

// The large generated family of the benchmarks, as a Trevmoor data file: kGenerations
// generations of PerGeneration persons each, every child given a couple of the generation
// above from a narrow window, so that lines meet again and again (pedigree collapse).

#include "genealogy/VxBaza.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <vector>

constexpr int kGenerations = 30;
constexpr int kWindow = 40; // how far from its own place a child's parents may stand

// The generated family: kGenerations generations of PerGeneration persons each (even: man 2k
// and woman 2k + 1 form couple k). Union ids follow the last person id, so they never meet.
struct FamilyShape {
    int PerGeneration;

    int Couples() const { return PerGeneration / 2; }
    int PersonId(int generation, int index) const { return generation * PerGeneration + index + 1; }
    int UnionId(int generation, int couple) const
    {
        return kGenerations * PerGeneration + 1 + generation * Couples() + couple;
    }
};

inline bool WriteFamily(const FamilyShape& shape, const QString& path)
{
    const int couples = shape.Couples();
    QRandomGenerator random(30);
    // children[g][c]: the children of couple c of generation g (generation 0 is the oldest).
    std::vector<std::vector<std::vector<int>>> children(kGenerations, std::vector<std::vector<int>>(couples));
    for (int g = 1; g < kGenerations; ++g) {
        for (int i = 0; i < shape.PerGeneration; ++i) {
            const int centre = i / 2;
            const int couple = qBound(0, centre - kWindow + static_cast<int>(random.bounded(2 * kWindow + 1)), couples - 1);
            children[g - 1][couple].push_back(shape.PersonId(g, i));
        }
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BazaVX8>\n<Osoby>\n";
    for (int g = 0; g < kGenerations; ++g) {
        for (int i = 0; i < shape.PerGeneration; ++i) {
            const int year = 1200 + 25 * g;
            out << "<Osoba ID=\"" << shape.PersonId(g, i) << "\" ImiePierwsze=\"Imie" << i << "\" Nazwisko=\"Rod" << (i % 97)
                << "\" Plec=\"" << (i % 2 == 0 ? 1 : 0) << "\" Dataur=\"#1" << QString::asprintf("%02d%02d%04d", 1 + i % 28, 1 + i % 12, year)
                << "\" ROD=\"1\" ROD_1=\"" << shape.UnionId(g, i / 2) << "\"/>\n";
        }
    }
    out << "</Osoby>\n<Rodziny>\n";
    for (int g = 0; g < kGenerations; ++g) {
        for (int c = 0; c < couples; ++c) {
            const std::vector<int>& kids = children[g][c];
            out << "<Rodzina ID=\"" << shape.UnionId(g, c) << "\" Maz=\"" << shape.PersonId(g, 2 * c) << "\" Zona=\""
                << shape.PersonId(g, 2 * c + 1) << "\" TYPE_F=\"1\" DZI=\"" << kids.size() << '"';
            for (size_t k = 0; k < kids.size(); ++k)
                out << " DZI_" << (k + 1) << "=\"" << kids[k] << '"';
            out << "/>\n";
        }
    }
    out << "</Rodziny>\n</BazaVX8>\n";
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

// Writes the family to path and loads it into base, printing its size and the load time; the
// milliseconds the load took, or -1 after saying why the file could not be written or loaded.
inline double WriteAndLoadFamily(const FamilyShape& shape, const QString& path, VX_Baza& base)
{
    if (!WriteFamily(shape, path)) {
        std::printf("cannot write %s\n", qPrintable(path));
        return -1.0;
    }
    QElapsedTimer timer;
    timer.start();
    if (!base.OpenDataFile(path, false, QString())) {
        std::printf("load failed: %s\n", qPrintable(base.LastError));
        return -1.0;
    }
    const double loadMs = timer.nsecsElapsed() / 1e6;
    std::printf("load: %d persons, %d unions in %.1f ms\n", base.PersonCount(), base.FamilyCount(), loadMs);
    return loadMs;
}
