#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Writes bytes as the whole content of the file at path. On failure returns false, leaves
// the old file as it was and, when error is given, puts the reason there (see
// WriteFailureReason; a full disk reads "No space left on device").
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The reason of a failed file operation: Qt's text when the device holds an error; else the
// system's text of systemError (an errno value), for the failures Qt leaves as "Unknown
// error"; else Qt's text whatever it says.
QString WriteFailureReason(QFileDevice::FileError error, const QString& qtReason, int systemError);

// What a failed write of the file at path tells the user: "not enough disk space to write"
// the path when the disk, or the user's share of it, was full; else the path and the reason
// (WriteFailureReason).
QString WriteFailureMessage(const QString& path, QFileDevice::FileError error, const QString& qtReason,
                            int systemError);
