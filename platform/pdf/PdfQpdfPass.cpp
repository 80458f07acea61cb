#include "platform/pdf/PdfQpdfPass.h"

#include "platform/FileWrite.h"
#include "platform/pdf/PdfInformation.h"
#include "platform/pdf/PdfOptions.h"
#include "platform/pdf/PdfQpdfFiles.h"
#include "platform/pdf/PdfStandIn.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QThreadPool>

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

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

QByteArray ToByteArray(const std::shared_ptr<Buffer>& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      qsizetype(buffer->getSize()));
}

// libqpdf holds every object it has read until the pass ends: about 10 KB a page of a book,
// half of it what most pages have alike. Qt writes each page's resources and its list of
// annotations as objects of that page alone, and a media box (with some versions a
// transparency group too) in each page; as each page is read, a page whose resources are those of a page before takes that
// page's, an empty list of annotations goes, and the pages share one group and one box a size.
// The objects a page gave up are emptied, so libqpdf no longer holds them, and are not written.
class SharedPageParts {
public:
    explicit SharedPageParts(QPDF& pdf)
        : m_pdf(pdf)
    {
    }

    // Called with every object as it is read; only pages change.
    void Share(QPDFObjectHandle page)
    {
        if (!page.isDictionary() || !page.getKey("/Type").isNameAndEquals("/Page"))
            return;
        QPDFObjectHandle resources = page.getKey("/Resources");
        if (resources.isIndirect() && resources.isDictionary()) {
            const auto known = m_resources.emplace(resources.unparseResolved(), resources).first;
            if (known->second.getObjGen() != resources.getObjGen()) {
                page.replaceKey("/Resources", known->second);
                m_pdf.replaceObject(resources.getObjGen(), QPDFObjectHandle::newNull());
            }
        }
        QPDFObjectHandle annotations = page.getKey("/Annots");
        if (annotations.isIndirect() && annotations.isArray() && annotations.getArrayNItems() == 0) {
            page.removeKey("/Annots");
            m_pdf.replaceObject(annotations.getObjGen(), QPDFObjectHandle::newNull());
        }
        QPDFObjectHandle group = page.getKey("/Group");
        if (group.isDictionary() && !group.isIndirect())
            page.replaceKey("/Group", m_groups.emplace(group.unparse(), group).first->second);
    }

    // Qt drew each page on a page of whole points with the origin at its top left: moving the
    // drawing down by the rounding and cutting the page box to the exact size keeps every
    // position exact. The pages moved by one distance share one stream that moves them.
    void Trim(QPDFPageObjectHelper& page, const QSizeF& size)
    {
        QPDFObjectHandle box = page.getObjectHandle().getKey("/MediaBox");
        double drawnHeight = size.height();
        if (box.isArray() && box.getArrayNItems() == 4 && box.getArrayItem(3).isNumber())
            drawnHeight = box.getArrayItem(3).getNumericValue();
        const double shift = drawnHeight - size.height();
        if (std::fabs(shift) > 1e-6) {
            const std::string move = "1 0 0 1 0 " + QByteArray::number(-shift, 'f', 6).toStdString() + " cm\n";
            auto known = m_moves.find(move);
            if (known == m_moves.end())
                known = m_moves.emplace(move, QPDFObjectHandle::newStream(&m_pdf, move)).first;
            page.addPageContents(known->second, true);
        }
        auto exact = m_boxes.find({size.width(), size.height()});
        if (exact == m_boxes.end()) {
            const QPDFObjectHandle::Rectangle rectangle(0.0, 0.0, size.width(), size.height());
            exact = m_boxes.emplace(std::make_pair(size.width(), size.height()),
                                    QPDFObjectHandle::newFromRectangle(rectangle)).first;
        }
        page.getObjectHandle().replaceKey("/MediaBox", exact->second);
    }

private:
    QPDF& m_pdf;
    std::map<std::string, QPDFObjectHandle> m_resources;
    std::map<std::string, QPDFObjectHandle> m_groups;
    std::map<std::string, QPDFObjectHandle> m_moves;
    std::map<std::pair<double, double>, QPDFObjectHandle> m_boxes;
};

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
void TagSubsetFont(QPDFObjectHandle font)
{
    if (!font.isDictionary() || !font.getKey("/Type").isNameAndEquals("/Font"))
        return;
    QPDFObjectHandle baseFont = font.getKey("/BaseFont");
    QPDFObjectHandle subtype = font.getKey("/Subtype");
    if (!baseFont.isName() || !subtype.isName() || HasSubsetTag(baseFont.getName().substr(1)))
        return;
    QPDFObjectHandle descendant = QPDFObjectHandle::newNull();
    QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
    if (subtype.isNameAndEquals("/Type0")) {
        QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
        if (!descendants.isArray() || descendants.getArrayNItems() != 1)
            return;
        descendant = descendants.getArrayItem(0);
        descriptor = descendant.getKey("/FontDescriptor");
    } else if (subtype.getName().rfind("/CIDFontType", 0) == 0) {
        return; // renamed with its Type0 parent
    }
    QPDFObjectHandle program = FontProgram(descriptor);
    if (program.isNull())
        return;
    const std::shared_ptr<Buffer> bytes = program.getRawStreamData();
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(bytes->getBuffer(), qsizetype(bytes->getSize())), QCryptographicHash::Md5);
    std::string tag(6, 'A');
    for (int i = 0; i < 6; ++i)
        tag[i] = char('A' + quint8(digest[i]) % 26);

    font.replaceKey("/BaseFont", TaggedName(baseFont, tag));
    if (descendant.isDictionary() && descendant.getKey("/BaseFont").isName())
        descendant.replaceKey("/BaseFont", TaggedName(descendant.getKey("/BaseFont"), tag));
    if (descriptor.getKey("/FontName").isName())
        descriptor.replaceKey("/FontName", TaggedName(descriptor.getKey("/FontName"), tag));
}

// Each stand-in Qt wrote becomes its photograph: the JPEG bytes as they are, in RGB, with the
// photograph's pixel size. Qt wrote each stand-in once however often it was drawn, so each
// photograph is stored once too.
void PlacePhotograph(QPDFObjectHandle image, const QHash<int, std::shared_ptr<const PdfPicture>>& photographs)
{
    if (photographs.isEmpty() || !image.isStream())
        return;
    QPDFObjectHandle dict = image.getDict();
    if (!dict.getKey("/Subtype").isNameAndEquals("/Image") || !dict.getKey("/Width").isInteger()
        || !dict.getKey("/Height").isInteger() || dict.getKey("/Width").getIntValue() != kStandInWidth
        || dict.getKey("/Height").getIntValue() != kStandInHeight)
        return;
    const std::shared_ptr<Buffer> pixels = image.getStreamData(qpdf_dl_generalized);
    const auto photograph = photographs.constFind(StandInId(pixels->getBuffer(), pixels->getSize()));
    if (photograph == photographs.constEnd())
        return;
    const QByteArray jpeg = photograph.value()->Jpeg;
    const QSize size = photograph.value()->Size;
    image.replaceStreamData(
        [jpeg](Pipeline* out) {
            out->write(reinterpret_cast<const unsigned char*>(jpeg.constData()), size_t(jpeg.size()));
            out->finish();
        },
        QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(size.width()));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(size.height()));
    dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
    dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
}

// libqpdf reads every object of the file the first time an object is added or a page is
// looked for, seconds on a long book with nothing to report: the objects are read here
// instead, a share at a time, each font tagged and each stand-in replaced as it is read.
class ObjectReading {
public:
    ObjectReading(QPDF& pdf, const QHash<int, std::shared_ptr<const PdfPicture>>& photographs, SharedPageParts& shared)
        : m_pdf(pdf)
        , m_photographs(photographs)
        , m_shared(shared)
    {
        for (const auto& entry : pdf.getXRefTable())
            m_objects.push_back(entry.first);
    }

    // Reads the objects up to the share done of total.
    void ReadUpTo(size_t done, size_t total)
    {
        const size_t upTo = total == 0 ? m_objects.size() : m_objects.size() * qMin(done, total) / total;
        for (; m_read < upTo; ++m_read) {
            QPDFObjectHandle object = m_pdf.getObject(m_objects[m_read]);
            TagSubsetFont(object);
            PlacePhotograph(object, m_photographs);
            m_shared.Share(object);
        }
    }

private:
    QPDF& m_pdf;
    const QHash<int, std::shared_ptr<const PdfPicture>>& m_photographs;
    SharedPageParts& m_shared;
    std::vector<QPDFObjGen> m_objects;
    size_t m_read = 0;
};

// Where each step of the finishing pass ends, in thousandths of the pass, as measured on
// books of 6,600 and 10,600 pages: reading the file (seven tenths), trimming the pages,
// writing, closing the drawn file. Making the file durable ends it.
constexpr int kReadEnd = 680;
constexpr int kTrimEnd = 700;
constexpr int kWriteEnd = 980;
constexpr int kClosedEnd = 990;

// The thousandths done when done of all the parts of a step from from to to are.
int Share(int from, int to, size_t done, size_t all)
{
    return from + int(qint64(to - from) * qint64(qMin(done, all)) / qint64(qMax<size_t>(all, 1)));
}

} // namespace

namespace {

// Letting go of a long book's document takes libqpdf a second or more, with nothing to report:
// a worker of the global pool does it, which the program waits for before it ends.
class LetGoAside {
public:
    LetGoAside()
        : m_pdf(std::make_shared<QPDF>())
    {
    }
    ~LetGoAside()
    {
        QThreadPool::globalInstance()->start([pdf = std::move(m_pdf)]() mutable { pdf.reset(); });
    }
    LetGoAside(const LetGoAside&) = delete;
    LetGoAside& operator=(const LetGoAside&) = delete;

    QPDF& Pdf() { return *m_pdf; }

private:
    std::shared_ptr<QPDF> m_pdf;
};

// The finished PDF written into out, still to be committed.
bool WriteFinished(QFile& drawn, const QString& drawnName, const PdfFinishing& finishing, QSaveFile& out,
                   const QString& outPath, const std::function<void(int)>& progress, QString* error)
{
    // first made, last gone: every handle into the document goes before it
    LetGoAside document;
    QPDF& pdf = document.Pdf();
    pdf.setSuppressWarnings(true);
    pdf.processInputSource(std::make_shared<PdfQpdfInput>(drawn, drawnName));
    const size_t pageCount = finishing.PageSizes.size();
    SharedPageParts shared(pdf);
    ObjectReading reading(pdf, finishing.Photographs, shared);
    for (size_t i = 1; i <= pageCount; ++i) {
        reading.ReadUpTo(i, pageCount);
        if (progress)
            progress(Share(0, kReadEnd, i, pageCount));
    }
    // a file without pages is read whole here
    reading.ReadUpTo(1, 1);
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    if (pages.size() != pageCount) {
        *error = QStringLiteral("the written PDF has %1 pages instead of %2").arg(pages.size()).arg(pageCount);
        return false;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        shared.Trim(pages[i], finishing.PageSizes[i]);
        if (progress)
            progress(Share(kReadEnd, kTrimEnd, i + 1, pages.size()));
    }

    QPDFObjectHandle info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    for (auto it = finishing.Information.constBegin(); it != finishing.Information.constEnd(); ++it) {
        const char* key = PdfInformationKey(it.key());
        if (key && !it.value().isEmpty())
            info.replaceKey(key, QPDFObjectHandle::newUnicodeString(Utf8(it.value())));
    }
    const QString created = finishing.Created.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'"));
    info.replaceKey("/CreationDate", QPDFObjectHandle::newString(created.toStdString()));
    pdf.getTrailer().replaceKey("/Info", info);
    if (!pages.empty())
        SetViewer(pdf, finishing.Viewer, pages.front().getObjectHandle());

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
        writer.registerProgressReporter(std::make_shared<QPDFWriter::FunctionProgressReporter>(
            [&progress](int percent) { progress(Share(kTrimEnd, kWriteEnd, size_t(qMax(percent, 0)), 100)); }));
    }
    writer.write();
    if (!pipeline.Failure().isEmpty()) {
        *error = pipeline.Failure();
        return false;
    }
    return true;
}

} // namespace

bool FinishPdf(QFile& drawn, const QString& drawnName, const PdfFinishing& finishing, const QString& outPath,
               const std::function<void(int)>& progress, QString* error)
{
    QSaveFile out(outPath);
    try {
        const bool written = WriteFinished(drawn, drawnName, finishing, out, outPath, progress, error);
        // gone before the output is made durable: the system then need not write it too
        drawn.close();
        if (!written)
            return false;
        if (progress)
            progress(kClosedEnd);
        errno = 0;
        if (!out.commit()) {
            *error = WriteFailureMessage(outPath, out.error(), out.errorString(), errno);
            return false;
        }
        if (progress)
            progress(kFinishingSteps);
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
