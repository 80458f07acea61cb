/*
 * Turns a database photo id into an existing file, makes a size-reduced copy of a picture through
 * gMiniatury, and draws the first of several pictures that succeeds.
 */
#include "renderer/SectionPictures.h"

#include "foundation/Miniaturyunit.h"
#include "genealogy/VxBaza.h"
#include "renderer/FramedPicture.h"
#include "renderer/Gfwachlarzdraw.h"

#include <QFileInfo>

QString PhotoFileById(GF_WachlarzDraw& draw, VX_Baza& base, int photoId)
{
    // Any negative id means no photo.
    if (photoId < 0)
        return QString();
    const QString path = base.ResolveMediaPath(base.PhotoPathById(photoId, true));
    if (path.isEmpty())
        return QString();
    if (QFileInfo(path).isFile())
        return path;
    // Listed once however often it is asked for.
    if (!draw.MissingPhotos.contains(path))
        draw.MissingPhotos.append(path);
    return QString();
}

QString PreparedPicture(const QString& path, double aspect, const QRect& frame)
{
    if (!gMiniatury)
        return path;
    const QString copy = gMiniatury->PrepareImage(aspect, path, PreparedPicturesFolder(), frame.width(), frame.height(), 3.0);
    // The given path stands when gMiniatury is absent or makes no copy.
    return copy.isEmpty() ? path : copy;
}

double DrawFirstPicture(GF_WachlarzDraw& draw, const QStringList& pictures, double aspect, const QRect& frame,
                        const PictureFrame& settings)
{
    PictureFrame drawn = settings;
    // Without the empty frame an undecodable picture draws nothing and gives 0, so the next one is
    // tried.
    drawn.KeepEmptyFrame = false;
    for (const QString& picture : pictures) {
        if (picture.isEmpty())
            continue;
        const double height = DrawFramedPicture(draw, PreparedPicture(picture, aspect, frame), frame, drawn);
        if (height > 0.0)
            return height;
    }
    return 0.0;
}
