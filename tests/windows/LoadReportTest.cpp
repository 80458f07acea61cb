// What a data file's reading passed over, or why it failed, is told once; a book tells the
// photos it did not find; a PDF that no viewer opens is shown by its folder.
#include "DesignerTestSupport.h"

#include "common/TestSupport.h"
#include "platform/PdfTestTools.h"
#include "windows/Listaosobslownikquiz.h"
#include "windows/Settingsunit.h"
#include "windows/ShowPdf.h"

#include <QTimer>

using namespace windowtest;

namespace {

class LoadReportTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        Start();
        chooser = std::make_unique<TFormListaOsobGQ>(Ask);
        settings = std::make_unique<TFormUstawienia>(Seams);
    }

    QString WriteData(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_temp.filePath(name);
        WriteFile(path, QDateTime::currentDateTime(), bytes);
        return path;
    }

    // The chooser as the designer shows it; a window that would wait for the user is
    // closed at once and counted.
    void ShowChooser(const QString& file)
    {
        chooser->SetSingleChoice(true);
        chooser->Prepare(file, false, QString());
        QTimer::singleShot(0, chooser.get(), [this] {
            if (chooser->isVisible()) {
                ++shown;
                chooser->reject();
            }
        });
        chooser->ShowModal();
    }

    std::unique_ptr<TFormListaOsobGQ> chooser;
    std::unique_ptr<TFormUstawienia> settings;
    int shown = 0;
};

} // namespace

TEST_F(LoadReportTest, SkippedEntriesAreToldOnceWithTheirCountAndLines)
{
    const QString file = testsupport::fixture(QStringLiteral("trevmoor/duplicate_person.vx8"));
    const QByteArray bytes = pdftest::ReadAll(file);
    ShowChooser(file);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(Ask.Reports.size(), 1);
    const QString report = Ask.Reports.first();
    EXPECT_TRUE(report.contains(QStringLiteral("Liczba wpisów pominiętych lub poprawionych: 1"))) << qPrintable(report);
    EXPECT_TRUE(report.contains(QStringLiteral("\nwiersz 6: identyfikator 1 "))) << qPrintable(report);
    EXPECT_EQ(gVXBaza->PersonCount(), 2);

    // Shown again, or loaded by another window, the same file is not read again nor told.
    ShowChooser(file);
    EXPECT_TRUE(settings->LoadVXDataFile(file));
    EXPECT_EQ(Ask.Reports.size(), 1);
    // Read anew (the reload command), it is told anew, also through the settings window.
    gVXBaza->OpenFile.clear();
    EXPECT_TRUE(settings->LoadVXDataFile(file));
    EXPECT_EQ(Ask.Reports.size(), 2);
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
    EXPECT_EQ(pdftest::ReadAll(file), bytes) << "reading never writes";
}

// Every slip of a file is in the report, to be copied whole.
TEST_F(LoadReportTest, AReportListsEverySlip)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<BazaVX8>\n<Osoby>\n";
    for (int i = 1; i <= 120; ++i)
        xml += "<Osoba ID=\"" + QByteArray::number(i) + "\" Plec=\"x\"/>\n";
    xml += "</Osoby>\n</BazaVX8>\n";
    EXPECT_TRUE(settings->LoadVXDataFile(WriteData(QStringLiteral("slips.vx8"), xml)));
    ASSERT_EQ(Ask.Reports.size(), 1);
    const QStringList lines = Ask.Reports.first().split(u'\n');
    EXPECT_EQ(lines.size(), 121);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("wiersz 123: "))) << qPrintable(lines.last());
}

TEST_F(LoadReportTest, AFileThatIsNoDataFileIsToldWhyAndNoChooserShows)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"pusty.ged", QByteArray(), "Plik GEDCOM jest pusty"},
        {"list.ged", "Drogi Janie,\nto jest list.\n", "To nie jest plik GEDCOM"},
        {"pusty.vx8", QByteArray(), "pusty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ask.Messages.clear();
        shown = 0;
        ShowChooser(WriteData(QString::fromLatin1(c.name), c.bytes));
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(chooser->ChosenIds().isEmpty());
        ASSERT_EQ(Ask.Messages.size(), 1);
        EXPECT_TRUE(Ask.Messages.first().startsWith(QStringLiteral("Wystąpił błąd podczas wczytywania danych")));
        EXPECT_TRUE(Ask.Messages.first().contains(QString::fromUtf8(c.reason))) << qPrintable(Ask.Messages.first());

        // The settings window, which loads for the book and the poster import, gives the reason too.
        Ask.Messages.clear();
        EXPECT_FALSE(settings->LoadVXDataFile(m_temp.filePath(QString::fromLatin1(c.name))));
        ASSERT_EQ(Ask.Messages.size(), 1);
        EXPECT_TRUE(Ask.Messages.first().contains(QString::fromUtf8(c.reason))) << qPrintable(Ask.Messages.first());
    }
    // Shown by the window system, a file that fails closes the window again.
    Ask.Messages.clear();
    chooser->Prepare(m_temp.filePath(QStringLiteral("pusty.ged")), false, QString());
    chooser->show();
    QApplication::processEvents();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(Ask.Messages.size(), 1);
}

TEST_F(LoadReportTest, APdfThatNoViewerOpensIsShownByItsFolder)
{
    const QString pdf = gBooksFolder + QStringLiteral("/Księga.pdf");
    Desktop.NoProgramFor = {pdf};
    struct Case {
        Prompter::Answer answer;
        QStringList opened;
    };
    const Case cases[] = {{Prompter::Answer::No, {pdf}}, {Prompter::Answer::Yes, {pdf, gBooksFolder}}};
    for (const Case& c : cases) {
        Desktop.Opened.clear();
        Ask.Questions.clear();
        Ask.Answers = {c.answer};
        ShowWrittenPdf(Ask, Desktop, pdf);
        EXPECT_EQ(Desktop.Opened, c.opened);
        ASSERT_EQ(Ask.Questions.size(), 1);
        EXPECT_TRUE(Ask.Questions.first().contains(u'[' + pdf + u']')) << qPrintable(Ask.Questions.first());
    }
    // Not even the folder opens: that is said too.
    Desktop.NoProgramFor = {pdf, gBooksFolder};
    Ask.Answers = {Prompter::Answer::Yes};
    ShowWrittenPdf(Ask, Desktop, pdf);
    ASSERT_EQ(Ask.Messages.size(), 1);
    EXPECT_TRUE(Ask.Messages.first().contains(gBooksFolder));
}

// Each edition names what it wrote: Ostrelle's PDF is a poster, in every language.
TEST_F(LoadReportTest, APdfThatNoViewerOpensIsNamedAsWhatTheEditionWrites)
{
    const struct {
        const char* executable;
        const char* named;
        const char* notNamed;
    } cases[] = {{"lindmarrow", "Księga", "Plakat"}, {"fenwarden", "Księga", "Plakat"}, {"ostrelle", "Plakat", "Księg"},
                 {"zqen", "The poster", "book"},    {"zqde", "Das Plakat", "Buch"},    {"zqes", "El póster", "libro"}};
    for (const auto& c : cases) {
        Start(QString::fromLatin1(c.executable));
        const QString pdf = gBooksFolder + QStringLiteral("/Nowakowie.pdf");
        Desktop.NoProgramFor = {pdf};
        Ask.Questions.clear();
        Ask.Answers = {Prompter::Answer::No};
        ShowWrittenPdf(Ask, Desktop, pdf);
        ASSERT_EQ(Ask.Questions.size(), 1) << c.executable;
        const QString question = Ask.Questions.first();
        EXPECT_TRUE(question.startsWith(QString::fromUtf8(c.named))) << c.executable << ": " << qPrintable(question);
        EXPECT_FALSE(question.contains(QString::fromUtf8(c.notNamed))) << c.executable << ": " << qPrintable(question);
        EXPECT_FALSE(question.contains(u'$')) << c.executable;
    }
}

// An opener that gives up seconds after it started: the window goes on, and the question
// comes when the opener ends.
TEST_F(LoadReportTest, APdfTheDesktopGivesUpOnLaterIsShownByItsFolder)
{
    const QString pdf = gBooksFolder + QStringLiteral("/Księga.pdf");
    Desktop.NoProgramFor = {pdf};
    Desktop.AnswersLate = true;
    ShowWrittenPdf(Ask, Desktop, pdf);
    EXPECT_TRUE(Ask.Questions.isEmpty());
    Ask.Answers = {Prompter::Answer::Yes};
    EXPECT_EQ(Desktop.Finish(), 1);
    ASSERT_EQ(Ask.Questions.size(), 1);
    EXPECT_TRUE(Ask.Questions.first().contains(u'[' + pdf + u']')) << qPrintable(Ask.Questions.first());
    EXPECT_EQ(Desktop.Finish(), 1);
    EXPECT_EQ(Desktop.Opened, (QStringList{pdf, gBooksFolder}));
    EXPECT_TRUE(Ask.Messages.isEmpty()) << qPrintable(Ask.Messages.join(u'\n'));
}

namespace {

class MissingPhotosTest : public DesignerFixture {};

} // namespace

TEST_F(MissingPhotosTest, ABookListsThePhotosItDidNotFind)
{
    Open();
    const auto standIn = designer->WriteBook;
    designer->WriteBook = [standIn](auto&&... arguments) {
        BookResult result = standIn(arguments...);
        result.MissingPhotos = {QStringLiteral("/zdjęcia/jan.jpg"), QStringLiteral("/zdjęcia/anna.png")};
        return result;
    };
    Show();
    MakeBlankBook();
    designer->RunAction(1);
    ASSERT_EQ(Ask.Reports.size(), 1);
    const QString report = Ask.Reports.first();
    EXPECT_TRUE(report.contains(QStringLiteral("(liczba: 2)"))) << qPrintable(report);
    EXPECT_TRUE(report.endsWith(QStringLiteral("/zdjęcia/jan.jpg\n/zdjęcia/anna.png"))) << qPrintable(report);
    EXPECT_EQ(Desktop.Opened, QStringList{Pdf(QStringLiteral("Jan Nowak"))}) << "the book opens after the list";
}
