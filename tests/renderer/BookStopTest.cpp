// A book that cannot be made stops with its reason and writes nothing: an allocation failure,
// any other failure (while drawing or saving), a drawing state that could not be restored,
// a document that can no longer keep its pages, or a book longer than its page limit. Its progress hears of every part and every page.
// Written or not, nothing of it stays: pages, temporary file, decoded pictures.
#include "NarrativeFixture.h"
#include "QuietBookTreeHost.h"
#include "platform/FileSizeLimit.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "renderer/BookGenerator.h"
#include "platform/ScratchFile.h"
#include "platform/pdf/PdfDecodedCopies.h"
#include "platform/pdf/PdfPageFile.h"
#include "platform/pdf/PdfPageStore.h"
#include "renderer/PdfStateGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using renderertest::NarrativeFixture;
using renderertest::QuietHost;

// A document whose restore fails as an append does for want of memory.
struct FailingDocument {
    // The guard needs only SaveState and RestoreState; the counters record how often each was
    // called.
    void SaveState() { ++Saved; }
    void RestoreState()
    {
        ++Restores;
        // Every restore fails, so both guards in the test below fail as they end.
        throw std::bad_alloc();
    }
    int Saved = 0;
    int Restores = 0;
};

// Two nested guards share one run, and both restores throw, once with no other exception and once
// while another exception is already unwinding.
TEST(StateGuardTest, ARestoreThatThrowsIsKeptNotThrownAlsoWhileAnotherFailureUnwinds)
{
    // When unwinding is true, the guards' destructors run while the runtime_error is in flight,
    // where a second exception leaving a destructor would end the program.
    for (const bool unwinding : {false, true}) {
        FailingDocument document;
        BookRun run;
        bool unwound = false;
        try {
            const StateGuard<FailingDocument> outer(document, run);
            const StateGuard<FailingDocument> inner(document, run);
            if (unwinding)
                throw std::runtime_error("wrapping");
        } catch (const std::runtime_error&) {
            unwound = true;
        }
        EXPECT_EQ(unwound, unwinding) << "the first failure reaches its handler";
        EXPECT_EQ(document.Saved, 2);
        // The inner guard ends first and fails, and the outer one still tries its restore.
        EXPECT_EQ(document.Restores, 2) << "every guard tried";
        // Both restores failed, but only one failure is rethrown, and rethrowing clears it.
        EXPECT_THROW(run.ThrowKept(), std::bad_alloc);
        EXPECT_NO_THROW(run.ThrowKept()) << "kept once";
    }
}

class BookStopTest : public NarrativeFixture {
protected:
    // The global page limit and settings path are saved here and restored in the destructor, so
    // tests that change them do not affect later tests.
    BookStopTest() : m_savedLimit(gBookPageLimit), m_savedSettingsFile(gSettingsFile)
    {
        // A fixed settings path lets the limit message, which names that file, be compared
        // exactly.
        gSettingsFile = QStringLiteral("/home/ala/.config/Lindmarrow/Lindmarrow.ini");
        project->ShowPageDodatkoweStrony = false;
        project->PageTitleTitle = QStringLiteral("Nowakowie");
        BuildBookOf(QStringLiteral(LM_SOURCE_DIR "/samples/nowakowie.vx8"), 3, base, tree, *project, host);
        EXPECT_TRUE(folder.isValid());
        // The file name has non-ASCII letters, so writing and replacing the book goes through such
        // a path.
        file = folder.filePath(QStringLiteral("księga.pdf"));
    }
    ~BookStopTest() override
    {
        gBookPageLimit = m_savedLimit;
        gSettingsFile = m_savedSettingsFile;
    }

    // Known contents at the target path let a failed run be checked for leaving that file
    // untouched.
    void WriteEarlierBook() const
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier book");
    }

    // The earlier book as it was, and nothing else in its folder.
    void ExpectEarlierBookKept(const char* name) const
    {
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("earlier book")) << name;
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // make the list differ.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("księga.pdf")}) << name;
    }

    // The reason is placed into the stop message, and the whole message is compared.
    static QString Stopped(const QString& reason) { return FormatChecked(LangText("KSIEGA_BLAD_RYSOWANIA"), {reason}); }

    QuietHost host;
    QTemporaryDir folder;
    QString file;

private:
    int m_savedLimit;
    QString m_savedSettingsFile;
};

TEST_F(BookStopTest, TheProgressHearsOfEveryPartAndEveryPageInOrder)
{
    std::vector<std::pair<BookPart, int>> heard;
    const BookResult result = GenerateBook(draw, Book(), file, [&](BookPart part, int pages) { heard.emplace_back(part, pages); });
    ASSERT_TRUE(result.Ok) << qPrintable(result.Message);
    ASSERT_FALSE(heard.empty());
    // the last report comes when the file is on disk
    EXPECT_EQ(heard.back(), std::make_pair(BookPart::FileFinishing, kFileFinishingSteps));
    std::vector<BookPart> parts;
    std::set<int> pages;
    std::set<int> written;
    std::set<int> finished;
    for (size_t i = 0; i < heard.size(); ++i) {
        // Consecutive reports of the same part are counted once, so parts becomes the order in
        // which parts were reached.
        if (parts.empty() || parts.back() != heard[i].first)
            parts.push_back(heard[i].first);
        if (heard[i].first == BookPart::FileFinishing)
            finished.insert(heard[i].second);
        else
            (heard[i].first == BookPart::Saving ? written : pages).insert(heard[i].second);
        if (i > 0) {
            // Part values never go down, which relies on BookPart being declared in book order.
            EXPECT_GE(int(heard[i].first), int(heard[i - 1].first)) << "report " << i;
            // the saving counts the pages written, from none, then the file's finishing
            if (heard[i].first == heard[i - 1].first) {
                EXPECT_GE(heard[i].second, heard[i - 1].second) << "report " << i;
            } else if (heard[i].first == BookPart::Saving) {
                EXPECT_EQ(heard[i - 1], std::make_pair(BookPart::Finishing, result.Pages)) << "the pages to write";
            } else if (heard[i].first == BookPart::FileFinishing) {
                EXPECT_EQ(heard[i - 1], std::make_pair(BookPart::Saving, result.Pages)) << "every page written first";
            }
        }
    }
    const std::vector<BookPart> expected{BookPart::TitlePage, BookPart::Introduction, BookPart::GraphicScheme,
                                         BookPart::PersonsList, BookPart::Narrative, BookPart::Statistics,
                                         BookPart::Index, BookPart::Finishing, BookPart::Saving, BookPart::FileFinishing};
    // Any part missing, repeated after another or out of order makes this list differ.
    EXPECT_EQ(parts, expected);
    // Every page from 1 to the book's length must be reported both as drawn and as written.
    for (int page = 1; page <= result.Pages; ++page) {
        EXPECT_TRUE(pages.count(page)) << "page " << page << " was not reported";
        EXPECT_TRUE(written.count(page)) << "page " << page << " was not reported written";
    }
    // The callback is not kept once GenerateBook returns.
    EXPECT_FALSE(draw.Run.Progress) << "the report is forgotten with its book";
    // the file's finishing is heard of as it goes, within its count
    EXPECT_GT(finished.size(), size_t(10)) << "the file's finishing is heard of as it goes";
    EXPECT_GE(*finished.begin(), 0);
    EXPECT_EQ(*finished.rbegin(), kFileFinishingSteps);
}

TEST_F(BookStopTest, AFailureWhileTheBookIsMadeStopsItWithItsReasonAndKeepsTheEarlierFile)
{
    // One message serves both running out of memory and a kept restore failure, which also holds a
    // bad_alloc.
    const QString memory = LangText("KSIEGA_BRAK_PAMIECI");
    const struct {
        const char* name;
        BookPart at;
        int kind;  // 0 out of memory, 1 another failure, 2 a restore that failed and was kept
        QString reason;
    } cases[] = {
        {"out of memory in a section", BookPart::Narrative, 0, memory},
        {"another failure in a section", BookPart::Index, 1, QStringLiteral("zepsute")},
        {"a state that was not restored", BookPart::Statistics, 2, memory},
        {"out of memory while saving", BookPart::Saving, 0, memory},
    };
    for (const auto& c : cases) {
        WriteEarlierBook();
        // The callback fails at the first report of its part; the parts before it are drawn as
        // usual.
        const BookResult result = GenerateBook(draw, Book(), file, [&](BookPart part, int) {
            if (part != c.at)
                return;
            if (c.kind == 0)
                throw std::bad_alloc();
            if (c.kind == 1)
                throw std::runtime_error("zepsute");
            // Kind 2 throws nothing; it keeps a bad_alloc in the run as a failed restore would,
            // and the book must still stop with the memory reason.
            draw.Run.Keep(std::make_exception_ptr(std::bad_alloc()));
        });
        EXPECT_FALSE(result.Ok) << c.name;
        EXPECT_EQ(result.Message, Stopped(c.reason)) << c.name;
        ExpectEarlierBookKept(c.name);
    }
    // The memory message in the loaded language is checked word for word, including that no file
    // was saved.
    EXPECT_EQ(Stopped(memory), QStringLiteral("Tworzenie księgi przerwano: zabrakło pamięci. Nie zapisano pliku."));
}

// The files this process holds open in the scratch folder, unnamed ones too: the system names
// those by the folder they were made in.
int OpenScratchFiles()
{
    // The canonical path removes links so it matches the descriptor targets, and the trailing
    // slash keeps a sibling folder whose name begins the same from matching.
    const QString folder = QFileInfo(ScratchFolder()).canonicalFilePath() + u'/';
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    int count = 0;
    // Each entry is a link to an open file; System is included so that links whose target no
    // longer exists, such as unnamed files, are listed too.
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(descriptors.filePath(fd)).startsWith(folder))
            ++count;
    }
    return count;
}

TEST_F(BookStopTest, NothingOfABookIsHeldOnceItIsWrittenOrHasFailed)
{
    // pages enough that most of them wait in the page store's file
    project->ShowPageDodatkoweStrony = true;
    // Three working sets of extra pages means that most pages cannot stay in memory.
    project->PageDodatkoweStronyNum = 3 * PdfPageStore::kWorkingSet;
    for (const bool written : {true, false}) {
        // A limit of 0 lets the book be made, as the Ok check expects; a limit of two working sets
        // is below the three working sets of extra pages, so the second run stops at the limit.
        gBookPageLimit = written ? 0 : 2 * PdfPageStore::kWorkingSet;
        const QDir scratch(ScratchFolder());
        const auto named = [&scratch] { return scratch.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
        int openWhileMade = 0;
        QStringList namedWhileMade;
        // The run-wide decoded copies are measured before the book, so it can be shown afterwards
        // that the book's own copies did not join them.
        const qint64 runPictures = PdfDecodedCopies::Run()->Bytes();
        std::weak_ptr<PdfDecodedCopies> bookPictures;
        qint64 picturesWhileMade = 0;
        const BookResult result = GenerateBook(draw, Book(), file, [&](BookPart, int) {
            // Sampled at every report and the largest value kept, since the files and copies exist
            // only while the book is made.
            openWhileMade = qMax(openWhileMade, OpenScratchFiles());
            namedWhileMade += named();
            bookPictures = draw.Document->DecodedCopies();
            picturesWhileMade = qMax(picturesWhileMade, draw.Document->DecodedCopies()->Bytes());
        });
        EXPECT_EQ(result.Ok, written) << qPrintable(result.Message);
        EXPECT_GE(openWhileMade, 1) << "the pages waited in a file";
        // The page store's file is open but has no name, so the scratch folder lists nothing even
        // while pages wait on disk.
        EXPECT_TRUE(namedWhileMade.isEmpty()) << qPrintable(namedWhileMade.join(u' '));
        EXPECT_GT(picturesWhileMade, 0) << "the book decoded its pictures for itself";
        // After either outcome the book's open files, document, decoded pictures, font subset
        // characters and proband name are all released.
        EXPECT_EQ(OpenScratchFiles(), 0) << "written: " << written;
        EXPECT_EQ(draw.Document, nullptr) << "written: " << written;
        EXPECT_TRUE(bookPictures.expired()) << "its decoded pictures went with it; written: " << written;
        EXPECT_EQ(PdfDecodedCopies::Run()->Bytes(), runPictures) << "none joined the run's";
        EXPECT_TRUE(draw.SubsetChars.isEmpty());
        EXPECT_TRUE(draw.ProbandName.isEmpty());
        EXPECT_TRUE(named().isEmpty());
    }
}

TEST_F(BookStopTest, APageStoreThatCannotWriteStopsTheBookAtOnce)
{
    // pages enough that most of them wait in the page store's file
    project->ShowPageDodatkoweStrony = true;
    project->PageDodatkoweStronyNum = 3 * PdfPageStore::kWorkingSet;
    WriteEarlierBook();
    int lastPage = 0;
    BookResult result;
    {
        // the disk as good as full: the store's first page refused
        FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.IsSet());
        result = GenerateBook(draw, Book(), file, [&](BookPart, int pages) { lastPage = qMax(lastPage, pages); });
    }
    EXPECT_FALSE(result.Ok);
    for (const char* part : {"the pages could not be kept", "File too large"})
        EXPECT_TRUE(result.Message.contains(QString::fromLatin1(part))) << qPrintable(result.Message);
    // No more than the pages held in memory, plus two, are drawn; the failure stops drawing
    // instead of surfacing only at saving.
    EXPECT_LE(lastPage, PdfPageStore::kWorkingSet + 2) << "no page drawn after the store failed";
    ExpectEarlierBookKept("page store refused");
}

// A failure on the thread that writes the pages once ended the program; the book stops with its
// reason, as a failure of the drawing does, and the next book is made as ever.
TEST_F(BookStopTest, AFailureOfThePageWritingThreadStopsTheBookWithItsReason)
{
    project->ShowPageDodatkoweStrony = true;
    project->PageDodatkoweStronyNum = 3 * PdfPageStore::kWorkingSet;
    const struct {
        const char* name;
        void (*fail)();
        QString reason;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, LangText("KSIEGA_BRAK_PAMIECI")},
        {"another failure", [] { throw std::runtime_error("zepsute"); }, QStringLiteral("zepsute")},
    };
    for (const auto& c : cases) {
        WriteEarlierBook();
        int lastPage = 0;
        // The hook runs before each page file write and makes it fail; it is cleared right after,
        // so the next case and the final book write as usual.
        PdfPageFile::BeforeWriteForTests = c.fail;
        const BookResult result = GenerateBook(draw, Book(), file, [&](BookPart, int pages) { lastPage = qMax(lastPage, pages); });
        PdfPageFile::BeforeWriteForTests = nullptr;
        EXPECT_FALSE(result.Ok) << c.name;
        EXPECT_EQ(result.Message, Stopped(c.reason)) << c.name;
        EXPECT_LE(lastPage, PdfPageStore::kWorkingSet + 2) << c.name << ": no page drawn after the store failed";
        ExpectEarlierBookKept(c.name);
    }
    // A book made with no hook succeeds, which shows that nothing of the failed runs stayed
    // behind.
    const BookResult next = GenerateBook(draw, Book(), file);
    EXPECT_TRUE(next.Ok) << qPrintable(next.Message);
}

TEST_F(BookStopTest, ABookStopsAtItsPageLimitWithAMessageNamingIt)
{
    // A first run gives the book's length, and the limits below are set from it.
    const BookResult whole = RecordBook(draw, Book());
    ASSERT_TRUE(whole.Ok) << qPrintable(whole.Message);
    const int pages = whole.Pages;
    ASSERT_GT(pages, 4);
    const struct {
        const char* name;
        int limit;
        bool twoLeaves;
        bool made;
    } cases[] = {
        {"exactly the limit", pages, false, true},
        {"one page over", pages - 1, false, false},
        {"a tiny limit", 2, false, false},
        {"blank leaves over", 2 * pages - 1, true, false},
        {"blank leaves within", 2 * pages, true, true},
    };
    for (const auto& c : cases) {
        gBookPageLimit = c.limit;
        project->WydrukDwukartkowy = c.twoLeaves;
        WriteEarlierBook();
        int drawn = 0;
        const BookResult result = GenerateBook(draw, Book(), file, [&drawn](BookPart part, int pages) {
            // Only drawing reports are counted, because saving reports count pages written, not
            // pages drawn.
            if (part < BookPart::Saving)
                drawn = qMax(drawn, pages);
        });
        EXPECT_EQ(result.Ok, c.made) << c.name << ": " << qPrintable(result.Message);
        if (c.made) {
            EXPECT_EQ(result.Pages, c.twoLeaves ? 2 * pages : pages) << c.name;
            continue;
        }
        // The reason names both the limit and the settings file where it is set.
        const QString reason = FormatChecked(LangText("KSIEGA_LIMIT_STRON"), {qint64(c.limit), gSettingsFile});
        EXPECT_EQ(result.Message, Stopped(reason)) << c.name;
        EXPECT_TRUE(result.Message.contains(QString::number(c.limit))) << c.name;
        EXPECT_TRUE(result.Message.contains(gSettingsFile)) << c.name << ": where the limit is set";
        // The book stops at the limit and draws no page beyond it.
        EXPECT_LE(drawn, c.limit) << c.name << ": no page beyond the limit was drawn";
        ExpectEarlierBookKept(c.name);
    }
}

} // namespace
