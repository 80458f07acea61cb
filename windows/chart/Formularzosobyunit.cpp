/*
 * Runs the modal person form. The chart calls SetPosition first, and showing the form then loads
 * the stored person, or a new one whose sex comes from the position, into WorkRecord and the
 * widgets. Save validates the fields, writes WorkRecord into the project's persons and copies the
 * marriage date and place to the partner. The delete buttons only set DeleteRequested and accept,
 * so the caller does the deletion. Each date field remembers the date it was shown with, so an
 * untouched field keeps its stored date. An event filter on the name boxes and the note
 * capitalises the first letter typed and moves focus on Enter.
 */
#include "windows/chart/Formularzosobyunit.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/Rotate.h"
#include "genealogy/PersonTexts.h"
#include "renderer/Gfwachlarzdraw.h"
#include "ui_Formularzosobyunit.h"
#include "windows/chart/ChartPersons.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// The file dialog's filter: only jpg, jpeg and png files are offered.
const QString kPictureFilter = QStringLiteral("Plik graficzne (*.jpg *.jpeg *.png)");

// A key that types a lower-case letter into an empty or wholly selected box: the form starts
// every name with a capital.
bool CapitalKey(const QKeyEvent* key, bool emptyOrAllSelected)
{
    // The test text != text.toUpper() is true only for a character with a different capital. For
    // example "a" passes, while "A", "1" or a control character from Backspace do not, so those
    // keys keep their normal effect.
    const QString text = key->text();
    return emptyOrAllSelected && text.size() == 1 && text != text.toUpper();
}

bool EnterKey(const QKeyEvent* key)
{
    // Both the main Return key and the keypad Enter count.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// The six line edits and the note get this dialog as event filter, so eventFilter sees their key
// presses and the surname's focus loss. Both delete buttons lead to the same RequestDelete, and
// Button4 closes with reject.
TFormDaneOsobyBasic::TFormDaneOsobyBasic(Prompter& ask, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TFormDaneOsobyBasic>())
    , m_ask(ask)
{
    ui->setupUi(this);
    for (QLineEdit* box : {ui->AdvComboBoxImie, ui->AdvComboBoxNazwisko, ui->AdvComboBoxRodowe,
                           ui->AdvComboBoxDataUrMiejsce, ui->AdvEditDataSmierciMiejsce, ui->AdvEditZwMiejsce})
        box->installEventFilter(this);
    ui->MemoNote->installEventFilter(this);
    // Daughter is sex 0 and son is sex 1, the same Plec values that LoadPerson and ShowSexButtons
    // use.
    connect(ui->SpeedButtonCorka, &QPushButton::clicked, this, [this] { SetSex(0); });
    connect(ui->SpeedButtonSyn, &QPushButton::clicked, this, [this] { SetSex(1); });
    connect(ui->CheckBoxOsobaZmarla, &QCheckBox::toggled, this, &TFormDaneOsobyBasic::UpdateDeathFields);
    connect(ui->SpeedButtonZdjecieDodaj, &QPushButton::clicked, this, &TFormDaneOsobyBasic::AddPhoto);
    connect(ui->SpeedButtonZdjecieUsun, &QPushButton::clicked, this, &TFormDaneOsobyBasic::RemovePhoto);
    connect(ui->ButtonUsunOsobeRamke, &QPushButton::clicked, this, &TFormDaneOsobyBasic::RequestDelete);
    connect(ui->ButtonUsunOsobeBezRamki, &QPushButton::clicked, this, &TFormDaneOsobyBasic::RequestDelete);
    connect(ui->ButtonSave, &QPushButton::clicked, this, &TFormDaneOsobyBasic::ButtonSaveClick);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDaneOsobyBasic::~TFormDaneOsobyBasic() = default;

// Called before each opening. It clears DeleteRequested so that an earlier delete does not carry
// over to this opening.
void TFormDaneOsobyBasic::SetPosition(int number, int kind)
{
    DeleteRequested = false;
    PersonNumber = number;
    PersonKind = kind;
    const bool familyMode = gProjekt->ProbanKsiegaMalzenska;
    // There is no spouse section for a child, nor for person 1 outside family mode. For example,
    // outside family mode kind 1 number 1 gives false and kind 1 number 2 gives true.
    SpouseSection = !(kind == 3 || (!familyMode && number == 1));
    // A new child takes the next free number: with 4 children stored, -1 becomes 5.
    if (kind == 3 && number == -1)
        PersonNumber = ChildCount(gProjekt->Persons) + 1;
    // ReloadPending makes the next FormActivate load the person once.
    ReloadPending = true;
}

void TFormDaneOsobyBasic::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormDaneOsobyBasic::FormActivate()
{
    // The person loads only after a SetPosition. Showing the form again without SetPosition keeps
    // what the widgets hold.
    if (ReloadPending) {
        LoadPerson();
        ui->AdvComboBoxImie->setFocus();
    }
    ReloadPending = false;
}

void TFormDaneOsobyBasic::LoadPerson()
{
    GF_WachlarzProjekt& project = *gProjekt;
    const bool familyMode = project.ProbanKsiegaMalzenska;
    // The record is reset and then given the position, so a new person carries Type and Numer even
    // when nothing is stored.
    WorkRecord.Reset();
    WorkRecord.Type = PersonKind;
    WorkRecord.Numer = PersonNumber;
    ui->AdvGroupBoxWsp->setVisible(SpouseSection);
    ui->AdvEditZwData->clear();
    ui->AdvEditZwMiejsce->clear();
    // The partner's name is written only when a partner is found below, so it has to start empty.
    ui->AdvEditDaneWsp->clear();

    const ZQ_Osoba* stored = project.Persons.Find(PersonNumber, PersonKind);
    ui->ButtonUsunOsobeRamke->setVisible(stored && PersonKind == 3);
    ui->ButtonUsunOsobeBezRamki->setVisible(stored && PersonKind != 3);
    if (stored) {
        WorkRecord = *stored;
    } else {
        // A new person at an ancestor's place takes the sex of that place: fathers are even.
        WorkRecord.Plec = 2;
        // Worked example outside family mode: kind 1 number 6 is even and gets 1, the son value;
        // number 7 gets 0. In family mode, number 1 of kind 1 gets 1 and of kind 2 gets 0.
        // Children keep 2.
        const bool byParity = familyMode ? (PersonKind == 1 || PersonKind == 2) && PersonNumber > 1
                                         : PersonNumber > 1 && PersonKind != 3;
        if (byParity)
            WorkRecord.Plec = PersonNumber % 2 == 0 ? 1 : 0;
        else if (familyMode && PersonNumber == 1 && (PersonKind == 1 || PersonKind == 2))
            WorkRecord.Plec = PersonKind == 1 ? 1 : 0;
    }
    ShowSexButtons();
    ui->LabelEtykieta->clear();

    ui->AdvComboBoxImie->setText(WorkRecord.Imie);
    ui->AdvComboBoxDataUrMiejsce->setText(WorkRecord.UrMsc);
    ShowDate(ui->AdvComboBoxDataUr, WorkRecord.UrData);
    ShowDate(ui->AdvEditDataSmierci, WorkRecord.ZgData);
    ui->AdvEditDataSmierciMiejsce->setText(WorkRecord.ZgMsc);
    ShowDate(ui->AdvEditZwData, WorkRecord.ZwData);
    ui->AdvEditZwMiejsce->setText(WorkRecord.ZwMsc);
    // The partner's marriage date and place replace the record's own, because Save writes the same
    // values to both spouses.
    if (SpouseSection) {
        if (const ZQ_Osoba* partner = project.Persons.FindPartner(PersonNumber, PersonKind)) {
            ShowDate(ui->AdvEditZwData, partner->ZwData);
            ui->AdvEditZwMiejsce->setText(partner->ZwMsc);
            ui->AdvEditDaneWsp->setText(partner->FullName(gNameLanguage, gMaidenNamePrefix));
        }
    }
    ui->AdvComboBoxNazwisko->setText(WorkRecord.Nazwisko);
    ui->AdvComboBoxRodowe->setText(WorkRecord.Rodowe);
    ui->CheckBoxOsobaZmarla->setChecked(WorkRecord.Zg);
    ui->MemoNote->setPlainText(WorkRecord.GetNote());
    UpdateDeathFields();
    PaintPhoto();
    ApplySexColor();
}

void TFormDaneOsobyBasic::ShowSexButtons()
{
    // An exclusive button cannot be unchecked, so a sex not given would show the last one chosen.
    for (QPushButton* button : {ui->SpeedButtonCorka, ui->SpeedButtonSyn})
        button->setAutoExclusive(false);
    ui->SpeedButtonCorka->setChecked(WorkRecord.Plec == 0);
    ui->SpeedButtonSyn->setChecked(WorkRecord.Plec == 1);
    for (QPushButton* button : {ui->SpeedButtonCorka, ui->SpeedButtonSyn})
        button->setAutoExclusive(true);
    // Both buttons stay hidden for ancestors, where the else branch returns and the sex is set by
    // the position. Otherwise person 1 outside family mode gets woman and man labels, a child gets
    // sister and brother when siblings are added outside family mode, and any other child gets
    // daughter and son.
    ui->SpeedButtonCorka->hide();
    ui->SpeedButtonSyn->hide();
    const bool familyMode = gProjekt->ProbanKsiegaMalzenska;
    QString female;
    QString male;
    if (PersonNumber == 1 && PersonKind != 3 && !familyMode) {
        female = LangText("LABEL_FEMALE");
        male = LangText("LABEL_MAN");
    } else if (PersonKind == 3 && !familyMode && gProjekt->ProbantAddRodzenstwo) {
        female = LangText("LABEL_SIOSTRA");
        male = LangText("LABEL_BRAT");
    } else if (PersonKind == 3) {
        female = LangText("LABEL_CORKA");
        male = LangText("LABEL_SYN");
    } else {
        return;
    }
    ui->SpeedButtonCorka->setText(female);
    ui->SpeedButtonSyn->setText(male);
    ui->SpeedButtonCorka->show();
    ui->SpeedButtonSyn->show();
}

QColor TFormDaneOsobyBasic::SexColor(int sex)
{
    const GF_WachlarzDraw defaults;
    // Without a chart renderer, the colours of a default-constructed GF_WachlarzDraw are used.
    const GF_WachlarzDraw& draw = gWachlarzDraw ? *gWachlarzDraw : defaults;
    int colour = draw.UnknownBoxColor;
    if (GF_WachlarzDraw::IsFemale(sex))
        colour = draw.FemaleBoxColor;
    else if (GF_WachlarzDraw::IsMale(sex))
        colour = draw.MaleBoxColor;
    // The int keeps red in its low byte and blue in bits 16 to 23. For example 0x0000FF gives
    // QColor(255, 0, 0).
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void TFormDaneOsobyBasic::ApplySexColor()
{
    // The gradient runs from white at the top to the sex colour at the bottom. The object-name
    // selector keeps child widgets from taking the background.
    ui->AdvPanel3->setStyleSheet(
        QStringLiteral("QFrame#AdvPanel3 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 %1); }")
            .arg(SexColor(WorkRecord.Plec).name()));
}

void TFormDaneOsobyBasic::SetSex(int sex)
{
    // Only the record and the colour change here; the exclusive buttons already show the clicked
    // one as checked.
    WorkRecord.Plec = sex;
    ApplySexColor();
}

void TFormDaneOsobyBasic::UpdateDeathFields()
{
    // Death date and place can be edited only while the deceased box is checked. Save clears them
    // when the box is unchecked.
    const bool deceased = ui->CheckBoxOsobaZmarla->isChecked();
    ui->AdvEditDataSmierci->setEnabled(deceased);
    ui->AdvEditDataSmierciMiejsce->setEnabled(deceased);
}

void TFormDaneOsobyBasic::PaintPhoto()
{
    // The picture is drawn at the paint box's minimum size. The painter is scoped so it has
    // finished before the pixmap is set.
    QPixmap picture(ui->PaintBoxMotyw->minimumSize());
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        DrawImageFitted(painter, picture.rect(), 5, WorkRecord.PhotoPath(false));
    }
    ui->PaintBoxMotyw->setPixmap(picture);
    // Add is offered only while there is no photo; remove is enabled as soon as there is one.
    ui->SpeedButtonZdjecieDodaj->setVisible(WorkRecord.Zdjecia.isEmpty());
    ui->SpeedButtonZdjecieUsun->setEnabled(!WorkRecord.Zdjecia.isEmpty());
}

void TFormDaneOsobyBasic::AddPhoto()
{
    const QString file = m_ask.OpenFile(QString(), QString(), kPictureFilter);
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    // A picture that cannot be read would show as nothing on the poster: it is refused and
    // never copied into the project.
    LoadedPicture picture;
    QString error;
    if (!ReadPictureFile(file, ui->PaintBoxMotyw->minimumSize(), picture, &error)) {
        m_ask.Message(error);
        return;
    }
    // The record stores what ImportPhoto returns for the file and the project's multimedia folder,
    // not the chosen path itself.
    WorkRecord.AddPhoto(ImportPhoto(file, ProjectMultimediaFolder(gProjekt, gProjekt->KsiegaFileName, true)));
    PaintPhoto();
}

void TFormDaneOsobyBasic::RemovePhoto()
{
    if (WorkRecord.Zdjecia.isEmpty())
        return;
    // Only the first photo is removed.
    WorkRecord.Zdjecia.removeFirst();
    PaintPhoto();
}

void TFormDaneOsobyBasic::RequestDelete()
{
    // The caller sees Accepted together with DeleteRequested and performs the deletion itself.
    DeleteRequested = true;
    accept();
}

bool TFormDaneOsobyBasic::Check(bool valid, QWidget* field, const QString& message)
{
    if (!valid) {
        m_ask.Message(message);
        field->setFocus();
    }
    return valid;
}

void TFormDaneOsobyBasic::ShowDate(QLineEdit* field, const VXData& date)
{
    // The text and the date are kept together per field, so ReadDate can give back the exact date
    // while the text is unchanged.
    const ShownDate shown{date.FormatTyped(), date};
    field->setText(shown.Text);
    m_shownDates.insert(field, shown);
}

bool TFormDaneOsobyBasic::ReadDate(const QLineEdit* field, VXData& date) const
{
    const auto shown = m_shownDates.constFind(field);
    if (shown != m_shownDates.cend() && field->text() == shown->Text) {
        date = shown->Date;
        return true;
    }
    // A text that does not parse makes ParseTyped return -1, and the field is then reported as
    // invalid.
    return date.ParseTyped(field->text()) != -1;
}

void TFormDaneOsobyBasic::ButtonSaveClick()
{
    const bool deceased = ui->CheckBoxOsobaZmarla->isChecked();
    VXData death;
    VXData marriage;
    // The checks run in order and stop at the first failure, so the user sees one message at a
    // time. The surname must not be empty, while the first name may be. The death date is checked
    // only for a deceased person, and the marriage date only when the spouse section is shown.
    if (!Check(!ui->AdvComboBoxNazwisko->text().isEmpty(), ui->AdvComboBoxNazwisko, LangText("KOM_ENTER_VALID_NAME"))
        || !Check(ReadDate(ui->AdvComboBoxDataUr, WorkRecord.UrData), ui->AdvComboBoxDataUr,
                  LangText("KOM_ENTER_VALID_DATA_UR"))
        || !Check(!deceased || ReadDate(ui->AdvEditDataSmierci, death), ui->AdvEditDataSmierci,
                  LangText("KOM_ENTER_VALID_DATA_SMIERCI"))
        || !Check(!SpouseSection || ReadDate(ui->AdvEditZwData, marriage), ui->AdvEditZwData,
                  LangText("KOM_ENTER_VALID_DATA_ZWIAZKU")))
        return;

    WorkRecord.Imie = ui->AdvComboBoxImie->text();
    WorkRecord.UrMsc = ui->AdvComboBoxDataUrMiejsce->text();
    WorkRecord.Zg = deceased;
    // A person not marked deceased loses any death date and place.
    WorkRecord.ZgData = deceased ? death : VXData();
    WorkRecord.ZgMsc = deceased ? ui->AdvEditDataSmierciMiejsce->text() : QString();
    WorkRecord.Nazwisko = ui->AdvComboBoxNazwisko->text();
    WorkRecord.Rodowe = ui->AdvComboBoxRodowe->text();
    WorkRecord.SetNote(ui->MemoNote->toPlainText());
    if (SpouseSection) {
        WorkRecord.ZwData = marriage;
        WorkRecord.ZwMsc = ui->AdvEditZwMiejsce->text();
    }
    ZQ_Baza& persons = gProjekt->Persons;
    // An existing person is replaced whole; otherwise the record, which carries Type and Numer
    // from LoadPerson, is added.
    if (ZQ_Osoba* stored = persons.Find(PersonNumber, PersonKind))
        *stored = WorkRecord;
    else
        persons.Add(WorkRecord);
    if (SpouseSection) {
        // Both spouses carry the same marriage.
        if (ZQ_Osoba* partner = persons.FindPartner(PersonNumber, PersonKind)) {
            partner->ZwData = marriage;
            partner->ZwMsc = WorkRecord.ZwMsc;
        }
    }
    accept();
}

void TFormDaneOsobyBasic::keyPressEvent(QKeyEvent* event)
{
    // F3 works like Save, but only while Save is enabled. The event is accepted either way so it
    // goes no further.
    if (event->key() == Qt::Key_F3) {
        if (ui->ButtonSave->isEnabled())
            ui->ButtonSave->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormDaneOsobyBasic::FillMaidenName()
{
    if (ui->AdvComboBoxRodowe->text().isEmpty())
        ui->AdvComboBoxRodowe->setText(ui->AdvComboBoxNazwisko->text());
}

bool TFormDaneOsobyBasic::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the surname by any means fills an empty maiden name.
    if (event->type() == QEvent::FocusOut && watched == ui->AdvComboBoxNazwisko)
        FillMaidenName();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key, so the widget never receives it.
        if (watched == ui->MemoNote)
            return MemoKeyPress(key);
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            return NameKeyPress(box, key);
    }
    return QDialog::eventFilter(watched, event);
}

bool TFormDaneOsobyBasic::NameKeyPress(QLineEdit* box, QKeyEvent* key)
{
    // Enter is consumed and moves focus to the next field, so it cannot reach the dialog. On the
    // surname it first fills the maiden name.
    if (EnterKey(key)) {
        if (box == ui->AdvComboBoxNazwisko)
            FillMaidenName();
        focusNextChild();
        return true;
    }
    if (CapitalKey(key, box->text().isEmpty() || box->selectedText() == box->text())) {
        // insert replaces a whole selection, so the capital takes the place of the selected text.
        box->insert(key->text().toUpper());
        return true;
    }
    return false;
}

bool TFormDaneOsobyBasic::MemoKeyPress(QKeyEvent* key)
{
    const QString text = ui->MemoNote->toPlainText();
    // Escape is caught here so that it closes the form from inside the note.
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Enter moves on only while the note is empty; otherwise it reaches the note as a new line.
    if (EnterKey(key) && text.isEmpty()) {
        focusNextChild();
        return true;
    }
    if (CapitalKey(key, text.isEmpty() || ui->MemoNote->textCursor().selectedText() == text)) {
        ui->MemoNote->insertPlainText(key->text().toUpper());
        return true;
    }
    return false;
}
