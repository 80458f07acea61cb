#pragma once

#include "foundation/Zqosoba.h"
#include "windows/Seams.h"

#include <QColor>
#include <QDialog>
#include <QHash>

#include <memory>

class QLineEdit;

namespace Ui {
class TFormDaneOsobyBasic;
}

// The modal form in which the user enters or edits one person of the poster: an ancestor, a
// person of the couple at the centre or a child. Saving writes the project's persons
// directly (and the marriage data of the partner); the delete buttons only ask the chart
// window to delete.
class TFormDaneOsobyBasic : public QDialog {
    Q_OBJECT

public:
    explicit TFormDaneOsobyBasic(Prompter& ask, QWidget* parent = nullptr);
    ~TFormDaneOsobyBasic() override;

    // Before each opening: the position and kind of the clicked box (-1 of kind 3 a new child).
    void SetPosition(int number, int kind);
    // Loads the person once after SetPosition (showing the form runs it).
    void FormActivate();
    void LoadPerson();
    // Validates and stores; closes with OK on success.
    void ButtonSaveClick();

    // The colour of a sex's box on the poster.
    static QColor SexColor(int sex);

    int PersonNumber = 0;
    int PersonKind = 0;
    bool SpouseSection = true;
    bool ReloadPending = false;
    bool DeleteRequested = false;
    ZQ_Osoba WorkRecord;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSexButtons();
    void ApplySexColor();
    void SetSex(int sex);
    void UpdateDeathFields();
    // Leaving the surname: an empty maiden name takes it.
    void FillMaidenName();
    void PaintPhoto();
    void AddPhoto();
    void RemovePhoto();
    void RequestDelete();
    // False after telling the user the message and focusing the field.
    bool Check(bool valid, QWidget* field, const QString& message);
    void ShowDate(QLineEdit* field, const VXData& date);
    // The date of a field: while its text is the one shown, the date shown, also one no
    // typed text holds (a date kept as written); else the text read as typed. False when
    // the text does not read.
    bool ReadDate(const QLineEdit* field, VXData& date) const;
    bool NameKeyPress(QLineEdit* box, QKeyEvent* key);
    bool MemoKeyPress(QKeyEvent* key);

    // A date as a field showed it.
    struct ShownDate {
        QString Text;
        VXData Date;
    };

    std::unique_ptr<Ui::TFormDaneOsobyBasic> ui;
    Prompter& m_ask;
    QHash<const QLineEdit*, ShownDate> m_shownDates;
};
