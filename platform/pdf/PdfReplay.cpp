#include "platform/pdf/PdfReplay.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Captured pages drawn inside captured pages: deeper nesting is skipped.
constexpr int kMaxNesting = 8;

QColor WithOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// The strip between the two lines through the shader's end points, perpendicular to its axis,
// long enough to cover the area. A strip far wider than the page makes the preview's
// rasterizer clip slowly.
QPainterPath ShaderBand(const PdfAxialShader& shader, const QRectF& area)
{
    const QPointF axis = shader.End - shader.Start;
    const double length = std::hypot(axis.x(), axis.y());
    double reach = 0.0;
    for (const QPointF& corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        reach = std::max(reach, std::hypot(corner.x() - shader.Start.x(), corner.y() - shader.Start.y()));
    const QPointF across = QPointF(-axis.y(), axis.x()) / length * (reach + length + 1.0);
    QPainterPath band;
    band.moveTo(shader.Start + across);
    band.lineTo(shader.End + across);
    band.lineTo(shader.End - across);
    band.lineTo(shader.Start - across);
    band.closeSubpath();
    return band;
}

QLinearGradient Gradient(const PdfAxialShader& shader, double opacity)
{
    // The PDF writer ignores the painter's opacity for gradients: it goes into the stops,
    // for the preview as well so that both look the same.
    QLinearGradient gradient(shader.Start, shader.End);
    gradient.setColorAt(0.0, WithOpacity(shader.StartColor, opacity));
    gradient.setColorAt(1.0, WithOpacity(shader.EndColor, opacity));
    gradient.setSpread(QGradient::PadSpread);
    return gradient;
}

void Replay(QPainter& painter, const PdfOpList& ops, PdfPhotographs photographs, int nesting);

// Sets only what changed since the last operation: every change costs the PDF writer
// a new graphics state in the page's content.
struct Player {
    QPainter& painter;
    PdfPhotographs photographs;
    int nesting;
    int depth = 0;

    void Opacity(double opacity)
    {
        if (painter.opacity() != opacity)
            painter.setOpacity(opacity);
    }
    void Pen(const QPen& pen)
    {
        if (painter.pen() != pen)
            painter.setPen(pen);
    }
    void Brush(const QBrush& brush)
    {
        if (painter.brush() != brush)
            painter.setBrush(brush);
    }

    void operator()(const PdfPathOp& op)
    {
        const PdfAxialShader* shader = op.Fill && op.Fill->Shader ? &*op.Fill->Shader : nullptr;
        QBrush plain(Qt::NoBrush);
        if (shader && shader->Start != shader->End) {
            Opacity(1.0);
            Pen(Qt::NoPen);
            Brush(Gradient(*shader, op.Opacity));
            if (shader->Extend) {
                painter.drawPath(op.Path);
            } else {
                painter.save();
                painter.setClipPath(ShaderBand(*shader, op.Path.boundingRect()), Qt::IntersectClip);
                painter.drawPath(op.Path);
                painter.restore();
            }
        } else if (op.Fill) {
            plain = QBrush(shader ? shader->StartColor : op.Fill->Color);
        }
        if (plain.style() == Qt::NoBrush && !op.Stroke)
            return;
        // a plain fill and the outline in one go, the outline over the fill as in PDF
        Opacity(op.Opacity);
        Brush(plain);
        Pen(op.Stroke ? ToQPen(*op.Stroke) : QPen(Qt::NoPen));
        painter.drawPath(op.Path);
    }

    void operator()(const PdfTextOp& op)
    {
        const QTransform base = painter.worldTransform();
        const bool turned = !op.Transform.isIdentity();
        if (turned)
            painter.setWorldTransform(op.Transform * base);
        Opacity(op.Opacity);
        Pen(QPen(op.Color));
        for (const PdfTextLine& line : op.Lines) {
            for (const PdfTextRun& run : line.Runs) {
                const QPointF at = line.Baseline + QPointF(run.X, 0.0);
                if (!run.Glyphs.isEmpty()) {
                    painter.drawGlyphRun(at, run.Glyphs);
                } else {
                    painter.setFont(run.Font);
                    painter.drawText(at, run.Text);
                }
            }
        }
        if (turned)
            painter.setWorldTransform(base);
    }

    void operator()(const PdfImageOp& op)
    {
        if (!op.Picture)
            return;
        const bool standIn = photographs == PdfPhotographs::StandIns && !op.Picture->Jpeg.isEmpty();
        const QImage image = standIn ? op.Picture->StandIn : op.Picture->Pixels();
        if (image.isNull())
            return;
        Opacity(op.Opacity);
        painter.drawImage(op.Target, image);
    }

    void operator()(const PdfSaveOp&)
    {
        painter.save();
        ++depth;
    }

    void operator()(const PdfRestoreOp&)
    {
        if (depth == 0)
            return;
        painter.restore();
        --depth;
    }

    void operator()(const PdfClipOp& op) { painter.setClipPath(op.Path, Qt::IntersectClip); }

    void operator()(const PdfPageOp& op)
    {
        if (!op.Content || nesting >= kMaxNesting || op.SourceSize.isEmpty())
            return;
        painter.save();
        painter.translate(op.Target.topLeft());
        painter.scale(op.Target.width() / op.SourceSize.width(),
                      op.Target.height() / op.SourceSize.height());
        painter.setClipRect(QRectF(QPointF(0, 0), op.SourceSize), Qt::IntersectClip);
        Replay(painter, *op.Content, photographs, nesting + 1);
        painter.restore();
    }
};

void Replay(QPainter& painter, const PdfOpList& ops, PdfPhotographs photographs, int nesting)
{
    Player player{painter, photographs, nesting};
    for (const PdfOp& op : ops.Ops)
        std::visit(player, op);
    while (player.depth > 0) {
        painter.restore();
        --player.depth;
    }
}

} // namespace

void ReplayOps(QPainter& painter, const PdfOpList& ops, PdfPhotographs photographs)
{
    Replay(painter, ops, photographs, 0);
}
