#pragma once

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QSize>

#include <deque>
#include <memory>
#include <utility>

// Decoded copies of pictures, by content and size, up to 64 MB in all (the oldest go first),
// so that a document made again does not decode its pictures anew. The poster and the page
// previews share the copies of the run (Run()): a poster preview is a new document after every
// edit. A book keeps copies of its own, which go with its document.
class PdfDecodedCopies {
public:
    struct Copy {
        QImage Image;
        QByteArray Jpeg;
        QSize Size;
    };

    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

    // The copies the documents of the run share.
    static std::shared_ptr<PdfDecodedCopies> Run();

    bool Find(const QByteArray& key, Copy& copy);
    // Keeps a copy; one larger than half of all is not kept.
    void Keep(const QByteArray& key, const Copy& copy);
    // The bytes of the copies kept.
    qint64 Bytes();

private:
    QMutex m_mutex;
    std::deque<std::pair<QByteArray, Copy>> m_items;
    qint64 m_bytes = 0;
};
