#include "renderer/PersonsList.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "genealogy/LifeLines.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "platform/pdf/PdfOptions.h"
#include "renderer/BlankPlaces.h"
#include "renderer/BookContext.h"
#include "renderer/ChartNumbers.h"
#include "renderer/FramedPicture.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/TextFit.h"
#include "renderer/PageFrame.h"
#include "renderer/SectionPictures.h"

#include <QRect>

namespace {

constexpr double kCaptionBandMm = 20.0;
constexpr double kPhotoWidthCm = 4.0;
constexpr double kPhotoHeightCm = 5.0;
constexpr double kPhotoOffsetMm = 15.0;
constexpr double kRowStepMm = 9.0;
constexpr double kColumnIndentMm = 5.0;
constexpr double kNumberFieldMm = 14.0;
// Two numbers further up a line of ancestors would leave the 64-bit range.
constexpr qint64 kLargestParentChild = (qint64(1) << 61);

const QString kMarriageSign(QChar(0x221E));
const QString kDivorceSign(QChar(0x00F8));

// The tree person of the number; an ancestor met again stands for its first placing.
const VX_Osoba* ListedPerson(const QJ_Tree& tree, qint64 number)
{
    if (number < 1)
        return nullptr;
    const VX_Osoba* person = tree.FindPerson(number);
    if (person && person->RepeatMark != 0)
        person = tree.FindPerson(person->FirstOccurrence);
    return person;
}

const VX_Rodzina* LinkingUnion(const VX_Baza& base, const VX_Osoba* person)
{
    return person ? base.FindFamily(person->LinkingUnion) : nullptr;
}

QString FieldText(qint64 number)
{
    return QString::number(number == -1 ? 1 : number);
}

// The numbers of the persons placed as the parents of the number, father first; none past
// the 64-bit range.
QList<qint64> ParentNumbers(const BookContext& book, qint64 number)
{
    QList<qint64> numbers;
    if (number < 2 || number >= kLargestParentChild)
        return numbers;
    for (int parent = 0; parent < 2; ++parent) {
        const VX_Osoba* found = ListedPerson(book.Tree, 2 * number + parent);
        numbers.append(found && !IsOmittedBlank(book.Project, *found) ? found->AncestorNumber : 0);
    }
    return numbers;
}

// The field's width: 14 mm, or the number's width + 2 mm when that is wider; the number one
// point above the caption size.
double FieldWidth(GF_WachlarzDraw& draw, qint64 number, int size)
{
    const double p = draw.MmToUnits(1.0);
    const double textWidth = draw.TextWidth(draw.PersonListCaptionFont.Id, FieldText(number), size + 1);
    return textWidth > kNumberFieldMm * p ? textWidth + 2.0 * p : kNumberFieldMm * p;
}

// The width a field takes from the edge with the parents' numbers beside it.
double FieldSide(GF_WachlarzDraw& draw, const BookContext& book, qint64 number, int size)
{
    if (number == 0)
        return 0.0;
    double numbers = 0.0;
    for (const qint64 parent : ParentNumbers(book, number)) {
        if (parent != 0)
            numbers = std::max(numbers, draw.TextWidth(draw.PersonListCaptionFont.Id, QString::number(parent), size));
    }
    return FieldWidth(draw, number, size) + (numbers > 0.0 ? 2.0 * draw.MmToUnits(1.0) + numbers : 0.0);
}

// The field drawn with its number at size + 1 and the parents' numbers at size.
double DrawSizedNumberField(GF_WachlarzDraw& draw, const BookContext& book, qint64 number, double x, double y,
                            bool left, int size)
{
    if (number == 0)
        return 0.0;
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const FontSlot& font = draw.PersonListCaptionFont;
    const double p = draw.MmToUnits(1.0);
    const double width = FieldWidth(draw, number, size);
    const double fieldLeft = left ? x : x - width;
    draw.SetLineAndFillColor(project.PageWykazOsobLiniaRozdzielajacaColor, project.PageWykazOsobPoleNumerPrzodkaColor);
    draw.Document->SetLineDash(0.0, 0.0);
    draw.Document->DrawRoundedBox(fieldLeft, y - 4.0 * p, width, 8.0 * p, p, pdfopt::ShapeFillStroke);
    draw.SetTextColor(project.PageWykazOsobPokoleniaFontColor);
    draw.DrawAlignedText(font.Id, FieldText(number), 1, fieldLeft, y - 4.0 * p, QString(), size + 1, width, 8.0 * p,
                         false, 0, false);
    // The parents' numbers lead the reader on to the next generation.
    const double boxLeft = left ? fieldLeft + width + 2.0 * p : fieldLeft - 2.0 * p - 2.0 * width;
    const int alignment = left ? 0 : 2;
    const QList<qint64> parents = ParentNumbers(book, number);
    for (int parent = 0; parent < parents.size(); ++parent) {
        if (parents[parent] == 0)
            continue;
        const double top = parent == 0 ? y - 8.0 * p : y;
        draw.DrawAlignedText(font.Id, QString::number(parents[parent]), alignment, boxLeft, top, QString(), size,
                             2.0 * width, 8.0 * p, false, parent == 0 ? 2 : 0, false);
    }
    return width;
}

// Below the top line of a block: the photograph's offset, the photograph, the gap under it
// and the rows; above it the parents' numbers and the caption, in this band.
constexpr double kAboveMm = 8.0;
constexpr double kUnderPhotoMm = 2.5;
// Between a photograph and the edge of its half of the page.
constexpr double kPhotoInsetMm = 2.0;
// The designed number of blocks stays on a page while they shrink to this share at most.
constexpr double kLeastBlockScale = 0.8;

int DesignedPerPage(int kind)
{
    return kind == CompactBlock ? 4 : 2;
}

// The measures of one kind of block on the pages of this book: the designed ones wherever
// they fit. A page a little too short shrinks the photographs, the gaps and the rows
// together; a page much too short takes fewer blocks; a page too narrow for two
// photographs side by side narrows them, keeping their shape.
struct BlockGeometry {
    int PerPage = 2;
    double Pitch = 0.0;         // between the top lines of two blocks of a page
    double PhotoWidth = 0.0;
    double PhotoHeight = 0.0;
    double PhotoOffset = 0.0;   // the photograph's top below the top line
    double UnderPhoto = 0.0;    // between the photograph and the rows under it
    double RowStep = 0.0;
    double ProbandStep = 0.0;   // the proband's rows beside the photograph

    // The extent of the block below its top line.
    double Below(int kind) const
    {
        if (kind == CompactBlock)
            return PhotoOffset + 4 * RowStep;
        if (kind == ProbandBlock)
            return PhotoOffset + std::max(PhotoHeight, 5 * ProbandStep) + UnderPhoto + 4 * RowStep;
        return PhotoOffset + PhotoHeight + UnderPhoto + 5 * RowStep;
    }
};

BlockGeometry GeometryFor(GF_WachlarzDraw& draw, int kind)
{
    const double p = draw.MmToUnits(1.0);
    const PageFrame frame(draw);
    // the blocks end above the footer reserve
    const double usable = frame.Bottom() - frame.Top();
    const double width = frame.Width();
    const FontSlot& font = draw.PersonListTextFont;
    const double leastStep = draw.LineHeight(font.Id, kShrinkFloorSize) + p;
    BlockGeometry g;
    g.PhotoWidth = std::min(draw.CmToUnits(kPhotoWidthCm), std::max(p, width / 2.0 - 2 * kPhotoInsetMm * p));
    g.PhotoHeight = g.PhotoWidth * kPhotoHeightCm / kPhotoWidthCm;
    g.PhotoOffset = kPhotoOffsetMm * p;
    g.UnderPhoto = kUnderPhotoMm * p;
    g.RowStep = kRowStepMm * p;
    g.ProbandStep = std::max(leastStep, 0.2 * g.PhotoHeight);
    const double above = kAboveMm * p;
    const double band = usable - kCaptionBandMm * p;
    // as many blocks a page as the design puts there while they need to shrink a little at
    // most; fewer when they would have to shrink more; one shrunk as far as it must
    double scale = 1.0;
    for (g.PerPage = DesignedPerPage(kind);; --g.PerPage) {
        g.Pitch = band / g.PerPage;
        scale = std::min(1.0, std::max(0.0, g.Pitch - above) / g.Below(kind));
        if (scale >= kLeastBlockScale || g.PerPage == 1)
            break;
    }
    if (scale < 1.0) {
        // everything below the top line shrinks alike, the rows never below a line of text
        // and a millimetre
        g.PhotoWidth *= scale;
        g.PhotoHeight *= scale;
        g.PhotoOffset *= scale;
        g.UnderPhoto *= scale;
        g.RowStep = std::max(leastStep, g.RowStep * scale);
        g.ProbandStep = std::max(leastStep, 0.2 * g.PhotoHeight);
    }
    return g;
}

// The geometry and texts of one block, drawn on the current page.
class ListBlock {
public:
    ListBlock(GF_WachlarzDraw& draw, const BookContext& book, int generation, int kind, const BlockGeometry& geometry)
        : m_draw(draw), m_book(book), m_project(*draw.Projekt), m_p(draw.MmToUnits(1.0)), m_generation(generation),
          m_kind(kind),
          m_box(PageFrame(draw).Box()), m_top(m_box.top()), m_left(m_box.left()), m_width(m_box.width()),
          m_photoWidth(geometry.PhotoWidth), m_photoHeight(geometry.PhotoHeight), m_geometry(geometry)
    {
    }

    // The top line of the block at the index of its page's slots.
    double SlotTop(int index) const { return m_top + Mm(kCaptionBandMm) + index * m_geometry.Pitch; }

    // A number of 0 draws no field: the side of a parent the data does not name.
    void DrawFrame(double y, qint64 leftNumber, qint64 rightNumber, qint64 captionNumber)
    {
        const double right = m_box.right();
        m_draw.DrawStyledLine(m_left, y, right, y, m_project.PageWykazOsobLiniaRozdzielajacaColor, 0.2 * m_p, false, 0.0);
        m_draw.SetTextColor(m_project.PageWykazOsobPokoleniaFontColor);
        // the two fields with their parents' numbers share the width: their numbers shrink
        // until they do, and the captions take the room between them
        const FontSlot& font = m_draw.PersonListCaptionFont;
        int size = font.Size;
        const auto side = [&] {
            return std::max(FieldSide(m_draw, m_book, leftNumber, size), FieldSide(m_draw, m_book, rightNumber, size));
        };
        while (size > kShrinkFloorSize && 2 * side() + 2 * m_p > m_width)
            --size;
        DrawSizedNumberField(m_draw, m_book, leftNumber, m_left, y, true, size);
        DrawSizedNumberField(m_draw, m_book, rightNumber, right, y, false, size);
        const double x = m_left + side() + m_p;
        const double width = m_width - 2 * (side() + m_p);
        m_draw.SetTextColor(m_project.PageWykazOsobPokoleniaFontColor);
        const QString caption = LangText("LABEL_POKOLENIE").toUpper() + u' ' +
                                GenerationLabel(m_generation, m_project.PageWykazOsobPokoleniaInfoType > 0);
        double captionTop = y + m_p;
        if (m_draw.TextWidth(font.Id, caption, font.Size) <= width) {
            const double above = Mm(kAboveMm);
            DrawFitted(m_draw, font.Id,
                       FitText(m_draw, font.Id, caption, font.Size, width, FitRule{kShrinkFloorSize, above, true}), 1,
                       x, y - above, width, above, 2);
        } else {
            // the numbers beside it leave the heading no room: it keeps its number on a line of
            // its own under the fields and the mothers' numbers, smaller only where that line
            // is too low for it
            const double top = y + std::max(Mm(4.0), m_draw.LineHeight(font.Id, size)) + Mm(0.5);
            int headingSize = font.Size;
            while (headingSize > kShrinkFloorSize && top + m_draw.LineHeight(font.Id, headingSize) > y + ClearBelow())
                --headingSize;
            const FittedText own =
                FitText(m_draw, font.Id, caption, headingSize, m_width, FitRule{kShrinkFloorSize});
            captionTop = top + DrawFitted(m_draw, font.Id, own, 1, m_left, top, m_width);
        }
        const double below = std::max(m_p, y + m_geometry.PhotoOffset - m_p - captionTop);
        m_captionBottom = captionTop + DrawFitted(m_draw, font.Id,
                                                  FitText(m_draw, font.Id, GenerationCaption(m_generation, captionNumber),
                                                          font.Size, width, FitRule{kShrinkFloorSize, below, true}),
                                                  1, x, captionTop, width);
    }

    // The room under the top line that the photographs or the first row's text leave free.
    double ClearBelow() const
    {
        if (m_kind != CompactBlock)
            return m_geometry.PhotoOffset - m_p;
        const FontSlot& text = m_draw.PersonListTextFont;
        return m_geometry.PhotoOffset - m_draw.LineHeight(text.Id, text.Size);
    }

    // A picture, or the outline of an empty frame where none can be drawn.
    void DrawPhoto(int photoId, const VX_Osoba* person, double x, double y)
    {
        if (!DrawListPicture(m_draw, m_book.Base, photoId, person, x, y, m_photoWidth, m_photoHeight))
            DrawEmptyFrame(x, y);
    }

    void DrawEmptyFrame(double x, double y)
    {
        m_draw.SetLineColor(m_project.PageWykazOsobLiniaPrzerywanaColor);
        m_draw.Document->SetLineDash(0.0, 0.0);
        m_draw.Document->SetLineWidth(0.1 * m_p);
        m_draw.Document->DrawBox(x, y, m_photoWidth, m_photoHeight, pdfopt::ShapeStroke);
    }

    // The size a row's text takes on one line of the width, never below the floor size.
    int RowSize(const QString& text, double width)
    {
        const FontSlot& font = m_draw.PersonListTextFont;
        if (text.isEmpty())
            return font.Size;
        return FitText(m_draw, font.Id, text, font.Size, width, FitRule{kShrinkFloorSize, m_draw.LineHeight(font.Id, font.Size)})
            .Size;
    }

    // A dashed writing line from x1 to x2 with the text standing on it: shrunk to one line
    // from the size (the font's when 0), down to the floor size, then on as many lines as the
    // row holds, cut after the last.
    void DrawRow(double x1, double x2, double lineY, double boxHeight, const QString& text, int alignment, int size = 0)
    {
        m_draw.DrawStyledLine(x1, lineY, x2, lineY, m_project.PageWykazOsobLiniaPrzerywanaColor, 0.1 * m_p, true,
                              Mm(2.0));
        if (text.isEmpty())
            return;
        const FontSlot& font = m_draw.PersonListTextFont;
        const double width = x2 - x1;
        const int start = size > 0 ? size : font.Size;
        FittedText fitted = FitText(m_draw, font.Id, text, start, width,
                                    FitRule{kShrinkFloorSize, m_draw.LineHeight(font.Id, start)});
        if (fitted.Height() > boxHeight)
            fitted = FitText(m_draw, font.Id, text, fitted.Size, width, FitRule{fitted.Size, boxHeight, true});
        m_draw.SetTextColor(m_project.PageWykazOsobTextyFontColor);
        DrawFitted(m_draw, font.Id, fitted, alignment, x1, lineY - boxHeight, width, boxHeight, 2);
    }

    // The three rows of the man and of the woman, then the marriage and divorce rows.
    void DrawCoupleRows(const VX_Osoba* man, const VX_Osoba* woman, double b, int firstRow)
    {
        const double step = m_geometry.RowStep;
        const double half = m_width / 2.0;
        // the two sides of a row share its size
        const double column = half - 2 * Mm(kColumnIndentMm);
        for (int k = 0; k < 3; ++k) {
            const double lineY = b + (k + firstRow) * step;
            // the first row stays below the captions over it
            const double box = std::min(step, lineY - m_captionBottom);
            const int alignment = k == 0 ? 1 : 0;
            const QString left = Entry(man, k + 1);
            const QString right = Entry(woman, k + 1);
            const int size = std::min(RowSize(left, column), RowSize(right, column));
            DrawRow(m_left + Mm(kColumnIndentMm), m_left + half - Mm(kColumnIndentMm), lineY, box, left, alignment,
                    size);
            DrawRow(m_left + half + Mm(kColumnIndentMm), m_left + m_width - Mm(kColumnIndentMm), lineY, box, right,
                    alignment, size);
        }
        const double right = m_box.right();
        DrawRow(m_left, right, b + (3 + firstRow) * step, step, MarriageLine(m_book.Base, man), 1);
        DrawRow(m_left, right, b + (4 + firstRow) * step, step, DivorceLine(m_project, m_book.Base, man), 1);
    }

    QString Entry(const VX_Osoba* person, int line) const
    {
        return PersonEntryLine(Listed(person), line, gBirthPrefix, gDeathPrefix, IsEmptyBook(m_project));
    }

    // The person, or null for the place of a parent the data does not name: its half of the
    // block stays an unmarked form.
    const VX_Osoba* Listed(const VX_Osoba* person) const
    {
        return person && IsOmittedBlank(m_project, *person) ? nullptr : person;
    }

    // The number of a side of the block, 0 for an omitted place.
    qint64 SideNumber(const VX_Osoba* person, qint64 number) const
    {
        return person && !Listed(person) ? 0 : number;
    }

    double Mm(double mm) const { return mm * m_p; }

    GF_WachlarzDraw& m_draw;
    const BookContext& m_book;
    const GF_WachlarzProjekt& m_project;
    const double m_p;
    const int m_generation;
    const int m_kind;
    const QRectF m_box;
    const double m_top;
    const double m_left;
    const double m_width;
    const double m_photoWidth;
    const double m_photoHeight;
    const BlockGeometry m_geometry;
    double m_captionBottom = 0.0;  // under the top line, where the captions end
};

// The index of a block's place on its page from its slot: -1 and 1 the first, 0 and 2 the
// second, 3 and 4 the third and fourth.
int SlotIndex(int slot)
{
    if (slot == -1)
        return 0;
    return slot == 0 ? 1 : slot - 1;
}

void DrawProbandBlock(ListBlock& block, qint64 first, int slot, int personId)
{
    const VX_Osoba* person = block.m_book.Base.FindPerson(personId);
    const double y = block.SlotTop(SlotIndex(slot));
    block.DrawFrame(y, -1, first, first);
    const double photoX = block.m_left + (block.m_width / 2.0 - block.m_photoWidth) / 2.0;
    const double photoY = y + block.m_geometry.PhotoOffset;
    block.DrawPhoto(-1, person, photoX, photoY);
    const double x1 = photoX + block.m_photoWidth + block.Mm(10.0);
    const double x2 = block.m_box.right();
    const double step = block.m_geometry.ProbandStep;
    for (int i = 0; i < 5; ++i)
        block.DrawRow(x1, x2, photoY + (i + 1) * step, step, block.Entry(person, i + 1), 0);
    const double b = photoY + std::max(block.m_photoHeight, 5 * step) + block.m_geometry.UnderPhoto;
    const double row = block.m_geometry.RowStep;
    for (int j = 0; j < 4; ++j)
        block.DrawRow(block.m_left, x2, b + (j + 1) * row, row, QString(), 0);
}

void DrawCoupleBlock(ListBlock& block, const VX_Osoba* man, const VX_Osoba* woman, qint64 first, qint64 second,
                     int slot)
{
    const double y = block.SlotTop(SlotIndex(slot));
    block.DrawFrame(y, block.SideNumber(man, first), block.SideNumber(woman, second), first);
    const double photoY = y + block.m_geometry.PhotoOffset;
    const double half = block.m_width / 2.0;
    const VX_Rodzina* union_ =
        block.m_project.PageWykazOsobShowFamilyPicture ? LinkingUnion(block.m_book.Base, man) : nullptr;
    const bool familyPicture = union_ && union_->DefaultPhoto != -1 &&
                               DrawListPicture(block.m_draw, block.m_book.Base, union_->DefaultPhoto, nullptr,
                                               block.m_left + half - block.m_photoWidth / 2.0, photoY,
                                               block.m_photoWidth, block.m_photoHeight);
    if (!familyPicture) {
        const double inset = (half - block.m_photoWidth) / 2.0;
        block.DrawPhoto(-1, block.Listed(man), block.m_left + inset, photoY);
        block.DrawPhoto(-1, block.Listed(woman), block.m_left + half + inset, photoY);
    }
    block.DrawCoupleRows(man, woman, photoY + block.m_photoHeight + block.m_geometry.UnderPhoto, 1);
}

void DrawCompactBlock(ListBlock& block, const VX_Osoba* man, const VX_Osoba* woman, qint64 first, qint64 second,
                      int slot)
{
    const double y = block.SlotTop(SlotIndex(slot));
    block.DrawFrame(y, block.SideNumber(man, first), block.SideNumber(woman, second), first);
    block.DrawCoupleRows(man, woman, y + block.m_geometry.PhotoOffset, 0);
}

// Blocks of one kind share pages: a new page before the first, as many on each as fit. The
// slot of a block: 1 up to the blocks a page holds.
class SlotCounter {
public:
    explicit SlotCounter(int perPage) : m_perPage(perPage) {}
    int Next(GF_WachlarzDraw& draw)
    {
        if (m_count == 0) {
            PageFrame(draw).BeginPage();
            m_count = 1;
        }
        const int slot = m_count;
        m_count = m_count >= m_perPage ? 0 : m_count + 1;
        return slot;
    }

private:
    int m_perPage;
    int m_count = 0;
};

} // namespace

bool IsEmptyBook(const GF_WachlarzProjekt& project)
{
    return project.DanePrzodkowTypKsiegi == 1;
}

QString PersonEntryLine(const VX_Osoba* person, int line, const QString& birthPrefix, const QString& deathPrefix,
                        bool emptyBook)
{
    // a place the data gives no person for stays a form to fill in by hand
    if (!person || person->Id == -1 || emptyBook)
        return QString();
    // the texts the person's chart frame shows
    switch (line) {
    case 1:
    case 100:
        return person->FormatName(120);
    case 2:
        return BirthEntryLine(birthPrefix + u' ', *person, EmptyBirth::SignAlone);
    case 3:
        return DeathEntryLine(deathPrefix + u' ', *person);
    default:
        return QString();
    }
}

QString MarriageLine(const VX_Baza& base, const VX_Osoba* person)
{
    const VX_Rodzina* family = LinkingUnion(base, person);
    return family ? UnionMarriageLine(kMarriageSign + u' ', *family) : QString();
}

QString DivorceLine(const GF_WachlarzProjekt& project, const VX_Baza& base, const VX_Osoba* person)
{
    if (!person || !project.PageDanePokazInfoORozwodach)
        return QString();
    const VX_Rodzina* family = LinkingUnion(base, person);
    return family ? UnionDivorceLine(kDivorceSign + u' ', *family) : QString();
}

double DrawNumberField(GF_WachlarzDraw& draw, const BookContext& book, qint64 number, double x, double y, bool left)
{
    return DrawSizedNumberField(draw, book, number, x, y, left, draw.PersonListCaptionFont.Size);
}

bool DrawListPicture(GF_WachlarzDraw& draw, VX_Baza& base, int photoId, const VX_Osoba* person, double x, double y,
                     double width, double height)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    if (project.PageWykazOsobZdjeciaType == 0)
        return false;
    const int id = photoId != -1 ? photoId : (person ? person->DefaultPhoto : -1);
    // A photograph that is missing or cannot be decoded gives way to the avatar.
    QStringList pictures{PhotoFileById(draw, base, id)};
    if (project.PageWykazOsobZdjeciaTypeShowAvatar && person)
        pictures << GenderAvatarPath(person->Sex);
    const QRect frame(QPoint(int(x), int(y)), QPoint(int(x + width) - 1, int(y + height) - 1));
    const double aspect = gScalePhotos && frame.width() > 0 && frame.height() > 0
                              ? double(frame.width()) / frame.height()
                              : -1.0;
    PictureFrame settings;
    settings.Horizontal = 1;
    settings.Vertical = 2;
    settings.Shape = project.PageWykazOsobZdjeciaType;
    settings.Mat = true;
    settings.OutlineColour = RgbColour(128, 128, 128);
    settings.MatColour = RgbColour(255, 255, 255);
    return int(DrawFirstPicture(draw, pictures, aspect, frame, settings)) != 0;
}

void DrawPersonsListBlock(GF_WachlarzDraw& draw, const BookContext& book, int generation, qint64 first, qint64 second,
                          int slot, int kind, int personId)
{
    ListBlock block(draw, book, generation, kind, GeometryFor(draw, kind));
    if (kind == ProbandBlock) {
        DrawProbandBlock(block, first, slot, personId);
        return;
    }
    const VX_Osoba* man = ListedPerson(book.Tree, first);
    const VX_Osoba* woman = ListedPerson(book.Tree, second);
    // A man met before is told as at his first placing, but in the union of this place.
    VX_Osoba manHere;
    const VX_Osoba* placed = book.Tree.FindPerson(first);
    if (man && placed && placed != man) {
        manHere = *man;
        manHere.LinkingUnion = placed->LinkingUnion;
        man = &manHere;
    }
    if (kind == CoupleBlock)
        DrawCoupleBlock(block, man, woman, first, second, slot);
    else
        DrawCompactBlock(block, man, woman, first, second, slot);
}

void DrawPersonsList(GF_WachlarzDraw& draw, const BookContext& book)
{
    if (!draw.Projekt || !draw.Document)
        return;
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const QJ_Tree& tree = book.Tree;
    draw.PersonListCaptionFont = draw.SelectFont(project.PageWykazOsobPokoleniaFont, QString(),
                                                 project.PageWykazOsobPokoleniaFontColor);
    draw.PersonListTextFont = draw.SelectFont(project.PageWykazOsobTextyFont, QString(),
                                              project.PageWykazOsobTextyFontColor);
    PageFrame(draw).BeginPage();
    const int probandsPerPage = GeometryFor(draw, ProbandBlock).PerPage;
    const int couplesPerPage = GeometryFor(draw, CoupleBlock).PerPage;
    const int compactPerPage = GeometryFor(draw, CompactBlock).PerPage;

    qint64 probandNumber = 1;
    int onPage = 0;
    for (int i = 0; i < tree.PersonCount(); ++i) {
        const VX_Osoba& person = *tree.PersonAt(i);
        if (person.Generation != 1)
            continue;
        if (person.Id != project.ProbantID)
            probandNumber = -1;
        DrawPersonsListBlock(draw, book, 1, probandNumber, probandNumber, onPage == 0 ? -1 : 0, ProbandBlock,
                             person.Id);
        if (++onPage == probandsPerPage) {
            PageFrame(draw).BeginPage();
            onPage = 0;
        }
    }
    if (tree.HighestGeneration > 1) {
        // the parents share the proband's page when it has room left for them
        if (onPage >= couplesPerPage) {
            PageFrame(draw).BeginPage();
            onPage = 0;
        }
        DrawPersonsListBlock(draw, book, 2, 2, 3, onPage == 0 ? -1 : 0, CoupleBlock, -1);
    }
    SlotCounter couples(couplesPerPage);
    SlotCounter compact(compactPerPage);
    for (int g = 3; g <= tree.HighestGeneration; ++g) {
        const bool withPhotos = g <= project.PageWykazOsobZdjeciaPokoleniaIndex + 4;
        for (int i = 0; i < tree.PersonCount(); ++i) {
            const VX_Osoba& person = *tree.PersonAt(i);
            if (person.Generation != g || person.AncestorNumber % 2 != 0)
                continue;
            const qint64 n = person.AncestorNumber;
            // a man met before is listed there, but a wife met here first is listed with him here
            const VX_Osoba* placedWife = tree.FindPerson(n + 1);
            if (person.RepeatMark != 0 && (!placedWife || placedWife->RepeatMark != 0))
                continue;
            // a union whose two partners the data does not name has no block
            const VX_Osoba* wife = ListedPerson(tree, n + 1);
            if (IsOmittedBlank(project, person) && (!wife || IsOmittedBlank(project, *wife)))
                continue;
            if (withPhotos)
                DrawPersonsListBlock(draw, book, g, n, n + 1, couples.Next(draw), CoupleBlock, -1);
            else
                DrawPersonsListBlock(draw, book, g, n, n + 1, compact.Next(draw), CompactBlock, -1);
        }
    }
}
