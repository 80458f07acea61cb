// Draws the program's own pictures into an IMG folder: paper, linen and parchment textures,
// the avatars, the add-child placeholder, a page background, and the title ornaments and
// header lines, which it enciphers as template shapes. Everything is computed from fixed
// seeds, so a run gives the same pictures every time.
//
//   lm_draw_pictures <IMG folder> [--preview <folder>] [--holder <folder>]
//
// --preview also writes the ornaments and lines as plain PNG files, to look at them;
// --holder writes the small previews the settings windows show (resources/holder).

#include "foundation/Cryptograph.h"
#include "foundation/Filetemplates.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
const QColor kInk(62, 49, 40); // warm sepia, prints calmly on white and cream paper

// ---- deterministic noise -------------------------------------------------------------

std::uint32_t Hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Lattice(int x, int y, std::uint32_t seed)
{
    return (Hash(x, y, seed) & 0xFFFFFF) / double(0x1000000);
}

double Smooth(double t)
{
    return t * t * (3 - 2 * t);
}

double ValueNoise(double x, double y, std::uint32_t seed)
{
    const int ix = int(std::floor(x));
    const int iy = int(std::floor(y));
    const double fx = Smooth(x - ix);
    const double fy = Smooth(y - iy);
    const double a = Lattice(ix, iy, seed);
    const double b = Lattice(ix + 1, iy, seed);
    const double c = Lattice(ix, iy + 1, seed);
    const double d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Fractal noise in [-1, 1]: octaves of value noise, each half as strong and twice as fine.
double Fbm(double x, double y, int octaves, std::uint32_t seed)
{
    double sum = 0;
    double amplitude = 1;
    double norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * (ValueNoise(x, y, seed + std::uint32_t(o) * 101u) * 2 - 1);
        norm += amplitude;
        amplitude *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

// ---- textures ------------------------------------------------------------------------

enum class Weave { Paper, Laid, Linen, Canvas, Watercolour, Parchment, Speckled, Marbled, Foxed };

struct TextureRecipe {
    QColor Base;
    Weave Kind;
    double Mottle;    // strength of the cloudy variation, in levels of 255
    double Vignette;  // darkening towards the edges, 0..1
};

const TextureRecipe kTextures[23] = {
    {QColor(246, 241, 227), Weave::Paper, 5, 0},          // 1 ivory paper
    {QColor(243, 234, 211), Weave::Paper, 6, 0.04},       // 2 cream paper
    {QColor(250, 247, 240), Weave::Paper, 4, 0},          // 3 warm white
    {QColor(242, 235, 217), Weave::Laid, 5, 0},           // 4 laid ivory
    {QColor(236, 235, 230), Weave::Laid, 4, 0},           // 5 laid grey
    {QColor(237, 230, 214), Weave::Linen, 4, 0},          // 6 natural linen
    {QColor(244, 241, 234), Weave::Linen, 3, 0},          // 7 white linen
    {QColor(228, 231, 234), Weave::Linen, 3, 0},          // 8 blue-grey linen
    {QColor(241, 228, 195), Weave::Parchment, 10, 0.10},  // 9 light parchment
    {QColor(233, 213, 170), Weave::Parchment, 12, 0.16},  // 10 aged parchment
    {QColor(238, 221, 181), Weave::Parchment, 11, 0.24},  // 11 parchment with darker edges
    {QColor(247, 245, 240), Weave::Watercolour, 3, 0},    // 12 white watercolour paper
    {QColor(243, 236, 220), Weave::Watercolour, 4, 0},    // 13 cream watercolour paper
    {QColor(239, 235, 226), Weave::Speckled, 4, 0},       // 14 recycled paper
    {QColor(233, 232, 228), Weave::Paper, 4, 0},          // 15 soft grey paper
    {QColor(230, 236, 241), Weave::Paper, 4, 0},          // 16 pale blue paper
    {QColor(229, 234, 223), Weave::Paper, 4, 0},          // 17 sage paper
    {QColor(243, 230, 227), Weave::Paper, 4, 0},          // 18 rose paper
    {QColor(230, 213, 184), Weave::Speckled, 6, 0.05},    // 19 pale kraft
    {QColor(236, 229, 213), Weave::Canvas, 4, 0},         // 20 canvas
    {QColor(242, 235, 221), Weave::Marbled, 4, 0},        // 21 marbled cream
    {QColor(236, 232, 240), Weave::Paper, 4, 0},          // 22 lavender paper
    {QColor(239, 227, 200), Weave::Foxed, 8, 0.12},       // 23 old book page
};

// The thread pattern of a woven cloth along one axis: 0 in the gap, 1 on the thread.
double Thread(double t, double period, double wobble)
{
    const double s = std::sin((t + wobble) * kPi / period);
    return std::pow(std::abs(s), 0.6);
}

QImage DrawTexture(const TextureRecipe& recipe, int width, int height, std::uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    const double scale = 1240.0 / std::max(width, height) * (height > width ? 1.0 : 1240.0 / 1754.0);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = x * scale;
            const double v = y * scale;
            double shade = recipe.Mottle * Fbm(u / 260.0, v / 260.0, 5, seed);
            shade += 1.6 * (Lattice(x, y, seed + 7) * 2 - 1); // paper grain
            shade += 1.5 * Fbm(u / 6.0, v / 6.0, 2, seed + 3);
            double warm = 0; // a shift towards brown for stains
            switch (recipe.Kind) {
            case Weave::Paper:
                break;
            case Weave::Laid: {
                shade += 2.2 * std::sin(v * 2 * kPi / 7.0 + 0.6 * Fbm(u / 40.0, v / 40.0, 2, seed + 9));
                const double chain = std::fmod(u + 4 * Fbm(v / 90.0, 0, 2, seed + 11), 190.0);
                if (chain < 3.0)
                    shade -= 3.0 * (1 - std::abs(chain - 1.5) / 1.5);
                break;
            }
            case Weave::Linen:
            case Weave::Canvas: {
                const double period = recipe.Kind == Weave::Linen ? 3.2 : 5.5;
                const double slubX = Fbm(u / 3.0, v / 120.0, 3, seed + 21);
                const double slubY = Fbm(u / 120.0, v / 3.0, 3, seed + 23);
                const double warp = Thread(u, period, 0.8 * Fbm(v / 60.0, u / 300.0, 2, seed + 25));
                const double weft = Thread(v, period, 0.8 * Fbm(u / 60.0, v / 300.0, 2, seed + 27));
                const double cloth = 0.5 * (warp * (1 + 0.5 * slubX) + weft * (1 + 0.5 * slubY));
                shade += (recipe.Kind == Weave::Linen ? 9.0 : 12.0) * (cloth - 0.7);
                break;
            }
            case Weave::Watercolour: {
                // Lit bumps of cold-pressed paper: the slope of a medium-scale relief.
                const double e = 1.2;
                const double h0 = Fbm(u / 14.0, v / 14.0, 3, seed + 31);
                const double hx = Fbm((u + e) / 14.0, v / 14.0, 3, seed + 31);
                const double hy = Fbm(u / 14.0, (v + e) / 14.0, 3, seed + 31);
                shade += 55.0 * ((hx - h0) + (hy - h0));
                break;
            }
            case Weave::Parchment: {
                const double blotch = Fbm(u / 140.0, v / 140.0, 4, seed + 41);
                warm += 10.0 * std::max(0.0, blotch - 0.15);
                shade -= 4.0 * std::max(0.0, Fbm(u / 55.0, v / 55.0, 3, seed + 43) - 0.2);
                break;
            }
            case Weave::Speckled: {
                const double fleck = Lattice(x / 2, y / 2, seed + 51);
                if (fleck > 0.9985)
                    shade -= 35.0 * (fleck - 0.9985) / 0.0015;
                else if (fleck < 0.0012)
                    warm += 14.0;
                break;
            }
            case Weave::Marbled: {
                const double turb = Fbm(u / 180.0, v / 180.0, 5, seed + 61);
                const double vein = std::abs(std::sin((u * 0.6 + v * 0.8) / 90.0 + 6.0 * turb));
                shade -= 7.0 * std::pow(1 - vein, 12);
                break;
            }
            case Weave::Foxed: {
                const double spot = Fbm(u / 22.0, v / 22.0, 3, seed + 71) + 0.45 * Fbm(u / 300.0, v / 300.0, 2, seed + 73);
                if (spot > 0.55) // soft edges: foxing fades into the paper
                    warm += 20.0 * Smooth(std::min(1.0, (spot - 0.55) / 0.3));
                break;
            }
            }
            if (recipe.Vignette > 0) {
                const double dx = (double(x) / width - 0.5) * 2;
                const double dy = (double(y) / height - 0.5) * 2;
                const double edge = std::pow(std::max(std::abs(dx), std::abs(dy)), 6) * 0.7 + (dx * dx + dy * dy) * 0.15;
                const double ragged = 1 + 0.35 * Fbm(u / 90.0, v / 90.0, 3, seed + 81);
                warm += 255.0 * recipe.Vignette * edge * ragged * 0.45;
                shade -= 255.0 * recipe.Vignette * edge * ragged * 0.25;
            }
            auto channel = [&](int base, double brown) {
                return std::clamp(int(std::lround(base + shade - warm * brown)), 0, 255);
            };
            line[x] = qRgb(channel(recipe.Base.red(), 0.55), channel(recipe.Base.green(), 0.95),
                           channel(recipe.Base.blue(), 1.6));
        }
    }
    return image;
}

// ---- vector helpers --------------------------------------------------------------------

using Curve = std::function<QPointF(double)>;

QPointF Bezier(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, double t)
{
    const double s = 1 - t;
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
}

Curve BezierCurve(QPointF a, QPointF b, QPointF c, QPointF d)
{
    return [=](double t) { return Bezier(a, b, c, d, t); };
}

// A spiral around centre from radius r0 to r1, starting at angle a0 (radians) and turning
// the given number of turns (negative turns go the other way).
Curve Spiral(QPointF centre, double r0, double r1, double a0, double turns)
{
    return [=](double t) {
        const double r = r0 + (r1 - r0) * t;
        const double a = a0 + turns * 2 * kPi * t;
        return centre + QPointF(r * std::cos(a), r * std::sin(a));
    };
}

// A spiral that sets off from start in the direction dir, so it runs on from a curve without
// a kink (positive turns curl clockwise on the page, negative anticlockwise).
Curve SpiralFrom(QPointF start, QPointF dir, double r0, double r1, double turns)
{
    // The spiral heads this far from its start angle, as the radius shrinks while it turns.
    const double heading = std::atan2(r0 * turns * 2 * kPi, r1 - r0);
    const double a0 = std::atan2(dir.y(), dir.x()) - heading;
    return Spiral(start - QPointF(r0 * std::cos(a0), r0 * std::sin(a0)), r0, r1, a0, turns);
}

QPointF Direction(const Curve& curve, double t)
{
    const QPointF d = curve(std::min(1.0, t + 0.001)) - curve(std::max(0.0, t - 0.001));
    return d / std::hypot(d.x(), d.y());
}

// A filled stroke along a curve whose width follows width(t), with round ends.
QPainterPath Tapered(const Curve& curve, const std::function<double(double)>& width, int samples = 240)
{
    QList<QPointF> left;
    QList<QPointF> right;
    for (int i = 0; i <= samples; ++i) {
        const double t = double(i) / samples;
        const double dt = 1.0 / samples;
        const QPointF p = curve(t);
        const QPointF d = curve(std::min(1.0, t + dt)) - curve(std::max(0.0, t - dt));
        const double len = std::hypot(d.x(), d.y());
        const QPointF n = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(0, 0);
        const double w = width(t) / 2;
        left.append(p + n * w);
        right.append(p - n * w);
    }
    QPainterPath path(left.first());
    for (const QPointF& p : left)
        path.lineTo(p);
    for (auto it = right.crbegin(); it != right.crend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    for (const double t : {0.0, 1.0}) {
        const double w = width(t) / 2;
        path.addEllipse(curve(t), w, w);
    }
    return path;
}

// Width profiles: swelling in the middle, or thinning from the start to the end.
std::function<double(double)> Swell(double max, double min = 0.6)
{
    return [=](double t) { return min + (max - min) * std::pow(std::sin(kPi * t), 0.9); };
}
std::function<double(double)> Thinning(double start, double end)
{
    return [=](double t) { return start + (end - start) * std::pow(t, 0.8); };
}
std::function<double(double)> Thickening(double start, double end)
{
    return [=](double t) { return start + (end - start) * std::pow(t, 1.2); };
}

// A leaf (almond) from base along angle, length long and width wide.
QPainterPath Leaf(QPointF base, double angle, double length, double wide)
{
    const QPointF dir(std::cos(angle), std::sin(angle));
    const QPointF nor(-dir.y(), dir.x());
    const QPointF tip = base + dir * length;
    QPainterPath path(base);
    path.cubicTo(base + dir * length * 0.25 + nor * wide, tip - dir * length * 0.3 + nor * wide * 0.7, tip);
    path.cubicTo(tip - dir * length * 0.3 - nor * wide * 0.7, base + dir * length * 0.25 - nor * wide, base);
    path.closeSubpath();
    return path;
}

// A leaf growing from the curve at t, turned by angle from the curve's direction (positive
// angles to one side, negative to the other).
QPainterPath LeafOn(const Curve& curve, double t, double angle, double length, double wide)
{
    const QPointF d = curve(std::min(1.0, t + 0.01)) - curve(std::max(0.0, t - 0.01));
    return Leaf(curve(t), std::atan2(d.y(), d.x()) + angle, length, wide);
}

QPainterPath Dot(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath Diamond(QPointF centre, double halfWidth, double halfHeight)
{
    QPainterPath path(centre + QPointF(0, -halfHeight));
    path.lineTo(centre + QPointF(halfWidth, 0));
    path.lineTo(centre + QPointF(0, halfHeight));
    path.lineTo(centre + QPointF(-halfWidth, 0));
    path.closeSubpath();
    return path;
}

// The right half mirrored onto the left around x = axis.
QPainterPath Mirrored(const QPainterPath& right, double axis)
{
    QPainterPath both = right;
    both.addPath(QTransform(-1, 0, 0, 1, 2 * axis, 0).map(right));
    return both;
}

QImage Transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// One step of a drawing: its pieces filled, or with erase cut out of what is drawn so far.
struct Layer {
    QPainterPath Path;
    bool Erase = false;
};

// Fills the layers in order. The pieces are drawn one by one, overlapping, at three times the
// size and then reduced: they merge without the faults of path unions, and the antialiased
// edges keep slowly tapering strokes free of stepped widths.
QImage Fill(int width, int height, std::initializer_list<Layer> layers, const QColor& colour = kInk)
{
    constexpr int k = 3;
    QImage large = Transparent(width * k, height * k);
    {
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.scale(k, k);
        for (const Layer& layer : layers) {
            painter.setCompositionMode(layer.Erase ? QPainter::CompositionMode_Clear : QPainter::CompositionMode_SourceOver);
            for (const QPolygonF& piece : layer.Path.toSubpathPolygons())
                painter.drawPolygon(piece, Qt::WindingFill);
        }
    }
    return large.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Fill(int width, int height, const QPainterPath& path)
{
    return Fill(width, height, {Layer{path}});
}

QPainterPath Joined(QPainterPath a, const QPainterPath& b)
{
    a.addPath(b);
    return a;
}

// ---- ornaments ---------------------------------------------------------------------------

// A scroll: a swelling S-curve from near the centre that runs on, without a kink, into a
// spiral curl (positive turns curl one way, negative the other).
QPainterPath Scroll(QPointF start, QPointF c1, QPointF c2, QPointF end, double weight, double curlRadius,
                    double curlTurns)
{
    QPainterPath path = Tapered(BezierCurve(start, c1, c2, end), Thickening(weight * 0.25, weight));
    const Curve curl = SpiralFrom(end, end - c2, curlRadius, curlRadius * 0.2, curlTurns);
    path.addPath(Tapered(curl, Thinning(weight, weight * 0.35)));
    path.addPath(Dot(curl(1), weight * 0.4));
    return path;
}

QImage Ornament(int number)
{
    const int w = 2000;
    QPainterPath right;
    int h = 0;
    switch (number) {
    case 1: { // a fleuron between two great scrolls with leaves
        h = 950;
        const double cx = w / 2.0;
        const Curve upper = BezierCurve({cx + 30, 560}, {cx + 260, 380}, {cx + 520, 360}, {cx + 700, 500});
        const Curve lower = BezierCurve({cx + 14, 636}, {cx + 220, 760}, {cx + 430, 780}, {cx + 560, 700});
        right.addPath(Scroll({cx + 30, 560}, {cx + 260, 380}, {cx + 520, 360}, {cx + 700, 500}, 30, 110, 0.95));
        right.addPath(Scroll({cx + 14, 636}, {cx + 220, 760}, {cx + 430, 780}, {cx + 560, 700}, 18, 60, -0.95));
        right.addPath(LeafOn(upper, 0.28, -0.75, 150, 34));
        right.addPath(LeafOn(upper, 0.55, -0.6, 130, 30));
        right.addPath(LeafOn(upper, 0.42, 0.7, 110, 26));
        right.addPath(LeafOn(lower, 0.45, 0.7, 110, 26));
        right.addPath(Leaf({cx + 20, 600}, -1.05, 190, 42));
        right.addPath(Dot({cx + 840, 560}, 12));
        right.addPath(Dot({cx + 900, 585}, 7));
        const QPointF fork = lower(0.7); // the tail runs on from the lower scroll as it rises into its curl
        right.addPath(Tapered(BezierCurve(fork, fork + Direction(lower, 0.7) * 140, {cx + 780, 775}, {cx + 950, 700}),
                              Thinning(10, 1)));
        QPainterPath centre = Leaf({cx, 640}, -kPi / 2, 420, 62);
        centre.addPath(Diamond({cx, 700}, 26, 40));
        centre.addPath(Dot({cx, 790}, 14));
        h = 950;
        return Fill(w, h, Joined(Mirrored(right, cx), centre));
    }
    case 2: { // a rosette with S-scrolls
        h = 690;
        const double cx = w / 2.0;
        const double cy = 345;
        right.addPath(Scroll({cx + 110, cy}, {cx + 330, cy - 200}, {cx + 520, cy + 150}, {cx + 720, cy - 20}, 26, 80,
                             0.95));
        const Curve main = BezierCurve({cx + 110, cy}, {cx + 330, cy - 200}, {cx + 520, cy + 150}, {cx + 720, cy - 20});
        right.addPath(LeafOn(main, 0.3, -0.7, 120, 28));
        right.addPath(LeafOn(main, 0.62, 0.7, 120, 28));
        right.addPath(Tapered(BezierCurve({cx + 720, cy - 20}, {cx + 820, cy - 60}, {cx + 900, cy}, {cx + 960, cy - 10}),
                              Thinning(8, 1)));
        QPainterPath rosette;
        for (int i = 0; i < 8; ++i)
            rosette.addPath(Leaf({cx, cy}, i * kPi / 4, 110, 34));
        QPainterPath ring;
        ring.addEllipse(QPointF(cx, cy), 44, 44);
        return Fill(w, h, {Layer{rosette}, Layer{ring, true}, Layer{Joined(Mirrored(right, cx), Dot({cx, cy}, 26))}});
    }
    case 3: { // a heart of scrolls with vines
        h = 600;
        const double cx = w / 2.0;
        const Curve lobe = BezierCurve({cx, 470}, {cx + 40, 390}, {cx + 190, 330}, {cx + 184, 190});
        right.addPath(Tapered(lobe, [](double t) { return 3 + 15 * std::sin(0.72 * kPi * t) / std::sin(0.72 * kPi); }));
        right.addPath(Tapered(SpiralFrom(lobe(1), Direction(lobe, 1), 58, 12, -0.9), Thinning(18, 4)));
        right.addPath(Scroll({cx + 136, 330}, {cx + 360, 430}, {cx + 520, 190}, {cx + 700, 300}, 20, 64, 0.95));
        const Curve vine = BezierCurve({cx + 136, 330}, {cx + 360, 430}, {cx + 520, 190}, {cx + 700, 300});
        right.addPath(LeafOn(vine, 0.45, -0.7, 100, 24));
        right.addPath(LeafOn(vine, 0.7, 0.75, 80, 20));
        right.addPath(Tapered(BezierCurve({cx + 700, 300}, {cx + 800, 350}, {cx + 880, 300}, {cx + 960, 310}),
                              Thinning(7, 1)));
        QPainterPath extra = Diamond({cx, 530}, 16, 26);
        return Fill(w, h, Joined(Mirrored(right, cx), extra));
    }
    case 4: { // a swash divider
        h = 460;
        const double cx = w / 2.0;
        const double cy = 230;
        const Curve swash = BezierCurve({cx + 40, cy}, {cx + 300, cy - 140}, {cx + 600, cy + 110}, {cx + 960, cy - 10});
        right.addPath(Tapered(swash, Swell(30, 1)));
        // The curl starts within the swash's width, so it leaves it without a step.
        right.addPath(Tapered(SpiralFrom(swash(0.1), Direction(swash, 0.1), 70, 10, 0.95),
                              [](double t) { return (6 + 10 * std::sin(kPi * t)) * (1 - 0.5 * t); }));
        right.addPath(Dot({cx + 470, cy - 40}, 10));
        QPainterPath centre = Diamond({cx, cy}, 34, 50);
        return Fill(w, h, Joined(Mirrored(right, cx), centre));
    }
    case 5: { // a swelled rule with a central diamond and beads
        h = 310;
        const double cx = w / 2.0;
        const double cy = 155;
        right.addPath(Tapered(BezierCurve({cx + 90, cy}, {cx + 400, cy}, {cx + 700, cy}, {cx + 980, cy}), Thinning(16, 1)));
        right.addPath(Dot({cx + 62, cy}, 9));
        right.addPath(Tapered(SpiralFrom({cx + 170, cy}, {1, 0}, 48, 8, -0.85), Thinning(10, 2)));
        right.addPath(Tapered(SpiralFrom({cx + 170, cy}, {1, 0}, 48, 8, 0.85), Thinning(10, 2)));
        QPainterPath centre = Diamond({cx, cy}, 40, 62);
        QPainterPath hole = Diamond({cx, cy}, 16, 25);
        return Fill(w, h, {Layer{Joined(Mirrored(right, cx), centre)}, Layer{hole, true}});
    }
    case 6: { // a double scroll bracket
        h = 400;
        const double cx = w / 2.0;
        const double cy = 200;
        const Curve arm = BezierCurve({cx, cy}, {cx + 200, cy - 110}, {cx + 380, cy + 110}, {cx + 560, cy});
        right.addPath(Tapered(arm, [](double t) { return 2 + 22 * std::pow(std::sin(kPi * t), 0.9) + 7 * t; }));
        const QPointF joint(cx + 560, cy);
        const QPointF onward = Direction(arm, 1);
        right.addPath(Tapered(BezierCurve(joint, joint + onward * 110, {cx + 860, cy + 20}, {cx + 970, cy}),
                              Thinning(9, 1)));
        right.addPath(Tapered(SpiralFrom(joint, onward, 60, 10, 0.95),
                              [](double t) { return (9 + 14 * std::sin(kPi * t)) * (1 - 0.6 * t); }));
        right.addPath(LeafOn(arm, 0.5, -0.7, 80, 18));
        QPainterPath centre = Dot({cx, cy - 70}, 13);
        centre.addPath(Dot({cx, cy + 70}, 13));
        return Fill(w, h, Joined(Mirrored(right, cx), centre));
    }
    default: { // 7: a fine tapered line with a small fleuron
        h = 280;
        const double cx = w / 2.0;
        const double cy = 140;
        right.addPath(Tapered(BezierCurve({cx + 70, cy}, {cx + 350, cy}, {cx + 700, cy}, {cx + 990, cy}), Thinning(9, 0.8)));
        right.addPath(Leaf({cx + 8, cy - 4}, -0.45, 70, 18));
        right.addPath(Leaf({cx + 8, cy + 4}, 0.45, 70, 18));
        QPainterPath centre = Leaf({cx, cy + 20}, -kPi / 2, 110, 24);
        centre.addPath(Dot({cx, cy + 48}, 9));
        return Fill(w, h, Joined(Mirrored(right, cx), centre));
    }
    }
}

// ---- header lines -------------------------------------------------------------------------

QImage HeaderLine(int number)
{
    const int w = 2400;
    QPainterPath path;
    int h = 0;
    switch (number) {
    case 1: { // thin, thick, thin rules
        h = 96;
        path.addRect(QRectF(0, 26, w, 4));
        path.addRect(QRectF(0, 40, w, 14));
        path.addRect(QRectF(0, 64, w, 4));
        break;
    }
    case 2: { // a swelled rule with a central diamond
        h = 100;
        const double cx = w / 2.0;
        QPainterPath right = Tapered(BezierCurve({cx + 60, 50}, {cx + 500, 50}, {cx + 900, 50}, {double(w), 50}),
                                     Thinning(12, 1.2));
        right.addPath(Dot({cx + 40, 50}, 7));
        path = Mirrored(right, cx);
        path.addPath(Diamond({cx, 50}, 18, 32));
        break;
    }
    default: { // a double rule with beads at its middle
        h = 90;
        const double cx = w / 2.0;
        path.addRect(QRectF(0, 30, w, 5));
        path.addRect(QRectF(0, 55, w, 5));
        QPainterPath gap;
        gap.addRect(QRectF(cx - 90, 20, 180, 50));
        QPainterPath beads = Dot({cx, 45}, 13);
        beads.addPath(Dot({cx - 48, 45}, 7));
        beads.addPath(Dot({cx + 48, 45}, 7));
        return Fill(w, h, {Layer{path}, Layer{gap, true}, Layer{beads}});
    }
    }
    return Fill(w, h, path);
}

// ---- avatars, placeholder and background ----------------------------------------------------

// A head-and-shoulders silhouette in a soft gradient: sex 1 man, 0 woman, other not given.
QImage Avatar(int sex)
{
    const int w = 420;
    const int h = 540;
    QImage image(w, h, QImage::Format_RGB32);
    QColor top, bottom, figure;
    if (sex == 1) {
        top = QColor(226, 232, 238);
        bottom = QColor(201, 211, 222);
        figure = QColor(140, 155, 172);
    } else if (sex == 0) {
        top = QColor(240, 228, 228);
        bottom = QColor(224, 206, 209);
        figure = QColor(172, 145, 152);
    } else {
        top = QColor(232, 232, 230);
        bottom = QColor(210, 210, 207);
        figure = QColor(160, 160, 156);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, h);
    ground.setColorAt(0, top);
    ground.setColorAt(1, bottom);
    painter.fillRect(image.rect(), ground);
    const double cx = w / 2.0;

    QPainterPath body(QPointF(cx - 190, h + 2));
    body.cubicTo(cx - 185, 410, cx - 120, 372, cx - 52, 360);
    body.lineTo(cx + 52, 360);
    body.cubicTo(cx + 120, 372, cx + 185, 410, cx + 190, h + 2);
    body.closeSubpath();
    QPainterPath neck;
    neck.addRoundedRect(QRectF(cx - 38, 290, 76, 90), 30, 30);
    QPainterPath head;
    head.addEllipse(QPointF(cx, 220), 86, 106);
    QPainterPath figurePath = body.united(neck).united(head);
    painter.setPen(Qt::NoPen);
    if (sex == 0) {
        // Hair a little darker than the head: it falls behind the neck onto the shoulders, the
        // face shows in front of it, and a side-parted fringe covers the top of the head.
        const QColor hairColour = figure.darker(118);
        QPainterPath side(QPointF(cx, 92));
        side.cubicTo(cx + 68, 92, cx + 118, 134, cx + 122, 212);
        side.cubicTo(cx + 126, 290, cx + 134, 346, cx + 156, 388);
        side.cubicTo(cx + 166, 408, cx + 150, 424, cx + 124, 422);
        side.cubicTo(cx + 94, 420, cx + 50, 398, cx + 34, 366);
        side.lineTo(cx + 28, 300);
        side.lineTo(cx, 300);
        side.closeSubpath();
        const QPainterPath hair = Mirrored(side, cx).simplified();
        QPainterPath aboveHairline(QPointF(cx - 140, 250));
        aboveHairline.lineTo(cx - 88, 250);
        aboveHairline.cubicTo(cx - 84, 180, cx - 56, 140, cx - 24, 134);
        aboveHairline.cubicTo(cx + 6, 168, cx + 52, 176, cx + 90, 250);
        aboveHairline.lineTo(cx + 140, 250);
        aboveHairline.lineTo(cx + 140, 60);
        aboveHairline.lineTo(cx - 140, 60);
        aboveHairline.closeSubpath();
        const QPainterPath fringe = head.intersected(aboveHairline);
        painter.setBrush(figure);
        painter.drawPath(body.united(neck).simplified());
        painter.setBrush(hairColour);
        painter.drawPath(hair);
        painter.setBrush(figure);
        painter.drawPath(head);
        painter.setBrush(hairColour);
        painter.drawPath(fringe);
        figurePath = figurePath.united(hair);
        QRadialGradient light(QPointF(cx - 60, 170), 260);
        light.setColorAt(0, QColor(255, 255, 255, 46));
        light.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setBrush(light);
        painter.drawPath(figurePath.simplified());
        return image;
    }
    painter.setBrush(figure);
    painter.drawPath(figurePath.simplified());
    // A soft light from above-left gives the figure some form.
    QRadialGradient light(QPointF(cx - 60, 170), 260);
    light.setColorAt(0, QColor(255, 255, 255, 46));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(light);
    painter.drawPath(figurePath.simplified());
    if (sex != 0 && sex != 1) {
        QPainterPath mark;
        QFont font(QStringLiteral("DejaVu Serif"), 1);
        font.setPixelSize(120);
        mark.addText(QPointF(0, 0), font, QStringLiteral("?"));
        const QRectF box = mark.boundingRect();
        mark.translate(cx - box.center().x(), 225 - box.center().y());
        painter.setBrush(QColor(255, 255, 255, 170));
        painter.drawPath(mark);
    }
    return image;
}

QImage Plus()
{
    const int size = 256;
    QImage image = Transparent(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(176, 176, 172), 6, Qt::SolidLine));
    painter.setBrush(QColor(246, 246, 243));
    painter.drawEllipse(QPointF(128, 128), 110, 110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 150, 146));
    painter.drawRoundedRect(QRectF(116, 62, 24, 132), 8, 8);
    painter.drawRoundedRect(QRectF(62, 116, 132, 24), 8, 8);
    return image;
}

// A classic double frame with corner flourishes, transparent inside, for a landscape page.
QImage Background()
{
    const int w = 2480;
    const int h = 1754;
    const double m = 70;
    QPainterPath outer;
    outer.addRect(QRectF(m, m, w - 2 * m, h - 2 * m));
    QPainterPath outerInside;
    outerInside.addRect(QRectF(m + 12, m + 12, w - 2 * m - 24, h - 2 * m - 24));

    QPainterPath inner;
    inner.addRect(QRectF(m + 34, m + 34, w - 2 * m - 68, h - 2 * m - 68));
    QPainterPath innerInside;
    innerInside.addRect(QRectF(m + 38, m + 38, w - 2 * m - 76, h - 2 * m - 76));


    // One corner flourish, turned into the four corners: an arm along each side, a curl
    // springing from each arm towards the corner's diagonal, and a leaf on the diagonal.
    const QPointF c(m + 38, m + 38);
    const Curve arm = BezierCurve(c + QPointF(10, 10), c + QPointF(120, 30), c + QPointF(230, 20), c + QPointF(330, 70));
    QPainterPath side = Tapered(arm, Thinning(14, 2));
    const Curve curl = SpiralFrom(arm(0.4), Direction(arm, 0.4), 46, 8, 0.95);
    side.addPath(Tapered(curl, Thinning(8, 3)));
    side.addPath(Dot(curl(1), 5));
    QPainterPath corner = side;
    corner.addPath(QTransform(0, 1, 1, 0, 0, 0).map(side)); // mirrored across the diagonal
    corner.addPath(Leaf(c + QPointF(12, 12), kPi / 4, 130, 26));
    QPainterPath corners = corner;
    corners.addPath(QTransform(-1, 0, 0, 1, w, 0).map(corner));
    corners.addPath(QTransform(1, 0, 0, -1, 0, h).map(corner));
    corners.addPath(QTransform(-1, 0, 0, -1, w, h).map(corner));
    return Fill(w, h, {Layer{outer}, Layer{outerInside, true}, Layer{inner}, Layer{innerInside, true}, Layer{corners}});
}

// ---- output ---------------------------------------------------------------------------------

bool Save(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (QByteArray(format) == "jpeg")
        writer.setOptimizedWrite(true);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image.convertToFormat(QImage::Format_ARGB32));
    return bytes;
}

bool SaveShape(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(CipherWithPassPhrase(TemplatePassPhrase(), PngBytes(image)));
    return file.commit();
}

// A shape at the size the settings windows show it: scaled to fit, centred on white.
QImage HolderPicture(const QImage& shape, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QImage scaled = shape.scaled(size - QSize(8, 6), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&picture);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return picture;
}

// The sizes of the holder's pictures: the header lines of styles 2 to 4, the seven ornaments.
constexpr QSize kHolderLines[] = {{150, 44}, {150, 40}, {150, 43}};
constexpr QSize kHolderOrnaments[] = {{200, 95}, {200, 69}, {200, 60}, {200, 46}, {200, 31}, {200, 40}, {200, 28}};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: lm_draw_pictures <IMG folder> [--preview <folder>] [--holder <folder>]\n";
        return 2;
    }
    const QDir img(args.at(1));
    const qsizetype previewAt = args.indexOf(QStringLiteral("--preview"));
    const QString preview = previewAt > 0 ? args.value(previewAt + 1) : QString();
    const qsizetype holderAt = args.indexOf(QStringLiteral("--holder"));
    const QString holder = holderAt > 0 ? args.value(holderAt + 1) : QString();
    bool ok = true;
    auto check = [&ok](bool written, const QString& path) {
        if (!written) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            ok = false;
        }
    };

    for (int i = 0; i < 23; ++i) {
        const std::uint32_t seed = 1000u + std::uint32_t(i) * 17u;
        const QString name = img.filePath(QStringLiteral("Texture%1.jpg").arg(i + 1));
        check(Save(DrawTexture(kTextures[i], 1240, 1754, seed), name, "jpeg", 88), name);
        const QString wide = img.filePath(QStringLiteral("Texture%1H.jpg").arg(i + 1));
        check(Save(DrawTexture(kTextures[i], 1240, 877, seed), wide, "jpeg", 85), wide);
    }
    const std::pair<int, const char*> avatars[] = {{1, "m2.png"}, {0, "k2.png"}, {2, "n2.png"}};
    for (const auto& [sex, name] : avatars)
        check(Save(Avatar(sex), img.filePath(QString::fromLatin1(name)), "png"), QString::fromLatin1(name));
    check(Save(Plus(), img.filePath(QStringLiteral("plus.png")), "png"), QStringLiteral("plus.png"));
    check(Save(Background(), img.filePath(QStringLiteral("Backgrounds/background_01.png")), "png"),
          QStringLiteral("background_01.png"));
    for (int i = 1; i <= 7; ++i) {
        const QImage shape = Ornament(i);
        check(SaveShape(shape, img.filePath(QStringLiteral("Ornaments/ornament_%1.shp").arg(i))), QStringLiteral("ornament"));
        if (!preview.isEmpty())
            Save(shape, QDir(preview).filePath(QStringLiteral("ornament_%1.png").arg(i)), "png");
        if (!holder.isEmpty()) {
            const QString name = QDir(holder).filePath(QStringLiteral("ImageOrnament%1.png").arg(i));
            check(Save(HolderPicture(shape, kHolderOrnaments[i - 1]), name, "png"), name);
        }
    }
    for (int i = 1; i <= 3; ++i) {
        const QImage shape = HeaderLine(i);
        check(SaveShape(shape, img.filePath(QStringLiteral("Lines/line_%1.shp").arg(i))), QStringLiteral("line"));
        if (!preview.isEmpty())
            Save(shape, QDir(preview).filePath(QStringLiteral("line_%1.png").arg(i)), "png");
        if (!holder.isEmpty()) {
            const QString name = QDir(holder).filePath(QStringLiteral("ImageLine%1.png").arg(i));
            check(Save(HolderPicture(shape, kHolderLines[i - 1]), name, "png"), name);
        }
    }
    return ok ? 0 : 1;
}
