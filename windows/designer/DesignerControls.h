#pragma once

#include "windows/Seams.h"

#include <QObject>

#include <functional>
#include <memory>

class GF_WachlarzProjekt;
class PlacePhraseDictionary;
class QMenu;
class QTabWidget;
class QWidget;

// The book designer's settings sheets 1 to 10 (page, header and footer, title page, introduction,
// graphic scheme, list of persons, narrative, statistics, index, additional pages), their
// bindings to the project and their option handlers. The designer owns the frame, sheet 0
// and the proband; this object owns everything it puts on the other sheets.
class DesignerControls : public QObject {
    Q_OBJECT

public:
    // Fills pages 1 to 10 of tabs (each page exists, with a layout) and wires their handlers.
    // designer is the root under which the bound controls are found by name.
    DesignerControls(WindowSeams& seams, QTabWidget& tabs, QWidget& designer);
    ~DesignerControls() override;

    // Copies the bound controls from the project; with all false the data and proband rows
    // are skipped. The designer's own fields (proband id and reference) are not touched.
    void Load(const GF_WachlarzProjekt& project, bool all);
    // Copies the bound controls into the project.
    void Store(GF_WachlarzProjekt& project);
    // Fills the menu of the designer's "Ustawienia" button.
    void FillSettingsMenu(QMenu& menu);
    // The text pages written since the book was last saved: a save keeps them; closing without
    // a save removes their files, which no project names.
    void KeepNewTextPages();
    void RemoveUnsavedTextPages();

    // The designer's whole load and store (its fields included), for the default-settings commands.
    std::function<void(bool all)> LoadControlsFromProject;
    std::function<void()> StoreControlsToProject;

    // The modal dialogs the commands open; each gives false when the user cancels. They start
    // as the program's font dialog, text block editor and place dictionary; tests answer instead.
    std::function<bool(QString& fontText)> ChooseFont;
    std::function<bool(QString& text, QString& title)> EditTextPage;
    std::function<bool(PlacePhraseDictionary& places)> EditPlaces;

Q_SIGNALS:
    // A control was edited by the user: the designer marks the project modified.
    void Changed();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
