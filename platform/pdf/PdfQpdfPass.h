#pragma once

#include "platform/pdf/PdfOps.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

// What the finishing pass puts into the written PDF.
struct PdfFinishing {
    std::vector<QSizeF> PageSizes;   // exact sizes in points, one per page in order
    QMap<int, QString> Information;  // pdfopt::InformationEntry -> text
    QMap<int, int> Viewer;           // pdfopt::ViewerPreference -> value
    QDateTime Created;               // the creation date written
    QHash<int, std::shared_ptr<const PdfPicture>> Photographs; // by id, for their stand-ins
};

// The finishing pass tells its progress in thousandths of its work.
constexpr int kFinishingSteps = 1000;

// One libqpdf pass over the PDF Qt wrote into the file drawn, written into the file at outPath
// whole or not at all: the photographs' JPEG bytes in place of their stand-ins, exact page
// sizes, document information, viewer preferences, subset tags on the names of the embedded
// fonts and a document ID derived from the content, so the same document always gives the same
// bytes. drawn, which failures call drawnName, is closed once read. progress is told the
// thousandths of the pass done, each step weighed by the time it takes on a long book: after
// every page's share of the file read, after every page trimmed, at every per cent written,
// once the drawn file is closed and, with kFinishingSteps, once the file is made durable.
// False with *error set, and any earlier file at outPath kept, when the PDF cannot be read or
// the file cannot be written (a full disk and a lack of memory are said so).
bool FinishPdf(QFile& drawn, const QString& drawnName, const PdfFinishing& finishing, const QString& outPath,
               const std::function<void(int)>& progress, QString* error);

// An AES-256 encrypted copy of a PDF with the passwords and pdfopt::PermissionBit permissions.
// False with *error set when the input is no PDF or cannot be opened without a password.
bool EncryptPdf(const QByteArray& pdf, const QString& ownerPassword, const QString& userPassword,
                int permissions, QByteArray* out, QString* error);
