/*
 * Drives the settings dialog of the ancestor chart. The dialog has five settings tabs, a project
 * tab at index 5 and an import tab at index 6. PrepareMode shows either the settings tabs or just
 * one of the other two, with buttons to match, and remembers the last settings tab. Showing the
 * dialog loads the controls from the project once per PrepareMode, and Save checks the frame sizes
 * before storing the controls back. m_loading keeps the loading of controls from counting as a
 * user change.
 */
#include "windows/chart/Ustawieniaprzodkowunit.h"

#include "foundation/Globalneunit.h"
#include "ui_Ustawieniaprzodkowunit.h"
#include "windows/ModalOver.h"
#include "windows/Settingsunit.h"
#include "windows/chart/ChartSettingsControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

using namespace chartsettings;

TFormUtawieniaSzablonZQ* FormUtawieniaSzablonZQ = nullptr;

namespace {

// The Tag of each tab: the five settings tabs 0, the project tab 10, the import tab 20.
int TabTag(int index)
{
    // For example, index 5 gives 10, index 6 gives 20 and indices 0 to 4 give 0.
    return index == 5 ? 10 : index == 6 ? 20 : 0;
}

} // namespace

TFormUtawieniaSzablonZQ::TFormUtawieniaSzablonZQ(WindowSeams& seams, PersonChooser& chooser, BookTreeHost& host,
                                                 GFView& view, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormUtawieniaSzablonZQ>()), m_seams(seams), m_chooser(chooser),
      m_host(host), m_view(view)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->AdvPageControlTabs->setCurrentIndex(0);
    // Wide enough for the five settings tabs side by side; the same size in every mode.
    ui->AdvPageControlTabs->setTabVisible(5, false);
    ui->AdvPageControlTabs->setTabVisible(6, false);
    const int tabsWidth = ui->AdvPageControlTabs->tabBar()->sizeHint().width() + 2 * layout()->contentsMargins().left() + 4;
    setFixedSize(minimumSizeHint().expandedTo(QSize(std::max(750, tabsWidth), 555)));
    // Enter in an edit must not press the first button Qt finds (the frame presets of a tab
    // that may be hidden, a colour panel): no button here is a default one.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    ConnectSettingsTabs();
    ConnectProjectTabs();
    connect(ui->AdvGlowButtonZapisz, &QPushButton::clicked, this, [this] { AdvGlowButtonZapiszClick(); });
    connect(ui->AdvGlowButtonAnuluj, &QPushButton::clicked, this, [this] { AdvGlowButtonAnulujClick(); });
    connect(ui->AdvPageControlTabs, &QTabWidget::currentChanged, this,
            [this](int index) { ui->PanelNazwaSekcji->setText(ui->AdvPageControlTabs->tabText(index)); });
}

TFormUtawieniaSzablonZQ::~TFormUtawieniaSzablonZQ() = default;

void TFormUtawieniaSzablonZQ::OpenInMode(int mode)
{
    // The mode is set up before the modal run, so the showEvent inside it finds LoadPending set.
    PrepareMode(mode);
    ExecOverOpener(*this);
}

void TFormUtawieniaSzablonZQ::PrepareMode(int mode)
{
    m_accepted = false;
    LoadPending = true;
    // Mode 20 gets Generate and Cancel, mode 10 only Close, and modes below 10 get Save and
    // Cancel.
    ui->AdvGlowButtonGeneruj->setVisible(mode == 20);
    ui->AdvGlowButtonZapisz->setVisible(mode < 10);
    ui->AdvGlowButtonZamknij->setVisible(mode == 10);
    ui->AdvGlowButtonAnuluj->setVisible(mode != 10);

    QTabWidget* tabs = ui->AdvPageControlTabs;
    if (mode == 10 || mode == 20) {
        // The settings tab in use is remembered only while it is still current, so leaving for the
        // project or import tab can come back to it.
        if (TabTag(tabs->currentIndex()) < 10)
            LastTab = tabs->currentIndex();
        const int shown = mode == 10 ? 5 : 6;
        // The target tab is shown and made current before the loop hides the rest, so the current
        // tab is never one being hidden.
        tabs->setTabVisible(shown, true);
        tabs->setCurrentIndex(shown);
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabVisible(i, i == shown);
        if (mode == 10) {
            RadioButtonWidokMClick();
            ui->AdvEditNazwaProjektu->clear();
        }
        return;
    }
    // The settings tabs and the remembered tab are restored only when the dialog comes back from
    // project or import mode.
    if (tabs->isTabVisible(5) || tabs->isTabVisible(6)) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabVisible(i, TabTag(i) < 10);
        tabs->setCurrentIndex(LastTab);
    }
    // Modes 0 to 4 open that settings tab directly.
    if (mode >= 0 && mode < 5)
        tabs->setCurrentIndex(mode);
    LastTab = tabs->currentIndex();
}

void TFormUtawieniaSzablonZQ::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (LoadPending)
        FormActivate();
}

void TFormUtawieniaSzablonZQ::FormActivate()
{
    if (!LoadPending)
        return;
    for (QLineEdit* edit : LengthEdits())
        findChild<QLabel*>(edit->objectName() + QStringLiteral("Suffix"))->setText(gUnitCm.trimmed());
    LoadControlsFromProject();
    LoadPending = false;
    ui->PanelNazwaSekcji->setText(ui->AdvPageControlTabs->tabText(ui->AdvPageControlTabs->currentIndex()));
    if (ui->AdvPageControlTabs->currentIndex() == 5)
        ui->AdvEditNazwaProjektu->setFocus();
    // Cleared after the load, so only the user's changes to the background count.
    m_backgroundChanged = false;
}

QList<QLineEdit*> TFormUtawieniaSzablonZQ::LengthEdits() const
{
    return {ui->AdvEditHeaderTop,       ui->AdvEditHeader2Top,   ui->AdvEditFooterTop, ui->AdvEditFooterWidth,
            ui->AdvEditZdjecieWysokosc, ui->AdvEditZdjecieOdstep, ui->AdvEditFrameInW,  ui->AdvEditFrameInH,
            ui->AdvEditFrameOutW,       ui->AdvEditFrameOutH};
}

void TFormUtawieniaSzablonZQ::AdvGlowButtonZapiszClick()
{
    // Nothing is stored and the dialog stays open while the frame sizes fail the check.
    if (!CheckFrameSizes())
        return;
    StoreControlsInProject();
    m_accepted = true;
    accept();
}

void TFormUtawieniaSzablonZQ::AdvGlowButtonAnulujClick()
{
    m_accepted = false;
    reject();
}

void TFormUtawieniaSzablonZQ::Modified()
{
    // Changes made while the controls are loading do not enable Save.
    if (!m_loading)
        ui->AdvGlowButtonZapisz->setEnabled(true);
}

void TFormUtawieniaSzablonZQ::MarkBackgroundChanged()
{
    // Loading does not count as a background change.
    if (m_loading)
        return;
    m_backgroundChanged = true;
    Modified();
}
