#include "platform/pdf/PdfPageFile.h"

#include "platform/FileWrite.h"

#include <zlib.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace {

// Buffers that go round between the drawing and the writing.
constexpr size_t kSpareBuffers = 4;

// What a failure caught on the writing thread tells, as a failed write would.
QString FailureText(const std::exception_ptr& failure, const QString& name)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("not enough memory to write %1").arg(name);
    } catch (const std::exception& e) {
        return QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return QStringLiteral("%1 could not be written").arg(name);
    }
}

} // namespace

// zlib's streams, made once: each made anew would take and give back a quarter megabyte for
// every page written or read. Deflate is the writing thread's, Inflate the reading thread's.
struct PdfPageFile::Zlib {
    z_stream Deflate{};
    z_stream Inflate{};
    bool DeflateReady = false;
    bool InflateReady = false;

    Zlib()
    {
        DeflateReady = deflateInit(&Deflate, kPacking) == Z_OK;
        InflateReady = inflateInit(&Inflate) == Z_OK;
    }
    ~Zlib()
    {
        if (DeflateReady)
            deflateEnd(&Deflate);
        if (InflateReady)
            inflateEnd(&Inflate);
    }
};

PdfPageFile::PdfPageFile(std::unique_ptr<QFile> file, const QString& name)
    : m_file(std::move(file))
    , m_name(name)
    , m_zlib(std::make_unique<Zlib>())
    , m_writer([this] { Run(); })
{
    // the writing thread keeps its spare buffers without ever allocating under the lock
    const std::lock_guard lock(m_mutex);
    m_spare.reserve(kSpareBuffers);
}

PdfPageFile::~PdfPageFile()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_handedIn.notify_one();
    m_writer.join();
}

QByteArray PdfPageFile::Spare()
{
    const std::lock_guard lock(m_mutex);
    if (m_spare.empty())
        return {};
    QByteArray bytes = std::move(m_spare.back());
    m_spare.pop_back();
    bytes.resize(0);
    return bytes;
}

quint64 PdfPageFile::Keep(QByteArray bytes)
{
    std::unique_lock lock(m_mutex);
    // a drawing far ahead of the writing waits for it rather than hold ever more bytes
    m_written.wait(lock, [this] { return m_waitingBytes <= kMaxWaiting; });
    const quint64 ticket = m_extents.size();
    m_extents.emplace_back();
    m_waitingBytes += bytes.size();
    m_waiting.push_back({ticket, std::move(bytes)});
    lock.unlock();
    m_handedIn.notify_one();
    return ticket;
}

void PdfPageFile::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_handedIn.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        // bytes still waiting when the file goes are of no use to anyone
        if (m_stopping)
            return;
        Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        const bool failed = !m_error.isEmpty() || m_failure;
        lock.unlock();
        Extent extent;
        QString error;
        std::exception_ptr failure;
        bool written = false;
        if (!failed) {
            // thrown out of this thread it would end the program: it stops the file instead
            try {
                written = Write(job.Bytes, extent, error);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        lock.lock();
        if (written)
            m_extents[job.Ticket] = extent;
        else if (failure)
            m_failure = failure;
        else if (m_error.isEmpty())
            m_error = error;
        m_waitingBytes -= job.Bytes.size();
        m_done = job.Ticket + 1;
        if (m_spare.size() < kSpareBuffers)
            m_spare.push_back(std::move(job.Bytes));
        m_written.notify_all();
    }
}

// Pages repeat their sizes, colours and places: packed, the file stays near the book's size.
// In the file: the bytes' length, then zlib's stream.
bool PdfPageFile::Write(const QByteArray& bytes, Extent& extent, QString& error)
{
    if (const auto fail = BeforeWriteForTests.load(std::memory_order_relaxed))
        fail();
    z_stream& z = m_zlib->Deflate;
    if (!m_zlib->DeflateReady || deflateReset(&z) != Z_OK) {
        error = QStringLiteral("%1: the pages could not be packed").arg(m_name);
        return false;
    }
    const quint32 length = quint32(bytes.size());
    const uLong bound = deflateBound(&z, uLong(length));
    m_packed.resize(qsizetype(sizeof(length) + bound));
    std::memcpy(m_packed.data(), &length, sizeof(length));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(length);
    z.next_out = reinterpret_cast<Bytef*>(m_packed.data() + sizeof(length));
    z.avail_out = uInt(bound);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) {
        error = QStringLiteral("%1: the pages could not be packed").arg(m_name);
        return false;
    }
    const qint64 size = qint64(sizeof(length) + z.total_out);
    // a full disk takes part of a write without an error and refuses the next
    errno = 0;
    qint64 written = 0;
    while (written < size) {
        const ssize_t more = ::pwrite(m_file->handle(), m_packed.constData() + written, size_t(size - written),
                                      m_end + written);
        if (more <= 0) {
            error = WriteFailureMessage(m_name, QFileDevice::NoError, QString(), errno);
            return false;
        }
        written += more;
    }
    extent = {m_end, size};
    m_end += size;
    return true;
}

// m_unpacked into bytes; false when they are not what Write made.
bool PdfPageFile::Unpack(QByteArray& bytes)
{
    z_stream& z = m_zlib->Inflate;
    quint32 length = 0;
    if (!m_zlib->InflateReady || m_unpacked.size() < qsizetype(sizeof(length)) || inflateReset(&z) != Z_OK)
        return false;
    std::memcpy(&length, m_unpacked.constData(), sizeof(length));
    if (length > kMaxPageBytes)
        return false;
    bytes.resize(qsizetype(length));
    z.next_in = reinterpret_cast<Bytef*>(m_unpacked.data() + sizeof(length));
    z.avail_in = uInt(m_unpacked.size() - qsizetype(sizeof(length)));
    z.next_out = reinterpret_cast<Bytef*>(bytes.data());
    z.avail_out = uInt(length);
    return inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == length;
}

bool PdfPageFile::Fetch(quint64 ticket, QByteArray& bytes)
{
    Extent extent;
    {
        std::unique_lock lock(m_mutex);
        m_written.wait(lock, [this, ticket] { return m_done > ticket; });
        extent = m_extents[ticket];
    }
    if (extent.Length < 0)
        return false; // the writing thread said why
    m_unpacked.resize(extent.Length);
    qint64 read = 0;
    errno = 0;
    while (read < extent.Length) {
        const ssize_t more = ::pread(m_file->handle(), m_unpacked.data() + read, size_t(extent.Length - read),
                                     extent.Offset + read);
        if (more <= 0) {
            const QString reason = WriteFailureReason(QFileDevice::NoError, QStringLiteral("it ends too soon"), errno);
            const std::lock_guard lock(m_mutex);
            if (m_error.isEmpty() && !m_failure)
                m_error = QStringLiteral("%1 could not be read back: %2").arg(m_name, reason);
            return false;
        }
        read += more;
    }
    // bytes that do not unpack are refused by the codec as an empty page is
    if (!Unpack(bytes))
        bytes.resize(0);
    return true;
}

void PdfPageFile::WaitForAll(std::unique_lock<std::mutex>& lock) const
{
    m_written.wait(lock, [this] { return m_done == m_extents.size(); });
}

QString PdfPageFile::Error() const
{
    std::unique_lock lock(m_mutex);
    WaitForAll(lock);
    if (m_failure)
        return FailureText(m_failure, m_name);
    return m_error;
}

std::exception_ptr PdfPageFile::Failure() const
{
    std::unique_lock lock(m_mutex);
    WaitForAll(lock);
    return m_failure;
}
