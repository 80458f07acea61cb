#include "renderer/BackgroundPreview.h"

#include "foundation/Gfprojektunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageFrame.h"
#include "renderer/PageBackground.h"

#include <memory>
#include <utility>

void RenderBackgroundPreview(GF_WachlarzDraw& draw, QImage blank)
{
    if (!gProjekt)
        return;
    draw.Projekt = gProjekt;
    // A document of its own, so that the poster's document, fonts and pictures stay usable.
    std::unique_ptr<PdfDocument> poster = std::exchange(draw.Document, std::make_unique<PdfDocument>());
    const int posterPicture = std::exchange(draw.BackgroundPicture, -1);
    PageFrame(draw).BeginBarePage();
    DrawBackgroundMask(draw);
    draw.Document->DeletePages(1, 1);
    const QImage image = draw.Document->RenderPageToImage(1, 72.0, std::move(blank));
    if (!image.isNull())
        draw.BackgroundImage = image;
    draw.Document = std::move(poster);
    draw.BackgroundPicture = posterPicture;
}
