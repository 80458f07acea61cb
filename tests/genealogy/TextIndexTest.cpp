#include "genealogy/TextIndex.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TextIndex, KeepsTheFirstPositionThroughGrowth)
{
    std::vector<QString> keys;
    for (int i = 0; i < 5000; ++i)
        keys.push_back(QStringLiteral("@I%1@").arg(i));
    for (int i = 0; i < 5000; ++i)
        keys.push_back(QStringLiteral("@I%1@").arg(i)); // a later record with the same key
    keys.push_back(QString());
    const auto keyAt = [&keys](int at) -> const QString& { return keys[at]; };

    TextIndex index;
    EXPECT_EQ(index.Find(u"@I1@", keyAt), -1);
    for (int i = 0; i < static_cast<int>(keys.size()); ++i)
        index.Insert(keys[i], i, keyAt);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(index.Find(keys[i], keyAt), i) << i;
    EXPECT_EQ(index.Find(u"", keyAt), 10000);
    EXPECT_EQ(index.Find(u"I1", keyAt), -1);
    EXPECT_EQ(index.Find(u"@i1@", keyAt), -1);
    index.Clear();
    EXPECT_EQ(index.Find(u"@I1@", keyAt), -1);
    index.Reserve(3);
    index.Insert(keys[7], 7, keyAt);
    EXPECT_EQ(index.Find(keys[7], keyAt), 7);
}

} // namespace
