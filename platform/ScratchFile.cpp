#include "platform/ScratchFile.h"

#include "platform/FileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

QString ScratchFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/lindmarrow");
}

namespace {

// Makes folder and its missing parents: 0, or the system's error of the first that could not
// be made (QDir::mkpath forgets it, and the file then opened in the missing folder told
// "No such file or directory" whatever the cause).
int MakeFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return 0;
    if (info.exists())
        return ENOTDIR;
    const QString parent = info.path();
    if (parent != folder) {
        if (const int failed = MakeFolder(parent))
            return failed;
    }
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0)
        return 0;
    const int failed = errno;
    if (failed == EEXIST)
        return QFileInfo(folder).isDir() ? 0 : ENOTDIR;
    return failed;
}

// Tells the standard error output once per reason: a book that succeeds in the temporary
// folder says nothing in the windows, yet whoever looks into the program's output sees why.
void NoteOnce(const QString& note)
{
    static QMutex lock;
    static QSet<QString> told;
    const QMutexLocker locked(&lock);
    if (told.contains(note))
        return;
    told.insert(note);
    std::fprintf(stderr, "lindmarrow: %s\n", qUtf8Printable(note));
}

int OpenUnnamed(const QString& folder)
{
    // an empty name would put the file in the root folder
    if (folder.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    const QByteArray path = QFile::encodeName(folder);
    const int fd = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // a file system without unnamed files: a named one, unlinked at once and only here
    QByteArray name = path + "/lindmarrow-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.constData());
    return named;
}

} // namespace

bool OpenScratchFile(const QString& what, QFile& file, QString* name, QString* error)
{
    const QString folder = ScratchFolder();
    QString refusal;
    if (folder.isEmpty()) {
        refusal = QStringLiteral("the user has no cache folder");
    } else if (const int failed = MakeFolder(folder)) {
        refusal = WriteFailureMessage(folder, QFileDevice::NoError, QString(), failed);
    } else if (OpenUnnamedFile(folder, file, &refusal)) {
        *name = QStringLiteral("%1 in %2").arg(what, folder);
        return true;
    }
    const QString kept = QStringLiteral("the cache folder could not be used: %1").arg(refusal);
    // Qt names no folder when TMPDIR names a missing one: that one is tried, to tell why.
    QString temporary = QDir::tempPath();
    if (temporary.isEmpty())
        temporary = qEnvironmentVariable("TMPDIR");
    if (!OpenUnnamedFile(temporary, file, error)) {
        *error = QStringLiteral("%1 (%2)").arg(*error, kept);
        return false;
    }
    NoteOnce(QStringLiteral("%1; temporary files go to %2").arg(kept, temporary));
    *name = QStringLiteral("%1 in %2 (%3)").arg(what, temporary, kept);
    return true;
}

bool OpenUnnamedFile(const QString& folder, QFile& file, QString* error)
{
    errno = 0;
    const int fd = OpenUnnamed(folder);
    if (fd < 0) {
        *error = WriteFailureMessage(folder, QFileDevice::NoError, QString(), errno);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = WriteFailureMessage(folder, file.error(), file.errorString(), 0);
        return false;
    }
    return true;
}
