#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Writes into an open file in large pieces and keeps the first failure, in the user's words
// (WriteFailureMessage): Qt's PDF writer does not look at what its writes return, and libqpdf
// finishes its output in destructors, where nothing may throw.
class PdfFileOutput {
public:
    // The file stays open and outlives the output; failures call it name.
    PdfFileOutput(QFileDevice& file, const QString& name);

    // Nothing more is written after a failure.
    void Write(const char* data, qint64 length);
    // Writes what waits now, so that a failure shows at once.
    void Flush();
    // Writes what waits and flushes the file; false when anything failed.
    bool Finish();
    // Empty while the file took everything.
    QString Failure() const;

private:
    void Fail();

    QFileDevice& m_file;
    QString m_name;
    QByteArray m_pending;
    QString m_failure;
};
