// Draws the small portraits of the sample family (samples/multimedia); run as tools/CMakeLists.txt says.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

struct Look {
    QColor Top;
    QColor Bottom;
    QColor Figure;
};

const Look kModern{QColor(196, 214, 230), QColor(120, 150, 180), QColor(46, 58, 74)};
const Look kOld{QColor(226, 206, 168), QColor(170, 140, 98), QColor(74, 56, 38)};

// One head-and-shoulders silhouette centred at x, its head's top at y, scaled by s.
void DrawFigure(QPainter& p, double x, double y, double s, bool woman, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    if (woman) {
        QPainterPath hair;
        hair.setFillRule(Qt::WindingFill);
        hair.addEllipse(QPointF(x, y + 50 * s), 38 * s, 48 * s);
        hair.addRect(QRectF(x - 38 * s, y + 50 * s, 76 * s, 52 * s));
        p.drawPath(hair);
    }
    p.drawEllipse(QPointF(x, y + 48 * s), 30 * s, 38 * s);
    p.drawRect(QRectF(x - 12 * s, y + 80 * s, 24 * s, 22 * s));
    QPainterPath shoulders;
    shoulders.moveTo(x - 80 * s, y + 200 * s);
    shoulders.cubicTo(x - 80 * s, y + 120 * s, x - 40 * s, y + 98 * s, x, y + 98 * s);
    shoulders.cubicTo(x + 40 * s, y + 98 * s, x + 80 * s, y + 120 * s, x + 80 * s, y + 200 * s);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
}

QImage Background(int w, int h, const Look& look)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(w / 2.0, h / 3.0), h * 0.8);
    glow.setColorAt(0.0, look.Top);
    glow.setColorAt(1.0, look.Bottom);
    p.fillRect(image.rect(), glow);
    return image;
}

void Vignette(QImage& image)
{
    QPainter p(&image);
    QRadialGradient shade(QPointF(image.width() / 2.0, image.height() / 2.0), image.height() * 0.62);
    shade.setColorAt(0.6, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 120));
    p.fillRect(image.rect(), shade);
}

bool Save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "JPEG", 70)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool Portrait(const QString& path, bool woman, const Look& look)
{
    QImage image = Background(200, 260, look);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        DrawFigure(p, 100, 52, 1.0, woman, look.Figure);
    }
    Vignette(image);
    return Save(image, path);
}

bool Couple(const QString& path, const Look& look)
{
    QImage image = Background(260, 200, look);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        DrawFigure(p, 92, 40, 0.8, false, look.Figure);
        DrawFigure(p, 170, 52, 0.74, true, look.Figure.lighter(125));
    }
    Vignette(image);
    return Save(image, path);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <multimedia folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + u'/';
    bool ok = true;
    ok &= Portrait(root + "portrety/piotr_nowak.jpg", false, kModern);
    ok &= Portrait(root + "portrety/katarzyna_nowak.jpg", true, kModern);
    ok &= Portrait(root + "portrety/andrzej_nowak.jpg", false, kModern);
    ok &= Portrait(root + "portrety/ewa_nowak.jpg", true, kModern);
    ok &= Portrait(root + "portrety/stanislaw_nowak.jpg", false, kOld);
    ok &= Portrait(root + "portrety/helena_nowak.jpg", true, kOld);
    ok &= Couple(root + "rodziny/slub_2010.jpg", kModern);
    ok &= Couple(root + "rodziny/slub_1982.jpg", kOld);
    return ok ? 0 : 1;
}
