#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The uncertain genealogical date: often only a year or a month, often "about", "before"
// or "after", sometimes a period, sometimes known to exist but not given ("N.N.").
// The display forms are in Unitdatatext.h, the narrative phrases in Phrases.h.

// A calendar year (no year 0, -1 is 1 BC) on the continuous astronomical scale (1 BC is 0).
constexpr int AstronomicalYear(int calendarYear)
{
    return calendarYear < 0 ? calendarYear + 1 : calendarYear;
}

// The later year of a dual year: the year after `year` when `digits` (one to four decimal
// digits) write its last digits ("1637" with "38" or "1638"), nothing otherwise ("935" with
// "950" is a span of doubt, no dual year). One rule for every reader of dates.
std::optional<int> DualYearOf(int year, QStringView digits);

// A text of ASCII digits only (at most nine), as a number; nothing for any other text.
std::optional<int> DigitsValue(QStringView text);

// True when day, month and year (calendar numbering, -44 for 44 BC) form a real day of the
// proleptic Gregorian calendar, years -9999..9999 without 0.
bool IsCalendarDay(int day, int month, int year);

// One partial date. Value is the day as a count of days since 30 December 1899 (a
// fraction is the time of day); it means something only while Day, Month and Year are all set
// and the year is one of the calendar's (1..9999).
struct VXDataPart {
    double Value = 0.0;
    int Day = 0;   // 1..31, 0 when not known
    int Month = 0; // 1..12, 0 when not known
    int Year = 0;  // 0 when not known; below 0 a year before the common era (-44 is 44 BC)
    int Dual = 0;  // the later year of a dual year ("1637/38" holds 1638); 0 for none

    // Clears day, month and year; the value is left as it is.
    void Reset();

    bool IsEmpty() const { return Day == 0 && Month == 0 && Year == 0; }
    bool IsYearOnly() const { return Year != 0 && Month == 0 && Day == 0; }
    bool IsMonthYear() const { return Day == 0 && Month != 0 && Year != 0; }
    bool IsFullDate() const { return Day != 0 && Month != 0 && Year != 0; }

    // The year by today's reckoning, numbered as the calendar (QDate) numbers it: the later
    // year of a dual year (the year began on 1 January, as it does now), -44 for 44 BC; 0
    // when the part has no year.
    int CalendarYear() const { return Dual != 0 ? Dual : Year; }
    // The same year on one continuous scale (1 BC is 0, 44 BC is -43): what order and
    // arithmetic use. Meaningful only for a part with a year.
    int ChronoYear() const { return AstronomicalYear(CalendarYear()); }

    // Order key within a date of the given qualifier, on the continuous year scale
    // (ChronoYear): a year alone sorts before (qualifier '2', '1') or after (others, '3'
    // last) every real day of that year.
    double SortKey(char qualifier) const;

    // Reads "dd-MM-yyyy", "MM-yyyy" or "yyyy" (any character may stand between the numbers);
    // the year may be followed by a dual year ("1637/38", "1637/1638") or by " BC" (a year
    // before the common era). True when read; a text of another shape, or numbers that are no
    // real calendar day, month or year, leave the part unchanged and give false.
    bool ParseText(QStringView text);

    // Two digits ("00" for 0).
    QString DayText() const;
    QString MonthText() const;
    // The year in decimal; unless noPad, padded on the left to four characters with pad.
    QString YearText(bool noPad, const QString& pad) const;
    // True when the stored layout's four year digits hold the year exactly: no dual year and
    // no year before the common era.
    bool FitsStoredLayout() const { return Year >= 0 && Dual == 0; }
};

class VXData {
public:
    VXData();

    // Both parts and the text cleared, qualifier '1', the unknown flag off.
    void Reset();

    bool IsEmpty() const { return First.IsEmpty() && !Unknown && Text.isEmpty(); }
    // A date that could not be read, kept as written (Text).
    bool IsText() const { return !Text.isEmpty(); }
    bool IsUnknown() const { return Unknown; }
    bool HasQualifier() const { return Qualifier != '1'; }
    // A period: qualifier '0', '4' or '8' with a second part.
    bool IsRange() const;

    // True when the date has a place in time: its first part has a year. An unknown date,
    // one kept as text and one without a year have none. Every question "is it dated" asks
    // this, never a key or a year against a marker: years before the common era are
    // negative and 1 BC sorts at the year scale's 0.
    bool IsDated() const { return !Unknown && First.Year != 0; }

    // 1 the day, 2 the month, 3 the year of that part; 0 for any other number.
    int FirstPartField(int which) const;
    int SecondPartField(int which) const;
    // The first part's CalendarYear; 0 when the date is not dated.
    int Year() const;

    // Order key: kUnknownDateKey for an unknown date, kEmptyDateKey for any other date
    // without a place in time (IsDated), else the first part's key. Both markers lie below
    // every real date's key.
    double SortKey() const;

    // Reads the stored form of data and project files: "" empty, "#NN#" or "N.N." unknown,
    // "#" + qualifier + DDMMYYYY, optionally "#" + DDMMYYYY for the end of a period. Any
    // other text is read by ParseText. Never fails: a stored part whose numbers are not digits or no
    // real day, month or year is dropped (the whole date for the first part, the second
    // part alone for the second); a year above 3000 becomes 3000; a text beginning with "#"
    // that has no stored layout is dropped. False when something was dropped.
    bool ParseStored(const QString& text);

    // Reads day-month-year text ("dd-MM-yyyy", "MM-yyyy", "yyyy", the year with an optional
    // dual year or " BC", see VXDataPart::ParseText) with an optional leading qualifier word,
    // or two of them joined by " - " (a period). Never fails: a text that cannot be read
    // whole is kept as written in Text, so that it is shown as it stands; Text owns its
    // characters, whatever text it was read from. The stored layout's signs "od~" and "do~"
    // (from about, to about) may lead the date or the start and the end of a period. The
    // unknown flag is kept.
    void ParseText(const QString& text);

    // Reads what a user types (Unitdatatyped.cpp): qualifier words, also the language's as
    // the date texts write them ("from about", "antes de"), "od ... do ..." periods, day,
    // month (number or name) and year in the order of gDateFormat first, else in any usual
    // order, separated by "-", ".", blank, "/" or ",". A year followed by "/" and the next
    // year's last two digits or the whole next year is a dual year (DualYearOf, the rule of
    // the stored form): "10.02.1637/38"; one followed by the era's word ("p.n.e.", "BC") is a
    // year before the common era. Returns 1 when understood, -1 when not; the date then holds what could be read (an
    // unrecognised qualifier layout leaves it empty), and a period whose start sorts after
    // its end is kept but answered -1. "N.N." gives an unknown date, an empty text an
    // empty date, both with 1.
    int ParseTyped(const QString& text);

    // The stored form ("#NN#" for unknown, "" for empty). A date the layout cannot hold (a
    // dual year, a year before the common era) is written as the text ParseText reads back,
    // qualifier included; a date kept as text is written as that text.
    QString FormatStored() const;

    // Earliest and latest real day the first part can mean, as a day value (see
    // VXDataPart::Value). False for an empty or unknown date, a part without month and year,
    // and a year the calendar cannot hold.
    bool EarliestDate(double& value) const;
    bool LatestDate(double& value) const;

    // The text the person form shows (Unitdatatext.cpp), one ParseTyped reads back as this
    // date: the full display text without the suffix, written with TypedDateFormat of
    // gDateFormat; a month name stands as the locale has it where its case from the language
    // text would not read back. An unknown date and one kept as text are shown as FormatText
    // shows them.
    QString FormatTyped() const;

    // The display text (Unitdatatext.cpp): "?" for an unknown date, "" for an empty one,
    // the text as written for a date that could not be read, "" for a qualifier without a
    // date, else the qualifier's text and the date (full days in gDateFormat; with gDateFormatCode 3
    // months by name: alone the language's short name, after a word in the case it asks for,
    // "około maja 1900", "od maja 1900 do czerwca 1901"), a period with its end after
    // RangeSeparator. With yearOnly the qualifier and the first year only ("" without a
    // year). suffix asks for the year suffix (YearSuffix).
    QString FormatText(bool yearOnly, bool suffix) const;
    // The index's short form of a period: "~" and the start only.
    QString FormatCompact(bool suffix) const;
    // Text between the two ends of a period; "" for qualifiers other than '0', '4', '8'.
    QString RangeSeparator() const;

    VXDataPart First;
    VXDataPart Second;
    char Qualifier = '1';
    bool Unknown = false;
    QString Text;                    // the date as written when it could not be read; parts empty then

private:
    static int ParseTokens(VXDataPart& part, int from, int to, const QStringList& tokens);
    // The text ParseText reads back, for a date the stored layout cannot hold.
    QString ReadableText() const;
};

constexpr double kUnknownDateKey = -1.0e9;
constexpr double kEmptyDateKey = -2.0e9;

// Date globals: set once at start-up (the qualifier words from the language text, the
// modes by edition); the renderer switches the format ones for one section and restores them.
extern const QString gUnknownNameText; // "N.N.": an unknown person, also read as an unknown date
extern const QString gUnknownDateText; // "?": an unknown date as shown
extern const QString gUnknownDateMark; // "#NN#"
extern QString gWordAbout;             // "około", then LABEL_OKOLO
extern QString gWordBefore;            // "przed", then LABEL_PRZED
extern QString gWordAfter;             // "po", then LABEL_PO
extern QString gWordProbably;          // "prawdopodobnie", then LABEL_PRAWDOPODOBNIE
extern QString gWordFrom;              // "od", then LABEL_OKRES_OD: start of a period
extern QString gWordTo;                // "do", then LABEL_OKRES_DO: end of a period
extern QString gWordUntil;             // "do", then LABEL_DO_DATY: a date known only as a limit
extern QString gDateFormat;            // format of full dates, "dd-MMM-yyyy"
extern bool gDateSuffixR;              // " r." after years and full dates
extern int gDateFormatCode;            // 1 ordinary, 3 months written as names
extern bool gDateSymbolMode;           // qualifiers written as signs
extern bool gDateAsciiSigns;           // "<" and ">" instead of the modifier letters

// Replaces the qualifier and period words by the current language's texts of their keys; a word
// whose text is empty or missing (no language manager) stays as it was.
void LoadDateQualifierWords();

// Qualifier vocabulary.
QString QualifierText(const VXData& date); // word or sign shown before a date
QString QualifierWord(const VXData& date); // word before a narrative date
QString QualifierKey(const VXData& date);  // "PRZED", "PO", "OD", "DO", "OKOLO" or "": month-form family
// The qualifier a word gives (compared exactly); false and '1' when it gives none.
bool ParseQualifierWord(const QString& word, char& qualifier);
QString CharToText(char ch);

// Day values: days since 30 December 1899 plus the fraction of the day. Before that day
// the fraction counts away from zero, as the day values of the data files do.
double DayValue(const QDate& date, int msecsOfDay = 0);
// The calendar day of a value (invalid when out of the calendar's range) and its time.
QDate DayOfValue(double value);
int MsecsOfValue(double value);
