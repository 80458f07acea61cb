/*
 * Draws the title page, working from the outside in. First the picture is drawn at the top. Then
 * the two foot lines and the motto are laid from the page's foot upward. Last come the title and
 * subtitle, fitted into a centred block. The foot must be drawn before the subtitle because the
 * motto's top, footTop, limits the subtitle's room. TitleSubtitleText prepares the subtitle by
 * breaking it into lines at the maiden-name label, the siblings label and a couple's "&".
 */
#include "renderer/TitlePage.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Unitdatatext.h"
#include "platform/pdf/PdfOptions.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageFrame.h"
#include "renderer/HeaderFooter.h"
#include "renderer/TextFit.h"

#include <QDate>

#include <algorithm>

namespace {

// Picture types: 0 none, 1 to 7 template ornaments, 8 the user's own file.
constexpr int kPictureNone = 0;
constexpr int kLastOrnament = 7;
constexpr int kOwnPicture = 8;
// Smallest size in points to which the title and the subtitle may shrink.
constexpr int kTitleFloorSize = 8;

const QString kLineBreak = QStringLiteral("\r\n");

// A bottom line with today's date; empty when it is a label with nothing after it ("Autor:"
// without an author), so that no bare label is printed.
QString WithTodaysDate(const QString& line)
{
    QString text = line;
    // The placeholder is matched in any letter case, and the date is written in the global date
    // format.
    text.replace(QStringLiteral("#DATA#"), FormatDateWith(QDate::currentDate(), gDateFormatSetting), Qt::CaseInsensitive);
    // Any line whose trimmed text ends in a colon, even after the date is put in, prints as empty.
    return text.trimmed().endsWith(u':') ? QString() : text;
}

} // namespace

TitlePictureSource TitlePicture(const GF_WachlarzDraw& draw, int type, const QString& file)
{
    // The ornament's file name is built from its type, so type 3 loads
    // "Ornaments\\ornament_3.shp".
    if (type >= 1 && type <= kLastOrnament)
        return {draw.LoadTemplateShape(QStringLiteral("Ornaments\\ornament_%1.shp").arg(type)), QString()};
    if (type == kOwnPicture)
        return {QByteArray(), file};
    return {};
}

int AddTitlePicture(GF_WachlarzDraw& draw, int type, const QString& file)
{
    const TitlePictureSource source = TitlePicture(draw, type, file);
    // Template bytes are tried before a file. A source with neither gives 0, which callers read as
    // no picture.
    if (!source.Bytes.isEmpty())
        return draw.Document->AddImageFromBuffer(source.Bytes, pdfopt::ImageWithAlpha);
    if (!source.File.isEmpty())
        return draw.Document->AddImageFromFile(source.File, pdfopt::ImageWithAlpha);
    return 0;
}

QString TitleSubtitleText(const GF_WachlarzDraw& draw)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    QString text = project.PageTitleSubtitle;
    text.replace(QStringLiteral("#IMIE_NAZWISKO_PROBANTA#"), draw.ProbandName);
    const QString pure = LangText("LABEL_Z_DOMU_PURE");
    const QString maidenInName =
        gLangManager ? gLangManager->Format(QStringLiteral("LABEL_Z_DOMU"), project.NoBreakSpace, project.NoBreakSpace)
                     : QString();
    const QString siblings = LangText("LABEL_WRAZ_Z_RODZENSTWEM");
    if (!maidenInName.isEmpty())
        text.replace(u' ' + maidenInName, kLineBreak + pure + u' ', Qt::CaseInsensitive);
    if (!pure.isEmpty())
        text.replace(u' ' + pure + u' ', kLineBreak + pure + u' ', Qt::CaseInsensitive);
    if (!siblings.isEmpty())
        text.replace(u' ' + siblings, kLineBreak + siblings, Qt::CaseInsensitive);
    // "A & B" becomes "A", "&" and "B" on three lines.
    text.replace(QStringLiteral(" & "), kLineBreak + u'&' + kLineBreak);
    return text;
}

void DrawTitlePage(GF_WachlarzDraw& draw)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    PdfDocument& document = *draw.Document;
    // The title block is centred on the page, 1 cm inside the wider of the two margins.
    const QRectF box = PageFrame(draw).Box();
    // The wider margin decides both sides, so the block is symmetric: width is the page less twice
    // x0.
    const double x0 = std::max(box.left(), draw.PageWidth - box.right()) + draw.CmToUnits(1.0);
    const double width = draw.PageWidth - 2.0 * x0;

    const double pictureTop = draw.CmToUnits(project.PageTitleIMGSpaceY);
    const double pictureHeight = draw.CmToUnits(project.PageTitleIMGHeight);
    // A picture that cannot be added gives 0, and nothing is drawn.
    if (const int picture = AddTitlePicture(draw, project.PageTitleIMGType, project.PageTitleIMGFile)) {
        document.SelectImage(picture);
        document.FitImage(x0, pictureTop, width, pictureHeight, 1, 1);
    }

    // the date and author lines and the motto stand up from the page's foot
    const QString line1 = WithTodaysDate(project.PageTitleLinia1);
    const QString line2 = WithTodaysDate(project.PageTitleLinia2);
    const double dx = draw.CmToUnits(project.PageTitleSentecjaOdstepX);
    const double gap = draw.CmToUnits(project.PageTitleSentecjaInterlinia);
    double yb = draw.PageHeight - draw.CmToUnits(project.PageTitleSentecjaOdstepY);
    document.SetTextAlign(2);
    // One font is chosen for both lines, selected against their joined text.
    draw.SelectFont(project.PageTitleLiniaFont, line2 + line1, project.PageTitleLiniaFontColor);
    double lineHeight = document.LineHeight();
    // line1 goes lowest and line2 above it, each right-aligned dx from the page edge. An empty
    // line still uses its place, because yb moves up regardless.
    for (const QString& line : {line1, line2}) {
        draw.DrawTextBox(0, yb - lineHeight, draw.PageWidth - dx, lineHeight, line, 1);
        yb -= lineHeight + gap;
    }
    const QString& motto = project.PageTitleSentecja;
    const double mottoWidth = draw.PageWidth * 0.5;
    draw.SelectFont(project.PageTitleSentecjaFont, motto, project.PageTitleSentecjaFontColor);
    // With no motto, the foot's top is just above the two lines.
    double footTop = yb;
    if (!motto.trimmed().isEmpty()) {
        const double h = document.WrappedHeight(mottoWidth, motto);
        // The motto box spans half the page width, sits a gap above the lines and ends dx from the
        // right edge.
        footTop = yb - h - gap;
        draw.DrawTextBox(draw.PageWidth - (mottoWidth + dx), footTop, mottoWidth, h, motto, 1);
    }

    // the title on three lines at most, the subtitle on five, neither reaching the foot
    double y = draw.CmToUnits(project.PageTitleTitleSpaceY);
    // The offset is added whenever a picture type is set, even if the picture could not be loaded.
    if (project.PageTitleIMGType != kPictureNone)
        y += pictureTop + pictureHeight;
    const FontSlot title = draw.SelectFont(project.PageTitleTitleFont, project.PageTitleTitle, project.PageTitleTitleFontColor);
    lineHeight = draw.LineHeight(title.Id, title.Size);
    // At most three lines, shrinking to the floor size, with the third cut with an ellipsis if the
    // text still does not fit.
    const FittedText titleLines = FitText(draw, title.Id, project.PageTitleTitle, title.Size, width,
                                          FitRule{kTitleFloorSize, 3 * lineHeight, true});
    // y moves below the title by its drawn height plus the subtitle spacing.
    y += DrawFitted(draw, title.Id, titleLines, 1, x0, y, width) + draw.CmToUnits(project.PageTitleSubtitleSpaceY);

    const QString subtitle = TitleSubtitleText(draw);
    const FontSlot sub = draw.SelectFont(project.PageTitleSubtitleFont, subtitle, project.PageTitleSubtitleFontColor);
    lineHeight = draw.LineHeight(sub.Id, sub.Size);
    // When the title already reaches footTop, room is zero or less, and FitText then sets no line
    // limit.
    const double room = std::min(5 * lineHeight, footTop - y);
    DrawFitted(draw, sub.Id, FitText(draw, sub.Id, subtitle, sub.Size, width, FitRule{kTitleFloorSize, room, true}), 1, x0,
               y, width);
}
