#include "genealogy/UnionChoice.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "genealogy/VxBaza.h"

#include <QSet>

namespace {

// The proband's union ids in order, each once (a file may list a union twice).
QList<int> DistinctUnions(const VX_Osoba& proband)
{
    QList<int> ids;
    QSet<int> seen;
    for (int i = 0; i < proband.FamilyCount(); ++i) {
        const int id = proband.FamilyAt(i);
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

// The other partner's id when that person is in the database, else -1.
int KnownSpouse(const VX_Baza& base, const VX_Rodzina* family, int personId)
{
    if (!family)
        return -1;
    const VX_Osoba* spouse = base.FindPerson(family->Spouse(personId));
    return spouse ? spouse->Id : -1;
}

} // namespace

int CheckMarriageBook(UnionChooser& chooser)
{
    if (!gProjekt || !gVXBaza)
        return 0;
    GF_WachlarzProjekt& project = *gProjekt;
    VX_Baza& base = *gVXBaza;
    if (IsEditionJW() || !project.ProbanKsiegaMalzenska)
        return 1;

    const VX_Osoba* proband = base.FindPerson(project.ProbantID);
    if (!proband || proband->FamilyCount() == 0)
        return 0;

    const QList<int> unions = DistinctUnions(*proband);
    int chosen = -1;
    if (unions.size() == 1) {
        chosen = unions.first();
    } else {
        const int previous = project.ProbandUnionId;
        project.ProbandUnionId = -1;
        QList<UnionChoiceEntry> entries;
        int defaultEntry = 0;
        for (int id : unions) {
            const VX_Rodzina* family = base.FindFamily(id);
            if (!family)
                continue;
            const VX_Osoba* spouse = base.FindPerson(family->Spouse(proband->Id));
            if (!spouse)
                continue;
            entries.append({spouse->FormatName(4), family->Id});
            if (chosen == -1)
                chosen = family->Id;
            if (family->Id == previous) {
                chosen = family->Id;
                defaultEntry = static_cast<int>(entries.size()) - 1;
            }
        }
        if (entries.isEmpty())
            return 0;
        if (entries.size() > 1) {
            const int answer = chooser.ChooseUnion(UnionQuestion::Couple, entries, defaultEntry);
            if (answer < 0 || answer >= entries.size()) {
                project.ProbandUnionId = -1;
                return -1;
            }
            chosen = entries.at(answer).UnionId;
        }
    }

    project.ProbandUnionId = chosen;
    if (chosen == -1)
        return 0;
    // A partner the database does not hold cannot make the couple.
    project.ProbandSpouseId = KnownSpouse(base, base.FindFamily(chosen), proband->Id);
    return project.ProbandSpouseId == -1 ? 0 : 1;
}

int ChooseProbandUnion(UnionChooser& chooser, QList<VX_Rodzina*>& unionsWithChildren)
{
    unionsWithChildren.clear();
    if (!gProjekt || !gVXBaza)
        return -1;
    GF_WachlarzProjekt& project = *gProjekt;
    VX_Baza& base = *gVXBaza;
    if (!IsEditionZQ() || project.ProbanKsiegaMalzenska)
        return -1;

    const VX_Osoba* proband = base.FindPerson(project.ProbantID);
    if (!proband || proband->FamilyCount() == 0)
        return -1;
    project.ProbandUnionId = -1;

    QList<UnionChoiceEntry> entries;
    for (int id : DistinctUnions(*proband)) {
        VX_Rodzina* family = base.FindFamily(id);
        if (!family || family->ChildCount() == 0)
            continue;
        unionsWithChildren.append(family);
        const VX_Osoba* spouse = base.FindPerson(family->Spouse(proband->Id));
        entries.append({spouse ? spouse->FormatName(4) : QStringLiteral("N.N."), family->Id});
    }
    if (entries.isEmpty())
        return -1;

    const int unionEntries = static_cast<int>(entries.size());
    if (unionEntries > 1)
        entries.append({LangText("MSG_SHOW_ALL_CHILDREN"), -10});
    entries.append({LangText("MSG_PROJECT_WITHOUT_CHILDREN"), -1});
    const int last = static_cast<int>(entries.size()) - 1;

    const int answer = chooser.ChooseUnion(UnionQuestion::ProbandChildren, entries, last);
    if (answer < 0 || answer >= last)
        return -1;
    return entries.at(answer).UnionId;
}
