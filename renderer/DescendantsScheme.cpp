#include "renderer/DescendantsScheme.h"

#include "foundation/Gfprojektunit.h"
#include "genealogy/LifeLines.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "platform/pdf/PdfOptions.h"
#include "renderer/BookContext.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageSetup.h"
#include "renderer/PageFrame.h"
#include "renderer/PhraseKit.h"
#include "renderer/SectionTitle.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kMarriageSign(QChar(0x221E));
const QString kDivorceSign(QChar(0x00F8));

bool HeadLine(const QString& line)
{
    return line.startsWith(u'#');
}

// The least width the texts of the deepest entries keep, and the least indent between two
// generations; below it the register stops moving right and the entries stand one under the
// other, without connectors.
constexpr double kLeastTextCm = 3.0;
constexpr double kLeastIndentMm = 2.0;
// What a union line's indent and head ("#2 (1) ∞") take before its text.
constexpr double kUnionLineReserveCm = 2.0;

// Draws the register entry by entry and the connectors back to each last child's parent.
class SchemeLayout {
public:
    SchemeLayout(GF_WachlarzDraw& draw, const BookContext& book)
        : m_draw(draw), m_book(book), m_doc(*draw.Document), m_project(*draw.Projekt), m_tree(book.Tree), m_frame(draw),
          m_p(draw.MmToUnits(1.0)), m_top(m_frame.Top() + draw.CmToUnits(2.0)), m_bottom(m_frame.Bottom()),
          m_width(m_frame.Width()), m_x0(std::ceil(m_frame.Left()))
    {
        // below the connectors' numbers at the top of a page
        m_frame.SetContinuation(m_top + 5.0 * m_p);
    }

    // Empty, or why the entries were left out.
    QString Run()
    {
        SelectFonts();
        m_frame.Y = DrawTitle();
        for (int i = 0; i < m_tree.PersonCount(); ++i) {
            VX_Osoba& person = *m_tree.PersonAt(i);
            person.EntryPage = 0;
            m_numberWidth = std::max(m_numberWidth, Width(m_names, person.DescendantNumber));
        }
        m_numberWidth += 2.0 * m_p;
        m_nameLineHeight = m_draw.LineHeight(m_names.Id, m_names.Size);
        // the indent shrinks with the depth of the tree, never below its least; the columns
        // move right only as far as leaves the deepest texts their width
        const double fit = m_tree.HighestGeneration > 0 ? (m_width - m_draw.CmToUnits(6.0)) / m_tree.HighestGeneration
                                                        : m_draw.CmToUnits(1.0);
        m_indent = std::max(kLeastIndentMm * m_p, std::min(m_draw.CmToUnits(1.0), fit));
        // (the text column is what the number leaves of its row, less the number's width again;
        // union lines stand further in, behind their head, and keep the least width too)
        m_reach = std::max(0.0, m_width - 2.0 * m_numberWidth - m_draw.CmToUnits(kLeastTextCm + kUnionLineReserveCm));
        m_connectors = Column(1) - Column(0) >= kLeastIndentMm * m_p;
        // the numbers at a cut connector's ends need the room between two columns
        double widestNumber = 0.0;
        for (int i = 0; i < m_tree.PersonCount(); ++i)
            widestNumber = std::max(widestNumber, Width(m_index, m_tree.PersonAt(i)->DescendantNumber));
        m_cutNumbers = Column(1) - Column(0) >= widestNumber + 3.0 * m_p;
        // The deepest generation's entries stand furthest in, their union lines a little further.
        const double narrowest = m_x0 + m_width - Column(m_tree.HighestGeneration) - 2.0 * m_numberWidth - 5.0 * m_p;
        QString refusal;
        const QString& section = m_project.PageSchematListaPotomkowTitle;
        if (!TextColumnFits(m_draw, m_frame, section, narrowest, m_descriptions, refusal)
            || !TextColumnFits(m_draw, m_frame, section, narrowest, m_names, refusal))
            return refusal;
        for (int i = 0; i < m_tree.PersonCount(); ++i) {
            VX_Osoba& person = *m_tree.PersonAt(i);
            if (i > 0 && (person.DescendantNumber == u"1" || person.SpouseEntry))
                continue;
            DrawEntry(person, i == 0);
        }
        return {};
    }

private:
    void SelectFonts()
    {
        m_names = m_draw.DescendantNamesFont =
            m_draw.SelectFont(m_project.PageSchematListaPotomkowNazImieFont, QString(), m_project.PageSchematListaPotomkowImieFontColor);
        m_descriptions = m_draw.DescendantDescriptionsFont =
            m_draw.SelectFont(m_project.PageSchematListaPotomkowOpisFont, QString(), m_project.PageSchematListaPotomkowOpisFontColor);
        m_index = m_draw.DescendantIndexFont = m_draw.SelectFont(m_project.PageSchematListaPotomkowIndeksyFont, QString(),
                                                                 m_project.PageSchematListaPotomkowIndeksyFontColor);
    }

    double DrawTitle()
    {
        return DrawSectionTitle(m_draw, m_project.PageSchematListaPotomkowTitle, m_project.PageSchematListaPotomkowTitleFont,
                                m_project.PageSchematListaPotomkowTitleFontColor,
                                m_project.PageSchematListaPotomkowTitleSpaceY)
                   .Bottom +
               m_draw.CmToUnits(m_project.PageSchematListaPotomkowSpaceY);
    }

    double Width(const FontSlot& font, const QString& text) { return m_draw.TextWidth(font.Id, text, font.Size); }
    double Column(int generation) const { return m_x0 + std::min(generation * m_indent, m_reach); }

    double Text(const FontSlot& font, const QString& text, int alignment, double x, double y, double width, double height)
    {
        return m_draw.DrawAlignedText(font.Id, text, alignment, x, y, QString(), font.Size, width, height, false, 1, false);
    }


    // The lines of a text, each on the page where it fits above the cut line with the lines
    // that stand with it.
    void FlowLines(const FontSlot& font, const QString& text, double x, double width)
    {
        if (text.isEmpty())
            return;
        const double lineHeight = m_draw.LineHeight(font.Id, font.Size);
        m_doc.SelectFont(font.Id);
        m_doc.SetTextSize(font.Size);
        const QStringList lines = m_doc.WrappedLines(width, text);
        const FlowingLines flow = FlowingLines::Paragraph(int(lines.size()), lineHeight);
        for (int i = 0; i < flow.Count(); ++i) {
            m_frame.FlowLine(flow, i);
            Text(font, lines[i], 0, x, m_frame.Y, width, lineHeight);
            m_frame.Y += lineHeight;
        }
    }

    // The height of a union's lines from its head (or its first line) to the next empty line.
    double UnionHeight(const QStringList& lines, qsizetype from, double width, double headWidth)
    {
        double height = 0.0;
        for (qsizetype i = from; i < lines.size() && !lines[i].isEmpty(); ++i) {
            if (HeadLine(lines[i]))
                headWidth = Width(m_descriptions, lines[i]);
            else
                height += m_draw.WrappedTextHeight(m_descriptions.Id, lines[i], width - std::max(headWidth, 0.0),
                                                   QString(), m_descriptions.Size, false);
        }
        return height;
    }

    void DrawEntry(VX_Osoba& person, bool first)
    {
        const bool couple = first && m_project.ProbanKsiegaMalzenska;
        const double childIndent = couple ? 0.0 : 5.0 * m_p;
        QStringList lines;
        DescendantLineText(m_draw, m_book, person, lines, couple);

        const double x = Column(person.Generation);
        const double v = m_x0 + m_width - x - m_numberWidth;
        const double textX = x + m_numberWidth;
        const double textWidth = v - m_numberWidth;
        const double h1 = m_draw.WrappedTextHeight(m_names.Id, person.NameLine, textWidth, QString(), m_names.Size, false);
        const double h2 = m_draw.WrappedTextHeight(m_descriptions.Id, person.DescriptionText, textWidth, QString(),
                                                   m_descriptions.Size, false);
        const double h3 = UnionLinesHeight(m_draw, m_descriptions.Id, m_descriptions.Size, lines, textWidth - childIndent, m_p);
        // the block ends above the cut line at the page's foot
        m_frame.Place(h1 + h2 + h3);
        const int entryPage = m_doc.SelectedPage();
        const double entryTop = m_frame.Y;

        m_draw.SetTextColor(m_project.PageSchematListaPotomkowImieFontColor);
        Text(m_names, person.DescendantNumber, 0, x, entryTop, m_numberWidth, v);
        FlowLines(m_names, person.NameLine, textX, textWidth);
        m_draw.SetTextColor(m_project.PageSchematListaPotomkowOpisFontColor);
        FlowLines(m_descriptions, person.DescriptionText, textX, textWidth);

        double headWidth = -1.0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (line.isEmpty()) {
                m_frame.Y += m_p;
                // a union keeps whole on its page when it can
                if (i + 1 < lines.size())
                    m_frame.Place(UnionHeight(lines, i + 1, textWidth - childIndent, headWidth));
            } else if (HeadLine(line)) {
                // a head stands on the row of the first line after it
                m_frame.FlowLine(m_draw.LineHeight(m_descriptions.Id, m_descriptions.Size));
                Text(m_descriptions, line, 0, textX + childIndent, m_frame.Y, textWidth - childIndent, 2.0 * v);
                if (headWidth < 0.0)
                    headWidth = Width(m_descriptions, line);
            } else {
                const double w = std::max(headWidth, 0.0);
                FlowLines(m_descriptions, line, textX + childIndent + w, v - (w + m_numberWidth + childIndent));
            }
        }
        const int lastPage = m_doc.SelectedPage();
        person.EntryPage = entryPage;
        person.EntryLineBottom = entryTop + m_nameLineHeight;
        if (person.Generation != 1 && m_connectors) {
            m_doc.SelectPage(entryPage);
            DrawConnectors(person, entryTop);
            m_doc.SelectPage(lastPage);
        }
    }

    void Line(double x1, double y1, double x2, double y2)
    {
        m_draw.DrawStyledLine(x1, y1, x2, y2, m_project.PageSchematListaPotomkowKolorLinii, 0.05 * m_p, false, 0.0);
    }

    void Dot(double x, double y)
    {
        m_draw.SetFillColor(m_project.PageSchematListaPotomkowKolorLinii);
        m_doc.DrawCircle(x, y, 0.5 * m_p, pdfopt::ShapeFill);
    }

    void DrawConnectors(const VX_Osoba& person, double y)
    {
        const VX_Osoba* parent = m_tree.FindPersonByNumberText(person.LinkedNumber);
        if (!parent || parent->EntryPage == 0)
            return;
        const double parentX = Column(person.Generation - 1);
        const double childX = Column(person.Generation);
        if (childX - parentX < kLeastIndentMm * m_p)
            return;
        const double middle = y + m_nameLineHeight / 2.0;
        Line(parentX + m_p, middle, childX - m_p, middle);
        if (parent->FamilyCount() > 1) {
            const FontSlot smaller{m_descriptions.Id, ClampTextSize(m_descriptions.Size - 1)};
            const double top = middle - 0.5 * m_p - m_draw.LineHeight(smaller.Id, smaller.Size);
            const double room = childX - parentX - 1.5 * m_p;
            const QString ordinal = u'#' + QString::number(person.UnionOrdinal);
            m_draw.SetTextColor(m_project.PageSchematListaPotomkowOpisFontColor);
            if (Width(smaller, ordinal) <= room)
                Text(smaller, ordinal, 0, parentX + 1.5 * m_p, top, room, m_indent);
        }
        if (person.ChildPosition == parent->ChildrenPlaced)
            DrawVerticalConnector(person, *parent, parentX + m_p, middle);
    }

    // The number of a person centred on the connector, its box beginning at top, kept inside
    // the text area; none where the columns stand too close for it.
    void ConnectorNumber(const QString& number, double x, double top)
    {
        if (!m_cutNumbers)
            return;
        const double width = Width(m_index, number) + 2.0 * m_p;
        const double left = std::max(m_frame.Left(), x - width / 2.0);
        m_draw.SetTextColor(m_project.PageSchematListaPotomkowIndeksyFontColor);
        Text(m_index, number, 1, left, top, width, m_draw.LineHeight(m_index.Id, m_index.Size));
    }

    void DrawVerticalConnector(const VX_Osoba& child, const VX_Osoba& parent, double x, double childMiddle)
    {
        const int childPage = m_doc.SelectedPage();
        const double indexLineHeight = m_draw.LineHeight(m_index.Id, m_index.Size);
        double lower = childMiddle;
        int page = childPage;
        for (; page > parent.EntryPage; --page) {
            m_doc.SelectPage(page);
            Line(x, m_top, x, lower);
            ConnectorNumber(parent.DescendantNumber, x, m_top - indexLineHeight);
            Dot(x, m_top);
            if (page != childPage)
                CutBottom(child, x);
            lower = m_bottom;
        }
        m_doc.SelectPage(parent.EntryPage);
        Line(x, parent.EntryLineBottom, x, lower);
        if (page != childPage)
            CutBottom(child, x);
        m_doc.SelectPage(childPage);
        m_doc.SelectFont(m_names.Id);
        m_doc.SetTextSize(m_names.Size);
    }

    void CutBottom(const VX_Osoba& child, double x)
    {
        ConnectorNumber(child.DescendantNumber, x, m_bottom);
        Dot(x, m_bottom - 0.5 * m_p);
    }

    GF_WachlarzDraw& m_draw;
    const BookContext& m_book;
    PdfDocument& m_doc;
    const GF_WachlarzProjekt& m_project;
    QJ_Tree& m_tree;
    PageFrame m_frame;
    const double m_p;
    const double m_top;
    const double m_bottom;
    const double m_width;
    const double m_x0;
    double m_indent = 0.0;
    double m_reach = 0.0;         // how far right the deepest column may stand
    bool m_connectors = true;
    bool m_cutNumbers = true;
    double m_numberWidth = 0.0;
    double m_nameLineHeight = 0.0;
    FontSlot m_names;
    FontSlot m_descriptions;
    FontSlot m_index;
};

} // namespace

QString SchemeLifeLine(const VX_Osoba& person)
{
    return LifeLines(QStringLiteral("*"), QStringLiteral("+"), person, QStringLiteral(", "));
}

void DescendantLineText(GF_WachlarzDraw& draw, const BookContext& book, const VX_Osoba& person, QStringList& lines,
                        bool withoutSpouseLines)
{
    lines.clear();
    // A second placing refers to the first, which tells the unions.
    if (person.FamilyCount() == 0 || person.RepeatMark != 0)
        return;
    const bool showDivorces = draw.Projekt && draw.Projekt->PageDanePokazInfoORozwodach;
    for (int i = 0; i < person.FamilyCount(); ++i) {
        const VX_Rodzina* family = book.Base.FindFamily(person.FamilyAt(i));
        lines << QString();
        if (!family)
            continue;
        if (person.FamilyCount() > 1)
            lines << QStringLiteral("#%1 (%2) ").arg(i + 1).arg(family->ChildCount());
        bool dated = false;
        const QString marriage = UnionMarriageLine(kMarriageSign + u' ', *family);
        if (!marriage.isEmpty()) {
            lines << marriage;
            dated = true;
        }
        if (showDivorces && family->EndOfUnion != 0) {
            lines << UnionDivorceLine(kDivorceSign + u' ', *family);
            dated = true;
        }
        const VX_Osoba* spouse = book.Base.FindPerson(family->Spouse(person.Id));
        if (spouse && !withoutSpouseLines) {
            QString name = (dated ? QString() : kMarriageSign + u' ') + spouse->FormatName(draw.NameMode);
            if (const VX_Osoba* entry = book.Tree.FindUnionEntry(spouse->Id, family->Id))
                name += QStringLiteral(" [") + entry->DescendantNumber + u']';
            lines << name;
            lines << SchemeLifeLine(*spouse);
        } else if (!dated) {
            lines << kMarriageSign + u' ';
        }
    }
    lines << QString();
}

double UnionLinesHeight(GF_WachlarzDraw& draw, int fontId, int size, const QStringList& lines, double width,
                        double emptyLineHeight)
{
    double height = 0.0;
    bool headMeasured = false;
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            height += emptyLineHeight;
        } else if (HeadLine(line)) {
            if (!headMeasured)
                width -= draw.TextWidth(fontId, line, size);
            headMeasured = true;
        } else {
            height += draw.WrappedTextHeight(fontId, line, width, QString(), size, false);
        }
    }
    return height;
}

QString DrawDescendantsScheme(GF_WachlarzDraw& draw, const BookContext& book)
{
    if (!draw.Projekt || !draw.Document)
        return {};
    return SchemeLayout(draw, book).Run();
}
