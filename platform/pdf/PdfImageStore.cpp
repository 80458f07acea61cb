#include "platform/pdf/PdfImageStore.h"

#include "platform/pdf/PdfOptions.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

// Larger files are not pictures a book holds; refusing them keeps a wrong path harmless.
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

} // namespace

int PdfImageStore::Add(const QByteArray& bytes, int option, bool autoRotate)
{
    if (bytes.isEmpty())
        return 0;
    const bool keepAlpha = option == pdfopt::ImageWithAlpha;
    QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    key.append(keepAlpha ? 'a' : 'o').append(autoRotate ? 'r' : '-');
    const auto known = m_byContent.constFind(key);
    if (known != m_byContent.constEnd())
        return known.value();

    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(autoRotate);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return 0;
    if (!keepAlpha && image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    Entry entry;
    entry.Image = std::make_shared<const QImage>(std::move(image));
    entry.Lossless = format != "jpeg" && format != "jpg";
    m_entries.push_back(entry);
    const int id = int(m_entries.size());
    m_byContent.insert(key, id);
    return id;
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
    const int id = Add(file.readAll(), option, autoRotate);
    if (id > 0)
        m_byFile.insert(key, id);
    return id;
}

const PdfImageStore::Entry* PdfImageStore::Get(int id) const
{
    if (id < 1 || id > int(m_entries.size()))
        return nullptr;
    return &m_entries[size_t(id - 1)];
}
