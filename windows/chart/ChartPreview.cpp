#include "windows/chart/ChartPreview.h"

#include "foundation/GfTlo.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "renderer/BackgroundPreview.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PosterChart.h"
#include "renderer/PosterPicturesAhead.h"
#include "windows/Gfviewunit.h"

#include <QImage>

#include <future>
#include <system_error>
#include <vector>

namespace {

// The page view takes the new background, and writes it as the prepared picture, on a thread
// of its own while the poster is drawn; here when there is no thread to be had or nothing to
// write.
std::future<QString> LoadBackgroundAside(GFView& view, const QImage& background, GF_Tlo* tlo)
{
    if (!background.isNull()) {
        try {
            return std::async(std::launch::async, [&view, background, tlo] { return view.LoadBackground(background, tlo); });
        } catch (const std::system_error&) {
        }
    }
    std::promise<QString> loaded;
    loaded.set_value(view.LoadBackground(background, tlo));
    return loaded.get_future();
}

} // namespace

ChartPreviewOutcome DrawChartPreview(GF_WachlarzDraw& draw, GFView& view, bool forceBackground)
{
    ChartPreviewOutcome outcome;
    // decoded on other threads while the fonts are loaded and the background is drawn; joined
    // before returning
    const PosterPicturesAhead picturesAhead(draw);
    LoadPosterFonts(draw);
    draw.TemplateMode = false;
    draw.TemplateChildren = 4;
    std::future<QString> backgroundLoaded;
    if (forceBackground || draw.BackgroundImage.isNull() || view.BackgroundImage().isNull()) {
        RenderBackgroundPreview(draw);
        backgroundLoaded = LoadBackgroundAside(view, draw.BackgroundImage, draw.Projekt ? &draw.Projekt->Tlo : nullptr);
    }
    gProjekt->PosterPrintVersion = false;
    draw.BoxTextFixedSize = 0.0;
    // The picture on screen stays when a drawing fails: so do the boxes that answer clicks on it.
    const std::vector<FrameObject> shownFrames = draw.HitList;
    const bool drawn = DrawPosterChart(draw, false, QString(), &outcome.Problem);
    if (backgroundLoaded.valid() && !backgroundLoaded.get().isEmpty())
        outcome.BackgroundProblem = LangText("ZQ_PODGLAD_NIECZYTELNY");
    if (!drawn) {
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
