#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileWrite, ReplacesOrLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QString error = QStringLiteral("stale");
    ASSERT_TRUE(WriteFileWhole(path, "old", &error));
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

} // namespace
