#include "genealogy/GedcomDates.h"

#include "GedcomTestSupport.h"

#include <gtest/gtest.h>

namespace {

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

TEST_P(GedcomDates, RewritesToDayMonthYearText)
{
    EXPECT_EQ(ConvertGedcomDate(QString::fromUtf16(GetParam().input)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GedcomDates,
    ::testing::Values(
        DateCase{"Empty", u"", u""},
        DateCase{"FullDate", u"12 JAN 1900", u"12-01-1900"},
        DateCase{"OneDigitDayPadded", u"2 Jan 1900", u"02-01-1900"},
        DateCase{"MonthYear", u"JAN 1900", u"01-1900"},
        DateCase{"YearAlone", u"1900", u"1900"},
        DateCase{"FourCharactersNotANumber", u"ABT.", u""},
        DateCase{"About", u"ABT 1900", u"około 1900"},
        DateCase{"Calculated", u"CAL 1900", u"około 1900"},
        DateCase{"Estimated", u"EST 1900", u"około 1900"},
        DateCase{"Before", u"BEF 3 MAR 1850", u"przed 03-03-1850"},
        DateCase{"After", u"AFT 1900", u"po 1900"},
        DateCase{"AfterShortYear", u"AFT 1", u"po 1"},
        DateCase{"QualifierAlone", u"ABT", u"około"},
        DateCase{"From", u"FROM 1900", u"od 1900"},
        DateCase{"To", u"TO 1910", u"do 1910"},
        DateCase{"FromTo", u"FROM 1900 TO 1910", u"1900 - 1910"},
        DateCase{"Between", u"BET 1900 AND 1910", u"1900 - 1910"},
        DateCase{"AboutFullDate", u"ABT 12 JAN 1900", u"około 12-01-1900"},
        DateCase{"BetweenWithoutSecond", u"BET 1900 AND", u"1900"},
        DateCase{"FromWithoutSecond", u"FROM 1900 TO", u"1900"},
        DateCase{"BetweenWithoutAnd", u"BET 1900", u"-  1900"},
        DateCase{"FromDayToYear", u"FROM 5 OCT 1900 TO 1910", u"05-10-1900 - 1910"},
        DateCase{"FromDateToDate", u"FROM 1 JAN 1900 TO 2 FEB 1910", u"01-01-1900 - 02-02-1910"},
        DateCase{"BetweenDates", u"BET 1 JAN 1900 AND 31 DEC 1900", u"01-01-1900 - 31-12-1900"},
        DateCase{"AboutMonthYear", u"ABT JAN 1900", u"około 01-1900"},
        DateCase{"DecemberYear", u"DEC 1899", u"12-1899"},
        DateCase{"MonthFirstNotReordered", u"DEC 24 1899", u"12-24 1899"},
        DateCase{"LongMonthNameKept", u"12 JANUARY 1900", u"12 JANUARY 1900"},
        DateCase{"Interpreted", u"INT 1900 (about)", u"INT 1900 (ABOUT)"},
        DateCase{"DualYear", u"1750/51", u"1750/51"},
        DateCase{"LowerCase", u"abt 2 feb 1900", u"około 02-02-1900"},
        DateCase{"NationalLettersUpperCased", u"1195–1226 or ząb", u"1195–1226 OR ZĄB"},
        DateCase{"TwoMonthsSharingABlank", u"1 JAN FEB 1900", u"1-01-02-1900"}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

} // namespace
