#include "windows/Startup.h"

#include "foundation/Filetemplates.h"
#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Miniaturyunit.h"
#include "foundation/Unitdata.h"
#include "foundation/Unitdatatext.h"
#include "genealogy/Gedcom.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/KrIndeks.h"
#include "windows/ProgramSettings.h"
#include "windows/QtTranslations.h"
#include "windows/TranslatorMode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

struct ProgramObjects::Owned {
    PP_LangManager Lang;
    GF_FileTemplates Templates;
    MiniaturyUnit Thumbnails;
    GF_WachlarzProjekt Project;
    VX_Baza Base;
    GED_Gedcom Gedcom;
    QJ_Tree Tree;
    KR_Indeks Index;
    GF_WachlarzDraw Draw;
};

ProgramObjects::ProgramObjects()
    : m_owned(std::make_unique<Owned>())
{
    gLangManager = &m_owned->Lang;
    gFileTemplates = &m_owned->Templates;
    gMiniatury = &m_owned->Thumbnails;
    gProjekt = &m_owned->Project;
    gVXBaza = &m_owned->Base;
    gGedcom = &m_owned->Gedcom;
    gBookTree = &m_owned->Tree;
    gIndeks = &m_owned->Index;
    gWachlarzDraw = &m_owned->Draw;
    gWachlarzDraw->Projekt = gProjekt;
}

ProgramObjects::~ProgramObjects()
{
    gWachlarzDraw = nullptr;
    gIndeks = nullptr;
    gBookTree = nullptr;
    gGedcom = nullptr;
    gVXBaza = nullptr;
    gProjekt = nullptr;
    gMiniatury = nullptr;
    gFileTemplates = nullptr;
    gLangManager = nullptr;
}

EditionInfo StartupEdition(const QString& executablePath)
{
    EditionInfo edition = EditionForExecutable(executablePath);
    if (edition.Code.isEmpty())
        edition = EditionForExecutable(QStringLiteral("lindmarrow"));
    return edition;
}

namespace {

bool MakeDataFolders(const QString& folder, QString* failed)
{
    if (!SetDataFolders(folder + u'/', failed))
        return false;
    if (IsEditionZQ()) {
        gMiniatury->ThumbnailFolder = gDataFolder + QStringLiteral("Thumbnails/");
        QDir().mkpath(gMiniatury->ThumbnailFolder);
    }
    return true;
}

} // namespace

bool StartProgram(const QString& executablePath, Prompter& ask)
{
    SetDateFormat(QStringLiteral("d-MM-yyyy"), false);
    const EditionInfo edition = StartupEdition(executablePath);
    ApplyEdition(edition);
    SetTemplateFolder(QFileInfo(executablePath).absolutePath() + QStringLiteral("/IMG/"));
    gFileTemplates->PassPhrase = TemplatePassPhrase();
    gLangManager->Load(BuiltInLanguageLines(), edition.Language);
    gLangManager->MessageSink = [&ask](const QString& text) { ask.Message(text); };
    if (TranslatorModeOn() && !StartTranslatorMode(TranslatorFolder(), ask))
        return false;
    // Qt's own dialogs speak the program's language from the first one on: the folder chooser
    // after a refused data folder comes before the main window is made.
    InstallQtTranslations(gLangManager->CurrentLanguage);
    LoadDateQualifierWords();
    gDateSymbolMode = IsEditionZQ();
    if (IsEditionZQ())
        gDateAsciiSigns = true;
    InitProgramFolders(executablePath);
    QGuiApplication::setApplicationDisplayName(gProgramName);
    QDir().mkpath(gSettingsFolder);

    ProgramSettingsLoadSave(true);
    EnsurePrintUserId();
    if (IsEditionZQ())
        gDateAddSuffixR = false;
    SetDateFormat(gDateFormatSetting, gDateAddSuffixR);

    QString failed;
    for (QString folder = gDataFolder; !MakeDataFolders(folder, &failed);) {
        // A folder that is there but takes no files is named as such, not as one to be made.
        if (QFileInfo(failed).isDir())
            ask.Message(QStringLiteral("Nie można używać folderu do przechowywania danych: nie da się w nim zapisywać plików!\n[")
                        + QDir::toNativeSeparators(failed) + u']');
        else
            ask.Message(QStringLiteral("Nie można utworzyć folderu do przechowywania danych!\n[") + folder + u']');
        folder = ask.ChooseFolder(QStringLiteral("Wskaż folder na pliki programu"), DocumentsFolder());
        if (folder.isEmpty())
            return false;
    }
    // prepared pictures of runs that were killed or crashed would stay there for good
    gMiniatury->RunFolder.RemoveLeftovers(gTempFolder);
    UpdateNameTexts();
    GF_WachlarzProjekt::SetDefaults(*gProjekt, true);
    if (QFile::exists(gPlacesFile))
        gProjekt->PlacePhrases.Load(gPlacesFile);
    return true;
}
