// Data files made against the hash indexes: ids and references chosen so that they crowd
// into one corner of every table under the fixed hashes the indexes once used, each loaded
// next to a normal file of the same size. With seeded hashes the two take about as long.
//   Trevmoor file: ids crowding the id indexes (IdIndex's multiply-and-shift hash).
//   GEDCOM file: individual references crowding the reference indexes (qHash with seed 0).
//   Descendants book: person ids crowding the tree's maps (std::hash<int>, the identity).
// Usage: bench_collisions [persons]   (300000 by default)
#include "BenchSupport.h"
#include "GedcomGenerator.h"
#include "TrevmoorGenerator.h"

#include "foundation/Gfprojektunit.h"
#include "genealogy/Descendants.h"
#include "genealogy/Gedcom.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHashFunctions>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The table size that IdIndex and TextIndex reserve for count keys.
std::size_t ReservedSlots(std::size_t count)
{
    std::size_t slots = 16;
    while (slots < count * 2)
        slots *= 2;
    return slots;
}

// Chosen keys land in the first 256th of the table, and so also in the first slots of every
// smaller table the index grows through.
std::size_t Window(std::size_t slots)
{
    return std::max<std::size_t>(1, slots / 256);
}

// Ids whose slot under IdIndex's old hash, (k * 0x9E3779B97F4A7C15) >> 32, is in the window.
std::vector<qint64> OldIdIndexKeys(std::size_t count, std::size_t slots)
{
    std::vector<qint64> keys;
    keys.reserve(count);
    const std::size_t window = Window(slots);
    for (std::uint64_t k = 1; keys.size() < count && k <= std::numeric_limits<int>::max(); ++k) {
        const std::uint64_t h = k * 0x9E3779B97F4A7C15ull;
        if (((h >> 32) & (slots - 1)) < window)
            keys.push_back(static_cast<qint64>(k));
    }
    return keys;
}

// Numbers n whose reference "@In@" has its slot under TextIndex's old hash, qHash(text, 0),
// in the window.
std::vector<qint64> OldTextIndexNumbers(std::size_t count, std::size_t slots)
{
    std::vector<qint64> numbers;
    numbers.reserve(count);
    const std::size_t window = Window(slots);
    char16_t text[24] = {u'@', u'I'};
    for (qint64 n = 1; numbers.size() < count; ++n) {
        int length = 2;
        char digits[20];
        const int width = std::snprintf(digits, sizeof(digits), "%lld", static_cast<long long>(n));
        for (int i = 0; i < width; ++i)
            text[length++] = static_cast<char16_t>(digits[i]);
        text[length++] = u'@';
        const quint32 hash = static_cast<quint32>(qHash(QStringView(text, length), 0));
        if ((hash & (slots - 1)) < window)
            numbers.push_back(n);
    }
    return numbers;
}

// The bucket count of a std::unordered_map that took entries keys one by one.
std::size_t FinalBuckets(int entries)
{
    std::unordered_map<int, int> map;
    for (int i = 0; i < entries; ++i)
        map.emplace(i, i);
    return map.bucket_count();
}

// Ids that the identity hash puts into few buckets of a table of that many buckets:
// 1, 1 + buckets, 1 + 2 buckets ..., then 2, 2 + buckets ...
std::vector<qint64> SameBucketIds(std::size_t count, std::size_t buckets)
{
    std::vector<qint64> ids;
    ids.reserve(count);
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    for (qint64 residue = 1; ids.size() < count; ++residue) {
        for (qint64 id = residue; ids.size() < count && id <= kMax; id += static_cast<qint64>(buckets))
            ids.push_back(id);
    }
    return ids;
}

TrevmoorIds FromList(const std::vector<qint64>& list)
{
    return [&list](int n) { return list.at(static_cast<std::size_t>(n - 1)); };
}

double Seconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// Times the normal and the chosen file, best of two runs each (the first run of a process
// pays for growing its heap), and prints both; true when the chosen file took at most twice
// as long as the normal one. A run gives its seconds, or a negative number on failure.
bool Compare(const char* what, const std::function<double(bool chosen)>& run)
{
    double best[2] = {1e9, 1e9};
    for (int round = 0; round < 2; ++round) {
        for (const bool chosen : {false, true}) {
            const double seconds = run(chosen);
            if (seconds < 0)
                return false;
            best[chosen] = std::min(best[chosen], seconds);
        }
    }
    std::printf("%s: normal %.2f s, chosen %.2f s\n", what, best[0], best[1]);
    return ReportTarget("  chosen / normal", best[1] / best[0], 2.0);
}

// Seconds to open a data file into a new database; negative on failure.
double TimedOpen(const QString& path)
{
    const std::unique_ptr<VX_Baza> base = NewTrevmoorBase();
    QElapsedTimer timer;
    timer.start();
    if (!base->OpenDataFile(path, true, QString())) {
        std::fprintf(stderr, "load of %s failed: %s\n", qPrintable(path), qPrintable(base->LastError));
        return -1;
    }
    return Seconds(timer);
}

bool TrevmoorIdsCase(const QTemporaryDir& dir, int persons)
{
    const TrevmoorShape shape(persons);
    const std::vector<qint64> keys =
        OldIdIndexKeys(static_cast<std::size_t>(shape.Persons), ReservedSlots(static_cast<std::size_t>(shape.Persons)));
    const QString normalPath = dir.filePath(QStringLiteral("normal.vx8"));
    const QString chosenPath = dir.filePath(QStringLiteral("chosen.vx8"));
    if (!GenerateTrevmoor(shape, normalPath) || !GenerateTrevmoor(shape, chosenPath, FromList(keys)))
        return false;
    return Compare("Trevmoor file, ids", [&](bool chosen) { return TimedOpen(chosen ? chosenPath : normalPath); });
}

bool GedcomReferencesCase(const QTemporaryDir& dir, int persons)
{
    const int families = int(qint64(persons) * 35 / 100);
    const std::vector<qint64> numbers =
        OldTextIndexNumbers(static_cast<std::size_t>(persons), ReservedSlots(static_cast<std::size_t>(persons)));
    const QString normalPath = dir.filePath(QStringLiteral("normal.ged"));
    const QString chosenPath = dir.filePath(QStringLiteral("chosen.ged"));
    QFile normalFile(normalPath);
    QFile chosenFile(chosenPath);
    if (!normalFile.open(QIODevice::WriteOnly) || normalFile.write(GenerateGedcom(persons, families)) < 0
        || !chosenFile.open(QIODevice::WriteOnly)
        || chosenFile.write(GenerateGedcom(persons, families, FromList(numbers))) < 0)
        return false;
    normalFile.close();
    chosenFile.close();
    GED_Gedcom reader;
    gGedcom = &reader;
    const bool met =
        Compare("GEDCOM file, references", [&](bool chosen) { return TimedOpen(chosen ? chosenPath : normalPath); });
    gGedcom = nullptr;
    return met;
}

// A descendants family: a root couple, two children to every couple, and every child of the
// generations before the last married to someone from outside. Person n (from 1, in the order
// written) has the id idOf(n); the unions are numbered 1, 2, 3 ... Returns the person count,
// 0 when the file cannot be written.
int WriteDescendantsFamily(int generations, const TrevmoorIds& idOf, const QString& path)
{
    struct Person {
        int Union = 0; // the union the person is a partner of (from 1), 0 for none
        bool Woman = false;
    };
    struct Union {
        int Husband;
        int Wife;
        std::vector<int> Children;
    };
    std::vector<Person> people(3); // people[n] for n = 1 ..
    std::vector<Union> unions;
    const auto marry = [&](int husband, int wife) {
        unions.push_back({husband, wife, {}});
        people[husband].Union = people[wife].Union = static_cast<int>(unions.size());
        people[wife].Woman = true;
        return static_cast<int>(unions.size());
    };
    std::vector<int> frontier{marry(1, 2)};
    for (int g = 1; g <= generations; ++g) {
        std::vector<int> next;
        for (int u : frontier) {
            for (int c = 0; c < 2; ++c) {
                const int child = static_cast<int>(people.size());
                people.emplace_back();
                unions[u - 1].Children.push_back(child);
                if (g == generations)
                    continue;
                people.emplace_back();
                next.push_back(marry(child, child + 1));
            }
        }
        frontier.swap(next);
    }
    const int persons = static_cast<int>(people.size()) - 1;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BazaVX8>\n<Osoby>\n";
    for (int n = 1; n <= persons; ++n) {
        out += "<Osoba ID=\"" + QByteArray::number(idOf(n)) + "\" ImiePierwsze=\"Imie" + QByteArray::number(n)
            + "\" Nazwisko=\"Rod\" Plec=\"" + (people[n].Woman ? "0" : "1") + '"';
        if (people[n].Union)
            out += " ROD=\"1\" ROD_1=\"" + QByteArray::number(people[n].Union) + '"';
        out += "/>\n";
    }
    out += "</Osoby>\n<Rodziny>\n";
    for (std::size_t u = 0; u < unions.size(); ++u) {
        const Union& family = unions[u];
        out += "<Rodzina ID=\"" + QByteArray::number(qulonglong(u + 1)) + "\" Maz=\""
            + QByteArray::number(idOf(family.Husband)) + "\" Zona=\"" + QByteArray::number(idOf(family.Wife))
            + "\" DZI=\"" + QByteArray::number(qulonglong(family.Children.size())) + '"';
        for (std::size_t c = 0; c < family.Children.size(); ++c)
            out += " DZI_" + QByteArray::number(qulonglong(c + 1)) + "=\"" + QByteArray::number(idOf(family.Children[c])) + '"';
        out += "/>\n";
    }
    out += "</Rodziny>\n</BazaVX8>\n";
    file.write(out);
    return file.commit() ? persons : 0;
}

// Seconds for the descendants walk of the root of the family file, with spouse entries;
// negative on failure.
double TimedDescendants(const QString& path, int persons, qint64 rootId)
{
    VX_Baza base;
    if (!base.OpenDataFile(path, false, QString())) {
        std::fprintf(stderr, "load of %s failed: %s\n", qPrintable(path), qPrintable(base.LastError));
        return -1;
    }
    GF_WachlarzProjekt project;
    project.PageSchematNarracyjnyPokazWspolmalzonkow = true;
    QJ_Tree tree;
    VX_Osoba* root = base.FindPerson(static_cast<int>(rootId));
    if (!root)
        return -1;
    root->Generation = 1;
    root->DescendantNumber = QStringLiteral("1");
    QElapsedTimer timer;
    timer.start();
    DescendantsWalk walk(project, base, tree, persons);
    walk.BuildDescendants(*root, 1, tree.AddNode(*root), 0);
    const double seconds = Seconds(timer);
    if (tree.PersonCount() != persons) {
        std::fprintf(stderr, "the walk placed %d of %d persons\n", tree.PersonCount(), persons);
        return -1;
    }
    return seconds;
}

bool DescendantsCase(const QTemporaryDir& dir, int persons)
{
    // 3 * 2^g - 2 persons for g generations of children.
    int generations = 1;
    while (3 * (qint64(2) << generations) - 2 <= persons)
        ++generations;
    const int descendants = (2 << generations) - 1; // the tree nodes that are not spouse entries
    const std::vector<qint64> ids = SameBucketIds(static_cast<std::size_t>(3 * (1 << generations)),
                                                  FinalBuckets(descendants));
    const QString normalPath = dir.filePath(QStringLiteral("normal-tree.vx8"));
    const QString chosenPath = dir.filePath(QStringLiteral("chosen-tree.vx8"));
    const int written = WriteDescendantsFamily(generations, [](int n) { return qint64(n); }, normalPath);
    if (!written || !WriteDescendantsFamily(generations, FromList(ids), chosenPath))
        return false;
    std::printf("descendants family: %d persons, %d generations\n", written, generations + 1);
    return Compare("Descendants walk, person ids", [&](bool chosen) {
        return chosen ? TimedDescendants(chosenPath, written, ids.front()) : TimedDescendants(normalPath, written, 1);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testsupport::ScopedLanguage lang;
    const int persons = SizeArgument(app.arguments(), 1, 300000, "[persons]");
    QTemporaryDir dir;
    bool met = TrevmoorIdsCase(dir, persons);
    met = GedcomReferencesCase(dir, persons) && met;
    met = DescendantsCase(dir, persons) && met;
    return met ? 0 : 2;
}
