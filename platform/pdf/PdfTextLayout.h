#pragma once

#include "platform/pdf/PdfFontRegistry.h"

#include <QGlyphRun>
#include <QString>

#include <vector>

// A piece of one line set in one face: the primary face, or the fallback face for the
// characters the primary lacks.
struct PdfTextRun {
    QFont Font;       // face and size
    double X = 0.0;   // from the start of the line
    QString Text;
    QGlyphRun Glyphs; // the glyphs from the face's character map, placed from the run's start
};

// The glyph positions of a piece of text set in one face, from its start, appended to positions:
// each glyph at the sum of the advances of the characters before it. Returns the sum of them all.
// Runs places its glyphs so, and the page store keeps glyphs placed so without their positions.
template <typename Points>
double PlaceByAdvances(const PdfAdvances& advances, QStringView piece, Points& positions)
{
    double advance = 0.0;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        positions.push_back(QPointF(advance, 0.0));
        char32_t c = piece.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < piece.size() && piece.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(piece.at(i), piece.at(i + 1));
            ++i;
        }
        advance += advances.Of(c);
    }
    return advance;
}

// Measures and wraps text in one face and size exactly as it will be drawn: on one fixed
// 72-dpi device, without shaping, hinting or kerning, so widths add up word by word and what
// was measured is what is printed.
class PdfTextMeasure {
public:
    // A null face measures nothing (every width 0, no lines).
    PdfTextMeasure(const PdfFace* face, double size);

    // The text as it can be drawn: tabs become blanks, other control characters (line breaks
    // aside) are dropped, and a character neither the face nor the fallback face has becomes
    // the fallback face's replacement mark. For a symbol face every Wingdings code it lacks
    // becomes that symbol's Unicode character, drawn from the symbol fallback face, or the
    // replacement mark: a symbol never prints as the letter of its code.
    QString Drawable(const QString& text) const;

    // Width in points of a drawable text set on one line.
    double Width(QStringView text) const;
    // Ascent and descent (positive) and line height in points, from the face's own tables.
    double Ascent() const;
    double Descent() const;
    double LineHeight() const;

    // The lines of a drawable text: broken at line breaks and, when wrap is set, at blanks to
    // fit the width (see pdfopt for the rule). No lines for an empty text, or for a width that
    // is not positive when wrapping.
    std::vector<QString> Lines(const QString& text, double width, bool wrap) const;
    // The runs that draw one line, positioned from its start.
    std::vector<PdfTextRun> Runs(const QString& line) const;

private:
    struct Segment {
        bool Fallback;
        qsizetype From;
        qsizetype Length;
    };
    std::vector<Segment> Segments(QStringView text) const;
    char32_t DrawnAs(char32_t c) const;
    char32_t Replacement() const;
    void WrapParagraph(QStringView paragraph, double width, std::vector<QString>& lines) const;
    double BreakWord(QStringView paragraph, qsizetype from, qsizetype to, double width,
                     std::vector<QString>& lines, qsizetype* openStart) const;

    bool UsesFallback(char32_t c) const;
    double Advance(char32_t c) const;

    const PdfFace* m_face;
    const PdfFace* m_fallback;
    double m_size;
    const PdfAdvances* m_advances = nullptr;
    const PdfAdvances* m_fallbackAdvances = nullptr;
};
