#pragma once

#include "platform/pdf/PdfTextLayout.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The typed drawing operations a page records. Each is self-contained (it carries its own pen,
// fill, font and opacity), so a page replays the same onto the PDF writer and onto a preview
// image, in any order of pages.

// A stroke as the document states it, in PDF terms: lengths in points, cap 0 butt, 1 round,
// 2 square; join 0 miter, 1 round, 2 bevel; a dash of (0, 0) is solid.
struct PdfStroke {
    QColor Color = Qt::black;
    double Width = 1.0;
    double DashOn = 0.0;
    double DashOff = 0.0;
    int Cap = 0;
    int Join = 0;
};

// An axial shader: colours run from Start to End across the lines perpendicular to it.
// Without Extend nothing is painted beyond the two end lines.
struct PdfAxialShader {
    QPointF Start;
    QPointF End;
    QColor StartColor;
    QColor EndColor;
    bool Extend = false;
};

struct PdfFill {
    QColor Color = Qt::black;
    std::optional<PdfAxialShader> Shader; // when set, it paints instead of Color
};

struct PdfPathOp {
    QPainterPath Path;
    std::optional<PdfStroke> Stroke;
    std::optional<PdfFill> Fill;
    double Opacity = 1.0;
};

struct PdfTextLine {
    QString Text;
    QPointF Baseline;   // start of the line's baseline, in the op's own coordinates
    double Width = 0.0; // without trailing blanks
    std::vector<PdfTextRun> Runs;
};

struct PdfTextOp {
    QTransform Transform; // places the text box's coordinates on the page (rotated boxes)
    QColor Color = Qt::black;
    double Opacity = 1.0;
    double Size = 0.0;
    double LineHeight = 0.0;
    std::vector<PdfTextLine> Lines;
    int LinesLeftOut = 0; // lines the text wrapped into that did not fit the box and are not drawn
};

// One picture of the document as its pages draw it, shared by every use, with the pixels its
// largest use needs: the image store may replace the copy by a larger one while pages are
// still drawn, so every use prints the one same picture. A photograph (a JPEG source) is held
// JPEG-encoded and those bytes go into the PDF file as they are: Qt's writer draws its stand-in,
// which the finishing pass replaces. Any other picture is held as an image, written losslessly.
struct PdfPicture {
    int Id = 0;       // the image store's id
    QSize Size;       // pixels of the copy held
    QByteArray Jpeg;  // a photograph's copy
    QImage Image;     // any other picture's copy
    QImage StandIn;   // a photograph's mark in Qt's output (PdfStandIn.h)

    // The copy as pixels: a photograph's decoded.
    QImage Pixels() const;
};

struct PdfImageOp {
    std::shared_ptr<const PdfPicture> Picture;
    QRectF Target;
    double Opacity = 1.0;
};

struct PdfSaveOp {};
struct PdfRestoreOp {};
struct PdfClipOp {
    QPainterPath Path;
};

struct PdfOpList;

// A captured page drawn scaled into a rectangle of another page.
struct PdfPageOp {
    std::shared_ptr<const PdfOpList> Content;
    QSizeF SourceSize;
    QRectF Target;
};

// A page taken out of its document to be drawn on others: it stays in memory.
struct PdfCapture {
    std::shared_ptr<const PdfOpList> Content;
    QSizeF Size;
};

using PdfOp = std::variant<PdfPathOp, PdfTextOp, PdfImageOp, PdfSaveOp, PdfRestoreOp, PdfClipOp,
                           PdfPageOp>;

struct PdfOpList {
    std::vector<PdfOp> Ops;
};

// The Qt pen for a stroke. Qt counts dash lengths in pen widths and defaults to a square cap,
// a bevel join and a miter limit of 2, where PDF counts points and defaults to butt, miter
// and 10: everything is set explicitly. A width of 0 is the thinnest line the device draws.
QPen ToQPen(const PdfStroke& stroke);
