#pragma once

// What the benchmarks share: the size from the command line, the built-in Polish language
// text the genealogy code reads (the tests' ScopedLanguage), and one way of printing a target. A benchmark ends with 0
// when every target was met and 2 when one was not; the targets are set for the default size
// (a small size runs quickly to check the benchmark itself).

#include "tests/common/ScopedLanguage.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

// The argument at index as a positive count, or the default when it is not given. Anything
// else prints the usage line and ends the program, so a typo never runs the full size.
inline int SizeArgument(const QStringList& args, int index, int defaultSize, const char* usage)
{
    if (args.size() <= index)
        return defaultSize;
    bool ok = false;
    const int size = args.at(index).toInt(&ok);
    if (ok && size > 0)
        return size;
    std::fprintf(stderr, "usage: %s %s\n", qPrintable(args.first()), usage);
    std::exit(1);
}

// Prints one figure against its upper limit; true when the limit is kept.
inline bool ReportTarget(const char* figure, double value, double limit)
{
    const bool met = value <= limit;
    std::printf("%-28s %8.2f (target at most %.2f: %s)\n", figure, value, limit,
                met ? "met" : "NOT met");
    return met;
}

// The memory this process holds resident now, in megabytes; -1 when it cannot be read.
inline double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(getpagesize()) / (1024.0 * 1024.0) : -1.0;
}

// The most memory this process has held resident so far, in megabytes.
inline double PeakResidentMegabytes()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1.0;
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}
