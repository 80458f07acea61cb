// Whole books of the sample family written to PDF files and read back with poppler and qpdf,
// in both book editions; the files stay in the build folder's renderer-pages/ to be looked at.
#include "NarrativeFixture.h"
#include "QuietBookTreeHost.h"

#include "genealogy/BookTreeBuilder.h"
#include "genealogy/Gedcom.h"
#include "platform/PdfTestTools.h"
#include "renderer/BookGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace {

using renderertest::NarrativeFixture;

using renderertest::QuietHost;

struct Edition {
    const char* executable;
    int proband;   // JW: Zofia Nowak with both parents' lines; XF: Michał Nowak, the eldest
    const char* file;
};

const Edition kEditions[] = {{"lindmarrow", 3, "book-jw.pdf"}, {"fenwarden", 26, "book-xf.pdf"}};

class BookGeneratorTest : public NarrativeFixture, public ::testing::WithParamInterface<Edition> {
protected:
    void Open(const Edition& edition, const QString& dataFile = QStringLiteral(LM_SOURCE_DIR "/samples/nowakowie.vx8"))
    {
        UseEdition(edition.executable);
        project->Szerokosc = 21.0;
        project->Wysokosc = 29.7;
        project->HeaderAddSectionName = true;
        project->ShowPageDodatkoweStrony = false;
        project->PageTitleTitle = QStringLiteral("Nowakowie");
        BuildBookOf(dataFile, edition.proband, base, tree, *project, host);
    }

    static QString Folder()
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renderer-pages");
        QDir().mkpath(folder);
        return folder;
    }

    BookResult Write(const QString& file)
    {
        const BookResult result = GenerateBook(draw, Book(), file);
        EXPECT_TRUE(result.Ok) << qPrintable(result.Message);
        return result;
    }

    static int PdfPages(const QString& file)
    {
        const auto info = pdftest::Run(QStringLiteral("pdfinfo"), {file});
        EXPECT_EQ(info.ExitCode, 0) << qPrintable(info.Errors);
        for (const QString& line : info.Output.split(u'\n')) {
            if (line.startsWith(QStringLiteral("Pages:")))
                return line.mid(6).trimmed().toInt();
        }
        return -1;
    }

    static QStringList PageTexts(const QString& file)
    {
        const auto text = pdftest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                                    QStringLiteral("UTF-8"), file, QStringLiteral("-")});
        EXPECT_EQ(text.ExitCode, 0) << qPrintable(text.Errors);
        return text.Output.split(u'\f');
    }

    QuietHost host;
};

TEST_P(BookGeneratorTest, SampleFamilyBookIsWholeEmbeddedAndRepeatable)
{
    PDFTEST_REQUIRE_TOOL("pdfinfo");
    PDFTEST_REQUIRE_TOOL("pdftotext");
    PDFTEST_REQUIRE_TOOL("pdffonts");
    PDFTEST_REQUIRE_TOOL("qpdf");
    qputenv("SOURCE_DATE_EPOCH", "1700000000");
    Open(GetParam());
    const QString file = Folder() + u'/' + QString::fromLatin1(GetParam().file);
    const BookResult result = Write(file);
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(PdfPages(file), result.Pages);

    const QStringList pages = PageTexts(file);
    ASSERT_GE(pages.size(), 6);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Nowakowie"))) << qPrintable(pages[0]);
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Strona:"))) << "the title page carries no number";
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Strona: 1"))) << qPrintable(pages[1]);

    // the narrative's running header from its second page on, the index with its entries
    // the narrative's title on its first page, then in the running header of the pages after it
    const QString narrative = project->PageSchematNarracyjnyTitle;
    ASSERT_FALSE(narrative.isEmpty());
    const qsizetype narrativePages = std::count_if(pages.begin(), pages.end(),
                                                   [&](const QString& page) { return page.contains(narrative); });
    EXPECT_GE(narrativePages, 2);
    const QString indexPages = pages.mid(pages.size() - 4).join(QString());
    EXPECT_TRUE(indexPages.contains(project->PageIndeksTitle));
    EXPECT_TRUE(indexPages.contains(QStringLiteral("NOWAK")) || indexPages.contains(QStringLiteral("Nowak")));
    EXPECT_TRUE(indexPages.contains(QStringLiteral("Zofia")));

    const auto fonts = pdftest::Run(QStringLiteral("pdffonts"), {file});
    ASSERT_EQ(fonts.ExitCode, 0) << qPrintable(fonts.Errors);
    for (const QString& row : fonts.Output.split(u'\n', Qt::SkipEmptyParts).mid(2)) {
        const QStringList columns = row.simplified().split(u' ');
        ASSERT_GE(columns.size(), 7);
        EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << qPrintable(row);
    }
    const auto check = pdftest::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    EXPECT_EQ(check.ExitCode, 0) << qPrintable(check.Output + check.Errors);

    const QString again = file + QStringLiteral(".again.pdf");
    Write(again);
    QFile a(file), b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll()) << "the same project gives the same bytes";
    qunsetenv("SOURCE_DATE_EPOCH");
}

TEST_P(BookGeneratorTest, TwoSidedAndTwoLeafPageCounts)
{
    PDFTEST_REQUIRE_TOOL("pdfinfo");
    Open(GetParam());
    project->WydrukDwustronny = true;
    const QString twoSided = Folder() + QStringLiteral("/two-sided-") + QString::fromLatin1(GetParam().file);
    const BookResult sided = Write(twoSided);
    EXPECT_EQ(sided.Pages % 2, 0);
    EXPECT_EQ(PdfPages(twoSided), sided.Pages);
    const QStringList pages = PageTexts(twoSided);
    EXPECT_TRUE(pages[1].trimmed().isEmpty()) << "the back of the title page is blank";
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Strona: 1"))) << qPrintable(pages[2]);
    EXPECT_TRUE(pages[3].trimmed().isEmpty()) << "the back of the introduction's page is blank: " << qPrintable(pages[3]);

    project->WydrukDwukartkowy = true;
    const QString twoLeaf = Folder() + QStringLiteral("/two-leaf-") + QString::fromLatin1(GetParam().file);
    const BookResult leaves = Write(twoLeaf);
    EXPECT_EQ(leaves.Pages, 2 * sided.Pages);
    const QStringList leafPages = PageTexts(twoLeaf);
    for (int i = 1; i < leaves.Pages; i += 2)
        EXPECT_TRUE(leafPages[i].trimmed().isEmpty()) << "page " << i + 1 << " is a blank leaf";
}

TEST_P(BookGeneratorTest, PolishBookOnAnEnglishDesktopSpeaksPolishAndListsItsMissingPhotos)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    const testsupport::ScopedLocale desktop(QLocale(QLocale::English, QLocale::UnitedKingdom));
    gDateFormat = QStringLiteral("dd-MMM-yyyy");
    gDateFormatSetting = QStringLiteral("dd-MMM-yyyy");
    Open(GetParam());
    const QString missing = QStringLiteral("/nonexistent/portret.jpg");
    base.AddPhoto(999, missing);
    tree.PersonAt(0)->DefaultPhoto = 999;
    const QString file = Folder() + QStringLiteral("/desktop-") + QString::fromLatin1(GetParam().file);
    const BookResult result = Write(file);
    ASSERT_TRUE(result.Ok);
    EXPECT_EQ(result.MissingPhotos, QStringList{missing});

    const QString text = PageTexts(file).join(u'\f');
    const QDate today = QDate::currentDate();
    const QString polishToday = QStringLiteral("%1-%2-%3")
                                    .arg(today.day(), 2, 10, QLatin1Char('0'))
                                    .arg(QLocale(QLocale::Polish).monthName(today.month(), QLocale::ShortFormat))
                                    .arg(today.year());
    EXPECT_TRUE(text.contains(QStringLiteral("Data: ") + polishToday)) << qPrintable(polishToday);
    static const QRegularExpression english(QStringLiteral("\\d-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-\\d"));
    EXPECT_FALSE(text.contains(english)) << qPrintable(text.mid(text.indexOf(english) - 40, 80));
    EXPECT_TRUE(text.contains(QStringLiteral("-maj-1984 r.")) || text.contains(QStringLiteral("-lis-1988 r.")));
}

INSTANTIATE_TEST_SUITE_P(Editions, BookGeneratorTest, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.executable); });

class BookFailureTest : public BookGeneratorTest {};

TEST_F(BookFailureTest, BookWithoutPagesIsReportedAndKeepsTheEarlierFile)
{
    Open(kEditions[0]);
    const QString file = Folder() + QStringLiteral("/no-pages.pdf");
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier book");
    }
    for (bool* on : {&project->ShowPageStronaGlowna, &project->ShowPageWprowadzenie, &project->ShowPageSchematGraficzny,
                     &project->ShowPageWykazOsob, &project->ShowPageSchematNarracyjny, &project->ShowPageStatystyka,
                     &project->ShowPageIndeks, &project->ShowPageDodatkoweStrony})
        *on = false;
    project->WydrukDwustronny = true;
    const BookResult result = GenerateBook(draw, Book(), file);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, LangText("KSIEGA_BEZ_STRON"));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier book"));
}

TEST_F(BookFailureTest, UnwritableFileIsReportedNotAnnounced)
{
    Open(kEditions[0]);
    const BookResult result = GenerateBook(draw, Book(), Folder() + QStringLiteral("/no-such-folder/book.pdf"));
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Message.contains(QStringLiteral("no-such-folder"))) << qPrintable(result.Message);
}

class PlaceDictionaryBookTest : public BookGeneratorTest {};

// The places a book adds to the dictionary are written once, when the book ends, whole or
// stopped in the middle of the narrative, not the whole file once per place while it is drawn.
TEST_F(PlaceDictionaryBookTest, APlaceFileIsWrittenOnceWhenTheBookEnds)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    gPlacesFile = folder.filePath(QStringLiteral("miejsca.txt"));
    for (const bool stopped : {false, true}) {
        Open(kEditions[0]);
        QFile::remove(gPlacesFile);
        const int known = project->PlacePhrases.Count();
        int writtenMeanwhile = 0;
        const BookResult result = GenerateBook(draw, Book(), Folder() + QStringLiteral("/places.pdf"), [&](BookPart part, int) {
            writtenMeanwhile += part < BookPart::Finishing && QFile::exists(gPlacesFile) ? 1 : 0;
            if (stopped && part == BookPart::Narrative && project->PlacePhrases.Count() > known)
                throw std::runtime_error("stopped");
        });
        EXPECT_EQ(result.Ok, !stopped) << qPrintable(result.Message);
        EXPECT_EQ(writtenMeanwhile, 0) << stopped;
        PlacePhraseDictionary written;
        ASSERT_TRUE(written.Load(gPlacesFile)) << stopped;
        EXPECT_GT(written.Count(), known) << stopped;
        EXPECT_EQ(written.Lines(), project->PlacePhrases.Lines()) << stopped;
    }
}

class CollapseBookTest : public BookGeneratorTest {};

// 34 persons in 17 generations, the son and the daughter of every union married to each
// other: every descendant is reached through both parents, and is told of once.
TEST_F(CollapseBookTest, UnionsThatAllJoinTwoDescendantsGiveABookOfItsPersons)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    GED_Gedcom reader;
    gGedcom = &reader;
    Open({"fenwarden", 1, "collapse.pdf"}, testsupport::fixture(QStringLiteral("tree/collapse.ged")));
    const QString file = Folder() + QStringLiteral("/collapse.pdf");
    const BookResult result = Write(file);
    gGedcom = nullptr;
    ASSERT_TRUE(result.Ok);
    EXPECT_LT(result.Pages, 40);
    const QString text = PageTexts(file).join(u' ').simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("32 potomkach"))) << qPrintable(text.left(3000));
    EXPECT_TRUE(text.contains(QStringLiteral("Celina Zawada – zob. 3.2."))) << qPrintable(text);
}

// English ancestors books of people of the public GEDCOM files, whose ancestors' dates lie
// before the common era or are written in forms of their own.
class PublicFileBookTest : public BookGeneratorTest {
protected:
    // The text of the English ancestors book of a person (GEDCOM reference), one line.
    QString EnglishBookOf(const QString& path, const char* reference, const char* file)
    {
        GED_Gedcom reader;
        gGedcom = &reader;
        UseLanguage("EN");
        EXPECT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
        const VX_Osoba* proband = base.FindPerson(-1, QString::fromLatin1(reference));
        EXPECT_NE(proband, nullptr) << reference;
        QString text;
        if (proband) {
            Open({"lindmarrow", proband->Id, file}, path);
            const QString out = Folder() + u'/' + QString::fromLatin1(file);
            if (Write(out).Ok)
                text = PageTexts(out).join(u' ').simplified();
        }
        gGedcom = nullptr;
        return text;
    }
};

TEST_F(PublicFileBookTest, EnglishBooksKeepTheFilesWordsAndReachBeforeTheEra)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    LM_REQUIRE_SHARED_FILE(royal, "royal92.ged");
    LM_REQUIRE_SHARED_FILE(queen, "Queen.ged");
    // Baldwin's mother Matilda of Boulogne was born "ABT    1103/1105".
    const QString baldwin = EnglishBookOf(royal, "@I1399@", "royal92-baldwin-en.pdf");
    ASSERT_FALSE(baldwin.isEmpty());
    EXPECT_TRUE(baldwin.contains(QStringLiteral("ABT 1103/1105"))) << qPrintable(baldwin.left(3000));
    // Beaw, born AD 5, reaches Adam, 4004 BC.
    const QString beaw = EnglishBookOf(queen, "@I5141@", "queen-beaw-en.pdf");
    ASSERT_FALSE(beaw.isEmpty());
    ASSERT_NE(tree.OldestPerson, nullptr);
    EXPECT_LT(tree.OldestPerson->BirthDate.Year(), 0);
    EXPECT_TRUE(beaw.contains(LangText("LABEL_OPIS_NAJSTARSZYM_PRZODKIEM_JEST") + u' ' + tree.OldestPerson->GivenNames))
        << qPrintable(beaw.left(3000));
    EXPECT_TRUE(beaw.contains(QStringLiteral("BC"))) << qPrintable(beaw.left(3000));
    for (const QString& book : {baldwin, beaw}) {
        for (const char* polish : {"około", "p.n.e.", "przed ", "urodził"})
            EXPECT_FALSE(book.contains(QString::fromUtf8(polish))) << polish;
    }
}

// Two-sided completion of a book of n printed pages (the empty first page still counted).
struct Completion {
    int printed;
    bool emptyExtraPages;
    int expected;
};

class TwoSidedCompletionTest : public BookGeneratorTest {};

TEST_F(TwoSidedCompletionTest, PrintedPagesBecomeEvenWithABlankLast)
{
    const Completion cases[] = {{7, false, 8}, {8, false, 10}, {8, true, 10}, {1, false, 2}};
    for (const Completion& c : cases) {
        UseEdition("lindmarrow");
        ASSERT_TRUE(SetupPage(draw, 1.0));
        project->ShowPageDodatkoweStrony = c.emptyExtraPages;
        project->PageDodatkoweStronyNum = c.emptyExtraPages ? 1 : 0;
        project->PageDodatkoweStronyTitle = QStringLiteral("Notatki");
        for (int i = 0; i < c.printed; ++i)
            Doc().AddPage();
        CompleteTwoSided(draw);
        EXPECT_EQ(Doc().PageCount() - 1, c.expected) << c.printed << " printed pages";
        EXPECT_TRUE(OpsOf<PdfTextOp>(Doc().PageCount()).empty()) << "the book ends with a blank page";
        EXPECT_EQ(!OpsOf<PdfTextOp>(Doc().PageCount() - 1).empty(), c.emptyExtraPages && c.printed == 8);
    }
}

} // namespace
