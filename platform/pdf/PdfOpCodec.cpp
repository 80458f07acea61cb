#include "platform/pdf/PdfOpCodec.h"

#include "platform/pdf/PdfImageStore.h"

#include <cstring>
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

// Values as this process holds them, one after another: the bytes never leave the process.
// Appended through a pointer into room made ahead, as small appends to a QByteArray are slow.
class Writer {
public:
    explicit Writer(QByteArray& bytes)
        : m_bytes(bytes)
        , m_used(bytes.size())
    {
    }
    ~Writer() { m_bytes.resize(m_used); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Append(const void* data, qsizetype size)
    {
        if (m_bytes.size() - m_used < size)
            m_bytes.resize(qMax(2 * m_bytes.size(), m_used + size + 4096));
        std::memcpy(m_bytes.data() + m_used, data, size_t(size));
        m_used += size;
    }

    template <typename T>
    void Put(const T& value)
    {
        static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, QPointF> || std::is_same_v<T, QSizeF>
                      || std::is_same_v<T, QRectF>);
        Append(&value, qsizetype(sizeof(T)));
    }
    void Put(bool value) { Put(quint8(value)); }
    void Put(const QColor& color)
    {
        // the document makes colours of 16-bit red, green, blue and alpha only
        Put(quint8(color.isValid()));
        Put(quint64(color.rgba64()));
    }
    void Put(const QTransform& t)
    {
        for (double v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
            Put(v);
    }
    void Put(const QString& text)
    {
        Put(qint32(text.isNull() ? -1 : text.size()));
        Append(text.constData(), text.size() * qsizetype(sizeof(QChar)));
    }
    template <typename T>
    void PutArray(const QList<T>& values)
    {
        Put(qint32(values.size()));
        Append(values.constData(), values.size() * qsizetype(sizeof(T)));
    }
    void Put(const QPainterPath& path)
    {
        Put(qint32(path.elementCount()));
        Put(quint8(path.fillRule()));
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element& e = path.elementAt(i);
            Put(quint8(e.type));
            Put(e.x);
            Put(e.y);
        }
    }
    void Put(const PdfStroke& stroke)
    {
        Put(stroke.Color);
        Put(stroke.Width);
        Put(stroke.DashOn);
        Put(stroke.DashOff);
        Put(qint32(stroke.Cap));
        Put(qint32(stroke.Join));
    }
    void Put(const PdfAxialShader& shader)
    {
        Put(shader.Start);
        Put(shader.End);
        Put(shader.StartColor);
        Put(shader.EndColor);
        Put(shader.Extend);
    }
    void Put(const PdfFill& fill)
    {
        Put(fill.Color);
        Put(fill.Shader);
    }
    template <typename T>
    void Put(const std::optional<T>& value)
    {
        Put(value.has_value());
        if (value)
            Put(*value);
    }

private:
    QByteArray& m_bytes;
    qsizetype m_used;
};

// Reads what Writer wrote; a read past the end gives zeros and clears Ok().
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : m_at(bytes.constData())
        , m_end(bytes.constData() + bytes.size())
    {
    }

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_at == m_end; }

    template <typename T>
    T Get()
    {
        static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, QPointF> || std::is_same_v<T, QSizeF>
                      || std::is_same_v<T, QRectF>);
        T value{};
        if (const char* from = Take(sizeof(T)))
            std::memcpy(&value, from, sizeof(T));
        return value;
    }
    template <typename T>
    void Get(T& value)
    {
        value = Get<T>();
    }
    void Get(bool& value) { value = Get<quint8>() != 0; }
    void Get(QColor& color)
    {
        const bool valid = Get<quint8>() != 0;
        const quint64 rgba = Get<quint64>();
        color = valid ? QColor::fromRgba64(QRgba64::fromRgba64(rgba)) : QColor();
    }
    void Get(QTransform& t)
    {
        double m[9];
        for (double& v : m)
            v = Get<double>();
        t = QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    }
    void Get(QString& text)
    {
        const qint32 size = Get<qint32>();
        if (size < 0) {
            text = QString();
        } else if (const char* from = Take(size_t(size) * sizeof(QChar))) {
            text = QString(reinterpret_cast<const QChar*>(from), size);
        }
    }
    template <typename T>
    void GetArray(QList<T>& values)
    {
        const qint32 size = Get<qint32>();
        const char* from = size >= 0 ? Take(size_t(size) * sizeof(T)) : nullptr;
        values.resize(from ? size : 0);
        if (from)
            std::memcpy(values.data(), from, size_t(size) * sizeof(T));
    }
    void Get(QPainterPath& path);
    void Get(PdfStroke& stroke)
    {
        Get(stroke.Color);
        Get(stroke.Width);
        Get(stroke.DashOn);
        Get(stroke.DashOff);
        stroke.Cap = Get<qint32>();
        stroke.Join = Get<qint32>();
    }
    void Get(PdfAxialShader& shader)
    {
        Get(shader.Start);
        Get(shader.End);
        Get(shader.StartColor);
        Get(shader.EndColor);
        Get(shader.Extend);
    }
    void Get(PdfFill& fill)
    {
        Get(fill.Color);
        Get(fill.Shader);
    }
    template <typename T>
    void Get(std::optional<T>& value)
    {
        value.reset();
        if (Get<quint8>() != 0)
            Get(value.emplace());
    }

private:
    const char* Take(size_t size)
    {
        if (!m_ok || size_t(m_end - m_at) < size) {
            m_ok = false;
            return nullptr;
        }
        const char* from = m_at;
        m_at += size;
        return from;
    }

    const char* m_at;
    const char* m_end;
    bool m_ok = true;
};

// Builds a path of the elements' kinds, at the given points or, with placeholders, at points
// no call merges; true when it has exactly those elements.
bool BuildPath(QPainterPath& path, const std::vector<QPainterPath::Element>& elements, bool placeholders)
{
    path = QPainterPath();
    const auto at = [&](size_t i) {
        return placeholders ? QPointF(double(i) + 1.0, 0.0) : QPointF(elements[i].x, elements[i].y);
    };
    for (size_t i = 0; i < elements.size(); ++i) {
        switch (elements[i].type) {
        case QPainterPath::MoveToElement:
            path.moveTo(at(i));
            break;
        case QPainterPath::LineToElement:
            path.lineTo(at(i));
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 >= elements.size())
                return false;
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
    }
    return true;
}

// Qt's own path stream drops a path of one point, and moveTo, lineTo and cubicTo merge
// repeated points: a path that has such points is built at placeholders and then moved to
// its points, so that it comes back element by element.
void Reader::Get(QPainterPath& path)
{
    const qint32 count = Get<qint32>();
    const auto fillRule = Qt::FillRule(Get<quint8>());
    path = QPainterPath();
    if (count <= 0)
        return;
    if (size_t(m_end - m_at) < size_t(count) * (1 + 2 * sizeof(double))) {
        m_ok = false;
        return;
    }
    std::vector<QPainterPath::Element> elements(size_t(count), QPainterPath::Element{0.0, 0.0, {}});
    for (QPainterPath::Element& e : elements) {
        e.type = QPainterPath::ElementType(Get<quint8>());
        e.x = Get<double>();
        e.y = Get<double>();
    }
    if (!BuildPath(path, elements, false)) {
        if (!BuildPath(path, elements, true)) {
            m_ok = false;
            return;
        }
        for (size_t i = 0; i < elements.size(); ++i)
            path.setElementPositionAt(int(i), elements[i].x, elements[i].y);
    }
    path.setFillRule(fillRule);
}

bool AllOnBaseline(const QList<QPointF>& positions)
{
    for (const QPointF& p : positions) {
        if (p.y() != 0.0)
            return false;
    }
    return true;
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
    Writer out(bytes);
    out.Put(quint32(ops.size() - qMin(first, ops.size())));
    for (size_t i = first; i < ops.size(); ++i) {
        const PdfOp& op = ops[i];
        out.Put(quint8(op.index()));
        if (const auto* path = std::get_if<PdfPathOp>(&op)) {
            out.Put(path->Path);
            out.Put(path->Stroke);
            out.Put(path->Fill);
            out.Put(path->Opacity);
        } else if (const auto* text = std::get_if<PdfTextOp>(&op)) {
            out.Put(text->Transform);
            out.Put(text->Color);
            out.Put(text->Opacity);
            out.Put(text->Size);
            out.Put(text->LineHeight);
            out.Put(qint32(text->LinesLeftOut));
            out.Put(quint32(text->Lines.size()));
            for (const PdfTextLine& line : text->Lines) {
                out.Put(line.Text);
                out.Put(line.Baseline);
                out.Put(line.Width);
                out.Put(quint32(line.Runs.size()));
                for (const PdfTextRun& run : line.Runs) {
                    out.Put(qint32(FontNumber(run.Font, run.Glyphs.rawFont())));
                    out.Put(run.X);
                    out.Put(run.Text);
                    out.PutArray(run.Glyphs.glyphIndexes());
                    // glyphs are placed along the baseline: their x alone is enough
                    const QList<QPointF> positions = run.Glyphs.positions();
                    const bool onBaseline = AllOnBaseline(positions);
                    out.Put(onBaseline);
                    if (!onBaseline) {
                        out.PutArray(positions);
                        continue;
                    }
                    out.Put(qint32(positions.size()));
                    for (const QPointF& p : positions)
                        out.Put(p.x());
                }
            }
        } else if (const auto* image = std::get_if<PdfImageOp>(&op)) {
            out.Put(qint32(image->Picture ? image->Picture->Id : 0));
            out.Put(image->Target);
            out.Put(image->Opacity);
        } else if (const auto* clip = std::get_if<PdfClipOp>(&op)) {
            out.Put(clip->Path);
        } else if (const auto* page = std::get_if<PdfPageOp>(&op)) {
            qint32 capture = -1;
            for (size_t c = 0; c < m_captures.size(); ++c) {
                if (m_captures[c].Content == page->Content)
                    capture = qint32(c);
            }
            out.Put(capture);
            out.Put(page->SourceSize);
            out.Put(page->Target);
        }
    }
}

bool PdfOpCodec::Decode(const QByteArray& bytes, std::vector<PdfOp>& ops) const
{
    Reader in(bytes);
    const quint32 count = in.Get<quint32>();
    ops.reserve(ops.size() + qMin<size_t>(count, size_t(bytes.size())));
    for (quint32 i = 0; i < count && in.Ok(); ++i) {
        switch (in.Get<quint8>()) {
        case KindOf<PdfPathOp>(): {
            PdfPathOp path;
            in.Get(path.Path);
            in.Get(path.Stroke);
            in.Get(path.Fill);
            in.Get(path.Opacity);
            ops.push_back(std::move(path));
            break;
        }
        case KindOf<PdfTextOp>(): {
            PdfTextOp text;
            in.Get(text.Transform);
            in.Get(text.Color);
            in.Get(text.Opacity);
            in.Get(text.Size);
            in.Get(text.LineHeight);
            text.LinesLeftOut = in.Get<qint32>();
            text.Lines.resize(qMin<size_t>(in.Get<quint32>(), size_t(bytes.size())));
            for (PdfTextLine& line : text.Lines) {
                in.Get(line.Text);
                in.Get(line.Baseline);
                in.Get(line.Width);
                const size_t runs = qMin<size_t>(in.Get<quint32>(), size_t(bytes.size()));
                line.Runs.reserve(runs);
                for (size_t r = 0; r < runs; ++r) {
                    const qint32 font = in.Get<qint32>();
                    if (font < 0 || font >= int(m_fonts.size()))
                        return false;
                    const double x = in.Get<double>();
                    QString piece;
                    in.Get(piece);
                    QList<quint32> glyphs;
                    in.GetArray(glyphs);
                    QList<QPointF> positions;
                    if (in.Get<quint8>() == 0) {
                        in.GetArray(positions);
                    } else {
                        positions.resize(qMax(0, in.Get<qint32>()));
                        for (QPointF& p : positions)
                            p.setX(in.Get<double>());
                    }
                    if (!in.Ok())
                        return false;
                    QGlyphRun run;
                    run.setRawFont(m_fonts[size_t(font)].Raw);
                    if (!glyphs.isEmpty() || !positions.isEmpty()) {
                        run.setGlyphIndexes(glyphs);
                        run.setPositions(positions);
                    }
                    // made whole: a run's default font would be looked up for nothing
                    line.Runs.push_back({m_fonts[size_t(font)].Face, x, std::move(piece), std::move(run)});
                }
            }
            ops.push_back(std::move(text));
            break;
        }
        case KindOf<PdfImageOp>(): {
            PdfImageOp image;
            image.Picture = m_images.Picture(in.Get<qint32>());
            in.Get(image.Target);
            in.Get(image.Opacity);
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
            in.Get(clip.Path);
            ops.push_back(std::move(clip));
            break;
        }
        case KindOf<PdfPageOp>(): {
            PdfPageOp page;
            const qint32 capture = in.Get<qint32>();
            if (capture >= 0 && capture < qint32(m_captures.size()))
                page.Content = m_captures[size_t(capture)].Content;
            in.Get(page.SourceSize);
            in.Get(page.Target);
            ops.push_back(std::move(page));
            break;
        }
        default:
            return false;
        }
    }
    return in.Ok() && in.AtEnd();
}
