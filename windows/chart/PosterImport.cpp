/*
 * Fills the poster's persons from a genealogy data file. ImportPosterPersons saves a snapshot of
 * the project, then sets the proband and the number of generations from the poster view. It then
 * picks the union, builds the ancestor side or sides through BuildBookTree and appends children or
 * siblings as Type 3 persons up to a limit. Whenever the import stops, the snapshot is put back.
 * Small helpers map a view to and from the project's two flags and give its generation count.
 */
#include "windows/chart/PosterImport.h"


#include "foundation/Gfprojektunit.h"
#include "foundation/Http_manager.h"
#include "foundation/LangManager.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/PosterPersons.h"
#include "genealogy/UnionChoice.h"
#include "genealogy/VxBaza.h"

#include <QDir>

#include <utility>

namespace {

// What an import changes, kept so that a stopped import can put it back.
struct PosterState {
    // The whole persons base is copied, so Restore can replace it completely.
    explicit PosterState(const GF_WachlarzProjekt& project)
        : Persons(project.Persons), ProbantID(project.ProbantID), UnionId(project.ProbandUnionId),
          SpouseId(project.ProbandSpouseId), MaxGeneration(project.DanePrzodkowMaxGeneration),
          Siblings(project.ProbandAndSiblings)
    {
    }
    void Restore(GF_WachlarzProjekt& project) const
    {
        project.Persons = Persons;
        project.ProbantID = ProbantID;
        project.ProbandUnionId = UnionId;
        project.ProbandSpouseId = SpouseId;
        project.DanePrzodkowMaxGeneration = MaxGeneration;
        project.ProbandAndSiblings = Siblings;
    }

    ZQ_Baza Persons;
    int ProbantID;
    int UnionId;
    int SpouseId;
    int MaxGeneration;
    QList<int> Siblings;
};

// Appends the children of a family as poster persons of Type 3, numbered on from number,
// until the limit; a child missing from the data takes no number. False when the limit cut.
bool AddChildren(GF_WachlarzProjekt& project, VX_Baza& base, int familyId, int limit, int& number)
{
    const VX_Rodzina* family = base.FindFamily(familyId);
    // An unknown family adds nobody and is not counted as a cut.
    if (!family)
        return true;
    for (int i = 0; i < family->ChildCount(); ++i) {
        const VX_Osoba* child = base.FindPerson(family->ChildAt(i));
        if (!child)
            continue;
        // The limit is checked only for children found in the data, and number is raised before
        // use, so numbering starts at 1. With limit 7 and number 0, children get 1 to 7 and an
        // eighth child returns false.
        if (number >= limit)
            return false;
        ++number;
        const QString photo = base.ResolveMediaPath(base.PhotoPathById(child->DefaultPhoto, true));
        AddFromVX(project.Persons, *child, nullptr, number, 3, photo);
    }
    return true;
}

bool BuildSide(BookTreeHost& host, const QString& dataFile, int personId, bool reset, int type)
{
    BookTreeRequest request;
    // Only the first side is built with Reset, so the spouse's side is added to it instead of
    // replacing it.
    request.Reset = reset;
    request.DataFile = dataFile;
    request.ProbandId = personId;
    request.PosterPersonType = type;
    return BuildBookTree(host, request) != -1;
}

} // namespace

PosterView CurrentPosterView(const GF_WachlarzProjekt& project)
{
    // Couple takes precedence over the siblings flag.
    if (project.ProbanKsiegaMalzenska)
        return PosterView::Couple;
    return project.ProbantAddRodzenstwo ? PosterView::Siblings : PosterView::Proband;
}

void SetPosterView(GF_WachlarzProjekt& project, PosterView view)
{
    project.ProbanKsiegaMalzenska = view == PosterView::Couple;
    project.ProbantAddRodzenstwo = view == PosterView::Siblings;
}

int PosterGenerations(PosterView view, bool addOne)
{
    // For example, the proband view with addOne gives 6 + 1 = 7.
    return (view == PosterView::Couple ? 5 : 6) + (addOne ? 1 : 0);
}

bool ImportPosterPersons(BookTreeHost& host, const QString& dataFile, int probandId)
{
    if (!gProjekt || !gVXBaza)
        return false;
    GF_WachlarzProjekt& project = *gProjekt;
    const PosterState before(project);
    // stop puts the snapshot back and returns false, so each failing step can simply return
    // stop().
    const auto stop = [&] {
        before.Restore(project);
        return false;
    };

    const PosterView view = CurrentPosterView(project);
    project.ProbandUnionId = -1;
    project.ProbandSpouseId = -1;
    project.ProbantID = probandId;
    project.DanePrzodkowMaxGeneration = PosterGenerations(view, project.AddOneGeneration);
    // A new id is made only when the project has neither a file name nor a temporary folder.
    if (project.KsiegaFileName.isEmpty() && project.TempFolderId.isEmpty())
        project.TempFolderId = NewProjectUuid();

    // Union ids, not pointers: every build loads the data file anew.
    QList<int> childUnions;
    if (view == PosterView::Couple) {
        // A result of 0 is reported to the user before stopping. Any other result except 1 stops
        // without a message.
        const int couple = CheckMarriageBook(host);
        if (couple == 0)
            host.ShowMessage(LangText("BLAD_USTAWIEN_DRZEWO_PRZODKOW_WIDOK_MALZENSKI"));
        if (couple != 1)
            return stop();
        // The man is always person 1 of Type 1.
        const VX_Osoba* chosen = gVXBaza->FindPerson(project.ProbantID);
        if (chosen && chosen->IsFemale())
            std::swap(project.ProbantID, project.ProbandSpouseId);
        childUnions.append(project.ProbandUnionId);
    } else if (view == PosterView::Proband) {
        QList<VX_Rodzina*> unions;
        const int choice = ChooseProbandUnion(host, unions);
        for (const VX_Rodzina* family : unions) {
            // A choice of -10 takes every listed union; any other value takes only the union with
            // that id.
            if (choice == -10 || family->Id == choice)
                childUnions.append(family->Id);
        }
    }

    // The proband's side is built as Type 1; in the couple view the spouse's side follows as Type
    // 2.
    if (!BuildSide(host, dataFile, project.ProbantID, true, 1))
        return stop();
    if (view == PosterView::Couple && !BuildSide(host, dataFile, project.ProbandSpouseId, false, 2))
        return stop();

    int number = 0;
    if (view == PosterView::Siblings) {
        const VX_Rodzina* parents = gVXBaza->FindParentsFamily(project.ProbantID);
        // Reaching the limit only shows a message; the import still succeeds with the persons
        // added so far.
        if (parents && !AddChildren(project, *gVXBaza, parents->Id, kMaxImportSiblings, number))
            host.ShowMessage(LangText("LABEL_MAX_IMPORT_SIBLINGS"));
    } else {
        // One counter runs across all unions, so the children limit covers them together, and the
        // first cut ends the loop.
        for (const int familyId : childUnions) {
            if (!AddChildren(project, *gVXBaza, familyId, kMaxImportChildren, number)) {
                host.ShowMessage(LangText("LABEL_MAX_IMPORT_CHILDREN"));
                break;
            }
        }
    }
    return true;
}
