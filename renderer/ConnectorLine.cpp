#include "renderer/ConnectorLine.h"

#include "foundation/GfDaneItem.h"
#include "foundation/Rotate.h"
#include "renderer/ArrowHeadGeometry.h"
#include "renderer/Gfwachlarzdraw.h"

#include <cmath>

namespace {

constexpr double kMaxLineWidthMm = 20.0;

bool DefineShader(GF_WachlarzDraw& draw, const QString& name, QPointF from, int fromColour,
                  QPointF to, int toColour)
{
    const ColorRecord a(fromColour);
    const ColorRecord b(toColour);
    const auto c = GF_WachlarzDraw::ColorComponent;
    return draw.Document->NewAxialShader(name, from.x(), from.y(), c(a.Red), c(a.Green), c(a.Blue),
                                         to.x(), to.y(), c(b.Red), c(b.Green), c(b.Blue), 1)
           && draw.Document->SetFillShader(name);
}

void DrawPolygon(PdfDocument& doc, std::initializer_list<QPointF> points, int option)
{
    const QPointF first = *points.begin();
    doc.StartPath(first.x(), first.y());
    for (auto p = points.begin() + 1; p != points.end(); ++p)
        doc.AddLineToPath(p->x(), p->y());
    doc.ClosePath();
    doc.DrawPath(option);
}

} // namespace

int LineTransparency(const GF_DaneItem& element)
{
    const int transparency = 100 - element.Opacity;
    if (transparency < 0)
        return 0;
    return transparency > 90 ? 80 : transparency;
}

void DrawConnectorLine(GF_WachlarzDraw& draw, const GF_DaneItem& element)
{
    PdfDocument& doc = *draw.Document;
    const double widthMm = std::isfinite(element.LineWidth)
                               ? qBound(0.0, element.LineWidth, kMaxLineWidthMm)
                               : 0.0;
    const double w = draw.MmToUnits(widthMm);
    const QPointF start(element.X1, element.Y1);
    const QPointF end(element.X2, element.Y2);
    const bool filled = element.Shape != 0;
    const ArrowHeads heads{filled, element.HeadAtStart != 0, element.HeadAtEnd != 0};
    const ArrowOutline outline = ArrowHeadGeometry(true, w, start.x(), start.y(), end.x(), end.y(),
                                                   heads);
    const auto& p = outline.Points;

    doc.SetLineCap(1);
    doc.SetLineJoin(1);
    doc.SetTransparency(LineTransparency(element));
    if (filled) {
        doc.SetLineWidth(1.0);
        draw.SetLineColor(element.LineColor);
        if (element.FillColor != element.FillColor2) {
            // the gradient runs down the bounding box: the colour of the upper end first
            const QPointF topLeft(std::trunc(qMin(start.x(), end.x()) - 6.0 * w),
                                  std::trunc(qMin(start.y(), end.y()) - 6.0 * w));
            const QPointF size(std::trunc(std::abs(end.x() - start.x()) + 12.0 * w),
                               std::trunc(std::abs(end.y() - start.y()) + 12.0 * w));
            const bool endAbove = end.y() < start.y();
            DefineShader(draw, QStringLiteral("line_") + QString::number(element.Id), topLeft,
                         endAbove ? element.FillColor2 : element.FillColor, topLeft + size,
                         endAbove ? element.FillColor : element.FillColor2);
        } else {
            draw.SetFillColor(element.FillColor);
        }
        DrawPolygon(doc, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10]},
                    pdfopt::ShapeFillStroke);
    } else {
        doc.SetLineWidth(w);
        doc.SetLineJoin(0);
        doc.SetLineCap(0);
        draw.SetLineAndFillColor(element.LineColor, element.LineColor);
        if (heads.AtStart)
            DrawPolygon(doc, {p[9], p[0], p[1]}, pdfopt::ShapeFillStroke);
        if (heads.AtEnd)
            DrawPolygon(doc, {p[4], p[5], p[6]}, pdfopt::ShapeFillStroke);
        const QPointF from = heads.AtStart ? start + outline.StartOffset : start;
        const QPointF to = heads.AtEnd ? end + outline.EndOffset : end;
        if (element.DashStyle == 1)
            doc.SetLineDash(2.0 * w, 2.0 * w);
        else if (element.DashStyle == 2)
            doc.SetLineDash(w, w);
        doc.DrawLine(from.x(), from.y(), to.x(), to.y());
    }
    doc.SetLineDash(0.0, 0.0);
    doc.SetTransparency(0.0);
}

void FillGradientBox(GF_WachlarzDraw& draw, int colour1, int colour2, int x1, int y, int x2,
                     const QString& name)
{
    DefineShader(draw, name, QPointF(x1, y), colour1, QPointF(x2, y), colour2);
}
