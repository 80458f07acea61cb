#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pdftest {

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

} // namespace pdftest

// Skips the current test when a poppler or qpdf tool is missing.
#define PDFTEST_REQUIRE_TOOL(name)                                                          \
    if (!pdftest::HaveTool(QStringLiteral(name)))                                           \
    GTEST_SKIP() << name << " is not installed"
