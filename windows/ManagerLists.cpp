/*
 * Keeps the manager's two lists, saved projects and written PDFs, in step with their folders.
 * RefreshLists reads each folder, and ShowRows sorts the rows by that list's sort code, refills
 * the tree and renumbers it. A header click goes through ColumnClick, which advances the code and
 * sorts the rows already shown without reading the folder again. Selection is kept by the text in
 * the name column: each rebuild reads the selected name first and looks it up afterwards, and
 * UpdateButtons enables the buttons only while a row is selected.
 */
#include "windows/Managerunit.h"

#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "foundation/Utilfunction.h"
#include "ui_Managerunit.h"

#include <QDir>
#include <QFile>

namespace {

// Column 0 exists but is hidden at the first layout; columns 1 to 3 hold the running number, the
// date and the name.
constexpr int kColumnLp = 1;
constexpr int kColumnData = 2;
constexpr int kColumnNazwa = 3;

// Only the date and name columns sort; any other column gives tag 0, which ColumnClick takes as
// "keep the order".
int ColumnTag(int column)
{
    if (column == kColumnData)
        return kTagData;
    return column == kColumnNazwa ? kTagNazwa : 0;
}

QList<ListRow> ListFolder(const QString& folder, const QString& mask)
{
    QStringList lines;
    ListFolderFiles(folder + u'/', mask, lines, true, true);
    return RowsFromListing(lines);
}

} // namespace

void TFormManager::RefreshLists()
{
    // The names are read before the lists are rebuilt, since clearing a list drops its selection.
    const QString project = SelectedName(ui->ListViewProjekty);
    const QString pdf = SelectedName(ui->ListViewPDF);
    ShowRows(ui->ListViewProjekty, ListFolder(gProjectsFolder, QStringLiteral("*.") + gEditionTag), ProjectsSortCode);
    // Loose PDFs are moved before the PDF folder is read, so they show up in this same refresh.
    if (IsEditionZQ())
        MoveLoosePdfs();
    ShowRows(ui->ListViewPDF, ListFolder(gBooksFolder, QStringLiteral("*.pdf")), PdfSortCode);
    SelectRow(ui->ListViewProjekty, project);
    SelectRow(ui->ListViewPDF, pdf);
    // The widths are set only once, so widths the user changes later are not reset by each
    // refresh.
    if (FirstListLayout) {
        for (QTreeWidget* list : {ui->ListViewProjekty, ui->ListViewPDF}) {
            list->setColumnHidden(0, true);
            list->setColumnWidth(kColumnLp, 40);
            list->setColumnWidth(kColumnData, 130);
            // "Nazwa" is the last column: it takes whatever width the list has.
            list->header()->setStretchLastSection(true);
        }
        FirstListLayout = false;
    }
    UpdateButtons();
}

// The row that looks current is selected for real, so its buttons work: the one selected
// before the refresh, else the first.
void TFormManager::SelectRow(QTreeWidget* list, const QString& name)
{
    QTreeWidgetItem* chosen = list->topLevelItemCount() > 0 ? list->topLevelItem(0) : nullptr;
    // With duplicate names the last matching row wins; an empty list leaves no current row.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(kColumnNazwa) == name)
            chosen = list->topLevelItem(i);
    }
    if (chosen)
        list->setCurrentItem(chosen);
}

// A PDF the poster saved straight into the data folder joins the others in the PDF folder;
// a file of the same name already there is never replaced.
void TFormManager::MoveLoosePdfs()
{
    if (!QDir().mkpath(gBooksFolder)) {
        m_seams.Ask.Message(FormatChecked(LangText("MSG_FOLDER_NIE_UTWORZONY"), {gBooksFolder}));
        return;
    }
    QStringList loose;
    ListFolderFiles(gDataFolder, QStringLiteral("*.pdf"), loose, false, true);
    for (const QString& name : loose) {
        const QString target = gBooksFolder + u'/' + name;
        if (!QFile::exists(target))
            QFile::rename(gDataFolder + name, target);
    }
}

void TFormManager::ShowRows(QTreeWidget* list, QList<ListRow> rows, int code)
{
    // The rows arrive by value, so sorting them leaves the caller's copy untouched.
    SortRows(rows, code);
    list->clear();
    for (const ListRow& row : rows) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(kColumnData, row.Date);
        item->setText(kColumnNazwa, row.Name);
        item->setTextAlignment(kColumnLp, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(kColumnData, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The numbers are written after sorting, so they follow the shown order.
    RenumberList(list, code);
}

void TFormManager::ColumnClick(QTreeWidget* list, int& code, int column)
{
    const int tag = ColumnTag(column);
    // A click on the number column or the hidden column only renumbers and redraws the sort mark.
    if (tag == 0) {
        RenumberList(list, code);
        return;
    }
    code = NextSortCode(code, tag);
    QList<ListRow> rows;
    // The rows are rebuilt from the tree itself, so a header click never rereads the folder.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows.append({item->text(kColumnData), item->text(kColumnNazwa)});
    }
    const QString selected = SelectedName(list);
    ShowRows(list, rows, code);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // With nothing selected before the click, no row is made current afterwards.
        if (!selected.isEmpty() && list->topLevelItem(i)->text(kColumnNazwa) == selected)
            list->setCurrentItem(list->topLevelItem(i));
    }
}

void TFormManager::RenumberList(QTreeWidget* list, int code)
{
    // Three rows, for example, get "1", "2" and "3" from the top down.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setText(kColumnLp, QString::number(i + 1));
    // A code above kDescending is the descending form of the tag code minus kDescending.
    const int tag = code > kDescending ? code - kDescending : code;
    const int column = tag == kTagData ? kColumnData : kColumnNazwa;
    // Qt's styles point the arrow up for a descending order; file managers point it down,
    // which is what the lists show.
    list->header()->setSortIndicator(column, code > kDescending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TFormManager::UpdateButtons()
{
    const bool project = !SelectedName(ui->ListViewProjekty).isEmpty();
    ui->AdvGlowButtonOtworz->setEnabled(project);
    ui->AdvGlowButtonUsun->setEnabled(project);
    ui->AdvGlowButtonZmien->setEnabled(project);
    const bool pdf = !SelectedName(ui->ListViewPDF).isEmpty();
    ui->AdvGlowButtonPDFOtworz->setEnabled(pdf);
    ui->AdvGlowButtonPDFUsun->setEnabled(pdf);
}

QString TFormManager::SelectedName(QTreeWidget* list) const
{
    // Only the first selected row counts; with none the name is empty and UpdateButtons turns the
    // buttons off.
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(kColumnNazwa);
}
