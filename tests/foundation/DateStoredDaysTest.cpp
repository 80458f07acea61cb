#include "foundation/Unitdata.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The stored form is read with its own calendar arithmetic; it must take and value exactly
// the days QDate takes, across the leap-year rules and the ends of the year range.
TEST(StoredDays, AcceptAndValueTheDaysQDateDoes)
{
    int accepted = 0;
    for (int year : {1, 4, 99, 100, 200, 400, 1582, 1600, 1700, 1899, 1900, 1999, 2000, 2023, 2024, 2100, 2400,
                     2999, 3000}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const QString text = QStringLiteral("#1%1%2%3")
                                         .arg(day, 2, 10, QLatin1Char('0'))
                                         .arg(month, 2, 10, QLatin1Char('0'))
                                         .arg(year, 4, 10, QLatin1Char('0'));
                VXData date;
                date.ParseStored(text);
                const QDate expected(year, month, day);
                ASSERT_EQ(!date.IsEmpty(), expected.isValid()) << qPrintable(text);
                if (expected.isValid()) {
                    ++accepted;
                    EXPECT_EQ(date.First.Value, DayValue(expected)) << qPrintable(text);
                }
            }
        }
    }
    EXPECT_EQ(accepted, 19 * 365 + 6); // 4, 400, 1600, 2000, 2024 and 2400 are leap years
}

TEST(StoredDays, WithoutAYearTheDayMustFitTheMonth)
{
    VXData leapDay;
    leapDay.ParseStored(QStringLiteral("#129020000"));
    EXPECT_EQ(leapDay.First.Day, 29);
    EXPECT_EQ(leapDay.First.Month, 2);
    VXData noSuchDay;
    noSuchDay.ParseStored(QStringLiteral("#131040000"));
    EXPECT_TRUE(noSuchDay.IsEmpty());
}

} // namespace
