// The chart window's file commands: saving, the poster PDF, the print order, the default
// settings, the command-line import and the questions before closing.
#include "windows/chart/Diplay.h"

#include "foundation/Globalneunit.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectSettingsPoster.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"
#include "genealogy/VxBaza.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PosterChart.h"
#include "windows/CloseQuestion.h"
#include "windows/ProjectPhotoFolder.h"
#include "windows/Settingsunit.h"
#include "windows/ShowPdf.h"
#include "windows/ZlecenieWydruku.h"
#include "windows/chart/ChartPersons.h"
#include "windows/chart/ChartSettings.h"
#include "windows/chart/LongWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

// Joins gDataFolder directly to the name, with no separator added. The edition tag becomes the
// extension.
QString TFormDrzewo::OwnDefaultsFile()
{
    return gDataFolder + QStringLiteral("szablon.") + gEditionTag;
}

// Passing false to ExchangeBookSettingsZQ writes, and LoadOwnDefaults passes true to read. On
// failure, the project's LastError is shown. The own defaults are written with withIdentity false.
bool TFormDrzewo::WriteProject(const QString& file, bool withIdentity)
{
    GF_WachlarzProjekt& project = *gProjekt;
    if (ExchangeBookSettingsZQ(project, false, file, withIdentity))
        return true;
    m_seams.Ask.Message(project.Settings.LastError);
    return false;
}

bool TFormDrzewo::AskNewProjectName(QString& file)
{
    QString typed;
    // Keeps asking until a usable name that no file uses yet is given, or until the question is
    // cancelled, which returns false.
    while (m_seams.Ask.QueryText(QStringLiteral("Nazwa projektu"), QStringLiteral("Wpisz nazwę projektu"), typed)) {
        const QString name = SafeFileName(typed.trimmed());
        // SafeFileName may leave nothing of the typed text, so an empty result asks again with a
        // message.
        if (name.isEmpty()) {
            m_seams.Ask.Message(LangText("MSG_ZQ_ENTER_PROJECT_NAME"));
            continue;
        }
        file = gProjectsFolder + u'/' + name + u'.' + gEditionTag;
        if (!QFile::exists(file))
            return true;
        m_seams.Ask.Message(FormatChecked(LangText("MSG_ZQ_PROJECT_NAME_EXISTS"), {name}));
    }
    return false;
}

void TFormDrzewo::ZXapiszProjekt()
{
    GF_WachlarzProjekt& project = *gProjekt;
    // A named project is saved in place. The modified mark is cleared only when writing succeeds.
    if (!project.KsiegaFileName.isEmpty()) {
        if (WriteProject(project.KsiegaFileName, true))
            SetModified(false);
        return;
    }
    QString file;
    if (!AskNewProjectName(file))
        return;
    // The photos of a new project lie in a folder named by its id until the first save gives
    // the project its name.
    const QString temporaryFolder = TemporaryPhotoFolder(project);
    // The id is cleared and the name set before writing, so the saved project is the named one.
    const QString folderId = project.TempFolderId;
    project.TempFolderId.clear();
    project.KsiegaFileName = file;
    if (!WriteProject(file, true)) {
        // Still unsaved: the photos stay found in their folder and the next save asks again.
        project.TempFolderId = folderId;
        project.KsiegaFileName.clear();
        return;
    }
    SetModified(false);
    // Runs only after a successful first save, with the folder path taken before the id was
    // cleared.
    MovePhotosOfFirstSave(m_seams.Ask, temporaryFolder, file);
}

bool TFormDrzewo::ShowAsPdf(bool forPrintOrder, bool openAfterwards)
{
    GF_WachlarzProjekt& project = *gProjekt;
    // For an unsaved project, the user is offered a save. A declined, cancelled or failed save
    // leaves the name empty, so no PDF is made.
    if (project.KsiegaFileName.isEmpty()
        && m_seams.Ask.Question(LangText("UWAGA"), LangText("KOM_SAVE_BEFORE_GENERATE_PDF")) == Prompter::Answer::Yes)
        ZXapiszProjekt();
    if (project.KsiegaFileName.isEmpty())
        return false;
    const QString folder = forPrintOrder ? gTempFolder : gBooksFolder + u'/';
    // For example, a project file "tree.v2.ext" gives "tree.v2.pdf", because completeBaseName
    // drops only the last suffix. gTempFolder is joined without a separator.
    const QString file = folder + QFileInfo(project.KsiegaFileName).completeBaseName() + QStringLiteral(".pdf");
    // Set before writing, but Zamwwydruk1Click uses it only after ShowAsPdf returns true.
    LastPdfFile = file;
    // The old poster stays until a whole new one replaces it.
    const QFileInfo old(file);
    if (old.exists() && !old.isWritable()) {
        m_seams.Ask.Message(FormatChecked(LangText("MSG_PYTANIE_PDF_IS_OPEN"), {QDir::toNativeSeparators(file)}));
        return false;
    }
    bool written = false;
    QString message;
    {
        const LongWork work(m_busy);
        if (!work.Started())
            return false;
        // The export lists its frames in another order; the selection indexes the screen's.
        const std::vector<FrameObject> shownFrames = gWachlarzDraw->HitList;
        // The print version is on only for this export and is reset right after it, whatever the
        // result.
        project.PosterPrintVersion = forPrintOrder;
        written = DrawPosterChart(*gWachlarzDraw, true, file, &message);
        project.PosterPrintVersion = false;
        gWachlarzDraw->HitList = shownFrames;
    }
    if (!written && !message.isEmpty())
        m_seams.Ask.Message(message);
    if (written && openAfterwards)
        ShowWrittenPdf(m_seams.Ask, m_seams.Desktop, file);
    // When SkipEmptyFrames is set, the screen preview is drawn again after the export, keeping the
    // view.
    if (project.SkipEmptyFrames)
        RefreshView(true, false);
    return written;
}

void TFormDrzewo::Zamwwydruk1Click()
{
    // Writes the print version into the temporary folder without opening it. Failure ends the
    // order here.
    if (!ShowAsPdf(true, false))
        return;
    const GF_WachlarzProjekt& project = *gProjekt;
    // PrintLength is cut to a whole number.
    m_printOrder->Setup(LastPdfFile, int(gWachlarzDraw->PrintLength), PosterSizeText(project.FrameOutW, project.FrameOutH));
    RunModal(*m_printOrder);
    // The print version was made for this order only; the window keeps it until its upload ends.
    QFile::remove(LastPdfFile);
}

void TFormDrzewo::SaveOwnDefaults()
{
    if (WriteProject(OwnDefaultsFile(), false))
        m_seams.Ask.Message(LangText("MSG_USTAWIENIA_SAVE"));
}

void TFormDrzewo::LoadOwnDefaults()
{
    // When no own defaults exist, nothing happens and no message is shown.
    if (!QFile::exists(OwnDefaultsFile())
        || m_seams.Ask.Question(LangText("UWAGA"), LangText("MSG_PROJECT_RESET_SETTINGS_USER")) != Prompter::Answer::Yes)
        return;
    if (!ExchangeBookSettingsZQ(*gProjekt, true, OwnDefaultsFile(), false)) {
        m_seams.Ask.Message(gLangManager->Format(QStringLiteral("MSG_USTAWIENIA_LOAD_BLAD"), OwnDefaultsFile(),
                                                 gProjekt->Settings.LastError));
        return;
    }
    // Forces the background to be drawn again, since the loaded settings replace the current ones.
    RefreshView(true, true);
    SetModified(true);
}

void TFormDrzewo::LoadEditionDefaults()
{
    if (m_seams.Ask.Question(LangText("UWAGA"), LangText("MSG_PROJECT_RESET_SETTINGS")) != Prompter::Answer::Yes)
        return;
    GF_WachlarzProjekt::SetDefaultsZQ(*gProjekt, false);
    RefreshView(true, true);
    SetModified(true);
}

void TFormDrzewo::DeleteOwnDefaults()
{
    if (m_seams.Ask.Question(LangText("UWAGA"), LangText("QUESTION_USUNAC_USTAWIENIA_WLASNE")) != Prompter::Answer::Yes)
        return;
    // The message appears only when the file existed and was removed. Otherwise the result is
    // silent.
    if (QFile::exists(OwnDefaultsFile()) && QFile::remove(OwnDefaultsFile()))
        m_seams.Ask.Message(LangText("MSG_AFTER_DELETE_USTAWIENIA_USER"));
}

bool TFormDrzewo::CommandLineImport()
{
    GF_WachlarzProjekt& project = *gProjekt;
    bool loaded = false;
    {
        const LongWork work(m_busy);
        // When other long work is running, Started is false, and the import is reported as a load
        // error.
        loaded = work.Started() && m_programSettings.LoadVXDataFile(project.VXGEDCOMFileName);
    }
    if (!loaded) {
        m_seams.Ask.Message(LangText("BLAD_WCZYTANIA_DANYCH"));
        return false;
    }
    // For a GEDCOM source, the proband is found by GEDCOM id and that person's Id becomes
    // ProbantID. Other sources keep ProbantID as it is.
    if (gVXBaza->IsGedcomSource()) {
        const VX_Osoba* proband = gVXBaza->FindPerson(-1, project.GEDCOM_ID);
        if (!proband) {
            m_seams.Ask.Message(LangText("BRAK_DANYCH_PROBANTA_W_PLIKU"));
            return false;
        }
        project.ProbantID = proband->Id;
    }
    // A failed import has told why and kept the poster as it was; the window opens on it.
    m_chartSettings.ImportFromCommandLine(project.ProbantID, project.VXGEDCOMFileName);
    // Cleared so a later FormActivate goes through the new-project path instead of importing
    // again.
    project.FromCommandLine = false;
    SetModified(true);
    UpdateTitle();
    return true;
}

bool TFormDrzewo::FormCloseQuery()
{
    if (!m_modified)
        return true;
    bool saved = false;
    if (!ConfirmClosing(m_seams.Ask, LangText("UWAGA"), LangText("MSG_PYTANIE_ZAPISZ_PROJEKT"), [this, &saved] {
            ZXapiszProjekt();
            saved = true;
        }))
        return false;
    // Saving may fail or the name question may be cancelled, leaving m_modified true, and then the
    // window stays open.
    if (saved)
        return !m_modified;
    // Closed without saving: a command-line project's photos go with it, and nothing else.
    RemoveTemporaryPhotoFolder(*gProjekt);
    return true;
}
