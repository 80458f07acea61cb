// The title page: the subtitle's lines, the picture's place kept whatever the picture type,
// the date of the bottom lines and a whole page with an ornament read back with poppler.
#include "FrontPagesFixture.h"

#include "foundation/Unitdatatext.h"
#include "renderer/TitlePage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using renderertest::FrontPagesFixture;

class TitlePageTest : public FrontPagesFixture {
protected:
    void SetUp() override
    {
        FrontPagesFixture::SetUp();
        project->PageTitleTitle = QStringLiteral("Księga #DATA#");
        project->PageTitleSubtitle = QStringLiteral("Przodkowie: #IMIE_NAZWISKO_PROBANTA#");
        // Each block gets its own size, 30, 20, 16 and 12 points, so LinesOfSize can pick out the
        // title, subtitle, motto and bottom lines by size alone.
        project->PageTitleTitleFont = QStringLiteral("Tahoma, 30pt, <bold>");
        project->PageTitleSubtitleFont = QStringLiteral("Tahoma, 20pt");
        project->PageTitleSentecjaFont = QStringLiteral("Tahoma, 16pt");
        project->PageTitleLiniaFont = QStringLiteral("Tahoma, 12pt");
        project->PageTitleLinia1 = QStringLiteral("Dnia #data#");
        project->PageTitleLinia2 = QStringLiteral("Autor: Jan");
        // The subtitle's placeholder is filled from this name, which the whole-page test expects
        // after the subtitle's prefix.
        draw.ProbandName = QStringLiteral("Jan Nowak");
    }

    // The baseline of the first line drawn in a text size, -1 when none.
    double FirstBaseline(int page, double size) const
    {
        const auto lines = LinesOfSize(page, size);
        // Drawn baselines are positive, so -1 cannot be mistaken for a line.
        return lines.empty() ? -1 : lines.front().Baseline;
    }
};

struct SubtitleCase {
    const char* name;
    const char* proband;   // "~" stands for the no-break blank
    const char* lines;     // "|" separates the expected lines
};

class TitleSubtitleTest : public TitlePageTest, public ::testing::WithParamInterface<SubtitleCase> {};

TEST_P(TitleSubtitleTest, MaidenNameSiblingsAndCoupleStartLines)
{
    // With only the placeholder, the expected lines come solely from the proband's name.
    project->PageTitleSubtitle = QStringLiteral("#IMIE_NAZWISKO_PROBANTA#");
    draw.ProbandName = QString::fromUtf8(GetParam().proband).replace(u'~', QChar(0x00A0));
    // TitleSubtitleText separates its lines with "\r\n", so the expected "|" separators are turned
    // into that pair.
    EXPECT_EQ(TitleSubtitleText(draw), QString::fromUtf8(GetParam().lines).replace(u'|', QStringLiteral("\r\n")));
}

// A maiden-name part starts its own line and is lowercased from "Z D.", the siblings part starts
// another, a couple's "&" stands alone on its line, and a plain name stays on one line.
INSTANTIATE_TEST_SUITE_P(
    Probands, TitleSubtitleTest,
    ::testing::Values(SubtitleCase{"MaidenNameAndSiblings", "Anna Kowalska z~d.~Nowak wraz z rodzeństwem",
                                   "Anna Kowalska|z d. Nowak|wraz z rodzeństwem"},
                      SubtitleCase{"PlainMaidenForm", "Anna Kowalska Z D. Nowak", "Anna Kowalska|z d. Nowak"},
                      SubtitleCase{"Couple", "Jan Nowak & Anna Nowak", "Jan Nowak|&|Anna Nowak"},
                      SubtitleCase{"NameAlone", "Jan Nowak", "Jan Nowak"}),
    [](const ::testing::TestParamInfo<SubtitleCase>& info) { return std::string(info.param.name); });

// Whether the title moves down by the picture's place, and how many images are drawn for the type.
struct PictureCase {
    const char* name;
    int type;
    bool keepsPlace;
    int images;
};

class TitlePictureTest : public TitlePageTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(TitlePictureTest, TitleBelowThePicturesPlace)
{
    project->PageTitleIMGType = 0;
    DrawTitlePage(draw);
    // The 30-point title's baseline on a page without a picture is the reference the shifted title
    // is measured from.
    const double withoutPicture = FirstBaseline(1, 30);
    ASSERT_GT(withoutPicture, 0);

    // A fresh page 2, so the second drawing's ops are read apart from the first.
    OpenPage(false);
    project->PageTitleIMGType = GetParam().type;
    project->PageTitleIMGFile = gProgramFolder + QStringLiteral("/IMG/k2.png");
    DrawTitlePage(draw);
    // The picture's place is its top gap plus its height, both in centimetres from the project.
    const double shift = draw.CmToUnits(project->PageTitleIMGSpaceY) + draw.CmToUnits(project->PageTitleIMGHeight);
    // With the place kept, the title drops by exactly that; the unknown and negative types keep
    // the place yet draw no image, and only type 0 keeps nothing.
    EXPECT_NEAR(FirstBaseline(2, 30), withoutPicture + (GetParam().keepsPlace ? shift : 0.0), 1e-6);
    const auto images = OpsOf<PdfImageOp>(2);
    ASSERT_EQ(static_cast<int>(images.size()), GetParam().images);
    // Each drawn image lies between the top gap and the end of the place, and at least 1 cm inside
    // both side margins.
    for (const PdfImageOp* image : images) {
        EXPECT_GE(image->Target.top(), draw.CmToUnits(project->PageTitleIMGSpaceY) - 1e-6);
        EXPECT_LE(image->Target.bottom(), shift + 1e-6);
        EXPECT_GE(image->Target.left(), draw.LeftMargin() + draw.CmToUnits(1.0) - 1e-6);
        EXPECT_LE(image->Target.right(), draw.PageWidth - draw.RightMargin() - draw.CmToUnits(1.0) + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, TitlePictureTest,
    ::testing::Values(PictureCase{"None", 0, false, 0}, PictureCase{"Ornament", 3, true, 1},
                      PictureCase{"OwnPicture", 8, true, 1}, PictureCase{"UnknownType", 9, true, 0},
                      PictureCase{"Negative", -1, true, 0}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST_F(TitlePageTest, EmptyTitleLetsTheSubtitleStartAtItsTop)
{
    project->PageTitleIMGType = 0;
    DrawTitlePage(draw);
    const double subtitleAfterTitle = FirstBaseline(1, 20);
    OpenPage(false);
    project->PageTitleTitle.clear();
    DrawTitlePage(draw);
    const double lineHeight = draw.LineHeight(draw.SelectFont(project->PageTitleTitleFont, {}, 0).Id, 30);
    // With the title emptied, the subtitle rises by exactly one 30-point line of the title font.
    EXPECT_NEAR(FirstBaseline(2, 20), subtitleAfterTitle - lineHeight, 1e-6);
}

TEST_F(TitlePageTest, TitleBlockStandsInTheMiddleOfThePage)
{
    project->PageTitleIMGType = 0;
    // Unequal margins would move a block centred between them by (2.5 − 1.0) / 2 = 0.75 cm, far
    // beyond the half-unit tolerance below.
    project->PageMarginLeft = 2.5;
    project->PageMarginRight = 1.0;
    // Both cached margins are set to -1 after the project's margins change and before the page is
    // drawn.
    draw.CachedLeftMargin = -1.0;
    draw.CachedRightMargin = -1.0;
    DrawTitlePage(draw);
    for (double size : {30.0, 20.0}) {
        const auto lines = LinesOfSize(1, size);
        ASSERT_FALSE(lines.empty()) << size;
        for (const auto& line : lines)
            EXPECT_NEAR(line.Left + line.Width / 2.0, draw.PageWidth / 2.0, 0.5) << qPrintable(line.Text);
    }
}

TEST_F(TitlePageTest, LabelWithoutAnAuthorIsNotPrinted)
{
    project->PageTitleLinia2 = LangText("PDF_AUTOR");
    DrawTitlePage(draw);
    const auto lines = LinesOfSize(1, 12);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].Text.startsWith(QStringLiteral("Dnia "))) << qPrintable(lines[0].Text);
}

TEST_F(TitlePageTest, PolishMottoTakesPolishQuotationMarks)
{
    const QString motto = LangText("PDF_SENTENCJA");
    // The motto must open with U+201E and close with U+201D.
    EXPECT_TRUE(motto.startsWith(QChar(0x201E)) && motto.endsWith(QChar(0x201D))) << qPrintable(motto);
}

TEST_F(TitlePageTest, BlankMottoLeavesTheTwoLines)
{
    // A motto of blanks only draws no 16-point line, yet both bottom lines are drawn, with the
    // author line second.
    project->PageTitleSentecja = QStringLiteral("   ");
    DrawTitlePage(draw);
    EXPECT_EQ(FirstBaseline(1, 16), -1);
    const auto lines = LinesOfSize(1, 12);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].Text, QStringLiteral("Autor: Jan"));
}

TEST_F(TitlePageTest, WholePageWithAnOrnament)
{
    PDFTEST_REQUIRE_TOOL("pdfimages");
    PDFTEST_REQUIRE_TOOL("pdftotext");
    project->PageTitleIMGType = 1;
    project->PageTitleSentecja = QStringLiteral("Życie rodziców jest księgą, którą czytują dzieci");
    OpenPage(false);
    DrawTitlePage(draw);
    const QString file = SaveBook(QStringLiteral("title-page"));

    const auto images = pdftest::Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    ASSERT_EQ(images.ExitCode, 0) << qPrintable(images.Errors);
    // pdfimages -list prints two header rows and then one row per image whose third column is its
    // type; counting only "image" rows keeps a picture's soft mask from counting twice.
    const QStringList rows = images.Output.split(u'\n', Qt::SkipEmptyParts).mid(2);
    int pictures = 0;
    for (const QString& row : rows)
        pictures += row.simplified().section(u' ', 2, 2) == QStringLiteral("image") ? 1 : 0;
    EXPECT_EQ(pictures, 1) << qPrintable(images.Output);

    const QString text = PageTexts(file).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Księga #DATA#"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Przodkowie: Jan Nowak"))) << qPrintable(text);
    // The expected date uses the program's date setting, so the drawn "#data#" must follow that
    // same format.
    EXPECT_TRUE(text.contains(QStringLiteral("Dnia ") + FormatDateWith(QDate::currentDate(), gDateFormatSetting)))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("którą czytują"))) << qPrintable(text);
    // motto above line 2 above line 1
    EXPECT_LT(text.indexOf(QStringLiteral("czytują")), text.indexOf(QStringLiteral("Autor: Jan")));
    EXPECT_LT(text.indexOf(QStringLiteral("Autor: Jan")), text.indexOf(QStringLiteral("Dnia ")));
}

} // namespace
