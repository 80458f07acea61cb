#pragma once

#include <QString>
#include <QStringView>

// Rewrites a GEDCOM date value as the day-month-year text that the genealogical date reads:
// "12 JAN 1900" -> "12-01-1900", "ABT 1900" -> "około 1900", "BET 1900 AND 1910" ->
// "1900 - 1910". A pure text rewrite: forms it does not know come out in upper case with
// only the month codes replaced. Never fails.
QString ConvertGedcomDate(QStringView date);
