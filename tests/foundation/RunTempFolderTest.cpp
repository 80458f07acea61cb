// A run's prepared pictures lie in a folder of its own in the Temp folder, under its lock, and go
// with it; what runs that did not end normally left there goes at the next start, while another
// running run's folder, and everything that is not a prepared picture, stays.
#include "foundation/RunTempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The number of a process that has ended.
qint64 EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// The lock a killed run leaves: a lock file naming a process that is no longer running.
void LeaveLockOfEndedRun(const QString& path)
{
    QByteArray contents;
    {
        QLockFile lock(path);
        ASSERT_TRUE(lock.tryLock(0));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(EndedProcess()) + contents.mid(contents.indexOf('\n')));
}

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

QString RunName()
{
    return QStringLiteral("run-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString LooseName()
{
    return QStringLiteral("file_temp_unique_") + QUuid::createUuid().toString(QUuid::WithBraces).toUpper()
           + QStringLiteral(".jpg");
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(RunTempFolderTest, ARunsPicturesGoToAFolderOfItsOwnThatGoesWithIt)
{
    QTemporaryDir temp;
    const QString missing = temp.filePath(QStringLiteral("missing/"));
    QString folder;
    {
        RunTempFolder run;
        folder = run.In(temp.path() + u'/');
        EXPECT_TRUE(folder.startsWith(temp.filePath(QStringLiteral("run-")))) << qPrintable(folder);
        EXPECT_TRUE(folder.endsWith(u'/'));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(run.In(temp.path()), folder) << "one folder a run, however Temp is spelt";
        Touch(folder + LooseName());
        const QString name = QDir(folder).dirName();
        EXPECT_EQ(Entries(temp.path()), QStringList({name, name + QStringLiteral(".lock")}));
        // a Temp folder that is not there takes nothing, and nothing is made in its place
        EXPECT_EQ(run.In(missing), missing);
        EXPECT_EQ(run.In(QString()), QString());
    }
    EXPECT_TRUE(Entries(temp.path()).isEmpty()) << qPrintable(Entries(temp.path()).join(u' '));
}

TEST(RunTempFolderTest, WhatEndedRunsLeftGoesAndNothingElse)
{
    const struct {
        const char* name;
        bool otherRunning;  // another run holds its lock
        bool ourRunHere;    // this run claimed its folder before
    } cases[] = {{"no other run", false, false}, {"another run is running", true, false}, {"this run is here", false, true}};
    for (const auto& c : cases) {
        QTemporaryDir temp;
        const QDir dir(temp.path());
        // runs that were killed: with their lock, without it, and a lock alone
        const QString killed = RunName();
        Touch(dir.filePath(killed + u'/' + LooseName()));
        LeaveLockOfEndedRun(dir.filePath(killed + QStringLiteral(".lock")));
        const QString unlocked = RunName();
        Touch(dir.filePath(unlocked + u'/' + LooseName()));
        const QString lockAlone = RunName() + QStringLiteral(".lock");
        LeaveLockOfEndedRun(dir.filePath(lockAlone));
        // pictures loose in Temp, as runs before run folders left them
        const QString loose = LooseName();
        Touch(dir.filePath(loose));
        // not prepared pictures: a poster for the print order, look-alikes, folders of others,
        // and a link whose target must not be emptied
        const QStringList others = {QStringLiteral("Nowakowie.pdf"), QStringLiteral("file_temp_unique_notatki.jpg"),
                                    QStringLiteral("file_temp_unique_{") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("}.png"),
                                    QStringLiteral("run-zdjęcia/a.jpg"), QStringLiteral("zdjęcia/b.jpg")};
        for (const QString& other : others)
            Touch(dir.filePath(other));
        QTemporaryDir elsewhere;
        Touch(elsewhere.filePath(QStringLiteral("c.jpg")));
        const QString link = RunName();
        ASSERT_TRUE(QFile::link(elsewhere.path(), dir.filePath(link)));

        QLockFile otherRun(dir.filePath(RunName() + QStringLiteral(".lock")));
        QString otherFolder;
        if (c.otherRunning) {
            otherRun.setStaleLockTime(0);
            ASSERT_TRUE(otherRun.tryLock(0));
            otherFolder = QFileInfo(otherRun.fileName()).completeBaseName();
            Touch(dir.filePath(otherFolder + u'/' + LooseName()));
        }
        RunTempFolder run;
        const QString ours = c.ourRunHere ? QDir(run.In(temp.path())).dirName() : QString();

        run.RemoveLeftovers(temp.path() + u'/');

        QStringList expected = {QStringLiteral("Nowakowie.pdf"), QStringLiteral("run-zdjęcia"), QStringLiteral("zdjęcia"),
                                others[1], others[2], link};
        if (c.otherRunning || c.ourRunHere)
            expected << loose;
        if (c.otherRunning)
            expected << otherFolder << otherFolder + QStringLiteral(".lock");
        if (c.ourRunHere)
            expected << ours << ours + QStringLiteral(".lock");
        expected.sort();
        EXPECT_EQ(Entries(temp.path()), expected) << c.name;
        EXPECT_EQ(Entries(dir.filePath(QStringLiteral("run-zdjęcia"))), QStringList{QStringLiteral("a.jpg")}) << c.name;
        EXPECT_EQ(Entries(elsewhere.path()), QStringList{QStringLiteral("c.jpg")}) << c.name;
        if (c.otherRunning) {
            EXPECT_EQ(Entries(dir.filePath(otherFolder)).size(), 1) << c.name << ": a running run keeps its pictures";
        }
    }
}

} // namespace
