#pragma once

#include "genealogy/BookTreeBuilder.h"
#include "windows/ProjectList.h"
#include "windows/Seams.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QTreeWidget;
class TFormOProgramie;
class TFormUstawienia;
class VX_Rodzina;

namespace Ui {
class TFormManager;
}

// The main window: the project manager of the running edition, with the saved projects and
// the generated PDF files. It also answers the book-tree builder's questions (the union
// task dialogs, loading the data file through the settings window, messages).
class TFormManager : public QMainWindow, public BookTreeHost {
    Q_OBJECT

public:
    explicit TFormManager(WindowSeams& seams, QWidget* parent = nullptr);
    ~TFormManager() override;

    // The other windows this one opens; created after it, as the program entry does.
    void SetWindows(TFormUstawienia* settings, TFormOProgramie* about);
    // The edition's editing window (book designer or chart window), once it exists.
    std::function<void()> ShowEditingWindow;
    // The program's arguments after its name, read by the command-line timer.
    QStringList Arguments;

    void FormActivate();
    void RelabelMainWindow();
    void RefreshLists();
    void Ustawienia();

    // Projects and PDFs.
    void AdvGlowButtonNowyProjektClick();
    void AdvGlowButtonOtworzClick();
    void Otwrz1Click();
    // Resets the project and reads the file into it; false, after telling why, when the file
    // cannot be read (the project is then left at its defaults and nothing opens).
    bool OpenProjectFile(const QString& path);
    void ZmienNazweProjektu();
    void AdvGlowButtonUsunClick();
    void AdvGlowButtonPDFOtworzClick();
    void AdvGlowButtonPDFUsunClick();
    void TimerAutoCreateProjectTimer();

    // Version check and help. With automatic (the first activation) the due-day check,
    // otherwise the update page at once.
    void Sprawdczyjestnowawersjaprogramu1Click(bool automatic);
    // One request; true when the service names a version other than this one.
    bool CheckForNewVersion();
    void Wywietlpomoc1Click();
    void Pomocdoprogramuonline1Click();

    // Translators' tools, in the menu shown when the translator's marker folder exists.
    // Marks code in the language menu and makes it the language of the run.
    void MarkLanguageMenu(const QString& code);
    void ZmienJezyk(QAction* item);
    void Edytor1Click();
    // After the translation editor: relabels when it wrote the language file.
    void AfterTranslatorEditor();
    // "Make Auto - translate": the built-in text with machine translations of its missing
    // English, German and Spanish texts, written to lang_new_text_list.txt.
    void Button2Click();
    // Fills the missing texts of one language; false after a transport failure, which is
    // told once and ends the run.
    bool AutoTranslateNewTexts(const QString& sourceLanguage, const QString& targetLanguage);
    // One request; empty when the service has no translation (failed set when none came).
    QString TranslateText(const QString& sourceLanguage, const QString& targetLanguage, const QString& text, bool& failed);
    bool Translating = false;

    // BookTreeHost.
    int ChooseUnion(UnionQuestion question, const QList<UnionChoiceEntry>& entries, int defaultEntry) override;
    bool LoadDataFile(const QString& fileName) override;
    void ShowMessage(const QString& text) override;

    bool FirstActivation = true;
    bool FirstListLayout = true;
    int ProjectsSortCode = kTagData + kDescending;
    int PdfSortCode = kTagData + kDescending;
    QString CmdCommand, CmdSourceKind, CmdDataFile, CmdProband, CmdOption;
    QList<VX_Rodzina*> ProbandUnions;
    QTimer TimerAutoCreateProject;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ColumnClick(QTreeWidget* list, int& code, int column);
    void ShowRows(QTreeWidget* list, QList<ListRow> rows, int code);
    void RenumberList(QTreeWidget* list, int code);
    void SelectRow(QTreeWidget* list, const QString& name);
    void UpdateButtons();
    void ShowBookDesigner();
    void MoveLoosePdfs();
    QString SelectedName(QTreeWidget* list) const;
    QString ProjectPath(const QString& name) const;
    void RenameProject(const QString& oldName, const QString& newName);
    void OpenUpdatePage();
    // Opens address with query in the browser; says so when the address is not set.
    void OpenServicePage(const QString& address, const QString& query);

    std::unique_ptr<Ui::TFormManager> ui;
    WindowSeams& m_seams;
    TFormUstawienia* m_settings = nullptr;
    TFormOProgramie* m_about = nullptr;
};

// The window's form variable, set by the program entry.
extern TFormManager* FormManager;
