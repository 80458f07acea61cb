#pragma once

#include <QString>

class VX_Osoba;
class VX_Rodzina;
class ZQ_Baza;

// Appends to base a poster person taken from a database person: its data, the marriage date
// and place of family (none when null), and a copy of the person's default photo, whose
// resolved path is photoSource, in the multimedia folder of gProjekt. A photo that cannot be
// copied leaves the poster person without one, or with the source path (see ImportPhoto).
void AddFromVX(ZQ_Baza& base, const VX_Osoba& person, const VX_Rodzina* family, qint64 number, int type,
               const QString& photoSource);
