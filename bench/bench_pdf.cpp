// A 300-page A4 book page after page of wrapped paragraphs, boxes, connectors and one
// repeated picture: written once through the PDF facade and once drawn straight onto
// QPdfWriter. Prints the times (the better of two runs each), the file sizes and how often
// the picture is stored.
// Usage: bench_pdf [pages [folder to keep the two files in]]   (300 pages by default)
#include "BenchSupport.h"

#include "platform/pdf/PdfDocument.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kWidth = 595.28;
constexpr double kHeight = 841.89;
constexpr int kBoxes = 6;
constexpr int kPicturesPerPage = 2;

const QString kFontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf");

QString Paragraph(int page, int index)
{
    static const QStringList words = QStringLiteral(
        "urodził się w Krakowie syn Piotra i Marii z domu Nowak zmarł w Gdańsku pochowany na "
        "cmentarzu parafialnym zawarł związek małżeński z Anną Kowalską z którego urodziło się "
        "pięcioro dzieci pracował jako kowal a później jako nauczyciel w szkole powszechnej")
        .split(QLatin1Char(' '));
    QStringList text;
    for (int i = 0; i < 70; ++i)
        text.append(words.at((page * 7 + index * 13 + i * 3) % words.size()));
    return text.join(QLatin1Char(' '));
}

QString MakePicture(const QTemporaryDir& dir)
{
    QImage photo(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 3 + y) % 256, (y * 2) % 256, (x ^ y) % 256));
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    photo.save(path, "JPEG", 85);
    return path;
}

struct Figures {
    qint64 recordMs = 0;
    qint64 saveMs = 0;
    qint64 bytes = 0;
    int storedPictures = 0;
};

int StoredPictures(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image"));
    return int(QString::fromLatin1(pdf).count(image));
}

QRectF BoxAt(int index)
{
    return QRectF(40 + (index % 3) * 180, 560 + (index / 3) * 120, 150, 70);
}

Figures Facade(int pages, const QString& picture, const QString& out)
{
    Figures figures;
    QElapsedTimer timer;
    timer.start();
    PdfDocument doc;
    const int font = doc.AddFont(QStringLiteral("Tahoma"));
    const int bold = doc.AddFont(QStringLiteral("Tahoma [Bold]"));
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            doc.AddPage();
        doc.SetPageSize(kWidth, kHeight);
        doc.SelectFont(bold);
        doc.SetTextSize(14);
        doc.SetTextAlign(1);
        doc.DrawTextBox(40, 30, 515, 20, QStringLiteral("Pokolenie %1").arg(page + 1), 1);
        doc.SelectFont(font);
        doc.SetTextSize(10);
        doc.SetTextAlign(0);
        double y = 60;
        for (int p = 0; p < 4; ++p) {
            const QString text = Paragraph(page, p);
            const double height = doc.WrappedHeight(515, text);
            doc.DrawTextBox(40, y, 515, height, text, 0);
            y += height + 8;
        }
        doc.SetLineWidth(1);
        doc.SetLineColor(0.2, 0.2, 0.5);
        doc.SetFillColor(0.9, 0.93, 1.0);
        for (int b = 0; b < kBoxes; ++b) {
            const QRectF box = BoxAt(b);
            doc.DrawRoundedBox(box.x(), box.y(), box.width(), box.height(), 6, 2);
            doc.DrawTextBox(box.x() + 4, box.y() + 4, box.width() - 8, box.height() - 8,
                            QStringLiteral("Jan Kowalski %1\nur. 1900, zm. 1970").arg(b), 0);
        }
        doc.SetLineColor(0.5, 0.1, 0.1);
        for (int b = 0; b + 1 < kBoxes; ++b) {
            const QRectF from = BoxAt(b);
            const QRectF to = BoxAt(b + 1);
            doc.StartPath(from.right(), from.center().y());
            doc.AddCurveToPath(from.right() + 15, from.center().y(), to.left() - 15, to.center().y(),
                               to.left(), to.center().y());
            doc.DrawPath(0);
        }
        for (int i = 0; i < kPicturesPerPage; ++i) {
            doc.SetImageAutoRotate(true);
            if (doc.AddImageFromFile(picture, 0) > 0)
                doc.FitImage(40 + i * 260, 440, 240, 110, 1, 1);
        }
    }
    figures.recordMs = timer.restart();
    if (!doc.Save(out))
        std::fprintf(stderr, "facade save failed: %s\n", qPrintable(doc.LastError()));
    figures.saveMs = timer.elapsed();
    figures.bytes = QFile(out).size();
    figures.storedPictures = StoredPictures(out);
    return figures;
}

Figures Direct(int pages, const QString& picture, const QString& out)
{
    Figures figures;
    QElapsedTimer timer;
    timer.start();
    QFontDatabase::addApplicationFont(kFontFile);
    QFont font(QStringLiteral("DejaVu Sans Condensed")); // the face the facade draws for Tahoma
    font.setStyleStrategy(QFont::PreferNoShaping);
    QFont bold = font;
    bold.setBold(true);
    const QImage photo(picture);
    QPdfWriter writer(out);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        bold.setPointSizeF(14);
        painter.setFont(bold);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(40, 30, 515, 20), Qt::AlignHCenter | Qt::TextWordWrap,
                         QStringLiteral("Pokolenie %1").arg(page + 1));
        font.setPointSizeF(10);
        painter.setFont(font);
        double y = 60;
        for (int p = 0; p < 4; ++p) {
            QRectF used;
            painter.drawText(QRectF(40, y, 515, 1000), Qt::TextWordWrap, Paragraph(page, p), &used);
            y += used.height() + 8;
        }
        QPen line(QColor::fromRgbF(0.2f, 0.2f, 0.5f), 1);
        for (int b = 0; b < kBoxes; ++b) {
            const QRectF box = BoxAt(b);
            painter.setPen(line);
            painter.setBrush(QColor::fromRgbF(0.9f, 0.93f, 1.0f));
            painter.drawRoundedRect(box, 6, 6);
            painter.setPen(Qt::black);
            painter.drawText(box.adjusted(4, 4, -4, -4), Qt::TextWordWrap,
                             QStringLiteral("Jan Kowalski %1\nur. 1900, zm. 1970").arg(b));
        }
        painter.setBrush(Qt::NoBrush);
        for (int b = 0; b + 1 < kBoxes; ++b) {
            const QRectF from = BoxAt(b);
            const QRectF to = BoxAt(b + 1);
            QPainterPath path(QPointF(from.right(), from.center().y()));
            path.cubicTo(from.right() + 15, from.center().y(), to.left() - 15, to.center().y(),
                         to.left(), to.center().y());
            painter.strokePath(path, QPen(QColor::fromRgbF(0.5f, 0.1f, 0.1f), 1));
        }
        for (int i = 0; i < kPicturesPerPage; ++i) {
            const double scale = qMin(240.0 / photo.width(), 110.0 / photo.height());
            const QSizeF size(photo.width() * scale, photo.height() * scale);
            painter.drawImage(QRectF(QPointF(40 + i * 260 + (240 - size.width()) / 2,
                                             440 + (110 - size.height()) / 2),
                                     size),
                              photo);
        }
    }
    painter.end();
    figures.recordMs = timer.elapsed();
    figures.bytes = QFile(out).size();
    figures.storedPictures = StoredPictures(out);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int pages = SizeArgument(args, 1, 300, "[pages [folder to keep the two files in]]");
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return 1;
    const QString folder = args.size() > 2 ? args[2] : temporary.path();
    const QString picture = MakePicture(temporary);
    const QString directFile = folder + QStringLiteral("/direct.pdf");
    const QString facadeFile = folder + QStringLiteral("/facade.pdf");

    Figures direct = Direct(pages, picture, directFile);
    Figures facade = Facade(pages, picture, facadeFile);
    const Figures direct2 = Direct(pages, picture, directFile);
    const Figures facade2 = Facade(pages, picture, facadeFile);
    if (direct2.recordMs < direct.recordMs)
        direct = direct2;
    if (facade2.recordMs + facade2.saveMs < facade.recordMs + facade.saveMs)
        facade = facade2;

    std::printf("%d A4 pages: wrapped paragraphs, %d boxes with text, %d connectors and the same "
                "picture %d times a page\n",
                pages, kBoxes, kBoxes - 1, kPicturesPerPage);
    std::printf("facade: record %lld ms, save %lld ms, total %lld ms, file %lld bytes, picture "
                "stored %d time(s)\n",
                facade.recordMs, facade.saveMs, facade.recordMs + facade.saveMs, facade.bytes,
                facade.storedPictures);
    std::printf("direct QPdfWriter: %lld ms, file %lld bytes, picture stored %d time(s)\n",
                direct.recordMs, direct.bytes, direct.storedPictures);
    const double ratio = double(facade.recordMs + facade.saveMs) / double(qMax<qint64>(direct.recordMs, 1));
    return ReportTarget("facade / direct", ratio, 1.3) ? 0 : 2;
}
