#pragma once

#include "platform/pdf/PdfDocument.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <variant>

namespace pdftest {

// The last operation recorded on the selected page when it is of type Op, else null.
template <typename Op>
const Op* LastOp(const PdfDocument& doc)
{
    const PdfOpList* ops = doc.PageOps(doc.SelectedPage());
    if (!ops || ops->Ops.empty())
        return nullptr;
    return std::get_if<Op>(&ops->Ops.back());
}

// The whole content of a file; empty when it cannot be read.
QByteArray ReadAll(const QString& path);

struct ToolResult {
    bool Started = false;
    int ExitCode = -1;
    QString Output; // standard output, UTF-8
    QString Errors;
};

// Runs a command-line tool (pdftotext, pdfinfo, pdffonts, pdftoppm, qpdf) and waits for it.
ToolResult Run(const QString& program, const QStringList& arguments);

// True when the tool can be found on the PATH.
bool HaveTool(const QString& program);

// Which of texts a PDF file holds anywhere once qpdf has uncompressed it: each text as UTF-8,
// as UTF-16 (plain or in hexadecimal, as document information keeps text beyond Latin-1) or
// with PDF's string escapes. A file qpdf cannot read comes back as the file's own path.
QStringList TextsInPdf(const QString& pdf, const QStringList& texts);

// The document information (every entry, the program's own ones too) and the XMP metadata
// of a PDF file as pdfinfo prints them.
QString PdfInformationText(const QString& pdf);

// Page 1 of a PDF file as pdftoppm renders it at 72 dpi, through a PNG in a scratch folder;
// a null image when pdftoppm fails.
QImage RenderWithPdftoppm(const QString& pdf, const QString& scratchFolder);

} // namespace pdftest

// Skips the current test when a poppler or qpdf tool is missing.
#define PDFTEST_REQUIRE_TOOL(name)                                                          \
    if (!pdftest::HaveTool(QStringLiteral(name)))                                           \
    GTEST_SKIP() << name << " is not installed"
