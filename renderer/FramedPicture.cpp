#include "renderer/FramedPicture.h"

#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PdfStateGuard.h"

#include <QRectF>

#include <cmath>

namespace {

void AddShapePath(GF_WachlarzDraw& draw, const QRectF& box, int shape)
{
    const QPointF c = box.center();
    BuildFrameClipPath(draw, c.x(), c.y(), box.width(), box.height(), shape);
}

// The offset of a placement: 0 for left or top (and for stretching), one gap when centred,
// two at the right or bottom.
double Placement(int alignment, double gap)
{
    return alignment == 1 ? gap : alignment == 2 ? 2.0 * gap : 0.0;
}

} // namespace

void BuildFrameClipPath(GF_WachlarzDraw& draw, double cx, double cy, double width, double height,
                        int shape)
{
    PdfDocument& doc = *draw.Document;
    const double l = cx - width / 2.0;
    const double t = cy - height / 2.0;
    const double r = l + width;
    const double b = t + height;
    switch (shape) {
    case FrameBox:
        doc.StartPath(cx, cy);
        doc.AddBoxToPath(l, t, width, height);
        break;
    case FrameOval: {
        const double reach = 2.0 * width / 3.0; // the curves then touch the sides exactly
        doc.StartPath(cx, t);
        doc.AddCurveToPath(cx + reach, t, cx + reach, b, cx, b);
        doc.AddCurveToPath(cx - reach, b, cx - reach, t, cx, t);
        doc.ClosePath();
        break;
    }
    case FrameOctagon: {
        // a cut of a fifth of the width would cross itself on a frame lower than 0.4 of it
        const double d = qMin(0.2 * width, 0.5 * height);
        doc.StartPath(l + d, t);
        for (const QPointF& p : {QPointF(r - d, t), QPointF(r, t + d), QPointF(r, b - d),
                                 QPointF(r - d, b), QPointF(l + d, b), QPointF(l, b - d),
                                 QPointF(l, t + d)})
            doc.AddLineToPath(p.x(), p.y());
        doc.ClosePath();
        break;
    }
    default:
        break;
    }
}

double DrawFramedPicture(GF_WachlarzDraw& draw, const QString& fileName, const QRect& frame,
                         const PictureFrame& settings)
{
    PdfDocument& doc = *draw.Document;
    const double frameWidth = frame.width();
    const double frameHeight = frame.height();
    if (frameWidth <= 0.0 || frameHeight <= 0.0)
        return 0.0;
    doc.SetImageAutoRotate(true);
    const int image = fileName.isEmpty() ? 0 : doc.AddImageFromFile(fileName, pdfopt::ImageWithAlpha);
    const bool loaded = image > 0;
    double pictureWidth = frameWidth;
    double pictureHeight = frameHeight;
    if (loaded) {
        doc.SelectImage(image);
        pictureWidth = doc.ImageWidth();
        pictureHeight = doc.ImageHeight();
        if (pictureWidth <= 0.0 || pictureHeight <= 0.0)
            return 0.0;
    } else if (!settings.KeepEmptyFrame) {
        return 0.0;
    }

    const double scale = std::isfinite(settings.Scale) && settings.Scale > 0.0 ? settings.Scale : 1.0;
    const int shape = settings.Shape >= FrameBox && settings.Shape <= FrameOctagon ? settings.Shape
                                                                                   : FrameNone;
    const double f = qMin(1.0, qMin(frameWidth / pictureWidth, frameHeight / pictureHeight));
    const double dx = settings.Horizontal == -1 ? 0.0 : (frameWidth - pictureWidth * f) / 2.0 * scale;
    const double dy = settings.Vertical == -1 ? 0.0 : (frameHeight - pictureHeight * f) / 2.0 * scale;
    QRectF box(frame.left() * scale + Placement(settings.Horizontal, dx),
               frame.top() * scale + Placement(settings.Vertical, dy),
               frameWidth * scale - 2.0 * dx, frameHeight * scale - 2.0 * dy);

    if (settings.Mat && shape != FrameNone) {
        draw.SetLineAndFillColor(settings.OutlineColour, settings.MatColour);
        doc.SetLineWidth(0.5);
        AddShapePath(draw, box, shape == FrameOctagon ? FrameBox : shape);
        doc.DrawPath(loaded ? pdfopt::ShapeFillStroke : pdfopt::ShapeStroke);
        box.adjust(2.0, 2.0, -2.0, -2.0);
    }
    if (loaded) {
        if (shape != FrameNone) {
            PdfStateGuard clip(draw);
            AddShapePath(draw, box, shape);
            doc.SetClippingPath();
            doc.DrawImage(box.x(), box.y(), box.width(), box.height());
        } else {
            doc.DrawImage(box.x(), box.y(), box.width(), box.height());
        }
    }
    if (shape != FrameNone) {
        draw.SetLineColor(settings.OutlineColour);
        doc.SetLineWidth(1.0);
        AddShapePath(draw, box, shape);
        doc.DrawPath(pdfopt::ShapeStroke);
    }
    return box.height();
}
