#include "renderer/PersonsList.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "platform/pdf/PdfOptions.h"
#include "renderer/ChartNumbers.h"
#include "renderer/DescendantsScheme.h"
#include "renderer/FramedPicture.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageFlow.h"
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
const VX_Osoba* ListedPerson(qint64 number)
{
    if (!gBookTree || number < 1)
        return nullptr;
    const VX_Osoba* person = gBookTree->FindPerson(number);
    if (person && person->RepeatMark != 0)
        person = gBookTree->FindPerson(person->FirstOccurrence);
    return person;
}

const VX_Rodzina* LinkingUnion(const VX_Osoba* person)
{
    return person && gVXBaza ? gVXBaza->FindFamily(person->LinkingUnion) : nullptr;
}

// The geometry and texts of one block, drawn on the current page.
class ListBlock {
public:
    ListBlock(GF_WachlarzDraw& draw, int generation)
        : m_draw(draw), m_project(*draw.Projekt), m_p(draw.MmToUnits(1.0)), m_generation(generation),
          m_top(draw.CmToUnits(m_project.PageMarginTop)),
          m_height(draw.PageHeight - m_top - draw.CmToUnits(m_project.PageMarginBottom)),
          m_left(draw.LeftMargin()), m_width(draw.PageWidth - draw.LeftMargin() - draw.RightMargin()),
          m_photoWidth(draw.CmToUnits(kPhotoWidthCm)), m_photoHeight(draw.CmToUnits(kPhotoHeightCm))
    {
    }

    // The top line of the upper or the lower half of the page.
    double HalfTop(bool lower) const
    {
        return m_top + Mm(kCaptionBandMm) + (lower ? (m_height - Mm(kCaptionBandMm)) / 2.0 : 0.0);
    }
    double QuarterTop(int slot) const { return m_top + (slot - 1) * (m_height - Mm(kCaptionBandMm)) / 4.0 + Mm(kCaptionBandMm); }

    void DrawFrame(double y, qint64 leftNumber, qint64 rightNumber, qint64 captionNumber)
    {
        const double right = m_draw.PageWidth - m_draw.RightMargin();
        m_draw.DrawStyledLine(m_left, y, right, y, m_project.PageWykazOsobLiniaRozdzielajacaColor, 0.2 * m_p, false, 0.0);
        m_draw.SetTextColor(m_project.PageWykazOsobPokoleniaFontColor);
        DrawNumberField(m_draw, leftNumber, m_left, y, true);
        DrawNumberField(m_draw, rightNumber, right, y, false);
        const FontSlot& font = m_draw.PersonListCaptionFont;
        m_draw.SetTextColor(m_project.PageWykazOsobPokoleniaFontColor);
        const QString caption = LangText("LABEL_POKOLENIE").toUpper() + u' ' +
                                GenerationLabel(m_generation, m_project.PageWykazOsobPokoleniaInfoType > 0);
        m_draw.DrawAlignedText(font.Id, caption, 1, m_left, y - Mm(kCaptionBandMm), QString(), font.Size, m_width,
                               Mm(kCaptionBandMm), false, 2, false);
        m_draw.DrawAlignedText(font.Id, GenerationCaption(m_generation, captionNumber), 1, m_left, y + m_p, QString(),
                               font.Size, m_width, Mm(kCaptionBandMm), false, 1, false);
    }

    // A picture, or the outline of an empty frame where none can be drawn.
    void DrawPhoto(int photoId, const VX_Osoba* person, double x, double y)
    {
        if (!DrawListPicture(m_draw, photoId, person, x, y, m_photoWidth, m_photoHeight))
            DrawEmptyFrame(x, y);
    }

    void DrawEmptyFrame(double x, double y)
    {
        m_draw.SetLineColor(m_project.PageWykazOsobLiniaPrzerywanaColor);
        m_draw.Document->SetLineDash(0.0, 0.0);
        m_draw.Document->SetLineWidth(0.1 * m_p);
        m_draw.Document->DrawBox(x, y, m_photoWidth, m_photoHeight, pdfopt::ShapeStroke);
    }

    // A dashed writing line from x1 to x2 with the text standing on it.
    void DrawRow(double x1, double x2, double lineY, double boxHeight, const QString& text, int alignment)
    {
        m_draw.DrawStyledLine(x1, lineY, x2, lineY, m_project.PageWykazOsobLiniaPrzerywanaColor, 0.1 * m_p, true,
                              Mm(2.0));
        if (text.isEmpty())
            return;
        const FontSlot& font = m_draw.PersonListTextFont;
        m_draw.SetTextColor(m_project.PageWykazOsobTextyFontColor);
        m_draw.DrawAlignedText(font.Id, text, alignment, x1, lineY - boxHeight, QString(), font.Size, x2 - x1,
                               boxHeight, false, 2, true);
    }

    // The three rows of the man and of the woman, then the marriage and divorce rows.
    void DrawCoupleRows(const VX_Osoba* man, const VX_Osoba* woman, double b, int firstRow)
    {
        const double step = Mm(kRowStepMm);
        const double half = m_width / 2.0;
        for (int k = 0; k < 3; ++k) {
            const double lineY = b + (k + firstRow) * step;
            const int alignment = k == 0 ? 1 : 0;
            DrawRow(m_left + Mm(kColumnIndentMm), m_left + half - Mm(kColumnIndentMm), lineY, step, Entry(man, k + 1),
                    alignment);
            DrawRow(m_left + half + Mm(kColumnIndentMm), m_left + m_width - Mm(kColumnIndentMm), lineY, step,
                    Entry(woman, k + 1), alignment);
        }
        const double right = m_draw.PageWidth - m_draw.RightMargin();
        DrawRow(m_left, right, b + (3 + firstRow) * step, step, MarriageLine(man), 1);
        DrawRow(m_left, right, b + (4 + firstRow) * step, step, DivorceLine(m_project, man), 1);
    }

    QString Entry(const VX_Osoba* person, int line) const
    {
        return PersonEntryLine(person, line, gBirthPrefix, gDeathPrefix, IsEmptyBook(m_project));
    }

    double Mm(double mm) const { return mm * m_p; }

    GF_WachlarzDraw& m_draw;
    const GF_WachlarzProjekt& m_project;
    const double m_p;
    const int m_generation;
    const double m_top;
    const double m_height;
    const double m_left;
    const double m_width;
    const double m_photoWidth;
    const double m_photoHeight;
};

void DrawProbandBlock(ListBlock& block, qint64 first, int slot, int personId)
{
    const VX_Osoba* person = gVXBaza ? gVXBaza->FindPerson(personId) : nullptr;
    const double y = block.HalfTop(slot == 0);
    block.DrawFrame(y, -1, first, first);
    const double photoX = block.m_left + (block.m_width / 2.0 - block.m_photoWidth) / 2.0;
    const double photoY = y + block.Mm(kPhotoOffsetMm);
    block.DrawPhoto(-1, person, photoX, photoY);
    const double x1 = photoX + block.m_photoWidth + block.Mm(10.0);
    const double x2 = block.m_draw.PageWidth - block.m_draw.RightMargin();
    const double step = 0.2 * block.m_photoHeight;
    for (int i = 0; i < 5; ++i)
        block.DrawRow(x1, x2, photoY + (i + 1) * step, step, block.Entry(person, i + 1), 0);
    const double b = photoY + block.m_photoHeight + block.Mm(2.5);
    for (int j = 0; j < 4; ++j)
        block.DrawRow(block.m_left, x2, b + (j + 1) * block.Mm(kRowStepMm), block.Mm(kRowStepMm), QString(), 0);
}

void DrawCoupleBlock(ListBlock& block, const VX_Osoba* man, const VX_Osoba* woman, qint64 first, qint64 second,
                     int slot)
{
    const double y = block.HalfTop(slot == 0 || slot == 2);
    block.DrawFrame(y, first, second, first);
    const double photoY = y + block.Mm(kPhotoOffsetMm);
    const double half = block.m_width / 2.0;
    const VX_Rodzina* union_ = block.m_project.PageWykazOsobShowFamilyPicture ? LinkingUnion(man) : nullptr;
    const bool familyPicture = union_ && union_->DefaultPhoto != -1 &&
                               DrawListPicture(block.m_draw, union_->DefaultPhoto, nullptr,
                                               block.m_left + half - block.m_photoWidth / 2.0, photoY,
                                               block.m_photoWidth, block.m_photoHeight);
    if (!familyPicture) {
        const double inset = (half - block.m_photoWidth) / 2.0;
        block.DrawPhoto(-1, man, block.m_left + inset, photoY);
        block.DrawPhoto(-1, woman, block.m_left + half + inset, photoY);
    }
    block.DrawCoupleRows(man, woman, photoY + block.m_photoHeight + block.Mm(2.5), 1);
}

void DrawCompactBlock(ListBlock& block, const VX_Osoba* man, const VX_Osoba* woman, qint64 first, qint64 second,
                      int slot)
{
    const double y = slot == 1 ? block.HalfTop(false) : block.QuarterTop(slot);
    block.DrawFrame(y, first, second, first);
    block.DrawCoupleRows(man, woman, y + block.Mm(kPhotoOffsetMm), 0);
}

// Blocks of one kind share pages: a new page before the first, perPage blocks on each.
class SlotCounter {
public:
    explicit SlotCounter(int perPage) : m_perPage(perPage) {}
    int Next(GF_WachlarzDraw& draw)
    {
        if (m_count == 0) {
            ForcedPage(draw, true);
            m_count = 1;
        }
        const int slot = m_count;
        m_count = m_count == m_perPage ? 0 : m_count + 1;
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
    if (!person || emptyBook)
        return QString();
    switch (line) {
    case 1:
    case 100:
        return person->FormatName(4);
    case 2:
        return person->BirthLine(QString(), QString(), birthPrefix + u' ', true, true);
    case 3:
        return person->DeathLine(QString(), QString(), deathPrefix + u' ', true, false);
    default:
        return QString();
    }
}

QString MarriageLine(const VX_Osoba* person)
{
    const VX_Rodzina* family = LinkingUnion(person);
    return family ? UnionMarriageLine(*family, kMarriageSign, QString()) : QString();
}

QString DivorceLine(const GF_WachlarzProjekt& project, const VX_Osoba* person)
{
    if (!person || !project.PageDanePokazInfoORozwodach)
        return QString();
    const VX_Rodzina* family = LinkingUnion(person);
    if (!family || family->EndOfUnion == 0)
        return QString();
    // An ended union without date or place still shows the sign.
    const QString line = UnionDivorceLine(*family, kDivorceSign, QString());
    return line.isEmpty() ? kDivorceSign + u' ' : line;
}

double DrawNumberField(GF_WachlarzDraw& draw, qint64 number, double x, double y, bool left)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const FontSlot& font = draw.PersonListCaptionFont;
    const double p = draw.MmToUnits(1.0);
    const QString text = QString::number(number == -1 ? 1 : number);
    const double textWidth = draw.TextWidth(font.Id, text, font.Size + 1);
    const double width = textWidth > kNumberFieldMm * p ? textWidth + 2.0 * p : kNumberFieldMm * p;
    const double fieldLeft = left ? x : x - width;
    draw.SetLineAndFillColor(project.PageWykazOsobLiniaRozdzielajacaColor, project.PageWykazOsobPoleNumerPrzodkaColor);
    draw.Document->SetLineDash(0.0, 0.0);
    draw.Document->DrawRoundedBox(fieldLeft, y - 4.0 * p, width, 8.0 * p, p, pdfopt::ShapeFillStroke);
    draw.SetTextColor(project.PageWykazOsobPokoleniaFontColor);
    draw.DrawAlignedText(font.Id, text, 1, fieldLeft, y - 4.0 * p, QString(), font.Size + 1, width, 8.0 * p, false, 0,
                         false);
    if (number < 2 || number >= kLargestParentChild)
        return width;
    // The parents' numbers lead the reader on to the next generation.
    const double boxLeft = left ? fieldLeft + width + 2.0 * p : fieldLeft - 2.0 * p - 2.0 * width;
    const int alignment = left ? 0 : 2;
    for (int parent = 0; parent < 2; ++parent) {
        const VX_Osoba* found = ListedPerson(2 * number + parent);
        if (!found)
            continue;
        const double top = parent == 0 ? y - 8.0 * p : y;
        draw.DrawAlignedText(font.Id, QString::number(found->AncestorNumber), alignment, boxLeft, top, QString(),
                             font.Size, 2.0 * width, 8.0 * p, false, parent == 0 ? 2 : 0, false);
    }
    return width;
}

bool DrawListPicture(GF_WachlarzDraw& draw, int photoId, const VX_Osoba* person, double x, double y, double width,
                     double height)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    if (project.PageWykazOsobZdjeciaType == 0)
        return false;
    const int id = photoId != -1 ? photoId : (person ? person->DefaultPhoto : -1);
    QString path = PhotoFileById(id);
    if (path.isEmpty() && project.PageWykazOsobZdjeciaTypeShowAvatar && person)
        path = GenderAvatarPath(person->Sex);
    if (path.isEmpty())
        return false;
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
    return int(DrawFramedPicture(draw, PreparedPicture(path, aspect, frame), frame, settings)) != 0;
}

void DrawPersonsListBlock(GF_WachlarzDraw& draw, int generation, qint64 first, qint64 second, int slot, int kind,
                          int personId)
{
    ListBlock block(draw, generation);
    if (kind == ProbandBlock) {
        DrawProbandBlock(block, first, slot, personId);
        return;
    }
    const VX_Osoba* man = ListedPerson(first);
    const VX_Osoba* woman = ListedPerson(second);
    if (kind == CoupleBlock)
        DrawCoupleBlock(block, man, woman, first, second, slot);
    else
        DrawCompactBlock(block, man, woman, first, second, slot);
}

void DrawPersonsList(GF_WachlarzDraw& draw)
{
    if (!draw.Projekt || !draw.Document || !gBookTree)
        return;
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const QJ_Tree& tree = *gBookTree;
    draw.PersonListCaptionFont = draw.SelectFont(project.PageWykazOsobPokoleniaFont, QString(),
                                                 project.PageWykazOsobPokoleniaFontColor);
    draw.PersonListTextFont = draw.SelectFont(project.PageWykazOsobTextyFont, QString(),
                                              project.PageWykazOsobTextyFontColor);
    ForcedPage(draw, true);

    qint64 probandNumber = 1;
    int onPage = 0;
    for (int i = 0; i < tree.PersonCount(); ++i) {
        const VX_Osoba& person = *tree.PersonAt(i);
        if (person.Generation != 1)
            continue;
        if (person.Id != project.ProbantID)
            probandNumber = -1;
        DrawPersonsListBlock(draw, 1, probandNumber, probandNumber, onPage == 0 ? -1 : 0, ProbandBlock, person.Id);
        if (++onPage == 2) {
            ForcedPage(draw, true);
            onPage = 0;
        }
    }
    if (tree.HighestGeneration > 1) {
        const bool upper = project.ProbantAddRodzenstwo && project.ProbandAndSiblings.size() % 2 == 0;
        DrawPersonsListBlock(draw, 2, 2, 3, upper ? -1 : 0, CoupleBlock, -1);
    }
    SlotCounter couples(2);
    SlotCounter compact(4);
    for (int g = 3; g <= tree.HighestGeneration; ++g) {
        const bool withPhotos = g <= project.PageWykazOsobZdjeciaPokoleniaIndex + 4;
        for (int i = 0; i < tree.PersonCount(); ++i) {
            const VX_Osoba& person = *tree.PersonAt(i);
            if (person.RepeatMark != 0 || person.Generation != g || person.AncestorNumber % 2 != 0)
                continue;
            const qint64 n = person.AncestorNumber;
            if (withPhotos)
                DrawPersonsListBlock(draw, g, n, n + 1, couples.Next(draw), CoupleBlock, -1);
            else
                DrawPersonsListBlock(draw, g, n, n + 1, compact.Next(draw), CompactBlock, -1);
        }
    }
}
