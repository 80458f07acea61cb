/*
 * Drives the designer window through its named child controls and the fixture's recorders. The
 * tests check how the window lists and moves between sections, validates the proband, and names
 * and saves the project. They also check how it writes, replaces and shows the PDF book. Most
 * tests call Open and then Show before touching any control; the window is reached as designer,
 * and the book writer as the replaceable WriteBook function. Scripted prompter answers
 * (Ask.Answers, Ask.Texts, Ask.Files) are consumed in order. Ask.Messages, Ask.Questions,
 * Desktop.Opened and writes record what happened, so many cases reset them before acting.
 */
#include "DesignerTestSupport.h"

#include "platform/PdfTestTools.h"

#include "foundation/LangManager.h"
#include "foundation/ProjectIdentity.h"
#include "foundation/ProjectSettingsBook.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"
#include "platform/pdf/PdfInformation.h"
#include "platform/pdf/PdfOptions.h"

#include <QDir>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace windowtest;

namespace {

// Sample data file used as the proband source; references such as @I1@ are what the chooser is
// scripted to return from it.
const QString kSample = QStringLiteral(LM_SAMPLES_DIR "/nowakowie.ged");

class DesignerTest : public DesignerFixture {
protected:
    // The entries of the section list: shown number and anchor, and whether it is grey.
    struct Entry {
        int number;
        int anchor;
        bool grey;
        bool operator==(const Entry&) const = default;
    };
    // Each regex match yields one entry. Group 1 is the shown number, possibly followed by a
    // closing bold tag, and group 2 the link target. Group 3 is non-empty when a style attribute
    // follows the link, which marks the entry grey; for example 5.</td><td><a href="4" style gives
    // {5, 4, true}.
    std::vector<Entry> Sections() const
    {
        static const QRegularExpression entry(QStringLiteral(R"re((\d+)\.(?:</b>)?</td><td><a href="(\d+)"( style)?)re"));
        std::vector<Entry> found;
        for (auto m = entry.globalMatch(Child<QLabel>("HTMLLabelSekcje")->text()); m.hasNext();) {
            const auto match = m.next();
            found.push_back({match.captured(1).toInt(), match.captured(2).toInt(), !match.captured(3).isEmpty()});
        }
        return found;
    }

    // The chooser's answer is scripted before the click so the click sees it; an empty reference
    // plays a chooser closed without a choice.
    void ChooseSampleProband(const char* reference = "@I1@")
    {
        Edit("AdvEditPlikVX")->setText(kSample);
        chooser.NextReference = QString::fromLatin1(reference);
        Child<QPushButton>("AdvGlowButtonWybierzProbant")->click();
    }
};

TEST_F(DesignerTest, TheSectionListFollowsTheEdition)
{
    struct Case {
        const char* executable;
        std::vector<int> numbers;
        int afterFive;
        bool bookTypes;  // ancestors only: blank books, siblings and generation options
    };
    // In the second case number 7 is missing, so anchors run 0 to 5 and 7 to 10, and Next from
    // section 5 skips the absent anchor 6 and lands on 7.
    const Case cases[] = {
        {"lindmarrow", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 6, true},
        {"fenwarden", {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}, 7, false},  // no list of persons
    };
    for (const Case& c : cases) {
        Open(QString::fromLatin1(c.executable));
        Show();
        std::vector<int> numbers;
        for (const Entry& e : Sections()) {
            numbers.push_back(e.number);
            EXPECT_EQ(e.anchor, e.number - 1);
            EXPECT_FALSE(e.grey);
        }
        EXPECT_EQ(numbers, c.numbers) << c.executable;
        // The names stay eleven in both editions, so they are indexed by anchor, not by position
        // in the shown list.
        EXPECT_EQ(designer->SectionNames.size(), 11);
        for (const char* name : {"DanePrzodkowTypKsiegi", "AdvOfficeCheckBoxAddRodzenstwo", "DanePrzodkowWyrownajPokolenia"})
            EXPECT_EQ(Child(name)->isVisibleTo(designer.get()), c.bookTypes) << name;
        EXPECT_EQ(Child("AdvOfficeCheckBoxKsiegaMalzenska")->isVisibleTo(designer.get()), !c.bookTypes);

        // A proband is set first because a missing one sends every forward move back to section 0,
        // as the next test shows.
        designer->ProbandId = 1;
        designer->ShowSection(5);
        Child<QPushButton>("AdvGlowButtonNext")->click();
        EXPECT_EQ(designer->CurrentSection, c.afterFive) << c.executable;
        Child<QPushButton>("AdvGlowButtonPrev")->click();
        EXPECT_EQ(designer->CurrentSection, 5);
        auto* tabs = Child<QTabWidget>("AdvPageControlTabs");
        EXPECT_EQ(tabs->currentIndex(), 5);
        // Only the current page's tab is visible, so the tab bar never offers another section
        // directly.
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_EQ(tabs->isTabVisible(i), i == 5);
        EXPECT_EQ(Child<QLabel>("PanelNazwaSekcji")->text(), designer->SectionNames.at(5));
        // Destroying the window lets Open build a fresh one for the next edition.
        designer.reset();
    }
}

TEST_F(DesignerTest, AMissingProbandStopsEveryWayForward)
{
    Open();
    Show();
    struct Case {
        int bookType;
        const char* blankName;
        int sex;
        const char* message;  // nullptr: the proband is complete
    };
    // The third case leaves the sex at index -1, no item chosen; the last case is complete and
    // must pass.
    const Case cases[] = {
        {0, "", -1, "Wybierz osobę [probanta]"},
        {1, "", 1, "Wpisz dane osoby [probanta]"},
        {1, "Jan Nowak", -1, "Wybierz płeć probanta"},
        {1, "Jan Nowak", 1, nullptr},
    };
    for (const Case& c : cases) {
        Combo("DanePrzodkowTypKsiegi")->setCurrentIndex(c.bookType);
        Edit("DanePrzodkowPustaKsiegaProbant")->setText(QString::fromUtf8(c.blankName));
        Combo("DanePrzodkowPustaKsiegaProbantPlec")->setCurrentIndex(c.sex);
        // Showing section 0 and then clearing the messages leaves only the three attempts below to
        // count: the jump to section 3, Next and the main button, each of which must refuse with
        // the same message.
        designer->ShowSection(0);
        Ask.Messages.clear();
        designer->ShowSection(3);
        Child<QPushButton>("AdvGlowButtonNext")->click();
        Child<QToolButton>("ButonZapiszPokazKsiege")->click();
        if (!c.message) {
            // With a complete proband, ValidateProband returns 2 and no move is sent back to
            // section 0.
            EXPECT_EQ(designer->ValidateProband(), 2);
            EXPECT_NE(designer->CurrentSection, 0);
            continue;
        }
        EXPECT_EQ(Ask.Messages.size(), 3) << c.message;
        for (const QString& m : Ask.Messages)
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.message))) << qPrintable(m);
        EXPECT_EQ(designer->CurrentSection, 0);
        // A refused start neither writes the book nor opens anything.
        EXPECT_EQ(writes, 0);
        EXPECT_TRUE(Desktop.Opened.isEmpty());
    }
}

TEST_F(DesignerTest, ABlankBookGreysTheSectionsItCannotHaveAndStillOpensThem)
{
    Open();
    Show();
    MakeBlankBook();
    // Only anchors 7 to 9 are grey in a blank book, yet the jump to 8 below still opens that
    // section.
    for (const Entry& e : Sections())
        EXPECT_EQ(e.grey, e.anchor >= 7 && e.anchor <= 9) << e.anchor;
    EXPECT_FALSE(Child("AdvGroupBoxUstawieniaImportuDanych")->isVisibleTo(designer.get()));
    EXPECT_TRUE(Child("AdvGroupBoxKsiegaPusta")->isVisibleTo(designer.get()));
    designer->ShowSection(8);
    EXPECT_EQ(designer->CurrentSection, 8);
}

TEST_F(DesignerTest, ChoosingAProbandNamesTheProjectOnceAndOffersANewVersion)
{
    Open();
    Show();
    ChooseSampleProband();
    // The chooser is shown exactly once, in its single-choice mode.
    EXPECT_EQ(chooser.Shows, 1);
    EXPECT_TRUE(chooser.Single);
    const QString label = Child<QLabel>("LabelDaneOrg")->text();
    EXPECT_TRUE(label.startsWith(QStringLiteral("Nowak Piotr Andrzej ur. "))) << qPrintable(label);
    EXPECT_EQ(Edit("AdvEditProbant")->text(), QStringLiteral("Piotr Andrzej Nowak"));
    // The file name is the label plus the reference without its @ signs, passed through
    // SafeFileName.
    const QString base = SafeFileName(label + QStringLiteral(" ID I1"));
    EXPECT_EQ(gProjekt->KsiegaFileName, base);
    EXPECT_TRUE(designer->Modified);
    EXPECT_TRUE(Child("AdvGlowButtonUsun")->isVisibleTo(designer.get()));
    EXPECT_TRUE(designer->windowTitle().endsWith(u'[' + base + u']'));

    // The same person again: no new name, nothing modified.
    designer->Modified = false;
    // A made-up name shows that choosing the same person again leaves the name alone instead of
    // recomputing it.
    gProjekt->KsiegaFileName = QStringLiteral("własna");
    ChooseSampleProband();
    EXPECT_EQ(gProjekt->KsiegaFileName, QStringLiteral("własna"));
    EXPECT_FALSE(designer->Modified);

    // A project of that name exists: Yes numbers the name, No keeps it.
    WriteFile(ProjectFile(base), QDateTime::currentDateTime());
    // With the plain name and its " (2)" form both taken, Yes must move on to " (3)".
    WriteFile(ProjectFile(base + QStringLiteral(" (2)")), QDateTime::currentDateTime());
    struct Case {
        Prompter::Answer answer;
        QString name;
    };
    const Case cases[] = {{Prompter::Answer::Yes, base + QStringLiteral(" (3)")}, {Prompter::Answer::No, base}};
    for (const Case& c : cases) {
        // Choosing another person first makes the next choice of @I1@ a real change, so the
        // question about the existing project is asked; the empty answer queue afterwards shows it
        // was asked once.
        ChooseSampleProband("@I2@");
        Ask.Answers = {c.answer};
        ChooseSampleProband();
        EXPECT_EQ(gProjekt->KsiegaFileName, c.name);
        EXPECT_TRUE(Ask.Answers.empty());
    }
}

TEST_F(DesignerTest, AProbandMissingFromTheFileKeepsThePreviousOne)
{
    Open();
    Show();
    ChooseSampleProband();
    const QString text = Edit("AdvEditProbant")->text();
    const int id = designer->ProbandId;
    Ask.Messages.clear();
    ChooseSampleProband("@I999@");
    ASSERT_EQ(Ask.Messages.size(), 1);
    // The message names the reference in brackets, without its @ signs.
    EXPECT_TRUE(Ask.Messages.first().contains(QStringLiteral("[I999]"))) << qPrintable(Ask.Messages.first());
    EXPECT_EQ(designer->ProbandId, id);
    // The kept reference is stored in the same form, without @ signs.
    EXPECT_EQ(designer->ProbandReference, QStringLiteral("I1"));
    EXPECT_EQ(Edit("AdvEditProbant")->text(), text);

    // Closing the chooser without a choice changes nothing and says nothing.
    Ask.Messages.clear();
    ChooseSampleProband("");
    EXPECT_TRUE(Ask.Messages.isEmpty());
    EXPECT_EQ(designer->ProbandId, id);
}

TEST_F(DesignerTest, TheThreeActionsOfTheMainButton)
{
    Open();
    Show();
    MakeBlankBook();
    const QString pdf = Pdf(QStringLiteral("Jan Nowak"));
    struct Case {
        int tag;
        int writes;
        bool saved;
    };
    // Tag 1 writes and shows the book, 2 only saves the project, 3 does both; Modified ends as the
    // opposite of saved.
    const Case cases[] = {{1, 1, false}, {2, 0, true}, {3, 1, true}};
    for (const Case& c : cases) {
        writes = 0;
        Desktop.Opened.clear();
        // The project file is removed and an old book written before each case, so both the save
        // and any replacement are seen afresh.
        QFile::remove(ProjectFile(QStringLiteral("Jan Nowak")));
        WriteFile(pdf, QDateTime::currentDateTime(), "stara księga");
        designer->Modified = true;
        designer->RunAction(c.tag);
        EXPECT_EQ(writes, c.writes) << c.tag;
        EXPECT_EQ(QFile::exists(ProjectFile(QStringLiteral("Jan Nowak"))), c.saved) << c.tag;
        EXPECT_EQ(designer->Modified, !c.saved) << c.tag;
        // Saving alone leaves the book as it was.
        EXPECT_EQ(pdftest::ReadAll(pdf), c.writes ? StandInBytes : QByteArray("stara księga")) << c.tag;
        EXPECT_EQ(Desktop.Opened, c.writes ? QStringList{pdf} : QStringList{}) << c.tag;
        EXPECT_FALSE(designer->Busy);
    }
    // The menu's choice held for one click: the button shows the book again.
    writes = 0;
    // After the menu's actions, a plain click goes back to writing and showing, once, with no
    // message.
    Child<QToolButton>("ButonZapiszPokazKsiege")->click();
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));

    // It is the default button: Enter in an edit shows the book, Enter on another button does not.
    QTest::keyClick(Edit("DanePrzodkowPustaKsiegaProbant"), Qt::Key_Return);
    // Return in a line edit reached the default button, so writes rose to 2.
    EXPECT_EQ(writes, 2);
    // Return on another focused button must neither write nor move the section.
    auto* other = Child<QPushButton>("AdvGlowButtonNext");
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(designer->CurrentSection, 0);
}

TEST_F(DesignerTest, WhileTheBookIsWrittenNothingElseStarts)
{
    Open();
    Show();
    MakeBlankBook();
    auto* button = Child<QToolButton>("ButonZapiszPokazKsiege");
    auto* progress = Child("ProgressBarPraca");
    bool busyMeanwhile = false;
    bool buttonEnabledMeanwhile = true;
    bool progressShownMeanwhile = false;
    // The writer samples the window's state while it is busy. It then tries to start a second run,
    // another action and a close from inside the run. All of these must be ignored, so writes
    // stays 1 and the window stays open.
    designer->WriteBook = [&](GF_WachlarzProjekt&, const QString&, const BookProgressReport&) {
        ++writes;
        busyMeanwhile = designer->Busy;
        buttonEnabledMeanwhile = button->isEnabled();
        progressShownMeanwhile = progress->isVisibleTo(designer.get());
        // A second start, and a close, while the first runs.
        designer->ButonZapiszPokazKsiegeClick();
        designer->ButtonWstawTrascWprowadzeniaClick();
        designer->reject();
        BookResult result;
        result.Message = QStringLiteral("przerwane");
        return result;
    };
    button->click();
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_FALSE(buttonEnabledMeanwhile);
    EXPECT_TRUE(progressShownMeanwhile);
    EXPECT_TRUE(designer->isVisible());
    // Once the run ends, the busy state, the button and the progress bar are all put back.
    EXPECT_FALSE(designer->Busy);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(progress->isVisibleTo(designer.get()));

    // Afterwards the arrows are as the section has them: on the last one there is no "next".
    designer->ShowSection(10);
    // Section 10 is the last, so after this run Next must be disabled and Prev enabled rather than
    // both left as the run set them.
    designer->WriteBook = [](GF_WachlarzProjekt&, const QString&, const BookProgressReport&) { return BookResult{}; };
    button->click();
    EXPECT_FALSE(Child("AdvGlowButtonNext")->isEnabled());
    EXPECT_TRUE(Child("AdvGlowButtonPrev")->isEnabled());
}

TEST_F(DesignerTest, TheBookHasThePermissionsOfAnyNewFile)
{
    Open();
    Show();
    MakeBlankBook();
    Child<QToolButton>("ButonZapiszPokazKsiege")->click();
    const QString plain = gBooksFolder + QStringLiteral("/zwykły.txt");
    WriteFile(plain, QDateTime::currentDateTime());
    // The plain file is created after the book in the same folder, so both should carry the
    // permissions a new file gets there.
    EXPECT_EQ(QFileInfo(Pdf(QStringLiteral("Jan Nowak"))).permissions(), QFileInfo(plain).permissions());
}

TEST_F(DesignerTest, AFailedRunLeavesTheOldBookWhole)
{
    // A book the writer refused, and one whose making threw.
    const struct {
        const char* name;
        std::function<void()> failure;  // empty: the writer refuses
        const char* message;
    } cases[] = {
        {"refused", {}, "przerwane"},
        {"out of memory", [] { throw std::bad_alloc(); }, "Tworzenie księgi przerwano: zabrakło pamięci. Nie zapisano pliku."},
        {"other failure", [] { throw std::runtime_error("dysk odłączony"); },
         "Tworzenie księgi przerwano: dysk odłączony. Nie zapisano pliku."},
    };
    Open();
    Show();
    MakeBlankBook();
    const QString pdf = Pdf(QStringLiteral("Jan Nowak"));
    // The bytes the fixture's writer produces in this test; none of them may reach the PDF, which
    // must keep its old content.
    StandInBytes = "%PDF-1.4 pół";
    // The fixture's writer is kept so each wrapper below can call it after its failure, if any,
    // has not thrown.
    const auto standIn = designer->WriteBook;
    for (const auto& c : cases) {
        Ask.Messages.clear();
        writes = 0;
        WriteFile(pdf, QDateTime::currentDateTime(), "stara księga");
        // Only the refusing case, with no failure function, makes the writer fail; the throwing
        // cases never reach it, which is why they count no writes.
        WriteSucceeds = bool(c.failure);
        // c is captured by reference and stays valid, because this wrapper is replaced on the next
        // iteration.
        designer->WriteBook = [&c, standIn](GF_WachlarzProjekt& project, const QString& file, const BookProgressReport& progress) {
            if (c.failure)
                c.failure();
            return standIn(project, file, progress);
        };
        Child<QToolButton>("ButonZapiszPokazKsiege")->click();
        EXPECT_EQ(writes, c.failure ? 0 : 1) << c.name;
        EXPECT_EQ(pdftest::ReadAll(pdf), QByteArray("stara księga")) << c.name;
        // Listing hidden files too checks that no other file, hidden or not, is left beside the
        // book.
        EXPECT_EQ(QDir(gBooksFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Jan Nowak.pdf")}) << c.name;
        // Each case shows exactly one message: the writer's own text when it refuses, or one built
        // from the exception, with bad_alloc given its own wording.
        EXPECT_EQ(Ask.Messages, QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_TRUE(Desktop.Opened.isEmpty()) << c.name;
        EXPECT_FALSE(designer->Busy) << c.name;
        EXPECT_TRUE(Child<QToolButton>("ButonZapiszPokazKsiege")->isEnabled()) << c.name;

        // "Save and show" stops with the book: the project is not saved either.
        designer->Modified = true;
        // Tag 3 runs the same failing writer again; the project must then stay unsaved and
        // modified.
        designer->RunAction(3);
        EXPECT_FALSE(QFile::exists(ProjectFile(QStringLiteral("Jan Nowak")))) << c.name;
        EXPECT_TRUE(designer->Modified) << c.name;
    }
}

TEST_F(DesignerTest, TheBarAndTheLabelFollowTheBookWhileTheWindowGoesOnWithItsEvents)
{
    Open();
    Show();
    MakeBlankBook();
    auto* label = Child<QLabel>("LabelPraca");
    auto* bar = Child<QProgressBar>("ProgressBarPraca");
    struct Shown {
        QString text;
        int value;
        int maximum;
    };
    std::vector<Shown> shown;
    std::vector<Shown> finishing;
    int barBefore = -1;
    bool eventsMeanwhile = false;
    bool shownAfterClose = false;
    // The file's finishing as the writer tells it, in thousandths, with one told twice.
    const int thousandths[] = {0, 12, 190, 190, 455, 999, 1000};
    const auto standIn = designer->WriteBook;
    // The writer sends six part reports and then the finishing reports, recording what the label
    // and bar show after each one. It closes the window midway and then hands over to the
    // fixture's writer.
    designer->WriteBook = [&](GF_WachlarzProjekt& project, const QString& file, const BookProgressReport& progress) {
        barBefore = bar->value();
        // Painting, like this, waits in the window's event queue.
        QMetaObject::invokeMethod(designer.get(), [&] { eventsMeanwhile = true; }, Qt::QueuedConnection);
        const std::pair<BookPart, int> reports[] = {
            {BookPart::GraphicScheme, 1}, {BookPart::Narrative, 12}, {BookPart::Index, 30}, {BookPart::Finishing, 34},
            {BookPart::Saving, 17}, {BookPart::Saving, 34}};
        for (const auto& [part, pages] : reports) {
            progress(part, pages);
            shown.push_back({label->text(), bar->value(), bar->maximum()});
            // grab() paints without handling the queued event the test waits for
            if (part == BookPart::Narrative)
                designer->grab().save(QStringLiteral(LM_SCREENSHOT_DIR "/TFormSzablonWybor-making.png"));
            // the window shows one part at most so often: the next report of the saving waits
            QTest::qSleep(60);
        }
        for (const int done : thousandths) {
            progress(BookPart::FileFinishing, done);
            finishing.push_back({label->text(), bar->value(), bar->maximum()});
            if (done == 190)
                designer->grab().save(QStringLiteral(LM_SCREENSHOT_DIR "/TFormSzablonWybor-finishing.png"));
            QTest::qSleep(60);
        }
        // A close from inside the run must be refused, which shownAfterClose records.
        designer->close();
        shownAfterClose = designer->isVisible();
        return standIn(project, file, progress);
    };
    Child<QToolButton>("ButonZapiszPokazKsiege")->click();
    const QStringList& names = designer->SectionNames;
    // The part reports map to section names: the graphic scheme to section 5, the narrative to 7
    // and the index to 9. Finishing shows the page count, and saving shows the page and the total.
    const QStringList expected{
        FormatChecked(LangText("POSTEP_KSIEGA_CZESC"), {names.at(5), qint64(1)}),
        FormatChecked(LangText("POSTEP_KSIEGA_CZESC"), {names.at(7), qint64(12)}),
        FormatChecked(LangText("POSTEP_KSIEGA_CZESC"), {names.at(9), qint64(30)}),
        FormatChecked(LangText("POSTEP_KONCZENIE_KSIEGI"), {qint64(34)}),
        FormatChecked(LangText("POSTEP_ZAPIS_KSIEGI"), {qint64(17), qint64(34)}),
        FormatChecked(LangText("POSTEP_ZAPIS_KSIEGI"), {qint64(34), qint64(34)})};
    ASSERT_EQ(shown.size(), size_t(expected.size()));
    // Two texts are pinned literally, so a change to the language texts or to their formatting
    // fails here too.
    EXPECT_EQ(expected.at(1), QStringLiteral("Tworzenie księgi: ") + names.at(7) + QStringLiteral(" (stron: 12)"));
    EXPECT_EQ(expected.at(4), QStringLiteral("Zapisywanie pliku PDF (strona 17 z 34) ..."));
    int previous = barBefore;
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected.at(qsizetype(i)));
        // Across the part reports the bar strictly grows from its value before the run and never
        // passes its maximum.
        EXPECT_GT(shown[i].value, previous) << shown[i].text.toStdString();
        EXPECT_LE(shown[i].value, shown[i].maximum);
        previous = shown[i].value;
    }
    // Through the file's finishing the bar shows the share the text tells, and only grows.
    ASSERT_EQ(finishing.size(), std::size(thousandths));
    EXPECT_EQ(finishing[2].text, QStringLiteral("Kończenie zapisu pliku PDF (19%) ..."));
    static const QRegularExpression percent(QStringLiteral(R"(\((\d+)%\))"));
    previous = 0;
    for (const Shown& s : finishing) {
        const QRegularExpressionMatch told = percent.match(s.text);
        ASSERT_TRUE(told.hasMatch()) << s.text.toStdString();
        // The bar's share in whole percent, by integer division, must equal the shown percentage:
        // 190 thousandths shows 19%, and the bar must give 19 too. Because 190 is reported twice,
        // growth is checked with equality allowed.
        EXPECT_EQ(s.value * 100 / s.maximum, told.captured(1).toInt()) << s.text.toStdString();
        EXPECT_GE(s.value, previous) << s.text.toStdString();
        previous = s.value;
    }
    EXPECT_EQ(finishing.back().text, QStringLiteral("Kończenie zapisu pliku PDF (100%) ..."));
    EXPECT_EQ(finishing.back().value, bar->maximum());
    // The queued call ran during the run, so the window processed events while the book was being
    // made.
    EXPECT_TRUE(eventsMeanwhile) << "the window handled its events while the book was made";
    EXPECT_TRUE(shownAfterClose) << "no close while the book is made";
    EXPECT_TRUE(designer->isVisible());
    EXPECT_FALSE(bar->isVisibleTo(designer.get()));
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
}

// A book is replaced unasked unless a saved project, another than the one on screen, wrote
// it: then the question names that project and where it lies. "No" keeps that book, and
// "save and show" still saves this project; "Cancel" does nothing.
TEST_F(DesignerTest, OnlyTheBookOfAnotherSavedProjectIsReplacedWhenTheUserSaysSo)
{
    // Makes a PDF whose only set information is the project field, playing a book written by the
    // given writer.
    const auto writeBookOf = [](const QString& pdf, const QString& project) {
        PdfDocument book;
        book.SetInformation(pdfopt::InfoProject, project);
        ASSERT_TRUE(book.Save(pdf)) << qPrintable(book.LastError());
    };
    Open();
    Show();
    MakeBlankBook();
    const QString pdf = Pdf(QStringLiteral("Jan Nowak"));
    const QString own = ProjectFile(QStringLiteral("Jan Nowak"));
    const QString other = ProjectFile(QStringLiteral("Rodzina Nowaków"));
    WriteProject(QStringLiteral("Rodzina Nowaków"));
    // The other project's identity is read from its saved file, so the OtherSaved case names a
    // project that exists on disk.
    const QString otherIdentity = ProjectIdentityOfFile(other);
    ASSERT_FALSE(otherIdentity.isEmpty());
    // The array inside the loop is indexed by this enum, so its entries must stay in this order.
    enum Writer { Own, NeverSaved, OtherSaved, OlderOwnPath, OlderOtherPath, OlderGonePath, Nobody };
    struct Case {
        const char* name;
        Writer writer;
        int tag;  // 1 show, 3 save and show
        std::optional<Prompter::Answer> answer;  // none: nothing is asked
        bool replaced;
        bool saved;  // by the action
    };
    const Case cases[] = {
        {"this project's book", Own, 1, std::nullopt, true, false},
        {"a book of a project saved nowhere", NeverSaved, 1, std::nullopt, true, false},
        {"another saved project's book, no", OtherSaved, 1, Prompter::Answer::No, false, false},
        {"another saved project's book, cancel", OtherSaved, 1, Prompter::Answer::Cancel, false, false},
        {"another saved project's book, yes", OtherSaved, 1, Prompter::Answer::Yes, true, false},
        {"save and show, no", OtherSaved, 3, Prompter::Answer::No, false, true},
        {"save and show, cancel", OtherSaved, 3, Prompter::Answer::Cancel, false, false},
        {"save and show, yes", OtherSaved, 3, Prompter::Answer::Yes, true, true},
        {"an older book of this project's file", OlderOwnPath, 1, std::nullopt, true, false},
        {"an older book of another project's file", OlderOtherPath, 1, Prompter::Answer::No, false, false},
        {"an older book of a project file gone since", OlderGonePath, 1, std::nullopt, true, false},
        {"a book that names no writer", Nobody, 1, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The own project file is removed each time, so the saved check reflects only this case's
        // action.
        QFile::remove(own);
        if (c.writer == OlderOwnPath) {
            // For the older-own-path case the project is saved first, so the path in the book
            // points to an existing file of this project; that file therefore also exists
            // afterwards.
            ASSERT_TRUE(designer->SaveBookProject(true));
        }
        // Older books name their project by a file path instead of an identity: this project's own
        // file, the other project's file, and a path in the projects folder that this test never
        // writes. The last entry names no writer at all.
        const QString writer = std::array{gProjekt->ProjektID, NewProjectIdentity(), otherIdentity, own, other,
                                          gProjectsFolder + QStringLiteral("/Stary.jwq"), QString()}[c.writer];
        writeBookOf(pdf, writer);
        const QByteArray before = pdftest::ReadAll(pdf);
        writes = 0;
        Desktop.Opened.clear();
        Ask.Questions.clear();
        if (c.answer)
            Ask.Answers = {*c.answer};
        designer->Modified = true;
        designer->RunAction(c.tag);
        // With tag 3, No keeps the old book but still saves the project, while Cancel stops both.
        EXPECT_EQ(writes, c.replaced ? 1 : 0);
        EXPECT_EQ(pdftest::ReadAll(pdf), c.replaced ? StandInBytes : before);
        EXPECT_EQ(Desktop.Opened, c.replaced ? QStringList{pdf} : QStringList{});
        EXPECT_EQ(QFile::exists(own), c.saved || c.writer == OlderOwnPath);
        EXPECT_EQ(designer->Modified, !c.saved);
        // A question comes only for another saved project, whether it is named by identity or by
        // path, and its text names that project and its file.
        ASSERT_EQ(Ask.Questions.size(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(Ask.Questions.first(),
                      QStringLiteral("Plik PDF [") + pdf + QStringLiteral("] to księga innego projektu, [Rodzina Nowaków], "
                                                                          "zapisanego w pliku\r\n[")
                          + other + QStringLiteral("].\r\n\r\nCzy zastąpić ją księgą otwartego projektu?"));
        }
        EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
    }
}

// The book names its project by the identity kept in the project file, and the project on
// screen keeps it while it writes and saves: its own book is never another project's.
TEST_F(DesignerTest, TheBookNamesItsProjectByTheIdentityOfItsFile)
{
    Open();
    Show();
    MakeBlankBook();
    // This writer stores the project's identity in the book, so the check below reads back what
    // the run carried.
    designer->WriteBook = [&](GF_WachlarzProjekt& project, const QString& file, const BookProgressReport&) {
        ++writes;
        PdfDocument book;
        book.SetInformation(pdfopt::InfoProject, project.ProjektID);
        BookResult result;
        result.Ok = book.Save(file);
        return result;
    };
    const QString pdf = Pdf(QStringLiteral("Jan Nowak"));
    const QString identity = gProjekt->ProjektID;
    // Writing, then saving and writing, then writing again must keep the identity and never ask,
    // since each book is this project's own.
    for (const int tag : {1, 3, 1}) {
        designer->RunAction(tag);
        EXPECT_EQ(ReadPdfInformation(pdf, pdfopt::InfoProject), identity);
    }
    EXPECT_EQ(writes, 3);
    EXPECT_TRUE(Ask.Questions.isEmpty()) << qPrintable(Ask.Questions.join(u'\n'));
    EXPECT_EQ(ProjectIdentityOfFile(ProjectFile(QStringLiteral("Jan Nowak"))), identity);

    // Another name makes another project, whose book the first one's is not; taking the
    // name of a saved project back makes the project that one again.
    Edit("DanePrzodkowPustaKsiegaProbant")->setText(QStringLiteral("Anna Nowak"));
    // Called directly, as leaving the edit would be, so the new name takes effect.
    designer->DanePrzodkowPustaKsiegaProbantExit();
    EXPECT_NE(gProjekt->ProjektID, identity);
    Ask.Answers = {Prompter::Answer::No};  // no other version: the saved project of that name
    Edit("DanePrzodkowPustaKsiegaProbant")->setText(QStringLiteral("Jan Nowak"));
    designer->DanePrzodkowPustaKsiegaProbantExit();
    // With the identity back, the next run writes the project's own book and asks nothing.
    EXPECT_EQ(gProjekt->ProjektID, identity);
    Ask.Questions.clear();
    designer->RunAction(1);
    EXPECT_EQ(writes, 4);
    EXPECT_TRUE(Ask.Questions.isEmpty()) << qPrintable(Ask.Questions.join(u'\n'));
}

TEST_F(DesignerTest, SavingABookWithoutANameAsksForOne)
{
    Open();
    Show();
    ChooseSampleProband();
    gProjekt->KsiegaFileName.clear();
    designer->Modified = true;

    // A nullopt text answer is a cancelled name prompt: nothing is saved, a message says so and
    // Modified stays set.
    Ask.Texts = {std::nullopt};
    EXPECT_FALSE(designer->SaveBookProject(true));
    EXPECT_EQ(Ask.Messages, QStringList{QStringLiteral("Księga nie ma nazwy, więc nie została zapisana.")});
    EXPECT_TRUE(designer->Modified);
    EXPECT_TRUE(QDir(gProjectsFolder).entryList(QDir::Files).isEmpty());

    // The slash in the typed name becomes an underscore in the project file name, which the reload
    // below opens.
    Ask.Texts = {QStringLiteral("Moja/księga")};
    EXPECT_TRUE(designer->SaveBookProject(true));
    EXPECT_FALSE(designer->Modified);
    GF_WachlarzProjekt saved;
    // Defaults are set first, so the checked fields come only from the file.
    GF_WachlarzProjekt::SetDefaults(saved, true);
    ASSERT_TRUE(ExchangeBookSettings(saved, true, ProjectFile(QStringLiteral("Moja_księga")), true));
    EXPECT_EQ(saved.VXGEDCOMFileName, kSample);
    EXPECT_EQ(saved.GEDCOM_ID, QStringLiteral("I1"));
}

TEST_F(DesignerTest, ACancelledCloseKeepsTheEdits)
{
    Open();
    Show();
    ChooseSampleProband();
    Edit("AdvEditProbant")->setText(QStringLiteral("Kronika Piotra"));
    Ask.Answers = {Prompter::Answer::Cancel};
    // Cancel at the close question keeps the window open; the question names the proband by the
    // label text.
    Child<QPushButton>("AdvGlowButtonAnuluj")->click();
    EXPECT_TRUE(designer->isVisible());
    ASSERT_EQ(Ask.Questions.size(), 1);
    EXPECT_TRUE(Ask.Questions.first().contains(Child<QLabel>("LabelDaneOrg")->text()));
    designer->FormActivate();  // a later activation, as after a dialog of the window
    EXPECT_EQ(Edit("AdvEditProbant")->text(), QStringLiteral("Kronika Piotra"));

    // Yes saves on close, to the file named by KsiegaFileName, with the edited text.
    Ask.Answers = {Prompter::Answer::Yes};
    designer->close();
    EXPECT_FALSE(designer->isVisible());
    GF_WachlarzProjekt saved;
    GF_WachlarzProjekt::SetDefaults(saved, true);
    ASSERT_TRUE(ExchangeBookSettings(saved, true, ProjectFile(gProjekt->KsiegaFileName), true));
    EXPECT_EQ(saved.ProbantText, QStringLiteral("Kronika Piotra"));

    // Unmodified: closes without a question.
    Show();
    Ask.Questions.clear();
    designer->close();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_TRUE(Ask.Questions.isEmpty());
}

TEST_F(DesignerTest, MinimizingAndRestoringKeepsTheEdits)
{
    Open();
    Show();
    ChooseSampleProband();
    Edit("AdvEditProbant")->setText(QStringLiteral("Kronika Piotra"));
    // Called directly so the edit counts as a change and Modified is set.
    designer->ZmianaDanychEdycja();
    designer->showMinimized();
    QApplication::processEvents();
    designer->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(Edit("AdvEditProbant")->text(), QStringLiteral("Kronika Piotra"));
    EXPECT_TRUE(designer->Modified);

    // Closing still ends the opening: the next one loads the project again.
    Ask.Answers = {Prompter::Answer::No};
    // No discards the edits on close.
    designer->close();
    Show();
    EXPECT_EQ(Edit("AdvEditProbant")->text(), gProjekt->ProbantText);
}

TEST_F(DesignerTest, TheSiblingsAndFamilySuffixesAppearOnce)
{
    Open();
    Show();
    ChooseSampleProband();
    auto* siblings = Box("AdvOfficeCheckBoxAddRodzenstwo");
    auto* family = Box("AdvOfficeCheckBoxKsiegaMalzenska");
    struct Case {
        QCheckBox* box;
        const char* text;
    };
    // Each click toggles its suffix, repeated clicks never add it twice, and the family suffix
    // goes after the siblings suffix.
    const Case cases[] = {
        {siblings, "Piotr Andrzej Nowak wraz z rodzeństwem"},
        {siblings, "Piotr Andrzej Nowak"},
        {siblings, "Piotr Andrzej Nowak wraz z rodzeństwem"},
        {family, "Piotr Andrzej Nowak wraz z rodzeństwem & #IMIE_NAZWISKO_MALZONKA/I#"},
        {family, "Piotr Andrzej Nowak wraz z rodzeństwem"},
    };
    for (const Case& c : cases) {
        c.box->click();
        EXPECT_EQ(Edit("AdvEditProbant")->text(), QString::fromUtf8(c.text));
    }
}

TEST_F(DesignerTest, SheetZeroRowsGoToTheProjectAndBack)
{
    Open();
    Show();
    struct Case {
        const char* maxGeneration;
        int blankGenerations;  // item index, -1 none
        bool blank;
        int storedMax;
        int storedGenerations;
        bool storedSiblings;
    };
    // The stored generation count is the item index plus five in every case, so index 7 stores 12
    // and no selection (-1) stores 4. Text that is not a number stores 0, like item 0.
    const Case cases[] = {
        {"[bez ograniczeń]", 0, false, 0, 5, true},
        {"12", 3, false, 10, 8, true},  // held to what a project file takes back
        {"dużo", -1, false, 0, 4, true},
        {"4", 7, true, 4, 12, false},  // a blank book never has siblings
    };
    for (const Case& c : cases) {
        Combo("DanePrzodkowMaxGeneration")->setCurrentText(QString::fromUtf8(c.maxGeneration));
        Combo("DanePrzodkowPustaKsiegaGenerationNum")->setCurrentIndex(c.blankGenerations);
        Combo("DanePrzodkowTypKsiegi")->setCurrentIndex(c.blank ? 1 : 0);
        Box("AdvOfficeCheckBoxAddRodzenstwo")->setChecked(true);
        // Store followed by load is the round trip: loading must show the stored limit as its
        // number, or item 0 for a limit of 0.
        designer->StoreControlsToProject();
        EXPECT_EQ(gProjekt->DanePrzodkowMaxGeneration, c.storedMax) << c.maxGeneration;
        EXPECT_EQ(gProjekt->DanePrzodkowPustaKsiegaGenerationNum, c.storedGenerations) << c.maxGeneration;
        EXPECT_EQ(gProjekt->ProbantAddRodzenstwo, c.storedSiblings) << c.maxGeneration;
        designer->LoadControlsFromProject(true);
        EXPECT_EQ(Combo("DanePrzodkowMaxGeneration")->currentText(),
                  c.storedMax ? QString::number(c.storedMax) : QStringLiteral("[bez ograniczeń]"));
        // A limit other than none switches the empty-generation option off.
        EXPECT_EQ(Box("DanePrzodkowAddOneGeneration")->isEnabled(), c.storedMax == 0);
    }

    // Loading default settings keeps the data file, the proband and the book type.
    Edit("AdvEditPlikVX")->setText(kSample);
    designer->ProbandId = 4;
    gProjekt->VXGEDCOMFileName = QStringLiteral("/inny.ged");
    gProjekt->ProbantID = 9;
    gProjekt->DanePrzodkowTypKsiegi = 0;
    // With false, the data file text, ProbandId and the book type stay as the controls had them,
    // although the project holds other values; the book type keeps item 1 from the last case.
    designer->LoadControlsFromProject(false);
    EXPECT_EQ(Edit("AdvEditPlikVX")->text(), kSample);
    EXPECT_EQ(designer->ProbandId, 4);
    EXPECT_EQ(Combo("DanePrzodkowTypKsiegi")->currentIndex(), 1);
}

TEST_F(DesignerTest, EveryBlankBookGenerationChoiceSurvivesTheProjectFile)
{
    Open();
    Show();
    MakeBlankBook();
    QComboBox* generations = Combo("DanePrzodkowPustaKsiegaGenerationNum");
    for (int item = 0; item < generations->count(); ++item) {
        generations->setCurrentIndex(item);
        ASSERT_TRUE(designer->SaveBookProject(true));
        // The project is reset to defaults and read back from the file before loading, so only
        // what the file kept can restore the index.
        GF_WachlarzProjekt::SetDefaults(*gProjekt, true);
        ASSERT_TRUE(ExchangeBookSettings(*gProjekt, true, ProjectFile(QStringLiteral("Jan Nowak")), true));
        designer->LoadControlsFromProject(true);
        EXPECT_EQ(generations->currentIndex(), item) << qPrintable(generations->itemText(item));
    }
}

TEST_F(DesignerTest, TheDataFileButtonsForgetTheProband)
{
    Open();
    const QString ini = m_temp.filePath(QStringLiteral("vx8.ini"));
    // The settings file points into the test's folder at a file not written yet, so the designer
    // built next reads no database path.
    gVXSettingsFile = ini;
    designer = std::make_unique<TFormSzablonWybor>(Seams, chooser, host);
    // No Trevmoor program on this machine: the button says so.
    auto* fromVx = Child<QPushButton>("AdvGlowButtonPobierzZVX");
    EXPECT_FALSE(fromVx->isEnabled());
    EXPECT_TRUE(fromVx->text().contains(QStringLiteral("brak")));

    WriteFile(ini, QDateTime::currentDateTime(), "[Dane]\nBaza=/home/ala/Rodzina.vx8\n");
    // The window is rebuilt after the settings file is written, so the button picks up the new
    // path.
    designer = std::make_unique<TFormSzablonWybor>(Seams, chooser, host);
    Show();
    struct Case {
        const char* button;
        QString file;
    };
    const Case cases[] = {{"AdvGlowButton8", kSample}, {"AdvGlowButtonPobierzZVX", QStringLiteral("/home/ala/Rodzina.vx8")}};
    for (const Case& c : cases) {
        Edit("AdvEditPlikVX")->setText(kSample);
        ChooseSampleProband();
        // The scripted file dialog returns the same sample, so even an unchanged data file must
        // forget the proband and the book name.
        Ask.Files = {kSample};
        Child<QPushButton>(c.button)->click();
        EXPECT_EQ(Edit("AdvEditPlikVX")->text(), c.file) << c.button;
        EXPECT_EQ(designer->ProbandId, -1);
        EXPECT_TRUE(Edit("AdvEditProbant")->text().isEmpty());
        EXPECT_TRUE(gProjekt->KsiegaFileName.isEmpty());
    }
}

TEST_F(DesignerTest, ReloadingTheDataFileIsForcedForTheNextRun)
{
    Open();
    Show();
    gVXBaza->OpenFile = kSample;
    // Triggering the menu action makes the chooser forget once, clears the open file so the next
    // run reads it again, and shows one message.
    designer->findChild<QAction*>(QStringLiteral("Ponowniewczytajdanezplikudanych1"))->trigger();
    EXPECT_EQ(chooser.Forgotten, 1);
    EXPECT_TRUE(gVXBaza->OpenFile.isEmpty());
    EXPECT_EQ(Ask.Messages.size(), 1);
}

} // namespace
