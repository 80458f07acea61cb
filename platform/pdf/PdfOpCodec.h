#pragma once

#include "platform/pdf/PdfOps.h"

#include <QByteArray>
#include <QFont>
#include <QRawFont>

#include <functional>
#include <memory>
#include <vector>

class PdfAdvances;
class PdfImageStore;

// Writes a page's operations as bytes and reads them back exactly: the operations read replay
// into the same page content as those written. A picture is written as its image store id and
// read back as the store's shared picture, which every use prints (the store may have made it
// larger meanwhile); a captured page as its number among the document's captures, which stay
// in memory; a font as its number in a table the codec keeps, so text comes back with the very
// face and glyphs it was measured with; glyphs placed by their advances (PlaceByAdvances) without
// their positions. The bytes never leave the process, but bytes that are not what Encode wrote
// are refused, never trusted.
class PdfOpCodec {
public:
    // Both are the document's and outlive the codec.
    PdfOpCodec(const PdfImageStore& images, const std::vector<PdfCapture>& captures);
    ~PdfOpCodec();
    PdfOpCodec(const PdfOpCodec&) = delete;
    PdfOpCodec& operator=(const PdfOpCodec&) = delete;

    // Appends the operations from index first on to bytes.
    void Encode(const std::vector<PdfOp>& ops, size_t first, QByteArray& bytes);
    // Appends the operations bytes hold to ops; false (ops as far as they could be read) when
    // the bytes are not what Encode wrote.
    bool Decode(const QByteArray& bytes, std::vector<PdfOp>& ops) const;
    // Hands the operations bytes hold to draw one at a time, each valid only during its call:
    // the next one is read into the same storage, so that replaying pages allocates next to
    // nothing. False when the bytes are not what Encode wrote.
    bool Replay(const QByteArray& bytes, const std::function<void(const PdfOp&)>& draw);

    struct Font {
        QFont Face;
        QRawFont Raw;
        std::shared_ptr<const PdfAdvances> Advances; // of Face at its size
    };
    struct Scratch; // the operations Replay reads into

private:
    int FontNumber(const QFont& face, const QRawFont& raw);

    const PdfImageStore& m_images;
    const std::vector<PdfCapture>& m_captures;
    std::vector<Font> m_fonts;
    int m_lastFont = -1; // runs mostly follow each other in one font
    std::unique_ptr<Scratch> m_scratch;
};
