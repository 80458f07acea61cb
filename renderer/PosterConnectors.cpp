#include "renderer/PosterConnectors.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/HitList.h"

#include <cmath>

namespace {

constexpr double kConnectorWidthMm = 0.3;
const int kWhite = RgbColour(255, 255, 255);

int LabelFont(GF_WachlarzDraw& draw)
{
    if (draw.PosterLabelFont.Id != -1)
        return draw.PosterLabelFont.Id;
    return draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, false);
}

// An ancestor number in a white circle of radius r, its digits textSize points high.
void DrawNumberLabel(GF_WachlarzDraw& draw, int number, double cx, double cy, double r,
                     double textSize)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    draw.SetLineAndFillColor(project.PageSchematGraficznyKolorIndexLinia, kWhite);
    draw.Document->DrawCircle(cx, cy, r, pdfopt::ShapeFillStroke);
    draw.SetTextColor(project.PageSchematGraficznyKolorIndex);
    // centred in the circle's height too: a number at the circle's top would touch its rim
    draw.DrawAlignedText(LabelFont(draw), QString::number(number), 1, cx - r, cy - r, QString(),
                         int(textSize), 2.0 * r, 2.0 * r, false, pdfopt::TextBoxMiddle, false);
}

void DrawSideCaption(GF_WachlarzDraw& draw, const FrameObject& box, bool side, double u)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    draw.SetTextStyle(1, LabelFont(draw), int(draw.MmToUnits(4.0)), project.PageSchematGraficznyKolorLabels);
    const double offset = draw.MmToUnits(30.0);
    const double halfLength = draw.MmToUnits(100.0);
    const double middle = draw.PageHeight * 0.5;
    if (side) {
        draw.Document->DrawRotatedTextBox(box.EdgeX(true, 0.0) - u - offset, middle + halfLength,
                                          2.0 * halfLength, offset, 90.0,
                                          LangText("LABEL_ANCESTORS_HUSBAND"),
                                          pdfopt::TextBoxMiddleNoWrap);
    } else {
        draw.Document->DrawRotatedTextBox(box.EdgeX(false, 0.0) - u + offset, middle - halfLength,
                                          2.0 * halfLength, offset, 270.0,
                                          LangText("LABEL_ANCESTORS_WIFE"),
                                          pdfopt::TextBoxMiddleNoWrap);
    }
}

} // namespace

void DrawConnectorPath(GF_WachlarzDraw& draw, QPointF& pathStart, bool straight, int piece,
                       double x1, double y1, double x2, double y2)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const int colour = project.PageSchematGraficznyKolorLinii;
    if (straight) {
        draw.DrawStyledLine(x1, y1, x2, y2, colour, kConnectorWidthMm, false, 0.0);
        return;
    }
    PdfDocument& doc = *draw.Document;
    switch (piece) {
    case PieceElbowOut:
    case PieceSideAlong:
        doc.StartPath(x1, y1);
        pathStart = QPointF(x1, y1);
        return;
    case PieceSideIn: {
        // a rounded corner as wide as the piece
        const double k = pathStart.y() > y2 ? -std::abs(x2 - x1) : std::abs(x2 - x1);
        doc.AddLineToPath(pathStart.x(), y2 - k);
        doc.AddCurveToPath(x1, y1, x1, y1, x2, y2);
        break;
    }
    case PieceElbowIn:
        if (!project.PageSchematGraficznyShowIndexGenealogiczny || std::abs(x2 - x1) > draw.ColumnGap) {
            doc.AddCurveToPath(x2, pathStart.y(), pathStart.x(), y2, x2, y2);
        } else {
            // the end stays straight where the number label stands
            doc.AddCurveToPath(x1, pathStart.y(), pathStart.x(), y2, x1, y2);
            doc.AddLineToPath(x2, y2);
        }
        break;
    default:
        return;
    }
    draw.SetLineColor(colour);
    doc.SetLineWidth(draw.MmToUnits(kConnectorWidthMm));
    doc.DrawPath(pdfopt::ShapeStroke);
}

void DrawPosterConnectors(GF_WachlarzDraw& draw, int generation, int kind, int number, bool side)
{
    const FrameObject* found = HitRect(draw, FindHitRect(draw, kind, number));
    if (!found)
        return;
    const FrameObject box = *found;
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const bool straight = project.PageSchematGraficznyStylLinii == 0;
    const bool labels = project.PageSchematGraficznyShowIndexGenealogiczny;
    double r = draw.MmToUnits(3.0);
    double labelSize = draw.MmToUnits(3.0);
    double u = 0.0;
    QPointF pathStart;
    for (int i = 0; i < 2; ++i) {
        if (const FrameObject* parent = HitRect(draw, FindHitRect(draw, kind, 2 * qint64(number) + i))) {
            const FrameObject p = *parent;
            const double facing = box.EdgeX(side, 0.0);
            const bool sameColumn = std::abs(facing - p.EdgeX(side, 0.0)) < 0.9 * p.Width;
            u = (facing - p.EdgeX(!side, 0.0)) * 0.5;
            if (sameColumn || std::abs(u) < draw.MmToUnits(5.0)) {
                const bool above = p.CentreY() < box.CentreY();
                const double x = p.EdgeX(!side, draw.ColumnGap * 0.5);
                DrawConnectorPath(draw, pathStart, straight, PieceSideAlong, x, box.EdgeY(above, 0.0),
                                  x, p.CentreY());
                DrawConnectorPath(draw, pathStart, straight, PieceSideIn, x, p.CentreY(),
                                  p.EdgeX(!side, 0.0), p.CentreY());
            } else {
                const double m = facing - u; // halfway between the facing edges
                DrawConnectorPath(draw, pathStart, straight, PieceElbowOut, facing, box.CentreY(), m,
                                  box.CentreY());
                DrawConnectorPath(draw, pathStart, straight, PieceElbowAlong, m, box.CentreY(), m,
                                  p.CentreY());
                DrawConnectorPath(draw, pathStart, straight, PieceElbowIn, m, p.CentreY(),
                                  p.EdgeX(!side, 0.0), p.CentreY());
            }
            draw.Document->SetLineWidth(draw.MmToUnits(kConnectorWidthMm));
            if (generation > 0 && labels) {
                if (p.Number > 95) {
                    r = draw.MmToUnits(3.5);
                    labelSize = draw.MmToUnits(2.5);
                }
                DrawNumberLabel(draw, p.Number, p.EdgeX(!side, r + draw.MmToUnits(1.0)), p.CentreY(),
                                r, labelSize);
            }
        }
        if (i == 1 && generation == 1 && project.ProbanKsiegaMalzenska) {
            if (labels)
                DrawNumberLabel(draw, box.Number, box.EdgeX(side, r + draw.MmToUnits(1.0)),
                                box.CentreY(), r, labelSize);
            DrawSideCaption(draw, box, side, u);
        }
    }
}
