#pragma once

#include <QString>
#include <QtGlobal>

class GF_WachlarzProjekt;
class ZQ_Baza;

// What the chart window does to the poster's persons and how it names a poster's size.

// The persons of Type 3 (the children or siblings at the centre).
int ChildCount(const ZQ_Baza& persons);
// Removes the first person of that kind and number; false when there is none.
bool RemoveChartPerson(ZQ_Baza& persons, qint64 number, int kind);
// Numbers the persons of Type 3 1, 2, 3 ... in the order of the list.
void RenumberChildren(ZQ_Baza& persons);

// "A0" to "A3" for a landscape sheet of that size in millimetres, in parentheses when asked;
// any other size (upright ones too) the empty text.
QString PaperSizeName(int widthMm, int heightMm, bool parentheses);
// "84,10cm x 59,40 cm (A1)": the outer frame in the locale's number format and its paper name.
QString PosterSizeText(double widthCm, double heightCm);

// The photo folder of a project made from a command-line request and never saved, named by
// its UUID; the empty text for any other project, so that no other folder is ever touched.
QString TemporaryPhotoFolder(const GF_WachlarzProjekt& project);

// Deletes the multimedia folder of a project that was never saved, and only that one: the
// project must have no file and a TempFolderId that is a UUID (so no other project's folder
// can be named by it). Forgets the id. False when there was nothing of that kind to delete or
// the folder could not be removed whole.
bool RemoveTemporaryPhotoFolder(GF_WachlarzProjekt& project);

// Moves the photos of folder into target. A target left from an earlier project of the same
// name keeps its other files; a photo of the same name is replaced by the one moved. False
// when a photo could not be moved (it stays where it was).
bool MovePhotoFolder(const QString& folder, const QString& target);
