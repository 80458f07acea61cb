#pragma once

#include <QList>
#include <QString>

// The person chooser as its callers see it: the book designer and the chart import hand it
// the data file, show it (or let it only load the file) and read the choice back. The
// program gives them the chooser window; tests give them a scripted one.
class PersonChooser {
public:
    virtual ~PersonChooser() = default;

    // Takes effect at the next show.
    virtual void SetSingleChoice(bool single) = 0;
    // Remembers the file; the next activation loads it when it is not the file loaded last.
    virtual void Prepare(const QString& dataFile, bool refillOnActivate, const QString& downloadFolder) = 0;
    // Shows the chooser modally; afterwards an empty ChosenIds means nothing was chosen.
    virtual void ShowModal() = 0;
    // The activation without showing the window: loads the prepared file into gVXBaza.
    virtual void ActivateWithoutShowing() = 0;
    virtual QList<int>& ChosenIds() = 0;
    // GEDCOM reference of the last chosen person, with its "@" marks; empty for Trevmoor persons.
    virtual QString& ChosenReference() = 0;
    // Makes the next activation load the file again.
    virtual void ForgetLoadedFile() = 0;
};
