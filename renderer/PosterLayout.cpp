#include "renderer/PosterLayout.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/BackgroundFrame.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PersonBox.h"
#include "renderer/PosterConnectors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const int kWhite = RgbColour(255, 255, 255);
const int kGrey = RgbColour(128, 128, 128);
// Room between a background's frame and the boxes.
constexpr double kFramePaddingMm = 2;

// The top box of the second column from the outside carries its picture above the box.
bool TopPictureShown(GF_WachlarzDraw& draw, bool family)
{
    if (family)
        return PersonHasPicture(draw, 15, 1) || PersonHasPicture(draw, 8, 2);
    return PersonHasPicture(draw, 23, 1) || PersonHasPicture(draw, 24, 1);
}

double ChildRowStep(const GF_WachlarzDraw& draw, const PosterLayout& layout)
{
    return layout.RowHeight + draw.MmToUnits(2);
}

void PlaceCentreLine(const GF_WachlarzDraw& draw, PosterLayout& layout)
{
    layout.CentreY = layout.Height / 2;
    if (layout.ChildRows > 4)
        layout.CentreY -= (std::min(layout.ChildRows, layout.MostMovingRows) - 4) * ChildRowStep(draw, layout);
}

// Whether the child rows below the centre panel, and the add-a-child box after them when it
// has room, end above the chart's bottom.
bool ChildrenFit(const GF_WachlarzDraw& draw, const PosterLayout& layout)
{
    const double mm = draw.MmToUnits(1);
    double end = layout.CentreY + layout.PanelHeight / 2 + 16 * mm + layout.ChildRows * ChildRowStep(draw, layout);
    if (layout.ChildRows <= layout.MostMovingRows)
        end += 17 * mm;
    return end <= layout.Bottom + 1e-6;
}

} // namespace

bool ComputePosterLayout(GF_WachlarzDraw& draw, PosterLayout& layout)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const double mm = draw.MmToUnits(1);
    layout.Width = draw.PageWidth;
    layout.Height = draw.PageHeight;
    layout.Family = project.ProbanKsiegaMalzenska;
    layout.WithSiblings = !layout.Family && project.ProbantAddRodzenstwo;
    // The chart stands within the margins and, on a frame picture, inside its frame and clear
    // of its corner ornaments; always symmetric about the page's middle.
    double top = draw.CmToUnits(project.PageMarginTop + draw.ExtraHeight / 2);
    layout.Left = draw.CmToUnits(project.PageMarginLeft + draw.ExtraWidth / 2);
    const QRectF clear = BackgroundClearArea(draw);
    if (!clear.isEmpty()) {
        const double padding = kFramePaddingMm * mm;
        top = std::max({top, clear.top() + padding, layout.Height - clear.bottom() + padding});
        layout.Left = std::max({layout.Left, clear.left() + padding, layout.Width - clear.right() + padding});
    }
    layout.Bottom = layout.Height - top;
    layout.Rows = project.MaxGenerations();
    const double height = layout.Bottom - top;
    layout.RowHeight = height / layout.Rows;
    double shift = 0;
    if (layout.Rows == 16 && project.PageSchematGraficznyZdjecia != 0 && TopPictureShown(draw, layout.Family)) {
        // The pictures of the second column's top boxes stand above them, as high as a box
        // and 1 mm off it: the rows move down by what they reach above the top row and close up.
        const double rowHeight = (height + 3 * mm) / (layout.Rows + 0.5);
        if (rowHeight / 2 - 3 * mm > 0) {
            layout.RowHeight = rowHeight;
            shift = rowHeight / 2 - 3 * mm;
        }
    }
    layout.Top = top + shift;

    draw.ColumnGap = 12 * mm;
    const double gap = draw.ColumnGap;
    layout.Centre = (layout.Family ? 130 : 105) * mm;
    layout.Panel = 65 * mm;
    layout.ParentBox = 65 * mm;
    layout.PanelHeight = 70 * mm;
    const double n = layout.Rows == 16 ? 3.5 : 4.5;
    layout.ColumnWidth = (layout.Width / 2 - layout.Left - layout.Centre / 2 - n * gap - 10 * mm) / n;
    if (!(layout.ColumnWidth > 0) || !(layout.RowHeight - 2 * mm > 0))
        return false;

    int wanted = draw.TemplateMode ? draw.TemplateChildren : CountOfKind(project.Persons, kChildKind);
    if (layout.WithSiblings)
        wanted = 0;
    layout.MostMovingRows = layout.Family ? 7 : 6;
    // No more child rows than the chart holds below the panel, the add-a-child box included.
    for (layout.ChildRows = std::max(0, wanted);; --layout.ChildRows) {
        PlaceCentreLine(draw, layout);
        if (layout.ChildRows == 0 || ChildrenFit(draw, layout))
            break;
    }
    layout.ChildrenHeight = layout.ChildRows * ChildRowStep(draw, layout) + 16 * mm;

    if (layout.WithSiblings) {
        // No more siblings than the panel can stack within the chart.
        const int most = int(std::floor((height - 3 * mm) / (layout.PanelHeight - 3 * mm)));
        layout.Siblings = std::clamp(CountOfKind(project.Persons, kChildKind), 0, std::max(0, most));
    }
    layout.AnchorLeft = layout.Rows == 16 ? layout.Left + 3.5 * layout.ColumnWidth + 3 * gap
                                          : layout.Left + 4.5 * layout.ColumnWidth + 4 * gap;
    layout.AnchorRight = layout.Width - layout.AnchorLeft;
    return true;
}

void DrawAncestorColumns(GF_WachlarzDraw& draw, const PosterLayout& layout)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const double mm = draw.MmToUnits(1);
    const double w = layout.ColumnWidth;
    const double g = draw.ColumnGap;
    const double l = layout.Left;
    const std::vector<double> columns = layout.Rows == 16
        ? std::vector<double>{l, l + w + g, l + 2 * (w + g), l + 2.5 * (w + g)}
        : std::vector<double>{l, l + w + g, l + 2 * (w + g), l + 2.75 * w + 2 * g, l + 3.5 * w + 2 * g};
    const int generations = project.ChartGenerations();
    const int rightKind = layout.Family ? 2 : 1;
    // The blank template has every box; a chart leaves out those above an ancestor met again.
    const auto shown = [&](int number, int kind) {
        return draw.TemplateMode || !AboveRepeatedAncestor(project.Persons, number, kind);
    };
    draw.SetLineAndFillColor(kGrey, kWhite);
    draw.PosterCounters.fill(0);
    for (int row = 0; row < layout.Rows; ++row) {
        for (size_t level = 0; level < columns.size(); ++level) {
            const int span = 1 << level;
            if ((row + 1) % span != 0)
                continue;
            const double y = layout.Top + (row - (span - 1) / 2.0) * layout.RowHeight + mm;
            const int generation = generations - int(level);
            const int position = draw.PosterCounters[level]++;
            const int left = project.NumberAt(generation, true, position);
            const int right = project.NumberAt(generation, false, position);
            const double height = layout.RowHeight - 2 * mm;
            if (shown(left, 1))
                DrawPersonBox(draw, columns[level], y, w, height, SexFromFlag(left % 2 == 0), generation, left, 1);
            if (shown(right, rightKind))
                DrawPersonBox(draw, layout.Width - columns[level] - w, y, w, height, SexFromFlag(right % 2 == 0),
                              generation, right, rightKind);
            if (layout.Rows == 32 && level == 0)
                continue;
            DrawPosterConnectors(draw, generation, 1, left, true);
            DrawPosterConnectors(draw, generation, rightKind, right, false);
        }
    }
}
