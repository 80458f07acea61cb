#pragma once

#include <QRectF>

#include <vector>

class GF_WachlarzDraw;

// The lines of a text that flows over pages, and what keeps some of them on one page: the
// text's first line never stands alone at the foot of a page, nor a paragraph's last line at
// the top of one (the text's last line keeps the line before it even when it is a paragraph
// of its own); a list item is never split; a lead-in (the last line before a list, or one
// marked so) stays with what follows it, and the first line after a list (a closing
// sentence) with the list's last line.
class FlowingLines {
public:
    // A paragraph of count lines of one height, the whole text.
    static FlowingLines Paragraph(int count, double lineHeight);

    // Begins a paragraph, an item of a list when item is set; the first line begins the first
    // paragraph by itself.
    void BeginParagraph(bool item = false);
    // A line of the current paragraph, the gap its paragraph leaves above it included.
    void AddLine(double height, double gap = 0.0);
    // The last line added introduces what follows it (it ends with a colon): it stays with
    // the next line.
    void MarkLeadIn();
    int Count() const { return int(m_lines.size()); }
    // The gap above the line that its paragraph leaves.
    double Gap(int line) const { return m_lines[size_t(line)].Gap; }

    // True when the line stands on the page of the line after it.
    bool KeepsWithNext(int line) const;
    // The room a page needs below the line's top for the line and the lines that stand with
    // it. A line kept with the one before needs its own height only: it was placed with that
    // line, or the lines together are taller than a page and flow one by one.
    double Needed(int line) const;

private:
    struct Line {
        double Gap = 0.0;
        double Height = 0.0;
        int Paragraph = 0;
        bool LeadIn = false;
    };
    bool Item(int line) const { return m_items[size_t(m_lines[size_t(line)].Paragraph)]; }

    std::vector<Line> m_lines;
    std::vector<bool> m_items;  // of each paragraph
};

// The room kept between the content of a page and its footer line.
constexpr double kFooterReserveMm = 10.0;

// The page being filled. A page begins with its furniture (set-up, background, footer,
// header), drawn as one saved-state group before anything else; then the section's content,
// which stays inside the page's printable box: between the margins of that page (mirrored on
// the left-hand pages of two-sided printing), below the header line and the footer reserve
// above the footer line. A section keeps its cursor here, measures a block and places it by
// its fit policy, or flows lines one by one, each by its own height; a new page puts the
// cursor at the continuation top, which always stays inside the box.
class PageFrame {
public:
    explicit PageFrame(GF_WachlarzDraw& draw);

    // --- Pages ---
    // A page that always comes, with its background, footer and header; the cursor at the
    // continuation top.
    void BeginPage();
    // A page with its background alone: the title page, a blank back of a leaf, the poster's
    // page (backgroundFull the whole picture, otherwise its frame alone).
    void BeginBarePage(bool backgroundFull = true);

    // --- The printable box of the selected page, in points ---
    QRectF Box() const;
    double Left() const { return Box().left(); }
    double Right() const { return Box().right(); }
    double Width() const { return Box().width(); }
    double Top() const { return Box().top(); }
    // Where the content ends: the box's bottom less the footer reserve.
    double Bottom() const;

    // --- The cursor and where it goes on a new page ---
    double Y = 0.0;
    // The continuation top asked for, kept inside the box with at least half the content's
    // height below it, so that no spacing of the settings pushes content off the page.
    void SetContinuation(double top);
    double Continuation() const;
    // The highest top a section's opening (a title) may be given on this page.
    double HighestOpening(double top) const;

    // --- Placing ---
    double Room() const { return Bottom() - Y; }
    bool Fits(double height) const;
    // Places a block that keeps whole (or the part of it that must stay together) at the
    // cursor: it stays while it fits, otherwise it moves to a new page; true when a page was
    // begun, the cursor then at the continuation top. A block taller than a whole page begins
    // a page of its own only when the cursor is below the continuation top; the caller then
    // splits it line by line.
    bool Place(double height);
    // True when Place would begin a page for the block; changes nothing.
    bool Breaks(double height) const;
    // A line of its own height: on a new page when it does not fit above the reserve.
    bool FlowLine(double lineHeight) { return Place(lineHeight); }
    // A line of a flowing text, with the lines that stand on its page with it.
    bool FlowLine(const FlowingLines& lines, int line) { return Place(lines.Needed(line)); }

private:
    GF_WachlarzDraw& m_draw;
    double m_continuation = -1.0;  // -1: the box's top
};

// Sets up the selected page and draws its furniture as asked, as one saved-state group.
void FurnishPage(GF_WachlarzDraw& draw, bool footer, bool header, bool background, bool backgroundFull);
