// Whole pages written to PDF files and read back with poppler and qpdf: a page of every
// background kind with header and footer. The files stay in the build folder's
// renderer-pages/ to be looked at.
#include "RendererFixture.h"

#include "platform/PdfTestTools.h"
#include "renderer/PageBackground.h"
#include "renderer/PageFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using renderertest::RendererFixture;

// One background to draw on its own page; the name is drawn as page text so each page can be told
// apart in the extracted text, and form is written to both the gradient and the texture setting.
struct PageKind {
    const char* name;
    int type;
    int form;     // gradient form or texture
};

// The order matters: page i of the file is checked against entry i, and the page count checked
// below must equal the seven entries here.
const PageKind kPages[] = {{"texture", BackgroundTexture, 6},   {"plain", BackgroundPlain, 0},
                           {"band", BackgroundGradient, 4},     {"diagonal", BackgroundGradient, 2},
                           {"circles", BackgroundGradient, 9},  {"own picture", BackgroundTexture, kOwnTexture},
                           {"none", BackgroundNone, 0}};

class BookPdfTest : public RendererFixture {
protected:
    // Writes one page per background kind and answers the file.
    QString WriteBackgrounds()
    {
        // The name and the section name go into each page's header, where the test finds them as
        // one string.
        draw.ProbandName = QStringLiteral("Jan Nowak");
        project->HeaderAddSectionName = true;
        project->Tlo.ColorFrom = RgbColour(255, 250, 235);
        project->Tlo.ColorTo = RgbColour(200, 215, 240);
        project->Tlo.TextureCustomFile = gProgramFolder + QStringLiteral("/IMG/Backgrounds/background_01.png");
        draw.SetSectionStage(6);
        int style = 0;
        for (const PageKind& kind : kPages) {
            project->Tlo.Type = kind.type;
            project->Tlo.GradientType = kind.form;
            project->Tlo.Texture = kind.form;
            // Header line styles are used in turn from 0 to 4 and then again, so the seventh page
            // gets 6 % 5 = 1.
            project->HeaderLineStyle = style++ % 5;
            draw.BackgroundPicture = -1;
            PageFrame(draw).BeginPage();
            draw.DrawAlignedText(-1, QString::fromUtf8(kind.name), 1, draw.LeftMargin(), 300, QStringLiteral("Tahoma"),
                                 24, draw.PageWidth - draw.LeftMargin() - draw.RightMargin(), 100, true, 0, true);
        }
        // Drops one page at the start so that only the pages from the loop remain; the test
        // expects seven, one per entry.
        Doc().DeletePages(1, 1);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renderer-pages");
        // mkpath creates the folder and any missing parents, and does nothing if it is already
        // there.
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/backgrounds.pdf");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(Doc().Save(file)) << qPrintable(Doc().LastError());
        return file;
    }
};

TEST_F(BookPdfTest, EveryBackgroundKindWithHeaderAndFooter)
{
    PDFTEST_REQUIRE_TOOL("pdfinfo");
    PDFTEST_REQUIRE_TOOL("pdftotext");
    PDFTEST_REQUIRE_TOOL("pdffonts");
    PDFTEST_REQUIRE_TOOL("qpdf");
    const QString file = WriteBackgrounds();

    const auto info = pdftest::Run(QStringLiteral("pdfinfo"), {file});
    ASSERT_EQ(info.ExitCode, 0) << qPrintable(info.Errors);
    // pdfinfo pads its labels with spaces, so the whole padded line is matched.
    EXPECT_TRUE(info.Output.contains(QStringLiteral("Pages:           7"))) << qPrintable(info.Output);
    // 841.89 points is the A4 height, which follows the page width in pdfinfo's size line.
    EXPECT_TRUE(info.Output.contains(QStringLiteral("x 841.89 pts (A4)"))) << qPrintable(info.Output);

    const auto text = pdftest::Run(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    ASSERT_EQ(text.ExitCode, 0) << qPrintable(text.Errors);
    // pdftotext ends each page with a form feed, so splitting gives one piece per page and a
    // trailing piece, hence at least seven.
    const QStringList pages = text.Output.split(u'\f');
    ASSERT_GE(pages.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Jan Nowak - Lindmarrow"))) << qPrintable(pages[i]);
        EXPECT_TRUE(pages[i].contains(LangText("PDF_WYKAZ_OSOB"))) << qPrintable(pages[i]);
        EXPECT_TRUE(pages[i].contains(QString::fromUtf8(kPages[i].name))) << qPrintable(pages[i]);
        // The footer numbers pages from 1, so entry i is on page i + 1.
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Strona: %1").arg(i + 1))) << qPrintable(pages[i]);
    }

    const auto fonts = pdftest::Run(QStringLiteral("pdffonts"), {file});
    ASSERT_EQ(fonts.ExitCode, 0) << qPrintable(fonts.Errors);
    // The first two lines of pdffonts output are the column titles and a rule, and mid(2) skips
    // them.
    const QStringList rows = fonts.Output.split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_GE(rows.size(), 3) << "header, footer and the bold name face";
    for (const QString& row : rows) {
        const QStringList columns = row.simplified().split(u' ');
        ASSERT_GE(columns.size(), 7);
        // Columns are counted from the end because a font type can hold a space; the object number
        // and generation are the last two, then uni, sub and emb, so the fifth from the end says
        // whether the font is embedded.
        EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << qPrintable(row);
    }

    const auto check = pdftest::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    // qpdf --check returns nonzero on any error or warning.
    EXPECT_EQ(check.ExitCode, 0) << qPrintable(check.Output + check.Errors);

    // the viewer opens the book fitted to its window, one continuous column, whole pages
    const auto plain = pdftest::Run(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                                                             file, QStringLiteral("-")});
    ASSERT_EQ(plain.ExitCode, 0) << qPrintable(plain.Errors);
    EXPECT_TRUE(plain.Output.contains(QStringLiteral("/FitWindow true")));
    EXPECT_TRUE(plain.Output.contains(QStringLiteral("/PageLayout /OneColumn")));
    // The open action is a page reference followed by /Fit, and the pattern allows the whitespace
    // qpdf puts between them.
    EXPECT_TRUE(plain.Output.contains(QRegularExpression(QStringLiteral(R"(/OpenAction \[\s*\d+ 0 R\s*/Fit\s*\])"))));
}

} // namespace
