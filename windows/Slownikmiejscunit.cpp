#include "windows/Slownikmiejscunit.h"

#include "foundation/LangManager.h"
#include "foundation/PlacePhraseDictionary.h"
#include "ui_Slownikmiejscunit.h"
#include "windows/CloseQuestion.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <functional>

TFormMiejscaSlownik* FormMiejscaSlownik = nullptr;

namespace {

// A cell's editor tells the window at the first key typed, not only when the cell is left:
// "Zapisz" is offered while the user is still typing.
class TypingDelegate : public QStyledItemDelegate {
public:
    TypingDelegate(QObject* parent, std::function<void()> typed)
        : QStyledItemDelegate(parent)
        , m_typed(std::move(typed))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            connect(line, &QLineEdit::textEdited, this, m_typed);
        return editor;
    }

private:
    std::function<void()> m_typed;
};

} // namespace

TFormMiejscaSlownik::TFormMiejscaSlownik(Prompter& ask, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormMiejscaSlownik>())
    , m_ask(ask)
{
    ui->setupUi(this);
    ui->AdvStringGridSlownik->setColumnWidth(0, 296);
    ui->AdvStringGridSlownik->setColumnWidth(1, 306);
    ui->AdvStringGridSlownik->installEventFilter(this);
    connect(ui->AdvGlowButton2, &QPushButton::clicked, this, &TFormMiejscaSlownik::AdvGlowButton2Click);
    connect(ui->AdvGlowButtonUsun, &QPushButton::clicked, this, &TFormMiejscaSlownik::AdvGlowButtonUsunClick);
    connect(ui->ButtonAktywuj, &QPushButton::clicked, this, &TFormMiejscaSlownik::ButtonAktywujClick);
    connect(ui->AdvGlowButtonAnuluj, &QPushButton::clicked, this, &TFormMiejscaSlownik::AdvGlowButtonAnulujClick);
    ui->AdvStringGridSlownik->setItemDelegate(new TypingDelegate(ui->AdvStringGridSlownik, [this] { SetModified(true); }));
    connect(ui->AdvStringGridSlownik, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling)
            SetModified(true);
    });
}

TFormMiejscaSlownik::~TFormMiejscaSlownik() = default;

void TFormMiejscaSlownik::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TFormMiejscaSlownik::FormActivate()
{
    if (!FillPending)
        return;
    QTableWidget& grid = *ui->AdvStringGridSlownik;
    grid.setHorizontalHeaderLabels({LangText("LABEL_SLOWNIK_MIEJSC_NAZWA_MSC"),
                                    LangText("LABEL_SLOWNIK_MIEJSC_NAZWA_MSC_ODMIANA")});
    m_filling = true;
    const QStringList lines = PlaceList ? PlaceList->Lines() : QStringList();
    grid.clearContents();
    grid.setRowCount(std::max<int>(lines.size(), 1));
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QString line = row < lines.size() ? lines[row] : QString();
        grid.setItem(row, 0, new QTableWidgetItem(row < lines.size() ? PlacePhraseDictionary::NameOf(line) : QString()));
        grid.setItem(row, 1, new QTableWidgetItem(row < lines.size() ? PlacePhraseDictionary::ValueOf(line) : QString()));
    }
    m_filling = false;
    FillPending = false;
    SetModified(false);
}

void TFormMiejscaSlownik::SetModified(bool flag)
{
    DictionaryModified = flag;
    ui->ButtonAktywuj->setEnabled(flag);
    ui->AdvGlowButtonUsun->setEnabled(ui->AdvStringGridSlownik->rowCount() > 0);
}

void TFormMiejscaSlownik::AdvGlowButton2Click()
{
    QTableWidget& grid = *ui->AdvStringGridSlownik;
    const int row = std::max(grid.currentRow(), 0);
    m_filling = true;
    grid.insertRow(row);
    grid.setItem(row, 0, new QTableWidgetItem);
    grid.setItem(row, 1, new QTableWidgetItem);
    m_filling = false;
    grid.setCurrentCell(row, 0);
    SetModified(true);
}

void TFormMiejscaSlownik::RemoveCurrentRow()
{
    QTableWidget& grid = *ui->AdvStringGridSlownik;
    const int row = grid.currentRow();
    if (row < 0)
        return;
    m_filling = true;
    if (grid.rowCount() == 1) {
        // The grid keeps one data row: the last one is emptied instead.
        grid.setItem(0, 0, new QTableWidgetItem);
        grid.setItem(0, 1, new QTableWidgetItem);
    } else {
        grid.removeRow(row);
    }
    m_filling = false;
    SetModified(true);
}

void TFormMiejscaSlownik::AdvGlowButtonUsunClick()
{
    RemoveCurrentRow();
}

bool TFormMiejscaSlownik::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->AdvStringGridSlownik && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QTableWidget& grid = *ui->AdvStringGridSlownik;
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            AdvGlowButton2Click();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            RemoveCurrentRow();
            return true;
        }
        if (key->key() == Qt::Key_Down && grid.currentRow() == grid.rowCount() - 1) {
            const int row = grid.rowCount();
            m_filling = true;
            grid.insertRow(row);
            grid.setItem(row, 0, new QTableWidgetItem);
            grid.setItem(row, 1, new QTableWidgetItem);
            m_filling = false;
            grid.setCurrentCell(row, grid.currentColumn());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormMiejscaSlownik::ButtonAktywujClick()
{
    ListSaved = true;
    SaveList();
}

void TFormMiejscaSlownik::CommitOpenCell()
{
    QTableWidget& grid = *ui->AdvStringGridSlownik;
    const QModelIndex cell = grid.currentIndex();
    // The grid holds no widgets of its own: one at the current cell is its open editor.
    if (QWidget* editor = grid.indexWidget(cell))
        grid.itemDelegate()->setModelData(editor, grid.model(), cell);
}

void TFormMiejscaSlownik::SaveList()
{
    CommitOpenCell();
    if (PlaceList) {
        PlaceList->Clear();
        const QTableWidget& grid = *ui->AdvStringGridSlownik;
        const auto cell = [&grid](int row, int column) {
            const QTableWidgetItem* item = grid.item(row, column);
            return item ? item->text().trimmed() : QString();
        };
        for (int row = 0; row < grid.rowCount(); ++row) {
            const QString name = cell(row, 0);
            if (!name.isEmpty() && !PlaceList->Contains(name))
                PlaceList->Add(name + u'=' + cell(row, 1));
        }
    }
    SetModified(false);
}

void TFormMiejscaSlownik::AdvGlowButtonAnulujClick()
{
    reject();
}

void TFormMiejscaSlownik::reject()
{
    if (DictionaryModified
        && !ConfirmClosing(m_ask, LangText("UWAGA"), LangText("ZMIANA_SLOWNIK_MIEJSC"), [this] { ButtonAktywujClick(); }))
        return;
    QDialog::reject();
}
