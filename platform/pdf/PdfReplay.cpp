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

} // namespace

PdfPlayer::PdfPlayer(QPainter& painter, PdfPhotographs photographs)
    : PdfPlayer(painter, photographs, 0)
{
}

PdfPlayer::PdfPlayer(QPainter& painter, PdfPhotographs photographs, int nesting)
    : m_painter(painter)
    , m_photographs(photographs)
    , m_nesting(nesting)
{
}

PdfPlayer::~PdfPlayer()
{
    while (m_depth > 0) {
        m_painter.restore();
        --m_depth;
    }
}

void PdfPlayer::Draw(const PdfOp& op)
{
    std::visit([this](const auto& each) { Play(each); }, op);
}

void PdfPlayer::Opacity(double opacity)
{
    if (m_painter.opacity() != opacity)
        m_painter.setOpacity(opacity);
}

void PdfPlayer::Pen(const QPen& pen)
{
    if (m_painter.pen() != pen)
        m_painter.setPen(pen);
}

void PdfPlayer::Brush(const QBrush& brush)
{
    if (m_painter.brush() != brush)
        m_painter.setBrush(brush);
}

void PdfPlayer::Play(const PdfPathOp& op)
{
    const PdfAxialShader* shader = op.Fill && op.Fill->Shader ? &*op.Fill->Shader : nullptr;
    QBrush plain(Qt::NoBrush);
    if (shader && shader->Start != shader->End) {
        Opacity(1.0);
        Pen(Qt::NoPen);
        Brush(Gradient(*shader, op.Opacity));
        if (shader->Extend) {
            m_painter.drawPath(op.Path);
        } else {
            m_painter.save();
            m_painter.setClipPath(ShaderBand(*shader, op.Path.boundingRect()), Qt::IntersectClip);
            m_painter.drawPath(op.Path);
            m_painter.restore();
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
    m_painter.drawPath(op.Path);
}

void PdfPlayer::Play(const PdfTextOp& op)
{
    const QTransform base = m_painter.worldTransform();
    const bool turned = !op.Transform.isIdentity();
    if (turned)
        m_painter.setWorldTransform(op.Transform * base);
    Opacity(op.Opacity);
    Pen(QPen(op.Color));
    for (const PdfTextLine& line : op.Lines) {
        for (const PdfTextRun& run : line.Runs) {
            const QPointF at = line.Baseline + QPointF(run.X, 0.0);
            if (!run.Glyphs.isEmpty()) {
                m_painter.drawGlyphRun(at, run.Glyphs);
            } else {
                m_painter.setFont(run.Font);
                m_painter.drawText(at, run.Text);
            }
        }
    }
    if (turned)
        m_painter.setWorldTransform(base);
}

void PdfPlayer::Play(const PdfImageOp& op)
{
    if (!op.Picture)
        return;
    const bool standIn = m_photographs == PdfPhotographs::StandIns && !op.Picture->Jpeg.isEmpty();
    const QImage image = standIn ? op.Picture->StandIn : op.Picture->Pixels();
    if (image.isNull())
        return;
    Opacity(op.Opacity);
    m_painter.drawImage(op.Target, image);
}

void PdfPlayer::Play(const PdfSaveOp&)
{
    m_painter.save();
    ++m_depth;
}

void PdfPlayer::Play(const PdfRestoreOp&)
{
    if (m_depth == 0)
        return;
    m_painter.restore();
    --m_depth;
}

void PdfPlayer::Play(const PdfClipOp& op)
{
    m_painter.setClipPath(op.Path, Qt::IntersectClip);
}

void PdfPlayer::Play(const PdfPageOp& op)
{
    if (!op.Content || m_nesting >= kMaxNesting || op.SourceSize.isEmpty())
        return;
    m_painter.save();
    m_painter.translate(op.Target.topLeft());
    m_painter.scale(op.Target.width() / op.SourceSize.width(),
                    op.Target.height() / op.SourceSize.height());
    m_painter.setClipRect(QRectF(QPointF(0, 0), op.SourceSize), Qt::IntersectClip);
    {
        PdfPlayer inner(m_painter, m_photographs, m_nesting + 1);
        for (const PdfOp& each : op.Content->Ops)
            inner.Draw(each);
    }
    m_painter.restore();
}

void ReplayOps(QPainter& painter, const PdfOpList& ops, PdfPhotographs photographs)
{
    PdfPlayer player(painter, photographs);
    for (const PdfOp& op : ops.Ops)
        player.Draw(op);
}
