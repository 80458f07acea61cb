#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TFormMiejscaSlownik;
}
class PlacePhraseDictionary;
class Prompter;

// The whole place-phrase dictionary in a grid of place and phrase: Insert adds a row,
// Ctrl+Delete removes one, "Zapisz" writes the grid into the list handed in, "Anuluj" closes,
// and never writes unasked. The caller writes the list to its file afterwards when ListSaved
// is set.
class TFormMiejscaSlownik : public QDialog {
    Q_OBJECT

public:
    explicit TFormMiejscaSlownik(Prompter& ask, QWidget* parent = nullptr);
    ~TFormMiejscaSlownik() override;

    // Refills the grid from PlaceList when FillPending is set.
    void FormActivate();
    void SetModified(bool flag);
    void AdvGlowButton2Click();
    void AdvGlowButtonUsunClick();
    void ButtonAktywujClick();
    // Closes as every other way does: after a change it asks first (reject).
    void AdvGlowButtonAnulujClick();
    // The grid's rows (a cell still being edited included) in order into PlaceList: names trimmed, empty names and repeated names
    // (letter case ignored) dropped, phrases trimmed.
    void SaveList();
    // Closing the window after a change asks whether to save: Yes saves as "Zapisz" does
    // (the cell still being edited too) and closes, No closes without saving, Cancel keeps it
    // open.
    void reject() override;

    PlacePhraseDictionary* PlaceList = nullptr;
    bool FillPending = false;
    bool ListSaved = false;
    bool DictionaryModified = false;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RemoveCurrentRow();
    void CommitOpenCell();

    std::unique_ptr<Ui::TFormMiejscaSlownik> ui;
    Prompter& m_ask;
    bool m_filling = false;
};

extern TFormMiejscaSlownik* FormMiejscaSlownik;
