#include "renderer/BookContext.h"

#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/KrIndeks.h"

std::optional<BookContext> ProgramBookContext(GF_WachlarzProjekt& project)
{
    if (!gBookTree || !gVXBaza || !gIndeks)
        return std::nullopt;
    return BookContext{project, *gBookTree, *gVXBaza, *gIndeks};
}
