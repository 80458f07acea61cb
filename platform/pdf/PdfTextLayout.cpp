#include "platform/pdf/PdfTextLayout.h"

#include "platform/pdf/PdfWingdings.h"

#include <QTextBoundaryFinder>

namespace {

char32_t CodePointAt(QStringView text, qsizetype i, qsizetype* length)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *length = 1;
    return c.unicode();
}

bool Fits(double width, double limit)
{
    return width <= limit + 1e-6 * qMax(1.0, limit);
}

} // namespace

PdfTextMeasure::PdfTextMeasure(const PdfFace* face, double size)
    : m_face(face)
    , m_fallback(nullptr)
    , m_size(size > 0.0 ? size : 0.0)
{
    if (!m_face)
        return;
    PdfFontRegistry& registry = PdfFontRegistry::Instance();
    m_fallback = m_face->Symbol
        ? registry.SymbolFallback()
        : registry.Fallback(m_face->Raw.weight() >= QFont::DemiBold,
                            m_face->Raw.style() != QFont::StyleNormal);
    if (m_size > 0.0) {
        m_advances = &m_face->AdvancesAt(m_size);
        if (m_fallback)
            m_fallbackAdvances = &m_fallback->AdvancesAt(m_size);
    }
}

bool PdfTextMeasure::UsesFallback(char32_t c) const
{
    return m_fallback && !m_face->Supports(c) && m_fallback->Supports(c);
}

double PdfTextMeasure::Advance(char32_t c) const
{
    return UsesFallback(c) ? m_fallbackAdvances->Of(c) : m_advances->Of(c);
}

char32_t PdfTextMeasure::Replacement() const
{
    return m_fallback && m_fallback->Supports(0xFFFD) ? 0xFFFD : U'?';
}

// What a character is drawn as; 0 drops it.
char32_t PdfTextMeasure::DrawnAs(char32_t c) const
{
    if (c == U'\n' || c == U'\r')
        return c;
    if (c == U'\t')
        return U' ';
    if (m_face && m_face->Symbol && IsWingdingsCode(c)) {
        if (m_face->Supports(c))
            return c;
        const char32_t symbol = WingdingsToUnicode(c);
        return symbol && m_fallback && m_fallback->Supports(symbol) ? symbol : Replacement();
    }
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return 0; // no glyph and no meaning in a text box
    if (!m_face || m_face->Supports(c) || (m_fallback && m_fallback->Supports(c)))
        return c;
    return Replacement();
}

QString PdfTextMeasure::Drawable(const QString& text) const
{
    qsizetype i = 0;
    while (i < text.size()) { // most texts are drawable as they are: no copy then
        qsizetype length = 1;
        const char32_t c = CodePointAt(text, i, &length);
        if (DrawnAs(c) != c)
            break;
        i += length;
    }
    if (i == text.size())
        return text;

    QString out = text.left(i);
    while (i < text.size()) {
        qsizetype length = 1;
        const char32_t drawn = DrawnAs(CodePointAt(text, i, &length));
        if (drawn != 0)
            out.append(QString::fromUcs4(&drawn, 1));
        i += length;
    }
    return out;
}

std::vector<PdfTextMeasure::Segment> PdfTextMeasure::Segments(QStringView text) const
{
    std::vector<Segment> segments;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 1;
        const char32_t c = CodePointAt(text, i, &length);
        const bool fallback = UsesFallback(c);
        if (!segments.empty() && segments.back().Fallback == fallback)
            segments.back().Length += length;
        else
            segments.push_back({fallback, i, length});
        i += length;
    }
    return segments;
}

double PdfTextMeasure::Width(QStringView text) const
{
    if (!m_advances)
        return 0.0;
    double width = 0.0;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 1;
        width += Advance(CodePointAt(text, i, &length));
        i += length;
    }
    return width;
}

double PdfTextMeasure::Ascent() const
{
    return m_face ? m_face->Ascent * m_size : 0.0;
}

double PdfTextMeasure::Descent() const
{
    return m_face ? m_face->Descent * m_size : 0.0;
}

double PdfTextMeasure::LineHeight() const
{
    return m_face ? (m_face->Ascent + m_face->Descent + m_face->LineGap) * m_size : 0.0;
}

std::vector<QString> PdfTextMeasure::Lines(const QString& text, double width, bool wrap) const
{
    std::vector<QString> lines;
    if (text.isEmpty() || (wrap && !(width > 0.0)))
        return lines;
    QString normal = text;
    if (normal.contains(QLatin1Char('\r'))) {
        normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    const QStringView all(normal);
    qsizetype from = 0;
    while (from <= all.size()) {
        qsizetype to = all.indexOf(QLatin1Char('\n'), from);
        if (to < 0)
            to = all.size();
        const QStringView paragraph = all.mid(from, to - from);
        if (!wrap)
            lines.push_back(paragraph.toString());
        else
            WrapParagraph(paragraph, width, lines);
        from = to + 1;
        if (from == all.size())
            break; // a closing line break opens no empty line
    }
    return lines;
}

// Greedy: each line takes words while they fit. Lines are ranges of the paragraph, so the
// blanks between the words of a line stay as they were written.
void PdfTextMeasure::WrapParagraph(QStringView paragraph, double width,
                                   std::vector<QString>& lines) const
{
    qsizetype lineStart = -1; // no word on the line yet
    qsizetype lineEnd = 0;
    double lineWidth = 0.0;
    qsizetype i = 0;
    while (i < paragraph.size()) {
        if (paragraph.at(i) == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        qsizetype end = paragraph.indexOf(QLatin1Char(' '), i);
        if (end < 0)
            end = paragraph.size();
        const double wordWidth = Width(paragraph.mid(i, end - i));
        if (lineStart < 0) {
            // leading blanks of a paragraph indent its first line while they fit
            const double lead = Width(paragraph.left(i));
            if (Fits(lead + wordWidth, width)) {
                lineStart = 0;
                lineWidth = lead + wordWidth;
            } else {
                lineStart = i;
                lineWidth = wordWidth;
            }
        } else {
            const double gap = Width(paragraph.mid(lineEnd, i - lineEnd));
            if (Fits(lineWidth + gap + wordWidth, width)) {
                lineWidth += gap + wordWidth;
            } else {
                lines.push_back(paragraph.mid(lineStart, lineEnd - lineStart).toString());
                lineStart = i;
                lineWidth = wordWidth;
            }
        }
        if (!Fits(lineWidth, width))
            lineWidth = BreakWord(paragraph, lineStart, end, width, lines, &lineStart);
        lineEnd = end;
        i = end;
    }
    if (lineStart < 0)
        lines.push_back(paragraph.toString()); // an empty or blank paragraph takes its line
    else
        lines.push_back(paragraph.mid(lineStart, lineEnd - lineStart).toString());
}

// A word wider than the box: as many letters on each line as fit, at least one. The last
// piece stays open (its start in *openStart, its width returned) so the next word may follow.
double PdfTextMeasure::BreakWord(QStringView paragraph, qsizetype from, qsizetype to,
                                 double width, std::vector<QString>& lines,
                                 qsizetype* openStart) const
{
    while (from < to && paragraph.at(from) == QLatin1Char(' '))
        ++from;
    const QString word = paragraph.mid(from, to - from).toString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    qsizetype start = 0;
    qsizetype pieceStart = 0;
    double pieceWidth = 0.0;
    while (start < word.size()) {
        qsizetype next = finder.toNextBoundary();
        if (next < 0)
            next = word.size();
        const double letterWidth = Width(QStringView(word).mid(start, next - start));
        if (start > pieceStart && !Fits(pieceWidth + letterWidth, width)) {
            lines.push_back(word.mid(pieceStart, start - pieceStart));
            pieceStart = start;
            pieceWidth = 0.0;
        }
        pieceWidth += letterWidth;
        start = next;
    }
    *openStart = from + pieceStart;
    return pieceWidth;
}

std::vector<PdfTextRun> PdfTextMeasure::Runs(const QString& line) const
{
    std::vector<PdfTextRun> runs;
    if (!m_advances)
        return runs;
    double x = 0.0;
    for (const Segment& s : Segments(line)) {
        const QString piece = line.mid(s.From, s.Length);
        const PdfAdvances& advances = s.Fallback ? *m_fallbackAdvances : *m_advances;
        // Glyphs straight from the character map and placed by the measured advances: Qt
        // neither shapes nor lays the text out again, so the drawing is what was measured.
        const QRawFont& raw = advances.Raw();
        QList<QPointF> positions;
        positions.reserve(piece.size());
        const double advance = PlaceByAdvances(advances, piece, positions);
        QGlyphRun glyphs;
        glyphs.setRawFont(raw);
        QList<quint32> indexes = raw.glyphIndexesForString(piece);
        if (indexes.size() == positions.size()) {
            glyphs.setGlyphIndexes(indexes);
            glyphs.setPositions(positions);
        }
        runs.push_back({advances.Font(), x, piece, glyphs});
        x += advance;
    }
    return runs;
}
