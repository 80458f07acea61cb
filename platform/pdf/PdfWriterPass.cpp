#include "platform/pdf/PdfWriterPass.h"

#include "platform/FileWrite.h"
#include "platform/pdf/PdfPageStore.h"
#include "platform/pdf/PdfReplay.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cerrno>
#include <cmath>

namespace {

QPageLayout LayoutFor(const QSizeF& size)
{
    const QSize whole(int(std::ceil(size.width() - 1e-9)), int(std::ceil(size.height() - 1e-9)));
    const QPageSize pageSize(whole, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

// Passes the writer's output on to a file and keeps the first failure: Qt's PDF writer does not
// look at what its writes return.
class FileSink : public QIODevice {
public:
    explicit FileSink(QFileDevice& file)
        : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Empty while every write succeeded and the file took all of it.
    QString Failure()
    {
        errno = 0;
        if (m_failure.isEmpty() && !m_file.flush())
            Fail();
        return m_failure;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override
    {
        if (!m_failure.isEmpty())
            return -1;
        errno = 0;
        if (m_file.write(data, length) != length) {
            Fail();
            return -1;
        }
        return length;
    }

private:
    void Fail()
    {
        m_failure = WriteFailureMessage(m_file.fileName(), m_file.error(), m_file.errorString(), errno);
    }

    QFileDevice& m_file;
    QString m_failure;
};

} // namespace

bool WritePagesToPdf(PdfPageStore& pages, QFileDevice& file, const std::function<void(int)>& pageDone,
                     QString* error)
{
    FileSink sink(file);
    {
        QPdfWriter writer(&sink);
        writer.setResolution(72);
        writer.setPageLayout(LayoutFor(pages.Size(0)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            *error = QStringLiteral("Qt's PDF writer did not start");
            return false;
        }
        // pictures are written as they are: photographs come as JPEG in the finishing pass
        painter.setRenderHint(QPainter::LosslessImageRendering);
        for (int i = 0; i < pages.Count(); ++i) {
            const PdfPage page = pages.Read(i);
            if (!page.Content) {
                *error = pages.Error();
                return false;
            }
            if (i > 0) {
                writer.setPageLayout(LayoutFor(page.Size));
                if (!writer.newPage()) {
                    *error = QStringLiteral("Qt's PDF writer could not start page %1").arg(i + 1);
                    return false;
                }
            }
            ReplayOps(painter, *page.Content, PdfPhotographs::StandIns);
            if (pageDone)
                pageDone(i + 1);
        }
        if (!painter.end()) {
            *error = QStringLiteral("Qt's PDF writer did not finish");
            return false;
        }
    }
    *error = sink.Failure();
    return error->isEmpty();
}
