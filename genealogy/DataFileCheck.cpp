#include "genealogy/DataFileCheck.h"

#include "foundation/LangManager.h"

#include <QFileInfo>

QString DataFileNotRegular(const QString& fileName)
{
    const QFileInfo info(fileName);
    // A missing file is left to the open, which names the system's reason.
    if (!info.exists() || info.isFile())
        return QString();
    return LangText("LABEL_NIE_ZWYKLY_PLIK");
}
