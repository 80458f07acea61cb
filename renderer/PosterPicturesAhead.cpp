#include "renderer/PosterPicturesAhead.h"

#include "foundation/GfTlo.h"
#include "foundation/Gfprojektunit.h"
#include "platform/pdf/PdfImageStore.h"
#include "renderer/BackgroundFrame.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageBackground.h"
#include "renderer/PersonBox.h"
#include "renderer/TitlePage.h"

#include <QSizeF>

#include <limits>
#include <system_error>

PosterPicturesAhead::PosterPicturesAhead(const GF_WachlarzDraw& draw)
{
    const GF_WachlarzProjekt* project = gProjekt;
    if (!project)
        return;
    if (project->Tlo.Type == BackgroundTexture) {
        const QString frame = TextureFile(project->Tlo);
        if (!frame.isEmpty())
            Start([frame] { FrameFileClearArea(frame); });
    }
    const TitlePictureSource title = TitlePicture(draw, project->PageTitleIMGType, project->PageTitleIMGFile);
    if (!title.Bytes.isEmpty() || !title.File.isEmpty()) {
        // fitted to its height, as on every page wider than the ornament
        const QSizeF box(std::numeric_limits<double>::max(), draw.CmToUnits(project->PageTitleIMGHeight));
        Start([title, box] { DecodedFittedPicture(title.Bytes, title.File, box); });
    }
    // at their own size, as the boxes add them: the boxes' smaller copies are scaled from them
    if (BoxesShowAvatars(*project)) {
        Start([woman = AvatarFile(0), man = AvatarFile(1)] {
            DecodedFilePicture(woman, PdfDecodedCopies::Run(), true);
            DecodedFilePicture(man, PdfDecodedCopies::Run(), true);
        });
    }
}

PosterPicturesAhead::~PosterPicturesAhead()
{
    for (std::future<void>& work : m_work)
        work.wait();
}

void PosterPicturesAhead::Start(std::function<void()> work)
{
    try {
        m_work.push_back(std::async(std::launch::async, std::move(work)));
    } catch (const std::system_error&) {
        // no thread to be had: the drawing decodes the picture itself
    }
}
