// The main road of the designer: validation, the generate and save actions, the project
// file and the introduction text built from the data.
#include "windows/designer/Szablonwybor.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/ProjectSettingsBook.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"
#include "foundation/Waitcursor.h"
#include "genealogy/BookTreeBuilder.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/BookContext.h"
#include "renderer/BookFailure.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/IntroductionText.h"
#include "ui_Szablonwybor.h"
#include "windows/DataLoadReport.h"
#include "windows/ProjectPhotoFolder.h"
#include "windows/designer/BookWriterProject.h"
#include "windows/designer/DesignerControls.h"
#include "windows/ShowPdf.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include <initializer_list>

namespace {

// The bar's units per step (reading the data, building the tree, making the book); the
// book's parts share the first half of the last step, the pages written the second. The file's
// finishing then has the bar to itself, so that it shows the share the text tells.
constexpr int kStepSpan = 100;
// The book is drawn on the window's thread: the window paints at most this often meanwhile.
constexpr qint64 kProgressIntervalMs = 50;

} // namespace

// Returns 0 on failure and otherwise a positive value: 1 for a data-file book with a chosen id,
// and the sex index + 1 for a blank book, so sex index 0 gives 1 and index 1 gives 2, never the
// failure value.
int TFormSzablonWybor::ValidateProband()
{
    // A data-file book needs only the chosen id; the blank-book name and sex controls are not
    // read.
    if (!IsBlankBook()) {
        if (ProbandId != -1)
            return 1;
        m_seams.Ask.Message(LangText("MSG_SELECT_PROBANT"));
        if (ui->AdvEditProbant->isVisible())
            ui->AdvEditProbant->setFocus();
        return 0;
    }
    if (ui->DanePrzodkowPustaKsiegaProbant->text().isEmpty()) {
        m_seams.Ask.Message(LangText("MSG_WPISZ_PROBANT"));
        if (ui->DanePrzodkowPustaKsiegaProbant->isVisible())
            ui->DanePrzodkowPustaKsiegaProbant->setFocus();
        return 0;
    }
    // An index of -1 means nothing is selected in the sex box, which stops validation.
    const int sex = ui->DanePrzodkowPustaKsiegaProbantPlec->currentIndex();
    if (sex < 0) {
        m_seams.Ask.Message(LangText("MSG_SELECT_PROBANT_GENDER"));
        return 0;
    }
    return sex + 1;
}

// Returns true once the project has a book name, either one it already had or one the user gives
// now.
bool TFormSzablonWybor::EnsureBookName()
{
    // A blank-book name still being typed names the project as leaving the edit would.
    if (IsBlankBook() && ui->DanePrzodkowPustaKsiegaProbant->hasFocus())
        DanePrzodkowPustaKsiegaProbantExit();
    // A book that already has a name is never asked for one again.
    if (!gProjekt->KsiegaFileName.isEmpty())
        return true;
    // The suggested name is the typed blank-book proband, or the proband label that ChooseProband
    // filled.
    QString name = IsBlankBook() ? ui->DanePrzodkowPustaKsiegaProbant->text() : ui->LabelDaneOrg->text();
    // The answer is trimmed and passed through SafeFileName before naming; the check below then
    // catches both a cancelled query and an answer that leaves the name empty.
    if (m_seams.Ask.QueryText(gProgramName, LangText("MSG_KSIEGA_PODAJ_NAZWE"), name))
        NameBook(SafeFileName(name.trimmed()));
    if (gProjekt->KsiegaFileName.isEmpty()) {
        m_seams.Ask.Message(LangText("MSG_KSIEGA_NIE_ZAPISANA"));
        return false;
    }
    return true;
}

// The steps run in order: store the controls (if asked), make sure of a name, write, move the
// photos, then record the file. Any failure returns before ProjectFile and Modified change.
bool TFormSzablonWybor::SaveBookProject(bool storeControls)
{
    if (storeControls)
        StoreControlsToProject();
    if (!EnsureBookName())
        return false;
    // An opened book goes back to its own file, whatever name it holds inside.
    const QString path = gProjekt->FilePath();
    // The projects folder is created first, so the first save also works when it does not exist
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed write reports the path and the settings' last error, leaving the temporary photo
    // folder and Modified untouched.
    if (!ExchangeBookSettings(*gProjekt, false, path, true)) {
        m_seams.Ask.Message(FormatChecked(LangText("MSG_PROJEKT_BLAD_ZAPISU"), {path, gProjekt->Settings.LastError}));
        return false;
    }
    // The temporary folder is read while TempFolderId is still set, and the photos gathered before
    // this first save are then moved beside the project file.
    const QString temporaryFolder = TemporaryPhotoFolder(*gProjekt);
    gProjekt->TempFolderId.clear();
    MovePhotosOfFirstSave(m_seams.Ask, temporaryFolder, path);
    gProjekt->ProjectFile = path;
    m_controls->KeepNewTextPages();
    Modified = false;
    UpdateCaption();
    return true;
}

// ButonZapiszPokazKsiegeClick reads the tag and resets it to 1, so only this click uses it and a
// later plain click shows the book.
void TFormSzablonWybor::RunAction(int tag)
{
    m_actionTag = tag;
    ui->ButonZapiszPokazKsiege->click();
}

// Turns the frame's controls off while busy and moves the bar one step of kStepSpan for each busy
// call.
void TFormSzablonWybor::SetBusy(bool busy, const QString& step)
{
    Busy = busy;
    for (QWidget* control : std::initializer_list<QWidget*>{ui->ButonZapiszPokazKsiege, ui->AdvGlowButtonAnuluj,
                                                           ui->AdvGlowButtonNext, ui->AdvGlowButtonPrev,
                                                           ui->AdvGlowButtonUstawienia, ui->HTMLLabelSekcje})
        control->setEnabled(!busy);
    if (busy) {
        QProgressBar& bar = *ui->ProgressBarPraca;
        bar.setRange(0, 3 * kStepSpan);
        // Visibility is checked before the bar is shown. Example: a hidden bar starts at 100 of
        // 300; the next call, with the bar at 100 or 150, jumps to (1 + 1) * 100 = 200, the start
        // of the book's step.
        bar.setValue(bar.isVisible() ? (bar.value() / kStepSpan + 1) * kStepSpan : kStepSpan);
        bar.setVisible(true);
        ui->LabelPraca->setText(step);
        // Painted at once: the work runs on this thread and lets no input in meanwhile.
        ui->ProgressBarPraca->repaint();
        ui->LabelPraca->repaint();
    } else {
        ui->ProgressBarPraca->setVisible(false);
        ui->ProgressBarPraca->setValue(0);
        ui->LabelPraca->clear();
        // Prev and Next are not simply turned back on: on sheet 0 Prev stays off, and on the last
        // sheet Next does.
        ui->AdvGlowButtonPrev->setEnabled(CurrentSection > 0);
        ui->AdvGlowButtonNext->setEnabled(CurrentSection + 1 < ui->AdvPageControlTabs->count());
    }
}

// Returns false when BuildBookTree gives anything but 1. The busy state is left on, and the
// callers' guards clear it.
bool TFormSzablonWybor::BuildTree(bool paginate, const QString& dataFile)
{
    BookTreeRequest request;
    request.DataFile = dataFile;
    request.Paginate = paginate;
    if (!IsBlankBook()) {
        request.ProbandId = gProjekt->ProbantID;
        request.ProbandReference = gProjekt->GEDCOM_ID;
    }
    // The builder loads the file itself when it must: the loading is then the long step to name.
    const bool loads = request.ProbandId != -1 && gVXBaza->OpenFile != dataFile;
    SetBusy(true, LangText(loads ? "POSTEP_WCZYTYWANIE_DANYCH" : "POSTEP_BUDOWANIE_DRZEWA"));
    if (BuildBookTree(m_host, request) != 1)
        return false;
    // The statistics are computed only for a tree that was built.
    gBookTree->ComputePersonStatistics();
    gBookTree->ComputeGenerationStatistics();
    return true;
}

// Repeated reports of the same part within kProgressIntervalMs are dropped. A new part is always
// shown.
void TFormSzablonWybor::ShowBookProgress(BookPart part, int pages)
{
    const int number = int(part);
    if (number == m_shownPart && m_shownAt.isValid() && m_shownAt.elapsed() < kProgressIntervalMs)
        return;
    m_shownPart = number;
    QProgressBar& bar = *ui->ProgressBarPraca;
    QString text;
    // File finishing gets a bar of its own, ranged to kFileFinishingSteps. The clamped step count
    // gives the percentage, so half the steps done shows 50.
    if (part == BookPart::FileFinishing) {
        const int done = qBound(0, pages, kFileFinishingSteps);
        bar.setRange(0, kFileFinishingSteps);
        bar.setValue(done);
        text = FormatChecked(LangText("POSTEP_KONCZENIE_PLIKU"), {qint64(done * 100 / kFileFinishingSteps)});
    } else {
        // The drawing parts from TitlePage up to Saving share the first half of the book's step in
        // proportion to their position. The Saving part fills the second half by pages saved.
        const int first = int(BookPart::TitlePage);
        const int half = kStepSpan / 2;
        if (part < BookPart::Saving)
            m_bookPages = pages;
        // Example: with m_bookPages 200 and 80 pages saved, done is 50 + 50 * 80 / 200 = 70. qMin
        // caps it at 100, and qMax(1, …) avoids dividing by zero when no pages were drawn.
        const int done = part == BookPart::Saving ? half + half * qMin(pages, m_bookPages) / qMax(1, m_bookPages)
                                                  : half * (number - first) / (int(BookPart::Saving) - first);
        bar.setValue(m_bookStepStart + done);
        if (part == BookPart::Saving)
            text = FormatChecked(LangText("POSTEP_ZAPIS_KSIEGI"), {qint64(pages), qint64(m_bookPages)});
        else if (part == BookPart::Finishing || number >= SectionNames.size())
            text = FormatChecked(LangText("POSTEP_KONCZENIE_KSIEGI"), {qint64(pages)});
        else
            text = FormatChecked(LangText("POSTEP_KSIEGA_CZESC"), {SectionNames.at(number), qint64(pages)});
    }
    ui->LabelPraca->setText(text);
    // Paints, and lets no input in: the buttons stay off and a close waits for the end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The timer restarts after painting, so the interval counts from the end of the last update.
    m_shownAt.start();
}

// Resets the progress state for each run, so the first report of a new book is always shown.
bool TFormSzablonWybor::GenerateInto(const QString& pdfPath)
{
    SetBusy(true, LangText("POSTEP_TWORZENIE_KSIEGI"));
    // The book's share starts where SetBusy just moved the bar.
    m_bookStepStart = ui->ProgressBarPraca->value();
    m_shownPart = -1;
    m_bookPages = 0;
    m_shownAt.invalidate();
    // The writer replaces the old book only with a whole one: a failed run leaves it as it was.
    QDir().mkpath(gBooksFolder);
    const BookResult result = WriteBook(*gProjekt, pdfPath,
                                        [this](BookPart bookPart, int pages) { ShowBookProgress(bookPart, pages); });
    if (!result.Ok) {
        m_seams.Ask.Message(result.Message);
        return false;
    }
    // Missing photos are reported only when the book was written.
    ReportMissingPhotos(m_seams.Ask, result.MissingPhotos);
    return true;
}

// A step that returns false has already told the user why. Only an exception is turned into a
// message here, and the caller's guard clears the busy state.
bool TFormSzablonWybor::MakeBook(const QString& dataFile, const QString& pdfPath)
{
    QString failure;
    try {
        return BuildTree(true, dataFile) && GenerateInto(pdfPath);
    } catch (...) {
        failure = BookStoppedMessage();
    }
    m_seams.Ask.Message(failure);
    return false;
}

// When no other project is found for the book, it answers Yes without asking.
Prompter::Answer TFormSzablonWybor::MayReplaceBook(const QString& pdfPath)
{
    const QString writer = OtherProjectOfBook(pdfPath, *gProjekt);
    if (writer.isEmpty())
        return Prompter::Answer::Yes;
    const QString question = FormatChecked(LangText("MSG_PYTANIE_PDF_INNY_PROJEKT"),
                                           {QDir::toNativeSeparators(pdfPath), QFileInfo(writer).completeBaseName(),
                                            QDir::toNativeSeparators(writer)});
    return m_seams.Ask.Question(LangText("UWAGA"), question);
}

// The tag is taken and reset before the Busy check, so a tag never carries over to a later click.
// Tag 1 only shows, 2 only saves, and 3 does both.
void TFormSzablonWybor::ButonZapiszPokazKsiegeClick()
{
    const int tag = m_actionTag;
    m_actionTag = 1;
    if (Busy)
        return;
    bool show = tag == 1 || tag == 3;
    const bool save = tag == 2 || tag == 3;
    // A save-only action still needs a valid proband and a book name.
    if (!ValidateProband() || !EnsureBookName())
        return;
    // The PDF is named after the book, e.g. KsiegaFileName "Book (2)" becomes gBooksFolder/Book
    // (2).pdf.
    const QString pdfPath = gBooksFolder + u'/' + gProjekt->KsiegaFileName + QStringLiteral(".pdf");
    const QFileInfo pdf(pdfPath);
    // A book that exists but cannot be written stops the whole action, including its save.
    if (show && pdf.exists() && !pdf.isWritable()) {
        m_seams.Ask.Message(FormatChecked(LangText("MSG_PYTANIE_PDF_IS_OPEN"), {pdfPath}));
        return;
    }
    if (show && pdf.exists()) {
        const Prompter::Answer answer = MayReplaceBook(pdfPath);
        // "No" keeps the other project's book; the save asked for still happens.
        if (answer == Prompter::Answer::Cancel || (answer == Prompter::Answer::No && !save))
            return;
        // After No with a save, show becomes false: the book is neither rebuilt nor opened, and
        // only the project is saved.
        show = answer == Prompter::Answer::Yes;
    }
    TWaitCursor wait;
    // The data file and proband read below come from the project once the controls are stored into
    // it.
    StoreControlsToProject();
    if (show) {
        const QString dataFile = gProjekt->VXGEDCOMFileName;
        // Only data-file books need a data file; a blank book skips both checks.
        if (!IsBlankBook() && dataFile.isEmpty()) {
            m_seams.Ask.Message(LangText("BRAK_PLIKU_DANYCH"));
            return;
        }
        if (!IsBlankBook() && !QFileInfo::exists(dataFile)) {
            m_seams.Ask.Message(FormatChecked(LangText("BRAK_PLIKU"), {ui->AdvEditPlikVX->text()}));
            return;
        }
        // The guard clears the busy state on every way out of this block, including a failed book
        // and an exception.
        const auto idle = qScopeGuard([this] { SetBusy(false); });
        // A book that could not be made stops the run, the save of "save and show" too.
        if (!MakeBook(dataFile, pdfPath))
            return;
    }
    // False is passed because the controls were already stored above.
    if (save)
        SaveBookProject(false);
    if (show)
        ShowWrittenPdf(m_seams.Ask, m_seams.Desktop, pdfPath);
}

// Copies the generation limit, marriage flag and proband into the project. It then builds an
// unpaginated tree from the data file in the edit, not the project's file.
void TFormSzablonWybor::ButtonWstawTrascWprowadzeniaClick()
{
    if (Busy)
        return;
    TWaitCursor wait;
    GF_WachlarzProjekt& project = *gProjekt;
    project.DanePrzodkowMaxGeneration = TextToIntDef(ui->DanePrzodkowMaxGeneration->currentText(), 0);
    project.ProbanKsiegaMalzenska = ui->AdvOfficeCheckBoxKsiegaMalzenska->isChecked();
    project.ProbantID = ProbandId;
    project.GEDCOM_ID = ProbandReference;
    {
        // The scope ends the busy state before the text is made, so the frame is enabled again.
        const auto idle = qScopeGuard([this] { SetBusy(false); });
        BuildTree(false, ui->AdvEditPlikVX->text());
    }
    // BuildTree's result is not checked; a missing person ends the action. A blank book uses
    // person 1 of the built tree.
    const VX_Osoba* person = IsBlankBook() ? gBookTree->FindPerson(1) : gVXBaza->FindPerson(ProbandId, ProbandReference);
    if (!person)
        return;
    if (!gWachlarzDraw->Projekt)
        gWachlarzDraw->Projekt = gProjekt;
    const std::optional<BookContext> book = ProgramBookContext(project);
    if (!book)
        return;
    // A missing families checkbox counts as unchecked.
    const auto* families = findChild<QCheckBox*>(QStringLiteral("PageCoverInfoAddProbantsFamilies"));
    const QString text = IntroductionText(*gWachlarzDraw, *book, person,
                                          ui->AdvOfficeCheckBoxAddRodzenstwo->isChecked(),
                                          families && families->isChecked());
    auto* memo = findChild<QPlainTextEdit*>(QStringLiteral("PageCoverInfo"));
    // The introduction memo is replaced only by non-empty text.
    if (!text.isEmpty() && memo) {
        memo->setPlainText(text);
        ZmianaDanychEdycja();
    }
}
