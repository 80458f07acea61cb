#pragma once

#include <QFileDevice>
#include <QString>

#include <functional>

class PdfPageStore;

// Replays every page onto Qt's PDF writer into a file (72 dots per inch, no margins, each
// page's layout set before it starts), photographs as their stand-ins, the operations of pages
// in the file read one at a time; pageDone is told the number of pages written after each. Qt
// writes page sizes rounded to whole points: each page is made the next whole point large and
// the finishing pass trims it to its exact size. False with *error set when the writer fails, the file cannot be written or
// a page's operations were lost: it stops at the first page after a write failed. Failures call
// the file name.
bool WritePagesToPdf(PdfPageStore& pages, QFileDevice& file, const QString& name,
                     const std::function<void(int)>& pageDone, QString* error);
