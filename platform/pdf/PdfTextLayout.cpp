#include "platform/pdf/PdfTextLayout.h"

#include <QImage>
#include <QTextBoundaryFinder>

namespace {

// The one device every text is measured on: 72 dots per inch, so a point is a pixel.
QPaintDevice* MeasureDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

QFont Sized(const PdfFace* face, double size)
{
    QFont font = face->Font;
    font.setPointSizeF(size);
    return font;
}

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
    m_fallback = PdfFontRegistry::Instance().Fallback(m_face->Font.bold(), m_face->Font.italic());
    if (m_size > 0.0) {
        m_metrics.emplace(Sized(m_face, m_size), MeasureDevice());
        if (m_fallback)
            m_fallbackMetrics.emplace(Sized(m_fallback, m_size), MeasureDevice());
    }
}

QString PdfTextMeasure::Drawable(const QString& text) const
{
    QString out;
    out.reserve(text.size());
    const char32_t replacement = m_fallback && m_fallback->Supports(0xFFFD) ? 0xFFFD : U'?';
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 1;
        const char32_t c = CodePointAt(text, i, &length);
        if (c == U'\n' || c == U'\r') {
            out.append(QChar(c));
        } else if (c == U'\t') {
            out.append(QLatin1Char(' '));
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            // control characters have no glyph and no meaning in a text box
        } else if (!m_face || m_face->Supports(c) || (m_fallback && m_fallback->Supports(c))) {
            out.append(QStringView(text).mid(i, length));
        } else {
            out.append(QChar(replacement));
        }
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
        const bool fallback = m_fallback && !m_face->Supports(c) && m_fallback->Supports(c);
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
    if (!m_metrics || text.isEmpty())
        return 0.0;
    double width = 0.0;
    for (const Segment& s : Segments(text)) {
        const QString piece = text.mid(s.From, s.Length).toString();
        width += s.Fallback ? m_fallbackMetrics->horizontalAdvance(piece)
                            : m_metrics->horizontalAdvance(piece);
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
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList paragraphs = normal.split(QLatin1Char('\n'));
    if (paragraphs.size() > 1 && paragraphs.back().isEmpty())
        paragraphs.removeLast(); // a closing line break opens no empty line

    for (const QString& paragraph : std::as_const(paragraphs)) {
        if (!wrap) {
            lines.push_back(paragraph);
            continue;
        }
        QString line;
        double lineWidth = 0.0;
        bool lineHasWord = false;
        bool firstLine = true;
        QString pending; // blanks seen since the last word
        qsizetype i = 0;
        while (i < paragraph.size()) {
            if (paragraph.at(i) == QLatin1Char(' ')) {
                pending.append(QLatin1Char(' '));
                ++i;
                continue;
            }
            qsizetype end = paragraph.indexOf(QLatin1Char(' '), i);
            if (end < 0)
                end = paragraph.size();
            const QString word = paragraph.mid(i, end - i);
            i = end;
            const double wordWidth = Width(word);
            if (!lineHasWord) {
                // leading blanks of a paragraph indent its first line while they fit
                const double lead = firstLine ? Width(pending) : 0.0;
                if (Fits(lead + wordWidth, width)) {
                    line = (firstLine ? pending : QString()) + word;
                    lineWidth = lead + wordWidth;
                } else if (Fits(wordWidth, width)) {
                    line = word;
                    lineWidth = wordWidth;
                } else {
                    BreakWord(word, width, lines, line, lineWidth);
                }
                lineHasWord = true;
            } else {
                const double gap = Width(pending);
                if (Fits(lineWidth + gap + wordWidth, width)) {
                    line += pending + word;
                    lineWidth += gap + wordWidth;
                } else {
                    lines.push_back(line);
                    if (Fits(wordWidth, width)) {
                        line = word;
                        lineWidth = wordWidth;
                    } else {
                        line.clear();
                        lineWidth = 0.0;
                        BreakWord(word, width, lines, line, lineWidth);
                    }
                }
            }
            firstLine = false;
            pending.clear();
        }
        if (!lineHasWord)
            line = pending; // an empty or blank paragraph still takes its line
        lines.push_back(line);
    }
    return lines;
}

// A word wider than the box: as many letters on each line as fit, at least one. The last
// piece stays open so that the next word may follow it.
void PdfTextMeasure::BreakWord(const QString& word, double width, std::vector<QString>& lines,
                               QString& line, double& lineWidth) const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    qsizetype start = 0;
    QString piece;
    double pieceWidth = 0.0;
    while (start < word.size()) {
        qsizetype next = finder.toNextBoundary();
        if (next < 0)
            next = word.size();
        const QString letter = word.mid(start, next - start);
        const double letterWidth = Width(letter);
        if (!piece.isEmpty() && !Fits(pieceWidth + letterWidth, width)) {
            lines.push_back(piece);
            piece.clear();
            pieceWidth = 0.0;
        }
        piece += letter;
        pieceWidth += letterWidth;
        start = next;
    }
    line = piece;
    lineWidth = pieceWidth;
}

std::vector<PdfTextRun> PdfTextMeasure::Runs(const QString& line) const
{
    std::vector<PdfTextRun> runs;
    if (!m_metrics)
        return runs;
    double x = 0.0;
    for (const Segment& s : Segments(line)) {
        const QString piece = line.mid(s.From, s.Length);
        const double width = s.Fallback ? m_fallbackMetrics->horizontalAdvance(piece)
                                        : m_metrics->horizontalAdvance(piece);
        runs.push_back({Sized(s.Fallback ? m_fallback : m_face, m_size), x, piece});
        x += width;
    }
    return runs;
}
