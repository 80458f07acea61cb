// The poster page: the hit list it leaves, preview and export sizes, the print version on a
// plotter roll, refusals, the person box's own rules and the background preview.
#include "QuietBookTreeHost.h"
#include "common/TestSupport.h"
#include "RendererFixture.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/Gedcom.h"
#include "genealogy/PosterPersons.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "platform/PdfTestTools.h"
#include "platform/pdf/PdfOps.h"
#include "renderer/BackgroundFrame.h"
#include "renderer/BackgroundPreview.h"
#include "renderer/HitList.h"
#include "renderer/PageBackground.h"
#include "renderer/PersonBox.h"
#include "renderer/PosterChart.h"
#include "renderer/PosterPicturesAhead.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using renderertest::RendererFixture;

// One hit list entry reduced to its number and kind; the defaulted equality lets whole vectors of
// entries be compared in one expectation.
struct Entry {
    int number;
    int kind;
    bool operator==(const Entry&) const = default;
};

// Lets GoogleTest print an Entry as "(number, kind)" in failure messages.
void PrintTo(const Entry& e, std::ostream* os) { *os << "(" << e.number << ", " << e.kind << ")"; }

// Fixture for the whole poster: every test starts from the named edition and a plain white
// background, so the page carries no background picture unless a test asks for one with
// Tlo.SetDefaults().
class PosterChart : public RendererFixture {
protected:
    PosterChart()
    {
        UseEdition("ostrelle");
        project->Tlo.Type = BackgroundPlain;
        project->Tlo.ColorFrom = RgbColour(255, 255, 255);
    }

    // Builds a record with the given number, type, sex and names and appends it to the project's
    // persons. Returns the stored copy, so a caller can set further fields on it, as with
    // FirstPlacing or ZwMsc.
    ZQ_Osoba& AddPerson(qint64 number, int type, int sex, const char* first, const char* surname)
    {
        ZQ_Osoba person;
        person.Numer = number;
        person.Type = type;
        person.Plec = sex;
        person.Imie = QString::fromUtf8(first);
        person.Nazwisko = QString::fromUtf8(surname);
        project->Persons.Add(person);
        return project->Persons.At(project->Persons.Count() - 1);
    }

    // The hit list in drawing order as (number, kind) pairs.
    std::vector<Entry> Entries() const
    {
        std::vector<Entry> entries;
        for (const FrameObject& frame : draw.HitList)
            entries.push_back({frame.Number, frame.Kind});
        return entries;
    }

    // Draws the preview, which writes no file, so the path is empty. A failure is reported with
    // its message, and the result is still returned so the caller can stop the test with
    // ASSERT_TRUE.
    bool Preview()
    {
        QString message;
        const bool ok = DrawPosterChart(draw, false, QString(), &message);
        EXPECT_TRUE(ok) << message.toStdString();
        return ok;
    }

    // Draws the export into poster.pdf in the scratch folder. The message pointer may be null when
    // the caller does not need the text.
    bool Export(QString* message = nullptr)
    {
        return DrawPosterChart(draw, true, scratch.filePath(QStringLiteral("poster.pdf")), message);
    }

    // The same path that Export writes, for checking the file afterwards.
    QString File() const { return scratch.filePath(QStringLiteral("poster.pdf")); }

    // The lines of text drawn inside the box of that kind and number, joined by blanks.
    QString TextInBox(int kind, qint64 number) const
    {
        // The box is found by kind and number. If no such box was entered, the result is an empty
        // string.
        const FrameObject* box = HitRect(draw, FindHitRect(draw, kind, int(number)));
        if (!box)
            return {};
        const QRectF area(box->X, box->Y, box->Width, box->Height);
        QStringList found;
        // A line counts when its baseline, mapped through its text op's transform into page units,
        // falls inside the box. Only the ops of page 1 are searched.
        for (const PdfTextOp* text : OpsOf<PdfTextOp>(1)) {
            for (const PdfTextLine& line : text->Lines) {
                if (area.contains(text->Transform.map(line.Baseline)))
                    found.append(line.Text);
            }
        }
        return found.join(u' ');
    }

    // Temporary folder owned by the fixture; it holds the exported poster.pdf only for the life of
    // one test.
    QTemporaryDir scratch;
};

// Counts and orders the hit list of a default preview with no persons entered, then checks the
// geometry of the first boxes and the placeholder.
TEST_F(PosterChart, PreviewEntersEveryBoxInDrawingOrder)
{
    ASSERT_TRUE(Preview());
    // 16 rows: 16 + 8 + 4 + 2 pairs of the fan, the placeholder, the proband and the parents
    ASSERT_EQ(draw.HitList.size(), 64u);
    const std::vector<Entry> entries = Entries();
    // the top row holds only the outermost pair, the second the next level too
    EXPECT_EQ(entries[0], (Entry{47, 1}));
    EXPECT_EQ(entries[1], (Entry{48, 1}));
    EXPECT_EQ(entries[2], (Entry{46, 1}));
    EXPECT_EQ(entries[3], (Entry{49, 1}));
    EXPECT_EQ(entries[4], (Entry{23, 1}));
    EXPECT_EQ(entries[5], (Entry{24, 1}));
    // The last four entries are the placeholder (number -1, kind 3), then the proband 1 and the
    // parents 2 and 3.
    EXPECT_EQ(std::vector<Entry>(entries.end() - 4, entries.end()),
              (std::vector<Entry>{{-1, 3}, {1, 1}, {2, 1}, {3, 1}}));
    // the first box stands in the first row, its mirror image on the right
    const FrameObject& first = draw.HitList[0];
    const FrameObject& mirror = draw.HitList[1];
    // The first box's right edge lies as far from the left page edge as the mirror box's left edge
    // lies from the right page edge, so the pair is symmetric about the page's centre line.
    EXPECT_NEAR(first.X + first.Width, draw.PageWidth - mirror.X, 1e-6);
    EXPECT_DOUBLE_EQ(first.Y, mirror.Y);
    EXPECT_GT(first.Width, 0);
    // Entry 2 opens the second row, so the vertical step between rows is one box height plus a 2
    // mm gap.
    const double rowHeight = first.Height + draw.MmToUnits(2);
    EXPECT_NEAR(draw.HitList[2].Y - first.Y, rowHeight, 1e-6);
    // the placeholder is a 15 mm square centred under the panel
    const FrameObject& plus = draw.HitList[60];
    EXPECT_NEAR(plus.Width, draw.MmToUnits(15), 1e-9);
    EXPECT_NEAR(plus.X + plus.Width / 2, draw.PageWidth / 2, 1e-6);
}

// In family mode each partner's ancestors carry their own kind: the first box is 31 of kind 1, its
// mirror is 16 of kind 2, and the couple ends the list as 1/1 and 1/2.
TEST_F(PosterChart, FamilyPosterNumbersEachPartnersOwnSide)
{
    project->ProbanKsiegaMalzenska = true;
    AddPerson(1, 1, 1, "Jan", "Nowak");
    ASSERT_TRUE(Preview());
    const std::vector<Entry> entries = Entries();
    EXPECT_EQ(entries[0], (Entry{31, 1}));
    EXPECT_EQ(entries[1], (Entry{16, 2}));
    // the couple last, and the union box never
    EXPECT_EQ(std::vector<Entry>(entries.end() - 2, entries.end()), (std::vector<Entry>{{1, 1}, {1, 2}}));
    // Kind 10 is the union box; it is never entered in the hit list.
    for (const Entry& e : entries)
        EXPECT_NE(e.kind, 10);
}

// One centre layout: the modes to switch on, how many kind-3 persons to add, and whether the
// placeholder and the proband's own box are expected.
struct CentreCase {
    const char* name;
    bool family;
    bool siblings;
    int kindThree;
    bool placeholder;
    bool probandBox;
};

class PosterCentre : public PosterChart, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(PosterCentre, PlaceholderOnlyWhereThereIsRoom)
{
    const CentreCase& c = GetParam();
    project->ProbanKsiegaMalzenska = c.family;
    project->ProbantAddRodzenstwo = c.siblings;
    // Children (or siblings) are numbered from 1, with sex alternating 1, 0, 1 and so on.
    for (int i = 1; i <= c.kindThree; ++i)
        AddPerson(i, 3, i % 2, "Dziecko", "Nowak");
    ASSERT_TRUE(Preview());
    // FindHitRect returns -1 when no entry of that kind and number exists.
    EXPECT_EQ(FindHitRect(draw, 3, -1) != -1, c.placeholder);
    // Family mode always enters the proband's box, even though its case lists probandBox as false.
    // The sibling cases expect no 1/1 box at all.
    EXPECT_EQ(FindHitRect(draw, 1, 1) != -1, c.probandBox || c.family);
    // every child or sibling has its box, in order, before the centre persons
    for (int i = 1; i <= c.kindThree; ++i)
        EXPECT_NE(FindHitRect(draw, 3, i), -1) << i;
}

// The placeholder fits beside up to 6 children alone, 7 in family mode and 5 siblings; one more
// person takes its room. Each case's name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    Modes, PosterCentre,
    ::testing::Values(CentreCase{"SingleSixChildren", false, false, 6, true, true},
                      CentreCase{"SingleSevenChildren", false, false, 7, false, true},
                      CentreCase{"FamilySevenChildren", true, false, 7, true, false},
                      CentreCase{"FamilyEightChildren", true, false, 8, false, false},
                      CentreCase{"FiveSiblings", false, true, 5, true, false},
                      CentreCase{"SixSiblings", false, true, 6, false, false},
                      CentreCase{"NoSiblingsYet", false, true, 0, true, false}),
    [](const ::testing::TestParamInfo<CentreCase>& info) { return std::string(info.param.name); });

// The blank template draws writing lines and no data: nothing is entered, and more than four
// dashed strokes stand for the lines to fill in by hand.
TEST_F(PosterChart, BlankTemplateEntersNoBoxesAndDrawsWritingLines)
{
    draw.TemplateMode = true;
    draw.TemplateChildren = 4;
    AddPerson(2, 1, 1, "Jan", "Nowak");
    ASSERT_TRUE(Preview());
    EXPECT_TRUE(draw.HitList.empty());
    int dashed = 0;
    for (const PdfPathOp* path : OpsOf<PdfPathOp>(1))
        dashed += path->Stroke && path->Stroke->DashOn > 0 ? 1 : 0;
    EXPECT_GT(dashed, 4);
    // nobody's text, though the base has a person
    for (const PdfTextOp* text : OpsOf<PdfTextOp>(1))
        for (const PdfTextLine& line : text->Lines)
            EXPECT_FALSE(line.Text.contains(QStringLiteral("Jan"))) << line.Text.toStdString();
}

// Skipping empty frames affects only the export: the preview still outlines all 64 boxes.
TEST_F(PosterChart, ExportSkipsEmptyFramesThePreviewOutlines)
{
    project->SkipEmptyFrames = true;
    AddPerson(40, 1, 1, "Wojciech", "Nowak");
    ASSERT_TRUE(Preview());
    EXPECT_EQ(draw.HitList.size(), 64u);

    QString message;
    ASSERT_TRUE(Export(&message)) << message.toStdString();
    // beyond generation 2 only the person that exists; the placeholder's room is added last
    EXPECT_EQ(Entries(), (std::vector<Entry>{{40, 1}, {1, 1}, {2, 1}, {3, 1}, {-1, 3}}));
}

// The PDF page takes the outer frame's size in centimetres, converted to page units within one
// unit's tolerance.
TEST_F(PosterChart, ExportPageIsTheOuterFrame)
{
    project->FrameOutW = 90;
    project->FrameOutH = 64;
    ASSERT_TRUE(Export());
    ASSERT_EQ(Doc().PageCount(), 1);
    EXPECT_NEAR(Doc().PageWidth(), draw.CmToUnits(90), 1.0);
    EXPECT_NEAR(Doc().PageHeight(), draw.CmToUnits(64), 1.0);
    EXPECT_TRUE(QFileInfo(File()).size() > 0);
}

// For the print version, one side of the page must match one of the widths in kPlotterRollWidths.
TEST_F(PosterChart, PrintVersionLiesOnARollWithCutLines)
{
    project->PosterPrintVersion = true;
    project->FrameOutW = 80;
    project->FrameOutH = 50;
    ASSERT_TRUE(Export());
    const double width = Doc().PageWidth();
    const double height = Doc().PageHeight();
    bool onRoll = false;
    for (double roll : kPlotterRollWidths)
        onRoll = onRoll || std::abs(width - draw.CmToUnits(roll)) < 1.0
                 || std::abs(height - draw.CmToUnits(roll)) < 1.0;
    EXPECT_TRUE(onRoll) << width << " x " << height;
    // the 50 cm side goes across the 84.1 cm roll: cut lines mark the sheet's edges
    int dashed = 0;
    for (const PdfPathOp* path : OpsOf<PdfPathOp>(1))
        dashed += path->Stroke && path->Stroke->DashOn > 0 ? 1 : 0;
    // Exactly two dashed strokes are drawn, one for each cut line at the sheet's edges.
    EXPECT_EQ(dashed, 2);
}

// A 91.4 cm side fits a roll of that width, and the other side becomes the length printed along
// the roll, in centimetres.
TEST_F(PosterChart, SheetAsWideAsARollFitsIt)
{
    project->PosterPrintVersion = true;
    project->FrameOutW = 91.4;
    project->FrameOutH = 120;
    QString message;
    ASSERT_TRUE(Export(&message)) << message.toStdString();
    EXPECT_NEAR(Doc().PageWidth(), draw.CmToUnits(91.4), 1.0);
    EXPECT_NEAR(draw.PrintLength, 120, 0.05);
}

// At 120 × 100 cm neither side fits any roll width, so the export fails with the plotter-roll
// message and leaves no file behind.
TEST_F(PosterChart, NoRollFitsReturnsTheMessageAndWritesNothing)
{
    project->PosterPrintVersion = true;
    project->FrameOutW = 120;
    project->FrameOutH = 100;
    QString message;
    EXPECT_FALSE(Export(&message));
    EXPECT_EQ(message, LangText("ZQ_BRAK_DOPASOWANIA_DO_ROLKI_PLOTERA"));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(File()));

    // The same sheet exports once the print version is off, so the refusal comes only from the
    // roll check.
    project->PosterPrintVersion = false;
    EXPECT_TRUE(Export());
}

// A 20 × 15 cm sheet cannot hold the boxes. The preview is refused before anything is entered in
// the hit list or rendered into the preview image.
TEST_F(PosterChart, SheetTooSmallForTheBoxesIsRefused)
{
    project->Szerokosc = 20;
    project->Wysokosc = 15;
    project->FrameInW = 20;
    project->FrameInH = 15;
    QString message;
    EXPECT_FALSE(DrawPosterChart(draw, false, QString(), &message));
    EXPECT_EQ(message, LangText("ZQ_ARKUSZ_ZA_MALY"));
    EXPECT_TRUE(draw.HitList.empty());
    EXPECT_TRUE(draw.PreviewImage.isNull());
}

// Even 500 children keep every box's bottom edge on the page.
TEST_F(PosterChart, ChildrenBeyondThePageAreCapped)
{
    for (int i = 1; i <= 500; ++i)
        AddPerson(i, 3, i % 2, "Dziecko", "Nowak");
    ASSERT_TRUE(Preview());
    for (const FrameObject& frame : draw.HitList)
        EXPECT_LE(frame.Y + frame.Height, draw.PageHeight + 1e-6) << frame.Number;
}

// The preview image's size is the page size in units times PreviewZoom; at 0.5 a page 2000 units
// wide gives an image about 1000 pixels wide.
TEST_F(PosterChart, PreviewImageIsThePageAtTheZoom)
{
    draw.PreviewZoom = 0.5;
    ASSERT_TRUE(Preview());
    const QImage& image = draw.PreviewImage;
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), draw.PageWidth * 0.5, 1.0);
    EXPECT_NEAR(image.height(), draw.PageHeight * 0.5, 1.0);
}

// A mask of 100 shows the background colour at the centre pixel, and a mask of 0 shows the mask
// colour. Each channel may differ by up to 8.
TEST_F(PosterChart, BackgroundPreviewShowsTheBackgroundThroughAnOpenMask)
{
    project->Szerokosc = 30;
    project->Wysokosc = 20;
    project->FrameInW = 30;
    project->FrameInH = 20;
    project->Tlo.ColorFrom = RgbColour(200, 30, 30);
    project->Tlo.MaskaColor = RgbColour(0, 0, 255);
    struct Case {
        int mask;
        QColor seen;
    };
    for (const Case& c : {Case{100, QColor(200, 30, 30)}, Case{0, QColor(0, 0, 255)}}) {
        project->Tlo.Maska = c.mask;
        RenderBackgroundPreview(draw);
        const QImage& image = draw.BackgroundImage;
        ASSERT_FALSE(image.isNull());
        // 72 dots per inch whatever the chart preview's zoom
        EXPECT_NEAR(image.width(), draw.CmToUnits(30), 1.0);
        const QColor pixel = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_NEAR(pixel.red(), c.seen.red(), 8) << c.mask;
        EXPECT_NEAR(pixel.green(), c.seen.green(), 8) << c.mask;
        EXPECT_NEAR(pixel.blue(), c.seen.blue(), 8) << c.mask;
    }
}

TEST_F(PosterChart, AnAncestorMetAgainShowsItsFirstPlacingAndNothingAbove)
{
    // The added generation lets the fan reach number 80; Piotr at 80 is entered as the father of
    // 40 (2 × 40).
    project->AddOneGeneration = true;
    AddPerson(34, 1, 1, "Jan", "Nowak");
    AddPerson(40, 1, 1, "Jan", "Nowak").FirstPlacing = 34;
    // entered by hand before the repeat was known: shown with Jan's first placing instead
    AddPerson(80, 1, 1, "Piotr", "Nowak");
    ASSERT_TRUE(Preview());
    const QString text = TextInBox(1, 40);
    EXPECT_TRUE(text.contains(QStringLiteral("Jan Nowak"))) << text.toStdString();
    EXPECT_TRUE(text.contains(FormatChecked(LangText("LABEL_ZQ_PIERWSZE_MIEJSCE"), {qint64(34)}))) << text.toStdString();
    // Only the text before the first '%' of the label is searched for, since box 34 should carry
    // no first-placing label at all.
    EXPECT_FALSE(TextInBox(1, 34).contains(LangText("LABEL_ZQ_PIERWSZE_MIEJSCE").section(u'%', 0, 0)));
    // Nothing is entered above the repeat at 40, while the parents of 41 (82 and 83) and of the
    // first placing 34 (68 and 69) stay.
    for (const int above : {80, 81})
        EXPECT_EQ(FindHitRect(draw, 1, above), -1) << above;
    for (const int other : {82, 83, 68, 69})
        EXPECT_NE(FindHitRect(draw, 1, other), -1) << other;
    // 32 rows: 62 pairs of the fan, the placeholder, the proband and the parents
    EXPECT_EQ(draw.HitList.size(), 128u - 2u);

    // The blank template has no persons, so it keeps every box of the fan.
    const QSizeF fanBox(draw.HitList[0].Width, draw.HitList[0].Height);
    // Counts the filled paths on page 1 whose bounding size equals the first fan box's size within
    // 0.01 units.
    const auto filledFanBoxes = [&] {
        int count = 0;
        for (const PdfPathOp* path : OpsOf<PdfPathOp>(1)) {
            const QSizeF size = path->Path.boundingRect().size();
            count += path->Fill && std::abs(size.width() - fanBox.width()) < 0.01
                             && std::abs(size.height() - fanBox.height()) < 0.01 ? 1 : 0;
        }
        return count;
    };
    // Worked count: 62 pairs give 124 fan boxes, less the two hidden above the repeat at 80 and
    // 81.
    EXPECT_EQ(filledFanBoxes(), 124 - 2);
    draw.TemplateMode = true;
    ASSERT_TRUE(Preview());
    // Template mode is switched off again right after its own preview, so the count below is taken
    // from the template's drawing.
    draw.TemplateMode = false;
    EXPECT_EQ(filledFanBoxes(), 124);
}

// The marriage text starts with a blank even when a date leads it. With the date cleared, only the
// blank and the place remain.
TEST_F(PosterChart, MarriageTextKeepsABlankBetweenDateAndPlace)
{
    ZQ_Osoba person;
    person.ZwData.ParseText(QStringLiteral("12-05-1925"));
    person.ZwMsc = QStringLiteral("Kraków");
    const QString text = MarriageText(person);
    EXPECT_TRUE(text.startsWith(u' '));
    EXPECT_TRUE(text.endsWith(QStringLiteral(" Kraków"))) << text.toStdString();
    person.ZwData = VXData();
    EXPECT_EQ(MarriageText(person), QStringLiteral(" Kraków"));
}

} // namespace

namespace {

// One box drawn alone on a poster page.
class PersonBoxTest : public PosterChart {
protected:
    // The box is drawn without a whole chart, so the page at zoom 1.0, Tahoma regular and bold for
    // the box's rich text, and both preview flags are set up here.
    PersonBoxTest()
    {
        EXPECT_TRUE(SetupPage(draw, 1.0));
        draw.RichText.Regular = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, false);
        draw.RichText.Bold = draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), true, false);
        project->PosterPreviewFlag = true;
        draw.PreviewFlag = true;
    }
    // The box's fill: the first filled path.
    const PdfPathOp* Fill() const
    {
        // The first filled path drawn, or null when nothing was filled.
        for (const PdfPathOp* path : OpsOf<PdfPathOp>(1))
            if (path->Fill)
                return path;
        return nullptr;
    }
    // The thin frame line: the last outline of the whole box.
    const PdfPathOp* Frame() const
    {
        // Only stroked, unfilled paths wider than 50 units count, so short strokes such as the
        // mourning diagonal are passed over.
        const PdfPathOp* found = nullptr;
        for (const PdfPathOp* path : OpsOf<PdfPathOp>(1))
            if (path->Stroke && !path->Fill && path->Path.boundingRect().width() > 50)
                found = path;
        return found;
    }
    // The box's position and size in page units.
    static constexpr double X = 200, Y = 200, W = 150, H = 60;
};

// With flat fill style 0, a woman's fill takes the women's transparency level, so 30 gives opacity
// 0.3. Its colour comes from SexColor(0, 0), which stores red in the low byte, green in the next
// and blue in the third.
TEST_F(PersonBoxTest, FlatFillsTakeTheirSexsLevel)
{
    project->PageSchematGraficznyKFillStyle = 0;
    project->PageSchematGraficznyKFillStyleTransparentLevel = 30;
    project->PageSchematGraficznyMFillStyleTransparentLevel = 60;
    AddPerson(3, 1, 0, "Anna", "Nowak");
    AddPerson(1, 3, 2, "Kim", "Nowak");
    DrawPersonBox(draw, X, Y, W, H, 0, 2, 3, 1);
    ASSERT_NE(Fill(), nullptr);
    EXPECT_NEAR(Fill()->Opacity, 0.3, 1e-9);
    EXPECT_EQ(Fill()->Fill->Color, QColor::fromRgb(project->SexColor(0, 0) & 0xFF,
                                                   (project->SexColor(0, 0) >> 8) & 0xFF,
                                                   (project->SexColor(0, 0) >> 16) & 0xFF));

    // a child whose sex is not given: grey line, white fill, at the men's level
    draw.Document = std::make_unique<PdfDocument>();
    EXPECT_TRUE(SetupPage(draw, 1.0));
    DrawPersonBox(draw, X, Y, W, H, 0, 0, 1, 3);
    ASSERT_NE(Fill(), nullptr);
    EXPECT_NEAR(Fill()->Opacity, 0.6, 1e-9);
    EXPECT_EQ(Fill()->Fill->Color, QColor(Qt::white));
    EXPECT_EQ(Fill()->Stroke->Color, QColor(128, 128, 128));
}

// Number 40 is not among the persons, so its frame counts as empty while SkipEmptyFrames is on.
TEST_F(PersonBoxTest, MissingPersonOfASkippedGeneration)
{
    project->SkipEmptyFrames = true;
    // preview: an empty outline, black, and still entered
    DrawPersonBox(draw, X, Y, W, H, 1, 6, 40, 1);
    ASSERT_EQ(draw.HitList.size(), 1u);
    EXPECT_EQ((Entry{draw.HitList[0].Number, draw.HitList[0].Kind}), (Entry{40, 1}));
    ASSERT_NE(Fill(), nullptr);
    // Opacity 0 leaves the fill invisible, so only the outline shows.
    EXPECT_NEAR(Fill()->Opacity, 0.0, 1e-9);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Frame()->Stroke->Color, QColor(Qt::black));
    // export: neither drawn nor entered
    project->PosterPreviewFlag = false;
    draw.HitList.clear();
    draw.Document = std::make_unique<PdfDocument>();
    EXPECT_TRUE(SetupPage(draw, 1.0));
    DrawPersonBox(draw, X, Y, W, H, 1, 6, 40, 1);
    EXPECT_TRUE(draw.HitList.empty());
    EXPECT_TRUE(OpsOf<PdfPathOp>(1).empty());
}

TEST_F(PersonBoxTest, MourningMarkCrossesTheTopRightCornerOfTheDeceased)
{
    // Looks for a two-point path that starts on the top edge 5 mm left of the box's top-right
    // corner.
    auto diagonal = [this] {
        const QPointF from(X + W - draw.MmToUnits(5), Y);
        for (const PdfPathOp* path : OpsOf<PdfPathOp>(1))
            if (path->Path.elementCount() == 2 && QPointF(path->Path.elementAt(0)) == from)
                return true;
        return false;
    };
    AddPerson(2, 1, 1, "Jan", "Nowak");
    DrawPersonBox(draw, X, Y, W, H, 1, 2, 2, 1);
    EXPECT_FALSE(diagonal());
    project->Persons.Find(2, 1)->Zg = true;
    // The second box is drawn into the same document, so finding the diagonal now shows it was
    // this call that added it.
    DrawPersonBox(draw, X, Y, W, H, 1, 2, 2, 1);
    EXPECT_TRUE(diagonal());
}

// With pictures mode 0 and type 2, a woman's box carries exactly one image, and the avatar file
// for sex 0 ends with /IMG/k2.png. For sex 2 there is no file.
TEST_F(PersonBoxTest, AvatarsOnlyShowTheSexsPictureWithoutAFrame)
{
    project->PageSchematGraficznyZdjecia = 0;
    project->PageSchematGraficznyZdjeciaType = 2;
    AddPerson(3, 1, 0, "Anna", "Nowak");
    DrawPersonBox(draw, X, Y, W, H, 0, 2, 3, 1);
    EXPECT_EQ(OpsOf<PdfImageOp>(1).size(), 1u);
    EXPECT_TRUE(AvatarFile(0).endsWith(QStringLiteral("/IMG/k2.png")));
    EXPECT_TRUE(AvatarFile(2).isEmpty());
}

} // namespace

namespace {

// The sample family's poster: the proband with the most ancestors and every ancestor the
// chart holds, taken over from the sample data file as the chart window imports them.
class SamplePoster : public PosterChart {
protected:
    void SetUp() override
    {
        // Opens the sample data file, then picks the person with the most ancestors. With the
        // strict comparison, ties keep the first such person found.
        ASSERT_TRUE(base.OpenDataFile(QStringLiteral(LM_SOURCE_DIR "/samples/nowakowie.vx8"), false, QString()));
        int best = -1;
        size_t most = 0;
        for (int i = 0; i < base.PersonCount(); ++i) {
            const size_t count = Ancestors(base.PersonAt(i).Id).size();
            if (count > most) {
                most = count;
                best = base.PersonAt(i).Id;
            }
        }
        // The chosen proband must have at least one parent as well as itself.
        ASSERT_GT(most, 2u);
        for (const auto& [number, id] : Ancestors(best))
            AddFromVX(project->Persons, *base.FindPerson(id), nullptr, number, 1, QString());
    }

    // Ancestor number and id of the proband and its ancestors up to the sixth generation.
    std::vector<std::pair<qint64, int>> Ancestors(int proband) const
    {
        // Walks the growing list breadth-first: a person numbered n gets its father as 2n and its
        // mother as 2n + 1.
        std::vector<std::pair<qint64, int>> found{{1, proband}};
        for (size_t i = 0; i < found.size(); ++i) {
            const auto [number, id] = found[i];
            const VX_Rodzina* family = base.FindParentsFamily(id);
            // Numbers from 32 up are not expanded, so the highest number is 63, the last of the
            // sixth generation. A parent that the base cannot find is left out, and so is
            // everything above it.
            if (!family || number >= 32)
                continue;
            if (base.FindPerson(family->Husband))
                found.push_back({2 * number, family->Husband});
            if (base.FindPerson(family->Wife))
                found.push_back({2 * number + 1, family->Wife});
        }
        return found;
    }

    VX_Baza base;
};

// Runs only where pdftotext is installed.
TEST_F(SamplePoster, ExportReadsAsThePoster)
{
    if (!pdftest::HaveTool(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext is not installed";
    project->HeaderText = QStringLiteral("Ród Nowaków");
    QString message;
    ASSERT_TRUE(Export(&message)) << message.toStdString();
    const pdftest::ToolResult text = pdftest::Run(QStringLiteral("pdftotext"), {File(), QStringLiteral("-")});
    ASSERT_EQ(text.ExitCode, 0) << text.Errors.toStdString();
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Ród Nowaków")));
    const ZQ_Osoba& proband = *project->Persons.Find(1, 1);
    // Only the first of the proband's given names is searched for, since a longer name may be
    // split across lines in the extracted text.
    EXPECT_TRUE(text.Output.contains(proband.Imie.split(u' ').front())) << text.Output.toStdString();
    EXPECT_TRUE(text.Output.contains(project->Persons.Find(2, 1)->Nazwisko));
    const pdftest::ToolResult info = pdftest::Run(QStringLiteral("pdfinfo"), {File()});
    EXPECT_TRUE(info.Output.contains(QStringLiteral("Pages:           1"))) << info.Output.toStdString();
}

} // namespace

namespace {

// Charles's poster from royal92.ged, as the chart window imports it: his parents are third
// cousins, so Queen Victoria, Prince Albert, Christian IX and Louise are met on both sides.
class RoyalPoster : public PosterChart {
protected:
    // Points the global base, tree and GEDCOM reader at this fixture's own objects and restores
    // the saved pointers in the destructor, so other tests see the globals unchanged.
    RoyalPoster()
        : m_savedBase(gVXBaza), m_savedTree(gBookTree), m_savedReader(gGedcom)
    {
        gVXBaza = &base;
        gBookTree = &tree;
        gGedcom = &reader;
    }
    ~RoyalPoster() override
    {
        gVXBaza = m_savedBase;
        gBookTree = m_savedTree;
        gGedcom = m_savedReader;
    }

    VX_Baza base;
    QJ_Tree tree;
    GED_Gedcom reader;
    renderertest::QuietHost host;

private:
    VX_Baza* m_savedBase;
    QJ_Tree* m_savedTree;
    GED_Gedcom* m_savedReader;
};

TEST_F(RoyalPoster, AncestorsMetAgainShowTheirFirstPlacing)
{
    LM_REQUIRE_SHARED_FILE(path, "royal92.ged");
    ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << qPrintable(base.LastError);
    // The check runs with and without the added generation; SCOPED_TRACE marks which pass failed.
    for (const bool addOne : {false, true}) {
        SCOPED_TRACE(addOne);
        project->AddOneGeneration = addOne;
        // The import depth is set to the chart's generation count for each pass.
        project->DanePrzodkowMaxGeneration = project->ChartGenerations();
        BookTreeRequest request;
        request.DataFile = path;
        request.ProbandReference = QStringLiteral("@I58@");
        request.ProbandId = base.FindPerson(-1, request.ProbandReference)->Id;
        // BuildBookTree must return 1 here; on failure the host's collected messages are shown.
        ASSERT_EQ(BuildBookTree(host, request), 1) << qPrintable(host.messages.join(u'\n'));
        ASSERT_TRUE(Preview());
        // Above Edward VII (24) and Alexandra (25): Albert, Victoria, Christian IX, Louise.
        for (const qint64 number : {48, 49, 50, 51}) {
            // Each repeat must point through FirstPlacing to an earlier record with the same VxId.
            const ZQ_Osoba* again = project->Persons.Find(number, 1);
            ASSERT_NE(again, nullptr) << number;
            ASSERT_GT(again->FirstPlacing, 0) << number;
            const ZQ_Osoba* first = project->Persons.Find(again->FirstPlacing, 1);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->VxId, again->VxId);
            const QString text = TextInBox(1, number);
            // The surname is expected in the box, or the first given name when the record has no
            // surname.
            EXPECT_TRUE(text.contains(again->Nazwisko.isEmpty() ? again->Imie.section(u' ', 0, 0) : again->Nazwisko))
                << number << ": " << text.toStdString();
            EXPECT_TRUE(text.contains(FormatChecked(LangText("LABEL_ZQ_PIERWSZE_MIEJSCE"), {again->FirstPlacing})))
                << number << ": " << text.toStdString();
            EXPECT_FALSE(TextInBox(1, again->FirstPlacing).isEmpty());
            // No parent of a repeat, 2 × number, is entered.
            EXPECT_EQ(FindHitRect(draw, 1, int(2 * number)), -1) << "no parents above " << number;
        }
    }
}

} // namespace

namespace {

// The default theme: the frame picture with its double frame and corner ornaments.
struct FrameCase {
    const char* name;
    bool family;
    bool siblings;
    bool addOne;
    double width;  // cm
    double height;
};

class FramedPoster : public PosterChart, public ::testing::WithParamInterface<FrameCase> {
protected:
    // SetDefaults brings in the default theme's frame picture for the background.
    FramedPoster() { project->Tlo.SetDefaults(); }

    // Whether the rectangle of the page covers no drawn pixel of the background's picture.
    bool OverNothingDrawn(const QImage& picture, const QRectF& rect) const
    {
        // Maps the page rectangle into the picture's pixels by the scale between
        // BackgroundPictureBox and the picture's size. Example: a box 1000 units wide over a
        // 2000-pixel picture gives sx = 2, so a rect starting 10.3 units in begins at pixel
        // floor(20.6) = 20.
        const QRectF box = BackgroundPictureBox(draw);
        const double sx = picture.width() / box.width();
        const double sy = picture.height() / box.height();
        // floor on the leading edges and ceil on the trailing edges widen the range to every pixel
        // the rect touches. The range is then clamped to the picture.
        const int left = std::max(0, int(std::floor((rect.left() - box.left()) * sx)));
        const int right = std::min(picture.width() - 1, int(std::ceil((rect.right() - box.left()) * sx)));
        const int top = std::max(0, int(std::floor((rect.top() - box.top()) * sy)));
        const int bottom = std::min(picture.height() - 1, int(std::ceil((rect.bottom() - box.top()) * sy)));
        // A rect lying wholly outside the picture leaves an empty range and counts as not clear.
        if (left > right || top > bottom)
            return false;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                // An alpha of 16 or more counts as a drawn pixel.
                if (qAlpha(picture.pixel(x, y)) >= 16)
                    return false;
            }
        }
        return true;
    }
};

TEST_P(FramedPoster, EveryBoxStandsInsideTheFrameClearOfItsOrnaments)
{
    const FrameCase& c = GetParam();
    project->ProbanKsiegaMalzenska = c.family;
    project->ProbantAddRodzenstwo = c.siblings;
    project->AddOneGeneration = c.addOne;
    // The sheet, the inner frame and the outer frame all take the same size in centimetres.
    project->Szerokosc = project->FrameInW = project->FrameOutW = c.width;
    project->Wysokosc = project->FrameInH = project->FrameOutH = c.height;
    // as many children (or siblings) as still leave room for the add-a-child box
    for (int i = 1; i <= (c.siblings ? 5 : c.family ? 7 : 6); ++i)
        AddPerson(i, 3, i % 2, "Dziecko", "Nowak");
    // Converted to ARGB32 so that qAlpha reads the picture's real transparency.
    const QImage picture = QImage(TextureFile(project->Tlo)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());

    ASSERT_TRUE(Preview());
    const size_t boxes = draw.HitList.size();
    EXPECT_GT(boxes, 30u);
    for (const FrameObject& frame : draw.HitList) {
        EXPECT_TRUE(OverNothingDrawn(picture, QRectF(frame.X, frame.Y, frame.Width, frame.Height)))
            << "box " << frame.Kind << "/" << frame.Number;
    }
    // the pictures above the top boxes too; the first image is the background itself
    const auto images = OpsOf<PdfImageOp>(1);
    ASSERT_GT(images.size(), 1u);
    // Index 0 is skipped because the first image is the background itself.
    for (size_t i = 1; i < images.size(); ++i)
        EXPECT_TRUE(OverNothingDrawn(picture, images[i]->Target)) << "picture at " << images[i]->Target.top();

    // the PDF lays the page out alike
    QString message;
    ASSERT_TRUE(Export(&message)) << message.toStdString();
    // The export enters as many boxes as the preview did.
    EXPECT_EQ(draw.HitList.size(), boxes);
    for (const FrameObject& frame : draw.HitList)
        EXPECT_TRUE(OverNothingDrawn(picture, QRectF(frame.X, frame.Y, frame.Width, frame.Height)));
}

// Seven views on A1 landscape (84.1 × 59.4 cm), plus one on A0 and one on A2.
INSTANTIATE_TEST_SUITE_P(
    Views, FramedPoster,
    ::testing::Values(FrameCase{"ProbandSixGenerations", false, false, false, 84.1, 59.4},
                      FrameCase{"ProbandSevenGenerations", false, false, true, 84.1, 59.4},
                      FrameCase{"CoupleFiveGenerations", true, false, false, 84.1, 59.4},
                      FrameCase{"CoupleSixGenerations", true, false, true, 84.1, 59.4},
                      FrameCase{"SiblingsSixGenerations", false, true, false, 84.1, 59.4},
                      FrameCase{"SiblingsSevenGenerations", false, true, true, 84.1, 59.4},
                      FrameCase{"ProbandOnA0", false, false, false, 118.9, 84.1},
                      FrameCase{"CoupleOnA2", true, false, true, 59.4, 42.0}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// The frame picture and the ornament decoded on other threads and the fonts loaded ahead, as
// the chart window does while it draws the background, change nothing of the poster drawn.
TEST_F(PosterChart, PicturesAndFontsLoadedAheadDrawTheSamePoster)
{
    // The default theme with title picture type 2 draws the ornament next to the frame picture.
    project->Tlo.SetDefaults();
    project->PageTitleIMGType = 2;
    QImage ahead;
    {
        // The early-loading object lives only inside this block, so the second preview below is
        // drawn after it is gone.
        const PosterPicturesAhead pictures(draw);
        RenderBackgroundPreview(draw);
        const PdfDocument* document = draw.Document.get();
        const QHash<QString, int> fonts = draw.FontCache;
        LoadPosterFonts(draw);
        // Loading the fonts must keep the same document and leave the font cache equal to the copy
        // taken before.
        EXPECT_EQ(draw.Document.get(), document);
        EXPECT_EQ(draw.FontCache, fonts);
        ASSERT_TRUE(Preview());
        ahead = draw.PreviewImage;
    }
    const auto images = OpsOf<PdfImageOp>(1);
    // At least the background and the ornament must be drawn as images.
    ASSERT_GE(images.size(), 2u) << "the background and the ornament";
    EXPECT_FALSE(BackgroundClearArea(draw).isEmpty());
    ASSERT_TRUE(Preview());
    // A preview drawn without anything loaded early must match the earlier one pixel for pixel.
    EXPECT_EQ(draw.PreviewImage, ahead);
}

// A synthetic frame: a 4-pixel black rectangle on a transparent 400 × 300 picture, with a filled
// 30-pixel square in one corner.
TEST(FramePicture, TheClearAreaLiesInsideTheFrameAndClearOfTheCorners)
{
    QImage frame(400, 300, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(QRectF(20, 20, 360, 260));
    painter.fillRect(QRectF(22, 22, 30, 30), Qt::black); // a corner ornament
    painter.end();
    const QRectF clear = FramePictureClearArea(frame);
    ASSERT_FALSE(clear.isEmpty());
    // The clear area comes back in fractions of the picture's size; multiplying by 400 and 300
    // gives pixels, so an x of 0.14 gives pixel 56.
    const QRect pixels(int(clear.x() * 400), int(clear.y() * 300), int(clear.width() * 400), int(clear.height() * 300));
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ASSERT_LT(qAlpha(frame.pixel(x, y)), 16) << x << "," << y;
    EXPECT_LT(pixels.left(), 60) << "no more lost than the ornament asks";

    QImage opaque(400, 300, QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // An opaque picture, and one that is black apart from a 100 × 100 transparent hole, both give
    // an empty clear area.
    EXPECT_TRUE(FramePictureClearArea(opaque).isEmpty()) << "a picture without a transparent middle";
    QImage logo(400, 300, QImage::Format_ARGB32);
    logo.fill(Qt::black);
    QPainter hole(&logo);
    hole.setCompositionMode(QPainter::CompositionMode_Source);
    hole.fillRect(QRect(150, 100, 100, 100), Qt::transparent);
    hole.end();
    EXPECT_TRUE(FramePictureClearArea(logo).isEmpty()) << "a small hole is no frame";
}

} // namespace

// Marks such as HTML tags and "$%$" in names and places are drawn as they stand rather than read
// as formatting.
TEST_F(PosterChart, NamesFromTheDataAreDrawnAsPlainText)
{
    project->ProbanKsiegaMalzenska = true;
    project->PokazDaneZw = true;
    AddPerson(2, 1, 1, "<b>Jan</b>", "Nowak");
    // The stored copy is changed at once to give the couple a marriage place that holds tags.
    AddPerson(1, 1, 1, "Piotr", "Nowak $%$ <sup>2</sup>").ZwMsc = QStringLiteral("<b>Tarnów</b>");
    AddPerson(1, 2, 0, "Anna", "Kowalska");
    ASSERT_TRUE(Preview());
    QString drawn;
    for (const PdfTextOp* text : OpsOf<PdfTextOp>(1))
        for (const PdfTextLine& line : text->Lines)
            drawn += line.Text + u'|';
    EXPECT_TRUE(drawn.contains(QStringLiteral("<b>Jan</b> Nowak"))) << drawn.toStdString();
    // a long name may wrap, but every mark stays
    EXPECT_TRUE(drawn.contains(QStringLiteral("Piotr Nowak $%$"))) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("<sup>2</sup>"))) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("<b>Tarnów</b>"))) << "the couple's marriage: " << drawn.toStdString();
}
