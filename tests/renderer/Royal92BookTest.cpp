// Ancestors books from royal92.ged: what the file states reaches the
// introduction, the list of persons and the names of the book as the rest of the book has it.
#include "NarrativeFixture.h"
#include "QuietBookTreeHost.h"

#include "genealogy/Gedcom.h"
#include "renderer/BookTexts.h"
#include "renderer/IntroductionText.h"
#include "renderer/PersonsList.h"

#include <QRegularExpression>

namespace {

using renderertest::NarrativeFixture;
using renderertest::QuietHost;

class Royal92Book : public NarrativeFixture {
protected:
    Royal92Book() : m_savedReader(gGedcom) { gGedcom = &reader; }
    ~Royal92Book() override { gGedcom = m_savedReader; }

    // The tree of the proband down to the generations given, 0 for all.
    bool Open(const char* proband, int generations)
    {
        path = testsupport::sharedTestFile("royal92.ged");
        if (path.isEmpty())
            return false;
        EXPECT_TRUE(base.OpenDataFile(path, false, QString())) << base.LastError.toStdString();
        const VX_Osoba* person = base.FindPerson(-1, QString::fromLatin1(proband));
        EXPECT_NE(person, nullptr) << proband;
        project->DanePrzodkowMaxGeneration = generations;
        if (person)
            BuildBookOf(path, person->Id, base, tree, *project, host);
        return true;
    }

    QStringList Texts()
    {
        QStringList texts;
        for (int page = 1; page <= Doc().PageCount(); ++page) {
            for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
                for (const PdfTextLine& line : op->Lines)
                    texts << line.Text;
            }
        }
        return texts;
    }

    GED_Gedcom reader;
    QuietHost host;
    QString path;

private:
    GED_Gedcom* m_savedReader;
};

TEST_F(Royal92Book, PossibleAncestorsOfEightyGenerationsReadAsInTheStatistics)
{
    // Queen Victoria's lines reach further back than the 63 generations a book holds.
    if (!Open("@I1@", 0))
        GTEST_SKIP() << "shared test data not found: royal92.ged";
    ASSERT_EQ(tree.HighestGeneration, 63);
    const QString text = IntroductionText(draw, Book(), tree.FindPerson(1), true, false);
    EXPECT_TRUE(text.contains(QStringLiteral(" z >10^9 możliwych do odnalezienia."))) << S(text);
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d{10}")))) << S(text);
}

TEST_F(Royal92Book, AWifeMetFirstBesideAHusbandMetBeforeHasHerBlockInTheList)
{
    // Prince William: Frederick V of Denmark (268) is met before, his second wife not.
    if (!Open("@I115@", 10))
        GTEST_SKIP() << "shared test data not found: royal92.ged";
    const VX_Osoba* juliana = tree.FindPerson(269);
    ASSERT_NE(juliana, nullptr);
    ASSERT_EQ(juliana->GedcomRef, QStringLiteral("@I1619@"));
    ASSERT_EQ(juliana->RepeatMark, 0);
    const VX_Osoba* husband = tree.FindPerson(268);
    ASSERT_NE(husband, nullptr);
    ASSERT_NE(husband->RepeatMark, 0);
    SetUpA4Page();
    DrawPersonsList(draw, Book());
    EXPECT_TRUE(Texts().contains(QStringLiteral("Juliana Maria")));
}

TEST_F(Royal92Book, APersonTheFileGivesNoNameIsNN)
{
    if (!Open("@I1@", 10))
        GTEST_SKIP() << "shared test data not found: royal92.ged";
    for (const char* reference : {"@I785@", "@I788@", "@I1442@", "@I1709@"}) {
        const VX_Osoba* person = base.FindPerson(-1, QString::fromLatin1(reference));
        ASSERT_NE(person, nullptr) << reference;
        EXPECT_EQ(person->FormatName(draw.NameMode), QStringLiteral("N.N.")) << reference;
    }
    ComposeBookPersonTexts(draw, Book());
    for (int i = 0; i < tree.PersonCount(); ++i) {
        const VX_Osoba& person = *tree.PersonAt(i);
        if (person.Id != -1 && person.GivenNames.trimmed().isEmpty() && person.Surname.trimmed().isEmpty())
            EXPECT_TRUE(person.NameLine.endsWith(QStringLiteral(". N.N."))) << S(person.NameLine);
    }
}

} // namespace
