#pragma once

class GF_WachlarzProjekt;
class VX_Osoba;

// Places of the ancestors tree that hold no person: a parent the data does not name, or the
// unknown ancestors above one. A book of blank forms (an empty book, or one that adds a
// generation or evens the generations out) shows them as places to fill in by hand; any other
// book leaves them out: no number, paragraph, list entry or index entry, an empty chart box.

bool ShowsBlankForms(const GF_WachlarzProjekt& project);

// A place without a person (not a repeat placeholder) above the proband's generation that
// the book leaves out.
bool IsOmittedBlank(const GF_WachlarzProjekt& project, const VX_Osoba& person);
