#include "renderer/BookGenerator.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "genealogy/Qjtree.h"
#include "platform/pdf/PdfOptions.h"
#include "renderer/BookFailure.h"
#include "renderer/BookTexts.h"
#include "renderer/ChartNumbers.h"
#include "renderer/ChartPage.h"
#include "renderer/DescendantsScheme.h"
#include "renderer/ExtraPages.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/HeaderFooter.h"
#include "renderer/IndexPage.h"
#include "renderer/IntroductionText.h"
#include "renderer/NarrativeSection.h"
#include "renderer/PageFrame.h"
#include "renderer/PageSetup.h"
#include "renderer/PersonsList.h"
#include "renderer/Statistics.h"
#include "renderer/TitlePage.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

// Sets a section's stage for a scope; the stage is none again afterwards, also on a throw.
class SectionScope {
public:
    SectionScope(GF_WachlarzDraw& draw, int stage) : m_draw(draw) { draw.SetSectionStage(stage); }
    ~SectionScope() { m_draw.SetSectionStage(-1); }
    SectionScope(const SectionScope&) = delete;
    SectionScope& operator=(const SectionScope&) = delete;

private:
    GF_WachlarzDraw& m_draw;
};

// A part of the book begins: the progress hears of it with the pages drawn so far.
void Enter(GF_WachlarzDraw& draw, BookPart part)
{
    draw.Run.Enter(part, draw.Document->PageCount() - 1);
}

void LoadSectionFonts(GF_WachlarzDraw& draw, const GF_WachlarzProjekt& p)
{
    const QString& chars = draw.SubsetChars;
    if (IsEditionJW())
        draw.ChartFrameDescriptionFont = draw.SelectFont(p.PageSchematGraficznyFrameDescriptionFont, chars,
                                                         p.PageSchematGraficznyFrameDescriptionFontColor);
    if (IsEditionXF()) {
        draw.DescendantNamesFont = draw.SelectFont(p.PageSchematListaPotomkowNazImieFont, chars,
                                                   p.PageSchematListaPotomkowImieFontColor);
        draw.DescendantDescriptionsFont = draw.SelectFont(p.PageSchematListaPotomkowOpisFont, chars,
                                                          p.PageSchematListaPotomkowOpisFontColor);
        draw.DescendantIndexFont = draw.SelectFont(p.PageSchematListaPotomkowIndeksyFont, QStringLiteral("<>^0123456789.-"),
                                                   p.PageSchematListaPotomkowIndeksyFontColor);
    }
    draw.ChartFrameHeaderFont = draw.SelectFont(p.PageSchematGraficznyFrameHeaderFont, chars,
                                                p.PageSchematGraficznyFrameHeaderFontColor);
    draw.PersonListTextFont = draw.SelectFont(p.PageWykazOsobTextyFont, chars, p.PageWykazOsobTextyFontColor);
}

// A section that refused its text keeps the reason among the book's warnings.
void Note(QStringList& warnings, const QString& refusal)
{
    if (!refusal.isEmpty())
        warnings.append(refusal);
}

void DrawFrontPages(GF_WachlarzDraw& draw, const BookContext& book, QStringList& warnings)
{
    const GF_WachlarzProjekt& p = book.Project;
    const QJ_Tree& tree = book.Tree;
    draw.PersonListCaptionFont = draw.SelectFont(p.PageWykazOsobPokoleniaFont,
                                                 GenerationCaption(kAllCaptionCharacters, -1),
                                                 p.PageWykazOsobPokoleniaFontColor);
    draw.FrontPages = 0;
    if (p.ShowPageStronaGlowna) {
        Enter(draw, BookPart::TitlePage);
        PageFrame(draw).BeginBarePage();
        DrawTitlePage(draw);
        ++draw.FrontPages;
        if (p.WydrukDwustronny) {
            PageFrame(draw).BeginBarePage();
            ++draw.FrontPages;
        }
    }
    if (p.ShowPageWprowadzenie) {
        const SectionScope stage(draw, 100);
        Enter(draw, BookPart::Introduction);
        PageFrame(draw).BeginPage();
        const VX_Osoba* first = IsEditionJW() ? tree.FindPerson(1) : tree.PersonAt(0);
        Note(warnings, DrawIntroductionPage(draw, IntroductionText(draw, book, first, p.ProbandAndSiblings.size() > 1,
                                                                   p.PageCoverInfoAddProbantsFamilies)));
        // the blank back of the introduction's last leaf
        if (p.WydrukDwustronny && draw.PageInSection % 2 == 0)
            PageFrame(draw).BeginBarePage();
    }
}

void DrawGraphicScheme(GF_WachlarzDraw& draw, const BookContext& book, int pagesBefore, QStringList& warnings)
{
    const SectionScope stage(draw, 5);
    Enter(draw, BookPart::GraphicScheme);
    if (IsEditionXF()) {
        PageFrame(draw).BeginPage();
        Note(warnings, DrawDescendantsScheme(draw, book));
        return;
    }
    const ChartPages charts(book);
    for (int k = 0; k < book.Tree.PageCount(); ++k) {
        PageFrame(draw).BeginPage();
        QString message;
        if (!charts.DrawChartPage(draw, k, pagesBefore, false, &message) && !message.isEmpty())
            warnings.append(message);
    }
}

void DrawAdditionalPages(GF_WachlarzDraw& draw, const GF_WachlarzProjekt& p, QStringList& warnings)
{
    Enter(draw, BookPart::AdditionalPages);
    const int files = std::min({p.PageDodatkoweStronyPlikiNum, static_cast<int>(p.DodatkoweStronyNames.size()),
                                static_cast<int>(p.DodatkoweStronyFiles.size())});
    for (int i = 0; i < files; ++i) {
        PageFrame(draw).BeginPage();
        const QString error = DrawTextFilePage(draw, p.DodatkoweStronyNames.at(i), p.DodatkoweStronyFiles.at(i));
        if (!error.isEmpty())
            warnings.append(error);
    }
    for (int i = 0; i < p.PageDodatkoweStronyNum; ++i) {
        PageFrame(draw).BeginPage();
        DrawEmptyExtraPage(draw);
    }
}

// The chart page with 1-based index k is printed page k + pagesBefore.
void DrawSections(GF_WachlarzDraw& draw, const BookContext& book, int pagesBefore, QStringList& warnings)
{
    const GF_WachlarzProjekt& p = book.Project;
    const bool filled = p.DanePrzodkowTypKsiegi == 0;
    if (p.ShowPageSchematGraficzny)
        DrawGraphicScheme(draw, book, pagesBefore, warnings);
    if (IsEditionJW() && p.ShowPageWykazOsob) {
        const SectionScope stage(draw, 6);
        Enter(draw, BookPart::PersonsList);
        DrawPersonsList(draw, book);
    }
    if (p.ShowPageSchematNarracyjny && filled) {
        const SectionScope stage(draw, 7);
        Enter(draw, BookPart::Narrative);
        PageFrame(draw).BeginPage();
        Note(warnings, DrawNarrativeSection(draw, book));
    }
    if (p.ShowPageStatystyka && filled) {
        Enter(draw, BookPart::Statistics);
        PageFrame(draw).BeginPage();
        DrawStatistics(draw, book.Tree);
    }
    if (p.ShowPageIndeks && filled) {
        const SectionScope stage(draw, 9);
        Enter(draw, BookPart::Index);
        PageFrame(draw).BeginPage();
        Note(warnings, DrawIndex(draw, book.Index, book.Tree, pagesBefore));
    }
    if (p.ShowPageDodatkoweStrony && p.PageDodatkoweStronyNum != 0)
        DrawAdditionalPages(draw, p, warnings);
}

void SetInformation(GF_WachlarzDraw& draw, const GF_WachlarzProjekt& p)
{
    PdfDocument& doc = *draw.Document;
    doc.SetInformation(pdfopt::InfoCreator, LangText(IsEditionXF() ? "PROGRAM_NAME_WWW_XF" : "PROGRAM_NAME_WWW_JW"));
    doc.SetInformation(pdfopt::InfoTitle, p.PageTitleTitle.simplified());
    doc.SetInformation(pdfopt::InfoSubject, draw.ProbandName.simplified());
    doc.SetInformation(pdfopt::InfoAuthor, QString());
    doc.SetInformation(pdfopt::InfoKeywords, QString());
    doc.SetInformation(pdfopt::InfoProducer, QString());
    // The designer asks before it replaces a book that another project wrote. The project's
    // identity, never its file: a book goes to relatives and print shops, its folders do not.
    doc.SetInformation(pdfopt::InfoProject, p.ProjektID);
}

BookResult Failure(const QString& message)
{
    BookResult result;
    result.Message = message;
    return result;
}

} // namespace

void CompleteTwoSided(GF_WachlarzDraw& draw)
{
    const GF_WachlarzProjekt& p = *draw.Projekt;
    if (draw.Document->PageCount() % 2 == 1) {
        if (p.ShowPageDodatkoweStrony && p.PageDodatkoweStronyNum > 0) {
            PageFrame(draw).BeginPage();
            DrawEmptyExtraPage(draw);
        } else {
            PageFrame(draw).BeginBarePage();
        }
    }
    PageFrame(draw).BeginBarePage();
}

void InsertBlankLeaves(GF_WachlarzDraw& draw)
{
    PdfDocument& doc = *draw.Document;
    const int pages = doc.PageCount();
    if (pages <= 1)
        return;
    draw.Run.CheckPages(2 * pages);
    for (int k = pages + 1; k >= 2; --k) {
        doc.InsertPages(k, 1);
        doc.SelectPage(k);
        FurnishPage(draw, false, false, true, true);
        draw.Run.Report(doc.PageCount());
    }
}

BookResult RecordBook(GF_WachlarzDraw& draw, const BookContext& book, const BookProgressReport& progress)
{
    GF_WachlarzProjekt& project = book.Project;
    BookResult result;
    // The report belongs to this book only: whoever gave it may be gone by the next one.
    const auto forgetProgress = qScopeGuard([&draw] { draw.Run.Progress = nullptr; });
    // the places the book adds to the dictionary are written once, drawn or not
    const PlacePhraseWritesHeld placesWrittenOnce(project.PlacePhrases);
    try {
        draw.BeginDocument(project, PictureCopies::OwnedByTheDocument);
        draw.Run.PageLimit = gBookPageLimit;
        draw.Run.Progress = progress;
        draw.ProbandName = ProbandNameText(project, book.Base, draw.NameMode);
        SetupPage(draw, 1.0);
        DrawFrontPages(draw, book, result.Warnings);
        draw.SubsetChars = ComposeBookPersonTexts(draw, book);
        LoadSectionFonts(draw, project);
        FillBookIndex(draw, book);
        DrawSections(draw, book, draw.Document->PageCount() - 1 - draw.FrontPages, result.Warnings);
        if (draw.Document->PageCount() <= 1)
            return Failure(LangText("KSIEGA_BEZ_STRON"));
        Enter(draw, BookPart::Finishing);
        if (project.WydrukDwustronny)
            CompleteTwoSided(draw);
        draw.Document->DeletePages(1, 1);
        if (project.WydrukDwukartkowy)
            InsertBlankLeaves(draw);
        SetInformation(draw, project);
        // A state the drawing could not restore leaves a book drawn wrongly.
        draw.Run.ThrowKept();
        // so do pages lost since the last page was begun
        draw.ThrowPagesFailure();
    } catch (...) {
        return Failure(BookStoppedMessage());
    }
    result.Ok = true;
    result.Pages = draw.Document->PageCount();
    result.MissingPhotos = draw.MissingPhotos;
    return result;
}

BookResult GenerateBook(GF_WachlarzDraw& draw, const BookContext& book, const QString& fileName,
                        const BookProgressReport& progress)
{
    BookResult result;
    // written or not, nothing of the book stays: its pages, their temporary file, its pictures
    const auto release = qScopeGuard([&draw] { draw.EndDocument(); });
    try {
        result = RecordBook(draw, book, progress);
        if (!result.Ok)
            return result;
        // Writing a long book takes a while too: the progress hears of it page by page, after
        // the pages of the whole book, then of the file's finishing until it is on disk.
        if (progress) {
            const int pages = result.Pages;
            progress(BookPart::Finishing, pages);
            progress(BookPart::Saving, 0);
            draw.Document->SetSaveProgress([&progress, pages](int done, int total) {
                if (done <= pages)
                    progress(BookPart::Saving, done);
                else
                    progress(BookPart::FileFinishing, int(qint64(kFileFinishingSteps) * (done - pages) / qMax(1, total - pages)));
            });
        }
        if (!draw.Document->Save(fileName)) {
            result.Ok = false;
            result.Message = FormatChecked(LangText("KSIEGA_BLAD_ZAPISU"), {fileName, draw.Document->LastError()});
        }
    } catch (...) {
        result.Ok = false;
        result.Message = BookStoppedMessage();
    }
    return result;
}

BookResult GenerateBook(GF_WachlarzDraw& draw, GF_WachlarzProjekt& project, const QString& fileName,
                        const BookProgressReport& progress)
{
    const std::optional<BookContext> book = ProgramBookContext(project);
    if (!book)
        return Failure(LangText("KSIEGA_BRAK_DRZEWA"));
    return GenerateBook(draw, *book, fileName, progress);
}
