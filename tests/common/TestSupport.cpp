#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace testsupport {

QString sharedTestFile(const QString& name)
{
    const QString path = QDir(QStringLiteral(LM_TESTDATA_DIR)).filePath(name);
    return QFileInfo::exists(path) ? QDir::cleanPath(path) : QString();
}

QString fixture(const QString& name)
{
    return QDir(QStringLiteral(LM_FIXTURE_DIR)).filePath(name);
}

ScopedLocale::ScopedLocale(const QLocale& locale)
    : m_previous(QLocale())
{
    QLocale::setDefault(locale);
}

ScopedLocale::~ScopedLocale()
{
    QLocale::setDefault(m_previous);
}

bool UseFreshHome(const QString& home)
{
    const QByteArray homePath = home.toUtf8();
    setenv("HOME", homePath.constData(), 1);
    setenv("XDG_CONFIG_HOME", (homePath + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (homePath + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (homePath + "/.cache").constData(), 1);
    setenv("XDG_DOCUMENTS_DIR", (homePath + "/Documents").constData(), 1);
    const QByteArray runtime = homePath + "/runtime";
    if (!QDir().mkpath(QString::fromUtf8(runtime)))
        return false;
    QFile::setPermissions(QString::fromUtf8(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
}

} // namespace testsupport
