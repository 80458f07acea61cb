/*
 * Checks ConvertGedcomDate, which rewrites a GEDCOM date as day-month-year text with the qualifier
 * words the expected strings show, against a table of named rows. Any text it cannot read as a
 * whole comes back as written, and PrintTo names a failing row.
 */
#include "genealogy/GedcomDates.h"

#include "GedcomTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Input and expected are UTF-16 literals so the rows can hold national letters and the en dash.
struct DateCase {
    const char* name;
    const char16_t* input;
    const char16_t* expected;
};

void PrintTo(const DateCase& row, std::ostream* out)
{
    *out << row.name;
}

class GedcomDates : public ::testing::TestWithParam<DateCase> {};

// Each row runs alone. An empty input gives empty output, and so does a qualifier with nothing
// after it, such as ABT or ABT.; a four-character text that is not a number, such as 497?, comes
// back as written.
TEST_P(GedcomDates, RewritesToDayMonthYearText)
{
    EXPECT_EQ(ConvertGedcomDate(QString::fromUtf16(GetParam().input)), QString::fromUtf16(GetParam().expected));
}

// Worked row: 2 Jan 1900 gives 02-01-1900, with the day padded to two digits, the month as its
// number and the year kept. Years are padded to four digits (849 gives 0849, AFT 1 gives po 0001),
// but a span of doubt such as 935/950 stays unpadded. FROM-TO and BET-AND give a - b; a missing
// second date leaves the first alone, while BET without AND is kept as written. BC is written
// after the padded year. INT keeps only its date. Runs of blanks collapse, and case does not
// matter. Month-first order, long month names, two months and an impossible day come back as
// written.
INSTANTIATE_TEST_SUITE_P(
    Table, GedcomDates,
    ::testing::Values(
        DateCase{"Empty", u"", u""},
        DateCase{"FullDate", u"12 JAN 1900", u"12-01-1900"},
        DateCase{"OneDigitDayPadded", u"2 Jan 1900", u"02-01-1900"},
        DateCase{"MonthYear", u"JAN 1900", u"01-1900"},
        DateCase{"YearAlone", u"1900", u"1900"},
        DateCase{"FourCharactersQualifierAlone", u"ABT.", u""},
        DateCase{"FourCharactersNotANumberAsWritten", u"497?", u"497?"},
        DateCase{"About", u"ABT 1900", u"około 1900"},
        DateCase{"AboutWithFullStop", u"abt. 1900", u"około 1900"},
        DateCase{"Calculated", u"CAL 1900", u"około 1900"},
        DateCase{"Estimated", u"EST 1900", u"około 1900"},
        DateCase{"Before", u"BEF 3 MAR 1850", u"przed 03-03-1850"},
        DateCase{"After", u"AFT 1900", u"po 1900"},
        DateCase{"AfterShortYearPadded", u"AFT 1", u"po 0001"},
        DateCase{"QualifierAloneIsNoDate", u"ABT", u""},
        DateCase{"From", u"FROM 1900", u"od 1900"},
        DateCase{"To", u"TO 1910", u"do 1910"},
        DateCase{"FromTo", u"FROM 1900 TO 1910", u"1900 - 1910"},
        DateCase{"Between", u"BET 1900 AND 1910", u"1900 - 1910"},
        DateCase{"AboutFullDate", u"ABT 12 JAN 1900", u"około 12-01-1900"},
        DateCase{"BetweenWithoutSecond", u"BET 1900 AND", u"1900"},
        DateCase{"FromWithoutSecond", u"FROM 1900 TO", u"1900"},
        DateCase{"BetweenWithoutAndAsWritten", u"BET 1900", u"BET 1900"},
        DateCase{"FromDayToYear", u"FROM 5 OCT 1900 TO 1910", u"05-10-1900 - 1910"},
        DateCase{"FromDateToDate", u"FROM 1 JAN 1900 TO 2 FEB 1910", u"01-01-1900 - 02-02-1910"},
        DateCase{"BetweenDates", u"BET 1 JAN 1900 AND 31 DEC 1900", u"01-01-1900 - 31-12-1900"},
        DateCase{"AboutMonthYear", u"ABT JAN 1900", u"około 01-1900"},
        DateCase{"DecemberYear", u"DEC 1899", u"12-1899"},
        DateCase{"MonthFirstAsWritten", u"DEC 24 1899", u"DEC 24 1899"},
        DateCase{"LongMonthNameAsWritten", u"12 January 1900", u"12 January 1900"},
        DateCase{"InterpretedTakesItsDate", u"INT 1900 (about)", u"1900"},
        DateCase{"PhraseAsWritten", u"(stillborn)", u"(stillborn)"},
        DateCase{"LowerCase", u"abt 2 feb 1900", u"około 02-02-1900"},
        DateCase{"NationalLettersAsWritten", u"1195–1226 or ząb", u"1195–1226 or ząb"},
        DateCase{"TwoMonthsAsWritten", u"1 JAN FEB 1900", u"1 JAN FEB 1900"},
        DateCase{"NoSuchDayAsWritten", u"30 FEB 1900", u"30 FEB 1900"},
        DateCase{"ThreeDigitYear", u"849", u"0849"},
        DateCase{"AboutThreeDigitYear", u"ABT 968", u"około 0968"},
        DateCase{"FullDateThreeDigitYear", u"12 JUN 955", u"12-06-0955"},
        DateCase{"TwoDigitYearOfCommonEra", u"99 AD", u"0099"},
        DateCase{"DualYear", u"1951/1952", u"1951/1952"},
        DateCase{"DualYearOfFullDate", u"12 MAR 1637/38", u"12-03-1637/38"},
        DateCase{"RunsOfBlanks", u"ABT    SEP 1068", u"około 09-1068"},
        DateCase{"RunsOfBlanksBeforeDay", u"BEF  9 OCT 1382", u"przed 09-10-1382"},
        DateCase{"BeforeCommonEra", u"500 BC", u"0500 BC"},
        DateCase{"BeforeCommonEraWithStops", u"ABT 44 B.C.", u"około 0044 BC"},
        DateCase{"PeriodBeforeCommonEra", u"BET 500 BC AND 400 BC", u"0500 BC - 0400 BC"},
        DateCase{"GregorianEscape", u"@#DGREGORIAN@ 1 JAN 1900", u"01-01-1900"},
        DateCase{"FreeTextAsWritten", u"abt. 952 BC (or abt. 736 BC)", u"abt. 952 BC (or abt. 736 BC)"},
        DateCase{"SpanOfDoubtAsWrittenNotPadded", u"935/950", u"935/950"},
        DateCase{"QualifiedSpanOfDoubtKeepsTheFilesWords", u"ABT    1103/1105", u"ABT 1103/1105"},
        DateCase{"DualYearOfOneDigit", u"FROM 1699/0 TO 1700", u"1699/0 - 1700"},
        DateCase{"DualYearLeapDayOfTheLaterYear", u"ABT 29 FEB 1703/04", u"około 29-02-1703/04"},
        DateCase{"DualYearBeforeEraAsWritten", u"1637/38 BC", u"1637/38 BC"}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

} // namespace
