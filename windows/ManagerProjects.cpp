#include "windows/Managerunit.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/Http_manager.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectSettingsBook.h"
#include "foundation/ProjectSettingsPoster.h"
#include "foundation/TextFormat.h"
#include "foundation/Zqosoba.h"
#include "ui_Managerunit.h"
#include "windows/ShowPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kInvalidNameChars = QStringLiteral("\\/:*?\"<>|");

QString InvalidCharsText()
{
    QString text;
    for (const QChar c : kInvalidNameChars)
        text += c + QStringLiteral(" ");
    return text;
}

QString DefaultSettingsFile()
{
    return gDataFolder + QStringLiteral("szablon.") + gEditionTag;
}

} // namespace

QString TFormManager::ProjectPath(const QString& name) const
{
    return gProjectsFolder + u'/' + name + u'.' + gEditionTag;
}

void TFormManager::AdvGlowButtonNowyProjektClick()
{
    GF_WachlarzProjekt& project = *gProjekt;
    GF_WachlarzProjekt::SetDefaults(project, true);
    if (QFile::exists(DefaultSettingsFile())) {
        if (IsEditionZQ()) {
            ExchangeBookSettingsZQ(project, true, DefaultSettingsFile(), false);
        } else {
            ExchangeBookSettings(project, true, DefaultSettingsFile(), false);
            project.KsiegaFileName.clear();
        }
    }
    // Until its first save the project's photos lie in a folder of its own id, which goes
    // with the project when it is never saved. A new poster is saved as it is made, unless it
    // comes from the command line.
    if (CmdCommand == u"NEWPROJECT" || !IsEditionZQ())
        project.TempFolderId = NewProjectUuid();
    if (CmdCommand == u"NEWPROJECT") {
        // The request is dropped whether or not it holds: a bad one would fail at every click.
        CmdCommand.clear();
        if (CmdSourceKind == u"VX") {
            bool ok = false;
            const int id = CmdProband.toInt(&ok);
            if (!ok) {
                m_seams.Ask.Message(FormatChecked(LangText("MSG_ZLY_NUMER_PROBANTA"), {CmdProband}));
                return;
            }
            project.ProbantID = id;
        } else {
            project.GEDCOM_ID = CmdProband;
        }
        project.ProbantText.clear();
        project.ProbantOriginalTxt.clear();
        project.VXGEDCOMFileName = CmdDataFile;
        project.FromCommandLine = true;
        project.ProbanKsiegaMalzenska = CmdOption == u"FAMILY";
        project.ProbantAddRodzenstwo = CmdOption == u"SIBLINGS";
    }
    ShowBookDesigner();
}

void TFormManager::ShowBookDesigner()
{
    if (ShowEditingWindow)
        ShowEditingWindow();
    else
        m_seams.Ask.Message(LangText("MSG_EDYTOR_NIEDOSTEPNY"));
    RefreshLists();
}

void TFormManager::AdvGlowButtonOtworzClick()
{
    const QString name = SelectedName(ui->ListViewProjekty);
    if (name.isEmpty())
        return;
    if (OpenProjectFile(ProjectPath(name)))
        ShowBookDesigner();
}

bool TFormManager::OpenProjectFile(const QString& path)
{
    GF_WachlarzProjekt& project = *gProjekt;
    GF_WachlarzProjekt::SetDefaults(project, true);
    if (!ExchangeBookSettings(project, true, path, true)) {
        // Opened as defaults, a damaged file would look like lost settings, and a save would
        // put the defaults over it.
        m_seams.Ask.Message(FormatChecked(LangText("MSG_PROJEKT_NIECZYTELNY"), {path, project.Settings.LastError}));
        GF_WachlarzProjekt::SetDefaults(project, true);
        return false;
    }
    // The book is the file it came from: a copy saves to itself and names its own PDF,
    // whatever name the copied file holds.
    if (!IsEditionZQ()) {
        project.ProjectFile = path;
        project.KsiegaFileName = QFileInfo(path).completeBaseName();
    }
    return true;
}

void TFormManager::Otwrz1Click()
{
    const QString path = m_seams.Ask.OpenFile(LangText("WYBIERZ_ZAPISANA_KSIEGA"), gProjectsFolder,
                                              LangText("KSIEGI") + QStringLiteral(" (*.") + gEditionTag + u')');
    if (!path.isEmpty() && OpenProjectFile(path))
        ShowBookDesigner();
}

void TFormManager::ZmienNazweProjektu()
{
    const QString current = SelectedName(ui->ListViewProjekty);
    if (current.isEmpty())
        return;
    QString typed = current;
    for (;;) {
        if (!m_seams.Ask.QueryText(QStringLiteral("Zmiana nazwy projektu"), QStringLiteral("Wpisz nową nazwę"), typed))
            return;
        const QString name = typed.trimmed();
        if (name == current)
            return;
        if (name.isEmpty()) {
            m_seams.Ask.Message(LangText("MSG_ZQ_ENTER_PROJECT_NAME"));
        } else if (std::any_of(name.begin(), name.end(), [](QChar c) { return kInvalidNameChars.contains(c); })) {
            m_seams.Ask.Message(FormatChecked(LangText("MSG_ZQ_PROJECT_NAME_INVALID_CHARS"), {InvalidCharsText()}));
        } else if (QFileInfo::exists(ProjectPath(name))) {
            // Names compare exactly, as the file system does: a new letter case is a new name.
            m_seams.Ask.Message(FormatChecked(LangText("MSG_ZQ_PROJECT_NAME_EXISTS"), {name}));
        } else {
            RenameProject(current, name);
            return;
        }
    }
}

void TFormManager::RenameProject(const QString& oldName, const QString& newName)
{
    const QString oldPath = ProjectPath(oldName);
    const QString newPath = ProjectPath(newName);
    // A file that cannot be read is left as it is: rewriting its name inside would put
    // defaults over it.
    GF_WachlarzProjekt renamed;
    GF_WachlarzProjekt::SetDefaults(renamed, true);
    if (!ExchangeBookSettings(renamed, true, oldPath, true)) {
        m_seams.Ask.Message(FormatChecked(LangText("MSG_PROJEKT_ZMIANA_NAZWY_BLAD"), {oldName, newName}) + u'\n'
                            + renamed.Settings.LastError);
        return;
    }
    // The photo folder moves first: when it cannot, nothing has changed yet.
    const QString oldFolder = ProjectMultimediaFolder(nullptr, oldPath, false);
    const QString newFolder = ProjectMultimediaFolder(nullptr, newPath, false);
    const bool withFolder = QDir(oldFolder).exists();
    if (withFolder && (QFileInfo::exists(newFolder) || !QDir().rename(oldFolder, newFolder))) {
        m_seams.Ask.Message(FormatChecked(LangText("MSG_PROJEKT_ZMIANA_NAZWY_BLAD"), {oldName, newName}) + u'\n'
                            + FormatChecked(LangText("MSG_FOLDER_ZDJEC_NIE_PRZENIESIONY"), {oldFolder, newFolder}));
        return;
    }
    if (!QFile::rename(oldPath, newPath)) {
        if (withFolder)
            QDir().rename(newFolder, oldFolder);
        m_seams.Ask.Message(FormatChecked(LangText("MSG_PROJEKT_ZMIANA_NAZWY_BLAD"), {oldName, newName}));
        return;
    }
    // The name inside follows the file's; a failed rewrite leaves the file as it was, and
    // the file's name is what counts.
    if (!IsEditionZQ()) {
        renamed.KsiegaFileName = newName;
        ExchangeBookSettings(renamed, false, newPath, true);
    }
    RefreshLists();
}

void TFormManager::AdvGlowButtonUsunClick()
{
    const QString name = SelectedName(ui->ListViewProjekty);
    if (name.isEmpty())
        return;
    const QString fileName = name + u'.' + gEditionTag;
    if (m_seams.Ask.Question(LangText("UWAGA"), FormatChecked(LangText("KSIEGA_USUNIECIE_PROJEKT_PYTANIE"), {fileName}))
        != Prompter::Answer::Yes)
        return;
    const QString path = ProjectPath(name);
    if (!QFile::remove(path))
        return;
    QDir folder(ProjectMultimediaFolder(nullptr, path, false));
    if (folder.exists()) {
        for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            folder.remove(entry);
        QDir().rmdir(folder.path());
    }
    RefreshLists();
}

void TFormManager::AdvGlowButtonPDFOtworzClick()
{
    const QString name = SelectedName(ui->ListViewPDF);
    if (!name.isEmpty())
        ShowWrittenPdf(m_seams.Ask, m_seams.Desktop, gBooksFolder + u'/' + name + QStringLiteral(".pdf"));
}

void TFormManager::AdvGlowButtonPDFUsunClick()
{
    const QString name = SelectedName(ui->ListViewPDF);
    if (name.isEmpty())
        return;
    const QString fileName = name + QStringLiteral(".pdf");
    if (m_seams.Ask.Question(LangText("UWAGA"), FormatChecked(LangText("KSIEGA_USUNIECIE_PDF_PYTANIE"), {fileName}))
        != Prompter::Answer::Yes)
        return;
    if (QFile::remove(gBooksFolder + u'/' + fileName))
        RefreshLists();
}

void TFormManager::TimerAutoCreateProjectTimer()
{
    TimerAutoCreateProject.stop();
    CmdCommand.clear();
    if (Arguments.size() < 4)
        return;
    CmdCommand = Arguments.at(0);
    CmdSourceKind = Arguments.at(1);
    CmdDataFile = Arguments.at(2);
    CmdProband = Arguments.at(3);
    CmdOption = Arguments.size() > 4 ? Arguments.at(4) : QString();
    ui->AdvGlowButtonNowyProjekt->click();
}
