#include "renderer/BackgroundFrame.h"

#include "foundation/GfTlo.h"
#include "foundation/Gfprojektunit.h"
#include "platform/pdf/PdfImageStore.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageBackground.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMutex>

#include <algorithm>
#include <vector>

namespace {

// Fainter pixels (shadows, the fringe of smoothed edges) do not count as drawn.
constexpr int kDrawnAlpha = 16;

bool Drawn(const QImage& image, int x, int y)
{
    return qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]) >= kDrawnAlpha;
}

} // namespace

QRectF FramePictureClearArea(const QImage& picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return {};
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int cx = w / 2;
    const int cy = h / 2;
    if (Drawn(image, cx, cy))
        return {};
    // The frame's inner edges, met on the way out from the middle.
    int left = cx;
    while (left > 0 && !Drawn(image, left - 1, cy))
        --left;
    int right = cx;
    while (right < w - 1 && !Drawn(image, right + 1, cy))
        ++right;
    int top = cy;
    while (top > 0 && !Drawn(image, cx, top - 1))
        --top;
    int bottom = cy;
    while (bottom < h - 1 && !Drawn(image, cx, bottom + 1))
        ++bottom;

    // Ornaments inside the frame: for each inset from the sides, the inset from the top and
    // bottom that clears every drawn pixel; the pair that leaves the largest rectangle wins.
    const int halfWidth = (right - left) / 2;
    const int halfHeight = (bottom - top) / 2;
    std::vector<int> neededY(size_t(halfWidth) + 2, 0);
    for (int y = top; y <= bottom; ++y) {
        const int fromEdgeY = std::min(y - top, bottom - y);
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = left; x <= right; ++x) {
            if (qAlpha(line[x]) >= kDrawnAlpha) {
                const int fromEdgeX = std::min(x - left, right - x);
                int& needed = neededY[size_t(std::min(fromEdgeX, halfWidth))];
                needed = std::max(needed, fromEdgeY + 1);
            }
        }
    }
    for (int dx = halfWidth - 1; dx >= 0; --dx)
        neededY[size_t(dx)] = std::max(neededY[size_t(dx)], neededY[size_t(dx) + 1]);
    double best = 0;
    int insetX = 0;
    for (int dx = 0; dx <= halfWidth; ++dx) {
        const double area = double(right - left + 1 - 2 * dx) * double(bottom - top + 1 - 2 * neededY[size_t(dx)]);
        if (neededY[size_t(dx)] <= halfHeight && area > best) {
            best = area;
            insetX = dx;
        }
    }
    const int insetY = neededY[size_t(insetX)];
    const QRectF clear(left + insetX, top + insetY, right - left + 1 - 2 * insetX, bottom - top + 1 - 2 * insetY);
    if (clear.width() < w / 2.0 || clear.height() < h / 2.0)
        return {};
    return QRectF(clear.x() / w, clear.y() / h, clear.width() / w, clear.height() / h);
}

QRectF FrameFileClearArea(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (!file.isFile())
        return {};
    struct Known {
        QDateTime Modified;
        qint64 Size = -1;
        QRectF Clear;
    };
    static QMutex mutex;
    static QHash<QString, Known> known;
    const QString path = file.absoluteFilePath();
    {
        QMutexLocker lock(&mutex);
        const auto found = known.constFind(path);
        if (found != known.constEnd() && found->Size == file.size() && found->Modified == file.lastModified())
            return found->Clear;
    }
    // decoded once for this and for drawing the poster's background, which shares the run's copies
    const Known entry{file.lastModified(), file.size(),
                      FramePictureClearArea(DecodedFilePicture(path, PdfDecodedCopies::Run()))};
    QMutexLocker lock(&mutex);
    known.insert(path, entry);
    return entry.Clear;
}

QRectF BackgroundClearArea(const GF_WachlarzDraw& draw)
{
    if (!draw.Projekt || draw.Projekt->Tlo.Type != BackgroundTexture)
        return {};
    const QRectF clear = FrameFileClearArea(TextureFile(draw.Projekt->Tlo));
    if (clear.isEmpty())
        return {};
    const QRectF box = BackgroundPictureBox(draw);
    return QRectF(box.x() + clear.x() * box.width(), box.y() + clear.y() * box.height(),
                  clear.width() * box.width(), clear.height() * box.height());
}
