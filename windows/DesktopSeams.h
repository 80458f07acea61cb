#pragma once

#include "windows/Seams.h"

#include <QObject>

#include <memory>

class QWidget;

// The window a question belongs over: the modal window on top, else the active window, else
// fallback. A box parented to another window would bring that one up over the asking one.
QWidget* AskingWindow(QWidget* fallback);

// Makes a dialog wide enough for its title as the title bar shows it (Qt adds " — " and the
// program's name), so that it does not read "Zmian…".
void FitWidthToTitle(QWidget& dialog);

// The seams of the running program: Qt's dialogs over the asking window, the desktop services
// and the system clock.
class DialogPrompter : public Prompter {
public:
    // The window dialogs go over when no window of the program is active.
    void SetParent(QWidget* parent) { m_parent = parent; }
    void Message(const QString& text) override;
    void Report(const QString& text, const QString& lines) override;
    Answer Question(const QString& caption, const QString& text) override;
    bool QueryText(const QString& caption, const QString& prompt, QString& text) override;
    QString OpenFile(const QString& title, const QString& start, const QString& filter) override;
    QString ChooseFolder(const QString& title, const QString& start) override;
    std::optional<QColor> ChooseColour(const QColor& start) override;

private:
    QWidget* m_parent = nullptr;
};

// Hands the file to the opener program (xdg-open) and watches it to its end without
// blocking: its exit code says whether a program took the file.
class DesktopShell : public Shell {
public:
    explicit DesktopShell(QString opener = QStringLiteral("xdg-open"));
    ~DesktopShell() override;
    void Open(const QString& pathOrAddress, Outcome outcome = {}) override;

private:
    QString m_opener;
    // Context of the openers' answers: an opener that ends after the shell tells no one.
    std::unique_ptr<QObject> m_listening;
};

class SystemClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};
