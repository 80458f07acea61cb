#include "platform/pdf/PdfOpCodec.h"

#include "platform/pdf/PdfImageStore.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace {

constexpr size_t kKinds = std::variant_size_v<PdfOp>;

// The number an operation's kind is written as: its place in PdfOp.
template <typename Op, size_t I = 0>
constexpr quint8 KindOf()
{
    if constexpr (std::is_same_v<std::variant_alternative_t<I, PdfOp>, Op>)
        return quint8(I);
    else
        return KindOf<Op, I + 1>();
}

// An operation of a kind, empty.
template <size_t... I>
PdfOp FreshOp(size_t kind, std::index_sequence<I...>)
{
    PdfOp op;
    ((kind == I ? void(op.emplace<I>()) : void()), ...);
    return op;
}

PdfOp FreshOp(size_t kind)
{
    return FreshOp(kind, std::make_index_sequence<kKinds>());
}

// What text ops and runs mostly are, said in a byte instead of written out.
enum TextFlag : quint8 { kUnturned = 1, kOpaque = 2 };
enum RunFlag : quint8 { kLineText = 1, kShortGlyphs = 2, kOnBaseline = 4, kPlaced = 8 };
// How a colour is kept: most are 8 bits a channel.
enum ColorForm : quint8 { kNoColor = 0, kColor32 = 1, kColor64 = 2 };

template <typename T>
constexpr bool kPlain = std::is_arithmetic_v<T> || std::is_same_v<T, QPointF> || std::is_same_v<T, QSizeF>
    || std::is_same_v<T, QRectF>;

bool IsLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// Values as this process holds them, one after another, appended through a pointer into room
// made ahead: small appends to a QByteArray are slow.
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

    // Room for size bytes at the end; where it starts.
    qsizetype Reserve(qsizetype size)
    {
        if (m_bytes.size() - m_used < size)
            m_bytes.resize(qMax(2 * m_bytes.size(), m_used + size + 4096));
        m_used += size;
        return m_used - size;
    }
    void Append(const void* data, qsizetype size)
    {
        const qsizetype at = Reserve(size); // before data(): the room may move the bytes
        std::memcpy(m_bytes.data() + at, data, size_t(size));
    }

    template <typename T>
    void Put(const T& value)
    {
        static_assert(kPlain<T>);
        Append(&value, qsizetype(sizeof(T)));
    }
    // Seven bits a byte, the low ones first: most counts take one byte.
    void PutCount(quint32 value)
    {
        quint8 bytes[5];
        int n = 0;
        do {
            bytes[n++] = quint8((value & 0x7F) | (value > 0x7F ? 0x80 : 0));
            value >>= 7;
        } while (value != 0);
        Append(bytes, n);
    }
    void Put(bool value) { Put(quint8(value)); }
    void Put(const QColor& color)
    {
        // the document makes colours of 16-bit red, green, blue and alpha only
        if (!color.isValid()) {
            Put(quint8(kNoColor));
            return;
        }
        const QRgba64 rgba = color.rgba64();
        if (QRgba64::fromArgb32(rgba.toArgb32()) == rgba) {
            Put(quint8(kColor32));
            Put(quint32(rgba.toArgb32()));
        } else {
            Put(quint8(kColor64));
            Put(quint64(rgba));
        }
    }
    void Put(const QString& text)
    {
        // 0 a null text, else its length + 1, doubled, plus 1 for a text of one byte a character
        if (text.isNull()) {
            PutCount(0);
            return;
        }
        const bool latin1 = IsLatin1(text);
        PutCount((quint32(text.size()) + 1) * 2 + (latin1 ? 1 : 0));
        if (!latin1) {
            Append(text.constData(), text.size() * qsizetype(sizeof(QChar)));
            return;
        }
        const qsizetype at = Reserve(text.size());
        char* to = m_bytes.data() + at;
        for (const QChar c : text)
            *to++ = char(c.unicode());
    }
    void Put(const QPainterPath& path)
    {
        PutCount(quint32(path.elementCount()));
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
    void Fail() { m_ok = false; }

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

    template <typename T>
    T Get()
    {
        static_assert(kPlain<T>);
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
    // A count of things still to be read, each at least least bytes long: a count the bytes
    // left cannot hold clears Ok().
    quint32 GetCount(size_t least = 0)
    {
        quint32 value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const quint8 byte = Get<quint8>();
            value |= quint32(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                break;
        }
        if (least > 0 && size_t(m_end - m_at) / least < value)
            m_ok = false;
        return m_ok ? value : 0;
    }
    void Get(bool& value) { value = Get<quint8>() != 0; }
    void Get(QColor& color)
    {
        switch (Get<quint8>()) {
        case kNoColor:
            color = QColor();
            break;
        case kColor32:
            color = QColor::fromRgba64(QRgba64::fromArgb32(Get<quint32>()));
            break;
        case kColor64:
            color = QColor::fromRgba64(QRgba64::fromRgba64(Get<quint64>()));
            break;
        default:
            m_ok = false;
        }
    }
    // Into the text's own storage when it has room.
    void Get(QString& text)
    {
        const quint32 stored = GetCount(1);
        if (stored < 2) {
            if (stored == 1)
                m_ok = false;
            text = QString();
            return;
        }
        const bool latin1 = stored % 2 == 1;
        const qsizetype size = qsizetype(stored / 2 - 1);
        const size_t width = latin1 ? 1 : sizeof(QChar);
        const char* from = Take(size_t(size) * width);
        if (!from)
            return;
        text.resize(size);
        if (!latin1) {
            std::memcpy(text.data(), from, size_t(size) * sizeof(QChar));
            return;
        }
        QChar* to = text.data();
        for (qsizetype i = 0; i < size; ++i)
            to[i] = QChar(uchar(from[i]));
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
        if (Get<quint8>() == 0)
            value.reset();
        else
            Get(value ? *value : value.emplace());
    }

private:
    const char* m_at;
    const char* m_end;
    bool m_ok = true;
    std::vector<QPainterPath::Element> m_elements;
};

// Builds a path of the elements' kinds, at the given points or, with placeholders, at points
// no call merges; true when it has exactly those elements. The path's storage is kept.
bool BuildPath(QPainterPath& path, const std::vector<QPainterPath::Element>& elements, bool placeholders)
{
    path.clear();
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
    const quint32 count = GetCount(1 + 2 * sizeof(double));
    // every byte is checked before it becomes a kind: a value outside an enum is no value
    const quint8 rule = Get<quint8>();
    if (rule > Qt::WindingFill)
        m_ok = false;
    if (count == 0 || !m_ok) {
        path = QPainterPath();
        return;
    }
    const auto fillRule = Qt::FillRule(rule);
    m_elements.resize(count);
    for (QPainterPath::Element& e : m_elements) {
        const quint8 type = Get<quint8>();
        if (type > QPainterPath::CurveToDataElement) {
            m_ok = false;
            return;
        }
        e.type = QPainterPath::ElementType(type);
        e.x = Get<double>();
        e.y = Get<double>();
    }
    if (!BuildPath(path, m_elements, false)) {
        if (!BuildPath(path, m_elements, true)) {
            m_ok = false;
            return;
        }
        for (size_t i = 0; i < m_elements.size(); ++i)
            path.setElementPositionAt(int(i), m_elements[i].x, m_elements[i].y);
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

bool AllShort(const QList<quint32>& glyphs)
{
    for (quint32 g : glyphs) {
        if (g > std::numeric_limits<quint16>::max())
            return false;
    }
    return true;
}

// The glyphs of a text op replayed: their arrays, which the op's runs point into.
struct GlyphArrays {
    struct Placed {
        PdfTextRun* Run;
        const PdfOpCodec::Font* Font;
        size_t Indexes;
        size_t Positions;
        int Count;
    };
    std::vector<quint32> Indexes;
    std::vector<QPointF> Positions;
    std::vector<Placed> Runs;
};

// What reading an operation needs. Without arrays every run keeps its own glyphs; with them the
// runs point into the arrays, valid until the next operation is read.
struct ReadContext {
    const PdfImageStore& Images;
    const std::vector<PdfCapture>& Captures;
    const std::vector<PdfOpCodec::Font>& Fonts;
    GlyphArrays* Arrays;
};

bool ReadRun(Reader& in, const PdfTextLine& line, PdfTextRun& run, const PdfOpCodec::Font& font,
             const ReadContext& context)
{
    const quint8 flags = in.Get<quint8>();
    if (flags & kLineText)
        run.Text = line.Text;
    else
        in.Get(run.Text);
    const size_t glyphSize = (flags & kShortGlyphs) ? sizeof(quint16) : sizeof(quint32);
    const quint32 glyphs = in.GetCount(glyphSize);
    const char* glyphData = in.Take(glyphs * glyphSize);
    const bool placed = flags & kPlaced;
    const size_t positionSize = (flags & kOnBaseline) ? sizeof(double) : sizeof(QPointF);
    const quint32 positions = placed ? 0 : in.GetCount(positionSize);
    const char* positionData = in.Take(positions * positionSize);
    if (!in.Ok() || (placed && !font.Advances))
        return false;

    const auto glyphAt = [&](quint32 i) {
        if (flags & kShortGlyphs) {
            quint16 g;
            std::memcpy(&g, glyphData + i * sizeof(quint16), sizeof(g));
            return quint32(g);
        }
        quint32 g;
        std::memcpy(&g, glyphData + i * sizeof(quint32), sizeof(g));
        return g;
    };
    const auto positionAt = [&](quint32 i) {
        QPointF p;
        if (flags & kOnBaseline) {
            double x;
            std::memcpy(&x, positionData + i * sizeof(double), sizeof(x));
            p.setX(x);
        } else {
            std::memcpy(&p, positionData + i * sizeof(QPointF), sizeof(p));
        }
        return p;
    };
    if (GlyphArrays* arrays = context.Arrays) {
        const size_t firstPosition = arrays->Positions.size();
        for (quint32 i = 0; i < positions; ++i)
            arrays->Positions.push_back(positionAt(i));
        if (placed)
            PlaceByAdvances(*font.Advances, run.Text, arrays->Positions);
        const size_t placedCount = arrays->Positions.size() - firstPosition;
        arrays->Runs.push_back({&run, &font, arrays->Indexes.size(), firstPosition,
                                int(qMin(size_t(glyphs), placedCount))});
        for (quint32 i = 0; i < glyphs; ++i)
            arrays->Indexes.push_back(glyphAt(i));
        return true;
    }
    QList<quint32> indexes(glyphs);
    for (quint32 i = 0; i < glyphs; ++i)
        indexes[i] = glyphAt(i);
    QList<QPointF> points(positions);
    for (quint32 i = 0; i < positions; ++i)
        points[i] = positionAt(i);
    if (placed)
        PlaceByAdvances(*font.Advances, run.Text, points);
    run.Glyphs = QGlyphRun();
    run.Glyphs.setRawFont(font.Raw);
    if (!indexes.isEmpty() || !points.isEmpty()) {
        run.Glyphs.setGlyphIndexes(indexes);
        run.Glyphs.setPositions(points);
    }
    return true;
}

bool ReadText(Reader& in, PdfTextOp& text, const ReadContext& context)
{
    const quint8 flags = in.Get<quint8>();
    if (flags & kUnturned) {
        text.Transform = QTransform();
    } else {
        double m[9];
        for (double& v : m)
            v = in.Get<double>();
        text.Transform = QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    }
    in.Get(text.Color);
    text.Opacity = (flags & kOpaque) ? 1.0 : in.Get<double>();
    in.Get(text.Size);
    in.Get(text.LineHeight);
    text.LinesLeftOut = int(in.GetCount());
    // runs that share their line's text let it go, so that it is read into its own storage
    for (PdfTextLine& line : text.Lines) {
        for (PdfTextRun& run : line.Runs)
            run.Text = QString();
    }
    text.Lines.resize(in.GetCount(1));
    for (PdfTextLine& line : text.Lines) {
        in.Get(line.Text);
        in.Get(line.Baseline);
        in.Get(line.Width);
        const quint32 runs = in.GetCount(1);
        if (line.Runs.size() > runs)
            line.Runs.erase(line.Runs.begin() + runs, line.Runs.end());
        line.Runs.reserve(runs); // the glyph arrays keep pointers to the runs
        for (quint32 r = 0; r < runs && in.Ok(); ++r) {
            const quint32 number = in.GetCount();
            if (number >= context.Fonts.size())
                return false;
            const PdfOpCodec::Font& font = context.Fonts[number];
            const double x = in.Get<double>();
            // a run made whole: a run's default font would be looked up for nothing
            if (r == line.Runs.size())
                line.Runs.push_back({font.Face, x, {}, {}});
            PdfTextRun& run = line.Runs[r];
            run.Font = font.Face;
            run.X = x;
            if (!ReadRun(in, line, run, font, context))
                return false;
        }
    }
    return in.Ok();
}

bool ReadOp(Reader& in, PdfOp& op, const ReadContext& context)
{
    if (auto* path = std::get_if<PdfPathOp>(&op)) {
        in.Get(path->Path);
        in.Get(path->Stroke);
        in.Get(path->Fill);
        in.Get(path->Opacity);
    } else if (auto* text = std::get_if<PdfTextOp>(&op)) {
        return ReadText(in, *text, context);
    } else if (auto* image = std::get_if<PdfImageOp>(&op)) {
        image->Picture = context.Images.Picture(in.Get<qint32>());
        in.Get(image->Target);
        in.Get(image->Opacity);
    } else if (auto* clip = std::get_if<PdfClipOp>(&op)) {
        in.Get(clip->Path);
    } else if (auto* page = std::get_if<PdfPageOp>(&op)) {
        const qint32 capture = in.Get<qint32>();
        page->Content = capture >= 0 && capture < qint32(context.Captures.size())
            ? context.Captures[size_t(capture)].Content
            : nullptr;
        in.Get(page->SourceSize);
        in.Get(page->Target);
    }
    return in.Ok();
}

// Positions that PlaceByAdvances gives back exactly from the run's text.
bool PlacedByAdvances(const QList<QPointF>& positions, const PdfTextRun& run, const PdfOpCodec::Font& font)
{
    if (positions.isEmpty() || !font.Advances)
        return false;
    QVarLengthArray<QPointF, 128> placed;
    PlaceByAdvances(*font.Advances, run.Text, placed);
    if (placed.size() != positions.size())
        return false;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        if (placed[i].x() != positions[i].x() || placed[i].y() != positions[i].y())
            return false;
    }
    return true;
}

void WriteText(Writer& out, const PdfTextOp& text, const std::function<const PdfOpCodec::Font&(const PdfTextRun&, quint32*)>& fontOf)
{
    const bool unturned = text.Transform.isIdentity();
    const bool opaque = text.Opacity == 1.0;
    out.Put(quint8((unturned ? kUnturned : 0) | (opaque ? kOpaque : 0)));
    if (!unturned) {
        const QTransform& t = text.Transform;
        for (double v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
            out.Put(v);
    }
    out.Put(text.Color);
    if (!opaque)
        out.Put(text.Opacity);
    out.Put(text.Size);
    out.Put(text.LineHeight);
    out.PutCount(quint32(text.LinesLeftOut));
    out.PutCount(quint32(text.Lines.size()));
    for (const PdfTextLine& line : text.Lines) {
        out.Put(line.Text);
        out.Put(line.Baseline);
        out.Put(line.Width);
        out.PutCount(quint32(line.Runs.size()));
        for (const PdfTextRun& run : line.Runs) {
            quint32 number = 0;
            const PdfOpCodec::Font& font = fontOf(run, &number);
            out.PutCount(number);
            out.Put(run.X);
            const QList<quint32> glyphs = run.Glyphs.glyphIndexes();
            const QList<QPointF> positions = run.Glyphs.positions();
            const bool lineText = run.Text == line.Text && run.Text.isNull() == line.Text.isNull();
            const bool shortGlyphs = AllShort(glyphs);
            const bool onBaseline = AllOnBaseline(positions);
            const bool placed = PlacedByAdvances(positions, run, font);
            out.Put(quint8((lineText ? kLineText : 0) | (shortGlyphs ? kShortGlyphs : 0)
                           | (onBaseline ? kOnBaseline : 0) | (placed ? kPlaced : 0)));
            if (!lineText)
                out.Put(run.Text);
            out.PutCount(quint32(glyphs.size()));
            for (quint32 g : glyphs) {
                if (shortGlyphs)
                    out.Put(quint16(g));
                else
                    out.Put(g);
            }
            if (placed)
                continue;
            out.PutCount(quint32(positions.size()));
            for (const QPointF& p : positions) {
                if (onBaseline)
                    out.Put(p.x());
                else
                    out.Put(p);
            }
        }
    }
}

} // namespace

struct PdfOpCodec::Scratch {
    std::array<PdfOp, kKinds> Ops;
    GlyphArrays Glyphs;

    Scratch()
    {
        for (size_t kind = 0; kind < kKinds; ++kind)
            Ops[kind] = FreshOp(kind);
    }
};

PdfOpCodec::PdfOpCodec(const PdfImageStore& images, const std::vector<PdfCapture>& captures)
    : m_images(images)
    , m_captures(captures)
    , m_scratch(std::make_unique<Scratch>())
{
}

PdfOpCodec::~PdfOpCodec() = default;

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
    m_fonts.push_back({face, raw, std::make_shared<const PdfAdvances>(face, face.pointSizeF())});
    return m_lastFont = int(m_fonts.size()) - 1;
}

void PdfOpCodec::Encode(const std::vector<PdfOp>& ops, size_t first, QByteArray& bytes)
{
    Writer out(bytes);
    out.PutCount(quint32(ops.size() - qMin(first, ops.size())));
    const auto fontOf = [this](const PdfTextRun& run, quint32* number) -> const Font& {
        *number = quint32(FontNumber(run.Font, run.Glyphs.rawFont()));
        return m_fonts[*number];
    };
    for (size_t i = first; i < ops.size(); ++i) {
        const PdfOp& op = ops[i];
        out.Put(quint8(op.index()));
        if (const auto* path = std::get_if<PdfPathOp>(&op)) {
            out.Put(path->Path);
            out.Put(path->Stroke);
            out.Put(path->Fill);
            out.Put(path->Opacity);
        } else if (const auto* text = std::get_if<PdfTextOp>(&op)) {
            WriteText(out, *text, fontOf);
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
    const ReadContext context{m_images, m_captures, m_fonts, nullptr};
    const quint32 count = in.GetCount(1);
    ops.reserve(ops.size() + count);
    for (quint32 i = 0; i < count && in.Ok(); ++i) {
        const quint8 kind = in.Get<quint8>();
        if (kind >= kKinds)
            return false;
        PdfOp op = FreshOp(kind);
        if (!ReadOp(in, op, context))
            return false;
        ops.push_back(std::move(op));
    }
    return in.Ok() && in.AtEnd();
}

bool PdfOpCodec::Replay(const QByteArray& bytes, const std::function<void(const PdfOp&)>& draw)
{
    Reader in(bytes);
    GlyphArrays& arrays = m_scratch->Glyphs;
    const ReadContext context{m_images, m_captures, m_fonts, &arrays};
    const quint32 count = in.GetCount(1);
    for (quint32 i = 0; i < count && in.Ok(); ++i) {
        const quint8 kind = in.Get<quint8>();
        if (kind >= kKinds)
            return false;
        PdfOp& op = m_scratch->Ops[kind];
        arrays.Indexes.clear();
        arrays.Positions.clear();
        arrays.Runs.clear();
        if (!ReadOp(in, op, context))
            return false;
        // the arrays are whole now: the runs may point into them
        for (const GlyphArrays::Placed& placed : arrays.Runs) {
            placed.Run->Glyphs.setRawFont(placed.Font->Raw);
            placed.Run->Glyphs.setRawData(arrays.Indexes.data() + placed.Indexes,
                                          arrays.Positions.data() + placed.Positions, placed.Count);
        }
        draw(op);
    }
    return in.Ok() && in.AtEnd();
}
