#include "foundation/IniDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A section of the given number of entries E1=v1 .. En=vn, then "status" and a later "e2"
// that replaces E2's value.
QStringList SectionLines(int entries)
{
    QStringList lines{QStringLiteral("[KEY]")};
    for (int i = 1; i <= entries; ++i)
        lines << QStringLiteral("E%1=v%1").arg(i);
    lines << QStringLiteral("Status='same'") << QStringLiteral("e2=replaced");
    return lines;
}

std::string ValueOf(const IniDocument& doc, const QString& name)
{
    const QString* value = doc.Value(QStringLiteral("key"), name);
    return value ? value->toStdString() : "<missing>";
}

// Short sections are searched and long ones indexed: both answer alike.
TEST(IniDocument, ShortAndLongSectionsFollowTheSameRules)
{
    for (const int entries : {3, 40}) {
        IniDocument doc;
        doc.ParseLines(SectionLines(entries));
        ASSERT_EQ(doc.Sections().size(), 1u);
        EXPECT_EQ(doc.Sections().front().Entries.size(), static_cast<size_t>(entries + 1)) << entries;
        EXPECT_EQ(ValueOf(doc, QStringLiteral("e1")), "v1") << entries;
        EXPECT_EQ(ValueOf(doc, QStringLiteral("E2")), "replaced") << entries;
        EXPECT_EQ(ValueOf(doc, QStringLiteral("e%1").arg(entries)), QStringLiteral("v%1").arg(entries).toStdString());
        // Compared as case-insensitive comparison does: the long s is an s.
        EXPECT_EQ(ValueOf(doc, QStringLiteral("ſTATUS")), "'same'") << entries;
        EXPECT_EQ(ValueOf(doc, QStringLiteral("E")), "<missing>") << entries;

        doc.SetValue(QStringLiteral("Key"), QStringLiteral("Nowy"), QStringLiteral("n"));
        doc.SetValue(QStringLiteral("Key"), QStringLiteral("NOWY"), QStringLiteral("m"));
        EXPECT_EQ(ValueOf(doc, QStringLiteral("nowy")), "m") << entries;
        EXPECT_EQ(doc.Sections().front().Entries.back().Name, QStringLiteral("Nowy")) << entries;
        EXPECT_EQ(doc.Sections().front().Entries.size(), static_cast<size_t>(entries + 2)) << entries;
    }
}

} // namespace
