// The narrative section on the Kowalski family: headings and their continuation, the line
// between generations, picture boxes, blank ancestors, the date format it switches, and the
// prose of a written page read back with pdftotext.
#include "NarrativeFixture.h"

#include "foundation/LangManager.h"
#include "foundation/Unitdata.h"
#include "platform/PdfTestTools.h"
#include "renderer/NarrativeSection.h"
#include "renderer/RichText.h"
#include "renderer/UnionTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <gtest/gtest.h>

namespace {

using renderertest::NarrativeFixture;

// Each test starts from an A4 page holding the Kowalski family, with the title "Opowieść",
// pictures off (PokazZdjeciaInt 0) and generation info type 0, which the decimal case of the
// heading tests pairs with plain numbers; tests that need pictures or Roman numbers turn them on
// themselves.
class NarrativeSectionTest : public NarrativeFixture {
protected:
    void SetUp() override
    {
        SetUpA4Page();
        AddKowalskiFamily();
        project->PageSchematNarracyjnyTitle = QStringLiteral("Opowieść");
        project->PageSchematNarracyjnyPokazZdjeciaInt = 0;
        project->PageSchematNarracyjnyPokoleniaInfoType = 0;
    }

    // Blank ancestors of generation 2, numbered from 4 on: one line each.
    // Blank places in a book that evens out its generations: forms to fill in by hand.
    void AddBlankAncestors(int count)
    {
        // The flag is set here as well as in the test below, so every caller of this helper gets
        // it without setting it.
        project->DanePrzodkowWyrownajPokolenia = true;
        for (int i = 0; i < count; ++i) {
            VX_Osoba node;
            // Numbers 1 to 3 belong to Piotr and his parents in PlaceAncestorsOfPiotr, so blanks
            // start at 4; with 80 of them the generation runs well past one page.
            node.AncestorNumber = 4 + i;
            node.Generation = 2;
            tree.AddNode(node);
        }
    }

    // The descendants book's person of the id numbered "1", with spouse entries of the ids and
    // numbers given.
    void PlaceDescendantWithSpouses(int id, std::initializer_list<std::pair<int, const char*>> spouses)
    {
        // A value copy of the database person, so setting its book fields (number, generation)
        // leaves the person in base unchanged.
        VX_Osoba descendant = P(id);
        descendant.DescendantNumber = QStringLiteral("1");
        descendant.Generation = 1;
        tree.AddNode(descendant);
        for (const auto& [spouseId, number] : spouses) {
            VX_Osoba spouse = P(spouseId);
            // Each spouse node carries its own number and LinkedNumber "1", the number of the
            // descendant placed just above, and the descendant's generation 1.
            spouse.SpouseEntry = true;
            spouse.DescendantNumber = QString::fromLatin1(number);
            spouse.LinkedNumber = QStringLiteral("1");
            spouse.Generation = 1;
            tree.AddNode(spouse);
        }
    }

    // The lines of every text op of a page, in drawing order.
    QStringList TextsOn(int page) const
    {
        QStringList texts;
        // Pages are numbered from 1; lines of one op come out top to bottom, ops in the order
        // OpsOf returns them.
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            for (const PdfTextLine& line : op->Lines)
                texts << line.Text;
        }
        return texts;
    }

    // The text op whose first line is the text; null when none.
    const PdfTextOp* TextOp(int page, const QString& text) const
    {
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            // Ops with no lines are skipped so front() is never called on an empty list.
            if (!op->Lines.empty() && op->Lines.front().Text == text)
                return op;
        }
        return nullptr;
    }

    // Writes the document into the build folder's renderer-pages/, to be looked at.
    QString SavePage(const QString& name)
    {
        // The folder sits beside the test executable; mkpath creates it with any missing parents
        // and does nothing if it exists.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renderer-pages");
        QDir().mkpath(folder);
        const QString file = folder + u'/' + name;
        // EXPECT rather than ASSERT, so the path is still returned and the test carries on after a
        // failed save, with the writer's last error in the message.
        EXPECT_TRUE(Doc().Save(file)) << qPrintable(Doc().LastError());
        return file;
    }

    QString Heading(const char* number, bool continued = false) const
    {
        // For example, with the English label text "Generation", Heading("II") gives "GENERATION
        // II", and Heading("II", true) adds a space and the continuation label after it.
        QString text = LangText("LABEL_POKOLENIE").toUpper() + u' ' + QString::fromLatin1(number);
        return continued ? text + u' ' + LangText("LABEL_CIAG_DALSZY") : text;
    }
};

// One run of the heading test: name becomes the test's suffix, infoType goes to
// PageSchematNarracyjnyPokoleniaInfoType, first and second are the numbers expected in the
// headings of generations 1 and 2.
struct HeadingCase {
    const char* name;
    int infoType;
    const char* first;
    const char* second;
};

class NarrativeHeadingTest : public NarrativeSectionTest, public ::testing::WithParamInterface<HeadingCase> {};

// Eighty blank ancestors push generation 2 across at least three pages; both plain headings must
// stand on page 1, and every later page must show generation 2's heading marked continued and
// never the plain one.
TEST_P(NarrativeHeadingTest, GenerationContinuedOnANewPageRepeatsItsHeadingMarkedContinued)
{
    project->PageSchematNarracyjnyPokoleniaInfoType = GetParam().infoType;
    PlaceAncestorsOfPiotr();
    AddBlankAncestors(80);
    DrawNarrativeSection(draw, Book());

    ASSERT_GE(Doc().PageCount(), 3);
    const QStringList first = TextsOn(1);
    EXPECT_TRUE(first.contains(Heading(GetParam().first))) << S(first.join(u'|'));
    EXPECT_TRUE(first.contains(Heading(GetParam().second))) << S(first.join(u'|'));
    // Page 1 is left out of this loop: it carries the plain headings checked above.
    for (int page = 2; page <= Doc().PageCount(); ++page) {
        const QStringList texts = TextsOn(page);
        EXPECT_TRUE(texts.contains(Heading(GetParam().second, true))) << page << S(texts.join(u'|'));
        EXPECT_FALSE(texts.contains(Heading(GetParam().second))) << page;
    }
}

// The lambda names each run after its case, so the runs read as
// Numbers/NarrativeHeadingTest.../decimal and .../roman.
INSTANTIATE_TEST_SUITE_P(Numbers, NarrativeHeadingTest,
                         ::testing::Values(HeadingCase{"decimal", 0, "1", "2"}, HeadingCase{"roman", 1, "I", "II"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A heading placed so low that nothing of its generation fits under it must move to the next page
// whole, and the separating line is dropped on both sides of the break.
TEST_F(NarrativeSectionTest, GenerationThatDoesNotFitStartsANewPageWithThePlainHeading)
{
    PlaceAncestorsOfPiotr();
    // Generation 1 starts low enough that generation 2 finds no room below it: the title
    // stands no lower than half the page, the space below it takes the generation further.
    project->PageSchematNarracyjnyTitleSpaceY = 18.0;
    // Extra space before each generation's heading; added to the large title space it leaves
    // generation 2 no room on page 1.
    project->PageSchematNarracyjnyPokoleniaSpaceY = 6.0;
    DrawNarrativeSection(draw, Book());

    // Exactly two pages: generation 1 on the first, generation 2 on the second.
    ASSERT_EQ(Doc().PageCount(), 2);
    EXPECT_TRUE(TextsOn(1).contains(Heading("1")));
    EXPECT_FALSE(TextsOn(1).contains(Heading("2")));
    EXPECT_TRUE(TextsOn(2).contains(Heading("2"))) << S(TextsOn(2).join(u'|'));
    // the line that parts two generations on one page is left out: none at the foot of the
    // first page, none above the heading at the top of the second (the page's furniture, its
    // first saved-state group, left aside)
    const PdfTextOp* heading = TextOp(2, Heading("2"));
    ASSERT_NE(heading, nullptr);
    // Save and restore ops nest; depth counts how deep the current group is, and content turns
    // true once a restore brings depth back to 0, closing the first outermost group, so strokes
    // inside that group are not counted.
    for (int page = 1; page <= 2; ++page) {
        int depth = 0;
        bool content = false;
        for (const PdfOp& op : Doc().PageOps(page)->Ops) {
            if (std::holds_alternative<PdfSaveOp>(op)) {
                ++depth;
            } else if (std::holds_alternative<PdfRestoreOp>(op)) {
                content = content || --depth == 0;
            } else if (const auto* path = std::get_if<PdfPathOp>(&op); content && path && path->Stroke && !path->Fill) {
                // A stroked, unfilled path on page 1 always fails; on page 2 it passes only if it
                // lies below the heading's baseline, inside the generation's own text.
                EXPECT_TRUE(page == 2 && path->Path.boundingRect().top() > heading->Lines.front().Baseline.y())
                    << "a line on page " << page << " at " << path->Path.boundingRect().top();
            }
        }
    }
}

TEST_F(NarrativeSectionTest, LineBetweenGenerationsStandsTwoMillimetresAboveTheHeading)
{
    PlaceAncestorsOfPiotr();
    DrawNarrativeSection(draw, Book());

    // Size of one millimetre in drawing units; the distances below are built from it.
    const double mm = draw.MmToUnits(1.0);
    std::vector<QRectF> lines;
    for (const PdfPathOp* op : OpsOf<PdfPathOp>(1)) {
        if (op->Stroke && !op->Fill)
            lines.push_back(op->Path.boundingRect());
    }
    // Generation 1 follows the title directly, so the only stroked, unfilled path is the separator
    // before generation 2.
    ASSERT_EQ(lines.size(), 1u) << "only generation 2 is introduced by a line";
    EXPECT_DOUBLE_EQ(lines[0].left(), draw.LeftMargin());
    EXPECT_NEAR(lines[0].width(), draw.PageWidth - draw.LeftMargin() - draw.RightMargin(), 0.01);
    // A zero-height bounding box means a horizontal line from margin to margin.
    EXPECT_DOUBLE_EQ(lines[0].height(), 0.0);

    const PdfTextOp* heading = TextOp(1, Heading("2"));
    ASSERT_NE(heading, nullptr);
    // Selecting the generation heading font makes TextAscent the ascent of that font, so baseline
    // minus ascent is the top of the heading's letters, expected 2 mm below the line.
    draw.SelectFont(project->PageSchematNarracyjnyPokoleniaFont, QString(), 0);
    EXPECT_NEAR(heading->Lines.front().Baseline.y() - Doc().TextAscent(), lines[0].top() + 2.0 * mm, 0.01);
    // The last line of generation 1 ends 5 mm above the separator.
    const PdfTextOp* above = nullptr;
    // Ops come in drawing order, so the last op before the heading holds the final lines of
    // generation 1.
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(1)) {
        if (op == heading)
            break;
        above = op;
    }
    ASSERT_NE(above, nullptr);
    // Bottom of the last line: the op's vertical offset plus its last baseline, plus 0.3 of a line
    // height for the letters' descent.
    const double lastBottom = above->Transform.dy() + above->Lines.back().Baseline.y() + above->LineHeight * 0.3;
    EXPECT_GT(lines[0].top(), lastBottom);
    // The bound allows 6 mm, so a gap of 5 mm passes with 1 mm to spare.
    EXPECT_LT(lines[0].top(), lastBottom + 6.0 * mm);
}

// Pictures for one generation only, drawn with an avatar: the single image must lie inside its
// clip, the clip inside the box, and the text must shift right only for the person who has a box.
TEST_F(NarrativeSectionTest, PictureBoxesStandInThePhotoColumnClippedToTheirFrame)
{
    PlaceAncestorsOfPiotr();
    project->PageSchematNarracyjnyPokazZdjeciaInt = 2;
    project->PageSchematNarracyjnyPokazZdjeciaAlways = true;
    project->PageSchematNarracyjnyPokazZdjeciaShowAvatar = true;
    // Limits pictures to the first generation, so only Piotr's box is drawn.
    project->PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok = 1;
    // Index 5 in the zero-based colour table; the mat is found below by this colour.
    project->PageSchematGraficznyKolory[5] = RgbColour(10, 20, 30);
    DrawNarrativeSection(draw, Book());
    SavePage(QStringLiteral("narrative-pictures.pdf"));

    // Only the proband's generation gets its avatar under the limit.
    const auto images = OpsOf<PdfImageOp>(1);
    ASSERT_EQ(images.size(), 1u);
    const auto clips = OpsOf<PdfClipOp>(1);
    ASSERT_EQ(clips.size(), 1u);
    const QRectF clip = clips[0]->Path.boundingRect();
    // Half a unit of slack on each side absorbs rounding between the clip path and the image
    // target.
    EXPECT_TRUE(clip.adjusted(-0.5, -0.5, 0.5, 0.5).contains(images[0]->Target)) << "the picture inside its clip";

    // The mat of a man's box in colour 6: the square avatar fills the 2 cm width of the box.
    const QColor mat(10, 20, 30);
    QRectF box;
    for (const PdfPathOp* op : OpsOf<PdfPathOp>(1)) {
        // If several filled paths have the mat colour, the last one drawn is kept.
        if (op->Fill && op->Fill->Color == mat)
            box = op->Path.boundingRect();
    }
    ASSERT_FALSE(box.isEmpty());
    // Width within one unit of 2 cm; height only bounded by 3 cm, since the box's height is not
    // fixed here.
    EXPECT_NEAR(box.width(), draw.CmToUnits(2.0), 1.0);
    EXPECT_LE(box.height(), draw.CmToUnits(3.0) + 1.0);
    EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(clip));

    // Piotr's text begins 2 mm right of his box; his parents, without boxes, begin where his box does.
    const double mm = draw.MmToUnits(1.0);
    const auto texts = OpsOf<PdfTextOp>(1);
    // Finds the op whose first line is the label at the left margin and returns the x of the next
    // op's first line, i.e. where the paragraph's first word starts; -1 if the label is missing,
    // which then fails the check.
    auto firstWordAfterLabel = [&](const QString& label) -> double {
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            const PdfTextLine& line = texts[i]->Lines.front();
            if (line.Text == label && std::abs(line.Baseline.x() - draw.LeftMargin()) < 0.01)
                return texts[i + 1]->Transform.dx() + texts[i + 1]->Lines.front().Baseline.x();
        }
        return -1.0;
    };
    // Tolerance 1.5 units around box right plus 2 mm.
    EXPECT_NEAR(firstWordAfterLabel(QStringLiteral("1")), box.right() + 2.0 * mm, 1.5);
    EXPECT_NEAR(firstWordAfterLabel(QStringLiteral("2")), box.left(), 1.0);
}

// Eighty unions of Piotr with women named Ewa Nowak make his paragraph longer than a page; no line
// may fall below the bottom margin and the section must carry on with the next person.
TEST_F(NarrativeSectionTest, DescriptionTallerThanAPageFlowsOntoTheNextPages)
{
    for (int i = 0; i < 80; ++i) {
        AddPerson(100 + i, QStringLiteral("Ewa"), QStringLiteral("Nowak"), 0);
        AddUnion(200 + i, 3, 100 + i, {});
    }
    PlaceAncestorsOfPiotr();
    DrawNarrativeSection(draw, Book());

    ASSERT_GE(Doc().PageCount(), 2);
    // The bottom margin is kept in centimetres in the project, hence the conversion.
    const double bottom = draw.PageHeight - draw.CmToUnits(project->PageMarginBottom);
    for (int page = 1; page <= Doc().PageCount(); ++page) {
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            const QString& first = op->Lines.front().Text;
            // Header and footer lines starting with "Data:" or "Strona:" sit outside the text area
            // and are skipped.
            if (first.startsWith(QStringLiteral("Data:")) || first.startsWith(QStringLiteral("Strona:")))
                continue;
            for (const PdfTextLine& line : op->Lines)
                EXPECT_LE(line.Baseline.y(), bottom) << page << ' ' << S(line.Text);
        }
    }
    // Anna is the last person of the book (number 3), so finding her on the last page shows the
    // flow went on past Piotr's long text.
    EXPECT_TRUE(TextsOn(Doc().PageCount()).contains(QStringLiteral("Anna"))) << "the next person follows on the last page";
}

TEST_F(NarrativeSectionTest, DescendantsBookSpouseEntryHasItsNumberInTheColumnAndStandsUnderItsPartnersText)
{
    UseEdition("fenwarden");
    SetUpA4Page();
    project->PageSchematNarracyjnyPokoleniaInfoType = 0;
    project->PageSchematNarracyjnyPokazZdjeciaInt = 1;
    project->PageSchematNarracyjnyPokazZdjeciaAlways = true;
    project->PageSchematNarracyjnyPokazZdjeciaPokazRamke = true;
    // Index 1 is found below as the woman's frame outline and index 6 as the man's.
    project->PageSchematGraficznyKolory[1] = RgbColour(200, 10, 10);
    project->PageSchematGraficznyKolory[6] = RgbColour(10, 10, 200);
    PlaceDescendantWithSpouses(1, {{2, "1a"}});
    DrawNarrativeSection(draw, Book());

    // Node 1 is the spouse entry of Jan, which is Anna; her text opens with her name in bold.
    EXPECT_TRUE(tree.PersonAt(1)->NarrativeText.startsWith(QStringLiteral("<b>Anna Nowak</b>")))
        << S(tree.PersonAt(1)->NarrativeText);
    QStringList labels;
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(1)) {
        if (std::abs(op->Lines.front().Baseline.x() - draw.LeftMargin()) < 0.01)
            labels << op->Lines.front().Text;
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("1")));
    EXPECT_TRUE(labels.contains(QStringLiteral("1a"))) << "a spouse entry's number stands in the number column";

    // The empty frames, outlined in the outline colours of a man and of a woman.
    QRectF man;
    QRectF woman;
    for (const PdfPathOp* op : OpsOf<PdfPathOp>(1)) {
        // Only the first stroke of each colour is kept, the first frame drawn for that sex.
        if (op->Stroke && op->Stroke->Color == QColor(10, 10, 200) && man.isEmpty())
            man = op->Path.boundingRect();
        if (op->Stroke && op->Stroke->Color == QColor(200, 10, 10) && woman.isEmpty())
            woman = op->Path.boundingRect();
    }
    ASSERT_FALSE(man.isEmpty());
    ASSERT_FALSE(woman.isEmpty());
    // The woman's frame sits 2 mm right of the man's, within 1.5 units, and lower on the page than
    // his frame's bottom.
    EXPECT_NEAR(woman.left(), man.right() + draw.MmToUnits(2.0), 1.5) << "one photo column further right";
    EXPECT_GT(woman.top(), man.bottom());
}

// A blank place in generation 3, linked to union 10, keeps its number 4 in the column and gets one
// grey dashed line to write on; its NarrativeText is "#" while Piotr's is real prose.
TEST_F(NarrativeSectionTest, BlankAncestorKeepsItsNumberAndAGreyDashedLine)
{
    PlaceAncestorsOfPiotr();
    project->DanePrzodkowWyrownajPokolenia = true;
    VX_Osoba blank;
    blank.AncestorNumber = 4;
    blank.Generation = 3;
    blank.LinkingUnion = 10;
    tree.AddNode(blank);
    DrawNarrativeSection(draw, Book());

    EXPECT_TRUE(TextsOn(1).contains(QStringLiteral("4")));
    int dashed = 0;
    for (const PdfPathOp* op : OpsOf<PdfPathOp>(1)) {
        if (op->Stroke && op->Stroke->DashOn > 0.0) {
            ++dashed;
            EXPECT_EQ(op->Stroke->Color, QColor(128, 128, 128));
        }
    }
    // Exactly one dashed stroke on the page: the blank's line.
    EXPECT_EQ(dashed, 1);
    EXPECT_FALSE(tree.PersonAt(0)->NarrativeText.isEmpty());
    EXPECT_EQ(tree.PersonAt(3)->NarrativeText, QStringLiteral("#"));
}

// With the union's wife set to -1, Piotr's text names only his father with number 2, and the blank
// mother's node gets no label, no "?." paragraph and no dashed line.
TEST_F(NarrativeSectionTest, ParentTheDataDoesNotNameHasNoNumberAndNoParagraph)
{
    PlaceAncestorsOfPiotrWithoutMother();
    DrawNarrativeSection(draw, Book());

    EXPECT_TRUE(tree.PersonAt(0)->NarrativeText.contains(R("1930 r. Jego ojcem był <b>Jan Kowalski<sup>2</sup></b>. Zawarł")))
        << S(tree.PersonAt(0)->NarrativeText);
    QStringList labels;
    for (const PdfTextOp* op : OpsOf<PdfTextOp>(1)) {
        if (std::abs(op->Lines.front().Baseline.x() - draw.LeftMargin()) < 0.01)
            labels << op->Lines.front().Text;
    }
    // Only the labels 1 and 2, in that order, stand at the left margin.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_FALSE(TextsOn(1).contains(QStringLiteral("?."))) << "no paragraph for nobody";
    for (const PdfPathOp* op : OpsOf<PdfPathOp>(1))
        EXPECT_FALSE(op->Stroke && op->Stroke->DashOn > 0.0) << "no line to write on";
}

// Anna's spouse entry tells her own birth and death, with a placeholder in braces for what is
// unknown, while Halina, who has nothing but a name, gets an empty text and no "1.b" label, though
// Adam's own text still names her.
TEST_F(NarrativeSectionTest, DescendantsBookSpouseEntryTellsItsOwnDatesOrIsLeftOut)
{
    UseEdition("fenwarden");
    SetUpA4Page();
    AddPerson(9, QStringLiteral("Halina"), QStringLiteral("Kowalska"), 0);
    AddUnion(13, 6, 9, {});
    PlaceDescendantWithSpouses(6, {{2, "1.a"}, {9, "1.b"}});
    DrawNarrativeSection(draw, Book());

    // Anna's birth and death are known; of Halina nothing but the name.
    EXPECT_EQ(S(tree.PersonAt(1)->NarrativeText),
              U("<b>Anna Nowak</b> urodziła się 1\u00a0stycznia 1905 r., zmarła {brak daty i miejsca zgonu}."));
    // Node 2 is Halina's spouse entry, placed after Anna's.
    EXPECT_EQ(tree.PersonAt(2)->NarrativeText, QString());
    // Halina's name in Adam's union leads to no entry.
    EXPECT_TRUE(tree.PersonAt(0)->NarrativeText.contains(QStringLiteral("<b>Halina Kowalska</b>.")))
        << S(tree.PersonAt(0)->NarrativeText);
    const QStringList texts = TextsOn(1);
    EXPECT_TRUE(texts.contains(QStringLiteral("1.a")));
    EXPECT_FALSE(texts.contains(QStringLiteral("1.b"))) << S(texts.join(u'|'));
}

// A sentence that ends in a name the data does not give ends with its "N.N.": no second stop,
// in the spouse's own entry nor where her partner's union tells of her.
TEST_F(NarrativeSectionTest, SentenceEndingInAnUnknownNameHasOneStop)
{
    UseEdition("fenwarden");
    SetUpA4Page();
    AddPerson(9, QStringLiteral("Halina"), QStringLiteral("Kowalska"), 0);
    AddPerson(30, QString::fromUtf8("Józef"), QStringLiteral("Kowalski"), 1, true);
    // A person with empty given name and surname; the prose writes such a name as "N.N.".
    AddPerson(31, QString(), QString(), 0, true);
    AddUnion(13, 6, 9, {});
    // Halina is the daughter of Józef and the nameless wife, so both Adam's union text and
    // Halina's own entry end a sentence with her parents' names.
    AddUnion(14, 30, 31, {9});
    PlaceDescendantWithSpouses(6, {{9, "1.a"}});
    DrawNarrativeSection(draw, Book());

    // Tags are stripped so the check sees the words as read, not the bold marks around names.
    static const QRegularExpression marks(QStringLiteral("<[^>]*>"));
    // Node 0 is Adam and node 1 is Halina's spouse entry; both must read "i N.N." with a single
    // stop.
    for (int i = 0; i < 2; ++i) {
        const QString text = QString(tree.PersonAt(i)->NarrativeText).remove(marks);
        EXPECT_TRUE(text.contains(QString::fromUtf8("Józef Kowalski i\u00a0N.N."))) << S(text);
        EXPECT_FALSE(text.contains(QStringLiteral("N.N.."))) << S(text);
    }
}

// Angle brackets and the like in names, places, attributes and grave cards are printed as written
// and neither change the paragraph's face nor reach the introduction as markup.
TEST_F(NarrativeSectionTest, DataWithMarkupCharactersPrintsAsWrittenAndLeavesTheProseAlone)
{
    VX_Osoba& jan = *base.FindPerson(1);
    jan.GivenNames = QStringLiteral("Jan <sup>");
    jan.BurialPlace = QStringLiteral("Cmentarz $%$ Rakowicki");
    jan.AddAttribute(QStringLiteral("Notatki"), QStringLiteral("<hr> notatka <b> koniec"));
    base.FindPerson(3)->GivenNames = QStringLiteral("Piotr </b>");
    // One attribute to print: its label "Uwagi <sup>:" itself holds markup-like text, and it reads
    // the person's "Notatki" attribute.
    project->VXAtr = {{QStringLiteral("Uwagi <sup>:"), QStringLiteral("Notatki"), 0, false}};
    project->VXAtrDaneZKartyGrobu = true;
    VX_KartaG card;
    card.CmNazwa = QStringLiteral("Cmentarz <b>");
    // The card's Dotyczy holds Jan's id 1 between commas, and its cemetery name is expected among
    // the drawn text.
    card.Dotyczy = QStringLiteral(",1,");
    base.AddGraveCard(card);
    PlaceAncestorsOfPiotr();
    DrawNarrativeSection(draw, Book());

    QString drawn;
    for (int page = 1; page <= Doc().PageCount(); ++page) {
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            for (const PdfTextLine& line : op->Lines) {
                drawn += line.Text;
                // the words after the data's markup keep the paragraph's size and face
                if (line.Text == u"koniec" || line.Text == u"Rakowicki" || line.Text == u"notatka") {
                    // Same size as the rich-text paragraph, so a "<b>" or "<sup>" in the data did
                    // not switch the following words to bold or superscript.
                    EXPECT_EQ(op->Size, draw.RichText.Size) << S(line.Text);
                }
            }
        }
    }
    for (const char* written : {"Jan <sup>", "Cmentarz $%$ Rakowicki", "Uwagi <sup>: <hr> notatka <b> koniec",
                                "Cmentarz <b>", "Piotr </b>"})
        EXPECT_TRUE(drawn.contains(QString::fromLatin1(written))) << written << "\n" << S(drawn);
    // the introduction is plain text: the data in it as written
    const QString introduction = RelatedPersonText(draw, Book(), P(1), false, true);
    // U+E000 must not survive unescaping: the introduction holds the data as plain text.
    EXPECT_FALSE(UnescapeRichText(introduction).contains(QChar(0xE000)));
    EXPECT_TRUE(UnescapeRichText(introduction).contains(QStringLiteral("Jan <sup>")));
}

TEST_F(NarrativeSectionTest, DatesUseMonthNamesOnlyWhileTheSectionRuns)
{
    PlaceAncestorsOfPiotr();
    gDateFormatCode = 1;
    DrawNarrativeSection(draw, Book());
    // The section uses month names only while it draws; the global date format code it found, 1,
    // is back in place afterwards.
    EXPECT_EQ(gDateFormatCode, 1);
    EXPECT_TRUE(tree.PersonAt(1)->NarrativeText.contains(QStringLiteral("maja 1901"))) << S(tree.PersonAt(1)->NarrativeText);
}

// Reads the written PDF back with pdftotext and checks that title, Roman-numbered headings, people
// and Jan's grave line come in tree order.
TEST_F(NarrativeSectionTest, EnglishProseReadsInTreeOrderOnTheWrittenPage)
{
    // The test is skipped where pdftotext is not installed.
    PDFTEST_REQUIRE_TOOL("pdftotext");
    UseLanguage("EN");
    project->PageSchematNarracyjnyPokoleniaInfoType = 1;
    project->PageSchematNarracyjnyTitle = QStringLiteral("Our family");
    project->VXAtrDaneZKartyGrobu = true;
    VX_KartaG card;
    card.CmNazwa = QStringLiteral("Rakowicki Cemetery");
    card.CmKwatera = QStringLiteral("LXV");
    card.Dotyczy = QStringLiteral(",1,");
    base.AddGraveCard(card);
    PlaceAncestorsOfPiotr();
    DrawNarrativeSection(draw, Book());

    const QString file = SavePage(QStringLiteral("narrative.pdf"));
    // "-enc UTF-8" keeps Polish letters intact and "-" sends the text to standard output, which
    // Run returns in Output.
    const auto text = pdftest::Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                                                QStringLiteral("-")});
    ASSERT_EQ(text.ExitCode, 0) << qPrintable(text.Errors);
    // simplified collapses line breaks and runs of spaces, so parts broken across lines in the PDF
    // still match.
    const QString prose = QString(text.Output).simplified();
    const QStringList inOrder = {QStringLiteral("Our family"), QStringLiteral("GENERATION I"),
                                 QStringLiteral("Piotr Kowalski"), QStringLiteral("GENERATION II"),
                                 QStringLiteral("Jan Kowalski"), QStringLiteral("Grave: Rakowicki Cemetery | LXV"),
                                 QStringLiteral("Anna Nowak")};
    // Each part is searched from where the previous one was found, so a part appearing too early
    // fails; at moves only on a match, so one missing part does not make the later ones fail too.
    qsizetype at = 0;
    for (const QString& part : inOrder) {
        const qsizetype found = prose.indexOf(part, at);
        EXPECT_GE(found, at) << S(part) << " in " << S(prose);
        if (found >= 0)
            at = found;
    }
}

} // namespace
