/*
 * Tests the person chooser dialog and the wildcard matcher used for typed words. A GEDCOM
 * generator writes files into the fixture's temporary folder, and Prepare opens them. The tests
 * drive the dialog through its named child widgets: typing words, clicking filter boxes and column
 * headers, selecting rows and pressing keys. They then read the row count, the count label and the
 * chosen ids. The sort column and direction live in gPersonSortKey and gPersonSortAscending, which
 * outlive any one chooser, so the fixture resets them around each test.
 */
#include "WindowTestSupport.h"

#include "bench/GedcomGenerator.h"
#include "genealogy/VxBaza.h"
#include "windows/Listaosobslownikquiz.h"
#include "windows/WildcardMatch.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace windowtest;

namespace {

TEST(WildcardMatchTest, StarAndQuestionMarkMatchTheWholeText)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // The cases require the pattern to match the whole text, so "A*" fails on "BA". A ? needs
    // exactly one character, so "N?WAK" fails on "NWAK". "**" matches empty text. Brackets and
    // dots are plain characters. "*AAB" on "AAAAB" needs the star to give back characters it first
    // took. Non-ASCII letters compare like any other.
    const Case cases[] = {
        {"*NOWAK*", "NOWAK", true},         {"*NOWAK*", "NOWAKOWSKA", true}, {"*N?WAK*", "NOWAK", true},
        {"N?WAK", "NWAK", false},           {"*A*B*", "XAYB", true},         {"*A*B*", "XBYA", false},
        {"**", "", true},                   {"?", "", false},                {"*1701*", "I1701", true},
        {"*ŁUCJA*", "ŁUCJA", true},        {"A*", "BA", false},             {"*AAB", "AAAAB", true},
        {"[A]", "A", false},                {"*.*", "A.B", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.matches)
            << c.pattern << " / " << c.text;
    }
}

// The chooser on generated files: person p (from 0) is "@I<p+1>@", given name kGiven[p % 8],
// surname kSurnames[(p / 8) % 8], a man when p is even and dead when p is odd (so every
// woman is dead), born in 1700 + p % 250; a man born more than 110 years ago is dead too.
class PersonChooserTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        Start();
        // -1 and ascending make the first fill use the default order. TearDown resets the key
        // again because some tests change it.
        gPersonSortKey = -1;
        gPersonSortAscending = true;
        chooser = std::make_unique<TFormListaOsobGQ>(Ask);
        list = chooser->findChild<QTreeWidget*>(QStringLiteral("ListViewOsoby"));
        count = chooser->findChild<QLabel*>(QStringLiteral("LabelIlosc"));
        words = chooser->findChild<QLineEdit*>(QStringLiteral("EditSzukaj"));
        // An ASSERT in SetUp stops the test if any named widget is missing, so the tests use these
        // pointers without checks.
        ASSERT_TRUE(list && count && words);
    }
    void TearDown() override { gPersonSortKey = -1; }

    QString WriteGedcom(const QString& name, int persons)
    {
        const QString path = m_temp.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GenerateGedcom(persons, persons / 4));
        return path;
    }

    void Open(const QString& file)
    {
        chooser->SetSingleChoice(true);
        chooser->Prepare(file, false, QString());
        chooser->show();
        // processEvents lets the shown dialog handle its pending events before the test reads it.
        QApplication::processEvents();
    }

    QCheckBox* Box(const char* name) { return chooser->findChild<QCheckBox*>(QLatin1String(name)); }

    void ClickHeader(int column)
    {
        QHeaderView* header = list->header();
        // The click lands 5 pixels into the column's header section at half the header height, so
        // sorting goes through the header's own click handling.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    std::unique_ptr<TFormListaOsobGQ> chooser;
    QTreeWidget* list = nullptr;
    QLabel* count = nullptr;
    QLineEdit* words = nullptr;
};

TEST_F(PersonChooserTest, ShowsAtMost200RowsAndCountsAllMatches)
{
    Open(WriteGedcom(QStringLiteral("duza.ged"), 5000));
    // The default limit shows 200 of the 5000 matches. The label still counts all of them, and the
    // last row, 199, has "200" in column 1.
    EXPECT_EQ(list->topLevelItemCount(), 200);
    EXPECT_EQ(count->text(), QStringLiteral("Liczba osób spełniających kryteria: 200 z 5000"));
    EXPECT_EQ(list->topLevelItem(199)->text(1), QStringLiteral("200"));

    // Clicking this box lifts the 200-row limit, so the same filter now lists all 5000.
    Box("AdvOfficeCheckBoxShowOnyl200")->click();
    EXPECT_EQ(list->topLevelItemCount(), 5000);
    EXPECT_EQ(count->text(), QStringLiteral("Liczba osób spełniających kryteria: 5000 z 5000"));
}

TEST_F(PersonChooserTest, WordsAndBoxesNarrowTheList)
{
    Open(WriteGedcom(QStringLiteral("duza.ged"), 5000));
    EXPECT_EQ(chooser->focusWidget(), words) << "typing goes to the words at once";
    // Lifting the limit first lets row counts above 200 be compared exactly.
    Box("AdvOfficeCheckBoxShowOnyl200")->click();
    int livingMen = 0;
    // A man born more than 110 years ago counts as dead, so the number of living men depends on
    // the current year. They are therefore counted from the loaded database rather than fixed.
    // Every even-numbered person of the 5000 is a man, giving 2500 men.
    for (int i = 0; i < gVXBaza->PersonCount(); ++i)
        livingMen += gVXBaza->PersonAt(i).Sex == 1 && !gVXBaza->PersonAt(i).IsDeceased();
    const int deadMen = 2500 - livingMen;
    ASSERT_GT(livingMen, 0);
    ASSERT_GT(deadMen, 0);
    struct Case {
        const char* words;
        std::vector<const char*> unchecked;
        int rows;
    };
    // 8 given names over 5000 persons give 625 per name. A given name and surname pair repeats
    // every 64 persons, and 5000 = 78 × 64 + 8, so a pair occurs 78 or 79 times. With no words,
    // unchecking CheckBoxKobiety leaves the 2500 men, and unchecking CheckBoxZyjace leaves
    // everyone but the living men. The two pairs of boxes leave only the living or only the dead
    // men.
    const Case cases[] = {
        {"anna", {}, 625},                      // given name, any letter case
        {"anna nowak", {}, 78},                 // every word must match
        {"n?wak", {}, 624},                     // the user's own wildcard
        {"1701", {}, 21},                       // 20 born in 1701 and the identifier I1701
        {"@I1701@", {}, 1},                     // a reference typed as GEDCOM writes it
        {"", {"CheckBoxKobiety"}, 2500},
        {"", {"CheckBoxZyjace"}, 2500 + deadMen},
        {"", {"CheckBoxKobiety", "CheckBoxZmarle"}, livingMen},
        {"", {"CheckBoxKobiety", "CheckBoxZyjace"}, deadMen},
        {"anna", {"CheckBoxZmarle"}, 0},        // every Anna is a dead woman
        {"jan kowalski", {}, 79},
    };
    for (const Case& c : cases) {
        // ClearFilter before each case resets words and boxes, so unchecked boxes do not carry
        // over between cases.
        chooser->ClearFilter();
        for (const char* name : c.unchecked)
            Box(name)->click();
        // setText alone refilters the list; no key event is needed.
        words->setText(QString::fromUtf8(c.words));
        EXPECT_EQ(list->topLevelItemCount(), c.rows) << c.words;
    }
    // The photo box keeps persons with a default photo only; these have none.
    chooser->ClearFilter();
    // Checking this box keeps only persons with a default photo, and the generated persons have
    // none, so the list empties.
    Box("AdvOfficeCheckBoxZdjecieDomyslne")->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // After F10 all 5000 rows return and the limit box is unchecked, so the filter is cleared
    // while the limit stays lifted.
    QTest::keyClick(chooser.get(), Qt::Key_F10);
    EXPECT_EQ(list->topLevelItemCount(), 5000);
    EXPECT_TRUE(Box("AdvOfficeCheckBoxShowOnyl200")->isChecked() == false);
}

TEST_F(PersonChooserTest, AColumnClickSortsTheWholeFileAndASecondClickTurnsIt)
{
    Open(WriteGedcom(QStringLiteral("duza.ged"), 5000));
    // By name, ascending, from the first fill on.
    EXPECT_TRUE(list->topLevelItem(0)->text(2).startsWith(QStringLiteral("Kamińska")));
    // A first click on the name column sorts it descending, and a second click turns it back.
    ClickHeader(2);
    EXPECT_TRUE(list->topLevelItem(0)->text(2).startsWith(QStringLiteral("Zieliński")));
    ClickHeader(2);
    EXPECT_TRUE(list->topLevelItem(0)->text(2).startsWith(QStringLiteral("Kamińska")));

    // Column 4 holds one letter. Ascending order puts K first, and the 200th row is still K, so
    // the sort covers the whole file before the limit takes the first 200.
    ClickHeader(4);
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("K"));
    EXPECT_EQ(list->topLevelItem(199)->text(4), QStringLiteral("K"));
    ClickHeader(4);
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("M"));
    // The clicked column is stored as key 6, not as its column index, together with the descending
    // direction, in the globals the next file reuses.
    EXPECT_EQ(gPersonSortKey, 6);
    EXPECT_FALSE(gPersonSortAscending);

    // A later file keeps the order the user chose.
    Open(WriteGedcom(QStringLiteral("mala.ged"), 40));
    // The 40-person file opens in the same chooser with the globals unchanged, so it starts with
    // M.
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("M"));
}

TEST_F(PersonChooserTest, ChoosingHandsBackTheIdAndTheReference)
{
    Open(WriteGedcom(QStringLiteral("mala.ged"), 40));
    // In a 40-person file only I17 contains "I17", since I170 and up do not exist, so exactly one
    // row is left.
    words->setText(QStringLiteral("I17"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    // ChoosePerson accepts the dialog and hands back both the database id and the GEDCOM reference
    // of the current row.
    chooser->ChoosePerson();
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
    ASSERT_EQ(chooser->ChosenIds().size(), 1);
    EXPECT_EQ(chooser->ChosenReference(), QStringLiteral("@I17@"));
    EXPECT_EQ(gVXBaza->FindPerson(chooser->ChosenIds().first())->GedcomRef, QStringLiteral("@I17@"));

    // Nothing selected: an empty choice.
    list->clearSelection();
    // With no selection, the call leaves the chosen ids empty.
    chooser->ChoosePerson();
    EXPECT_TRUE(chooser->ChosenIds().isEmpty());

    // A choice made before the preview's pause has run out leaves no preview to come: it
    // could ask about downloading a photo after the window has closed.
    Open(WriteGedcom(QStringLiteral("mala.ged"), 40));
    list->setCurrentItem(list->topLevelItem(0));
    // Selecting a row starts TimerPokazZdjecie. Pressing Return closes the dialog and must stop
    // that timer as well.
    ASSERT_TRUE(chooser->TimerPokazZdjecie.isActive());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_FALSE(chooser->TimerPokazZdjecie.isActive());
}

TEST_F(PersonChooserTest, ArrowsLeadFromTheWordsToTheListAndEnterChooses)
{
    Open(WriteGedcom(QStringLiteral("mala.ged"), 40));
    // Given names repeat every 8 persons, so 5 of the 40 share this one.
    words->setText(QStringLiteral("zofia"));
    ASSERT_EQ(list->topLevelItemCount(), 5);
    // Down in the words field moves focus into the list, so the following Return chooses a row
    // there.
    QTest::keyClick(words, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
    ASSERT_EQ(chooser->ChosenIds().size(), 1);
    EXPECT_EQ(gVXBaza->FindPerson(chooser->ChosenIds().first())->GivenNames, QStringLiteral("Zofia"));
}

TEST_F(PersonChooserTest, NamesDifferingOnlyInCaseAreTwoFiles)
{
    // Both files are written into the same folder under names that differ only in case.
    const QString lower = WriteGedcom(QStringLiteral("rodzina.ged"), 40);
    const QString upper = WriteGedcom(QStringLiteral("RODZINA.ged"), 60);
    Open(lower);
    EXPECT_TRUE(count->text().endsWith(QStringLiteral(" z 40")));
    chooser->hide();
    Open(upper);
    EXPECT_TRUE(count->text().endsWith(QStringLiteral(" z 60")));
    // LoadedFile keeps the path as given, upper case included.
    EXPECT_EQ(chooser->LoadedFile, upper);

    // The same file again is not read again; forgetting it makes the next opening read it.
    chooser->hide();
    // FileChanged reports whether Prepare had to read the file. After ForgetLoadedFile the same
    // path counts as changed.
    chooser->Prepare(upper, false, QString());
    EXPECT_FALSE(chooser->FileChanged);
    chooser->ForgetLoadedFile();
    chooser->Prepare(upper, false, QString());
    EXPECT_TRUE(chooser->FileChanged);
}

TEST_F(PersonChooserTest, AFileThatDoesNotLoadIsReported)
{
    const QString broken = m_temp.filePath(QStringLiteral("zepsuty.vx8"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds plain text, so loading fails. The chooser reports this once through Ask and
    // leaves LoadedFile empty.
    file.write("to nie jest plik danych");
    file.close();
    Open(broken);
    ASSERT_EQ(Ask.Messages.size(), 1);
    EXPECT_TRUE(Ask.Messages.first().contains(QStringLiteral("Proszę wybrać inny plik")));
    EXPECT_TRUE(chooser->LoadedFile.isEmpty());
}

TEST_F(PersonChooserTest, ThePreviewFollowsASelectionThatStaysAndEscapesTheNames)
{
    const QString path = m_temp.filePath(QStringLiteral("znaczniki.ged"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The single person has a name containing markup and an entity, and a death record with no
    // date.
    file.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME <i>Jan&amp; /Nowak/\n1 SEX M\n1 BIRT\n2 DATE 2 NOV 1901\n"
               "1 DEAT\n0 TRLR\n");
    file.close();
    Open(path);
    auto* text = chooser->findChild<QLabel*>(QStringLiteral("HTMLStaticText1"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_TRUE(chooser->TimerPokazZdjecie.isActive());
    // ShowPhoto is called directly instead of waiting for the timer.
    chooser->ShowPhoto();
    // The preview label escapes the name, so "<i>" becomes "&lt;i&gt;" and the "&amp;" written in
    // the file becomes "&amp;amp;". The dateless death is shown as "+?".
    EXPECT_TRUE(text->text().contains(QStringLiteral("&lt;i&gt;Jan&amp;amp;"))) << qPrintable(text->text());
    EXPECT_TRUE(text->text().contains(QStringLiteral("+?")));
    // The photo box gets a pixmap even though the file has no photo.
    EXPECT_FALSE(chooser->findChild<QLabel*>(QStringLiteral("PaintBoxZdjecie"))->pixmap().isNull());

    list->clearSelection();
    // With no selection, the preview text is cleared.
    chooser->ShowPhoto();
    EXPECT_TRUE(text->text().isEmpty());
}

TEST_F(PersonChooserTest, ScreenshotOnTheSampleFamily)
{
    // LM_SAMPLES_DIR is joined to the file name as a string literal. The dialog is resized and a
    // row previewed before SaveScreenshot captures it.
    Open(QStringLiteral(LM_SAMPLES_DIR "/nowakowie.ged"));
    chooser->resize(973, 661);
    list->setCurrentItem(list->topLevelItem(2));
    chooser->ShowPhoto();
    SaveScreenshot(*chooser, QStringLiteral("TFormListaOsobGQ"));
}

} // namespace
