#pragma once

#include "platform/pdf/PdfOps.h"

class QBrush;
class QPainter;

// How photographs reach the painter: as their pixels (previews), or as their stand-ins
// (Qt's PDF writer, whose output the finishing pass completes with the JPEG bytes).
enum class PdfPhotographs { Pixels, StandIns };

// Draws a page's operations one at a time with a painter whose coordinates are the page's
// points: onto the PDF writer at Save and onto a preview image, the same way. Saves still open
// are closed when the player ends; restores without a save are skipped. Only what changed since
// the last operation is set: every change costs the PDF writer a new graphics state in the
// page's content.
class PdfPlayer {
public:
    PdfPlayer(QPainter& painter, PdfPhotographs photographs);
    ~PdfPlayer();
    PdfPlayer(const PdfPlayer&) = delete;
    PdfPlayer& operator=(const PdfPlayer&) = delete;

    void Draw(const PdfOp& op);

private:
    PdfPlayer(QPainter& painter, PdfPhotographs photographs, int nesting);
    void Opacity(double opacity);
    void Pen(const QPen& pen);
    void Brush(const QBrush& brush);
    void Play(const PdfPathOp& op);
    void Play(const PdfTextOp& op);
    void Play(const PdfImageOp& op);
    void Play(const PdfSaveOp& op);
    void Play(const PdfRestoreOp& op);
    void Play(const PdfClipOp& op);
    void Play(const PdfPageOp& op);

    QPainter& m_painter;
    PdfPhotographs m_photographs;
    int m_nesting;    // captured pages drawn within captured pages
    int m_depth = 0;  // saves not restored yet
};

// Draws a list of operations with one player.
void ReplayOps(QPainter& painter, const PdfOpList& ops, PdfPhotographs photographs);
