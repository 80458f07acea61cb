#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// What a window asks of the user: messages, questions, a line of text and file, folder and
// colour choices. The program shows real dialogs; tests answer from a script, so no test
// ever waits on a modal dialog.
class Prompter {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;
    virtual void Message(const QString& text) = 0;
    // A message with a list under it (what a load passed over, the photos a book missed) that
    // the user can copy; by default one message of both.
    virtual void Report(const QString& text, const QString& lines) { Message(lines.isEmpty() ? text : text + u'\n' + lines); }
    // Yes, No and Cancel buttons under the caption; closing the box answers Cancel.
    virtual Answer Question(const QString& caption, const QString& text) = 0;
    // A line of text starting with text; false when the user cancels (text keeps what was typed).
    virtual bool QueryText(const QString& caption, const QString& prompt, QString& text) = 0;
    // A file to open; empty when cancelled.
    virtual QString OpenFile(const QString& title, const QString& start, const QString& filter) = 0;
    // A folder; empty when cancelled.
    virtual QString ChooseFolder(const QString& title, const QString& start) = 0;
    virtual std::optional<QColor> ChooseColour(const QColor& start) = 0;
};

// Opens a file or an internet address with the desktop's program for it.
class Shell {
public:
    // Whether a program took the file. The desktop may know only seconds later: the answer can
    // come after Open has returned, from the event loop.
    using Outcome = std::function<void(bool opened)>;

    virtual ~Shell() = default;
    virtual void Open(const QString& pathOrAddress, Outcome outcome = {}) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

// Addresses of the online services, from the program settings file; empty until the user
// or the installer sets them, and an empty one makes its feature say so.
struct ServiceAddresses {
    QString VersionCheck;   // whole address of the version script
    QString UpdatePage;     // whole address of the update page
    QString OnlineHelp;     // whole address of the online help page
    QString PrintService;
    QString Translation;    // whole address of the translation script
};

// The seams handed to every window.
struct WindowSeams {
    Prompter& Ask;
    Shell& Desktop;
    Clock& Time;
};
