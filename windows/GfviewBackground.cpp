#include "windows/GfviewBackground.h"

#include "foundation/GfTlo.h"
#include "foundation/Globalneunit.h"
#include "foundation/Rotate.h"
#include "renderer/PageBackground.h"
#include "windows/Gfviewunit.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

QColor Opaque(int colour)
{
    const ColorRecord rgb(colour);
    return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

constexpr double kPreviewBelow = 300;

} // namespace

QString BackgroundTextureFile(const GF_Tlo& background)
{
    QString file = TextureFile(background);
    if (IsEditionZQ() && background.Texture != kOwnTexture && file.endsWith(QStringLiteral(".jpg")))
        file.insert(file.size() - 4, u'H');
    return file;
}

void PaintGradient(QPainter& painter, int x, int y, int width, int height, int form, int colour1, int colour2,
                   bool outline)
{
    const QColor first = Opaque(colour1);
    const QColor second = Opaque(colour2);
    const QRect box(x, y, width, height);
    if (form == kGradientCircles) {
        // An ellipse twice the box's size around its centre: the second colour at its rim.
        QRadialGradient radial(QPointF(0, 0), 1.0);
        radial.setColorAt(0, first);
        radial.setColorAt(1, second);
        QBrush brush(radial);
        brush.setTransform(QTransform().translate(int(x + width / 2.0), int(y + height / 2.0)).scale(width, height));
        painter.fillRect(box, brush);
        return;
    }
    QPointF from(x, y);
    QPointF to(x + width, y + height);
    if (form == 0) {
        from = QPointF(x - 1, y);
        to = QPointF(x + width + 1, y);
    } else if (form == 1) {
        from = QPointF(x, y - 1);
        to = QPointF(x, y + height + 1);
    }
    QLinearGradient linear(from, to);
    linear.setColorAt(0, first);
    linear.setColorAt(1, second);
    if (outline) {
        painter.setPen(QPen(first, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    } else {
        painter.fillRect(box, QBrush(linear));
    }
}

void PaintBackgroundKind(TextureCache& textures, QPainter& painter, const QRectF& box, int kind, int form,
                         int colour1, int colour2, const QString& textureFile)
{
    if (kind == BackgroundTexture) {
        PaintTexture(textures, textureFile, painter, box);
        return;
    }
    if (kind < -1 || kind > BackgroundGradient)
        return;
    if (kind == BackgroundPlain)
        colour2 = colour1;
    const int x = int(box.x());
    const int y = int(box.y());
    const int w = int(box.width());
    const int h = int(box.height());
    if (kind == -1 || form <= 2 || form == kGradientCircles) {
        PaintGradient(painter, x, y, w, h, form, colour1, colour2, false);
        return;
    }
    if (form > 8)
        return;
    // Two bands turning at a quarter, a half or three quarters, overlapping by one pixel; the
    // second band runs to the box's last pixel.
    const double k = ((form - 3) % 3 + 1) / 4.0;
    if (form <= 5) {
        const int turn = int(box.x() + k * box.width() - 1);
        PaintGradient(painter, x, y, int(k * box.width()), h, 0, colour1, colour2, false);
        PaintGradient(painter, turn, y, x + w - turn, h, 0, colour2, colour1, false);
    } else {
        const int turn = int(box.y() + k * box.height() - 1);
        PaintGradient(painter, x, y, w, int(k * box.height()), 1, colour1, colour2, false);
        PaintGradient(painter, x, turn, w, y + h - turn, 1, colour2, colour1, false);
    }
}

void PaintBackground(GFView& view, QPaintDevice* canvas, int x, int y, int width, int height, int kind,
                     int form, int colour1, int colour2, bool outline, const QString& textureFile)
{
    QPainter painter(canvas);
    if (outline)
        PaintGradient(painter, x, y, width, height, form, colour1, colour2, true);
    else
        PaintBackgroundKind(view.Textures, painter, QRectF(x, y, width, height), kind, form, colour1, colour2,
                            textureFile);
}

TextureSlot& LoadTexture(TextureCache& textures, const QString& path, bool previewWanted)
{
    const QString preview = QFileInfo(path).path() + u'/' + QFileInfo(path).completeBaseName()
        + QStringLiteral(".preview");
    const bool usePreview = previewWanted && !path.isEmpty() && QFileInfo::exists(preview);
    textures.PreviewInUse = usePreview;
    TextureSlot& slot = usePreview ? textures.Preview : textures.Full;
    const QString name = usePreview ? preview : path;
    if (slot.FileName != name) {
        ReleaseTextures(textures, usePreview ? 2 : 1);
        if (!name.isEmpty() && QFileInfo::exists(name)) {
            slot.Picture = QImage(name);
            slot.FileName = name;
        }
    }
    return slot;
}

void PaintTexture(TextureCache& textures, const QString& path, QPainter& painter, const QRectF& box)
{
    const bool previewWanted = box.width() < kPreviewBelow || box.height() < kPreviewBelow;
    const TextureSlot& slot = LoadTexture(textures, path, previewWanted);
    if (slot.Picture.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, slot.Picture, QRectF(slot.Picture.rect()));
}

void ReleaseTextures(TextureCache& textures, int which)
{
    if (which == -1 || which == 1)
        textures.Full = TextureSlot();
    if (which == -1 || which == 2)
        textures.Preview = TextureSlot();
}

void FillRectAlpha(QPaintDevice* canvas, int x, int y, int width, int height, int opacity, int colour)
{
    QColor shade = Opaque(colour);
    shade.setAlpha(int(opacity * 0.01 * 255));
    QPainter painter(canvas);
    painter.fillRect(QRect(x, y, width, height), shade);
}
