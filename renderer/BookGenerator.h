#pragma once

#include "renderer/BookContext.h"
#include "renderer/BookRun.h"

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

// Draws the whole book of the context (its tree built, with its statistics computed) into the
// renderer's new document: front pages, the sections in their order, page numbers
// without the front pages, two-sided completion, the blank leaves of two-leaf printing and
// the document information. The progress hears of every part and every page. Fails, with
// the message, when anything throws (the progress too; an allocation failure reads "not
// enough memory"), when the book would pass the page limit of the program settings
// (gBookPageLimit) or has no page of its own; the document is then not to be saved.
BookResult RecordBook(GF_WachlarzDraw& draw, const BookContext& book, const BookProgressReport& progress = {});

// RecordBook, then, after the progress hears of the book's pages (its finishing part) and of the
// saving, the document saved whole under the file name, the saving's progress telling the
// pages written; the document is given back (GF_WachlarzDraw::EndDocument) however it ends: an earlier file of that name is replaced only by a complete book and kept
// when drawing or writing fails or throws.
BookResult GenerateBook(GF_WachlarzDraw& draw, const BookContext& book, const QString& fileName,
                        const BookProgressReport& progress = {});
// The same for the program's own book of the project (ProgramBookContext); fails, saying so,
// while there is no tree to draw.
BookResult GenerateBook(GF_WachlarzDraw& draw, GF_WachlarzProjekt& project, const QString& fileName,
                        const BookProgressReport& progress = {});

// Two-sided completion: the printed page count (the document's empty first page left out)
// made even, ending with at least one blank page.
void CompleteTwoSided(GF_WachlarzDraw& draw);

// Two-leaf printing: a blank page after every page, the last one included; PageLimitReached,
// with nothing inserted, when the doubled book would pass the limit.
void InsertBlankLeaves(GF_WachlarzDraw& draw);
