// The layout guard: whole books of both editions over a table of page set-ups, checked on the
// recorded drawing operations. On every page nothing of the content stands outside the
// printable box (inside the margins, above the footer line, below the header line), no two
// lines of text overlap, and every line a text was laid out in is drawn; in the introduction
// and the narrative no closing line stands alone at the top of a page (a paragraph's last
// line, the end of a list item), nor a lead-in at the foot of one. Every later layout
// change has to keep these books clean, and so do the books of settings at the ends of what
// they allow and of data that strains the layout.
#include "NarrativeFixture.h"
#include "QuietBookTreeHost.h"

#include "common/TestSupport.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectSettingRow.h"
#include "foundation/Utilfunction.h"
#include "genealogy/Gedcom.h"
#include "renderer/BookGenerator.h"

#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QRegularExpression>
#include <QRectF>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <tuple>
#include <utility>

namespace {

using renderertest::NarrativeFixture;
using renderertest::QuietHost;

struct PageSetUp {
    const char* name;
    double width;   // cm
    double height;  // cm
    bool twoSided;
};

const PageSetUp kPageSetUps[] = {
    {"A3", 29.7, 42.0, false},      {"A3_two_sided", 29.7, 42.0, true},
    {"A4", 21.0, 29.7, false},      {"A4_two_sided", 21.0, 29.7, true},
    {"A5", 14.8, 21.0, false},      {"A5_two_sided", 14.8, 21.0, true},
    {"Letter", 21.59, 27.94, false}, {"Letter_two_sided", 21.59, 27.94, true},
    {"narrow", 10.0, 20.0, false},  {"narrow_two_sided", 10.0, 20.0, true},
};

struct BookCase {
    const char* name;
    const char* executable;
    const char* file;   // from the source folder
    int proband;
    bool longTexts;     // long titles and the fields that show the fixture's notes
};

const BookCase kBooks[] = {
    {"sample_jw", "lindmarrow", "samples/nowakowie.vx8", 3, false},
    {"sample_xf", "fenwarden", "samples/nowakowie.vx8", 26, false},
    {"long_jw", "lindmarrow", "tests/data/tree/long_texts.vx8", 1, true},
    {"long_xf", "fenwarden", "tests/data/tree/long_texts.vx8", 132, true},
};

// Failures name their book and page set-up.
void PrintTo(const BookCase& book, std::ostream* out)
{
    *out << book.name;
}

void PrintTo(const PageSetUp& page, std::ostream* out)
{
    *out << page.name;
}

const QString kLongTitle = QString::fromUtf8(
    "Dzieje rodu, jego gałęzi i wszystkich koligacji spisane starannie dla potomnych przez najstarszego z żyjących");

// A little slack for rounding: a rule drawn on the margin, glyphs that touch.
constexpr double kSlack = 0.75;

// One line of text as it stands on the page: from its left end to its width, from the top of
// its tallest letters to the bottom of its descenders.
QRectF LineBox(const PdfTextOp& op, const PdfTextLine& line)
{
    double ascent = 0.0;
    double descent = 0.0;
    for (const PdfTextRun& run : line.Runs) {
        const QRawFont font = run.Glyphs.rawFont();
        ascent = std::max(ascent, font.ascent());
        descent = std::max(descent, font.descent());
    }
    if (ascent <= 0.0) {
        ascent = 0.8 * op.LineHeight;
        descent = 0.2 * op.LineHeight;
    }
    const QRectF box(line.Baseline.x(), line.Baseline.y() - ascent, line.Width, ascent + descent);
    return op.Transform.mapRect(box);
}

bool Inside(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() - kSlack && inner.right() <= outer.right() + kSlack
           && inner.top() >= outer.top() - kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

bool Overlap(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    return common.width() > kSlack && common.height() > kSlack;
}

QString Describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1).arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

struct PlacedText {
    QRectF Box;
    QString Text;
};

// The index of a page's first operation of content: the page's furniture (background, footer
// and header) is its first saved-state group.
size_t FirstContentOp(const PdfOpList& ops)
{
    size_t first = 0;
    if (!ops.Ops.empty() && std::holds_alternative<PdfSaveOp>(ops.Ops.front())) {
        int depth = 0;
        for (; first < ops.Ops.size(); ++first) {
            if (std::holds_alternative<PdfSaveOp>(ops.Ops[first]))
                ++depth;
            else if (std::holds_alternative<PdfRestoreOp>(ops.Ops[first]) && --depth == 0)
                break;
        }
        ++first;
    }
    return first;
}

// What the content of one page broke; the furniture may stand in the margins.
class PageCheck {
public:
    PageCheck(const PdfOpList& ops, const QRectF& page, const QRectF& printable, int number)
        : m_page(page), m_printable(printable), m_number(number)
    {
        const size_t first = FirstContentOp(ops);
        for (size_t i = 0; i < ops.Ops.size(); ++i)
            Check(ops.Ops[i], i >= first);
        CheckOverlaps();
    }

    QStringList Findings;

private:
    void Note(const QString& what) { Findings.append(QStringLiteral("page %1: ").arg(m_number) + what); }

    void Check(const PdfOp& op, bool content)
    {
        const QRectF& box = content ? m_printable : m_page;
        if (const auto* text = std::get_if<PdfTextOp>(&op)) {
            if (text->LinesLeftOut > 0) {
                Note(QStringLiteral("%1 line(s) left out after \"%2\"")
                         .arg(text->LinesLeftOut)
                         .arg(text->Lines.empty() ? QString() : text->Lines.back().Text));
            }
            for (const PdfTextLine& line : text->Lines) {
                if (line.Width <= 0.0)
                    continue;
                const QRectF lineBox = LineBox(*text, line);
                m_texts.push_back({lineBox, line.Text});
                if (!Inside(lineBox, box))
                    Note(QStringLiteral("text \"%1\" %2 outside %3").arg(line.Text, Describe(lineBox), Describe(box)));
            }
        } else if (const auto* path = std::get_if<PdfPathOp>(&op)) {
            const QRectF bounds = path->Path.boundingRect();
            if (content && !Inside(bounds, box))
                Note(QStringLiteral("shape %1 outside %2").arg(Describe(bounds), Describe(box)));
        } else if (const auto* image = std::get_if<PdfImageOp>(&op)) {
            if (content && !Inside(image->Target, box))
                Note(QStringLiteral("picture %1 outside %2").arg(Describe(image->Target), Describe(box)));
        }
    }

    void CheckOverlaps()
    {
        std::sort(m_texts.begin(), m_texts.end(),
                  [](const PlacedText& a, const PlacedText& b) { return a.Box.top() < b.Box.top(); });
        for (size_t i = 0; i < m_texts.size(); ++i) {
            for (size_t j = i + 1; j < m_texts.size() && m_texts[j].Box.top() < m_texts[i].Box.bottom(); ++j) {
                if (Overlap(m_texts[i].Box, m_texts[j].Box))
                    Note(QStringLiteral("\"%1\" %2 overlaps \"%3\" %4")
                             .arg(m_texts[i].Text, Describe(m_texts[i].Box), m_texts[j].Text, Describe(m_texts[j].Box)));
            }
        }
    }

    QRectF m_page;
    QRectF m_printable;
    int m_number;
    std::vector<PlacedText> m_texts;
};

// One row of the content of a page: the words set on one line, left to right.
struct Row {
    double Top = 0.0;
    double Height = 0.0;
    double Left = 0.0;
    QString Text;
    bool Label = false;  // a text begins at the printable box's left edge: a person's number
    bool Bold = false;   // its first word is bold: a name begins a paragraph
};

std::vector<Row> RowsOf(const PdfOpList& ops, const QRectF& printable)
{
    struct Word {
        QRectF Box;
        QString Text;
        bool Bold;
    };
    std::vector<Word> words;
    for (size_t i = FirstContentOp(ops); i < ops.Ops.size(); ++i) {
        const auto* text = std::get_if<PdfTextOp>(&ops.Ops[i]);
        if (!text)
            continue;
        for (const PdfTextLine& line : text->Lines) {
            if (line.Width <= 0.0 || line.Text.trimmed().isEmpty())
                continue;
            const bool bold = !line.Runs.empty() && line.Runs.front().Glyphs.rawFont().weight() >= QFont::Bold;
            words.push_back({LineBox(*text, line), line.Text.trimmed(), bold});
        }
    }
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.Box.bottom() < b.Box.bottom(); });
    std::vector<Row> rows;
    std::vector<std::vector<const Word*>> members;
    for (const Word& word : words) {
        // a superscript stands a little higher on its line
        if (rows.empty() || word.Box.bottom() - (rows.back().Top + rows.back().Height) > 0.5 * rows.back().Height) {
            rows.push_back({word.Box.top(), word.Box.height(), word.Box.left(), QString(), false, false});
            members.emplace_back();
        }
        Row& row = rows.back();
        row.Top = std::min(row.Top, word.Box.top());
        row.Height = std::max(row.Height, word.Box.bottom() - row.Top);
        row.Left = std::min(row.Left, word.Box.left());
        members.back().push_back(&word);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        std::sort(members[r].begin(), members[r].end(),
                  [](const Word* a, const Word* b) { return a->Box.left() < b->Box.left(); });
        QStringList texts;
        for (const Word* word : members[r])
            texts << word->Text;
        rows[r].Text = texts.join(u' ');
        rows[r].Label = std::abs(rows[r].Left - printable.left()) < 1.0;
        rows[r].Bold = members[r].front()->Bold;
    }
    return rows;
}

const QRegularExpression kItemStart(QStringLiteral("^\\d+\\)"));

// A line ending with a colon at the foot of the page before, which its list does not follow.
QStringList LeadInAlone(int page, const std::vector<Row>& before, const std::vector<Row>& rows)
{
    QStringList findings;
    if (!before.empty() && !rows.empty() && before.back().Text.endsWith(u':'))
        findings << QStringLiteral("page %1: the lead-in \"%2\" ends the page before").arg(page).arg(before.back().Text);
    return findings;
}

// The closing lines alone at the top of the narrative's pages, and the lead-ins alone at their
// foot: a paragraph's or a list item's last line whose lines before it stand on the page
// before, and a line ending with a colon that its list does not follow on its page.
QStringList LoneLines(int page, const std::vector<Row>& before, const std::vector<Row>& rows, const QString& heading)
{
    QStringList findings = LeadInAlone(page, before, rows);
    if (before.empty() || rows.empty())
        return findings;
    const Row& last = before.back();
    const Row& top = rows.front();
    // a new block begins with a number label or a heading, after a gap
    const auto opens = [&heading](const Row& row) { return row.Label || row.Text.startsWith(heading); };
    // (a paragraph of its own may begin with a name, but so may a line within one)
    if (opens(top) || top.Bold)
        return findings;
    const bool itemGoesOn = last.Text.contains(kItemStart) && !top.Text.contains(kItemStart)
                            && std::abs(top.Left - last.Left) < 0.5;
    const bool blockEnds = rows.size() == 1 || opens(rows[1]) || rows[1].Top - top.Top > 1.5 * top.Height;
    if (itemGoesOn || blockEnds)
        findings << QStringLiteral("page %1: \"%2\" alone at the top").arg(page).arg(top.Text);
    return findings;
}

// The same in the introduction, whose paragraphs all begin at the left edge, one under the
// other, an empty line a little gap between them: a list item begun at the foot of the page
// before and going on at the top, and a paragraph's last line alone at the top (the line
// before it ends with no full stop or colon, and an empty line, an item or nothing follows it).
QStringList LoneIntroductionLines(int page, const std::vector<Row>& before, const std::vector<Row>& rows)
{
    QStringList findings = LeadInAlone(page, before, rows);
    if (before.empty() || rows.empty())
        return findings;
    const auto item = [](const Row& row) { return row.Text.contains(kItemStart); };
    // the pitch of two lines of a paragraph
    double pitch = std::numeric_limits<double>::max();
    for (const std::vector<Row>* lines : {&before, &rows}) {
        for (size_t r = 1; r < lines->size(); ++r)
            pitch = std::min(pitch, (*lines)[r].Top - (*lines)[r - 1].Top);
    }
    const Row& last = before.back();
    const Row& top = rows.front();
    const bool itemGoesOn = item(last) && !item(top);
    const bool paragraphGoesOn = !item(top) && !last.Text.endsWith(u'.') && !last.Text.endsWith(u':');
    const double millimetre = 72.0 / 25.4;
    const bool paragraphEnds = rows.size() == 1 || item(rows[1]) || rows[1].Top - top.Top > pitch + millimetre;
    if (itemGoesOn || (paragraphGoesOn && paragraphEnds))
        findings << QStringLiteral("page %1: \"%2\" alone at the top").arg(page).arg(top.Text);
    return findings;
}

class BookGuard : public NarrativeFixture {
protected:
    BookGuard() : m_savedProjects(gProjectsFolder) {}
    ~BookGuard() override { gProjectsFolder = m_savedProjects; }

    void Open(const BookCase& book, const PageSetUp& page, void (*prepare)(VX_Baza&) = nullptr)
    {
        UseEdition(book.executable);
        UsePage(page);
        ASSERT_NO_FATAL_FAILURE(BuildBookOf(QStringLiteral(LM_SOURCE_DIR "/") + QString::fromLatin1(book.file),
                                            book.proband, base, tree, *project, host, prepare));
        if (book.longTexts)
            UseLongTexts();
    }

    void UsePage(const PageSetUp& page)
    {
        project->Szerokosc = page.width;
        project->Wysokosc = page.height;
        project->WydrukDwustronny = page.twoSided;
        project->HeaderAddSectionName = true;
    }

    // The book of the edition and proband from royal92.ged, every generation of it.
    void OpenRoyal92(const QString& path, const char* executable, const char* proband, const PageSetUp& page)
    {
        UseEdition(executable);
        UsePage(page);
        ASSERT_TRUE(base.OpenDataFile(path, false, QString())) << qPrintable(base.LastError);
        BookTreeRequest request;
        request.DataFile = path;
        request.ProbandReference = QString::fromLatin1(proband);
        const VX_Osoba* person = base.FindPerson(-1, request.ProbandReference);
        ASSERT_NE(person, nullptr);
        request.ProbandId = person->Id;
        request.Paginate = true;
        ASSERT_EQ(BuildBookTree(host, request), 1) << qPrintable(host.messages.join(u'\n'));
        tree.ComputePersonStatistics();
        tree.ComputeGenerationStatistics();
        project->ProbantText = person->FormatName(1);
    }

    // Records the book and checks every page of it.
    void CheckBook()
    {
        // the pages begun while the introduction and the narrative are drawn
        std::map<BookPart, std::set<int>> flowing{{BookPart::Introduction, {}}, {BookPart::Narrative, {}}};
        std::map<BookPart, int> entered;
        const auto progress = [&](BookPart part, int pages) {
            if (!flowing.count(part))
                return;
            if (!entered.count(part))
                entered[part] = pages;
            else if (pages > entered[part])
                flowing[part].insert(pages);
        };
        const BookResult result = RecordBook(draw, Book(), progress);
        ASSERT_TRUE(result.Ok) << qPrintable(result.Message);
        const qsizetype shown = qEnvironmentVariableIsSet("LM_GUARD_ALL") ? -1 : 40;
        const QStringList findings = CheckPages();
        EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings in " << result.Pages << " pages:\n"
                                        << qPrintable(findings.mid(0, shown).join(u'\n'));
        const std::set<int>& introduction = flowing[BookPart::Introduction];
        const std::set<int>& narrative = flowing[BookPart::Narrative];
        const QStringList lone = CheckLoneLines(introduction, narrative);
        EXPECT_TRUE(lone.isEmpty()) << lone.size() << " closing lines alone in " << introduction.size()
                                    << " introduction and " << narrative.size() << " narrative pages:\n"
                                    << qPrintable(lone.mid(0, shown).join(u'\n'));
    }

    // Long titles everywhere, the notes and titles of the data in the narrative, the grave
    // cards, and a text page and an empty page at the end.
    void UseLongTexts()
    {
        for (QString* title : {&project->PageCoverTitle, &project->PageSchematNarracyjnyTitle,
                               &project->PageSchematListaPotomkowTitle, &project->PageStatystykaTitle,
                               &project->PageIndeksTitle, &project->PageDodatkoweStronyTitle})
            *title = kLongTitle;
        project->VXAtr = {{QStringLiteral("Notatki:"), QStringLiteral("Notatki"), 0, true},
                          {QStringLiteral("Tytuł <b>[#POLE_1#]</b>:"), QStringLiteral("Tytul"), 0, false}};
        project->VXAtrDaneZKartyGrobu = true;
        ASSERT_TRUE(m_projects.isValid());
        gProjectsFolder = m_projects.path();
        QDir().mkpath(gProjectsFolder + QStringLiteral("/txt"));
        QFile page(gProjectsFolder + QStringLiteral("/txt/#long.txt"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        QString text;
        for (int i = 0; i < 60; ++i)
            text += kLongTitle + QStringLiteral(" Bardzodługiesłowobezżadnejprzerwyktóreniemieścisięwżadnejkolumnie.\n\n");
        page.write(text.toUtf8());
        page.close();
        project->ShowPageDodatkoweStrony = true;
        project->PageDodatkoweStronyNum = 1;
        project->PageDodatkoweStronyPlikiNum = 1;
        project->DodatkoweStronyNames = {kLongTitle};
        project->DodatkoweStronyFiles = {QStringLiteral("#long.txt")};
    }

    QStringList CheckPages()
    {
        QStringList findings;
        PdfDocument& doc = Doc();
        for (int p = 1; p <= doc.PageCount(); ++p) {
            doc.SelectPage(p);
            const QRectF page(0.0, 0.0, doc.PageWidth(), doc.PageHeight());
            findings += PageCheck(*doc.PageOps(p), page, Printable(p), p).Findings;
        }
        return findings;
    }

    QStringList CheckLoneLines(const std::set<int>& introduction, const std::set<int>& narrative)
    {
        const QString heading = LangText("LABEL_POKOLENIE").toUpper();
        QStringList findings;
        std::vector<Row> before;
        for (int p = 1; p <= Doc().PageCount(); ++p) {
            const bool intro = introduction.count(p) != 0;
            std::vector<Row> rows = intro || narrative.count(p) ? RowsOf(*Doc().PageOps(p), Printable(p))
                                                                : std::vector<Row>();
            findings += intro ? LoneIntroductionLines(p, before, rows) : LoneLines(p, before, rows, heading);
            before = std::move(rows);
        }
        return findings;
    }

    // The box inside the margins of the page of that number.
    QRectF Printable(int p)
    {
        const double cm = 72.0 / 2.54;
        PdfDocument& doc = Doc();
        doc.SelectPage(p);
        // the document's empty first page is gone: its left-hand pages are the even ones
        const bool leftHand = project->WydrukDwustronny && p % 2 == 0;
        const double left = (leftHand ? project->PageMarginRight : project->PageMarginLeft) * cm;
        const double right = (leftHand ? project->PageMarginLeft : project->PageMarginRight) * cm;
        return QRectF(QPointF(left, project->PageMarginTop * cm),
                      QPointF(doc.PageWidth() - right, doc.PageHeight() - project->PageMarginBottom * cm));
    }

    QuietHost host;

private:
    QString m_savedProjects;
    QTemporaryDir m_projects;
};

class LayoutGuardTest : public BookGuard, public ::testing::WithParamInterface<std::tuple<BookCase, PageSetUp>> {};

TEST_P(LayoutGuardTest, EveryLineDrawnInsideThePrintableBoxWithoutOverlaps)
{
    const auto& [book, page] = GetParam();
    Open(book, page);
    CheckBook();
}

INSTANTIATE_TEST_SUITE_P(Books, LayoutGuardTest,
                         ::testing::Combine(::testing::ValuesIn(kBooks), ::testing::ValuesIn(kPageSetUps)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Settings at the ends of what they allow and data that strains the layout, each a whole book
// on one page set-up.
struct StrainCase {
    const char* name;
    BookCase book;
    PageSetUp page;
    void (*settings)(GF_WachlarzProjekt&);
    void (*data)(VX_Baza&);
};

void PrintTo(const StrainCase& strain, std::ostream* out)
{
    *out << strain.name;
}

void FarthestTitles(GF_WachlarzProjekt& p)
{
    for (double* space : {&p.PageCoverTitleSpaceY, &p.PageSchematNarracyjnyTitleSpaceY,
                          &p.PageSchematListaPotomkowTitleSpaceY, &p.PageStatystykaTitleSpaceY, &p.PageIndeksTitleSpaceY,
                          &p.PageDodatkoweStronySpaceY})
        *space = kMaxSpacingCm;
}

// The introduction with the proband's unions and their children lists.
void LargeProse(GF_WachlarzProjekt& p)
{
    for (QString* font : {&p.PageSchematNarracyjnyOpisFont, &p.PageSchematListaPotomkowOpisFont,
                          &p.PageSchematListaPotomkowNazImieFont, &p.PageCoverInfoFont})
        *font = QStringLiteral("Tahoma, 30pt");
    p.PageCoverInfoAddProbantsFamilies = true;
}

// The ancestors book's proband, born on a date kept as 2,000 characters of text.
void LongTextDate(VX_Baza& base)
{
    VX_Osoba* proband = base.FindPerson(kBooks[0].proband);
    ASSERT_NE(proband, nullptr);
    QString text;
    while (text.size() < 2000)
        text += QString::fromUtf8("w dniu, którego nikt już nie pamięta ");
    proband->BirthDate.Text = text.left(2000);
}

const PageSetUp& kA3 = kPageSetUps[0];
const PageSetUp& kA4 = kPageSetUps[2];
const PageSetUp& kA5 = kPageSetUps[4];

const StrainCase kStrains[] = {
    {"farthest_titles_jw_A5", kBooks[0], kA5, FarthestTitles, nullptr},
    {"farthest_titles_xf_A5", kBooks[1], kA5, FarthestTitles, nullptr},
    {"long_titles_farthest_xf_A5", kBooks[3], kA5, FarthestTitles, nullptr},
    {"prose_30pt_jw_A3", kBooks[0], kA3, LargeProse, nullptr},
    {"prose_30pt_jw_A5", kBooks[0], kA5, LargeProse, nullptr},
    {"prose_30pt_xf_A3", kBooks[1], kA3, LargeProse, nullptr},
    {"prose_30pt_xf_A5", kBooks[1], kA5, LargeProse, nullptr},
    {"text_date_in_chart_box_A4", kBooks[0], kA4, nullptr, LongTextDate},
};

class LayoutStrainTest : public BookGuard, public ::testing::WithParamInterface<StrainCase> {};

TEST_P(LayoutStrainTest, EveryLineDrawnInsideThePrintableBoxWithoutOverlaps)
{
    const StrainCase& strain = GetParam();
    Open(strain.book, strain.page, strain.data);
    if (strain.settings)
        strain.settings(*project);
    CheckBook();
}

INSTANTIATE_TEST_SUITE_P(Strains, LayoutStrainTest, ::testing::ValuesIn(kStrains),
                         [](const auto& info) { return std::string(info.param.name); });

// The descendants of @I2018@ in royal92.ged: 79 generations.
TEST_F(BookGuard, DeepestDescendantsBookOfTheRoyalFamily)
{
    LM_REQUIRE_SHARED_FILE(path, "royal92.ged");
    GED_Gedcom reader;
    GED_Gedcom* const savedReader = std::exchange(gGedcom, &reader);
    const auto restore = qScopeGuard([&] { gGedcom = savedReader; });
    ASSERT_NO_FATAL_FAILURE(OpenRoyal92(path, "fenwarden", "@I2018@", kA4));
    ASSERT_GE(tree.HighestGeneration, 70);
    CheckBook();
}

// The ancestors of @I115@ in royal92.ged: 63 generations, whose ancestor numbers of up to 19
// digits leave the list of persons' generation headings no room beside them. The list alone
// after the title page: every heading keeps its number and nearly its size, never wrapped or cut.
class DeepestListOfPersons : public BookGuard, public ::testing::WithParamInterface<PageSetUp> {};

TEST_P(DeepestListOfPersons, KeepsEveryGenerationHeadingWhole)
{
    LM_REQUIRE_SHARED_FILE(path, "royal92.ged");
    GED_Gedcom reader;
    GED_Gedcom* const savedReader = std::exchange(gGedcom, &reader);
    const auto restore = qScopeGuard([&] { gGedcom = savedReader; });
    UseLanguage("EN");
    ASSERT_NO_FATAL_FAILURE(OpenRoyal92(path, "lindmarrow", "@I115@", GetParam()));
    ASSERT_EQ(tree.HighestGeneration, 63);
    for (bool* section : {&project->ShowPageWprowadzenie, &project->ShowPageSchematGraficzny,
                          &project->ShowPageSchematNarracyjny, &project->ShowPageStatystyka, &project->ShowPageIndeks})
        *section = false;
    CheckBook();
    const QString word = LangText("LABEL_POKOLENIE").toUpper() + u' ';
    const QChar ellipsis(0x2026);
    QSet<QString> headings;
    QStringList faults;
    PdfDocument& doc = Doc();
    for (int p = 1; p <= doc.PageCount(); ++p) {
        for (const PdfTextOp* text : OpsOf<PdfTextOp>(p)) {
            for (const PdfTextLine& line : text->Lines) {
                const QString bare = line.Text.endsWith(ellipsis) ? line.Text.chopped(1).trimmed() : line.Text;
                if (!line.Text.startsWith(word) && (bare.isEmpty() || !word.startsWith(bare)))
                    continue;
                headings.insert(line.Text);
                if (!line.Text.startsWith(word) || line.Text.endsWith(ellipsis))
                    faults << QStringLiteral("page %1: \"%2\"").arg(p).arg(line.Text);
                // a heading on a line of its own may come down a little on a low page, never
                // to the few points it shrank to beside the numbers
                else if (text->Size < draw.PersonListCaptionFont.Size - 2)
                    faults << QStringLiteral("page %1: \"%2\" at %3 pt").arg(p).arg(line.Text).arg(text->Size);
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(u'\n'));
    for (int g = 1; g <= tree.HighestGeneration; ++g)
        EXPECT_TRUE(headings.contains(word + GenerationLabel(g, project->PageWykazOsobPokoleniaInfoType > 0))) << g;
}

INSTANTIATE_TEST_SUITE_P(Pages, DeepestListOfPersons, ::testing::Values(kA4, kA5),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
