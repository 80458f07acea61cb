#pragma once

#include "renderer/BookRun.h"
#include "renderer/Gfwachlarzdraw.h"

#include <exception>

// Keeps a document's drawing state for the length of a scope. The restore records an
// operation, which may fail for want of memory, also while another failure unwinds the
// scope: the guard never throws, it keeps the failure in the book's run, and the book driver
// stops the book with it.
template <typename Document>
class StateGuard {
public:
    StateGuard(Document& document, BookRun& run) : m_document(document), m_run(run) { m_document.SaveState(); }
    ~StateGuard()
    {
        try {
            m_document.RestoreState();
        } catch (...) {
            m_run.Keep(std::current_exception());
        }
    }
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;

private:
    Document& m_document;
    BookRun& m_run;
};

// The renderer's document state (fonts, colours, lines, fill, transparency, clipping) kept
// for a scope: what is drawn inside leaves nothing behind for the caller.
class PdfStateGuard : public StateGuard<PdfDocument> {
public:
    explicit PdfStateGuard(GF_WachlarzDraw& draw) : StateGuard(*draw.Document, draw.Run) {}
};
