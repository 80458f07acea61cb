#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Small text, number and file helpers. None of them reports an error: conversions fall
// back to their defaults and the joins never fail.

// The nine characters that no file name may hold (\ / : * ? " < > |) become "_", and every
// other blank (the no-break space of "1984 r.") a plain space.
QString SafeFileName(const QString& text);

// A new GUID as 38 characters: braces around upper-case groups of 8-4-4-4-12 digits.
QString NewGuidText();

QString JoinNonEmpty(const QString& first, const QString& separator, const QString& second);
QString JoinLabelled(const QString& first, const QString& separator, const QString& label, const QString& value);
QString JoinWithSeparators(const QString& first, const QString& separator, const QString& prefix, const QString& value);

// A place as a list of jurisdictions prints: its parts trimmed, the empty ones left out, joined
// by ", " ("Wantage,,,England" and "Wantage ,England" give "Wantage, England"). A place already
// in that form, or without a comma, comes back unchanged.
QString PlaceWithoutEmptyParts(const QString& place);

// x rounded half away from zero to n decimals, with the locale's separators and grouping.
QString FormatNumber(double x, int n);
// x with n decimals as an edit shows it: the locale's decimal separator and no group
// separator, so that TextToFloatDef reads it back ("1000,50", not "1 000,50").
QString EditNumberText(double x, int n);
QString IntToText(qint64 n);

// Appends one line per entry of folder that mask matches ("*" and "?" wildcards), dots
// included, in the order the file system gives. With withDate a line is the last-write
// time as "yyyy-MM-dd hh:mm", " | " and the name.
void ListFolderFiles(const QString& folder, const QString& mask, QStringList& list, bool withDate, bool clearFirst);

// The clean absolute path of relative read below folder (itself made absolute), or "" when
// it would not name something inside folder. Backslashes count as slashes; leading slashes
// are dropped, so "/a" and "\a" are read as "a" below folder, never from the root, and a
// drive such as "D:" is a plain folder name. "." and ".." are resolved and may move within
// folder only: "" comes back for an empty relative, for one that names folder itself and
// for one that leaves it, also into a sibling whose name begins with folder's ("../photos2/a"
// below "photos").
QString PathInsideFolder(const QString& folder, const QString& relative);

// The avatar picture of a sex code (1 man, 0 woman, other not given) in the program's pictures.
QString GenderAvatarPath(int sex);

// Roman numerals I..XXXIX with roman set and number below 40; decimal otherwise; "" for 0 and below.
QString GenerationLabel(int number, bool roman);

// A scan of an integer text: leading blanks, an optional sign, decimal digits or, after
// "$" or "0x", hexadecimal ones. Whole when the digits run to the end and fit in a signed
// integer of the given bits; Prefix is the unsigned number of the digits read before the
// first character that is no digit. Overflow when the digits, with their sign or without
// it, do not fit: then Value and Prefix mean nothing.
struct IntegerScan {
    bool Whole = false;
    bool Overflow = false;
    qint64 Value = 0;
    qint64 Prefix = 0;
};
IntegerScan ScanInteger(const QString& text, int bits);

// A whole integer text: leading blanks, an optional sign, decimal digits or, after "$" or
// "0x", hexadecimal ones, and nothing after. nullopt when it is not one or does not fit.
std::optional<qint64> ParseWholeInteger(const QString& text);

// The integer of a text; the default when it is blank or no whole integer; then bounded.
int TextToIntDef(const QString& text, int def, bool useMin = false, bool useMax = false, int min = 0, int max = 0);

// The real number of a text, with "," or "." as the decimal separator whatever the locale;
// the default when it is blank or no number; made positive with absolute; then bounded.
double TextToFloatDef(const QString& text, double def, bool absolute = false, bool useMin = false,
                      bool useMax = false, double min = 0.0, double max = 0.0);

double AbsIf(double x, bool absolute);

// A parsed font description ("Tahoma, 12pt, <BOLD>, <ITALIC>, <UNDERLINE>").
struct ParsedFont {
    QString Face = QStringLiteral("Tahoma");
    int Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// True when the text holds the style word of key (BOLD, ITALIC, UNDERLINE) in any of the four
// languages, letter case counting.
bool HasStyleWord(const QString& fontText, const QString& key);

// Reads a font description text; styles are the words of BOLD, ITALIC and UNDERLINE in any
// language, found anywhere in the text.
ParsedFont ParseFontText(const QString& fontText);
