#pragma once

#include <QString>

// The person texts are members of VX_Osoba (VxModel.h):
// FormatName(mode, maidenOnNewLine, maidenOpen, maidenClose) by mode:
//   1   given names and surname
//   2   surname and given names
//   3   as 2, then the maiden text when the maiden name differs from the surname
//   4   as 1, then the maiden text when it differs
//   100 the ancestor number, ". ", given names and the birth surname
//   120 as 4, or "N.N." when the result is empty
// Modes 100 and 120 write "N.N." for the given names a person of the data lacks (BookGivenNames).
// The maiden text follows after a blank, or after a line break with maidenOnNewLine, and
// stands between maidenOpen and maidenClose. Any other mode gives the text of mode 1.
// MaidenNameText: gMaidenNamePrefix and the maiden name in Polish, "(" name ")" otherwise.
// BirthLine, DeathLine: the one-line birth and death notes of the windows; the book's sections
// print their life lines through LifeLines.h, which keeps a place without its date.

// "z d. " at start-up; the language text of LABEL_Z_DOMU with a blank for both "%s".
extern QString gMaidenNamePrefix;
// The code of the language names are written in ("PL" at start-up).
extern QString gNameLanguage;

// Sets both globals from the language manager's current language.
void UpdateNameTexts();
