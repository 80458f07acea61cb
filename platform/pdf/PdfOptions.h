#pragma once

// Every number the drawing code hands to the PDF document whose meaning is ours to choose,
// in one place. The callers were written against these values; change none of them.

namespace pdfopt {

// Text boxes (PdfDocument::DrawTextBox, DrawRotatedTextBox). The text is wrapped to the
// box width and every line is aligned by the current text alignment (0 left, 1 centre,
// 2 right). "All lines" means lines below the box are drawn too: a box never hides text.
enum TextBoxOption {
    TextBoxTop = 0,         // first line at the top edge; all lines
    TextBoxTopFitted = 1,   // first line at the top edge; only the lines that fit the box height
                            // (at least one), so a title box three lines high shows three at most
    TextBoxBottom = 2,      // last line stands on the bottom edge (text on a writing line); all lines
    TextBoxMiddle = 3,      // the block of lines centred in the box height (table cells); all lines
    TextBoxTopNoWrap = 4,   // first line at the top edge, no wrapping at the width (one word or a
                            // caption that may pass the right edge); explicit line breaks still break
    TextBoxMiddleNoWrap = 5 // centred in the box height, no wrapping (the rotated side captions)
};
// Any other value is taken as TextBoxTop.

// Wrapping: lines break at explicit line breaks (CR LF, CR or LF) and at blanks; a text that
// ends with a line break gets no empty last line. A word wider than the box is broken between
// letters, as many letters on each line as fit and at least one, so it never leaves the box
// sideways.

// Font subsets. Every font is embedded as the subset of the glyphs drawn with it: Qt's writer
// collects them while the pages are written. The characters a caller lists for a font's
// subset (PdfDocument::AddCharactersToSubset) are therefore not needed; the call is accepted
// and changes nothing, and a character listed but never drawn is not embedded.

// Shapes (DrawBox, DrawRoundedBox, DrawCircle, DrawPie, DrawPath).
enum ShapeOption {
    ShapeStroke = 0,        // outline in the line colour and width
    ShapeFill = 1,          // filled with the fill colour or the fill shader
    ShapeFillStroke = 2,    // filled, then outlined
    ShapeFillStrokePie = 3  // pie segments of the charts: the same as 2; a thick light outline
                            // then separates the sectors
};
// Any other value is taken as ShapeStroke.

// Pie segment closing flag: 1 outlines the two radii with the arc; 0 outlines the arc only
// (the fill still covers the whole segment). Angles are degrees, counter-clockwise on the page
// from the direction of the positive x axis.

// Images. The image option of AddImageFromFile and AddImageFromBuffer:
enum ImageOption {
    ImageOpaque = 0,        // transparency is flattened onto white
    ImageWithAlpha = 6      // transparency is kept (PNG ornaments, avatars, template shapes)
};
// Any other value is taken as ImageOpaque. The image option triple (1, 0, 0) set before a
// picture is loaded is PdfDocument::SetImageAutoRotate(true): photographs are turned upright by
// their orientation tag; its second and third values select nothing here.
// Drawing "with options" (1, 1, 0) is FitImage with horizontal and vertical alignment 1
// (centred); the third value, no rotation, has no counterpart.

// Document information entries (SetInformation). An empty text removes the entry.
enum InformationEntry {
    InfoAuthor = 1,
    InfoTitle = 2,
    InfoSubject = 3,
    InfoKeywords = 4,
    InfoCreator = 5,        // the program's name and its maker's address
    InfoProducer = 6,
    InfoProject = 7         // the identity of the project that wrote the document, a UUID (older
                            // books hold the project file's path): a key of the program's own
};

// Viewer preferences (SetViewerPreference), the keys the page set-up uses.
enum ViewerPreference {
    ViewerFitWindow = 3,    // value 1: the viewer's window is fitted to the first page
    ViewerPageLayout = 10,  // value 1 single page, 2 one continuous column, 3 two columns with
                            // odd pages left, 4 two columns with odd pages right
    ViewerOpenZoom = 12     // value 1 fit the page width, 2 fit the whole page
};

// Encryption strength (PdfDocument::EncryptFile): always AES with a 256-bit key (PDF 2.0
// security handler revision 6). The strength code 3 the print order passes is that cipher;
// the older RC4 ciphers are broken and are never written, so EncryptFile takes no code.

// Permission bits as EncodePermissions packs its eight flags, in their order.
enum PermissionBit {
    PermitPrint = 1 << 0,             // print (at low resolution unless PermitPrintFull too)
    PermitCopy = 1 << 1,              // copy text and pictures
    PermitChange = 1 << 2,            // change the document
    PermitAddNotes = 1 << 3,          // add or change notes and form fields
    PermitFillFields = 1 << 4,        // fill in form fields
    PermitCopyAccessibility = 1 << 5, // extract text for accessibility
    PermitAssemble = 1 << 6,          // insert, rotate or delete pages
    PermitPrintFull = 1 << 7          // print at full resolution
};

} // namespace pdfopt
