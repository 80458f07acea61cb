#include "windows/Listaosobslownikquiz.h"

#include "foundation/LangManager.h"
#include "foundation/Rotate.h"
#include "foundation/TextFormat.h"
#include "foundation/Waitcursor.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/VxBaza.h"
#include "ui_Listaosobslownikquiz.h"
#include "windows/DataLoadReport.h"
#include "windows/ModalOver.h"
#include "windows/Seams.h"
#include "windows/WildcardMatch.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QShortcut>

TFormListaOsobGQ* FormListaOsobGQ = nullptr;

namespace {

enum Column { ColCaption, ColNumber, ColName, ColMaiden, ColSex, ColId, ColBirth, ColBirthPlace, ColDeath, ColDeathPlace, ColPhoto };

// The database sort key of each column; 1 and 0 sort nothing.
constexpr int kColumnSortKey[] = {1, 1, 2, 20, 6, 5, 3, 10, 4, 11, 0};

constexpr int kRowCap = 200;

QString IdText(const VX_Osoba& person)
{
    if (person.GedcomRef.isEmpty())
        return QString::number(person.Id);
    return QString(person.GedcomRef).remove(u'@');
}

QString SexText(int sex)
{
    return sex == 0 ? QStringLiteral("K") : sex == 1 ? QStringLiteral("M") : QStringLiteral("?");
}

// The texts a filter word may match, upper-cased.
QStringList SearchTexts(const VX_Osoba& person)
{
    QStringList texts;
    if (!person.Surname.isEmpty())
        texts << person.Surname.toUpper();
    if (!person.GivenNames.isEmpty())
        texts << person.GivenNames.toUpper();
    texts << IdText(person).toUpper();
    if (!person.MaidenName.isEmpty())
        texts << person.MaidenName.toUpper();
    if (!person.BirthDate.IsEmpty())
        texts << person.BirthDate.FormatText(true, false).toUpper();
    if (person.IsDeceased() && !person.DeathDate.IsEmpty())
        texts << person.DeathDate.FormatText(true, false).toUpper();
    return texts;
}

bool MatchesWords(const QStringList& patterns, const VX_Osoba& person)
{
    if (patterns.isEmpty())
        return true;
    const QStringList texts = SearchTexts(person);
    return std::all_of(patterns.begin(), patterns.end(), [&texts](const QString& pattern) {
        return std::any_of(texts.begin(), texts.end(), [&pattern](const QString& text) { return WildcardMatch(pattern, text); });
    });
}

} // namespace

TFormListaOsobGQ::TFormListaOsobGQ(Prompter& ask, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormListaOsobGQ>())
    , m_ask(ask)
{
    ui->setupUi(this);
    ui->ListViewOsoby->setColumnHidden(ColCaption, true);
    ui->ListViewOsoby->setColumnHidden(ColMaiden, true);
    const std::pair<int, int> widths[] = {{ColNumber, 50}, {ColName, 240}, {ColSex, 40}, {ColId, 70}, {ColBirth, 100},
                                          {ColBirthPlace, 130}, {ColDeath, 100}, {ColDeathPlace, 110}, {ColPhoto, 200}};
    for (const auto& [column, width] : widths)
        ui->ListViewOsoby->setColumnWidth(column, width);
    for (int column : {ColSex})
        ui->ListViewOsoby->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    for (int column : {ColNumber, ColId, ColBirth, ColDeath})
        ui->ListViewOsoby->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    QHeaderView* header = ui->ListViewOsoby->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &TFormListaOsobGQ::ColumnClick);

    TimerPokazZdjecie.setInterval(250);
    TimerPokazZdjecie.setSingleShot(true);
    connect(&TimerPokazZdjecie, &QTimer::timeout, this, &TFormListaOsobGQ::ShowPhoto);
    connect(ui->ListViewOsoby, &QTreeWidget::itemSelectionChanged, this, [this] { TimerPokazZdjecie.start(); });
    connect(ui->ListViewOsoby, &QTreeWidget::itemDoubleClicked, this, &TFormListaOsobGQ::ChoosePerson);

    connect(ui->EditSzukaj, &QLineEdit::textChanged, this, &TFormListaOsobGQ::FillList);
    for (QCheckBox* box : {ui->CheckBoxKobiety, ui->CheckBoxMezczyzni, ui->CheckBoxZyjace, ui->CheckBoxZmarle,
                           ui->AdvOfficeCheckBoxZdjecieDomyslne, ui->AdvOfficeCheckBoxShowOnyl200})
        connect(box, &QCheckBox::clicked, this, &TFormListaOsobGQ::FillList);
    connect(ui->AdvGlowButtonZnajdz, &QPushButton::clicked, this, &TFormListaOsobGQ::FillList);
    connect(ui->AdvGlowButtonWyczysc, &QPushButton::clicked, this, &TFormListaOsobGQ::ClearFilter);
    connect(ui->AdvGlowButton4, &QPushButton::clicked, this, &TFormListaOsobGQ::ChoosePerson);
    connect(ui->AdvGlowButton3, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, ui->AdvGlowButtonZnajdz, &QPushButton::click);
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, ui->AdvGlowButtonWyczysc, &QPushButton::click);
    ui->EditSzukaj->installEventFilter(this);
    ui->ListViewOsoby->installEventFilter(this);
}

TFormListaOsobGQ::~TFormListaOsobGQ() = default;

void TFormListaOsobGQ::Prepare(const QString& dataFile, bool refillOnActivate, const QString& downloadFolder)
{
    LoadPending = true;
    // Linux file names differ by letter case: two such names are two files. The database
    // is shared: another window may have loaded another file into it since.
    FileChanged = dataFile != LoadedFile || !gVXBaza || gVXBaza->OpenFile != dataFile;
    RefillOnActivate = refillOnActivate;
    DataFile = dataFile;
    DownloadFolder = downloadFolder;
}

void TFormListaOsobGQ::ShowModal()
{
    // A new file is read before the window shows: one that cannot be read is told, and no
    // empty list stands behind the message.
    m_chosenIds.clear();
    if (LoadPending && FileChanged) {
        FormActivate(true);
        if (LoadedFile != DataFile)
            return;
    }
    ExecOverOpener(*this);
}

void TFormListaOsobGQ::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    FormActivate(true);
}

void TFormListaOsobGQ::hideEvent(QHideEvent* event)
{
    // A preview still to come would load, or ask to download, a photo nobody sees.
    TimerPokazZdjecie.stop();
    QDialog::hideEvent(event);
}

void TFormListaOsobGQ::FormShow()
{
    if (FirstShow) {
        FillList();
        FirstShow = false;
    }
    m_chosenIds.clear();
    ui->ListViewOsoby->setSelectionMode(SingleChoice ? QAbstractItemView::SingleSelection
                                                     : QAbstractItemView::ExtendedSelection);
    ui->EditSzukaj->setFocus();
}

void TFormListaOsobGQ::FormActivate(bool asWindowEvent)
{
    if (!LoadPending || m_loading || !gVXBaza)
        return;
    if (FileChanged) {
        m_loading = true;
        const auto done = qScopeGuard([this] {
            ui->ProgressBarWczytywanie->setVisible(false);
            m_loading = false;
        });
        TWaitCursor wait;
        ui->ProgressBarWczytywanie->setVisible(isVisible());
        if (isVisible()) {
            ui->LabelIlosc->setText(LangText("POSTEP_WCZYTYWANIE_DANYCH"));
            repaint();
        }
        if (LoadDataFileAndReport(m_ask, DataFile, DownloadFolder, LangText("LISTA_OSOB_ERROR_LOAD_DATA"))) {
            LoadedFile = DataFile;
        } else if (asWindowEvent && isVisible()) {
            LoadPending = false;
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        if (gPersonSortKey != -1)
            gVXBaza->SortPersons(gPersonSortKey, gPersonSortAscending);
    }
    if (FileChanged && asWindowEvent)
        ClearFilter();
    else if (!FileChanged && RefillOnActivate)
        FillList();
    LoadPending = false;
}

void TFormListaOsobGQ::FillList()
{
    if (m_loading || !gVXBaza)
        return;
    if (gPersonSortKey == -1) {
        gVXBaza->SortPersons(2, gPersonSortAscending);
        SetSortMark(ColName, true);
    }
    QTreeWidget* list = ui->ListViewOsoby;
    list->setUpdatesEnabled(false);
    const QSignalBlocker quiet(list);
    list->clear();
    m_rowPersons.clear();

    QStringList patterns;
    const QString typed = ui->EditSzukaj->text();
    if (!typed.isEmpty()) {
        // A reference typed with GEDCOM's "@" marks finds the identifier shown without them.
        for (const QString& word : typed.split(u' '))
            patterns << u'*' + QString(word).remove(u'@').toUpper() + u'*';
    }
    const bool capped = ui->AdvOfficeCheckBoxShowOnyl200->isChecked();
    for (int i = 0; i < gVXBaza->PersonCount(); ++i) {
        const VX_Osoba& person = gVXBaza->PersonAt(i);
        if (!MatchesWords(patterns, person) || !PassesBoxes(person))
            continue;
        AddRow(person);
        if (capped && int(m_rowPersons.size()) == kRowCap)
            break;
    }
    list->setUpdatesEnabled(true);
    ui->LabelIlosc->setText(FormatChecked(LangText("LISTA_OSOB_LABEL_PODSUMOWANIE"),
                                          {QString::number(m_rowPersons.size()), QString::number(gVXBaza->PersonCount())}));
    TimerPokazZdjecie.start();
}

bool TFormListaOsobGQ::PassesBoxes(const VX_Osoba& person) const
{
    if (person.Deceased == 1 && !ui->CheckBoxZmarle->isChecked())
        return false;
    if (person.Deceased == 0 && !ui->CheckBoxZyjace->isChecked())
        return false;
    if (ui->AdvOfficeCheckBoxZdjecieDomyslne->isChecked() && person.DefaultPhoto == -1)
        return false;
    if (person.Sex == 0 && !ui->CheckBoxKobiety->isChecked())
        return false;
    return !(person.Sex == 1 && !ui->CheckBoxMezczyzni->isChecked());
}

void TFormListaOsobGQ::AddRow(const VX_Osoba& person)
{
    auto* item = new QTreeWidgetItem(ui->ListViewOsoby);
    const int row = int(m_rowPersons.size());
    m_rowPersons.push_back(person);
    item->setData(ColCaption, Qt::UserRole, row);
    item->setText(ColNumber, QString::number(row + 1));
    item->setText(ColName, person.FormatName(3));
    item->setText(ColMaiden, person.MaidenName);
    item->setText(ColSex, SexText(person.Sex));
    item->setText(ColId, IdText(person));
    item->setText(ColBirth, person.BirthDate.FormatText(false, true));
    item->setText(ColBirthPlace, person.BirthPlace);
    if (person.IsDeceased()) {
        const QString death = person.DeathDate.FormatText(false, true);
        item->setText(ColDeath, death.isEmpty() ? QStringLiteral("+") : death);
        item->setText(ColDeathPlace, person.DeathPlace);
    }
    item->setText(ColPhoto, gVXBaza->PhotoPathById(person.DefaultPhoto, false));
    item->setTextAlignment(ColSex, Qt::AlignCenter);
    for (int column : {ColNumber, ColId, ColBirth, ColDeath})
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

void TFormListaOsobGQ::ClearFilter()
{
    for (QCheckBox* box : {ui->CheckBoxMezczyzni, ui->CheckBoxKobiety, ui->CheckBoxZmarle, ui->CheckBoxZyjace})
        box->setChecked(true);
    ui->AdvOfficeCheckBoxZdjecieDomyslne->setChecked(false);
    {
        const QSignalBlocker quiet(ui->EditSzukaj);
        ui->EditSzukaj->clear();
    }
    FillList();
}

void TFormListaOsobGQ::SetSortMark(int column, bool ascending)
{
    m_markedColumn = column;
    QHeaderView* header = ui->ListViewOsoby->header();
    header->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TFormListaOsobGQ::ColumnClick(int column)
{
    if (m_loading || column < 0 || column > ColPhoto)
        return;
    const int key = kColumnSortKey[column];
    const bool wasSorted = m_markedColumn >= ColName && kColumnSortKey[m_markedColumn] == key;
    SetSortMark(-1, true);
    SortAscending = wasSorted ? !SortAscending : true;
    if (key > 1 && gVXBaza) {
        SetSortMark(column, SortAscending);
        TWaitCursor wait;
        gVXBaza->SortPersons(key, SortAscending);
    }
    FillList();
}

void TFormListaOsobGQ::ChoosePerson()
{
    m_chosenIds.clear();
    const QList<QTreeWidgetItem*> selected = ui->ListViewOsoby->selectedItems();
    for (int i = 0; i < ui->ListViewOsoby->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->ListViewOsoby->topLevelItem(i);
        if (!selected.contains(item))
            continue;
        const VX_Osoba& person = m_rowPersons.at(item->data(ColCaption, Qt::UserRole).toInt());
        m_chosenReference = person.GedcomRef;
        m_chosenIds.append(person.Id);
    }
    accept();
}

void TFormListaOsobGQ::ShowPhoto()
{
    TimerPokazZdjecie.stop();
    const QTreeWidgetItem* item = ui->ListViewOsoby->currentItem();
    if (item && !item->isSelected())
        item = nullptr;
    ShowPreview(item ? &m_rowPersons.at(item->data(ColCaption, Qt::UserRole).toInt()) : nullptr);
}

void TFormListaOsobGQ::ShowPreview(const VX_Osoba* person)
{
    const QSize size = ui->PaintBoxZdjecie->contentsRect().size();
    if (PreviewBitmap.isNull())
        PreviewBitmap = QImage(size, QImage::Format_RGB32);
    PreviewBitmap.fill(Qt::white);
    ui->HTMLStaticText1->clear();
    if (person && gVXBaza) {
        // A photo at an internet address is fetched here, after the download question.
        const QString path = gVXBaza->ResolveMediaPath(gVXBaza->PhotoPathById(person->DefaultPhoto, true));
        QPainter painter(&PreviewBitmap);
        DrawImageFitted(painter, PreviewBitmap.rect(), 15, path);
        painter.end();

        // Each line is data: escaped, then joined with line breaks.
        QStringList lines{person->GivenNames, person->Surname};
        if (!person->MaidenName.isEmpty() && person->MaidenName != person->Surname)
            lines << person->MaidenNameText();
        lines << person->BirthLine(QString(), QString(), QStringLiteral("*"), false, false)
              << person->DeathLine(QString(), QString(), QStringLiteral("+"), false, true);
        QStringList shown;
        for (const QString& line : lines) {
            if (!line.trimmed().isEmpty())
                shown << line.toHtmlEscaped();
        }
        ui->HTMLStaticText1->setText(QStringLiteral("<p align=\"center\">") + shown.join(QStringLiteral("<br>"))
                                     + QStringLiteral("</p>"));
    }
    ui->PaintBoxZdjecie->setPixmap(QPixmap::fromImage(PreviewBitmap));
}

bool TFormListaOsobGQ::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QTreeWidget* list = ui->ListViewOsoby;
        if (watched == ui->EditSzukaj && (key == Qt::Key_Up || key == Qt::Key_Down) && list->topLevelItemCount() > 0) {
            list->setFocus();
            if (list->selectedItems().isEmpty())
                list->setCurrentItem(list->currentItem() ? list->currentItem() : list->topLevelItem(0));
            return true;
        }
        if (watched == list && (key == Qt::Key_Return || key == Qt::Key_Enter) && list->topLevelItemCount() > 0) {
            ChoosePerson();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormListaOsobGQ::keyPressEvent(QKeyEvent* event)
{
    // Enter elsewhere must not close the window without a choice.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
