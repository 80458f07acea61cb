// The program's own prompter: real message boxes, answered here by closing them.
#include "windows/DesktopSeams.h"
#include "windows/ModalOver.h"

#include "common/ScopedLanguage.h"
#include "windows/QtTranslations.h"
#include "windows/UnionTaskDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

TEST(DialogPrompter, AsksUnderTheArrowWhileTheProgramWaits)
{
    // The wait cursor set before asking must give way to an arrow while the box is up and come
    // back afterwards. A heap timer polls the top-level windows every 10 ms from inside the box's
    // event loop. It records the cursor, answers No and deletes itself later, because it is
    // stopped from within its own timeout.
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

// A question asked from a modal window stands over that window, in the program's language.
TEST(DialogPrompter, AsksOverTheAskingWindowWithButtonsInItsLanguage)
{
    // Polish Qt translations make the standard buttons read &Tak and &Nie. The test stops at once
    // if they cannot be installed.
    ASSERT_TRUE(InstallQtTranslations(QStringLiteral("PL"))) << "qt6-translations-l10n is not installed";
    QWidget main;
    DialogPrompter prompter;
    prompter.SetParent(&main);
    QDialog asking;
    QWidget* parentSeen = nullptr;
    QStringList buttonsSeen;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            parentSeen = box->parentWidget();
            for (QAbstractButton* button : box->buttons())
                buttonsSeen << button->text();
            box->done(QMessageBox::Cancel);
            asking.accept();
            timer->stop();
            timer->deleteLater();
            return;
        }
    });
    // Asking from a zero-delay timer owned by asking runs the question inside asking's modal loop.
    // That makes asking the window the box should stand over, even though main is the prompter's
    // parent.
    QTimer::singleShot(0, &asking, [&] {
        timer->start(10);
        prompter.Question(QStringLiteral("Uwaga"), QStringLiteral("Usunąć?"));
    });
    asking.exec();
    // English goes back before the checks, so later tests see English buttons.
    InstallQtTranslations(QStringLiteral("EN"));
    EXPECT_EQ(parentSeen, &asking);
    EXPECT_TRUE(buttonsSeen.contains(QStringLiteral("&Tak"))) << qPrintable(buttonsSeen.join(u' '));
    EXPECT_TRUE(buttonsSeen.contains(QStringLiteral("&Nie"))) << qPrintable(buttonsSeen.join(u' '));
}

// A dialog of the main window opened from another window stands over that one, so that the
// main window does not come up with it, and belongs to the main window again afterwards.
TEST(ExecOverOpener, ADialogOfTheMainWindowShowsOverTheWindowThatOpensIt)
{
    QWidget main;
    QDialog settings(&main);
    QDialog chart(&main);
    QWidget* ownerWhileShown = nullptr;
    // Nested zero-delay timers: the outer one runs once chart's modal loop has started, and the
    // inner one runs once settings is shown over it, where it records the owner and rejects.
    QTimer::singleShot(0, &chart, [&] {
        QTimer::singleShot(0, &settings, [&] {
            ownerWhileShown = settings.parentWidget();
            settings.reject();
        });
        EXPECT_EQ(ExecOverOpener(settings), int(QDialog::Rejected));
        chart.accept();
    });
    chart.exec();
    EXPECT_EQ(ownerWhileShown, &chart);
    // After returning, settings belongs to main again and is still a dialog window.
    EXPECT_EQ(settings.parentWidget(), &main);
    EXPECT_TRUE(settings.windowFlags().testFlag(Qt::Dialog));
}

// The opener starts also where no program takes the file; its exit code says whether one did,
// and it may say so only seconds later, after Open has returned.
TEST(DesktopShell, TellsWhenNoProgramOpensTheFileAlsoLate)
{
    const struct {
        const char* name;
        const char* script;
        bool opened;
    } cases[] = {{"opens", "exit 0", true}, {"refuses", "exit 3", false}, {"givesUpLater", "sleep 0.3; exit 3", false}};
    QTemporaryDir bin;
    for (const auto& c : cases) {
        const QString path = bin.filePath(QString::fromLatin1(c.name));
        QFile opener(path);
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
        opener.close();
        // Only the owner may run the script. The script ignores the file name, so the PDF need not
        // exist.
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        DesktopShell shell(path);
        std::optional<bool> answer;
        shell.Open(bin.filePath(QStringLiteral("księga.pdf")), [&answer](bool opened) { answer = opened; });
        // The answer must come through the callback after Open returns, not within Open itself.
        EXPECT_FALSE(answer.has_value()) << c.name << ": the window is not held up";
        // Up to 30 s is allowed for the late refusal to arrive through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 30000)) << c.name;
        EXPECT_EQ(answer, c.opened) << c.name;
    }
}

// Titles are not cut: a dialog is as wide as its title with the program's name after it.
TEST(DialogPrompter, DialogsAreAsWideAsTheirTitles)
{
    // The display name is appended to titles after a dash, so the width check covers the whole
    // title. It is cleared again at the end of the test.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lindmarrow"));
    DialogPrompter prompter;
    int width = 0;
    int fieldWidth = 0;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QInputDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            width = dialog->width();
            fieldWidth = dialog->findChild<QLineEdit*>()->width();
            dialog->reject();
            timer->stop();
            timer->deleteLater();
            return;
        }
    });
    timer->start(10);
    QString name = QStringLiteral("Piotr Andrzej Nowak ur. 12-03-1950 zm. 1-01-2001 ID I1 (2)");
    // Rejecting the input dialog makes QueryText return false and leaves name as it was.
    EXPECT_FALSE(prompter.QueryText(QStringLiteral("Zmiana nazwy projektu"), QStringLiteral("Wpisz nową nazwę"), name));
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(QStringLiteral("Zmiana nazwy projektu \u2014 Lindmarrow")));
    EXPECT_GT(fieldWidth, QFontMetrics(QApplication::font()).horizontalAdvance(name));
    EXPECT_EQ(name, QStringLiteral("Piotr Andrzej Nowak ur. 12-03-1950 zm. 1-01-2001 ID I1 (2)")) << "a cancel keeps the text";

    // The union dialog, with no entries and a default of -1, is checked without being shown, by
    // its minimum width against its own title.
    UnionTaskDialog unions(UnionQuestion::ProbandChildren, {}, -1);
    EXPECT_GT(unions.minimumWidth(), QFontMetrics(bold).horizontalAdvance(QStringLiteral("Wybór związku \u2014 Lindmarrow")));
    QGuiApplication::setApplicationDisplayName(QString());
}

// A report lists its lines under the message and copies both.
TEST(DialogPrompter, AReportCopiesItsMessageAndLines)
{
    const testsupport::ScopedLanguage polish;
    DialogPrompter prompter;
    QString copied;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Only the visible dialog named Report counts. Its screenshot is saved to
            // LM_SCREENSHOT_DIR before the copy button is pressed.
            auto* box = qobject_cast<QDialog*>(widget);
            if (!box || !box->isVisible() || box->objectName() != u"Report")
                continue;
            QDir().mkpath(QStringLiteral(LM_SCREENSHOT_DIR));
            EXPECT_TRUE(box->grab().save(QStringLiteral(LM_SCREENSHOT_DIR "/Report.png")));
            EXPECT_EQ(box->findChild<QPlainTextEdit*>(QStringLiteral("ReportLines"))->lineWrapMode(),
                      QPlainTextEdit::WidgetWidth) << "a long line wraps";
            box->findChild<QPushButton*>(QStringLiteral("ReportCopy"))->click();
            copied = QGuiApplication::clipboard()->text();
            box->accept();
            timer->stop();
            timer->deleteLater();
            return;
        }
    });
    timer->start(10);
    // ScopedLanguage keeps Polish for this test. The clipboard must then hold the message, a
    // newline, and both lines exactly as given.
    const QString text = QStringLiteral("Wczytano plik [rodzina.vx8], ale nie wszystkie wpisy dało się odczytać. Liczba pominiętych wpisów: 2.");
    const QString lines = QStringLiteral("wiersz 6: identyfikator 1 elementu Osoba wystąpił już wcześniej; pominięto ten element.\n"
                                         "wiersz 9: brak związku o identyfikatorze 4; pominięto odwołanie.");
    prompter.Report(text, lines);
    EXPECT_EQ(copied, text + u'\n' + lines);
}
