// The descendants scheme: the union lines of a person, the indented register and the
// connectors that run back over page breaks to a parent on an earlier page.
#include "NarrativeFixture.h"

#include "renderer/BookTexts.h"
#include "renderer/DescendantsScheme.h"
#include "renderer/PageSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using renderertest::NarrativeFixture;

// Each test starts from the same book: the fenwarden edition with PL texts, an A4 page, the
// fixture's family and PageDanePokazInfoORozwodach turned on.
class DescendantsSchemeTest : public NarrativeFixture {
protected:
    void SetUp() override
    {
        UseEdition("fenwarden");
        UseLanguage("PL");
        SetUpA4Page();
        AddKowalskiFamily();
        project->PageDanePokazInfoORozwodach = true;
    }

    // Collects into a fresh list the union lines that DescendantLineText writes for person id;
    // withoutSpouses leaves out the spouses' lines.
    QStringList Lines(int id, bool withoutSpouses = false)
    {
        QStringList lines;
        DescendantLineText(draw, Book(), P(id), lines, withoutSpouses);
        return lines;
    }

    // Jan, number 1, with children 1.1 .. 1.count, each with a description of a few lines.
    void PlaceFamilyOfJan(int count)
    {
        // The parent becomes node 0 of the tree and the children follow as nodes 1 to count, which
        // the tests read back through PersonAt.
        VX_Osoba jan = P(1);
        jan.DescendantNumber = QStringLiteral("1");
        jan.Generation = 1;
        jan.ChildrenPlaced = count;
        jan.NameLine = QStringLiteral("Jan Kowalski");
        tree.AddNode(jan);
        for (int i = 1; i <= count; ++i) {
            VX_Osoba child = P(3);
            // The children's unions are cleared, so each child's entry is its name and the three
            // description lines only, and all entries are alike in height.
            child.Families.clear();
            child.DescendantNumber = QStringLiteral("1.%1").arg(i);
            // LinkedNumber ties each child to the parent's DescendantNumber "1", and the connector
            // runs back to that entry.
            child.LinkedNumber = QStringLiteral("1");
            child.Generation = 2;
            child.ChildPosition = i;
            child.NameLine = QStringLiteral("Piotr Kowalski");
            child.DescriptionText = QStringLiteral("* 01-02-1930 r.\r\nrolnik\r\nKraków");
            tree.AddNode(child);
        }
    }

    // Top and Bottom bound the band a connector may use on a page: 2 cm below the top margin down
    // to 1 cm above the bottom margin. The cut ends and their dots are expected at these edges.
    double Mm(double mm) { return draw.MmToUnits(mm); }
    double Top() { return draw.CmToUnits(project->PageMarginTop) + draw.CmToUnits(2.0); }
    double Bottom() { return draw.PageHeight - draw.CmToUnits(project->PageMarginBottom) - draw.CmToUnits(1.0); }

    // Vertical connector segments of a page: thin solid lines of no width.
    std::vector<QRectF> VerticalsOn(int page)
    {
        // A stroked, unfilled path of zero width and positive height is a vertical segment; the
        // filled dots fail the test.
        std::vector<QRectF> found;
        for (const PdfPathOp* op : OpsOf<PdfPathOp>(page)) {
            const QRectF r = op->Path.boundingRect();
            if (op->Stroke && !op->Fill && r.width() == 0.0 && r.height() > 0.0)
                found.push_back(r);
        }
        return found;
    }

    // Every line of text drawn, page after page.
    QStringList DrawnLines()
    {
        QStringList lines;
        for (int page = 1; page <= Doc().PageCount(); ++page) {
            for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
                for (const PdfTextLine& line : op->Lines)
                    lines << line.Text;
            }
        }
        return lines;
    }

    // Dots are filled, unstroked paths 1 mm wide, and their centres are returned to be compared
    // with the cut ends.
    std::vector<QPointF> DotsOn(int page)
    {
        std::vector<QPointF> found;
        for (const PdfPathOp* op : OpsOf<PdfPathOp>(page)) {
            const QRectF r = op->Path.boundingRect();
            if (op->Fill && !op->Stroke && std::abs(r.width() - Mm(1.0)) < 0.01)
                found.push_back(r.center());
        }
        return found;
    }

};

TEST_F(DescendantsSchemeTest, UnionLinesOfOneAndOfSeveralUnions)
{
    // Jan: one union, married in 1925 in Poznań; Anna is in no book tree.
    const QStringList jan = Lines(1);
    // One union gives five lines: an empty line, the marriage line, the spouse's name, the
    // spouse's dates and a closing empty line.
    ASSERT_EQ(jan.size(), 5) << S(jan.join(u'|'));
    EXPECT_EQ(jan[0], QString());
    EXPECT_EQ(S(jan[1]), U("∞ 12-06-1925 r. Poznań"));
    EXPECT_EQ(S(jan[2]), "Anna Nowak");
    EXPECT_EQ(S(jan[3]), U("*01-01-1905 r., +?")) << "dead by the rules alone, as the index says";
    EXPECT_EQ(jan[4], QString());

    // Piotr: a head per union; the divorce without a date still shows its sign and "?";
    // Zofia, with neither marriage nor divorce, follows the marriage sign.
    const QStringList piotr = Lines(3);
    // The whole list is compared, so a change to any head, sign or empty line of either union
    // shows here.
    const QStringList expected = {QString(),
                                  QStringLiteral("#1 (2) "),
                                  R("∞ 05-05-1950 r. Kraków"),
                                  R("ø 1960 r."),
                                  QStringLiteral("Ewa Lis"),
                                  QString(),
                                  QString(),
                                  QStringLiteral("#2 (0) "),
                                  QString::fromUtf8("∞ Zofia Wójcik"),
                                  QString(),
                                  QString()};
    EXPECT_EQ(piotr, expected) << S(piotr.join(u'|'));

    // With family 11's end date cleared, the divorce line keeps only its sign and "?".
    base.FindFamily(11)->EndDate = VXData();
    EXPECT_EQ(S(Lines(3)[3]), U("ø ?"));
    EXPECT_EQ(Lines(3, true)[4], QString()) << "no spouse lines, and the union is dated";
    // Person 6 has no unions, so no lines at all are written, not even the empty ones.
    EXPECT_TRUE(Lines(6).isEmpty()) << "no unions";
}

// A place the data gives without its date stands in every line of the scheme: an entry's own,
// a marriage's and a spouse's; and a death known by the rules alone keeps its "?".
TEST_F(DescendantsSchemeTest, PlacesWithoutDatesStandInEntriesUnionsAndSpouses)
{
    // Person 2 loses the birth date but keeps a birth place, person 4 gets birth and death places,
    // and family 10 loses its marriage date. Each expected line then shows "?" in place of the
    // missing date, followed by the place.
    VX_Osoba& anna = *base.FindPerson(2);
    anna.BirthDate = VXData();
    anna.BirthPlace = QString::fromUtf8("Lwów");
    VX_Osoba& maria = *base.FindPerson(4);
    maria.BirthPlace = QString::fromUtf8("Kraków");
    maria.DeathPlace = QStringLiteral("Bochnia");
    base.FindFamily(10)->MarriageDate = VXData();
    VX_Osoba jan = P(1);
    jan.DescendantNumber = QStringLiteral("1");
    jan.Generation = 1;
    jan.ChildrenPlaced = 1;
    tree.AddNode(jan);
    VX_Osoba child = P(4);
    child.DescendantNumber = QStringLiteral("2.1");
    child.LinkedNumber = QStringLiteral("1");
    child.Generation = 2;
    child.ChildPosition = 1;
    tree.AddNode(child);
    // The book's person texts are composed first and the scheme drawn after; the lines checked
    // below are sought among the texts drawn on all pages.
    ComposeBookPersonTexts(draw, Book());
    DrawDescendantsScheme(draw, Book());
    const QStringList drawn = DrawnLines();
    for (const char* line : {"*03-05-1901 r. Kraków, +08-01-1970 r. Poznań", "∞ ? Poznań", "Anna Nowak", "*? Lwów, +?",
                             "*? Kraków, +? Bochnia"})
        EXPECT_TRUE(drawn.contains(R(line))) << line << " in " << S(drawn.join(u'|'));
    // No drawn line may end in a bare "+", that is, a death sign with neither a date nor a "?".
    for (const QString& line : drawn)
        EXPECT_FALSE(line.endsWith(u'+')) << S(line);
}

TEST_F(DescendantsSchemeTest, ConnectorOfALastChildIsCutAtThePageEdgesWithNumbersAndDots)
{
    // Thirty entries of several lines fill at least three pages, so the connector from the parent
    // to the last child crosses two or more page breaks and has a middle page.
    PlaceFamilyOfJan(30);
    DrawDescendantsScheme(draw, Book());
    // The drawn book is also saved to renderer-pages beside the test program, and the save must
    // succeed.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/renderer-pages");
    QDir().mkpath(folder);
    EXPECT_TRUE(Doc().Save(folder + QStringLiteral("/descendants.pdf"))) << qPrintable(Doc().LastError());

    const int last = Doc().PageCount();
    ASSERT_GE(last, 3);
    const VX_Osoba& jan = *tree.PersonAt(0);
    const VX_Osoba& child = *tree.PersonAt(30);
    EXPECT_EQ(jan.EntryPage, 1);
    EXPECT_EQ(child.EntryPage, last);
    // The connector's x is the left margin rounded up, plus 1 cm, plus 1 mm; every segment and dot
    // must stand there within 0.01.
    const double x = std::ceil(draw.LeftMargin()) + draw.CmToUnits(1.0) + Mm(1.0);

    for (int page = 1; page <= last; ++page) {
        const std::vector<QRectF> verticals = VerticalsOn(page);
        ASSERT_EQ(verticals.size(), 1u) << "page " << page;
        EXPECT_NEAR(verticals[0].left(), x, 0.01);
        // On the first page the segment starts at the bottom of the parent's entry line, and on
        // later pages at Top(). On the last page it ends half a name line above the bottom of the
        // last child's entry line, and on earlier pages at Bottom().
        const double top = page == 1 ? jan.EntryLineBottom : Top();
        const double bottom = page == last ? child.EntryLineBottom - draw.LineHeight(draw.DescendantNamesFont.Id, draw.DescendantNamesFont.Size) / 2.0
                                           : Bottom();
        EXPECT_NEAR(verticals[0].top(), top, 0.01) << "page " << page;
        EXPECT_NEAR(verticals[0].bottom(), bottom, 0.01) << "page " << page;

        std::vector<double> dots;
        for (const QPointF& dot : DotsOn(page)) {
            EXPECT_NEAR(dot.x(), x, 0.01);
            dots.push_back(dot.y());
        }
        // A page that continues the connector from the page before expects a dot at Top(). A page
        // whose connector goes on expects one 0.5 mm above Bottom(). So a middle page has both
        // dots, and the first and last pages one each.
        std::vector<double> want;
        if (page > 1)
            want.push_back(Top());
        if (page < last)
            want.push_back(Bottom() - Mm(0.5));
        std::sort(dots.begin(), dots.end());
        ASSERT_EQ(dots.size(), want.size()) << "page " << page;
        for (size_t i = 0; i < dots.size(); ++i)
            EXPECT_NEAR(dots[i], want[i], 0.01) << "page " << page;

        // The parent's number above each cut top end, the child's below each cut bottom end.
        bool parentAbove = false;
        bool childBelow = false;
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            // Only the first line of each text op is checked. The parent's number "1" must stand
            // above Top() within 3 mm of the connector, and the last child's "1.30" below
            // Bottom().
            const PdfTextLine& line = op->Lines.front();
            parentAbove |= line.Text == u"1" && line.Baseline.y() < Top() && std::abs(line.Baseline.x() - x) < Mm(3.0);
            childBelow |= line.Text == u"1.30" && line.Baseline.y() > Bottom();
        }
        EXPECT_EQ(parentAbove, page > 1) << "page " << page;
        EXPECT_EQ(childBelow, page < last) << "page " << page;
    }
}

TEST_F(DescendantsSchemeTest, EntryTallerThanAPageFlowsOntoTheNextPagesAboveTheCutLine)
{
    PlaceFamilyOfJan(2);
    // 120 numbered lines make the second entry taller than one page.
    QString long_;
    for (int i = 1; i <= 120; ++i)
        long_ += QStringLiteral("wiersz %1\r\n").arg(i);
    tree.PersonAt(1)->DescriptionText = long_;
    DrawDescendantsScheme(draw, Book());
    ASSERT_GE(Doc().PageCount(), 3);
    QStringList rows;
    for (int page = 1; page <= Doc().PageCount(); ++page) {
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            for (const PdfTextLine& line : op->Lines) {
                if (line.Text.startsWith(QStringLiteral("wiersz"))) {
                    rows << line.Text;
                    // No row may pass Bottom(); the rows must carry on at the next page instead of
                    // running into the cut-line band.
                    EXPECT_LE(line.Baseline.y(), Bottom()) << "page " << page;
                }
            }
        }
    }
    // The count and the first and last rows show that no row is lost or repeated over the page
    // breaks.
    EXPECT_EQ(rows.size(), 120) << "every line drawn once";
    EXPECT_EQ(rows.first(), QStringLiteral("wiersz 1"));
    EXPECT_EQ(rows.last(), QStringLiteral("wiersz 120"));
    // the entry taller than a page begins one of its own
    EXPECT_EQ(tree.PersonAt(1)->EntryPage, 2);
}

TEST_F(DescendantsSchemeTest, NarrowPageKeepsTheDeepestTextsTheirWidth)
{
    // Szerokosc and Wysokosc make a small page that SetupPage must accept. Then 25 generations,
    // each linked to the one before, push the indentation against its width.
    project->Szerokosc = 10.0;
    project->Wysokosc = 20.0;
    ASSERT_TRUE(SetupPage(draw, 1.0));
    VX_Osoba person = P(3);
    person.Families.clear();
    for (int g = 1; g <= 25; ++g) {
        person.Generation = g;
        person.DescendantNumber = QString::number(g);
        person.LinkedNumber = g > 1 ? QString::number(g - 1) : QString();
        person.ChildPosition = 1;
        person.ChildrenPlaced = 1;
        person.NameLine = QStringLiteral("Piotr Kowalski");
        tree.AddNode(person);
    }
    DrawDescendantsScheme(draw, Book());
    const double right = draw.PageWidth - draw.RightMargin();
    int names = 0;
    for (int page = 1; page <= Doc().PageCount(); ++page) {
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            for (const PdfTextLine& line : op->Lines) {
                // Every drawn line must lie between the margins, with half a unit of slack, and
                // each of the 25 names must be drawn whole on one line.
                EXPECT_GE(line.Baseline.x(), draw.LeftMargin() - 0.5) << line.Text.toStdString();
                EXPECT_LE(line.Baseline.x() + line.Width, right + 0.5) << line.Text.toStdString();
                names += line.Text == u"Piotr Kowalski";
            }
        }
    }
    EXPECT_EQ(names, 25) << "every name whole on its line";
}

TEST_F(DescendantsSchemeTest, TheDeepestUnionLinesKeepTheirDatesWhole)
{
    // So deep that the columns stop moving right: the union lines behind their head still
    // hold a date on one line
    for (int g = 1; g <= 60; ++g) {
        VX_Osoba person = P(3);
        // Only generation 60 keeps its unions, so the only union lines drawn are those of the
        // deepest person.
        if (g < 60)
            person.Families.clear();
        person.Generation = g;
        person.DescendantNumber = QStringLiteral("%1.%2").arg(g).arg(g);
        person.LinkedNumber = g > 1 ? QStringLiteral("%1.%2").arg(g - 1).arg(g - 1) : QString();
        person.ChildPosition = 1;
        person.ChildrenPlaced = 1;
        person.NameLine = QStringLiteral("Piotr Kowalski");
        tree.AddNode(person);
    }
    DrawDescendantsScheme(draw, Book());
    const QString all = DrawnLines().join(u'|');
    // The marriage date of that union must appear unbroken somewhere in the joined text of all
    // pages.
    EXPECT_TRUE(all.contains(QStringLiteral("05-05-1950"))) << S(all);
}

} // namespace
