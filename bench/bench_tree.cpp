// Builds the book trees of a large generated family: 100,000 persons in 30 generations,
// each child given a couple of the generation above from a narrow window, so that lines
// meet again and again (pedigree collapse). Prints the load time and, for the ancestors of
// a person of the youngest generation and the descendants of one of the oldest, the build
// time and the node counts. Each build should take less time than loading the file did.
// Usage: bench_tree [persons]   (100000 by default, spread evenly over the 30 generations)

#include "BenchSupport.h"
#include "BenchBookTreeHost.h"
#include "FamilyGenerator.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

struct BuildResult {
    int result;
    double ms;
};

BuildResult TimedBuild(BenchHost& host, const QString& path, int proband)
{
    BookTreeRequest request;
    request.DataFile = path;
    request.ProbandId = proband;
    request.Paginate = true;
    QElapsedTimer timer;
    timer.start();
    const int result = BuildBookTree(host, request);
    return {result, timer.nsecsElapsed() / 1e6};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int persons = SizeArgument(app.arguments(), 1, 100000, "[persons]");
    const FamilyShape shape{qMax(2, persons / kGenerations / 2 * 2)};
    testsupport::ScopedLanguage lang;
    VX_Baza base;
    gVXBaza = &base;
    QJ_Tree tree;
    gBookTree = &tree;
    GF_WachlarzProjekt project;
    gProjekt = &project;
    QTemporaryDir scratch;
    gDataFolder = scratch.path() + u'/';

    const QString path = scratch.filePath(QStringLiteral("family.vx8"));
    const double loadMs = WriteAndLoadFamily(shape, path, base);
    if (loadMs < 0.0)
        return 1;

    BenchHost host;
    ApplyEdition(EditionForExecutable(QStringLiteral("lindmarrow")));
    GF_WachlarzProjekt::SetDefaults(project, true);
    project.ShowPageSchematGraficzny = true;
    const BuildResult ancestors = TimedBuild(host, path, shape.PersonId(kGenerations - 1, shape.PerGeneration / 2));
    int repeats = 0;
    int blanks = 0;
    for (int i = 0; i < tree.PersonCount(); ++i) {
        repeats += tree.PersonAt(i)->RepeatMark;
        blanks += tree.PersonAt(i)->Id == -1 && tree.PersonAt(i)->RepeatMark == 0 ? 1 : 0;
    }
    std::printf("ancestors (JW): %.1f ms, result %d, %d nodes (%d repeat placeholders, %d blanks), "
                "%d generations, %d chart pages, %d in the person base\n",
                ancestors.ms, ancestors.result, tree.PersonCount(), repeats, blanks, tree.HighestGeneration,
                tree.PageCount(), project.Persons.Count());

    ApplyEdition(EditionForExecutable(QStringLiteral("fenwarden")));
    GF_WachlarzProjekt::SetDefaults(project, true);
    // The husband of the oldest generation's couple with the most children.
    int root = 0;
    for (int c = 1; c < shape.Couples(); ++c) {
        if (base.FindFamily(shape.UnionId(0, c))->ChildCount() > base.FindFamily(shape.UnionId(0, root))->ChildCount())
            root = c;
    }
    const BuildResult descendants = TimedBuild(host, path, shape.PersonId(0, 2 * root));
    int spouses = 0;
    for (int i = 0; i < tree.PersonCount(); ++i)
        spouses += tree.PersonAt(i)->SpouseEntry ? 1 : 0;
    std::printf("descendants (XF): %.1f ms, result %d, %d nodes (%d spouse entries), %d generations\n",
                descendants.ms, descendants.result, tree.PersonCount(), spouses, tree.HighestGeneration);

    const bool ancestorsMet = ReportTarget("ancestors build / load", ancestors.ms / loadMs, 1.0);
    const bool descendantsMet = ReportTarget("descendants build / load", descendants.ms / loadMs, 1.0);
    gProjekt = nullptr;
    gBookTree = nullptr;
    gVXBaza = nullptr;
    return ancestorsMet && descendantsMet ? 0 : 2;
}
