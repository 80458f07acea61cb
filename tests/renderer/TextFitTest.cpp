// Fit policies of the page-flow layer: texts shrunk to a floor, wrapped without breaking a
// word or a number, cut with an ellipsis; and table columns sharing a width.
#include "RendererFixture.h"

#include "renderer/TextFit.h"

#include <gtest/gtest.h>

namespace {

using renderertest::RendererFixture;

constexpr int kSize = 10;

// One fitting case; because its width is a multiple of the text's own width at 10 points, any
// value below 1 forces the fit to shrink, wrap, cut or break, whatever the font's metrics.
struct FitCase {
    const char* name;
    const char* text;
    double width;        // of the text at 10 points
    int floor;
    double heightLines;  // lines of 10 points; 0 any number
    bool cut;
    int size;            // expected; 0 below 10 and above the floor
    const char* lines;   // expected lines joined by "|"; null: more than one
};

class TextFitTest : public RendererFixture, public ::testing::WithParamInterface<FitCase> {
protected:
    TextFitTest() { font = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, false); }
    int font = -1;
};

TEST_P(TextFitTest, SizeAndLines)
{
    const FitCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // Scaling the measured width keeps every case independent of the font: 0.8 gives a box four
    // fifths as wide as the unbroken text at size 10.
    const double width = c.width * draw.TextWidth(font, text, kSize);
    // The height is lines times the line height at size 10, so one line leaves no room to wrap: at
    // 0.85 the one-line case must shrink, while two lines let the 0.8 case keep size 10 and split
    // into two lines.
    const FittedText fitted = FitText(draw, font, text, kSize, width,
                                      FitRule{c.floor, c.heightLines * draw.LineHeight(font, kSize), c.cut});
    // An expected size of 0 accepts any size strictly between the floor and 10, since the exact
    // step reached depends on the font.
    if (c.size)
        EXPECT_EQ(fitted.Size, c.size);
    else
        EXPECT_TRUE(fitted.Size < kSize && fitted.Size > c.floor) << fitted.Size;
    if (c.lines)
        EXPECT_EQ(fitted.Lines.join(u'|').toStdString(), c.lines);
    else
        EXPECT_GT(fitted.Lines.size(), 1);
    // Every returned line, whether wrapped, cut or broken, must fit the width at the size finally
    // chosen; 1e-6 absorbs rounding.
    for (const QString& line : fitted.Lines)
        EXPECT_LE(draw.TextWidth(font, line, fitted.Size), width + 1e-6) << line.toStdString();
    // The reported line height must be the font's own at the fitted size, not at the starting
    // size.
    EXPECT_DOUBLE_EQ(fitted.LineHeight, draw.LineHeight(font, fitted.Size));
}

// The number case has unlimited height yet stays on one line below size 10; the cut case's floor
// of 10 forbids any shrinking, so the text ends in an ellipsis; the long word at 0.3 of its width
// cannot fit even at floor 6 and is broken.
INSTANTIATE_TEST_SUITE_P(
    Rules, TextFitTest,
    ::testing::Values(FitCase{"FitsAsItIs", "Jan Kowalski", 1.5, 5, 1, false, 10, "Jan Kowalski"},
                      FitCase{"ShrinksToItsOneLine", "Jan Kowalski", 0.85, 5, 1, false, 0, "Jan Kowalski"},
                      FitCase{"WrapsInItsHeightBeforeShrinking", "Jan Kowalski", 0.8, 5, 2, false, 10, "Jan|Kowalski"},
                      FitCase{"NumberShrinksAndNeverBreaks", "134217728", 0.8, 5, 0, false, 0, "134217728"},
                      FitCase{"WrapsAtTheFloorWithWordsWhole", "Jan Maria Kowalski", 0.45, 8, 1, false, 8, nullptr},
                      FitCase{"CutWithAnEllipsisAtTheFloor", "Jan Maria Kowalski z Krakowa", 0.5, 10, 1, true, 10,
                              "Jan Maria…"},
                      FitCase{"WordWiderThanTheWidthAtTheFloorBreaks", "Konstantynopolitańczykowianeczka", 0.3, 6, 0,
                              false, 6, nullptr}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Per-column widths: natural ones wanted, least ones held before every column is scaled, and the
// index of the column that gives way first.
struct ColumnsCase {
    const char* name;
    double total;
    std::vector<double> natural;
    std::vector<double> least;
    int stretch;
    std::vector<double> expected;
};

class FitColumnsTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(FitColumnsTest, WidthsShareTheTotal)
{
    const ColumnsCase& c = GetParam();
    const std::vector<double> widths = FitColumns(c.total, c.natural, c.least, c.stretch);
    // A fatal check, so the loop below never reads past either vector.
    ASSERT_EQ(widths.size(), c.expected.size());
    for (size_t k = 0; k < widths.size(); ++k)
        EXPECT_NEAR(widths[k], c.expected[k], 1e-9) << k;
}

// Traced: with 90 natural in 80, only column 1 shrinks, 50 to 40; in 60 it stops at its least 30
// and the other two give up the last 10, 20 to 15 each; in 25 even the leasts' 50 do not fit, so
// all are halved to 5, 15, 5. A least of 40 above its even share of 90 is kept, leaving 50 for the
// other two.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitColumnsTest,
    ::testing::Values(ColumnsCase{"NaturalWidthsFit", 100, {20, 30, 40}, {5, 5, 5}, -1, {20, 30, 40}},
                      ColumnsCase{"ALeastAboveItsShareIsKept", 90, {30, 30, 30}, {40, 0, 0}, -1, {40, 25, 25}},
                      ColumnsCase{"TheStretchGivesWayFirst", 80, {20, 50, 20}, {10, 30, 10}, 1, {20, 40, 20}},
                      ColumnsCase{"ThenEveryColumnAboveItsLeast", 60, {20, 50, 20}, {10, 30, 10}, 1, {15, 30, 15}},
                      ColumnsCase{"LeastWidthsScaledWhenEvenTheyDoNotFit", 25, {20, 50, 20}, {10, 30, 10}, 1,
                                  {5, 15, 5}}),
    [](const ::testing::TestParamInfo<ColumnsCase>& info) { return std::string(info.param.name); });

} // namespace
