// Opening a translator's lang.ini: a normal file (keys of six entries each) against one of the
// same number of entries in a single section, which a search entry by entry makes quadratic.
// Each is read from disk into the language manager, then every entry is looked up once.
// Usage: bench_langini [entries]   (100000 by default)
#include "BenchSupport.h"

#include "foundation/LangManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kEntriesPerKey = 6;
const char* const kLanguages[kEntriesPerKey] = {"PL", "Type", "EN", "DE", "ES", "Status"};

// The name of entry i in a key of the normal file or in the single key of the other.
QString EntryName(int i, bool oneKey)
{
    return oneKey ? QStringLiteral("E%1").arg(i) : QString::fromLatin1(kLanguages[i % kEntriesPerKey]);
}

QString KeyName(int i, bool oneKey)
{
    return oneKey ? QStringLiteral("ONE_KEY") : QStringLiteral("LABEL_%1").arg(i / kEntriesPerKey);
}

bool WriteLangIni(const QString& path, int entries, bool oneKey)
{
    QByteArray text;
    for (int i = 0; i < entries; ++i) {
        if (i == 0 || KeyName(i, oneKey) != KeyName(i - 1, oneKey))
            text += (i ? "\r\n[" : "[") + KeyName(i, oneKey).toLatin1() + "]\r\n";
        text += EntryName(i, oneKey).toLatin1() + "='Tekst numer " + QByteArray::number(i) + "'\r\n";
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

struct Timing {
    double Open = -1;
    double Lookups = -1;
};

Timing TimedOpen(const QString& path, int entries, bool oneKey)
{
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return timing;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    PP_LangManager manager;
    manager.Load(lines, QStringLiteral("PL"));
    timing.Open = timer.nsecsElapsed() / 1e9;

    timer.restart();
    int found = 0;
    for (int i = 0; i < entries; ++i)
        found += manager.GetTextIn(KeyName(i, oneKey), EntryName(i, oneKey)).isEmpty() ? 0 : 1;
    timing.Lookups = timer.nsecsElapsed() / 1e9;
    if (found != entries)
        std::fprintf(stderr, "%d of %d entries found\n", found, entries);
    return timing;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int entries = SizeArgument(app.arguments(), 1, 100000, "[entries]");
    QTemporaryDir dir;
    const QString normalPath = dir.filePath(QStringLiteral("normal.ini"));
    const QString oneKeyPath = dir.filePath(QStringLiteral("one-key.ini"));
    if (!WriteLangIni(normalPath, entries, false) || !WriteLangIni(oneKeyPath, entries, true)) {
        std::fprintf(stderr, "cannot write the files\n");
        return 1;
    }
    const Timing normal = TimedOpen(normalPath, entries, false);
    const Timing oneKey = TimedOpen(oneKeyPath, entries, true);
    if (normal.Open < 0 || oneKey.Open < 0) {
        std::fprintf(stderr, "cannot read the files\n");
        return 1;
    }
    std::printf("%d entries, %d keys of %d: open %.3f s, look up all %.3f s\n", entries,
                (entries + kEntriesPerKey - 1) / kEntriesPerKey, kEntriesPerKey, normal.Open, normal.Lookups);
    std::printf("%d entries in one key:  open %.3f s, look up all %.3f s\n", entries, oneKey.Open, oneKey.Lookups);
    bool met = ReportTarget("one key / normal, open", oneKey.Open / normal.Open, 3.0);
    met = ReportTarget("one key / normal, look-ups", oneKey.Lookups / normal.Lookups, 3.0) && met;
    return met ? 0 : 2;
}
