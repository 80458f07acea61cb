#pragma once

#include "genealogy/Descendants.h"
#include "genealogy/UnionChoice.h"

#include <QString>

class GF_WachlarzProjekt;

// What the builder asks of the windows: loading the data file through the program settings
// window (which tells the user itself why a load failed), message boxes, and the union
// dialogs of the main window. Tests fill it with a scripted fake.
class BookTreeHost : public UnionChooser {
public:
    // Loads the data file into gVXBaza; false after the user has been told why it failed.
    virtual bool LoadDataFile(const QString& fileName) = 0;
    // Shows a message box with the text.
    virtual void ShowMessage(const QString& text) = 0;
};

// One build of the book tree.
struct BookTreeRequest {
    bool Reset = true;               // start from an empty tree, pages, proband list and person base
    QString DataFile;                // loaded through the host unless ProbandId is -1
    int ProbandId = -1;              // -1: the empty book of the project's typed name and sex
    QString ProbandReference;        // a GEDCOM reference finds the proband instead of the id
    bool Paginate = false;           // set the chart page depths and cut the chart pages
    int PosterPersonType = 1;        // 1 the proband's side, 2 the spouse's side of a family poster
    int MaxDescendantNodes = DescendantsWalk::DefaultMaxNodes;
};

// Builds gBookTree for gProjekt from gVXBaza: edition JW the ancestors (Sosa numbers, the
// siblings, blank parents, repeat placeholders for an ancestor met again), ZQ the same
// ancestors registered in the project's person base, XF the descendants; with ProbandId -1
// the empty book. Returns 1 when the tree is built (a message tells the user when a bound cut
// the book), -1 when the build stopped: the data file did not load (BLAD_WCZYTANIA_DANYCH),
// the proband is not in it (BRAK_DANYCH_PROBANTA_W_PLIKU), family mode of XF has no usable
// union (BLAD_USTAWIEN_FENWARDEN_MALZENSKIEJ), or the user cancelled the union choice
// (no message). A build that stops leaves the tree, its pages and the person base as they were.
int BuildBookTree(BookTreeHost& host, const BookTreeRequest& request);

// Appends a person id to the project's proband-and-siblings list.
void AddProbandSibling(GF_WachlarzProjekt& project, int personId);
