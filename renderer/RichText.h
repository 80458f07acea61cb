#pragma once

#include "renderer/PageFrame.h"

#include <QString>

class GF_WachlarzDraw;

// Marked-up paragraphs: "<b>" and "</b>" bold, "<sup>" and "</sup>" superscript (the bold
// slot's face at 0.8 of the size, set without blanks and never wrapped), "<hr>" a small gap
// that switches the indent of the following lines between 0 and 10 points, and every line
// break of the text. Words are set one by one in the renderer's rich-text fonts; a word goes
// to the next line together with the superscript and punctuation that follow it, so nothing
// passes the paragraph's right edge, and a word wider than the paragraph is set in pieces.

// Text from data (names, notes, places) made safe to put into marked-up text: it prints as
// written, its "<b>" or "$%$" taking no effect.
QString EscapeRichText(const QString& text);
// Marked-up text made plain: its escaped data text as it was written.
QString UnescapeRichText(const QString& text);

// True when the token stays on one line with the following word: "w", "W", "a", "A", "z",
// "Z", "i", "{", and any two-character token beginning with "i".
bool ShortWordToken(const QString& token);
// True when the token is a number standing as a word ("71", "1901"): it too stays on one line
// with the word after it, the word it counts ("71 lat") or the month of its day ("3 maja").
bool NumberToken(const QString& token);

struct RichTextResult {
    double Height = 0.0;  // from the top on the last page to the bottom of the last line
    bool PageAdded = false;
    bool TooWide = false; // a word too wide for the width was set in pieces
    int Lines = 0;        // lines laid out
    // While measuring, the lines laid out as the page flow keeps them together: a line break
    // begins a paragraph, and the lines between two "<hr>" (a children list) are its items.
    FlowingLines Flow;
};

// Lays out the text from (x, y) in the width at the size (points), draws it when draw is set,
// and fills the renderer's RichTextLines: while measuring, the text of each line; while
// drawing, the word that opened each line. While drawing, a line that does not fit above
// the page frame's bottom goes onto a new page with footer and header, at continuationY (as
// the frame keeps it); measuring adds no page. Given the lines the text was measured in (its
// Flow), the lines that belong together go onto a new page together. addLeftMargin moves the
// text right by the page's left margin.
RichTextResult DrawRichText(GF_WachlarzDraw& draw, bool drawText, const QString& text,
                            bool addLeftMargin, double x, double y, double size, double width,
                            double continuationY, const FlowingLines* measured = nullptr);
