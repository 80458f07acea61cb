/*
 * Tests CustomFieldsText, which joins a person's attribute values under configured labels into one
 * text, and GraveCardText, which picks a grave card by person id. The fixture gives person 7 two
 * attributes and the project two VXAtr entries, each pairing a label with an attribute name. Each
 * test then changes the project's separator, enclosing pair, bold flag, NewLine or Dotyczy values,
 * or the base's field labels, and compares the result with an exact string. Text() passes the
 * fixture's draw and base, so every call sees the project state set just before it.
 */
#include "NarrativeFixture.h"

#include "renderer/CustomFields.h"

#include <gtest/gtest.h>

namespace {

using renderertest::NarrativeFixture;

class CustomFields : public NarrativeFixture {
protected:
    CustomFields()
    {
        person.Id = 7;
        // The value has a blank on each side, yet every expected text shows it as "Kowal", so
        // values are trimmed before they are joined.
        person.AddAttribute(QStringLiteral("Zawod"), QStringLiteral(" Kowal "));
        person.AddAttribute(QStringLiteral("Parafia"), QStringLiteral("Gdańsk"));
        // The order of the entries sets the order of the joined text: the "Zawod" entry comes
        // first in every expected string.
        project->VXAtr = {GF_VXAtr{QStringLiteral("Zawód:"), QStringLiteral("Zawod"), 0, false},
                          GF_VXAtr{QStringLiteral("Parafia:"), QStringLiteral("Parafia"), 0, false}};
    }
    // With leadIn set, the separator is also written ahead of the first field, as the two leadIn
    // cases show.
    QString Text(bool leadIn = false) const { return CustomFieldsText(draw, base, person, leadIn); }

    VX_Osoba person;
};

// One row of the separator table. name becomes the test's name, the next five fields go into the
// project and the call, and expected is the exact result as UTF-8.
struct SeparatorCase {
    const char* name;
    const char* separator;
    const char* startEnd;
    bool bold;
    bool newLine;
    bool leadIn;
    const char* expected;
};

class CustomFieldSeparators : public CustomFields, public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(CustomFieldSeparators, JoinTheLabelledValues)
{
    const SeparatorCase& c = GetParam();
    project->VXAtrSeperator = QString::fromUtf8(c.separator);
    project->VXAtrStartEnd = QString::fromUtf8(c.startEnd);
    project->VXAtrNameBold = c.bold;
    project->VXAtr[0].NewLine = c.newLine;
    EXPECT_EQ(Text(c.leadIn), QString::fromUtf8(c.expected));
}

// "NL" and "2NL" give one or two CRLF breaks, and any other separator is inserted as written. A
// two-character startEnd encloses the whole text in its two characters, while the three-character
// "(-)" encloses nothing. NewLine on an entry moves its value to the next line only when the
// separator is a line break. Bold wraps only the labels in <b> tags.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomFieldSeparators,
    ::testing::Values(
        SeparatorCase{"lineBreak", "NL", "", false, false, false, "Zawód: Kowal\r\nParafia: Gdańsk"},
        SeparatorCase{"emptyLine", "2NL", "", false, false, false, "Zawód: Kowal\r\n\r\nParafia: Gdańsk"},
        SeparatorCase{"textSeparator", "; ", "", false, false, false, "Zawód: Kowal; Parafia: Gdańsk"},
        SeparatorCase{"enclosed", "; ", "()", false, false, false, "(Zawód: Kowal; Parafia: Gdańsk)"},
        SeparatorCase{"threeCharactersEncloseNothing", "; ", "(-)", false, false, false, "Zawód: Kowal; Parafia: Gdańsk"},
        SeparatorCase{"boldLabels", ", ", "", true, false, false, "<b>Zawód:</b> Kowal, <b>Parafia:</b> Gdańsk"},
        SeparatorCase{"labelOnItsOwnLine", "NL", "", false, true, false, "Zawód:\r\n Kowal\r\nParafia: Gdańsk"},
        SeparatorCase{"newLineFlagNeedsLineSeparator", ", ", "", false, true, false, "Zawód: Kowal, Parafia: Gdańsk"},
        SeparatorCase{"leadInLine", "NL", "", false, false, true, "\r\nZawód: Kowal\r\nParafia: Gdańsk"},
        SeparatorCase{"leadInEmptyLine", "2NL", "", false, false, true, "\r\n\r\nZawód: Kowal\r\n\r\nParafia: Gdańsk"}),
    [](const auto& info) { return std::string(info.param.name); });

// The result is empty, with no lead-in, both when the person has no attributes and when the only
// entry's attribute name is "-1", even though the person holds a value under that name.
TEST_F(CustomFields, WithoutValuesGivesNothingNotEvenTheLeadIn)
{
    project->VXAtrSeperator = QStringLiteral("NL");
    person.Attributes.clear();
    EXPECT_EQ(Text(true), QString());
    project->VXAtr = {GF_VXAtr{QStringLiteral("Zawód:"), QStringLiteral("-1"), 0, false}};
    person.AddAttribute(QStringLiteral("-1"), QStringLiteral("x"));
    EXPECT_EQ(Text(true), QString());
}

// Dotyczy chooses whom an entry applies to. With 0 it shows for everyone, with 2 only for a
// deceased person and with 1 only for a living one, as the three calls show while Deceased and the
// values change.
TEST_F(CustomFields, AppliesToTheLivingOrTheDeadAsChosen)
{
    project->VXAtrSeperator = QStringLiteral(", ");
    project->VXAtr[1].Dotyczy = 2;
    EXPECT_EQ(Text(), QStringLiteral("Zawód: Kowal"));
    person.Deceased = 1;
    EXPECT_EQ(Text(), QString::fromUtf8("Zawód: Kowal, Parafia: Gdańsk"));
    project->VXAtr[0].Dotyczy = 1;
    EXPECT_EQ(Text(), QString::fromUtf8("Parafia: Gdańsk"));
}

// A [#POLE_n#] placeholder in a label takes entry n of base.FieldLabels, counting from 1, so 1 and
// 4 pick the two non-empty labels. An empty label drops the label and its blank, and the second
// value stands alone after the separator.
TEST_F(CustomFields, LabelsTakeTheDatabaseFieldLabelsAndMayBeEmpty)
{
    project->VXAtrSeperator = QStringLiteral(", ");
    base.FieldLabels = {QStringLiteral("Wyznanie"), QString(), QString(), QStringLiteral("Stan")};
    project->VXAtr[0].Etykieta = QStringLiteral("[#POLE_1#] i [#POLE_4#]:");
    project->VXAtr[1].Etykieta.clear();
    EXPECT_EQ(Text(), QString::fromUtf8("Wyznanie i Stan: Kowal, Gdańsk"));
}

// The result is the prefix plus the cemetery name and section, joined by the given separator, from
// the first card whose comma-enclosed Dotyczy list holds the id. The card for 17 and the empty
// card are skipped, and the later card for the same id is ignored. Id 1, which no card names, and
// -1 both give an empty string with no prefix.
TEST_F(CustomFields, GraveCardOfTheFirstCardNamingThePerson)
{
    VX_KartaG unrelated;
    unrelated.Dotyczy = QStringLiteral(",17,");
    unrelated.CmNazwa = QStringLiteral("Cmentarz Salwatorski");
    VX_KartaG empty;
    VX_KartaG first;
    first.Dotyczy = QStringLiteral(",3,7,");
    first.CmNazwa = QStringLiteral("Cmentarz Rakowicki");
    first.CmKwatera = QStringLiteral("kw. LXV");
    VX_KartaG second = first;
    second.CmNazwa = QStringLiteral("Powązki");
    for (const VX_KartaG& card : {unrelated, empty, first, second})
        base.AddGraveCard(card);
    const QString prefix = QStringLiteral("\r\nKarta grobu: ");
    EXPECT_EQ(GraveCardText(base, 7, prefix, QStringLiteral(" | ")), prefix + QStringLiteral("Cmentarz Rakowicki | kw. LXV"));
    EXPECT_EQ(GraveCardText(base, 1, prefix, QStringLiteral(" | ")), QString());
    EXPECT_EQ(GraveCardText(base, -1, prefix, QStringLiteral(" | ")), QString());
}

} // namespace
