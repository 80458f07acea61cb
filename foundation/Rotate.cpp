/*
 * Reads, checks, writes and draws pictures with Qt's image readers and writers, and turns Windows
 * colour values into red, green and blue. A file read goes through OpenPicture, then CheckHeader,
 * which refuses by the header's size when the header gives it, then Decode, which checks the
 * decoded size again. Data in memory goes through a buffer to the same CheckHeader and Decode. The
 * allocation limit is raised once, before the first reader is made. DrawImageFitted draws what
 * ReadPictureFile returns and scales by the full size even when a JPEG was decoded smaller. Errors
 * come back through Fail as translated messages.
 */
#include "foundation/Rotate.h"

#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace {

// The colours of the standard Windows scheme for the system-colour elements 0..30, as
// 0xRRGGBB. Books are printed, so a colour must not depend on the desktop's theme.
constexpr std::array<int, 31> kSystemColors = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

// Always returns false, so a check can end with return Fail(...). When error is null the message
// is dropped.
bool Fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Qt refuses to decode more than 128 MB by default; our own pixel limit is the bound.
void RaiseAllocationLimit()
{
    // The lambda runs once per process, and the limit is only raised, never lowered. Worked:
    // 100,000,000 pixels × 4 bytes is 400,000,000 bytes, 381 MB after integer division, and 64
    // more gives 445.
    static const bool raised = [] {
        const int megabytes = static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 64;
        if (QImageReader::allocationLimit() < megabytes)
            QImageReader::setAllocationLimit(megabytes);
        return true;
    }();
    (void)raised;
}

// The product is taken in 64 bits because 50,000 × 50,000 already overflows an int.
bool TooManyPixels(const QSize& size)
{
    return qint64(size.width()) * qint64(size.height()) > kMaxPicturePixels;
}

const QByteArray& PngSignature()
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return signature;
}

// A PNG is whole when its chunks follow each other to an IEND chunk.
bool IsWholePng(const QByteArray& bytes)
{
    // Chunks start after the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte
    // type, the data and a 4-byte checksum, hence 12 plus length. Only the lengths and the types
    // are looked at.
    qint64 pos = PngSignature().size();
    const qint64 size = bytes.size();
    while (pos + 12 <= size) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + pos);
        // A length above 2^31-1 is refused, and so is a chunk that runs past the end, as in a
        // cut-off file.
        if (length > 0x7FFFFFFFu || pos + 12 + qint64(length) > size)
            return false;
        // An IEND of length 0 at the very end passes, because pos + 12 then equals size. Bytes
        // after IEND are not examined.
        if (bytes.mid(pos + 4, 4) == "IEND")
            return true;
        pos += 12 + qint64(length);
    }
    return false;
}

bool HasTransparency(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return false;
    // Converting makes every pixel a 32-bit QRgb whatever the source format, so one loop reads
    // them all. An alpha channel whose pixels are all 255 counts as no transparency.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return true;
        }
    }
    return false;
}

} // namespace

ColorRecord::ColorRecord(int colour)
{
    SetColor(colour);
    Color = colour;
}

void ColorRecord::SetColor(int colour)
{
    // -1 stores Color as 0; the constructor then puts the -1 back.
    if (colour == -1) {
        Red = Green = Blue = 255;
        Color = 0;
        return;
    }
    int bgr = colour;
    // A negative value other than -1 is a system colour. Only its low byte chooses the element,
    // and an element past the table gives black.
    if (colour < 0) {
        const int element = colour & 0xFF;
        const int rgb = element < int(kSystemColors.size()) ? kSystemColors[size_t(element)] : 0;
        // The table holds 0xRRGGBB, while a colour value keeps red in its lowest byte, so the
        // outer bytes are swapped. For example, 0x123456 becomes 0x563412, which gives Red 0x12,
        // Green 0x34 and Blue 0x56.
        bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    Red = bgr & 0xFF;
    Green = (bgr >> 8) & 0xFF;
    Blue = (bgr >> 16) & 0xFF;
    Color = colour;
}

namespace {

// Checks the picture header of what the reader holds (named name in messages); stored is
// the size as stored (before any EXIF turn), invalid when the format does not tell it
// before decoding.
bool CheckHeader(QImageReader& reader, const QString& name, QSize& stored, QString* error)
{
    if (!reader.canRead())
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_NOT_PICTURE"), {name}));
    // reader.size() reads only the header and gives the size before the EXIF turn. It is invalid
    // when the header does not give the size, and the checks are then left to Decode.
    stored = reader.size();
    if (stored.isValid() && stored.isEmpty())
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_NOT_PICTURE"), {name}));
    if (stored.isValid() && TooManyPixels(stored))
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_TOO_LARGE"), {name}));
    return true;
}

// Decodes what the reader holds; a picture of no pixels or above the limit is refused.
bool Decode(QImageReader& reader, const QString& name, QImage& image, QString* error)
{
    QImage decoded = reader.read();
    if (decoded.isNull())
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_BROKEN"), {name, reader.errorString()}));
    // The size is checked again on the decoded picture because the header size may have been
    // unknown.
    if (decoded.width() == 0 || decoded.height() == 0 || TooManyPixels(decoded.size()))
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_NOT_PICTURE"), {name}));
    image = std::move(decoded);
    return true;
}

// Checks the file and the picture header (see CheckHeader).
bool OpenPicture(const QString& path, QImageReader& reader, QSize& stored, QString* error)
{
    RaiseAllocationLimit();
    const QFileInfo info(path);
    // A folder or anything else that is not a file counts as missing.
    if (path.isEmpty() || !info.isFile())
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_MISSING"), {path}));
    if (info.size() == 0)
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_EMPTY"), {path}));
    reader.setFileName(path);
    // With auto-transform, read() returns the picture upright, while transformation() still
    // reports the turn the file asks for.
    reader.setAutoTransform(true);
    reader.setQuality(100);
    return CheckHeader(reader, path, stored, error);
}

} // namespace

bool ReadPictureSize(const QString& path, QSize& size, QString* error)
{
    QImageReader reader;
    QSize stored;
    if (!OpenPicture(path, reader, stored, error))
        return false;
    if (stored.isValid()) {
        // The 90-degree bit is also set for the 270-degree turns, so every quarter turn swaps
        // width and height: a stored 4000×3000 with that bit gives 3000×4000.
        size = (reader.transformation() & QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
        return true;
    }
    // When the header gives no size, the picture is decoded whole, with no reduction, only to
    // learn its size.
    LoadedPicture picture;
    if (!ReadPictureFile(path, QSize(), picture, error))
        return false;
    size = picture.OriginalSize;
    return true;
}

bool ReadPictureFile(const QString& path, const QSize& neededSize, LoadedPicture& picture, QString* error)
{
    QImageReader reader;
    QSize stored;
    if (!OpenPicture(path, reader, stored, error))
        return false;

    // JPEG decodes cheaply at 1/2 .. 1/8 of its size; the orientation must be upright for the
    // reduced size to mean the same directions.
    bool reduced = false;
    if (neededSize.isValid() && !neededSize.isEmpty() && stored.isValid() && reader.format() == "jpeg"
        && reader.transformation() == QImageIOHandler::TransformationNone
        && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        // Integer division keeps the reduced size at or above neededSize in both directions.
        // Example: stored 4000×3000 and needed 500×400 give 8, 7 and 8, so k is 7 and the picture
        // is decoded at 571×428.
        const int k = std::min({stored.width() / neededSize.width(), stored.height() / neededSize.height(), 8});
        if (k >= 2) {
            reader.setScaledSize(QSize(stored.width() / k, stored.height() / k));
            reduced = true;
        }
    }
    QImage image;
    if (!Decode(reader, path, image, error))
        return false;
    // When reduced, stored is already the full upright size, since only untransformed pictures are
    // reduced. Otherwise the decoded image has the full upright size.
    picture.OriginalSize = reduced ? stored : image.size();
    picture.Image = std::move(image);
    return true;
}

bool CheckPictureData(const QByteArray& bytes, QSize& size, QString* error)
{
    RaiseAllocationLimit();
    if (bytes.isEmpty())
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_EMPTY"), {QString()}));
    // A cut-off PNG is refused here, before the reader sees it. The messages carry an empty name
    // because the data has no file.
    if (bytes.startsWith(PngSignature()) && !IsWholePng(bytes))
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_BROKEN"), {QString(), QStringLiteral("PNG")}));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize stored;
    if (!CheckHeader(reader, QString(), stored, error))
        return false;
    // The header size is given as stored, without the EXIF turn that ReadPictureSize applies.
    if (stored.isValid()) {
        size = stored;
        return true;
    }
    QImage image;
    if (!Decode(reader, QString(), image, error))
        return false;
    size = image.size();
    return true;
}

bool WritePictureFile(const QImage& image, const QString& path, QString* error)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so after any failure
    // the earlier file at path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_CANNOT_WRITE"), {path, file.errorString()}));
    QImageWriter writer(&file, HasTransparency(image) ? QByteArrayLiteral("png") : QByteArrayLiteral("bmp"));
    if (!writer.write(image)) {
        file.cancelWriting();
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_CANNOT_WRITE"), {path, writer.errorString()}));
    }
    if (!file.commit())
        return Fail(error, FormatChecked(LangText("MSG_PICTURE_CANNOT_WRITE"), {path, file.errorString()}));
    return true;
}

bool DrawImageFitted(QPainter& painter, const QRect& rect, int margin, const QString& picturePath,
                     const DrawImageFittedOptions& options, DrawImageFittedResult* result)
{
    static const QColor grey(178, 178, 178);
    static const QColor halo(178, 178, 178, 128);
    const QRect inner = rect.adjusted(margin, margin, -margin, -margin);
    LoadedPicture picture;
    // The condition stops early, so an empty path or an inner area with no width or height skips
    // reading. Passing inner.size() lets a JPEG be decoded smaller.
    const bool loaded = !picturePath.isEmpty() && inner.width() > 0 && inner.height() > 0
        && ReadPictureFile(picturePath, inner.size(), picture);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPen outline(grey, 1);
    if (options.GroundColor != -1) {
        const ColorRecord ground(options.GroundColor);
        painter.fillRect(rect.adjusted(-1, -1, 0, 0), QColor(ground.Red, ground.Green, ground.Blue));
    }
    if (result)
        *result = DrawImageFittedResult{};

    // The placeholder is a half-transparent grey band 4 pixels around inner, white 3 pixels around
    // it, and a 1-pixel grey outline on the edge of the white.
    if (!loaded) {
        painter.fillRect(inner.adjusted(-4, -4, 4, 4), halo);
        painter.fillRect(inner.adjusted(-3, -3, 3, 3), Qt::white);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner.adjusted(-3, -3, 3, 3));
        painter.restore();
        return false;
    }

    // Scaling uses OriginalSize, not the decoded image's size, so a JPEG decoded at a reduced size
    // lands in the same rectangle as a full decode. drawImage stretches the smaller image into
    // that rectangle.
    const QSize size = picture.OriginalSize;
    const double sx = double(inner.width()) / size.width();
    const double sy = double(inner.height()) / size.height();
    // The smaller factor makes both sides fit. Example: inner 200×100 and an 800×200 picture give
    // sx 0.25 and sy 0.5, so scale is 0.25 and the picture is drawn at 200×50, with offsetX 0 and
    // offsetY 0 at the top or 25 when centred.
    const double scale = std::min(sx, sy);
    const int drawnWidth = int(size.width() * scale);
    const int drawnHeight = int(size.height() * scale);
    const int offsetX = int((inner.width() - size.width() * scale) / 2);
    const int offsetY = options.TopAlign ? 0 : int((inner.height() - size.height() * scale) / 2);
    const QRect drawn(inner.x() + offsetX, inner.y() + offsetY, drawnWidth, drawnHeight);

    // The shadow is drawn first, then the frame, then the picture, so each later layer covers the
    // earlier ones where they overlap.
    if (options.Shadow) {
        const int shift = options.DirectDrawing ? 8 : 4;
        painter.fillRect(drawn.translated(shift, shift), halo);
    }
    if (options.Frame) {
        painter.fillRect(drawn.adjusted(-3, -3, 3, 3), Qt::white);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(drawn.adjusted(-3, -3, 3, 3));
    }
    painter.drawImage(drawn, picture.Image);
    painter.restore();
    if (result)
        *result = DrawImageFittedResult{size, scale, drawn};
    return true;
}

int FindImageEncoder(const QString& mimeType, QByteArray& format)
{
    // The returned index is the position in this list. The comparison with mimeType is exact and
    // case-sensitive, and the first match decides even when it has no format.
    const QList<QByteArray> types = QImageWriter::supportedMimeTypes();
    for (int i = 0; i < types.size(); ++i) {
        if (QString::fromLatin1(types[i]) == mimeType) {
            const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(types[i]);
            if (formats.isEmpty())
                return -1;
            format = formats.first();
            return i;
        }
    }
    return -1;
}
