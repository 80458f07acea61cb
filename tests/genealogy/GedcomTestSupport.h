#pragma once

#include "common/ScopedLanguage.h"
#include "genealogy/Gedcom.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The built-in language text as gLangManager for the lifetime of a test.
class GedcomLanguageTest : public ::testing::Test {
protected:
    // A GEDCOM text given as bytes, loaded and parsed as a file of that name would be.
    static bool LoadText(GED_Gedcom& reader, const QByteArray& bytes,
                         const QString& fileName = QStringLiteral("/nonexistent/test.ged"))
    {
        reader.Clear();
        return reader.LoadBytes(bytes, fileName) && reader.Parse();
    }

private:
    testsupport::ScopedLanguage m_language;
};
