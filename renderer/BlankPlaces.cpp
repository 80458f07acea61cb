#include "renderer/BlankPlaces.h"

#include "foundation/Gfprojektunit.h"
#include "genealogy/VxModel.h"

bool ShowsBlankForms(const GF_WachlarzProjekt& project)
{
    return project.DanePrzodkowTypKsiegi == 1 || project.DanePrzodkowAddOneGeneration != 0 ||
           project.DanePrzodkowWyrownajPokolenia;
}

bool IsOmittedBlank(const GF_WachlarzProjekt& project, const VX_Osoba& person)
{
    return person.Id == -1 && person.RepeatMark == 0 && person.Generation > 1 && !ShowsBlankForms(project);
}
