#pragma once

#include <QString>

class VX_Osoba;

// The number text of an index entry: the ancestor number with ancestorMode, otherwise the
// descendant number, followed by " [" + the parent's number + "]" when it has one.
QString IndexKeyText(const VX_Osoba& person, bool ancestorMode);

// The birth text of an index entry: the prefix (a blank after it when it is longer than one
// character) and the birth date, a period shortened to "~" and its start; empty without a
// date.
QString IndexBirthText(const VX_Osoba& person, const QString& prefix);

// The death text of an index entry: empty for a living person; otherwise the prefix as above
// and the death date, or "?" when its date is not known.
QString IndexDeathText(const VX_Osoba& person, const QString& prefix);
