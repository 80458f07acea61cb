#pragma once

#include <QString>

class BookTreeHost;
class GF_WachlarzProjekt;

// The three layouts of a poster, chosen when the project is made.
enum class PosterView {
    Couple,    // the couple in the middle, the children of their union below
    Proband,   // the proband, and the children of one or all of the proband's unions
    Siblings,  // the proband among the children of the proband's parents
};

PosterView CurrentPosterView(const GF_WachlarzProjekt& project);
// Sets family mode and the siblings switch of a view.
void SetPosterView(GF_WachlarzProjekt& project, PosterView view);
// The generations of ancestors a view shows: 5 for a couple, 6 otherwise, one more with addOne.
int PosterGenerations(PosterView view, bool addOne);

// The most children of the couple and proband views, and the most persons of the siblings view.
inline constexpr int kMaxImportChildren = 7;
inline constexpr int kMaxImportSiblings = 6;

// Replaces the persons of gProjekt by the proband's ancestors from dataFile and, by the view,
// the couple's or the proband's children or the proband's siblings, asking the host for the
// union and telling it the limits. gVXBaza must hold the file for the union questions. A
// project never saved gets a multimedia folder of its own, named by a new UUID. False when
// the import stopped (no union for a couple, a cancelled choice, a failed build; the user has
// been told why): the project's persons, proband, union and spouse are then as they were.
bool ImportPosterPersons(BookTreeHost& host, const QString& dataFile, int probandId);
