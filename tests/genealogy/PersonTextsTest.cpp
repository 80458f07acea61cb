/*
 * Checks how a person's name and birth and death lines become text. FormatName depends on a
 * numeric mode and on the shared globals gNameLanguage and gMaidenNamePrefix, which each name case
 * sets for itself, and which UpdateNameTexts is shown to fill. The line tests parse one stored
 * date and pass it, with a place, prefix, separator and sign, to BirthLine or DeathLine.
 */
#include "VxTestSupport.h"

namespace {

using vxtest::Person;

// number is the ancestor number that mode 100 puts in front of the name.
struct NameCase {
    const char* name;
    const char* given;
    const char* surname;
    const char* maiden;
    qint64 number;
    int mode;
    const char* language;
    const char* expected;
};

class FormatNameTable : public vxtest::DatabaseTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FormatNameTable, BuildsTheNameOfTheMode)
{
    const NameCase& c = GetParam();
    // Both globals are shared across tests, so each case sets them itself. "PL" puts the prefix
    // before the maiden name, while "EN" puts the maiden name in parentheses.
    gNameLanguage = QString::fromLatin1(c.language);
    gMaidenNamePrefix = QStringLiteral("z d. ");
    VX_Osoba p = Person(1, c.given, c.surname, c.maiden);
    p.AncestorNumber = c.number;
    EXPECT_EQ(p.FormatName(c.mode), QString::fromUtf8(c.expected));
}

// Modes 1 and 4 put the given name first, 2 and 3 the surname first. Only 3, 4 and 120 add the
// maiden name, and they leave it out when it matches the surname apart from case and blanks. Mode
// 120 writes "N.N." for a missing given name. Mode 100 prefixes "number. " and uses the maiden
// name as the surname.
INSTANTIATE_TEST_SUITE_P(
    Modes, FormatNameTable,
    ::testing::Values(
        NameCase{"man_mode1", "Jan", "Nowak", "", -1, 1, "PL", "Jan Nowak"},
        NameCase{"man_mode2", "Jan", "Nowak", "", -1, 2, "PL", "Nowak Jan"},
        NameCase{"man_mode3", "Jan", "Nowak", "", -1, 3, "PL", "Nowak Jan"},
        NameCase{"man_mode4", "Jan", "Nowak", "", -1, 4, "PL", "Jan Nowak"},
        NameCase{"man_mode120", "Jan", "Nowak", "", -1, 120, "PL", "Jan Nowak"},
        NameCase{"woman_mode1_noMaiden", "Anna", "Kowalska", "Nowak", 5, 1, "PL", "Anna Kowalska"},
        NameCase{"woman_mode2_noMaiden", "Anna", "Kowalska", "Nowak", 5, 2, "PL", "Kowalska Anna"},
        NameCase{"woman_mode3", "Anna", "Kowalska", "Nowak", 5, 3, "PL", "Kowalska Anna z d. Nowak"},
        NameCase{"woman_mode4", "Anna", "Kowalska", "Nowak", 5, 4, "PL", "Anna Kowalska z d. Nowak"},
        NameCase{"woman_mode120", "Anna", "Kowalska", "Nowak", 5, 120, "PL", "Anna Kowalska z d. Nowak"},
        NameCase{"woman_mode100_birthSurname", "Anna", "Kowalska", "Nowak", 5, 100, "PL", "5. Anna Nowak"},
        NameCase{"otherLanguage_parentheses", "Anna", "Kowalska", "Nowak", 5, 4, "EN", "Anna Kowalska (Nowak)"},
        NameCase{"sameMaiden_caseAndBlanks_mode3", "Anna", "Kowalska", " kowalska", 5, 3, "PL", "Kowalska Anna"},
        NameCase{"sameMaiden_mode120", "Anna", "Kowalska", " kowalska", 5, 120, "PL", "Anna Kowalska"},
        NameCase{"sameMaiden_mode100_usesMaiden", "Anna", "Kowalska", " kowalska", 5, 100, "PL", "5. Anna  kowalska"},
        NameCase{"mode100_surnameWithoutMaiden", "Jan", "Nowak", "", 12, 100, "PL", "12. Jan Nowak"},
        NameCase{"mode100_noNumber", "Jan", "Nowak", "", -1, 100, "PL", "-1. Jan Nowak"},
        NameCase{"mode100_largeNumber", "Jan", "Nowak", "", 4611686018427387904LL, 100, "PL",
                 "4611686018427387904. Jan Nowak"},
        NameCase{"noNames_mode1", "", "", "", 7, 1, "PL", ""},
        NameCase{"noNames_mode2", "", "", "", 7, 2, "PL", ""},
        NameCase{"noNames_mode4", "", "", "", 7, 4, "PL", ""},
        NameCase{"noNames_mode120", "", "", "", 7, 120, "PL", "N.N."},
        NameCase{"noNames_mode100", "", "", "", 7, 100, "PL", "7. N.N."},
        NameCase{"onlySurname_mode1", "", "Nowak", "", 7, 1, "PL", "Nowak"},
        NameCase{"onlySurname_mode120", "", "Nowak", "", 7, 120, "PL", "N.N. Nowak"},
        NameCase{"onlySurname_mode100", " ", "Nowak", "", 7, 100, "PL", "7. N.N. Nowak"},
        NameCase{"onlyGiven_mode2", "Jan", "", "", 7, 2, "PL", "Jan"},
        NameCase{"blanksTrimmed_mode120", "  Jan  ", " Nowak ", "", 7, 120, "PL", "Jan  Nowak"},
        NameCase{"onlyMaiden_mode120", "", "", "Lis", 7, 120, "PL", "N.N. z d. Lis"},
        NameCase{"onlyMaiden_mode3", "", "", "Lis", 7, 3, "PL", " z d. Lis"}),
    [](const auto& info) { return std::string(info.param.name); });

class PersonTexts : public vxtest::DatabaseTest {};

TEST_F(PersonTexts, ABlankPlaceOfTheTreeIsNoUnnamedPerson)
{
    // Id -1 marks a blank place in the tree, and mode 100 then gives only the number and period,
    // without "N.N.".
    VX_Osoba blank = Person(-1);
    blank.AncestorNumber = 7;
    EXPECT_EQ(blank.FormatName(100), QStringLiteral("7."));
}

TEST_F(PersonTexts, MaidenTextCanGoOnItsOwnLineBetweenTwoTexts)
{
    const VX_Osoba p = Person(1, "Anna", "Kowalska", "Nowak");
    // A true second argument moves the maiden text onto its own line after CR LF. The third and
    // fourth texts wrap the maiden text alone.
    EXPECT_EQ(p.FormatName(120, true), QStringLiteral("Anna Kowalska\r\nz d. Nowak"));
    EXPECT_EQ(p.FormatName(3, false, QStringLiteral("<i>"), QStringLiteral("</i>")),
              QStringLiteral("Kowalska Anna <i>z d. Nowak</i>"));
    // Without a differing maiden name the two texts are not used.
    EXPECT_EQ(Person(2, "Jan", "Nowak").FormatName(4, true, QStringLiteral("<i>"), QStringLiteral("</i>")),
              QStringLiteral("Jan Nowak"));
}

TEST_F(PersonTexts, MaidenPrefixFollowsTheLanguageText)
{
    // UpdateNameTexts sets both globals, so this test reads them after the call rather than
    // setting them.
    UpdateNameTexts();
    // No-break blanks keep "z d." with the maiden name at a line end.
    EXPECT_EQ(gMaidenNamePrefix, QStringLiteral("z\u00A0d.\u00A0"));
    EXPECT_EQ(gNameLanguage, QStringLiteral("PL"));
    EXPECT_EQ(Person(1, "Anna", "Kowalska", "Nowak").MaidenNameText(), QStringLiteral("z\u00A0d.\u00A0Nowak"));
}

struct LineCase {
    const char* name;
    bool death;           // DeathLine instead of BirthLine
    const char* date;     // stored form
    const char* place;
    // This is an int, so a row can show that any non-zero value counts as dead.
    int deceased;
    const char* prefix;
    bool withPlace;
    bool flag;            // always (birth) or mark missing (death)
    const char* expected;
};

class LineTable : public vxtest::DatabaseTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTable, BuildsTheLine)
{
    const LineCase& c = GetParam();
    VX_Osoba p = Person(1, "Jan", "Nowak");
    p.Deceased = c.deceased;
    VXData date;
    date.ParseStored(QString::fromUtf8(c.date));
    const QString prefix = QString::fromUtf8(c.prefix);
    // The separator stands between the prefix and the line only when both have text: "Jan, * " but
    // "* " alone and plain "Jan".
    const QString separator = QStringLiteral(", ");
    if (c.death) {
        p.DeathDate = date;
        p.DeathPlace = QString::fromUtf8(c.place);
        EXPECT_EQ(p.DeathLine(prefix, separator, QStringLiteral("+ "), c.withPlace, c.flag), QString::fromUtf8(c.expected));
    } else {
        p.BirthDate = date;
        p.BirthPlace = QString::fromUtf8(c.place);
        EXPECT_EQ(p.BirthLine(prefix, separator, QStringLiteral("* "), c.withPlace, c.flag), QString::fromUtf8(c.expected));
    }
}

// A birth with no date and no always flag prints only the prefix, even with a place, while "#NN#"
// prints "? Kraków". A living person's death line is just the prefix, even with a date. A dead
// person without a date gets "+ ?" when marked and the bare "+ " otherwise.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTable,
    ::testing::Values(
        LineCase{"birth_dateAndPlace", false, "#112051900", "Kraków", 0, "", true, false, "* 12-05-1900\u00a0r. Kraków"},
        LineCase{"birth_placeLeftOut", false, "#112051900", "Kraków", 0, "", false, false, "* 12-05-1900\u00a0r."},
        LineCase{"birth_afterPrefix", false, "#700001900", "", 0, "Jan", true, false, "Jan, * około 1900\u00a0r."},
        LineCase{"birth_noDate_placeNotShown", false, "", "Kraków", 0, "Jan", true, false, "Jan"},
        LineCase{"birth_noDate_always", false, "", "Kraków", 0, "Jan", true, true, "Jan, * "},
        LineCase{"birth_noDate_always_noPrefix", false, "", "Kraków", 0, "", true, true, "* "},
        LineCase{"birth_unknownDate", false, "#NN#", "Kraków", 0, "", true, false, "* ? Kraków"},
        LineCase{"death_living_prefixOnly", true, "#101011950", "Kraków", 0, "Jan", true, true, "Jan"},
        LineCase{"death_dateAndPlace", true, "#101011950", "Kraków", 1, "Jan", true, false, "Jan, + 01-01-1950\u00a0r. Kraków"},
        LineCase{"death_noDate_marked", true, "", "Kraków", 1, "Jan", true, true, "Jan, + ?"},
        LineCase{"death_noDate_unmarked", true, "", "Kraków", 1, "", true, false, "+ "},
        LineCase{"death_anyNonZeroIsDead", true, "#200001950", "", 2, "", false, false, "+ przed 1950\u00a0r."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
