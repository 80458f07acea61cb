#pragma once

#include "common/TestSupport.h"
#include "foundation/DateTestFixture.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/VxBaza.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Prints a QString in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vxtest {

// A fresh database as gVXBaza, the built-in language text, Polish locale and date globals,
// and the person-text and sort globals put back afterwards.
class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest()
        : m_saved{gMaidenNamePrefix, gNameLanguage, gPersonSortKey, gPersonSortAscending}
    {
        gVXBaza = &base;
    }
    ~DatabaseTest() override
    {
        gVXBaza = nullptr;
        gMaidenNamePrefix = m_saved.prefix;
        gNameLanguage = m_saved.language;
        gPersonSortKey = m_saved.sortKey;
        gPersonSortAscending = m_saved.ascending;
    }

    datetest::DateFixture dates;
    VX_Baza base;

private:
    struct Saved {
        QString prefix, language;
        int sortKey;
        bool ascending;
    } m_saved;
};

inline VX_Osoba Person(int id, const char* given = "", const char* surname = "", const char* maiden = "")
{
    VX_Osoba p;
    p.Id = id;
    p.GivenNames = QString::fromUtf8(given);
    p.Surname = QString::fromUtf8(surname);
    p.MaidenName = QString::fromUtf8(maiden);
    return p;
}

inline VX_Rodzina Family(int id, int husband, int wife, std::initializer_list<int> children = {})
{
    VX_Rodzina f;
    f.Id = id;
    f.Husband = husband;
    f.Wife = wife;
    for (int c : children)
        f.AddChild(c);
    return f;
}

} // namespace vxtest
