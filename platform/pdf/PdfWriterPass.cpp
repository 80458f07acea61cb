#include "platform/pdf/PdfWriterPass.h"

#include "platform/pdf/PdfFileOutput.h"
#include "platform/pdf/PdfPageStore.h"
#include "platform/pdf/PdfReplay.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

QPageLayout LayoutFor(const QSizeF& size)
{
    const QSize whole(int(std::ceil(size.width() - 1e-9)), int(std::ceil(size.height() - 1e-9)));
    const QPageSize pageSize(whole, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

// Qt's PDF writer's device: everything goes on to the file through PdfFileOutput.
class FileSink : public QIODevice {
public:
    explicit FileSink(PdfFileOutput& output)
        : m_output(output)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override
    {
        m_output.Write(data, length);
        return length;
    }

private:
    PdfFileOutput& m_output;
};

} // namespace

bool WritePagesToPdf(PdfPageStore& pages, QFileDevice& file, const QString& name,
                     const std::function<void(int)>& pageDone, QString* error)
{
    PdfFileOutput output(file, name);
    FileSink sink(output);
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
            if (i > 0) {
                writer.setPageLayout(LayoutFor(pages.Size(i)));
                if (!writer.newPage()) {
                    *error = QStringLiteral("Qt's PDF writer could not start page %1").arg(i + 1);
                    return false;
                }
            }
            // drawn as read: a page read from the file is never held whole
            PdfPlayer player(painter, PdfPhotographs::StandIns);
            if (!pages.Replay(i, [&player](const PdfOp& op) { player.Draw(op); })) {
                *error = pages.Error();
                return false;
            }
            // a full disk stops the book now, not after every page is replayed
            output.Flush();
            if (!output.Failure().isEmpty()) {
                *error = output.Failure();
                return false;
            }
            if (pageDone)
                pageDone(i + 1);
        }
        if (!painter.end()) {
            *error = QStringLiteral("Qt's PDF writer did not finish");
            return false;
        }
    }
    if (output.Finish())
        return true;
    *error = output.Failure();
    return false;
}
