/*
 * Builds and drives the poster editor window. The constructor loads the form, makes the window the
 * event filter of the paint box, gives the tool buttons standard icons, and wires those buttons, a
 * menu bar and a right-click object menu to shared handlers. ShowModal calls ResetView, which
 * clears the page view's images, the hit list and the selection and sets m_firstActivation, then
 * runs the dialog. The show event queues FormActivate, which does the command-line import or asks
 * for a new project's settings once, then draws the first preview. Each redraw goes through
 * RefreshView, and m_modified drives the save controls and the title.
 */
#include "windows/chart/Diplay.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/HitList.h"
#include "ui_Diplay.h"
#include "windows/Gfviewunit.h"
#include "windows/ProgramSettings.h"
#include "windows/ShowPdf.h"
#include "windows/ZlecenieWydruku.h"
#include "windows/chart/ChartPreview.h"
#include "windows/chart/ChartSettings.h"
#include "windows/chart/Formularzosobyunit.h"
#include "windows/chart/LongWork.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

TFormDrzewo* FormDrzewo = nullptr;

namespace {

// Replaces the path and the query of the configured online help address, so only its scheme, host,
// port and fragment are kept.
const QString kHelpPath = QStringLiteral("/pomoc-techniczna/pomoc-ostrelle/");

} // namespace

// RunModal and PopupAt default to a real modal run and a real popup, and callers may replace them.
// The person form and the print order form are created once, owned through unique_ptr and parented
// to this window.
TFormDrzewo::TFormDrzewo(WindowSeams& seams, ChartSettings& chartSettings, TFormUstawienia& programSettings,
                         QWidget* parent)
    : QDialog(parent, Qt::Window)
    , RunModal([](QDialog& dialog) { return dialog.exec(); })
    , PopupAt([](QMenu& menu, QPoint at) { menu.popup(at); })
    , ui(std::make_unique<Ui::TFormDrzewo>())
    , m_seams(seams)
    , m_chartSettings(chartSettings)
    , m_programSettings(programSettings)
    , m_personForm(std::make_unique<TFormDaneOsobyBasic>(seams.Ask, this))
    , m_printOrder(std::make_unique<TFormZlecenieWydruku>(seams, this))
{
    // Must run first, because every later step uses the widgets that ui creates.
    ui->setupUi(this);
    // Sends the paint box's paint, resize, mouse and wheel events to eventFilter before the box
    // handles them.
    ui->PaintBoxDraw->installEventFilter(this);
    // The filter fills the whole box white before it draws the canvas, so Qt need not clear the
    // background first.
    ui->PaintBoxDraw->setAttribute(Qt::WA_OpaquePaintEvent);
    // Over the top of the page, so that showing it neither refits the page nor takes clicks.
    ui->LabelPreviewProblem->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Pairs each tool button with a style icon, so one loop can set all of them.
    const struct {
        QToolButton* Button;
        QStyle::StandardPixmap Icon;
    } icons[] = {{ui->SpeedButtonZapisz, QStyle::SP_DialogSaveButton}, {ui->SpeedButton6, QStyle::SP_FileIcon},
                 {ui->SpeedButton15, QStyle::SP_DialogApplyButton}, {ui->SpeedButtonWczytajPrzodkow, QStyle::SP_DialogOpenButton},
                 {ui->SpeedButton9, QStyle::SP_FileDialogDetailedView}, {ui->SpeedButton3, QStyle::SP_ArrowUp},
                 {ui->SpeedButton7, QStyle::SP_ArrowDown}, {ui->SpeedButton2, QStyle::SP_TitleBarMaxButton},
                 {ui->SpeedButton1, QStyle::SP_DialogHelpButton}};
    for (const auto& icon : icons)
        icon.Button->setIcon(style()->standardIcon(icon.Icon));
    // Must come before SetModified below. SetModified finds the save menu item by object name
    // through Item and uses it without a check, so a missing item would be dereferenced as null.
    BuildMenus();
    connect(ui->SpeedButtonZapisz, &QToolButton::clicked, this, &TFormDrzewo::ZXapiszProjekt);
    connect(ui->SpeedButton6, &QToolButton::clicked, this, [this] { ShowAsPdf(false, true); });
    connect(ui->SpeedButton15, &QToolButton::clicked, this, &TFormDrzewo::Zamwwydruk1Click);
    connect(ui->SpeedButtonWczytajPrzodkow, &QToolButton::clicked, this, &TFormDrzewo::ImportData);
    connect(ui->SpeedButton9, &QToolButton::clicked, this, [this] { OpenSettings(-1); });
    connect(ui->SpeedButton3, &QToolButton::clicked, this, [this] { ZoomAroundCentre(true); });
    connect(ui->SpeedButton7, &QToolButton::clicked, this, [this] { ZoomAroundCentre(false); });
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] {
        gGFView->ZoomToFit();
        PaintView();
    });
    // Triggers the online help menu action by its object name, so the button and the menu item
    // share one handler.
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { Item("PomocPDF1")->trigger(); });
    // Starts unmodified, which disables both save controls and sets the first title.
    SetModified(false);
}

TFormDrzewo::~TFormDrzewo() = default;

// Gives the action an object name so Item can find it later. The connection uses this window as
// context, so it ends when the window is destroyed.
QAction* TFormDrzewo::AddAction(QMenu* menu, const char* name, const QString& text, const std::function<void()>& handler)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// Searches all descendants by object name and returns null when none matches. Callers use the
// result without a check, so each name they pass must exist.
QAction* TFormDrzewo::Item(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name));
}

void TFormDrzewo::BuildMenus()
{
    // Parented to the window and set as the layout's menu bar, which needs the layout that setupUi
    // creates.
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MainMenu1"));
    layout()->setMenuBar(m_menuBar);
    QMenu* file = m_menuBar->addMenu(QStringLiteral("Plik"));
    file->setObjectName(QStringLiteral("Plik1"));
    AddAction(file, "SpeedButtonZapiszM", QStringLiteral("Zapisz"), [this] { ZXapiszProjekt(); })
        ->setShortcut(QKeySequence::Save);
    AddAction(file, "PokajakoPDF1", QStringLiteral("Pokaż jako PDF"), [this] { ShowAsPdf(false, true); });
    AddAction(file, "Zamwwydruk1", QStringLiteral("Zamów wydruk..."), [this] { Zamwwydruk1Click(); });
    file->addSeparator();
    AddAction(file, "WczytajdaneprzodkwzplikuVXlubGEDCOM1", QStringLiteral("Wczytaj dane z pliku VX lub GEDCOM..."),
              [this] { ImportData(); });
    file->addSeparator();
    const struct {
        const char* Name;
        const char* Text;
        int Tag;
    } tabs[] = {{"Kolory1", "Tło", 0}, {"o1", "Nagłowek i stopka", 1}, {"ytuipodtytu1", "Motyw graficzny", 2},
                {"Herb1", "Ramki i kolory", 3}, {"Opcjewywietlaniadanych1", "Opcje wyświetlania danych", 4}};
    // The lambda captures tag by value, so each action keeps its own number. For example, the
    // fourth entry opens the settings with tag 3.
    for (const auto& tab : tabs) {
        const int tag = tab.Tag;
        AddAction(file, tab.Name, QString::fromUtf8(tab.Text), [this, tag] { OpenSettings(tag); });
    }
    file->addSeparator();
    AddAction(file, "Zapiszustawieniaprojektujakodomylneustawieniadlanowychprojektw1",
              QStringLiteral("Zapisz ustawienia jako domyślne ustawienia [własne]"), [this] { SaveOwnDefaults(); });
    AddAction(file, "Wczytajdomylneustawieniawasne1", QStringLiteral("Wczytaj domyślne ustawienia [własne]"),
              [this] { LoadOwnDefaults(); });
    AddAction(file, "N6", QStringLiteral("Wczytaj domyślne ustawienia [systemowe]"), [this] { LoadEditionDefaults(); });
    AddAction(file, "Usudomylneustawieniawasne1", QStringLiteral("Usuń domyślne ustawienia [własne]"),
              [this] { DeleteOwnDefaults(); });
    file->addSeparator();
    AddAction(file, "Zamknij1", QStringLiteral("Zamknij"), [this] { close(); });

    QMenu* edit = m_menuBar->addMenu(QStringLiteral("Edycja"));
    edit->setObjectName(QStringLiteral("Edycja1"));
    AddAction(edit, "Edytuj1", QStringLiteral("Edytuj"), [this] { EditSelectedPerson(true); });
    AddAction(edit, "Przesudogry1", QStringLiteral("Przesuń w górę"), [this] { MoveSelectedChild(-1); });
    AddAction(edit, "Przesunad1", QStringLiteral("Przesuń w dół"), [this] { MoveSelectedChild(1); });
    AddAction(edit, "Usuosob1", QStringLiteral("Usuń osobę i ramkę"), [this] { DeleteSelectedPerson(true); });
    AddAction(edit, "Wyczydane1", QStringLiteral("Usuń osobę"), [this] { DeleteSelectedPerson(true); });
    edit->addSeparator();
    AddAction(edit, "Usuwszystkiedane1", QStringLiteral("Usuń wszystkie wprowadzone dane"), [this] { DeleteAllPersons(); });
    // Both menus re-enable their person items just before they open, through the same handler that
    // the object menu uses.
    connect(edit, &QMenu::aboutToShow, this, &TFormDrzewo::PopupMenuEdycjaObiektuPopup);
    connect(file, &QMenu::aboutToShow, this, &TFormDrzewo::PopupMenuEdycjaObiektuPopup);

    QMenu* help = m_menuBar->addMenu(QStringLiteral("Pomoc"));
    help->setObjectName(QStringLiteral("Pomoc1"));
    AddAction(help, "Wywietlpomoc1", QStringLiteral("Pomoc do programu"), [this] { OpenUserGuide(m_seams.Ask, m_seams.Desktop); });
    AddAction(help, "PomocPDF1", QStringLiteral("Pomoc do programu (online)"), [this] {
        // StrictMode rejects a malformed address. An invalid address, or one without a host, shows
        // the no-address message and opens nothing.
        QUrl url(gServiceAddresses.OnlineHelp.trimmed(), QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()) {
            m_seams.Ask.Message(LangText("MSG_HTTP_NO_ADDRESS"));
            return;
        }
        url.setPath(kHelpPath);
        url.setQuery(QString());
        m_seams.Desktop.Open(url.toString(QUrl::FullyEncoded));
    });

    // Not part of the menu bar. MouseDown shows it through PopupAt when the user right-clicks with
    // a selection.
    m_objectMenu = new QMenu(this);
    m_objectMenu->setObjectName(QStringLiteral("PopupMenuEdycjaObiektu"));
    AddAction(m_objectMenu, "Edytujdaneosoby2", QStringLiteral("Edytuj dane osoby"), [this] { EditSelectedPerson(true); });
    AddAction(m_objectMenu, "Przesudzieckodogry1", QStringLiteral("Przesuń dziecko do góry"), [this] { MoveSelectedChild(-1); });
    AddAction(m_objectMenu, "Przesudzieckowd1", QStringLiteral("Przesuń dziecko w dół"), [this] { MoveSelectedChild(1); });
    AddAction(m_objectMenu, "Usuosob2", QStringLiteral("Usuń osobę i ramkę"), [this] { DeleteSelectedPerson(true); });
    AddAction(m_objectMenu, "Wyczydane2", QStringLiteral("Usuń osobę"), [this] { DeleteSelectedPerson(true); });
}

int TFormDrzewo::ShowModal()
{
    // Must run before exec, because showEvent queues FormActivate only while m_firstActivation,
    // which ResetView sets, is true.
    ResetView();
    setWindowState(windowState() | Qt::WindowMaximized);
    return exec();
}

void TFormDrzewo::ResetView()
{
    // Stops resizes from redrawing until FormActivate has drawn the first preview and set the flag
    // again.
    m_refreshOnResize = false;
    m_firstActivation = true;
    gGFView->ReleasePageImage();
    gGFView->ReleaseBackgroundImage();
    gGFView->CreateBitmaps(false);
    gWachlarzDraw->HitList.clear();
    // Clears the selection, since the hit list has just been emptied and no index would be valid.
    gGFView->SetSelected(-1);
    ShowPreviewProblem(QString());
}

void TFormDrzewo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_firstActivation)
        QMetaObject::invokeMethod(this, &TFormDrzewo::FormActivate, Qt::QueuedConnection);
}

void TFormDrzewo::FormActivate()
{
    // Guards against a second queued call, for example when the window is shown again before the
    // first call has run.
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    SetModified(false);
    GF_WachlarzProjekt& project = *gProjekt;
    // A command-line project imports its data. A project without a file name is new and must get
    // its settings. If either fails, the window closes as cancelled. A project that already has a
    // file name goes straight to drawing.
    if (project.FromCommandLine) {
        if (!CommandLineImport()) {
            CloseWithCancel();
            return;
        }
    } else if (project.KsiegaFileName.isEmpty() && !NewProjectSettings()) {
        CloseWithCancel();
        return;
    }
    UpdateTitle();
    RefreshView(false, false);
    // The next resize of the paint box redraws the whole preview once, and eventFilter then clears
    // the flag.
    m_refreshOnResize = true;
}

void TFormDrzewo::CloseWithCancel()
{
    // Deferred through the event loop, so the current handler finishes before the modal run ends
    // with Rejected.
    QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

void TFormDrzewo::RefreshView(bool keepView, bool forceBackground)
{
    // While other long work holds m_busy, the redraw is dropped rather than queued.
    const LongWork work(m_busy);
    if (!work.Started())
        return;
    GFView& view = *gGFView;
    QPointF windowCentre;
    QPointF imageCentre;
    const double scale = view.Scale;
    if (keepView) {
        // Takes the middle of the drawn area in window pixels, cut to whole pixels, and the image
        // point under it. For example, a drawn area of 800×600 at scale 0.5 with offset (100,50)
        // gives window (400,300) and image (900,650).
        windowCentre = QPointF(int(view.DrawnWidth / 2), int(view.DrawnHeight / 2));
        // A scale of zero or less would divide by zero, so the image centre stays (0,0), and
        // SetView is skipped below.
        imageCentre = view.Scale > 0 ? windowCentre / view.Scale + view.ImageOffset : QPointF();
    }
    const ChartPreviewOutcome outcome = DrawChartPreview(*gWachlarzDraw, view, forceBackground);
    // A failed preview keeps the previous canvas and shows its reason over it.
    if (!outcome.Shown) {
        ShowPreviewProblem(outcome.Problem);
        return;
    }
    // Runs before SetView, because it passes the current canvas and its size to the view.
    ResizeCanvas();
    if (keepView && scale > 0)
        view.SetView(scale, windowCentre, imageCentre);
    PaintView();
    // A drawn poster can still report a background problem. An empty problem hides the label.
    ShowPreviewProblem(outcome.BackgroundProblem);
}

void TFormDrzewo::ShowPreviewProblem(const QString& reason)
{
    // Puts the reason into a language text. The label text is cleared when the reason is empty.
    ui->LabelPreviewProblem->setText(reason.isEmpty() ? QString()
                                                      : FormatChecked(LangText("ZQ_PODGLAD_NIEODSWIEZONY"), {reason}));
    ui->LabelPreviewProblem->setVisible(!reason.isEmpty());
}

void TFormDrzewo::SetModified(bool flag)
{
    m_modified = flag;
    ui->SpeedButtonZapisz->setEnabled(flag);
    // Keeps the save menu item's state in step with the tool button.
    Item("SpeedButtonZapiszM")->setEnabled(flag);
    UpdateTitle();
}

void TFormDrzewo::UpdateTitle()
{
    // gProjekt may be null here. The title then uses the no-name text, so it reads "*" (only when
    // modified), then the file name or no-name text, then " - " and the application name.
    const QString file = gProjekt ? QFileInfo(gProjekt->KsiegaFileName).fileName() : QString();
    setWindowTitle((m_modified ? QStringLiteral("*") : QString()) + (file.isEmpty() ? LangText("TITLE_NO_NAME") : file)
                   + QStringLiteral(" - ") + QGuiApplication::applicationDisplayName());
}

bool TFormDrzewo::ImportData()
{
    // ChartSettings decides what each mode number shows. Only an accepted dialog redraws, keeping
    // the view, and marks the project as modified.
    m_chartSettings.OpenInMode(20);
    if (!m_chartSettings.Accepted())
        return false;
    RefreshView(true, false);
    SetModified(true);
    return true;
}

bool TFormDrzewo::NewProjectSettings()
{
    m_chartSettings.OpenInMode(10);
    if (!m_chartSettings.Accepted())
        return false;
    // Sets only the header text and the title here, because FormActivate draws right after this
    // returns true.
    GF_WachlarzProjekt::SetHeaderText(*gProjekt);
    UpdateTitle();
    return true;
}

void TFormDrzewo::OpenSettings(int tag)
{
    m_chartSettings.OpenInMode(tag);
    if (!m_chartSettings.Accepted())
        return;
    // The background is drawn again only when the settings report that it changed.
    RefreshView(true, m_chartSettings.BackgroundChanged());
    SetModified(true);
}

void TFormDrzewo::reject()
{
    // Escape and the close button both pass through here, and the window closes only when
    // FormCloseQuery allows it.
    if (FormCloseQuery())
        QDialog::reject();
}
