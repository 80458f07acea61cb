// The index of persons of a large book: 100,000 entries under 3,000 surnames (Polish letters,
// feminine and masculine forms), ancestors numbered over 20,000 chart pages. Prints the time
// to add and sort the entries, and to draw the index with chart page references, and the
// number of index pages. Adding and sorting should take under a second, drawing under ten.
// Usage: bench_index [entries]   (100000 by default)

#include "BenchSupport.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "genealogy/Qjtree.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/IndexPage.h"
#include "renderer/KrIndeks.h"
#include "renderer/PageFrame.h"
#include "renderer/PageSetup.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr int kSurnames = 3000;
constexpr int kChartPages = 20000;

QString Surname(int index, bool woman)
{
    static const QStringList stems = QStringLiteral("Kowal Nowac Łęc Żółk Ślus Grod Wiśniew Zieliń Ćwik Mazur")
                                         .split(u' ');
    const QString stem = stems.at(index % stems.size()) + QString::number(index / stems.size());
    switch (index % 4) {
    case 0:
        return stem + (woman ? QStringLiteral("ska") : QStringLiteral("ski"));
    case 1:
        return stem + (woman ? QStringLiteral("cka") : QStringLiteral("cki"));
    case 2:
        return stem + (woman ? QStringLiteral("dzka") : QStringLiteral("dzki"));
    default:
        return stem;
    }
}

// Chart pages of three generations each, grown breadth first from the proband's page.
void AddChartPages(QJ_Tree& tree)
{
    QJ_Page page;
    QJ_Tree::PageInit(page, 1, 4, 7);
    tree.AddPage(page);
    for (int k = 0; tree.PageCount() < kChartPages; ++k) {
        const QJ_Page grown = *tree.PageAt(k);
        for (qint64 root = grown.First; root <= grown.Last && tree.PageCount() < kChartPages; ++root) {
            QJ_Tree::PageInit(page, root, root * 8, root * 8 + 7);
            tree.AddPage(page);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int entries = SizeArgument(app.arguments(), 1, 100000, "[entries]");
    testsupport::ScopedLanguage language;
    ApplyEdition(EditionForExecutable(QStringLiteral("lindmarrow")));

    GF_WachlarzProjekt project;
    GF_WachlarzProjekt::SetDefaults(project, true);
    project.Szerokosc = 21.0;
    project.Wysokosc = 29.7;
    project.ShowPageSchematGraficzny = true;
    project.PageIndeksShowNumeryStron = true;
    gProjekt = &project;
    GF_WachlarzDraw draw;
    draw.BeginDocument(project);
    SetupPage(draw, 1.0);

    QJ_Tree tree;
    AddChartPages(tree);
    const qint64 highest = tree.PageAt(tree.PageCount() - 1)->Last;

    QRandomGenerator random(15);
    QElapsedTimer timer;
    timer.start();
    KR_Indeks index;
    for (int i = 0; i < entries; ++i) {
        const bool woman = i % 2 == 1;
        const qint64 number = 2 + qint64(random.bounded(quint64(highest - 1)));
        index.AddEntry(Surname(random.bounded(kSurnames), woman), QStringLiteral("Imię%1").arg(random.bounded(200)), i,
                       QString::number(number), 10, QStringLiteral("*01-02-1900"), QStringLiteral("+05-03-1970"),
                       1900 + random.bounded(100));
    }
    index.Sort();
    const double sortMs = timer.elapsed();

    timer.restart();
    PageFrame(draw).BeginPage();
    DrawIndex(draw, index, tree, 0);
    const double drawMs = timer.elapsed();

    std::printf("entries %d, headings %d, chart pages %d, index pages %d\n", entries, index.Count(), tree.PageCount(),
                draw.Document->PageCount() - 1);
    const bool sortMet = ReportTarget("add and sort (s)", sortMs / 1000.0, 1.0);
    const bool drawMet = ReportTarget("draw (s)", drawMs / 1000.0, 10.0);
    std::printf("peak resident memory %.0f MB\n", PeakResidentMegabytes());
    gProjekt = nullptr;
    return sortMet && drawMet ? 0 : 2;
}
