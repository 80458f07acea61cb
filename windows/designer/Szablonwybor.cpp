/*
 * Runs the book designer dialog, which walks the user through eleven numbered sections. Each
 * section is one tab of AdvPageControlTabs, and only the current tab is visible. A clickable HTML
 * list and the Next and Prev buttons move between sections; both skip the persons list in the XF
 * edition, and the list greys sections whose "show page" box is off. The constructor creates
 * DesignerControls, which manages the sheets' controls and calls back here to load and store them;
 * its Changed signal marks the opening as modified and redraws the list. The controls are loaded
 * once per opening, and a non-spontaneous hide discards unsaved text pages and the temporary photo
 * folder.
 */
#include "windows/designer/Szablonwybor.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "renderer/Gfwachlarzdraw.h"
#include "ui_Szablonwybor.h"
#include "windows/PersonChooser.h"
#include "windows/ProjectPhotoFolder.h"
#include "windows/designer/DesignerControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMenu>

TFormSzablonWybor* FormSzablonWybor = nullptr;

namespace {

constexpr int kSectionCount = 11;
// The XF edition has no persons list, so Next, Prev and RenderSectionList skip this index.
constexpr int kPersonsListSection = 6;

// The "show page" box of each section; sections 0 to 2 have none.
const char* const kShowPageBox[kSectionCount] = {nullptr,
                                                 nullptr,
                                                 nullptr,
                                                 "ShowPageStronaGlowna",
                                                 "ShowPageWprowadzenie",
                                                 "ShowPageSchematGraficzny",
                                                 "ShowPageWykazOsob",
                                                 "ShowPageSchematNarracyjny",
                                                 "ShowPageStatystyka",
                                                 "ShowPageIndeks",
                                                 "ShowPageDodatkoweStrony"};

QStringList SectionTitles()
{
    const bool xf = IsEditionXF();
    // The titles follow the section indices; sections 0 and 7 have edition-specific titles.
    return {xf ? LangText("SEKCJA_DANE_START_XF") : LangText("SEKCJA_DANE_START_JW"),
            LangText("SEKCJA_STRONA"),
            LangText("SEKCJA_NAG_STOPKA"),
            LangText("SEKCJA_STRONA_TYTULOWA"),
            LangText("SEKCJA_INTRO"),
            LangText("SEKCJA_SCHEMAT_GRAFICZNY"),
            LangText("PDF_WYKAZ_OSOB"),
            xf ? LangText("SEKCJA_SCHEMAT_NARRACYJNY_XF") : LangText("SEKCJA_SCHEMAT_NARRACYJNY_JW"),
            LangText("SEKCJA_STATYSTYKA"),
            LangText("SEKCJA_INDEX"),
            LangText("SEKCJA_DODATKOWE_STRONY")};
}

} // namespace

TFormSzablonWybor::TFormSzablonWybor(WindowSeams& seams, PersonChooser& chooser, BookTreeHost& host, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormSzablonWybor>())
    , m_seams(seams)
    , m_chooser(chooser)
    , m_host(host)
{
    ui->setupUi(this);
    // By default the book is generated with the global drawer; WriteBook is a member, so it can be
    // replaced.
    WriteBook = [](GF_WachlarzProjekt& project, const QString& fileName, const BookProgressReport& progress) {
        return GenerateBook(*gWachlarzDraw, project, fileName, progress);
    };
    SectionNames = SectionTitles();
    // All tabs start hidden; ShowSection reveals one tab at a time.
    for (int i = 0; i < ui->AdvPageControlTabs->count(); ++i)
        ui->AdvPageControlTabs->setTabVisible(i, false);
    m_controls = std::make_unique<DesignerControls>(seams, *ui->AdvPageControlTabs, *this);
    m_controls->LoadControlsFromProject = [this](bool all) { LoadControlsFromProject(all); };
    m_controls->StoreControlsToProject = [this] { StoreControlsToProject(); };
    connect(m_controls.get(), &DesignerControls::Changed, this, [this] {
        ZmianaDanychEdycja();
        RenderSectionList();
    });
    BuildFrame();
    ConnectSheet0();
    if (QWidget* families = Find("PageCoverInfoAddProbantsFamilies"))
        families->setVisible(IsEditionJW());
    if (QWidget* first = Find("LabelPokoleniaPierwsze"))
        first->setVisible(IsEditionJW());
    if (QWidget* last = Find("LabelPokoleniaOstatnie"))
        last->setVisible(IsEditionXF());
}

TFormSzablonWybor::~TFormSzablonWybor() = default;

QWidget* TFormSzablonWybor::Find(const char* name) const
{
    return findChild<QWidget*>(QString::fromLatin1(name));
}

void TFormSzablonWybor::BuildFrame()
{
    // Each link's href holds the section index, so toInt turns "3" into section 3.
    connect(ui->HTMLLabelSekcje, &QLabel::linkActivated, this, [this](const QString& anchor) { ShowSection(anchor.toInt()); });
    connect(ui->AdvGlowButtonNext, &QPushButton::clicked, this, &TFormSzablonWybor::Next);
    connect(ui->AdvGlowButtonPrev, &QPushButton::clicked, this, &TFormSzablonWybor::Prev);
    connect(ui->AdvGlowButtonAnuluj, &QPushButton::clicked, this, &TFormSzablonWybor::reject);

    m_actionsMenu = new QMenu(this);
    m_actionsMenu->setObjectName(QStringLiteral("PopupMenuAkcjeTworz"));
    const std::pair<const char*, QString> actions[] = {{"Utwrz1", QStringLiteral("Pokaż księgę")},
                                                       {"MenuItem3", QStringLiteral("Zapisz księgę")},
                                                       {"MenuItem1", QStringLiteral("Zapisz i pokaż księgę")}};
    // The three actions pass tags 1, 2 and 3, in menu order, to RunAction.
    int tag = 1;
    for (const auto& [name, text] : actions) {
        QAction* action = m_actionsMenu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, tag] { RunAction(tag); });
        ++tag;
    }
    ui->ButonZapiszPokazKsiege->setMenu(m_actionsMenu);
    connect(ui->ButonZapiszPokazKsiege, &QToolButton::clicked, this, &TFormSzablonWybor::ButonZapiszPokazKsiegeClick);

    m_settingsMenu = new QMenu(this);
    m_settingsMenu->setObjectName(QStringLiteral("PopupMenuUstawienia"));
    m_controls->FillSettingsMenu(*m_settingsMenu);
    // A separator is added only when DesignerControls put items in the menu.
    if (!m_settingsMenu->isEmpty())
        m_settingsMenu->addSeparator();
    QAction* reload = m_settingsMenu->addAction(QStringLiteral("Ponownie wczytaj dane z pliku danych"));
    reload->setObjectName(QStringLiteral("Ponowniewczytajdanezplikudanych1"));
    connect(reload, &QAction::triggered, this, &TFormSzablonWybor::Ponowniewczytajdanezplikudanych1Click);
    ui->AdvGlowButtonUstawienia->setMenu(m_settingsMenu);

    if (auto* insert = findChild<QPushButton*>(QStringLiteral("ButtonWstawTrascWprowadzenia")))
        connect(insert, &QPushButton::clicked, this, &TFormSzablonWybor::ButtonWstawTrascWprowadzeniaClick);
}

void TFormSzablonWybor::UpdateCaption()
{
    QString caption = gProgramName + QStringLiteral(" v. ") + gVersionText;
    // gProjekt must be set, since it is dereferenced without a check.
    if (!gProjekt->KsiegaFileName.isEmpty())
        caption += QStringLiteral(" [") + gProjekt->KsiegaFileName + u']';
    setWindowTitle(caption);
}

bool TFormSzablonWybor::IsBlankBook() const
{
    return ui->DanePrzodkowTypKsiegi->currentIndex() == 1;
}

bool TFormSzablonWybor::IsSectionShown(int section) const
{
    // Sections out of range, and sections 0 to 2, which have no box, count as shown.
    if (section < 0 || section >= kSectionCount || !kShowPageBox[section])
        return true;
    // Sections 7 to 9 need data, so a blank book hides them whatever their boxes say.
    if (section >= 7 && section <= 9 && IsBlankBook())
        return false;
    const auto* box = findChild<QCheckBox*>(QString::fromLatin1(kShowPageBox[section]));
    return !box || box->isChecked();
}

void TFormSzablonWybor::RenderSectionList()
{
    // Titles come from the language file, which translators edit: they are escaped.
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\">");
    for (int i = 0; i < kSectionCount; ++i) {
        if (i == kPersonsListSection && IsEditionXF())
            continue;
        const bool current = i == CurrentSection;
        const QString colour = IsSectionShown(i) ? QString() : QStringLiteral(" style=\"color:#AEAEAE\"");
        QString title = SectionNames.value(i).toHtmlEscaped();
        if (current)
            title = QStringLiteral("<b>") + title + QStringLiteral("</b>");
        // Numbers are shown 1-based but hrefs are 0-based: when the current section is 3, the row
        // shows a bold "4." linking to "3".
        html += QStringLiteral("<tr><td align=\"right\">%1%2.%3</td><td><a href=\"%4\"%5>%6</a></td></tr>")
                    .arg(current ? QStringLiteral("<b>") : QString())
                    .arg(i + 1)
                    .arg(current ? QStringLiteral("</b>") : QString())
                    .arg(i)
                    .arg(colour, title);
    }
    html += QStringLiteral("</table>");
    ui->HTMLLabelSekcje->setText(html);
}

void TFormSzablonWybor::ShowSection(int section)
{
    if (section < 0 || section >= kSectionCount)
        return;
    // Moving to any section other than 0 first requires a valid proband; if validation fails,
    // nothing changes.
    if (section != 0 && !ValidateProband())
        return;
    if (section == CurrentSection)
        return;
    const int previous = CurrentSection;
    CurrentSection = section;
    RenderSectionList();
    ui->PanelNazwaSekcji->setText(SectionNames.value(section));
    QTabWidget* tabs = ui->AdvPageControlTabs;
    // The new tab is made visible before the previous one is hidden, so the widget is never left
    // without a visible tab.
    tabs->setTabVisible(section, true);
    tabs->setTabText(section, LangText("LABEL_USTAWIENIA"));
    tabs->setCurrentIndex(section);
    if (previous >= 0 && previous != section)
        tabs->setTabVisible(previous, false);
    ui->AdvGlowButtonPrev->setEnabled(section > 0);
    ui->AdvGlowButtonNext->setEnabled(section + 1 < kSectionCount);
}

void TFormSzablonWybor::Next()
{
    int next = CurrentSection + 1;
    // In XF, Next from section 5 goes to 7; ShowSection ignores an index of 11 after the last
    // section.
    if (IsEditionXF() && next == kPersonsListSection)
        ++next;
    ShowSection(next);
}

void TFormSzablonWybor::Prev()
{
    int previous = CurrentSection - 1;
    if (IsEditionXF() && previous == kPersonsListSection)
        --previous;
    ShowSection(previous);
}

void TFormSzablonWybor::ZmianaDanychClick()
{
    Modified = true;
}

void TFormSzablonWybor::ZmianaDanychEdycja()
{
    Modified = true;
}

void TFormSzablonWybor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormSzablonWybor::FormActivate()
{
    // The folder path is recomputed on every activation, including repeated ones.
    AdditionalPagesFolder = gProjectsFolder + QStringLiteral("/txt/");
    // The controls are loaded once per opening: a later activation (after a dialog of this
    // window, or a cancelled close) keeps what the user has edited.
    if (Activated)
        return;
    Activated = true;
    if (QWidget* pageNumbers = Find("PageIndeksShowNumeryStron"))
        pageNumbers->setVisible(IsEditionJW());
    for (const char* name : {"PageIndeksShowNumeryPrzodka", "CheckBoxPageSchematNarracyjnyPokazWspolmalzonkow"}) {
        if (QWidget* widget = Find(name))
            widget->setVisible(IsEditionXF());
    }
    ProbandChanged = false;
    LoadControlsFromProject(true);
    ShowSection(0);
    RenderSectionList();
    // The command-line flag is cleared, so only the first opening asks for a proband.
    if (gProjekt->FromCommandLine) {
        gProjekt->FromCommandLine = false;
        ChooseProband(true);
    }
    // Modified is cleared after loading, so the loading itself does not count as an edit.
    Modified = false;
    ui->AdvEditProbant->setReadOnly(ProbandId == -1);
    UpdateCaption();
}

void TFormSzablonWybor::reject()
{
    // The dialog cannot be closed while it is busy.
    if (Busy)
        return;
    const bool blank = IsBlankBook();
    // A blank book has a proband when its name field is not blank; otherwise a proband id must be
    // set.
    const bool hasProband = blank ? !ui->DanePrzodkowPustaKsiegaProbant->text().trimmed().isEmpty() : ProbandId != -1;
    if (Modified && hasProband) {
        const QString who = blank ? ui->DanePrzodkowPustaKsiegaProbant->text() : ui->LabelDaneOrg->text();
        switch (m_seams.Ask.Question(LangText("UWAGA"), FormatChecked(LangText("MSG_PYTANIE_ZAPISZ_KSIEGE"), {who}))) {
        case Prompter::Answer::Yes:
            // If saving fails, the dialog stays open.
            if (!SaveBookProject(true))
                return;
            break;
        case Prompter::Answer::No:
            break;
        case Prompter::Answer::Cancel:
            return;
        }
    }
    QDialog::reject();
}

void TFormSzablonWybor::hideEvent(QHideEvent* event)
{
    // Minimizing hides the window too, but the opening goes on with the user's edits.
    if (!event->spontaneous()) {
        Activated = false;
        m_controls->RemoveUnsavedTextPages();
        RemoveTemporaryPhotoFolder(*gProjekt);
    }
    QDialog::hideEvent(event);
}

void TFormSzablonWybor::keyPressEvent(QKeyEvent* event)
{
    // "Pokaż księgę" is the default button: an Enter that no control took runs it. A
    // focused button keeps its own key.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only Enter without modifiers (the keypad flag aside) counts, so Ctrl+Enter is passed on.
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier) && !qobject_cast<QAbstractButton*>(focusWidget())) {
        if (ui->ButonZapiszPokazKsiege->isEnabled())
            ui->ButonZapiszPokazKsiege->click();
        // Enter is consumed even when the button is disabled.
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormSzablonWybor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->DanePrzodkowPustaKsiegaProbant) {
        if (event->type() == QEvent::FocusIn)
            DanePrzodkowPustaKsiegaProbantEnter();
        else if (event->type() == QEvent::FocusOut)
            DanePrzodkowPustaKsiegaProbantExit();
    } else if (watched == ui->AdvEditProbant && event->type() == QEvent::MouseButtonDblClick) {
        ChooseProband(false);
        // Returning true keeps the double click from reaching the edit itself.
        return true;
    } else if (watched == ui->AdvEditPlikVX && event->type() == QEvent::MouseButtonDblClick) {
        AdvGlowButton8Click();
        return true;
    } else if (watched == ui->DanePrzodkowMaxGeneration && event->type() == QEvent::FocusOut) {
        DanePrzodkowMaxGenerationExit();
    }
    // Focus events on the watched edits still reach them after the handlers run.
    return QDialog::eventFilter(watched, event);
}
