/*
 * Checks the helpers that write a person's life, counts, pronouns and unions as Polish or English
 * prose. The PhraseKit fixture builds a person whose dates go through datetest::Stored. Each
 * parameterised suite calls UseLanguage before calling a helper, and expected Polish texts are
 * built from UTF-8. The last tests cover how the tree picks the node that stands for a person in a
 * given union, and how a translated format with extra conversions is filled.
 */
#include "NarrativeFixture.h"

#include "renderer/PhraseKit.h"

#include <gtest/gtest.h>

namespace {

using renderertest::NarrativeFixture;

// Person builds a person with Id 1, stores Deceased as 1 or 0, and passes both dates through
// datetest::Stored. Death and burial default to empty, so a call with two strings describes only
// the birth.
class PhraseKit : public NarrativeFixture {
protected:
    // A person with the stored birth and death dates and places.
    VX_Osoba Person(int sex, bool deceased, const char* born, const char* birthPlace, const char* died = "",
                    const char* deathPlace = "", const char* burial = "")
    {
        VX_Osoba p;
        p.Id = 1;
        p.Sex = sex;
        p.Deceased = deceased ? 1 : 0;
        p.BirthDate = datetest::Stored(born);
        p.BirthPlace = QString::fromUtf8(birthPlace);
        p.DeathDate = datetest::Stored(died);
        p.DeathPlace = QString::fromUtf8(deathPlace);
        p.BurialPlace = QString::fromUtf8(burial);
        return p;
    }
};

// One life-sentence row: the language, the sex (0 is written in feminine forms, 1 and 2 in
// masculine ones), whether the person is dead, the stored dates, places and burial, and the exact
// sentence expected.
struct LifeCase {
    const char* name;
    const char* language;
    int sex;
    bool deceased;
    const char* born;
    const char* birthPlace;
    const char* died;
    const char* deathPlace;
    const char* burial;
    const char* expected;
};

class LifeSentences : public PhraseKit, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(LifeSentences, ReadAsProse)
{
    const LifeCase& c = GetParam();
    UseLanguage(c.language);
    const VX_Osoba p = Person(c.sex, c.deceased, c.born, c.birthPlace, c.died, c.deathPlace, c.burial);
    // The second argument precedes a non-empty sentence and the third ends it, so a person with
    // nothing known yields only ".".
    EXPECT_EQ(LifeSentence(draw, p, QStringLiteral(" "), QStringLiteral(".")), R(c.expected));
}

// A living person's recorded death date is left out, and unknown sex takes masculine forms. Ages
// count whole years: 1900 to 1901 gives 1 year, and the same year gives "less than a year". Rough
// dates make the age "about", a death before birth gives no age, and missing death data becomes
// the braced placeholder. Day and month are joined by a no-break space.
INSTANTIATE_TEST_SUITE_P(
    Cases, LifeSentences,
    ::testing::Values(
        LifeCase{"deadMan", "PL", 1, true, "#103051901", "Kraków", "#108011970", "Poznań", "Cmentarz Junikowo",
                 " urodził się 3\u00a0maja 1901 r. w Krakowie, zmarł 8\u00a0stycznia 1970 r. w Poznaniu, mając 68 lat, "
                 "miejsce pochówku: Cmentarz Junikowo."},
        LifeCase{"deadWomanWithoutDeathData", "PL", 0, true, "#100001899", "", "", "", "",
                 " urodziła się w 1899 r., zmarła {brak daty i miejsca zgonu}."},
        LifeCase{"livingWomanWithDeathDateRecorded", "PL", 0, false, "#112061950", "Lwów", "#101012000", "", "",
                 " urodziła się 12\u00a0czerwca 1950 r. we Lwowie."},
        LifeCase{"unknownSexIsMasculine", "PL", 2, true, "", "", "#100051944", "", "", " zmarł w maju 1944 r."},
        LifeCase{"placeOutsideTheDictionary", "PL", 1, false, "", "Wadowice", "", "", "",
                 " urodził się w miejscowości Wadowice."},
        LifeCase{"yearOnlyDatesCountToTheEndOfTheDeathYear", "PL", 0, true, "#100001900", "", "#100001901", "", "",
                 " urodziła się w 1900 r., zmarła w 1901 r., mając 1 rok."},
        LifeCase{"diedInTheYearOfBirth", "PL", 0, true, "#100001900", "", "#100001900", "", "",
                 " urodziła się w 1900 r., zmarła w 1900 r., mając mniej niż rok."},
        LifeCase{"nothingKnown", "PL", 1, false, "", "", "", "", "", "."},
        LifeCase{"roughDatesGiveARoughAge", "PL", 1, true, "#200001900", "", "#100111944", "", "",
                 " urodził się przed 1900 r., zmarł w listopadzie 1944 r., mając około 44 lat."},
        LifeCase{"deathBeforeAYearCountsToTheYearBefore", "PL", 1, true, "#119031925", "", "#200001988", "", "",
                 " urodził się 19\u00a0marca 1925 r., zmarł przed 1988 r., mając około 62 lat."},
        LifeCase{"toAboutReadsAsInTheCharts", "PL", 0, true, "#900001870", "", "#100001935", "", "",
                 " urodziła się do około 1870 r., zmarła w 1935 r., mając około 65 lat."},
        LifeCase{"deathBeforeBirthTellsNoAge", "PL", 0, true, "#100001950", "", "#100001940", "", "",
                 " urodziła się w 1950 r., zmarła w 1940 r."},
        LifeCase{"englishRoughAge", "EN", 1, true, "#700001895", "", "#100001960", "", "",
                 " was born about 1895, died in 1960, aged about 65."},
        LifeCase{"englishDeadMan", "EN", 1, true, "#103051901", "Gniezno", "#108011970", "", "St Mary's",
                 " was born on 3\u00a0May 1901 in Gniezno, died on 8\u00a0January 1970, aged 68, burial place: St Mary's."},
        LifeCase{"englishWomanWithoutDeathData", "EN", 0, true, "#100051899", "", "", "", "",
                 " was born in May 1899, died {date and place of death unknown}."}),
    [](const auto& info) { return std::string(info.param.name); });

// Each count takes the noun form of the Polish rule, past the tables of the old program too.
struct CountCase {
    int n;
    const char* years;
    const char* generations;
    const char* children;
};

class PolishCounts : public PhraseKit, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PolishCounts, AgreeWithTheirNoun)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(YearsText(c.n), QString::fromUtf8(c.years));
    EXPECT_EQ(GenerationsWord(c.n), QString::fromUtf8(c.generations));
    EXPECT_EQ(ChildrenCountText(c.n, QStringLiteral(" ")), QString::fromUtf8(c.children));
}

// 2, 4, 22, 23 and 104 take "lata", while 5, 10 through 14, 21, 25 and 112 take "lat". Children
// are named with collective words up to ten and with digits from 11 on. Zero gets texts of its own
// in all three helpers.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolishCounts,
    ::testing::Values(CountCase{0, "mniej niż rok", "więcej niż 21 pokoleń", " ? dzieci"},
                      CountCase{1, "1 rok", "1 pokolenie", " jedno dziecko"},
                      CountCase{2, "2 lata", "2 pokolenia", " dwoje dzieci"},
                      CountCase{4, "4 lata", "4 pokolenia", " czworo dzieci"},
                      CountCase{5, "5 lat", "5 pokoleń", " pięcioro dzieci"},
                      CountCase{10, "10 lat", "10 pokoleń", " dziesięcioro dzieci"},
                      CountCase{11, "11 lat", "11 pokoleń", " 11 dzieci"},
                      CountCase{12, "12 lat", "12 pokoleń", " 12 dzieci"},
                      CountCase{14, "14 lat", "14 pokoleń", " 14 dzieci"},
                      CountCase{21, "21 lat", "21 pokoleń", " 21 dzieci"},
                      CountCase{22, "22 lata", "22 pokolenia", " 22 dzieci"},
                      CountCase{23, "23 lata", "23 pokolenia", " 23 dzieci"},
                      CountCase{25, "25 lat", "25 pokoleń", " 25 dzieci"},
                      CountCase{104, "104 lata", "104 pokolenia", " 104 dzieci"},
                      CountCase{112, "112 lat", "112 pokoleń", " 112 dzieci"}),
    [](const auto& info) { return "n" + std::to_string(info.param.n); });

struct WordCase {
    const char* language;
    int sex;
    bool deceased;
    const char* words;   // who, his-her, born, died, became, one union, spouse, partner, be
};

class WordChoosers : public PhraseKit, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordChoosers, FollowSexAndLife)
{
    const WordCase& c = GetParam();
    UseLanguage(c.language);
    const VX_Osoba p = Person(c.sex, c.deceased, "", "");
    const QStringList words{WhoWord(p), HisHerWord(p), BirthVerb(p), DeathVerb(p), BecameVerb(p),
                            OneUnionText(p), SpouseWord(p, true), SpouseWord(p, false), BeVerb(p, false)};
    // Joining the nine words with "|" compares them in one check and shows the whole row on
    // failure.
    EXPECT_EQ(words.join(u'|'), QString::fromUtf8(c.words));
}

// Sex 0 takes feminine forms, and both 1 and 2 take masculine ones. Only the be-verb follows life:
// present for the living, past for the dead.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordChoosers,
    ::testing::Values(
        WordCase{"PL", 0, false, "która|Jej|urodziła się|zmarła|została|Zawarła jeden związek|małżonką|partnerką|jest"},
        WordCase{"PL", 0, true, "która|Jej|urodziła się|zmarła|została|Zawarła jeden związek|małżonką|partnerką|była"},
        WordCase{"PL", 1, true, "który|Jego|urodził się|zmarł|został|Zawarł jeden związek|małżonkiem|partnerem|był"},
        WordCase{"PL", 2, false, "który|Jego|urodził się|zmarł|został|Zawarł jeden związek|małżonkiem|partnerem|jest"},
        WordCase{"EN", 0, true, "who|Her|was born|died|was|She entered into one union|wife|partner|was"},
        WordCase{"EN", 1, false, "who|His|was born|died|was|He entered into one union|husband|partner|is"}),
    [](const auto& info) {
        return std::string(info.param.language) + "Sex" + std::to_string(info.param.sex) +
               (info.param.deceased ? "Dead" : "Living");
    });

TEST_F(PhraseKit, BeVerbForcedIntoThePastAndTheOtherSmallChoosers)
{
    const VX_Osoba woman = Person(0, false, "", "");
    // Passing true forces the past form even for a living woman.
    EXPECT_EQ(BeVerb(woman, true), QString::fromUtf8("była"));
    EXPECT_EQ(OfWhichWord(true), QString::fromUtf8("z którego"));
    EXPECT_EQ(OfWhichWord(false), QString::fromUtf8("z których"));
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c"), d = QStringLiteral("d");
    // A living woman gets the first text and a dead person of unknown sex the fourth.
    EXPECT_EQ(TextBySexAndLife(woman, a, b, c, d), a);
    EXPECT_EQ(TextBySexAndLife(Person(2, true, "", ""), a, b, c, d), d);
}

TEST_F(PhraseKit, UnionDateAndPlace)
{
    VX_Rodzina u;
    // An empty union writes nothing. A place alone, then a date with the place, then a date alone
    // are written in turn; the date-only text ends in a space.
    EXPECT_FALSE(UnionHasDateOrPlace(u));
    EXPECT_EQ(UnionDatePlaceText(draw, u), QString());
    u.MarriagePlace = QString::fromUtf8("Poznań");
    EXPECT_EQ(UnionDatePlaceText(draw, u), QString::fromUtf8(" w Poznaniu"));
    u.MarriageDate = datetest::Stored("#112061925");
    EXPECT_EQ(UnionDatePlaceText(draw, u), R(" 12\u00a0czerwca 1925 r. w Poznaniu"));
    u.MarriagePlace.clear();
    EXPECT_EQ(UnionDatePlaceText(draw, u), R(" 12\u00a0czerwca 1925 r. "));
    // A marriage date alone does not count as event data here, while an end place does.
    EXPECT_FALSE(FamilyHasEventData(u));
    u.EndPlace = QStringLiteral("Gniezno");
    EXPECT_TRUE(FamilyHasEventData(u));
}

TEST_F(PhraseKit, TheBookEntryOfAPersonPrefersTheSpouseEntryOfTheUnion)
{
    // The same node object is reused, so fields set for one AddNode carry over to the next: the
    // second node keeps Id 5, and person 6's first node is still a spouse entry.
    VX_Osoba node;
    node.Id = 5;
    node.AncestorNumber = 2;
    tree.AddNode(node);
    node.SpouseEntry = true;
    node.SpouseUnion = 40;
    node.AncestorNumber = 9;
    tree.AddNode(node);
    // The spouse entry of union 40 wins over the plain node. Another union falls back to the plain
    // node at 2, and a person never added gives nullptr.
    EXPECT_EQ(tree.FindUnionEntry(5, 40)->AncestorNumber, 9);
    EXPECT_EQ(tree.FindUnionEntry(5, 41)->AncestorNumber, 2);
    EXPECT_EQ(tree.FindUnionEntry(6, 40), nullptr);
    // without an entry of the union: the first node of the person, a spouse entry too
    node.Id = 6;
    node.SpouseUnion = 42;
    node.AncestorNumber = 11;
    tree.AddNode(node);
    node.SpouseEntry = false;
    node.SpouseUnion = -1;
    node.AncestorNumber = 12;
    tree.AddNode(node);
    // When the person has no entry for the union asked about, the person's first node is returned,
    // even when it is a spouse entry of another union.
    EXPECT_EQ(tree.FindUnionEntry(6, 43)->AncestorNumber, 11);
    EXPECT_EQ(tree.FindUnionEntry(6, 42)->AncestorNumber, 11);
}

TEST_F(PhraseKit, ATranslatorsFormatWithOtherConversionsStillReads)
{
    // The Polish years label is replaced by a format holding other conversions. Only %s takes the
    // number; the rest stay as literal text.
    gLangManager->SetTextIn(QStringLiteral("LABEL_WIEK_LAT"), QStringLiteral("PL"), QStringLiteral("%s lat %d %ls %x"));
    EXPECT_EQ(YearsText(30), QStringLiteral("30 lat %d %ls %x"));
}

} // namespace
