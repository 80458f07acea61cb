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

} // namespace

void DialogPrompter::Message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), QString(), QMessageBox::Ok, m_parent);
    ShowPlain(box, text);
    box.exec();
}

Prompter::Answer DialogPrompter::Question(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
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
    bool ok = false;
    const QString typed = QInputDialog::getText(m_parent, caption, prompt, QLineEdit::Normal, text, &ok);
    text = typed;
    return ok;
}

QString DialogPrompter::OpenFile(const QString& title, const QString& start, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, start, filter);
}

QString DialogPrompter::ChooseFolder(const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(m_parent, title, start);
}

std::optional<QColor> DialogPrompter::ChooseColour(const QColor& start)
{
    const QColor chosen = QColorDialog::getColor(start, m_parent);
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
