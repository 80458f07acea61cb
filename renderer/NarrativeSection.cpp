/*
 * Draws the narrative section of a book: a title, then the persons generation by generation, each
 * as a number label, an optional picture box and a rich-text paragraph. DrawNarrativeSection holds
 * a date format for the whole run and hands over to NarrativeLayout. Run first passes every person
 * of the tree through DescriptionBuilder, which fills NarrativeText and measures the widest label,
 * so the label column is known before anything is drawn. It then checks that the narrowest text
 * column fits, selects the rich-text fonts and draws each generation. Each paragraph is measured
 * before it is placed through PageFrame, so a heading stays with its first paragraph.
 */
#include "renderer/NarrativeSection.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/BlankPlaces.h"
#include "renderer/BookContext.h"
#include "renderer/BookTexts.h"
#include "renderer/CustomFields.h"
#include "renderer/DateFormatGuard.h"
#include "renderer/FramedPicture.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/IndexTexts.h"
#include "renderer/PageSetup.h"
#include "renderer/PageFrame.h"
#include "renderer/PhraseKit.h"
#include "renderer/RichText.h"
#include "renderer/SectionPictures.h"
#include "renderer/SectionTitle.h"
#include "renderer/UnionTexts.h"

#include <QRect>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The date format that DrawNarrativeSection's guard holds while the section is drawn.
constexpr int kMonthNamesDateFormat = 3;
// Characters the label and rich-text fonts must cover besides their texts: digits, capitals, dots,
// brackets and the markup signs.
const QString kRichTextCharacters = QStringLiteral("^0123456789ABCDEFGHIJKLMNOPRSTQ.[]<>");
// Characters the heading font must cover besides its word: digits, Roman numerals, blank, dot and
// markup signs.
const QString kHeadingCharacters = QStringLiteral(" ^0123456789.IVX<>");
// Marks a blank ancestor, whose block is a dashed line instead of text.
const QString kBlankAncestor = QStringLiteral("#");

// An ancestor met again has no paragraph (its chart place refers to the first one); a
// descendant placed again has a short one that refers to the first placing.
bool WithoutParagraph(const VX_Osoba& person)
{
    // Only a repeated person (nonzero RepeatMark) whose Id is -1 is skipped; a repeated person
    // that keeps its id is still drawn.
    return person.RepeatMark != 0 && person.Id == -1;
}

QString GraveCardLine(const GF_WachlarzProjekt& project, const VX_Baza& base, const VX_Osoba& person)
{
    // With the project switch off nothing is appended to the paragraph.
    if (!project.VXAtrDaneZKartyGrobu)
        return QString();
    QString label = LangText("LABEL_KARTA_GROBU") + u' ';
    if (project.VXAtrNameBold)
        label = QStringLiteral("<b>") + label + QStringLiteral("</b>");
    // The prefix handed to GraveCardText carries a line break and the label, in bold when names
    // are bold.
    return GraveCardText(base, person.Id, QStringLiteral("\r\n") + label, QStringLiteral(" | "));
}

// The whole paragraph of a person and the room its number label needs.
class DescriptionBuilder {
public:
    // In the JW edition m_labelColumn starts at 1 mm and only grows by maxima; otherwise
    // LabelColumn ignores it and uses the widest descendant number.
    DescriptionBuilder(GF_WachlarzDraw& draw, const BookContext& book, FontSlot labelFont)
        : m_draw(draw), m_book(book), m_project(*draw.Projekt), m_labelFont(labelFont), m_jw(IsEditionJW()),
          m_labelColumn(m_jw ? draw.MmToUnits(1.0) : 0.0)
    {
    }

    void Build(VX_Osoba& person)
    {
        // Cleared first, so MeasuredDescription does not append unions left from an earlier build.
        person.UnionsText.clear();
        // A descendant placed again: the name and where the paragraph about it stands.
        const QString firstPlacing = FirstPlacingText(m_book.Tree, person);
        // A placing elsewhere gives a short paragraph (bold name and the reference); its number
        // still counts towards the label column.
        if (!firstPlacing.isEmpty()) {
            person.NarrativeText = QStringLiteral("<b>") + EscapeRichText(person.FormatName(m_draw.NameMode)) +
                                   QStringLiteral("</b> – ") + firstPlacing + u'.';
            m_widestNumber = std::max(m_widestNumber, Width(person.DescendantNumber));
            return;
        }
        // A spouse entry tells the spouse's own dates and parents after its number.
        if (person.SpouseEntry && !SpouseEntryTells(m_draw, m_book, person)) {
            person.NarrativeText.clear();
            return;
        }
        QString text = RelatedPersonText(m_draw, m_book, person, true, m_jw);
        if (m_jw) {
            // The unions paragraph brings its own leading blank.
            const QString unions = UnionsParagraph(m_draw, m_book, person, false, true, true);
            if (!unions.isEmpty())
                text += unions;
            // A blank place left in the book is a line to write on (an omitted one is not drawn).
            if (person.Id == -1 && person.Generation > 1)
                text = kBlankAncestor;
            // The label column is the widest index key plus 2 mm, never below the 1 mm start.
            m_labelColumn = std::max(m_labelColumn, Width(IndexKeyText(person, true)) + m_draw.MmToUnits(2.0));
        } else {
            // Outside the JW edition spouse entries get no unions paragraph, and the unions follow
            // the text after a blank.
            if (!person.SpouseEntry) {
                const QString unions = UnionsParagraph(m_draw, m_book, person, false, false, false);
                if (!unions.isEmpty())
                    text += u' ' + unions;
            }
            m_widestNumber = std::max(m_widestNumber, Width(person.DescendantNumber));
        }
        // Each pair of CR LF becomes one, so an empty line between parts disappears.
        text.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"));
        text = text.trimmed() + CustomFieldsText(m_draw, m_book.Base, person, true);
        const QString grave = GraveCardLine(m_project, m_book.Base, person);
        if (!grave.isEmpty())
            text = text.trimmed() + grave;
        // The stored text is both what DrawPerson draws and what MeasuredDescription measures.
        person.NarrativeText = OneFullStop(text);
    }

    // Example outside JW: a widest number of 30 units with 1 mm = 3 units gives a column of 30 +
    // 12 = 42.
    double LabelColumn() const { return m_jw ? m_labelColumn : m_widestNumber + m_draw.MmToUnits(4.0); }

private:
    // Labels are measured in the label font, the one DrawPerson draws them with.
    double Width(const QString& text) { return m_draw.TextWidth(m_labelFont.Id, text, m_labelFont.Size); }

    GF_WachlarzDraw& m_draw;
    const BookContext& m_book;
    const GF_WachlarzProjekt& m_project;
    FontSlot m_labelFont;
    bool m_jw;
    double m_labelColumn;
    double m_widestNumber = 0.0;
};

void SelectRichTextFonts(GF_WachlarzDraw& draw, const GF_WachlarzProjekt& project, FontSlot descriptionFont)
{
    const ParsedFont font = ParseFontText(project.PageSchematNarracyjnyOpisFont);
    RichTextFonts& roles = draw.RichText;
    // The bold role takes the italic flag of the configured font, the regular role is always
    // upright, and the italic roles are -1 when that font is not italic.
    roles.Bold = draw.SelectFontCached(kRichTextCharacters, font.Face, true, font.Italic);
    roles.Regular = draw.SelectFontCached(kRichTextCharacters, font.Face, false, false);
    roles.Italic = font.Italic ? draw.SelectFontCached(kRichTextCharacters, font.Face, false, true) : -1;
    roles.BoldItalic = font.Italic ? draw.SelectFontCached(kRichTextCharacters, font.Face, true, true) : -1;
    // The size comes from the description font slot, the colour from the project.
    roles.Size = descriptionFont.Size;
    roles.Colour = project.PageSchematNarracyjnyOpisFontColor;
}

// Lays out the generations below each other, page after page.
class NarrativeLayout {
public:
    NarrativeLayout(GF_WachlarzDraw& draw, const BookContext& book)
        : m_draw(draw), m_book(book), m_project(*draw.Projekt), m_tree(book.Tree), m_jw(IsEditionJW()),
          m_mm(draw.MmToUnits(1.0)),
          m_photoWidth(draw.CmToUnits(m_project.PageSchematNarracyjnyPokazZdjeciaW) + 2.0 * m_mm),
          m_photoHeight(draw.CmToUnits(m_project.PageSchematNarracyjnyPokazZdjeciaH) + 2.0 * m_mm),
          m_frame(draw), m_contentWidth(m_frame.Width()),
          m_pictures(m_project.PageSchematNarracyjnyPokazZdjeciaInt > 0),
          m_boxesForAll(m_pictures && m_project.PageSchematNarracyjnyPokazZdjeciaAlways),
          m_headingWord(LangText("LABEL_POKOLENIE").toUpper())
    {
    }

    // Empty, or why the generations were left out.
    QString Run()
    {
        // The continuation is where text resumes on a new page: the frame top plus the generation
        // spacing.
        m_frame.SetContinuation(m_frame.Top() + m_draw.CmToUnits(m_project.PageSchematNarracyjnyPokoleniaSpaceY));
        m_frame.Y = DrawTitle();
        const QString continued = LangText("LABEL_CIAG_DALSZY");
        // The heading font must cover the "continued" word in both cases, since DrawHeading may
        // append it.
        const QString headingCharacters = continued + continued.toUpper() + kHeadingCharacters;
        m_headingFont = m_draw.SelectFont(m_project.PageSchematNarracyjnyPokoleniaFont, m_headingWord + headingCharacters,
                                          m_project.PageSchematNarracyjnyPokoleniaFontColor);
        m_labelFont = m_draw.SelectFont(m_project.PageSchematNarracyjnyOpisFont, headingCharacters + kRichTextCharacters,
                                        m_project.PageSchematNarracyjnyOpisFontColor);

        DescriptionBuilder builder(m_draw, m_book, m_labelFont);
        // Every description is built before anything is drawn, so the label column also reflects
        // persons of later generations.
        for (int i = 0; i < m_tree.PersonCount(); ++i) {
            m_draw.TellProgress();
            builder.Build(*m_tree.PersonAt(i));
        }
        // With pictures on, the photographs stand inside the label column, left of the text.
        m_labelColumn = builder.LabelColumn() + (m_pictures ? m_photoWidth : 0.0);
        // A partner's entry stands a photograph further in than the others.
        const double narrowest = m_contentWidth - m_labelColumn - (m_pictures ? m_photoWidth : 0.0);
        QString refusal;
        // When even that column is too narrow, the refusal goes back to the caller and no
        // generation is drawn; the title has already been drawn.
        if (!TextColumnFits(m_draw, m_frame, m_project.PageSchematNarracyjnyTitle, narrowest, m_labelFont, refusal))
            return refusal;
        SelectRichTextFonts(m_draw, m_project, m_labelFont);
        m_lineHeight = m_draw.LineHeight(m_draw.RichText.Regular, m_draw.RichText.Size);

        // Generations run from 1 upwards; with HighestGeneration below 1 none is drawn.
        for (int g = 1; g <= m_tree.HighestGeneration; ++g)
            DrawGeneration(g);
        return {};
    }

private:
    double DrawTitle()
    {
        // The text starts below the title's bottom plus the generation spacing.
        return DrawSectionTitle(m_draw, m_project.PageSchematNarracyjnyTitle, m_project.PageSchematNarracyjnyTitleFont,
                                m_project.PageSchematNarracyjnyTitleFontColor, m_project.PageSchematNarracyjnyTitleSpaceY)
                   .Bottom +
               m_draw.CmToUnits(m_project.PageSchematNarracyjnyPokoleniaSpaceY);
    }

    // A generation begins with its heading and the first lines of its first person; the rule
    // that parts it from the one before stands on the same page, never at the top of a page.
    void DrawGeneration(int g)
    {
        // The 4 mm of room for the dividing rule is needed only from generation 2 on.
        const double rule = g > 1 ? 4.0 * m_mm : 0.0;
        // The opening is the heading line, its 4 mm gap and two description lines.
        const double opening = m_draw.LineHeight(m_headingFont.Id, m_headingFont.Size) + 4.0 * m_mm + 2.0 * m_lineHeight;
        // Place returns true when it starts a new page (DrawPerson then redraws the heading), so
        // the rule is drawn only while the opening stays on the current page.
        if (!m_frame.Place(rule + opening) && g > 1) {
            m_draw.DrawStyledLine(m_frame.Left(), m_frame.Y + 2.0 * m_mm, m_frame.Right(), m_frame.Y + 2.0 * m_mm,
                                  m_project.PageSchematNarracyjnyPokoleniaLiniaRozdzielajacaColor, 0.1, false, 0.0);
            m_frame.Y += rule;
        }
        // The heading is drawn with the first person actually drawn, so a generation without one
        // gets no heading.
        m_headingPending = true;
        for (int i = 0; i < m_tree.PersonCount(); ++i) {
            VX_Osoba& person = *m_tree.PersonAt(i);
            if (!WithoutParagraph(person) && person.Generation == g && !IsOmittedBlank(m_project, person) &&
                !(person.SpouseEntry && person.NarrativeText.isEmpty()))
                DrawPerson(person, g);
        }
    }

    void DrawHeading(int g, bool continued)
    {
        QString heading = m_headingWord + u' ' + GenerationLabel(g, m_project.PageSchematNarracyjnyPokoleniaInfoType != 0);
        if (continued)
            heading += u' ' + LangText("LABEL_CIAG_DALSZY");
        m_draw.SetTextColor(m_project.PageSchematNarracyjnyPokoleniaFontColor);
        // Y advances by the drawn height plus 4 mm, the same gap counted in the opening and in
        // DrawPerson's need.
        m_frame.Y += m_draw.DrawAlignedText(m_headingFont.Id, heading, 1, m_frame.Left(), m_frame.Y, QString(),
                                            m_headingFont.Size, m_contentWidth, 100.0, false, 1, false) +
                     4.0 * m_mm;
        m_headingPending = false;
    }

    // The picture of a person's box: the photograph, else the avatar when asked; "" none.
    QString Photograph(const VX_Osoba& person) const
    {
        // Repeated persons never get a picture.
        if (!m_pictures || person.RepeatMark != 0)
            return QString();
        return PhotoFileById(m_draw, m_book.Base, person.DefaultPhoto);
    }

    bool EmptyBoxAllowed(int g) const
    {
        // A limit of 0 or less allows empty boxes in every generation.
        const int limit = m_project.PageSchematNarracyjnyZdjeciaPokoleniaOgraniczLiczbaPok;
        if (limit <= 0)
            return true;
        if (m_jw)
            return g <= limit;
        // Outside JW the limit counts from the youngest end: with HighestGeneration 7 and limit 3,
        // youngest is 4 and generations 5, 6 and 7 get empty boxes.
        const int youngest = m_tree.HighestGeneration - limit;
        return youngest <= 0 || g > youngest;
    }

    double TextOffset(const VX_Osoba& person, bool box) const
    {
        double offset = m_labelColumn;
        if (person.SpouseEntry) {
            // A spouse entry moves right only when its partner's photograph was drawn earlier in
            // this run, so drawing order matters.
            const VX_Osoba* partner = m_tree.FindPersonByNumberText(person.LinkedNumber);
            if (partner && partner->PhotoDrawn)
                offset = m_labelColumn + m_photoWidth;
        }
        // Without a box the text starts one photograph width earlier, in the unused photo area.
        if (m_pictures && !box)
            offset -= m_photoWidth;
        return offset;
    }

    void DrawPerson(VX_Osoba& person, int g)
    {
        // Reset so a later spouse entry sees only a box drawn in this run.
        person.PhotoDrawn = false;
        const QString photograph = Photograph(person);
        const bool box = !photograph.isEmpty() || (m_boxesForAll && EmptyBoxAllowed(g) && person.RepeatMark == 0);
        QStringList pictures;
        if (!photograph.isEmpty())
            pictures << photograph;
        // The avatar follows the photograph, so it is tried only when the photograph cannot be
        // drawn.
        if (box && m_project.PageSchematNarracyjnyPokazZdjeciaShowAvatar)
            pictures << GenderAvatarPath(person.Sex);
        const double offset = TextOffset(person, box);
        const double textWidth = m_contentWidth - offset;

        // The measuring pass draws nothing; its flow is reused by the drawing pass below.
        const RichTextResult measured = DrawRichText(m_draw, false, MeasuredDescription(person), true, offset,
                                                     m_frame.Y, m_draw.RichText.Size, textWidth, m_frame.Continuation());
        // a paragraph begins with the lines that stand with its first (two at least), the
        // picture box with them
        double need = measured.Flow.Needed(0);
        if (box)
            need = std::max(need, m_photoHeight);
        if (m_headingPending)
            need += m_draw.LineHeight(m_headingFont.Id, m_headingFont.Size) + 4.0 * m_mm;
        // On a new page the heading is redrawn, marked as continued when it already stood on the
        // previous page.
        if (m_frame.Place(need)) {
            DrawHeading(g, !m_headingPending);
        } else if (m_headingPending) {
            DrawHeading(g, false);
        }

        const double top = m_frame.Y;
        double bottom = top;
        const bool blank = person.NarrativeText == kBlankAncestor;
        if (blank) {
            // The dashed line lies one document line below the block's top, in grey.
            const double lineHeight = m_draw.Document->LineHeight();
            m_draw.DrawDashedSeparator(m_frame.Left() + offset, top + lineHeight, m_frame.Right(), top + lineHeight,
                                       RgbColour(128, 128, 128), false);
            bottom = top + lineHeight + m_mm;
        }
        m_draw.SetTextColor(m_project.PageSchematNarracyjnyOpisFontColor);
        const QString label = m_jw ? IndexKeyText(person, true) : person.DescendantNumber;
        bottom = std::max(bottom, top + m_draw.DrawAlignedText(m_labelFont.Id, label, 0, m_frame.Left(), top, QString(),
                                                               m_labelFont.Size, m_labelColumn, 100.0, false, 1, false));
        if (box)
            bottom = std::max(bottom, top + DrawPictureBox(person, pictures, top, offset));

        const RichTextResult text = DrawRichText(m_draw, !blank, blank ? QString() : person.NarrativeText, true, offset,
                                                 top, m_draw.RichText.Size, textWidth, m_frame.Continuation(),
                                                 &measured.Flow);
        // When the text spilled onto a new page the bottom is measured from the continuation
        // point, not from the old top.
        bottom = text.PageAdded ? m_frame.Continuation() + text.Height : std::max(bottom, top + text.Height);
        // Consecutive paragraphs are 3 mm apart.
        m_frame.Y = bottom + 3.0 * m_mm;
    }

    // The height the box takes below the block's top.
    double DrawPictureBox(VX_Osoba& person, const QStringList& pictures, double top, double offset)
    {
        person.PhotoDrawn = true;
        PdfDocument& doc = *m_draw.Document;
        // Level with the top of the first line's letters.
        const double lift = std::max(0.0, doc.LineHeight() - (doc.TextAscent() - doc.TextDescent()) - 2.0);
        // The box spans offset minus photoWidth to offset minus 2 mm; since photoWidth is the
        // configured size plus 2 mm, the box is exactly the configured width, and likewise in
        // height, with the margins right of and below it.
        const int left = int(m_frame.Left() + offset - m_photoWidth);
        const int boxTop = int(top + lift);
        const int right = int(m_frame.Left() + offset - 2.0 * m_mm);
        const int boxBottom = int(top + lift + m_photoHeight - 2.0 * m_mm);
        const QRect frame(left, boxTop, right - left, boxBottom - boxTop);

        const bool woman = person.IsFemale();
        PictureFrame settings;
        settings.Scale = 1.0;
        settings.Horizontal = 1;
        settings.Vertical = 0;
        settings.Shape = m_project.PageSchematNarracyjnyPokazZdjeciaInt;
        settings.Mat = true;
        // Outline and mat colours come from the graphic schema's palette, chosen by sex.
        settings.OutlineColour = m_project.PageSchematGraficznyKolory[woman ? 1 : 6];
        settings.MatColour = m_project.PageSchematGraficznyKolory[woman ? 0 : 5];

        // A picture that cannot be loaded gives way to the avatar, then to the empty frame.
        double height = DrawFirstPicture(m_draw, pictures, -1.0, frame, settings);
        if (height > 0.0)
            return height;
        if (m_project.PageSchematNarracyjnyPokazZdjeciaPokazRamke) {
            settings.KeepEmptyFrame = true;
            height = DrawFramedPicture(m_draw, QString(), frame, settings);
        } else {
            // Without an empty frame the box still reserves its full height.
            height = frame.height();
        }
        // A drawing that reports no height falls back to the photograph height.
        return height > 0.0 ? height : m_photoHeight;
    }

    GF_WachlarzDraw& m_draw;
    const BookContext& m_book;
    const GF_WachlarzProjekt& m_project;
    QJ_Tree& m_tree;
    const bool m_jw;
    const double m_mm;
    const double m_photoWidth;
    const double m_photoHeight;
    PageFrame m_frame;
    const double m_contentWidth;
    const bool m_pictures;
    const bool m_boxesForAll;
    const QString m_headingWord;
    FontSlot m_headingFont;
    FontSlot m_labelFont;
    double m_labelColumn = 0.0;
    double m_lineHeight = 0.0;   // of the descriptions
    bool m_headingPending = false;
};

} // namespace

QString MeasuredDescription(const VX_Osoba& person)
{
    // An empty text is measured as "1", so the measurement still yields one line; the unions
    // follow after a line break.
    QString text = person.NarrativeText.isEmpty() ? QStringLiteral("1") : person.NarrativeText;
    if (!person.UnionsText.isEmpty())
        text += QStringLiteral("<br>") + person.UnionsText;
    return text;
}

QString DrawNarrativeSection(GF_WachlarzDraw& draw, const BookContext& book)
{
    // Without a project or document nothing is drawn and no refusal is given.
    if (!draw.Projekt || !draw.Document)
        return {};
    // The guard lives until Run returns, so the whole section uses this date format.
    const DateFormatGuard monthNames(kMonthNamesDateFormat);
    return NarrativeLayout(draw, book).Run();
}
