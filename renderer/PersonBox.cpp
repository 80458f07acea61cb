/*
 * Draws one poster box for a person, a couple's union or the add-a-child placeholder.
 * DrawPersonBox first settles what the box shows (person, text, photo or avatar) in ChooseContent,
 * then fills it, frames it, draws the number badge, places the picture and sets the text in
 * whatever area the picture leaves. DrawBadge may rewrite generation, number and kind, and
 * DrawPicture and the later steps see the rewritten values. The global gGradientCounter names each
 * box's gradient and is advanced once per drawn box, after its fill.
 */
#include "renderer/PersonBox.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Miniaturyunit.h"
#include "foundation/TextFormat.h"
#include "foundation/Zqosoba.h"
#include "renderer/BoxText.h"
#include "renderer/ConnectorLine.h"
#include "renderer/FramedPicture.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/RichText.h"

#include <QFileInfo>
#include <QRect>

namespace {

const int kWhite = RgbColour(255, 255, 255);
const int kGrey = RgbColour(128, 128, 128);
const int kSilver = RgbColour(192, 192, 192);
const int kBlack = 0;
// Floor for the union line's font size in DrawUnionText.
constexpr int kSmallestBoxTextSize = 6;

// Names the gradient of each box, so that no two boxes of a document share a shader.
int gGradientCounter = 1;

// An empty path answers false at once; a directory does not count.
bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// What one box shows, decided before anything is drawn.
struct BoxContent {
    const ZQ_Osoba* Person = nullptr;
    QString Picture;
    QString Text;
    bool Avatar = false;
    // A placeholder gets its picture but no fill and no frame.
    bool Placeholder = false;
    // Starts as the hint from the box's place; ChooseContent replaces it with the person's own sex
    // only in some cases.
    int Sex = 0;
};

// In the marriage book the partner is person 1 of side 1, else person 1 of side 2; otherwise
// person 2, else person 3, both of side 1.
const ZQ_Osoba* UnionPartner(const GF_WachlarzProjekt& project)
{
    const ZQ_Baza& base = project.Persons;
    if (project.ProbanKsiegaMalzenska) {
        const ZQ_Osoba* first = base.Find(1, 1);
        return first ? first : base.Find(1, 2);
    }
    const ZQ_Osoba* father = base.Find(2, 1);
    return father ? father : base.Find(3, 1);
}

bool ShowsPhotos(const GF_WachlarzProjekt& project)
{
    return project.PageSchematGraficznyZdjecia > 0 && project.PageSchematGraficznyZdjeciaType == 1;
}

bool ShowsAvatarsOnly(const GF_WachlarzProjekt& project)
{
    return project.PageSchematGraficznyZdjeciaType == 2;
}

// The cases are checked in order, and the first that matches decides. The blank template keeps
// only the sex hint. The union box gets only the marriage text. Number -1 of the children is the
// plus picture. Any other box looks up its person, children through FindChild.
BoxContent ChooseContent(const GF_WachlarzDraw& draw, int sexHint, int generation, int number,
                         int kind)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const bool showPhotos = ShowsPhotos(project);
    const bool avatarsOnly = ShowsAvatarsOnly(project);
    BoxContent content;
    content.Sex = sexHint;
    if (draw.TemplateMode)
        return content;
    if (kind == kUnionKind) {
        if (const ZQ_Osoba* partner = UnionPartner(project))
            content.Text = MarriageText(*partner);
        return content;
    }
    if (number == -1 && kind == kChildKind) {
        content.Picture = gProgramFolder + QStringLiteral("/IMG/plus.png");
        content.Placeholder = true;
        return content;
    }
    content.Person = generation > 0 ? project.Persons.Find(number, kind)
                                    : FindChild(project.Persons, number);
    if (!content.Person)
        return content;
    const ZQ_Osoba& person = *content.Person;
    // Other boxes keep the hint, so their colours follow the place in the chart rather than the
    // data.
    if (kind == kChildKind || (!project.ProbanKsiegaMalzenska && number == 1))
        content.Sex = person.Plec;
    int lines = 0;
    QString text = person.BoxText(project.ProbanKsiegaMalzenska, number, kind, generation, lines);
    if (person.FirstPlacing > 0)
        text += QStringLiteral("\r\n") + FormatChecked(LangText("LABEL_ZQ_PIERWSZE_MIEJSCE"), {person.FirstPlacing});
    // Names and places come from the data: a "<b>" or "$%$" in them is text, not markup.
    content.Text = EscapeRichText(text);
    // With pictures off no photo is looked up, so only avatars-only mode can still give the box a
    // picture.
    QString photo = project.PageSchematGraficznyZdjecia == 0 ? QString() : person.PhotoPath(false);
    if (draw.PreviewFlag && !avatarsOnly && !photo.isEmpty() && gMiniatury)
        photo = gMiniatury->ThumbnailPath(photo);
    if (FileExists(photo) && !avatarsOnly)
        content.Picture = photo;
    // Avatars-only mode always uses the avatar. Photo mode uses it only when no photo file was
    // found. For sex 2 AvatarFile gives "", so the box ends up with no picture and its text keeps
    // the whole area.
    if ((content.Picture.isEmpty() && showPhotos) || avatarsOnly) {
        content.Picture = AvatarFile(person.Plec);
        content.Avatar = true;
    }
    return content;
}

// Fill of the box (step by sex): flat at a level, or a gradient of the sex's two colours.
void FillBox(GF_WachlarzDraw& draw, const BoxContent& content, double x, double y, double width,
             double height, int generation)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const int s = content.Sex;
    const bool emptySkipped = !content.Person && project.SkipEmptyFrame(generation) && generation != 0;
    bool flat = false;
    int level = 0;
    if (s == -1 && project.PageSchematGraficznyOFillStyle == 0) {
        flat = true;
        level = project.PageSchematGraficznyOFillStyleTransparentLevel;
    } else if (s == 0 && project.PageSchematGraficznyKFillStyle == 0) {
        flat = true;
        level = project.PageSchematGraficznyKFillStyleTransparentLevel;
    } else if ((s == 1 && project.PageSchematGraficznyMFillStyle == 0) || s == 2) {
        flat = true;
        level = project.PageSchematGraficznyMFillStyleTransparentLevel;
    }
    if (emptySkipped) {
        flat = true;
        level = 0;
    }
    if (flat) {
        if (s == 2 || emptySkipped)
            draw.SetLineAndFillColor(kGrey, kWhite);
        else
            draw.SetLineAndFillColor(project.SexColor(0, s), project.SexColor(0, s));
        draw.Document->SetTransparency(100 - level);
    } else {
        draw.SetLineColor(project.SexColor(0, s));
        // The gradient spans from one box width left of the box to one width right of it, and is
        // named by the running counter.
        FillGradientBox(draw, project.SexColor(0, s), project.SexColor(1, s), qRound(x - width),
                        qRound(y), qRound(x + 2 * width), QString::number(gGradientCounter));
    }
    if (!content.Placeholder)
        draw.Document->DrawBox(x, y, width, height, pdfopt::ShapeFillStroke);
    // Resets the transparency so the frame and text are drawn opaque.
    draw.Document->SetTransparency(0);
}

// The white band and the thin line of the sex's frame colour around the box.
void DrawFrame(GF_WachlarzDraw& draw, const BoxContent& content, double x, double y,
               double width, double height, int generation)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    PdfDocument& doc = *draw.Document;
    // The 0.9 mm white band is stroked first and the 0.3 mm coloured line over its middle, so the
    // white shows on both sides of the line.
    if (!content.Placeholder) {
        doc.SetLineWidth(draw.MmToUnits(0.9));
        draw.SetLineAndFillColor(kWhite, kWhite);
        doc.DrawBox(x, y, width, height, pdfopt::ShapeStroke);
    }
    int line = project.SexColor(2, content.Sex);
    if (IsSexUnknown(content.Sex))
        line = kGrey;
    if (!content.Person && project.SkipEmptyFrame(generation) && generation != 0)
        line = kBlack;
    doc.SetLineWidth(draw.MmToUnits(0.3));
    draw.SetLineAndFillColor(line, kWhite);
    if (!content.Placeholder)
        doc.DrawBox(x, y, width, height, pdfopt::ShapeStroke);
    // The mourning mark: a 5 mm diagonal across the corner at x + width, y.
    if (content.Person && content.Person->Zg)
        doc.DrawLine(x + width - draw.MmToUnits(5), y, x + width, y + draw.MmToUnits(5));
}

// The genealogical number in a circle beside the box; the numbers the rest of the box uses.
void DrawBadge(GF_WachlarzDraw& draw, double x, double y, double width, double height,
               int& generation, int& number, int& kind)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const bool single = !project.ProbanKsiegaMalzenska;
    const bool show = project.PageSchematGraficznyShowIndexGenealogiczny;
    const double r = draw.MmToUnits(3);
    double cx = 0;
    double cy = 0;
    bool drawn = false;
    // Only in single mode. With siblings added, every child box is renumbered 1/1/1 for the rest
    // of the box (picture layout included), and only the last child gets the badge, which then
    // reads 1.
    if (single && project.ProbantAddRodzenstwo && kind == kChildKind && number > 0) {
        if (show && number == CountOfKind(project.Persons, kChildKind)) {
            cx = x + width / 2;
            cy = y + height + draw.MmToUnits(3.5);
            drawn = true;
        }
        generation = number = kind = 1;
    } else if (show && single && kind != kChildKind && number == 1) {
        cx = x + width / 2;
        cy = y + height + draw.MmToUnits(3.5);
        drawn = true;
        generation = number = kind = 1;
    } else if (show && single && generation == 2) {
        // A box right of the page's middle gets its badge on its left side, any other box on its
        // right, 1 mm from the box.
        cx = x > draw.PageWidth / 2 ? x - draw.MmToUnits(1) - r : x + width + r + draw.MmToUnits(1);
        cy = y + height / 2;
        drawn = true;
    }
    if (!drawn)
        return;
    draw.SetLineAndFillColor(project.PageSchematGraficznyKolorIndexLinia, kWhite);
    draw.Document->DrawCircle(cx, cy, r, pdfopt::ShapeFillStroke);
    draw.SetTextColor(project.PageSchematGraficznyKolorIndex);
    const int font = draw.PosterLabelFont.Id != -1
        ? draw.PosterLabelFont.Id
        : draw.SelectFontCached(QString(), QStringLiteral("Tahoma"), false, false);
    // centred in the circle's height too, as the connectors' labels are
    const int size = static_cast<int>(r);
    const double top = cy - draw.LineHeight(font, size) / 2;
    draw.DrawAlignedText(font, QString::number(number), 1, cx - r, top, QString(), size, 2 * r,
                         2 * r, false, pdfopt::TextBoxTop, false);
}

QRect WholePoints(double x1, double y1, double x2, double y2)
{
    return QRect(qRound(x1), qRound(y1), qRound(x2 - x1), qRound(y2 - y1));
}

struct TextArea {
    double X, Y, Width, Height;
};

// The picture of the box where its generation puts it; the text area left for the text.
TextArea DrawPicture(GF_WachlarzDraw& draw, const BoxContent& content, double x, double y,
                     double width, double height, int generation)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const double mm = draw.MmToUnits(1);
    TextArea area{x + mm, y, width - 2 * mm, height};
    if (content.Picture.isEmpty())
        return area;
    const bool family = project.ProbanKsiegaMalzenska;
    const bool rows32 = project.AddOneGeneration;
    const double middle = draw.PageWidth / 2;
    // Family-mode generations are one lower, so +1 makes the cases below match single mode.
    const int g = family ? generation + 1 : generation; // in single-mode numbering
    PictureFrame frame;
    frame.Horizontal = 1;
    frame.Vertical = 1;
    frame.Shape = content.Placeholder || content.Avatar ? FrameNone : project.PageSchematGraficznyZdjecia;
    frame.OutlineColour = kSilver;
    QRect rect;
    // Child placeholder: the plus picture fills the box, inset 1 mm, and the area is returned
    // unchanged.
    if (generation == 0 && content.Placeholder) {
        rect = WholePoints(x + mm, y + mm, x + width - mm, y + height - mm);
    } else if (generation == 0) {
        rect = WholePoints(x + mm, y + 2 * mm, x + 0.3 * width - mm, y + height - mm);
        area = {x + 0.3 * width + mm, y, 0.7 * width - 2 * mm, height};
    } else if (g <= 2) {
        rect = WholePoints(x, y + 2 * mm, x + width, y + 0.4 * height);
        frame.Vertical = 2;
        area = {x + mm, y + 0.4 * height, width - 2 * mm, 0.6 * height};
    } else if (g >= 6) {
        if (x < middle) {
            rect = WholePoints(x + mm, y + mm, x + 0.25 * width - mm, y + height - mm);
            area = {x + 0.25 * width + mm, y, 0.75 * width - 2 * mm, height};
        } else {
            rect = WholePoints(x + 0.75 * width + mm, y + mm, x + width - mm, y + height - mm);
            area = {x + mm, y, 0.75 * width - 2 * mm, height};
        }
    } else {
        frame.Vertical = 2;
        const bool left = x <= middle;
        const bool outerHalf = g == 4 && !rows32;
        double from = x;
        double to = x + width;
        if (g == 5) {
            // the whole width above the box
        } else if (outerHalf == left) {
            to = x + width / 2;
        } else {
            from = x + width / 2;
        }
        rect = WholePoints(from, y - height, to, y - mm);
    }
    DrawFramedPicture(draw, content.Picture, rect, frame);
    return area;
}

// The couple's marriage on one line: at MaxFontSize, smaller while it is wider than the box,
// never below 6 points, cut with an ellipsis when even that is too wide.
void DrawUnionText(GF_WachlarzDraw& draw, int font, const QString& text, const TextArea& area)
{
    // Example: MaxFontSize 10 and a text that first fits at 8 gives size 8. A MaxFontSize below 6
    // starts at 6.
    int size = qMax(kSmallestBoxTextSize, draw.Projekt->MaxFontSize);
    while (size > kSmallestBoxTextSize && draw.TextWidth(font, text, size) > area.Width)
        --size;
    draw.DrawAlignedText(font, ElideToWidth(draw, font, size, text, area.Width), 1, area.X, area.Y,
                         QString(), size, area.Width, area.Height, false, pdfopt::TextBoxTopNoWrap, false);
}

} // namespace

bool BoxesShowAvatars(const GF_WachlarzProjekt& project)
{
    return ShowsPhotos(project) || ShowsAvatarsOnly(project);
}

QString AvatarFile(int sex)
{
    // Only sexes 0 and 1 have avatars.
    if (sex == 0)
        return gProgramFolder + QStringLiteral("/IMG/k2.png");
    if (sex == 1)
        return gProgramFolder + QStringLiteral("/IMG/m2.png");
    return QString();
}

const ZQ_Osoba* FindChild(const ZQ_Baza& base, qint64 number)
{
    return base.Find(number, kChildKind);
}

// A linear scan over the whole base on every call.
int CountOfKind(const ZQ_Baza& base, int kind)
{
    int count = 0;
    for (int i = 0; i < base.Count(); ++i)
        count += base.At(i).Type == kind ? 1 : 0;
    return count;
}

QString MarriageText(const ZQ_Osoba& person)
{
    const QString date = person.ZwData.FormatText(false, true);
    // The leading blank is always there: an empty date and place give " ", a date alone gives "
    // date".
    return QLatin1Char(' ') + (date + QLatin1Char(' ') + person.ZwMsc).trimmed();
}

bool AboveRepeatedAncestor(const ZQ_Baza& base, qint64 number, int kind)
{
    // Walks the descendants in halving numbers, stopping before 1. Number 12 checks 6, then 3.
    for (qint64 child = number / 2; child > 1; child /= 2) {
        const ZQ_Osoba* person = base.Find(child, kind);
        if (person && person->FirstPlacing > 0)
            return true;
    }
    return false;
}

bool PersonHasPicture(const GF_WachlarzDraw& draw, qint64 number, int kind)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    // The checks run in order: pictures off gives false, sex avatars give true, and otherwise only
    // the person's photo file decides.
    if (project.PageSchematGraficznyZdjecia == 0)
        return false;
    if (project.PageSchematGraficznyZdjecia > 0 && project.PageSchematGraficznyZdjeciaPokazAvatarPlci)
        return true;
    const ZQ_Osoba* person = project.Persons.Find(number, kind);
    return person && FileExists(person->PhotoPath(false));
}

void DrawPersonBox(GF_WachlarzDraw& draw, double x, double y, double width, double height,
                   int sexHint, int generation, int number, int kind)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const BoxContent content = ChooseContent(draw, sexHint, generation, number, kind);
    const bool missing = !content.Person && !content.Placeholder && kind != kUnionKind;
    // Only exports with a skip setting drop a missing person's box. The template draws every box.
    if (missing && !draw.TemplateMode && generation > 0 && project.SkipEmptyFramePoster(generation))
        return;
    // Entered with the numbers before DrawBadge can rewrite them, so a hit maps back to the box's
    // own person.
    if (kind != kUnionKind && !draw.TemplateMode)
        draw.HitList.push_back(FrameObject{number, kind, x, y, width, height});
    FillBox(draw, content, x, y, width, height, generation);
    DrawFrame(draw, content, x, y, width, height, generation);
    // Advanced for flat boxes too, so each box's gradient name differs from every earlier one.
    ++gGradientCounter;
    DrawBadge(draw, x, y, width, height, generation, number, kind);
    const TextArea area = DrawPicture(draw, content, x, y, width, height, generation);
    draw.SetTextColor(project.SexTextColor(content.Sex));
    const int font = draw.RichText.Regular;
    if (content.Person && !content.Text.isEmpty()) {
        // Person text is rich text, already escaped in ChooseContent. The union's plain line takes
        // the single-line path.
        FitRichTextInBox(draw, font, area.Height / 5, content.Text, area.X, area.Y, area.Width,
                         area.Height, 0);
    } else if (kind == kUnionKind && !content.Text.isEmpty()) {
        DrawUnionText(draw, font, content.Text, area);
    }
    // Restores black so later drawing does not keep the sex's text colour.
    draw.SetTextColor(kBlack);
}
