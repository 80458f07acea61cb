#include "renderer/PageSetup.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageFrame.h"
#include "renderer/PdfStateGuard.h"

#include <QSizeF>

#include <cmath>

namespace {

constexpr double kMaxPageSide = 14400.0; // 200 inches, the largest page a PDF holds
const QSizeF kA4(595.2755905511812, 841.8897637795276);
const QString kAverageLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kNoteFont = QStringLiteral("Tahoma, 10pt");

double UsableSide(double points, double fallback)
{
    if (!std::isfinite(points) || points <= 0.0)
        return fallback;
    return std::min(points, kMaxPageSide);
}

// Sets the selected page's size and the viewer preferences of the document.
void SetPage(GF_WachlarzDraw& draw, double width, double height)
{
    PdfDocument& document = *draw.Document;
    document.SetPageSize(UsableSide(width, kA4.width()), UsableSide(height, kA4.height()));
    document.SetViewerPreference(pdfopt::ViewerFitWindow, 1);
    document.SetViewerPreference(pdfopt::ViewerPageLayout, 2);
    document.SetViewerPreference(pdfopt::ViewerOpenZoom, 2);
}

bool Same(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

bool Positive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// In the poster edition, what the project's sheet grows by (centimetres) to the inner frame's
// proportions.
QSizeF FrameProportionExtra(const GF_WachlarzProjekt& project)
{
    const bool frameKnown = Positive(project.Szerokosc) && Positive(project.Wysokosc)
        && Positive(project.FrameInW) && Positive(project.FrameInH);
    if (!IsEditionZQ() || !frameKnown)
        return QSizeF(0.0, 0.0);
    const double page = project.Wysokosc / project.Szerokosc;
    const double frame = project.FrameInH / project.FrameInW;
    if (page > frame)
        return QSizeF(project.Wysokosc * project.FrameInW / project.FrameInH - project.Szerokosc, 0.0);
    if (page < frame)
        return QSizeF(0.0, project.Szerokosc * frame - project.Wysokosc);
    return QSizeF(0.0, 0.0);
}

// The refusal written where the section's text would have stood (below the title, or where
// the section goes on when the title leaves no room), in the text area when it has room for
// the note, else across the page.
void DrawRefusalNote(PageFrame& frame, GF_WachlarzDraw& draw, const QString& note)
{
    double width = frame.Width();
    const bool acrossThePage = width < draw.CmToUnits(3.0);
    if (acrossThePage)
        width = draw.PageWidth - 2.0 * draw.MmToUnits(5.0);
    double height = 0.0;
    {
        PdfStateGuard keep(draw);
        draw.SelectFont(kNoteFont, note, 0);
        height = draw.Document->WrappedHeight(width, note);
    }
    frame.Place(height);
    const double x = acrossThePage ? draw.MmToUnits(5.0) : frame.Left();
    PdfStateGuard keep(draw);
    const FontSlot font = draw.SelectFont(kNoteFont, note, 0);
    frame.Y += draw.DrawAlignedText(font.Id, note, 0, x, frame.Y, QString(), font.Size, width, 0.0, false, 0, false);
}

} // namespace

bool TextColumnFits(GF_WachlarzDraw& draw, PageFrame& frame, const QString& section, double width, const FontSlot& font,
                    QString& message)
{
    const double letters = draw.TextWidth(font.Id, kAverageLetters, font.Size) / kAverageLetters.size();
    const double room = frame.Bottom() - frame.Continuation();
    if (width >= kMinColumnLetters * letters && room >= kMinColumnLines * draw.LineHeight(font.Id, font.Size))
        return true;
    message = FormatChecked(LangText("BLAD_STRONA_ZA_MALA_NA_TEKST"), {section, qint64(font.Size)});
    DrawRefusalNote(frame, draw, message);
    return false;
}

bool FitToPlotterRoll(GF_WachlarzDraw& draw, bool alreadyFitted, double rollWidthCm,
                      double& width, double& height)
{
    if (alreadyFitted)
        return true;
    const double roll = draw.CmToUnits(rollWidthCm);
    if (Same(roll, width)) {
        draw.PrintLength = draw.UnitsToCm(height);
    } else if (Same(roll, height)) {
        draw.PrintLength = draw.UnitsToCm(width);
    } else if (roll >= height) {
        height = roll;
        draw.PrintLength = draw.UnitsToCm(width);
    } else if (roll >= width) {
        width = roll;
        draw.PrintLength = draw.UnitsToCm(height);
    } else {
        return false;
    }
    return true;
}

QSizeF PosterPageSize(const GF_WachlarzDraw& draw)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const QSizeF extra = FrameProportionExtra(project);
    return QSizeF(UsableSide(draw.CmToUnits(project.Szerokosc + extra.width()), kA4.width()),
                  UsableSide(draw.CmToUnits(project.Wysokosc + extra.height()), kA4.height()));
}

bool SetupPage(GF_WachlarzDraw& draw, double scale)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    if (IsEditionZQ() && scale == kPosterOuterFrameScale) {
        SetPage(draw, draw.CmToUnits(project.FrameOutW), draw.CmToUnits(project.FrameOutH));
        return true;
    }
    if (IsEditionZQ() && scale == kPosterRollScale) {
        double width = draw.CmToUnits(project.FrameOutW);
        double height = draw.CmToUnits(project.FrameOutH);
        draw.PrintLength = std::max(project.FrameOutW, project.FrameOutH);
        bool fitted = false;
        for (double roll : kPlotterRollWidths)
            fitted = FitToPlotterRoll(draw, fitted, roll, width, height);
        if (!fitted)
            return false;
        SetPage(draw, width, height);
        return true;
    }

    if (!Positive(scale))
        scale = 1.0;
    const QSizeF extra = FrameProportionExtra(project);
    draw.ExtraWidth = extra.width();
    draw.ExtraHeight = extra.height();
    SetPage(draw, draw.CmToUnits((project.Szerokosc + draw.ExtraWidth) / scale),
            draw.CmToUnits((project.Wysokosc + draw.ExtraHeight) / scale));
    draw.PageWidth = draw.Document->PageWidth();
    draw.PageHeight = draw.Document->PageHeight();
    if (IsEditionZQ()) {
        // the kept margins of the poster's picture background
        draw.ExtraWidth = std::max(0.0, draw.ExtraWidth - 4.0);
        draw.ExtraHeight = std::max(0.0, draw.ExtraHeight - 4.0);
    }
    return true;
}
