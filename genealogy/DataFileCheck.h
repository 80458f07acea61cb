#pragma once

#include <QString>
#include <QtGlobal>

// The largest data file the readers take: the file and its decoded text are held in memory
// together, and a text of more than 2^30 characters cannot be held at all.
inline constexpr qint64 kMaxDataFileSize = qint64(512) * 1024 * 1024;

// Empty when the file is a regular file (or a link to one) that a reader may open; otherwise
// why not, as a text to put into the reader's message. A FIFO or a device would block the
// read for ever, a folder cannot be read.
QString DataFileNotRegular(const QString& fileName);
