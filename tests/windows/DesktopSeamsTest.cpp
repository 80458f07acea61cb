// The program's own prompter: real message boxes, answered here by closing them.
#include "windows/DesktopSeams.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

TEST(DialogPrompter, AsksUnderTheArrowWhileTheProgramWaits)
{
    DialogPrompter prompter;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<Qt::CursorShape> seen;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, &seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                seen = QApplication::overrideCursor()->shape();
                box->done(QMessageBox::No);
                timer->stop();
                timer->deleteLater();
                return;
            }
        }
    });
    timer->start(10);
    EXPECT_EQ(prompter.Question(QStringLiteral("Uwaga"), QStringLiteral("Zapisać?")), Prompter::Answer::No);
    EXPECT_EQ(seen, Qt::ArrowCursor);
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "the wait cursor comes back";
    QApplication::restoreOverrideCursor();
}
