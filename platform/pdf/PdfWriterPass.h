#pragma once

#include "platform/pdf/PdfDocument.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Replays every page onto Qt's PDF writer into memory (72 dots per inch, no margins, each
// page's layout set before it starts), photographs as their stand-ins. Qt writes page sizes rounded to whole points: each page
// is made the next whole point large and the finishing pass trims it to its exact size.
// Empty with *error set when the writer fails.
QByteArray WritePagesToPdf(const std::vector<PdfPage>& pages, QString* error);
