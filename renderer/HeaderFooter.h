#pragma once

#include <QString>

class GF_WachlarzDraw;
class GF_WachlarzProjekt;
class VX_Baza;

// What the placeholders of the header and footer texts stand for.
struct PlaceholderValues {
    QString Date;
    QString PageNumber;
    QString ProbandName;
};

// Replaces, without regard to case, every "#DATA#" or "#DATE#", "#NR_STRONY#" or
// "#PAGE_NUMBER#" and "#IMIE_NAZWISKO_PROBANTA#" or "#PROBANT_NAME#" in one pass: a value
// that itself holds a placeholder text is printed as it is.
QString ReplacePlaceholders(const QString& text, const PlaceholderValues& values);

// The proband's name of the title page, header and footer (the renderer's ProbandName): the
// typed name of a book without data, else the project's proband text; in a descendants book in
// family mode its "#IMIE_NAZWISKO_MALZONKA/I#" becomes the chosen union's other partner in the
// database, named in the name mode, or is removed when there is none.
QString ProbandNameText(const GF_WachlarzProjekt& project, const VX_Baza& base, int nameMode);

// The section's name under the header line, with the project's HeaderAddSectionName on:
// charts and list of persons on every page, narrative and index from their second page on;
// with all, every section's name joined (the characters of the header font).
QString SectionHeaderText(const GF_WachlarzDraw& draw, bool all);

// The footer of a page: the two footer texts in a box below the footer line at y, between
// x1 and x2, their alignments mirrored on even pages of two-sided printing; then the line.
// Nothing is drawn when x2 is not right of x1 (margins wider than the page).
void DrawFooter(GF_WachlarzDraw& draw, int number, double x1, double x2, double y);

// The header of a page: counts the page in its section, then the header text above the
// header line at y (its size fitted to the width once per book, not below 4 points), the
// section's name below it, and the line: straight, an arc or a line picture.
void DrawHeader(GF_WachlarzDraw& draw, int number, double x1, double x2, double y);
