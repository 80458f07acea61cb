#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TFormPoleTekstowe;
}
class Prompter;

// Edits a titled block of plain text (an additional page of a book). "Zastosuj" takes the
// text; closing after a change asks whether to take it.
class TFormPoleTekstowe : public QDialog {
    Q_OBJECT

public:
    explicit TFormPoleTekstowe(Prompter& ask, QWidget* parent = nullptr);
    ~TFormPoleTekstowe() override;

    // Fills the editor for the next opening and clears the flags. A text without any CR LF
    // has its bare line feeds shown as line breaks; one with CR LF is taken as it stands.
    void LoadText(const QString& text, const QString& title);
    void BitBtn1Click();
    // Closing (also "Zamknij" and Esc) after a change of the text asks; Cancel keeps it open.
    void reject() override;

    bool TextModified = false;
    bool Applied = false;
    QString ResultText;
    QString ResultTitle;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Apply();

    std::unique_ptr<Ui::TFormPoleTekstowe> ui;
    Prompter& m_ask;
    bool m_loading = false;
};

extern TFormPoleTekstowe* FormPoleTekstowe;
