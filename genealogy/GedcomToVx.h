#pragma once

#include "genealogy/Gedcom.h"
#include "genealogy/VxBaza.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The conversion of the GEDCOM reader's records into the genealogy database. The entry
// points are members of VX_Baza, defined in GedcomToVx.cpp: LoadGedcom, ConvertGedcomPerson
// and FindGedcomPerson; they work on gGedcom. The helpers below are the small rules they use.

// Given names as the database keeps them: trimmed, and when they hold a blank the first
// word, one blank and the trimmed rest (at most 199 characters of it).
QString GedcomGivenNames(const QString& given);

// A date text of the reader (ConvertGedcomDate) read by VXData::ParseText. The reader
// writes "about" as the Polish word "około", which ParseText takes only while Polish is the
// language; here it reads as "about" in every language.
VXData GedcomDate(const QString& text);

// 0 for a SEX value of exactly "F", 1 for exactly "M", 2 for anything else.
int GedcomSex(const QString& sex);

// True when a media item is a picture that may be a default photo: its file ends in .jpg,
// .jpeg, .png, .gif or .bmp (any case), or its format is exactly "image/jpeg" or "image/png".
bool IsGedcomPicture(const GED_Multimedia& item);

// The entries of an AgelongTree picture list: split at commas and blanks; a double-quoted
// entry is taken whole, without its quotes ("" inside it stands for one quote). Empty
// entries are left out.
QStringList SplitPictureList(QStringView list);
