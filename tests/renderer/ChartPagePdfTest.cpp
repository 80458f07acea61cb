// The ancestor chart pages of the sample family written to a PDF file and read back: the
// names stand in their frames' order, columns from the right, frames from the top. The file
// stays in the build folder's renderer-pages/ to be looked at.
#include "NarrativeFixture.h"
#include "QuietBookTreeHost.h"

#include "genealogy/BookTreeBuilder.h"
#include "platform/PdfTestTools.h"
#include "renderer/ChartPage.h"
#include "renderer/PageFrame.h"

#include <QCoreApplication>
#include <QDir>

namespace {

using renderertest::NarrativeFixture;

using renderertest::QuietHost;

class ChartPagePdfTest : public NarrativeFixture {
protected:
    void SetUp() override
    {
        SetUpA4Page();
        ASSERT_TRUE(base.OpenDataFile(QStringLiteral(LM_SOURCE_DIR "/samples/nowakowie.vx8"), true, QString()))
            << base.LastError.toStdString();
        project->ShowPageSchematGraficzny = true;
        project->PageSchematGraficznyLiczbaPokolen = 0;
        project->PageSchematGraficznyZdjecia = 2;
        project->PageSchematGraficznyZdjeciaPokazAvatarPlci = true;
    }

    void Build(bool siblings)
    {
        project->ProbantAddRodzenstwo = siblings;
        BookTreeRequest request;
        request.ProbandId = 3;   // Zofia Nowak, with both parents' lines
        request.Paginate = true;
        ASSERT_EQ(BuildBookTree(host, request), 1) << qPrintable(host.messages.join(u'\n'));
        ASSERT_GE(tree.PageCount(), 1);
        for (int i = 0; i < tree.PersonCount(); ++i) {
            VX_Osoba& person = *tree.PersonAt(i);
            person.NameLine = person.FormatName(4);
            person.DescriptionText = person.BirthPlace.isEmpty() ? QString() : QStringLiteral("* ") + person.BirthPlace;
        }
    }

    // Draws every chart page on pages of its own and saves the file.
    QString WriteCharts(const QString& name)
    {
        draw.SetSectionStage(5);
        const ChartPages charts(Book());
        for (int k = 0; k < tree.PageCount(); ++k) {
            PageFrame(draw).BeginPage();
            QString message;
            EXPECT_TRUE(charts.DrawChartPage(draw, k, 0, false, &message)) << qPrintable(message);
        }
        Doc().DeletePages(1, 1);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renderer-pages");
        QDir().mkpath(folder);
        const QString file = folder + u'/' + name;
        EXPECT_TRUE(Doc().Save(file)) << qPrintable(Doc().LastError());
        return file;
    }

    static QString FirstPageText(const QString& file)
    {
        const auto text = pdftest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                                    QStringLiteral("UTF-8"), file, QStringLiteral("-")});
        EXPECT_EQ(text.ExitCode, 0) << qPrintable(text.Errors);
        return text.Output.split(u'\f').value(0);
    }

    QuietHost host;
};

TEST_F(ChartPagePdfTest, SampleFamilyNamesStandInTheirFramesOrder)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    Build(false);
    const QString firstPage = FirstPageText(WriteCharts(QStringLiteral("chart-pages.pdf")));

    // Columns from the right: the top row, the parents, the proband.
    QStringList expected;
    const QJ_Page& page = *tree.PageAt(0);
    for (qint64 first = page.First, last = page.Last; first >= 1; first /= 2, last /= 2) {
        for (qint64 n = first; n <= last; ++n) {
            if (const VX_Osoba* person = tree.FindPerson(n))
                expected.append(QString(person->NameLine).replace(QChar(0x00A0), u' ')); // as extracted
        }
    }
    ASSERT_GE(expected.size(), 3);
    qsizetype at = 0;
    for (const QString& name : expected) {
        const qsizetype found = firstPage.indexOf(name, at);
        ASSERT_GE(found, 0) << qPrintable(name) << " after position " << at << " in\n" << qPrintable(firstPage);
        at = found + name.size();
    }
}

TEST_F(ChartPagePdfTest, ProbandStandsAmongTheSiblingsOnTheFirstPage)
{
    PDFTEST_REQUIRE_TOOL("pdftotext");
    Build(true);
    ASSERT_GT(project->ProbandAndSiblings.size(), 1);
    const QString firstPage = FirstPageText(WriteCharts(QStringLiteral("chart-siblings.pdf")));
    for (const int id : project->ProbandAndSiblings) {
        const VX_Osoba* person = tree.FindPersonById(id);
        ASSERT_NE(person, nullptr);
        EXPECT_TRUE(firstPage.contains(person->NameLine)) << qPrintable(person->NameLine) << " in\n"
                                                          << qPrintable(firstPage);
    }
}

} // namespace
