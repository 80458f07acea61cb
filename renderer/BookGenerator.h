#pragma once

#include <QString>
#include <QStringList>

class GF_WachlarzDraw;
class GF_WachlarzProjekt;

// What drawing or writing a book came to.
struct BookResult {
    bool Ok = false;          // drawn (RecordBook) or drawn and written whole (GenerateBook)
    int Pages = 0;            // pages of the document
    QString Message;          // why it failed; empty when Ok
    QStringList Warnings;     // pages drawn with a note instead of their content
    QStringList MissingPhotos; // photo files named in the data but not found, for the windows to show
};

// Draws the whole book of the project from gBookTree (built, with its statistics computed)
// into the renderer's new document: front pages, the sections in their order, page numbers
// without the front pages, two-sided completion, the blank leaves of two-leaf printing and
// the document information. Fails, with the message, when a section throws or the book has
// no page of its own; the document is then not to be saved.
BookResult RecordBook(GF_WachlarzDraw& draw, GF_WachlarzProjekt& project);

// RecordBook, then the document saved whole under the file name: an earlier file of that name
// is replaced only by a complete book and kept when drawing or writing fails.
BookResult GenerateBook(GF_WachlarzDraw& draw, GF_WachlarzProjekt& project, const QString& fileName);

// Two-sided completion: the printed page count (the document's empty first page left out)
// made even, ending with at least one blank page.
void CompleteTwoSided(GF_WachlarzDraw& draw);

// Two-leaf printing: a blank page after every page, the last one included.
void InsertBlankLeaves(GF_WachlarzDraw& draw);
