// Loading a large Trevmoor data file: pugixml's bare parse against the full OpenDataFile,
// and the resident memory of a process that holds the loaded database.
// Usage: bench_trevmoor [persons [folder for the generated file]]   (100000 persons by default;
// unions are 35 % of them, places 5 %, photos 20 %)
#include "BenchSupport.h"

#include "genealogy/VxBaza.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// What the generated file holds. Photos of persons come first, then those of unions.
struct FileShape {
    int Persons;
    int Unions;
    int Places;
    int GraveCards;
    int PersonPhotos;
    int UnionPhotos;

    explicit FileShape(int persons)
        : Persons(qMax(persons, 3)) // a couple and a child at the least
        , Unions(qMax(1, int(qint64(Persons) * 35 / 100)))
        , Places(qMax(1, Persons / 20))
        , GraveCards(Persons / 50)
        , PersonPhotos(qMax(1, Persons * 3 / 20))
        , UnionPhotos(qMax(1, Persons / 20))
    {
    }
    int Photos() const { return PersonPhotos + UnionPhotos; }
};

const char* const kMen[] = {"Jan", "Stanisław", "Józef", "Andrzej", "Piotr", "Krzysztof", "Tomasz", "Paweł",
                            "Michał", "Łukasz", "Wojciech", "Zbigniew"};
const char* const kWomen[] = {"Maria", "Anna", "Katarzyna", "Małgorzata", "Agnieszka", "Barbara", "Ewa",
                              "Zofia", "Helena", "Jadwiga", "Łucja", "Żaneta"};
const char* const kSurnames[] = {"Nowak", "Kowalski", "Wiśniewski", "Wójcik", "Kamiński", "Lewandowski",
                                 "Zieliński", "Szymański", "Woźniak", "Dąbrowski", "Kozłowski", "Jankowski",
                                 "Mazur", "Krawczyk", "Piotrowski", "Grabowski", "Zając", "Pawłowski"};

QByteArray Date(std::mt19937& rng, int year)
{
    static const char qualifiers[] = "1111111237A";
    const char q = qualifiers[rng() % (sizeof(qualifiers) - 1)];
    char text[16];
    std::snprintf(text, sizeof(text), "#%c%02d%02d%04d", q, int(rng() % 28 + 1), int(rng() % 12 + 1), year);
    return text;
}

QByteArray Attr(const char* name, const QByteArray& value)
{
    return QByteArray(" ") + name + "=\"" + value + '"';
}

QByteArray Attr(const char* name, long long value)
{
    return Attr(name, QByteArray::number(value));
}

// A consistent family file: union v joins persons 2v-1 and 2v; every other person is the
// child of exactly one union other than the one it is a partner of.
bool Generate(const FileShape& shape, const QString& path)
{
    std::mt19937 rng(20240611);
    std::vector<std::vector<int>> children(shape.Unions + 1);
    for (int v = 2; v <= shape.Unions; ++v) {
        children[v / 2].push_back(2 * v - 1);
        int w = static_cast<int>((static_cast<long long>(v) * 7919) % shape.Unions) + 1;
        if (w == v)
            w = v % shape.Unions + 1;
        children[w].push_back(2 * v);
    }
    for (int c = 2 * shape.Unions + 1; c <= shape.Persons; ++c)
        children[(static_cast<long long>(c) * 31) % shape.Unions + 1].push_back(c);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray out;
    out.reserve(1 << 20);
    auto flush = [&] {
        file.write(out);
        out.clear();
    };
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BazaVX8 Pole1=\"Parafia\" Pole2=\"Wyznanie\">\n";
    out += "  <Miejsca>\n";
    for (int i = 1; i <= shape.Places; ++i) {
        out += "    <Miejsce" + Attr("NAZ", "Miejscowość " + QByteArray::number(i))
            + Attr("MSC", "Miejscowość " + QByteArray::number(i) + ", powiat " + QByteArray::number(i % 300)
                              + ", województwo małopolskie")
            + "/>\n";
    }
    out += "  </Miejsca>\n  <KartyG>\n";
    for (int i = 1; i <= shape.GraveCards; ++i) {
        out += "    <KartaG" + Attr("Dotyczy", QByteArray::number(i) + ',' + QByteArray::number(i + 1))
            + Attr("CmNazwa", "Cmentarz parafialny") + Attr("CmKwatera", "kw. " + QByteArray::number(i)) + "/>\n";
    }
    out += "  </KartyG>\n  <Osoby>\n";
    for (int id = 1; id <= shape.Persons; ++id) {
        const bool man = id <= 2 * shape.Unions ? (id % 2 == 1) : (rng() % 2 == 0);
        const int year = 1700 + static_cast<int>(rng() % 300);
        QByteArray surname = kSurnames[rng() % std::size(kSurnames)];
        if (!man && surname.endsWith("ski"))
            surname.chop(1), surname += 'a';
        out += "    <Osoba" + Attr("ID", id) + Attr("ImiePierwsze", man ? kMen[rng() % 12] : kWomen[rng() % 12])
            + Attr("Nazwisko", surname) + Attr("Plec", man ? 1 : 0) + Attr("Identyfikator", id)
            + Attr("Dataur", Date(rng, year))
            + Attr("Miejsceur", "Miejscowość " + QByteArray::number(rng() % shape.Places + 1));
        if (id % 3 == 0)
            out += Attr("ImieDrugie", man ? kMen[rng() % 12] : kWomen[rng() % 12]);
        if (!man && id % 2 == 0)
            out += Attr("Rodowe", kSurnames[rng() % std::size(kSurnames)]);
        if (year < 1940) {
            out += Attr("Zmarla", 1) + Attr("Datazg", Date(rng, year + 20 + static_cast<int>(rng() % 60)))
                + Attr("Miejscezg", "Miejscowość " + QByteArray::number(rng() % shape.Places + 1));
        }
        if (id <= 2 * shape.Unions)
            out += Attr("ROD", 1) + Attr("ROD_1", (id + 1) / 2);
        if (id % 7 == 0 && id / 7 <= shape.PersonPhotos)
            out += Attr("IdZdjecieDomyslne", id / 7);
        if (id % 5 == 0)
            out += Attr("Zawodwykonywany", man ? "rolnik" : "gospodyni");
        if (id % 11 == 0)
            out += Attr("Notatki", "Wpis z księgi metrykalnej nr " + QByteArray::number(id % 400));
        out += "/>\n";
        if (out.size() > (1 << 20))
            flush();
    }
    out += "  </Osoby>\n  <Rodziny>\n";
    for (int v = 1; v <= shape.Unions; ++v) {
        out += "    <Rodzina" + Attr("ID", v) + Attr("Maz", 2 * v - 1) + Attr("Zona", 2 * v) + Attr("TYPE_F", 1)
            + Attr("SK_D", Date(rng, 1750 + static_cast<int>(rng() % 250)))
            + Attr("SK_P", "Miejscowość " + QByteArray::number(rng() % shape.Places + 1));
        if (v % 4 == 0)
            out += Attr("IdZdjecieDom", shape.PersonPhotos + 1 + (v / 4 - 1) % shape.UnionPhotos);
        if (v % 50 == 0)
            out += Attr("END", 2) + Attr("END_D", Date(rng, 1990));
        out += Attr("DZI", static_cast<long long>(children[v].size()));
        for (std::size_t i = 0; i < children[v].size(); ++i)
            out += Attr(("DZI_" + std::to_string(i + 1)).c_str(), children[v][i]);
        out += "/>\n";
        if (out.size() > (1 << 20))
            flush();
    }
    out += "  </Rodziny>\n  <Zdjecia>\n";
    for (int i = 1; i <= shape.Photos(); ++i)
        out += "    <Zdjecie" + Attr("ID", i) + Attr("Plik", "[#]\\zdjecia\\" + QByteArray::number(i) + ".jpg") + "/>\n";
    out += "  </Zdjecia>\n</BazaVX8>\n";
    flush();
    return file.commit();
}

// Resident memory of this process in kilobytes: now and at its peak.
std::pair<long, long> ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    long now = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                now = line.mid(6).trimmed().split(' ').first().toLong();
            else if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return {now, peak};
}

std::unique_ptr<VX_Baza> NewBase()
{
    auto base = std::make_unique<VX_Baza>();
    base->SecondGivenNames = true;
    base->UsePlaceList = true;
    base->UseGraveCards = true;
    return base;
}

// Child process: one full load, then its memory figures on one line.
int MeasureMemory(const QString& path)
{
    const auto before = ResidentKb();
    const std::unique_ptr<VX_Baza> base = NewBase();
    if (!base->OpenDataFile(path, true, QString())) {
        std::fprintf(stderr, "load failed: %s\n", qPrintable(base->LastError));
        return 1;
    }
    const auto after = ResidentKb();
    std::printf("%ld %ld %ld %d\n", before.first, after.first, after.second, base->PersonCount());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testsupport::ScopedLanguage lang;

    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--memory")
        return MeasureMemory(args[2]);

    const FileShape shape(SizeArgument(args, 1, 100000, "[persons [folder for the generated file]]"));
    QTemporaryDir temp;
    const QString folder = args.size() > 2 ? args[2] : temp.path();
    const QString path = folder + QStringLiteral("/bench_trevmoor.vx8");
    QElapsedTimer timer;
    timer.start();
    if (!Generate(shape, path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    const double fileMb = QFileInfo(path).size() / (1024.0 * 1024.0);
    std::printf("generated %s: %.1f MB, %d persons, %d unions, %d places, %d photos (%.2f s)\n", qPrintable(path),
                fileMb, shape.Persons, shape.Unions, shape.Places, shape.Photos(), timer.elapsed() / 1000.0);

    // Best of three runs each, so that a cold file cache does not count.
    double bare = 1e9;
    double full = 1e9;
    for (int run = 0; run < 3; ++run) {
        timer.restart();
        {
            pugi::xml_document doc;
            if (!doc.load_file(QFile::encodeName(path).constData())) {
                std::fprintf(stderr, "bare parse failed\n");
                return 1;
            }
        }
        bare = std::min(bare, timer.nsecsElapsed() / 1e9);

        const std::unique_ptr<VX_Baza> base = NewBase();
        timer.restart();
        const bool ok = base->OpenDataFile(path, true, QString());
        full = std::min(full, timer.nsecsElapsed() / 1e9);
        if (!ok || base->PersonCount() != shape.Persons || base->FamilyCount() != shape.Unions) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(base->LastError));
            return 1;
        }
    }
    std::printf("bare pugixml parse:           %.3f s\n", bare);
    std::printf("full OpenDataFile:            %.3f s\n", full);
    bool met = ReportTarget("full / bare", full / bare, 2.0);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), path});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fprintf(stderr, "memory run failed: %s\n", child.readAllStandardError().constData());
        return 1;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 4) {
        std::fprintf(stderr, "memory run gave no figures\n");
        return 1;
    }
    const double startMb = figures[0].toLong() / 1024.0;
    const double loadedMb = figures[1].toLong() / 1024.0;
    const double peakMb = figures[2].toLong() / 1024.0;
    std::printf("resident memory:              %.1f MB at start, %.1f MB loaded, %.1f MB peak\n", startMb,
                loadedMb, peakMb);
    std::printf("loaded / file size:           %.2f\n", loadedMb / fileMb);
    met = ReportTarget("peak memory / file size", peakMb / fileMb, 6.0) && met;
    return met ? 0 : 2;
}
