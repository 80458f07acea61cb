#pragma once

#include <QString>

class GF_WachlarzDraw;
class VX_Baza;
class VX_Osoba;

// The data attributes the user chose for the narrative's descriptions, as one text for a
// person: each label (the given database's four field labels put in for "[#POLE_1#]" ..
// "[#POLE_4#]", bold with VXAtrNameBold) with its value, joined by VXAtrSeperator ("NL.." a
// line break, "2NL.." an empty line), the whole between the two characters of
// VXAtrStartEnd. With leadIn the text starts on a new line (an empty one with "2NL").
// Empty when no chosen attribute applies to the person or has a value. Marked-up text: the
// labels, values and the user's separators are escaped (RichText.h).
QString CustomFieldsText(const GF_WachlarzDraw& draw, const VX_Baza& base, const VX_Osoba& person, bool leadIn);

// The value of the person's first extra attribute of that name, trimmed; empty when none.
QString PersonAttributeValue(const VX_Osoba& person, const QString& name);

// The text of the first grave card, in the database's order, that concerns the person
// (VX_Baza::FindGraveCard): the prefix and the card's cemetery, address and plot joined by the
// separator, the card's texts escaped for marked-up text; empty when no card concerns the
// person or the card holds none of the three.
QString GraveCardText(const VX_Baza& base, int personId, const QString& prefix, const QString& separator);
