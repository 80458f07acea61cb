#include "windows/Unitfonselect.h"

#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "platform/pdf/PdfFontRegistry.h"
#include "ui_Unitfonselect.h"

#include <QFontDatabase>
#include <QKeyEvent>

TFormSelectFont* FormSelectFont = nullptr;

TFormSelectFont::TFormSelectFont(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormSelectFont>())
{
    ui->setupUi(this);
    QStringList faces = QFontDatabase::families();
    for (const QString& face : PdfFontRegistry::SubstitutedFamilies())
        if (!faces.contains(face, Qt::CaseInsensitive))
            faces << face;
    faces.sort(Qt::CaseInsensitive);
    ui->ListBoxChcionki->addItems(faces);
    ui->AdvComboBoxFontSize->setCurrentText(QStringLiteral("12"));
    ui->AdvOfficeCheckBoxPodkreslenie->hide();
    ui->AdvEditFontName->installEventFilter(this);
    connect(ui->ListBoxChcionki, &QListWidget::itemClicked, this, [this] { PickRow(ui->ListBoxChcionki->currentRow()); });
    connect(ui->AdvComboBoxFontSize, &QComboBox::currentTextChanged, this, &TFormSelectFont::RefreshPreview);
    for (QCheckBox* box : {ui->AdvOfficeCheckBoxPogrubienie, ui->AdvOfficeCheckBoxPochylenie})
        connect(box, &QCheckBox::clicked, this, &TFormSelectFont::RefreshPreview);
}

TFormSelectFont::~TFormSelectFont() = default;

void TFormSelectFont::SetFontString(const QString& text, bool showSize)
{
    ui->AdvEditFontName->clear();
    const QStringList parts = text.split(u',');
    const ParsedFont font = ParseFontText(text);
    ui->AdvEditFontName->setText(font.Face);
    const int row = RowOf(font.Face);
    ui->ListBoxChcionki->setCurrentRow(row);
    if (row < 0)
        ui->ListBoxChcionki->clearSelection();
    if (parts.size() >= 2) {
        if (parts[1].trimmed().contains(QStringLiteral("pt")))
            ui->AdvComboBoxFontSize->setCurrentText(QString::number(font.Size));
        ui->AdvOfficeCheckBoxPogrubienie->setChecked(font.Bold);
        ui->AdvOfficeCheckBoxPochylenie->setChecked(font.Italic);
        ui->AdvOfficeCheckBoxPodkreslenie->setChecked(font.Underline);
    }
    RefreshPreview();
    ui->AdvComboBoxFontSize->setVisible(showSize);
    ui->LabelFontSize->setVisible(showSize);
}

QString TFormSelectFont::StyleWords() const
{
    QString words;
    if (ui->AdvOfficeCheckBoxPogrubienie->isChecked())
        words += QStringLiteral(", ") + LangText("BOLD");
    if (ui->AdvOfficeCheckBoxPochylenie->isChecked())
        words += QStringLiteral(", ") + LangText("ITALIC");
    if (ui->AdvOfficeCheckBoxPodkreslenie->isChecked())
        words += QStringLiteral(", ") + LangText("UNDERLINE");
    return words;
}

QString TFormSelectFont::FontString() const
{
    return ui->AdvEditFontName->text() + QStringLiteral(", ") + ui->AdvComboBoxFontSize->currentText()
        + QStringLiteral("pt") + StyleWords();
}

QString TFormSelectFont::FontStringWithoutSize() const
{
    return ui->AdvEditFontName->text() + StyleWords();
}

void TFormSelectFont::RefreshPreview()
{
    const QString face = ui->AdvEditFontName->text().trimmed();
    bool sizeRead = false;
    const int size = ui->AdvComboBoxFontSize->currentText().trimmed().toInt(&sizeRead);
    if (RowOf(face) < 0 || !sizeRead || size <= 0) {
        ui->LabelPodglad->hide();
        return;
    }
    const bool bold = ui->AdvOfficeCheckBoxPogrubienie->isChecked();
    const bool italic = ui->AdvOfficeCheckBoxPochylenie->isChecked();
    // The face the documents draw with, so that a substituted face previews as printed.
    const PdfFace* drawn = PdfFontRegistry::Instance().Face(face, bold, italic);
    QFont font = drawn ? drawn->Font : QFont(face);
    font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(ui->AdvOfficeCheckBoxPodkreslenie->isChecked());
    ui->LabelPodglad->setFont(font);
    ui->LabelPodglad->show();
}

int TFormSelectFont::RowOf(const QString& face) const
{
    const QList<QListWidgetItem*> found = ui->ListBoxChcionki->findItems(face, Qt::MatchFixedString);
    return found.isEmpty() ? -1 : ui->ListBoxChcionki->row(found.first());
}

int TFormSelectFont::FirstRowStarting(const QString& text) const
{
    const QList<QListWidgetItem*> found = ui->ListBoxChcionki->findItems(text, Qt::MatchStartsWith);
    return found.isEmpty() ? -1 : ui->ListBoxChcionki->row(found.first());
}

void TFormSelectFont::PickRow(int row)
{
    QListWidgetItem* item = ui->ListBoxChcionki->item(row);
    if (!item)
        return;
    ui->ListBoxChcionki->setCurrentRow(row);
    ui->AdvEditFontName->setText(item->text());
    RefreshPreview();
}

void TFormSelectFont::TypedName()
{
    const QString typed = ui->AdvEditFontName->text();
    const int first = FirstRowStarting(typed);
    QListWidget& list = *ui->ListBoxChcionki;
    if (first < 0) {
        list.clearSelection();
        list.setCurrentRow(-1);
        return;
    }
    list.scrollToItem(list.item(first), QAbstractItemView::PositionAtTop);
    const int exact = RowOf(typed);
    if (exact >= 0)
        list.setCurrentRow(exact);
    else {
        list.clearSelection();
        list.setCurrentRow(-1);
    }
    RefreshPreview();
}

bool TFormSelectFont::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->AdvEditFontName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int selected = ui->ListBoxChcionki->currentRow();
        const int starting = FirstRowStarting(ui->AdvEditFontName->text());
        if (key == Qt::Key_Down) {
            PickRow(selected >= 0 ? selected + 1 : std::max(starting, 0));
            return true;
        }
        if (key == Qt::Key_Up) {
            const int row = selected >= 0 ? selected - 1 : starting;
            PickRow(row >= 0 ? row : 0);
            return true;
        }
    }
    if (watched == ui->AdvEditFontName && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            TypedName();
    }
    return QDialog::eventFilter(watched, event);
}
