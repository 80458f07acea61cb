/*
 * Lays out marked-up text word by word, either measuring it or drawing it into the PDF document.
 * DrawRichText bounds the size and width, Tokens splits the text into word, markup and line-break
 * tokens, and RichLayout walks them once, keeping the current face, pen position and line.
 * Measuring records each line's height, gap, paragraph start and lead-in in RichTextResult::Flow.
 * A later drawing pass given that Flow asks the page frame for the room a line needs together with
 * the lines that go with it. Each run resets the renderer's RichTextLines and fills it in either
 * mode.
 */
#include "renderer/RichText.h"

#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageFrame.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Data text carries its "<" and "$" as these private-use characters through the layout, so
// no markup and no line-break mark can be made of them; the words are printed with them back.
constexpr QChar kEscapedLess(0xE000);
// Escaping "$" also keeps data from forming the break "$%$" or the quote codes "$^$" and "$*$".
constexpr QChar kEscapedDollar(0xE001);
// A word ending in a no-break space is followed by no blank, since the space already stands in the
// word.
constexpr QChar kHardSpace(0x00A0);

const QString kBold = QStringLiteral("<b>");
const QString kBoldEnd = QStringLiteral("</b>");
const QString kSup = QStringLiteral("<sup>");
const QString kSupEnd = QStringLiteral("</sup>");
const QString kRule = QStringLiteral("<hr>");
// The token Tokens makes of every CR, LF or CRLF; written in the text between blanks, it breaks
// the line too.
const QString kBreak = QStringLiteral("$%$");

bool IsMarkup(const QString& token)
{
    return token == kBold || token == kBoldEnd || token == kSup || token == kSupEnd
           || token == kRule;
}

// Punctuation set without a blank and kept on its line even past the right edge.
bool IsClosingPunctuation(const QString& word)
{
    return word == u"," || word == u"." || word == u"}." || word == u"?}.";
}

bool TakesNoBlank(const QString& word)
{
    return word == u"," || word == u"." || word == u"}.";
}

bool OpensGroup(const QString& token)
{
    return token == u"{" || token == u"[" || token == u"(";
}

QStringList Tokens(const QString& text)
{
    // Empty text becomes one blank, which the split drops, so it yields no tokens and Run lays out
    // a single empty line.
    QString t = text.isEmpty() ? QStringLiteral(" ") : text;
    // CRLF is replaced before lone CR and LF so that it gives one break, not two; the blanks
    // around the break make it a token of its own.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" $%$ "));
    t.replace(u'\r', QStringLiteral(" $%$ "));
    t.replace(u'\n', QStringLiteral(" $%$ "));
    // Markup is padded with blanks so it splits off even when written against a word:
    // "word<sup>2</sup>" gives "word", "<sup>", "2", "</sup>", and the superscript still gets no
    // blank before it.
    for (const QString& markup : {kRule, kBold, kBoldEnd, kSup, kSupEnd})
        t.replace(markup, u' ' + markup + u' ');
    // Only the plain blank separates words; tabs and no-break spaces stay inside a word.
    return t.split(u' ', Qt::SkipEmptyParts);
}

// Quotes written as "$^$" and apostrophes as "$*$" print as themselves.
QString WithQuotes(QString token)
{
    token.replace(QStringLiteral("$^$"), QStringLiteral("\""));
    token.replace(QStringLiteral("$*$"), QStringLiteral("'"));
    return token;
}

QString Printed(QString word)
{
    word.replace(kEscapedLess, u'<');
    word.replace(kEscapedDollar, u'$');
    return word;
}

class RichLayout {
public:
    RichLayout(GF_WachlarzDraw& draw, bool drawText, bool addLeftMargin, double x, double y,
               double size, double width, double continuationY, const FlowingLines* measured)
        : m_draw(draw), m_doc(*draw.Document), m_frame(draw), m_drawText(drawText),
          m_addLeftMargin(addLeftMargin), m_givenX(x), m_y(y), m_start(y), m_size(size),
          m_width(width), m_measured(measured)
    {
        // With an italic face set, the italic and bold-italic slots stand in for regular and bold,
        // while the superscript keeps the bold slot; a slot of -1 falls back, regular to the
        // document's selected font, bold and superscript to regular.
        m_frame.SetContinuation(continuationY);
        const RichTextFonts& fonts = draw.RichText;
        const bool italic = fonts.Italic != -1;
        const int regular = italic ? fonts.Italic : fonts.Regular;
        const int bold = italic ? fonts.BoldItalic : fonts.Bold;
        m_regularFace = regular != -1 ? regular : m_doc.SelectedFont();
        m_boldFace = bold != -1 ? bold : m_regularFace;
        m_supFace = fonts.Bold != -1 ? fonts.Bold : m_regularFace;
        StartLine();
        // The regular face must be selected before the line height and blank width are read; both
        // then stay fixed for the whole text, bold and superscript words included.
        Select();
        m_lineHeight = m_doc.LineHeight();
        m_blank = m_doc.TextWidth(QStringLiteral(" "));
        m_doc.SetTextAlign(0);
        m_draw.SetTextColor(fonts.Colour);
        // While measuring, the first line enters the Flow here; NewLine adds each later one.
        if (!m_drawText)
            m_result.Flow.AddLine(m_lineHeight);
    }

    RichTextResult Run(const QStringList& tokens)
    {
        QStringList& lines = m_draw.RichTextLines;
        lines = QStringList{QString()};
        m_tokens = tokens;
        for (m_index = 0; m_index < tokens.size(); ++m_index) {
            const QString token = WithQuotes(tokens[m_index]);
            const bool last = m_index == tokens.size() - 1;
            if (IsMarkup(token)) {
                ApplyMarkup(token);
            } else if (token == kBreak) {
                // A break as the last token adds nothing, so a trailing newline leaves no empty
                // line.
                if (!last) {
                    NewLine(true);
                    m_lineStart = true;
                    lines.append(QString());
                }
            } else {
                SetWord(Printed(token), last);
            }
        }
        // m_start is the top on the current page, so after a page break only the last page counts;
        // the last line's height is added because m_y is its top. Example: three 12-point lines on
        // one page give 24 + 12 = 36.
        m_result.Height = m_y - m_start + m_lineHeight;
        m_result.Lines = int(lines.size());
        return m_result;
    }

private:
    void ApplyMarkup(const QString& token)
    {
        if (token == kBold) {
            m_bold = true;
        } else if (token == kBoldEnd) {
            m_bold = false;
        } else if (token == kSup) {
            m_sup = true;
        } else if (token == kSupEnd) {
            m_sup = false;
            // Ending a superscript also ends bold.
            m_bold = false;
        } else {
            // A rule adds a fifth of a line to the pen and to m_gap, which NewLine passes to the
            // Flow; the indent toggle only takes effect at the next StartLine, not on the current
            // line.
            m_y += 0.2 * m_lineHeight;
            m_gap += 0.2 * m_lineHeight;
            m_indent = m_indent == 0.0 ? 10.0 : 0.0;
            return;
        }
        Select();
    }

    // The width of the word that follows a short word on its line, in the face it will have;
    // 0 when a line break or the end comes first.
    double NextWidth()
    {
        // Bold changes on the way are followed so the word is measured in the face it will have;
        // superscript markup is skipped and the current superscript state kept.
        bool bold = m_bold;
        for (qsizetype j = m_index + 1; j < m_tokens.size(); ++j) {
            const QString token = WithQuotes(m_tokens[j]);
            if (token == kBreak)
                return 0.0;
            if (token == kBold || token == kBoldEnd) {
                bold = token == kBold;
                continue;
            }
            if (IsMarkup(token))
                continue;
            return Measure(Printed(token), bold, m_sup);
        }
        return 0.0;
    }

    // The width of what is set right after the word on its line, with no place to break: a
    // superscript that follows it and the closing punctuation after that. A word moves to the
    // next line with them, so no reference number or comma passes the right edge.
    double GlueWidth()
    {
        // The scan stops at the first token that is neither markup, superscript nor closing
        // punctuation. Example: "<sup>", "3", "</sup>", "," add the width of "3" at 0.8 of the
        // size and of ","; "?}." also adds a blank.
        bool bold = m_bold;
        bool sup = m_sup;
        double width = 0.0;
        for (qsizetype j = m_index + 1; j < m_tokens.size(); ++j) {
            const QString token = WithQuotes(m_tokens[j]);
            if (token == kBold || token == kBoldEnd) {
                bold = token == kBold;
            } else if (token == kSup) {
                sup = true;
            } else if (token == kSupEnd) {
                sup = false;
                bold = false;
            } else if (sup) {
                width += Measure(Printed(token), bold, true);
            } else if (IsClosingPunctuation(token)) {
                width += (TakesNoBlank(token) ? 0.0 : m_blank) + Measure(token, bold, false);
            } else {
                break;
            }
        }
        return width;
    }

    double Measure(const QString& text, bool bold, bool sup)
    {
        // The face and size are chosen only for this measurement; Select then restores the current
        // ones, since TextWidth reads the selected font.
        m_doc.SelectFont(sup ? m_supFace : (bold ? m_boldFace : m_regularFace));
        m_doc.SetTextSize(sup ? 0.8 * m_size : m_size);
        const double width = m_doc.TextWidth(text);
        Select();
        return width;
    }

    void SetWord(const QString& word, bool last)
    {
        const double w = m_doc.TextWidth(word);
        const double glue = m_sup ? 0.0 : GlueWidth();
        // Only a word that cannot fit an empty line with its glue goes to SetLongWord; superscript
        // words never do, and never wrap.
        if (!m_sup && w + glue > m_right - m_lineLeft) {
            SetLongWord(word, glue);
            return;
        }
        double needed = w + glue;
        // A short word or number asks for room for itself, a blank and the next word instead of
        // its glue, so it wraps with that word. Example: at m_x 100 of m_right 200, blank 3, a "w"
        // of 8 before a word of 95 needs 100 + 3 + 106 = 209 and starts the next line.
        if (!last && (ShortWordToken(word) || NumberToken(word))) {
            const double following = NextWidth();
            if (following > 0.0)
                needed = w + m_blank + following;
        }
        QStringList& lines = m_draw.RichTextLines;
        // Closing punctuation stays on the line whenever it fits there without a blank.
        if (m_x + m_blank + needed > m_right && !m_sup && !(IsClosingPunctuation(word) && m_x + w <= m_right)) {
            NewLine();
            DrawWord(word);
            // A wrapped word opens its entry in RichTextLines in both modes, with no blank before
            // it.
            lines.append(word);
            m_previous = word;
            m_x += w;
            return;
        }
        // No blank at a line's start, before ",", "." or "}.", inside a superscript, after "{",
        // "[" or "(", or after a word ending in a no-break space.
        const bool blank = !(m_lineStart || TakesNoBlank(word) || m_sup || OpensGroup(m_previous)
                             || m_previous.endsWith(kHardSpace));
        if (blank) {
            DrawWord(QStringLiteral(" "));
            m_x += m_blank;
        }
        DrawWord(word);
        m_x += w;
        if (!m_drawText)
            lines.last() += blank ? u' ' + word : word;
        m_previous = word;
        m_lineStart = false;
    }

    // A word that does not fit the width with what is glued to it: set in pieces, as many
    // letters on a line as fit, the last piece leaving room for the glue.
    void SetLongWord(const QString& word, double glue)
    {
        m_result.TooWide = true;
        QStringList& lines = m_draw.RichTextLines;
        QString rest = word;
        while (!rest.isEmpty()) {
            const double room = m_right - m_lineLeft;
            const bool lastPiece = m_doc.TextWidth(rest) + glue <= room;
            qsizetype n = rest.size();
            if (!lastPiece) {
                // at least a letter goes on with the glue
                n = 1;
                // Each line takes at least one letter, so the loop ends even at width 0, and n + 1
                // below the size leaves a letter for the glue's line. Example: room 100, letters
                // of 12: eight (96) fit, nine (108) do not, so "abcdefghij" gives "abcdefgh" then
                // "ij".
                while (n + 1 < rest.size() && m_doc.TextWidth(rest.left(n + 1)) <= room)
                    ++n;
            }
            const QString piece = rest.left(n);
            rest = rest.mid(n);
            // Only the first piece can stand on the current line, and only when nothing precedes
            // it there; while drawing, each later line's entry is its piece.
            if (m_x > m_lineLeft) {
                NewLine();
                lines.append(m_drawText ? piece : QString());
            } else if (m_drawText && lines.last().isEmpty()) {
                lines.last() = piece;
            }
            DrawWord(piece);
            if (!m_drawText)
                lines.last() += piece;
            m_x += m_doc.TextWidth(piece);
            m_previous = piece;
            m_lineStart = false;
        }
    }

    void DrawWord(const QString& word)
    {
        // Measuring draws nothing; each word is one non-wrapping box at the pen position.
        if (m_drawText)
            m_doc.DrawTextBox(m_x, m_y, m_width, m_width, word, pdfopt::TextBoxTopNoWrap);
    }

    // The next line, a new paragraph after a line break (an item of a list while indented);
    // on a new page when it does not fit with the lines that stand with it.
    void NewLine(bool paragraph = false)
    {
        m_y += m_lineHeight;
        ++m_line;
        // The gap is taken and reset so it goes with only the line after the rules.
        const double gap = std::exchange(m_gap, 0.0);
        if (!m_drawText) {
            // A line ending in ":" is marked as a lead-in, and a paragraph's start and indent
            // recorded, before the next line is added to the Flow.
            if (m_draw.RichTextLines.last().endsWith(u':'))
                m_result.Flow.MarkLeadIn();
            if (paragraph)
                m_result.Flow.BeginParagraph(m_indent != 0.0);
            m_result.Flow.AddLine(m_lineHeight, gap);
            return StartLine();
        }
        // The frame gets the room the measured Flow gives this line, so lines kept together move
        // to a new page together; past the measured lines, or with none, one line height.
        const bool known = m_measured && m_line < m_measured->Count();
        m_frame.Y = m_y;
        if (m_frame.FlowLine(known ? m_measured->Needed(m_line) : m_lineHeight)) {
            // On a new page the pen takes the frame's Y and the height counts from there; face,
            // alignment and colour are set again for the words that follow.
            m_y = m_frame.Y;
            m_start = m_y;
            m_result.PageAdded = true;
            Select();
            m_doc.SetTextAlign(0);
            m_draw.SetTextColor(m_draw.RichText.Colour);
        }
        StartLine();
    }

    // An indented line ends where the others do: the indent narrows it.
    void StartLine()
    {
        // The frame's left margin is read at each line, so a new page's margin applies.
        const double left = m_givenX + (m_addLeftMargin ? m_frame.Left() : 0.0);
        m_x = left + m_indent;
        m_lineLeft = m_x;
        m_right = left + m_width;
    }

    void Select()
    {
        m_doc.SelectFont(m_sup ? m_supFace : (m_bold ? m_boldFace : m_regularFace));
        m_doc.SetTextSize(m_sup ? 0.8 * m_size : m_size);
    }

    GF_WachlarzDraw& m_draw;
    PdfDocument& m_doc;
    PageFrame m_frame;
    bool m_drawText;
    bool m_addLeftMargin;
    double m_givenX;
    double m_y;
    // Top of the text on the current page.
    double m_start;
    double m_size;
    double m_width;
    const FlowingLines* m_measured;
    // Lines begun after the first; indexes the measured Flow.
    int m_line = 0;
    double m_gap = 0.0;       // of the rules since the last line began
    int m_regularFace = 0;
    int m_boldFace = 0;
    int m_supFace = 0;
    double m_x = 0.0;
    double m_lineLeft = 0.0;
    double m_right = 0.0;
    double m_indent = 0.0;
    double m_lineHeight = 0.0;
    double m_blank = 0.0;
    bool m_bold = false;
    bool m_sup = false;
    // True before the first word of the text and of each paragraph.
    bool m_lineStart = true;
    // Last word or piece set; decides the blank before the next one.
    QString m_previous;
    QStringList m_tokens;
    qsizetype m_index = 0;
    RichTextResult m_result;
};

} // namespace

// Every "<" and "$" is replaced, so data can form no tag, break or quote code; Printed turns them
// back when a word is set.
QString EscapeRichText(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'<', kEscapedLess);
    escaped.replace(u'$', kEscapedDollar);
    return escaped;
}

QString UnescapeRichText(const QString& text)
{
    return Printed(text);
}

bool ShortWordToken(const QString& token)
{
    if (token.size() == 1)
        return QStringLiteral("wWaAzZi{").contains(token.at(0));
    return token.size() == 2 && token.at(0) == u'i';
}

bool NumberToken(const QString& token)
{
    // Any character QChar::isDigit accepts counts; an empty token is no number.
    return !token.isEmpty() && std::all_of(token.begin(), token.end(), [](QChar c) { return c.isDigit(); });
}

RichTextResult DrawRichText(GF_WachlarzDraw& draw, bool drawText, const QString& text,
                            bool addLeftMargin, double x, double y, double size, double width,
                            double continuationY, const FlowingLines* measured)
{
    // A NaN or infinite size takes kMinTextSize, any other is bounded to
    // kMinTextSize..kMaxTextSize; a non-finite or negative width becomes 0, which sets every word
    // outside a superscript one letter per line.
    const double drawnSize = std::isfinite(size) ? qBound(double(kMinTextSize), size,
                                                          double(kMaxTextSize))
                                                 : double(kMinTextSize);
    const double drawnWidth = std::isfinite(width) ? qMax(0.0, width) : 0.0;
    RichLayout layout(draw, drawText, addLeftMargin, x, y, drawnSize, drawnWidth, continuationY, measured);
    return layout.Run(Tokens(text));
}
