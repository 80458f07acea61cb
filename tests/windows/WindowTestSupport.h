#pragma once

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/ProjectSettingsBook.h"
#include "windows/Seams.h"
#include "windows/Startup.h"

#include <QApplication>
#include <QDateTime>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace windowtest {

// A picture of a window, for people to look at: build/screenshots/<name>.png.
inline void SaveScreenshot(QWidget& window, const QString& name)
{
    window.show();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(LM_SCREENSHOT_DIR));
    EXPECT_TRUE(window.grab().save(QStringLiteral(LM_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
}

// A prompter that answers from a script and records what it was shown; an unscripted
// question is a test failure, never a wait.
class ScriptedPrompter : public Prompter {
public:
    std::deque<Answer> Answers;
    std::deque<std::optional<QString>> Texts;  // nullopt: the user cancels the query
    std::deque<QString> Files;
    std::deque<QString> Folders;
    QStringList Messages;
    QStringList Questions;
    QStringList Reports;  // text, a line break and the lines under it

    void Message(const QString& text) override { Messages << text; }
    void Report(const QString& text, const QString& lines) override { Reports << text + u'\n' + lines; }
    Answer Question(const QString&, const QString& text) override
    {
        Questions << text;
        if (Answers.empty()) {
            ADD_FAILURE() << "unscripted question: " << qPrintable(text);
            return Answer::Cancel;
        }
        return Take(Answers);
    }
    bool QueryText(const QString&, const QString&, QString& text) override
    {
        if (Texts.empty()) {
            ADD_FAILURE() << "unscripted text query";
            return false;
        }
        const std::optional<QString> typed = Take(Texts);
        if (typed)
            text = *typed;
        return typed.has_value();
    }
    QString OpenFile(const QString&, const QString&, const QString&) override { return Files.empty() ? QString() : Take(Files); }
    QString ChooseFolder(const QString&, const QString&) override { return Folders.empty() ? QString() : Take(Folders); }
    std::optional<QColor> ChooseColour(const QColor&) override { return std::nullopt; }

private:
    template <typename T>
    static T Take(std::deque<T>& queue)
    {
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

class RecordingShell : public Shell {
public:
    QStringList Opened;
    QStringList NoProgramFor;  // paths the desktop has no program for
    // The desktop answers only at Finish, as an opener that gives up seconds later does.
    bool AnswersLate = false;

    void Open(const QString& pathOrAddress, Outcome outcome = {}) override
    {
        Opened << pathOrAddress;
        if (!outcome)
            return;
        const bool opened = !NoProgramFor.contains(pathOrAddress);
        if (AnswersLate)
            m_pending.push_back([outcome, opened] { outcome(opened); });
        else
            outcome(opened);
    }

    // Gives the answers held back; returns how many there were.
    int Finish()
    {
        const std::vector<std::function<void()>> pending = std::exchange(m_pending, {});
        for (const auto& answer : pending)
            answer();
        return int(pending.size());
    }

private:
    std::vector<std::function<void()>> m_pending;
};

class FixedClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime(QDate(2024, 5, 1), QTime(12, 0)); }
};

// The program started as the named executable with a data folder of its own in a temporary
// folder; the program objects live as long as the fixture.
class ProgramFixture : public ::testing::Test {
protected:
    void Start(const QString& executable = QStringLiteral("lindmarrow"))
    {
        ASSERT_TRUE(StartProgram(m_temp.filePath(QStringLiteral("bin/")) + executable, Ask));
        ASSERT_TRUE(SetDataFolders(m_temp.filePath(QStringLiteral("data"))));
        // The pictures the build puts beside the program (textures, avatars, themes).
        gProgramFolder = QStringLiteral(LM_SOURCE_DIR "/resources");
    }

    // A file with the given last-write time.
    static void WriteFile(const QString& path, const QDateTime& time, const QByteArray& bytes = "x")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush();
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    QString ProjectFile(const QString& name) const { return gProjectsFolder + u'/' + name + u'.' + gEditionTag; }

    // A book project of the running edition's defaults, its name inside, written with the
    // given last-write time.
    void WriteProject(const QString& name, const QDateTime& time = QDateTime::currentDateTime())
    {
        GF_WachlarzProjekt book;
        GF_WachlarzProjekt::SetDefaults(book, true);
        book.KsiegaFileName = name;
        ASSERT_TRUE(ExchangeBookSettings(book, false, ProjectFile(name), true));
        QFile file(ProjectFile(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    QTemporaryDir m_temp;
    ProgramObjects m_objects;
    ScriptedPrompter Ask;
    RecordingShell Desktop;
    FixedClock Time;
    WindowSeams Seams{Ask, Desktop, Time};
};

} // namespace windowtest
