#include "windows/DesktopSeams.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

// Texts in message boxes come from data and files: never read them as markup.
void ShowPlain(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

// While the program works under the wait cursor, a question to the user shows the arrow.
class ArrowWhileAsking {
public:
    ArrowWhileAsking()
        : m_override(QApplication::overrideCursor() != nullptr)
    {
        if (m_override)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking()
    {
        if (m_override)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

private:
    bool m_override;
};

} // namespace

QWidget* AskingWindow(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return fallback;
}

void DialogPrompter::Message(const QString& text)
{
    const ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), QString(), QMessageBox::Ok,
                    AskingWindow(m_parent));
    ShowPlain(box, text);
    box.exec();
}

Prompter::Answer DialogPrompter::Question(const QString& caption, const QString& text)
{
    const ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::Question, caption, QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, AskingWindow(m_parent));
    ShowPlain(box, text);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

bool DialogPrompter::QueryText(const QString& caption, const QString& prompt, QString& text)
{
    const ArrowWhileAsking arrow;
    bool ok = false;
    const QString typed = QInputDialog::getText(AskingWindow(m_parent), caption, prompt, QLineEdit::Normal, text, &ok);
    text = typed;
    return ok;
}

QString DialogPrompter::OpenFile(const QString& title, const QString& start, const QString& filter)
{
    const ArrowWhileAsking arrow;
    return QFileDialog::getOpenFileName(AskingWindow(m_parent), title, start, filter);
}

QString DialogPrompter::ChooseFolder(const QString& title, const QString& start)
{
    const ArrowWhileAsking arrow;
    return QFileDialog::getExistingDirectory(AskingWindow(m_parent), title, start);
}

std::optional<QColor> DialogPrompter::ChooseColour(const QColor& start)
{
    const ArrowWhileAsking arrow;
    const QColor chosen = QColorDialog::getColor(start, AskingWindow(m_parent));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

bool DesktopShell::Open(const QString& pathOrAddress)
{
    const QUrl url = pathOrAddress.contains(QStringLiteral("://")) ? QUrl(pathOrAddress)
                                                                 : QUrl::fromLocalFile(pathOrAddress);
    return QDesktopServices::openUrl(url);
}
