#pragma once

#include "WindowTestSupport.h"

#include "foundation/Gfprojektunit.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/VxBaza.h"
#include "platform/FileWrite.h"
#include "windows/PersonChooser.h"
#include "windows/designer/Szablonwybor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace windowtest {

// A chooser that loads the file as the real one does and then "picks" the person whose
// reference the test names.
class ScriptedChooser : public PersonChooser {
public:
    void SetSingleChoice(bool single) override { Single = single; }
    void Prepare(const QString& dataFile, bool, const QString&) override { File = dataFile; }
    void ShowModal() override
    {
        // Shows counts every call, including those that end without a choice, and the data file is
        // loaded first, as the real chooser does.
        ++Shows;
        ActivateWithoutShowing();
        m_ids.clear();
        // An empty NextReference leaves ChosenIds empty, while ChosenReference keeps whatever an
        // earlier choice stored.
        if (NextReference.isEmpty())
            return;
        const VX_Osoba* person = gVXBaza->FindPerson(-1, NextReference);
        // When no person has the reference, 999 is appended instead, so the designer still
        // receives exactly one id.
        m_ids.append(person ? person->Id : 999);
        m_reference = NextReference;
    }
    void ActivateWithoutShowing() override { gVXBaza->OpenDataFile(File, true, QString()); }
    QList<int>& ChosenIds() override { return m_ids; }
    QString& ChosenReference() override { return m_reference; }
    void ForgetLoadedFile() override { ++Forgotten; }

    bool Single = false;
    QString File;
    QString NextReference;  // with its "@" marks; empty: the user closes without a choice
    int Shows = 0;
    int Forgotten = 0;

private:
    QList<int> m_ids;
    QString m_reference;
};

// Loads the data file straight into gVXBaza and keeps the messages.
class LoadingHost : public BookTreeHost {
public:
    bool LoadDataFile(const QString& fileName) override { return gVXBaza->OpenDataFile(fileName, true, QString()); }
    void ShowMessage(const QString& text) override { Messages << text; }
    // Always takes the offered default, so no union question waits for an answer.
    int ChooseUnion(UnionQuestion, const QList<UnionChoiceEntry>&, int defaultEntry) override { return defaultEntry; }
    QStringList Messages;
};

class DesignerFixture : public ProgramFixture {
protected:
    void Open(const QString& executable = QStringLiteral("lindmarrow"))
    {
        Start(executable);
        GF_WachlarzProjekt::SetDefaults(*gProjekt, true);
        designer = std::make_unique<TFormSzablonWybor>(Seams, chooser, host);
        // Every book write lands here and writes counts it. With WriteSucceeds false,
        // WriteFileWhole is never reached, so the file is left untouched and the result carries
        // the message.
        designer->WriteBook = [this](GF_WachlarzProjekt&, const QString& file, const BookProgressReport&) {
            ++writes;
            // as the book's writer does: the file replaced only by a whole book
            BookResult result;
            result.Ok = WriteSucceeds && WriteFileWhole(file, StandInBytes);
            result.Message = result.Ok ? QString() : QStringLiteral("przerwane");
            return result;
        };
    }

    void Show()
    {
        designer->show();
        // Processing events lets the show take effect before the test reads the widgets.
        QApplication::processEvents();
    }

    // A blank book of a typed proband: no data file is needed.
    void MakeBlankBook(const QString& name = QStringLiteral("Jan Nowak"), int sex = 1)
    {
        // Index 1 of the type combo selects the blank book. The exit handler is then called by
        // hand so that the designer takes in all three values.
        Combo("DanePrzodkowTypKsiegi")->setCurrentIndex(1);
        Edit("DanePrzodkowPustaKsiegaProbant")->setText(name);
        Combo("DanePrzodkowPustaKsiegaProbantPlec")->setCurrentIndex(sex);
        designer->DanePrzodkowPustaKsiegaProbantExit();
    }

    template <typename W = QWidget>
    W* Child(const char* name) const
    {
        // A missing widget records a failure that names it but still returns, so the result may be
        // null.
        W* widget = designer->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(name); }
    QComboBox* Combo(const char* name) const { return Child<QComboBox>(name); }
    QCheckBox* Box(const char* name) const { return Child<QCheckBox>(name); }

    // For example, Pdf("Nowak") gives the books folder followed by /Nowak.pdf.
    QString Pdf(const QString& name) const { return gBooksFolder + u'/' + name + QStringLiteral(".pdf"); }

    ScriptedChooser chooser;
    LoadingHost host;
    std::unique_ptr<TFormSzablonWybor> designer;
    int writes = 0;
    bool WriteSucceeds = true;
    QByteArray StandInBytes = "%PDF-1.4 stand-in";
};

} // namespace windowtest
