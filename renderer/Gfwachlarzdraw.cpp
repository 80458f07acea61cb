#include "renderer/Gfwachlarzdraw.h"

#include "foundation/Filetemplates.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Rotate.h"
#include "foundation/Utilfunction.h"
#include "platform/pdf/PdfDecodedCopies.h"

#include <cmath>

GF_WachlarzDraw* gWachlarzDraw = nullptr;

namespace {

const QString kSymbolFace = QStringLiteral("Wingdings");

QString FontKey(const QString& face, bool bold, bool italic)
{
    if (bold && italic)
        return face + QStringLiteral(" [BoldItalic]");
    if (bold)
        return face + QStringLiteral(" [Bold]");
    if (italic)
        return face + QStringLiteral(" [Italic]");
    return face;
}

double NonNegative(double value)
{
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

} // namespace

int ClampTextSize(int size)
{
    return qBound(kMinTextSize, size, kMaxTextSize);
}

GF_WachlarzDraw::GF_WachlarzDraw() : Document(std::make_unique<PdfDocument>()) {}

void GF_WachlarzDraw::BeginDocument(GF_WachlarzProjekt& project, PictureCopies copies)
{
    Projekt = &project;
    Document = copies == PictureCopies::OwnedByTheDocument
                   ? std::make_unique<PdfDocument>(std::make_shared<PdfDecodedCopies>())
                   : std::make_unique<PdfDocument>();
    ForgetDocument();
}

void GF_WachlarzDraw::EndDocument()
{
    Document.reset();
    SubsetChars.clear();
    ProbandName.clear();
    RichTextLines.clear();
    ForgetDocument();
}

void GF_WachlarzDraw::ForgetDocument()
{
    BackgroundPicture = -1;
    FontCache.clear();
    for (FontSlot* slot : {&ChartFrameHeaderFont, &ChartFrameDescriptionFont, &DescendantNamesFont,
                           &DescendantDescriptionsFont, &DescendantIndexFont, &PersonListTextFont,
                           &PersonListCaptionFont, &PageLinkFont, &FooterFont, &HeaderFont,
                           &GenerationBoxFont, &PosterHeader2Font, &PosterLabelFont})
        *slot = FontSlot{};
    RichText = RichTextFonts{};
    CachedLeftMargin = -1.0;
    CachedRightMargin = -1.0;
    HeaderSize = -1;
    FrontPages = 0;
    MissingPhotos.clear();
    Run = BookRun{};
    SetSectionStage(-1);
}

// --- Units ---

double GF_WachlarzDraw::CmToUnits(double cm) const
{
    return cm * 0.39370078740157477 * PointsPerInch;
}

double GF_WachlarzDraw::MmToUnits(double mm) const
{
    return CmToUnits(mm * 0.1);
}

double GF_WachlarzDraw::UnitsToCm(double points) const
{
    return points / PointsPerInch * 2.54;
}

// --- Colours ---

double GF_WachlarzDraw::ColorComponent(double value)
{
    return value / 255.0;
}

void GF_WachlarzDraw::SetTextColor(int colour)
{
    const ColorRecord c(colour);
    Document->SetTextColor(ColorComponent(c.Red), ColorComponent(c.Green), ColorComponent(c.Blue));
}

void GF_WachlarzDraw::SetLineColor(int colour)
{
    const ColorRecord c(colour);
    Document->SetLineColor(ColorComponent(c.Red), ColorComponent(c.Green), ColorComponent(c.Blue));
}

void GF_WachlarzDraw::SetFillColor(int colour)
{
    const ColorRecord c(colour);
    Document->SetFillColor(ColorComponent(c.Red), ColorComponent(c.Green), ColorComponent(c.Blue));
}

void GF_WachlarzDraw::SetLineAndFillColor(int lineColour, int fillColour)
{
    SetLineColor(lineColour);
    SetFillColor(fillColour);
}

// --- Fonts and text ---

FontSlot GF_WachlarzDraw::SelectFont(const QString& description, const QString& characters,
                                     int colour)
{
    const ParsedFont parsed = ParseFontText(description);
    FontSlot slot;
    slot.Id = SelectFontCached(characters, parsed.Face, parsed.Bold, parsed.Italic);
    slot.Size = ClampTextSize(parsed.Size);
    Document->SetTextSize(slot.Size);
    SetTextColor(colour);
    return slot;
}

int GF_WachlarzDraw::SelectFontCached(const QString& characters, const QString& face, bool bold,
                                      bool italic)
{
    Q_UNUSED(characters);
    const QString key = FontKey(face, bold, italic);
    auto found = FontCache.constFind(key);
    if (found == FontCache.constEnd()) {
        const int id = key == kSymbolFace ? Document->AddSymbolFont() : Document->AddFont(key);
        found = FontCache.insert(key, id);
    }
    Document->SelectFont(found.value());
    return found.value();
}

double GF_WachlarzDraw::LineHeight(int fontId, int size)
{
    Document->SelectFont(fontId);
    Document->SetTextSize(ClampTextSize(size));
    return Document->LineHeight();
}

double GF_WachlarzDraw::TextWidth(int fontId, const QString& text, int size)
{
    Document->SelectFont(fontId);
    Document->SetTextSize(ClampTextSize(size));
    return Document->TextWidth(text);
}

double GF_WachlarzDraw::WrappedTextHeight(int fontId, const QString& text, double width,
                                          const QString& face, int size, bool bold, int* lines)
{
    if (fontId == -1)
        SelectFontCached(text, face, bold, false);
    else
        Document->SelectFont(fontId);
    const double lineHeight = LineHeight(Document->SelectedFont(), size);
    const int count = Document->WrappedLineCount(width, text);
    if (lines)
        *lines = count;
    return count * lineHeight;
}

double GF_WachlarzDraw::DrawAlignedText(int fontId, const QString& text, int alignment, double x,
                                        double y, const QString& face, int size, double width,
                                        double height, bool bold, int option, bool shrink)
{
    const QString drawn = text.isEmpty() ? QStringLiteral(" ") : text;
    if (fontId == -1)
        SelectFontCached(drawn, face, bold, false);
    else
        Document->SelectFont(fontId);
    int fitted = ClampTextSize(size);
    Document->SetTextSize(fitted);
    while (shrink && fitted > kShrinkFloorSize && Document->TextWidth(drawn) > width) {
        --fitted;
        Document->SetTextSize(fitted);
    }
    const double lineHeight = Document->LineHeight();
    Document->SetTextAlign(alignment);
    return DrawTextBox(x, y, width, height, drawn, option) * lineHeight;
}

void GF_WachlarzDraw::SetTextStyle(int alignment, int fontId, int size, int colour)
{
    Document->SetTextAlign(alignment);
    Document->SelectFont(fontId);
    Document->SetTextSize(ClampTextSize(size));
    SetTextColor(colour);
}

int GF_WachlarzDraw::DrawTextBox(double x, double y, double width, double height,
                                 const QString& text, int option)
{
    if (text.isEmpty())
        return 0;
    return Document->DrawTextBox(x, y, width, height, text, option);
}

// --- Lines ---

void GF_WachlarzDraw::DrawStyledLine(double x1, double y1, double x2, double y2, int colour,
                                     double width, bool dashed, double dash)
{
    SetLineColor(colour);
    Document->SetLineWidth(MmToUnits(width));
    if (dashed)
        Document->SetLineDash(dash, dash);
    else
        Document->SetLineDash(0.0, 0.0);
    Document->DrawLine(x1, y1, x2, y2);
}

void GF_WachlarzDraw::DrawDashedSeparator(double x1, double y1, double x2, double y2, int colour,
                                          bool solid)
{
    SetLineColor(colour);
    Document->SetLineWidth(MmToUnits(1.0 / 6.0));
    if (!solid)
        Document->SetLineDash(MmToUnits(2.0 / 3.0), MmToUnits(2.0 / 3.0));
    Document->DrawLine(x1, y1, x2, y2);
    Document->SetLineWidth(MmToUnits(0.5));
    Document->SetLineDash(0.0, 0.0);
}

// --- Margins ---

double GF_WachlarzDraw::LeftMargin()
{
    CacheMargins();
    return LeftHandPage() ? CachedRightMargin : CachedLeftMargin;
}

double GF_WachlarzDraw::RightMargin()
{
    CacheMargins();
    return LeftHandPage() ? CachedLeftMargin : CachedRightMargin;
}

void GF_WachlarzDraw::CacheMargins()
{
    if (CachedLeftMargin == -1.0)
        CachedLeftMargin = CmToUnits(NonNegative(Projekt->PageMarginLeft));
    if (CachedRightMargin == -1.0)
        CachedRightMargin = CmToUnits(NonNegative(Projekt->PageMarginRight));
}

bool GF_WachlarzDraw::LeftHandPage() const
{
    // the empty first page makes odd selected pages the even, left-hand printed pages
    return Projekt->WydrukDwustronny && Document->SelectedPage() % 2 == 1;
}

// --- Sections and template shapes ---

void GF_WachlarzDraw::SetSectionStage(int stage)
{
    SectionStage = stage;
    PageInSection = -1;
}

QByteArray GF_WachlarzDraw::LoadTemplateShape(const QString& name) const
{
    if (!gFileTemplates)
        return {};
    const GF_FileTemplate* shape = gFileTemplates->Get(name, true);
    return shape ? shape->Data : QByteArray();
}
