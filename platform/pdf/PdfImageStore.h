#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>

#include <memory>
#include <vector>

// The pictures of one document. A picture added twice (same bytes, same options) is kept
// once and gets the same id, so the writer stores it once however often it is drawn.
class PdfImageStore {
public:
    struct Entry {
        std::shared_ptr<const QImage> Image;
        bool Lossless = true; // false for JPEG sources: the writer may keep them as JPEG
    };

    // Decodes a picture from its bytes (the format from the content, not a file name):
    // option pdfopt::ImageWithAlpha keeps transparency, any other flattens it onto white;
    // autoRotate follows the orientation tag. The id from 1, or 0 when the bytes are no
    // picture Qt can read.
    int Add(const QByteArray& bytes, int option, bool autoRotate);
    // Reads a file and adds it; 0 when the file cannot be read or is no picture.
    int AddFile(const QString& fileName, int option, bool autoRotate);
    // Null for an unknown id.
    const Entry* Get(int id) const;

private:
    std::vector<Entry> m_entries;
    QHash<QByteArray, int> m_byContent;
    QHash<QString, int> m_byFile; // path, size, time and options: a file used again is not reread
};
