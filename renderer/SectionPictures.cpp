#include "renderer/SectionPictures.h"

#include "foundation/Globalneunit.h"
#include "foundation/Miniaturyunit.h"
#include "genealogy/VxBaza.h"

#include <QFileInfo>

QString PhotoFileById(int photoId)
{
    if (photoId == -1 || !gVXBaza)
        return QString();
    const QString path = gVXBaza->ResolveMediaPath(gVXBaza->PhotoPathById(photoId, true));
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

QString PreparedPicture(const QString& path, double aspect, const QRect& frame)
{
    if (!gMiniatury)
        return path;
    const QString copy = gMiniatury->PrepareImage(aspect, path, gTempFolder, frame.width(), frame.height(), 3.0);
    return copy.isEmpty() ? path : copy;
}
