#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The file where pages wait as bytes: each handed in is packed with zlib and written at the
// file's end by a thread of its own, so that drawing never waits for it, and is read back and
// unpacked by the thread that asks for it. Bytes handed in are named by a ticket, counted from 0.
//
// The first write that fails stops the file: the bytes it was given and all given after it are
// lost, and Error() says why. A failure on the writing thread (std::bad_alloc or any other) stops
// it as a failed write does, and Failure() hands it on to be thrown where it can be handled.
class PdfPageFile {
public:
    // zlib's level: the fastest, which packs pages well enough
    static constexpr int kPacking = 1;
    // More bytes than any page's operations take: a length beyond it is not trusted.
    static constexpr quint32 kMaxPageBytes = 1u << 30;
    // Bytes handed in and not yet written; past them, handing in more waits.
    static constexpr qsizetype kMaxWaiting = 8 << 20;

    // file is open for reading and writing, empty; name is what messages call it.
    PdfPageFile(std::unique_ptr<QFile> file, const QString& name);
    ~PdfPageFile();
    PdfPageFile(const PdfPageFile&) = delete;
    PdfPageFile& operator=(const PdfPageFile&) = delete;

    // Storage for the next bytes to hand in, empty, with room kept from earlier ones.
    QByteArray Spare();
    // Hands bytes in to be packed and written; their ticket.
    quint64 Keep(QByteArray bytes);
    // The bytes of a ticket into bytes, once written; empty bytes when they do not unpack.
    // False when they could not be written or read back (Error() says why).
    bool Fetch(quint64 ticket, QByteArray& bytes);
    // Why bytes were lost, once all those handed in are written or lost; empty while none were.
    // Asked at every page, it waits at most for the page that left the working set last.
    QString Error() const;
    // The failure the writing thread caught, once all bytes handed in are written or lost; null
    // when none was caught (a failed write has only its Error()).
    std::exception_ptr Failure() const;

    // For tests: called on the writing thread before each write; what it throws is a failure
    // of that write.
    static inline std::atomic<void (*)()> BeforeWriteForTests = nullptr;

private:
    struct Extent {
        qint64 Offset = 0;
        qint64 Length = -1; // not written
    };
    struct Job {
        quint64 Ticket;
        QByteArray Bytes;
    };
    struct Zlib;

    void Run();
    void WaitForAll(std::unique_lock<std::mutex>& lock) const;
    bool Write(const QByteArray& bytes, Extent& extent, QString& error);
    bool Unpack(QByteArray& bytes);

    std::unique_ptr<QFile> m_file;
    const QString m_name;
    std::unique_ptr<Zlib> m_zlib;
    qint64 m_end = 0;      // the writing thread's
    QByteArray m_packed;   // the writing thread's, reused for every page
    QByteArray m_unpacked; // the reading thread's, reused for every page

    mutable std::mutex m_mutex;
    std::condition_variable m_handedIn;
    mutable std::condition_variable m_written;
    std::deque<Job> m_waiting;
    qsizetype m_waitingBytes = 0;
    std::vector<Extent> m_extents; // by ticket
    quint64 m_done = 0;            // tickets below it are written or lost
    std::vector<QByteArray> m_spare;
    QString m_error;
    std::exception_ptr m_failure; // caught on the writing thread; its text is made when asked
    bool m_stopping = false;
    std::thread m_writer; // last: started when everything it uses is made
};
