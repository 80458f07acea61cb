#pragma once

#include "WindowTestSupport.h"

#include "foundation/Gfprojektunit.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/VxBaza.h"
#include "renderer/Gfwachlarzdraw.h"
#include "windows/Gfviewunit.h"
#include "windows/PersonChooser.h"
#include "windows/chart/PosterImport.h"
#include "windows/chart/Ustawieniaprzodkowunit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <deque>
#include <memory>

namespace charttest {

// The chooser as the import sees it: it loads the prepared file when shown and answers from
// a script (no answer: nothing chosen).
class ScriptedChooser : public PersonChooser {
public:
    void SetSingleChoice(bool single) override { Single = single; }
    void Prepare(const QString& dataFile, bool, const QString&) override { Prepared = dataFile; }
    void ShowModal() override
    {
        ++Shown;
        m_chosen.clear();
        if (!gVXBaza->OpenDataFile(Prepared, false, QString()))
            return;
        if (!Answers.empty()) {
            m_chosen.append(Answers.front());
            Answers.pop_front();
        }
    }
    void ActivateWithoutShowing() override { gVXBaza->OpenDataFile(Prepared, false, QString()); }
    QList<int>& ChosenIds() override { return m_chosen; }
    QString& ChosenReference() override { return m_reference; }
    void ForgetLoadedFile() override {}

    bool Single = false;
    QString Prepared;
    int Shown = 0;
    std::deque<int> Answers;

private:
    QList<int> m_chosen;
    QString m_reference;
};

// The main window's side of the tree builder: loads into gVXBaza (the load numbered
// FailLoad fails, counted from 1), records messages, answers union questions from a script
// (the default entry when none is left).
class ScriptedTreeHost : public BookTreeHost {
public:
    bool LoadDataFile(const QString& fileName) override
    {
        ++Loads;
        return Loads != FailLoad && gVXBaza->OpenDataFile(fileName, false, QString());
    }
    void ShowMessage(const QString& text) override { Messages << text; }
    int ChooseUnion(UnionQuestion, const QList<UnionChoiceEntry>& entries, int defaultEntry) override
    {
        Asked.append(entries);
        if (UnionAnswers.empty())
            return defaultEntry;
        const int answer = UnionAnswers.front();
        UnionAnswers.pop_front();
        return answer;
    }

    int Loads = 0;
    int FailLoad = 0;
    QStringList Messages;
    QList<QList<UnionChoiceEntry>> Asked;
    std::deque<int> UnionAnswers;
};

inline QString SampleFile(const char* name)
{
    return QStringLiteral(LM_SAMPLES_DIR "/") + QString::fromLatin1(name);
}

// The poster edition started with its defaults, a page view for the preview and the window.
class ChartSettingsFixture : public windowtest::ProgramFixture {
protected:
    void SetUp() override
    {
        Start(QStringLiteral("ostrelle"));
        GF_WachlarzProjekt::SetDefaults(*gProjekt, true);
        view = std::make_unique<GFView>(*gWachlarzDraw);
        window = std::make_unique<TFormUtawieniaSzablonZQ>(Seams, chooser, host, *view);
    }
    void TearDown() override
    {
        window.reset();
        view.reset();
    }

    // A control of the window by its name.
    template <typename T>
    T* Child(const char* name) const
    {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(control) << name;
        return control;
    }

    // The id of the first person of gVXBaza with these given names; -1.
    static int IdOf(const QString& given)
    {
        for (int i = 0; i < gVXBaza->PersonCount(); ++i) {
            if (gVXBaza->PersonAt(i).GivenNames == given)
                return gVXBaza->PersonAt(i).Id;
        }
        return -1;
    }

    // "number given-names" of the poster persons of a Type, in order.
    static QStringList Given(int type)
    {
        QStringList names;
        for (int i = 0; i < gProjekt->Persons.Count(); ++i) {
            const ZQ_Osoba& p = gProjekt->Persons.At(i);
            if (p.Type == type)
                names << QString::number(p.Numer) + u' ' + p.Imie;
        }
        return names;
    }

    ScriptedChooser chooser;
    ScriptedTreeHost host;
    std::unique_ptr<GFView> view;
    std::unique_ptr<TFormUtawieniaSzablonZQ> window;
};

} // namespace charttest
