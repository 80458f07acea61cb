// Header and footer: placeholders, the proband's name, positions, mirrored alignments,
// the header size fitted once per book, section names and the header line's shapes.
#include "RendererFixture.h"

#include "genealogy/VxBaza.h"
#include "renderer/HeaderFooter.h"
#include "renderer/PageSetup.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using renderertest::RendererFixture;

constexpr double kX1 = 70.0;
constexpr double kX2 = 550.0;
constexpr double kY = 800.0;

struct ReplaceCase {
    const char* name;
    const char* text;
    const char* expected;
};

class ReplacePlaceholdersTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacePlaceholdersTest, EveryPlaceholderInOnePass)
{
    const PlaceholderValues values{QStringLiteral("01-02-2024"), QStringLiteral("7"),
                                   QStringLiteral("Jan #DATA# Nowak")};
    EXPECT_EQ(ReplacePlaceholders(QString::fromUtf8(GetParam().text), values), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReplacePlaceholdersTest,
    ::testing::Values(ReplaceCase{"Polish", "#IMIE_NAZWISKO_PROBANTA#, #DATA#, s. #NR_STRONY#",
                                  "Jan #DATA# Nowak, 01-02-2024, s. 7"},
                      ReplaceCase{"English", "#PROBANT_NAME#, #DATE#, p. #PAGE_NUMBER#",
                                  "Jan #DATA# Nowak, 01-02-2024, p. 7"},
                      ReplaceCase{"AnyCase", "#nr_strony#/#Page_Number#", "7/7"},
                      ReplaceCase{"EveryOccurrence", "#DATA##DATA# #NR_STRONY#", "01-02-202401-02-2024 7"},
                      ReplaceCase{"OthersStay", "#INUMER_STRONY# #NR STRONY# ##", "#INUMER_STRONY# #NR STRONY# ##"},
                      ReplaceCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

class HeaderFooterTest : public RendererFixture {
protected:
    void SetUp() override
    {
        SetUpA4Page();
        project->Footer1Text = QStringLiteral("Data: #DATA#");
        project->Footer2Text = QStringLiteral("Strona: #NR_STRONY#");
        project->HeaderText = QStringLiteral("#IMIE_NAZWISKO_PROBANTA# - Lindmarrow");
        draw.ProbandName = QStringLiteral("Jan Nowak");
    }

    std::vector<const PdfTextOp*> Texts() const { return OpsOf<PdfTextOp>(draw.Document->SelectedPage()); }
    std::vector<const PdfPathOp*> Paths() const { return OpsOf<PdfPathOp>(draw.Document->SelectedPage()); }

    static QString Today() { return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")); }

    // 0 left, 1 centre, 2 right: where the op's first line stands between kX1 and kX2.
    static int AlignmentOf(const PdfTextOp& op)
    {
        const PdfTextLine& line = op.Lines.front();
        if (std::abs(line.Baseline.x() - kX1) < 0.01)
            return 0;
        if (std::abs(line.Baseline.x() + line.Width - kX2) < 0.01)
            return 2;
        if (std::abs(line.Baseline.x() + line.Width / 2 - (kX1 + kX2) / 2) < 0.01)
            return 1;
        return -1;
    }

    // The top of a text op's box from its first baseline.
    double TopOf(const PdfTextOp& op, const FontSlot& font, double size)
    {
        draw.Document->SelectFont(font.Id);
        draw.Document->SetTextSize(size);
        return op.Lines.front().Baseline.y() - draw.Document->TextAscent();
    }
};

struct FooterAlignCase {
    const char* name;
    int align1;
    int align2;
    bool twoSided;
    int page;
    bool joined;
    int drawn1; // alignment of footer text 1 (of the joined text when joined)
    int drawn2;
};

class FooterAlignTest : public HeaderFooterTest, public ::testing::WithParamInterface<FooterAlignCase> {};

TEST_P(FooterAlignTest, EvenPagesOfTwoSidedPrintingMirrorTheAlignments)
{
    const FooterAlignCase& c = GetParam();
    project->Footer1Align = c.align1;
    project->Footer2Align = c.align2;
    project->WydrukDwustronny = c.twoSided;
    DrawFooter(draw, c.page, kX1, kX2, kY);
    const auto texts = Texts();
    const QString page = QString::number(c.page);
    if (c.joined) {
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->Lines.front().Text, QStringLiteral("Data: ") + Today() + QStringLiteral(" Strona: ") + page);
        EXPECT_EQ(AlignmentOf(*texts[0]), c.drawn1);
        return;
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Lines.front().Text, QStringLiteral("Data: ") + Today());
    EXPECT_EQ(texts[1]->Lines.front().Text, QStringLiteral("Strona: ") + page);
    EXPECT_EQ(AlignmentOf(*texts[0]), c.drawn1);
    EXPECT_EQ(AlignmentOf(*texts[1]), c.drawn2);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FooterAlignTest,
    ::testing::Values(FooterAlignCase{"EvenPageMirrors", 0, 2, true, 4, false, 2, 0},
                      FooterAlignCase{"OddPageKeeps", 0, 2, true, 5, false, 0, 2},
                      FooterAlignCase{"CentreStaysCentred", 1, 2, true, 4, false, 1, 0},
                      FooterAlignCase{"OneSidedKeeps", 0, 2, false, 4, false, 0, 2},
                      FooterAlignCase{"EqualAlignmentsJoinTheTexts", 0, 0, true, 4, true, 2, 2}),
    [](const ::testing::TestParamInfo<FooterAlignCase>& info) { return std::string(info.param.name); });

TEST_F(HeaderFooterTest, FooterStandsBelowItsLine)
{
    DrawFooter(draw, 3, kX1, kX2, kY);
    const auto texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NEAR(TopOf(*texts[0], draw.FooterFont, draw.FooterFont.Size), kY + draw.MmToUnits(0.5), 1e-9);
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->Path.boundingRect(), QRectF(kX1, kY, kX2 - kX1, 0));
    EXPECT_EQ(draw.FooterFont.Size, 10);
}

TEST_F(HeaderFooterTest, HeaderStandsAboveItsLineAndTheSectionNameBelow)
{
    project->HeaderAddSectionName = true;
    project->HeaderLineStyle = 0;
    draw.SetSectionStage(5);
    DrawHeader(draw, 3, kX1, kX2, kY);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Lines.front().Text, QStringLiteral("Jan Nowak - Lindmarrow"));
    const double lineHeight = draw.LineHeight(draw.HeaderFont.Id, draw.HeaderSize);
    EXPECT_NEAR(TopOf(*texts[0], draw.HeaderFont, draw.HeaderSize), kY - lineHeight - draw.MmToUnits(0.5), 1e-9);
    EXPECT_EQ(AlignmentOf(*texts[0]), project->HeaderAlign);
    EXPECT_EQ(texts[1]->Lines.front().Text, LangText("SEKCJA_SCHEMAT_GRAFICZNY"));
    EXPECT_EQ(texts[1]->Size, draw.HeaderFont.Size - 1);
    EXPECT_NEAR(TopOf(*texts[1], draw.HeaderFont, texts[1]->Size), kY + draw.MmToUnits(0.5), 1e-9);
    EXPECT_EQ(AlignmentOf(*texts[1]), 1);
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths()[0]->Path.boundingRect(), QRectF(kX1, kY, kX2 - kX1, 0));
}

TEST_F(HeaderFooterTest, HeaderSizeIsFittedOnceAndNotBelowFourPoints)
{
    project->HeaderText = QString(400, u'W');
    DrawHeader(draw, 1, kX1, kX2, kY);
    EXPECT_EQ(draw.HeaderSize, 4);
    EXPECT_EQ(Texts().back()->Size, 4);
    project->HeaderText = QStringLiteral("Short");
    Doc().AddPage();
    DrawHeader(draw, 2, kX1, kX2, kY);
    EXPECT_EQ(Texts().back()->Size, 4) << "every later header of the book keeps the size";
}

TEST_F(HeaderFooterTest, HeaderSizeShrinksToTheFirstSizeThatFits)
{
    const FontSlot font = draw.SelectFont(project->HeaderFont, QString(), 0);
    project->HeaderText = QStringLiteral("Księga przodków rodziny Nowaków z Wierzbięcina");
    const double width = draw.TextWidth(font.Id, project->HeaderText, font.Size - 3) + 0.5;
    DrawHeader(draw, 1, kX1, kX1 + width, kY);
    EXPECT_EQ(draw.HeaderSize, font.Size - 3);
}

struct SectionCase {
    const char* name;
    bool addSectionName;
    int stage;
    int headersBefore;  // headers drawn in the stage before the one looked at
    const char* expected; // "KEY:" a language key, "=" + project member name
};

class SectionNameTest : public HeaderFooterTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionNameTest, NamedOnTheSectionsPages)
{
    const SectionCase& c = GetParam();
    project->HeaderAddSectionName = c.addSectionName;
    project->PageSchematNarracyjnyTitle = QStringLiteral("Narracja");
    project->PageIndeksTitle = QStringLiteral("Indeks");
    draw.SetSectionStage(c.stage);
    for (int i = 0; i < c.headersBefore; ++i)
        DrawHeader(draw, i + 1, kX1, kX2, kY);
    Doc().AddPage();
    DrawHeader(draw, c.headersBefore + 1, kX1, kX2, kY);
    const QString expected = QString::fromUtf8(c.expected);
    const QString wanted = expected.startsWith(u"KEY:") ? LangText(expected.mid(4).toLatin1().constData()) : expected;
    const auto texts = Texts();
    if (wanted.isEmpty()) {
        EXPECT_EQ(texts.size(), 1u);
    } else {
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1]->Lines.front().Text, wanted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, SectionNameTest,
    ::testing::Values(SectionCase{"ChartsFirstPage", true, 5, 0, "KEY:SEKCJA_SCHEMAT_GRAFICZNY"},
                      SectionCase{"ListOfPersons", true, 6, 2, "KEY:PDF_WYKAZ_OSOB"},
                      SectionCase{"NarrativeFirstPageHasItsTitle", true, 7, 0, ""},
                      SectionCase{"NarrativeSecondPage", true, 7, 1, "Narracja"},
                      SectionCase{"IndexSecondPage", true, 9, 1, "Indeks"},
                      SectionCase{"Introduction", true, 100, 1, ""},
                      SectionCase{"NoSection", true, -1, 1, ""},
                      SectionCase{"SwitchedOff", false, 5, 1, ""}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

TEST_F(HeaderFooterTest, SectionNamesOfEveryStageGiveTheHeaderFontsCharacters)
{
    project->HeaderAddSectionName = true;
    project->PageSchematNarracyjnyTitle = QStringLiteral("N");
    project->PageIndeksTitle = QStringLiteral("I");
    EXPECT_EQ(SectionHeaderText(draw, true),
              LangText("SEKCJA_SCHEMAT_GRAFICZNY") + LangText("PDF_WYKAZ_OSOB") + QStringLiteral("NI"));
}

struct LineCase {
    const char* name;
    int style;
    int paths;
    int images;
};

class HeaderLineTest : public HeaderFooterTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(HeaderLineTest, StraightArcOrPicture)
{
    const LineCase& c = GetParam();
    project->HeaderLineStyle = c.style;
    DrawHeader(draw, 1, kX1, kX2, kY);
    const auto paths = Paths();
    const auto images = OpsOf<PdfImageOp>(1);
    ASSERT_EQ(int(paths.size()), c.paths);
    ASSERT_EQ(int(images.size()), c.images);
    const double halfLine = draw.LineHeight(draw.HeaderFont.Id, draw.HeaderSize) / 2;
    if (c.style == 1) {
        const QPainterPath& arc = paths[0]->Path;
        ASSERT_EQ(arc.elementCount(), 4);
        EXPECT_EQ(QPointF(arc.elementAt(0)), QPointF(kX1, kY + halfLine));
        EXPECT_EQ(QPointF(arc.elementAt(1)), QPointF(kX1 + 0.25 * (kX2 - kX1), kY));
        EXPECT_EQ(QPointF(arc.elementAt(2)), QPointF(kX1 + 0.75 * (kX2 - kX1), kY));
        EXPECT_EQ(QPointF(arc.elementAt(3)), QPointF(kX2, kY + halfLine));
        EXPECT_FALSE(paths[0]->Fill.has_value());
    }
    if (c.images == 1) {
        const QRectF target = images[0]->Target;
        EXPECT_DOUBLE_EQ(target.left(), kX1);
        EXPECT_DOUBLE_EQ(target.width(), kX2 - kX1);
        EXPECT_NEAR(target.center().y(), kY, 1e-9);
        EXPECT_NEAR(target.height(), target.width() * images[0]->Picture->Size.height() / images[0]->Picture->Size.width(), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, HeaderLineTest,
                         ::testing::Values(LineCase{"Straight", 0, 1, 0}, LineCase{"Arc", 1, 1, 0},
                                           LineCase{"Picture", 2, 0, 1}, LineCase{"LastPicture", 4, 0, 1},
                                           LineCase{"MissingPictureDrawsNoLine", 9, 0, 0}),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(HeaderFooterTest, LinesSetTheirOwnStyleAndLeaveTheCallersAlone)
{
    Doc().SetLineWidth(7);
    Doc().SetLineDash(3, 2);
    Doc().SetLineCap(1);
    Doc().SetLineJoin(2);
    const int font = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), true, false);
    Doc().SetTextSize(17);
    project->HeaderLineStyle = 1;
    DrawFooter(draw, 1, kX1, kX2, kY);
    DrawHeader(draw, 1, kX1, kX2, 50);
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
    for (const PdfPathOp* line : paths) {
        EXPECT_DOUBLE_EQ(line->Stroke->Width, draw.MmToUnits(0.3));
        EXPECT_DOUBLE_EQ(line->Stroke->DashOn, 0.0);
        EXPECT_EQ(line->Stroke->Cap, 0);
        EXPECT_EQ(line->Stroke->Join, 0);
    }
    EXPECT_EQ(Doc().SelectedFont(), font);
    EXPECT_DOUBLE_EQ(Doc().TextSize(), 17);
    Doc().DrawLine(0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(Paths().back()->Stroke->Width, 7);
    EXPECT_DOUBLE_EQ(Paths().back()->Stroke->DashOn, 3);
}

TEST_F(HeaderFooterTest, ANameHoldingAPlaceholderPrintsTheSameInHeaderAndFooter)
{
    draw.ProbandName = QStringLiteral("Jan #NR_STRONY# #data# Nowak");
    project->HeaderText = QStringLiteral("#IMIE_NAZWISKO_PROBANTA#");
    project->Footer1Text = QStringLiteral("#imie_nazwisko_probanta#");
    project->Footer2Text = QString();
    project->Footer2Align = project->Footer1Align;
    DrawFooter(draw, 7, kX1, kX2, kY);
    DrawHeader(draw, 7, kX1, kX2, 50);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Lines.front().Text.trimmed(), draw.ProbandName);
    EXPECT_EQ(texts[1]->Lines.front().Text, draw.ProbandName);
}

TEST_F(HeaderFooterTest, EnglishDefaultsArePrintedWithTheirValues)
{
    project->Footer1Text = QStringLiteral("Date: #DATE#");
    project->Footer2Text = QStringLiteral("Page: #PAGE_NUMBER#");
    project->HeaderText = QStringLiteral("#PROBANT_NAME# - Lindmarrow");
    DrawFooter(draw, 12, kX1, kX2, kY);
    DrawHeader(draw, 12, kX1, kX2, 50);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->Lines.front().Text, QStringLiteral("Date: ") + Today());
    EXPECT_EQ(texts[1]->Lines.front().Text, QStringLiteral("Page: 12"));
    EXPECT_EQ(texts[2]->Lines.front().Text, QStringLiteral("Jan Nowak - Lindmarrow"));
}

TEST_F(HeaderFooterTest, MarginsWiderThanThePageLeaveNoRoomAndDrawNothing)
{
    DrawFooter(draw, 1, kX2, kX1, kY);
    DrawHeader(draw, 1, kX2, kX1, 50);
    EXPECT_TRUE(Doc().PageOps(1)->Ops.empty());
    EXPECT_EQ(draw.PageInSection, 0) << "the page is still counted";
}

class ProbandNameTest : public HeaderFooterTest {
protected:
    ProbandNameTest()
    {
        base.AddPerson(Person(1, "Jan", "Nowak", 1));
        base.AddPerson(Person(2, "Anna", "Kowalska", 0));
        VX_Rodzina family;
        family.Id = 10;
        family.Husband = 1;
        family.Wife = 2;
        base.AddFamily(family);
    }

    static VX_Osoba Person(int id, const char* given, const char* surname, int sex)
    {
        VX_Osoba p;
        p.Id = id;
        p.GivenNames = QString::fromUtf8(given);
        p.Surname = QString::fromUtf8(surname);
        p.Sex = sex;
        return p;
    }

    QString Name(const VX_Baza& database) const { return ProbandNameText(*project, database, draw.NameMode); }

    void FamilyBook(int unionId)
    {
        UseEdition("fenwarden");
        project->ProbantID = 1;
        project->ProbanKsiegaMalzenska = true;
        project->ProbandUnionId = unionId;
        project->ProbantText = QStringLiteral("Jan Nowak i #IMIE_NAZWISKO_MALZONKA/I#");
    }

    VX_Baza base;
};

TEST_F(ProbandNameTest, BookWithoutDataTakesTheTypedName)
{
    project->DanePrzodkowTypKsiegi = 1;
    project->DanePrzodkowPustaKsiegaProbant = QStringLiteral("Maria Wiśniewska");
    EXPECT_EQ(Name(base), QStringLiteral("Maria Wiśniewska"));
}

TEST_F(ProbandNameTest, FamilyModeNamesTheChosenUnionsPartner)
{
    FamilyBook(10);
    EXPECT_EQ(Name(base), QStringLiteral("Jan Nowak i Anna Kowalska"));
}

TEST_F(ProbandNameTest, FamilyModeWithoutAUnionRemovesThePlaceholder)
{
    FamilyBook(-1);
    EXPECT_EQ(Name(base), QStringLiteral("Jan Nowak i "));
    FamilyBook(10);
    EXPECT_EQ(Name(VX_Baza()), QStringLiteral("Jan Nowak i ")) << "a database without the proband";
}

TEST_F(ProbandNameTest, AncestorsBookKeepsTheText)
{
    project->ProbantID = 1;
    project->ProbanKsiegaMalzenska = true;
    project->ProbandUnionId = 10;
    project->ProbantText = QStringLiteral("Jan #IMIE_NAZWISKO_MALZONKA/I#");
    EXPECT_EQ(Name(base), project->ProbantText);
}

} // namespace
