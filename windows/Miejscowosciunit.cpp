#include "windows/Miejscowosciunit.h"

#include "foundation/LangManager.h"
#include "ui_Miejscowosciunit.h"
#include "windows/Seams.h"

TFormMiejscowosciSlownik* FormMiejscowosciSlownik = nullptr;

TFormMiejscowosciSlownik::TFormMiejscowosciSlownik(Prompter& ask, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormMiejscowosciSlownik>())
    , m_ask(ask)
{
    ui->setupUi(this);
    connect(ui->AdvOfficeRadioButtonDomyslna, &QRadioButton::clicked, this, [this] { ShowChoice(false); });
    connect(ui->AdvOfficeRadioButtonWlasna, &QRadioButton::clicked, this, [this] { ShowChoice(true); });
    connect(ui->ButtonAktywuj, &QPushButton::clicked, this, &TFormMiejscowosciSlownik::ButtonAktywujClick);
    connect(ui->AdvGlowButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    ui->EditWlasna->hide();
}

TFormMiejscowosciSlownik::~TFormMiejscowosciSlownik() = default;

bool TFormMiejscowosciSlownik::DefaultForAllChosen() const
{
    return ui->AdvOfficeRadioButtonDomyslna->isChecked() && ui->AdvOfficeCheckBoxDomyslneDlaAll->isChecked();
}

void TFormMiejscowosciSlownik::SetPlace(const QString& place, const QString& defaultPhrase)
{
    PlaceName = place;
    DefaultPhrase = defaultPhrase;
    ChosenPhrase.clear();
}

void TFormMiejscowosciSlownik::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TFormMiejscowosciSlownik::FormActivate()
{
    ui->LabelMsc->setText(PlaceName);
    ui->LabelDomyslna->setText(DefaultPhrase);
    ui->EditWlasna->setText(QStringLiteral("w ") + PlaceName);
    ui->AdvOfficeRadioButtonDomyslna->setChecked(true);
    ShowChoice(false);
}

void TFormMiejscowosciSlownik::ShowChoice(bool own)
{
    ui->EditWlasna->setVisible(own);
    ui->LabelDomyslna->setVisible(!own);
    ui->AdvOfficeCheckBoxDomyslneDlaAll->setVisible(!own);
    ui->AdvOfficeCheckBoxDomyslneDlaAll->setChecked(false);
    if (own) {
        ui->EditWlasna->setFocus();
        ui->EditWlasna->deselect();
        ui->EditWlasna->end(false);
    }
}

void TFormMiejscowosciSlownik::ButtonAktywujClick()
{
    if (ui->AdvOfficeRadioButtonDomyslna->isChecked()) {
        ChosenPhrase = DefaultPhrase;
    } else if (ui->EditWlasna->text().isEmpty()) {
        m_ask.Message(gLangManager->Format(QStringLiteral("WPISZ_WLASNA_ODMIANE_MIEJSCA"), PlaceName));
        return;
    } else {
        ChosenPhrase = ui->EditWlasna->text();
    }
    accept();
}

bool DialogPlacePhraseAsker::AskPhrase(const QString& place, const QString& proposal, QString& chosen)
{
    m_form.SetPlace(place, proposal);
    if (m_form.exec() != QDialog::Accepted)
        return false;
    chosen = m_form.ChosenPhrase;
    return true;
}
