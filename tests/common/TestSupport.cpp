#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace testsupport
