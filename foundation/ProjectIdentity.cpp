/*
 * Creates, normalises and finds the UUIDs that identify book projects, reading a file's identity
 * from its Project section and searching a folder's project files for one that holds a given
 * identity.
 */
#include "foundation/ProjectIdentity.h"

#include "foundation/Pp_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

QString NewProjectIdentity()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString ProjectIdentityText(const QString& text)
{
    // Surrounding blanks are trimmed first; a valid UUID comes back in lower case without braces,
    // anything else as an empty text.
    const QUuid uuid = QUuid::fromString(text.trimmed());
    return uuid.isNull() ? QString() : uuid.toString(QUuid::WithoutBraces);
}

QString ProjectIdentityOfFile(const QString& path)
{
    PP_Settings store;
    if (!store.LoadFromFile(path))
        return QString();
    QString identity;
    PP_Settings::ExchangeString(store, true, QStringLiteral("Project"), QString::fromLatin1(kProjectIdentityKey), identity);
    return ProjectIdentityText(identity);
}

QString ProjectFileWithIdentity(const QString& folder, const QString& extension, const QString& identity,
                                const QString& except)
{
    const QString wanted = ProjectIdentityText(identity);
    // An empty wanted identity would equal the empty result of every file that holds none, so it
    // finds nothing instead.
    if (wanted.isEmpty())
        return QString();
    const QString skipped = except.isEmpty() ? QString() : QFileInfo(except).absoluteFilePath();
    const QDir dir(folder);
    // Each candidate file is loaded in full to read its identity.
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.") + extension}, QDir::Files, QDir::Name)) {
        if (file.absoluteFilePath() != skipped && ProjectIdentityOfFile(file.absoluteFilePath()) == wanted)
            return file.absoluteFilePath();
    }
    return QString();
}
