#pragma once

#include "platform/PdfTestTools.h"

#include "foundation/Globalneunit.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace windowtest {

// A written book or poster goes to relatives and print shops: it holds no folder of the
// machine that wrote it (homes, the data, temporary, cache and program folders, the data
// file's) anywhere, and no account name in its document information or metadata.
inline void ExpectNoTraceOfTheMachine(const QString& pdf, const QString& dataFile)
{
    PDFTEST_REQUIRE_TOOL("qpdf");
    const passwd* account = getpwuid(getuid());
    QStringList folders = {QDir::homePath(), QDir::cleanPath(gDataFolder), QDir::cleanPath(gTempFolder),
                           QDir::cleanPath(gProgramFolder), QFileInfo(dataFile).absolutePath(),
                           QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                           QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)};
    if (account && account->pw_dir)
        folders << QString::fromLocal8Bit(account->pw_dir);
    folders.removeAll(QString());
    folders.removeAll(QStringLiteral("/"));
    EXPECT_EQ(pdftest::TextsInPdf(pdf, folders), QStringList()) << qPrintable(folders.join(u'\n'));
    if (account && account->pw_name) {
        const QString name = QString::fromLocal8Bit(account->pw_name);
        const QRegularExpression word(QStringLiteral("\\b") + QRegularExpression::escape(name) + QStringLiteral("\\b"));
        const QString information = pdftest::PdfInformationText(pdf);
        EXPECT_FALSE(information.contains(word)) << qPrintable(information);
    }
}

} // namespace windowtest
