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

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// The body texts of the list (names, life lines, the union's lines) share one size on a page:
// the largest at which each of them stands on one line of its row, but not below four fifths
// of the font's size nor below 7 points. A text that would need less wraps within its row.
// Where a row cannot hold its text whole even so, its entry (a person's rows, or the union's)
// comes down together to the size at which it can: a person is never set in two sizes, and
// one long name does not shrink a whole page.
constexpr double kLeastBodyShare = 0.8;
constexpr int kLegibleBodySize = 7;

// The entries of a block: the proband or the man, the woman, their union; blank rows belong to none.
constexpr int kNoEntry = -1;
constexpr int kFirstEntry = 0;
constexpr int kSecondEntry = 1;
constexpr int kUnionEntry = 2;

// A body text on its dashed writing line from X1 to X2 at LineY, standing on the line in the
// Height above it; the rows of one entry share its number.
struct EntryRow {
    double X1 = 0.0;
    double X2 = 0.0;
    double LineY = 0.0;
    double Height = 0.0;
    QString Text;
    int Alignment = 0;
    int Entry = kNoEntry;
};

// The size the body texts of the rows share.
int BodySize(GF_WachlarzDraw& draw, const std::vector<EntryRow>& rows)
{
    const FontSlot& font = draw.PersonListTextFont;
    const int least = std::min(font.Size, std::max(kLegibleBodySize, int(std::ceil(kLeastBodyShare * font.Size))));
    int size = font.Size;
    for (const EntryRow& row : rows) {
        while (size > least && !row.Text.isEmpty() && draw.TextWidth(font.Id, row.Text, size) > row.X2 - row.X1)
            --size;
    }
    return size;
}

// The size of an entry's rows: the page's, or less where one of them cannot hold its text whole
// at it.
int EntrySize(GF_WachlarzDraw& draw, const std::vector<EntryRow>& rows, int entry, int pageSize)
{
    const FontSlot& font = draw.PersonListTextFont;
    int size = pageSize;
    for (const EntryRow& row : rows) {
        if (row.Entry == entry && !row.Text.isEmpty())
            size = FitText(draw, font.Id, row.Text, size, row.X2 - row.X1, FitRule{kShrinkFloorSize, row.Height}).Size;
    }
    return size;
}

// A block as the section places it: whom it shows (see DrawPersonsListBlock) and its slot.
struct PlannedBlock {
    int Generation = 0;
    qint64 First = -1;
    qint64 Second = -1;
    int Slot = 0;
    int Kind = ProbandBlock;
    int PersonId = -1;
};

// The index of a block's place on its page from its slot: -1 and 1 the first, 0 and 2 the
// second, 3 and 4 the third and fourth.
int SlotIndex(int slot)
{
    if (slot == -1)
        return 0;
    return slot == 0 ? 1 : slot - 1;
}

// One block on the current page, laid out when it is made and drawn later, so that the blocks
// of a page agree on the size of their texts before any of them is drawn.
class ListBlock {
public:
    ListBlock(GF_WachlarzDraw& draw, const BookContext& book, const PlannedBlock& plan, const BlockGeometry& geometry)
        : m_draw(draw), m_book(book), m_project(*draw.Projekt), m_p(draw.MmToUnits(1.0)),
          m_generation(plan.Generation), m_kind(plan.Kind),
          m_box(PageFrame(draw).Box()), m_top(m_box.top()), m_left(m_box.left()), m_width(m_box.width()),
          m_photoWidth(geometry.PhotoWidth), m_photoHeight(geometry.PhotoHeight), m_geometry(geometry),
          m_y(SlotTop(SlotIndex(plan.Slot)))
    {
        if (plan.Kind == ProbandBlock)
            LayOutProband(plan.First, plan.PersonId);
        else
            LayOutCouple(plan.First, plan.Second);
        LayOutFrame();
        // the first rows' texts stay below the captions
        for (EntryRow& row : m_rows)
            row.Height = std::min(row.Height, row.LineY - m_frame.CaptionBottom);
    }

    const std::vector<EntryRow>& Rows() const { return m_rows; }

    // The frame, the pictures and the rows, the texts at the size.
    void Draw(int bodySize)
    {
        DrawFrame();
        const bool familyPicture =
            m_familyPhoto != -1 && DrawListPicture(m_draw, m_book.Base, m_familyPhoto, nullptr, m_familyPhotoAt.x(),
                                                   m_familyPhotoAt.y(), m_photoWidth, m_photoHeight);
        if (!familyPicture) {
            for (const auto& [person, at] : m_portraits)
                DrawPhoto(-1, person, at.x(), at.y());
        }
        const int sizes[] = {EntrySize(m_draw, m_rows, kFirstEntry, bodySize),
                             EntrySize(m_draw, m_rows, kSecondEntry, bodySize),
                             EntrySize(m_draw, m_rows, kUnionEntry, bodySize)};
        for (const EntryRow& row : m_rows)
            DrawRow(row, row.Entry == kNoEntry ? bodySize : sizes[row.Entry]);
    }

private:
    // The top line of the block at the index of its page's slots.
    double SlotTop(int index) const { return m_top + Mm(kCaptionBandMm) + index * m_geometry.Pitch; }

    void LayOutProband(qint64 first, int personId)
    {
        const VX_Osoba* person = m_book.Base.FindPerson(personId);
        m_leftNumber = -1;
        m_rightNumber = first;
        m_captionNumber = first;
        const double photoX = m_left + (m_width / 2.0 - m_photoWidth) / 2.0;
        const double photoY = m_y + m_geometry.PhotoOffset;
        m_portraits.emplace_back(person, QPointF(photoX, photoY));
        const double x1 = photoX + m_photoWidth + Mm(10.0);
        const double x2 = m_box.right();
        const double step = m_geometry.ProbandStep;
        for (int i = 0; i < 5; ++i)
            m_rows.push_back({x1, x2, photoY + (i + 1) * step, step, Entry(person, i + 1), 0, kFirstEntry});
        const double b = photoY + std::max(m_photoHeight, 5 * step) + m_geometry.UnderPhoto;
        const double row = m_geometry.RowStep;
        for (int j = 0; j < 4; ++j)
            m_rows.push_back({m_left, x2, b + (j + 1) * row, row, QString(), 0, kNoEntry});
    }

    // A couple block with photographs, or a compact one without.
    void LayOutCouple(qint64 first, qint64 second)
    {
        const VX_Osoba* man = ListedPerson(m_book.Tree, first);
        const VX_Osoba* woman = ListedPerson(m_book.Tree, second);
        // A man met before is told as at his first placing, but in the union of this place.
        VX_Osoba manHere;
        const VX_Osoba* placed = m_book.Tree.FindPerson(first);
        if (man && placed && placed != man) {
            manHere = *man;
            manHere.LinkingUnion = placed->LinkingUnion;
        }
        const VX_Osoba* told = man && placed && placed != man ? &manHere : man;
        m_leftNumber = SideNumber(man, first);
        m_rightNumber = SideNumber(woman, second);
        m_captionNumber = first;
        if (m_kind == CompactBlock) {
            LayOutCoupleRows(told, woman, m_y + m_geometry.PhotoOffset, 0);
            return;
        }
        const double photoY = m_y + m_geometry.PhotoOffset;
        const double half = m_width / 2.0;
        const VX_Rodzina* union_ = m_project.PageWykazOsobShowFamilyPicture ? LinkingUnion(m_book.Base, told) : nullptr;
        if (union_ && union_->DefaultPhoto != -1) {
            m_familyPhoto = union_->DefaultPhoto;
            m_familyPhotoAt = QPointF(m_left + half - m_photoWidth / 2.0, photoY);
        }
        const double inset = (half - m_photoWidth) / 2.0;
        m_portraits.emplace_back(Listed(man), QPointF(m_left + inset, photoY));
        m_portraits.emplace_back(Listed(woman), QPointF(m_left + half + inset, photoY));
        LayOutCoupleRows(told, woman, photoY + m_photoHeight + m_geometry.UnderPhoto, 1);
    }

    // The three rows of the man and of the woman, then the marriage and divorce rows.
    void LayOutCoupleRows(const VX_Osoba* man, const VX_Osoba* woman, double b, int firstRow)
    {
        const double step = m_geometry.RowStep;
        const double half = m_width / 2.0;
        for (int k = 0; k < 3; ++k) {
            const double lineY = b + (k + firstRow) * step;
            const int alignment = k == 0 ? 1 : 0;
            m_rows.push_back({m_left + Mm(kColumnIndentMm), m_left + half - Mm(kColumnIndentMm), lineY, step,
                              Entry(man, k + 1), alignment, kFirstEntry});
            m_rows.push_back({m_left + half + Mm(kColumnIndentMm), m_left + m_width - Mm(kColumnIndentMm), lineY, step,
                              Entry(woman, k + 1), alignment, kSecondEntry});
        }
        const double right = m_box.right();
        m_rows.push_back(
            {m_left, right, b + (3 + firstRow) * step, step, MarriageLine(m_book.Base, man), 1, kUnionEntry});
        m_rows.push_back({m_left, right, b + (4 + firstRow) * step, step, DivorceLine(m_project, m_book.Base, man), 1,
                          kUnionEntry});
    }

    // The number fields' size and the captions, laid out before anything is drawn so that the
    // rows know the room the captions leave them.
    void LayOutFrame()
    {
        const double y = m_y;
        // the two fields with their parents' numbers share the width: their numbers shrink
        // until they do, and the captions take the room between them
        const FontSlot& font = m_draw.PersonListCaptionFont;
        int size = font.Size;
        const auto side = [&] {
            return std::max(FieldSide(m_draw, m_book, m_leftNumber, size),
                            FieldSide(m_draw, m_book, m_rightNumber, size));
        };
        while (size > kShrinkFloorSize && 2 * side() + 2 * m_p > m_width)
            --size;
        m_frame.NumberSize = size;
        const double x = m_left + side() + m_p;
        const double width = m_width - 2 * (side() + m_p);
        const QString caption = LangText("LABEL_POKOLENIE").toUpper() + u' ' +
                                GenerationLabel(m_generation, m_project.PageWykazOsobPokoleniaInfoType > 0);
        double captionTop = y + m_p;
        if (m_draw.TextWidth(font.Id, caption, font.Size) <= width) {
            const double above = Mm(kAboveMm);
            m_frame.Heading =
                FitText(m_draw, font.Id, caption, font.Size, width, FitRule{kShrinkFloorSize, above, true});
            m_frame.HeadingBox = QRectF(x, y - above, width, above);
            m_frame.HeadingOnTheLine = true;
        } else {
            // the numbers beside it leave the heading no room: it keeps its number on a line of
            // its own under the fields and the mothers' numbers, smaller only where that line
            // is too low for it
            const double top = y + std::max(Mm(4.0), m_draw.LineHeight(font.Id, size)) + Mm(0.5);
            int headingSize = font.Size;
            while (headingSize > kShrinkFloorSize && top + m_draw.LineHeight(font.Id, headingSize) > y + ClearBelow())
                --headingSize;
            m_frame.Heading = FitText(m_draw, font.Id, caption, headingSize, m_width, FitRule{kShrinkFloorSize});
            m_frame.HeadingBox = QRectF(m_left, top, m_width, 0.0);
            captionTop = top + m_frame.Heading.Height();
        }
        const double below = std::max(m_p, y + m_geometry.PhotoOffset - m_p - captionTop);
        m_frame.Caption = FitText(m_draw, font.Id, GenerationCaption(m_generation, m_captionNumber), font.Size, width,
                                  FitRule{kShrinkFloorSize, below, true});
        m_frame.CaptionBox = QRectF(x, captionTop, width, 0.0);
        m_frame.CaptionBottom = captionTop + m_frame.Caption.Height();
    }

    // The top line, the number fields (a number of 0 draws none: the side of a parent the data
    // does not name) and the captions.
    void DrawFrame()
    {
        const double y = m_y;
        const double right = m_box.right();
        m_draw.DrawStyledLine(m_left, y, right, y, m_project.PageWykazOsobLiniaRozdzielajacaColor, 0.2 * m_p, false,
                              0.0);
        m_draw.SetTextColor(m_project.PageWykazOsobPokoleniaFontColor);
        DrawSizedNumberField(m_draw, m_book, m_leftNumber, m_left, y, true, m_frame.NumberSize);
        DrawSizedNumberField(m_draw, m_book, m_rightNumber, right, y, false, m_frame.NumberSize);
        m_draw.SetTextColor(m_project.PageWykazOsobPokoleniaFontColor);
        const int fontId = m_draw.PersonListCaptionFont.Id;
        const QRectF& heading = m_frame.HeadingBox;
        DrawFitted(m_draw, fontId, m_frame.Heading, 1, heading.x(), heading.y(), heading.width(), heading.height(),
                   m_frame.HeadingOnTheLine ? 2 : 0);
        const QRectF& caption = m_frame.CaptionBox;
        DrawFitted(m_draw, fontId, m_frame.Caption, 1, caption.x(), caption.y(), caption.width());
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

    // A dashed writing line with its text standing on it at its entry's size: on one line, or on
    // as many as the row holds; cut after its last line only where even the floor size cannot
    // hold it whole.
    void DrawRow(const EntryRow& row, int size)
    {
        m_draw.DrawStyledLine(row.X1, row.LineY, row.X2, row.LineY, m_project.PageWykazOsobLiniaPrzerywanaColor,
                              0.1 * m_p, true, Mm(2.0));
        if (row.Text.isEmpty())
            return;
        const FontSlot& font = m_draw.PersonListTextFont;
        const double width = row.X2 - row.X1;
        const FittedText fitted =
            FitText(m_draw, font.Id, row.Text, size, width, FitRule{kShrinkFloorSize, row.Height, true});
        m_draw.SetTextColor(m_project.PageWykazOsobTextyFontColor);
        DrawFitted(m_draw, font.Id, fitted, row.Alignment, row.X1, row.LineY - row.Height, width, row.Height, 2);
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
    const double m_y;  // the top line
    qint64 m_leftNumber = 0;
    qint64 m_rightNumber = 0;
    qint64 m_captionNumber = 0;
    std::vector<std::pair<const VX_Osoba*, QPointF>> m_portraits;
    int m_familyPhoto = -1;  // drawn instead of the portraits when it can be
    QPointF m_familyPhotoAt;
    std::vector<EntryRow> m_rows;
    // The frame's texts as laid out: the number fields' size, the generation's heading above
    // the top line (or on a line of its own under it) and its caption under the heading.
    struct FrameTexts {
        int NumberSize = 0;
        FittedText Heading;
        QRectF HeadingBox;
        bool HeadingOnTheLine = false;
        FittedText Caption;
        QRectF CaptionBox;
        double CaptionBottom = 0.0;  // under the top line, where the captions end
    } m_frame;
};

// Blocks of one kind share pages: a new page before the first, as many on each as fit. The
// slot of a block: 1 up to the blocks a page holds.
class SlotCounter {
public:
    explicit SlotCounter(int perPage) : m_perPage(perPage) {}
    int Next(std::vector<std::vector<PlannedBlock>>& pages)
    {
        if (m_count == 0) {
            pages.emplace_back();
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

// The blocks of the section, page by page; every page is begun, the first with the section.
std::vector<std::vector<PlannedBlock>> PlanPages(GF_WachlarzDraw& draw, const BookContext& book)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const QJ_Tree& tree = book.Tree;
    const int probandsPerPage = GeometryFor(draw, ProbandBlock).PerPage;
    const int couplesPerPage = GeometryFor(draw, CoupleBlock).PerPage;
    const int compactPerPage = GeometryFor(draw, CompactBlock).PerPage;
    std::vector<std::vector<PlannedBlock>> pages(1);

    qint64 probandNumber = 1;
    int onPage = 0;
    for (int i = 0; i < tree.PersonCount(); ++i) {
        const VX_Osoba& person = *tree.PersonAt(i);
        if (person.Generation != 1)
            continue;
        if (person.Id != project.ProbantID)
            probandNumber = -1;
        pages.back().push_back({1, probandNumber, probandNumber, onPage == 0 ? -1 : 0, ProbandBlock, person.Id});
        if (++onPage == probandsPerPage) {
            pages.emplace_back();
            onPage = 0;
        }
    }
    if (tree.HighestGeneration > 1) {
        // the parents share the proband's page when it has room left for them
        if (onPage >= couplesPerPage) {
            pages.emplace_back();
            onPage = 0;
        }
        pages.back().push_back({2, 2, 3, onPage == 0 ? -1 : 0, CoupleBlock, -1});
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
            const int kind = withPhotos ? CoupleBlock : CompactBlock;
            const int slot = withPhotos ? couples.Next(pages) : compact.Next(pages);
            pages.back().push_back({g, n, n + 1, slot, kind, -1});
        }
    }
    return pages;
}

// The blocks of the current page, their texts in the one size they share.
void DrawBlocks(GF_WachlarzDraw& draw, const BookContext& book, const std::vector<PlannedBlock>& plans)
{
    std::vector<ListBlock> blocks;
    blocks.reserve(plans.size());
    std::vector<EntryRow> rows;
    for (const PlannedBlock& plan : plans) {
        blocks.emplace_back(draw, book, plan, GeometryFor(draw, plan.Kind));
        rows.insert(rows.end(), blocks.back().Rows().begin(), blocks.back().Rows().end());
    }
    const int size = BodySize(draw, rows);
    for (ListBlock& block : blocks)
        block.Draw(size);
}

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
    DrawBlocks(draw, book, {PlannedBlock{generation, first, second, slot, kind, personId}});
}

void DrawPersonsList(GF_WachlarzDraw& draw, const BookContext& book)
{
    if (!draw.Projekt || !draw.Document)
        return;
    const GF_WachlarzProjekt& project = *draw.Projekt;
    draw.PersonListCaptionFont = draw.SelectFont(project.PageWykazOsobPokoleniaFont, QString(),
                                                 project.PageWykazOsobPokoleniaFontColor);
    draw.PersonListTextFont = draw.SelectFont(project.PageWykazOsobTextyFont, QString(),
                                              project.PageWykazOsobTextyFontColor);
    PageFrame(draw).BeginPage();
    const std::vector<std::vector<PlannedBlock>> pages = PlanPages(draw, book);
    for (size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            PageFrame(draw).BeginPage();
        DrawBlocks(draw, book, pages[page]);
    }
}
