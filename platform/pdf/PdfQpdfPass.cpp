#include "platform/pdf/PdfQpdfPass.h"

#include "platform/FileWrite.h"
#include "platform/pdf/PdfOptions.h"
#include "platform/pdf/PdfQpdfFiles.h"
#include "platform/pdf/PdfStandIn.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cmath>
#include <exception>
#include <map>
#include <new>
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
// position exact. The pages moved by one distance share one stream that moves them: libqpdf
// holds every stream it made in memory, and a book's pages mostly have one size.
void TrimPage(QPDF& pdf, QPDFPageObjectHelper& page, const QSizeF& size,
              std::map<std::string, QPDFObjectHandle>& moves)
{
    QPDFObjectHandle box = page.getObjectHandle().getKey("/MediaBox");
    double drawnHeight = size.height();
    if (box.isArray() && box.getArrayNItems() == 4 && box.getArrayItem(3).isNumber())
        drawnHeight = box.getArrayItem(3).getNumericValue();
    const double shift = drawnHeight - size.height();
    if (std::fabs(shift) > 1e-6) {
        const std::string move = "1 0 0 1 0 " + QByteArray::number(-shift, 'f', 6).toStdString()
            + " cm\n";
        auto known = moves.find(move);
        if (known == moves.end())
            known = moves.emplace(move, QPDFObjectHandle::newStream(&pdf, move)).first;
        page.addPageContents(known->second, true);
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

// True when name starts with a subset tag: six upper-case letters and a plus sign.
bool HasSubsetTag(const std::string& name)
{
    if (name.size() < 7 || name[6] != '+')
        return false;
    for (int i = 0; i < 6; ++i) {
        if (name[i] < 'A' || name[i] > 'Z')
            return false;
    }
    return true;
}

// The name (with its leading slash) under tag; a tag already there is replaced, never doubled.
QPDFObjectHandle TaggedName(QPDFObjectHandle name, const std::string& tag)
{
    std::string bare = name.getName().substr(1);
    if (HasSubsetTag(bare))
        bare.erase(0, 7);
    return QPDFObjectHandle::newName("/" + tag + "+" + bare);
}

// The embedded font program of a font descriptor, or null when the font is not embedded.
QPDFObjectHandle FontProgram(QPDFObjectHandle descriptor)
{
    if (!descriptor.isDictionary())
        return QPDFObjectHandle::newNull();
    for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
        QPDFObjectHandle program = descriptor.getKey(key);
        if (program.isStream())
            return program;
    }
    return QPDFObjectHandle::newNull();
}

// Qt embeds subsets of its fonts but names them like the whole font, so readers take them
// for complete fonts. Each embedded font gets a subset tag on its names, derived from the
// MD5 of the embedded program so that the same document always gives the same bytes.
void TagSubsetFonts(QPDF& pdf)
{
    for (QPDFObjectHandle font : pdf.getAllObjects()) {
        if (!font.isDictionary() || !font.getKey("/Type").isNameAndEquals("/Font"))
            continue;
        QPDFObjectHandle baseFont = font.getKey("/BaseFont");
        QPDFObjectHandle subtype = font.getKey("/Subtype");
        if (!baseFont.isName() || !subtype.isName() || HasSubsetTag(baseFont.getName().substr(1)))
            continue;
        QPDFObjectHandle descendant = QPDFObjectHandle::newNull();
        QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
        if (subtype.isNameAndEquals("/Type0")) {
            QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
            if (!descendants.isArray() || descendants.getArrayNItems() != 1)
                continue;
            descendant = descendants.getArrayItem(0);
            descriptor = descendant.getKey("/FontDescriptor");
        } else if (subtype.getName().rfind("/CIDFontType", 0) == 0) {
            continue; // renamed with its Type0 parent
        }
        QPDFObjectHandle program = FontProgram(descriptor);
        if (program.isNull())
            continue;
        const std::shared_ptr<Buffer> bytes = program.getRawStreamData();
        const QByteArray digest = QCryptographicHash::hash(
            QByteArrayView(bytes->getBuffer(), qsizetype(bytes->getSize())),
            QCryptographicHash::Md5);
        std::string tag(6, 'A');
        for (int i = 0; i < 6; ++i)
            tag[i] = char('A' + quint8(digest[i]) % 26);

        font.replaceKey("/BaseFont", TaggedName(baseFont, tag));
        if (descendant.isDictionary() && descendant.getKey("/BaseFont").isName())
            descendant.replaceKey("/BaseFont", TaggedName(descendant.getKey("/BaseFont"), tag));
        if (descriptor.getKey("/FontName").isName())
            descriptor.replaceKey("/FontName", TaggedName(descriptor.getKey("/FontName"), tag));
    }
}

// Each stand-in Qt wrote becomes its photograph: the JPEG bytes as they are, in RGB, with the
// photograph's pixel size. Qt wrote each stand-in once however often it was drawn, so each
// photograph is stored once too.
void PlacePhotographs(QPDF& pdf, const QHash<int, std::shared_ptr<const PdfPicture>>& photographs)
{
    if (photographs.isEmpty())
        return;
    for (QPDFObjectHandle image : pdf.getAllObjects()) {
        if (!image.isStream())
            continue;
        QPDFObjectHandle dict = image.getDict();
        if (!dict.getKey("/Subtype").isNameAndEquals("/Image")
            || !dict.getKey("/Width").isInteger() || !dict.getKey("/Height").isInteger()
            || dict.getKey("/Width").getIntValue() != kStandInWidth
            || dict.getKey("/Height").getIntValue() != kStandInHeight)
            continue;
        const std::shared_ptr<Buffer> pixels = image.getStreamData(qpdf_dl_generalized);
        const auto photograph = photographs.constFind(StandInId(pixels->getBuffer(),
                                                                pixels->getSize()));
        if (photograph == photographs.constEnd())
            continue;
        const QByteArray jpeg = photograph.value()->Jpeg;
        const QSize size = photograph.value()->Size;
        image.replaceStreamData(
            [jpeg](Pipeline* out) {
                out->write(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                           size_t(jpeg.size()));
                out->finish();
            },
            QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
        dict.replaceKey("/Width", QPDFObjectHandle::newInteger(size.width()));
        dict.replaceKey("/Height", QPDFObjectHandle::newInteger(size.height()));
        dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
        dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    }
}

} // namespace

bool FinishPdf(QFile& drawn, const QString& drawnName, const PdfFinishing& finishing, const QString& outPath,
               const std::function<void(int)>& progress, QString* error)
{
    QSaveFile out(outPath);
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processInputSource(std::make_shared<PdfQpdfInput>(drawn, drawnName));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        if (pages.size() != finishing.PageSizes.size()) {
            *error = QStringLiteral("the written PDF has %1 pages instead of %2")
                         .arg(pages.size())
                         .arg(finishing.PageSizes.size());
            return false;
        }
        std::map<std::string, QPDFObjectHandle> moves;
        for (size_t i = 0; i < pages.size(); ++i) {
            TrimPage(pdf, pages[i], finishing.PageSizes[i], moves);
            if (progress)
                progress(int(i) + 1);
        }
        PlacePhotographs(pdf, finishing.Photographs);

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
        TagSubsetFonts(pdf);

        // unbuffered: a failed write reports itself (see WriteFileWhole)
        errno = 0;
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            *error = WriteFailureMessage(outPath, out.error(), out.errorString(), errno);
            return false;
        }
        PdfQpdfOutput pipeline(out, outPath);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&pipeline);
        writer.setDeterministicID(true);
        if (progress) {
            const int trimmed = int(pages.size());
            writer.registerProgressReporter(std::make_shared<QPDFWriter::FunctionProgressReporter>(
                [&progress, trimmed](int percent) { progress(trimmed + percent); }));
        }
        writer.write();
        // gone before the output is made durable: the system then need not write it too
        drawn.close();
        if (!pipeline.Failure().isEmpty()) {
            *error = pipeline.Failure();
            return false;
        }
        errno = 0;
        if (!out.commit()) {
            *error = WriteFailureMessage(outPath, out.error(), out.errorString(), errno);
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        *error = QStringLiteral("not enough memory to write %1").arg(outPath);
    } catch (const std::exception& e) {
        *error = QString::fromStdString(e.what());
    }
    return false;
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
