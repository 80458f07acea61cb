// Two books, each written once through the PDF facade and once drawn straight onto QPdfWriter:
// - a 300-page A4 book page after page of wrapped paragraphs, boxes, connectors and one
//   repeated picture: the times (the best of five runs each), the file sizes and how often
//   the picture is stored;
// - a 300-page book of 300 different 12-megapixel camera photographs (generated JPEG files),
//   one fitted into a frame on each page: the times (the better of two runs each) and the peak
//   resident memory of each way, each run in a process of its own. The direct drawing reads every photograph at the 300 dpi
//   of its frame, as the facade keeps it, so that both write the same pictures.
// Usage: bench_pdf [pages [folder to keep the files in]]   (300 pages by default)
#include "BenchSupport.h"

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfImageStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtMath>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr double kWidth = 595.28;
constexpr double kHeight = 841.89;
constexpr int kBoxes = 6;
constexpr int kPicturesPerPage = 2;
constexpr int kTextRounds = 5;

const QString kFontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf");

// The photograph book: 4000 x 3000 pixels, each fitted into a frame of 8 x 6 cm.
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
const QRectF kPhotoFrame(70, 120, 226.77, 170.08);
const QString kChildTask = QStringLiteral("--child");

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

// Smooth colour ramps with stripes that move with the index and a sensor's grain: every
// photograph differs and takes about as many bytes as a camera's (3 to 4 MB).
QImage Photograph(int index)
{
    QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    quint32 grain = 2463534242u + quint32(index);
    for (int y = 0; y < kPhotoHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x) {
            grain ^= grain << 13;
            grain ^= grain >> 17;
            grain ^= grain << 5;
            const int noise = int(grain & 31) - 16;
            const bool stripe = ((x + 2 * y + index * 37) / 160) % 2 == 0;
            line[x] = qRgb(qBound(0, (x / 16 + index * 7) % 224 + noise, 255),
                           qBound(0, (y / 12 + index * 3) % 224 + noise, 255),
                           qBound(0, (stripe ? 200 : 60) + noise, 255));
        }
    }
    return photo;
}

QStringList PhotoPaths(const QString& folder, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0')));
    return paths;
}

// Made by every core at once: encoding is what takes the time.
void MakePhotographs(const QString& folder, int count)
{
    const QStringList paths = PhotoPaths(folder, count);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) {
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++)
                Photograph(i).save(paths[i], "JPEG", 90);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
}

QString PhotoCaption(int page)
{
    return QStringLiteral("Fotografia %1: Jan Kowalski z rodziną, Kraków 1932").arg(page + 1);
}

qint64 PhotoBookThroughFacade(const QStringList& photos, const QString& out)
{
    QElapsedTimer timer;
    timer.start();
    PdfDocument doc;
    const int font = doc.AddFont(QStringLiteral("Tahoma"));
    for (int page = 0; page < photos.size(); ++page) {
        if (page > 0)
            doc.AddPage();
        doc.SetPageSize(kWidth, kHeight);
        doc.SelectFont(font);
        doc.SetTextSize(12);
        doc.DrawTextBox(70, 80, 455, 20, PhotoCaption(page), 0);
        doc.SetImageAutoRotate(true);
        if (doc.AddImageFromFile(photos[page], 0) > 0)
            doc.FitImage(kPhotoFrame.x(), kPhotoFrame.y(), kPhotoFrame.width(),
                         kPhotoFrame.height(), 1, 1);
    }
    if (!doc.Save(out))
        std::fprintf(stderr, "facade save failed: %s\n", qPrintable(doc.LastError()));
    return timer.elapsed();
}

qint64 PhotoBookDirect(const QStringList& photos, const QString& out)
{
    QElapsedTimer timer;
    timer.start();
    QFontDatabase::addApplicationFont(kFontFile);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPointSizeF(12);
    QPdfWriter writer(out);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter(&writer);
    painter.setFont(font);
    for (int page = 0; page < photos.size(); ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawText(QRectF(70, 80, 455, 20), Qt::TextWordWrap, PhotoCaption(page));
        QImageReader reader(photos[page]);
        reader.setAutoTransform(true);
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize pixels = turned ? reader.size().transposed() : reader.size();
        if (pixels.isEmpty())
            continue;
        const double scale = qMin(kPhotoFrame.width() / pixels.width(),
                                  kPhotoFrame.height() / pixels.height());
        QRectF target(0, 0, pixels.width() * scale, pixels.height() * scale);
        target.moveCenter(kPhotoFrame.center());
        const double pixelsPerPoint = PdfImageStore::kPrintDpi / 72.0;
        const QSize print(qMin(pixels.width(), qCeil(target.width() * pixelsPerPoint)),
                          qMin(pixels.height(), qCeil(target.height() * pixelsPerPoint)));
        reader.setQuality(100);
        reader.setScaledSize(turned ? print.transposed() : print);
        painter.drawImage(target, reader.read());
    }
    painter.end();
    return timer.elapsed();
}

// A task of the photograph book in a process of its own: "photographs" makes them and prints
// its time; "facade" and "direct" write the book and print the time and the peak memory.
// Arguments: the task, the photographs' folder, their count, the output file.
int ChildTask(const QStringList& args)
{
    if (args.size() != 6 || args[4].toInt() < 1)
        return 1;
    const QString task = args[2];
    const int count = args[4].toInt();
    if (task == QLatin1String("photographs")) {
        QElapsedTimer timer;
        timer.start();
        MakePhotographs(args[3], count);
        std::printf("%lld\n", timer.elapsed());
        return 0;
    }
    const QStringList photos = PhotoPaths(args[3], count);
    const qint64 ms = task == QLatin1String("facade") ? PhotoBookThroughFacade(photos, args[5])
                                                       : PhotoBookDirect(photos, args[5]);
    std::printf("%lld %.1f\n", ms, PeakResidentMegabytes());
    return 0;
}

// Runs a task in a child process and returns the numbers it printed, none when it failed.
// A child starts with the peak memory of its parent: the parent holds nothing large before.
QStringList InChild(const QString& task, const QString& photoFolder, int count, const QString& out)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {kChildTask, task, photoFolder, QString::number(count), out});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return {};
    return QString::fromLatin1(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
}

struct PhotoFigures {
    qint64 ms = -1;
    double peakMb = -1.0;
    qint64 bytes = 0;
    int storedPictures = 0;
};

PhotoFigures PhotoBookInChild(const QString& way, const QString& photoFolder, int count,
                              const QString& out)
{
    PhotoFigures figures;
    const QStringList reply = InChild(way, photoFolder, count, out);
    if (reply.size() != 2)
        return figures;
    figures.ms = reply[0].toLongLong();
    figures.peakMb = reply[1].toDouble();
    figures.bytes = QFile(out).size();
    figures.storedPictures = StoredPictures(out);
    return figures;
}

bool PhotoBook(int pages, const QString& folder, const QString& scratch)
{
    const QStringList made = InChild(QStringLiteral("photographs"), scratch, pages, QString());
    if (made.size() != 1) {
        std::fprintf(stderr, "the photographs could not be made\n");
        return false;
    }
    std::printf("%d photographs of %d x %d pixels made in %s ms (%lld bytes the first)\n", pages,
                kPhotoWidth, kPhotoHeight, qPrintable(made[0]),
                QFile(PhotoPaths(scratch, 1).front()).size());
    const QString directFile = folder + QStringLiteral("/photos-direct.pdf");
    const QString facadeFile = folder + QStringLiteral("/photos-facade.pdf");
    const auto run = [&](const char* way, const QString& out) {
        return PhotoBookInChild(QString::fromLatin1(way), scratch, pages, out);
    };
    PhotoFigures direct = run("direct", directFile);
    PhotoFigures facade = run("facade", facadeFile);
    const PhotoFigures direct2 = run("direct", directFile);
    const PhotoFigures facade2 = run("facade", facadeFile);
    const double directPeak = qMax(direct.peakMb, direct2.peakMb);
    const double facadePeak = qMax(facade.peakMb, facade2.peakMb);
    if (direct2.ms >= 0 && direct2.ms < direct.ms)
        direct = direct2;
    if (facade2.ms >= 0 && facade2.ms < facade.ms)
        facade = facade2;
    if (direct.ms < 0 || facade.ms < 0) {
        std::fprintf(stderr, "a photograph book run failed\n");
        return false;
    }
    std::printf("%d A4 pages, a caption and a different photograph fitted into 8 x 6 cm on each\n",
                pages);
    std::printf("facade: %lld ms, peak memory %.0f MB, file %lld bytes, %d pictures stored\n",
                facade.ms, facadePeak, facade.bytes, facade.storedPictures);
    std::printf("direct QPdfWriter: %lld ms, peak memory %.0f MB, file %lld bytes, %d pictures "
                "stored\n",
                direct.ms, directPeak, direct.bytes, direct.storedPictures);
    const bool memory = ReportTarget("photo book peak MB", facadePeak, 1024.0);
    const bool time = ReportTarget("photo facade / direct",
                                   double(facade.ms) / double(qMax<qint64>(direct.ms, 1)), 1.3);
    return memory && time;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && args[1] == kChildTask)
        return ChildTask(args);
    const int pages = SizeArgument(args, 1, 300, "[pages [folder to keep the files in]]");
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return 1;
    const QString folder = args.size() > 2 ? args[2] : temporary.path();
    // first, while this process is small: its children start with its peak memory
    const bool photos = PhotoBook(pages, folder, temporary.path());
    std::printf("\n");
    const QString picture = MakePicture(temporary);
    const QString directFile = folder + QStringLiteral("/direct.pdf");
    const QString facadeFile = folder + QStringLiteral("/facade.pdf");

    // a third of a second each: the best of several rounds, taken in turns, evens out the noise
    Figures direct = Direct(pages, picture, directFile);
    Figures facade = Facade(pages, picture, facadeFile);
    for (int round = 1; round < kTextRounds; ++round) {
        const Figures directAgain = Direct(pages, picture, directFile);
        const Figures facadeAgain = Facade(pages, picture, facadeFile);
        if (directAgain.recordMs < direct.recordMs)
            direct = directAgain;
        if (facadeAgain.recordMs + facadeAgain.saveMs < facade.recordMs + facade.saveMs)
            facade = facadeAgain;
    }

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
    const bool text = ReportTarget("facade / direct", ratio, 1.3);
    return text && photos ? 0 : 2;
}
