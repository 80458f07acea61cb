#pragma once

#include <QList>
#include <QString>

class VX_Rodzina;

// The two questions about the proband's unions, asked through the main window's task dialogs.
enum class UnionQuestion {
    Couple,           // family mode: which union makes the couple ("Wybor związku")
    ProbandChildren,  // poster: from which union the children are shown ("Wybór związku")
};

// One radio entry of a union dialog: its text and the union id (or -10 / -1 for the poster's
// "all children" and "without children" entries).
struct UnionChoiceEntry {
    QString Text;
    int UnionId = -1;
};

// The main window fills this with its task dialogs; tests fill it with a scripted fake.
class UnionChooser {
public:
    virtual ~UnionChooser() = default;
    // Shows the question's dialog with the entries in order and the entry at defaultEntry
    // selected. Returns the position of the chosen entry, or -1 when the user cancels.
    virtual int ChooseUnion(UnionQuestion question, const QList<UnionChoiceEntry>& entries, int defaultEntry) = 0;
};

// Family mode of editions XF and ZQ: which union of gProjekt's proband makes the couple.
// Stores the union in ProbandUnionId and the other partner in ProbandSpouseId. Returns 1 when
// the couple is set (also at once outside family mode and in edition JW), 0 when there is no
// usable union (no proband, no union, no partner in the database; nothing shown), -1 when the
// user cancels (ProbandUnionId -1).
int CheckMarriageBook(UnionChooser& chooser);

// Poster without family mode: from which union of the proband the children are shown.
// Empties unionsWithChildren and fills it with the proband's unions that have children, in
// the proband's order (pointers into gVXBaza). Returns a union id, -10 for the children of
// all unions, or -1 for none (no such union, "Projekt bez dzieci probanta", cancelled, or
// another edition or family mode). Sets gProjekt's ProbandUnionId to -1 when it asks.
int ChooseProbandUnion(UnionChooser& chooser, QList<VX_Rodzina*>& unionsWithChildren);
