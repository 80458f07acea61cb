#include "platform/pdf/PdfWriterPass.h"

#include "platform/pdf/PdfReplay.h"

#include <QBuffer>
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

} // namespace

QByteArray WritePagesToPdf(const std::vector<PdfPage>& pages, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot open a memory buffer for the PDF");
        return {};
    }
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageLayout(LayoutFor(pages.front().Size));
        QPainter painter;
        if (!painter.begin(&writer)) {
            *error = QStringLiteral("Qt's PDF writer did not start");
            return {};
        }
        // pictures are written as they are: photographs come as JPEG in the finishing pass
        painter.setRenderHint(QPainter::LosslessImageRendering);
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(LayoutFor(pages[i].Size));
                if (!writer.newPage()) {
                    *error = QStringLiteral("Qt's PDF writer could not start page %1").arg(i + 1);
                    return {};
                }
            }
            if (pages[i].Content)
                ReplayOps(painter, *pages[i].Content, PdfPhotographs::StandIns);
        }
        if (!painter.end()) {
            *error = QStringLiteral("Qt's PDF writer did not finish");
            return {};
        }
    }
    buffer.close();
    return bytes;
}
