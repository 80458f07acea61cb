#include "platform/pdf/PdfQpdfPass.h"

#include "platform/pdf/PdfOptions.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <exception>
#include <string>

namespace {

const char* InformationKey(int entry)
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
    default:
        return nullptr;
    }
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

QByteArray ToByteArray(const std::shared_ptr<Buffer>& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      qsizetype(buffer->getSize()));
}

// Qt drew each page on a page of whole points with the origin at its top left: moving the
// drawing down by the rounding and cutting the page box to the exact size keeps every
// position exact.
void TrimPage(QPDF& pdf, QPDFPageObjectHelper& page, const QSizeF& size)
{
    QPDFObjectHandle box = page.getObjectHandle().getKey("/MediaBox");
    double drawnHeight = size.height();
    if (box.isArray() && box.getArrayNItems() == 4 && box.getArrayItem(3).isNumber())
        drawnHeight = box.getArrayItem(3).getNumericValue();
    const double shift = drawnHeight - size.height();
    if (std::fabs(shift) > 1e-6) {
        const std::string move = "1 0 0 1 0 " + QByteArray::number(-shift, 'f', 6).toStdString()
            + " cm\n";
        page.addPageContents(QPDFObjectHandle::newStream(&pdf, move), true);
    }
    page.getObjectHandle().replaceKey(
        "/MediaBox",
        QPDFObjectHandle::newFromRectangle(
            QPDFObjectHandle::Rectangle(0.0, 0.0, size.width(), size.height())));
}

void SetViewer(QPDF& pdf, const QMap<int, int>& viewer, QPDFObjectHandle firstPage)
{
    QPDFObjectHandle root = pdf.getRoot();
    for (auto it = viewer.constBegin(); it != viewer.constEnd(); ++it) {
        switch (it.key()) {
        case pdfopt::ViewerFitWindow: {
            QPDFObjectHandle prefs = QPDFObjectHandle::newDictionary();
            prefs.replaceKey("/FitWindow", QPDFObjectHandle::newBool(it.value() != 0));
            root.replaceKey("/ViewerPreferences", prefs);
            break;
        }
        case pdfopt::ViewerPageLayout: {
            static const char* const layouts[] = {"/SinglePage", "/OneColumn", "/TwoColumnLeft",
                                                  "/TwoColumnRight"};
            if (it.value() >= 1 && it.value() <= 4)
                root.replaceKey("/PageLayout", QPDFObjectHandle::newName(layouts[it.value() - 1]));
            break;
        }
        case pdfopt::ViewerOpenZoom: {
            QPDFObjectHandle destination = QPDFObjectHandle::newArray();
            destination.appendItem(firstPage);
            if (it.value() == 1) {
                destination.appendItem(QPDFObjectHandle::newName("/FitH"));
                destination.appendItem(QPDFObjectHandle::newNull());
            } else {
                destination.appendItem(QPDFObjectHandle::newName("/Fit"));
            }
            root.replaceKey("/OpenAction", destination);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

bool FinishPdf(const QByteArray& pdfBytes, const PdfFinishing& finishing, QByteArray* out,
               QString* error)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("document", pdfBytes.constData(), size_t(pdfBytes.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        if (pages.size() != finishing.PageSizes.size()) {
            *error = QStringLiteral("the written PDF has %1 pages instead of %2")
                         .arg(pages.size())
                         .arg(finishing.PageSizes.size());
            return false;
        }
        for (size_t i = 0; i < pages.size(); ++i)
            TrimPage(pdf, pages[i], finishing.PageSizes[i]);

        QPDFObjectHandle info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        for (auto it = finishing.Information.constBegin(); it != finishing.Information.constEnd();
             ++it) {
            const char* key = InformationKey(it.key());
            if (key && !it.value().isEmpty())
                info.replaceKey(key, QPDFObjectHandle::newUnicodeString(Utf8(it.value())));
        }
        const QString created =
            finishing.Created.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'"));
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(created.toStdString()));
        pdf.getTrailer().replaceKey("/Info", info);
        if (!pages.empty())
            SetViewer(pdf, finishing.Viewer, pages.front().getObjectHandle());

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setDeterministicID(true);
        writer.write();
        *out = ToByteArray(writer.getBufferSharedPointer());
        return true;
    } catch (const std::exception& e) {
        *error = QString::fromStdString(e.what());
        return false;
    }
}

bool EncryptPdf(const QByteArray& pdfBytes, const QString& ownerPassword,
                const QString& userPassword, int permissions, QByteArray* out, QString* error)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("input", pdfBytes.constData(), size_t(pdfBytes.size()));
        const auto allowed = [permissions](int bit) { return (permissions & bit) != 0; };
        qpdf_r3_print_e print = qpdf_r3p_none;
        if (allowed(pdfopt::PermitPrintFull))
            print = qpdf_r3p_full;
        else if (allowed(pdfopt::PermitPrint))
            print = qpdf_r3p_low;
        const std::string user = Utf8(userPassword);
        const std::string owner = Utf8(ownerPassword);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setR6EncryptionParameters(
            user.c_str(), owner.c_str(), allowed(pdfopt::PermitCopyAccessibility),
            allowed(pdfopt::PermitCopy), allowed(pdfopt::PermitAssemble),
            allowed(pdfopt::PermitAddNotes), allowed(pdfopt::PermitFillFields),
            allowed(pdfopt::PermitChange), print, true);
        writer.write();
        *out = ToByteArray(writer.getBufferSharedPointer());
        return true;
    } catch (const std::exception& e) {
        *error = QString::fromStdString(e.what());
        return false;
    }
}
