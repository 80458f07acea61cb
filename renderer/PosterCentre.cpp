#include "renderer/PosterLayout.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PersonBox.h"
#include "renderer/PosterConnectors.h"

#include <algorithm>
#include <cmath>

namespace {

const int kWhite = RgbColour(255, 255, 255);
const int kGrey = RgbColour(128, 128, 128);
constexpr double kCentreLineMm = 0.3;
constexpr int kMale = 1;
constexpr int kFemale = 0;
constexpr int kSexNotGiven = 2;

void CentreLine(GF_WachlarzDraw& draw, double x1, double y1, double x2, double y2)
{
    draw.DrawStyledLine(x1, y1, x2, y2, draw.Projekt->PageSchematGraficznyKolorLinii, kCentreLineMm,
                        false, 0);
}

// The panel behind the centre persons: translucent, then its outline at full strength.
void DrawPanel(GF_WachlarzDraw& draw, double x, double y, double width, double height)
{
    PdfDocument& doc = *draw.Document;
    draw.SetLineAndFillColor(draw.Projekt->PageSchematGraficznyKolorLiniiZwiazekProbanat, kWhite);
    doc.SetTransparency(80);
    doc.DrawBox(x, y, width, height, pdfopt::ShapeFillStroke);
    doc.SetTransparency(0);
    doc.DrawBox(x, y, width, height, pdfopt::ShapeStroke);
}

double SiblingsPanelTop(const PosterLayout& layout, double panelHeight)
{
    double top = layout.Height / 2 - panelHeight / 2;
    if (layout.OrnamentBottom < layout.Height / 4 && top < layout.OrnamentBottom)
        top = layout.OrnamentBottom;
    // below the ornament, but never past the chart's bottom
    return std::min(top, layout.Bottom - panelHeight);
}

double SiblingsPanelHeight(const GF_WachlarzDraw& draw, const PosterLayout& layout)
{
    return layout.Siblings * layout.PanelHeight - (layout.Siblings - 1) * draw.MmToUnits(3);
}

// Writing lines of the blank template where the children would stand.
void DrawWritingLines(GF_WachlarzDraw& draw, const PosterLayout& layout)
{
    const double mm = draw.MmToUnits(1);
    const double base = layout.Height / 2 + layout.PanelHeight / 2 + layout.ChildrenHeight;
    const int count = int(std::floor(layout.ChildRows * (layout.RowHeight + 2 * mm) / (5 * mm)));
    draw.Document->SetTransparency(70);
    for (int i = 1; i <= count; ++i) {
        const double y = base - 5 * i * mm;
        draw.DrawStyledLine(layout.Width / 2 - layout.Centre / 2 + 3 * mm, y,
                            layout.Width / 2 + layout.Centre / 2 - 3 * mm, y, kGrey, 0.2, true, mm);
    }
    draw.Document->SetTransparency(0);
    draw.Document->SetLineDash(0, 0);
}

void DrawChildren(GF_WachlarzDraw& draw, const PosterLayout& layout, bool exporting,
                  FrameObject& placeholderOnExport)
{
    const double mm = draw.MmToUnits(1);
    const double w = layout.Width;
    double y = layout.CentreY + layout.PanelHeight / 2 + 16 * mm;
    if (layout.WithSiblings && layout.Siblings > 0)
        y = layout.Height / 2 + layout.Siblings * layout.PanelHeight / 2 + 16 * mm;
    const bool room = layout.WithSiblings ? layout.Siblings < 6 : layout.ChildRows <= layout.MostMovingRows;
    if (draw.TemplateMode) {
        DrawWritingLines(draw, layout);
        return;
    }
    for (int i = 0; i < layout.ChildRows; ++i) {
        if (i == 0 && !layout.Family && !layout.WithSiblings)
            CentreLine(draw, w / 2, y, w / 2, y - 15 * mm);
        DrawPersonBox(draw, w / 2 - layout.Centre / 2 + 3 * mm, y, layout.Centre - 6 * mm, layout.RowHeight,
                      kFemale, 0, i + 1, kChildKind);
        y += layout.RowHeight + 2 * mm;
    }
    if (!room)
        return;
    const double x = w / 2 - 7.5 * mm;
    if (!exporting) {
        DrawPersonBox(draw, x, y + 2 * mm, 15 * mm, 15 * mm, kFemale, 0, -1, kChildKind);
        return;
    }
    placeholderOnExport = FrameObject{-1, kChildKind, x, y + 2 * mm, 15 * mm, 15 * mm};
}

void DrawSingleCentre(GF_WachlarzDraw& draw, const PosterLayout& layout)
{
    const double mm = draw.MmToUnits(1);
    const double w = layout.Width;
    const double cy = layout.CentreY;
    const double e = layout.PanelHeight;
    const double b = layout.Panel;
    const double d = layout.ParentBox;
    if (layout.WithSiblings) {
        double y = SiblingsPanelTop(layout, SiblingsPanelHeight(draw, layout));
        for (int i = 0; i < layout.Siblings; ++i) {
            DrawPersonBox(draw, w / 2 - b / 2 + 3 * mm, y + 3 * mm, b - 6 * mm, e - 6 * mm, kSexNotGiven, 0,
                          i + 1, kChildKind);
            y += e - 3 * mm;
        }
    } else {
        DrawPersonBox(draw, w / 2 - b / 2 + 3 * mm, cy - e / 2 + 3 * mm, b - 6 * mm, e - 6 * mm, kSexNotGiven,
                      1, 1, 1);
    }
    const double inset = 0.15 * layout.Centre / 2;
    CentreLine(draw, layout.AnchorLeft + d / 2 - inset, cy, w / 2 - b / 2, cy);
    CentreLine(draw, layout.AnchorRight - d / 2 + inset, cy, w / 2 + b / 2, cy);
    const double y = cy - e / 2 + 3 * mm;
    DrawPersonBox(draw, layout.AnchorLeft - d / 2 - inset, y, d, e - 6 * mm, kMale, 2, 2, 1);
    DrawPersonBox(draw, layout.AnchorRight - d / 2 + inset, y, d, e - 6 * mm, kFemale, 2, 3, 1);
    DrawPosterConnectors(draw, 2, 1, 2, true);
    DrawPosterConnectors(draw, 2, 1, 3, false);
}

void DrawFamilyCentre(GF_WachlarzDraw& draw, const PosterLayout& layout)
{
    const double mm = draw.MmToUnits(1);
    const double w = layout.Width;
    const double c = layout.Centre;
    const double cy = layout.CentreY;
    const double e = layout.PanelHeight;
    const double y = cy - e / 2 + 3 * mm;
    DrawPersonBox(draw, w / 2 - c / 2 + 3 * mm, y, c / 2 - 6 * mm, e - 6 * mm, kMale, 1, 1, 1);
    DrawPersonBox(draw, w / 2 + 3 * mm, y, c / 2 - 6 * mm, e - 6 * mm, kFemale, 1, 1, 2);
    DrawPersonBox(draw, w / 2 - c / 2 + 3 * mm, cy + e / 2, c - 6 * mm, 13 * mm, -1, -1, -1, kUnionKind);
    CentreLine(draw, w / 2, cy - e / 2 + 10 * mm, w / 2, cy + e / 2 - 10 * mm);
    DrawPosterConnectors(draw, 1, 1, 1, true);
    DrawPosterConnectors(draw, 1, 2, 1, false);
}

} // namespace

void DrawPosterCentre(GF_WachlarzDraw& draw, const PosterLayout& layout, bool exporting,
                      FrameObject& placeholderOnExport)
{
    const double w = layout.Width;
    const double cy = layout.CentreY;
    const double e = layout.PanelHeight;
    if (layout.Family) {
        DrawPanel(draw, w / 2 - layout.Centre / 2, cy - e / 2, layout.Centre, e + layout.ChildrenHeight);
    } else if (layout.WithSiblings && layout.Siblings > 0) {
        const double height = SiblingsPanelHeight(draw, layout);
        DrawPanel(draw, w / 2 - layout.Panel / 2, SiblingsPanelTop(layout, height), layout.Panel, height);
    } else {
        DrawPanel(draw, w / 2 - layout.Panel / 2, cy - e / 2, layout.Panel, e);
    }
    DrawChildren(draw, layout, exporting, placeholderOnExport);
    if (layout.Family)
        DrawFamilyCentre(draw, layout);
    else
        DrawSingleCentre(draw, layout);
}
