// Loading a large Trevmoor data file: pugixml's bare parse against the full OpenDataFile,
// and the resident memory of a process that holds the loaded database.
// Usage: bench_trevmoor [folder for the generated file]
#include "foundation/LangManager.h"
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
#include <random>

namespace {

constexpr int kPersons = 100000;
constexpr int kUnions = 35000;
constexpr int kPlaces = 5000;
constexpr int kPhotos = 20000;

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
bool Generate(const QString& path)
{
    std::mt19937 rng(20240611);
    std::vector<std::vector<int>> children(kUnions + 1);
    for (int v = 2; v <= kUnions; ++v) {
        children[v / 2].push_back(2 * v - 1);
        int w = static_cast<int>((static_cast<long long>(v) * 7919) % kUnions) + 1;
        if (w == v)
            w = v % kUnions + 1;
        children[w].push_back(2 * v);
    }
    for (int c = 2 * kUnions + 1; c <= kPersons; ++c)
        children[(static_cast<long long>(c) * 31) % kUnions + 1].push_back(c);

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
    for (int i = 1; i <= kPlaces; ++i) {
        out += "    <Miejsce" + Attr("NAZ", "Miejscowość " + QByteArray::number(i))
            + Attr("MSC", "Miejscowość " + QByteArray::number(i) + ", powiat " + QByteArray::number(i % 300)
                              + ", województwo małopolskie")
            + "/>\n";
    }
    out += "  </Miejsca>\n  <KartyG>\n";
    for (int i = 1; i <= 2000; ++i) {
        out += "    <KartaG" + Attr("Dotyczy", QByteArray::number(i) + ',' + QByteArray::number(i + 1))
            + Attr("CmNazwa", "Cmentarz parafialny") + Attr("CmKwatera", "kw. " + QByteArray::number(i)) + "/>\n";
    }
    out += "  </KartyG>\n  <Osoby>\n";
    for (int id = 1; id <= kPersons; ++id) {
        const bool man = id <= 2 * kUnions ? (id % 2 == 1) : (rng() % 2 == 0);
        const int year = 1700 + static_cast<int>(rng() % 300);
        QByteArray surname = kSurnames[rng() % std::size(kSurnames)];
        if (!man && surname.endsWith("ski"))
            surname.chop(1), surname += 'a';
        out += "    <Osoba" + Attr("ID", id) + Attr("ImiePierwsze", man ? kMen[rng() % 12] : kWomen[rng() % 12])
            + Attr("Nazwisko", surname) + Attr("Plec", man ? 1 : 0) + Attr("Identyfikator", id)
            + Attr("Dataur", Date(rng, year))
            + Attr("Miejsceur", "Miejscowość " + QByteArray::number(rng() % kPlaces + 1));
        if (id % 3 == 0)
            out += Attr("ImieDrugie", man ? kMen[rng() % 12] : kWomen[rng() % 12]);
        if (!man && id % 2 == 0)
            out += Attr("Rodowe", kSurnames[rng() % std::size(kSurnames)]);
        if (year < 1940) {
            out += Attr("Zmarla", 1) + Attr("Datazg", Date(rng, year + 20 + static_cast<int>(rng() % 60)))
                + Attr("Miejscezg", "Miejscowość " + QByteArray::number(rng() % kPlaces + 1));
        }
        if (id <= 2 * kUnions)
            out += Attr("ROD", 1) + Attr("ROD_1", (id + 1) / 2);
        if (id % 7 == 0 && id / 7 <= kPhotos - 5000)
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
    for (int v = 1; v <= kUnions; ++v) {
        out += "    <Rodzina" + Attr("ID", v) + Attr("Maz", 2 * v - 1) + Attr("Zona", 2 * v) + Attr("TYPE_F", 1)
            + Attr("SK_D", Date(rng, 1750 + static_cast<int>(rng() % 250)))
            + Attr("SK_P", "Miejscowość " + QByteArray::number(rng() % kPlaces + 1));
        if (v % 4 == 0)
            out += Attr("IdZdjecieDom", kPhotos - 5000 + v / 4);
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
    for (int i = 1; i <= kPhotos; ++i)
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

VX_Baza* NewBase()
{
    auto* base = new VX_Baza;
    base->SecondGivenNames = true;
    base->UsePlaceList = true;
    base->UseGraveCards = true;
    return base;
}

// Child process: one full load, then its memory figures on one line.
int MeasureMemory(const QString& path)
{
    const auto before = ResidentKb();
    VX_Baza* base = NewBase();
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
    PP_LangManager lang;
    lang.Load(BuiltInLanguageLines(), QStringLiteral("PL"));
    gLangManager = &lang;

    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--memory")
        return MeasureMemory(args[2]);

    QTemporaryDir temp;
    const QString folder = args.size() > 1 ? args[1] : temp.path();
    const QString path = folder + QStringLiteral("/bench_trevmoor.vx8");
    QElapsedTimer timer;
    timer.start();
    if (!Generate(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    const double fileMb = QFileInfo(path).size() / (1024.0 * 1024.0);
    std::printf("generated %s: %.1f MB, %d persons, %d unions, %d places, %d photos (%.2f s)\n", qPrintable(path),
                fileMb, kPersons, kUnions, kPlaces, kPhotos, timer.elapsed() / 1000.0);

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

        VX_Baza* base = NewBase();
        timer.restart();
        const bool ok = base->OpenDataFile(path, true, QString());
        full = std::min(full, timer.nsecsElapsed() / 1e9);
        if (!ok || base->PersonCount() != kPersons || base->FamilyCount() != kUnions) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(base->LastError));
            return 1;
        }
        delete base;
    }
    std::printf("bare pugixml parse:  %.3f s\n", bare);
    std::printf("full OpenDataFile:   %.3f s\n", full);
    std::printf("ratio full / bare:   %.2f (target at most 2.00)\n", full / bare);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), path});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fprintf(stderr, "memory run failed: %s\n", child.readAllStandardError().constData());
        return 1;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() == 4) {
        const double startMb = figures[0].toLong() / 1024.0;
        const double loadedMb = figures[1].toLong() / 1024.0;
        const double peakMb = figures[2].toLong() / 1024.0;
        std::printf("resident memory:     %.1f MB at start, %.1f MB loaded, %.1f MB peak\n", startMb, loadedMb, peakMb);
        std::printf("peak / file size:    %.2f (target at most 6.00)\n", peakMb / fileMb);
        std::printf("loaded / file size:  %.2f\n", loadedMb / fileMb);
    }
    return 0;
}
