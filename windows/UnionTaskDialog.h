#pragma once

#include "genealogy/UnionChoice.h"

#include <QDialog>

class QButtonGroup;

// The main window's task dialog for the proband's unions: the question, one radio button per
// entry, OK and Cancel.
class UnionTaskDialog : public QDialog {
    Q_OBJECT

public:
    UnionTaskDialog(UnionQuestion question, const QList<UnionChoiceEntry>& entries, int defaultEntry,
                    QWidget* parent = nullptr);

    // The position of the checked entry, -1 when none is checked.
    int ChosenEntry() const;

private:
    QButtonGroup* m_group;
};
