#include "windows/Settingsunit.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Unitdatatext.h"
#include "foundation/Utilfunction.h"
#include "genealogy/VxBaza.h"
#include "ui_Settingsunit.h"
#include "windows/DataLoadReport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStyledItemDelegate>
#include <QGridLayout>
#include <QLineEdit>

TFormUstawienia* FormUstawienia = nullptr;

namespace {

// The date formats' list shows each format with a day written in it; the setting stays the
// format alone.
class DateFormatExamples : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        const QString format = value.toString();
        return format + QStringLiteral("   (") + FormatDateWith(QDate(1999, 3, 5), format) + u')';
    }
};

} // namespace

TFormUstawienia::TFormUstawienia(WindowSeams& seams, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormUstawienia>())
    , m_seams(seams)
{
    ui->setupUi(this);
    ui->AdvGlowButton3->setProperty("tag", 1);
    ui->AdvComboBoxFormatDat->setItemDelegate(new DateFormatExamples(ui->AdvComboBoxFormatDat));
    connect(ui->AdvGlowButtonOK, &QPushButton::clicked, this, [this] {
        if (ApplyControls())
            accept();
    });
    connect(ui->AdvGlowButtonZastosuj, &QPushButton::clicked, this, &TFormUstawienia::ApplyControls);
    connect(ui->AdvGlowButtonAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->AdvGlowButton3, &QPushButton::clicked, this, &TFormUstawienia::AdvGlowButton3Click);
    connect(ui->AdvGlowButton6, &QPushButton::clicked, this, &TFormUstawienia::DomyslnyPlikVXGlobal);
}

TFormUstawienia::~TFormUstawienia() = default;

void TFormUstawienia::showEvent(QShowEvent* event)
{
    if (!Activated) {
        LoadControls();
        ui->AdvEditAutor->setVisible(false);
        ui->AdvEditPrefixMiejscePochowku->setVisible(false);
        ui->AdvOfficeCheckBoxWczytajMscZMiejsc->setVisible(IsEditionJW() || IsEditionXF());
        ui->AdvGlowButtonOK->setVisible(Mode != 1);
        ui->AdvGlowButtonZastosuj->setVisible(Mode != 1);
        ui->AdvOfficeCheckBoxSkalujZdjecia->setVisible(!IsEditionZQ());
        // The labels of the two hidden edits go with them.
        for (QWidget* edit : {static_cast<QWidget*>(ui->AdvEditAutor), static_cast<QWidget*>(ui->AdvEditPrefixMiejscePochowku)}) {
            auto* grid = qobject_cast<QGridLayout*>(edit->parentWidget()->layout());
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(edit), &row, &column, &rowSpan, &columnSpan);
            if (QLayoutItem* label = grid->itemAtPosition(row, 0); label && label->widget())
                label->widget()->setVisible(false);
        }
        Activated = true;
    }
    QDialog::showEvent(event);
}

void TFormUstawienia::hideEvent(QHideEvent* event)
{
    Activated = false;
    QDialog::hideEvent(event);
}

void TFormUstawienia::LoadControls()
{
    ui->AdvEditProjektFolder->setText(QDir::toNativeSeparators(gDataFolder));
    ui->AdvOfficeCheckBoxAutoNowaWersja->setChecked(gCheckNewVersion);
    ui->AdvOfficeCheckBoxSkalujZdjecia->setChecked(gScalePhotos);
    ui->AdvOfficeCheckBoxRokDodajR->setChecked(gDateAddSuffixR);
    ui->AdvOfficeCheckBoxWczytajMscZMiejsc->setChecked(gReadPlacesFromList);
    ui->AdvEditPlikDaneVXGlobal->setText(gVXDataFile);
    ui->AdvComboBoxFormatDat->setCurrentText(gDateFormatSetting);
    ui->AdvComboBoxPrefiksDataUr->setCurrentText(gBirthPrefix);
    ui->AdvComboBoxPrefiksDataZg->setCurrentText(gDeathPrefix);
    ui->AdvComboBoxPrefiksDataZw->setCurrentText(gMarriagePrefix);
    ui->AdvEditPrefixMiejscePochowku->setText(gBurialPrefix);
    ui->AdvTextSzerokoscZdjeciOsob->setText(EditNumberText(gPictureWidth, 2));
    ui->AdvEditAutor->setText(gAuthor);
}

bool TFormUstawienia::ApplyControls()
{
    const QString folder = QDir::fromNativeSeparators(ui->AdvEditProjektFolder->text());
    QString failed;
    const bool usable = SetDataFolders(folder + u'/', &failed);
    // A folder that is there but takes no files is named as such, not as one to be made.
    const QString refusal = QFileInfo(failed).isDir() ? LangText("MSG_FOLDER_BEZ_ZAPISU") : LangText("MSG_FOLDER_NIE_UTWORZONY");
    if (!ShowInvalidAndFocus(m_seams.Ask, ui->AdvEditProjektFolder, FormatChecked(refusal, {QDir::toNativeSeparators(failed)}), usable))
        return false;
    gPlacesFile = gProjectsFolder + QStringLiteral("/miejsca.txt");
    gCheckNewVersion = ui->AdvOfficeCheckBoxAutoNowaWersja->isChecked();
    gScalePhotos = ui->AdvOfficeCheckBoxSkalujZdjecia->isChecked();
    gDateAddSuffixR = ui->AdvOfficeCheckBoxRokDodajR->isChecked();
    gReadPlacesFromList = ui->AdvOfficeCheckBoxWczytajMscZMiejsc->isChecked();
    gVXDataFile = ui->AdvEditPlikDaneVXGlobal->text();
    gDateFormatSetting = ui->AdvComboBoxFormatDat->currentText();
    gBirthPrefix = ui->AdvComboBoxPrefiksDataUr->currentText();
    gDeathPrefix = ui->AdvComboBoxPrefiksDataZg->currentText();
    gMarriagePrefix = ui->AdvComboBoxPrefiksDataZw->currentText();
    gBurialPrefix = ui->AdvEditPrefixMiejscePochowku->text();
    gPictureWidth = TextToFloatDef(ui->AdvTextSzerokoscZdjeciOsob->text(), 3.0, true);
    gAuthor = ui->AdvEditAutor->text();
    return true;
}

void TFormUstawienia::AdvGlowButton3Click()
{
    const QString folder = m_seams.Ask.ChooseFolder(QStringLiteral("Wybór folderu"), ui->AdvEditProjektFolder->text());
    if (!folder.isEmpty())
        ui->AdvEditProjektFolder->setText(QDir::toNativeSeparators(folder + u'/'));
}

void TFormUstawienia::DomyslnyPlikVXGlobal()
{
    const QString file = m_seams.Ask.OpenFile(QString(), ui->AdvEditPlikDaneVXGlobal->text(),
                                              QStringLiteral("Pliki VX i GEDCOM (*.vx *.vx8 *.ged);;Plik VX (*.vx *.vx8);;Plik GEDCOM (*.ged)"));
    if (!file.isEmpty())
        ui->AdvEditPlikDaneVXGlobal->setText(file);
}

bool TFormUstawienia::LoadVXDataFile(const QString& fileName)
{
    if (fileName.isEmpty()) {
        m_seams.Ask.Message(LangText("MSG_NIE_MOZNA_WCZYTAC_DANYCH_Z_PLIKU_BRAK_PLIKU"));
        return false;
    }
    return LoadDataFileAndReport(m_seams.Ask, fileName, gDownloadFolder,
                                 FormatChecked(LangText("MSG_NIE_MOZNA_WCZYTAC_DANYCH_Z_PLIKU"), {fileName}));
}

void ClampNumericEdit(QLineEdit* edit, bool up, double min, double max)
{
    const auto separatorPosition = [](const QString& text) {
        qsizetype at = text.indexOf(u'.');
        if (at < 0)
            at = text.indexOf(u',');
        return at < 0 ? text.size() : at + 1;
    };
    double value = std::clamp(TextToFloatDef(edit->text(), 0.0, true), min, max);
    qsizetype separator = separatorPosition(edit->text());
    double step = edit->cursorPosition() < separator ? 1.0 : 0.1;
    if (!edit->hasFocus())
        step = edit->property("tag").toInt() == 1 ? 1.0 : 0.1;
    value = up ? std::min(value + step, max) : std::max(value - step, min);
    edit->setText(EditNumberText(value, 2));
    separator = separatorPosition(edit->text());
    if (!edit->hasFocus() && edit->focusPolicy() != Qt::NoFocus)
        edit->setFocus();
    if (step == 1.0)
        edit->setSelection(0, int(separator - 1));
    else
        edit->setSelection(int(separator), int(edit->text().size() - separator));
}

bool ShowInvalidAndFocus(Prompter& ask, QWidget* control, const QString& message, bool check)
{
    if (!check) {
        ask.Message(message);
        control->setFocus();
    }
    return check;
}
