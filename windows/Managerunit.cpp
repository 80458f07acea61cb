#include "windows/Managerunit.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Unitdatatext.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/VxBaza.h"
#include "ui_Managerunit.h"
#include "windows/Oprogramieunit.h"
#include "windows/ProgramSettings.h"
#include "windows/Settingsunit.h"
#include "windows/TranslatorMode.h"
#include "windows/UnionTaskDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>

TFormManager* FormManager = nullptr;

TFormManager::TFormManager(WindowSeams& seams, QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TFormManager>())
    , m_seams(seams)
{
    ui->setupUi(this);
    setWindowTitle(gProgramName + QStringLiteral(" v. ") + gVersionText);
    for (QTreeWidget* list : {ui->ListViewProjekty, ui->ListViewPDF}) {
        list->header()->setSortIndicatorShown(true);
        list->header()->setSectionsClickable(true);
        list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        list->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    ui->Otwrz1->setVisible(!IsEditionZQ());
    // The video guide's address is not known yet: the label names it without a link.
    ui->HTMLabelPoradnikFilmowy->setVisible(IsEditionZQ());
    ui->HTMLabelPoradnikFilmowy->setText(QStringLiteral("Poradnik filmowy"));
    ui->HTMLabelPoradnikFilmowy->setTextFormat(Qt::PlainText);

    TimerAutoCreateProject.setInterval(200);
    TimerAutoCreateProject.setSingleShot(true);
    connect(&TimerAutoCreateProject, &QTimer::timeout, this, &TFormManager::TimerAutoCreateProjectTimer);

    connect(ui->ListViewProjekty->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ColumnClick(ui->ListViewProjekty, ProjectsSortCode, column); });
    connect(ui->ListViewPDF->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ColumnClick(ui->ListViewPDF, PdfSortCode, column); });
    connect(ui->ListViewProjekty, &QTreeWidget::itemSelectionChanged, this, &TFormManager::UpdateButtons);
    connect(ui->ListViewPDF, &QTreeWidget::itemSelectionChanged, this, &TFormManager::UpdateButtons);
    connect(ui->ListViewProjekty, &QTreeWidget::itemDoubleClicked, this, &TFormManager::AdvGlowButtonOtworzClick);
    connect(ui->ListViewPDF, &QTreeWidget::itemDoubleClicked, this, &TFormManager::AdvGlowButtonPDFOtworzClick);

    connect(ui->AdvGlowButtonNowyProjekt, &QPushButton::clicked, this, &TFormManager::AdvGlowButtonNowyProjektClick);
    connect(ui->AdvGlowButtonOtworz, &QPushButton::clicked, this, &TFormManager::AdvGlowButtonOtworzClick);
    connect(ui->AdvGlowButtonZmien, &QPushButton::clicked, this, &TFormManager::ZmienNazweProjektu);
    connect(ui->AdvGlowButtonUsun, &QPushButton::clicked, this, &TFormManager::AdvGlowButtonUsunClick);
    connect(ui->AdvGlowButtonPDFOtworz, &QPushButton::clicked, this, &TFormManager::AdvGlowButtonPDFOtworzClick);
    connect(ui->AdvGlowButtonPDFUsun, &QPushButton::clicked, this, &TFormManager::AdvGlowButtonPDFUsunClick);
    connect(ui->Otwrz1, &QAction::triggered, this, &TFormManager::Otwrz1Click);
    connect(ui->Zakocz1, &QAction::triggered, this, &QWidget::close);
    connect(ui->Ustawieniaprogramu2, &QAction::triggered, this, &TFormManager::Ustawienia);
    // The user's guide beside the program serves every edition; the poster edition also has
    // its online help.
    ui->Pomocdoprogramuonline1->setVisible(IsEditionZQ());
    connect(ui->Wywietlpomoc1, &QAction::triggered, this, &TFormManager::Wywietlpomoc1Click);
    connect(ui->Pomocdoprogramuonline1, &QAction::triggered, this, &TFormManager::Pomocdoprogramuonline1Click);
    connect(ui->Sprawdczyjestnowawersjaprogramu1, &QAction::triggered, this,
            [this] { Sprawdczyjestnowawersjaprogramu1Click(false); });
    ui->LangMenu->menuAction()->setVisible(TranslatorMenuShown());
    for (QAction* item : {ui->LangPL, ui->LangEN, ui->LangDE, ui->LangES})
        connect(item, &QAction::triggered, this, [this, item] { ZmienJezyk(item); });
    connect(ui->Edytor1, &QAction::triggered, this, &TFormManager::Edytor1Click);
    connect(ui->MakeAutoTranslate1, &QAction::triggered, this, &TFormManager::Button2Click);
    MarkLanguageMenu(gLangManager->CurrentLanguage);
    connect(ui->Oprogramie1, &QAction::triggered, this, [this] {
        if (m_about)
            m_about->exec();
    });
    UpdateButtons();
}

TFormManager::~TFormManager() = default;

void TFormManager::SetWindows(TFormUstawienia* settings, TFormOProgramie* about)
{
    m_settings = settings;
    m_about = about;
}

bool TFormManager::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

void TFormManager::FormActivate()
{
    if (FirstActivation) {
        RelabelMainWindow();
        RefreshLists();
        if (gCheckNewVersion) {
            Sprawdczyjestnowawersjaprogramu1Click(true);
            RefreshLists();
            RelabelMainWindow();
        }
        TimerAutoCreateProject.start();
    }
    FirstActivation = false;
    if (gVXBaza) {
        gVXBaza->UsePlaceList = gReadPlacesFromList;
        gVXBaza->UseGraveCards = true;
    }
}

void TFormManager::RelabelMainWindow()
{
    // Keys LIST_NAME_PROJEKTY_JW, _XF, _ZQ and LIST_NAME_PDF_JW, _XF, _ZQ.
    ui->LabelProjekty->setText(LangText(("LIST_NAME_PROJEKTY_" + gEditionCode.toLatin1()).constData()));
    ui->LabelPDF->setText(LangText(("LIST_NAME_PDF_" + gEditionCode.toLatin1()).constData()));
    UpdateNameTexts();
}

void TFormManager::closeEvent(QCloseEvent* event)
{
    if (!ProgramSettingsLoadSave(false))
        m_seams.Ask.Message(FormatChecked(LangText("MSG_USTAWIENIA_ZAPIS_BLAD"), {gSettingsFile}));
    QMainWindow::closeEvent(event);
}

void TFormManager::Ustawienia()
{
    if (!m_settings)
        return;
    m_settings->Mode = 6;
    m_settings->exec();
    SetDateFormat(gDateFormatSetting, gDateAddSuffixR);
    if (gVXBaza && gVXBaza->UsePlaceList != gReadPlacesFromList) {
        gVXBaza->UsePlaceList = gReadPlacesFromList;
        gVXBaza->OpenFile.clear();
    }
    RefreshLists();
}

int TFormManager::ChooseUnion(UnionQuestion question, const QList<UnionChoiceEntry>& entries, int defaultEntry)
{
    UnionTaskDialog dialog(question, entries, defaultEntry, this);
    return dialog.exec() == QDialog::Accepted ? dialog.ChosenEntry() : -1;
}

bool TFormManager::LoadDataFile(const QString& fileName)
{
    return m_settings && m_settings->LoadVXDataFile(fileName);
}

void TFormManager::ShowMessage(const QString& text)
{
    m_seams.Ask.Message(text);
}
