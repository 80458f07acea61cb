#include "platform/pdf/PdfInformation.h"

#include "platform/pdf/PdfOptions.h"
#include "platform/pdf/PdfQpdfFiles.h"

#include <QFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <exception>
#include <memory>

const char* PdfInformationKey(int entry)
{
    switch (entry) {
    case pdfopt::InfoAuthor:
        return "/Author";
    case pdfopt::InfoTitle:
        return "/Title";
    case pdfopt::InfoSubject:
        return "/Subject";
    case pdfopt::InfoKeywords:
        return "/Keywords";
    case pdfopt::InfoCreator:
        return "/Creator";
    case pdfopt::InfoProducer:
        return "/Producer";
    case pdfopt::InfoProject:
        return "/LindmarrowProject";
    default:
        return nullptr;
    }
}

QString ReadPdfInformation(const QString& path, int entry)
{
    const char* key = PdfInformationKey(entry);
    QFile file(path);
    if (!key || !file.open(QIODevice::ReadOnly))
        return QString();
    try {
        // only the cross-reference table and the information dictionary are read
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.setAttemptRecovery(false);
        pdf.processInputSource(std::make_shared<PdfQpdfInput>(file, path));
        QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
        if (!info.isDictionary())
            return QString();
        QPDFObjectHandle value = info.getKey(key);
        return value.isString() ? QString::fromStdString(value.getUTF8Value()) : QString();
    } catch (const std::exception&) {
        return QString();
    }
}
