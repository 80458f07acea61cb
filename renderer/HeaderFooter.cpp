#include "renderer/HeaderFooter.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Unitdatatext.h"
#include "genealogy/VxBaza.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PdfStateGuard.h"
#include "renderer/TextFit.h"

#include <QDate>
#include <QRegularExpression>

namespace {

constexpr int kHeaderFloorSize = 4;
constexpr double kRuleWidthMm = 0.3;
constexpr double kTextGapMm = 0.5;

enum HeaderLine { HeaderLineStraight = 0, HeaderLineArc = 1 };

PlaceholderValues ValuesFor(const GF_WachlarzDraw& draw, int number)
{
    return {FormatDateWith(QDate::currentDate(), gDateFormatSetting), QString::number(number),
            draw.ProbandName};
}

// Header and footer lines never take the width or dash the page's last drawing left.
void SetRuleStyle(GF_WachlarzDraw& draw, int colour)
{
    PdfDocument& document = *draw.Document;
    draw.SetLineColor(colour);
    document.SetLineWidth(draw.MmToUnits(kRuleWidthMm));
    document.SetLineDash(0.0, 0.0);
    document.SetLineCap(0);
    document.SetLineJoin(0);
}

int Mirrored(int alignment)
{
    if (alignment == 1)
        return 1;
    return alignment == 0 ? 2 : 0;
}

// The font of the footer or header, created in the document on first use.
void UseFont(GF_WachlarzDraw& draw, FontSlot& slot, const QString& description,
             const QString& characters, int colour)
{
    if (slot.Id == -1)
        slot = draw.SelectFont(description, characters, colour);
    else
        draw.Document->SelectFont(slot.Id);
}

void DrawHeaderLine(GF_WachlarzDraw& draw, int style, double x1, double x2, double y,
                    double lineHeight)
{
    PdfDocument& document = *draw.Document;
    const double w = x2 - x1;
    if (style == HeaderLineStraight) {
        document.DrawLine(x1, y, x2, y);
    } else if (style == HeaderLineArc) {
        document.StartPath(x1, y + lineHeight / 2);
        document.AddCurveToPath(x1 + 0.25 * w, y, x1 + 0.75 * w, y, x2, y + lineHeight / 2);
        document.DrawPath(pdfopt::ShapeStroke);
    } else if (style > HeaderLineArc) {
        const QByteArray shape = draw.LoadTemplateShape(QStringLiteral("Lines\\line_%1.shp").arg(style - 1));
        if (shape.isEmpty() || document.AddImageFromBuffer(shape, pdfopt::ImageWithAlpha) == 0
            || document.ImageWidth() <= 0)
            return;
        const double h = w * document.ImageHeight() / document.ImageWidth();
        document.DrawImage(x1, y - h / 2, w, h);
    }
}

} // namespace

QString ReplacePlaceholders(const QString& text, const PlaceholderValues& values)
{
    static const QRegularExpression placeholder(
        QStringLiteral("#(DATA|DATE|NR_STRONY|PAGE_NUMBER|IMIE_NAZWISKO_PROBANTA|PROBANT_NAME)#"),
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype done = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(done, match.capturedStart() - done);
        const QString name = match.captured(1).toUpper();
        if (name == u"DATA" || name == u"DATE")
            result += values.Date;
        else if (name == u"NR_STRONY" || name == u"PAGE_NUMBER")
            result += values.PageNumber;
        else
            result += values.ProbandName;
        done = match.capturedEnd();
    }
    result += QStringView(text).mid(done);
    return result;
}

QString ProbandNameText(const GF_WachlarzProjekt& project, const VX_Baza& base, int nameMode)
{
    if (project.DanePrzodkowTypKsiegi != 0)
        return project.DanePrzodkowPustaKsiegaProbant;
    QString text = project.ProbantText;
    if (!IsEditionXF() || !project.ProbanKsiegaMalzenska)
        return text;
    QString spouseName;
    if (base.FindPerson(project.ProbantID)) {
        if (const VX_Rodzina* family = base.FindFamily(project.ProbandUnionId)) {
            if (const VX_Osoba* spouse = base.FindPerson(family->Spouse(project.ProbantID)))
                spouseName = spouse->FormatName(nameMode);
        }
    }
    return text.replace(QStringLiteral("#IMIE_NAZWISKO_MALZONKA/I#"), spouseName, Qt::CaseInsensitive);
}

QString SectionHeaderText(const GF_WachlarzDraw& draw, bool all)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    if (!project.HeaderAddSectionName)
        return {};
    const bool laterPage = all || draw.PageInSection > 0;
    const auto name = [&](int stage) -> QString {
        switch (stage) {
        case 5:
            return LangText("SEKCJA_SCHEMAT_GRAFICZNY");
        case 6:
            return LangText("PDF_WYKAZ_OSOB");
        case 7:
            return laterPage ? project.PageSchematNarracyjnyTitle : QString();
        case 9:
            return laterPage ? project.PageIndeksTitle : QString();
        default:
            return {};
        }
    };
    if (!all)
        return name(draw.SectionStage);
    return name(5) + name(6) + name(7) + name(9);
}

void DrawFooter(GF_WachlarzDraw& draw, int number, double x1, double x2, double y)
{
    if (!(x2 > x1))
        return;
    const GF_WachlarzProjekt& project = *draw.Projekt;
    PdfDocument& document = *draw.Document;
    PdfStateGuard keepState(draw);
    const PlaceholderValues values = ValuesFor(draw, number);
    const QString text1 = ReplacePlaceholders(project.Footer1Text, values);
    const QString text2 = ReplacePlaceholders(project.Footer2Text, values);
    UseFont(draw, draw.FooterFont, project.FooterFont, text1 + text2 + QStringLiteral("^0123456789<> "),
            project.FooterFontColor);
    const double lineHeight = draw.LineHeight(draw.FooterFont.Id, draw.FooterFont.Size);
    draw.SetTextColor(project.FooterFontColor);

    int align1 = project.Footer1Align;
    int align2 = project.Footer2Align;
    if (project.WydrukDwustronny && number % 2 == 0) {
        align1 = Mirrored(align1);
        align2 = Mirrored(align2);
    }
    const double top = y + draw.MmToUnits(kTextGapMm);
    const double width = x2 - x1;
    // three lines at most, and no lower than the page's edge: what does not fit is cut
    const double room = std::min(3 * lineHeight, draw.PageHeight - top);
    const auto text = [&](const QString& t, int alignment) {
        const FittedText fitted = FitText(draw, draw.FooterFont.Id, t, draw.FooterFont.Size, width,
                                          FitRule{draw.FooterFont.Size, room, true});
        DrawFitted(draw, draw.FooterFont.Id, fitted, alignment, x1, top, width);
    };
    if (align1 == align2) {
        text(text1 + u' ' + text2, align1);
    } else {
        text(text1, align1);
        text(text2, align2);
    }
    SetRuleStyle(draw, project.FooterLineColor);
    document.DrawLine(x1, y, x2, y);
}

void DrawHeader(GF_WachlarzDraw& draw, int number, double x1, double x2, double y)
{
    ++draw.PageInSection;
    if (!(x2 > x1))
        return;
    const GF_WachlarzProjekt& project = *draw.Projekt;
    PdfStateGuard keepState(draw);
    const QString text = ReplacePlaceholders(project.HeaderText, ValuesFor(draw, number));
    const QString section = SectionHeaderText(draw, false);
    UseFont(draw, draw.HeaderFont, project.HeaderFont, text + SectionHeaderText(draw, true),
            project.HeaderFontColor);
    const double width = x2 - x1;
    if (draw.HeaderSize == -1) {
        int size = draw.HeaderFont.Size;
        while (size > kHeaderFloorSize && draw.TextWidth(draw.HeaderFont.Id, text, size) > width)
            --size;
        draw.HeaderSize = size;
    }
    const double lineHeight = draw.LineHeight(draw.HeaderFont.Id, draw.HeaderSize);
    draw.SetTextColor(project.HeaderFontColor);
    const double gap = draw.MmToUnits(kTextGapMm);
    // one line above the header line and one below it: what does not fit is cut
    const int id = draw.HeaderFont.Id;
    DrawFitted(draw, id, FitText(draw, id, text, draw.HeaderSize, width, FitRule{draw.HeaderSize, lineHeight, true}),
               project.HeaderAlign, x1, y - lineHeight - gap, width);
    if (!section.isEmpty()) {
        const int size = ClampTextSize(draw.HeaderFont.Size - 1);
        DrawFitted(draw, id,
                   FitText(draw, id, section, size, width,
                           FitRule{kHeaderFloorSize, draw.LineHeight(id, size), true}),
                   1, x1, y + gap, width);
    }
    SetRuleStyle(draw, project.HeaderLineColor);
    DrawHeaderLine(draw, project.HeaderLineStyle, x1, x2, y, lineHeight);
}
