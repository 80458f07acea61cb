// The introduction and the additional pages: short words bound to the next, text flowing by
// wrapped lines onto new pages, the text folder's files and what happens when one cannot be
// read, pictures below the title and the empty pages' titles.
#include "FrontPagesFixture.h"

#include "foundation/Globalneunit.h"
#include "renderer/ExtraPages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using renderertest::FrontPagesFixture;

// One row of the binding tables: name becomes the test name, text is the input and bound the
// expected result.
struct BindCase {
    const char* name;
    const char* text;
    const char* bound;   // "~" stands for the no-break blank
};

class BindShortWordsTest : public ::testing::TestWithParam<BindCase> {};

TEST_P(BindShortWordsTest, BlankAfterTheLettersBecomesNoBreak)
{
    // Only the expected text is translated here, so the input goes in with plain blanks.
    const QString expected = QString::fromUtf8(GetParam().bound).replace(u'~', QChar(0x00A0));
    EXPECT_EQ(BindShortWords(QString::fromUtf8(GetParam().text)), expected);
}

// A blank right after one of the letters i, w, W, z, Z or x becomes a no-break blank, also when
// the letter ends a longer word. Other letters, the Polish ones included, are left alone, as is a
// letter at the end of the text. Of two blanks, only the first changes.
INSTANTIATE_TEST_SUITE_P(
    Texts, BindShortWordsTest,
    ::testing::Values(BindCase{"EveryLetter", "i w W z Z x", "i~w~W~z~Z~x"},
                      BindCase{"Sentence", "Jan i Maria z domu Nowak w Krakowie", "Jan i~Maria z~domu Nowak w~Krakowie"},
                      BindCase{"LongerWordEndingInALetter", "Piotrowi dano", "Piotrowi~dano"},
                      BindCase{"LoneLetterAtTheEnd", "Jan i", "Jan i"},
                      BindCase{"OtherLettersUntouched", "I a o u A", "I a o u A"},
                      BindCase{"PolishLettersUntouched", "mąż ż ź", "mąż ż ź"},
                      BindCase{"TwoBlanks", "w  domu", "w~ domu"},
                      BindCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<BindCase>& info) { return std::string(info.param.name); });

class BindNumbersTest : public ::testing::TestWithParam<BindCase> {};

// The input is translated too, so the AfterALineBreakOrAHardSpace case feeds a real no-break blank
// in front of "11".
TEST_P(BindNumbersTest, BlankAfterANumberBecomesNoBreak)
{
    const QString expected = QString::fromUtf8(GetParam().bound).replace(u'~', QChar(0x00A0));
    EXPECT_EQ(BindNumbers(QString::fromUtf8(GetParam().text).replace(u'~', QChar(0x00A0))), expected);
}

// A blank after a whole number becomes no-break when a word follows, also at the start of a line
// or after a no-break blank. A number followed by ")", ",", "%" or letters is left as it is, and
// so are a number at the end and a double blank, where neither blank changes.
INSTANTIATE_TEST_SUITE_P(
    Texts, BindNumbersTest,
    ::testing::Values(BindCase{"Age", "zmarł, mając 71 lat.", "zmarł, mając 71~lat."},
                      BindCase{"DayAndYear", "3 maja 1901 r.", "3~maja 1901~r."},
                      BindCase{"AfterALineBreakOrAHardSpace", "dzieci:\r\n12 osób i~11 dzieci",
                               "dzieci:\r\n12~osób i~11~dzieci"},
                      BindCase{"ListNumberUntouched", "1) Jan", "1) Jan"},
                      BindCase{"NumberWithPunctuationOrLettersUntouched", "w 1901, 41% z 3a domu",
                               "w 1901, 41% z 3a domu"},
                      BindCase{"NumberAtTheEnd", "lat 12", "lat 12"},
                      BindCase{"TwoBlanks", "12  lat", "12  lat"},
                      BindCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<BindCase>& info) { return std::string(info.param.name); });

// Points gProjectsFolder at a temporary folder with a txt subfolder for the test's files, and sets
// the margins, title and fonts that the extra pages use. TearDown puts the global back so that
// later tests see the folder they started with.
class ExtraPagesTest : public FrontPagesFixture {
protected:
    void SetUp() override
    {
        FrontPagesFixture::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        m_savedProjects = gProjectsFolder;
        gProjectsFolder = m_folder.path() + QStringLiteral("/projects");
        QDir().mkpath(gProjectsFolder + QStringLiteral("/txt"));
        project->PageMarginTop = 2.0;
        project->PageMarginBottom = 2.0;
        project->PageDodatkoweStronyTitle = QStringLiteral("Notatki");
        project->PageDodatkoweStronyFont = QStringLiteral("Tahoma, 16pt, <bold>");
        project->PageDodatkoweStronyPlikiTxtFont = QStringLiteral("Tahoma, 11pt");
    }
    void TearDown() override { gProjectsFolder = m_savedProjects; }

    QString WriteTextFile(const QString& entry, const QByteArray& utf8)
    {
        // The file is written under txt with the entry, '#' included, as its whole name, and that
        // same entry is what the tests hand to DrawTextFilePage.
        QFile file(gProjectsFolder + QStringLiteral("/txt/") + entry);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(utf8);
        return entry;
    }

    QTemporaryDir m_folder;
    QString m_savedProjects;
};

TEST_F(ExtraPagesTest, LongTextFileFlowsOntoPagesWithItsTextWhole)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    PDFTEST_REQUIRE_TOOL("pdfinfo");
    // 150 short lines, then one paragraph longer than a page, with an empty line between
    QByteArray text;
    for (int i = 1; i <= 150; ++i)
        text += QStringLiteral("Wiersz %1 pliku.\r\n").arg(i, 3, 10, QChar(u'0')).toUtf8();
    // A bare LF after the last CRLF leaves an empty line between the short lines and the long
    // paragraph.
    text += "\n";
    for (int i = 1; i <= 400; ++i)
        text += QStringLiteral("słowo%1 ").arg(i, 3, 10, QChar(u'0')).toUtf8();
    const QString entry = WriteTextFile(QStringLiteral("#{5d1c}.txt"), "\xEF\xBB\xBF" + text);

    OpenPage();
    // An empty return means the file was drawn; an unreadable entry returns an error text instead.
    EXPECT_TRUE(DrawTextFilePage(draw, QStringLiteral("Wspomnienia"), entry).isEmpty());

    // every page is filled down to 10 mm above the bottom margin and no line passes it
    const double lineHeight = draw.LineHeight(draw.SelectFont(project->PageDodatkoweStronyPlikiTxtFont, {}, 0).Id, 11);
    // limit lies 10 mm above the 2 cm bottom margin. Every page from 2 on must end at or above it,
    // and each page but the last must come within two lines plus 2 mm of it, so no page is left
    // part empty.
    const double limit = draw.PageHeight - draw.CmToUnits(2.0) - draw.MmToUnits(10.0);
    const int pages = Doc().PageCount();
    ASSERT_GE(pages, 4);
    for (int page = 2; page <= pages; ++page) {
        const auto lines = LinesOfSize(page, 11);
        ASSERT_FALSE(lines.empty()) << page;
        EXPECT_LE(lines.back().Baseline, limit) << page;
        if (page < pages) {
            EXPECT_GT(lines.back().Baseline, limit - 2 * lineHeight - draw.MmToUnits(2.0)) << "page " << page << " left room";
        }
    }
    const QString file = SaveBook(QStringLiteral("text-file-page"));
    EXPECT_EQ(PageCountOf(file), pages - 1);

    const QString all = PageTexts(file).join(u'\n');
    // Each search starts where the previous text was found, so every line and word must come out
    // whole and in the file's order in the text taken from the saved book.
    int at = 0;
    for (int i = 1; i <= 150; ++i) {
        const int found = all.indexOf(QStringLiteral("Wiersz %1 pliku.").arg(i, 3, 10, QChar(u'0')), at);
        ASSERT_GE(found, 0) << i;
        at = found;
    }
    for (int i = 1; i <= 400; ++i) {
        const int found = all.indexOf(QStringLiteral("słowo%1").arg(i, 3, 10, QChar(u'0')), at);
        ASSERT_GE(found, 0) << i;
        at = found;
    }
    EXPECT_EQ(all.count(QStringLiteral("Wspomnienia")), 1) << "the title is not repeated";
}

TEST_F(ExtraPagesTest, EmptyLineAdvancesTwoMillimetres)
{
    WriteTextFile(QStringLiteral("#a.txt"), "Pierwszy\n\nDrugi");
    OpenPage();
    DrawTextFilePage(draw, QStringLiteral("Tytuł"), QStringLiteral("#a.txt"));
    const auto lines = LinesOfSize(2, 11);
    ASSERT_EQ(lines.size(), 2u);
    const double lineHeight = draw.LineHeight(draw.SelectFont(project->PageDodatkoweStronyPlikiTxtFont, {}, 0).Id, 11);
    // An empty line adds 2 mm to the usual step instead of a whole line, so the two baselines
    // stand one line height plus 2 mm apart.
    EXPECT_NEAR(lines[1].Baseline - lines[0].Baseline, lineHeight + draw.MmToUnits(2.0), 1e-6);
}

struct UnreadableCase {
    const char* name;
    const char* entry;
};

class UnreadableTextPageTest : public ExtraPagesTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableTextPageTest, TitleAndNoteAndTheBookGoesOn)
{
    // a file beside the text folder that a refused name would reach
    QFile outside(gProjectsFolder + QStringLiteral("/secret.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("Tajne");
    outside.close();
    // A file really named "#..secret.txt" exists in txt, so the DotsInName case is refused for its
    // name and not because the file is missing.
    WriteTextFile(QStringLiteral("#..secret.txt"), "Tajne");

    OpenPage();
    // Each entry returns an error text, yet the book goes on: the page still carries its title and
    // the note, and never the file's contents, and there are just two pages.
    const QString error = DrawTextFilePage(draw, QStringLiteral("Dziennik"), QString::fromUtf8(GetParam().entry));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Doc().PageCount(), 2);
    QStringList texts;
    for (const DrawnLine& line : DrawnLines(2))
        texts.append(line.Text);
    const QString page = texts.join(u' ');
    EXPECT_TRUE(page.contains(QStringLiteral("Dziennik"))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QStringLiteral("Nie udało się odczytać"))) << qPrintable(page);
    EXPECT_FALSE(page.contains(QStringLiteral("Tajne"))) << qPrintable(page);
}

// The cases are a missing file, a parent-folder step, two dots in the name, a slash and a
// backslash.
INSTANTIATE_TEST_SUITE_P(
    Entries, UnreadableTextPageTest,
    ::testing::Values(UnreadableCase{"Missing", "#{missing}.txt"}, UnreadableCase{"ParentFolder", "#../secret.txt"},
                      UnreadableCase{"DotsInName", "#..secret.txt"}, UnreadableCase{"Slash", "#x/../../secret.txt"},
                      UnreadableCase{"Backslash", "#..\\secret.txt"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// A full image path in place of a '#' entry draws the picture. It is centred between the margins
// rounded down, kept at its own 420 by 540 size, placed below the title's last baseline and kept
// above the 10 mm limit. The none.png path draws no image and still returns an empty error.
TEST_F(ExtraPagesTest, PictureStandsCentredBelowTheTitle)
{
    OpenPage();
    const QString picture = gProgramFolder + QStringLiteral("/IMG/k2.png");
    EXPECT_TRUE(DrawTextFilePage(draw, QStringLiteral("Dom"), picture).isEmpty());
    const auto images = OpsOf<PdfImageOp>(2);
    ASSERT_EQ(images.size(), 1u);
    const QRectF target = images[0]->Target;
    const double left = draw.LeftMargin();
    const double right = draw.PageWidth - draw.RightMargin();
    EXPECT_GE(target.left(), std::floor(left) - 1e-6);
    EXPECT_LE(target.right(), right + 1e-6);
    EXPECT_NEAR(target.center().x(), (std::floor(left) + std::floor(right)) / 2, 1.0);
    EXPECT_EQ(target.size(), QSizeF(420, 540)) << "a picture smaller than the page is never enlarged";
    EXPECT_LE(target.bottom(), draw.PageHeight - draw.CmToUnits(2.0) - draw.MmToUnits(10.0) + 1e-6);
    const auto title = DrawnLines(2);
    ASSERT_FALSE(title.empty());
    EXPECT_GT(target.top(), title.back().Baseline);

    OpenPage();
    EXPECT_TRUE(DrawTextFilePage(draw, QStringLiteral("Brak"), gProgramFolder + QStringLiteral("/IMG/none.png")).isEmpty());
    EXPECT_TRUE(OpsOf<PdfImageOp>(3).empty());
}

// DrawEmptyExtraPage draws a single line, the PageDodatkoweStronyTitle set in SetUp, and the
// document stays at two pages.
TEST_F(ExtraPagesTest, EmptyPageShowsItsTitleOnly)
{
    OpenPage(false);
    DrawEmptyExtraPage(draw);
    const auto lines = DrawnLines(2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, QStringLiteral("Notatki"));
    EXPECT_EQ(Doc().PageCount(), 2);
}

// Wherever the page ends, the introduction's lead-in stands on the page of the list's first
// item, an item stands whole on one page and the sentence after the list with its last item.
TEST_F(ExtraPagesTest, IntroductionKeepsItsListsTogetherWhereverThePageEnds)
{
    project->PageCoverTitle = QStringLiteral("Wprowadzenie");
    project->PageCoverInfoFont = QStringLiteral("Tahoma, 13pt");
    project->PageCoverInfoAuto = false;
    const QString list = QString::fromUtf8(
        "Dzieci tego związku:\r\n"
        "1) Jan Nowak\r\n"
        "2) Anna Nowak, która urodziła się 3 maja 1901 r. w Krakowie, zmarła 8 stycznia 1970 r. w Poznaniu, mając "
        "68 lat, pochowana na cmentarzu parafialnym w Poznaniu obok swojego męża i obojga rodziców\r\n"
        "Związek trwał 33 lata.");
    int broken = 0;  // of the page breaks that fell within the list
    // Filler counts from 30 to 60 move the page's end line by line through the list. Each round
    // restarts the document with BeginDocument and SetupPage, so every count draws a fresh book.
    for (int filler = 30; filler <= 60; ++filler) {
        QStringList text;
        for (int i = 1; i <= filler; ++i)
            text << QStringLiteral("Wiersz %1.").arg(i);
        project->PageCoverInfo = text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + list;
        draw.BeginDocument(*project);
        ASSERT_TRUE(SetupPage(draw, 1.0));
        OpenPage();
        DrawIntroductionPage(draw, QString());
        std::vector<std::pair<int, QString>> lines;
        for (int page = 2; page <= Doc().PageCount(); ++page) {
            for (const DrawnLine& line : LinesOfSize(page, 13))
                lines.emplace_back(page, line.Text);
        }
        // Gives the index of the first 13 pt line that begins with start, or lines.size() when
        // none does, which the assertion on closing catches.
        const auto at = [&](const char* start) {
            const auto found = std::find_if(lines.begin(), lines.end(), [start](const auto& line) {
                return line.second.startsWith(QString::fromUtf8(start));
            });
            return size_t(found - lines.begin());
        };
        const size_t leadIn = at("Dzieci"), second = at("2)"), closing = at("Związek");
        ASSERT_LT(closing, lines.size()) << filler;
        ASSERT_LT(leadIn, second) << filler;
        ASSERT_GT(closing - second, 1u) << "the second item takes more than a line";
        EXPECT_EQ(lines[leadIn].first, lines[leadIn + 1].first) << filler << ": the lead-in with the first item";
        for (size_t i = second; i < closing; ++i)
            EXPECT_EQ(lines[i].first, lines[second].first) << filler << ": the item whole";
        EXPECT_EQ(lines[closing].first, lines[closing - 1].first) << filler << ": the closing with the last item";
        // A round counts as broken when the line before the lead-in and the closing sentence fall
        // on different pages, that is, when a page break lands inside the list block.
        if (lines[leadIn - 1].first != lines[closing].first)
            ++broken;
    }
    EXPECT_GE(broken, 3) << "the fillers move the page's end through the list";
}

// automatic sets PageCoverInfoAuto and bookType sets DanePrzodkowTypKsiegi; shown is the one line
// expected, with "~" for the no-break blank.
struct IntroductionCase {
    const char* name;
    bool automatic;
    int bookType;
    const char* shown;
};

class IntroductionTextTest : public ExtraPagesTest, public ::testing::WithParamInterface<IntroductionCase> {};

TEST_P(IntroductionTextTest, GeneratedOrStoredTextWithShortWordsBound)
{
    project->PageCoverTitle = QStringLiteral("Wprowadzenie");
    project->PageCoverInfo = QStringLiteral("Zapisany tekst w księdze");
    project->PageCoverInfoFont = QStringLiteral("Tahoma, 13pt");
    project->PageCoverInfoAuto = GetParam().automatic;
    project->DanePrzodkowTypKsiegi = GetParam().bookType;
    OpenPage();
    // In these cases the text passed here is shown only when PageCoverInfoAuto is on and
    // DanePrzodkowTypKsiegi is 0. With Auto off, or with type 1, the stored PageCoverInfo is
    // shown, and the short words are bound either way.
    DrawIntroductionPage(draw, QStringLiteral("Wygenerowany tekst i dane"));
    const auto lines = LinesOfSize(2, 13);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, QString::fromUtf8(GetParam().shown).replace(u'~', QChar(0x00A0)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntroductionTextTest,
    ::testing::Values(IntroductionCase{"Generated", true, 0, "Wygenerowany tekst i~dane"},
                      IntroductionCase{"StoredWhenNotAutomatic", false, 0, "Zapisany tekst w~księdze"},
                      IntroductionCase{"StoredInABookWithoutData", true, 1, "Zapisany tekst w~księdze"}),
    [](const ::testing::TestParamInfo<IntroductionCase>& info) { return std::string(info.param.name); });

} // namespace
