#pragma once

#include "foundation/Unitdata.h"

#include <QString>

// Display texts, spans and ages of genealogical dates. Words and signs of dates are fixed
// Polish texts except the four qualifier words (Unitdata.h); month names and day names
// come from the locale of the current language (LanguageLocale), never the desktop's, except
// a month name after a word, which takes that word's case from the language text
// (MonthForms.h). None of these functions fails.

// The year suffix: a no-break space and the language's year abbreviation ("r." in Polish),
// empty when suffix is false, gDateSuffixR is off or the language has none.
QString YearSuffix(bool suffix);

// A calendar day written with a date format: d, dd, ddd, dddd (day, day name), m, mm, mmm,
// mmmm (month, month name), yy, yyyy, letters in either case; text in single or double
// quotes and every other character are copied. An invalid date gives the empty text. A
// yearText given stands for the year wherever the format writes one. With monthAlone a month
// name takes the form it has without a day ("październik 1900", not "października").
QString FormatDateWith(const QDate& date, const QString& format, const QString& yearText = QString(),
                       bool monthAlone = false);

// A date format without its day, for a month and a year written in the same style: the day
// field goes with the separator after it, or before it when the day comes last ("dd.MM.yyyy"
// gives "MM.yyyy", "MMM d, yyyy" "MMM yyyy", "yyyy-MM-dd" "yyyy-MM"). Empty when what is left
// does not write both the month and the year ("yyyy"): a month must not be lost on the way.
QString MonthYearFormat(const QString& format);

// A date format as the person form writes dates with it, so that VXData::ParseTyped reads
// them back: the day, the month and the year once each in their order, the year in four
// digits, day names and quoted or other text left out, the text between fields cut down to
// the separators a typed date may hold (a blank where none is left), a slash turned into a
// hyphen unless the year comes last ("2011/12" is a dual year). "dd-MM-yyyy" when the
// format lacks the day, the month or the year. "d.M.yy" gives "d.M.yyyy", "d MMMM yyyy 'r.'"
// "d MMMM yyyy", "yyyy/MM/dd" "yyyy-MM-dd".
QString TypedDateFormat(const QString& format);

// The year of a part as the books write it: its number, and after a dual year the later one
// ("1637/38"; in full when the century changes, "1699/1700"). A year before the common era
// without its sign; EraText follows it.
QString YearDigits(const VXDataPart& part);
// After a year before the common era a no-break space and the language's word for it
// ("p.n.e.", "BC"); empty for any other year.
QString EraText(const VXDataPart& part);
QString EraOfYear(int calendarYear);
// A calendar year (-1770 is 1770 BC) as the books write it: "1770", "1770 BC".
QString WrittenYear(int calendarYear);

// The language's short name of a month (1..12) as a date writes it: no full stop ("Okt",
// not "Okt."), three letters in English ("Sep").
QString ShortMonthName(int month);

// Whole years, then months, then days from one day value to another, counted forward with
// calendar arithmetic (29 February plus one year is 28 February). A "to" before "from"
// gives zeros. Counting stops at 1000 years, 20 months and 50 days. Always true.
bool YearsMonthsDaysBetween(double from, double to, int& years, int& months, int& days);

// The day of a date's first part nearest to the limit it states: a date before a day, month
// or year ends the day before that begins, one after it begins the day after that ends; any
// other date gives its latest day (latest) or its earliest. False when there is no such day.
bool LimitDay(const VXData& date, bool latest, double& value);

// The whole years of an age or a union's length: from the first date's earliest day to the
// second's latest (toLatest) or earliest day, each at the limit it states (LimitDay); -1 when
// either has no such day or the second lies before the first. The book's prose and its
// statistics count with this one rule.
int WholeYearsBetweenDates(const VXData& from, const VXData& to, bool toLatest);

// A number of years with Polish number agreement: prefix + " mniej niż 1 " + one for
// n <= 0, prefix + " 1 " + one, prefix + " n " + few for 2-4, 22-24, ..., else many.
QString AgeText(const QString& prefix, int n, const QString& one, const QString& few, const QString& many);

// Sets gDateFormat and gDateSuffixR.
void SetDateFormat(const QString& format, bool suffixOn);
