#include "windows/chart/ChartPreview.h"

#include "foundation/GfTlo.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "renderer/BackgroundPreview.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PosterChart.h"
#include "renderer/PosterPicturesAhead.h"
#include "windows/Gfviewunit.h"

#include <vector>

ChartPreviewOutcome DrawChartPreview(GF_WachlarzDraw& draw, GFView& view, bool forceBackground)
{
    ChartPreviewOutcome outcome;
    // decoded on other threads while the fonts are loaded and the background is drawn; joined
    // before returning
    const PosterPicturesAhead picturesAhead(draw);
    LoadPosterFonts(draw);
    draw.TemplateMode = false;
    draw.TemplateChildren = 4;
    if (forceBackground || draw.BackgroundImage.isNull() || view.BackgroundImage().isNull()) {
        RenderBackgroundPreview(draw);
        if (!view.LoadBackground(draw.BackgroundImage, draw.Projekt ? &draw.Projekt->Tlo : nullptr).isEmpty())
            outcome.BackgroundProblem = LangText("ZQ_PODGLAD_NIECZYTELNY");
    }
    gProjekt->PosterPrintVersion = false;
    draw.BoxTextFixedSize = 0.0;
    // The picture on screen stays when a drawing fails: so do the boxes that answer clicks on it.
    const std::vector<FrameObject> shownFrames = draw.HitList;
    if (!DrawPosterChart(draw, false, QString(), &outcome.Problem)) {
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
