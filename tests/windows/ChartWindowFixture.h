/*
 * Builds a chart window over a drawn poster for the chart tests and gives them helpers to fill the
 * project and find frames on screen. SetUp starts the program, then creates the view over the
 * global draw and publishes it as gGFView, then the settings window, and last the chart window,
 * which takes the scripted chart settings and the settings window. It replaces the window's
 * RunModal and PopupAt hooks with counters, so dialogs are answered by OnModal and menus are only
 * counted. Tests add persons with AddFamily, call Open, then locate frames with FrameIndex and
 * FramePoint.
 */
#pragma once

#include "WindowTestSupport.h"

#include "foundation/Filetemplates.h"
#include "foundation/Gfprojektunit.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/HitList.h"
#include "windows/Gfviewunit.h"
#include "windows/Settingsunit.h"
#include "windows/chart/ChartSettings.h"
#include "windows/chart/Diplay.h"
#include "windows/chart/Formularzosobyunit.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace charttest {

// A person of gProjekt's poster, as the person form would have stored it.
inline ZQ_Osoba& AddPosterPerson(qint64 number, int type, const char* first, const char* surname)
{
    // The returned reference is the list's last element, not this local, so edits through it
    // change the project.
    ZQ_Osoba person;
    person.Numer = number;
    person.Type = type;
    person.Imie = QString::fromUtf8(first);
    person.Nazwisko = QString::fromUtf8(surname);
    gProjekt->Persons.Add(person);
    return gProjekt->Persons.At(gProjekt->Persons.Count() - 1);
}

// The chart settings window as a script: it records how it was opened and answers as told.
class ScriptedChartSettings : public ChartSettings {
public:
    // Modes keeps every mode OpenInMode was called with, in call order; Imports keeps each import
    // request as an id and file pair.
    std::vector<int> Modes;
    std::vector<std::pair<int, QString>> Imports;
    // These three answers are set by a test before the window asks; the defaults accept without a
    // background change and let imports succeed.
    bool Accept = true;
    bool Background = false;
    bool ImportSucceeds = true;

    void OpenInMode(int mode) override { Modes.push_back(mode); }
    bool Accepted() const override { return Accept; }
    bool BackgroundChanged() const override { return Background; }
    bool ImportFromCommandLine(int probandId, const QString& dataFile) override
    {
        Imports.emplace_back(probandId, dataFile);
        return ImportSucceeds;
    }
};

// The poster edition started in a temporary data folder, a page view, and the chart window
// on a project with a file name; modal windows run through OnModal instead of showing.
class ChartWindowFixture : public windowtest::ProgramFixture {
protected:
    void SetUp() override
    {
        Start(QStringLiteral("ostrelle"));
        SetTemplateFolder(QStringLiteral(LM_SOURCE_DIR "/resources/IMG/"));
        gFileTemplates->PassPhrase = TemplatePassPhrase();
        // The view and the settings window must exist before TFormDrzewo, which takes them in its
        // constructor.
        view = std::make_unique<GFView>(*gWachlarzDraw);
        gGFView = view.get();
        programSettings = std::make_unique<TFormUstawienia>(Seams);
        window = std::make_unique<TFormDrzewo>(Seams, chart, *programSettings);
        // modalRuns counts every dialog even when OnModal is empty, and an empty OnModal answers
        // Rejected, so an unscripted dialog behaves as a cancel.
        window->RunModal = [this](QDialog& dialog) {
            ++modalRuns;
            return OnModal ? OnModal(dialog) : int(QDialog::Rejected);
        };
        window->PopupAt = [this](QMenu&, QPoint) { ++popups; };
        // The window title expected by the tests, "Nowakowie.qzq - ...", comes from this name.
        gProjekt->KsiegaFileName = ProjectFile(QStringLiteral("Nowakowie"));
    }

    void TearDown() override
    {
        // The window is destroyed while gGFView still points at the view; the view itself is freed
        // later with the other members.
        window.reset();
        gGFView = nullptr;
    }

    static ZQ_Osoba& AddPerson(qint64 number, int type, int sex, const char* first, const char* surname)
    {
        ZQ_Osoba& person = AddPosterPerson(number, type, first, surname);
        // The maiden name starts equal to the surname; AddFamily overrides it for the women.
        person.Plec = sex;
        person.Rodowe = person.Nazwisko;
        return person;
    }

    // The Nowak family: the proband, parents, grandparents and children.
    void AddFamily(int children)
    {
        // Ancestors are type 1 numbered 1 to 7 and children are type 3 numbered from 1, so a
        // person is known by number and type together; with three children, Anna is 1 with sex 0,
        // Tomasz 2 with sex 1 and Ewa 3 with sex 0.
        AddPerson(1, 1, 1, "Piotr Andrzej", "Nowak").UrData.ParseTyped(QStringLiteral("12-03-1950"));
        AddPerson(2, 1, 1, "Jan", "Nowak");
        AddPerson(3, 1, 0, "Maria", "Nowak").Rodowe = QStringLiteral("Kowalska");
        AddPerson(4, 1, 1, "Stanisław", "Nowak");
        AddPerson(5, 1, 0, "Zofia", "Nowak").Rodowe = QStringLiteral("Wiśniewska");
        AddPerson(6, 1, 1, "Józef", "Kowalski");
        AddPerson(7, 1, 0, "Helena", "Kowalska").Rodowe = QStringLiteral("Zielińska");
        const char* names[] = {"Anna", "Tomasz", "Ewa", "Marek"};
        for (int i = 0; i < children; ++i)
            AddPerson(i + 1, 3, i % 2 == 0 ? 0 : 1, names[i % 4], "Nowak");
    }

    // The window shown at a fixed size with its first activation run.
    void Open()
    {
        // A fixed size keeps frame positions the same from run to run; FormActivate is called by
        // hand, and processEvents delivers the events that showing queued.
        window->resize(1200, 800);
        window->ResetView();
        window->show();
        window->FormActivate();
        QApplication::processEvents();
    }

    // Both look children up by object name and give null when none matches.
    QWidget* PaintBox() const { return window->findChild<QWidget*>(QStringLiteral("PaintBoxDraw")); }
    QAction* Item(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }

    // The index in the draw's hit list, or -1 when no frame of that kind and number was drawn.
    int FrameIndex(int kind, qint64 number) const { return FindHitRect(*gWachlarzDraw, kind, number); }

    // The middle of a frame in paint-box coordinates, as the page view shows it now.
    QPoint FramePoint(int kind, qint64 number) const
    {
        const FrameObject* frame = HitRect(*gWachlarzDraw, FrameIndex(kind, number));
        // EXPECT_NE records the failure without stopping; the caller then gets the point (0, 0).
        EXPECT_NE(frame, nullptr) << "no frame " << kind << "/" << number;
        if (!frame)
            return {};
        const double zoom = gWachlarzDraw->PreviewZoom;
        // Example: X 100 and Width 40 give a centre of 120, which zoom 1 leaves at 120;
        // ImageOffset 20 and Scale 0.5 make it 50, and Centring 10 plus Margin 5 gives 65.
        const QPointF image((frame->X + frame->Width / 2) * zoom, (frame->Y + frame->Height / 2) * zoom);
        const QPointF shown = (image - view->ImageOffset) * view->Scale + view->Centring
                              + QPointF(view->Margin, view->Margin);
        // toPoint rounds each coordinate to the nearest integer.
        return shown.toPoint();
    }

    std::vector<qint64> ChildNumbersByName(const QStringList& names) const
    {
        std::vector<qint64> numbers;
        for (const QString& name : names) {
            qint64 number = 0;
            // The whole list is scanned for each name; the last child with that first name wins,
            // and a name with no child gives 0.
            for (int i = 0; i < gProjekt->Persons.Count(); ++i) {
                const ZQ_Osoba& p = gProjekt->Persons.At(i);
                if (p.Type == 3 && p.Imie == name)
                    number = p.Numer;
            }
            numbers.push_back(number);
        }
        return numbers;
    }

    // chart is declared before window, so it is destroyed after it.
    ScriptedChartSettings chart;
    std::unique_ptr<GFView> view;
    std::unique_ptr<TFormUstawienia> programSettings;
    std::unique_ptr<TFormDrzewo> window;
    std::function<int(QDialog&)> OnModal;
    int modalRuns = 0;
    int popups = 0;
};

// Fills the person form's field and saves, as a user would.
inline int SaveWithSurname(QDialog& dialog, const QString& surname)
{
    auto& form = static_cast<TFormDaneOsobyBasic&>(dialog);
    // Rejected is set first, so a save that does not close the form still reports a cancel.
    form.setResult(QDialog::Rejected);
    // FormActivate fills the fields before the surname is typed over.
    form.FormActivate();
    form.findChild<QLineEdit*>(QStringLiteral("AdvComboBoxNazwisko"))->setText(surname);
    form.ButtonSaveClick();
    // RunModal returns this, so the window sees Accepted only when ButtonSaveClick set it.
    return form.result();
}

} // namespace charttest
