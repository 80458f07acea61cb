/*
 * Builds the book designer's settings sheets and ties them to a project. The constructor fills the
 * tab pages, then wires the handlers and change signals, and then runs FollowUp so that shown and
 * hidden controls match their starting states. Load sets the Loading flag around both LoadBindings
 * and FollowUp, so the control updates it makes never emit Changed. Store writes the bound
 * controls back into the project. The three dialog hooks open the program's modal windows. Each
 * one uses the shared global window when it exists and otherwise makes one that lasts only for the
 * call. The settings menu sends each action to a State command.
 */
#include "windows/designer/DesignerControls.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/PlacePhraseDictionary.h"
#include "foundation/ProjectDefaults.h"
#include "windows/Slownikmiejscunit.h"
#include "windows/Unitfonselect.h"
#include "windows/Upoletekstowe.h"
#include "windows/designer/DesignerControlsState.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QMenu>

namespace {

// Uses the global font window when there is one; otherwise the unique_ptr owns a dialog parented
// to the designer and deletes it on return. fontText changes only when the dialog is accepted.
bool RunFontDialog(QWidget& parent, QString& fontText)
{
    std::unique_ptr<TFormSelectFont> own;
    TFormSelectFont* dialog = FormSelectFont;
    if (!dialog) {
        own = std::make_unique<TFormSelectFont>(&parent);
        dialog = own.get();
    }
    dialog->SetFontString(fontText, true);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    fontText = dialog->FontString();
    return true;
}

// The result comes from the editor's Applied flag, not from the return of exec. text and title
// stay as they were unless the edit was applied.
bool RunTextEditor(Prompter& ask, QWidget& parent, QString& text, QString& title)
{
    std::unique_ptr<TFormPoleTekstowe> own;
    TFormPoleTekstowe* editor = FormPoleTekstowe;
    if (!editor) {
        own = std::make_unique<TFormPoleTekstowe>(ask, &parent);
        editor = own.get();
    }
    editor->LoadText(text, title);
    editor->exec();
    if (!editor->Applied)
        return false;
    text = editor->ResultText;
    title = editor->ResultTitle;
    return true;
}

// The window edits places through PlaceList for the length of the call. ListSaved is cleared
// first, so a value left by an earlier run of the shared window is never reported for this one.
bool RunPlaceDictionary(Prompter& ask, QWidget& parent, PlacePhraseDictionary& places)
{
    std::unique_ptr<TFormMiejscaSlownik> own;
    TFormMiejscaSlownik* window = FormMiejscaSlownik;
    if (!window) {
        own = std::make_unique<TFormMiejscaSlownik>(ask, &parent);
        window = own.get();
    }
    window->PlaceList = &places;
    window->ListSaved = false;
    window->FillPending = true;
    window->exec();
    return window->ListSaved;
}

} // namespace

// Kept silent while Loading, so the control changes made by Load and FollowUp never mark the
// project modified.
void DesignerControls::State::Changed()
{
    if (!Loading)
        Q_EMIT Owner.Changed();
}

void DesignerControls::State::SetVisible(const char* name, bool visible) const
{
    if (QWidget* w = Find(name))
        w->setVisible(visible);
}

void DesignerControls::State::SetEnabled(const char* name, bool enabled) const
{
    if (QWidget* w = Find(name))
        w->setEnabled(enabled);
}

bool DesignerControls::State::IsChecked(const char* name) const
{
    const auto* button = Find<QAbstractButton>(name);
    return button && button->isChecked();
}

// A missing combo gives -1, the same as a combo with nothing chosen.
int DesignerControls::State::ComboIndex(const char* name) const
{
    const auto* combo = Find<QComboBox>(name);
    return combo ? combo->currentIndex() : -1;
}

// Any index but 1 counts as a book from data, including -1 for a missing combo.
int DesignerControls::State::BookType() const
{
    return ComboIndex("DanePrzodkowTypKsiegi") == 1 ? 1 : 0;
}

// Prefers the designer's whole load, which covers its own fields too. Without it, falls back to
// this object's Load on the global project, and does nothing when neither exists.
void DesignerControls::State::LoadControls(bool all)
{
    if (Owner.LoadControlsFromProject)
        Owner.LoadControlsFromProject(all);
    else if (gProjekt)
        Owner.Load(*gProjekt, all);
}

void DesignerControls::State::StoreControls()
{
    if (Owner.StoreControlsToProject)
        Owner.StoreControlsToProject();
    else if (gProjekt)
        Owner.Store(*gProjekt);
}

// Order matters here. The sheets must exist before WireHandlers and WireChangeSignals look up
// their controls by name, and FollowUp runs last to set visibility from the controls' starting
// states. The stored lambdas keep seams and designer by reference.
DesignerControls::DesignerControls(WindowSeams& seams, QTabWidget& tabs, QWidget& designer)
    : m_state(new State{*this, seams, tabs, designer, {}, false, {}})
{
    ChooseFont = [&designer](QString& fontText) { return RunFontDialog(designer, fontText); };
    EditTextPage = [&seams, &designer](QString& text, QString& title) {
        return RunTextEditor(seams.Ask, designer, text, title);
    };
    EditPlaces = [&seams, &designer](PlacePhraseDictionary& places) {
        return RunPlaceDictionary(seams.Ask, designer, places);
    };
    FillDesignerSheets(tabs);
    m_state->WireHandlers();
    m_state->WireChangeSignals();
    m_state->FollowUp();
}

DesignerControls::~DesignerControls() = default;

// FollowUp runs after the bindings, so that the dependent visibility reflects the loaded values.
void DesignerControls::Load(const GF_WachlarzProjekt& project, bool all)
{
    m_state->Loading = true;
    LoadBindings(project, m_state->Context(), all);
    m_state->FollowUp();
    m_state->Loading = false;
}

void DesignerControls::Store(GF_WachlarzProjekt& project)
{
    StoreBindings(project, m_state->Context());
}

// Forgets the list, so a later RemoveUnsavedTextPages cannot delete files that the saved project
// now names.
void DesignerControls::KeepNewTextPages()
{
    m_state->UnsavedTextPages.clear();
}

void DesignerControls::RemoveUnsavedTextPages()
{
    // Each entry is a file name under the additional pages folder. The result of remove is not
    // checked, and the list is emptied either way.
    for (const QString& entry : std::as_const(m_state->UnsavedTextPages))
        QFile::remove(m_state->AdditionalPagesFolder() + entry);
    m_state->UnsavedTextPages.clear();
}

void DesignerControls::FillSettingsMenu(QMenu& menu)
{
    State& s = *m_state;
    // Each action calls its State command through the member pointer. Its object name lets tests
    // and code find it by name.
    const auto add = [&](const char* name, const QString& text, void (State::*command)()) {
        QAction* action = menu.addAction(text, this, [&s, command] { (s.*command)(); });
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    add("Zapiszustawieniajakodomylnedlanowychksig1", QStringLiteral("Zapisz ustawienia jako domyślne ustawienia [własne]"),
        &State::SaveUserDefaults);
    QAction* loadOwn = add("Menuprzywrocdomyslneustawienia", QStringLiteral("Wczytaj domyślne ustawienia [własne]"),
                           &State::LoadUserDefaults);
    add("Wczytajustawieniasystemoweprogramu", QStringLiteral("Wczytaj domyślne ustawienia [systemowe]"),
        &State::LoadSystemDefaults);
    QAction* deleteOwn = add("Usuwasneustawienia1", QStringLiteral("Usuń domyślne ustawienia [własne]"),
                             &State::DeleteUserDefaults);
    menu.addSeparator();
    add("Edytujsownikmiejscodmiany1", QStringLiteral("Edytuj słownik miejsc [odmiany]"), &State::EditPlacePhrases);
    add("Usuodmianymiejsczesownika1", QStringLiteral("Usuń całą zawartość słownika miejsc"), &State::ClearPlacePhrases);
    // The user-default file can be created or deleted by this menu's own commands, so the two
    // actions are checked again each time the menu is about to show. The call right after the
    // connect sets their first state.
    const auto enableOwn = [loadOwn, deleteOwn] {
        const bool exists = QFile::exists(DefaultSettingsFile());
        loadOwn->setEnabled(exists);
        deleteOwn->setEnabled(exists);
    };
    connect(&menu, &QMenu::aboutToShow, this, enableOwn);
    enableOwn();
}
