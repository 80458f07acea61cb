#include "windows/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

bool InstallQtTranslations(const QString& languageCode)
{
    static std::unique_ptr<QTranslator> installed;
    // the language is set at start-up and again when the main window is made
    static QString installedCode;
    if (!installedCode.isEmpty() && installedCode.compare(languageCode, Qt::CaseInsensitive) == 0)
        return true;
    installedCode.clear();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (languageCode.compare(u"EN", Qt::CaseInsensitive) == 0) {
        installedCode = languageCode;
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(languageCode.toLower()), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    installedCode = languageCode;
    return true;
}
