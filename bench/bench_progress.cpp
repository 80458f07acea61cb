// Makes the books of a large generated family through the book driver with a progress
// report, as the designer does, and prints per book its persons and pages, the time to draw
// and write it and the longest gap between two reports (from the start to the first and from
// the last to the end of the writing included). The window paints at every report, so the gap
// is how long it stays unpainted. Target: under 200 ms.
// The family: 100,000 persons in 30 generations (bench_tree's); the books: the ancestors
// (JW) of a person of the youngest generation and the descendants (XF) of a man of the oldest.
// Usage: bench_progress [persons]

#include "BenchBookTreeHost.h"
#include "BenchSupport.h"
#include "FamilyGenerator.h"

#include "foundation/Filetemplates.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/Unitdata.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/BookGenerator.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/KrIndeks.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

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

// The longest time without a report while a book is drawn, and where it was.
struct Gaps {
    struct Report {
        const char* part;
        int pages;
    };
    QElapsedTimer clock;
    qint64 lastNs = 0;
    qint64 longestNs = 0;
    Report last{"the start", 0};
    Report from{"", 0};
    Report to{"", 0};
    int reports = 0;

    void Mark(Report at)
    {
        const qint64 now = clock.nsecsElapsed();
        if (now - lastNs > longestNs) {
            longestNs = now - lastNs;
            from = last;
            to = at;
        }
        lastNs = now;
        last = at;
        ++reports;
    }
};

// Draws and writes one book of the edition for the proband into the folder; the longest gap in
// milliseconds, -1 when the tree or the book could not be made.
double MakeBook(const char* name, const char* executable, const QString& dataFile, int proband, const QString& folder)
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
    request.Paginate = true;
    QElapsedTimer timer;
    timer.start();
    const bool built = BuildBookTree(host, request) == 1;
    const double treeMs = timer.nsecsElapsed() / 1e6;
    if (!built) {
        std::printf("%-16s tree not built\n", name);
        return -1.0;
    }
    tree.ComputePersonStatistics();
    tree.ComputeGenerationStatistics();
    if (const VX_Osoba* person = gVXBaza->FindPerson(proband))
        project.ProbantText = person->FormatName(1);

    GF_WachlarzDraw draw;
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
    std::printf("%-16s %6d persons  tree %7.1f ms  %6d pages  drawn in %8.1f ms  written in %8.1f ms  %7d reports  "
                "longest gap %7.1f ms (%s, page %d to %s, page %d)%s%s\n",
                name, tree.PersonCount(), treeMs, drawn, drawnMs, totalMs - drawnMs,
                gaps.reports, gaps.longestNs / 1e6, gaps.from.part, gaps.from.pages, gaps.to.part, gaps.to.pages,
                result.Ok ? "" : "\n  stopped: ", result.Ok ? "" : qPrintable(result.Message));
    gBookTree = nullptr;
    gProjekt = nullptr;
    return gaps.longestNs / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int persons = SizeArgument(app.arguments(), 1, 100000, "[persons]");
    const FamilyShape shape{qMax(2, persons / kGenerations / 2 * 2)};
    testsupport::ScopedLanguage lang;
    LoadDateQualifierWords();
    UpdateNameTexts();
    gDateFormat = QStringLiteral("dd-MM-yyyy");
    const QString sources = QStringLiteral(LM_SOURCE_DIR);
    gProgramFolder = sources + QStringLiteral("/resources");
    GF_FileTemplates templates;
    templates.Folder = gProgramFolder + QStringLiteral("/IMG/");
    templates.PassPhrase = TemplatePassPhrase();
    gFileTemplates = &templates;
    QTemporaryDir scratch;
    gDataFolder = scratch.path() + u'/';

    const QString path = scratch.filePath(QStringLiteral("family.vx8"));
    VX_Baza base;
    gVXBaza = &base;
    if (WriteAndLoadFamily(shape, path, base) < 0.0)
        return 1;

    const int youngest = shape.PersonId(kGenerations - 1, shape.PerGeneration / 2);
    const double ancestors = MakeBook("ancestors-jw", "lindmarrow", path, youngest, scratch.path());
    // The husband of the oldest generation's couple with the most children.
    int root = 0;
    for (int c = 1; c < shape.Couples(); ++c) {
        if (base.FindFamily(shape.UnionId(0, c))->ChildCount() > base.FindFamily(shape.UnionId(0, root))->ChildCount())
            root = c;
    }
    const double descendants = MakeBook("descendants-xf", "fenwarden", path, shape.PersonId(0, 2 * root), scratch.path());
    gVXBaza = nullptr;
    bool met = ancestors >= 0.0 && descendants >= 0.0;
    met = ReportTarget("ancestors longest gap ms", ancestors, 200.0) && met;
    met = ReportTarget("descendants longest gap ms", descendants, 200.0) && met;
    return met ? 0 : 2;
}
