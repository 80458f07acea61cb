// Contract tests of fonts, measuring, wrapping and text boxes on the recorded operations.
#include "PdfTestTools.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr auto LastText = &pdftest::LastOp<PdfTextOp>;

QString RunFamily(const PdfTextRun& run)
{
    return QFontInfo(run.Font).family();
}

struct FaceCase {
    const char* name;
    const char* font;
    const char* faceContains;
};

class PdfFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(PdfFaceTest, NameResolvesToItsFace)
{
    PdfDocument doc;
    const int id = doc.AddFont(QString::fromUtf8(GetParam().font));
    ASSERT_GT(id, 0);
    EXPECT_TRUE(doc.FontFaceName(id).contains(QString::fromUtf8(GetParam().faceContains)))
        << qPrintable(doc.FontFaceName(id));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, PdfFaceTest,
    ::testing::Values(
        FaceCase{"Tahoma", "Tahoma", "DejaVu Sans Condensed"},
        FaceCase{"TahomaBold", "Tahoma [Bold]", "Bold"},
        FaceCase{"TahomaItalic", "Tahoma [Italic]", "Oblique"},
        FaceCase{"TahomaBoldItalic", "Tahoma [BoldItalic]", "Bold Oblique"},
        FaceCase{"TahomaAnyCase", "tahoma", "DejaVu Sans Condensed"},
        FaceCase{"SegoePrint", "Segoe Print", "Comic Neue"},
        FaceCase{"SegoePrintBold", "Segoe Print [Bold]", "Comic Neue Bold"},
        FaceCase{"Wingdings", "Wingdings", "Wingdings"},
        FaceCase{"Installed", "DejaVu Serif", "DejaVu Serif"},
        FaceCase{"UnknownFallsBack", "Brak Takiego Kroju", "DejaVu Sans"},
        FaceCase{"EmptyFallsBack", "", "DejaVu Sans"}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

TEST(PdfTextTest, SameFontNameGivesTheSameId)
{
    PdfDocument doc;
    const int regular = doc.AddFont(QStringLiteral("Tahoma"));
    EXPECT_EQ(doc.AddFont(QStringLiteral("Tahoma")), regular);
    EXPECT_NE(doc.AddFont(QStringLiteral("Tahoma [Bold]")), regular);
    EXPECT_EQ(doc.AddSymbolFont(), doc.AddFont(QStringLiteral("Wingdings")));
    EXPECT_FALSE(doc.SelectFont(0));
    EXPECT_FALSE(doc.SelectFont(99));
    EXPECT_EQ(doc.SelectedFont(), 0);
}

TEST(PdfTextTest, WidthsAddUpWithoutKerningAndMetricsScaleWithTheSize)
{
    PdfDocument doc;
    doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma")));
    doc.SetTextSize(10);
    const double av = doc.TextWidth(QStringLiteral("AV Tę"));
    EXPECT_NEAR(av, doc.TextWidth(QStringLiteral("A")) + doc.TextWidth(QStringLiteral("V"))
                    + doc.TextWidth(QStringLiteral(" ")) + doc.TextWidth(QStringLiteral("Tę")),
                1e-9);
    const double height10 = doc.LineHeight();
    const double ascent10 = doc.TextAscent();
    EXPECT_GT(ascent10, 0.0);
    EXPECT_LT(doc.TextDescent(), 0.0);
    EXPECT_NEAR(height10, ascent10 - doc.TextDescent(), 0.5);
    doc.SetTextSize(7.3);
    EXPECT_NEAR(doc.LineHeight(), height10 * 0.73, 1e-9);
    doc.SetTextSize(0);
    doc.SetTextSize(-4);
    doc.SetTextSize(qQNaN());
    EXPECT_DOUBLE_EQ(doc.TextSize(), 7.3);
}

TEST(PdfTextTest, TextWidthOfSeveralLinesIsTheWidest)
{
    PdfDocument doc;
    const double wide = doc.TextWidth(QStringLiteral("szeroka linia"));
    EXPECT_DOUBLE_EQ(doc.TextWidth(QStringLiteral("a\nszeroka linia\nb")), wide);
}

// Wrapped line counts, each width given in terms of measured words.
struct WrapCase {
    const char* name;
    const char* text;
    std::function<double(const PdfDocument&)> width;
    int lines;
};

double Measured(const PdfDocument& doc, const char* text, double extra = 0.0)
{
    return doc.TextWidth(QString::fromUtf8(text)) + extra;
}

class PdfWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PdfWrapTest, LineCount)
{
    PdfDocument doc;
    doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma")));
    doc.SetTextSize(11);
    const WrapCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const double width = c.width(doc);
    EXPECT_EQ(doc.WrappedLineCount(width, text), c.lines);
    EXPECT_DOUBLE_EQ(doc.WrappedHeight(width, text), c.lines * doc.LineHeight());
    EXPECT_EQ(doc.DrawTextBox(0, 0, width, 1000, text, pdfopt::TextBoxTop), c.lines);
    for (const QString& line : doc.WrappedLines(width, text)) {
        if (line.size() > 1) { // a single letter may be wider than a tiny box
            EXPECT_LE(doc.TextWidth(line.trimmed()), width + 1e-6) << qPrintable(line);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfWrapTest,
    ::testing::Values(
        WrapCase{"Empty", "", [](const PdfDocument&) { return 100.0; }, 0},
        WrapCase{"BlankTakesALine", " ", [](const PdfDocument&) { return 100.0; }, 1},
        WrapCase{"ExactFitStaysOnOneLine", "Jan Kowalski",
                 [](const PdfDocument& d) { return Measured(d, "Jan Kowalski"); }, 1},
        WrapCase{"SlightlyNarrowerBreaks", "Jan Kowalski",
                 [](const PdfDocument& d) { return Measured(d, "Jan Kowalski", -0.01); }, 2},
        WrapCase{"ThreeWordsTwoPerLine", "żona Anna Nowak",
                 [](const PdfDocument& d) { return Measured(d, "żona Anna", 1.0); }, 2},
        WrapCase{"LineBreaksOfEveryKind", "a\nb\r\nc\rd",
                 [](const PdfDocument&) { return 100.0; }, 4},
        WrapCase{"ClosingBreakAddsNoLine", "a\n", [](const PdfDocument&) { return 100.0; }, 1},
        WrapCase{"EmptyParagraphKept", "a\n\nb", [](const PdfDocument&) { return 100.0; }, 3},
        WrapCase{"WordWiderThanTheBoxIsBroken", "Konstantynopolitańczykowianeczka",
                 [](const PdfDocument& d) {
                     return Measured(d, "Konstantynopolitańczykowianeczka") * 0.4;
                 },
                 3},
        WrapCase{"NarrowerThanOneLetterStillSetsOnePerLine", "abc",
                 [](const PdfDocument&) { return 0.5; }, 3},
        WrapCase{"ZeroWidthSetsNothing", "abc", [](const PdfDocument&) { return 0.0; }, 0},
        WrapCase{"NegativeWidthSetsNothing", "abc", [](const PdfDocument&) { return -10.0; }, 0}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(PdfTextTest, BrokenWordKeepsEveryLetterInOrder)
{
    PdfDocument doc;
    const QString word = QStringLiteral("Gżegżółka-Świętokrzyska");
    const QStringList lines = doc.WrappedLines(doc.TextWidth(word) / 3.0, word);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.join(QString()), word);
}

// Where each text-box option puts three lines in a box 100 points high.
struct BoxCase {
    const char* name;
    int option;
    double height;
    int lines;                                 // lines set
    std::function<double(double)> firstTop;    // top of the first line from the box top, by line height
};

class PdfBoxOptionTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(PdfBoxOptionTest, PlacesTheLines)
{
    PdfDocument doc;
    doc.SelectFont(doc.AddFont(QStringLiteral("Tahoma")));
    doc.SetTextSize(12);
    const BoxCase& c = GetParam();
    const double lh = doc.LineHeight();
    EXPECT_EQ(doc.DrawTextBox(20, 200, 300, c.height, QStringLiteral("jeden\ndwa\ntrzy"), c.option),
              c.lines);
    const PdfTextOp* op = LastText(doc);
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(int(op->Lines.size()), c.lines);
    const QPointF first = op->Transform.map(op->Lines.front().Baseline);
    EXPECT_NEAR(first.y(), 200 + c.firstTop(lh) + doc.TextAscent(), 1e-9);
    EXPECT_NEAR(first.x(), 20, 1e-9);
    for (size_t i = 1; i < op->Lines.size(); ++i)
        EXPECT_NEAR(op->Lines[i].Baseline.y() - op->Lines[i - 1].Baseline.y(), lh, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Options, PdfBoxOptionTest,
    ::testing::Values(
        BoxCase{"TopSetsAll", 0, 20.0, 3, [](double) { return 0.0; }},
        BoxCase{"TopFittedSetsWhatFits", 1, 40.0, 2, [](double) { return 0.0; }},
        BoxCase{"TopFittedSetsAtLeastOne", 1, 0.0, 1, [](double) { return 0.0; }},
        BoxCase{"TopFittedSetsAllWhenRoomy", 1, 100.0, 3, [](double) { return 0.0; }},
        BoxCase{"BottomStandsOnTheEdge", 2, 100.0, 3, [](double lh) { return 100.0 - 3 * lh; }},
        BoxCase{"MiddleIsCentred", 3, 100.0, 3, [](double lh) { return (100.0 - 3 * lh) / 2; }},
        BoxCase{"TopNoWrap", 4, 100.0, 3, [](double) { return 0.0; }},
        BoxCase{"MiddleNoWrap", 5, 100.0, 3, [](double lh) { return (100.0 - 3 * lh) / 2; }},
        BoxCase{"UnknownIsTop", 17, 100.0, 3, [](double) { return 0.0; }}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(PdfTextTest, NoWrapOptionsKeepALongLineWhole)
{
    PdfDocument doc;
    const QString text = QStringLiteral("słowo za słowem za słowem");
    EXPECT_EQ(doc.DrawTextBox(0, 0, 10, 50, text, pdfopt::TextBoxTopNoWrap), 1);
    EXPECT_EQ(LastText(doc)->Lines.front().Text, text);
    EXPECT_GT(doc.DrawTextBox(0, 0, 10, 50, text, pdfopt::TextBoxTop), 1);
}

TEST(PdfTextTest, AlignmentPlacesEachLineInTheBoxWidth)
{
    PdfDocument doc;
    const QString text = QStringLiteral("krótka ");
    const double width = doc.TextWidth(QStringLiteral("krótka"));
    doc.SetTextAlign(1);
    doc.DrawTextBox(10, 0, 200, 20, text, 0);
    EXPECT_NEAR(LastText(doc)->Lines.front().Baseline.x(), 10 + (200 - width) / 2, 1e-9);
    doc.SetTextAlign(2);
    doc.DrawTextBox(10, 0, 200, 20, text, 0);
    EXPECT_NEAR(LastText(doc)->Lines.front().Baseline.x(), 10 + 200 - width, 1e-9);
    doc.SetTextAlign(7); // ignored
    doc.DrawTextBox(10, 0, 200, 20, text, 0);
    EXPECT_NEAR(LastText(doc)->Lines.front().Baseline.x(), 10 + 200 - width, 1e-9);
}

TEST(PdfTextTest, RotatedBoxTurnsCounterClockwiseAboutItsCorner)
{
    PdfDocument doc;
    ASSERT_EQ(doc.DrawRotatedTextBox(100, 500, 200, 30, 90, QStringLiteral("Przodkowie męża"),
                                     pdfopt::TextBoxMiddleNoWrap),
              1);
    const PdfTextOp* op = LastText(doc);
    ASSERT_NE(op, nullptr);
    const QPointF endOfWidth = op->Transform.map(QPointF(300, 500));
    EXPECT_NEAR(endOfWidth.x(), 100, 1e-9);
    EXPECT_NEAR(endOfWidth.y(), 300, 1e-9); // up the page
    const QPointF belowCorner = op->Transform.map(QPointF(100, 530));
    EXPECT_NEAR(belowCorner.x(), 130, 1e-9);
    EXPECT_NEAR(belowCorner.y(), 500, 1e-9);
}

TEST(PdfTextTest, MissingGlyphsComeFromTheFallbackFace)
{
    PdfDocument doc;
    doc.SelectFont(doc.AddFont(QStringLiteral("Segoe Print")));
    // Comic Neue has no Greek; DejaVu Sans has; nobody has a private-use character
    ASSERT_EQ(doc.DrawTextBox(0, 0, 400, 20, QStringLiteral("Ala Ωμέγα \uE000!"), 4), 1);
    const PdfTextLine& line = LastText(doc)->Lines.front();
    EXPECT_EQ(line.Text, QStringLiteral("Ala Ωμέγα \uFFFD!"));
    ASSERT_GE(line.Runs.size(), 3u);
    EXPECT_EQ(RunFamily(line.Runs[0]), QStringLiteral("Comic Neue"));
    EXPECT_EQ(line.Runs[0].Text, QStringLiteral("Ala "));
    EXPECT_EQ(RunFamily(line.Runs[1]), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(line.Runs[1].Text.startsWith(QStringLiteral("Ωμέγα")));
    EXPECT_EQ(line.Runs[0].X, 0.0);
    for (size_t i = 1; i < line.Runs.size(); ++i)
        EXPECT_GT(line.Runs[i].X, line.Runs[i - 1].X);
}

TEST(PdfTextTest, ControlCharactersAreDroppedAndTabsBecomeBlanks)
{
    PdfDocument doc;
    EXPECT_EQ(doc.WrappedLines(500, QStringLiteral("a\tb\x01" "c")),
              QStringList{QStringLiteral("a bc")});
    EXPECT_EQ(doc.DrawTextBox(0, 0, 100, 20, QStringLiteral("\x02\x03"), 0), 0);
}

// A Wingdings code the substitute face lacks prints as its symbol from the symbol fallback face,
// never as the letter of its code.
struct SymbolCase {
    const char* name;
    const char16_t* text;
    const char16_t* drawn;
    const char* family;
};

class PdfSymbolTest : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(PdfSymbolTest, CodeIsDrawnAsItsSymbol)
{
    PdfDocument doc;
    doc.SelectFont(doc.AddSymbolFont());
    const QString text = QString::fromUtf16(GetParam().text);
    ASSERT_EQ(doc.DrawTextBox(0, 0, 100, 20, text, pdfopt::TextBoxTopNoWrap), 1);
    const PdfTextLine& line = LastText(doc)->Lines.front();
    EXPECT_EQ(line.Text, QString::fromUtf16(GetParam().drawn));
    ASSERT_EQ(line.Runs.size(), 1u);
    EXPECT_EQ(RunFamily(line.Runs[0]), QString::fromUtf8(GetParam().family));
    ASSERT_FALSE(line.Runs[0].Glyphs.glyphIndexes().isEmpty());
    EXPECT_NE(line.Runs[0].Glyphs.glyphIndexes().front(), 0u);
    EXPECT_NEAR(doc.TextWidth(text), line.Width, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PdfSymbolTest,
    ::testing::Values(
        SymbolCase{"LackedByTheFace", u"A", u"\u270C", "Symbola"},   // victory hand
        SymbolCase{"PrivateUseCode", u"\uF041", u"\u270C", "Symbola"},
        SymbolCase{"PastTheSymbolPlane", u"\u00FB", u"\U0001F5F6", "Symbola"}, // ballot X
        SymbolCase{"InTheControlRange", u"\u0081", u"\u2460", "Symbola"},   // circled one
        SymbolCase{"WithoutUnicodeSymbol", u"\u00FF", u"\uFFFD", "Symbola"}),
    [](const ::testing::TestParamInfo<SymbolCase>& info) { return std::string(info.param.name); });

TEST(PdfTextTest, SymbolFontKeepsItsCodes)
{
    PdfDocument doc;
    doc.SelectFont(doc.AddSymbolFont());
    // "l" is the filled circle, one of the glyphs fonts-wine's Wingdings has
    ASSERT_EQ(doc.DrawTextBox(0, 0, 100, 20, QStringLiteral("l"), 4), 1);
    const PdfTextLine& line = LastText(doc)->Lines.front();
    EXPECT_EQ(line.Text, QStringLiteral("l"));
    ASSERT_EQ(line.Runs.size(), 1u);
    EXPECT_EQ(RunFamily(line.Runs[0]), QStringLiteral("Wingdings"));
    ASSERT_EQ(line.Runs[0].Glyphs.glyphIndexes().size(), 1);
    EXPECT_NE(line.Runs[0].Glyphs.glyphIndexes().front(), 0u); // not the missing-glyph box
    EXPECT_GT(doc.TextWidth(QStringLiteral("l")), 0.0);
}

} // namespace
