#include "windows/chart/ChartPreview.h"

#include "foundation/GfTlo.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "platform/pdf/PdfPreview.h"
#include "renderer/BackgroundPreview.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageSetup.h"
#include "renderer/PosterChart.h"
#include "renderer/PosterPicturesAhead.h"
#include "windows/Gfviewunit.h"

#include <future>
#include <vector>

namespace {

ChartPreviewOutcome DrawPosterPreview(GF_WachlarzDraw& draw, GFView& view, QImage blank)
{
    ChartPreviewOutcome outcome;
    gProjekt->PosterPrintVersion = false;
    draw.BoxTextFixedSize = 0.0;
    // The picture on screen stays when a drawing fails: so do the boxes that answer clicks on it.
    const std::vector<FrameObject> shownFrames = draw.HitList;
    if (!DrawPosterChart(draw, false, QString(), &outcome.Problem, std::move(blank))) {
        draw.HitList = shownFrames;
        return outcome;
    }
    if (!view.LoadImages(&draw.PreviewImage, nullptr).isEmpty()) {
        draw.HitList = shownFrames;
        outcome.Problem = LangText("ZQ_PODGLAD_NIECZYTELNY");
        return outcome;
    }
    outcome.Shown = true;
    return outcome;
}

} // namespace

ChartPreviewOutcome DrawChartPreview(GF_WachlarzDraw& draw, GFView& view, bool forceBackground)
{
    // decoded on other threads while the fonts are loaded and the background is drawn; joined
    // before returning
    const PosterPicturesAhead picturesAhead(draw);
    LoadPosterFonts(draw);
    draw.TemplateMode = false;
    draw.TemplateChildren = 4;
    // Made while the pictures decode: fresh memory is slow to touch the first time.
    const QSizeF page = gProjekt && draw.Projekt ? PosterPageSize(draw) : QSizeF();
    QImage posterBlank = BlankPageImage(page, 72.0 * draw.PreviewZoom);
    std::future<QString> backgroundWritten;
    if (forceBackground || draw.BackgroundImage.isNull() || view.BackgroundImage().isNull()) {
        RenderBackgroundPreview(draw, BlankPageImage(page, 72.0));
        backgroundWritten = view.StartLoadingBackground(draw.BackgroundImage,
                                                        draw.Projekt ? &draw.Projekt->Tlo : nullptr);
    }
    ChartPreviewOutcome outcome = DrawPosterPreview(draw, view, std::move(posterBlank));
    // the prepared background written whole before the drawing is shown
    if (backgroundWritten.valid() && !backgroundWritten.get().isEmpty())
        outcome.BackgroundProblem = LangText("ZQ_PODGLAD_NIECZYTELNY");
    return outcome;
}
