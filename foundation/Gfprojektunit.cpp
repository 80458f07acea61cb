#include "foundation/Gfprojektunit.h"

#include "foundation/Globalneunit.h"
#include "foundation/SexCodes.h"

GF_WachlarzProjekt* gProjekt = nullptr;

QString GF_WachlarzProjekt::FilePath() const
{
    if (!ProjectFile.isEmpty() || KsiegaFileName.isEmpty())
        return ProjectFile;
    return gProjectsFolder + u'/' + KsiegaFileName + u'.' + gEditionTag;
}

int GF_WachlarzProjekt::MaxGenerations() const
{
    return AddOneGeneration ? 32 : 16;
}

int GF_WachlarzProjekt::ChartGenerations() const
{
    return (ProbanKsiegaMalzenska ? 5 : 6) + (AddOneGeneration ? 1 : 0);
}

int GF_WachlarzProjekt::NumberAt(int generation, bool left, int position) const
{
    // Generations lie between the proband (1) and the last one an int can number.
    if (generation < 1 || generation > 30)
        return 0;
    const qint64 half = qint64(1) << (generation - 1);
    qint64 number = 0;
    if (ProbanKsiegaMalzenska) {
        number = left ? 2 * half - 1 - position : half + position;
    } else if (generation == 1) {
        // The proband stands alone in the middle: both halves show it.
        number = 1;
    } else {
        const qint64 middle = half + half / 2;
        number = left ? middle - 1 - position : middle + position;
    }
    return static_cast<int>(number);
}

bool GF_WachlarzProjekt::SkipEmptyFrame(int generation) const
{
    return generation > 2 && SkipEmptyFrames;
}

bool GF_WachlarzProjekt::SkipEmptyFramePoster(int generation) const
{
    return !PosterPreviewFlag && SkipEmptyFrame(generation);
}

bool GF_WachlarzProjekt::FrameShown(qint64 number, int type, int generation) const
{
    return !SkipEmptyFramePoster(generation) || Persons.Find(number, type) != nullptr;
}

int GF_WachlarzProjekt::SexColor(int index, int sex) const
{
    if (index < 0 || index > 4)
        return 0;
    if (sex == -1)
        return PageSchematGraficznyKolory[static_cast<size_t>(10 + index)];
    if (IsMaleSex(sex))
        return PageSchematGraficznyKolory[static_cast<size_t>(5 + index)];
    if (IsFemaleSex(sex))
        return PageSchematGraficznyKolory[static_cast<size_t>(index)];
    return 0;
}

int GF_WachlarzProjekt::SexTextColor(int sex) const
{
    return SexColor(3, sex);
}

void ParseFontText(GF_WachlarzProjekt& project, const QString& fontText)
{
    project.CurrentFont = ParseFontText(fontText);
}
