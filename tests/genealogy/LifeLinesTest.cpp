// The printed life lines every section of the book writes through, each with its own signs.
#include "VxTestSupport.h"

#include "genealogy/LifeLines.h"

namespace {

using vxtest::Person;

// The union lines are expected to begin with these signs exactly, trailing blank included,
// whenever they print anything at all.
const QString kMarriageSign = QString::fromUtf8("∞ ");
const QString kDivorceSign = QString::fromUtf8("ø ");

// One person's birth and death data, together with the text that each of the three renderings in
// the test must give for it.
struct LifeCase {
    const char* name;
    const char* birthDate;  // stored form
    const char* birthPlace;
    bool deceased;
    const char* deathDate;  // stored form
    const char* deathPlace;
    const char* chart;      // the chart box's and the list's birth and death lines, "|" between
    const char* scheme;     // the scheme's line of an entry or a spouse
    const char* children;   // a child's life line in the narrative, with word labels
};

class LifeLineTable : public vxtest::DatabaseTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(LifeLineTable, EverySectionPrintsThePlaceOfAnEventItKnows)
{
    const LifeCase& c = GetParam();
    VX_Osoba p = Person(1, "Jan", "Nowak");
    // Stored dates go through the database parser. By the expectations, "#112051900" prints as
    // "12-05-1900 r." and "#100001970" as the bare year "1970 r.", with a no-break blank before
    // "r.".
    p.BirthDate.ParseStored(QString::fromUtf8(c.birthDate));
    p.BirthPlace = QString::fromUtf8(c.birthPlace);
    // The deceased flag, not the stored death date, decides whether a death part appears: the
    // livingWithAStoredDeath row keeps its 1970 Bochnia death out of all three lines.
    p.Deceased = c.deceased ? 1 : 0;
    p.DeathDate.ParseStored(QString::fromUtf8(c.deathDate));
    p.DeathPlace = QString::fromUtf8(c.deathPlace);
    // With EmptyBirth::SignAlone, an unknown birth still prints its sign without the blank, while
    // a living person's death side is empty; so neitherLiving gives "*|".
    const QString chart = BirthEntryLine(QStringLiteral("* "), p, EmptyBirth::SignAlone) + u'|'
                          + DeathEntryLine(QStringLiteral("+ "), p);
    EXPECT_EQ(chart, QString::fromUtf8(c.chart));
    // The scheme drops the blank after each sign and joins the parts with ", ". A part with
    // nothing to print goes with its separator, so a dead person with no other data gives only
    // "+?".
    EXPECT_EQ(LifeLines(QStringLiteral("*"), QStringLiteral("+"), p, QStringLiteral(", ")), QString::fromUtf8(c.scheme));
    EXPECT_EQ(LifeLines(QStringLiteral("ur. "), QStringLiteral("zm. "), p, QStringLiteral(" ")),
              QString::fromUtf8(c.children));
}

// A place without a date gets "?" before it, and "#NN#" prints like no date at all. The blanks
// around " Bochnia " are dropped, and a dead person without a death date still gets the sign with
// "?".
INSTANTIATE_TEST_SUITE_P(
    Cases, LifeLineTable,
    ::testing::Values(
        LifeCase{"datesOnly", "#112051900", "", true, "#100001970", "", "* 12-05-1900\u00a0r.|+ 1970\u00a0r.",
                 "*12-05-1900\u00a0r., +1970\u00a0r.", "ur. 12-05-1900\u00a0r. zm. 1970\u00a0r."},
        LifeCase{"placesOnly", "", "Kraków", true, "", "Bochnia", "* ? Kraków|+ ? Bochnia", "*? Kraków, +? Bochnia",
                 "ur. ? Kraków zm. ? Bochnia"},
        LifeCase{"datesAndPlaces", "#112051900", "Kraków", true, "#100001970", " Bochnia ",
                 "* 12-05-1900\u00a0r. Kraków|+ 1970\u00a0r. Bochnia", "*12-05-1900\u00a0r. Kraków, +1970\u00a0r. Bochnia",
                 "ur. 12-05-1900\u00a0r. Kraków zm. 1970\u00a0r. Bochnia"},
        LifeCase{"unknownDateMarked", "#NN#", "Kraków", false, "", "", "* ? Kraków|", "*? Kraków", "ur. ? Kraków"},
        LifeCase{"neitherLiving", "", "", false, "", "", "*|", "", ""},
        LifeCase{"deceasedWithoutDate", "#112051900", "", true, "", "", "* 12-05-1900\u00a0r.|+ ?",
                 "*12-05-1900\u00a0r., +?", "ur. 12-05-1900\u00a0r. zm. ?"},
        LifeCase{"deceasedKnownByTheRulesAlone", "", "", true, "", "", "*|+ ?", "+?", "zm. ?"},
        LifeCase{"livingWithAStoredDeath", "", "Kraków", false, "#100001970", "Bochnia", "* ? Kraków|", "*? Kraków",
                 "ur. ? Kraków"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnionCase {
    const char* name;
    const char* marriageDate;  // stored form
    const char* marriagePlace;
    int end;                   // 0 none, 2 divorce
    const char* endDate;
    const char* endPlace;
    const char* marriage;
    const char* divorce;
};

class UnionLineTable : public vxtest::DatabaseTest, public ::testing::WithParamInterface<UnionCase> {};

TEST_P(UnionLineTable, AUnionsEventsAsALifesEvents)
{
    const UnionCase& c = GetParam();
    VX_Rodzina family;
    family.MarriageDate.ParseStored(QString::fromUtf8(c.marriageDate));
    family.MarriagePlace = QString::fromUtf8(c.marriagePlace);
    // EndOfUnion plays the deceased flag's part: 2 brings a divorce line, and 0 keeps a stored end
    // date and place out of it.
    family.EndOfUnion = c.end;
    family.EndDate.ParseStored(QString::fromUtf8(c.endDate));
    family.EndPlace = QString::fromUtf8(c.endPlace);
    EXPECT_EQ(UnionMarriageLine(kMarriageSign, family), QString::fromUtf8(c.marriage));
    EXPECT_EQ(UnionDivorceLine(kDivorceSign, family), QString::fromUtf8(c.divorce));
}

// Like a death, an ended union with nothing known prints "ø ?", whereas a marriage with no date or
// place prints nothing, not even its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnionLineTable,
    ::testing::Values(UnionCase{"datesAndPlaces", "#105051950", "Kraków", 2, "#100001960", "Poznań",
                                "∞ 05-05-1950\u00a0r. Kraków", "ø 1960\u00a0r. Poznań"},
                      UnionCase{"placesOnly", "", "Kraków", 2, "", "Poznań", "∞ ? Kraków", "ø ? Poznań"},
                      UnionCase{"endedWithoutDateOrPlace", "#105051950", "", 2, "", "", "∞ 05-05-1950\u00a0r.", "ø ?"},
                      UnionCase{"nothingKnownNotEnded", "", "", 0, "#100001960", "Poznań", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
