#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class QJ_Tree;
class GF_WachlarzDraw;
struct StatSection;

// The year of today's date.
int CurrentYear();

// Text of a statistics cell of generation n: (1, 1) earliest birth year, (2, 2) latest death
// year, (10, 0) span of the generation, (3, 1) shortest, (3, 2) longest and (3, 3) average
// life span with the number of spans. Years are written with their era ("1770 BC"), spans
// counted across it. "-" where there is no value or the values contradict.
QString StatCellText(const QJ_Tree& tree, int generation, int kind, int variant,
                     int currentYear = CurrentYear());

// Possible ancestors of every generation (index = generation, 0 unused): 2^(n-1) less the
// places that repeat placeholders and their branches take, never below the persons found;
// held at the 64-bit maximum where it would not fit.
std::vector<qint64> PossibleAncestorsByGeneration(const QJ_Tree& tree);
// A possible count: ">10^9" from a thousand million on.
QString PossibleCountText(qint64 possible);
// The found share in per cent: "-" with nothing possible, "<1" strictly between 0 and 1,
// otherwise the whole per cents, counted exactly.
QString PercentText(qint64 found, qint64 possible);

// The sixteen captions of the table and the sex chart, by the running edition.
QStringList StatCaptions();

// Height a step of the table loop needs below y: the last generation row asks room for the
// totals row too, the closing step none.
double StatStepHeight(int step, int highest, double rowHeight);

// Draws the generation table from the table top (the header stands above it); the y
// below the table.
double DrawStatTable(GF_WachlarzDraw& draw, const QJ_Tree& tree, const StatSection& section,
                     double tableTop, double pageTop);
