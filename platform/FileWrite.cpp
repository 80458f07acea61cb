#include "platform/FileWrite.h"

#include <QSaveFile>

#include <cerrno>
#include <system_error>

QString WriteFailureReason(QFileDevice::FileError error, const QString& qtReason, int systemError)
{
    if (error != QFileDevice::NoError && !qtReason.isEmpty())
        return qtReason;
    if (systemError != 0)
        return QString::fromStdString(std::generic_category().message(systemError));
    return qtReason;
}

QString WriteFailureMessage(const QString& path, QFileDevice::FileError error, const QString& qtReason,
                            int systemError)
{
    if (systemError == ENOSPC || systemError == EDQUOT || error == QFileDevice::ResourceError)
        return QStringLiteral("not enough disk space to write %1").arg(path);
    return QStringLiteral("%1: %2").arg(path, WriteFailureReason(error, qtReason, systemError));
}

namespace {

bool Fail(const QSaveFile& file, int systemError, QString* error)
{
    if (error)
        *error = WriteFailureReason(file.error(), file.errorString(), systemError);
    return false;
}

} // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    // Unbuffered, so that a failing write reports itself with its reason. Through a buffer the
    // failure would come from the flush inside commit(), which forgets it and commits a cut file.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(file, errno, error);
    // A full disk takes part of a write without an error and refuses only the next one.
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        errno = 0;
        const qint64 written = file.write(data, left);
        if (written <= 0)
            return Fail(file, errno, error);
        data += written;
        left -= written;
    }
    errno = 0;
    if (!file.commit())
        return Fail(file, errno, error);
    return true;
}
