// Settings that leave a section's text no room: a book file cannot set them, and a project
// that holds them anyway (the designer's font edits take any size) gets those sections
// refused with a note instead of a page for every word.
#include "NarrativeFixture.h"
#include "QuietBookTreeHost.h"

#include "foundation/ProjectSettingsBook.h"
#include "foundation/TextFormat.h"
#include "genealogy/BookTreeBuilder.h"
#include "renderer/BookGenerator.h"
#include "renderer/PageFrame.h"
#include "renderer/PageSetup.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

namespace {

using renderertest::NarrativeFixture;
using renderertest::QuietHost;
using P = GF_WachlarzProjekt;

// A section whose text flows: the font of that text and the title that names the section.
struct Section {
    // Pointers to members let one loop set the font and read the title of whichever section an
    // edition lists.
    QString P::*font;
    QString P::*title;
};

// An edition is chosen by its executable name, with the proband the sample file's book is built
// from in that edition.
struct Edition {
    const char* executable;
    int proband;
    std::vector<Section> sections;  // in book order
};

const Section kIntroduction{&P::PageCoverInfoFont, &P::PageCoverTitle};
const Section kNarrative{&P::PageSchematNarracyjnyOpisFont, &P::PageSchematNarracyjnyTitle};
const Section kIndex{&P::PageIndeksItemFont, &P::PageIndeksTitle};
const Section kDescendants{&P::PageSchematListaPotomkowOpisFont, &P::PageSchematListaPotomkowTitle};

// The sections stay in the order the book records them, because the expected warnings are compared
// below as an ordered list.
const Edition kEditions[] = {{"lindmarrow", 3, {kIntroduction, kNarrative, kIndex}},
                             {"fenwarden", 26, {kIntroduction, kDescendants, kNarrative, kIndex}}};

class TextRoomTest : public NarrativeFixture, public ::testing::WithParamInterface<Edition> {
protected:
    // The sample family's book of the edition on A4, its sections all shown.
    void Open()
    {
        UseEdition(GetParam().executable);
        ASSERT_TRUE(base.OpenDataFile(QStringLiteral(LM_SOURCE_DIR "/samples/nowakowie.vx8"), true, QString()))
            << base.LastError.toStdString();
        BookTreeRequest request;
        request.ProbandId = GetParam().proband;
        request.Paginate = true;
        // The tree must build with result 1 before anything is recorded; the host's messages
        // explain a failure.
        ASSERT_EQ(BuildBookTree(host, request), 1) << qPrintable(host.messages.join(u'\n'));
        tree.ComputePersonStatistics();
        tree.ComputeGenerationStatistics();
        project->ProbantText = base.FindPerson(GetParam().proband)->FormatName(1);
        project->ShowPageDodatkoweStrony = false;
    }

    BookResult Record()
    {
        // Checked with EXPECT rather than ASSERT because gtest's fatal assertions only compile in
        // functions returning void.
        BookResult result = RecordBook(draw, Book());
        EXPECT_TRUE(result.Ok) << qPrintable(result.Message);
        return result;
    }

    // Every text line drawn in the book, page after page.
    QString BookText()
    {
        QString text;
        for (int page = 1; page <= Doc().PageCount(); ++page) {
            for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
                for (const PdfTextLine& line : op->Lines)
                    text += line.Text + u' ';
            }
        }
        // Simplifying collapses line breaks and repeated blanks into single spaces, so a note
        // wrapped over several lines still matches as one string.
        return text.simplified();
    }

    QuietHost host;
};

TEST_P(TextRoomTest, FileWithThousandPointFontsLeavesTheBookAsItIs)
{
    Open();
    // The page count with the sample settings is the baseline both for the reimported settings and
    // for the refusals.
    const int pages = Record().Pages;

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("fonts.jwq"));
    ASSERT_TRUE(ExchangeBookSettings(*project, false, file, false));
    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray bytes = settings.readAll();
    // The exported file is read as UTF-16, two bytes per character, and is written back the same
    // way below.
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    settings.close();
    // Each match keeps "Font=<name>, " in its group and swaps only the size; at least 25 fonts
    // must be found, so the edit reaches the sections.
    static const QRegularExpression kSizes(QStringLiteral("(Font=[^,\r\n]*, )\\d+pt"));
    ASSERT_GE(text.count(kSizes), 25);
    text.replace(kSizes, QStringLiteral("\\11000pt"));
    // The left margin entry is rewritten to 15 as well.
    text.replace(QStringLiteral("PageMarginLeft=2#5"), QStringLiteral("PageMarginLeft=15"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    settings.close();

    // After import the narrative font keeps 10pt and the margin stays 2.5, so neither the 1000pt
    // sizes nor the margin are applied, and the book must record with the same pages and no
    // warnings.
    ASSERT_TRUE(ExchangeBookSettings(*project, true, file, false));
    EXPECT_EQ(project->PageSchematNarracyjnyOpisFont, QStringLiteral("Tahoma, 10pt"));
    EXPECT_DOUBLE_EQ(project->PageMarginLeft, 2.5);
    const BookResult result = Record();
    EXPECT_EQ(result.Pages, pages);
    EXPECT_TRUE(result.Warnings.isEmpty()) << qPrintable(result.Warnings.join(u'\n'));
}

TEST_P(TextRoomTest, SectionsWithoutRoomAreRefusedWithANote)
{
    Open();
    const int pages = Record().Pages;
    QStringList refusals;
    for (const Section& section : GetParam().sections) {
        // Each listed section's font becomes 1000pt through its member pointer, and its expected
        // note is built from the section's title and that size.
        project.get()->*section.font = QStringLiteral("Tahoma, 1000pt");
        refusals << FormatChecked(LangText("BLAD_STRONA_ZA_MALA_NA_TEKST"), {project.get()->*section.title, qint64(1000)});
    }
    const BookResult result = Record();
    // List equality checks both the notes and their order.
    EXPECT_EQ(result.Warnings, refusals);
    EXPECT_LE(result.Pages, pages) << "a refused section takes its first page only";
    // Each note must also be drawn in the book, not only reported in the result.
    const QString text = BookText();
    for (const QString& refusal : refusals)
        EXPECT_TRUE(text.contains(refusal)) << qPrintable(refusal);
}

INSTANTIATE_TEST_SUITE_P(Editions, TextRoomTest, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.executable); });

// A column's width and top in centimetres, its font size, and whether ten letters across and three
// lines down fit.
struct ColumnCase {
    const char* name;
    double widthCm;
    double topCm;
    int size;
    bool fits;
};

class TextColumnTest : public renderertest::RendererFixture, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(TextColumnTest, HoldsTenLettersAcrossAndThreeLinesDown)
{
    SetUpA4Page();
    const ColumnCase& c = GetParam();
    const FontSlot font = draw.SelectFont(QStringLiteral("Tahoma, %1pt").arg(c.size), QString(), 0);
    QString message;
    PageFrame frame(draw);
    // The continuation sets the column's top; Y is placed at 4 cm before the check.
    frame.SetContinuation(draw.CmToUnits(c.topCm));
    frame.Y = draw.CmToUnits(4.0);
    // When the column fails, the check draws the note itself, so page 1 holds text ops exactly
    // when fits is false.
    const bool fits = TextColumnFits(draw, frame, QStringLiteral("Wstęp"), draw.CmToUnits(c.widthCm), font, message);
    EXPECT_EQ(fits, c.fits);
    EXPECT_EQ(message.isEmpty(), c.fits);
    EXPECT_EQ(OpsOf<PdfTextOp>(1).empty(), c.fits) << "the note stands on the page";
    if (!c.fits) {
        // The note names the section's title and the requested point size, for example 200 for the
        // case too large for the width.
        EXPECT_EQ(message, FormatChecked(LangText("BLAD_STRONA_ZA_MALA_NA_TEKST"), {QStringLiteral("Wstęp"), qint64(c.size)}));
    }
}

// A4 with margins of 1.5 cm at the bottom: the text reaches 26.7 cm, less 1 cm above the footer.
// A column's top never lies below half of that: the page frame keeps it there.
INSTANTIATE_TEST_SUITE_P(Columns, TextColumnTest,
                         ::testing::Values(ColumnCase{"WholeTextArea", 17.0, 2.5, 10, true},
                                           ColumnCase{"LargePrint", 17.0, 2.5, 48, true},
                                           ColumnCase{"LowOnThePage", 17.0, 24.0, 10, true},
                                           ColumnCase{"TooNarrow", 1.0, 2.5, 10, false},
                                           ColumnCase{"TooLargeForTheWidth", 17.0, 2.5, 200, false},
                                           ColumnCase{"TooLowForThreeLinesComesUp", 17.0, 26.0, 10, true},
                                           ColumnCase{"BelowThePageComesUp", 17.0, 40.0, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
