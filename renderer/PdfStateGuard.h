#pragma once

#include "platform/pdf/PdfDocument.h"

// Keeps the document's drawing state (fonts, colours, lines, fill, transparency) for the
// length of a scope: what is drawn inside leaves nothing behind for the caller.
class PdfStateGuard {
public:
    explicit PdfStateGuard(PdfDocument& document) : m_document(document) { m_document.SaveState(); }
    ~PdfStateGuard() { m_document.RestoreState(); }
    PdfStateGuard(const PdfStateGuard&) = delete;
    PdfStateGuard& operator=(const PdfStateGuard&) = delete;

private:
    PdfDocument& m_document;
};
