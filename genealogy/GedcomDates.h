#pragma once

#include <QString>
#include <QStringView>

// Rewrites a GEDCOM date value as the day-month-year text that the genealogical date reads:
// "12 JAN 1900" -> "12-01-1900", "ABT 1900" -> "około 1900", "BET 1900 AND 1910" ->
// "1900 - 1910", "849" -> "0849", "12 MAR 1637/38" -> "12-03-1637/38", "ABT 44 B.C." ->
// "około 0044 BC". Runs of blanks count as one; "INT" takes the date before its phrase. A
// qualifier without a date gives the empty text; any form it does not know, a slash that
// joins no consecutive years ("ABT 1103/1105", "935/950") included, comes back as written,
// with its runs of blanks made one, for the date to keep as its text: what it converts, the
// date reads. Never fails.
QString ConvertGedcomDate(QStringView date);
