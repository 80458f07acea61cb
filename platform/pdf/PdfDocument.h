#pragma once

#include "platform/pdf/PdfOps.h"
#include "platform/pdf/PdfOptions.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PdfDecodedCopies;
class PdfImageStore;
class PdfOpCodec;
class PdfPageStore;

// One PDF document: every book, poster, preview and print-order file is drawn through it.
// Pages are recorded as lists of operations and written at Save, so pages can be added,
// inserted, selected and deleted freely and drawing on an earlier page appends to it. Memory
// stays bounded however many pages there are: only the pages used last keep their operations
// in memory, the others wait in a temporary file (PdfPageStore).
// Lengths are points, the origin is the page's top left corner and y grows downwards;
// colours are red, green and blue from 0 to 1. The numbers whose meaning is ours (text-box,
// shape and image options, information entries, viewer preferences, permissions) are in
// pdfopt (PdfOptions.h).
//
// Bad input never crashes: a call on a page or id that does not exist, or with a size that is
// not positive or not a number, changes nothing and answers 0, false or an empty result;
// a font name that does not exist draws with the fallback face; a character no face has is
// drawn as the fallback face's replacement mark. Fonts need a QGuiApplication.
class PdfDocument {
public:
    // A new document holds one empty A4 page, selected. The decoded copies of its pictures are
    // kept with those of the run's other documents (PdfDecodedCopies::Run), or in the copies
    // given, which a document of its own keeps to itself.
    PdfDocument();
    explicit PdfDocument(std::shared_ptr<PdfDecodedCopies> copies);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // --- Document and pages (page numbers from 1) ---
    int PageCount() const;
    // Adds a page at the end, as large as the selected page was, and selects it; its number.
    int AddPage();
    // Inserts count blank pages before page position (PageCount() + 1 appends) and selects the
    // first; its number, or 0 (nothing inserted) for a position out of range or count < 1.
    int InsertPages(int position, int count);
    // Selects a page; false (selection kept) when there is no such page.
    bool SelectPage(int page);
    // The selected page's number, 0 when the document has no pages.
    int SelectedPage() const;
    // Deletes count pages from page first on (fewer at the end of the document); the number
    // deleted, 0 when first is out of range. The selection stays on its page, or moves to the
    // page that took its place (the last page when none did).
    int DeletePages(int first, int count);
    // Sets a document-information entry (pdfopt::InformationEntry); false for another number.
    bool SetInformation(int entry, const QString& text);
    // Sets a viewer preference (pdfopt::ViewerPreference); false for another key or value.
    bool SetViewerPreference(int option, int value);
    // Writes the document, whole or not at all. False, with LastError() saying why and any
    // earlier file kept, when the document has no pages, its pages could not be kept (the
    // temporary file could not be written) or writing fails; a full disk and a lack of memory
    // are said so, with the file's path. The document ID comes from the content and the
    // creation date is the time of saving, or the time in SOURCE_DATE_EPOCH when that is set:
    // the same document then gives the same bytes.
    bool Save(const QString& fileName);
    QString LastError() const;
    // Why pages could not be kept (their temporary file could not be written); empty while every
    // page is. Once it is not empty, Save refuses the document: a book stops at once.
    QString PagesError() const;
    // The failure behind PagesError when it was thrown while the pages were written (not enough
    // memory, say), for the caller to throw as its own; null when there is none.
    std::exception_ptr PagesFailure() const;
    // Called while Save writes: pages replayed so far out of all, then the finishing pass's
    // steps; never during drawing.
    void SetSaveProgress(std::function<void(int done, int total)> progress);

    // --- The selected page ---
    // Sets its size; false (size kept) when a side is not positive, not a number or above
    // 14400 points, or no page is selected.
    bool SetPageSize(double width, double height);
    double PageWidth() const;
    double PageHeight() const;

    // --- Fonts ---
    // Adds a font by face name, with " [Bold]", " [Italic]" or " [BoldItalic]" after it for a
    // style; the same name gives the same id. Embedded as a subset of the glyphs drawn. An
    // unknown face draws with the fallback face; 0 only without a QGuiApplication.
    int AddFont(const QString& nameWithStyle);
    // The symbol font (Wingdings); 0 as for AddFont. A Wingdings code (0x20 to 0xFF, or U+F020
    // to U+F0FF) its substitute face lacks is drawn as that symbol's Unicode character from the
    // symbol fallback face, and as the replacement mark when Unicode has none: never as a letter.
    int AddSymbolFont();
    // Adds characters to the selected font's subset. Accepted and ignored: every font is embedded
    // as the subset of the glyphs drawn with it (see pdfopt).
    void AddCharactersToSubset(const QString& characters);
    // Selects a font for the following text; false (selection kept) for an unknown id.
    bool SelectFont(int id);
    // The selected font's id, 0 before any font is selected (text then uses the fallback face).
    int SelectedFont() const;
    // The face a font id draws with, such as "DejaVu Sans Condensed Bold"; empty for none.
    QString FontFaceName(int id) const;

    // --- Text ---
    // Sets the size in points; a size that is not positive is ignored.
    void SetTextSize(double size);
    double TextSize() const;
    void SetTextColor(double red, double green, double blue);
    // 0 left, 1 centre, 2 right; other values are ignored.
    void SetTextAlign(int alignment);
    // Width of the text set on one line (the widest line when it holds line breaks).
    double TextWidth(const QString& text) const;
    double LineHeight() const;
    double TextAscent() const;
    // Negative: the depth below the baseline.
    double TextDescent() const;
    // The lines of the text wrapped to a width; none for an empty text or a width not positive.
    QStringList WrappedLines(double width, const QString& text) const;
    int WrappedLineCount(double width, const QString& text) const;
    double WrappedHeight(double width, const QString& text) const;
    // Sets the text in a box (pdfopt::TextBoxOption); the number of lines set, 0 for an empty
    // text, a width not positive or a negative height.
    int DrawTextBox(double x, double y, double width, double height, const QString& text,
                    int option);
    // The same box turned counter-clockwise on the page by an angle in degrees about its top
    // left corner.
    int DrawRotatedTextBox(double x, double y, double width, double height, double angle,
                           const QString& text, int option);

    // --- Lines and shapes (pdfopt::ShapeOption) ---
    // A width of 0 is the thinnest line the device draws; a negative width is ignored.
    void SetLineWidth(double width);
    // Dashes of on and off points; (0, 0), or any length not positive, draws solid lines.
    void SetLineDash(double on, double off);
    // 0 butt, 1 round, 2 square; other values are ignored.
    void SetLineCap(int cap);
    // 0 miter, 1 round, 2 bevel; other values are ignored.
    void SetLineJoin(int join);
    void SetLineColor(double red, double green, double blue);
    // Also ends a fill shader.
    void SetFillColor(double red, double green, double blue);
    // Per cent, for everything drawn after it; 0 ends it.
    void SetTransparency(double percent);
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawBox(double x, double y, double width, double height, int option);
    void DrawRoundedBox(double x, double y, double width, double height, double radius,
                        int option);
    // A radius not positive draws nothing.
    void DrawCircle(double centreX, double centreY, double radius, int option);
    void DrawArc(double centreX, double centreY, double radius, double startAngle,
                 double endAngle);
    void DrawPie(double centreX, double centreY, double radius, double startAngle,
                 double endAngle, int close, int option);

    // --- Paths, clipping and shaders ---
    void StartPath(double x, double y);
    // Without a started path the point starts one.
    void AddLineToPath(double x, double y);
    void AddCurveToPath(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void AddBoxToPath(double x, double y, double width, double height);
    void ClosePath();
    // Draws the path and ends it.
    void DrawPath(int option);
    // Drawing state (line, fill, text settings, transparency, clipping) kept until RestoreState.
    void SaveState();
    // Clips the following drawing to the path and ends it.
    void SetClippingPath();
    // False when no state was saved.
    bool RestoreState();
    // Defines a named two-colour axial shader; extend 0 paints nothing beyond its end points.
    // False for an empty name.
    bool NewAxialShader(const QString& name, double x1, double y1, double r1, double g1,
                        double b1, double x2, double y2, double r2, double g2, double b2,
                        int extend);
    // Fills with a defined shader until the next SetFillColor; false for an unknown name.
    bool SetFillShader(const QString& name);

    // --- Images ---
    // Turns photographs upright by their orientation tag for the images added after it.
    void SetImageAutoRotate(bool on);
    // Adds an image (pdfopt::ImageOption) and selects it; its id, or 0 when the file cannot be
    // read or is no image. The same picture added again gives the same id and is stored once,
    // with the pixels its largest use needs: 300 dots per inch of the largest size it is drawn
    // at, never more than its own.
    int AddImageFromFile(const QString& fileName, int option);
    int AddImageFromBuffer(const QByteArray& bytes, int option);
    // An image already decoded, held as it is (shared, not copied); 0 for a null image.
    int AddImage(const QImage& image, int option);
    // False (selection kept) for an unknown id.
    bool SelectImage(int id);
    // Pixel size of the selected image, 0 when none is selected.
    int ImageWidth() const;
    int ImageHeight() const;
    // Draws the selected image stretched into the rectangle. Nothing is drawn when the picture
    // cannot be decoded (its file changed or went away before its first use).
    void DrawImage(double x, double y, double width, double height);
    // Draws it as large as fits without distortion, placed by alignment (0 left or top,
    // 1 centre, 2 right or bottom).
    void FitImage(double x, double y, double width, double height, int horizontal,
                  int vertical);

    // --- Previews and captured pages ---
    // The page rendered on white at a resolution in dots per inch; a null image for a page
    // that does not exist or was lost (see Save), a resolution not positive or an image above
    // 16384 pixels a side. Rendered on the blank picture given when it is one of
    // BlankPageImage for this page and resolution.
    QImage RenderPageToImage(int page, double dpi, QImage blank = QImage()) const;
    // Takes a page out of the document to be drawn on others; its id, 0 for no such page.
    int CapturePage(int page);
    // Draws a captured page scaled into a rectangle of the selected page; false for an
    // unknown id or a rectangle not positive.
    bool DrawCapturedPage(int id, double x, double y, double width, double height);

    // --- Encryption of a written file ---
    // Packs the permission flags in pdfopt::PermissionBit order.
    static int EncodePermissions(bool print, bool copy, bool change, bool addNotes,
                                 bool fillFields, bool copyAccessibility, bool assemble,
                                 bool printFull);
    // Writes an AES-256 encrypted copy of a PDF file that opens with either password and
    // allows what the permissions allow. Whole or not at all; false, with *error set when
    // given, when the input cannot be read or is no PDF, or the output cannot be written.
    static bool EncryptFile(const QString& input, const QString& output,
                            const QString& ownerPassword, const QString& userPassword,
                            int permissions, QString* error = nullptr);

    // Where the decoded copies of the document's pictures are kept.
    const std::shared_ptr<PdfDecodedCopies>& DecodedCopies() const;

    // --- What a page recorded (for tests and the renderer's checks) ---
    // Null for a page that does not exist or was lost (see Save). The page may be read back
    // from the temporary file: the list stays valid while fewer than
    // PdfPageStore::kWorkingSet (32) other pages have been drawn on or read after it, and
    // until the page is deleted.
    const PdfOpList* PageOps(int page) const;

private:
    struct DrawState {
        PdfStroke Stroke;
        QColor FillColor = Qt::black;
        std::optional<PdfAxialShader> FillShader;
        double Opacity = 1.0;
        int FontId = 0;
        double TextSize = 12.0;
        QColor TextColor = Qt::black;
        int Align = 0;
    };
    struct FontEntry {
        QString Key;
        const PdfFace* Face;
    };
    bool HasSelection() const;
    void Append(PdfOp op);
    void DrawShape(const QPainterPath& path, int option, bool outlineOnly = false);
    const PdfTextMeasure& Measure() const;
    int PlaceText(const QTransform& transform, double x, double y, double width, double height,
                  const QString& text, int option);
    void FixSelectionAfterRemoval(int firstIndex, int removed);
    bool WriteFile(const QString& fileName, QString* error);

    int m_selected = -1; // page index in m_pages
    DrawState m_state;
    std::vector<DrawState> m_savedStates;
    std::vector<FontEntry> m_fonts;
    QHash<QString, PdfAxialShader> m_shaders;
    QPainterPath m_path;
    bool m_pathStarted = false;
    std::shared_ptr<PdfDecodedCopies> m_copies;
    std::unique_ptr<PdfImageStore> m_images;
    int m_selectedImage = 0;
    bool m_autoRotate = false;
    std::vector<PdfCapture> m_captures;
    std::unique_ptr<PdfOpCodec> m_codec; // reads the pictures and captures above
    std::unique_ptr<PdfPageStore> m_pages;
    std::function<void(int, int)> m_saveProgress;
    QMap<int, QString> m_information;
    QMap<int, int> m_viewer;
    QString m_lastError;
    mutable std::optional<PdfTextMeasure> m_measure;
    mutable const PdfFace* m_measureFace = nullptr;
    mutable double m_measureSize = -1.0;
};
