/*
 * PdfQpdfInput serves libqpdf's reads from m_window, a span of the file of up to 256 KiB that
 * Window reloads when a position falls outside it. m_position is kept in memory, so tell and seek
 * never touch the file. PdfQpdfOutput passes libqpdf's bytes on to PdfFileOutput.
 */
#include "platform/pdf/PdfQpdfFiles.h"

#include <cstring>
#include <stdexcept>

namespace {

constexpr qpdf_offset_t kWindow = 256 * 1024;

bool IsEndOfLine(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

PdfQpdfInput::PdfQpdfInput(QFile& file, const QString& name)
    : m_file(file)
    , m_name(name.toStdString())
    , m_size(file.size())
{
}

const char* PdfQpdfInput::Window(qpdf_offset_t offset)
{
    if (offset < m_windowStart || offset >= m_windowStart + m_window.size()) {
        // The window runs from offset to the file's end or 256 KiB on, whichever comes first;
        // offset must lie before the end.
        m_window.resize(qsizetype(qMin(kWindow, m_size - offset)));
        if (!m_file.seek(offset) || m_file.read(m_window.data(), m_window.size()) != m_window.size()) {
            // Cleared so that the next call reads again rather than trust a partial window.
            m_window.clear();
            throw std::runtime_error(m_name + ": " + m_file.errorString().toStdString());
        }
        m_windowStart = offset;
    }
    return m_window.constData() + (offset - m_windowStart);
}

qpdf_offset_t PdfQpdfInput::findAndSkipNextEOL()
{
    // the first line end from here on is the answer; the position goes past all that follow it
    qpdf_offset_t found = -1;
    while (m_position < m_size) {
        const char* at = Window(m_position);
        const qpdf_offset_t end = m_windowStart + m_window.size();
        if (found < 0) {
            while (m_position < end && !IsEndOfLine(*at)) {
                ++at;
                ++m_position;
            }
            if (m_position < end)
                found = m_position;
        }
        // Every line end after the first is skipped too: from 0 in ab\r\n\ncd the answer is 2 and
        // the position becomes 5.
        while (found >= 0 && m_position < end && IsEndOfLine(*at)) {
            ++at;
            ++m_position;
        }
        if (found >= 0 && m_position < end)
            return found;
    }
    // With no line end left, the position and last_offset go to the file's end, which is also the
    // answer.
    if (found < 0) {
        last_offset = m_size;
        m_position = m_size;
        return m_size;
    }
    return found;
}

std::string const& PdfQpdfInput::getName() const
{
    return m_name;
}

qpdf_offset_t PdfQpdfInput::tell()
{
    return m_position;
}

void PdfQpdfInput::seek(qpdf_offset_t offset, int whence)
{
    qpdf_offset_t to = offset;
    if (whence == SEEK_CUR)
        to += m_position;
    else if (whence == SEEK_END)
        to += m_size;
    // A position past the end is allowed; read then gives 0 bytes.
    if (to < 0)
        throw std::runtime_error(m_name + ": seek before the start of the file");
    m_position = to;
}

void PdfQpdfInput::rewind()
{
    m_position = 0;
}

size_t PdfQpdfInput::read(char* buffer, size_t length)
{
    last_offset = m_position;
    size_t done = 0;
    while (done < length && m_position < m_size) {
        const char* at = Window(m_position);
        const size_t piece = qMin(length - done, size_t(m_windowStart + m_window.size() - m_position));
        std::memcpy(buffer + done, at, piece);
        done += piece;
        m_position += qpdf_offset_t(piece);
    }
    return done;
}

void PdfQpdfInput::unreadCh(char)
{
    // The bytes come from the file, so stepping back is enough; at 0 nothing moves.
    if (m_position > 0)
        --m_position;
}

PdfQpdfOutput::PdfQpdfOutput(QFileDevice& file, const QString& name)
    : Pipeline("output file", nullptr)
    , m_output(file, name)
{
}

void PdfQpdfOutput::write(unsigned char const* data, size_t length)
{
    m_output.Write(reinterpret_cast<const char*>(data), qint64(length));
}

void PdfQpdfOutput::finish()
{
    m_output.Finish();
}

QString PdfQpdfOutput::Failure() const
{
    return m_output.Failure();
}
