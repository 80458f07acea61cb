// Where the scratch files of a book go: the cache folder, made when missing; else the system's
// temporary folder, with the real reason the cache folder could not serve.
#include "ScopedVariable.h"

#include "platform/ScratchFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ScratchFileTest, AMissingCacheFolderIsMade)
{
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("new/cache"));
    const ScopedVariable variable("XDG_CACHE_HOME", cache.toLocal8Bit());
    QFile file;
    QString name;
    QString error;
    ASSERT_TRUE(OpenScratchFile(QStringLiteral("the pages waiting"), file, &name, &error)) << qPrintable(error);
    EXPECT_EQ(name, QStringLiteral("the pages waiting in ") + cache + QStringLiteral("/lindmarrow"));
    EXPECT_TRUE(QFileInfo(cache + QStringLiteral("/lindmarrow")).isDir());
    EXPECT_EQ(file.write("strona"), 6);
    EXPECT_TRUE(QDir(cache + QStringLiteral("/lindmarrow")).isEmpty()) << "the file has no name";
}

TEST(ScratchFileTest, ACacheFolderThatCannotServeGivesWayToTheTemporaryFolderWithItsReason)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a-file"));
    const QString holdsAFile = dir.filePath(QStringLiteral("holds-a-file"));
    ASSERT_TRUE(QDir().mkpath(holdsAFile));
    for (const QString& path : {file, holdsAFile + QStringLiteral("/lindmarrow")}) {
        QFile blocker(path);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const QString readOnly = dir.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(readOnly + QStringLiteral("/lindmarrow")));
    QFile::setPermissions(readOnly + QStringLiteral("/lindmarrow"), QFile::ReadOwner | QFile::ExeOwner);
    const bool permissionsHold = !QFileInfo(readOnly + QStringLiteral("/lindmarrow")).isWritable();
    const struct {
        const char* name;
        QString cache;
        QString reason;
        bool applies;
    } cases[] = {
        {"cache folder a file", file, file + QStringLiteral("/lindmarrow: Not a directory"), true},
        {"its folder a file", holdsAFile, holdsAFile + QStringLiteral("/lindmarrow: Not a directory"), true},
        {"a name too long", dir.filePath(QString(300, u'x')), QStringLiteral("File name too long"), true},
        // root writes there all the same
        {"read-only folder", readOnly, readOnly + QStringLiteral("/lindmarrow: Permission denied"), permissionsHold},
    };
    const QString temporary = dir.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    const ScopedVariable temporaryVariable("TMPDIR", temporary.toLocal8Bit());
    for (const auto& c : cases) {
        if (!c.applies)
            continue;
        const ScopedVariable variable("XDG_CACHE_HOME", c.cache.toLocal8Bit());
        QFile scratch;
        QString name;
        QString error;
        ASSERT_TRUE(OpenScratchFile(QStringLiteral("the drawn PDF"), scratch, &name, &error)) << c.name << ": " << qPrintable(error);
        EXPECT_TRUE(name.startsWith(QStringLiteral("the drawn PDF in ") + temporary + QStringLiteral(" (the cache folder could not be used: ")))
            << c.name << ": " << qPrintable(name);
        EXPECT_TRUE(name.contains(c.reason)) << c.name << ": " << qPrintable(name);
        EXPECT_FALSE(name.contains(QStringLiteral("No such file or directory"))) << c.name;
        EXPECT_EQ(scratch.write("strona"), 6) << c.name;
    }
    QFile::setPermissions(readOnly + QStringLiteral("/lindmarrow"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ScratchFileTest, WhenNeitherFolderServesBothReasonsAreTold)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a-file"));
    {
        QFile blocker(file);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const ScopedVariable cache("XDG_CACHE_HOME", file.toLocal8Bit());
    const ScopedVariable temporary("TMPDIR", dir.filePath(QStringLiteral("missing")).toLocal8Bit());
    QFile scratch;
    QString name;
    QString error;
    EXPECT_FALSE(OpenScratchFile(QStringLiteral("the pages waiting"), scratch, &name, &error));
    EXPECT_FALSE(scratch.isOpen());
    EXPECT_EQ(error, dir.filePath(QStringLiteral("missing")) + QStringLiteral(": No such file or directory (the cache folder could not be used: ")
                         + file + QStringLiteral("/lindmarrow: Not a directory)"));
}

} // namespace
