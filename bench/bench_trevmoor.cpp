// Loading a large Trevmoor data file: pugixml's bare parse against the full OpenDataFile,
// and the resident memory of a process that holds the loaded database.
// Usage: bench_trevmoor [persons [folder for the generated file]]   (100000 persons by default;
// unions are 35 % of them, places 5 %, photos 20 %)
#include "BenchSupport.h"
#include "TrevmoorGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Resident memory of this process in kilobytes: now and at its peak.
std::pair<long, long> ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    long now = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                now = line.mid(6).trimmed().split(' ').first().toLong();
            else if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return {now, peak};
}

// Child process: one full load, then its memory figures on one line.
int MeasureMemory(const QString& path)
{
    const auto before = ResidentKb();
    const std::unique_ptr<VX_Baza> base = NewTrevmoorBase();
    if (!base->OpenDataFile(path, true, QString())) {
        std::fprintf(stderr, "load failed: %s\n", qPrintable(base->LastError));
        return 1;
    }
    const auto after = ResidentKb();
    std::printf("%ld %ld %ld %d\n", before.first, after.first, after.second, base->PersonCount());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testsupport::ScopedLanguage lang;

    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--memory")
        return MeasureMemory(args[2]);

    const TrevmoorShape shape(SizeArgument(args, 1, 100000, "[persons [folder for the generated file]]"));
    QTemporaryDir temp;
    const QString folder = args.size() > 2 ? args[2] : temp.path();
    const QString path = folder + QStringLiteral("/bench_trevmoor.vx8");
    QElapsedTimer timer;
    timer.start();
    if (!GenerateTrevmoor(shape, path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    const double fileMb = QFileInfo(path).size() / (1024.0 * 1024.0);
    std::printf("generated %s: %.1f MB, %d persons, %d unions, %d places, %d photos (%.2f s)\n", qPrintable(path),
                fileMb, shape.Persons, shape.Unions, shape.Places, shape.Photos(), timer.elapsed() / 1000.0);

    // Best of three runs each, so that a cold file cache does not count.
    double bare = 1e9;
    double full = 1e9;
    for (int run = 0; run < 3; ++run) {
        timer.restart();
        {
            pugi::xml_document doc;
            if (!doc.load_file(QFile::encodeName(path).constData())) {
                std::fprintf(stderr, "bare parse failed\n");
                return 1;
            }
        }
        bare = std::min(bare, timer.nsecsElapsed() / 1e9);

        const std::unique_ptr<VX_Baza> base = NewTrevmoorBase();
        timer.restart();
        const bool ok = base->OpenDataFile(path, true, QString());
        full = std::min(full, timer.nsecsElapsed() / 1e9);
        if (!ok || base->PersonCount() != shape.Persons || base->FamilyCount() != shape.Unions) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(base->LastError));
            return 1;
        }
    }
    std::printf("bare pugixml parse:           %.3f s\n", bare);
    std::printf("full OpenDataFile:            %.3f s\n", full);
    bool met = ReportTarget("full / bare", full / bare, 2.0);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), path});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fprintf(stderr, "memory run failed: %s\n", child.readAllStandardError().constData());
        return 1;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 4) {
        std::fprintf(stderr, "memory run gave no figures\n");
        return 1;
    }
    const double startMb = figures[0].toLong() / 1024.0;
    const double loadedMb = figures[1].toLong() / 1024.0;
    const double peakMb = figures[2].toLong() / 1024.0;
    std::printf("resident memory:              %.1f MB at start, %.1f MB loaded, %.1f MB peak\n", startMb,
                loadedMb, peakMb);
    std::printf("loaded / file size:           %.2f\n", loadedMb / fileMb);
    met = ReportTarget("peak memory / file size", peakMb / fileMb, 6.0) && met;
    return met ? 0 : 2;
}
