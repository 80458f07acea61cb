#pragma once

#include <QString>
#include <QtGlobal>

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
