// Writes whole books into the folder given on the command line and prints, per book, its
// pages, the time to record it, the time to save it and the file size: the sample family in
// editions JW and XF, in Polish and English, and the ancestors of @I1@ of royal92.ged (10
// generations, every section on) when the public test files are at hand. Target: the royal92
// book recorded in under 1 s, and every page's preview image (72 dpi) made in under 50 ms.
// Usage: bench_book <folder>

#include "BenchSupport.h"
#include "BenchBookTreeHost.h"

#include "foundation/Filetemplates.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/Unitdata.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/Gedcom.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/BookGenerator.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/KrIndeks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>
#include <memory>

namespace {

struct Book {
    const char* name;
    const char* executable;
    const char* language;
    QString dataFile;
    QString proband;   // GEDCOM reference, or the Trevmoor id in decimal
    int generations;   // 0 the project's default
};

struct Figures {
    bool ok = false;
    double recordMs = 0.0;
    double slowestPreviewMs = 0.0;
    int slowestPage = 0;
};

Figures WriteBook(const Book& book, const QString& folder)
{
    Figures figures;
    const bool polish = QString::fromLatin1(book.language) == u"PL";
    QLocale::setDefault(QLocale(polish ? QLocale::Polish : QLocale::English, polish ? QLocale::Poland : QLocale::UnitedKingdom));
    testsupport::ScopedLanguage lang(QString::fromLatin1(book.language));
    LoadDateQualifierWords();
    UpdateNameTexts();
    gDateFormat = QStringLiteral("dd-MM-yyyy");
    ApplyEdition(EditionForExecutable(QString::fromLatin1(book.executable)));

    VX_Baza base;
    gVXBaza = &base;
    QJ_Tree tree;
    gBookTree = &tree;
    KR_Indeks index;
    gIndeks = &index;
    GED_Gedcom reader;
    gGedcom = &reader;
    auto project = std::make_unique<GF_WachlarzProjekt>();
    gProjekt = project.get();
    GF_WachlarzProjekt::SetDefaults(*project, true);
    project->ShowPageDodatkoweStrony = false;
    project->HeaderAddSectionName = true;
    project->PageTitleTitle = QString::fromLatin1(book.name);
    if (book.generations > 0)
        project->DanePrzodkowMaxGeneration = book.generations;

    BenchHost host;
    BookTreeRequest request;
    request.DataFile = book.dataFile;
    request.Paginate = true;
    bool isNumber = false;
    request.ProbandId = book.proband.toInt(&isNumber);
    if (!isNumber) {
        request.ProbandId = 0;
        request.ProbandReference = book.proband;
    }
    if (BuildBookTree(host, request) != 1) {
        std::printf("%-14s tree not built\n", book.name);
        return figures;
    }
    tree.ComputePersonStatistics();
    tree.ComputeGenerationStatistics();
    if (const VX_Osoba* proband = base.FindPerson(project->ProbantID))
        project->ProbantText = proband->FormatName(1);

    GF_WachlarzDraw draw;
    QElapsedTimer timer;
    timer.start();
    const BookResult result = RecordBook(draw, *project);
    figures.recordMs = timer.nsecsElapsed() / 1e6;
    if (!result.Ok) {
        std::printf("%-14s failed: %s\n", book.name, qPrintable(result.Message));
        return figures;
    }
    const QString file = folder + u'/' + QString::fromLatin1(book.name) + QStringLiteral(".pdf");
    timer.restart();
    const bool saved = draw.Document->Save(file);
    const double saveMs = timer.nsecsElapsed() / 1e6;
    for (int page = 1; page <= draw.Document->PageCount(); ++page) {
        timer.restart();
        draw.Document->RenderPageToImage(page, 72.0);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (ms > figures.slowestPreviewMs) {
            figures.slowestPreviewMs = ms;
            figures.slowestPage = page;
        }
    }
    std::printf("%-14s %4d persons %4d pages  record %8.1f ms  save %8.1f ms  %8.1f kB  slowest preview %6.1f ms (page %d)%s\n",
                book.name, tree.PersonCount(), result.Pages, figures.recordMs, saveMs, QFileInfo(file).size() / 1024.0,
                figures.slowestPreviewMs, figures.slowestPage, saved ? "" : "  NOT SAVED");
    figures.ok = saved;
    gGedcom = nullptr;
    gIndeks = nullptr;
    gBookTree = nullptr;
    gVXBaza = nullptr;
    gProjekt = nullptr;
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
    gProgramFolder = sources + QStringLiteral("/resources");
    GF_FileTemplates templates;
    templates.Folder = gProgramFolder + QStringLiteral("/IMG/");
    templates.PassPhrase = TemplatePassPhrase();
    gFileTemplates = &templates;
    gDataFolder = folder + u'/';

    const QString sample = sources + QStringLiteral("/samples/nowakowie.vx8");
    const Book books[] = {{"nowakowie-jw-pl", "lindmarrow", "PL", sample, QStringLiteral("3"), 0},
                          {"nowakowie-jw-en", "lindmarrow", "EN", sample, QStringLiteral("3"), 0},
                          {"nowakowie-xf-pl", "fenwarden", "PL", sample, QStringLiteral("26"), 0},
                          {"nowakowie-xf-en", "fenwarden", "EN", sample, QStringLiteral("26"), 0}};
    bool met = true;
    for (const Book& book : books)
        met = WriteBook(book, folder).ok && met;

    const QString royal = sources + QStringLiteral("/../shared/testdata/royal92.ged");
    if (!QFileInfo::exists(royal)) {
        std::printf("royal92.ged not found beside the sources: its book is left out\n");
        return met ? 0 : 2;
    }
    const Figures figures = WriteBook({"royal92-jw-en", "lindmarrow", "EN", royal, QStringLiteral("@I1@"), 10}, folder);
    met = figures.ok && met;
    met = ReportTarget("royal92 record ms", figures.recordMs, 1000.0) && met;
    met = ReportTarget("royal92 slowest preview ms", figures.slowestPreviewMs, 50.0) && met;
    return met ? 0 : 2;
}
