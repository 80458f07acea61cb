#include "genealogy/VxBaza.h"

#include "foundation/Http_manager.h"
#include "foundation/LangManager.h"
#include "foundation/Miniaturyunit.h"
#include "foundation/TextFormat.h"
#include "genealogy/Photodownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace {

// Only these schemes are fetched; other internet addresses stay as they are.
bool IsHttpAddress(const QString& address)
{
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

// The file's content begins as a picture format that can be read.
bool IsPictureFile(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

// Fetches address into cacheFile through a side file that takes the cache name only when the
// whole body arrived and reads as a picture, so an error page or a cut transfer never passes
// for a cached photo.
bool DownloadPhoto(const QString& address, const QString& cacheFile)
{
    gPhotoDownloadError.clear();
    const QString folder = QFileInfo(cacheFile).absolutePath();
    const QString partFile = cacheFile + QStringLiteral(".part");
    if (!QDir().mkpath(folder)) {
        gPhotoDownloadError = FormatChecked(LangText("MSG_HTTP_CANNOT_WRITE"), {cacheFile, QString()});
        return false;
    }
    if (!HttpDownloadFile(address, partFile, false)) {
        gPhotoDownloadError = gHttpError;
        return false;
    }
    if (!IsPictureFile(partFile)) {
        QFile::remove(partFile);
        gPhotoDownloadError = FormatChecked(LangText("MSG_ZDJECIE_NIE_OBRAZ"), {address});
        return false;
    }
    QFile part(partFile);
    if (!part.rename(cacheFile)) {
        const QString reason = part.errorString();
        QFile::remove(partFile);
        if (QFileInfo(cacheFile).isFile())
            return true; // another run of the program cached it meanwhile
        gPhotoDownloadError = FormatChecked(LangText("MSG_HTTP_CANNOT_WRITE"), {cacheFile, reason});
        return false;
    }
    return true;
}

} // namespace

QString VX_Baza::PhotoPathById(int id, bool mayDownload)
{
    const VX_Miltimedia* photo = FindPhoto(id);
    return photo ? LocalPhotoPath(photo->Path, mayDownload) : QString();
}

QString VX_Baza::LocalPhotoPath(const QString& address, bool mayDownload)
{
    if (!DownloadsAllowed || !mayDownload || DownloadFolder.isEmpty() || !IsUrl(address))
        return address;
    // The name takes only the letters and digits of the extension of the address's path, so
    // no address can lead out of the download folder.
    const QString cacheFile = UrlCacheFilePath(DownloadFolder, LastXmlFile, address);
    if (cacheFile.isEmpty())
        return address;
    if (QFileInfo(cacheFile).isFile())
        return cacheFile;
    if (!IsHttpAddress(address) || m_failedPhotoFiles.contains(cacheFile))
        return address;

    if (!DownloadsAgreed) {
        const int answer = AskDownloadPhotos();
        if (answer == kPhotoDownloadYes) {
            DownloadsAgreed = true;
        } else if (answer == kPhotoDownloadNo) {
            DownloadsAllowed = false;
        }
    }
    if (!DownloadsAgreed)
        return address;
    if (DownloadPhoto(address, cacheFile))
        return cacheFile;
    m_failedPhotoFiles.insert(cacheFile);
    return address;
}
