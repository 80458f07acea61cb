/*
 * Draws the parts of the graphic scheme: person frames with photo, name and description, repeat
 * boxes, connecting lines and forks, page-link arrows and generation captions. DrawChartFrame is
 * the entry point for one frame. It finds the person, then draws a repeat box, an empty frame, or
 * the full frame with name, separator and description below. Font sizes inside a frame shrink from
 * the font's own size toward 6 points until the text fits. Colours, fonts and line widths come
 * from the project and are set on the renderer before each draw.
 */
#include "renderer/ChartFrame.h"

#include "foundation/GfDaneItem.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/BlankPlaces.h"
#include "renderer/ChartNumbers.h"
#include "renderer/ConnectorLine.h"
#include "renderer/FramedPicture.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/IndexPage.h"
#include "renderer/SectionPictures.h"
#include "renderer/TextFit.h"

#include <QRect>

#include <cmath>

namespace {

constexpr int kSmallestChartTextSize = 6;
// The characters the page-link font must hold: the digits of page numbers and the arrow signs.
const QString kPageLinkCharacters = QStringLiteral("^0123456789<>");

// The five colours of a frame: women use the first group, everyone else the second.
struct FrameColours {
    int Fill = 0;
    int Border = 0;
    int ShadowFill = 0;
    int ShadowBorder = 0;
    int Separator = 0;
    bool Shadow = false;
};

FrameColours ColoursFor(const GF_WachlarzProjekt& project, int sex)
{
    const bool woman = GF_WachlarzDraw::IsFemale(sex);
    const auto& k = project.PageSchematGraficznyKolory;
    // The colour table holds two groups of five entries: 0–4 for women and 5–9 for everyone else.
    const int g = woman ? 0 : 5;
    return {k[g], k[g + 1], k[g + 2], k[g + 3], k[g + 4],
            woman ? project.PageSchematGraficznyKoloryShowShadowK : project.PageSchematGraficznyKoloryShowShadowM};
}

// The picture above a frame: the person's default photograph, else (also when the photograph
// cannot be decoded) the sex avatar when the project shows avatars; without either no frame.
void DrawPhoto(GF_WachlarzDraw& draw, VX_Baza& base, const VX_Osoba& person, const ChartFrameBox& box,
               const FrameColours& colours)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const double u = draw.MmToUnits(1.0);
    // The photo is 7/9 as wide as it is high and centred in the photo column. A height of 90 gives
    // a width of 70.
    const double width = box.PhotoHeight * 7.0 / 9.0;
    const int left = int(box.PhotoLeft + (box.PhotoWidth - width) / 2.0);
    const int right = int(box.PhotoLeft + (box.PhotoWidth + width) / 2.0);
    // The photo stands above the frame, its foot 1 mm above the frame's top.
    const int top = int(box.Y - u - box.PhotoHeight);
    const int bottom = int(box.Y - u);
    const QRect rect(left, top, right - left, bottom - top);
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // Candidates are tried in order: the default photo, then the sex avatar when avatars are
    // shown.
    QStringList pictures{PhotoFileById(draw, base, person.DefaultPhoto)};
    if (project.PageSchematGraficznyZdjeciaPokazAvatarPlci)
        pictures << GenderAvatarPath(person.Sex);
    PictureFrame frame;
    frame.Shape = project.PageSchematGraficznyZdjecia;
    frame.Mat = true;
    frame.OutlineColour = colours.Border;
    frame.MatColour = colours.Fill;
    // With gScalePhotos set, the rectangle's aspect ratio is passed; otherwise -1 is passed.
    DrawFirstPicture(draw, pictures, gScalePhotos ? double(rect.width()) / rect.height() : -1.0, rect, frame);
}

void DrawRepeatBox(GF_WachlarzDraw& draw, const ChartFrameContext& context, qint64 firstOccurrence,
                   const ChartFrameBox& box)
{
    const double u = draw.MmToUnits(1.0);
    const double h = box.Height;
    draw.SetLineAndFillColor(0, RgbColour(255, 255, 255));
    // A white rounded box half the frame's height, centred vertically, with corners of 0.2 of the
    // height.
    draw.Document->DrawRoundedBox(box.X, box.Y + h / 4.0, box.Width, h / 2.0, 0.2 * h, pdfopt::ShapeFillStroke);
    const FontSlot font = draw.ChartFrameHeaderFont;
    draw.SetTextStyle(1, font.Id, font.Size, draw.Projekt->PageSchematGraficznyFrameHeaderFontColor);
    // The text is the first occurrence's number over the pages text, inset 1 mm on each side.
    draw.DrawTextBox(box.X + u, box.Y + h / 4.0 + u, box.Width - 2 * u, h / 2.0 - 2 * u,
                     RepeatBoxText(firstOccurrence,
                                   ChartPagesText(context.Pages, context.PagesBefore, firstOccurrence)),
                     pdfopt::TextBoxMiddle);
}

// The largest size from the font's own down to 6 points at which the text passes the test.
template <typename Fits>
int FittedSize(int size, Fits fits)
{
    // Stops at 6 points even when the test still fails there, so the caller may draw text that
    // overflows or is cut.
    while (size > kSmallestChartTextSize && !fits(size))
        --size;
    return size;
}

// The name above the separator; answers the separator's y.
double DrawName(GF_WachlarzDraw& draw, const VX_Osoba& person, const ChartFrameBox& box)
{
    const double u = draw.MmToUnits(1.0);
    const FontSlot font = draw.ChartFrameHeaderFont;
    const double width = box.Width - 2 * u;
    // The largest size at which the name fits on one line.
    const int size = FittedSize(font.Size, [&](int s) {
        int lines = 0;
        draw.WrappedTextHeight(font.Id, person.NameLine, width, QString(), s, false, &lines);
        return lines <= 1;
    });
    draw.SetTextStyle(0, font.Id, size, draw.Projekt->PageSchematGraficznyFrameHeaderFontColor);
    // The separator is placed under the lines actually drawn. A name still wrapping at 6 points
    // pushes it down.
    const int lines = draw.DrawTextBox(box.X + u, box.Y + u, width, box.Height - 2 * u, person.NameLine,
                                       pdfopt::TextBoxTop);
    return box.Y + lines * draw.LineHeight(font.Id, size) + u;
}

// The characters that, at the start of a description line, are drawn in the mark column instead of
// with the text.
bool IsLineMark(QChar c)
{
    return c == u'*' || c == u'+' || c == QChar(0x221E) || c == QChar(0x00F8);
}

void DrawDescription(GF_WachlarzDraw& draw, const VX_Osoba& person, const ChartFrameBox& box, double separator)
{
    const double u = draw.MmToUnits(1.0);
    const FontSlot font = draw.ChartFrameDescriptionFont;
    const int colour = draw.Projekt->PageSchematGraficznyFrameDescriptionFontColor;
    // The text column starts 5 mm in and is 6 mm narrower than the frame.
    const double width = box.Width - 6 * u;
    const double free = box.Y + box.Height - separator;
    // The test measures against the room below the separator, while drawing starts 1 mm lower.
    const int size = FittedSize(font.Size, [&](int s) {
        return draw.WrappedTextHeight(font.Id, person.DescriptionText, width, QString(), s, false) <= free;
    });
    draw.SetTextStyle(0, font.Id, size, colour);
    const double lineHeight = draw.LineHeight(font.Id, size);
    double y = separator + u;
    // what the box cannot hold even at the smallest size is cut at its foot with an ellipsis
    const QStringList lines = draw.Document->WrappedLines(width, person.DescriptionText);
    // Counts whole lines that fit from the first line's top to the frame's foot. A zero line
    // height gives no room, and nothing is drawn.
    const qsizetype room = lineHeight > 0.0 ? qsizetype(std::floor((box.Y + box.Height - y + 1e-6) / lineHeight)) : 0;
    for (qsizetype i = 0; i < std::min(room, lines.size()); ++i) {
        QString line = lines[i];
        // Only when lines are left over does the last line that fits get cut with an ellipsis.
        if (i == room - 1 && room < lines.size())
            line = CutWithEllipsis(draw, line, width);
        if (!line.isEmpty() && IsLineMark(line.at(0))) {
            const QChar mark = line.at(0);
            line.remove(0, 1);
            // the marriage and divorce signs stand apart from their text by a blank
            if ((mark == QChar(0x221E) || mark == QChar(0x00F8)) && line.startsWith(u' '))
                line.remove(0, 1);
            // The mark is drawn in style 1 in a 5 mm column at the left. The style is then set
            // back to 0 for the line's text.
            draw.SetTextStyle(1, font.Id, size, colour);
            draw.DrawTextBox(box.X + 0.5 * u, y, 5 * u, lineHeight, QString(mark), pdfopt::TextBoxTopNoWrap);
            draw.SetTextStyle(0, font.Id, size, colour);
        }
        draw.DrawTextBox(box.X + 5 * u, y, width, lineHeight, line, pdfopt::TextBoxTop);
        y += lineHeight;
    }
}

} // namespace

QString RepeatBoxText(qint64 firstOccurrence, const QString& pagesText)
{
    return QString::number(firstOccurrence) + u'\n' + pagesText;
}

int DrawChartFrame(GF_WachlarzDraw& draw, const ChartFrameContext& context, qint64 number,
                   const ChartFrameBox& box, const VX_Osoba* person)
{
    // A frame drawn by number looks its person up in the tree. Without one, -1 is returned and
    // nothing is drawn.
    if (!person)
        person = context.Tree.FindPerson(number);
    if (!person)
        return -1;
    const GF_WachlarzProjekt& project = *draw.Projekt;
    PdfDocument& doc = *draw.Document;
    draw.SetTextColor(project.PageSchematGraficznyFrameHeaderFontColor);
    doc.SetLineWidth(draw.MmToUnits(0.3));
    // A repeated person gets only the repeat box. The return value is still the person's
    // generation.
    if (person->RepeatMark) {
        DrawRepeatBox(draw, context, person->FirstOccurrence, box);
        return person->Generation;
    }

    const FrameColours colours = ColoursFor(project, person->Sex);
    // The place of a parent the data does not name stays an empty box, without any sign.
    const bool omitted = IsOmittedBlank(project, *person);
    // A photo is drawn only when the box has room for it, the project shows photos, and the place
    // is not an omitted blank.
    if (box.PhotoHeight > 0.0 && project.PageSchematGraficznyZdjecia > 0 && !omitted)
        DrawPhoto(draw, context.Base, *person, box, colours);
    doc.SetLineWidth(draw.MmToUnits(0.3));
    // The shadow is drawn first, 1.2 mm right and down, so the frame covers it.
    if (colours.Shadow) {
        const double offset = draw.MmToUnits(1.2);
        draw.SetLineAndFillColor(colours.ShadowBorder, colours.ShadowFill);
        doc.DrawBox(box.X + offset, box.Y + offset, box.Width, box.Height, pdfopt::ShapeFillStroke);
    }
    draw.SetLineAndFillColor(colours.Border, colours.Fill);
    doc.DrawBox(box.X, box.Y, box.Width, box.Height, pdfopt::ShapeFillStroke);
    // An omitted blank stays an empty frame, with no name, separator or description.
    if (omitted)
        return person->Generation;

    const double u = draw.MmToUnits(1.0);
    const double separator = DrawName(draw, *person, box);
    draw.DrawStyledLine(box.X + u, separator, box.X + box.Width - u, separator, colours.Separator, 0.2, false, 0.0);
    DrawDescription(draw, *person, box, separator);
    return person->Generation;
}

// a and b are the ends along the line and c is the fixed coordinate. The vertical flag says which
// axis c lies on.
void DrawChartLink(GF_WachlarzDraw& draw, double a, double b, double c, bool vertical)
{
    const int colour = draw.Projekt->PageSchematGraficznyUstawieniaLiniaKolor;
    if (vertical)
        draw.DrawStyledLine(c, a, c, b, colour, 1.0 / 6.0, false, 0.0);
    else
        draw.DrawStyledLine(a, c, b, c, colour, 1.0 / 6.0, false, 0.0);
}

void DrawChartFork(GF_WachlarzDraw& draw, double xLeft, double xRight, double yFirst, double ySecond)
{
    // With xLeft 0, xRight 40, yFirst 10 and ySecond 50, this draws a vertical at x 20 from 10 to
    // 50, horizontals from 20 to 40 at y 10 and y 50, and a stem from 0 to 20 at y 30.
    const double m = (xLeft + xRight) / 2.0;
    const double n = (yFirst + ySecond) / 2.0;
    DrawChartLink(draw, yFirst, ySecond, m, true);
    DrawChartLink(draw, m, xRight, yFirst, false);
    DrawChartLink(draw, m, xRight, ySecond, false);
    DrawChartLink(draw, xLeft, m, n, false);
}

void DrawPageLink(GF_WachlarzDraw& draw, qint64 number, double x, double y, int page, bool leftwards)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    // The font is chosen again on every call, holding only the page-link characters.
    draw.PageLinkFont = draw.SelectFont(project.PageSchematGraficznyStronyFont, kPageLinkCharacters,
                                        project.PageSchematGraficznyStronyFontColor);
    const FontSlot font = draw.PageLinkFont;
    draw.SetTextStyle(1, font.Id, font.Size, project.PageSchematGraficznyStronyFontColor);
    const double mm = draw.MmToUnits(1.0);
    // The arrow runs from 3 mm to 11 mm beside the anchor, to the left or right. The page number
    // is written in an 8 mm box over that stretch, 8 mm below the anchor.
    const double near = leftwards ? x - 3 * mm : x + 3 * mm;
    const double far = leftwards ? x - 11 * mm : x + 11 * mm;
    draw.DrawTextBox(std::min(near, far), y + 8 * mm, 8 * mm, 3 * draw.LineHeight(font.Id, font.Size),
                     QString::number(page), pdfopt::TextBoxTop);

    GF_DaneItem arrow;
    arrow.Id = number;
    arrow.Shape = 1;
    arrow.LineColor = project.PageSchematGraficznyStronyArrowLineColor;
    arrow.FillColor = project.PageSchematGraficznyStronyArrowColor;
    arrow.FillColor2 = project.PageSchematGraficznyStronyArrowLineColor;
    arrow.LineWidth = 1.3;
    arrow.Opacity = 80;
    // A negative number puts the arrow's head at its start and a non-negative one at its end.
    arrow.HeadAtStart = number < 0 ? 1 : 0;
    arrow.HeadAtEnd = number < 0 ? 0 : 1;
    arrow.X1 = near;
    arrow.Y1 = y + 5 * mm;
    arrow.X2 = far;
    arrow.Y2 = y + 5 * mm;
    DrawConnectorLine(draw, arrow);
}

void DrawGenerationBoxes(GF_WachlarzDraw& draw, int generation, double x, double yBottom, double width)
{
    // Generations of 0 or less get no caption box.
    if (generation <= 0)
        return;
    const GF_WachlarzProjekt& project = *draw.Projekt;
    PdfDocument& doc = *draw.Document;
    draw.GenerationBoxFont = draw.SelectFont(project.PageSchematGraficznyPokoleniaFont,
                                             ChartGenerationCaption(kAllCaptionCharacters),
                                             project.PageSchematGraficznyPokoleniaFontColor);
    const FontSlot font = draw.GenerationBoxFont;
    const QString text = ChartGenerationCaption(generation).trimmed();
    // The caption's wrapped height sets the box height: the text height plus 2 mm.
    const double t = draw.WrappedTextHeight(font.Id, text, width, QString(), font.Size, false);
    const double mm = draw.MmToUnits(1.0);
    const double cm3 = draw.CmToUnits(0.3);
    // The box is filled at transparency 20, then transparency is set back to 0 and the line width
    // to 0.5 mm.
    doc.SetTransparency(20);
    doc.SetLineWidth(0.3 * mm);
    draw.SetLineAndFillColor(project.PageSchematGraficznyPokoleniaBorderColor, project.PageSchematGraficznyPokoleniaFillColor);
    // The box's foot lies 0.3 cm − 1 mm above yBottom, and the text inside it starts 1 mm below
    // the box's top.
    doc.DrawRoundedBox(x, yBottom - t - cm3 - mm, width, t + 2 * mm, 1.2 * mm, pdfopt::ShapeFillStroke);
    doc.SetTransparency(0);
    doc.SetLineWidth(0.5 * mm);
    draw.SetTextStyle(1, font.Id, font.Size, project.PageSchematGraficznyPokoleniaFontColor);
    draw.DrawTextBox(x, yBottom - t - cm3, width, t, text, pdfopt::TextBoxTop);
}

QString ChartGenerationCaption(int generation)
{
    const QString word = LangText("LABEL_POKOLENIE");
    // For kAllCaptionCharacters, the answer is every character a caption can use, for font
    // subsetting, not a caption.
    if (generation == kAllCaptionCharacters) {
        return word + word.toUpper() + LangText("LABEL_RODZICE") + LangText("LABEL_PROBANT")
            + LangText("LABEL_DZIADKOWIE") + LangText("LABEL_PRADZIADKOWIE") + QStringLiteral(",()0^123456789IVX<>");
    }
    if (generation < 1)
        return {};
    static const char* const kLabels[] = {"LABEL_PROBANT", "LABEL_RODZICE", "LABEL_DZIADKOWIE", "LABEL_PRADZIADKOWIE"};
    QString caption;
    // Only generations 1 to 4 get a named relation in parentheses. For generation 5 the caption
    // starts with the line break, followed by the generation label and the upper-cased word.
    if (generation <= 4)
        caption = u'(' + LangText(kLabels[generation - 1]) + u')';
    return caption + u'\n' + GenerationLabel(generation, true) + u' ' + word.toUpper();
}
