#pragma once

#include "genealogy/VxModel.h"
#include "windows/PersonChooser.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <memory>
#include <vector>

class Prompter;
class QTreeWidgetItem;

namespace Ui {
class TFormListaOsobGQ;
}

// The person chooser: loads the data file it is handed into gVXBaza, lists the persons
// under a word filter and five boxes (at most 200 rows unless the user asks for all), sorts
// by a clicked column, previews the selected person's photo and hands the choice back.
class TFormListaOsobGQ : public QDialog, public PersonChooser {
    Q_OBJECT

public:
    explicit TFormListaOsobGQ(Prompter& ask, QWidget* parent = nullptr);
    ~TFormListaOsobGQ() override;

    // PersonChooser.
    void SetSingleChoice(bool single) override { SingleChoice = single; }
    void Prepare(const QString& dataFile, bool refillOnActivate, const QString& downloadFolder) override;
    void ShowModal() override;
    void ActivateWithoutShowing() override { FormActivate(false); }
    QList<int>& ChosenIds() override { return m_chosenIds; }
    QString& ChosenReference() override { return m_chosenReference; }
    void ForgetLoadedFile() override { LoadedFile.clear(); }

    // With asWindowEvent the filter is cleared (and the list filled) after a new load.
    void FormActivate(bool asWindowEvent);
    void FillList();
    // "Wyczyść (F10)": every box but the photo box checked, no words; the 200-row box stays.
    void ClearFilter();
    // A click on a column header: sorts the database by the column's key and refills.
    void ColumnClick(int column);
    // Takes the selected rows as the choice and closes.
    void ChoosePerson();
    // The preview of the selected row's photo and texts (the timer's work).
    void ShowPhoto();

    bool SingleChoice = false;
    QString DataFile;
    QString DownloadFolder;
    QString LoadedFile;
    bool LoadPending = false;
    bool FileChanged = false;
    bool RefillOnActivate = false;
    bool FirstShow = true;
    bool SortAscending = true;
    QTimer TimerPokazZdjecie;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    bool PassesBoxes(const VX_Osoba& person) const;
    void AddRow(const VX_Osoba& person);
    void SetSortMark(int column, bool ascending);
    void ShowPreview(const VX_Osoba* person);

    std::unique_ptr<Ui::TFormListaOsobGQ> ui;
    Prompter& m_ask;
    QList<int> m_chosenIds;
    QString m_chosenReference;
    std::vector<VX_Osoba> m_rowPersons;  // each row's own copy of its person
    int m_markedColumn = -1;             // the column carrying the sort mark
    bool m_loading = false;
    QImage PreviewBitmap;
};

extern TFormListaOsobGQ* FormListaOsobGQ;
