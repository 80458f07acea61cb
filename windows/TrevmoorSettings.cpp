#include "windows/TrevmoorSettings.h"

#include "foundation/Globalneunit.h"
#include "foundation/IniDocument.h"

#include <QFile>
#include <QStringDecoder>

QString TrevmoorDataFile()
{
    QFile file(gVXSettingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A settings file is small; a huge one is not Trevmoor's and is read no further.
    const QByteArray bytes = file.read(1 << 20);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    IniDocument ini;
    ini.ParseLines(text.split(u'\n'));
    const QString* value = ini.Value(QStringLiteral("Dane"), QStringLiteral("Baza"));
    return value ? value->trimmed() : QString();
}
