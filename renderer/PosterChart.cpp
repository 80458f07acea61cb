#include "renderer/PosterChart.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"
#include "platform/pdf/PdfOptions.h"
#include "renderer/BookFailure.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageFrame.h"
#include "renderer/HitList.h"
#include "renderer/PageBackground.h"
#include "renderer/PageSetup.h"
#include "renderer/PosterLayout.h"
#include "renderer/TitlePage.h"

#include <memory>
#include <utility>

namespace {

const int kWhite = RgbColour(255, 255, 255);
const int kGrey = RgbColour(128, 128, 128);

bool Fail(QString* message, const QString& text)
{
    if (message)
        *message = text;
    return false;
}

// The fonts of the header lines, footer, badges and boxes; the boxes' rich text in the
// chart font's face, upright unless the face is described italic.
void SelectPosterFonts(GF_WachlarzDraw& draw)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    draw.HeaderFont = draw.SelectFont(project.HeaderFont, project.HeaderText, project.HeaderFontColor);
    draw.PosterHeader2Font = draw.SelectFont(project.Header2Font, project.Header2Text, project.Header2FontColor);
    draw.FooterFont = draw.SelectFont(project.FooterFont, project.Footer1Text, project.FooterFontColor);
    draw.PosterLabelFont = draw.SelectFont(QStringLiteral("Segoe Print, 10pt"), QString(), 0);
    const ParsedFont chart = ParseFontText(project.cPageSchematGraficznyFontName);
    draw.RichText.Regular = draw.SelectFontCached(QString(), chart.Face, chart.Bold, chart.Italic);
    draw.RichText.Bold = draw.SelectFontCached(QString(), chart.Face, true, chart.Italic);
    draw.RichText.Italic = -1;
    draw.RichText.BoldItalic = -1;
    draw.RichText.Size = chart.Size;
}

// One header line centred across the page below y; y moves below it.
void DrawHeaderLine(GF_WachlarzDraw& draw, const FontSlot& font, const QString& text, int colour,
                    double topCm, double& y)
{
    if (text.isEmpty())
        return;
    draw.SetTextColor(colour);
    y += draw.CmToUnits(topCm);
    draw.DrawAlignedText(font.Id, text, 1, 0, y, QString(), font.Size, draw.PageWidth, draw.PageHeight,
                         false, pdfopt::TextBoxTopFitted, false);
    y += draw.LineHeight(font.Id, font.Size);
}

// Header lines, footer and ornament; where the content below the ornament begins.
double DrawPageTexts(GF_WachlarzDraw& draw, const PosterLayout& layout)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    double y = layout.Top;
    DrawHeaderLine(draw, draw.HeaderFont, project.HeaderText, project.HeaderFontColor, project.HeaderTop, y);
    DrawHeaderLine(draw, draw.PosterHeader2Font, project.Header2Text, project.Header2FontColor,
                   project.Header2Top, y);
    if (!project.Footer1Text.isEmpty()) {
        draw.SetTextColor(project.FooterFontColor);
        const double f = draw.CmToUnits(project.FooterWidth);
        draw.DrawAlignedText(draw.FooterFont.Id, project.Footer1Text, project.Footer1Align,
                             layout.Width / 2 - f / 2,
                             layout.Height - layout.Top - draw.CmToUnits(project.FooterTop) - f, QString(),
                             draw.FooterFont.Size, f, f, false, pdfopt::TextBoxBottom, false);
    }
    const double height = draw.CmToUnits(project.PageTitleIMGHeight);
    const double spacing = draw.CmToUnits(project.PageTitleIMGSpaceY);
    const double top = y + spacing;
    if (const int image = AddTitlePicture(draw, project.PageTitleIMGType, project.PageTitleIMGFile)) {
        draw.Document->SelectImage(image);
        draw.Document->FitImage(0, top, layout.Width, height, 1, 1);
    }
    draw.SetTextColor(0);
    return top + height + spacing;
}

// The ordinary export: the poster inside its outer frame.
void PlaceOnOuterFrame(GF_WachlarzDraw& draw, int poster)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    PdfDocument& doc = *draw.Document;
    const double bx = draw.CmToUnits(project.FrameOutW - project.FrameInW) / 2;
    const double by = draw.CmToUnits(project.FrameOutH - project.FrameInH) / 2;
    doc.DrawCapturedPage(poster, bx, by, doc.PageWidth() - 2 * bx, doc.PageHeight() - 2 * by);
}

// The print version: the sheet centred on the roll page, its edges covered by white strips
// and cut lines where the roll page is larger.
void PlaceOnRoll(GF_WachlarzDraw& draw, int poster)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    PdfDocument& doc = *draw.Document;
    const double w = doc.PageWidth();
    const double h = doc.PageHeight();
    const double bx = draw.CmToUnits(project.FrameOutW - project.FrameInW) / 2;
    const double by = draw.CmToUnits(project.FrameOutH - project.FrameInH) / 2;
    const double x0 = (w - draw.CmToUnits(project.FrameOutW)) / 2;
    const double y0 = (h - draw.CmToUnits(project.FrameOutH)) / 2;
    doc.DrawCapturedPage(poster, x0 + bx, y0 + by, w - 2 * x0 - 2 * bx, h - 2 * y0 - 2 * by);
    const double strip = draw.CmToUnits(0.2);
    draw.SetLineAndFillColor(kWhite, kWhite);
    doc.DrawBox(x0, y0, w - 2 * x0, strip, pdfopt::ShapeFillStroke);
    doc.DrawBox(x0, h - y0 - strip, w - 2 * x0, strip, pdfopt::ShapeFillStroke);
    doc.DrawBox(x0, y0, strip, h - 2 * y0, pdfopt::ShapeFillStroke);
    doc.DrawBox(w - x0 - strip, y0, strip, h - 2 * y0, pdfopt::ShapeFillStroke);
    const double dash = draw.CmToUnits(0.2);
    const double gap = draw.CmToUnits(0.1);
    doc.SetLineWidth(draw.CmToUnits(0.05));
    draw.SetLineColor(kGrey);
    doc.SetLineDash(dash, gap);
    if (x0 > 0) {
        doc.DrawLine(x0, 0, x0, h);
        doc.DrawLine(w - x0 - 1, 0, w - x0 - 1, h);
    }
    if (y0 > 0) {
        doc.DrawLine(0, y0, w, y0);
        doc.DrawLine(0, h - y0, w, h - y0);
    }
    doc.SetLineDash(0, 0);
}

bool Export(GF_WachlarzDraw& draw, const QString& fileName, QString* message)
{
    PdfDocument& doc = *draw.Document;
    for (int entry : {pdfopt::InfoAuthor, pdfopt::InfoTitle, pdfopt::InfoSubject, pdfopt::InfoProducer})
        doc.SetInformation(entry, QString());
    doc.SetInformation(pdfopt::InfoCreator, LangText(QByteArray("PROGRAM_NAME_WWW_" + gEditionCode.toLatin1()).constData()));
    const bool printVersion = draw.Projekt->PosterPrintVersion;
    doc.AddPage();
    if (!SetupPage(draw, printVersion ? kPosterRollScale : kPosterOuterFrameScale)) {
        doc.DeletePages(doc.PageCount(), 1);
        return Fail(message, LangText("ZQ_BRAK_DOPASOWANIA_DO_ROLKI_PLOTERA"));
    }
    const int poster = doc.CapturePage(1);
    if (printVersion)
        PlaceOnRoll(draw, poster);
    else
        PlaceOnOuterFrame(draw, poster);
    // Written whole or not at all: a failed write leaves an earlier poster as it was.
    if (!doc.Save(fileName))
        return Fail(message, FormatChecked(LangText("ZQ_PLAKAT_BLAD_ZAPISU"), {doc.LastError()}));
    return true;
}

bool DrawPoster(GF_WachlarzDraw& draw, bool exporting, const QString& fileName, QString* message,
                QImage blank)
{
    GF_WachlarzProjekt& project = *gProjekt;
    draw.PreviewFlag = !exporting;
    project.PosterPreviewFlag = !exporting;
    draw.BeginDocument(project);
    draw.HitList.clear();
    draw.BackgroundPicture = -1;
    PdfDocument& doc = *draw.Document;
    doc.SetViewerPreference(pdfopt::ViewerFitWindow, 1);
    doc.SetViewerPreference(pdfopt::ViewerPageLayout, 2);
    doc.SetViewerPreference(pdfopt::ViewerOpenZoom, 2);
    SelectPosterFonts(draw);

    PageFrame(draw).BeginBarePage(exporting);
    PosterLayout layout;
    if (!ComputePosterLayout(draw, layout))
        return Fail(message, LangText("ZQ_ARKUSZ_ZA_MALY"));
    if (exporting)
        DrawBackgroundMask(draw);
    layout.OrnamentBottom = DrawPageTexts(draw, layout);
    DrawAncestorColumns(draw, layout);
    FrameObject placeholder{0};
    DrawPosterCentre(draw, layout, exporting, placeholder);
    doc.DeletePages(1, 1);
    // A state the drawing could not restore leaves a poster drawn wrongly.
    draw.Run.ThrowKept();

    if (!exporting) {
        const QImage image = doc.RenderPageToImage(1, 72.0 * draw.PreviewZoom, std::move(blank));
        if (image.isNull())
            return Fail(message, LangText("ZQ_PODGLAD_ZA_DUZY"));
        draw.PreviewImage = image;
        return true;
    }
    if (!Export(draw, fileName, message))
        return false;
    if (placeholder.Number == -1)
        draw.HitList.push_back(placeholder);
    return true;
}

} // namespace

void LoadPosterFonts(GF_WachlarzDraw& draw)
{
    if (!gProjekt)
        return;
    draw.Projekt = gProjekt;
    // selected in a document of their own: the drawing selects them again in its own
    std::unique_ptr<PdfDocument> document = std::exchange(draw.Document, std::make_unique<PdfDocument>());
    QHash<QString, int> fontCache = std::exchange(draw.FontCache, {});
    SelectPosterFonts(draw);
    draw.Document = std::move(document);
    draw.FontCache = std::move(fontCache);
}

bool DrawPosterChart(GF_WachlarzDraw& draw, bool exporting, const QString& fileName, QString* message,
                     QImage blank)
{
    if (!gProjekt)
        return Fail(message, LangText("ZQ_PLAKAT_BEZ_PROJEKTU"));
    try {
        return DrawPoster(draw, exporting, fileName, message, std::move(blank));
    } catch (...) {
        const QString reason = CurrentFailureReason();
        return Fail(message, exporting ? FormatChecked(LangText("ZQ_PLAKAT_BLAD_ZAPISU"), {reason}) : reason);
    }
}
