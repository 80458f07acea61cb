#include "platform/pdf/PdfFileOutput.h"

#include "platform/FileWrite.h"

#include <cerrno>

namespace {

constexpr qsizetype kPiece = 1 << 20;

} // namespace

PdfFileOutput::PdfFileOutput(QFileDevice& file, const QString& name)
    : m_file(file)
    , m_name(name)
{
    m_pending.reserve(kPiece);
}

void PdfFileOutput::Write(const char* data, qint64 length)
{
    if (!m_failure.isEmpty())
        return;
    m_pending.append(data, qsizetype(length));
    if (m_pending.size() >= kPiece)
        Flush();
}

void PdfFileOutput::Fail()
{
    m_failure = WriteFailureMessage(m_name, m_file.error(), m_file.errorString(), errno);
}

void PdfFileOutput::Flush()
{
    // a full disk takes part of a write without an error and refuses only the next one
    const char* data = m_pending.constData();
    qint64 left = m_failure.isEmpty() ? m_pending.size() : 0;
    while (left > 0) {
        errno = 0;
        const qint64 written = m_file.write(data, left);
        if (written <= 0) {
            Fail();
            break;
        }
        data += written;
        left -= written;
    }
    m_pending.resize(0);
}

bool PdfFileOutput::Finish()
{
    Flush();
    errno = 0;
    if (m_failure.isEmpty() && !m_file.flush())
        Fail();
    return m_failure.isEmpty();
}

QString PdfFileOutput::Failure() const
{
    return m_failure;
}
