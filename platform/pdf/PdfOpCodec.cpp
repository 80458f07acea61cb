#include "platform/pdf/PdfOpCodec.h"

#include "platform/pdf/PdfImageStore.h"

#include <QBuffer>
#include <QDataStream>

#include <type_traits>

namespace {

// The number an operation's kind is written as: its place in PdfOp.
template <typename Op, size_t I = 0>
constexpr quint8 KindOf()
{
    if constexpr (std::is_same_v<std::variant_alternative_t<I, PdfOp>, Op>)
        return quint8(I);
    else
        return KindOf<Op, I + 1>();
}

// Doubles stay doubles and every Qt type keeps one layout, whatever Qt runs.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// A path element by element: Qt's own stream drops a path of one point, and a path rebuilt by
// moveTo and lineTo loses repeated points. The elements' kinds are rebuilt first, at places
// that no call merges, and then moved to where they were.
void WritePath(QDataStream& s, const QPainterPath& path)
{
    s << quint32(path.elementCount()) << quint8(path.fillRule());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        s << quint8(e.type) << e.x << e.y;
    }
}

bool ReadPath(QDataStream& s, QPainterPath& path)
{
    quint32 count = 0;
    quint8 fillRule = 0;
    s >> count >> fillRule;
    path = QPainterPath();
    if (count == 0 || s.status() != QDataStream::Ok)
        return s.status() == QDataStream::Ok;
    std::vector<QPainterPath::Element> elements(qMin<size_t>(count, 1 << 24));
    for (QPainterPath::Element& e : elements) {
        quint8 type = 0;
        s >> type >> e.x >> e.y;
        e.type = QPainterPath::ElementType(type);
    }
    const auto at = [](size_t i) { return QPointF(double(i) + 1.0, 0.0); };
    for (size_t i = 0; i < elements.size(); ++i) {
        switch (elements[i].type) {
        case QPainterPath::MoveToElement:
            path.moveTo(at(i));
            break;
        case QPainterPath::LineToElement:
            path.lineTo(at(i));
            break;
        case QPainterPath::CurveToElement:
            path.cubicTo(at(i), at(i + 1), at(i + 2));
            i += 2;
            break;
        default:
            return false;
        }
    }
    if (size_t(path.elementCount()) != elements.size())
        return false;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (path.elementAt(int(i)).type != elements[i].type)
            return false;
        path.setElementPositionAt(int(i), elements[i].x, elements[i].y);
    }
    path.setFillRule(Qt::FillRule(fillRule));
    return s.status() == QDataStream::Ok;
}

QDataStream& operator<<(QDataStream& s, const PdfStroke& stroke);
QDataStream& operator>>(QDataStream& s, PdfStroke& stroke);
QDataStream& operator<<(QDataStream& s, const PdfAxialShader& shader);
QDataStream& operator>>(QDataStream& s, PdfAxialShader& shader);
QDataStream& operator<<(QDataStream& s, const PdfFill& fill);
QDataStream& operator>>(QDataStream& s, PdfFill& fill);

template <typename T>
QDataStream& operator<<(QDataStream& s, const std::optional<T>& value)
{
    s << value.has_value();
    if (value)
        s << *value;
    return s;
}

template <typename T>
QDataStream& operator>>(QDataStream& s, std::optional<T>& value)
{
    bool has = false;
    s >> has;
    value.reset();
    if (has)
        s >> value.emplace();
    return s;
}

QDataStream& operator<<(QDataStream& s, const PdfStroke& stroke)
{
    return s << stroke.Color << stroke.Width << stroke.DashOn << stroke.DashOff << qint32(stroke.Cap)
             << qint32(stroke.Join);
}

QDataStream& operator>>(QDataStream& s, PdfStroke& stroke)
{
    qint32 cap = 0;
    qint32 join = 0;
    s >> stroke.Color >> stroke.Width >> stroke.DashOn >> stroke.DashOff >> cap >> join;
    stroke.Cap = cap;
    stroke.Join = join;
    return s;
}

QDataStream& operator<<(QDataStream& s, const PdfAxialShader& shader)
{
    return s << shader.Start << shader.End << shader.StartColor << shader.EndColor << shader.Extend;
}

QDataStream& operator>>(QDataStream& s, PdfAxialShader& shader)
{
    return s >> shader.Start >> shader.End >> shader.StartColor >> shader.EndColor >> shader.Extend;
}

QDataStream& operator<<(QDataStream& s, const PdfFill& fill)
{
    return s << fill.Color << fill.Shader;
}

QDataStream& operator>>(QDataStream& s, PdfFill& fill)
{
    return s >> fill.Color >> fill.Shader;
}

} // namespace

PdfOpCodec::PdfOpCodec(const PdfImageStore& images, const std::vector<PdfCapture>& captures)
    : m_images(images)
    , m_captures(captures)
{
}

int PdfOpCodec::FontNumber(const QFont& face, const QRawFont& raw)
{
    const auto same = [&](int i) {
        return m_fonts[size_t(i)].Raw == raw && m_fonts[size_t(i)].Face == face;
    };
    if (m_lastFont >= 0 && same(m_lastFont))
        return m_lastFont;
    for (int i = 0; i < int(m_fonts.size()); ++i) {
        if (same(i))
            return m_lastFont = i;
    }
    m_fonts.push_back({face, raw});
    return m_lastFont = int(m_fonts.size()) - 1;
}

void PdfOpCodec::Encode(const std::vector<PdfOp>& ops, size_t first, QByteArray& bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QDataStream s(&buffer);
    s.setVersion(kStreamVersion);
    s << quint32(ops.size() - qMin(first, ops.size()));
    for (size_t i = first; i < ops.size(); ++i) {
        const PdfOp& op = ops[i];
        s << quint8(op.index());
        if (const auto* path = std::get_if<PdfPathOp>(&op)) {
            WritePath(s, path->Path);
            s << path->Stroke << path->Fill << path->Opacity;
        } else if (const auto* text = std::get_if<PdfTextOp>(&op)) {
            s << text->Transform << text->Color << text->Opacity << text->Size << text->LineHeight
              << qint32(text->LinesLeftOut) << quint32(text->Lines.size());
            for (const PdfTextLine& line : text->Lines) {
                s << line.Text << line.Baseline << line.Width << quint32(line.Runs.size());
                for (const PdfTextRun& run : line.Runs) {
                    s << qint32(FontNumber(run.Font, run.Glyphs.rawFont())) << run.X << run.Text
                      << run.Glyphs.glyphIndexes() << run.Glyphs.positions();
                }
            }
        } else if (const auto* image = std::get_if<PdfImageOp>(&op)) {
            s << qint32(image->Picture ? image->Picture->Id : 0) << image->Target << image->Opacity;
        } else if (const auto* clip = std::get_if<PdfClipOp>(&op)) {
            WritePath(s, clip->Path);
        } else if (const auto* page = std::get_if<PdfPageOp>(&op)) {
            qint32 capture = -1;
            for (size_t c = 0; c < m_captures.size(); ++c) {
                if (m_captures[c].Content == page->Content)
                    capture = qint32(c);
            }
            s << capture << page->SourceSize << page->Target;
        }
    }
}

bool PdfOpCodec::Decode(const QByteArray& bytes, std::vector<PdfOp>& ops) const
{
    QDataStream s(bytes);
    s.setVersion(kStreamVersion);
    quint32 count = 0;
    s >> count;
    ops.reserve(ops.size() + qMin<size_t>(count, size_t(bytes.size())));
    for (quint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        quint8 kind = 0;
        s >> kind;
        switch (kind) {
        case KindOf<PdfPathOp>(): {
            PdfPathOp path;
            if (!ReadPath(s, path.Path))
                return false;
            s >> path.Stroke >> path.Fill >> path.Opacity;
            ops.push_back(std::move(path));
            break;
        }
        case KindOf<PdfTextOp>(): {
            PdfTextOp text;
            qint32 left = 0;
            quint32 lines = 0;
            s >> text.Transform >> text.Color >> text.Opacity >> text.Size >> text.LineHeight >> left
                >> lines;
            text.LinesLeftOut = left;
            for (quint32 l = 0; l < lines && s.status() == QDataStream::Ok; ++l) {
                PdfTextLine line;
                quint32 runs = 0;
                s >> line.Text >> line.Baseline >> line.Width >> runs;
                for (quint32 r = 0; r < runs && s.status() == QDataStream::Ok; ++r) {
                    PdfTextRun run;
                    qint32 font = -1;
                    QList<quint32> glyphs;
                    QList<QPointF> positions;
                    s >> font >> run.X >> run.Text >> glyphs >> positions;
                    if (font < 0 || font >= int(m_fonts.size()))
                        return false;
                    run.Font = m_fonts[size_t(font)].Face;
                    run.Glyphs.setRawFont(m_fonts[size_t(font)].Raw);
                    if (!glyphs.isEmpty() || !positions.isEmpty()) {
                        run.Glyphs.setGlyphIndexes(glyphs);
                        run.Glyphs.setPositions(positions);
                    }
                    line.Runs.push_back(std::move(run));
                }
                text.Lines.push_back(std::move(line));
            }
            ops.push_back(std::move(text));
            break;
        }
        case KindOf<PdfImageOp>(): {
            qint32 id = 0;
            PdfImageOp image;
            s >> id >> image.Target >> image.Opacity;
            image.Picture = m_images.Picture(id);
            ops.push_back(std::move(image));
            break;
        }
        case KindOf<PdfSaveOp>():
            ops.emplace_back(PdfSaveOp{});
            break;
        case KindOf<PdfRestoreOp>():
            ops.emplace_back(PdfRestoreOp{});
            break;
        case KindOf<PdfClipOp>(): {
            PdfClipOp clip;
            if (!ReadPath(s, clip.Path))
                return false;
            ops.push_back(std::move(clip));
            break;
        }
        case KindOf<PdfPageOp>(): {
            qint32 capture = -1;
            PdfPageOp page;
            s >> capture >> page.SourceSize >> page.Target;
            if (capture >= 0 && capture < qint32(m_captures.size()))
                page.Content = m_captures[size_t(capture)].Content;
            ops.push_back(std::move(page));
            break;
        }
        default:
            return false;
        }
    }
    return s.status() == QDataStream::Ok && s.atEnd();
}
