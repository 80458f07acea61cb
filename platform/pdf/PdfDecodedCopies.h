#pragma once

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>
#include <QSize>

#include <deque>
#include <memory>
#include <utility>

// Decoded copies of pictures, by content and size, up to 64 MB in all (the oldest go first),
// so that a document made again does not decode its pictures anew. The poster and the page
// previews share the copies of the run (Run()): a poster preview is a new document after every
// edit. A book keeps copies of its own, which go with its document. A copy is decoded by one
// thread at a time: a thread asking for a copy another is decoding waits for it.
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

    // True with the copy when it is kept, after waiting for another thread's decoding of it.
    // False when the caller is to decode it: it then owes Keep or Forget for the key.
    bool FindOrClaim(const QByteArray& key, Copy& copy);
    // True with a kept copy in pixels of the same content (the key's part before the size)
    // at least as large as size: a smaller copy is scaled from it, not decoded again.
    bool FindLarger(const QByteArray& contentKey, const QSize& size, Copy& copy);
    // Keeps a copy and gives up its claim; one larger than half of all is not kept.
    void Keep(const QByteArray& key, const Copy& copy);
    // Gives up the claim of a copy that could not be decoded: the next to ask tries again.
    void Forget(const QByteArray& key);
    // The bytes of the copies kept.
    qint64 Bytes();

private:
    void Release(const QByteArray& key);

    QMutex m_mutex;
    QWaitCondition m_decoded;
    QSet<QByteArray> m_decoding;
    std::deque<std::pair<QByteArray, Copy>> m_items;
    qint64 m_bytes = 0;
};
