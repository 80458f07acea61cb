#include "platform/pdf/PdfReplay.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

// Captured pages drawn inside captured pages: deeper nesting is skipped.
constexpr int kMaxNesting = 8;

QColor WithOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// The strip between the two lines through the shader's end points, perpendicular to its axis.
QPainterPath ShaderBand(const PdfAxialShader& shader)
{
    const QPointF axis = shader.End - shader.Start;
    const double length = std::hypot(axis.x(), axis.y());
    const QPointF across = QPointF(-axis.y(), axis.x()) / length * 1.0e6;
    QPainterPath band;
    band.moveTo(shader.Start + across);
    band.lineTo(shader.End + across);
    band.lineTo(shader.End - across);
    band.lineTo(shader.Start - across);
    band.closeSubpath();
    return band;
}

void FillPath(QPainter& painter, const QPainterPath& path, const PdfFill& fill, double opacity)
{
    if (!fill.Shader) {
        painter.setOpacity(opacity);
        painter.fillPath(path, QBrush(fill.Color));
        return;
    }
    const PdfAxialShader& shader = *fill.Shader;
    if (shader.Start == shader.End) {
        painter.setOpacity(opacity);
        painter.fillPath(path, QBrush(shader.StartColor));
        return;
    }
    // The PDF writer ignores the painter's opacity for gradients: it goes into the stops,
    // for the preview as well so that both look the same.
    QLinearGradient gradient(shader.Start, shader.End);
    gradient.setColorAt(0.0, WithOpacity(shader.StartColor, opacity));
    gradient.setColorAt(1.0, WithOpacity(shader.EndColor, opacity));
    gradient.setSpread(QGradient::PadSpread);
    painter.setOpacity(1.0);
    if (shader.Extend) {
        painter.fillPath(path, QBrush(gradient));
        return;
    }
    painter.save();
    painter.setClipPath(ShaderBand(shader), Qt::IntersectClip);
    painter.fillPath(path, QBrush(gradient));
    painter.restore();
}

void Replay(QPainter& painter, const PdfOpList& ops, int nesting);

struct Player {
    QPainter& painter;
    int nesting;
    int depth = 0;

    void operator()(const PdfPathOp& op)
    {
        if (op.Fill)
            FillPath(painter, op.Path, *op.Fill, op.Opacity);
        if (op.Stroke) {
            painter.setOpacity(op.Opacity);
            painter.strokePath(op.Path, ToQPen(*op.Stroke));
        }
    }

    void operator()(const PdfTextOp& op)
    {
        const QTransform base = painter.worldTransform();
        const bool turned = !op.Transform.isIdentity();
        if (turned)
            painter.setWorldTransform(op.Transform * base);
        painter.setOpacity(op.Opacity);
        painter.setPen(QPen(op.Color));
        painter.setBrush(Qt::NoBrush);
        for (const PdfTextLine& line : op.Lines) {
            for (const PdfTextRun& run : line.Runs) {
                painter.setFont(run.Font);
                painter.drawText(line.Baseline + QPointF(run.X, 0.0), run.Text);
            }
        }
        if (turned)
            painter.setWorldTransform(base);
    }

    void operator()(const PdfImageOp& op)
    {
        painter.setOpacity(op.Opacity);
        painter.setRenderHint(QPainter::LosslessImageRendering, op.Lossless);
        painter.drawImage(op.Target, *op.Image);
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
        Replay(painter, *op.Content, nesting + 1);
        painter.restore();
    }
};

void Replay(QPainter& painter, const PdfOpList& ops, int nesting)
{
    Player player{painter, nesting};
    for (const PdfOp& op : ops.Ops)
        std::visit(player, op);
    while (player.depth > 0) {
        painter.restore();
        --player.depth;
    }
    painter.setOpacity(1.0);
}

} // namespace

void ReplayOps(QPainter& painter, const PdfOpList& ops)
{
    Replay(painter, ops, 0);
}
