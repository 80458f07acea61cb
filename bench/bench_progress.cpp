// Makes the books of a large generated family through the book driver with a progress
// report, as the designer does, and prints per book its persons and pages, the time to draw
// and write it, the longest gap between two reports (from the start to the first and from
// the last to the end of the writing included) and the longest still stretch, in which the
// reports told the same part and count over and over. The window paints at every report, so
// the gap is how long it stays unpainted; the designer shows the part and the count, so the
// still stretch is how long nothing it shows moves. Target: both under 200 ms.
// The family: 100,000 persons in 30 generations (bench_tree's); the books: the ancestors
// (JW) of a person of the youngest generation and the descendants (XF) of a man of the oldest.
// With --new-places: the first book of a GEDCOM file new to the place dictionary (by default
// Queen.ged's @I3721@, 536 places the dictionary lacks), in Polish, the place question
// answered by keeping the proposal for this and every later place.
// Usage: bench_progress [persons]
//        bench_progress --new-places [gedcom [proband reference]]

#include "BenchBookWriter.h"
#include "FamilyGenerator.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/Phrases.h"
#include "foundation/Unitdata.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/Gedcom.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/BookGenerator.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/KrIndeks.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* PartName(BookPart part)
{
    switch (part) {
    case BookPart::TitlePage: return "title page";
    case BookPart::Introduction: return "introduction";
    case BookPart::GraphicScheme: return "graphic scheme";
    case BookPart::PersonsList: return "list of persons";
    case BookPart::Narrative: return "narrative";
    case BookPart::Statistics: return "statistics";
    case BookPart::Index: return "index";
    case BookPart::AdditionalPages: return "additional pages";
    case BookPart::Finishing: return "finishing";
    case BookPart::Saving: return "saving";
    case BookPart::FileFinishing: return "file finishing";
    }
    return "?";
}

// The longest time without a report, and the longest without a report that moved what is
// shown, while a book is drawn, and where they were.
struct Gaps {
    struct Report {
        const char* part;
        int pages;
        bool operator==(const Report&) const = default;
    };
    struct Stretch {
        qint64 longestNs = 0;
        Report from{"", 0};
        Report to{"", 0};

        void Mark(qint64 ns, Report begin, Report end)
        {
            if (ns > longestNs) {
                longestNs = ns;
                from = begin;
                to = end;
            }
        }
        void Print(const char* figure) const
        {
            std::printf("  %s %7.1f ms (%s, %d to %s, %d)\n", figure, longestNs / 1e6, from.part, from.pages, to.part,
                        to.pages);
        }
    };
    QElapsedTimer clock;
    qint64 lastNs = 0;
    qint64 movedNs = 0;
    Report last{"the start", 0};
    Report moved{"the start", 0};
    Stretch gap;
    Stretch still;
    std::vector<Stretch> longStill; // every still stretch over kLongStillNs, in order
    int reports = 0;
    static constexpr qint64 kLongStillNs = 100'000'000;

    void Mark(Report at)
    {
        const qint64 now = clock.nsecsElapsed();
        gap.Mark(now - lastNs, last, at);
        still.Mark(now - movedNs, moved, at);
        if (!(at == last)) {
            if (now - movedNs > kLongStillNs)
                longStill.push_back({now - movedNs, moved, at});
            movedNs = now;
            moved = at;
        }
        lastNs = now;
        last = at;
        ++reports;
    }
    void PrintLongStill() const
    {
        std::printf("  still over %lld ms:", kLongStillNs / 1'000'000);
        for (const Stretch& s : longStill)
            std::printf(" %.1f (%s, %d to %s, %d)", s.longestNs / 1e6, s.from.part, s.from.pages, s.to.part, s.to.pages);
        std::printf("%s\n", longStill.empty() ? " none" : "");
    }
};

// Keeps the proposal for the first place it is asked and for every later one, as a user who
// ticks "for all" does.
class ProposalForAll : public PlacePhraseAsker {
public:
    bool DefaultForAllChosen() const override { return Asked > 0; }
    bool AskPhrase(const QString&, const QString& proposal, QString& chosen) override
    {
        ++Asked;
        chosen = proposal;
        return true;
    }
    int Asked = 0;
};

struct BookFigures {
    double gapMs = -1.0;
    double stillMs = -1.0;
};

// Draws and writes one book of the edition for the proband (an id, or a reference when
// reference is given) into the folder; its figures stay -1 when the tree or the book could
// not be made.
BookFigures MakeBook(const char* name, const char* executable, const QString& dataFile, int proband, const QString& folder,
                     const QString& reference = {}, PlacePhraseAsker* asker = nullptr)
{
    ApplyEdition(EditionForExecutable(QString::fromLatin1(executable)));
    QJ_Tree tree;
    gBookTree = &tree;
    KR_Indeks index;
    GF_WachlarzProjekt project;
    gProjekt = &project;
    GF_WachlarzProjekt::SetDefaults(project, true);
    project.ShowPageDodatkoweStrony = false;
    project.PageTitleTitle = QString::fromLatin1(name);

    BenchHost host;
    BookTreeRequest request;
    request.DataFile = dataFile;
    request.ProbandId = proband;
    request.ProbandReference = reference;
    request.Paginate = true;
    QElapsedTimer timer;
    timer.start();
    const bool built = BuildBookTree(host, request) == 1;
    const double treeMs = timer.nsecsElapsed() / 1e6;
    if (!built) {
        std::printf("%-16s tree not built\n", name);
        return {};
    }
    tree.ComputePersonStatistics();
    tree.ComputeGenerationStatistics();
    if (const VX_Osoba* person = gVXBaza->FindPerson(project.ProbantID))
        project.ProbantText = person->FormatName(1);

    GF_WachlarzDraw draw;
    draw.PlaceAsker = asker;
    Gaps gaps;
    gaps.clock.start();
    int drawn = 0;
    double drawnMs = 0.0;
    const BookContext book{project, tree, *gVXBaza, index};
    const BookResult result = GenerateBook(draw, book, folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".pdf"),
                                           [&](BookPart part, int pages) {
                                               gaps.Mark({PartName(part), pages});
                                               if (part == BookPart::Saving && drawnMs == 0.0)
                                                   drawnMs = gaps.clock.nsecsElapsed() / 1e6;
                                               if (part < BookPart::Saving)
                                                   drawn = qMax(drawn, pages);
                                           });
    gaps.Mark({"the end", drawn});
    const double totalMs = gaps.clock.nsecsElapsed() / 1e6;
    std::printf("%-16s %6d persons  tree %7.1f ms  %6d pages  drawn in %8.1f ms  written in %8.1f ms  %7d reports%s%s\n",
                name, tree.PersonCount(), treeMs, drawn, drawnMs, totalMs - drawnMs, gaps.reports,
                result.Ok ? "" : "\n  stopped: ", result.Ok ? "" : qPrintable(result.Message));
    gaps.gap.Print("longest gap          ");
    gaps.still.Print("longest still stretch");
    gaps.PrintLongStill();
    gBookTree = nullptr;
    gProjekt = nullptr;
    return {gaps.gap.longestNs / 1e6, gaps.still.longestNs / 1e6};
}

void UseBuiltInTexts()
{
    LoadDateQualifierWords();
    UpdateNameTexts();
    gDateFormat = QStringLiteral("dd-MM-yyyy");
}

// The first book of a GEDCOM file whose places the dictionary has never seen, in Polish.
int NewPlacesBook(const QStringList& args)
{
    const QString dataFile = args.size() > 2 ? args.at(2)
                                             : QStringLiteral(LM_SOURCE_DIR) + QStringLiteral("/../shared/testdata/Queen.ged");
    const QString reference = args.size() > 3 ? args.at(3) : QStringLiteral("@I3721@");
    if (!QFileInfo::exists(dataFile)) {
        std::printf("%s not found: the new file's book is left out\n", qPrintable(dataFile));
        return 0;
    }
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    testsupport::ScopedLanguage lang;
    UseBuiltInTexts();
    QTemporaryDir scratch;
    const BenchBookFolders folders(scratch.path());
    gPlacesFile = scratch.filePath(QStringLiteral("miejsca.txt"));
    gBookPageLimit = 0;
    VX_Baza base;
    gVXBaza = &base;
    GED_Gedcom reader;
    gGedcom = &reader;
    ProposalForAll asker;
    const BookFigures figures = MakeBook("new-places-jw", "lindmarrow", dataFile, 0, scratch.path(), reference, &asker);
    PlacePhraseDictionary written;
    written.Load(gPlacesFile);
    std::printf("  places asked %d, in the dictionary's file %d\n", asker.Asked, written.Count());
    gGedcom = nullptr;
    gVXBaza = nullptr;
    bool met = figures.gapMs >= 0.0;
    met = ReportTarget("longest gap ms", figures.gapMs, 200.0) && met;
    met = ReportTarget("longest still stretch ms", figures.stillMs, 200.0) && met;
    return met ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (app.arguments().size() > 1 && app.arguments().at(1) == u"--new-places")
        return NewPlacesBook(app.arguments());
    const int persons = SizeArgument(app.arguments(), 1, 100000, "[persons] | --new-places [gedcom [proband]]");
    const FamilyShape shape{qMax(2, persons / kGenerations / 2 * 2)};
    testsupport::ScopedLanguage lang;
    UseBuiltInTexts();
    QTemporaryDir scratch;
    const BenchBookFolders folders(scratch.path());

    const QString path = scratch.filePath(QStringLiteral("family.vx8"));
    VX_Baza base;
    gVXBaza = &base;
    if (WriteAndLoadFamily(shape, path, base) < 0.0)
        return 1;

    const int youngest = shape.PersonId(kGenerations - 1, shape.PerGeneration / 2);
    const BookFigures ancestors = MakeBook("ancestors-jw", "lindmarrow", path, youngest, scratch.path());
    // The husband of the oldest generation's couple with the most children.
    int root = 0;
    for (int c = 1; c < shape.Couples(); ++c) {
        if (base.FindFamily(shape.UnionId(0, c))->ChildCount() > base.FindFamily(shape.UnionId(0, root))->ChildCount())
            root = c;
    }
    const BookFigures descendants = MakeBook("descendants-xf", "fenwarden", path, shape.PersonId(0, 2 * root), scratch.path());
    gVXBaza = nullptr;
    bool met = ancestors.gapMs >= 0.0 && descendants.gapMs >= 0.0;
    met = ReportTarget("ancestors longest gap ms", ancestors.gapMs, 200.0) && met;
    met = ReportTarget("descendants longest gap ms", descendants.gapMs, 200.0) && met;
    return met ? 0 : 2;
}
