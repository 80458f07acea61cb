#include "NarrativeFixture.h"

#include "renderer/PhraseKit.h"
#include "renderer/UnionTexts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <string>

namespace {

using renderertest::NarrativeFixture;

class UnionTexts : public NarrativeFixture {
protected:
    UnionTexts()
    {
        project->PageSchematNarracyjnyPokazDzieciJakoLista = false;
        project->PageDanePokazInfoORozwodach = true;
        project->PageDanePokazInfoCzasTrwaniaZwiazku = false;
        AddKowalskiFamily();
        PlaceAncestorsOfPiotr();
    }
};

TEST_F(UnionTexts, OneMarriageToldByTheWife)
{
    EXPECT_EQ(S(SingleUnionText(draw, Book(), P(2))),
              U("Związek małżeński zawarła 12\u00a0czerwca 1925 r. w Poznaniu, mając 20 lat. Jej małżonkiem w tym związku "
                "został <b>Jan Kowalski<sup>2</sup></b>, który urodził się 3\u00a0maja 1901 r. w Krakowie, zmarł "
                "8\u00a0stycznia 1970 r. w Poznaniu, mając 68 lat. Z tego związku urodziło się dwoje dzieci: "
                "<b>Piotr Kowalski<sup>1</sup></b> *01-02-1930 r., Maria Kowalska +?."));
    project->PageDanePokazInfoCzasTrwaniaZwiazku = true;
    EXPECT_TRUE(SingleUnionText(draw, Book(), P(2)).endsWith(QString::fromUtf8("Maria Kowalska +?. Związek trwał 44 lata.")));
}

TEST_F(UnionTexts, OneUnionWithoutDateOrPlaceAndWithoutChildren)
{
    AddPerson(20, QStringLiteral("Jerzy"), QStringLiteral("Lis"), 2);
    AddPerson(21, QStringLiteral("Teresa"), QStringLiteral("Lis"), 0);
    AddUnion(30, 20, 21, {}, 0);
    EXPECT_EQ(S(SingleUnionText(draw, Book(), P(20))),
              U("Zawarł jeden związek. Jego partnerką w tym związku została <b>Teresa Lis</b>."));
}

TEST_F(UnionTexts, SeveralUnionsWithDivorceOrdinalsAndSummary)
{
    EXPECT_EQ(S(MultipleUnionsText(draw, Book(), P(3))),
              U("Zawarł dwa związki, z których urodziło się dwoje dzieci. Pierwszy związek małżeński zawarł "
                "5\u00a0maja 1950 r. w Krakowie, mając 20 lat. W tym związku jego małżonką została <b>Ewa Lis</b>. "
                "Z tego związku urodziło się dwoje dzieci: Adam Kowalski, Ola Kowalska. Związek zakończył się "
                "rozwodem w 1960 r. W drugim związku jego partnerką została <b>Zofia Wójcik</b>."));
}

TEST_F(UnionTexts, SeveralUnionsEndingWithAChildrenListKeepItsLineBreak)
{
    project->PageSchematNarracyjnyPokazDzieciJakoLista = true;
    AddPerson(9, QString(), QStringLiteral("Kowalski"), 1);
    base.FindFamily(12)->AddChild(9);
    const QString text = MultipleUnionsText(draw, Book(), P(3));
    // A child whose given name is not known is N.N., not a bare surname, as the book names him
    // in his own paragraph and his scheme entry.
    EXPECT_TRUE(text.endsWith(QStringLiteral("1) N.N. Kowalski<hr>\r\n"))) << S(text);
    EXPECT_EQ(S(BookName(draw, P(9))), "N.N. Kowalski");
}

TEST_F(UnionTexts, LengthToADeathBeforeAYearIsAbout)
{
    project->PageDanePokazInfoCzasTrwaniaZwiazku = true;
    VX_Osoba& jan = *base.FindPerson(1);
    jan.DeathDate = datetest::Stored("#200001988");
    base.FindFamily(10)->MarriageDate = datetest::Stored("#121091952");
    EXPECT_TRUE(SingleUnionText(draw, Book(), P(2)).endsWith(QString::fromUtf8("Związek trwał około 35 lat."))) << S(SingleUnionText(draw, Book(), P(2)));
    jan.DeathDate = datetest::Stored("#101011990");
    EXPECT_TRUE(SingleUnionText(draw, Book(), P(2)).endsWith(QString::fromUtf8("Związek trwał 37 lat.")));
}

TEST_F(UnionTexts, UnionsPastTheOrdinalWordsAndTheirCountAgree)
{
    AddPerson(40, QStringLiteral("Henryk"), QStringLiteral("Ósmy"), 1, true);
    for (int i = 0; i < 22; ++i)
        AddUnion(100 + i, 40, -1, i == 4 ? std::initializer_list<int>{7} : std::initializer_list<int>{});
    const QString text = MultipleUnionsText(draw, Book(), P(40));
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Zawarł 22 związki, z których urodziło się jedno dziecko. ")))
        << S(text);
    EXPECT_TRUE(text.contains(QString::fromUtf8(" Z 5. związku małżeńskiego urodziło się jedno dziecko: Ola Kowalska.")))
        << S(text);
    base.FindFamily(104)->EndOfUnion = 3;
    EXPECT_TRUE(MultipleUnionsText(draw, Book(), P(40)).contains(QString::fromUtf8("Ola Kowalska. Związek ustał.")));
    base.FindFamily(106)->EndOfUnion = 3;
    EXPECT_TRUE(MultipleUnionsText(draw, Book(), P(40)).contains(QString::fromUtf8(" 7. związek małżeński ustał.")));
    base.FindFamily(105)->EndOfUnion = 1;
    EXPECT_TRUE(MultipleUnionsText(draw, Book(), P(40)).contains(QString::fromUtf8(" 6. związek małżeński został unieważniony.")));
}

struct ListCase {
    const char* name;
    bool list;
    bool plainText;
    bool rules;
    const char* expected;
};

class ChildrenLists : public UnionTexts, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ChildrenLists, TakeTheirShape)
{
    const ListCase& c = GetParam();
    project->PageSchematNarracyjnyPokazDzieciJakoLista = c.list;
    project->IntroductionFlag = c.plainText;
    EXPECT_EQ(S(ChildrenList(draw, Book(), *base.FindFamily(10), c.rules)), U(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildrenLists,
    ::testing::Values(
        ListCase{"running", false, false, true, ": <b>Piotr Kowalski<sup>1</sup></b> *01-02-1930 r., Maria Kowalska +?."},
        ListCase{"ruledList", true, false, true,
                 ":<hr>\r\n1) <b>Piotr Kowalski<sup>1</sup></b> *01-02-1930 r.\r\n2) Maria Kowalska +?<hr>\r\n"},
        ListCase{"listWithoutRules", true, false, false,
                 ":\r\n\u00a01) <b>Piotr Kowalski<sup>1</sup></b> *01-02-1930 r.\r\n\u00a02) Maria Kowalska +?\r\n"},
        ListCase{"plainTextList", true, true, true, ":\r\n\u00a01) Piotr Kowalski\r\n\u00a02) Maria Kowalska\r\n"},
        ListCase{"plainTextRunning", false, true, true, ": Piotr Kowalski, Maria Kowalska."}),
    [](const auto& info) { return std::string(info.param.name); });

// A child's birth and death places stand in the list when their dates are not known, "?" for
// each date, in either language.
TEST_F(UnionTexts, ChildWithPlacesOnlyKeepsThemInTheList)
{
    VX_Osoba& maria = *base.FindPerson(4);
    maria.BirthPlace = QString::fromUtf8("Kraków");
    maria.DeathPlace = QStringLiteral("Bochnia");
    EXPECT_TRUE(SingleUnionText(draw, Book(), P(2)).endsWith(
        R("Z tego związku urodziło się dwoje dzieci: <b>Piotr Kowalski<sup>1</sup></b> *01-02-1930 r., Maria "
          "Kowalska *? Kraków +? Bochnia.")))
        << S(SingleUnionText(draw, Book(), P(2)));
    project->PageSchematNarracyjnyPokazDzieciJakoLista = true;
    EXPECT_TRUE(ChildrenList(draw, Book(), *base.FindFamily(10), true)
                    .endsWith(QString::fromUtf8("2) Maria Kowalska *? Kraków +? Bochnia<hr>\r\n")));
    UseLanguage("EN");
    project->PageSchematNarracyjnyPokazDzieciJakoLista = false;
    EXPECT_TRUE(SingleUnionText(draw, Book(), P(2)).endsWith(
        QString::fromUtf8("They had two children: <b>Piotr Kowalski<sup>1</sup></b> *01-02-1930, Maria Kowalska *? "
                          "Kraków +? Bochnia.")))
        << S(SingleUnionText(draw, Book(), P(2)));
}

TEST_F(UnionTexts, EndOfUnionAfterAListNeedsNoBlank)
{
    project->PageSchematNarracyjnyPokazDzieciJakoLista = true;
    VX_Rodzina& u = *base.FindFamily(10);
    u.EndOfUnion = 2;
    EXPECT_TRUE(SingleUnionText(draw, Book(), P(2)).endsWith(QString::fromUtf8("+?<hr>\r\nZwiązek zakończył się rozwodem.")));
    u.Children.clear();
    EXPECT_TRUE(SingleUnionText(draw, Book(), P(2)).endsWith(QString::fromUtf8("mając 68 lat. Związek zakończył się rozwodem.")));
}

struct ParentsCase {
    const char* name;
    bool fatherDead;
    bool motherDead;
    int sex;
    const char* expected;
    bool fatherKnown = true; // else a blank place in the tree and no husband in the union
    bool motherKnown = true;
};

class ParentsSentences : public UnionTexts, public ::testing::WithParamInterface<ParentsCase> {};

TEST_P(ParentsSentences, TellEachParentsTense)
{
    const ParentsCase& c = GetParam();
    VX_Osoba child = P(3);
    child.AncestorNumber = 1;
    child.Sex = c.sex;
    base.FindPerson(1)->Deceased = c.fatherDead;
    base.FindPerson(2)->Deceased = c.motherDead;
    tree.Reset();
    for (int id : {3, 1, 2}) {
        VX_Osoba node = P(id);
        node.AncestorNumber = id == 3 ? 1 : id + 1;
        if ((id == 1 && !c.fatherKnown) || (id == 2 && !c.motherKnown)) {
            node = VX_Osoba();
            node.AncestorNumber = id + 1;
            node.Generation = 2;
            node.LinkingUnion = 10;
        }
        tree.AddNode(node);
    }
    VX_Rodzina& parents = *base.FindFamily(10);
    parents.Husband = c.fatherKnown ? 1 : -1;
    parents.Wife = c.motherKnown ? 2 : -1;
    EXPECT_EQ(S(ParentsSentence(draw, Book(), child, true)), U(c.expected));
    EXPECT_EQ(S(ParentsSentence(draw, Book(), child, false)), S(QString::fromUtf8(c.expected).replace(QRegularExpression(QStringLiteral("<sup>\\d</sup>")), QStringLiteral("<sup></sup>"))));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParentsSentences,
    ::testing::Values(
        ParentsCase{"bothDead", true, true, 1,
                    " Jego rodzicami byli <b>Jan Kowalski<sup>2</sup></b> i\u00a0<b>Anna Nowak<sup>3</sup></b>."},
        ParentsCase{"bothLiving", false, false, 0,
                    " Jej rodzicami są <b>Jan Kowalski<sup>2</sup></b> i\u00a0<b>Anna Nowak<sup>3</sup></b>."},
        ParentsCase{"fatherDead", true, false, 2,
                    " Jego ojcem był <b>Jan Kowalski<sup>2</sup></b>, a matką jest <b>Anna Nowak<sup>3</sup></b>."},
        ParentsCase{"motherDead", false, true, 0,
                    " Jej ojcem jest <b>Jan Kowalski<sup>2</sup></b>, a matką była <b>Anna Nowak<sup>3</sup></b>."},
        ParentsCase{"fatherOnly", true, true, 0, " Jej ojcem był <b>Jan Kowalski<sup>2</sup></b>.", true, false},
        ParentsCase{"motherOnly", true, false, 1, " Jego matką jest <b>Anna Nowak<sup>3</sup></b>.", false, true},
        ParentsCase{"neither", true, true, 1, "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnionTexts, NoParentsSentenceWithoutAParent)
{
    EXPECT_EQ(S(ParentsSentence(draw, Book(), P(1), true)), std::string());
    EXPECT_EQ(S(ParentsSentence(draw, Book(), P(5), false)), std::string());
}

TEST_F(UnionTexts, PlainTextLeavesOutEveryMarkup)
{
    project->IntroductionFlag = true;
    for (const QString& text : {SingleUnionText(draw, Book(), P(2)), MultipleUnionsText(draw, Book(), P(3))}) {
        EXPECT_FALSE(text.contains(u'<')) << S(text);
        EXPECT_FALSE(text.contains(u'*')) << S(text);
    }
}

TEST_F(UnionTexts, CoupleSentence)
{
    project->IntroductionFlag = true;
    EXPECT_EQ(S(CoupleSentence(draw, Book(), P(1), P(2), base.FindFamily(10))),
              U("Jan Kowalski i\u00a0Anna Nowak zawarli związek małżeński 12\u00a0czerwca 1925 r. w Poznaniu, z którego "
                "urodziło się dwoje dzieci: Piotr Kowalski, Maria Kowalska."));
    EXPECT_EQ(S(CoupleSentence(draw, Book(), P(1), P(2), nullptr)), std::string());
}

TEST_F(UnionTexts, EnglishReadsAsEnglish)
{
    UseLanguage("EN");
    EXPECT_EQ(S(SingleUnionText(draw, Book(), P(2))),
              S(R("She married on 12\u00a0June 1925 in Poznań, aged 20. Her husband in this union was "
                                  "<b>Jan Kowalski<sup>2</sup></b>, who was born on 3\u00a0May 1901 in Kraków, died on 8\u00a0January "
                                  "1970 in Poznań, aged 68. They had two children: <b>Piotr Kowalski<sup>1</sup></b> "
                                  "*01-02-1930, Maria Kowalska +?.")));
    EXPECT_EQ(S(MultipleUnionsText(draw, Book(), P(3))),
              S(QString::fromUtf8("He entered into two unions, which produced two children. He married for the first "
                                  "time on 5\u00a0May 1950 in Kraków, aged 20. In this union his wife was <b>Ewa Lis</b>. "
                                  "They had two children: Adam Kowalski, Ola Kowalska. The union ended in divorce in 1960. "
                                  "In the second union his partner was <b>Zofia Wójcik</b>.")));
    const std::pair<int, const char*> ordinals[] = {{5, "5th"}, {11, "11th"}, {12, "12th"}, {13, "13th"},
                                                     {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"}};
    for (const auto& [n, ordinal] : ordinals) {
        EXPECT_EQ(S(UnionOrdinalText(true, n, P(3), true)), std::string("He married for the ") + ordinal + " time") << n;
    }
}

TEST_F(UnionTexts, EnglishOrdinalEndingsOnlyInEnglish)
{
    // A translator's number form with a second conversion gets no English ending.
    gLangManager->SetTextIn(QStringLiteral("LABEL_NUMER_N"), QStringLiteral("PL"), QStringLiteral("%d. %d"));
    const QString polish = UnionOrdinalText(true, 6, P(3), true);
    EXPECT_TRUE(polish.startsWith(QStringLiteral("6. "))) << S(polish);
    EXPECT_FALSE(polish.contains(QStringLiteral("th"))) << S(polish);
}

TEST_F(UnionTexts, RelatedPersonAndUnionsParagraphFrames)
{
    EXPECT_EQ(S(RelatedPersonText(draw, Book(), *tree.FindPerson(1), true, true)),
              U("<b>Piotr Kowalski</b> urodził się 1\u00a0lutego 1930 r. Jego rodzicami byli <b>Jan Kowalski<sup>2</sup></b> "
                "i\u00a0<b>Anna Nowak<sup>3</sup></b>."));
    EXPECT_EQ(S(RelatedPersonText(draw, Book(), P(8), false, true)), S(QString::fromUtf8("<b>Zofia Wójcik</b>.")));
    const QString single = SingleUnionText(draw, Book(), P(2));
    EXPECT_EQ(UnionsParagraph(draw, Book(), P(2), false, true, true), u' ' + single + QStringLiteral("\r\n"));
    EXPECT_EQ(UnionsParagraph(draw, Book(), P(2), true, true, true), QString::fromUtf8("Anna Nowak z") + single.mid(1));
    EXPECT_EQ(UnionsParagraph(draw, Book(), P(6), false, true, true), QString());
}

} // namespace
