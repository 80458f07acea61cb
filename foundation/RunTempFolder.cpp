#include "foundation/RunTempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QUuid>

namespace {

constexpr QLatin1StringView kRunPrefix("run-");
constexpr QLatin1StringView kLockSuffix(".lock");
constexpr QLatin1StringView kLoosePrefix("file_temp_unique_");
constexpr QLatin1StringView kLooseSuffix(".jpg");

// What names a claim: the same folder however its path was spelt.
QString Key(const QString& temp)
{
    return QDir::cleanPath(temp);
}

// "run-" and a UUID: a run folder's name, and its lock's without ".lock".
bool IsRunName(const QString& name)
{
    const QStringView uuid = QStringView(name).mid(kRunPrefix.size());
    return name.startsWith(kRunPrefix) && uuid.size() == 36 && !QUuid::fromString(uuid).isNull();
}

// "file_temp_unique_" and a GUID in braces and ".jpg": a prepared picture and nothing else.
bool IsLoosePreparedPicture(const QString& name)
{
    if (!name.startsWith(kLoosePrefix) || !name.endsWith(kLooseSuffix))
        return false;
    const QStringView guid = QStringView(name).sliced(kLoosePrefix.size(), name.size() - kLoosePrefix.size() - kLooseSuffix.size());
    return guid.size() == 38 && guid.startsWith(u'{') && !QUuid::fromString(guid).isNull();
}

} // namespace

struct RunTempFolder::Claim {
    Claim(const QString& temp, const QString& run)
        : Temp(Key(temp))
        , Run(run)
        , Lock(QDir(temp).filePath(run + kLockSuffix))
    {
    }
    // the folder goes before its lock does
    ~Claim()
    {
        if (!Folder.isEmpty())
            QDir(Folder).removeRecursively();
    }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    QString Temp;
    QString Run;
    QString Folder; // with a trailing slash; empty when it could not be made
    QLockFile Lock;
};

RunTempFolder::RunTempFolder() = default;
RunTempFolder::~RunTempFolder() = default;

QString RunTempFolder::In(const QString& temp)
{
    if (temp.isEmpty())
        return temp;
    for (const auto& claim : m_claims) {
        if (claim->Temp == Key(temp))
            return claim->Folder.isEmpty() ? temp : claim->Folder;
    }
    const QString run = QString(kRunPrefix) + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto claim = std::make_unique<Claim>(temp, run);
    // never stale by age: a run may last for days
    claim->Lock.setStaleLockTime(0);
    if (!claim->Lock.tryLock(0))
        return temp;
    // Pictures written loose for want of a folder are still under the run's lock: no other
    // run takes them for those of an ended one.
    const QDir dir(temp);
    if (dir.mkdir(run))
        claim->Folder = dir.filePath(run) + u'/';
    m_claims.push_back(std::move(claim));
    return In(temp);
}

bool RunTempFolder::Claimed(const QString& temp, const QString& run) const
{
    for (const auto& claim : m_claims) {
        if (claim->Temp == Key(temp) && (run.isEmpty() || claim->Run == run))
            return true;
    }
    return false;
}

void RunTempFolder::RemoveLeftovers(const QString& temp)
{
    if (temp.isEmpty())
        return;
    const QDir dir(temp);
    QSet<QString> runs;
    const QFileInfoList entries =
        dir.entryInfoList({QString(kRunPrefix) + u'*'}, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // a link is nobody's run folder: removing "its" files would reach wherever it points
        if (entry.isSymLink())
            continue;
        QString name = entry.fileName();
        if (entry.isFile() && name.endsWith(kLockSuffix))
            name.chop(kLockSuffix.size());
        else if (!entry.isDir())
            continue;
        if (IsRunName(name) && !Claimed(temp, name))
            runs.insert(name);
    }

    bool othersRunning = false;
    for (const QString& run : std::as_const(runs)) {
        QLockFile lock(dir.filePath(run + kLockSuffix));
        lock.setStaleLockTime(0);
        // Taken only from a process that is no longer running (or when there is no lock):
        // a running run, here or on another machine, and a lock that cannot be read keep theirs.
        if (!lock.tryLock(0)) {
            othersRunning = true;
            continue;
        }
        QDir(dir.filePath(run)).removeRecursively();
        // unlocking removes the lock file
    }

    // Loose pictures tell no owner: they go only while no other run, and none of ours, is here.
    if (othersRunning || Claimed(temp, QString()))
        return;
    for (const QString& name : dir.entryList({QString(kLoosePrefix) + u'*' + kLooseSuffix}, QDir::Files | QDir::Hidden)) {
        if (IsLoosePreparedPicture(name))
            QFile::remove(dir.filePath(name));
    }
}
