// Writes whole books into the folder given on the command line and prints, per book, its
// pages, the time to record it, the time to save it and the file size: the sample family in
// editions JW and XF, in Polish and English, and from royal92.ged the ancestors of @I1@ (10
// generations, every section on) and the descendants of @I2018@ when the public test files are
// at hand. Target: the royal92 ancestors recorded in under 1 s, and every page's preview image
// (72 dpi) made in under 50 ms.
// Usage: bench_book <folder>

#include "BenchBookWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

BenchBookFigures WriteBook(const BenchBook& book, const QString& folder)
{
    const BenchBookFigures figures = WriteBenchBook(book, folder, true);
    if (figures.pages > 0)
        std::printf("%-14s %4d persons %4d pages  record %8.1f ms  save %8.1f ms  %8.1f kB  slowest preview %6.1f ms (page %d)%s\n",
                    book.name, figures.persons, figures.pages, figures.recordMs, figures.saveMs, figures.fileBytes / 1024.0,
                    figures.slowestPreviewMs, figures.slowestPage, figures.ok ? "" : "  NOT SAVED");
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (app.arguments().size() < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 1;
    }
    const QString folder = app.arguments().at(1);
    QDir().mkpath(folder);
    const QString sources = QStringLiteral(LM_SOURCE_DIR);
    const BenchBookFolders folders(folder);

    const QString sample = sources + QStringLiteral("/samples/nowakowie.vx8");
    const BenchBook books[] = {{"nowakowie-jw-pl", "lindmarrow", "PL", sample, QStringLiteral("3"), 0},
                               {"nowakowie-jw-en", "lindmarrow", "EN", sample, QStringLiteral("3"), 0},
                               {"nowakowie-xf-pl", "fenwarden", "PL", sample, QStringLiteral("26"), 0},
                               {"nowakowie-xf-en", "fenwarden", "EN", sample, QStringLiteral("26"), 0}};
    bool met = true;
    for (const BenchBook& book : books)
        met = WriteBook(book, folder).ok && met;

    const QString royal = sources + QStringLiteral("/../shared/testdata/royal92.ged");
    if (!QFileInfo::exists(royal)) {
        std::printf("royal92.ged not found beside the sources: its book is left out\n");
        return met ? 0 : 2;
    }
    const BenchBookFigures figures = WriteBook({"royal92-jw-en", "lindmarrow", "EN", royal, QStringLiteral("@I1@"), 10}, folder);
    met = figures.ok && met;
    met = ReportTarget("royal92 record ms", figures.recordMs, 1000.0) && met;
    met = ReportTarget("royal92 slowest preview ms", figures.slowestPreviewMs, 50.0) && met;
    met = WriteBook({"royal92-xf-en", "fenwarden", "EN", royal, QStringLiteral("@I2018@"), 0}, folder).ok && met;
    return met ? 0 : 2;
}
