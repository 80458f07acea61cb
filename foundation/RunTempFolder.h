#pragma once

#include <QString>

#include <memory>
#include <vector>

// The prepared pictures of one run of the program lie in a folder of its own in the data
// folder's Temp: "run-" and a UUID, marked as the run's by the lock file beside it ("run-" and
// the UUID, ".lock"), a QLockFile that names the process. A run that ends normally removes both;
// the folder of one that did not is known by its lock, which no running process holds any more.
// The lock comes first and goes last, so that no folder in use is ever without it.
class RunTempFolder {
public:
    RunTempFolder();
    // Removes the folders claimed, with all they hold, then gives up their locks.
    ~RunTempFolder();
    RunTempFolder(const RunTempFolder&) = delete;
    RunTempFolder& operator=(const RunTempFolder&) = delete;

    // This run's folder in temp, with a trailing slash, claimed when first asked for in that
    // temp. temp itself when no folder can be claimed there (temp missing or taking no files):
    // the pictures are then written loose, as before run folders.
    QString In(const QString& temp);

    // Removes from temp what earlier runs left there when they did not end normally: the
    // folders of runs whose lock no running process holds, and the prepared pictures written
    // loose by runs before run folders ("file_temp_unique_{GUID}.jpg"), those only while no
    // other run is using temp. Nothing else in temp is touched. A run on another machine (a
    // data folder shared over the network) counts as running, and so does a lock that
    // cannot be read.
    void RemoveLeftovers(const QString& temp);

private:
    struct Claim;
    // This run has claimed a folder in temp: the one named run, or any when run is empty.
    bool Claimed(const QString& temp, const QString& run) const;

    std::vector<std::unique_ptr<Claim>> m_claims;
};
