// Books of a generated family (a Trevmoor data file, 10,000 persons by default): the descendants
// of its first person, up to the tree's node cap, and the ancestors of its last person without
// a generation limit. Each book is recorded and saved in a process of its own, which prints the
// pages, the time per page (recording and saving, and with giving the document back) and its
// resident memory. Targets: a peak under 400 MB for a book of up to 6,500 pages, under 1 GB for
// up to 55,000 pages. 80,000 persons reach the node cap (about 34,000 pages, minutes).
// --two-leaf prints the books with a blank leaf after every page (twice the pages); --ancestors
// makes the ancestors book alone.
// Usage: bench_large_book [persons [folder to keep the files in]] [--two-leaf] [--ancestors]

#include "BenchBookWriter.h"
#include "TrevmoorGenerator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString kChildTask = QStringLiteral("--book");
const QString kTwoLeaf = QStringLiteral("--two-leaf");
const QString kAncestorsOnly = QStringLiteral("--ancestors");

// The most memory a book of so many pages may take, in megabytes.
double PeakLimitMb(int pages)
{
    return pages <= 6500 ? 400.0 : 1024.0;
}

// Child process: one book, then its figures on one line.
int WriteInChild(const QStringList& args)
{
    if (args.size() != 8)
        return 1;
    const QString folder = args[6];
    const BenchBookFolders folders(folder);
    const QByteArray name = args[2].toLatin1();
    const QByteArray executable = args[3].toLatin1();
    const BenchBook book{name.constData(), executable.constData(), "EN", args[4], args[5], 0, args[7] == kTwoLeaf};
    const BenchBookFigures figures = WriteBenchBook(book, folder, false);
    if (!figures.ok)
        return 1;
    std::printf("%d %d %.1f %.1f %lld %.1f %.1f %.1f %.1f %lld\n", figures.persons, figures.pages, figures.recordMs,
                figures.saveMs, figures.fileBytes, figures.treeMb, figures.recordedPeakMb, PeakResidentMegabytes(),
                figures.releaseMs, figures.storeBytes);
    return 0;
}

bool WriteBook(const BenchBook& book, const QString& folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {kChildTask, QString::fromLatin1(book.name), QString::fromLatin1(book.executable), book.dataFile,
                 book.proband, folder, book.twoLeaf ? kTwoLeaf : QStringLiteral("-")});
    const bool finished = child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit;
    // the figures come last, after the messages of the tree's build
    QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList reply = lines.isEmpty() ? QStringList() : lines.takeLast().simplified().split(u' ');
    for (const QString& line : lines)
        std::printf("%s\n", qPrintable(line.left(300)));
    if (!finished || child.exitCode() != 0 || reply.size() != 10) {
        std::printf("%-22s failed\n", book.name);
        return false;
    }
    const int pages = reply[1].toInt();
    const double recordMs = reply[2].toDouble();
    const double saveMs = reply[3].toDouble();
    const double peakMb = reply[7].toDouble();
    const double releaseMs = reply[8].toDouble();
    const double fileMb = reply[4].toDouble() / (1024.0 * 1024.0);
    const double storeMb = reply[9].toDouble() / (1024.0 * 1024.0);
    std::printf("%-22s %6s persons %6d pages  record %9.0f ms  save %8.0f ms  %6.2f ms a page  %8.1f MB file\n"
                "%-22s given back in %.0f ms (%.2f ms a page with it); memory: %.0f MB with the tree built, peak %.0f MB "
                "when recorded, %.0f MB when saved; page store %.1f MB (%.2f times the file)\n",
                book.name, qPrintable(reply[0]), pages, recordMs, saveMs, (recordMs + saveMs) / qMax(pages, 1), fileMb, "",
                releaseMs, (recordMs + saveMs + releaseMs) / qMax(pages, 1), reply[5].toDouble(), reply[6].toDouble(), peakMb,
                storeMb, fileMb > 0 ? storeMb / fileMb : 0.0);
    const QByteArray figure = QByteArray(book.name) + " peak MB";
    return ReportTarget(figure.constData(), peakMb, PeakLimitMb(pages));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() > 1 && args[1] == kChildTask)
        return WriteInChild(args);
    const bool twoLeaf = args.removeAll(kTwoLeaf) > 0;
    const bool ancestorsOnly = args.removeAll(kAncestorsOnly) > 0;
    const int persons = SizeArgument(args, 1, 10000, "[persons [folder to keep the files in]]");
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return 1;
    const QString folder = args.size() > 2 ? args[2] : temporary.path();
    QDir().mkpath(folder);
    const QString dataFile = temporary.filePath(QStringLiteral("family.vx8"));
    QElapsedTimer timer;
    timer.start();
    if (!GenerateTrevmoor(TrevmoorShape(persons), dataFile)) {
        std::fprintf(stderr, "the family file could not be written\n");
        return 1;
    }
    std::printf("a family of %d persons generated in %lld ms\n", persons, timer.elapsed());
    const BenchBook books[] = {
        {twoLeaf ? "two-leaf-descendants" : "family-descendants", "fenwarden", "EN", dataFile, QStringLiteral("1"), 0, twoLeaf},
        {twoLeaf ? "two-leaf-ancestors" : "family-ancestors", "lindmarrow", "EN", dataFile, QString::number(persons), 0, twoLeaf},
    };
    bool met = true;
    for (const BenchBook& book : books) {
        if (!ancestorsOnly || QString::fromLatin1(book.executable) == u"lindmarrow")
            met = WriteBook(book, folder) && met;
    }
    return met ? 0 : 2;
}
