/*
 * Keeps decoded pictures under one mutex in a deque in the order they were kept, with a running
 * byte total. A set records the keys being decoded. FindOrClaim either hands back a kept copy or
 * makes the caller the decoder, and that caller must then call Keep or Forget, which clear the
 * claim and wake every waiter through the shared condition. Eviction pops from the front, so the
 * copy kept earliest leaves first.
 */
#include "platform/pdf/PdfDecodedCopies.h"

namespace {

qint64 CopyBytes(const PdfDecodedCopies::Copy& copy)
{
    return copy.Image.sizeInBytes() + copy.Jpeg.size();
}

} // namespace

std::shared_ptr<PdfDecodedCopies> PdfDecodedCopies::Run()
{
    static const std::shared_ptr<PdfDecodedCopies> copies = std::make_shared<PdfDecodedCopies>();
    return copies;
}

bool PdfDecodedCopies::FindOrClaim(const QByteArray& key, Copy& copy)
{
    QMutexLocker lock(&m_mutex);
    // A loop, because wakeAll also wakes threads waiting on other keys.
    while (m_decoding.contains(key))
        m_decoded.wait(&m_mutex);
    for (const auto& [itemKey, item] : m_items) {
        if (itemKey == key) {
            copy = item;
            return true;
        }
    }
    m_decoding.insert(key);
    return false;
}

bool PdfDecodedCopies::FindLarger(const QByteArray& contentKey, const QSize& size, Copy& copy)
{
    QMutexLocker lock(&m_mutex);
    for (const auto& [itemKey, item] : m_items) {
        // The first match in keeping order wins, not the smallest one large enough.
        if (itemKey.startsWith(contentKey) && !item.Image.isNull() && item.Size.width() >= size.width()
            && item.Size.height() >= size.height()) {
            copy = item;
            return true;
        }
    }
    return false;
}

void PdfDecodedCopies::Keep(const QByteArray& key, const Copy& copy)
{
    const qint64 bytes = CopyBytes(copy);
    QMutexLocker lock(&m_mutex);
    // The claim is cleared before the size check, so waiters wake even when the copy is too large
    // to keep.
    Release(key);
    // a poster's background picture at its own size is kept too
    if (bytes > kMaxBytes / 2)
        return;
    m_items.emplace_back(key, copy);
    m_bytes += bytes;
    // With 60 MB kept and a 10 MB copy added, front entries go until the total is 64 MB or less.
    while (m_bytes > kMaxBytes) {
        m_bytes -= CopyBytes(m_items.front().second);
        m_items.pop_front();
    }
}

void PdfDecodedCopies::Forget(const QByteArray& key)
{
    QMutexLocker lock(&m_mutex);
    Release(key);
}

void PdfDecodedCopies::Release(const QByteArray& key)
{
    if (m_decoding.remove(key))
        m_decoded.wakeAll();
}

qint64 PdfDecodedCopies::Bytes()
{
    QMutexLocker lock(&m_mutex);
    return m_bytes;
}
