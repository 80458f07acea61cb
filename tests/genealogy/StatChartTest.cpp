// Frequency charts of the statistics: folding, counting, ordering.
#include "genealogy/StatChart.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(StatChart, SurnameKeysAndHeadings)
{
    struct Case {
        const char* text;
        bool fold;
        const char* key;
        const char* heading;
    };
    const Case cases[] = {
        {"Kowalska", true, "Kowalski", "Kowalski/ska"},   {"KOWALSKA", true, "KOWALSKI", "KOWALSKI/SKA"},
        {"Nowicka", true, "Nowicki", "Nowicki/cka"},      {"Grodzka", true, "Grodzki", "Grodzki/dzka"},
        {"Kowalski", true, "Kowalski", "Kowalski/ska"},   {"Nowak", true, "Nowak", "Nowak"},
        {"Ska", true, "Ska", "Ska"},                      {"Kowalska", false, "Kowalska", "Kowalska"},
    };
    for (const Case& c : cases) {
        KR_StatWykres chart;
        chart.Init(QStringLiteral("t"), c.fold);
        const QString key = chart.SurnameKey(QString::fromUtf8(c.text));
        EXPECT_EQ(key, QString::fromUtf8(c.key)) << c.text;
        EXPECT_EQ(chart.SurnameHeading(key), QString::fromUtf8(c.heading)) << c.text;
    }
}

TEST(StatChart, FoldedSurnamesCountTogetherAndSortByCountThenLabel)
{
    KR_StatWykres chart;
    chart.Init(QStringLiteral("Nazwiska"), true);
    for (const char* name : {"Nowak", "Kowalski", "Kowalska", "Nowak"})
        chart.Add(QString::fromUtf8(name), 1);
    SortChartItems(chart);
    ASSERT_EQ(chart.ItemCount(), 2);
    EXPECT_EQ(chart.ItemAt(0)->Label, QStringLiteral("Kowalski"));
    EXPECT_EQ(chart.ItemAt(0)->CountText(), QStringLiteral("2"));
    EXPECT_EQ(chart.ItemAt(1)->Label, QStringLiteral("Nowak"));
    EXPECT_EQ(chart.Total, 4);
    EXPECT_EQ(chart.LargestCount, 2);
    EXPECT_EQ(chart.ItemAt(2), nullptr);
    EXPECT_EQ(chart.AllText(), QStringLiteral("NazwiskaKowalskiNowak"));

    chart.Init(QStringLiteral("x"), false);
    EXPECT_EQ(chart.ItemCount(), 0);
    EXPECT_EQ(chart.LargestCount, 0);
    EXPECT_EQ(chart.Total, 0);
}

TEST(StatChart, LargerCountFirstAndLabelsCaseSensitive)
{
    KR_StatWykres chart;
    chart.Init(QStringLiteral("t"), false);
    for (const char* label : {"b", "a", "c", "c", "a", "A"})
        chart.Add(QString::fromUtf8(label), 1);
    SortChartItems(chart);
    QStringList order;
    for (int i = 0; i < chart.ItemCount(); ++i)
        order << chart.ItemAt(i)->Label + chart.ItemAt(i)->CountText();
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order.mid(0, 2), (QStringList{QStringLiteral("a2"), QStringLiteral("c2")}));
    EXPECT_TRUE(order.contains(QStringLiteral("A1")) && order.contains(QStringLiteral("b1")));
}

} // namespace
