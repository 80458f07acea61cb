#pragma once

#include "platform/pdf/PdfOps.h"

class QPainter;

// How photographs reach the painter: as their pixels (previews), or as their stand-ins
// (Qt's PDF writer, whose output the finishing pass completes with the JPEG bytes).
enum class PdfPhotographs { Pixels, StandIns };

// Draws a page's operations with a painter whose coordinates are the page's points: onto
// the PDF writer at Save and onto a preview image, the same way. Unbalanced saves are closed
// at the end and restores without a save are skipped.
void ReplayOps(QPainter& painter, const PdfOpList& ops, PdfPhotographs photographs);
