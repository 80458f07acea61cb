#include "windows/ProjectList.h"

#include <gtest/gtest.h>

TEST(ProjectList, ListingLinesSplitIntoDateAndNameWithoutExtension)
{
    const QList<ListRow> rows = RowsFromListing({QStringLiteral("2024-01-31 12:00 | Nowak ID 1.jwq"),
                                                 QStringLiteral("2023-12-01 08:30 |  spaced name.pdf"),
                                                 QStringLiteral("2023-12-01 08:30 | no extension")});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].Date, u"2024-01-31 12:00");
    EXPECT_EQ(rows[0].Name, u"Nowak ID 1");
    EXPECT_EQ(rows[1].Name, u"spaced name");
    EXPECT_EQ(rows[2].Name, u"no extension");
}

TEST(ProjectList, SortCodesOrderByDateOrNameBothWays)
{
    const QList<ListRow> rows{{QStringLiteral("2024-01-02 10:00"), QStringLiteral("b")},
                              {QStringLiteral("2023-05-06 10:00"), QStringLiteral("c")},
                              {QStringLiteral("2025-01-01 09:00"), QStringLiteral("a")}};
    const struct {
        int code;
        QString names;
    } cases[] = {{1, QStringLiteral("cba")}, {11, QStringLiteral("abc")}, {2, QStringLiteral("abc")},
                 {12, QStringLiteral("cba")}, {0, QStringLiteral("bca")}};
    for (const auto& c : cases) {
        QList<ListRow> sorted = rows;
        SortRows(sorted, c.code);
        QString names;
        for (const ListRow& row : sorted)
            names += row.Name;
        EXPECT_EQ(names, c.names) << "code " << c.code;
    }
}

TEST(ProjectList, ColumnClicksGoAscendingThenDescending)
{
    int code = 11;
    code = NextSortCode(code, kTagData);
    EXPECT_EQ(code, 1);
    code = NextSortCode(code, kTagData);
    EXPECT_EQ(code, 11);
    code = NextSortCode(code, kTagNazwa);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(NextSortCode(code, 0), 2);
}
