#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes as the whole content of the file at path. On failure returns false, leaves
// the old file as it was and, when error is given, puts the reason there.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);
