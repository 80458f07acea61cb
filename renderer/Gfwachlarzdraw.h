#pragma once

#include "platform/pdf/PdfDocument.h"
#include "renderer/BookRun.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class GF_WachlarzProjekt;

// One box drawn on a poster page, in drawing order (points, origin top left).
struct FrameObject {
    int Number = -1;   // key in the poster's person base; -1 the add-a-child placeholder
    int Kind = 0;      // 1 and 2 the couple's sides, 3 a child
    double X = 0.0;
    double Y = 0.0;
    double Width = 0.0;
    double Height = 0.0;

    // Poster connectors: an edge of the box, or a point a distance beyond it. With side set,
    // the left (EdgeX) or top (EdgeY) edge, otherwise the right or bottom one.
    double EdgeX(bool side, double distance) const { return side ? X - distance : X + Width + distance; }
    double EdgeY(bool side, double distance) const { return side ? Y - distance : Y + Height + distance; }
    double CentreY() const { return Y + Height * 0.5; }
};

// A font of one text role in the current document: its id (-1 not created yet) and its size.
struct FontSlot {
    int Id = -1;
    int Size = -1;
};

// The rich-text fonts of the section that lays out marked-up text.
struct RichTextFonts {
    int Regular = -1;
    int Bold = -1;
    int Italic = -1;
    int BoldItalic = -1;
    int Size = -1;
    int Colour = 0;
};

// Windows colour value of red, green and blue (red in the low byte).
constexpr int RgbColour(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}

// Where a document keeps the decoded copies of its pictures: with the run's other documents
// (a poster drawn again after every edit decodes nothing anew), or to itself, so that they go
// with it (a book).
enum class PictureCopies { SharedWithTheRun, OwnedByTheDocument };

// Text sizes are whole points within these bounds, whatever a setting says.
constexpr int kMinTextSize = 1;
constexpr int kMaxTextSize = 1000;
// DrawAlignedText never shrinks a text below this size.
constexpr int kShrinkFloorSize = 5;

// The renderer: the drawing state of the book or poster being drawn and the primitives every
// section rests on. Lengths are points (72 per inch), the origin is the page's top left
// corner, y grows downwards; colours are Windows colour values. The page set-up, the page
// background and the header and footer are in PageSetup.h, PageBackground.h and
// HeaderFooter.h; the sections of the book take the renderer by reference.
class GF_WachlarzDraw {
public:
    GF_WachlarzDraw();
    GF_WachlarzDraw(const GF_WachlarzDraw&) = delete;
    GF_WachlarzDraw& operator=(const GF_WachlarzDraw&) = delete;

    // Binds the renderer to a project and a new document (one empty page) and forgets what
    // belonged to the previous document: fonts, cached margins, header size, background picture.
    void BeginDocument(GF_WachlarzProjekt& project, PictureCopies copies = PictureCopies::SharedWithTheRun);
    // Gives the document back, with its temporary file and its pictures, and forgets what
    // belonged to it, as BeginDocument does, and the book's characters and proband's name;
    // Document is null until the next one begins.
    void EndDocument();

    // --- Units ---
    double CmToUnits(double cm) const;
    double MmToUnits(double mm) const;
    double UnitsToCm(double points) const;

    // --- Colours (a value of -1 is white) ---
    static double ColorComponent(double value);
    void SetTextColor(int colour);
    void SetLineColor(int colour);
    void SetFillColor(int colour);
    void SetLineAndFillColor(int lineColour, int fillColour);

    // --- Fonts and text (a font id of -1 selects the font by face name) ---
    // Creates or selects the font of a description text ("Tahoma, 10pt, <bold>") and sets its
    // size and the text colour; its id and parsed size (clamped to the text-size bounds).
    FontSlot SelectFont(const QString& description, const QString& characters, int colour);
    // The cached font of a face and style, created in the document on first use. The face
    // "Wingdings" alone is the symbol font. A face that does not exist draws with the
    // fallback face. The subsets hold the glyphs drawn, so the characters need no passing on.
    int SelectFontCached(const QString& characters, const QString& face, bool bold, bool italic);
    double LineHeight(int fontId, int size);
    double TextWidth(int fontId, const QString& text, int size);
    // The height of the text wrapped to the width; the line count through lines when given.
    double WrappedTextHeight(int fontId, const QString& text, double width, const QString& face,
                             int size, bool bold, int* lines = nullptr);
    // Draws a text box in the alignment (0 left, 1 centre, 2 right); with shrink the size goes
    // down a point at a time while the text is wider than the box, never below 5 points.
    // The height used: lines set times the line height; an empty text takes one line.
    double DrawAlignedText(int fontId, const QString& text, int alignment, double x, double y,
                           const QString& face, int size, double width, double height,
                           bool bold, int option, bool shrink);
    void SetTextStyle(int alignment, int fontId, int size, int colour);
    // The lines set (pdfopt::TextBoxOption); an empty text draws nothing and gives 0.
    int DrawTextBox(double x, double y, double width, double height, const QString& text,
                    int option);

    // --- Lines ---
    // Width in millimetres; dashed draws dash points on and dash off, otherwise solid.
    // The dash is left as set.
    void DrawStyledLine(double x1, double y1, double x2, double y2, int colour, double width,
                        bool dashed, double dash);
    // A 1/6 mm line, dashed 2/3 mm unless solid; leaves the width at 0.5 mm and solid.
    void DrawDashedSeparator(double x1, double y1, double x2, double y2, int colour, bool solid);

    // --- Margins: the project's, in points, left and right swapped on the left-hand pages
    // of two-sided printing; a negative margin counts as 0 ---
    double LeftMargin();
    double RightMargin();

    // --- Pages (PageFrame.cpp; sections begin and fill pages through a PageFrame) ---
    // The number printed on the last page: the page count less the empty first page and the
    // front pages.
    int PrintedPageNumber() const;
    // Adds a page at the end and selects it, within the book's page budget (PageLimitReached
    // when it has no room left), and reports it to the book's progress. A document that could
    // not keep its pages stops it first (ThrowPagesFailure).
    void AppendPage();
    // Throws what made the document lose pages: the failure of the thread that writes them
    // (std::bad_alloc, say) as it was, a failed write as DocumentFailed; nothing while every
    // page is kept.
    void ThrowPagesFailure() const;
    // Tells the book's progress the pages so far once more: work over every person that adds
    // no page calls it as it goes, so that whoever shows the progress is not left waiting.
    void TellProgress() const;

    // --- Sections ---
    void SetSectionStage(int stage);

    // --- Template shapes ---
    // The deciphered bytes of a template shape ("Lines\line_2.shp") from gFileTemplates;
    // empty when the template is unavailable.
    QByteArray LoadTemplateShape(const QString& name) const;

    static bool IsMale(int sex) { return sex == 1; }
    static bool IsFemale(int sex) { return sex == 0; }

    // --- State ---
    double ColumnGap = 0.0;                  // poster: gap between box columns
    std::vector<FrameObject> HitList;        // poster: boxes of the page, in drawing order
    // Box text fitting (FitRichTextInBox): a size every box starts from (0 none).
    double BoxTextFixedSize = 0.0;
    GF_WachlarzProjekt* Projekt = nullptr;   // the project being drawn
    std::unique_ptr<PdfDocument> Document;   // the document being written
    double PointsPerInch = 72.0;
    int BackgroundPicture = -1;              // image id of the background picture; -1 not loaded
    double ExtraWidth = 0.0;                 // cm added to a poster page's width
    double ExtraHeight = 0.0;                // cm added to a poster page's height
    double PrintLength = 0.0;                // cm of the poster along the plotter roll
    double CachedLeftMargin = -1.0;          // points; -1 not converted yet
    double CachedRightMargin = -1.0;
    int SectionStage = -1;                   // 100 introduction, 5, 6, 7, 9 sections, -1 none
    int PageInSection = -1;
    int HeaderSize = -1;                     // header size fitted once per book; -1 not yet
    QStringList RichTextLines;
    QString SubsetChars;
    // The proband's name as the book's title page, headers and footers print it.
    QString ProbandName;
    FontSlot ChartFrameHeaderFont;
    FontSlot ChartFrameDescriptionFont;
    FontSlot DescendantNamesFont;
    FontSlot DescendantDescriptionsFont;
    FontSlot DescendantIndexFont;
    FontSlot PersonListTextFont;
    FontSlot PersonListCaptionFont;
    FontSlot PageLinkFont;
    FontSlot FooterFont;
    FontSlot HeaderFont;
    FontSlot GenerationBoxFont;
    FontSlot PosterHeader2Font;
    FontSlot PosterLabelFont;
    RichTextFonts RichText;
    int FrontPages = 0;
    int NameMode = 120;                      // VX_Osoba::FormatName mode of persons' names
    double PageWidth = 0.0;
    double PageHeight = 0.0;
    QImage PreviewImage;                     // the poster page of the last preview
    QImage BackgroundImage;                  // the background alone of the last preview
    QHash<QString, int> FontCache;           // font key -> font id in Document
    std::array<int, 5> PosterCounters{};
    double PreviewZoom = 1.0;
    bool PreviewFlag = false;
    bool TemplateMode = false;
    int TemplateChildren = 0;
    int MaleBoxColor = RgbColour(191, 223, 255);
    int FemaleBoxColor = RgbColour(252, 218, 218);
    int UnknownBoxColor = RgbColour(230, 230, 230);
    // Narrative prose: asks the user for a place phrase the dictionary lacks; null gives
    // every missing place its proposed phrase.
    class PlacePhraseAsker* PlaceAsker = nullptr;
    // Photo files the data names that the document's sections did not find, each once.
    QStringList MissingPhotos;
    // The book being drawn: page budget, progress and a failure kept by a destructor.
    BookRun Run;

private:
    void ForgetDocument();
    void CacheMargins();
    bool LeftHandPage() const;
};

// A whole-point text size within the text-size bounds.
int ClampTextSize(int size);

// The renderer of the run: the program entry creates it.
extern GF_WachlarzDraw* gWachlarzDraw;
