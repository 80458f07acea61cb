#pragma once

#include "windows/Seams.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class TFormUstawienia;
}

// The program settings window: data folder, default data file, version check, date format
// and prefixes, photo scaling. Its values live in the program-wide globals; the main window
// writes them to the program settings file when the program ends.
class TFormUstawienia : public QDialog {
    Q_OBJECT

public:
    explicit TFormUstawienia(WindowSeams& seams, QWidget* parent = nullptr);
    ~TFormUstawienia() override;

    void LoadControls();
    // False, after saying so, when the data folder cannot be created: nothing is applied and
    // the window stays open.
    bool ApplyControls();

    // Loads a Trevmoor or GEDCOM file into gVXBaza. False after telling the user why: no
    // file name given, or the file could not be read.
    bool LoadVXDataFile(const QString& fileName);

    int Mode = 6;            // the tag of the menu item that opened the window
    bool Activated = false;  // the controls were loaded at this opening

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void AdvGlowButton3Click();
    void DomyslnyPlikVXGlobal();

    std::unique_ptr<Ui::TFormUstawienia> ui;
    WindowSeams& m_seams;
};

// One step of an up-down button beside a numeric edit: a whole unit when the caret stands
// before the decimal separator, a tenth after it (without the focus a tenth, or a unit when
// the edit's "tag" property is 1), kept within min and max; the stepped part is selected.
void ClampNumericEdit(QLineEdit* edit, bool up, double min, double max);

// When check is false, tells the user the message and puts the focus on the control.
// Returns check.
bool ShowInvalidAndFocus(Prompter& ask, QWidget* control, const QString& message, bool check);

extern TFormUstawienia* FormUstawienia;
