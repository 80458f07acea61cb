// The proband of the book: choosing it from the data file, the project name it gives, the
// blank-book proband, the data file and the suffixes of the proband text.
#include "windows/designer/Szablonwybor.h"
#include "windows/TrevmoorSettings.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectIdentity.h"
#include "foundation/TextFormat.h"
#include "foundation/Unitdatatext.h"
#include "foundation/Utilfunction.h"
#include "genealogy/VxBaza.h"
#include "ui_Szablonwybor.h"
#include "windows/PersonChooser.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

// It follows " & " in the proband text of a marriage book.
const QString kSpousePlaceholder = QStringLiteral("#IMIE_NAZWISKO_MALZONKA/I#");

} // namespace

// For example, base "Book" gives gProjectsFolder/Book.<gEditionTag>.
QString TFormSzablonWybor::ProjectPath(const QString& base) const
{
    return gProjectsFolder + u'/' + base + u'.' + gEditionTag;
}

// A free base is returned as is, and so is a taken one when the user does not answer Yes, which
// replaces that project. Example: with "Book" and "Book (2)" saved, Yes gives "Book (3)".
QString TFormSzablonWybor::VersionedName(const QString& question, const QString& base,
                                         const std::function<QString(int)>& numbered) const
{
    if (!QFileInfo::exists(ProjectPath(base)))
        return base;
    if (m_seams.Ask.Question(LangText("UWAGA"), question) != Prompter::Answer::Yes)
        return base;
    // Counting goes on as far as it must: a number already taken is never handed out again.
    for (int n = 2;; ++n) {
        const QString name = numbered(n);
        if (!QFileInfo::exists(ProjectPath(name)))
            return name;
    }
}

// Clearing ProjectFile sends the next save to the file of the new name. An empty name always gets
// a fresh identity.
void TFormSzablonWybor::NameBook(const QString& name)
{
    gProjekt->KsiegaFileName = name;
    gProjekt->ProjectFile.clear();
    // The project becomes the one its next save writes: the saved project of that name, which
    // the user chose to replace, or a new one, whose books are no other project's.
    const QString saved = name.isEmpty() ? QString() : ProjectIdentityOfFile(ProjectPath(name));
    gProjekt->ProjektID = saved.isEmpty() ? NewProjectIdentity() : saved;
    UpdateCaption();
}

// Manually the user picks in the chooser. Automatically the project's stored proband is used. A
// cancel or a failed load keeps the proband chosen before.
void TFormSzablonWybor::ChooseProband(bool automatic)
{
    if (Busy)
        return;
    const QString dataFile = ui->AdvEditPlikVX->text();
    if (dataFile.isEmpty()) {
        m_seams.Ask.Message(LangText("BRAK_PLIKU_DANYCH"));
        return;
    }
    if (!QFileInfo::exists(dataFile)) {
        m_seams.Ask.Message(FormatChecked(LangText("BRAK_PLIKU"), {dataFile}));
        return;
    }
    m_chooser.SetSingleChoice(true);
    m_chooser.Prepare(dataFile, false, gDownloadFolder);
    SetDateFormat(gDateFormatSetting, gDateAddSuffixR);
    const int previousId = ProbandId;
    const QString previousReference = ProbandReference;
    if (!automatic) {
        m_chooser.ShowModal();
    } else {
        {
            const auto idle = qScopeGuard([this] { SetBusy(false); });
            SetBusy(true, LangText("POSTEP_WCZYTYWANIE_DANYCH"));
            m_chooser.ActivateWithoutShowing();
        }
        // Clearing the current proband makes a stored id other than -1 count as changed below, so
        // it gets named like a fresh choice.
        m_chooser.ChosenIds().clear();
        m_chooser.ChosenReference() = gProjekt->GEDCOM_ID;
        m_chooser.ChosenIds().append(gProjekt->ProbantID);
        ProbandId = -1;
        ProbandReference.clear();
    }
    // An empty choice, or a data base holding another file than the edit names, restores the
    // previous proband.
    if (m_chooser.ChosenIds().isEmpty() || gVXBaza->OpenFile != dataFile) {
        ProbandId = previousId;
        ProbandReference = previousReference;
        return;
    }
    // The reference is stored without '@' marks, and they are added back for the GEDCOM lookup
    // below.
    const QString chosenReference = QString(m_chooser.ChosenReference()).remove(u'@');
    const bool gedcom = gVXBaza->IsGedcomSource();
    // GEDCOM sources compare references, while other sources compare ids.
    ProbandChanged = gedcom ? ProbandReference != chosenReference : m_chooser.ChosenIds().first() != ProbandId;
    ProbandId = m_chooser.ChosenIds().first();
    ProbandReference = chosenReference;
    // The key is the reference, or the id as a number when there is none. Both the message and the
    // project name use it.
    const QString key = ProbandReference.isEmpty() ? QString::number(ProbandId) : ProbandReference;

    const VX_Osoba* person = gedcom ? gVXBaza->FindPerson(ProbandId, u'@' + ProbandReference + u'@')
                                    : gVXBaza->FindPerson(ProbandId);
    if (!person) {
        // The choice did not hold: the proband chosen before stays, and the user is told.
        ProbandId = previousId;
        ProbandReference = previousReference;
        ProbandChanged = false;
        m_seams.Ask.Message(FormatChecked(LangText("MSG_PROBANT_NIE_ZNALEZIONY"), {key}));
        return;
    }
    // For GEDCOM the id comes from the person found by reference.
    if (gedcom)
        ProbandId = person->Id;
    ui->AdvEditProbant->setText(person->FormatName(4));
    const QString label = person->FormatName(3) + person->BirthLine(QString(), QString(), QStringLiteral(" ur. "), false, false)
        + person->DeathLine(QString(), QString(), QStringLiteral(" zm. "), false, true);
    ui->LabelDaneOrg->setText(label);
    ui->AdvEditProbant->setReadOnly(ProbandId == -1);
    if (ProbandChanged) {
        Modified = true;
        // Example: label "<name> ur. 1900" with key I12 gives SafeFileName("<name> ur. 1900 ID
        // I12") as the base.
        const QString base = SafeFileName(label + QStringLiteral(" ID ") + key);
        NameBook(VersionedName(FormatChecked(LangText("MSG_PYTANIE_KSIEGE_NOWA_WERSJA"), {label}), base,
                               [&base](int n) { return base + QStringLiteral(" (") + QString::number(n) + u')'; }));
    }
    ui->AdvGlowButtonUsun->setVisible(ProbandId != -1);
    // Adds the sibling suffix to the new proband text again when its box is checked.
    AdvOfficeCheckBoxAddRodzenstwoClick();
}

// NameBook with an empty name also clears the book name and gives the project a new identity.
void TFormSzablonWybor::ForgetProband()
{
    ProbandId = -1;
    ProbandReference.clear();
    ui->AdvEditProbant->clear();
    ui->LabelDaneOrg->clear();
    ui->AdvGlowButtonUsun->setVisible(false);
    ui->AdvEditProbant->setReadOnly(true);
    NameBook(QString());
}

void TFormSzablonWybor::AdvGlowButtonUsunClick()
{
    ForgetProband();
    // Forgetting the proband here leaves the project unmodified.
    Modified = false;
}

void TFormSzablonWybor::AdvGlowButton8Click()
{
    const QString current = ui->AdvEditPlikVX->text();
    // A start path that no longer exists is not passed to the file dialog.
    const QString start = QFileInfo::exists(current) ? current : QString();
    const QString file = m_seams.Ask.OpenFile(QString(), start,
                                              QStringLiteral("Pliki VX i GEDCOM (*.vx *.vx8 *.ged);;Plik VX (*.vx *.vx8);;"
                                                             "Plik GEDCOM (*.ged)"));
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    ui->AdvEditPlikVX->setText(file);
    // A new data file invalidates the chosen proband.
    ForgetProband();
    ZmianaDanychClick();
}

void TFormSzablonWybor::AdvGlowButtonPobierzZVXClick()
{
    const QString file = TrevmoorDataFile();
    if (file.isEmpty()) {
        m_seams.Ask.Message(LangText("BRAK_PLIKU_Z_VX"));
        return;
    }
    ui->AdvEditPlikVX->setText(file);
    ForgetProband();
    ZmianaDanychClick();
}

void TFormSzablonWybor::AdvOfficeCheckBoxAddRodzenstwoClick()
{
    const QString suffix = LangText("LABEL_WRAZ_Z_RODZENSTWEM");
    QString text = ui->AdvEditProbant->text();
    // Removing and then re-adding keeps exactly one suffix, however often the box is clicked; an
    // empty suffix is not removed.
    if (!suffix.isEmpty())
        text.remove(suffix);
    text = text.trimmed();
    if (ui->AdvOfficeCheckBoxAddRodzenstwo->isChecked())
        text += u' ' + suffix;
    ui->AdvEditProbant->setText(text);
}

void TFormSzablonWybor::AdvOfficeCheckBoxKsiegaMalzenskaClick()
{
    QString text = ui->AdvEditProbant->text();
    // Like the sibling suffix, the " & " and the placeholder are removed and added once again, so
    // only the checked state decides.
    text.remove(QStringLiteral(" & "));
    text.remove(kSpousePlaceholder);
    text = text.trimmed();
    if (ui->AdvOfficeCheckBoxKsiegaMalzenska->isChecked())
        text += QStringLiteral(" & ") + kSpousePlaceholder;
    ui->AdvEditProbant->setText(text);
}

void TFormSzablonWybor::DanePrzodkowPustaKsiegaProbantEnter()
{
    BlankBookNameOnEnter = ui->DanePrzodkowPustaKsiegaProbant->text();
}

void TFormSzablonWybor::DanePrzodkowPustaKsiegaProbantExit()
{
    const QString text = ui->DanePrzodkowPustaKsiegaProbant->text();
    // The book is renamed only when the text changed since focus entered. EnsureBookName calls
    // this for a name still being typed.
    if (text == BlankBookNameOnEnter)
        return;
    BlankBookNameOnEnter = text;
    const QString base = SafeFileName(text);
    NameBook(VersionedName(FormatChecked(LangText("MSG_PYTANIE_KSIEGE_NOWA_WERSJA"), {text}), base,
                           [&base](int n) { return base + QStringLiteral(" (") + QString::number(n) + u')'; }));
}

void TFormSzablonWybor::Ponowniewczytajdanezplikudanych1Click()
{
    m_chooser.ForgetLoadedFile();
    // With OpenFile cleared, the next ChooseProband or BuildTree sees the data file as not loaded.
    gVXBaza->OpenFile.clear();
    m_seams.Ask.Message(LangText("PLIK_DANYCH_RELOAD"));
}
