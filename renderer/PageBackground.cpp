#include "renderer/PageBackground.h"

#include "foundation/GfTlo.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/Rotate.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PdfStateGuard.h"

#include <QRectF>

#include <cmath>

namespace {

void FillBox(GF_WachlarzDraw& draw, int colour, const QRectF& box)
{
    draw.SetFillColor(colour);
    draw.Document->DrawBox(box.x(), box.y(), box.width(), box.height(), pdfopt::ShapeFill);
}

// Fills a box with a named two-colour axial shader from one point to another.
void FillAxial(GF_WachlarzDraw& draw, const QString& name, QPointF from, int fromColour,
               QPointF to, int toColour, const QRectF& box)
{
    const ColorRecord a(fromColour);
    const ColorRecord b(toColour);
    const auto c = &GF_WachlarzDraw::ColorComponent;
    PdfDocument& document = *draw.Document;
    document.NewAxialShader(name, from.x(), from.y(), c(a.Red), c(a.Green), c(a.Blue), to.x(),
                            to.y(), c(b.Red), c(b.Green), c(b.Blue), 0);
    document.SetFillShader(name);
    document.DrawBox(box.x(), box.y(), box.width(), box.height(), pdfopt::ShapeFill);
}

// Circles from the page width inwards, one per point of radius, from ColorTo outside to
// nearly ColorFrom at the centre. A circle in the colour of the larger one before it would
// change nothing, so it is not drawn.
void DrawCircles(GF_WachlarzDraw& draw, const GF_Tlo& background)
{
    const double radius = draw.PageWidth;
    const ColorRecord from(background.ColorFrom);
    const ColorRecord to(background.ColorTo);
    const double stepRed = (from.Red - to.Red) / radius;
    const double stepGreen = (from.Green - to.Green) / radius;
    const double stepBlue = (from.Blue - to.Blue) / radius;
    int previous = -1;
    for (int h = 0; h < radius; ++h) {
        const int colour = RgbColour(to.Red + int(std::ceil(h * stepRed)),
                                     to.Green + int(std::ceil(h * stepGreen)),
                                     to.Blue + int(std::ceil(h * stepBlue)));
        if (colour == previous)
            continue;
        previous = colour;
        draw.SetFillColor(colour);
        draw.Document->DrawCircle(draw.PageWidth * 0.5, draw.PageHeight * 0.5, radius - h,
                                  pdfopt::ShapeFill);
    }
}

void DrawGradient(GF_WachlarzDraw& draw, const GF_Tlo& background)
{
    const double w = draw.PageWidth;
    const double h = draw.PageHeight;
    const int from = background.ColorFrom;
    const int to = background.ColorTo;
    const QString first = QStringLiteral("Test1");
    const QString second = QStringLiteral("Test2");
    const QRectF page(0, 0, w, h);
    const int form = background.GradientType;
    switch (form) {
    case 0:
        FillAxial(draw, first, {0, 0}, from, {w, 0}, to, page);
        break;
    case 1:
        FillAxial(draw, first, {0, 0}, from, {0, h}, to, page);
        break;
    case 2:
        FillAxial(draw, first, {0, 0}, from, {w, h}, to, page);
        break;
    case 3:
    case 4:
    case 5: {
        // a vertical band of ColorTo at a quarter, half or three quarters of the width
        const double s = w * 0.25 * (form - 2);
        FillAxial(draw, first, {0, 0}, from, {s + 3, 0}, to, QRectF(0, 0, s + 1, h));
        FillAxial(draw, second, {s - 3, 0}, to, {w, 0}, from, QRectF(s - 1, 0, w, h));
        break;
    }
    case 6:
    case 7:
    case 8: {
        const double s = h * 0.25 * (form - 5);
        FillAxial(draw, first, {0, 0}, from, {0, s + 3}, to, QRectF(0, 0, w, s + 1));
        FillAxial(draw, second, {0, s - 3}, to, {0, h}, from, QRectF(0, s - 1, w, h));
        break;
    }
    case kGradientCircles:
        DrawCircles(draw, background);
        break;
    default:
        break;
    }
}

void DrawPicture(GF_WachlarzDraw& draw, const GF_Tlo& background, bool full)
{
    PdfDocument& document = *draw.Document;
    QRectF box(0, 0, draw.PageWidth, draw.PageHeight);
    if (full) {
        if (IsEditionZQ())
            FillBox(draw, background.ColorTla, box);
        box = BackgroundPictureBox(draw);
    }
    if (draw.BackgroundPicture == -1 && !full && !draw.BackgroundImage.isNull()) {
        // the prepared picture as the renderer drew it, not decoded again from its file
        draw.BackgroundPicture = document.AddImage(draw.BackgroundImage, pdfopt::ImageOpaque);
    }
    if (draw.BackgroundPicture == -1) {
        const QString file = full ? TextureFile(background) : background.PreparedImage();
        const int option = file.contains(QStringLiteral(".png"), Qt::CaseInsensitive)
            ? pdfopt::ImageWithAlpha
            : pdfopt::ImageOpaque;
        draw.BackgroundPicture = file.isEmpty() ? 0 : document.AddImageFromFile(file, option);
    }
    if (draw.BackgroundPicture > 0 && document.SelectImage(draw.BackgroundPicture))
        document.DrawImage(box.x(), box.y(), box.width(), box.height());
    else
        FillBox(draw, background.ColorFrom, box);
}

} // namespace

QRectF BackgroundPictureBox(const GF_WachlarzDraw& draw)
{
    return QRectF(draw.CmToUnits(draw.ExtraWidth * 0.5), draw.CmToUnits(draw.ExtraHeight * 0.5),
                  draw.PageWidth - draw.CmToUnits(draw.ExtraWidth),
                  draw.PageHeight - draw.CmToUnits(draw.ExtraHeight));
}

QString TextureFile(const GF_Tlo& background)
{
    if (background.Texture == kOwnTexture)
        return background.TextureCustomFile;
    if (background.Texture < 0 || background.Texture > kOwnTexture)
        return {};
    return gProgramFolder + QStringLiteral("/IMG/Texture%1.jpg").arg(background.Texture + 1);
}

void DrawPageBackground(GF_WachlarzDraw& draw, bool full)
{
    const GF_Tlo& background = draw.Projekt->Tlo;
    if (background.Type < BackgroundPlain || background.Type >= BackgroundNone)
        return;
    PdfStateGuard keepState(draw);
    switch (background.Type) {
    case BackgroundPlain:
        FillBox(draw, background.ColorFrom, QRectF(0, 0, draw.PageWidth, draw.PageHeight));
        break;
    case BackgroundGradient:
        DrawGradient(draw, background);
        break;
    default:
        DrawPicture(draw, background, full);
        break;
    }
}

void DrawBackgroundMask(GF_WachlarzDraw& draw)
{
    const GF_Tlo& background = draw.Projekt->Tlo;
    PdfStateGuard keepState(draw);
    draw.Document->SetTransparency(background.Maska);
    draw.SetLineAndFillColor(background.MaskaColor, background.MaskaColor);
    draw.Document->DrawBox(0, 0, draw.PageWidth, draw.PageHeight, pdfopt::ShapeFillStroke);
}
