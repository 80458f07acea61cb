#include "renderer/ExtraPages.h"

#include "renderer/FramedPicture.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "platform/pdf/PdfOptions.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageSetup.h"
#include "renderer/PageFrame.h"
#include "renderer/RichText.h"
#include "renderer/SectionTitle.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace {

constexpr double kEmptyLineMm = 2.0;
constexpr double kTextBelowTitleCm = 1.5;

PlacedTitle DrawExtraPageTitle(GF_WachlarzDraw& draw, const QString& title)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    return DrawSectionTitle(draw, title, project.PageDodatkoweStronyFont, project.PageDodatkoweStronyFontColor,
                            project.PageDodatkoweStronySpaceY);
}

QStringList Paragraphs(const QString& text)
{
    static const QRegularExpression kBreaks(QStringLiteral("\\r\\n|\\r|\\n|\\x{2028}|\\x{2029}"));
    return text.split(kBreaks);
}

// A paragraph that begins with its number and a parenthesis ("2) Anna") is an item of a list.
bool IsListItem(const QString& paragraph)
{
    static const QRegularExpression kItem(QStringLiteral("^\\d+\\)\\s"));
    return kItem.match(paragraph).hasMatch();
}

// Flows the text from y down the page by wrapped lines, each on the page where it fits with
// the lines that stand with it, going on at the title's height of every new page. Every line
// break begins a paragraph: an item of a list when it begins with its number, a lead-in to what
// follows when it ends with a colon; an empty paragraph advances 2 mm. False, with the
// refusal, when the column is too small for the font: nothing is flowed.
bool FlowText(GF_WachlarzDraw& draw, const QString& section, const QString& text, const QString& font, int colour,
              double y, double continueAt, QString& refusal)
{
    PdfDocument& document = *draw.Document;
    const FontSlot slot = draw.SelectFont(font, text, colour);
    const ParsedFont parsed = ParseFontText(font);
    PageFrame frame(draw);
    frame.SetContinuation(continueAt);
    frame.Y = y;
    const double width = frame.Width();
    if (!TextColumnFits(draw, frame, section, width, slot, refusal))
        return false;
    document.SetTextAlign(0);
    const double lineHeight = draw.LineHeight(slot.Id, slot.Size);
    FlowingLines flow;
    QStringList lines;
    double gap = 0.0;  // of the empty paragraphs since the last line
    for (const QString& paragraph : Paragraphs(text)) {
        const QString trimmed = paragraph.trimmed();
        if (trimmed.isEmpty()) {
            gap += draw.MmToUnits(kEmptyLineMm);
            continue;
        }
        flow.BeginParagraph(IsListItem(trimmed));
        for (const QString& line : document.WrappedLines(width, trimmed)) {
            flow.AddLine(lineHeight, std::exchange(gap, 0.0));
            lines << line;
        }
        if (trimmed.endsWith(u':'))
            flow.MarkLeadIn();
    }
    for (int i = 0; i < flow.Count(); ++i) {
        frame.Y += flow.Gap(i);
        frame.FlowLine(flow, i);
        draw.DrawAlignedText(slot.Id, lines[i], 0, frame.Left(), frame.Y, parsed.Face, slot.Size, width, lineHeight,
                             parsed.Bold, 0, false);
        frame.Y += lineHeight;
    }
    return true;
}

// A text page's file entry is a file name in the text folder, nothing that leads out of it.
bool IsPlainFileName(const QString& entry)
{
    return !entry.contains(u'/') && !entry.contains(u'\\') && !entry.contains(QStringLiteral(".."));
}

// The text of a text page's file, read as UTF-8; false with the reason when it cannot be read.
bool ReadTextPage(const QString& entry, QString& text, QString& error)
{
    QFile file(gProjectsFolder + QStringLiteral("/txt/") + entry);
    const bool plain = IsPlainFileName(entry);
    if (!plain || !file.open(QIODevice::ReadOnly)) {
        const QString reason = plain ? file.errorString() : LangText("MSG_TEKST_STRONY_POZA_FOLDEREM");
        error = gLangManager ? gLangManager->Format(QStringLiteral("MSG_VX_BLAD_OTWARCIA"), entry, reason) : reason;
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

void DrawPicturePage(GF_WachlarzDraw& draw, const QString& file, double y)
{
    const PageFrame page(draw);
    const double left = std::floor(page.Left());
    const double top = std::floor(y);
    const double right = std::floor(page.Right());
    const double bottom = std::floor(page.Bottom());
    if (file.isEmpty() || right <= left || bottom <= top)
        return;
    // Centred across and at the top, never enlarged, without a frame.
    PictureFrame frame;
    frame.Horizontal = 1;
    frame.Vertical = 0;
    frame.Shape = FrameNone;
    frame.Mat = true;
    frame.OutlineColour = RgbColour(128, 128, 128);
    frame.MatColour = RgbColour(255, 255, 255);
    DrawFramedPicture(draw, file, QRect(int(left), int(top), int(right - left), int(bottom - top)), frame);
}

} // namespace

QString BindShortWords(const QString& text)
{
    QString bound = text;
    for (const char* letter : {"i", "w", "W", "z", "Z"}) {
        const QString word = QLatin1String(letter);
        bound.replace(word + u' ', word + QChar(0x00A0));
    }
    return bound;
}

QString BindNumbers(const QString& text)
{
    QString bound = text;
    qsizetype start = 0;  // of the word before the blank
    for (qsizetype i = 0; i < bound.size(); ++i) {
        if (!bound.at(i).isSpace())
            continue;
        const bool followed = bound.at(i) == u' ' && i + 1 < bound.size() && !bound.at(i + 1).isSpace();
        if (followed && NumberToken(bound.mid(start, i - start)))
            bound[i] = QChar(0x00A0);
        start = i + 1;
    }
    return bound;
}

QString DrawIntroductionPage(GF_WachlarzDraw& draw, const QString& generatedText)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const PlacedTitle title = DrawSectionTitle(draw, project.PageCoverTitle, project.PageCoverTitleFont,
                                               project.PageCoverTitleFontColor, project.PageCoverTitleSpaceY);
    const bool generated = project.PageCoverInfoAuto && project.DanePrzodkowTypKsiegi == 0;
    const QString text = BindNumbers(BindShortWords(generated ? generatedText : project.PageCoverInfo));
    const double y = title.Bottom + draw.CmToUnits(project.PageCoverInfoSpaceY);
    QString refusal;
    FlowText(draw, project.PageCoverTitle, text, project.PageCoverInfoFont, project.PageCoverInfoFontColor, y, title.Top,
             refusal);
    return refusal;
}

QString DrawTextFilePage(GF_WachlarzDraw& draw, const QString& name, const QString& file)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const PlacedTitle title = DrawExtraPageTitle(draw, name);
    const double y = title.Bottom + draw.CmToUnits(kTextBelowTitleCm);
    if (!file.startsWith(u'#')) {
        DrawPicturePage(draw, file, y);
        return {};
    }
    QString text;
    QString error;
    if (!ReadTextPage(file, text, error))
        text = LangText("PDF_TEKST_STRONY_NIEDOSTEPNY");
    QString refusal;
    FlowText(draw, name, text, project.PageDodatkoweStronyPlikiTxtFont, project.PageDodatkoweStronyPlikiTxtColor, y,
             title.Top, refusal);
    return error.isEmpty() || refusal.isEmpty() ? error + refusal : error + u'\n' + refusal;
}

void DrawEmptyExtraPage(GF_WachlarzDraw& draw)
{
    DrawExtraPageTitle(draw, draw.Projekt->PageDodatkoweStronyTitle);
}
