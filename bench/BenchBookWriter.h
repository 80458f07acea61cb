#pragma once

// Records and saves one whole book the way the program does, for the book benchmarks: the
// data file loaded without photos, the tree built and paginated, every section drawn, the
// file written, and optionally every page's preview image made.

#include "BenchBookTreeHost.h"
#include "BenchSupport.h"

#include "foundation/Filetemplates.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/Unitdata.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/Gedcom.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "platform/ScratchFile.h"
#include "renderer/BookGenerator.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/KrIndeks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <memory>

// The program's folder and file templates taken from the sources, and the data folder, for as
// long as the object lives.
class BenchBookFolders {
public:
    explicit BenchBookFolders(const QString& dataFolder)
    {
        gProgramFolder = QStringLiteral(LM_SOURCE_DIR) + QStringLiteral("/resources");
        m_templates.Folder = gProgramFolder + QStringLiteral("/IMG/");
        m_templates.PassPhrase = TemplatePassPhrase();
        gFileTemplates = &m_templates;
        gDataFolder = dataFolder + u'/';
    }
    ~BenchBookFolders() { gFileTemplates = nullptr; }
    BenchBookFolders(const BenchBookFolders&) = delete;
    BenchBookFolders& operator=(const BenchBookFolders&) = delete;

private:
    GF_FileTemplates m_templates;
};

struct BenchBook {
    const char* name;
    const char* executable; // "lindmarrow" the ancestors, "fenwarden" the descendants
    const char* language;
    QString dataFile;
    QString proband;   // GEDCOM reference, or the Trevmoor id in decimal
    int generations;   // 0 no limit
    bool twoLeaf = false; // a blank leaf after every page
};

struct BenchBookFigures {
    bool ok = false;
    int persons = 0;
    int pages = 0;
    double recordMs = 0.0;
    double saveMs = 0.0;
    double releaseMs = 0.0; // the recorded document given back
    double treeMb = 0.0;   // resident when the tree is built
    double recordedPeakMb = 0.0; // the process's peak when the book is recorded, before saving
    qint64 fileBytes = 0;
    qint64 storeBytes = 0; // the page store's file when the book is recorded
    double slowestPreviewMs = 0.0;
    int slowestPage = 0;

    double MsPerPage() const { return pages > 0 ? (recordMs + saveMs) / pages : 0.0; }
};

// The bytes of the files this process holds open in the scratch folder: they have no name
// there, but the system still shows them by the folder they were made in.
inline qint64 ScratchFileBytes()
{
    const QString folder = QFileInfo(ScratchFolder()).canonicalFilePath() + u'/';
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    qint64 bytes = 0;
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = descriptors.filePath(fd);
        if (QFile::symLinkTarget(path).startsWith(folder))
            bytes += QFileInfo(path).size();
    }
    return bytes;
}

// Writes the book into folder as <name>.pdf; previews makes every page's 72-dpi preview too.
inline BenchBookFigures WriteBenchBook(const BenchBook& book, const QString& folder, bool previews)
{
    BenchBookFigures figures;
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
    GED_Gedcom reader;
    gGedcom = &reader;
    auto project = std::make_unique<GF_WachlarzProjekt>();
    gProjekt = project.get();
    GF_WachlarzProjekt::SetDefaults(*project, true);
    project->ShowPageDodatkoweStrony = false;
    project->HeaderAddSectionName = true;
    project->PageTitleTitle = QString::fromLatin1(book.name);
    project->DanePrzodkowMaxGeneration = book.generations;
    project->WydrukDwukartkowy = book.twoLeaf;
    // the benchmarks make books past the program's page limit
    gBookPageLimit = 0;

    const auto finish = [&] {
        gGedcom = nullptr;
        gBookTree = nullptr;
        gVXBaza = nullptr;
        gProjekt = nullptr;
        return figures;
    };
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
        return finish();
    }
    tree.ComputePersonStatistics();
    tree.ComputeGenerationStatistics();
    if (const VX_Osoba* proband = base.FindPerson(project->ProbantID))
        project->ProbantText = proband->FormatName(1);
    figures.persons = tree.PersonCount();
    figures.treeMb = ResidentMegabytes();

    auto drawing = std::make_unique<GF_WachlarzDraw>();
    GF_WachlarzDraw& draw = *drawing;
    QElapsedTimer timer;
    timer.start();
    const BookResult result = RecordBook(draw, BookContext{*project, tree, base, index});
    figures.recordMs = timer.nsecsElapsed() / 1e6;
    if (!result.Ok) {
        std::printf("%-14s failed: %s\n", book.name, qPrintable(result.Message));
        return finish();
    }
    figures.pages = result.Pages;
    figures.recordedPeakMb = PeakResidentMegabytes();
    figures.storeBytes = ScratchFileBytes();
    const QString file = folder + u'/' + QString::fromLatin1(book.name) + QStringLiteral(".pdf");
    timer.restart();
    figures.ok = draw.Document->Save(file);
    figures.saveMs = timer.nsecsElapsed() / 1e6;
    if (!figures.ok)
        std::printf("%-14s not saved: %s\n", book.name, qPrintable(draw.Document->LastError()));
    figures.fileBytes = QFileInfo(file).size();
    for (int page = 1; previews && page <= draw.Document->PageCount(); ++page) {
        timer.restart();
        draw.Document->RenderPageToImage(page, 72.0);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (ms > figures.slowestPreviewMs) {
            figures.slowestPreviewMs = ms;
            figures.slowestPage = page;
        }
    }
    timer.restart();
    drawing.reset();
    figures.releaseMs = timer.nsecsElapsed() / 1e6;
    return finish();
}
