#include "platform/ScratchFile.h"

#include "platform/FileWrite.h"

#include <QDir>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

QString ScratchFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return QDir::tempPath();
    // a folder that cannot be made is named all the same: the file made in it tells why
    const QString folder = cache + QStringLiteral("/lindmarrow");
    QDir().mkpath(folder);
    return folder;
}

namespace {

int OpenUnnamed(const QString& folder)
{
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
