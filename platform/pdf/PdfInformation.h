#pragma once

#include <QString>

// The key in a PDF's document information of a pdfopt::InformationEntry ("/Title"); null for
// another number.
const char* PdfInformationKey(int entry);

// The text of a document-information entry (pdfopt::InformationEntry) of the PDF file at path;
// empty when the file has none, cannot be read or is no PDF.
QString ReadPdfInformation(const QString& path, int entry);
