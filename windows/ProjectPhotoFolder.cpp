#include "windows/ProjectPhotoFolder.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Zqosoba.h"
#include "windows/Seams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

QString TemporaryPhotoFolder(const GF_WachlarzProjekt& project)
{
    if (QUuid::fromString(project.TempFolderId).isNull())
        return QString();
    return ProjectMultimediaFolder(&project, QString(), false);
}

bool RemoveTemporaryPhotoFolder(GF_WachlarzProjekt& project)
{
    // A poster's file is its name; a book's name is given before its first save.
    const bool hasFile = IsEditionZQ() ? !project.KsiegaFileName.isEmpty() : !project.ProjectFile.isEmpty();
    const QString folder = hasFile ? QString() : TemporaryPhotoFolder(project);
    if (folder.isEmpty())
        return false;
    project.TempFolderId.clear();
    return QDir(folder).removeRecursively();
}

bool MovePhotoFolder(const QString& folder, const QString& target)
{
    QDir dir;
    if (!QFileInfo::exists(target) && dir.rename(folder, target))
        return true;
    if (!dir.mkpath(target))
        return false;
    bool moved = true;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QString destination = target + u'/' + name;
        if (QFileInfo::exists(destination))
            QFile::remove(destination);
        moved = QFile::rename(folder + u'/' + name, destination) && moved;
    }
    if (moved)
        dir.rmdir(folder);
    return moved;
}

void MovePhotosOfFirstSave(Prompter& ask, const QString& temporaryFolder, const QString& projectFile)
{
    if (temporaryFolder.isEmpty() || !QFileInfo(temporaryFolder).isDir())
        return;
    const QString target = ProjectMultimediaFolder(nullptr, projectFile, false);
    if (!MovePhotoFolder(temporaryFolder, target))
        ask.Message(FormatChecked(LangText("MSG_ZDJECIA_NIE_PRZENIESIONE"),
                                  {QDir::toNativeSeparators(temporaryFolder), QDir::toNativeSeparators(target)}));
}
