// Marked-up paragraphs: the lines measured text breaks into, and what drawing records.
#include "RendererFixture.h"

#include "platform/pdf/PdfOps.h"
#include "renderer/PageFrame.h"
#include "renderer/RichText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using renderertest::RendererFixture;

// Paragraph size for every case. Widths and line heights are taken at int(kSize), the same whole
// size DrawRichText is given.
constexpr double kSize = 10.0;

// Tahoma regular and bold fill the rich-text slots; the navy colour is checked on the drawn
// superscript.
class RichTextFixture : public RendererFixture {
protected:
    RichTextFixture()
    {
        draw.RichText.Regular = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, false);
        draw.RichText.Bold = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), true, false);
        draw.RichText.Colour = RgbColour(0, 0, 128);
    }
    // Width of text at 10 points in the given face, defaulting to the regular slot.
    double Width(const QString& text, int font = -1)
    {
        return draw.TextWidth(font == -1 ? draw.RichText.Regular : font, text, int(kSize));
    }
    // A paragraph width that holds the text on one line, with the blank the wrap test always counts.
    double WidthFor(const QString& text) { return Width(QStringLiteral(" ")) + Width(text) + 0.5; }
    // A measuring call (first argument false) at 50,100. It fills RichTextLines and the flow
    // without drawing or adding pages.
    RichTextResult Measure(const QString& text, double width)
    {
        return DrawRichText(draw, false, text, false, 50, 100, kSize, width, 60);
    }
};

struct LinesCase {
    const char* name;
    const char* text;
    const char* fits;     // the paragraph is as wide as this text needs
    const char* lines;    // expected lines joined by "|"
    bool tooWide;
};

class RichTextLinesTest : public RichTextFixture, public ::testing::WithParamInterface<LinesCase> {};

// The paragraph is either just wide enough for the fits text or 1000 points wide. The height must
// equal the number of lines times the regular face's line height.
TEST_P(RichTextLinesTest, MeasuredLines)
{
    const LinesCase& c = GetParam();
    const double width = c.fits ? WidthFor(QString::fromUtf8(c.fits)) : 1000.0;
    const RichTextResult result = Measure(QString::fromUtf8(c.text), width);
    EXPECT_EQ(draw.RichTextLines.join(u'|').toStdString(), c.lines);
    EXPECT_EQ(result.TooWide, c.tooWide);
    EXPECT_FALSE(result.PageAdded);
    const double lineHeight = draw.LineHeight(draw.RichText.Regular, int(kSize));
    EXPECT_NEAR(result.Height, draw.RichTextLines.size() * lineHeight, 1e-9);
}

// Single-letter words a, i, w and z, the two-letter im, and a bare number before its word all move
// to the next line with that word; "o" and "3a" stay. Trailing punctuation may overhang the edge.
// A word longer than the paragraph is set in pieces and reports TooWide.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextLinesTest,
    ::testing::Values(
        LinesCase{"ShortWordAGoesWithTheNextWord", "Kowalski a Nowak", "Kowalski a", "Kowalski|a Nowak", false},
        LinesCase{"ShortWordIGoesWithTheNextWord", "Kowalski i Nowak", "Kowalski i", "Kowalski|i Nowak", false},
        LinesCase{"ShortWordWGoesWithTheNextWord", "mieszkała w Nysie", "mieszkała w", "mieszkała|w Nysie", false},
        LinesCase{"ShortWordZGoesWithTheNextWord", "Kowalski z Nysy", "Kowalski z", "Kowalski|z Nysy", false},
        LinesCase{"TwoLettersFromIGoWithTheNextWord", "Kowalski im Nowak", "Kowalski im", "Kowalski|im Nowak", false},
        LinesCase{"OtherOneLetterWordStays", "Kowalski o Nowak", "Kowalski o", "Kowalski o|Nowak", false},
        LinesCase{"NumberGoesWithTheWordItCounts", "mając 71 lat", "mając 71", "mając|71 lat", false},
        LinesCase{"NumberGoesWithItsMonth", "zmarł 3 maja", "zmarł 3", "zmarł|3 maja", false},
        LinesCase{"NumberWithLettersStays", "nr 3a domu", "nr 3a", "nr 3a|domu", false},
        LinesCase{"BindingLooksPastBold", "Kowalski a <b> Nowak </b>", "Kowalski a No", "Kowalski|a Nowak", false},
        LinesCase{"CommaStaysPastTheEdgeWithoutBlank", "Jan Kowal ,", "Jan Kowal", "Jan Kowal,", false},
        LinesCase{"PointStaysPastTheEdge", "Jan Kowal .", "Jan Kowal", "Jan Kowal.", false},
        LinesCase{"NoBlankAfterOpeningBracketBlankBeforeClosing", "( <b> Jan </b> )", nullptr, "(Jan )", false},
        LinesCase{"SuperscriptFollowsWithoutBlankAndNeverWraps", "Jan <sup> 12 </sup> Ala", nullptr, "Jan12 Ala", false},
        LinesCase{"SuperscriptGoesToTheNextLineWithItsWord", "Ala Jan <sup> 12 </sup> , Ola", "Ala Jan", "Ala|Jan12,|Ola",
                  false},
        LinesCase{"LineBreaksOfEveryKind", "Jan\r\nAnna\rPiotr\nEwa", nullptr, "Jan|Anna|Piotr|Ewa", false},
        LinesCase{"TrailingBreakAddsNoEmptyLine", "Jan Kowal\n", nullptr, "Jan Kowal", false},
        LinesCase{"HardSpaceSetsNoBlank", "ur.\u00a0 1900", nullptr, "ur.\u00a01900", false},
        LinesCase{"QuotesPrintAndWrapWordByWord", "\"Pod Lipami\" $^$x$^$", "\"Pod Lipami\"", "\"Pod Lipami\"|\"x\"", false},
        LinesCase{"WordWiderThanTheParagraphIsSetInPieces", "Konstantynopolitańczykowianeczka", "Konstanty",
                  "Konstanty|nopolitańc|zykowiane|czka", true},
        LinesCase{"EmptyTextIsOneEmptyLine", "", nullptr, "", false}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

// Escaped data text measures as one unchanged line of one line height. The bold slot is then
// switched to Courier New, so any run wrongly drawn in the bold face would show that family.
TEST_F(RichTextFixture, DataTextPrintsAsWrittenAndChangesNoLayout)
{
    const QString name = QStringLiteral("<b>Kowal $%$ <sup>5</sup> $^$");
    const RichTextResult escaped = Measure(EscapeRichText(name), 1000.0);
    EXPECT_EQ(draw.RichTextLines, QStringList{name});
    const double lineHeight = draw.LineHeight(draw.RichText.Regular, int(kSize));
    EXPECT_DOUBLE_EQ(escaped.Height, lineHeight);

    // drawn in the regular face, every character as it stands
    draw.RichText.Bold = draw.SelectFontCached(QString(), QStringLiteral("Courier New"), true, false);
    DrawRichText(draw, true, EscapeRichText(name), false, 50, 100, kSize, 1000.0, 60);
    QString printed;
    for (const PdfTextOp* text : OpsOf<PdfTextOp>(1)) {
        EXPECT_DOUBLE_EQ(text->Size, kSize);
        EXPECT_NE(text->Lines.front().Runs.front().Font.family(),
                  Doc().FontFaceName(draw.RichText.Bold).section(u' ', 0, 0));
        printed += text->Lines.front().Text;
    }
    EXPECT_EQ(printed, name);
}

// On an A4 page, drawing records each word and blank as its own operation. The superscript "4" is
// set at 0.8 × 10 = 8 points in the navy colour, starts right after "Jan", and sits higher. "Anna"
// is one line height below.
TEST_F(RichTextFixture, DrawingSetsEachWordAtItsPlaceAndSuperscriptSmallerInTheBoldFace)
{
    SetUpA4Page();
    const RichTextResult result =
        DrawRichText(draw, true, QStringLiteral("Jan <sup> 4 </sup> syn\nAnna"), false, 50, 100, kSize, 300, 60);
    const auto texts = OpsOf<PdfTextOp>(1);
    QStringList words;
    for (const PdfTextOp* t : texts)
        words << t->Lines.front().Text;
    EXPECT_EQ(words.join(u'|'), QStringLiteral("Jan|4| |syn|Anna"));
    ASSERT_EQ(texts.size(), 5u);
    const double lineHeight = draw.LineHeight(draw.RichText.Regular, int(kSize));
    EXPECT_DOUBLE_EQ(texts[1]->Size, 0.8 * kSize);
    EXPECT_EQ(texts[1]->Color, QColor(0, 0, 128));
    // the superscript's top is the line's top: it stands raised
    EXPECT_LT(texts[1]->Lines.front().Baseline.y(), texts[0]->Lines.front().Baseline.y());
    EXPECT_NEAR(texts[1]->Lines.front().Baseline.x(), 50 + Width(QStringLiteral("Jan")), 1e-9);
    EXPECT_NEAR(texts[4]->Lines.front().Baseline.y() - texts[0]->Lines.front().Baseline.y(), lineHeight, 1e-9);
    // while drawing, each line keeps the word that opened it (none for the first)
    EXPECT_EQ(draw.RichTextLines, (QStringList{QString(), QString()}));
    EXPECT_DOUBLE_EQ(result.Height, 2 * lineHeight);
}

// fontOf draws an "x" in a face to learn its font key. With the italic pair set, plain words take
// Italic and bold words take BoldItalic, while the superscript keeps the Bold slot's face.
TEST_F(RichTextFixture, ItalicPairReplacesRegularAndBoldButNotSuperscript)
{
    draw.RichText.Italic = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, true);
    draw.RichText.BoldItalic = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), true, true);
    const auto fontOf = [&](int id) {
        Doc().SelectFont(id);
        Doc().SetTextSize(kSize);
        Doc().DrawTextBox(0, 0, 100, 100, QStringLiteral("x"), pdfopt::TextBoxTop);
        return OpsOf<PdfTextOp>(1).back()->Lines.front().Runs.front().Font.key();
    };
    const QString italic = fontOf(draw.RichText.Italic);
    const QString boldItalic = fontOf(draw.RichText.BoldItalic);
    const QString bold = fontOf(draw.RichText.Bold);
    ASSERT_NE(italic, boldItalic);
    ASSERT_NE(italic, fontOf(draw.RichText.Regular));
    const size_t before = OpsOf<PdfTextOp>(1).size();
    DrawRichText(draw, true, QStringLiteral("Jan <b> Kowal </b> <sup> 3 </sup>"), false, 50, 100, kSize, 300, 60);
    const auto texts = OpsOf<PdfTextOp>(1);
    ASSERT_EQ(texts.size(), before + 4);
    // Each font is reset to 10 points before taking its key, so the 8-point superscript compares
    // by face only, like the 10-point keys from fontOf.
    const auto fontAt = [&](size_t i) {
        QFont font = texts[before + i]->Lines.front().Runs.front().Font;
        font.setPointSizeF(kSize);
        return font.key();
    };
    EXPECT_EQ(fontAt(0), italic);
    EXPECT_EQ(fontAt(2), boldItalic);
    EXPECT_EQ(fontAt(3), bold); // the superscript: the bold slot's face
}

// Each <hr> lowers the rest of its line by 0.2 line height and toggles the indent: after the
// first, lines start at 60 (10 points in); after the second, they are back at 50.
TEST_F(RichTextFixture, RuleMovesDownAndSwitchesTheIndent)
{
    SetUpA4Page();
    DrawRichText(draw, true, QStringLiteral("Jan <hr> Anna\nEwa <hr> \nPiotr"), false, 50, 100, kSize, 300, 60);
    const auto texts = OpsOf<PdfTextOp>(1);
    ASSERT_EQ(texts.size(), 5u);
    const double lineHeight = draw.LineHeight(draw.RichText.Regular, int(kSize));
    const auto at = [&](size_t i) { return texts[i]->Lines.front().Baseline; };
    EXPECT_NEAR(at(2).y() - at(0).y(), 0.2 * lineHeight, 1e-9); // Anna: same line, lower
    EXPECT_NEAR(at(3).x(), 60.0, 1e-9);                          // Ewa indented
    EXPECT_NEAR(at(4).x(), 50.0, 1e-9);                          // Piotr back
}

// 120 lines overflow an A4 page. Measuring adds no page; drawing does, and the new pages carry the
// footer. The drawn height counts only the last page, so it is below the measured height and
// matches that page's number of lines.
TEST_F(RichTextFixture, OnlyDrawingAddsPagesWithFooterAndHeader)
{
    SetUpA4Page();
    project->Footer1Text = QStringLiteral("stopka");
    QString text;
    for (int i = 0; i < 120; ++i)
        text += QStringLiteral("wiersz\n");
    const RichTextResult measured = Measure(text, 300);
    EXPECT_FALSE(measured.PageAdded);
    EXPECT_EQ(Doc().PageCount(), 1);

    const RichTextResult drawn = DrawRichText(draw, true, text, false, 50, 100, kSize, 300, 60);
    EXPECT_TRUE(drawn.PageAdded);
    ASSERT_GE(Doc().PageCount(), 2);
    const auto last = OpsOf<PdfTextOp>(Doc().PageCount());
    QStringList words;
    for (const PdfTextOp* t : last)
        words << t->Lines.front().Text;
    EXPECT_TRUE(words.contains(QStringLiteral("stopka")));
    EXPECT_LT(drawn.Height, measured.Height);
    // the words on the new page begin at the continuation top
    const double lineHeight = draw.LineHeight(draw.RichText.Regular, int(kSize));
    const int onLastPage = int(std::lround(drawn.Height / lineHeight));
    EXPECT_EQ(words.count(QStringLiteral("wiersz")), onLastPage);
}

// fitting is the number of lines that fit from y 100 to the frame bottom; the text has one more.
// Drawn without the measured flow, that single line goes over alone. Given the flow, the line
// before it goes with it, so two words land on the new page.
TEST_F(RichTextFixture, TheLastLineOfAParagraphNeverBeginsAPageAlone)
{
    SetUpA4Page();
    const double lineHeight = draw.LineHeight(draw.RichText.Regular, int(kSize));
    // one line more than the page holds from the top of 100 points
    const int fitting = int(std::floor((PageFrame(draw).Bottom() - 100.0) / lineHeight));
    QString text;
    for (int i = 0; i <= fitting; ++i)
        text += QStringLiteral("wiersz\n");
    const RichTextResult measured = Measure(text, 300);
    ASSERT_EQ(measured.Lines, fitting + 1);
    ASSERT_EQ(measured.Flow.Count(), measured.Lines);
    for (const FlowingLines* known : {static_cast<const FlowingLines*>(nullptr), &measured.Flow}) {
        SCOPED_TRACE(known ? "measured" : "unknown");
        const int pages = Doc().PageCount();
        const RichTextResult drawn = DrawRichText(draw, true, text, false, 50, 100, kSize, 300, 60, known);
        ASSERT_TRUE(drawn.PageAdded);
        ASSERT_EQ(Doc().PageCount(), pages + 1);
        int words = 0;
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(Doc().PageCount()))
            words += op->Lines.front().Text == QStringLiteral("wiersz");
        EXPECT_EQ(words, known ? 2 : 1) << "with the lines measured, the line before goes with the last";
    }
}

// What the measured lines of a person's paragraph keep together: "+" a line that stays with
// the next one, "-" one that may end a page. A list stands between "<hr>" marks, an item on
// each line of it; the narrow paragraph holds two words, an item one.
struct KeepCase {
    const char* name;
    const char* text;
    bool narrow;
    const char* keeps;
};

class RichTextKeepTest : public RichTextFixture, public ::testing::WithParamInterface<KeepCase> {};

// Builds one mark per line except the last, from the measured flow; the narrow width holds exactly
// "słowo słowo".
TEST_P(RichTextKeepTest, ListsAndParagraphsHoldTheirLinesTogether)
{
    const KeepCase& c = GetParam();
    const RichTextResult measured =
        Measure(QString::fromUtf8(c.text), c.narrow ? WidthFor(QString::fromUtf8("słowo słowo")) : 1000.0);
    QString keeps;
    for (int line = 0; line + 1 < measured.Flow.Count(); ++line)
        keeps += measured.Flow.KeepsWithNext(line) ? u'+' : u'-';
    EXPECT_EQ(keeps.toStdString(), c.keeps) << qPrintable(draw.RichTextLines.join(u'|'));
}

// In AColonEndsALeadIn the lines are Jan, Urodził się, Notatki:, Pierwsza, Druga, Trzecia,
// Ostatni. The marks are +-+--+: the first line keeps with the second, the lead-in ending in a
// colon keeps with the next line, Trzecia keeps with the last line, and the lines between may end
// a page.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, RichTextKeepTest,
    ::testing::Values(
        // the first line with the second, the lead-in with the first child, the closing
        // sentence with the last, the last line with the one before
        KeepCase{"LeadInItemsAndClosing",
                 "Jan Nowak\r\nUrodził się\r\nZ tego związku urodziło się dwoje dzieci:<hr>\r\n1) Anna\r\n"
                 "2) Piotr Nowak<hr>\r\nZwiązek trwał 41 lat.\r\nNotatki: brak",
                 false, "+-+-++"},
        KeepCase{"AColonEndsALeadIn", "Jan\r\nUrodził się\r\nNotatki:\r\nPierwsza\r\nDruga\r\nTrzecia\r\nOstatni",
                 false, "+-+--+"},
        KeepCase{"WrappedParagraphKeepsItsLastTwoLines",
                 "Jan\r\nsłowo słowo słowo słowo słowo słowo słowo\r\nKoniec", true, "+--++"},
        KeepCase{"WrappedItemKeepsWhole",
                 "Jan\r\nDzieci:<hr>\r\nsłowo słowo\r\nsłowo<hr>\r\nKoniec\r\nDalej\r\nOstatni", true,
                 "+++-+-+"}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

// The top leaves room for just three lines (0.1 under), so the lead-in ending in "dziecko:" would
// be the third line. It must move to page 2 with the only child, "Anna", and the closing sentence,
// while "Urodził się" stays on page 1.
TEST_F(RichTextFixture, ALeadInGoesOntoTheNextPageWithTheOnlyChildAndTheClosingSentence)
{
    SetUpA4Page();
    const double lineHeight = draw.LineHeight(draw.RichText.Regular, int(kSize));
    const QString text = QString::fromUtf8("Jan\r\nUrodził się\r\nZ tego związku urodziło się jedno dziecko:<hr>\r\n"
                                           "1) Anna<hr>\r\nZwiązek trwał 41 lat.");
    const RichTextResult measured = Measure(text, 400);
    // room for the first three lines, the lead-in the last of them
    const double top = PageFrame(draw).Bottom() - 3.0 * lineHeight - 0.1;
    const RichTextResult drawn = DrawRichText(draw, true, text, false, 50, top, kSize, 400, 60, &measured.Flow);
    ASSERT_TRUE(drawn.PageAdded);
    const auto wordsOf = [this](int page) {
        QStringList words;
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page))
            words << op->Lines.front().Text;
        return words;
    };
    EXPECT_FALSE(wordsOf(1).contains(QStringLiteral("dziecko:")));
    EXPECT_TRUE(wordsOf(1).contains(QStringLiteral("się")));
    for (const char* word : {"dziecko:", "Anna", "lat."})
        EXPECT_TRUE(wordsOf(2).contains(QString::fromUtf8(word))) << word;
}

} // namespace
