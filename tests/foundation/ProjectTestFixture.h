#pragma once

#include "common/ScopedLanguage.h"
#include "common/TestSupport.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Unitdata.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace projecttest {

// A project of the given edition in a scratch data folder, with the built-in language
// text, a pinned locale (Polish: reals take a decimal comma) and the date format the
// poster texts use; the globals are put back afterwards.
class ProjectFixture : public ::testing::Test {
protected:
    void UseEdition(const char* executable)
    {
        ApplyEdition(EditionForExecutable(QString::fromLatin1(executable)));
        project = std::make_unique<GF_WachlarzProjekt>();
        gProjekt = project.get();
        GF_WachlarzProjekt::SetDefaults(*project, true);
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = {gDataFolder, gTempFolder, gProgramFolder, gVXDataFile, gDateFormat, gDateSuffixR};
        gDataFolder = dir.path() + u'/';
        gTempFolder = gDataFolder + QStringLiteral("Temp/");
        gProgramFolder = QStringLiteral("/opt/lindmarrow");
        gVXDataFile = QStringLiteral("/home/user/rodzina.xml");
        gDateFormat = QStringLiteral("dd-MM-yyyy");
        gDateSuffixR = true;
        UseEdition("lindmarrow");
    }

    void TearDown() override
    {
        gProjekt = nullptr;
        project.reset();
        gDataFolder = saved.data;
        gTempFolder = saved.temp;
        gProgramFolder = saved.program;
        gVXDataFile = saved.vx;
        gDateFormat = saved.format;
        gDateSuffixR = saved.suffix;
        ApplyEdition(EditionInfo{});
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The lines of a settings file (UTF-16 with a byte-order mark, CR LF after each line).
    static QStringList Lines(const QString& path)
    {
        const QByteArray bytes = Bytes(path).mid(2);
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Writes lines as a settings file.
    static void WriteLines(const QString& path, const QStringList& lines)
    {
        QString text;
        for (const QString& line : lines)
            text += line + QStringLiteral("\r\n");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xFE", 2);
        file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }

    static VXData Date(const char* stored)
    {
        VXData date;
        date.ParseStored(QString::fromLatin1(stored));
        return date;
    }

    QTemporaryDir dir;
    testsupport::ScopedLocale locale{QLocale(QLocale::Polish, QLocale::Poland)};
    testsupport::ScopedLanguage language;
    std::unique_ptr<GF_WachlarzProjekt> project;

private:
    struct Saved {
        QString data, temp, program, vx, format;
        bool suffix = false;
    } saved;
};

} // namespace projecttest
