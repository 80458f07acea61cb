#pragma once

#include "foundation/Phrases.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TFormMiejscowosciSlownik;
}
class Prompter;

// The question for the phrase of a place the dictionary lacks, asked while a book is made:
// keep the proposed phrase (perhaps for every further place too) or type an own one.
class TFormMiejscowosciSlownik : public QDialog {
    Q_OBJECT

public:
    explicit TFormMiejscowosciSlownik(Prompter& ask, QWidget* parent = nullptr);
    ~TFormMiejscowosciSlownik() override;

    // True when the last showing was left with the proposal chosen for all later places.
    bool DefaultForAllChosen() const;
    // The place and proposal of the next showing; empties ChosenPhrase.
    void SetPlace(const QString& place, const QString& defaultPhrase);
    void FormActivate();
    // Accepts with ChosenPhrase set; an empty own phrase is refused with a message.
    void ButtonAktywujClick();

    QString PlaceName;
    QString DefaultPhrase;
    QString ChosenPhrase;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowChoice(bool own);

    std::unique_ptr<Ui::TFormMiejscowosciSlownik> ui;
    Prompter& m_ask;
};

// The narrative's place question answered through the dialog.
class DialogPlacePhraseAsker : public PlacePhraseAsker {
public:
    explicit DialogPlacePhraseAsker(TFormMiejscowosciSlownik& form) : m_form(form) {}
    bool DefaultForAllChosen() const override { return m_form.DefaultForAllChosen(); }
    bool AskPhrase(const QString& place, const QString& proposal, QString& chosen) override;

private:
    TFormMiejscowosciSlownik& m_form;
};

extern TFormMiejscowosciSlownik* FormMiejscowosciSlownik;
