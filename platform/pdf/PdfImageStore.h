#pragma once

#include "platform/pdf/PdfDecodedCopies.h"
#include "platform/pdf/PdfOps.h"

#include <QByteArray>
#include <QHash>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

// The pictures of one document. A picture added twice (same bytes, same options) is kept
// once and gets the same id, so the writer stores it once however often it is drawn.
//
// A picture is not held at full size: adding one reads only its size, and drawing it decodes
// it at the resolution its largest use so far needs (kPrintDpi of the size it is drawn at, never
// more than its own pixels). A later, larger use decodes it again from its bytes, or from its
// file for a picture added from a file, and every use shares the new copy. A photograph's copy
// is kept JPEG-encoded. A book of hundreds of camera photographs so holds each as a JPEG of
// printing size, not as twelve megapixels.
//
// Decoded copies are kept in the copies given (PdfDecodedCopies: by content and size, up to
// 64 MB), by default those the documents of the run share, so a document made again after
// every edit does not decode its pictures anew; a picture another thread is decoding into the
// same copies is waited for, not decoded twice.
class PdfImageStore {
public:
    static constexpr double kPrintDpi = 300.0;

    explicit PdfImageStore(std::shared_ptr<PdfDecodedCopies> copies = PdfDecodedCopies::Run());

    // Takes a picture from its bytes (the format from the content, not a file name):
    // option pdfopt::ImageWithAlpha keeps transparency, any other flattens it onto white;
    // autoRotate follows the orientation tag. The id from 1, or 0 when the bytes are no
    // picture Qt can read (judged by its header: a picture broken further on is drawn as far
    // as it can be decoded, or not at all).
    int Add(const QByteArray& bytes, int option, bool autoRotate);
    // Reads a file and adds it; 0 when the file cannot be read or is no picture.
    int AddFile(const QString& fileName, int option, bool autoRotate);
    // A picture already decoded, held at its own size for every use; 0 for a null image. The
    // same image (shared data) added again gets the same id.
    int AddDecoded(const QImage& image, int option);
    // Pixel size of a picture as drawn (turned upright when asked); empty for an unknown id.
    QSize PixelSize(int id) const;
    // The picture for a use drawn size points large, decoded now when no earlier use needed as
    // many pixels. Null for an unknown id, or when the picture can no longer be decoded (its
    // file changed or went away) and no earlier use decoded it; then the earlier copy serves.
    std::shared_ptr<const PdfPicture> Use(int id, const QSizeF& drawnSize);
    // The shared picture of an id as it is now, decoding nothing; null for an unknown id.
    std::shared_ptr<const PdfPicture> Picture(int id) const;
    // The photographs decoded so far, by id: the finishing pass puts their JPEG bytes in place
    // of their stand-ins.
    QHash<int, std::shared_ptr<const PdfPicture>> Photographs() const;

    // A picture decoded at one size: its pixels, or a photograph's JPEG bytes.
    using DecodedCopy = PdfDecodedCopies::Copy;

private:
    struct Entry {
        QString FilePath;     // reread for a larger copy; empty for a picture from memory
        QByteArray Bytes;     // a picture from memory, until it is decoded at full size
        QByteArray Key;       // hash of the bytes and the options: a changed file is refused
        bool KeepAlpha = false;
        bool AutoRotate = false;
        bool Turned = false;  // the orientation tag swaps width and height
        bool Photograph = false;
        QSize Upright;
        std::shared_ptr<PdfPicture> Picture;
    };

    int AddEntry(const QByteArray& bytes, const QString& fileName, int option, bool autoRotate);
    bool Decode(Entry& entry, const QSize& size);
    bool DecodeCopy(const Entry& entry, const QSize& size, DecodedCopy& copy) const;

    std::shared_ptr<PdfDecodedCopies> m_copies;
    std::vector<Entry> m_entries;
    // The bytes of the file added last: a picture is mostly drawn right after it was added
    int m_recentId = 0;
    QByteArray m_recentBytes;
    QHash<QByteArray, int> m_byContent;
    QHash<QString, int> m_byFile; // path, size, time and options: a file used again is not reread
};

// A picture file at its own size, with its transparency, as a document draws it from the file
// (pdfopt::ImageWithAlpha, turned upright by its own tag with autoRotate), sharing the decoded
// copies given (a document's DecodedCopies()): a picture the document decoded is not decoded
// again, nor again when the document draws it. Null when the file cannot be read or is no
// picture.
QImage DecodedFilePicture(const QString& fileName, std::shared_ptr<PdfDecodedCopies> copies,
                          bool autoRotate = false);
// The size a picture of so many pixels is drawn at fitted into a box of that size, in its
// proportions (PdfDocument::FitImage).
QSizeF FittedImageSize(const QSize& pixels, const QSizeF& box);
// The copy a document of the run's shared copies decodes of a picture with its transparency
// drawn fitted into a box of that size (PdfDocument::FitImage), from its bytes or, without
// bytes, from its file; decoded ahead, it is the copy such a drawing then shares. Null when it
// is no picture.
QImage DecodedFittedPicture(const QByteArray& bytes, const QString& fileName, const QSizeF& box);
