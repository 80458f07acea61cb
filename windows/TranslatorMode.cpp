#include "windows/TranslatorMode.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>

QString TranslatorRootFolder()
{
    return ApplicationDataFolder() + QStringLiteral("/korvello/translator");
}

QString TranslatorFolder()
{
    return TranslatorRootFolder() + QStringLiteral("/ZQ");
}

bool TranslatorModeOn()
{
    return QDir(TranslatorFolder()).exists();
}

bool TranslatorMenuShown()
{
    return QDir(TranslatorRootFolder() + QStringLiteral("/SHOW_MENU")).exists();
}

bool StartTranslatorMode(const QString& folder, Prompter& ask)
{
    const QString file = folder + QStringLiteral("/lang.ini");
    if (!QFile::exists(file)) {
        if (!WriteFileWhole(file, BuiltInLanguageLines().join(u'\n').toUtf8())) {
            ask.Message(QStringLiteral("Nie można zapisać pliku: ") + file);
            return false;
        }
        ask.Message(QStringLiteral("Plik został utworzony!"));
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        ask.Message(QStringLiteral("Nie można odczytać pliku: ") + file);
        return false;
    }
    QString language = QStringLiteral("PL");
    for (const char* code : {"EN", "DE", "ES", "PL"}) {
        if (QFile::exists(folder + u'/' + QString::fromLatin1(code).toLower() + QStringLiteral(".txt")))
            language = QString::fromLatin1(code);
    }
    QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    gLangManager->Load(lines, language);
    gLangManager->FileName = file;
    return true;
}
