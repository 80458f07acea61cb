#pragma once

#include "foundation/RunTempFolder.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Thumbnails of photographs for the poster chart, cached on disk, and prepared (cropped or
// fitted and scaled) copies of pictures for the book, written as temporary files that are
// deleted when the object ends. One object, gMiniatury, lives for the run; the prepared
// pictures go to the run's own folder in the Temp folder (RunFolder), so that those of a run
// that did not end normally are known for what they are at the next start. No operation
// shows a message: a failure gives the empty text and leaves the reason in LastError.
class MiniaturyUnit {
public:
    MiniaturyUnit() = default;
    // Deletes every prepared picture of TempFiles, then the run's folders (RunFolder).
    ~MiniaturyUnit();
    MiniaturyUnit(const MiniaturyUnit&) = delete;
    MiniaturyUnit& operator=(const MiniaturyUnit&) = delete;

    // The path of an up-to-date thumbnail of the picture in ThumbnailFolder, named by the
    // digest of sourcePath and ".bmp"; made when missing or older than the picture. The empty
    // text for an empty or missing source, an unset ThumbnailFolder, or when the thumbnail
    // cannot be made.
    QString ThumbnailPath(const QString& sourcePath);

    // Loads the picture, scales it to fit maxWidth x maxHeight (smaller pictures are
    // enlarged), creates folder when missing and writes the thumbnail at thumbnailPath.
    // Returns thumbnailPath, or the empty text when the picture cannot be read or written.
    QString MakeThumbnail(const QString& sourcePath, const QString& thumbnailPath, const QString& folder,
                          int maxWidth, int maxHeight);

    // A copy of the picture in folder, named targetName or, when that is empty, a new
    // UniqueTempName() (only those are entered in TempFiles). aspect > 0 crops the picture to
    // that width / height and makes it factor x width by factor x height pixels; otherwise the
    // whole picture is fitted into width x height (a bound of -1 leaves that direction free)
    // and scaled by factor. The empty text when the picture cannot be read, the size comes to
    // nothing, targetName is no bare file name, or the file cannot be written.
    QString PrepareImage(double aspect, const QString& sourcePath, const QString& targetName, const QString& folder,
                         double width, double height, double factor);
    QString PrepareImage(double aspect, const QString& sourcePath, const QString& folder, double width, double height,
                         double factor)
    {
        return PrepareImage(aspect, sourcePath, QString(), folder, width, height, factor);
    }

    // "file_temp_unique_" + a new GUID in braces + ".jpg" (a bare file name).
    static QString UniqueTempName();

    int MaxWidth = 250;
    int MaxHeight = 250;
    QString ThumbnailFolder;  // with a trailing slash
    QStringList TempFiles;    // prepared pictures of this run
    QString LastError;
    RunTempFolder RunFolder;  // this run's folders in the Temp folders it used
};

extern MiniaturyUnit* gMiniatury;

// Where prepared pictures of this run go: the run's own folder in gTempFolder, claimed by
// gMiniatury; gTempFolder itself without gMiniatury or when no folder can be claimed there.
QString PreparedPicturesFolder();

// The MD5 digest of the text's UTF-8 bytes as 32 upper-case hexadecimal digits. UTF-8 keeps
// every character, so two different texts (paths, internet addresses) never share a name.
QString Md5HexOfText(const QString& text);

// The last-write time of a file in UTC; an invalid date-time when there is no such file.
QDateTime FileLastWriteTime(const QString& path);

// The text begins with "http://", "https://", "ftp://" or "ftps://", in any letter case.
bool IsUrl(const QString& text);
