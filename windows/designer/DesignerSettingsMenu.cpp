/*
 * Carries out the designer's settings-menu commands on the run's project. These commands save,
 * load and delete the user's default settings file, restore the system defaults, and edit or clear
 * the place phrase dictionary. Each command that needs the project returns early when there is
 * none, and outcomes are reported through the prompter.
 */
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectDefaults.h"
#include "foundation/ProjectSettingsBook.h"
#include "windows/designer/DesignerControlsState.h"

#include <QFile>

namespace {

// The commands need the project of the run.
GF_WachlarzProjekt* Project()
{
    // The result may be null; every caller checks it before use.
    return gProjekt;
}

} // namespace

void DesignerControls::State::SaveUserDefaults()
{
    GF_WachlarzProjekt* project = Project();
    if (!project)
        return;
    // The controls' current values are stored into the project first, so the exchange with the
    // file sees what is on screen.
    StoreControls();
    if (ExchangeBookSettings(*project, false, DefaultSettingsFile(), false))
        Seams.Ask.Message(LangText("MSG_USTAWIENIA_SAVE"));
    else
        Seams.Ask.Message(gLangManager->Format(QStringLiteral("MSG_USTAWIENIA_SAVE_BLAD"), DefaultSettingsFile(),
                                               project->Settings.LastError));
}

void DesignerControls::State::LoadUserDefaults()
{
    GF_WachlarzProjekt* project = Project();
    if (!project)
        return;
    // On failure the controls are left as they were, and the project's last error is shown next to
    // the file name.
    if (!ExchangeBookSettings(*project, true, DefaultSettingsFile(), false)) {
        Seams.Ask.Message(gLangManager->Format(QStringLiteral("MSG_USTAWIENIA_LOAD_BLAD"), DefaultSettingsFile(),
                                               project->Settings.LastError));
        return;
    }
    Seams.Ask.Message(LangText("MSG_AFTER_LOAD_USTAWIENIA_USER"));
    // The controls are refilled from the loaded settings before Changed is emitted, so listeners
    // see the new values.
    LoadControls(false);
    Q_EMIT Owner.Changed();
}

void DesignerControls::State::LoadSystemDefaults()
{
    GF_WachlarzProjekt* project = Project();
    if (!project)
        return;
    GF_WachlarzProjekt::SetDefaults(*project, false);
    LoadControls(false);
    Q_EMIT Owner.Changed();
    Seams.Ask.Message(LangText("MSG_AFTER_LOAD_USTAWIENIA_SYSTEMOWE"));
}

void DesignerControls::State::DeleteUserDefaults()
{
    if (Seams.Ask.Question(LangText("UWAGA"), LangText("QUESTION_USUNAC_USTAWIENIA_WLASNE")) != Prompter::Answer::Yes)
        return;
    // Nothing is reported when the file is absent or cannot be removed.
    if (QFile::exists(DefaultSettingsFile()) && QFile::remove(DefaultSettingsFile()))
        Seams.Ask.Message(LangText("MSG_AFTER_DELETE_USTAWIENIA_USER"));
}

namespace {

void SavePlaces(Prompter& ask, const PlacePhraseDictionary& places)
{
    // A failed save is reported with the places file path; the phrases in memory stay as they are.
    if (!places.Save(gPlacesFile))
        ask.Message(gLangManager->Format(QStringLiteral("ERROR_MSC_SAVE"), gPlacesFile));
}

} // namespace

void DesignerControls::State::EditPlacePhrases()
{
    GF_WachlarzProjekt* project = Project();
    // The phrases are saved only when an editor is set and reports that the user accepted.
    if (project && Owner.EditPlaces && Owner.EditPlaces(project->PlacePhrases))
        SavePlaces(Seams.Ask, project->PlacePhrases);
}

void DesignerControls::State::ClearPlacePhrases()
{
    GF_WachlarzProjekt* project = Project();
    if (!project)
        return;
    const QString question = gLangManager->Format(QStringLiteral("QUESTION_USUNAC_ODMIANY_MIEJSC"),
                                                  qint64(project->PlacePhrases.Count()));
    if (Seams.Ask.Question(LangText("UWAGA"), question) != Prompter::Answer::Yes)
        return;
    // The dictionary is cleared in memory and then saved, so the places file is emptied as well.
    project->PlacePhrases.Clear();
    SavePlaces(Seams.Ask, project->PlacePhrases);
}
