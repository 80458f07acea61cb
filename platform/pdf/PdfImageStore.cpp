#include "platform/pdf/PdfImageStore.h"

#include "platform/pdf/LargeImage.h"
#include "platform/pdf/PdfOptions.h"
#include "platform/pdf/PdfStandIn.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtMath>

namespace {

// Larger files are not pictures a book holds; refusing them keeps a wrong path harmless.
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
// A use of a picture larger than any page: it needs the picture's every pixel.
constexpr double kMaxDrawnPoints = 1e6;
// A photograph's copy: the quality Qt's PDF writer encodes photographs with.
constexpr int kJpegQuality = 94;

QByteArray CopyKey(const QByteArray& contentKey, const QSize& size)
{
    return contentKey + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
}

QByteArray ContentKey(const QByteArray& bytes, bool keepAlpha, bool autoRotate)
{
    QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    key.append(keepAlpha ? 'a' : 'o').append(autoRotate ? 'r' : '-');
    return key;
}

// The format comes from the content, never from a file name.
void Prepare(QImageReader& reader, bool autoRotate)
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(autoRotate);
}

QImage FlattenedOntoWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

} // namespace

PdfImageStore::PdfImageStore(std::shared_ptr<PdfDecodedCopies> copies) : m_copies(std::move(copies)) {}

int PdfImageStore::Add(const QByteArray& bytes, int option, bool autoRotate)
{
    return AddEntry(bytes, QString(), option, autoRotate);
}

int PdfImageStore::AddEntry(const QByteArray& bytes, const QString& fileName, int option,
                            bool autoRotate)
{
    if (bytes.isEmpty())
        return 0;
    const bool keepAlpha = option == pdfopt::ImageWithAlpha;
    const QByteArray key = ContentKey(bytes, keepAlpha, autoRotate);
    const auto known = m_byContent.constFind(key);
    if (known != m_byContent.constEnd())
        return known.value();

    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    QImageReader reader(&buffer);
    Prepare(reader, autoRotate);
    if (!reader.canRead())
        return 0;
    const QByteArray format = reader.format();
    const bool turned = autoRotate
        && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    QSize upright = reader.size();
    if (upright.isEmpty())
        upright = reader.read().size(); // a format that tells its size only when decoded
    else if (turned)
        upright.transpose();
    if (upright.isEmpty())
        return 0;

    Entry entry;
    entry.FilePath = fileName;
    if (fileName.isEmpty())
        entry.Bytes = bytes;
    entry.Key = key;
    entry.KeepAlpha = keepAlpha;
    entry.AutoRotate = autoRotate;
    entry.Turned = turned;
    entry.Photograph = format == "jpeg" || format == "jpg";
    entry.Upright = upright;
    entry.Picture = std::make_shared<PdfPicture>();
    entry.Picture->Id = int(m_entries.size()) + 1;
    if (entry.Photograph)
        entry.Picture->StandIn = MakeStandIn(entry.Picture->Id);
    m_entries.push_back(std::move(entry));
    m_byContent.insert(key, m_entries.back().Picture->Id);
    return m_entries.back().Picture->Id;
}

int PdfImageStore::AddFile(const QString& fileName, int option, bool autoRotate)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile() || info.size() > kMaxFileBytes)
        return 0;
    const QString key = info.absoluteFilePath() + QLatin1Char('|') + QString::number(info.size())
        + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch())
        + QLatin1Char('|') + QString::number(option == pdfopt::ImageWithAlpha)
        + QString::number(autoRotate);
    const auto known = m_byFile.constFind(key);
    if (known != m_byFile.constEnd())
        return known.value();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    const int id = AddEntry(bytes, info.absoluteFilePath(), option, autoRotate);
    if (id > 0) {
        m_byFile.insert(key, id);
        m_recentId = id;
        m_recentBytes = bytes;
    }
    return id;
}

int PdfImageStore::AddDecoded(const QImage& image, int option)
{
    if (image.isNull())
        return 0;
    const bool keepAlpha = option == pdfopt::ImageWithAlpha;
    const QByteArray key = "decoded:" + QByteArray::number(image.cacheKey()) + (keepAlpha ? 'a' : 'o');
    const auto known = m_byContent.constFind(key);
    if (known != m_byContent.constEnd())
        return known.value();
    Entry entry;
    entry.Key = key;
    entry.KeepAlpha = keepAlpha;
    entry.Upright = image.size();
    entry.Picture = std::make_shared<PdfPicture>();
    entry.Picture->Id = int(m_entries.size()) + 1;
    entry.Picture->Image = keepAlpha || !image.hasAlphaChannel() ? image : FlattenedOntoWhite(image);
    entry.Picture->Size = image.size();
    m_entries.push_back(std::move(entry));
    m_byContent.insert(key, m_entries.back().Picture->Id);
    return m_entries.back().Picture->Id;
}

QSize PdfImageStore::PixelSize(int id) const
{
    if (id < 1 || id > int(m_entries.size()))
        return {};
    return m_entries[size_t(id - 1)].Upright;
}

std::shared_ptr<const PdfPicture> PdfImageStore::Use(int id, const QSizeF& drawnSize)
{
    if (id < 1 || id > int(m_entries.size())
        || !(drawnSize.width() > 0.0 && drawnSize.height() > 0.0))
        return nullptr;
    Entry& entry = m_entries[size_t(id - 1)];
    const double pixelsPerPoint = kPrintDpi / 72.0;
    const double scale = qMin(1.0, qMax(drawnSize.width() * pixelsPerPoint / entry.Upright.width(),
                                        drawnSize.height() * pixelsPerPoint / entry.Upright.height()));
    // the same proportions as the picture, whatever the proportions of this use; a rounding
    // error of the scale adds no pixel
    const auto pixels = [scale](int full) { return qBound(1, qCeil(full * scale - 1e-6), full); };
    const QSize needed(pixels(entry.Upright.width()), pixels(entry.Upright.height()));
    const QSize held = entry.Picture->Size;
    const bool enough = !held.isEmpty() && held.width() >= needed.width()
        && held.height() >= needed.height();
    if (!enough && !Decode(entry, needed) && held.isEmpty())
        return nullptr;
    return entry.Picture;
}

std::shared_ptr<const PdfPicture> PdfImageStore::Picture(int id) const
{
    if (id < 1 || id > int(m_entries.size()))
        return nullptr;
    return m_entries[size_t(id - 1)].Picture;
}

QHash<int, std::shared_ptr<const PdfPicture>> PdfImageStore::Photographs() const
{
    QHash<int, std::shared_ptr<const PdfPicture>> photographs;
    for (const Entry& entry : m_entries) {
        if (!entry.Picture->Jpeg.isEmpty())
            photographs.insert(entry.Picture->Id, entry.Picture);
    }
    return photographs;
}

bool PdfImageStore::Decode(Entry& entry, const QSize& size)
{
    const QByteArray copyKey = CopyKey(entry.Key, size);
    PdfDecodedCopies::Copy copy;
    if (!m_copies->FindOrClaim(copyKey, copy)) {
        // the claim is given up on every way out, so no other thread waits for it in vain
        struct Claim {
            PdfDecodedCopies& Copies;
            const QByteArray& Key;
            bool Kept = false;
            ~Claim()
            {
                if (!Kept)
                    Copies.Forget(Key);
            }
        } claim{*m_copies, copyKey};
        PdfDecodedCopies::Copy larger;
        if (!entry.Photograph && m_copies->FindLarger(entry.Key, size, larger)) {
            copy.Image = larger.Image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            copy.Size = copy.Image.size();
            if (copy.Image.isNull())
                return false;
        } else if (!DecodeCopy(entry, size, copy)) {
            return false;
        }
        m_copies->Keep(copyKey, copy);
        claim.Kept = true;
    }
    PdfPicture& picture = *entry.Picture;
    picture.Image = copy.Image;
    picture.Jpeg = copy.Jpeg;
    picture.Size = copy.Size;
    if (size == entry.Upright)
        entry.Bytes.clear(); // no use can need more
    return true;
}

bool PdfImageStore::DecodeCopy(const Entry& entry, const QSize& size, DecodedCopy& copy) const
{
    QByteArray bytes = entry.Bytes;
    if (entry.Picture->Id == m_recentId) {
        bytes = m_recentBytes;
    } else if (!entry.FilePath.isEmpty()) {
        QFile file(entry.FilePath);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
            return false;
        bytes = file.readAll();
        if (ContentKey(bytes, entry.KeepAlpha, entry.AutoRotate) != entry.Key)
            return false;
    }
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    Prepare(reader, entry.AutoRotate);
    QImage image;
    if (size != entry.Upright && entry.Photograph) {
        // the JPEG decoder then scales in the transform and smooths the rest
        reader.setQuality(100);
        reader.setScaledSize(entry.Turned ? size.transposed() : size);
    } else if (!entry.Turned) {
        // decoded straight into it when the reader's format is the one announced
        image = NewLargeImage(entry.Upright, reader.imageFormat());
    }
    if (!reader.read(&image) || image.isNull())
        return false;
    if (!entry.KeepAlpha && image.hasAlphaChannel())
        image = FlattenedOntoWhite(image);
    if (image.size() != size) {
        // Other pictures are scaled here, as copies scaled from a larger one are: the reader
        // would darken the edges of their transparent parts.
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (image.isNull())
            return false;
    }
    if (entry.Photograph) {
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        // in colour always: the finishing pass writes the JPEG as RGB
        if (!image.convertToFormat(QImage::Format_RGB32).save(&jpeg, "JPEG", kJpegQuality))
            return false;
        copy.Jpeg = jpeg.data();
    } else {
        copy.Image = image;
    }
    copy.Size = image.size();
    return true;
}

QImage DecodedFilePicture(const QString& fileName, std::shared_ptr<PdfDecodedCopies> copies,
                          bool autoRotate)
{
    PdfImageStore store(std::move(copies));
    const int id = store.AddFile(fileName, pdfopt::ImageWithAlpha, autoRotate);
    // drawn larger than any print needs: the copy at the picture's own size
    const std::shared_ptr<const PdfPicture> picture = id > 0 ? store.Use(id, QSizeF(kMaxDrawnPoints, kMaxDrawnPoints)) : nullptr;
    return picture ? picture->Pixels() : QImage();
}

QSizeF FittedImageSize(const QSize& pixels, const QSizeF& box)
{
    const double scale = qMin(box.width() / pixels.width(), box.height() / pixels.height());
    return QSizeF(pixels.width() * scale, pixels.height() * scale);
}

QImage DecodedFittedPicture(const QByteArray& bytes, const QString& fileName, const QSizeF& box)
{
    PdfImageStore store;
    const int id = bytes.isEmpty() ? store.AddFile(fileName, pdfopt::ImageWithAlpha, false)
                                   : store.Add(bytes, pdfopt::ImageWithAlpha, false);
    const QSize pixels = store.PixelSize(id);
    if (pixels.isEmpty())
        return {};
    const std::shared_ptr<const PdfPicture> picture = store.Use(id, FittedImageSize(pixels, box));
    return picture ? picture->Pixels() : QImage();
}
