#include "windows/UnionTaskDialog.h"

#include <QRadioButton>
#include <gtest/gtest.h>

TEST(UnionTaskDialog, OffersEveryUnionWithTheDefaultCheckedAndReportsTheChoice)
{
    const QList<UnionChoiceEntry> entries{{QStringLiteral("Jan i <b>Anna</b>"), 4}, {QStringLiteral("Jan i Maria"), 9}};
    UnionTaskDialog couple(UnionQuestion::Couple, entries, 1);
    EXPECT_EQ(couple.objectName(), u"AdvTaskDialog1");
    const QList<QRadioButton*> radios = couple.findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios[0]->text(), u"Jan i <b>Anna</b>");
    EXPECT_EQ(couple.ChosenEntry(), 1);
    radios[0]->click();
    EXPECT_EQ(couple.ChosenEntry(), 0);

    UnionTaskDialog children(UnionQuestion::ProbandChildren, entries, -1);
    EXPECT_EQ(children.objectName(), u"AdvTaskDialogZQDzieciProbanta");
    EXPECT_EQ(children.windowTitle(), u"Wybór związku");
    EXPECT_EQ(children.ChosenEntry(), -1);
}
