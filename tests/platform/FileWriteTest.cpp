/*
 * Tests the whole-file writer and the texts it reports on failure. WriteFileWhole must either
 * replace a file's content completely or leave the old content in place and give the reason.
 * WriteFailureReason and WriteFailureMessage turn a Qt file error, Qt's text and an errno value
 * into the text shown to the user. The refused-write test lowers the process's file size limit
 * through FileSizeLimit, so a real write fails with EFBIG. It then checks the old file and the
 * folder once the limit is lifted.
 */
#include "FileSizeLimit.h"

#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace {

// The platform's text for an errno value, as std::generic_category gives it. The expected reasons
// are built with it rather than written out, so the tests do not depend on one C library's
// wording.
QString SystemText(int code)
{
    return QString::fromStdString(std::generic_category().message(code));
}

// Reads a file back whole. On failure it returns a marker rather than an empty array, so an
// unreadable file cannot pass as an empty one in the comparisons.
QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(FileWrite, ReplacesOrLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    // Starts as "stale" so the later failure check can tell that the writer replaced the error
    // text rather than leaving it as it was.
    QString error = QStringLiteral("stale");
    ASSERT_TRUE(WriteFileWhole(path, "old", &error));
    // No error argument this time: replacing the file must work the same without one.
    ASSERT_TRUE(WriteFileWhole(path, "new"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("new"));

    // A folder where the file should be: nothing is written and the reason is kept.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("b.txt")));
    EXPECT_FALSE(WriteFileWhole(dir.filePath(QStringLiteral("b.txt")), "x", &error));
    EXPECT_NE(error, QStringLiteral("stale"));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("b.txt"))).isDir());
}

TEST(FileWrite, FailureReasonPrefersWhatIsKnown)
{
    struct Case {
        const char* name;
        QFileDevice::FileError error;
        const char* qtReason;
        int systemError;
        QString expected;
    };
    // The rows follow the order of preference. Qt's own text is used when Qt reports an error and
    // gives one; otherwise the system's text for a nonzero errno; otherwise Qt's text as given,
    // even a generic one. For example, the third row has WriteError but an empty text, so EIO's
    // system text wins.
    const Case cases[] = {
        {"Qt's reason", QFileDevice::WriteError, "Disk on fire", ENOSPC, QStringLiteral("Disk on fire")},
        {"Qt has no error", QFileDevice::NoError, "Unknown error", ENOSPC, SystemText(ENOSPC)},
        {"Qt's error without text", QFileDevice::WriteError, "", EIO, SystemText(EIO)},
        {"nothing known", QFileDevice::NoError, "Unknown error", 0, QStringLiteral("Unknown error")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteFailureReason(c.error, QString::fromUtf8(c.qtReason), c.systemError).toStdString(),
                  c.expected.toStdString())
            << c.name;
}

TEST(FileWrite, FailureMessageNamesTheFileAndAFullDisk)
{
    struct Case {
        const char* name;
        QFileDevice::FileError error;
        int systemError;
        QString expected;
    };
    const QString path = QStringLiteral("/books/a.pdf");
    // ENOSPC, EDQUOT and Qt's ResourceError all give the same disk-space message naming the path.
    // Any other failure becomes the path, a colon and the reason chosen as in the previous test;
    // with no Qt error or text, that is EIO's system text.
    const Case cases[] = {
        {"full disk", QFileDevice::WriteError, ENOSPC, QStringLiteral("not enough disk space to write /books/a.pdf")},
        {"quota used up", QFileDevice::WriteError, EDQUOT, QStringLiteral("not enough disk space to write /books/a.pdf")},
        {"Qt's full disk", QFileDevice::ResourceError, 0, QStringLiteral("not enough disk space to write /books/a.pdf")},
        {"another failure", QFileDevice::NoError, EIO, QStringLiteral("/books/a.pdf: ") + SystemText(EIO)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteFailureMessage(path, c.error, QString(), c.systemError).toStdString(), c.expected.toStdString())
            << c.name;
}

TEST(FileWrite, RefusedWriteKeepsTheOldFileAndGivesTheSystemsReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_TRUE(WriteFileWhole(path, "old"));

    // Smaller than Qt's write buffer (refused only when commit flushes it), and larger.
    for (const qsizetype size : {qsizetype(1000), qsizetype(200000)}) {
        bool written = true;
        QString error;
        bool limited = false;
        {
            // Nothing may be printed while the limit holds: the output may be a file too.
            FileSizeLimit limit(100);
            limited = limit.IsSet();
            // The 100-byte limit is below both sizes, so each write must be refused. The error
            // text is kept for checking after the limit is lifted.
            written = WriteFileWhole(path, QByteArray(size, 'x'), &error);
        }
        // Asserted only after the inner scope ends, so any gtest output comes after the destructor
        // has put the old limit back.
        ASSERT_TRUE(limited);
        EXPECT_FALSE(written) << size;
        EXPECT_EQ(error.toStdString(), SystemText(EFBIG).toStdString()) << size;
        // left(20) keeps a failure message short should the file hold the 200000 x's.
        EXPECT_EQ(Content(path).left(20).toStdString(), "old") << size;
        // No temporary file is left behind either.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(u',').toStdString(), "settings.ini") << size;
    }
}

} // namespace
