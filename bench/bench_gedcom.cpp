// Reading a large GEDCOM file into the reader's record tables and on into the genealogy
// database, against the time to read and decode its bytes alone.
// Usage: bench_gedcom [persons]   (100000 by default; families are 35 % of the persons)
#include "BenchSupport.h"
#include "GedcomGenerator.h"

#include "genealogy/Gedcom.h"
#include "genealogy/GedcomCharset.h"
#include "genealogy/VxBaza.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRounds = 3;

double ReadAndDecode(const QString& path, qsizetype& characters)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.read(file.size());
    const QString text = DecodeGedcomBytes(bytes, DetectGedcomCharset(bytes));
    characters = text.size();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int persons = SizeArgument(app.arguments(), 1, 100000, "[persons]");
    const int families = int(qint64(persons) * 35 / 100);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.ged"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(GenerateGedcom(persons, families)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    double raw = 1e9;
    double load = 1e9;
    double linesTime = 0;
    qsizetype characters = 0;
    GED_Gedcom reader;
    for (int round = 0; round < kRounds; ++round) {
        raw = std::min(raw, ReadAndDecode(path, characters));
        reader.Clear();
        QElapsedTimer timer;
        timer.start();
        if (!reader.LoadFile(path)) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(reader.LastError));
            return 1;
        }
        const double lines = timer.nsecsElapsed() / 1e6;
        reader.Parse();
        const double all = timer.nsecsElapsed() / 1e6;
        if (all < load) {
            load = all;
            linesTime = lines;
        }
    }

    std::printf("file: %lld bytes, %lld characters, %d lines\n", static_cast<long long>(QFile(path).size()),
                static_cast<long long>(characters), reader.Lines().Count());
    std::printf("records: %zu persons, %zu families, %zu notes, %zu sources\n", reader.Individuals.size(),
                reader.Families.size(), reader.Notes.size(), reader.Sources.size());
    std::printf("read and decode:             %8.1f ms\n", raw);
    std::printf("read into lines:             %8.1f ms\n", linesTime);
    std::printf("read into GEDCOM records:    %8.1f ms\n", load);
    std::printf("reader / read and decode:    %8.2f\n", load / raw);

    // The whole load as the program runs it: open dispatcher, reader, conversion.
    gGedcom = &reader;
    double database = 1e9;
    int loadedPersons = 0;
    int loadedFamilies = 0;
    int photos = 0;
    for (int round = 0; round < kRounds; ++round) {
        VX_Baza base;
        reader.Clear(); // the previous round's tables are not this load's work
        QElapsedTimer timer;
        timer.start();
        if (!base.OpenDataFile(path, true, QString())) {
            std::fprintf(stderr, "database load failed: %s\n", qPrintable(base.LastError));
            return 1;
        }
        database = std::min(database, timer.nsecsElapsed() / 1e6);
        loadedPersons = base.PersonCount();
        loadedFamilies = base.FamilyCount();
        photos = base.PhotoCount();
    }
    gGedcom = nullptr;
    std::printf("database: %d persons, %d unions, %d photos\n", loadedPersons, loadedFamilies, photos);
    std::printf("load into the database:      %8.1f ms (the conversion about %.1f ms of it)\n", database,
                database - load);
    const bool met = ReportTarget("whole load / read and decode", database / raw, 15.0);
    return met ? 0 : 2;
}
