/*
 * Implements a page-drawing interface over a page store. Each drawing call checks its numbers,
 * turns the current state (font, colours, stroke, opacity, fill shader) into an op and appends it
 * to the selected page. Pictures, captured pages and ops live in stores that the constructor
 * builds one from another. Save replays the pages through Qt's PDF writer into a scratch file,
 * then runs a finishing pass that adds page sizes, information, viewer preferences, photographs
 * and the creation time and writes the named file, with progress reported as one count. Callers
 * number pages from 1; the selection is an index from 0, and -1 when no page is left.
 */
#include "platform/pdf/PdfDocument.h"

#include "platform/FileWrite.h"
#include "platform/HeapReuse.h"
#include "platform/ScratchFile.h"
#include "platform/pdf/PdfImageStore.h"
#include "platform/pdf/PdfOpCodec.h"
#include "platform/pdf/PdfPageStore.h"
#include "platform/pdf/PdfPreview.h"
#include "platform/pdf/PdfQpdfPass.h"
#include "platform/pdf/PdfWriterPass.h"

#include <QFile>

#include <cmath>
#include <initializer_list>
#include <new>

namespace {

// A4 in points: 210 by 297 mm at 72 points per inch.
const QSizeF kA4(595.28, 841.89);
constexpr double kMaxPageSide = 14400.0; // 200 inches, the largest page viewers accept
// Upper bound for the count of one InsertPages call.
constexpr int kMaxInsertedPages = 100000;

// False when any value is NaN or infinite; an empty list counts as finite.
bool Finite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

double Unit(double v)
{
    // Colour parts are clamped to [0, 1]: 1.5 gives 1, -0.2 gives 0, and NaN gives 0.
    return std::isfinite(v) ? qBound(0.0, v, 1.0) : 0.0;
}

QColor Rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(Unit(red)), float(Unit(green)), float(Unit(blue)));
}

// Sweep of an arc or pie segment, counter-clockwise from start to end: (0, 360].
double Sweep(double start, double end)
{
    // Negative sweeps gain whole turns: start 350 and end 10 give -340, then 20; start 0 and end
    // -30 give 330. Equal angles give 0, which DrawArc and DrawPie skip.
    double sweep = end - start;
    if (sweep >= 360.0)
        return 360.0;
    if (sweep < 0.0)
        sweep += 360.0 * std::ceil(-sweep / 360.0);
    return sweep;
}

QDateTime CreationTime()
{
    // Builds that must be reproducible pin the time, as every reproducible-build tool does
    bool ok = false;
    // An unset or non-numeric variable leaves ok false, and a negative value is ignored too; both
    // fall back to the current time.
    const qint64 pinned = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok && pinned >= 0)
        return QDateTime::fromSecsSinceEpoch(pinned, Qt::UTC);
    return QDateTime::currentDateTimeUtc();
}

// Whole or not at all: a failed write keeps the old file. The reason names the file.
bool WriteWhole(const QString& fileName, const QByteArray& bytes, QString* error)
{
    QString reason;
    if (WriteFileWhole(fileName, bytes, &reason))
        return true;
    *error = QStringLiteral("%1: %2").arg(fileName, reason);
    return false;
}

// A captured page drawn larger than its own size draws its pictures larger too: each is made
// sharp enough for that use. Smaller uses need nothing, as every picture on the page already
// is sharp enough at the page's own size.
void UsePicturesScaled(PdfImageStore& images, const PdfOpList& ops, double scaleX, double scaleY)
{
    // Scales multiply into nested pages: a 100-point capture drawn 200 wide gives 2, and a
    // 50-point page inside it drawn 25 wide gives 2 * 25 / 50 = 1.
    if (scaleX <= 1.0 && scaleY <= 1.0)
        return;
    for (const PdfOp& op : ops.Ops) {
        if (const auto* image = std::get_if<PdfImageOp>(&op)) {
            images.Use(image->Picture->Id, QSizeF(image->Target.width() * scaleX,
                                                  image->Target.height() * scaleY));
        } else if (const auto* page = std::get_if<PdfPageOp>(&op);
                   page && page->Content && !page->SourceSize.isEmpty()) {
            UsePicturesScaled(images, *page->Content,
                              scaleX * page->Target.width() / page->SourceSize.width(),
                              scaleY * page->Target.height() / page->SourceSize.height());
        }
    }
}

// Qt's writer takes and gives back two large blocks a page: they stay in the heap while the
// pages of a book are written, and the starting thresholds are back before the finishing pass.
bool WritePages(PdfPageStore& pages, QFile& drawn, const QString& drawnName, const std::function<void(int)>& pageDone,
                QString* error)
{
    // The guard exists only for books of more than one page and is destroyed when this function
    // returns, so it is gone before the finishing pass starts.
    std::optional<LargeBlocksKeptForReuse> kept;
    if (pages.Count() > 1)
        kept.emplace();
    return WritePagesToPdf(pages, drawn, drawnName, pageDone, error);
}

qsizetype TrailingBlanks(const QString& line)
{
    qsizetype n = 0;
    // Only spaces count, not tabs; a line of nothing but spaces gives its whole length.
    while (n < line.size() && line.at(line.size() - 1 - n) == QLatin1Char(' '))
        ++n;
    return n;
}

} // namespace

// Shares the run's decoded copies, so documents made one after another reuse decoded pictures.
PdfDocument::PdfDocument() : PdfDocument(PdfDecodedCopies::Run()) {}

// Each store takes the one before it, which relies on the members being declared in this order,
// since C++ initialises members in declaration order, not in the order of this list.
PdfDocument::PdfDocument(std::shared_ptr<PdfDecodedCopies> copies)
    : m_copies(std::move(copies))
    , m_images(std::make_unique<PdfImageStore>(m_copies))
    , m_codec(std::make_unique<PdfOpCodec>(*m_images, m_captures))
    , m_pages(std::make_unique<PdfPageStore>(*m_codec))
{
    // A new document starts with one selected A4 page, so drawing calls work at once.
    m_pages->Insert(0, 1, kA4);
    m_selected = 0;
}

PdfDocument::~PdfDocument() = default;

const std::shared_ptr<PdfDecodedCopies>& PdfDocument::DecodedCopies() const
{
    return m_copies;
}

// --- Document and pages ---

bool PdfDocument::HasSelection() const
{
    // Also false after every page has been deleted or captured, when the selection is -1.
    return m_selected >= 0 && m_selected < PageCount();
}

void PdfDocument::Append(PdfOp op)
{
    // Drawing with no selected page is dropped without a message.
    if (HasSelection())
        m_pages->Append(m_selected, std::move(op));
}

int PdfDocument::PageCount() const
{
    return m_pages->Count();
}

int PdfDocument::AddPage()
{
    // A new page takes the size of the selected page, or A4 when none is selected.
    const QSizeF size = HasSelection() ? m_pages->Size(m_selected) : kA4;
    m_pages->Insert(PageCount(), 1, size);
    m_selected = PageCount() - 1;
    return m_selected + 1;
}

int PdfDocument::InsertPages(int position, int count)
{
    // Position PageCount() + 1 appends. Zero means nothing was inserted; otherwise the first new
    // page becomes selected and its number is returned.
    if (position < 1 || position > PageCount() + 1 || count < 1 || count > kMaxInsertedPages)
        return 0;
    m_pages->Insert(position - 1, count, HasSelection() ? m_pages->Size(m_selected) : kA4);
    m_selected = position - 1;
    return position;
}

bool PdfDocument::SelectPage(int page)
{
    if (page < 1 || page > PageCount())
        return false;
    m_selected = page - 1;
    return true;
}

int PdfDocument::SelectedPage() const
{
    return HasSelection() ? m_selected + 1 : 0;
}

void PdfDocument::FixSelectionAfterRemoval(int firstIndex, int removed)
{
    // With 10 pages and index 7 selected, removing indices 2 and 3 moves the selection to 5. A
    // selection inside the removed range goes to the page now at firstIndex, or to the last page
    // when the removal reached the end. A selection before the range stays.
    if (PageCount() == 0)
        m_selected = -1;
    else if (m_selected >= firstIndex + removed)
        m_selected -= removed;
    else if (m_selected >= firstIndex)
        m_selected = qMin(firstIndex, PageCount() - 1);
}

int PdfDocument::DeletePages(int first, int count)
{
    if (first < 1 || first > PageCount() || count < 1)
        return 0;
    // The count is clamped to the pages that remain: with 10 pages, first 8 and count 5 remove 3.
    const int removed = qMin(count, PageCount() - first + 1);
    m_pages->Erase(first - 1, removed);
    FixSelectionAfterRemoval(first - 1, removed);
    return removed;
}

bool PdfDocument::SetInformation(int entry, const QString& text)
{
    // Only ids in this inclusive range are accepted; a later call for the same entry replaces its
    // text.
    if (entry < pdfopt::InfoAuthor || entry > pdfopt::InfoProject)
        return false;
    m_information.insert(entry, text);
    return true;
}

bool PdfDocument::SetViewerPreference(int option, int value)
{
    bool valid = false;
    // Only three options are recognised; an unknown option or an out-of-range value stores nothing
    // and returns false.
    switch (option) {
    case pdfopt::ViewerFitWindow:
        valid = value == 0 || value == 1;
        break;
    case pdfopt::ViewerPageLayout:
        valid = value >= 1 && value <= 4;
        break;
    case pdfopt::ViewerOpenZoom:
        valid = value == 1 || value == 2;
        break;
    default:
        break;
    }
    if (valid)
        m_viewer.insert(option, value);
    return valid;
}

bool PdfDocument::Save(const QString& fileName)
{
    // Cleared on every call, so LastError describes this save only.
    m_lastError.clear();
    if (PageCount() == 0) {
        m_lastError = QStringLiteral("the document has no pages; nothing was written");
        return false;
    }
    if (fileName.isEmpty()) {
        m_lastError = QStringLiteral("no file name given");
        return false;
    }
    try {
        QString error;
        if (WriteFile(fileName, &error))
            return true;
        m_lastError = error;
    } catch (const std::bad_alloc&) {
        m_lastError = QStringLiteral("not enough memory to write %1").arg(fileName);
    }
    return false;
}

bool PdfDocument::WriteFile(const QString& fileName, QString* error)
{
    // A page store that has already failed stops the save before any file is opened.
    if (!PagesError().isEmpty()) {
        *error = PagesError();
        return false;
    }
    // the pages replayed, then the finishing pass in thousandths
    const int total = PageCount() + kFinishingSteps;
    int reported = 0;
    // Only rising values reach the callback, so a step reported twice is shown once.
    const auto report = [this, total, &reported](int done) {
        if (m_saveProgress && done > reported)
            m_saveProgress(done, total);
        reported = qMax(reported, done);
    };
    // Qt's output waits beside the page store, never beside the book: a book folder holds
    // the finished file only
    QString drawnName;
    QFile drawn;
    // The drawn PDF is held by this local QFile and is closed when it goes out of scope on return.
    if (!OpenScratchFile(QStringLiteral("the drawn PDF"), drawn, &drawnName, error))
        return false;
    if (!WritePages(*m_pages, drawn, drawnName, report, error)) {
        // A page-store failure during the replay takes the place of the writer's message.
        if (!PagesError().isEmpty())
            *error = PagesError();
        return false;
    }
    PdfFinishing finishing;
    // Page sizes are passed in page order.
    for (int i = 0; i < PageCount(); ++i)
        finishing.PageSizes.push_back(m_pages->Size(i));
    finishing.Information = m_information;
    finishing.Viewer = m_viewer;
    finishing.Created = CreationTime();
    finishing.Photographs = m_images->Photographs();
    const int pages = PageCount();
    // Finishing steps are shifted past the page count so that the progress keeps rising.
    const auto finishingProgress = [&report, pages](int done) { report(pages + done); };
    if (!FinishPdf(drawn, drawnName, finishing, fileName, finishingProgress, error))
        return false;
    // Progress always ends at total, even when the finishing pass reported fewer steps.
    report(total);
    return true;
}

QString PdfDocument::LastError() const
{
    return m_lastError;
}

QString PdfDocument::PagesError() const
{
    const QString error = m_pages->Error();
    // The prefix is added only when the store reports an error; otherwise the empty string passes
    // through.
    return error.isEmpty() ? error : QStringLiteral("the pages could not be kept: %1").arg(error);
}

std::exception_ptr PdfDocument::PagesFailure() const
{
    return m_pages->Failure();
}

void PdfDocument::SetSaveProgress(std::function<void(int done, int total)> progress)
{
    m_saveProgress = std::move(progress);
}

bool PdfDocument::SetPageSize(double width, double height)
{
    // Each side must lie in (0, 14400] points.
    if (!HasSelection() || !Finite({width, height}) || width <= 0.0 || height <= 0.0
        || width > kMaxPageSide || height > kMaxPageSide)
        return false;
    m_pages->SetSize(m_selected, QSizeF(width, height));
    return true;
}

double PdfDocument::PageWidth() const
{
    return HasSelection() ? m_pages->Size(m_selected).width() : 0.0;
}

double PdfDocument::PageHeight() const
{
    return HasSelection() ? m_pages->Size(m_selected).height() : 0.0;
}

// --- Fonts ---

int PdfDocument::AddFont(const QString& nameWithStyle)
{
    struct Style {
        QLatin1String Suffix;
        bool Bold;
        bool Italic;
    };
    static const Style styles[] = {{QLatin1String("[BoldItalic]"), true, true},
                                   {QLatin1String("[Bold]"), true, false},
                                   {QLatin1String("[Italic]"), false, true}};
    // A case-insensitive suffix picks the style and is cut off: "Arial [Bold]" gives family
    // "Arial" and bold. At most one suffix is removed.
    QString family = nameWithStyle.trimmed();
    bool bold = false;
    bool italic = false;
    for (const Style& style : styles) {
        if (family.endsWith(style.Suffix, Qt::CaseInsensitive)) {
            family.chop(style.Suffix.size());
            family = family.trimmed();
            bold = style.Bold;
            italic = style.Italic;
            break;
        }
    }
    const QString key = PdfFontRegistry::Key(family, bold, italic);
    // Fonts are kept once per family and style key; the id is the index plus 1, and 0 means the
    // registry has no face.
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].Key == key)
            return int(i) + 1;
    }
    const PdfFace* face = PdfFontRegistry::Instance().Face(family, bold, italic);
    if (!face)
        return 0;
    m_fonts.push_back({key, face});
    return int(m_fonts.size());
}

int PdfDocument::AddSymbolFont()
{
    return AddFont(QStringLiteral("Wingdings"));
}

void PdfDocument::AddCharactersToSubset(const QString& characters)
{
    Q_UNUSED(characters)
}

bool PdfDocument::SelectFont(int id)
{
    if (id < 1 || id > int(m_fonts.size()))
        return false;
    // FontId 0, the value when no font was selected, makes Measure use the registry's regular
    // fallback face.
    m_state.FontId = id;
    return true;
}

int PdfDocument::SelectedFont() const
{
    return m_state.FontId;
}

QString PdfDocument::FontFaceName(int id) const
{
    if (id < 1 || id > int(m_fonts.size()))
        return {};
    return m_fonts[size_t(id - 1)].Face->Name;
}

// --- Text ---

const PdfTextMeasure& PdfDocument::Measure() const
{
    // The measure is cached and rebuilt only when the face or the text size changed since the last
    // call.
    const PdfFace* face = m_state.FontId > 0 ? m_fonts[size_t(m_state.FontId - 1)].Face
                                             : PdfFontRegistry::Instance().Fallback(false, false);
    if (!m_measure || face != m_measureFace || m_state.TextSize != m_measureSize) {
        m_measure.emplace(face, m_state.TextSize);
        m_measureFace = face;
        m_measureSize = m_state.TextSize;
    }
    return *m_measure;
}

void PdfDocument::SetTextSize(double size)
{
    if (std::isfinite(size) && size > 0.0)
        m_state.TextSize = size;
}

double PdfDocument::TextSize() const
{
    return m_state.TextSize;
}

void PdfDocument::SetTextColor(double red, double green, double blue)
{
    m_state.TextColor = Rgb(red, green, blue);
}

void PdfDocument::SetTextAlign(int alignment)
{
    // 0 left, 1 centre and 2 right, as PlaceText uses them; any other value is ignored.
    if (alignment >= 0 && alignment <= 2)
        m_state.Align = alignment;
}

double PdfDocument::TextWidth(const QString& text) const
{
    const PdfTextMeasure& measure = Measure();
    double widest = 0.0;
    // A width of 0 with wrapping off splits only at the text's own breaks; the result is the
    // widest line.
    for (const QString& line : measure.Lines(measure.Drawable(text), 0.0, false))
        widest = qMax(widest, measure.Width(line));
    return widest;
}

double PdfDocument::LineHeight() const
{
    return Measure().LineHeight();
}

double PdfDocument::TextAscent() const
{
    return Measure().Ascent();
}

double PdfDocument::TextDescent() const
{
    return -Measure().Descent();
}

QStringList PdfDocument::WrappedLines(double width, const QString& text) const
{
    const PdfTextMeasure& measure = Measure();
    QStringList result;
    for (const QString& line : measure.Lines(measure.Drawable(text), width, true))
        result.append(line);
    return result;
}

int PdfDocument::WrappedLineCount(double width, const QString& text) const
{
    return int(WrappedLines(width, text).size());
}

double PdfDocument::WrappedHeight(double width, const QString& text) const
{
    // For example, 3 lines at a line height of 14.4 give 43.2.
    return WrappedLineCount(width, text) * LineHeight();
}

int PdfDocument::PlaceText(const QTransform& transform, double x, double y, double width,
                           double height, const QString& text, int option)
{
    if (text.isEmpty() || !Finite({x, y, width, height}) || width <= 0.0 || height < 0.0
        || !HasSelection())
        return 0;
    // An unknown option is drawn as TextBoxTop.
    if (option < pdfopt::TextBoxTop || option > pdfopt::TextBoxMiddleNoWrap)
        option = pdfopt::TextBoxTop;
    const PdfTextMeasure& measure = Measure();
    const bool wrap = option != pdfopt::TextBoxTopNoWrap && option != pdfopt::TextBoxMiddleNoWrap;
    const std::vector<QString> lines = measure.Lines(measure.Drawable(text), width, wrap);
    const double lineHeight = measure.LineHeight();
    // The negated test also rejects a NaN line height.
    if (lines.empty() || !(lineHeight > 0.0))
        return 0;
    size_t count = lines.size();
    if (option == pdfopt::TextBoxTopFitted) {
        const auto fitting = size_t(std::floor((height + 1e-6) / lineHeight));
        count = qMin(count, qMax<size_t>(1, fitting));
    }
    const double block = double(count) * lineHeight;
    double top = 0.0;
    // With TextBoxBottom the block ends at the box's bottom edge; when it is taller than the box,
    // top turns negative and the lines rise above it.
    if (option == pdfopt::TextBoxBottom)
        top = height - block;
    else if (option == pdfopt::TextBoxMiddle || option == pdfopt::TextBoxMiddleNoWrap)
        top = (height - block) / 2.0;

    PdfTextOp op;
    op.Transform = transform;
    op.Color = m_state.TextColor;
    op.Opacity = m_state.Opacity;
    op.Size = m_state.TextSize;
    op.LineHeight = lineHeight;
    // Records how many wrapped lines were cut off by the fitted option.
    op.LinesLeftOut = int(lines.size() - count);
    for (size_t i = 0; i < count; ++i) {
        PdfTextLine line;
        line.Text = lines[i];
        // Trailing spaces are left out of the width, so "abc  " is centred or right-aligned by the
        // width of "abc".
        line.Width = measure.Width(QStringView(line.Text).chopped(TrailingBlanks(line.Text)));
        double indent = 0.0;
        if (m_state.Align == 1)
            indent = (width - line.Width) / 2.0;
        else if (m_state.Align == 2)
            indent = width - line.Width;
        // y plus top is the top of the block; the ascent moves each line down to its baseline.
        line.Baseline = QPointF(x + indent, y + top + measure.Ascent() + double(i) * lineHeight);
        line.Runs = measure.Runs(line.Text);
        op.Lines.push_back(std::move(line));
    }
    Append(std::move(op));
    return int(count);
}

int PdfDocument::DrawTextBox(double x, double y, double width, double height,
                             const QString& text, int option)
{
    return PlaceText(QTransform(), x, y, width, height, text, option);
}

int PdfDocument::DrawRotatedTextBox(double x, double y, double width, double height,
                                    double angle, const QString& text, int option)
{
    if (!Finite({x, y, angle}))
        return 0;
    // about the box's corner; y grows downwards, so a negative turn is counter-clockwise
    QTransform transform;
    transform.translate(x, y);
    transform.rotate(-angle);
    transform.translate(-x, -y);
    return PlaceText(transform, x, y, width, height, text, option);
}

// --- Lines and shapes ---

void PdfDocument::SetLineWidth(double width)
{
    // A width of 0 is accepted.
    if (std::isfinite(width) && width >= 0.0)
        m_state.Stroke.Width = width;
}

void PdfDocument::SetLineDash(double on, double off)
{
    // Both lengths must be positive; otherwise the line turns solid with both set to 0.
    const bool dashed = Finite({on, off}) && on > 0.0 && off > 0.0;
    m_state.Stroke.DashOn = dashed ? on : 0.0;
    m_state.Stroke.DashOff = dashed ? off : 0.0;
}

void PdfDocument::SetLineCap(int cap)
{
    if (cap >= 0 && cap <= 2)
        m_state.Stroke.Cap = cap;
}

void PdfDocument::SetLineJoin(int join)
{
    if (join >= 0 && join <= 2)
        m_state.Stroke.Join = join;
}

void PdfDocument::SetLineColor(double red, double green, double blue)
{
    m_state.Stroke.Color = Rgb(red, green, blue);
}

void PdfDocument::SetFillColor(double red, double green, double blue)
{
    m_state.FillColor = Rgb(red, green, blue);
    // A plain colour drops the shader, so later fills use the colour.
    m_state.FillShader.reset();
}

void PdfDocument::SetTransparency(double percent)
{
    if (std::isfinite(percent))
        m_state.Opacity = 1.0 - qBound(0.0, percent, 100.0) / 100.0;
}

void PdfDocument::DrawShape(const QPainterPath& path, int option, bool outlineOnly)
{
    PdfPathOp op;
    op.Path = path;
    // Winding fill fills overlapping and self-crossing parts of a path as well.
    op.Path.setFillRule(Qt::WindingFill);
    op.Opacity = m_state.Opacity;
    const bool fill = option == pdfopt::ShapeFill || option == pdfopt::ShapeFillStroke
        || option == pdfopt::ShapeFillStrokePie;
    // Every option but ShapeFill strokes; outlineOnly leaves the stroke out, so the op only fills,
    // which DrawPie uses for open segments.
    const bool stroke = option != pdfopt::ShapeFill;
    if (fill)
        op.Fill = PdfFill{m_state.FillColor, m_state.FillShader};
    if (stroke && !outlineOnly)
        op.Stroke = m_state.Stroke;
    Append(std::move(op));
}

void PdfDocument::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!Finite({x1, y1, x2, y2}))
        return;
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    DrawShape(path, pdfopt::ShapeStroke);
}

void PdfDocument::DrawBox(double x, double y, double width, double height, int option)
{
    if (!Finite({x, y, width, height}))
        return;
    QPainterPath path;
    // Normalising lets a negative width or height draw the box to the left of or above x and y.
    path.addRect(QRectF(x, y, width, height).normalized());
    DrawShape(path, option);
}

void PdfDocument::DrawRoundedBox(double x, double y, double width, double height, double radius,
                                 int option)
{
    if (!Finite({x, y, width, height, radius}))
        return;
    const QRectF box = QRectF(x, y, width, height).normalized();
    // The radius is clamped to half the shorter side: a 100 by 40 box with radius 30 gets 20.
    const double r = qBound(0.0, radius, qMin(box.width(), box.height()) / 2.0);
    QPainterPath path;
    if (r > 0.0)
        path.addRoundedRect(box, r, r);
    else
        path.addRect(box);
    DrawShape(path, option);
}

void PdfDocument::DrawCircle(double centreX, double centreY, double radius, int option)
{
    if (!Finite({centreX, centreY, radius}) || radius <= 0.0)
        return;
    QPainterPath path;
    path.addEllipse(QPointF(centreX, centreY), radius, radius);
    DrawShape(path, option);
}

void PdfDocument::DrawArc(double centreX, double centreY, double radius, double startAngle,
                          double endAngle)
{
    if (!Finite({centreX, centreY, radius, startAngle, endAngle}) || radius <= 0.0)
        return;
    const double sweep = Sweep(startAngle, endAngle);
    if (sweep <= 0.0)
        return;
    const QRectF square(centreX - radius, centreY - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    // Starting at the arc's first point keeps a line from the origin out of the path.
    path.arcMoveTo(square, startAngle);
    path.arcTo(square, startAngle, sweep);
    DrawShape(path, pdfopt::ShapeStroke);
}

void PdfDocument::DrawPie(double centreX, double centreY, double radius, double startAngle,
                          double endAngle, int close, int option)
{
    if (!Finite({centreX, centreY, radius, startAngle, endAngle}) || radius <= 0.0)
        return;
    const double sweep = Sweep(startAngle, endAngle);
    if (sweep <= 0.0)
        return;
    const QRectF square(centreX - radius, centreY - radius, 2 * radius, 2 * radius);
    QPainterPath segment;
    // A full turn is drawn as a whole circle with no line to the centre.
    if (sweep >= 360.0) {
        segment.addEllipse(square);
    } else {
        segment.moveTo(centreX, centreY);
        segment.arcTo(square, startAngle, sweep);
        segment.closeSubpath();
    }
    const bool stroke = option != pdfopt::ShapeFill;
    // Closed segments, full circles and fill-only segments are drawn as one shape. Otherwise the
    // sector is filled without an outline and only the arc is stroked.
    if (close != 0 || sweep >= 360.0 || !stroke) {
        DrawShape(segment, option);
        return;
    }
    // open segment: the fill covers the sector, the outline follows the arc only
    if (option != pdfopt::ShapeStroke)
        DrawShape(segment, option, true);
    DrawArc(centreX, centreY, radius, startAngle, endAngle);
}

// --- Paths, clipping and shaders ---

void PdfDocument::StartPath(double x, double y)
{
    m_path = QPainterPath();
    if (Finite({x, y}))
        m_path.moveTo(x, y);
}

void PdfDocument::AddLineToPath(double x, double y)
{
    if (!Finite({x, y}))
        return;
    // The first point on an empty path starts it instead of drawing a line.
    if (m_path.elementCount() == 0)
        m_path.moveTo(x, y);
    else
        m_path.lineTo(x, y);
}

void PdfDocument::AddCurveToPath(double c1x, double c1y, double c2x, double c2y, double x,
                                 double y)
{
    if (!Finite({c1x, c1y, c2x, c2y, x, y}))
        return;
    if (m_path.elementCount() == 0)
        m_path.moveTo(c1x, c1y);
    m_path.cubicTo(c1x, c1y, c2x, c2y, x, y);
}

void PdfDocument::AddBoxToPath(double x, double y, double width, double height)
{
    if (Finite({x, y, width, height}))
        m_path.addRect(QRectF(x, y, width, height).normalized());
}

void PdfDocument::ClosePath()
{
    m_path.closeSubpath();
}

void PdfDocument::DrawPath(int option)
{
    // The path is cleared even when nothing was drawn.
    if (m_path.elementCount() > 0)
        DrawShape(m_path, option);
    m_path = QPainterPath();
}

void PdfDocument::SaveState()
{
    // The state and the save op are pushed together, so every RestoreState pairs with one of them.
    m_savedStates.push_back(m_state);
    Append(PdfSaveOp{});
}

void PdfDocument::SetClippingPath()
{
    // The current path is used up as the clip and cleared.
    PdfClipOp op{m_path};
    op.Path.setFillRule(Qt::WindingFill);
    Append(std::move(op));
    m_path = QPainterPath();
}

bool PdfDocument::RestoreState()
{
    // Without a saved state nothing is appended, which keeps save and restore ops balanced.
    if (m_savedStates.empty())
        return false;
    m_state = m_savedStates.back();
    m_savedStates.pop_back();
    Append(PdfRestoreOp{});
    return true;
}

bool PdfDocument::NewAxialShader(const QString& name, double x1, double y1, double r1, double g1,
                                 double b1, double x2, double y2, double r2, double g2,
                                 double b2, int extend)
{
    if (name.isEmpty() || !Finite({x1, y1, x2, y2}))
        return false;
    // A shader with the same name replaces the earlier one; colours are clamped as in Rgb.
    m_shaders.insert(name, {QPointF(x1, y1), QPointF(x2, y2), Rgb(r1, g1, b1), Rgb(r2, g2, b2),
                            extend != 0});
    return true;
}

bool PdfDocument::SetFillShader(const QString& name)
{
    const auto it = m_shaders.constFind(name);
    if (it == m_shaders.constEnd())
        return false;
    // The shader stays in the state until SetFillColor clears it or a restore brings back an
    // earlier state.
    m_state.FillShader = it.value();
    return true;
}

// --- Images ---

void PdfDocument::SetImageAutoRotate(bool on)
{
    m_autoRotate = on;
}

int PdfDocument::AddImageFromFile(const QString& fileName, int option)
{
    const int id = m_images->AddFile(fileName, option, m_autoRotate);
    // The new image becomes selected only when it was added.
    if (id > 0)
        m_selectedImage = id;
    return id;
}

int PdfDocument::AddImageFromBuffer(const QByteArray& bytes, int option)
{
    const int id = m_images->Add(bytes, option, m_autoRotate);
    if (id > 0)
        m_selectedImage = id;
    return id;
}

int PdfDocument::AddImage(const QImage& image, int option)
{
    const int id = m_images->AddDecoded(image, option);
    if (id > 0)
        m_selectedImage = id;
    return id;
}

bool PdfDocument::SelectImage(int id)
{
    // An id with no pixel size is refused and the selection stays.
    if (m_images->PixelSize(id).isEmpty())
        return false;
    m_selectedImage = id;
    return true;
}

int PdfDocument::ImageWidth() const
{
    return m_images->PixelSize(m_selectedImage).width();
}

int PdfDocument::ImageHeight() const
{
    return m_images->PixelSize(m_selectedImage).height();
}

void PdfDocument::DrawImage(double x, double y, double width, double height)
{
    if (!Finite({x, y, width, height}) || width <= 0.0 || height <= 0.0 || !HasSelection())
        return;
    // Use is given the drawn size; when it gives no picture, nothing is appended.
    if (auto picture = m_images->Use(m_selectedImage, QSizeF(width, height)))
        Append(PdfImageOp{std::move(picture), QRectF(x, y, width, height), m_state.Opacity});
}

void PdfDocument::FitImage(double x, double y, double width, double height, int horizontal,
                           int vertical)
{
    const int pixelsWide = ImageWidth();
    const int pixelsHigh = ImageHeight();
    if (pixelsWide <= 0 || pixelsHigh <= 0 || !Finite({x, y, width, height}) || width <= 0.0
        || height <= 0.0)
        return;
    const QSizeF drawn = FittedImageSize(QSize(pixelsWide, pixelsHigh), QSizeF(width, height));
    const double drawnWidth = drawn.width();
    const double drawnHeight = drawn.height();
    // 0 aligns to the start, 1 centres and 2 aligns to the end: a box 200 wide with a drawn width
    // of 150 gives offsets 0, 25 and 50.
    const auto offset = [](int alignment, double room) {
        return alignment == 1 ? room / 2.0 : alignment == 2 ? room : 0.0;
    };
    DrawImage(x + offset(horizontal, width - drawnWidth), y + offset(vertical, height - drawnHeight),
              drawnWidth, drawnHeight);
}

// --- Previews and captured pages ---

QImage PdfDocument::RenderPageToImage(int page, double dpi, QImage blank) const
{
    if (page < 1 || page > PageCount())
        return {};
    const PdfPage drawn = m_pages->Read(page - 1);
    // A page whose content cannot be read gives a null image.
    return drawn.Content ? RenderPdfPage(drawn, dpi, std::move(blank)) : QImage();
}

int PdfDocument::CapturePage(int page)
{
    if (page < 1 || page > PageCount())
        return 0;
    const QSizeF size = m_pages->Size(page - 1);
    // The page leaves the document, so the selection is fixed below as after deleting one page.
    std::shared_ptr<const PdfOpList> content = m_pages->Take(page - 1);
    // a page lost with the temporary file is drawn as nothing: Save refuses that document
    m_captures.push_back({content ? std::move(content) : std::make_shared<const PdfOpList>(), size});
    FixSelectionAfterRemoval(page - 1, 1);
    return int(m_captures.size());
}

bool PdfDocument::DrawCapturedPage(int id, double x, double y, double width, double height)
{
    if (id < 1 || id > int(m_captures.size()) || !Finite({x, y, width, height}) || width <= 0.0
        || height <= 0.0 || !HasSelection())
        return false;
    const PdfCapture& capture = m_captures[size_t(id - 1)];
    // The scale is drawn size over captured size: a 595-point-wide page drawn 1190 wide scales its
    // pictures by 2.
    UsePicturesScaled(*m_images, *capture.Content, width / capture.Size.width(),
                      height / capture.Size.height());
    Append(PdfPageOp{capture.Content, capture.Size, QRectF(x, y, width, height)});
    return true;
}

// --- Encryption ---

int PdfDocument::EncodePermissions(bool print, bool copy, bool change, bool addNotes,
                                   bool fillFields, bool copyAccessibility, bool assemble,
                                   bool printFull)
{
    // Each permission granted adds its bit; all false give 0.
    int bits = 0;
    bits |= print ? pdfopt::PermitPrint : 0;
    bits |= copy ? pdfopt::PermitCopy : 0;
    bits |= change ? pdfopt::PermitChange : 0;
    bits |= addNotes ? pdfopt::PermitAddNotes : 0;
    bits |= fillFields ? pdfopt::PermitFillFields : 0;
    bits |= copyAccessibility ? pdfopt::PermitCopyAccessibility : 0;
    bits |= assemble ? pdfopt::PermitAssemble : 0;
    bits |= printFull ? pdfopt::PermitPrintFull : 0;
    return bits;
}

bool PdfDocument::EncryptFile(const QString& input, const QString& output,
                              const QString& ownerPassword, const QString& userPassword,
                              int permissions, QString* error)
{
    QString message;
    QFile in(input);
    QByteArray encrypted;
    // The message comes from whichever step failed: opening, encrypting or writing. It is passed
    // on only when error is given.
    if (!in.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("%1: %2").arg(input, in.errorString());
    } else if (EncryptPdf(in.readAll(), ownerPassword, userPassword, permissions, &encrypted,
                          &message)
               && WriteWhole(output, encrypted, &message)) {
        return true;
    }
    if (error)
        *error = message;
    return false;
}

const PdfOpList* PdfDocument::PageOps(int page) const
{
    if (page < 1 || page > PageCount())
        return nullptr;
    // Null for a page number out of range; otherwise whatever the store's Load gives.
    return m_pages->Load(page - 1);
}
