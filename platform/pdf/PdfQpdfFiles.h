#pragma once

#include "platform/pdf/PdfFileOutput.h"

#include <QByteArray>
#include <QFile>

#include <qpdf/InputSource.hh>
#include <qpdf/Pipeline.hh>

#include <string>

// A file libqpdf reads through a window of the file held in memory. libqpdf's own file input
// asks the system for its position at nearly every token, which made reading a large book
// several times slower than reading it from memory. Throws std::runtime_error when the file
// cannot be read, as libqpdf's inputs do.
class PdfQpdfInput : public InputSource {
public:
    // The file is open for reading and outlives the input; failures call it name.
    PdfQpdfInput(QFile& file, const QString& name);

    qpdf_offset_t findAndSkipNextEOL() override;
    std::string const& getName() const override;
    qpdf_offset_t tell() override;
    void seek(qpdf_offset_t offset, int whence) override;
    void rewind() override;
    size_t read(char* buffer, size_t length) override;
    void unreadCh(char ch) override;

private:
    // Loads the window holding offset (before the end of the file); its first byte.
    const char* Window(qpdf_offset_t offset);

    QFile& m_file;
    std::string m_name;
    qpdf_offset_t m_size;
    qpdf_offset_t m_position = 0;
    QByteArray m_window;
    qpdf_offset_t m_windowStart = 0;
};

// libqpdf's output into an open file, through PdfFileOutput: Failure() says why it failed.
class PdfQpdfOutput : public Pipeline {
public:
    PdfQpdfOutput(QFileDevice& file, const QString& name);

    void write(unsigned char const* data, size_t length) override;
    void finish() override;
    QString Failure() const;

private:
    PdfFileOutput m_output;
};
