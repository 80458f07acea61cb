// The renderer's primitives: units, colours, the font cache, text boxes, lines and margins,
// checked on the operations the document records.
#include "RendererFixture.h"

#include "platform/pdf/PdfOps.h"

#include <gtest/gtest.h>

namespace {

using renderertest::RendererFixture;

class PrimitivesTest : public RendererFixture {
protected:
    const PdfTextOp* LastText() const
    {
        const auto texts = OpsOf<PdfTextOp>(draw.Document->SelectedPage());
        return texts.empty() ? nullptr : texts.back();
    }
    const PdfPathOp* LastPath() const
    {
        const auto paths = OpsOf<PdfPathOp>(draw.Document->SelectedPage());
        return paths.empty() ? nullptr : paths.back();
    }
};

TEST_F(PrimitivesTest, UnitsConvertCentimetresMillimetresAndPoints)
{
    EXPECT_DOUBLE_EQ(draw.CmToUnits(2.54), 72.0);
    EXPECT_NEAR(draw.CmToUnits(21.0), 595.28, 0.005);
    EXPECT_NEAR(draw.CmToUnits(29.7), 841.89, 0.005);
    EXPECT_DOUBLE_EQ(draw.MmToUnits(15.0), draw.CmToUnits(1.5));
    EXPECT_NEAR(draw.UnitsToCm(72.0), 2.54, 1e-12);
    EXPECT_NEAR(draw.UnitsToCm(draw.CmToUnits(84.1)), 84.1, 1e-9);
}

TEST_F(PrimitivesTest, ColoursSplitIntoComponentsAndMinusOneIsWhite)
{
    EXPECT_DOUBLE_EQ(GF_WachlarzDraw::ColorComponent(255), 1.0);
    EXPECT_DOUBLE_EQ(GF_WachlarzDraw::ColorComponent(0), 0.0);
    const int font = draw.SelectFontCached(QStringLiteral("Ab"), QStringLiteral("Tahoma"), false, false);
    draw.SetTextStyle(0, font, 10, RgbColour(10, 20, 30));
    draw.DrawTextBox(10, 10, 200, 50, QStringLiteral("Ab"), pdfopt::TextBoxTop);
    ASSERT_NE(LastText(), nullptr);
    EXPECT_EQ(LastText()->Color, QColor(10, 20, 30));
    draw.SetTextColor(-1);
    draw.DrawTextBox(10, 10, 200, 50, QStringLiteral("Ab"), pdfopt::TextBoxTop);
    EXPECT_EQ(LastText()->Color, QColor(Qt::white));
}

struct FontCacheCase {
    const char* name;
    const char* firstFace;
    bool firstBold;
    bool firstItalic;
    const char* secondFace;
    bool secondBold;
    bool secondItalic;
    bool sameFont;
    const char* secondKey;
};

class FontCacheTest : public RendererFixture, public ::testing::WithParamInterface<FontCacheCase> {};

TEST_P(FontCacheTest, OneFontPerFaceAndStyle)
{
    const FontCacheCase& c = GetParam();
    const int first = draw.SelectFontCached(QStringLiteral("Abc"), QString::fromUtf8(c.firstFace), c.firstBold,
                                            c.firstItalic);
    const int second = draw.SelectFontCached(QStringLiteral("Xyz"), QString::fromUtf8(c.secondFace), c.secondBold,
                                             c.secondItalic);
    EXPECT_GT(first, 0);
    EXPECT_EQ(first == second, c.sameFont);
    EXPECT_EQ(draw.FontCache.size(), c.sameFont ? 1 : 2);
    EXPECT_EQ(draw.FontCache.value(QString::fromUtf8(c.secondKey), -1), second);
    EXPECT_EQ(Doc().SelectedFont(), second);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FontCacheTest,
    ::testing::Values(FontCacheCase{"BoldAndRegularDiffer", "Tahoma", true, false, "Tahoma", false, false, false, "Tahoma"},
                      FontCacheCase{"SameStyleShares", "Tahoma", true, false, "Tahoma", true, false, true, "Tahoma [Bold]"},
                      FontCacheCase{"ItalicKey", "Tahoma", false, false, "Tahoma", false, true, false, "Tahoma [Italic]"},
                      FontCacheCase{"BoldItalicKey", "Tahoma", true, false, "Tahoma", true, true, false,
                                    "Tahoma [BoldItalic]"},
                      FontCacheCase{"SymbolAndBoldSymbolDiffer", "Wingdings", false, false, "Wingdings", true, false,
                                    false, "Wingdings [Bold]"},
                      FontCacheCase{"UnknownFaceIsCachedToo", "No Such Face", false, false, "No Such Face", false,
                                    false, true, "No Such Face"}),
    [](const ::testing::TestParamInfo<FontCacheCase>& info) { return std::string(info.param.name); });

TEST_F(PrimitivesTest, SelectFontTakesFaceStyleAndSizeOfTheDescription)
{
    const FontSlot ten = draw.SelectFont(QStringLiteral("Tahoma, 10pt"), QStringLiteral("a"), 0);
    const FontSlot twelve = draw.SelectFont(QStringLiteral("Tahoma, 12pt"), QStringLiteral("b"), 0);
    EXPECT_EQ(ten.Id, twelve.Id);
    EXPECT_EQ(ten.Size, 10);
    EXPECT_EQ(twelve.Size, 12);
    EXPECT_DOUBLE_EQ(Doc().TextSize(), 12.0);
    const FontSlot bold = draw.SelectFont(QStringLiteral("Tahoma, 12pt, ") + LangText("BOLD"), QStringLiteral("c"), 0);
    EXPECT_NE(bold.Id, ten.Id);
    EXPECT_TRUE(draw.FontCache.contains(QStringLiteral("Tahoma [Bold]")));
}

TEST_F(PrimitivesTest, TextSizesOutsideTheBoundsAreClamped)
{
    EXPECT_EQ(draw.SelectFont(QStringLiteral("Tahoma, 0pt"), QString(), 0).Size, kMinTextSize);
    EXPECT_EQ(draw.SelectFont(QStringLiteral("Tahoma"), QString(), 0).Size, 10);
    EXPECT_EQ(draw.SelectFont(QStringLiteral("Tahoma, 99999pt"), QString(), 0).Size, kMaxTextSize);
    const int font = draw.FontCache.value(QStringLiteral("Tahoma"));
    EXPECT_GT(draw.LineHeight(font, -3), 0.0);
    EXPECT_DOUBLE_EQ(Doc().TextSize(), double(kMinTextSize));
}

struct ShrinkCase {
    const char* name;
    double widthFactor; // box width as a share of the text's width at 12 points
    bool shrink;
    int expectedMax;    // the drawn size is at most this
    int expectedMin;    // and at least this
};

class ShrinkTest : public RendererFixture, public ::testing::WithParamInterface<ShrinkCase> {};

TEST_P(ShrinkTest, ShrinksByWholePointsUntilItFitsNeverBelowFive)
{
    const ShrinkCase& c = GetParam();
    const QString text = QStringLiteral("Zażółć gęślą jaźń, Wierzbięta");
    const int font = draw.SelectFontCached(text, QStringLiteral("Tahoma"), false, false);
    const double full = draw.TextWidth(font, text, 12);
    const double width = full * c.widthFactor;
    draw.DrawAlignedText(font, text, 0, 20, 30, QString(), 12, width, 100, false, pdfopt::TextBoxTop, c.shrink);
    const auto texts = OpsOf<PdfTextOp>(Doc().SelectedPage());
    ASSERT_EQ(texts.size(), 1u);
    const int size = int(texts.back()->Size);
    EXPECT_EQ(texts.back()->Size, double(size)) << "whole points";
    EXPECT_LE(size, c.expectedMax);
    EXPECT_GE(size, c.expectedMin);
    if (c.shrink && size > kShrinkFloorSize) {
        EXPECT_LE(draw.TextWidth(font, text, size), width);
        EXPECT_GT(draw.TextWidth(font, text, size + 1), width) << "the first size that fits";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ShrinkTest,
    ::testing::Values(ShrinkCase{"FitsAlready", 1.0, true, 12, 12},
                      ShrinkCase{"ThirtyPercentTooWide", 1.0 / 1.3, true, 10, 8},
                      ShrinkCase{"FloorOfFivePoints", 0.05, true, 5, 5},
                      ShrinkCase{"NoShrinkWhenNotAsked", 0.5, false, 12, 12}),
    [](const ::testing::TestParamInfo<ShrinkCase>& info) { return std::string(info.param.name); });

TEST_F(PrimitivesTest, AlignedTextAnswersLinesTimesLineHeightAndAnEmptyTextTakesOneLine)
{
    const int font = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, false);
    const double lineHeight = draw.LineHeight(font, 10);
    EXPECT_DOUBLE_EQ(draw.DrawAlignedText(font, QString(), 1, 0, 0, QString(), 10, 100, 50, false, 0, false),
                     lineHeight);
    EXPECT_DOUBLE_EQ(draw.DrawAlignedText(font, QStringLiteral("one\ntwo\nthree"), 2, 0, 0, QString(), 10, 100, 50,
                                          false, 0, false),
                     3 * lineHeight);
    // by face name
    EXPECT_GT(draw.DrawAlignedText(-1, QStringLiteral("x"), 0, 0, 0, QStringLiteral("Segoe Print"), 10, 100, 50, true,
                                   0, false),
              0.0);
    EXPECT_TRUE(draw.FontCache.contains(QStringLiteral("Segoe Print [Bold]")));
}

TEST_F(PrimitivesTest, WrappedHeightCountsTheLines)
{
    int lines = 0;
    const QString text = QStringLiteral("jeden dwa trzy cztery pięć sześć siedem osiem dziewięć dziesięć");
    const double height = draw.WrappedTextHeight(-1, text, 60, QStringLiteral("Tahoma"), 10, false, &lines);
    const int font = draw.FontCache.value(QStringLiteral("Tahoma"));
    EXPECT_GT(lines, 2);
    EXPECT_EQ(lines, Doc().WrappedLineCount(60, text));
    EXPECT_DOUBLE_EQ(height, lines * draw.LineHeight(font, 10));
}

TEST_F(PrimitivesTest, AnEmptyTextBoxDrawsNothing)
{
    EXPECT_EQ(draw.DrawTextBox(0, 0, 100, 100, QString(), 0), 0);
    EXPECT_TRUE(OpsOf<PdfTextOp>(Doc().SelectedPage()).empty());
}

TEST_F(PrimitivesTest, StyledLineTakesColourWidthInMillimetresAndDash)
{
    draw.DrawStyledLine(0, 10, 100, 10, RgbColour(255, 0, 0), 0.5, true, 3.0);
    ASSERT_NE(LastPath(), nullptr);
    EXPECT_EQ(LastPath()->Stroke->Color, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(LastPath()->Stroke->Width, draw.MmToUnits(0.5));
    EXPECT_DOUBLE_EQ(LastPath()->Stroke->DashOn, 3.0);
    EXPECT_DOUBLE_EQ(LastPath()->Stroke->DashOff, 3.0);
    draw.DrawStyledLine(0, 10, 100, 10, 0, 1.0, false, 3.0);
    EXPECT_DOUBLE_EQ(LastPath()->Stroke->DashOn, 0.0);
}

TEST_F(PrimitivesTest, DashedSeparatorLeavesHalfMillimetreSolidLines)
{
    draw.DrawDashedSeparator(0, 10, 100, 10, RgbColour(128, 128, 128), false);
    ASSERT_NE(LastPath(), nullptr);
    EXPECT_DOUBLE_EQ(LastPath()->Stroke->Width, draw.MmToUnits(1.0 / 6.0));
    EXPECT_DOUBLE_EQ(LastPath()->Stroke->DashOn, draw.MmToUnits(2.0 / 3.0));
    EXPECT_EQ(LastPath()->Stroke->Color, QColor(128, 128, 128));
    Doc().DrawLine(0, 20, 100, 20);
    EXPECT_DOUBLE_EQ(LastPath()->Stroke->Width, draw.MmToUnits(0.5));
    EXPECT_DOUBLE_EQ(LastPath()->Stroke->DashOn, 0.0);
    draw.DrawDashedSeparator(0, 10, 100, 10, 0, true);
    EXPECT_DOUBLE_EQ(OpsOf<PdfPathOp>(Doc().SelectedPage())[1]->Stroke->DashOn, 0.0);
}

struct MarginCase {
    const char* name;
    bool twoSided;
    int selectedPage;   // page 1 is the empty first page of a document
    double left;        // expected, cm
    double right;
};

class MarginTest : public RendererFixture, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(MarginTest, TwoSidedPrintingSwapsTheMarginsOfLeftHandPages)
{
    const MarginCase& c = GetParam();
    project->PageMarginLeft = 2.5;
    project->PageMarginRight = 1.5;
    project->WydrukDwustronny = c.twoSided;
    Doc().InsertPages(2, 3);
    ASSERT_TRUE(Doc().SelectPage(c.selectedPage));
    EXPECT_DOUBLE_EQ(draw.LeftMargin(), draw.CmToUnits(c.left));
    EXPECT_DOUBLE_EQ(draw.RightMargin(), draw.CmToUnits(c.right));
}

INSTANTIATE_TEST_SUITE_P(Pages, MarginTest,
                         ::testing::Values(MarginCase{"OneSidedFirstPage", false, 2, 2.5, 1.5},
                                           MarginCase{"OneSidedSecondPage", false, 3, 2.5, 1.5},
                                           MarginCase{"TwoSidedFirstPrintedPage", true, 2, 2.5, 1.5},
                                           MarginCase{"TwoSidedSecondPrintedPage", true, 3, 1.5, 2.5},
                                           MarginCase{"TwoSidedThirdPrintedPage", true, 4, 2.5, 1.5}),
                         [](const ::testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.name); });

TEST_F(PrimitivesTest, MarginsAreConvertedOncePerDocument)
{
    project->PageMarginLeft = 2.0;
    project->PageMarginRight = -1.0;
    EXPECT_DOUBLE_EQ(draw.LeftMargin(), draw.CmToUnits(2.0));
    EXPECT_DOUBLE_EQ(draw.RightMargin(), 0.0) << "a negative margin counts as none";
    project->PageMarginLeft = 3.0;
    EXPECT_DOUBLE_EQ(draw.LeftMargin(), draw.CmToUnits(2.0));
    draw.BeginDocument(*project);
    EXPECT_DOUBLE_EQ(draw.LeftMargin(), draw.CmToUnits(3.0));
}

TEST_F(PrimitivesTest, BeginDocumentForgetsWhatBelongedToThePreviousDocument)
{
    draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, false);
    draw.FooterFont = {3, 10};
    draw.HeaderSize = 7;
    draw.BackgroundPicture = 2;
    draw.FrontPages = 2;
    draw.SetSectionStage(6);
    draw.BeginDocument(*project);
    EXPECT_TRUE(draw.FontCache.isEmpty());
    EXPECT_EQ(draw.FooterFont.Id, -1);
    EXPECT_EQ(draw.HeaderSize, -1);
    EXPECT_EQ(draw.BackgroundPicture, -1);
    EXPECT_EQ(draw.FrontPages, 0);
    EXPECT_EQ(draw.SectionStage, -1);
    EXPECT_EQ(Doc().PageCount(), 1);
}

TEST_F(PrimitivesTest, SexCodes)
{
    EXPECT_TRUE(GF_WachlarzDraw::IsMale(1));
    EXPECT_FALSE(GF_WachlarzDraw::IsMale(2));
    EXPECT_TRUE(GF_WachlarzDraw::IsFemale(0));
    EXPECT_FALSE(GF_WachlarzDraw::IsFemale(2));
}

TEST_F(PrimitivesTest, TemplateShapesComeDecipheredOrEmpty)
{
    const QByteArray line = draw.LoadTemplateShape(QStringLiteral("Lines\\line_1.shp"));
    ASSERT_FALSE(line.isEmpty());
    EXPECT_GT(Doc().AddImageFromBuffer(line, pdfopt::ImageWithAlpha), 0);
    EXPECT_TRUE(draw.LoadTemplateShape(QStringLiteral("Lines\\line_99.shp")).isEmpty());
    gFileTemplates = nullptr;
    EXPECT_TRUE(draw.LoadTemplateShape(QStringLiteral("Lines\\line_1.shp")).isEmpty());
}

} // namespace
