#pragma once

#include "renderer/BookGenerator.h"
#include "windows/Seams.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

#include <functional>
#include <memory>

class BookTreeHost;
class DesignerControls;
class GF_WachlarzProjekt;
class PersonChooser;
class QMenu;
class QWidget;

namespace Ui {
class TFormSzablonWybor;
}

// The book designer of editions JW and XF: the user walks through eleven sections of one
// book project (data and proband, page, header and footer, then one per part of the book),
// chooses the proband from the data file and turns the project into a PDF book, saves it,
// or both. Sheets 1 to 10 belong to DesignerControls; this window owns the frame, sheet 0
// (data file, proband, blank book and the book options) and the main road.
class TFormSzablonWybor : public QDialog {
    Q_OBJECT

public:
    // What writes the book of the built tree to a file, telling the progress of its parts
    // and pages (the renderer's GenerateBook).
    using BookWriter = std::function<BookResult(GF_WachlarzProjekt& project, const QString& fileName,
                                                const BookProgressReport& progress)>;

    TFormSzablonWybor(WindowSeams& seams, PersonChooser& chooser, BookTreeHost& host, QWidget* parent = nullptr);
    ~TFormSzablonWybor() override;

    // The frame.
    void UpdateCaption();
    bool IsSectionShown(int section) const;
    void RenderSectionList();
    void ShowSection(int section);
    void Next();
    void Prev();
    // 0 when the proband is missing (after saying why); for a blank book the sex + 1.
    int ValidateProband();

    // Proband and data file.
    void ChooseProband(bool automatic);
    void AdvGlowButtonUsunClick();
    void AdvGlowButton8Click();
    void AdvGlowButtonPobierzZVXClick();
    void AdvOfficeCheckBoxAddRodzenstwoClick();
    void AdvOfficeCheckBoxKsiegaMalzenskaClick();
    void DanePrzodkowPustaKsiegaProbantEnter();
    void DanePrzodkowPustaKsiegaProbantExit();
    void Ponowniewczytajdanezplikudanych1Click();

    // The options of sheet 0.
    void DanePrzodkowTypKsiegiChange();
    void DanePrzodkowMaxGenerationChange();
    void DanePrzodkowMaxGenerationExit();
    void DanePrzodkowWyrownajPokoleniaClick();

    // Project and book.
    void LoadControlsFromProject(bool all);
    void StoreControlsToProject();
    // Writes the project file. False, with Modified kept, when the book has no name and the
    // user gives none.
    bool SaveBookProject(bool storeControls);
    // The generate/save action of the main button: tag 1 show, 2 save, 3 save and show.
    void ButonZapiszPokazKsiegeClick();
    // Runs the action of a drop-down item once.
    void RunAction(int tag);
    void ButtonWstawTrascWprowadzeniaClick();
    void ZmianaDanychClick();
    void ZmianaDanychEdycja();

    // The first activation of an opening: loads the controls and, for a project made from
    // the command line, chooses its proband.
    void FormActivate();

    QStringList SectionNames;
    int CurrentSection = -1;
    int ProbandId = -1;
    QString ProbandReference;
    bool ProbandChanged = false;
    bool Modified = false;
    bool Activated = false;
    int BlankBookGenerationBase = 5;
    QString BlankBookNameOnEnter;
    QString AdditionalPagesFolder;
    QString CustomTextureFile;
    // The renderer by default; tests put a stand-in here.
    BookWriter WriteBook;
    // True while the tree is built or the book written: nothing else starts meanwhile.
    bool Busy = false;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFrame();
    void ConnectSheet0();
    void ForgetProband();
    // The project name of a chosen proband or a blank book: base, or base with the first
    // " (n)" that names no project yet when the user wants another version beside it.
    QString VersionedName(const QString& question, const QString& base, const std::function<QString(int)>& numbered) const;
    // Gives the book a new name, and with it a file of its own at the next save and the
    // identity of that file's project, or a new one.
    void NameBook(const QString& name);
    QString ProjectPath(const QString& base) const;
    bool EnsureBookName();
    bool BuildTree(bool paginate, const QString& dataFile);
    // Builds the tree and writes the book; false, after saying why, when either fails or throws.
    bool MakeBook(const QString& dataFile, const QString& pdfPath);
    bool GenerateInto(const QString& pdfPath);
    // Whether the book at pdfPath may be replaced: Yes, or the user's answer to the question
    // naming the saved project, another than this one, that wrote it.
    Prompter::Answer MayReplaceBook(const QString& pdfPath);
    void SetBusy(bool busy, const QString& step = QString());
    // Shows the part and the page count of the book being drawn and lets the window paint.
    void ShowBookProgress(BookPart part, int pages);
    bool IsBlankBook() const;
    QWidget* Find(const char* name) const;

    std::unique_ptr<Ui::TFormSzablonWybor> ui;
    WindowSeams& m_seams;
    PersonChooser& m_chooser;
    BookTreeHost& m_host;
    std::unique_ptr<DesignerControls> m_controls;
    QMenu* m_actionsMenu = nullptr;
    QMenu* m_settingsMenu = nullptr;
    int m_actionTag = 1;
    // The book's progress as last shown: its part (-1 none yet), when, where on the bar the
    // book's step begins, and the pages of the book drawn, which its saving goes through.
    int m_shownPart = -1;
    QElapsedTimer m_shownAt;
    int m_bookStepStart = 0;
    int m_bookPages = 0;
};

extern TFormSzablonWybor* FormSzablonWybor;
