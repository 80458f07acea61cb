#include "foundation/Miniaturyunit.h"

#include "foundation/Cryptograph.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Rotate.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"
#include "foundation/Waitcursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

MiniaturyUnit* gMiniatury = nullptr;

MiniaturyUnit::~MiniaturyUnit()
{
    // A destructor never throws: a temporary file left behind is the lesser harm.
    try {
        for (const QString& path : std::as_const(TempFiles))
            QFile::remove(path);
    } catch (...) {
    }
}

QString PreparedPicturesFolder()
{
    return gMiniatury ? gMiniatury->RunFolder.In(gTempFolder) : gTempFolder;
}

QString MiniaturyUnit::ThumbnailPath(const QString& sourcePath)
{
    // Without a thumbnail folder (editions without the poster) nothing is written anywhere.
    if (sourcePath.isEmpty() || ThumbnailFolder.isEmpty() || !QFileInfo(sourcePath).isFile())
        return {};
    const QString thumbnail = ThumbnailFolder + Md5HexOfText(sourcePath) + QStringLiteral(".bmp");
    const QDateTime thumbnailTime = FileLastWriteTime(thumbnail);
    if (thumbnailTime.isValid() && FileLastWriteTime(sourcePath) <= thumbnailTime)
        return thumbnail;
    return MakeThumbnail(sourcePath, thumbnail, ThumbnailFolder, MaxWidth, MaxHeight);
}

QString MiniaturyUnit::MakeThumbnail(const QString& sourcePath, const QString& thumbnailPath, const QString& folder,
                                     int maxWidth, int maxHeight)
{
    TWaitCursorLok wait;
    if (maxWidth <= 0 || maxHeight <= 0)
        return {};
    LoadedPicture picture;
    if (!ReadPictureFile(sourcePath, QSize(maxWidth, maxHeight), picture, &LastError))
        return {};
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        LastError = FormatChecked(LangText("MSG_PICTURE_CANNOT_WRITE"), {thumbnailPath, folder});
        return {};
    }
    const QSize size = picture.OriginalSize;
    const double s = std::min(double(maxWidth) / size.width(), double(maxHeight) / size.height());
    const int width = int(size.width() * s);
    const int height = int(size.height() * s);
    if (width <= 0 || height <= 0) {
        LastError = FormatChecked(LangText("MSG_PICTURE_NOT_PICTURE"), {sourcePath});
        return {};
    }
    const QImage thumbnail = picture.Image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!WritePictureFile(thumbnail, thumbnailPath, &LastError))
        return {};
    return thumbnailPath;
}

QString MiniaturyUnit::PrepareImage(double aspect, const QString& sourcePath, const QString& targetName,
                                    const QString& folder, double width, double height, double factor)
{
    const bool generated = targetName.isEmpty();
    const QString name = generated ? UniqueTempName() : targetName;
    if (name.contains(u'/') || name.contains(u'\\') || name == QStringLiteral("..")) {
        LastError = FormatChecked(LangText("MSG_PICTURE_CANNOT_WRITE"), {name, folder});
        return {};
    }
    const QString target = QDir(folder).filePath(name);

    // The picture's size decides the output before any pixel is decoded.
    QSize size;
    if (!ReadPictureSize(sourcePath, size, &LastError))
        return {};
    const double w = size.width();
    const double h = size.height();
    QRectF source(0, 0, w, h);
    // Kept as reals until checked: a size from outside may be huge or not a number at all.
    double outWidth = 0;
    double outHeight = 0;
    if (aspect > 0) {
        if (w - h * aspect > 0)
            source.adjust(std::trunc((w - h * aspect) / 2), 0, -std::trunc((w - h * aspect) / 2), 0);
        if (h - w / aspect > 0)
            source.adjust(0, std::trunc((h - w / aspect) / 2), 0, -std::trunc((h - w / aspect) / 2));
        outWidth = std::trunc(factor * width);
        outHeight = std::trunc(factor * height);
    } else {
        double s = 1.0;
        if (width > 0 && height > 0)
            s = std::min(width / w, height / h);
        else if (width > 0)
            s = width / w;
        else if (height > 0)
            s = height / h;
        outWidth = std::trunc(std::trunc(w * s) * factor);
        outHeight = std::trunc(std::trunc(h * s) * factor);
    }
    if (!(outWidth >= 1 && outHeight >= 1 && outWidth * outHeight <= double(kMaxPicturePixels)) || source.width() <= 0
        || source.height() <= 0) {
        LastError = FormatChecked(LangText("MSG_PICTURE_BAD_SIZE"), {sourcePath});
        return {};
    }

    // A hint for decoding at a reduced size: never more than the picture has.
    const QSize needed(int(std::min(w, std::ceil(outWidth * w / source.width()))),
                       int(std::min(h, std::ceil(outHeight * h / source.height()))));
    LoadedPicture picture;
    if (!ReadPictureFile(sourcePath, needed, picture, &LastError))
        return {};
    // A picture decoded at a reduced size maps the cut by the same ratio.
    const double rx = double(picture.Image.width()) / picture.OriginalSize.width();
    const double ry = double(picture.Image.height()) / picture.OriginalSize.height();
    const QRect cut = QRectF(source.x() * rx, source.y() * ry, source.width() * rx, source.height() * ry)
                          .toAlignedRect()
                          .intersected(picture.Image.rect());
    const QImage prepared = picture.Image.copy(cut).scaled(int(outWidth), int(outHeight), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation);
    if (prepared.isNull()) {
        LastError = FormatChecked(LangText("MSG_PICTURE_BAD_SIZE"), {sourcePath});
        return {};
    }
    if (!WritePictureFile(prepared, target, &LastError))
        return {};
    if (generated)
        TempFiles.append(target);
    return target;
}

QString MiniaturyUnit::UniqueTempName()
{
    return QStringLiteral("file_temp_unique_") + NewGuidText() + QStringLiteral(".jpg");
}

QString Md5HexOfText(const QString& text)
{
    return QString::fromLatin1(Md5Digest(text.toUtf8()).toHex().toUpper());
}

QDateTime FileLastWriteTime(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return info.lastModified().toUTC();
}

bool IsUrl(const QString& text)
{
    for (const char* scheme : {"http://", "https://", "ftp://", "ftps://"}) {
        if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
