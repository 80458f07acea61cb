/*
 * Resets a book project to the running edition's defaults and reads or writes the user's default
 * settings file. SetDefaults sends the ZQ edition to its own reset and every other edition through
 * ResetBookSettings, then sets the members that no book row covers. The default file is exchanged
 * without identity keys, so loading it never changes which project or book the settings belong to.
 */
#include "foundation/ProjectDefaults.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectSettingsBook.h"
#include "foundation/ProjectSettingsPoster.h"

#include <QFile>

const QList<int>& DefaultTreeColors()
{
    // Built once, on the first call, and handed out by reference.
    static const QList<int> colours = {
        10183456, 10726972, 6084086,  6242071,  3888621,  16711680, 16744448, 65280,    33023,
        16711744, 12517631, 16711935, 16639,    12582656, 65280,    33023,    8453888,  8388863,
        16760576, 16776960, 16711935, 16639,    65344,    16711808, 4259584,  4194559,  12582656,
        65408,    16711871, 65471,    255,      16728064, 49151,    65535,
    };
    return colours;
}

void GF_WachlarzProjekt::SetDefaults(GF_WachlarzProjekt& project, bool resetIdentity)
{
    project.FromCommandLine = false;
    project.TempFolderId.clear();
    if (resetIdentity)
        project.ProjectFile.clear();
    // In the ZQ edition the full ZQ reset runs whatever resetIdentity says, and the book steps
    // below are skipped.
    if (IsEditionZQ()) {
        SetDefaultsZQ(project, true);
        return;
    }
    if (resetIdentity)
        project.ProbandUnionId = -1;
    ResetBookSettings(project, resetIdentity);
    // The list is filled, not added to: every reset leaves the same 34 colours.
    project.TreeColors = DefaultTreeColors();
    // Only an empty list gets five entries; an existing list keeps its size and entries, and the
    // file exchange reads and writes exactly the entries present.
    if (project.VXAtr.empty())
        project.VXAtr.resize(5);
    // Set after ResetBookSettings because these members have no row in the book table.
    project.PageSchematListaPotomkowSpaceY = 2.0;
    project.PageSchematGraficznyZdjeciaType = 1;
    project.cPageSchematGraficznyFontName = QStringLiteral("Segoe Print");
}

void GF_WachlarzProjekt::SetDefaultsZQ(GF_WachlarzProjekt& project, bool full)
{
    if (full) {
        project.KsiegaFileName.clear();
        project.DanePrzodkowTypKsiegi = 0;
        project.DanePrzodkowAddOneGeneration = 0;
        project.DanePrzodkowWyrownajPokolenia = false;
        project.Szerokosc = 84.1;
        project.Wysokosc = 59.4;
        project.PageMarginBottom = 3.0;
        project.PageMarginTop = 3.0;
        project.PageMarginLeft = 3.0;
    }
    project.Tlo.SetDefaults();
    ResetPosterSettings(project, full);
    // Set after ResetPosterSettings, so this value stands after every ZQ reset, full or not.
    project.PageSchematGraficznyZdjeciaPokazAvatarPlci = true;
    if (full) {
        // The header follows ProbanKsiegaMalzenska as it stands after the poster reset.
        SetHeaderText(project);
        project.Persons.Clear();
    }
}

void GF_WachlarzProjekt::SetHeaderText(GF_WachlarzProjekt& project)
{
    project.Header2Text = project.ProbanKsiegaMalzenska ? LangText("LABEL_HEADER1_FAMILY") : LangText("LABEL_HEADER1_PROBANT");
}

QString DefaultSettingsFile()
{
    return gDataFolder + QStringLiteral("szablon.") + gEditionTag;
}

bool LoadDefaultSettings(GF_WachlarzProjekt& project)
{
    const QString file = DefaultSettingsFile();
    // Checked first because the exchange treats a missing file as an empty one and would report
    // success.
    if (!QFile::exists(file))
        return false;
    // The ZQ exchange is called directly, without the ZQ reset that ExchangeBookSettings runs
    // before a load, so keys the file lacks keep the project's current values.
    if (IsEditionZQ())
        return ExchangeBookSettingsZQ(project, true, file, false);
    return ExchangeBookSettings(project, true, file, false);
}

bool SaveDefaultSettings(GF_WachlarzProjekt& project)
{
    const QString file = DefaultSettingsFile();
    if (IsEditionZQ())
        return ExchangeBookSettingsZQ(project, false, file, false);
    return ExchangeBookSettings(project, false, file, false);
}
